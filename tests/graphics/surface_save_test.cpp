// surface_save and surface_getpixel report the colour the game drew: the
// saved file's bytes and the read-back pixel in the colour's own order.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "graphics/backend.h"
#include "graphics/builtins/graphic_handlers.h"
#include "graphics/device_env.h"
#include "graphics/graphics.h"
#include "graphics/image/image_decode.h"
#include "graphics/surface.h"
#include "graphics/texture_table.h"
#include "platform/temp_save_area.h"
#include "values/value.h"

namespace {

// Clears a small surface to a known colour, then checks that colour through a saved PNG and
// through the two pixel-reading built-ins. Handler finds a built-in by name in the graphics tables
// and gives null when there is none, so the test calls it through the same entry a game would. The
// fixture adds a device to a temporary save area, where the file is written and read back.
BuiltinHandler Handler(const char* name) {
    for (std::span<const BuiltinTableEntry> list : GraphicHandlers_Own())
        for (const BuiltinTableEntry& e : list)
            if (std::strcmp(e.name, name) == 0) return e.handler;
    return nullptr;
}

class SurfaceSaveTest : public TempSaveArea {
  protected:
    void SetUp() override {
        TempSaveArea::SetUp();
        ASSERT_TRUE(gfxtest::DeviceReady());
    }
    void TearDown() override {
        // Graphics objects go first and the base class last, the reverse of SetUp.
        Surface_FreeAll();
        Texture_FreeAll();
        TempSaveArea::TearDown();
    }
};

TEST_F(SurfaceSaveTest, SavedFileAndPixelKeepTheDrawnColour) {
    const int32_t s = Surface_Create(3, 2, -1);
    ASSERT_TRUE(Surface_SetTarget(0, s));
    GR_Clear(0xFF102030u, 1, 0, 1);  // red 0x30, green 0x20, blue 0x10
    ASSERT_TRUE(Surface_ResetTarget());

    KXValue args[3];
    for (KXValue& a : args) KXValue_SetReal(&a, 0);
    KXValue_SetReal(&args[0], s);
    KXValue_SetString(&args[1], "shot.png");
    KXValue result{};
    KXValue_SetReal(&result, 0);
    BuiltinHandler save = Handler("surface_save");
    ASSERT_NE(save, nullptr);
    save(&result, nullptr, nullptr, 2, args);
    std::optional<FileBytes> file = LoadSave_ReadSaveFile("shot.png");
    ASSERT_TRUE(file.has_value());
    int32_t w = 0, h = 0;
    // The pixels belong to the decoder, so they are compared before PNG_ReleaseDecoded gives them
    // up.
    const uint8_t* p = PNG_Decode(file->data(), file->size(), &w, &h, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(p[0], 0x30);
    EXPECT_EQ(p[1], 0x20);
    EXPECT_EQ(p[2], 0x10);
    EXPECT_EQ(p[3], 0xFF);
    PNG_ReleaseDecoded();

    // args[1] still holds the file name string, which has to be released before a number
    // overwrites the slot.
    KXValue_Release(&args[1]);
    KXValue_SetReal(&args[1], 1);
    KXValue_SetReal(&args[2], 1);
    Handler("surface_getpixel")(&result, nullptr, nullptr, 3, args);
    // The plain version drops the alpha byte, the _ext one keeps it. The unsigned literal makes
    // the expected value 4279246896 and not a negative number.
    EXPECT_EQ(result.val, static_cast<double>(0x102030));
    Handler("surface_getpixel_ext")(&result, nullptr, nullptr, 3, args);
    EXPECT_EQ(result.val, static_cast<double>(0xFF102030u));
}

}  // namespace
