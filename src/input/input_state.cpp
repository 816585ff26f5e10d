// The keyboard and mouse state: pending and frame copies, the message
// handlers, the accessors and the clears, and the per-frame update.
#include "input/input.h"
#include "input/input_internal.h"

#include <algorithm>
#include <cstring>

#include "input/gamepad.h"
#include "input/input_events.h"
#include "input/joystick.h"
#include "platform/window.h"

namespace {

// Identity from the start: keys map to themselves before any IO_Init.
struct KeyMap {
    uint32_t entry[kInputKeyCount];
    constexpr KeyMap() : entry() {
        for (int i = 0; i < kInputKeyCount; ++i) entry[i] = static_cast<uint32_t>(i);
    }
};

// Devices 1..9 (fingers): their left button and position between frames.
struct PendingPointer {
    // down is the current state; pressed and released are latched until PollWindowState has copied
    // them to the frame.
    uint8_t down = 0, pressed = 0, released = 0;
    int32_t x = 0, y = 0;
};

// Everything the input state keeps between calls: the pending copy the
// window writes, the frame copy the game reads, the pointers, the key map
// and what start-up asked for. Reset() (input shut-down) leaves the state
// of process start, so the next run starts from the same input.
struct InputState {
    InputPending pending;
    InputFrame frame;
    // Must equal the index of the terminating zero in the pending string, because IO_OnChar
    // appends and deletes at this position without searching for the end.
    int32_t stringLength = 0;  // units in the pending keyboard string (both copies)
    KeyMap keyMap;
    bool firstPoll = true;
    std::string stringOut;
    // Element 0 stays unused: device 0 goes through pending.mouse.
    PendingPointer pendingPointers[kInputMouseDevices];
    PointerRecord livePointers[kPointerRecordCount];
    PointerRecord framePointers[kPointerRecordCount];
    InputConfig config;

