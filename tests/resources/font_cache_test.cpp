// TrueType fonts and the glyph cache: sizing of the cache texture and its
// cells, glyphs rendered on first lookup, cells reused in turn (a cell used
// in the current frame flushes the vertex batch first), and no write outside
// a cell however large the glyphs. Uses DejaVu Sans Mono (fonts-dejavu-core).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "graphics/gr_texture.h"
#include "graphics/vertex_batch.h"
#include "platform/temp_save_area.h"
#include "graphics/texture_table.h"
#include "resources/font.h"
#include "resources/text_draw.h"
#include "resources/loader_services.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The page size and the antialias switch are global font settings that outlive a test, so SetUp
// and TearDown both put back 1024 and true. A test may change them freely, but must do so before
// it calls Add.
class FontCacheTest : public TempSaveArea {
  protected:
    void SetUp() override {
        TempSaveArea::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(std::filesystem::exists(kFontFile)) << "fonts-dejavu-core is not installed";
        std::filesystem::copy_file(kFontFile, game_ / "mono.ttf");
        Loader_ResetServices();  // consoles to standard output
        Font_Init();
        Font_SetTexturePageSize(1024);
        Font_SetAddAntialias(true);
    }
    void TearDown() override {
        Font_Init();
        Font_SetTexturePageSize(1024);
        Font_SetAddAntialias(true);
        TempSaveArea::TearDown();
    }
    // Passes the index from Font_Add straight to Font_Data. The pointer belongs to the font table,
    // so tests never free it.
    static CFontPW* Add(float size, int first, int last) {
        return Font_Data(Font_Add("mono.ttf", size, false, false, first, last));
    }
    // Alpha values inside a glyph's cell.
    static std::vector<uint8_t> CellAlpha(const CFontPW& font, const FontGlyph& g) {
        std::vector<uint8_t> out;
        const GR_Texture* t = font.cache->Texture();
        // Walks the whole cell, not just the glyph's own width and height. The glyph must hold a
        // cell already: with x at -1 the index would be wrong. Pixels take four bytes with alpha
        // last, so (2, 1) on a texture 64 wide is byte (64 + 2) * 4 + 3 = 267.
        for (int y = g.y; y < g.y + font.cache->CellHeight(); ++y)
            for (int x = g.x; x < g.x + font.cache->CellWidth(); ++x)
                out.push_back(
                    t->pixels[(static_cast<size_t>(y) * static_cast<size_t>(t->width) + static_cast<size_t>(x)) * 4 +
                              3]);
        return out;
    }
};

TEST_F(FontCacheTest, CacheTextureIsTheSmallestHalvingThatHoldsFourTimesTheWantedCells) {
    for (int page : {1024, 512, 64}) {
        SCOPED_TRACE(page);
        Font_SetTexturePageSize(page);
        CFontPW* font = Add(12, 32, 127);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->cache, nullptr);
        const int64_t side = font->cache->Texture()->width;
        EXPECT_EQ(font->cache->Texture()->height, side);
        // The size rule counts 4 texels around each cell, unlike the grid below, which counts 2.
        // With an area of 200, for example, a side of 512 gives 1310 cells, above 4 * 96 = 384,
        // and is halved; 256 gives 327 and is kept.
        const int64_t area = (font->lineHeight + 4) * (font->cache->CellWidth() + 4);
        const int64_t wanted = 96;  // last - first + 1
        EXPECT_LE(side, page);
        EXPECT_LE(side * side / area, 4 * wanted);
        // A side equal to the page was never halved, so nothing follows about the next larger
        // size.
        if (side < page) {
            EXPECT_GT(side * 2 * side * 2 / area, 4 * wanted);
        }
        // The grid loses 4 texels of each side and 2 after each cell. A side of 64 with cells 10
        // wide and 14 high gives (60 / 16) * (60 / 12) = 3 * 5 = 15 cells. Even when nothing fits,
        // one cell remains.
        const int64_t fits =
            ((side - 4) / (font->cache->CellHeight() + 2)) * ((side - 4) / (font->cache->CellWidth() + 2));
        EXPECT_EQ(font->cache->CellCount(), std::max<int64_t>(1, std::min(wanted, fits)));
        EXPECT_EQ(font->first, 32);
        // The requested range sets how many cells are wanted, not which characters the font knows.
        EXPECT_GT(font->glyphs.size(), 96u);  // every character the face maps
    }
}

TEST_F(FontCacheTest, GlyphsAreRenderedWhenFirstMeasured) {
    // A range outside 0 to 255 is clamped at both ends, as the next two checks show.
    CFontPW* font = Add(16, -5, 1000);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->first, 0);
    EXPECT_EQ(font->last, 255);
    EXPECT_EQ(font->antialias, 3);
    const uint16_t text[] = {'W', 0};
    const int width = font->TextWidth(text);
    EXPECT_GT(width, 0);
    const FontGlyph* w = font->GetGlyph('W');
    ASSERT_NE(w, nullptr);
    // An x of -1 marks a glyph that holds no cell at the moment.
    EXPECT_NE(w->x, -1);
    const std::vector<uint8_t> alpha = CellAlpha(*font, *w);
    EXPECT_TRUE(std::any_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a == 255; }));
    // Partly covered pixels prove that edges were smoothed; the check above finds the solid inside
    // of the strokes.
    EXPECT_TRUE(std::any_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a > 0 && a < 255; }));
}

