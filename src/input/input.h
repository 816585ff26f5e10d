// Input state: the keyboard and mouse state the game reads during a frame.
//
// Two copies exist. The window's message handlers (IO_On*) write the pending
// copy at any moment; once a frame IO_Update turns it into the frame copy,
// which is all that scripts, event passes and gestures read. IO_Update also
// polls the gamepads, adds the virtual on-screen buttons and records the
// frame to, or replaces it by a frame played back from, an input file.
//
// Key codes are virtual-key codes 0..255 after the key map; mouse devices
// are 0..9 (device 0 is the system mouse) with buttons 1 left, 2 right,
// 3 middle. Out-of-range keys, devices and buttons read 0 and are ignored by
// setters.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr int kInputKeyCount = 256;
inline constexpr int kInputMouseDevices = 10;
inline constexpr int kInputMouseButtons = 3;  // 1 left, 2 right, 3 middle
inline constexpr int kKeyboardStringUnits = 1025;
inline constexpr int kKeyboardStringMax = 1024;
inline constexpr int kPointerRecordCount = 128;
inline constexpr int kVirtualButtonCount = 128;
inline constexpr size_t kInputFrameRecordSize = 3034;
inline constexpr int32_t kInputStateMarker = 852;

// One mouse device's buttons (index button - 1), wheel and window position.
struct InputMouseDevice {
    uint32_t button = 0;      // mouse_button: pressed last and still held
    uint32_t lastButton = 0;  // mouse_lastbutton
    uint8_t down[kInputMouseButtons] = {};
    uint8_t pressed[kInputMouseButtons] = {};
    uint8_t released[kInputMouseButtons] = {};
    uint8_t wheelUp = 0, wheelDown = 0;
    int32_t x = 0, y = 0;
};

// The keyboard part that both copies have.
struct InputKeys {
    uint8_t keyDown[kInputKeyCount] = {};
    uint8_t keyPressed[kInputKeyCount] = {};
    uint8_t keyReleased[kInputKeyCount] = {};
    uint32_t currentKey = 0;
    uint32_t lastKey = 0;
    uint16_t lastChar = 0;
    uint16_t keyboardString[kKeyboardStringUnits] = {};
};

// The pending copy the window writes (the game never reads it): the keys,
// the key held before the latest key-down, and the system mouse with the
// client position of its last move.
struct InputPending : InputKeys {
    uint32_t previousKey = 0;
    InputMouseDevice mouse;
};
const InputPending& IO_Pending();

// One pointer (only record 0 is fed, by the left button and the mouse).
struct PointerRecord {
    int32_t state = 0;  // bit 31 while held
    int32_t x = 0, y = 0;
    int32_t unused = 0;
    int32_t moved = 0;  // reset to 0 whenever x and y are written
};
// The main loop copies the live pointer block into the frame block before
// every iteration.
void IO_CopyLiveBlock();
const PointerRecord* IO_FramePointers();

// One rectangle on the GUI layer that acts as a key or a mouse button.
struct VirtualButton {
    uint16_t flags = 0;  // bit 0 in use, bit 1 visible
    uint16_t index = 0;
    int32_t x = 0, y = 0, right = 0, bottom = 0, w = 0, h = 0, u = 0, v = 0;
    int32_t key = 0;
    int32_t mouseButton = 0;
};

// What IO_Init needs of the command line: "-record" or "-playback" with a
// file name (playback wins when both are given).
struct InputConfig {
    bool record = false;
    bool playback = false;
    std::string file;
    bool noDirectInput = false;
};
InputConfig& IO_Config();

// ---- life cycle ----------------------------------------------------------------
void IO_Init();
void IO_Shutdown();
void IO_Update();
// Draws every visible virtual button over the finished frame (main loop,
// after the frame step and before the present).
void IO_DrawVirtualButtons();