    void Reset() { *this = InputState{}; }
};
InputState g_Input;

bool ValidKey(int key) { return key >= 0 && key < kInputKeyCount; }
bool ValidDevice(int device) { return device >= 0 && device < kInputMouseDevices; }
// Buttons count from 1 but their byte arrays from 0, hence the button - 1 in the accessors and
// handlers.
bool ValidButton(int button) { return button >= 1 && button <= kInputMouseButtons; }

// Picks the shortest UTF-8 form by range. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2,
// 0x80 | 0x2C, giving E2 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsHighSurrogate(uint16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLowSurrogate(uint16_t u) { return u >= 0xDC00 && u < 0xE000; }

// Runs on the first poll after start or IO_Init. The poll copies pending over the frame, so
// without this the keys and text already in the frame would be lost to whatever pending holds.
void SeedPendingFromFrame() {
    // The cast limits the assignment to the InputKeys part; the mouse is handled separately below.
    static_cast<InputKeys&>(g_Input.pending) = g_Input.frame;
    // The system mouse's buttons and wheel; its position is the window's.
    const int32_t x = g_Input.pending.mouse.x, y = g_Input.pending.mouse.y;
    // The whole struct is copied, position included, so the window's x and y are saved before and
    // put back after.
    g_Input.pending.mouse = g_Input.frame.mouse[0];
    g_Input.pending.mouse.x = x;
    g_Input.pending.mouse.y = y;
}

// Left and right Shift come only as the generic code from the window: their
// own codes follow the keyboard's physical state.
void PollShift(int key) {
    if (Window_KeyHeldNow(key)) {
        g_Input.pending.keyDown[key] = 1;
        g_Input.pending.keyReleased[key] = 0;
        // The frame still holds the previous poll's keyDown here, so comparing with it finds the
        // change. Shift held over three polls gives a press in the first one only.
        if (g_Input.frame.keyDown[key] != 1) g_Input.pending.keyPressed[key] = 1;
    } else {
        g_Input.pending.keyDown[key] = 0;
        g_Input.pending.keyPressed[key] = 0;
        if (g_Input.frame.keyDown[key] != 0) g_Input.pending.keyReleased[key] = 1;
    }
}

// Moves the pending copy into the frame. Held state, text and key codes are overwritten; presses
// and releases are only added, which relies on IO_Update having zeroed them. At the end the
// pending presses, releases and wheel flags are cleared so that each is reported in one frame.
void PollWindowState() {
    if (g_Input.firstPoll) {
        g_Input.firstPoll = false;
        SeedPendingFromFrame();
    }
    Window_CursorScreenPosition(&g_Input.frame.cursorX, &g_Input.frame.cursorY);
    // Both fields take the same value; IO_DecodeFrame relies on this to rebuild the device
    // position from the window position.
    g_Input.frame.windowMouseX = g_Input.frame.mouse[0].x = g_Input.pending.mouse.x;
    g_Input.frame.windowMouseY = g_Input.frame.mouse[0].y = g_Input.pending.mouse.y;
    g_Input.livePointers[0].x = g_Input.pending.mouse.x;
    g_Input.livePointers[0].y = g_Input.pending.mouse.y;
    g_Input.livePointers[0].moved = 0;
    // Must run before keyDown is copied below: PollShift finds changes by comparing with the
    // frame's old bytes, and its result has to be in pending when the copy is made.
    PollShift(160);
    PollShift(161);

    g_Input.frame.lastChar = g_Input.pending.lastChar;
    std::memcpy(g_Input.frame.keyboardString, g_Input.pending.keyboardString, sizeof g_Input.frame.keyboardString);
    g_Input.frame.lastKey = g_Input.pending.lastKey;
    g_Input.frame.currentKey = g_Input.pending.currentKey;
    std::memcpy(g_Input.frame.keyDown, g_Input.pending.keyDown, sizeof g_Input.frame.keyDown);
    for (int k = 0; k < kInputKeyCount; ++k) {
        // A key that goes down and up between two polls has both bytes set and keyDown 0, so the
        // frame shows a press and a release together.
        if (g_Input.pending.keyPressed[k]) g_Input.frame.keyPressed[k] = 1;
        if (g_Input.pending.keyReleased[k]) g_Input.frame.keyReleased[k] = 1;
    }
    InputMouseDevice& m = g_Input.frame.mouse[0];
    m.lastButton = g_Input.pending.mouse.lastButton;
    m.button = g_Input.pending.mouse.button;
    std::memcpy(m.down, g_Input.pending.mouse.down, sizeof m.down);
    m.wheelUp = g_Input.pending.mouse.wheelUp;
    m.wheelDown = g_Input.pending.mouse.wheelDown;
    for (int b = 0; b < kInputMouseButtons; ++b) {
        if (g_Input.pending.mouse.pressed[b]) m.pressed[b] = 1;
        if (g_Input.pending.mouse.released[b]) m.released[b] = 1;
    }

    // Starts at 1 because device 0 was filled above. A finger has one button, so only element 0 of
    // each array is used.
    for (int d = 1; d < kInputMouseDevices; ++d) {
        PendingPointer& p = g_Input.pendingPointers[d];
        InputMouseDevice& f = g_Input.frame.mouse[d];
        f.x = p.x;
        f.y = p.y;
        f.down[0] = p.down;
        if (p.pressed) {
            f.pressed[0] = 1;
            // Set only on a press, so lastButton remains 1 after the finger lifts while button
            // goes back to 0.
            f.lastButton = 1;
        }
        if (p.released) f.released[0] = 1;
        f.button = p.down ? 1 : 0;
        p.pressed = p.released = 0;
    }

    // Only the momentary bytes are consumed. The held bytes stay, so a key without further
    // messages goes on being reported as down until its key-up arrives.
    std::memset(g_Input.pending.keyPressed, 0, sizeof g_Input.pending.keyPressed);
    std::memset(g_Input.pending.keyReleased, 0, sizeof g_Input.pending.keyReleased);
    std::memset(g_Input.pending.mouse.pressed, 0, sizeof g_Input.pending.mouse.pressed);
    std::memset(g_Input.pending.mouse.released, 0, sizeof g_Input.pending.mouse.released);
    g_Input.pending.mouse.wheelUp = g_Input.pending.mouse.wheelDown = 0;
}

// The three tests of the keyboard_check family on one byte array: 0 no key
// held, 1 any key, others the key's own byte.
bool KeyTest(const uint8_t* bytes, int key) {
    // Codes 0 and 1 are questions about the whole array, so the bytes at indexes 0 and 1 can't be
    // asked for singly here, though they do count towards "any".
    if (key == 0 || key == 1) {
        bool any = false;
        for (int k = 0; k < kInputKeyCount && !any; ++k) any = bytes[k] != 0;
        return key == 0 ? !any : any;
    }
    return ValidKey(key) && bytes[key] != 0;
}

// Here -1 asks for any button and 0 for none; from 1 up it is the button's own byte. The any test
// names three bytes by hand and doesn't follow kInputMouseButtons.
bool InputStateButtonTest(int button, const uint8_t* bytes) {
    if (button == -1 || button == 0) {
        bool any = bytes[0] || bytes[1] || bytes[2];
        return button == -1 ? any : !any;
    }
    return ValidButton(button) && bytes[button - 1] != 0;
}

}  // namespace

