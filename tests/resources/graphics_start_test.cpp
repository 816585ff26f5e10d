// The graphics start-up step: display-mode codes and its trace order.
#include "loader_fixture.h"

#include "resources/graphics_start.h"

namespace {

TEST_F(LoaderTest, GraphicsStartUpTranslatesTheDisplayMode) {
    // Static storage is needed because the stubs below capture nothing and so cannot reach
    // ordinary locals.
    static int mode[4];
    static bool deviceOk;
    LoaderServices& s = Loader_Services();
    s.setDisplayMode = [](int w, int h, int f, int d) { mode[0] = w, mode[1] = h, mode[2] = f, mode[3] = d; };
    s.graphicsInit = [](int, int, uint32_t) { return deviceOk; };
    Options().changeDisplayMode = true;
    Options().resolutionCode = 3;
    Options().frequencyCode = 5;
    Options().colourDepthCode = 7;  // unknown code: left unchanged
    deviceOk = true;
    EXPECT_TRUE(InitGraphicsAndTextures());
    // Resolution code 3 becomes 800 by 600 and frequency code 5 becomes 120; the unknown depth
    // code arrives as -1.
    EXPECT_EQ(std::vector<int>(mode, mode + 4), (std::vector<int>{800, 600, 120, -1}));
    EXPECT_EQ(trace, (std::vector<std::string>{"GR_D3D_Init()\n", "Background_InitTextures()\n",
                                               "Sprite_InitTextures()\n", "Font_InitTextures()\n"}));
    trace.clear();
    deviceOk = false;
    EXPECT_FALSE(InitGraphicsAndTextures());
    // A failed graphics start must end the step at once, so none of the three texture traces may
    // follow.
    EXPECT_EQ(trace, (std::vector<std::string>{"GR_D3D_Init()\n"}));
}

}  // namespace
