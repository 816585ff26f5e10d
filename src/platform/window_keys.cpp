// The one table from SDL scancodes to the virtual-key codes of the engine's
// key constants (vk_*, ord("A") and the rest). Scancodes name physical keys,
// so a game's key checks do not move with the keyboard layout's letters.
#include "platform/window.h"

#include <SDL.h>

namespace {

// Several scancodes may share one key code: 13, 16, 17 and 18 each have two rows, which only the
// right flag tells apart.
struct KeyEntry {
    SDL_Scancode scancode;
    int key;
    // Handed out through rightHand. It marks more than the right key of a pair: the arrows,
    // Insert, the keypad's divide and even the left GUI key carry true.
    bool right;
};

// Holds only the keys that follow no run. Letters, digits, function keys and keypad digits are
// computed in Window_KeyFromScancode before this table is searched, so a row for one of them would
// never be reached.
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8, false},
    {SDL_SCANCODE_TAB, 9, false},
    {SDL_SCANCODE_RETURN, 13, false},
    {SDL_SCANCODE_KP_ENTER, 13, true},
    {SDL_SCANCODE_LSHIFT, 16, false},
    {SDL_SCANCODE_RSHIFT, 16, true},
    {SDL_SCANCODE_LCTRL, 17, false},
    {SDL_SCANCODE_RCTRL, 17, true},
    {SDL_SCANCODE_LALT, 18, false},
    {SDL_SCANCODE_RALT, 18, true},
    {SDL_SCANCODE_PAUSE, 19, false},
    {SDL_SCANCODE_CAPSLOCK, 20, false},
    {SDL_SCANCODE_ESCAPE, 27, false},
    {SDL_SCANCODE_SPACE, 32, false},
    {SDL_SCANCODE_PAGEUP, 33, true},
    {SDL_SCANCODE_PAGEDOWN, 34, true},
    {SDL_SCANCODE_END, 35, true},
    {SDL_SCANCODE_HOME, 36, true},
    {SDL_SCANCODE_LEFT, 37, true},
    {SDL_SCANCODE_UP, 38, true},
    {SDL_SCANCODE_RIGHT, 39, true},
    {SDL_SCANCODE_DOWN, 40, true},
    {SDL_SCANCODE_PRINTSCREEN, 44, true},
    {SDL_SCANCODE_INSERT, 45, true},
    {SDL_SCANCODE_DELETE, 46, true},
    {SDL_SCANCODE_LGUI, 91, true},
    {SDL_SCANCODE_RGUI, 92, true},
    {SDL_SCANCODE_APPLICATION, 93, true},
    {SDL_SCANCODE_KP_MULTIPLY, 106, false},
    {SDL_SCANCODE_KP_PLUS, 107, false},
    {SDL_SCANCODE_KP_MINUS, 109, false},
    {SDL_SCANCODE_KP_PERIOD, 110, false},
    {SDL_SCANCODE_KP_DIVIDE, 111, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144, true},
    {SDL_SCANCODE_SCROLLLOCK, 145, false},
    {SDL_SCANCODE_SEMICOLON, 186, false},
    {SDL_SCANCODE_EQUALS, 187, false},
    {SDL_SCANCODE_COMMA, 188, false},
    {SDL_SCANCODE_MINUS, 189, false},
    {SDL_SCANCODE_PERIOD, 190, false},
    {SDL_SCANCODE_SLASH, 191, false},
    {SDL_SCANCODE_GRAVE, 192, false},
    {SDL_SCANCODE_LEFTBRACKET, 219, false},
    {SDL_SCANCODE_BACKSLASH, 220, false},
    {SDL_SCANCODE_RIGHTBRACKET, 221, false},
    {SDL_SCANCODE_APOSTROPHE, 222, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 226, false},
};

}  // namespace

// Tries the consecutive runs by offset first, then searches the table. 0 means the scancode has no
// key code. rightHand may be null.
int Window_KeyFromScancode(int scancode, bool* rightHand) {
    // Cleared first because the run branches and the final return 0 leave it untouched.
    if (rightHand) *rightHand = false;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL numbers the digits 1 to 9 and then 0, so 0 needs its own test. SDL_SCANCODE_3 gives '1'
    // + 2, which is '3'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return 112 + (scancode - SDL_SCANCODE_F1);
    // F13 does not follow F12 in SDL's numbering, though the key codes run on: F12 gives 123 and
    // F13 gives 124.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return 124 + (scancode - SDL_SCANCODE_F13);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return 97 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return 96;
    for (const KeyEntry& e : kKeys)
        if (e.scancode == scancode) {
            if (rightHand) *rightHand = e.right;
            return e.key;
        }
    return 0;
}

// Works backwards from a key code by looking for a held scancode that maps to it, so either Shift
// key answers for 16. SDL's key array changes only when events are pumped.
bool Window_KeyHeldNow(int key) {
    if (!Window_State().handle || !Window_IsGameWindowActive() || key <= 0 || key > 255) return false;
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    if (!state) return false;
    // The hand-specific codes of the modifier pairs.
    switch (key) {
        // Window_KeyFromScancode never gives 160 to 165, so the search below could not find these
        // codes.
        case 160:
            return state[SDL_SCANCODE_LSHIFT] != 0;
        case 161:
            return state[SDL_SCANCODE_RSHIFT] != 0;
        case 162:
            return state[SDL_SCANCODE_LCTRL] != 0;
        case 163:
            return state[SDL_SCANCODE_RCTRL] != 0;
        case 164:
            return state[SDL_SCANCODE_LALT] != 0;
        case 165:
            return state[SDL_SCANCODE_RALT] != 0;
        default:
            break;
    }
    // Testing the held state first limits the table search to keys that are down. Unmapped
    // scancodes give 0 and cannot match, since key is above 0 here.
    for (int sc = 0; sc < count; ++sc)
        if (state[sc] && Window_KeyFromScancode(sc, nullptr) == key) return true;
    return false;
}

void Window_CursorScreenPosition(int32_t* x, int32_t* y) {
    int gx = 0, gy = 0;
    // Without the video subsystem there is no pointer to ask, and the position stays (0, 0).
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&gx, &gy);
    *x = gx;
    *y = gy;
}