// ---- shared with the module's other files ----------------------------------------

InputFrame& IO_Frame() { return g_Input.frame; }
InputPending& IO_PendingMutable() { return g_Input.pending; }
PointerRecord* IO_LivePointers() { return g_Input.livePointers; }

const InputPending& IO_Pending() { return g_Input.pending; }
InputConfig& IO_Config() { return g_Input.config; }

// IO_UpdateVirtualButtons zeroes the state of the held records it reads from the frame copy. A
// pointer that stays down therefore needs a new copy from the live records before it can count in
// another update.
void IO_CopyLiveBlock() {
    std::copy(std::begin(g_Input.livePointers), std::end(g_Input.livePointers), g_Input.framePointers);
}
const PointerRecord* IO_FramePointers() { return g_Input.framePointers; }
PointerRecord* IO_FramePointersMutable() { return g_Input.framePointers; }

// ---- life cycle -----------------------------------------------------------------

void IO_Init() {
    std::fill(std::begin(g_Input.framePointers), std::end(g_Input.framePointers), PointerRecord{});
    IO_Clear();
    IO_InitKeyboardMap();
    g_Input.firstPoll = true;
    IO_OpenRecordOrPlayback();
    IO_MakeVirtualButtonTable();
    Input_ResetJoystickState();
}

// The final Reset also wipes the configuration and the key map, so a recording or playback wanted
// for the next run has to be configured again before IO_Init.
void IO_Shutdown() {
    Gamepad_Shutdown();
    Joystick_CloseAll();
    IO_CloseRecordOrPlayback();
    IO_FreeVirtualButtonTable();
    g_Input.Reset();
}

// Builds one frame from a single source: the playback file, or the window, gamepad and virtual
// buttons. Playback skips the virtual buttons because their effect is already in the decoded
// frame.
void IO_Update() {
    // Has to come first: PollWindowState and the virtual buttons only ever set these bytes, so a
    // press would otherwise last beyond its frame.
    std::memset(g_Input.frame.keyPressed, 0, sizeof g_Input.frame.keyPressed);
    std::memset(g_Input.frame.keyReleased, 0, sizeof g_Input.frame.keyReleased);
    for (InputMouseDevice& m : g_Input.frame.mouse) {
        std::memset(m.pressed, 0, sizeof m.pressed);
        std::memset(m.released, 0, sizeof m.released);
        m.wheelUp = m.wheelDown = 0;
    }
    if (IO_PlayingBack()) {
        IO_PlaybackFrame();
    } else {
        PollWindowState();
        Gamepad_Update();
        IO_UpdateVirtualButtons();
    }
    // Comes last so that the record includes what the virtual buttons added to the frame.
    IO_RecordFrame();
}

// ---- handlers -------------------------------------------------------------------

