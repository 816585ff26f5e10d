// Input: the start of the input subsystem. The window's message pump feeds
// keys, characters, mouse buttons and the wheel into the live input block at
// any moment; the entry copies that block into the frame's copy before every
// frame, and IO_Update turns the copy into this frame's pressed and released
// states. Gamepads, touch, virtual keys, recording and the interaction
// built-ins come with the subsystem's own work.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kInputKeyCount = 256;
inline constexpr int kInputMouseDevices = 10;
inline constexpr int kInputMouseButtons = 3;  // 1 left, 2 right, 3 middle
inline constexpr int kKeyboardStringMax = 1024;

// What the window writes between frames.
struct InputLiveBlock {
    uint8_t keyDown[kInputKeyCount] = {};
    struct Mouse {
        int32_t x = 0, y = 0;
        uint8_t buttonDown[kInputMouseButtons + 1] = {};
    } mouse[kInputMouseDevices];
    bool wheelUp = false, wheelDown = false;
};
InputLiveBlock& IO_LiveBlock();
// Copies the live block into the frame's copy (before every frame pass).
void IO_CopyLiveBlock();
const InputLiveBlock& IO_FrameBlock();

// Start-up and shut-down.
void IO_Init();
void IO_Shutdown();
void IO_Clear();
void IO_ClearKeys();
void IO_ClearMouseDevice(int device);

// The per-frame input step (reads the frame's copy).
void IO_Update();

// From the window.
void IO_OnKeyDown(int key, int modifiers, uint32_t flags);
void IO_OnKeyUp(int key, int modifiers);
void IO_OnChar(uint16_t unit);
void IO_OnMouseDown(int button, int x, int y);
void IO_OnMouseUp(int button, int x, int y);
void IO_OnMouseWheelUp(int keyMask, int x, int y, bool* handled);
void IO_OnMouseWheelDown(int keyMask, int x, int y, bool* handled);
// The window's last mouse position, taken as device 0's position each frame.
void IO_SetWindowMousePosition(int x, int y);

// This frame's state.
bool IO_KeyDown(int key);
bool IO_KeyPressed(int key);
bool IO_KeyReleased(int key);
bool IO_MouseButtonDown(int device, int button);
bool IO_MouseButtonPressed(int device, int button);
bool IO_MouseButtonReleased(int device, int button);
bool IO_WheelUp();
bool IO_WheelDown();
int32_t IO_GetMouseWindowX(int device);
int32_t IO_GetMouseWindowY(int device);

int IO_GetKeyboardKey();
void IO_SetKeyboardKey(int key);
int IO_GetKeyboardLastKey();
void IO_SetKeyboardLastKey(int key);
uint16_t IO_GetKeyboardLastChar();
void IO_SetKeyboardLastChar(uint16_t unit);
std::string IO_GetKeyboardString();
void IO_SetKeyboardString(const char* text);
int IO_GetMouseButton(int device);
int IO_GetMouseLastButton(int device);
void IO_SetMouseButton(int button, int device);
void IO_SetMouseLastButton(int button, int device);

// Controllers: none are opened yet; the window calls these when devices
// change.
void Gamepad_CreateSlots();
void DInput_Init();
void DInput_Rescan();
void Joystick_UpdateConnected();
void XInput_RefreshConnections();
// Touch gestures and dialogs.
void Gesture_FreeAll();
void Dialog_FreeTable();
