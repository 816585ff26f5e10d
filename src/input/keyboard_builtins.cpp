// Keyboard, mouse and legacy joystick built-ins over the input state.
#include <SDL.h>

#include "input/input.h"
#include "input/input_internal.h"
#include "input/interaction_builtins.h"
#include "input/joystick.h"
#include "platform/memory_stream.h"
#include "platform/run_flags.h"
#include "platform/window.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

namespace {

// Turns script calls into queries and changes of the input state, the window layer and the legacy
// joysticks. Checks read the state and answer 1 or 0, while the clearing and waiting calls pump
// window messages first so that input already queued is counted. Synthesised keys enter through
// the same window handlers as key messages do. The joystick calls take a fresh reading each time
// and fall back to a neutral answer when no device is there.
bool g_DoubleClick = true;

void Result01(KXValue* result, bool v) { SetResultReal(result, v ? 1 : 0); }

// Blocks, keeping the window's messages flowing, until `done` holds or the
// run is ending.
template <class F>
void WaitFor(F&& done) {
    // Pumping before the first test lets a message that is already queued end the wait without a
    // sleep.
    PumpWindowMessages();
    while (!done() && g_QuitFlag == 0) {
        Support_Sleep(50000);
        PumpWindowMessages();
    }
}

// Maps 0 to -1, 32767 to exactly 0 and 65534 to 1. An axis the joystick lacks reads 32767 and so
// comes out as centred.
double AxisOf(uint32_t reading) { return static_cast<double>(static_cast<float>(reading) / 32767.0f - 1.0f); }

// The field is a template argument, so the six axis built-ins share this body. A joystick that
// cannot be read gives 0, the same as a centred axis.
template <uint32_t JoystickReading::*Field>
void JoystickAxis(KXValue* result, const KXValue* args) {
    JoystickReading r;
    SetResultReal(result, Joystick_Read(KXGI32(args, 0), &r) ? AxisOf(r.*Field) : 0.0);
}

}  // namespace