void IO_OnKeyDown(int key, int, uint32_t flags) {
    const int k = IO_MapKey(key);
    // Tested after the mapping, because IO_SetKeyMapping stores any number. A key mapped out of
    // range is thereby ignored.
    if (!ValidKey(k)) return;
    // Bit 30 marks an automatic repeat of a key that is already held.
    const bool repeat = (flags & 0x40000000u) != 0;
    // Remembers one earlier key for IO_OnKeyUp. With 65 held and then 66 pressed, currentKey is 66
    // and previousKey 65.
    g_Input.pending.previousKey = g_Input.pending.currentKey;
    g_Input.pending.lastKey = g_Input.pending.currentKey = static_cast<uint32_t>(k);
    // Both tests matter. After IO_ClearKey on a held key, keyDown is 0, and only the repeat bit
    // stops the next repeat from counting as a new press.
    if (g_Input.pending.keyDown[k] != 1 && !repeat) g_Input.pending.keyPressed[k] = 1;
    g_Input.pending.keyDown[k] = 1;
}

void IO_OnKeyUp(int key, int) {
    const int k = IO_MapKey(key);
    if (!ValidKey(k)) return;
    // Releasing the current key falls back to the previous one if that is still down: with 65
    // held, releasing 66 makes 65 current again. A repeat leaves previousKey equal to the key
    // itself, which is why p != k is required; the result is then 0.
    if (g_Input.pending.currentKey == static_cast<uint32_t>(k)) {
        const uint32_t p = g_Input.pending.previousKey;
        g_Input.pending.currentKey =
            (p < kInputKeyCount && g_Input.pending.keyDown[p] && p != static_cast<uint32_t>(k)) ? p : 0;
    }
    g_Input.pending.keyDown[k] = 0;
    // keyPressed is left alone, so a press not yet polled still reaches the frame.
    g_Input.pending.keyReleased[k] = 1;
}

void IO_OnChar(uint16_t unit) {
    uint16_t* s = g_Input.pending.keyboardString;
    g_Input.pending.lastChar = unit;
    // When the string is nearly full it restarts with just its last unit. This leaves room for the
    // unit and the terminator written below, also after IO_SetKeyboardString has filled all
    // kKeyboardStringMax units.
    if (g_Input.stringLength >= kKeyboardStringMax - 1) {
        const uint16_t last = s[g_Input.stringLength - 1];
        std::memset(s, 0, sizeof g_Input.pending.keyboardString);
        s[0] = last;
        g_Input.stringLength = 1;
    }
    // Unit 8 is backspace: it deletes from the string and is never stored in it. On an empty
    // string it does nothing, though lastChar has been set.
    if (unit == 8) {
        if (s[0] != 0) {
            // A character beyond the basic plane is two units: it goes whole.
            int cut = 1;
            if (g_Input.stringLength >= 2 && IsLowSurrogate(s[g_Input.stringLength - 1]) &&
                IsHighSurrogate(s[g_Input.stringLength - 2]))
                cut = 2;
            g_Input.stringLength = std::max(0, g_Input.stringLength - cut);
            s[g_Input.stringLength] = 0;
        }
        return;
    }
    // Control characters below 32 reach lastChar but not the string.
    if (unit >= 32) s[g_Input.stringLength++] = unit;
    s[g_Input.stringLength] = 0;
}

void IO_OnMouseDown(int button, int x, int y) {
    if (!ValidButton(button)) return;
    g_Input.pending.mouse.lastButton = g_Input.pending.mouse.button = static_cast<uint32_t>(button);
    // A second down message without an up between them gives no new press.
    if (g_Input.pending.mouse.down[button - 1] == 0) g_Input.pending.mouse.pressed[button - 1] = 1;
    g_Input.pending.mouse.down[button - 1] = 1;
    // The top bit of the state is the one IO_UpdateVirtualButtons tests to see whether the pointer
    // is held. Only the left button drives the pointer record.
    if (button == 1) g_Input.livePointers[0] = PointerRecord{static_cast<int32_t>(0x80000003u), x, y, 0, 0};
}

