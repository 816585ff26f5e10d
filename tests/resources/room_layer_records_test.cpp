// The layer list of a version-2 ROOM record: records are read whole, and a
// list, record or tilemap that runs past the file fails the load with a
// message instead of being followed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "resources/game_file.h"
#include "resources/room.h"

namespace {

class Words {
  public:
    uint32_t Put(uint32_t v) {
        const uint32_t at = static_cast<uint32_t>(bytes.size());
        bytes.resize(bytes.size() + 4);
        std::memcpy(bytes.data() + at, &v, 4);
        return at;
    }
    void Set(uint32_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
    std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0);  // offset 0 names nothing
};

// A list of one tilemap layer (id 7, depth 300) of width x height cells.
uint32_t TilemapLayer(Words& w, uint32_t width, uint32_t height, uint32_t cellsWritten) {
    const uint32_t list = w.Put(1);
    const uint32_t slot = w.Put(0);
    const uint32_t layer = w.Put(0);  // no name
    w.Set(slot, layer);
    for (uint32_t v : {7u, 4u, 300u, 0u, 0u, 0u, 0u, 1u}) w.Put(v);
    w.Put(2);  // tileset
    w.Put(width);
    w.Put(height);
    for (uint32_t n = 0; n < cellsWritten; ++n) w.Put(n + 1);
    return list;
}

TEST(RoomLayerRecords, TilemapsAreReadWholeAndOversizedOnesFailTheLoad) {
    Words good;
    const uint32_t list = TilemapLayer(good, 3, 2, 6);
    GameFile_Adopt(good.bytes);
    LoadError_Clear();
    std::vector<RoomLayerRecord> layers;
    ASSERT_TRUE(RoomLayers_Load(list, layers));
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].id, 7);
    EXPECT_EQ(layers[0].depth, 300);
    EXPECT_FALSE(layers[0].hasName);
    EXPECT_EQ(layers[0].cells, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));

    struct Case {
        uint32_t width, height, written;
    };
    for (const Case& c : {Case{3, 2, 5}, Case{0x10000, 0x10001, 0}, Case{0xFFFFFFFF, 1, 0}}) {
        Words bad;
        const uint32_t at = TilemapLayer(bad, c.width, c.height, c.written);
        GameFile_Adopt(bad.bytes);
        LoadError_Clear();
        EXPECT_FALSE(RoomLayers_Load(at, layers)) << c.width << " x " << c.height;
        EXPECT_TRUE(LoadError_Has());
    }
    LoadError_Clear();
    GameFile_Free();
}

TEST(RoomLayerRecords, ListsAndRecordsOutsideTheFileFailTheLoad) {
    Words w;
    const uint32_t list = w.Put(1000);  // a count far beyond the file
    GameFile_Adopt(w.bytes);
    LoadError_Clear();
    std::vector<RoomLayerRecord> layers;
    EXPECT_FALSE(RoomLayers_Load(list, layers));
    EXPECT_NE(LoadError_Text().find("layer"), std::string::npos) << LoadError_Text();

    Words v;
    const uint32_t one = v.Put(1);
    v.Put(4000);  // a record offset past the end
    GameFile_Adopt(v.bytes);
    LoadError_Clear();
    EXPECT_FALSE(RoomLayers_Load(one, layers));

    // An asset layer whose tile list points outside the file.
    Words a;
    const uint32_t assets = a.Put(1);
    const uint32_t slot = a.Put(0);
    const uint32_t layer = a.Put(0);
    a.Set(slot, layer);
    for (uint32_t x : {1u, 3u, 0u, 0u, 0u, 0u, 0u, 1u}) a.Put(x);
    a.Put(0x7FFFFFF0);  // tile list
    a.Put(0);           // sprite list
    GameFile_Adopt(a.bytes);
    LoadError_Clear();
    EXPECT_FALSE(RoomLayers_Load(assets, layers));
    EXPECT_EQ(RoomLayers_Load(0, layers), true) << "no list is no layer";
    LoadError_Clear();
    GameFile_Free();
}

}  // namespace
