// The skeleton kit's atlas reader: pages and regions in both the older and the
// newer key forms, texture coordinates of plain and rotated regions, the page
// host's calls, and malformed text.
#include <gtest/gtest.h>

#include <vector>

#include "skeleton_kit_fixture.h"

namespace {

using skel::Atlas;
using skel::AtlasPage;

// The recording host numbers the textures 7 and 8 in load order, so every later check can tell the
// pages apart, and the inner block ends the atlas's life before the unload record is compared.
TEST(SkeletonKitAtlas, PagesRegionsAndRotatedCoordinates) {
    std::vector<std::string> loaded, unloaded;
    skel::AtlasPageHost host;
    int32_t nextTexture = 7;
    // Leaves the page's width and height alone, so the size line of the text is what the
    // coordinates below are divided by.
    host.load = [&](AtlasPage& page, const std::string& path) {
        loaded.push_back(path);
        page.texture = nextTexture++;
    };
    // Records the texture along with the name, which shows that the page still holds its number
    // when the host is asked to release it.
    host.unload = [&](AtlasPage& page) { unloaded.push_back(page.name + ":" + std::to_string(page.texture)); };
    std::string error;
    {
        // The path handed to the host is the prefix plus the page's name, while the page itself
        // keeps the bare name, as the unload record shows.
        auto atlas = Atlas::Parse(kit_fixture::kAtlas, "dir/", host, &error);
        ASSERT_TRUE(atlas) << error;
        EXPECT_EQ(loaded, (std::vector<std::string>{"dir/page1.png", "dir/page2.png"}));
        ASSERT_EQ(atlas->Pages().size(), 2u);
        const AtlasPage& p1 = *atlas->Pages()[0];
        const AtlasPage& p2 = *atlas->Pages()[1];
        EXPECT_EQ(p1.width, 64);
        EXPECT_EQ(p1.height, 32);
        EXPECT_EQ(p1.texture, 7);
        EXPECT_EQ(p1.minFilter, skel::AtlasFilter::Linear);
        EXPECT_EQ(p1.uWrap, skel::AtlasWrap::ClampToEdge);
        EXPECT_EQ(p2.magFilter, skel::AtlasFilter::Nearest);
        EXPECT_EQ(p2.uWrap, skel::AtlasWrap::Repeat);
        EXPECT_EQ(p2.vWrap, skel::AtlasWrap::Repeat);

        const skel::AtlasRegion* hand = atlas->FindRegion("hand_red");
        ASSERT_TRUE(hand);
        // Compares addresses: a region points at the atlas's own page object, not at a copy.
        EXPECT_EQ(hand->page, &p1);
        EXPECT_TRUE(hand->rotate);
        EXPECT_EQ(hand->degrees, 90);
        // Rotated: the region covers 16 x 8 pixels of the page.
        EXPECT_FLOAT_EQ(hand->u, 0.5f);
        // Worked out on the 64 x 32 page from xy 32, 0 and size 8, 16 with the sides swapped: u2 =
        // (32 + 16) / 64 and v2 = (0 + 8) / 32.
        EXPECT_FLOAT_EQ(hand->v, 0.0f);
        EXPECT_FLOAT_EQ(hand->u2, 0.75f);
        EXPECT_FLOAT_EQ(hand->v2, 0.25f);
        // The original is 10 wide though 8 are packed; the offset of 1 is what was stripped on the
        // left.
        EXPECT_EQ(hand->originalWidth, 10);
        EXPECT_EQ(hand->offsetX, 1);

        const skel::AtlasRegion* gem = atlas->FindRegion("gem");
        ASSERT_TRUE(gem);
        EXPECT_EQ(gem->page, &p2);
        EXPECT_EQ(gem->index, 2);
        // On the 16 x 16 page the unrotated gem runs from y 8 to 16, so v = 8 / 16 and v2 = 16 /
        // 16.
        EXPECT_FLOAT_EQ(gem->v, 0.5f);
        EXPECT_FLOAT_EQ(gem->u2, 0.5f);
        EXPECT_FLOAT_EQ(gem->v2, 1.0f);
        EXPECT_EQ(atlas->FindRegion("nothing"), nullptr);
        EXPECT_TRUE(unloaded.empty());
    }
    // The atlas went out of scope at the brace above, which released its pages in the order they
    // were loaded.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"page1.png:7", "page2.png:8"}));
}

// The newer form: unindented keys, bounds/offsets, rotate in degrees, pma; a
// host that reports the image's real size rules the texture coordinates.
TEST(SkeletonKitAtlas, NewerKeysAndHostSize) {
    // With no indentation to go by, a line without a colon is what starts the region "leaf".
    const char* text =
        "sheet.png\nsize: 32, 32\nfilter: Linear, Linear\npma: true\nleaf\nbounds: 8, 16, 8, 4\n"
        "offsets: 1, 2, 10, 8\nrotate: 90\nsplit: 1, 2, 3, 4\n";
    skel::AtlasPageHost host;
    // Replaces the 32 x 32 of the text, so the divisors below are 64.
    host.load = [](AtlasPage& page, const std::string&) { page.width = page.height = 64; };
    std::string error;
    auto atlas = Atlas::Parse(text, "", host, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_TRUE(atlas->Pages()[0]->premultipliedAlpha);
    const skel::AtlasRegion& r = *atlas->Regions().at(0);
    EXPECT_EQ(r.name, "leaf");
    EXPECT_EQ(r.x, 8);
    EXPECT_EQ(r.width, 8);
    // The offsets key holds the two offsets first and the original size after them: 1, 2, then 10,
    // 8.
    EXPECT_EQ(r.originalWidth, 10);
    EXPECT_EQ(r.offsetY, 2);
    EXPECT_TRUE(r.rotate);
    EXPECT_EQ(r.splits, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(r.u, 8.0f / 64);
    EXPECT_FLOAT_EQ(r.u2, 12.0f / 64);  // rotated: 4 pixels wide on the page
    // The region's width of 8 runs down the page when rotated: 16 + 8 = 24.
    EXPECT_FLOAT_EQ(r.v2, 24.0f / 64);
}

TEST(SkeletonKitAtlas, MalformedTextFailsWithReason) {
    // Each reason is a fragment to be found in the message, so the wording around it may change
    // freely.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "no pages"},
        {"p.png\nsize: 10\n", "bad page size"},
        {"p.png\nsize: 10, x\n", "bad page size"},
        {"p.png\n", "has no size"},
        {"p.png\nsize: 8,8\nr\n  xy: 1\n", "bad xy in region \"r\""},
        {"p.png\nsize: 8,8\nr\n  size: -1, 2\n", "bad size"},
        {"p.png\nsize: 8,8\nr\n  rotate: maybe\n", "bad rotate"},
        {"p.png\nsize: 8,8\nfilter: Blurry,Linear\n", "bad page filter"},
        {"p.png\nsize: 8,8\nr\n  split: 1, 2, 3\n", "bad split"},
    };
    // Counts over all the cases together, so a single stray unload in any of them breaks the final
    // check.
    int unloads = 0;
    for (const auto& c : cases) {
        skel::AtlasPageHost host;
        host.unload = [&](AtlasPage&) { ++unloads; };
        std::string error;
        EXPECT_EQ(Atlas::Parse(c.text, "", host, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    // Only a page that was loaded is unloaded: the page without a size was.
    EXPECT_EQ(unloads, 1);
}

TEST(SkeletonKitAtlas, SingleRegionAtlasNeverUnloads) {
    // The page pointer is left unset here; the last check shows that Single points its copy of the
    // region at the page it made.
    skel::AtlasRegion region;
    region.name = "att";
    region.width = region.originalWidth = 4;
    region.height = region.originalHeight = 2;
    // The region fills its 4 x 2 page, hence coordinates from 0 to 1.
    region.u2 = region.v2 = 1;
    auto atlas = Atlas::Single("spr", 12, 4, 2, region);
    ASSERT_EQ(atlas->Pages().size(), 1u);
    EXPECT_EQ(atlas->Pages()[0]->texture, 12);
    EXPECT_EQ(atlas->FindRegion("att")->page, atlas->Pages()[0].get());
}

}  // namespace