void IO_OnMouseUp(int button, int x, int y) {
    if (!ValidButton(button)) return;
    g_Input.pending.mouse.button = 0;
    g_Input.pending.mouse.down[button - 1] = 0;
    // Unlike a key, a button that goes down and up between two polls loses its press and reports
    // only the release.
    g_Input.pending.mouse.pressed[button - 1] = 0;
    g_Input.pending.mouse.released[button - 1] = 1;
    if (button == 1) g_Input.livePointers[0] = PointerRecord{0, x, y, 0, 0};
}

void IO_OnMouseWheelUp(int, int, int, bool* handled) {
    // A flag, not a count: several wheel steps between two polls show as one.
    g_Input.pending.mouse.wheelUp = 1;
    if (handled) *handled = true;
}

void IO_OnMouseWheelDown(int, int, int, bool* handled) {
    g_Input.pending.mouse.wheelDown = 1;
    if (handled) *handled = true;
}

// Touches pending only, so the game sees the new position from the next poll on.
void IO_SetWindowMousePosition(int x, int y) {
    g_Input.pending.mouse.x = x;
    g_Input.pending.mouse.y = y;
}

void IO_OnDevicePointer(int device, bool held, int x, int y) {
    // Device 0 is refused because its state comes through the mouse handlers.
    if (!ValidDevice(device) || device == 0) return;
    PendingPointer& p = g_Input.pendingPointers[device];
    p.x = x;
    p.y = y;
    // held is a level, not an event, so calls may repeat freely: the change is found against down.
    // A touch that begins and ends between two polls leaves only released set.
    if (held && !p.down) p.pressed = 1;
    if (!held && p.down) {
        p.released = 1;
        p.pressed = 0;
    }
    p.down = held ? 1 : 0;
}

// ---- keyboard ---------------------------------------------------------------------

bool IO_KeyDown(int key) { return ValidKey(key) && g_Input.frame.keyDown[key]; }
bool IO_KeyPressed(int key) { return ValidKey(key) && g_Input.frame.keyPressed[key]; }
bool IO_KeyReleased(int key) { return ValidKey(key) && g_Input.frame.keyReleased[key]; }
bool IO_KeyCheck(int key) { return KeyTest(g_Input.frame.keyDown, key); }
bool IO_KeyCheckPressed(int key) { return KeyTest(g_Input.frame.keyPressed, key); }
bool IO_KeyCheckReleased(int key) { return KeyTest(g_Input.frame.keyReleased, key); }

void IO_ClearKey(int key) {
    if (!ValidKey(key)) return;
    g_Input.frame.keyDown[key] = g_Input.frame.keyPressed[key] = g_Input.frame.keyReleased[key] = 0;
    // Clearing the frame alone would not last: the next poll would copy the held byte back from
    // pending.
    g_Input.pending.keyDown[key] = g_Input.pending.keyPressed[key] = g_Input.pending.keyReleased[key] = 0;
}

int IO_GetKeyboardKey() { return static_cast<int>(g_Input.frame.currentKey); }
void IO_SetKeyboardKey(int key) {
    // The unsigned comparison rejects negative codes too. Only the frame is changed, so the next
    // poll replaces the value with the pending one.
    if (static_cast<uint32_t>(key) < kInputKeyCount) g_Input.frame.currentKey = static_cast<uint32_t>(key);
}
int IO_GetKeyboardLastKey() { return static_cast<int>(g_Input.frame.lastKey); }
void IO_SetKeyboardLastKey(int key) {
    g_Input.frame.lastKey = g_Input.pending.lastKey = static_cast<uint32_t>(key);
    // The frame's currentKey keeps its value until the next poll brings in this zero.
    g_Input.pending.currentKey = 0;
}
uint16_t IO_GetKeyboardLastChar() { return g_Input.frame.lastChar; }
void IO_SetKeyboardLastChar(uint8_t character) {
    // The byte is sign-extended on its way to 16 bits: 65 stays 65, but 0xE9 becomes 0xFFE9.
    g_Input.frame.lastChar = g_Input.pending.lastChar =
        static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(character)));
}