TEST_F(FontCacheTest, WithoutAntialiasingEdgesAreHard) {
    // Set before the font is added, because the font carries the choice in its antialias field: 0
    // here, 3 when the switch is on.
    Font_SetAddAntialias(false);
    CFontPW* font = Add(16, 32, 127);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->antialias, 0);
    const FontGlyph* g = font->GetGlyph('S');
    ASSERT_NE(g, nullptr);
    const std::vector<uint8_t> alpha = CellAlpha(*font, *g);
    EXPECT_TRUE(std::all_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a == 0 || a == 255; }));
    // Without this check a blank cell would pass the one above.
    EXPECT_TRUE(std::any_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a == 255; }));
}

// The two cells go round in turn: A and B fill them, C takes A's, A takes B's, and D takes C's in
// the next frame.
TEST_F(FontCacheTest, CellsAreReusedInTurnFlushingOnlyForTheCurrentFrame) {
    CFontPW* font = Add(12, 65, 66);  // two wanted cells
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->cache->CellCount(), 2);
    GR_Batch_EndFrame();
    // Six pending vertices serve as the witness: the count stays at 6 until something flushes the
    // batch, then drops to 0.
    ASSERT_NE(GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 24, 6), nullptr);
    font->GetGlyph('A');
    font->GetGlyph('B');
    EXPECT_EQ(GR_Batch_Info().count, 6) << "free cells need no flush";
    const FontGlyph* c = font->GetGlyph('C');  // takes A's cell, used this frame
    EXPECT_EQ(GR_Batch_Info().count, 0) << "the batch may still sample the cell";
    ASSERT_NE(c, nullptr);
    EXPECT_NE(font->GetGlyph('A')->x, -1);  // A is back, in B's cell
    const FontGlyph* b = nullptr;
    // Searches the list directly, because GetGlyph('B') would render B again and give it a cell.
    for (const FontGlyph& g : font->glyphs)
        if (g.code == 'B') b = &g;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, -1) << "B lost its cell to A";

    GR_Batch_EndFrame();
    // The lookup of C emptied the batch, so it needs new vertices before it can show that D causes
    // no flush.
    ASSERT_NE(GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 24, 6), nullptr);
    font->GetGlyph('D');  // the cells were last used in an earlier frame
    EXPECT_EQ(GR_Batch_Info().count, 6);
    GR_Batch_Flush();
}

TEST_F(FontCacheTest, LargeGlyphsOnATinyPageStayInsideTheTexture) {
    // A page of 8 leaves (8 - 4) / (cell height + 2) = 0 rows, so the cache falls back to its
    // minimum of one cell, and the three glyphs below replace each other in it.
    Font_SetTexturePageSize(8);
    CFontPW* font = Add(60, 32, 127);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->cache->CellCount(), 1);
    const uint16_t text[] = {'M', 'g', 'j', 0};
    EXPECT_GT(font->TextWidth(text), 0);  // renders and measures; ASan checks the writes
}

TEST_F(FontCacheTest, TheCacheIsATextureIdOfItsOwnFreedWithTheFont) {
    const int index = Font_Add("mono.ttf", 12, false, false, 32, 127);
    CFontPW* font = Font_Data(index);
    ASSERT_NE(font, nullptr);
    // The id is read before Font_Delete, since the font must not be touched afterwards.
    const int64_t id = font->TextureValue();
    ASSERT_GE(id, 0);
    EXPECT_EQ(Texture_GetGRTexture(static_cast<int32_t>(id)), font->cache->Texture());
    EXPECT_TRUE(Font_Delete(index));
    EXPECT_FALSE(Texture_Exists(static_cast<int32_t>(id)));
}

TEST_F(FontCacheTest, MissingAndDamagedFilesGiveFontsWithoutGlyphs) {
    std::ofstream(game_ / "junk.ttf") << "not a font";
    // One file is absent and the other exists but does not parse. Both still take a font slot, so
    // callers get a font that measures 0 and has no texture rather than a null pointer.
    for (const char* file : {"nothere.ttf", "junk.ttf"}) {
        const int index = Font_Add(file, 12, false, false, 32, 127);
        CFontPW* font = Font_Data(index);
        ASSERT_NE(font, nullptr) << file;
        EXPECT_TRUE(font->glyphs.empty());
        const uint16_t text[] = {'A', 0};
        EXPECT_EQ(font->TextWidth(text), 0);
        EXPECT_EQ(font->Texture(), nullptr);
    }
}

TEST_F(FontCacheTest, SizesOutsideWhatTheFaceTakesGiveFontsThatDrawSafely) {
    // A script may pass any number as the point size: none may overflow the
    // conversion to FreeType's fixed point or the cache's arithmetic.
    for (float size : {std::nanf(""), 1e30f, -1e30f, -12.0f, 0.0f, 100000.0f}) {
        const int index = Font_Add("mono.ttf", size, false, false, 32, 127);
        CFontPW* font = Font_Data(index);
        ASSERT_NE(font, nullptr) << size;
        const uint16_t text[] = {'A', 'g', 0};
        font->TextWidth(text);
        Font_DrawLine(*font, 0, 0, text, 0xFFFFFF, 1);
        // A size may leave the font without a texture, so the limits are checked only when there
        // is one.
        if (GR_Texture* t = font->Texture()) {
            EXPECT_GT(t->width, 0) << size;
            EXPECT_LE(t->width, 8192) << size;
        }
    }
    // Empties the batch while the fonts still exist, because queued vertices may sample their
    // cache textures.
    GR_Batch_Flush();
}

}  // namespace
