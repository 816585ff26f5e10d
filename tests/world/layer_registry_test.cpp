// The camera and layer families held against the table of built-ins, and
// the tile-word built-ins called through the registry.
#include <gtest/gtest.h>

#include "support/builtin_table.h"
#include "values/value.h"
#include "world/camera.h"
#include "world/layer.h"

namespace {

// Registers the camera and layer functions, compares their names and numbers with the expected
// table, then calls the tile functions by name to check their bit handling. The function table is
// global, so each registration starts by emptying it and the table is left empty afterwards.
TEST(LayerRegistry, CameraAndLayerFamiliesFollowTheTable) {
    BuiltinFunction_FreeTable();
    InitCameraFunctions();
    EXPECT_EQ(builtin_table::ExpectRegistryFollowsTable("camera").size(), 47u);
    BuiltinFunction_FreeTable();
    InitLayerFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("layer");
    EXPECT_EQ(names.size(), 156u);
    EXPECT_TRUE(builtin_table::Contains(names, "layer_background_change"));
    EXPECT_TRUE(builtin_table::Contains(names, "draw_tilemap"));
    EXPECT_EQ(names.back(), "layer_instance_get_instance");
    BuiltinFunction_FreeTable();
}

double Call(const char* name, std::initializer_list<double> values) {
    BuiltinFunction_FreeTable();
    InitLayerFunctions();
    std::vector<KXValue> args(values.size());
    size_t n = 0;
    for (double v : values) KXValue_SetReal(&args[n++], v);
    KXValue result{};
    KXValue_SetReal(&result, 0);
    BuiltinHandler handler = BuiltinFunction_GetHandler(BuiltinFunction_Find(name));
    // A failed expectation does not end the function, so the handler is tested again before the
    // call.
    EXPECT_NE(handler, nullptr) << name;
    if (handler) handler(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    BuiltinFunction_FreeTable();
    return result.val;
}

TEST(LayerRegistry, TileWordsPackAndUnpack) {
    struct Case {
        const char* name;
        std::initializer_list<double> args;
        double want;
    };
    // Setting the index replaces the low part and keeps the flags: 0x30000005 with 7 gives
    // 0x30000007, or 805306375. A switch turns on only above 0.5. Results are signed: emptying
    // 0x80000001 leaves 0x80000000, read as -2147483648. A word with flags but index 0 still
    // counts as empty.
    const Case cases[] = {
        {"tile_set_index", {0x30000005, 7}, 805306375},
        {"tile_set_index", {0, 0x80001}, 0x80001},  // the index is not masked
        {"tile_get_rotate", {0x40000000}, 1},
        {"tile_set_mirror", {0, 0.5}, 0},
        {"tile_set_mirror", {0, 0.6}, 0x10000000},
        {"tile_set_rotate", {0x7FFFFFFF, 1}, 2147483647},
        {"tile_set_empty", {2147483649.0}, -2147483648.0},
        {"tile_get_index", {2147483649.0}, 1},
        {"tile_get_empty", {0x10000000}, 1},
        {"tile_get_flip", {0x20000000}, 1},
        {"tile_get_mirror", {0x20000000}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Call(c.name, c.args), c.want) << c.name;
}

}  // namespace