std::string IO_GetKeyboardString() {
    g_Input.stringOut.clear();
    const uint16_t* s = g_Input.frame.keyboardString;
    for (int i = 0; i < kKeyboardStringUnits && s[i]; ++i) {
        uint32_t c = s[i];
        if (IsHighSurrogate(s[i]) && i + 1 < kKeyboardStringUnits && IsLowSurrogate(s[i + 1])) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The extra ++i steps over the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHighSurrogate(s[i]) || IsLowSurrogate(s[i])) {
            c = 0xFFFD;  // a lone half of a pair has no UTF-8 form
        }
        AppendUtf8(g_Input.stringOut, c);
    }
    return g_Input.stringOut;
}

void IO_SetKeyboardString(const char* text) {
    uint16_t* s = g_Input.frame.keyboardString;
    std::memset(s, 0, sizeof g_Input.frame.keyboardString);
    int n = 0;
    if (text) {
        const auto* p = reinterpret_cast<const unsigned char*>(text);
        while (*p && n < kKeyboardStringMax) {
            uint32_t c = *p++;
            // The lead byte tells how many continuation bytes follow, and the mask below keeps its
            // payload bits. E2 82 AC starts with c = 2 and ends as 0x20AC.
            int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
            // Stops at the first byte that is not a continuation byte. The terminating zero is one
            // such, so a sequence cut short never reads past the end of the text.
            for (; more > 0 && (*p & 0xC0) == 0x80; --more) c = (c << 6) | (*p++ & 0x3Fu);
            if (c >= 0x10000) {
                // A pair goes in whole or not at all, so the text never ends on half a character.
                if (n + 2 > kKeyboardStringMax) break;
                c -= 0x10000;
                s[n++] = static_cast<uint16_t>(0xD800 + (c >> 10));
                s[n++] = static_cast<uint16_t>(0xDC00 + (c & 0x3FF));
            } else {
                s[n++] = static_cast<uint16_t>(c);
            }
        }
    }
    // n can equal kKeyboardStringMax here, so the array must have at least one unit more than
    // that.
    s[n] = 0;
    g_Input.stringLength = n;
    // Pending needs the same text, or the next poll would undo the change; with stringLength set,
    // typed characters continue after it.
    std::memcpy(g_Input.pending.keyboardString, s, sizeof g_Input.pending.keyboardString);
}

void IO_ClearKeyboardString() {
    std::memset(g_Input.frame.keyboardString, 0, sizeof g_Input.frame.keyboardString);
    g_Input.stringLength = 0;
    std::memcpy(g_Input.pending.keyboardString, g_Input.frame.keyboardString, sizeof g_Input.pending.keyboardString);
}

int IO_MapKey(int key) { return ValidKey(key) ? static_cast<int>(g_Input.keyMap.entry[key]) : key; }
void IO_SetKeyMapping(int key, int mapped) {
    // The target is not checked here; the key handlers check the mapped code.
    if (ValidKey(key)) g_Input.keyMap.entry[key] = static_cast<uint32_t>(mapped);
}
void IO_InitKeyboardMap() {
    for (int i = 0; i < kInputKeyCount; ++i) g_Input.keyMap.entry[i] = static_cast<uint32_t>(i);
}

// ---- mouse --------------------------------------------------------------------------

int IO_GetMouseButton(int device) {
    return ValidDevice(device) ? static_cast<int>(g_Input.frame.mouse[device].button) : 0;
}
// Changes the frame only; the next poll sets button again from the device's pending state.
void IO_SetMouseButton(int button, int device) {
    if (ValidButton(button) && ValidDevice(device)) g_Input.frame.mouse[device].button = static_cast<uint32_t>(button);
}
int IO_GetMouseLastButton(int device) {
    return ValidDevice(device) ? static_cast<int>(g_Input.frame.mouse[device].lastButton) : 0;
}
void IO_SetMouseLastButton(int button, int device) {
    if (ValidButton(button) && ValidDevice(device))
        g_Input.frame.mouse[device].lastButton = static_cast<uint32_t>(button);
}

