// Fingers from the window's touch events: the first one is the mouse
// (device 0), the next ones take mouse devices 1..9 until they lift.
#include <gtest/gtest.h>

#include <SDL.h>

#include "input/input.h"
#include "platform/window.h"

namespace {

// Positions are fractions of the window, as SDL reports touches, not pixels; the fields not set
// here stay zero.
SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(Touch, FingersTakeTheMouseThenTheOtherDevices) {
    // A copy, while `in` below is a reference to the live host: the copy is what the last line
    // puts back.
    const WindowInputHost saved = Window_InputHost();
    WindowInputHost& in = Window_InputHost();
    in.onMouseDown = IO_OnMouseDown;
    in.onMouseUp = IO_OnMouseUp;
    in.setWindowMousePosition = IO_SetWindowMousePosition;
    in.onPointer = IO_OnDevicePointer;
    // The client size turns fractions into pixels: finger 9 at (0.25, 0.1) lands on 0.25 * 200 =
    // 50 and 0.1 * 100 = 10.
    Window_State().clientWidth = 200;
    Window_State().clientHeight = 100;
    IO_Init();
    IO_Update();

    Window_HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Window_HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.25f, 0.1f));
    // Pressed and released are read after an IO_Update, which takes in the events handled since
    // the one before.
    IO_Update();
    EXPECT_TRUE(IO_MouseButtonPressed(0, 1));
    EXPECT_EQ(IO_GetMouseWindowX(0), 100);
    EXPECT_TRUE(IO_MouseButtonPressed(1, 1));
    EXPECT_EQ(IO_GetMouseWindowX(1), 50);
    EXPECT_EQ(IO_GetMouseWindowY(1), 10);

    Window_HandleEvent(Finger(SDL_FINGERMOTION, 9, 0.5f, 0.2f));
    // The first finger lifts while the second stays: finger 9 keeps device 1 and does not move up
    // to the mouse.
    Window_HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    IO_Update();
    EXPECT_TRUE(IO_MouseButtonReleased(0, 1));
    EXPECT_TRUE(IO_MouseButtonDown(1, 1));
    EXPECT_EQ(IO_GetMouseWindowX(1), 100);
    Window_HandleEvent(Finger(SDL_FINGERUP, 9, 0.5f, 0.2f));
    IO_Update();
    EXPECT_TRUE(IO_MouseButtonReleased(1, 1));
    EXPECT_FALSE(IO_MouseButtonDown(1, 1));

    IO_Shutdown();
    Window_ResetState();
    Window_InputHost() = saved;
}

}  // namespace