// ---- message handlers ----------------------------------------------------------
// `flags` bit 30 is set for an auto-repeat of a key that was already down.
void IO_OnKeyDown(int key, int modifiers, uint32_t flags);
void IO_OnKeyUp(int key, int modifiers);
void IO_OnChar(uint16_t unit);
void IO_OnMouseDown(int button, int x, int y);
void IO_OnMouseUp(int button, int x, int y);
void IO_OnMouseWheelUp(int keyMask, int x, int y, bool* handled);
void IO_OnMouseWheelDown(int keyMask, int x, int y, bool* handled);
void IO_SetWindowMousePosition(int x, int y);
// Another pointing source (a finger) on mouse device 1..9: held or not, at a
// window position. Like the mouse, it reaches the frame copy at IO_Update.
void IO_OnDevicePointer(int device, bool held, int x, int y);

// ---- keyboard ------------------------------------------------------------------
bool IO_KeyDown(int key);
bool IO_KeyPressed(int key);
bool IO_KeyReleased(int key);
void IO_ClearKey(int key);
int IO_GetKeyboardKey();
void IO_SetKeyboardKey(int key);
int IO_GetKeyboardLastKey();
void IO_SetKeyboardLastKey(int key);
uint16_t IO_GetKeyboardLastChar();
// One 8-bit character, widened with its sign.
void IO_SetKeyboardLastChar(uint8_t character);
std::string IO_GetKeyboardString();
void IO_SetKeyboardString(const char* text);
void IO_ClearKeyboardString();
int IO_MapKey(int key);
void IO_SetKeyMapping(int key, int mapped);
void IO_InitKeyboardMap();

// ---- mouse ---------------------------------------------------------------------
int IO_GetMouseButton(int device);
void IO_SetMouseButton(int button, int device);
int IO_GetMouseLastButton(int device);
void IO_SetMouseLastButton(int button, int device);
// Argument order is (device, button) for these three queries.
bool IO_MouseButtonDown(int device, int button);
bool IO_MouseButtonPressed(int device, int button);
bool IO_MouseButtonReleased(int device, int button);
bool IO_WheelUp(int device = 0);
bool IO_WheelDown(int device = 0);
void IO_ClearMouseButton(int button, int device);
void IO_ClearMouseDevice(int device);
int32_t IO_GetMouseWindowX(int device);
int32_t IO_GetMouseWindowY(int device);
// The button tests of the mouse_check_button family: -1 any, 0 none, 1..3.
bool IO_MouseCheckButton(int button, int device);
bool IO_MouseCheckButtonPressed(int button, int device);
bool IO_MouseCheckButtonReleased(int button, int device);

// ---- clears --------------------------------------------------------------------
void IO_ClearKeys();
void IO_Clear();

// ---- virtual buttons -----------------------------------------------------------
VirtualButton* IO_FindFreeVirtualButton();
void IO_DeleteVirtualButton(int index);
void IO_ClearVirtualButtons();
VirtualButton* IO_VirtualButton(int index);
int IO_VirtualButtonCount();
// A window position on the GUI layer (the layer spans the window's client
// area).
void IO_DeviceToGui(float x, float y, float* gx, float* gy);

// ---- game save -----------------------------------------------------------------
// The virtual-button table: s32 852, s32 count, then per record s16 flags,
// s16 index and ten s32 fields, little-endian.
void IO_WriteState(std::vector<uint8_t>& out);
// False (and nothing changed) on a wrong marker, a count past the table or a
// block that ends early.
bool IO_ReadState(std::span<const uint8_t> block);

// ---- record and playback -------------------------------------------------------
// The 3,034-byte frame record of the current frame copy, and its inverse.
void IO_EncodeFrame(uint8_t out[kInputFrameRecordSize]);
void IO_DecodeFrame(const uint8_t in[kInputFrameRecordSize]);

// ---- devices (forwarded to the gamepad module) ---------------------------------
void Gamepad_CreateSlots();
void DInput_Init();
void DInput_Rescan();
void XInput_RefreshConnections();
void Joystick_UpdateConnected();
// Touch gestures and dialogs.
void Gesture_Reset();
void Dialog_FreeTable();