bool IO_MouseButtonDown(int device, int button) {
    return ValidDevice(device) && ValidButton(button) && g_Input.frame.mouse[device].down[button - 1];
}
bool IO_MouseButtonPressed(int device, int button) {
    return ValidDevice(device) && ValidButton(button) && g_Input.frame.mouse[device].pressed[button - 1];
}
bool IO_MouseButtonReleased(int device, int button) {
    return ValidDevice(device) && ValidButton(button) && g_Input.frame.mouse[device].released[button - 1];
}
bool IO_WheelUp(int device) { return ValidDevice(device) && g_Input.frame.mouse[device].wheelUp; }
bool IO_WheelDown(int device) { return ValidDevice(device) && g_Input.frame.mouse[device].wheelDown; }

bool IO_MouseCheckButton(int button, int device) {
    return ValidDevice(device) && InputStateButtonTest(button, g_Input.frame.mouse[device].down);
}
bool IO_MouseCheckButtonPressed(int button, int device) {
    return ValidDevice(device) && InputStateButtonTest(button, g_Input.frame.mouse[device].pressed);
}
bool IO_MouseCheckButtonReleased(int button, int device) {
    return ValidDevice(device) && InputStateButtonTest(button, g_Input.frame.mouse[device].released);
}

void IO_ClearMouseButton(int button, int device) {
    if (!ValidButton(button) || !ValidDevice(device)) return;
    InputMouseDevice& m = g_Input.frame.mouse[device];
    m.down[button - 1] = m.pressed[button - 1] = m.released[button - 1] = 0;
    // Only device 0 is backed by pending.mouse. For the others the next poll sets down[0] again
    // from the finger's own pending state.
    if (device == 0)
        g_Input.pending.mouse.down[button - 1] = g_Input.pending.mouse.pressed[button - 1] =
            g_Input.pending.mouse.released[button - 1] = 0;
}

// Clears buttons and wheel but leaves the position as it is.
void IO_ClearMouseDevice(int device) {
    if (!ValidDevice(device)) return;
    InputMouseDevice& m = g_Input.frame.mouse[device];
    m.button = m.lastButton = 0;
    std::memset(m.down, 0, sizeof m.down);
    std::memset(m.pressed, 0, sizeof m.pressed);
    std::memset(m.released, 0, sizeof m.released);
    m.wheelUp = m.wheelDown = 0;
    if (device != 0) return;
    g_Input.pending.mouse.button = g_Input.pending.mouse.lastButton = 0;
    std::memset(g_Input.pending.mouse.down, 0, sizeof g_Input.pending.mouse.down);
    std::memset(g_Input.pending.mouse.pressed, 0, sizeof g_Input.pending.mouse.pressed);
    std::memset(g_Input.pending.mouse.released, 0, sizeof g_Input.pending.mouse.released);
    g_Input.pending.mouse.wheelUp = g_Input.pending.mouse.wheelDown = 0;
}

int32_t IO_GetMouseWindowX(int device) { return ValidDevice(device) ? g_Input.frame.mouse[device].x : 0; }
int32_t IO_GetMouseWindowY(int device) { return ValidDevice(device) ? g_Input.frame.mouse[device].y : 0; }

// ---- clears -----------------------------------------------------------------------

void IO_ClearKeys() {
    for (uint8_t* bytes : {g_Input.frame.keyDown, g_Input.frame.keyPressed, g_Input.frame.keyReleased,
                           g_Input.pending.keyDown, g_Input.pending.keyPressed, g_Input.pending.keyReleased})
        std::memset(bytes, 0, kInputKeyCount);
    g_Input.frame.currentKey = g_Input.frame.lastKey = 0;
    // previousKey may keep an old code, but IO_OnKeyUp uses it only if that key is down.
    g_Input.pending.currentKey = g_Input.pending.lastKey = 0;
    g_Input.frame.lastChar = g_Input.pending.lastChar = 0;
}

// Of the mouse devices only device 0 is cleared, and the key map and the pointer records are left
// alone.
void IO_Clear() {
    IO_ClearKeyboardString();
    IO_ClearKeys();
    IO_ClearMouseDevice(0);
}
