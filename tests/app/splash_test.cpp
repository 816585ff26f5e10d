// The splash image through the real drawing path: ShowSplashScreen draws
// "splash.png" from beside the game into the bound target, fitted to the
// display with its aspect ratio kept.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "graphics/backend.h"
#include "graphics/display.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"
#include "platform/program_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// A solid image written as a PNG file.
bool WriteSolidPng(const fs::path& path, int32_t width, int32_t height, uint32_t abgr) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), abgr);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

uint32_t PixelAt(GR_Texture* texture, int32_t x, int32_t y) {
    std::vector<uint8_t> p = GR_Texture_ReadPixels(texture, x, y, 1, 1);
    if (p.size() != 4) return 0xDEADBEEFu;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("splash test", 0, 0, 32, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(GR_InitDisplay(window, 32, 16, 0, &error)) << error;
        char pattern[] = "/tmp/dravik_splash_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        ShowSplashScreen(-1);
        GR_Shutdown();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ProgramPaths_SetGameFileName(nullptr);
        if (!dir.empty()) fs::remove_all(dir);
    }

    SDL_Window* window = nullptr;
    fs::path dir;
};

// A 16 x 16 red image on a 32 x 16 display spans the full height and the
// middle half of the width; the bands beside it stay as cleared.
TEST_F(SplashTest, TheImageIsDrawnFittedIntoTheDisplay) {
    ASSERT_TRUE(WriteSolidPng(dir / "splash.png", 16, 16, 0xFF0000FFu));
    ProgramPaths_SetGameFileName((dir / "data.win").c_str());
    ASSERT_TRUE(HasSplashScreen());
    Graphics_Display().backBufferWidth = 32;
    Graphics_Display().backBufferHeight = 16;
    auto target = GR_Texture_CreateTarget(32, 16, true);
    GR_SetRenderTarget(0, target.get());
    GR_SetViewport(0, 0, 32, 16);
    GPUState().Reset();
    GR_Batch_Flush();
    GR_Clear(kBlack, 1.0f, 0, 7);
    ShowSplashScreen(0);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target.get(), 16, 8), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(target.get(), 9, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(target.get(), 22, 15), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(target.get(), 6, 8), kBlack);
    EXPECT_EQ(PixelAt(target.get(), 26, 8), kBlack);
    GR_SetRenderTarget(0, nullptr);
}

}  // namespace
