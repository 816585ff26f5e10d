// The layers of a running room in a saved game: one tile element order for
// writing and reading, and a room's layers written, read back into another
// room and written again give the same bytes.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "resources/game_header.h"
#include "resources/room.h"
#include "values/value_serial.h"
#include "world/game_save_layers.h"
#include "world/layer.h"

namespace {

int32_t WordAt(const std::vector<uint8_t>& bytes, size_t field) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + field * 4, 4);
    return v;
}

TEST(SaveLayers, TileElementFieldsKeepTheirPlacesBothWays) {
    CLayerElement tile;
    tile.kind = kLayerElementTile;
    tile.visible = 1;
    tile.spriteIndex = 2;
    tile.x = 3.5f;
    tile.y = 4.5f;
    tile.sourceLeft = 5;
    tile.sourceTop = 6;
    tile.xscale = 7;
    tile.yscale = 8;
    tile.spare = 9;
    tile.blend = 0x0A0B0C;
    tile.alpha = 0.25f;
    tile.width = 11;
    tile.height = 12;
    ValueWriter out;
    LayerSave_WriteTileElement(out, tile);
    const std::vector<uint8_t>& bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), kTileElementSaveBytes);
    // Source position right after the position; the size last.
    EXPECT_EQ(WordAt(bytes, 1), 2);
    EXPECT_EQ(std::bit_cast<float>(WordAt(bytes, 2)), 3.5f);
    EXPECT_EQ(WordAt(bytes, 4), 5);
    EXPECT_EQ(WordAt(bytes, 5), 6);
    EXPECT_EQ(std::bit_cast<float>(WordAt(bytes, 8)), 9.0f);
    EXPECT_EQ(WordAt(bytes, 11), 11);
    EXPECT_EQ(WordAt(bytes, 12), 12);

    CLayerElement back;
    ValueReader in(bytes.data(), bytes.size());
    ASSERT_TRUE(LayerSave_ReadTileElement(in, back));
    EXPECT_EQ(back.sourceLeft, 5);
    EXPECT_EQ(back.sourceTop, 6);
    EXPECT_EQ(back.width, 11);
    EXPECT_EQ(back.height, 12);
    ValueWriter again;
    LayerSave_WriteTileElement(again, back);
    EXPECT_EQ(again.Bytes(), bytes);

    // One byte short is refused.
    ValueReader shortIn(bytes.data(), bytes.size() - 1);
    CLayerElement none;
    EXPECT_FALSE(LayerSave_ReadTileElement(shortIn, none));
}

class SaveLayersRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = Header();
        Header().version2 = true;
        Layers_InitPools();
    }
    void TearDown() override { Header() = saved; }

    CLayerElement* Add(CRoom* room, CLayer* layer, int32_t kind, float x) {
        CLayerElement* e = Layers_AllocElement(kind);
        e->x = x;
        e->spriteIndex = static_cast<int32_t>(x);
        if (kind == kLayerElementBackground) e->background = std::make_unique<CLayerBackgroundData>();
        if (kind == kLayerElementBackground) e->background->spriteIndex = static_cast<int32_t>(x);
        if (kind == kLayerElementTilemap) {
            e->width = 3;
            e->height = 2;
            e->cells = {1, 2, 3, 4, 5, 6};
        }
        Layers_AddNewElement(room, layer, e, false);
        return e;
    }

    GameHeaderInfo saved;
};

TEST_F(SaveLayersRoom, LayersReadBackWriteTheSameBytes) {
    CRoom room;
    CLayer* back = Layers_CreateLayer(&room, 100, "Back");
    CLayer* front = Layers_CreateLayer(&room, -10, "Front");
    for (int32_t kind : {kLayerElementTile, kLayerElementSprite, kLayerElementTilemap, kLayerElementBackground})
        for (float x : {1.0f, 2.0f}) Add(&room, back, kind, x * static_cast<float>(kind));
    Add(&room, front, kLayerElementSprite, 7);
    back->x = 4;
    front->visible = 0;

    ValueWriter first;
    LayerSave_WriteRoom(&room, first);
    ValueReader in(first.Bytes().data(), first.Bytes().size());
    std::vector<SavedLayer> staged;
    ASSERT_TRUE(LayerSave_ReadRoom(in, staged)) << in.Error();
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_EQ(staged[0].name, "Front");
    ASSERT_EQ(staged[1].tilemaps.size(), 2u);
    EXPECT_EQ(staged[1].tilemaps[0].cells, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));

    CRoom copy;
    LayerSave_ApplyRoom(&copy, staged, false);
    ValueWriter second;
    LayerSave_WriteRoom(&copy, second);
    EXPECT_EQ(second.Bytes(), first.Bytes());
    // Tiles first, then sprites, tilemaps and backgrounds.
    const CLayer* restored = Layers_FindLayerByName(&copy, "Back");
    ASSERT_NE(restored, nullptr);
    std::vector<int32_t> kinds;
    for (const CLayerElement* e = restored->first; e; e = e->next) kinds.push_back(e->kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{7, 7, 4, 4, 5, 5, 1, 1}));
}

TEST_F(SaveLayersRoom, CountsAndTilemapSizesPastTheBytesAreRefused) {
    CRoom room;
    CLayer* layer = Layers_CreateLayer(&room, 0, "L");
    Add(&room, layer, kLayerElementTilemap, 1);
    ValueWriter out;
    LayerSave_WriteRoom(&room, out);
    const std::vector<uint8_t> good = out.Bytes();

    // Every cut of the bytes is refused, never read past.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        ValueReader in(good.data(), cut);
        std::vector<SavedLayer> staged;
        EXPECT_FALSE(LayerSave_ReadRoom(in, staged)) << cut;
    }
    // A tilemap claiming a huge size is refused before anything is made.
    std::vector<uint8_t> bad = good;
    // Layer count, id, name "L", depth, four floats, two flags, three ints,
    // no backgrounds, one tilemap: tile set, empty name, x, y, then the width.
    const size_t width = 4 + 4 + 2 + 4 + 16 + 8 + 12 + 4 + 4 + 4 + 1 + 8;
    const int32_t huge = 0x40000000;
    std::memcpy(bad.data() + width, &huge, 4);
    std::memcpy(bad.data() + width + 4, &huge, 4);
    ValueReader in(bad.data(), bad.size());
    std::vector<SavedLayer> staged;
    EXPECT_FALSE(LayerSave_ReadRoom(in, staged));
}

}  // namespace
