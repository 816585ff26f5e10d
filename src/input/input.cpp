/*
 * Collects keyboard and mouse messages in a live block and answers the game's queries from a
 * per-frame copy of it. Once per frame IO_CopyLiveBlock must run first and IO_Update second: the
 * copy moves the old frame to the previous one and takes in the live state, and the update then
 * settles the mouse position, the wheel flags and the held button. Pressed and released come from
 * comparing the frame with the previous one. The current key, last key, last character and typed
 * text bypass the blocks and change as soon as a message arrives.
 */
#include "input/input.h"

#include <cstring>

namespace {

InputLiveBlock g_Live;
InputLiveBlock g_Frame;
InputLiveBlock g_Previous;
bool g_WheelUp = false, g_WheelDown = false;
// Kept outside the blocks and not reset by IO_Clear, so the next IO_Update restores the mouse
// position after a clear.
int g_WindowMouseX = 0, g_WindowMouseY = 0;

int g_CurrentKey = 0;
int g_LastKey = 0;
uint16_t g_LastChar = 0;
std::u16string g_KeyboardString;
int g_MouseButton[kInputMouseDevices] = {};
int g_MouseLastButton[kInputMouseDevices] = {};

bool ValidKey(int key) { return key >= 0 && key < kInputKeyCount; }
bool ValidButton(int device, int button) {
    return device >= 0 && device < kInputMouseDevices && button >= 1 && button <= kInputMouseButtons;
}

// Encodes one 16-bit unit in 1 to 3 bytes: 0x41 stays 41, 0xE9 becomes C3 A9 and 0x20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, uint16_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

InputLiveBlock& IO_LiveBlock() { return g_Live; }
void IO_CopyLiveBlock() {
    // The frame being replaced is what this frame's presses are measured against.
    g_Previous = g_Frame;
    // The live block keeps its contents, because a held key sends no new state of its own; its
    // flag has to last until the key-up message.
    g_Frame = g_Live;
}
const InputLiveBlock& IO_FrameBlock() { return g_Frame; }

void IO_Init() { IO_Clear(); }

void IO_Shutdown() { IO_Clear(); }

void IO_Clear() {
    g_Live = InputLiveBlock{};
    g_Frame = InputLiveBlock{};
    g_Previous = InputLiveBlock{};
    g_WheelUp = g_WheelDown = false;
    g_CurrentKey = g_LastKey = 0;
    g_LastChar = 0;
    g_KeyboardString.clear();
    std::memset(g_MouseButton, 0, sizeof g_MouseButton);
    std::memset(g_MouseLastButton, 0, sizeof g_MouseLastButton);
}

// All three blocks are cleared together. Were the previous one left alone, every held key would at
// once read as released; were the frame left alone, the release would show up after the next copy.
// The last key and the typed text stay.
void IO_ClearKeys() {
    std::memset(g_Live.keyDown, 0, sizeof g_Live.keyDown);
    std::memset(g_Frame.keyDown, 0, sizeof g_Frame.keyDown);
    std::memset(g_Previous.keyDown, 0, sizeof g_Previous.keyDown);
    g_CurrentKey = 0;
}

// Clears across the three blocks for the same reason as IO_ClearKeys; the device's position and
// last button are kept.
void IO_ClearMouseDevice(int device) {
    if (device < 0 || device >= kInputMouseDevices) return;
    for (InputLiveBlock* b : {&g_Live, &g_Frame, &g_Previous})
        std::memset(b->mouse[device].buttonDown, 0, sizeof b->mouse[device].buttonDown);
    g_MouseButton[device] = 0;
}

void IO_Update() {
    // Replaces the position that came with the last button message, so device 0 follows the
    // pointer even when no button changes.
    g_Frame.mouse[0].x = g_WindowMouseX;
    g_Frame.mouse[0].y = g_WindowMouseY;
    g_WheelUp = g_Frame.wheelUp;
    g_WheelDown = g_Frame.wheelDown;
    // No message ends a wheel turn, so the live flags are dropped here once the frame has them.
    // Calling this before IO_CopyLiveBlock would lose a turn that had not been copied yet.
    g_Live.wheelUp = g_Live.wheelDown = false;
    for (int d = 0; d < kInputMouseDevices; ++d) {
        int held = 0;
        // The highest held button wins: with 1 and 3 down the result is 3. This also replaces
        // whatever IO_SetMouseButton stored since the last update.
        for (int b = 1; b <= kInputMouseButtons; ++b)
            if (g_Frame.mouse[d].buttonDown[b]) held = b;
        g_MouseButton[d] = held;
    }
}

void IO_OnKeyDown(int key, int, uint32_t) {
    if (!ValidKey(key)) return;
    g_Live.keyDown[key] = 1;
    g_CurrentKey = key;
    g_LastKey = key;
}

void IO_OnKeyUp(int key, int) {
    if (!ValidKey(key)) return;
    g_Live.keyDown[key] = 0;
    // Only releasing the latest key resets it: after 65 down, 66 down, 65 up it is still 66, and
    // after 66 up it is 0.
    if (g_CurrentKey == key) g_CurrentKey = 0;
}

void IO_OnChar(uint16_t unit) {
    // Recorded before the filtering below, so backspace and other control characters count as the
    // last character without entering the text.
    g_LastChar = unit;
    if (unit == 8) {
        if (!g_KeyboardString.empty()) g_KeyboardString.pop_back();
        return;
    }
    if (unit < 32) return;
    // Full text loses its oldest unit, so typing keeps the latest kKeyboardStringMax units.
    if (g_KeyboardString.size() >= static_cast<size_t>(kKeyboardStringMax)) g_KeyboardString.erase(0, 1);
    g_KeyboardString.push_back(static_cast<char16_t>(unit));
}

void IO_OnMouseDown(int button, int x, int y) {
    if (!ValidButton(0, button)) return;
    g_Live.mouse[0].buttonDown[button] = 1;
    g_Live.mouse[0].x = x;
    g_Live.mouse[0].y = y;
    g_MouseLastButton[0] = button;
}

void IO_OnMouseUp(int button, int x, int y) {
    if (!ValidButton(0, button)) return;
    g_Live.mouse[0].buttonDown[button] = 0;
    g_Live.mouse[0].x = x;
    g_Live.mouse[0].y = y;
}

void IO_OnMouseWheelUp(int, int, int, bool* handled) {
    // A flag and not a count: several turns within one frame read as one.
    g_Live.wheelUp = true;
    if (handled) *handled = true;
}

void IO_OnMouseWheelDown(int, int, int, bool* handled) {
    g_Live.wheelDown = true;
    if (handled) *handled = true;
}

void IO_SetWindowMousePosition(int x, int y) {
    g_WindowMouseX = x;
    g_WindowMouseY = y;
}

bool IO_KeyDown(int key) { return ValidKey(key) && g_Frame.keyDown[key]; }
// True for one frame per press: with the key's frames 0, 1, 1, 0 this holds in the second and
// IO_KeyReleased in the fourth.
bool IO_KeyPressed(int key) { return ValidKey(key) && g_Frame.keyDown[key] && !g_Previous.keyDown[key]; }
bool IO_KeyReleased(int key) { return ValidKey(key) && !g_Frame.keyDown[key] && g_Previous.keyDown[key]; }

bool IO_MouseButtonDown(int device, int button) {
    return ValidButton(device, button) && g_Frame.mouse[device].buttonDown[button];
}
bool IO_MouseButtonPressed(int device, int button) {
    return ValidButton(device, button) && g_Frame.mouse[device].buttonDown[button] &&
           !g_Previous.mouse[device].buttonDown[button];
}
bool IO_MouseButtonReleased(int device, int button) {
    return ValidButton(device, button) && !g_Frame.mouse[device].buttonDown[button] &&
           g_Previous.mouse[device].buttonDown[button];
}
bool IO_WheelUp() { return g_WheelUp; }
bool IO_WheelDown() { return g_WheelDown; }

int32_t IO_GetMouseWindowX(int device) {
    return device >= 0 && device < kInputMouseDevices ? g_Frame.mouse[device].x : 0;
}
int32_t IO_GetMouseWindowY(int device) {
    return device >= 0 && device < kInputMouseDevices ? g_Frame.mouse[device].y : 0;
}

int IO_GetKeyboardKey() { return g_CurrentKey; }
void IO_SetKeyboardKey(int key) {
    if (key < kInputKeyCount) g_CurrentKey = key;
}
int IO_GetKeyboardLastKey() { return g_LastKey; }
void IO_SetKeyboardLastKey(int key) {
    g_LastKey = key;
    g_CurrentKey = 0;
}
uint16_t IO_GetKeyboardLastChar() { return g_LastChar; }
void IO_SetKeyboardLastChar(uint16_t unit) { g_LastChar = unit; }

std::string IO_GetKeyboardString() {
    std::string out;
    for (char16_t c : g_KeyboardString) AppendUtf8(out, static_cast<uint16_t>(c));
    return out;
}

// Unlike typing, which drops the oldest units, an overlong text here keeps its first
// kKeyboardStringMax units.
void IO_SetKeyboardString(const char* text) {
    g_KeyboardString.clear();
    if (!text) return;
    // UTF-8 in 1 to 3 bytes per character, as script strings hold it.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p && g_KeyboardString.size() < static_cast<size_t>(kKeyboardStringMax)) {
        uint16_t c = *p++;
        // p[1] is looked at only when p[0] is not the terminator, so a sequence cut off by the end
        // of the text cannot carry the scan past it. E2 82 AC gives 0x20AC.
        if (c >= 0xE0 && p[0] && p[1]) {
            c = static_cast<uint16_t>(((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c >= 0xC0 && p[0]) {
            c = static_cast<uint16_t>(((c & 0x1F) << 6) | (p[0] & 0x3F));
            p += 1;
        }
        g_KeyboardString.push_back(static_cast<char16_t>(c));
    }
}

int IO_GetMouseButton(int device) { return device >= 0 && device < kInputMouseDevices ? g_MouseButton[device] : 0; }
int IO_GetMouseLastButton(int device) {
    return device >= 0 && device < kInputMouseDevices ? g_MouseLastButton[device] : 0;
}
void IO_SetMouseButton(int button, int device) {
    if (button >= 1 && button <= 3 && device >= 0 && device < kInputMouseDevices) g_MouseButton[device] = button;
}
void IO_SetMouseLastButton(int button, int device) {
    if (button >= 1 && button <= 3 && device >= 0 && device < kInputMouseDevices) g_MouseLastButton[device] = button;
}

void Gamepad_CreateSlots() {}
void DInput_Init() {}
void DInput_Rescan() {}
void Joystick_UpdateConnected() {}
void XInput_RefreshConnections() {}
void Gesture_FreeAll() {}
void Dialog_FreeTable() {}