BUILTIN_FUNCTION(F_KeyboardCheck) { Result01(result, IO_KeyCheck(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_KeyboardCheckPressed) { Result01(result, IO_KeyCheckPressed(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_KeyboardCheckReleased) { Result01(result, IO_KeyCheckReleased(KXGI32(args, 0))); }
// Asks the window layer for the key, where the three checks above ask the input state.
BUILTIN_FUNCTION(F_KeyboardCheckDirect) { Result01(result, Window_KeyHeldNow(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_KeyboardClear) {
    const int key = KXGI32(args, 0);
    // Queued messages are delivered before the clear; otherwise a press made before this call
    // could arrive after it and set the key again.
    PumpWindowMessages();
    IO_ClearKey(key);
}

BUILTIN_FUNCTION(F_KeyboardSetMap) { IO_SetKeyMapping(KXGI32(args, 0), KXGI32(args, 1)); }
BUILTIN_FUNCTION(F_KeyboardGetMap) { SetResultReal(result, IO_MapKey(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_KeyboardUnsetMap) { IO_InitKeyboardMap(); }

BUILTIN_FUNCTION(F_KeyboardGetNumlock) { Result01(result, (SDL_GetModState() & KMOD_NUM) != 0); }
// A change of state is a press and a release of Num Lock: the toggle follows
// it, and the game's input sees the key like any synthesised one.
BUILTIN_FUNCTION(F_KeyboardSetNumlock) {
    const bool on = KXGB(args, 0);
    // The key is a toggle, so pressing it when the state already matches would switch it the wrong
    // way.
    if (((SDL_GetModState() & KMOD_NUM) != 0) == on) return;
    constexpr int kNumLock = 144;
    Window_OnKeyDown(kNumLock, false, false, 0);
    // Num Lock is read back from SDL's modifier state, so the bit has to be flipped there too, or
    // the next query would still give the old answer.
    SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() ^ KMOD_NUM));
    Window_OnKeyUp(kNumLock, false);
}

// Synthesised keys go into the engine's own input, never to the desktop.
BUILTIN_FUNCTION(F_KeyboardKeyPress) { Window_OnKeyDown(KXGI32(args, 0), false, false, 0); }
BUILTIN_FUNCTION(F_KeyboardKeyRelease) { Window_OnKeyUp(KXGI32(args, 0), false); }

BUILTIN_FUNCTION(F_KeyboardWait) {
    IO_SetKeyboardLastKey(0);
    WaitFor([] {
        // The window's key messages land in the pending copy.
        return IO_Pending().lastKey != 0;
    });
    // Hands the key that ended the wait to the last-key value. If the run is ending instead, the
    // pending key may still be 0.
    IO_SetKeyboardLastKey(static_cast<int>(IO_Pending().lastKey));
}

BUILTIN_FUNCTION(F_MouseWait) {
    // Both copies are zeroed: the wait watches the pending one, and a button left there from
    // earlier would end it at once.
    IO_Frame().mouse[0].lastButton = 0;
    IO_PendingMutable().mouse.lastButton = 0;
    WaitFor([] { return IO_Pending().mouse.lastButton != 0; });
    IO_Frame().mouse[0].lastButton = IO_Pending().mouse.lastButton;
}

BUILTIN_FUNCTION(F_IoClear) {
    PumpWindowMessages();
    IO_Clear();
}
BUILTIN_FUNCTION(F_IoHandle) { PumpWindowMessages(); }

BUILTIN_FUNCTION(F_MouseCheckButton) { Result01(result, IO_MouseCheckButton(KXGI32(args, 0), 0)); }
BUILTIN_FUNCTION(F_MouseCheckButtonPressed) { Result01(result, IO_MouseCheckButtonPressed(KXGI32(args, 0), 0)); }
BUILTIN_FUNCTION(F_MouseCheckButtonReleased) { Result01(result, IO_MouseCheckButtonReleased(KXGI32(args, 0), 0)); }
BUILTIN_FUNCTION(F_MouseWheelUp) { Result01(result, IO_WheelUp(0)); }
BUILTIN_FUNCTION(F_MouseWheelDown) { Result01(result, IO_WheelDown(0)); }

BUILTIN_FUNCTION(F_MouseClear) {
    const int button = KXGI32(args, 0);
    PumpWindowMessages();
    // -1 stands for buttons 1 to 3; other values go to the input layer as they are.
    if (button == -1)
        for (int b = 1; b <= 3; ++b) IO_ClearMouseButton(b, 0);
    else
        IO_ClearMouseButton(button, 0);
}

// Registered with no argument count: the flag is read only when given.
BUILTIN_FUNCTION(F_DeviceMouseDbclickEnable) {
    if (argc > 0) g_DoubleClick = KXGB(args, 0);
}

BUILTIN_FUNCTION(F_KeyboardVirtualNothing) {}
BUILTIN_FUNCTION(F_DoNothing) {}

BUILTIN_FUNCTION(F_JoystickExists) {
    JoystickReading r;
    Result01(result, Joystick_Read(KXGI32(args, 0), &r));
}

BUILTIN_FUNCTION(F_JoystickName) {
    JoystickCaps caps;
    SetResultString(result, Joystick_Caps(KXGI32(args, 0), &caps) ? caps.name : std::string());
}

BUILTIN_FUNCTION(F_JoystickAxes) {
    JoystickCaps caps;
    SetResultReal(result, Joystick_Caps(KXGI32(args, 0), &caps) ? caps.axes : 0);
}

BUILTIN_FUNCTION(F_JoystickButtons) {
    JoystickCaps caps;
    SetResultReal(result, Joystick_Caps(KXGI32(args, 0), &caps) ? caps.buttons : 0);
}

// A point of view is a hat, whatever other axes the joystick has.
BUILTIN_FUNCTION(F_JoystickHasPov) {
    JoystickCaps caps;
    Result01(result, Joystick_Caps(KXGI32(args, 0), &caps) && caps.hasPov);
}

BUILTIN_FUNCTION(F_JoystickDirection) {
    JoystickReading r;
    if (!Joystick_Read(KXGI32(args, 0), &r)) {
        // 101 is also the centred answer (98 + 3), so a missing joystick looks like one at rest.
        SetResultReal(result, 101);
        return;
    }
    // Row and column add up to a code from 97 to 105, laid out like the numeric keypad. Readings
    // from 20000 to 44000 count as centred. With x = 65535 and y = 0 the sum is 99 + 6 = 105, up
    // and to the right.
    const int row = r.y < 20000 ? 6 : r.y > 44000 ? 0 : 3;
    const int column = r.x < 20000 ? 97 : r.x > 44000 ? 99 : 98;
    SetResultReal(result, row + column);
}

BUILTIN_FUNCTION(F_JoystickCheckButton) {
    JoystickReading r;
    const int id = KXGI32(args, 0), button = KXGI32(args, 1);
    const bool read = Joystick_Read(id, &r);
    // Buttons count from 1 and mask bits from 0, so button 3 tests the value 4. The range test
    // comes before the shift, which would be undefined for a button outside 1 to 32.
    Result01(result, read && button >= 1 && button <= 32 && (r.buttons & (1u << (button - 1))));
}

BUILTIN_FUNCTION(F_JoystickXPos) { JoystickAxis<&JoystickReading::x>(result, args); }
BUILTIN_FUNCTION(F_JoystickYPos) { JoystickAxis<&JoystickReading::y>(result, args); }
BUILTIN_FUNCTION(F_JoystickZPos) { JoystickAxis<&JoystickReading::z>(result, args); }
BUILTIN_FUNCTION(F_JoystickRPos) { JoystickAxis<&JoystickReading::r>(result, args); }
BUILTIN_FUNCTION(F_JoystickUPos) { JoystickAxis<&JoystickReading::u>(result, args); }
BUILTIN_FUNCTION(F_JoystickVPos) { JoystickAxis<&JoystickReading::v>(result, args); }

BUILTIN_FUNCTION(F_JoystickPov) {
    JoystickReading r;
    if (!Joystick_Read(KXGI32(args, 0), &r)) {
        SetResultReal(result, -1);
        return;
    }
    const double degrees = r.pov / 100.0;
    // A centred hat reads 65535, which becomes 655.35 and so -1. Real directions end at 315.
    SetResultReal(result, degrees > 360 ? -1 : degrees);
}
