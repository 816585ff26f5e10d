/*
 * Checks how the window module maps points between window, views and room, fits the picture into
 * the back buffer, and turns keys, buttons and SDL events into input and display requests. The
 * tests create no window: they write the shared window and display state directly, or hand events
 * to the handler. Input lands in a live block first, and tests that read a frame's input call
 * IO_CopyLiveBlock or IO_Update before they look. Size and fullscreen changes are only noted as a
 * pending size and a countdown, which the tests read back.
 */
#include "graphics/graphics.h"
#include "app/entry.h"
#include "input/input.h"
#include "platform/threads.h"
#include "platform/window.h"

#include <SDL.h>

#include <cstring>

#include <gtest/gtest.h>

namespace {

class WindowStateTest : public ::testing::Test {
  protected:
    // This state is shared by the whole process, so it is reset before a test and again after it;
    // hooks or sizes left behind would change the results of the next one.
    void SetUp() override {
        Window_ResetState();
        Window_RoomHooks() = WindowRoomHooks{};
        Graphics_Display() = DisplayState{};
        IO_Clear();
    }
    void TearDown() override { SetUp(); }

    // A 1280 x 960 window, back buffer and application surface, scale 1.
    static void BigWindow() {
        // With equal sizes a window point is also a surface point, so the expected values depend
        // on the view alone.
        Window_State().clientWidth = 1280;
        Window_State().clientHeight = 960;
        DisplayState& d = Graphics_Display();
        d.backBufferWidth = d.appSurfaceWidth = 1280;
        d.backBufferHeight = d.appSurfaceHeight = 960;
    }
};

bool g_roomExists = true;
// The size is written even when the result is false, so only the return value tells the window
// module that there is no room.
bool RoomOf640(int32_t* w, int32_t* h) {
    *w = 640;
    *h = 480;
    return g_roomExists;
}
bool View0Only(int view) { return view == 0; }

TEST_F(WindowStateTest, UnrotatedViewMapsBothWays) {
    BigWindow();
    // The port covers the whole window and shows a 640 x 480 view at (100, 50). The point (640,
    // 480) is halfway across the port, so it maps to 100 + 320 = 420 and 50 + 240 = 290.
    Window_RecordViewPort(0, 0, 0, 1280, 960, 100, 50, 640, 480, 0, -1, -1);
    int32_t rx = -1, ry = -1;
    Window_ViewMouseCoords(0, 640, 480, &rx, &ry);
    EXPECT_EQ(rx, 420);
    EXPECT_EQ(ry, 290);
    int32_t wx = -1, wy = -1;
    // The way back: (420 - 100) / 640 * 1280 = 640 and (290 - 50) / 480 * 960 = 480.
    Window_RoomToWindowCoords(0, 420, 290, &wx, &wy);
    EXPECT_EQ(wx, 640);
    EXPECT_EQ(wy, 480);
}

TEST_F(WindowStateTest, RotatedViewMapsThePortCentreToTheViewCentre) {
    BigWindow();
    // The centre stays in place under a turn about the view's centre, so the result equals the
    // unrotated one and says nothing about the direction of the turn.
    Window_RecordViewPort(0, 0, 0, 1280, 960, 100, 50, 640, 480, 90, -1, -1);
    int32_t rx = 0, ry = 0;
    Window_ViewMouseCoords(0, 640, 480, &rx, &ry);
    EXPECT_EQ(rx, 420);
    EXPECT_EQ(ry, 290);
}

TEST_F(WindowStateTest, ConversionsThroughMissingOrEmptyViewsLeaveTheirOutputs) {
    BigWindow();
    // 7 and 8 are marks: they must survive all three calls below, because a conversion that cannot
    // be done writes nothing.
    int32_t rx = 7, ry = 8;
    Window_ViewMouseCoords(3, 10, 10, &rx, &ry);   // no record
    Window_ViewMouseCoords(40, 10, 10, &rx, &ry);  // beyond the table
    Window_RecordViewPort(1, 0, 0, 0, 960, 0, 0, 640, 480, 0, -1, -1);
    Window_ViewMouseCoords(1, 10, 10, &rx, &ry);  // zero-width port
    EXPECT_EQ(rx, 7);
    EXPECT_EQ(ry, 8);
    // A window of no size must not turn into a division fault.
    Window_State().clientWidth = 0;
    Window_RecordViewPort(2, 0, 0, 100, 100, 0, 0, 100, 100, 0, -1, -1);
    // Only the return from this call is checked; rx and ry are not read again.
    Window_ViewMouseCoords(2, 10, 10, &rx, &ry);
    int32_t wx = 0, wy = 0;
    Window_RoomToWindowCoords(5, 12.5f, 13.5f, &wx, &wy);  // no record: rounded room point
    // Both values end in one half and go to the even neighbour: 12.5 becomes 12 and 13.5 becomes
    // 14.
    EXPECT_EQ(wx, 12);
    EXPECT_EQ(wy, 14);
}

TEST_F(WindowStateTest, LetterboxKeepsTheAspectRatio) {
    DisplayState& d = Graphics_Display();
    d.keepAspectRatio = true;
    d.appSurfaceWidth = 640;
    d.appSurfaceHeight = 480;
    d.backBufferWidth = 1920;
    d.backBufferHeight = 1080;
    int32_t b[4];
    Window_GetLetterbox(&b[0], &b[1], &b[2], &b[3]);
    // The results are edges, not sizes. At full height the 4:3 surface is 1080 * 640 / 480 = 1440
    // wide, which leaves (1920 - 1440) / 2 = 240 on each side, so the right edge is 240 + 1440 =
    // 1680.
    EXPECT_EQ(std::vector<int32_t>(b, b + 4), (std::vector<int32_t>{240, 0, 1680, 1080}));
    d.backBufferWidth = 640;
    d.backBufferHeight = 960;  // taller: bands above and below
    Window_GetLetterbox(&b[0], &b[1], &b[2], &b[3]);
    // At full width the picture is 480 high, so it starts at (960 - 480) / 2 = 240 and ends at
    // 720.
    EXPECT_EQ(std::vector<int32_t>(b, b + 4), (std::vector<int32_t>{0, 240, 640, 720}));
    d.keepAspectRatio = false;
    Window_GetLetterbox(&b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(std::vector<int32_t>(b, b + 4), (std::vector<int32_t>{0, 0, 640, 960}));
}

TEST_F(WindowStateTest, WholeWindowThroughCountingViewsOrScaledToTheRoom) {
    BigWindow();
    g_roomExists = true;
    Window_RoomHooks().currentRoom = RoomOf640;
    int32_t rx = 0, ry = 0;
    // No view counts: the window is scaled onto the room.
    Window_MouseToRoomCoords(640, 480, &rx, &ry);
    // Half of the 1280 x 960 window is half of the 640 x 480 room. The view's offset plays no part
    // yet.
    EXPECT_EQ(rx, 320);
    EXPECT_EQ(ry, 240);
    EXPECT_EQ(Window_GetViewAtPoint(640, 480), -1);

    // Once view 0 counts, the same window point goes through its port and gains the view's offset
    // of (100, 50).
    Window_RoomHooks().viewDrawsToWindow = View0Only;
    Window_RecordViewPort(0, 0, 0, 1280, 960, 100, 50, 640, 480, 0, -1, -1);
    Window_MouseToRoomCoords(640, 480, &rx, &ry);
    EXPECT_EQ(rx, 420);
    EXPECT_EQ(ry, 290);
    EXPECT_EQ(Window_GetViewAtPoint(640, 480), 0);

    // Without a room, a device's room position is its window position.
    g_roomExists = false;
    // The position must pass from the live block into the frame's state before the device
    // functions can report it.
    IO_SetWindowMousePosition(33, 44);
    IO_CopyLiveBlock();
    IO_Update();
    EXPECT_EQ(Window_GetMouseRoomX(0), 33);
    EXPECT_EQ(Window_GetMouseRoomY(0), 44);
    // A device number outside the range gives 0, not the position of device 0.
    EXPECT_EQ(Window_GetMouseRoomX(12), 0);
}

TEST_F(WindowStateTest, ColourCursorSizeAndFullscreenRequests) {
    Window_SetColour(0x12345678);
    // The top byte of the given colour is dropped, and the stored value carries FF in its place.
    EXPECT_EQ(Window_GetColour(), 0x345678u);
    EXPECT_EQ(Window_Values().colour, 0xFF345678u);

    EXPECT_EQ(Window_CursorIndexFor(-20), 13);  // help
    EXPECT_EQ(Window_CursorIndexFor(-21), 10);  // hand
    EXPECT_EQ(Window_CursorIndexFor(5), -1);
    Window_SetCursor(5);
    // The cursor number is kept and read back even though it has no index in the table.
    EXPECT_EQ(Window_GetCursor(), 5);

    WindowState& s = Window_State();
    s.clientWidth = 800;
    s.clientHeight = 600;
    // Asking for the size the window already has records it but starts no countdown; a different
    // size starts one of 10.
    Window_SetSize(800, 600);
    EXPECT_EQ(s.pendingWidth, 800);
    EXPECT_EQ(s.pendingCountdown, 0);
    Window_SetSize(1024, 768);
    EXPECT_EQ(s.pendingCountdown, 10);
    Window_SetSize(0, 768);  // refused
    EXPECT_EQ(s.pendingWidth, 1024);

    Window_SetFullscreen(true);
    EXPECT_TRUE(Window_GetFullscreen());
    EXPECT_TRUE(Window_Values().displayFullscreen);
    // A fullscreen change waits for a count of 1, where a new size waits for 10.
    EXPECT_EQ(s.pendingCountdown, 1);
    s.pendingCountdown = 0;
    Window_SetFullscreen(true);  // no change, no request
    EXPECT_EQ(s.pendingCountdown, 0);
}

TEST_F(WindowStateTest, CtrlAndAltReportTheGenericThenTheHandsKey) {
    // The second argument picks the hand: true sets 163 beside the generic 17, false would set
    // 162. Alt follows the same pattern with 18 and 164.
    Window_OnKeyDown(17, true, false, 0);
    // A reference to the live block, so the checks below see later key events without fetching it
    // again.
    const InputPending& live = IO_Pending();
    EXPECT_TRUE(live.keyDown[17]);
    EXPECT_TRUE(live.keyDown[163]);
    EXPECT_FALSE(live.keyDown[162]);
    Window_OnKeyUp(17, true);
    EXPECT_FALSE(live.keyDown[163]);
    Window_OnKeyDown(18, false, false, 0);
    EXPECT_TRUE(live.keyDown[164]);
    Window_OnKeyDown(16, true, false, 0);  // Shift: the generic code only
    EXPECT_TRUE(live.keyDown[16]);
    EXPECT_FALSE(live.keyDown[161]);

    bool right = false;
    EXPECT_EQ(Window_KeyFromScancode(SDL_SCANCODE_RCTRL, &right), 17);
    EXPECT_TRUE(right);
    EXPECT_EQ(Window_KeyFromScancode(SDL_SCANCODE_A, &right), 'A');
    // F1 is 112 in the virtual-key codes, so F4 is 115.
    EXPECT_EQ(Window_KeyFromScancode(SDL_SCANCODE_F4, &right), 115);
}

TEST_F(WindowStateTest, AltEnterTogglesFullscreenOnlyWhenTheGameAllowsIt) {
    Window_Config().altEnterToggles = false;
    Window_OnKeyDown(13, false, true, 0);
    EXPECT_FALSE(Window_GetFullscreen());
    Window_Config().altEnterToggles = true;
    // The same key event as before; only the configuration differs.
    Window_OnKeyDown(13, false, true, 0);
    EXPECT_TRUE(Window_GetFullscreen());
    EXPECT_EQ(Window_State().pendingCountdown, 1);  // applied on the next frame
}

TEST_F(WindowStateTest, ReleaseOutsideTheWindowArrivesWithNegativeCoordinates) {
    Window_OnMouseDown(1, 10, 10);
    EXPECT_EQ(Window_State().heldButtons, 1);
    // The coordinates are kept signed and are not clamped to the window's edge.
    Window_OnMouseUp(1, -25, -3);
    EXPECT_EQ(Window_State().heldButtons, 0);
    IO_CopyLiveBlock();
    EXPECT_EQ(IO_FramePointers()[0].x, -25);
    EXPECT_EQ(IO_FramePointers()[0].y, -3);
    Window_OnMouseUp(1, 0, 0);  // a stray release never goes below zero
    EXPECT_EQ(Window_State().heldButtons, 0);
}

}  // namespace

namespace {

// For a resize, a and b are the new width and height. The event starts zeroed, so fields not set
// here hold no stray values.
SDL_Event WindowEvent(uint8_t kind, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

TEST_F(WindowStateTest, UserResizesRequestADisplayChangeAfterTheFirstSizeMessage) {
    WindowState& s = Window_State();
    Window_HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED, 700, 500));
    EXPECT_EQ(s.pendingCountdown, 0);  // the first one only clears the skip flag
    Window_HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED, 720, 540));
    EXPECT_TRUE(s.sizeChanged);
    EXPECT_EQ(s.pendingCountdown, 10);
    EXPECT_EQ(s.pendingWidth, 720);
    EXPECT_EQ(s.pendingHeight, 540);
    Window_HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED, 0, 540));  // minimised: the current size
    // One zero side discards both: the height of 540 is not kept, and -1 stands for the current
    // size.
    EXPECT_EQ(s.pendingWidth, -1);
    EXPECT_EQ(s.pendingHeight, -1);
}

