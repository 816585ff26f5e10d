// The window's neighbours are reached only through its host tables: a fake
// input module sees exactly what the pump hands on, and with no providers at
// all the pump drops what it cannot hand on and reads the defaults.
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window.h"

namespace {

std::vector<std::string> g_Calls;

void WindowHostsRecord(const std::string& call) { g_Calls.push_back(call); }

class WindowHostsTest : public ::testing::Test {
  protected:
    // The accessors hand out references to the live tables, so the current ones are copied before
    // empty ones overwrite them. The log outlives each test and is cleared last, after the state
    // reset.
    void SetUp() override {
        saved_ = Window_InputHost();
        savedGraphics_ = Window_GraphicsHost();
        savedNet_ = Window_NetHost();
        Window_InputHost() = WindowInputHost{};
        Window_GraphicsHost() = WindowGraphicsHost{};
        Window_NetHost() = WindowNetHost{};
        Window_ResetState();
        g_Calls.clear();
    }
    void TearDown() override {
        Window_InputHost() = saved_;
        Window_GraphicsHost() = savedGraphics_;
        Window_NetHost() = savedNet_;
        Window_ResetState();
    }
    // Fills nine of the input table's eighteen entries and leaves the rest null. The second list
    // in ListEmptyNamesEveryNullEntry names exactly the nine left over, so a fake added here must
    // leave that list.
    static void InstallFakeInput() {
        WindowInputHost& in = Window_InputHost();
        in.onKeyDown = [](int key, int, uint32_t) { WindowHostsRecord("down " + std::to_string(key)); };
        in.onKeyUp = [](int key, int) { WindowHostsRecord("up " + std::to_string(key)); };
        in.onChar = [](uint16_t unit) { WindowHostsRecord("char " + std::to_string(unit)); };
        in.onMouseDown = [](int b, int x, int y) {
            WindowHostsRecord("press " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        in.setWindowMousePosition = [](int x, int y) {
            WindowHostsRecord("move " + std::to_string(x) + "," + std::to_string(y));
        };
        // 12 and 34 differ from the 7,9 of the motion event sent below, so a getter that merely
        // remembered the last motion could not pass.
        in.mouseWindowX = [](int) { return 12; };
        in.mouseWindowY = [](int) { return 34; };
        in.clearKeys = [] { WindowHostsRecord("clear keys"); };
        in.clearMouseDevice = [](int d) { WindowHostsRecord("clear mouse " + std::to_string(d)); };
    }

  private:
    WindowInputHost saved_;
    WindowGraphicsHost savedGraphics_;
    WindowNetHost savedNet_;
};

SDL_Event Key(uint32_t type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Focus(uint8_t kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

TEST_F(WindowHostsTest, EventsReachTheInstalledInputModuleInOrder) {
    InstallFakeInput();
    Window_HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL));
    Window_HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_RCTRL));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The four bytes are U+1F600. Less 0x10000 that is 0xF600: its top ten bits, 0x3D, give 0xD83D
    // (55357) and its low ten, 0x200, give 0xDE00 (56832), so the host gets two calls for one
    // character.
    std::strcpy(text.text.text, "\xf0\x9f\x98\x80");  // one character outside the 16-bit plane
    Window_HandleEvent(text);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 7;
    motion.motion.y = 9;
    Window_HandleEvent(motion);
    Window_HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_LOST));
    // Right control is reported under two codes, 17 and then 163, on press and on release alike.
    // Losing focus clears the keys before mouse device 0. Whole vectors are compared, so an extra
    // or reordered call fails too.
    const std::vector<std::string> expected = {
        "down 17", "down 163", "up 17", "up 163", "char 55357", "char 56832", "move 7,9", "clear keys", "clear mouse 0",
    };
    EXPECT_EQ(g_Calls, expected);
    EXPECT_EQ(Window_GetMouseX(), 12);
    EXPECT_EQ(Window_GetMouseY(), 34);
}

TEST_F(WindowHostsTest, WithoutProvidersEventsAreDroppedAndDefaultsRead) {
    Window_HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Window_HandleEvent(wheel);
    Window_HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_LOST));
    Window_HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(Window_GetMouseX(), 0);
    EXPECT_EQ(Window_GetMouseY(), 0);
    // No graphics device: the display figures of a new DisplayState.
    EXPECT_EQ(Window_Display().backBufferWidth, DisplayState{}.backBufferWidth);
    int32_t x0, y0, x1, y1;
    Window_GetLetterbox(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, DisplayState{}.backBufferWidth);
    EXPECT_EQ(y1, DisplayState{}.backBufferHeight);
}

TEST_F(WindowHostsTest, DisplayFiguresComeFromTheGraphicsHostAndLostFocusRegistersThePause) {
    // Static, so that the capture-free lambda can name it and the reference it returns stays valid
    // for as long as the table holds the lambda.
    static DisplayState display;
    display.backBufferWidth = 1000;
    display.backBufferHeight = 500;
    Window_GraphicsHost().display = []() -> DisplayState& { return display; };
    static int pauses = 0;
    Window_NetHost().registerPauseEvent = [] { ++pauses; };
    int32_t x0, y0, x1, y1;
    Window_GetLetterbox(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, 1000);
    EXPECT_EQ(y1, 500);
    // The input table is still empty here, so this also shows that missing key and mouse clears do
    // not keep the focus loss from the net host.
    Window_HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(pauses, 1);
}

TEST_F(WindowHostsTest, ListEmptyNamesEveryNullEntry) {
    std::vector<std::string> empty;
    // ListEmpty appends, so the three calls build one list of 18 + 1 + 1 = 20 names, the input
    // table's first entry in front and the net table's at the back. A new table entry changes
    // these figures.
    Window_InputHost().ListEmpty(empty);
    Window_GraphicsHost().ListEmpty(empty);
    Window_NetHost().ListEmpty(empty);
    EXPECT_EQ(empty.size(), 18u + 1u + 1u);
    EXPECT_EQ(empty.front(), "WindowInputHost.onKeyDown");
    EXPECT_EQ(empty.back(), "WindowNetHost.registerPauseEvent");
    InstallFakeInput();
    empty.clear();
    Window_InputHost().ListEmpty(empty);
    const std::vector<std::string> expected = {
        "WindowInputHost.onMouseUp",
        "WindowInputHost.onMouseWheelUp",
        "WindowInputHost.onMouseWheelDown",
        "WindowInputHost.onPointer",
        "WindowInputHost.createGamepadSlots",
        "WindowInputHost.directInputInit",
        "WindowInputHost.directInputRescan",
        "WindowInputHost.joystickUpdateConnected",
        "WindowInputHost.xinputRefreshConnections",
    };
    EXPECT_EQ(empty, expected);
}

// The program quits SDL at its end; a second start in the same process (a
// relaunch, or a second game) starts the video again before it asks SDL
// about the displays.
TEST(WindowVideo, ASecondStartAfterSdlQuitStartsTheVideoAgain) {
    // An assertion, since the second call proves nothing unless the first one had the video
    // running.
    ASSERT_FALSE(Window_GetVisibleRects(0, 0, 1, 1).empty()) << SDL_GetError();
    // Ends every SDL subsystem without telling the window code, so a flag of its own saying the
    // video is started would now be out of date.
    SDL_Quit();
    EXPECT_FALSE(Window_GetVisibleRects(0, 0, 1, 1).empty()) << SDL_GetError();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_Quit();
}

}  // namespace