TEST_F(WindowStateTest, FocusChangesClearHeldKeysAndTypedTextArrives) {
    Window_OnKeyDown('A', false, false, 0);
    Window_HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // The key was never released; losing the focus alone clears it, since its release would go to
    // another window.
    EXPECT_FALSE(IO_Pending().keyDown[int{'A'}]);
    EXPECT_FALSE(Window_IsGameWindowActive());
    Window_HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(Window_IsGameWindowActive());

    IO_Update();  // a first frame: it takes over what the game set before it
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The bytes c3 a9 are a single character in UTF-8. The text must come back byte for byte, and
    // the last character is the '!' after it.
    std::strcpy(text.text.text, "h\xc3\xa9!");
    Window_HandleEvent(text);
    IO_Update();  // the next frame sees what was typed since the last one
    EXPECT_EQ(IO_GetKeyboardString(), "h\xc3\xa9!");
    EXPECT_EQ(IO_GetKeyboardLastChar(), '!');
}

TEST_F(WindowStateTest, TakenQuitEndsTheRunAndCloseRequestsPostIt) {
    Thread_MarkMainThread();
    // The fixture does not reset these two globals, so the test sets them itself and clears the
    // quit flag again at the end.
    g_RunState = 1;
    g_QuitFlag = 0;
    Window_HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(g_RunState, 1);  // posted, not yet taken
    // The close event only posts a quit message; the pump takes it, and that ends the run.
    PumpWindowMessages();
    EXPECT_EQ(g_RunState, 0);
    EXPECT_EQ(g_QuitFlag, 1);
    g_QuitFlag = 0;
}

}  // namespace

namespace {

TEST(WindowMonitors, OverlapWithEachMonitorOrZeros) {
    // Each row holds the overlap's left, top, right and bottom in 0 to 3, and the same edges of
    // the monitor in 4 to 7.
    auto rects = Window_GetVisibleRects(10, 20, 110, 220);
    if (rects.empty()) GTEST_SKIP() << "no video driver";
    const auto& m = rects[0];
    // The left and top edges expected below hold only if the monitor begins at or before (10, 20).
    ASSERT_LE(m[4], 10);
    ASSERT_LE(m[5], 20);
    EXPECT_EQ(m[0], 10);
    EXPECT_EQ(m[1], 20);
    // The far edges are cut at the monitor: on one that ends at 100, 110 would become 100.
    EXPECT_EQ(m[2], std::min(110.0, m[6]));
    EXPECT_EQ(m[3], std::min(220.0, m[7]));
    // A rectangle that misses the monitor still yields a row, with zeros for the overlap.
    auto outside = Window_GetVisibleRects(-500, -500, -400, -400);
    ASSERT_FALSE(outside.empty());
    EXPECT_EQ(outside[0][0], 0);
    EXPECT_EQ(outside[0][2], 0);
}

}  // namespace
