// The keyboard, joystick and mouse passes of the frame step.
#include "input/input_events.h"
#include "platform/profile_hooks.h"

#include "input/gesture.h"
#include "input/input.h"
#include "input/joystick.h"
#include "platform/window.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "values/instance.h"

namespace {

// Turns the frame's input state into object events, with one pass each for keyboard, joystick and
// mouse. Each pass picks event numbers from the state and hands them to shared helpers, which take
// a fresh stamp, visit the instances that have the event and skip those that are not live or carry
// a later stamp. Joystick events share the mouse event type under their own numbers. The enter and
// leave step also writes to the instances, keeping the pointer's last known side in each one's
// state word. The state must already be updated for the frame.
InputWorldHost g_Host;

// Connection word: bit 0 joystick 1, bit 1 joystick 2, bit 16 check before
// the next poll.
uint32_t g_JoystickWord = 1u << 16;
int g_JoystickDecision = -1;  // -1 not yet taken, 0 no object has joystick events, 1 some has

template <class F>
void ForEachWithEvent(int type, int subtype, int64_t stamp, F&& fn) {
    Object_ForEachEventInstance(type, subtype, [&](CInstance* inst) {
        if (Input_TakesPart(inst, stamp)) fn(inst);
    });
}

// One stamp covers the whole event, so an instance that gets a later stamp while the event is
// running is left out of the rest of it.
void PerformAll(int type, int subtype) {
    const int64_t s = Input_TakeEventStamp();
    ForEachWithEvent(type, subtype, s, [&](CInstance* inst) { Event_Perform(inst, inst, type, subtype); });
}

void MouseRoomPosition(float* x, float* y) {
    *x = static_cast<float>(Window_GetMouseRoomX(0));
    *y = static_cast<float>(Window_GetMouseRoomY(0));
}

// Button b maps to event b - 1 for instances under the pointer and to 49 + b for all, so the left
// button gives 0 and 50. Event 3 stands for no button and is sent only when none of the three is
// down.
void HeldButtonBlock() {
    bool any = false;
    for (int b = 1; b <= 3; ++b) {
        if (IO_MouseButtonDown(0, b) || IO_MouseButtonPressed(0, b)) {
            any = true;
            Input_PerformMouseUnderEvent(b - 1);
            Input_PerformMouseEventAll(49 + b);
        }
    }
    if (!any) Input_PerformMouseUnderEvent(3);
}

// These ranges must match the numbers Input_HandleJoystick sends: 16 to 19 and 21 to 28 for the
// first joystick, 31 to 34 and 36 to 43 for the second. An event outside them would not switch
// polling on.
bool AnyJoystickEvents() {
    size_t count = 0;
    auto add = [&](int from, int to) {
        for (int s = from; s <= to; ++s) count += Object_EventList(EV_MOUSE, s).size();
    };
    add(16, 19);
    add(21, 28);
    add(31, 34);
    add(36, 43);
    return count > 0;
}

}  // namespace

InputWorldHost& Input_WorldHost() { return g_Host; }

// Without a host hook the largest value is used, which no instance's stamp can exceed.
int64_t Input_TakeEventStamp() { return g_Host.advanceEventStamp ? g_Host.advanceEventStamp() : INT64_MAX; }

bool Input_TakesPart(const CInstance* instance, int64_t stamp) {
    return instance->IsLive() && instance->m_collisionQueryStamp <= stamp;
}

void Input_PerformKeyboardEvent(int subtype) { PerformAll(EV_KEYBOARD, subtype); }
void Input_PerformKeyPressEvent(int subtype) { PerformAll(EV_KEYPRESS, subtype); }
void Input_PerformKeyReleaseEvent(int subtype) { PerformAll(EV_KEYRELEASE, subtype); }
void Input_PerformMouseEventAll(int subtype) { PerformAll(EV_MOUSE, subtype); }

void Input_PerformMouseUnderEvent(int subtype) {
    const int64_t s = Input_TakeEventStamp();
    float mx = 0, my = 0;
    // Read once before the loop, so every instance is tested against the same point.
    MouseRoomPosition(&mx, &my);
    ForEachWithEvent(EV_MOUSE, subtype, s, [&](CInstance* inst) {
        if (inst->CollisionPoint(mx, my, true)) Event_Perform(inst, inst, EV_MOUSE, subtype);
    });
}

void Input_HandleKeyboard() {
    int anyHeld = 0, anyPressed = 0, anyReleased = 0;
    // Starts at 8 because subtypes 0 and 1 carry the summary events sent after the loop.
    for (int k = 8; k < 256; ++k) {
        // Taken before any event runs, because a script may clear the input state; the press event
        // still follows the keyboard event then.
        const bool pressed = IO_KeyPressed(k);
        if (IO_KeyDown(k) || pressed) {
            anyHeld = 1;
            Input_PerformKeyboardEvent(k);
            if (pressed) {
                anyPressed = 1;
                Input_PerformKeyPressEvent(k);
            }
        }
        if (IO_KeyReleased(k)) {
            anyReleased = 1;
            Input_PerformKeyReleaseEvent(k);
        }
    }
    // The flags serve as the event number, 1 for some key and 0 for none. In the frame where key
    // 65 goes down the order is keyboard 65, press 65, keyboard 1, press 1, release 0.
    Input_PerformKeyboardEvent(anyHeld);
    Input_PerformKeyPressEvent(anyPressed);
    Input_PerformKeyReleaseEvent(anyReleased);
}

void Input_ResetJoystickState() {
    g_JoystickWord = 1u << 16;
    g_JoystickDecision = -1;
}

void Joystick_UpdateConnected() {
    // Does nothing until the decision is 1, so Input_HandleJoystick has to settle that before it
    // calls this.
    if (g_JoystickDecision != 1) return;
    for (int id = 0; id < 2; ++id) {
        JoystickReading r;
        if (Joystick_Read(id + 1, &r))
            g_JoystickWord |= 1u << id;
        else
            g_JoystickWord &= ~(1u << id);
    }
}

void Input_HandleJoystick() {
    if (IO_Config().noDirectInput) return;
    // The object events are scanned once and the answer is kept until Input_ResetJoystickState, so
    // joystick events that appear later go unnoticed until then.
    if (g_JoystickDecision < 0) g_JoystickDecision = AnyJoystickEvents() ? 1 : 0;
    if (g_JoystickDecision == 0) return;
    if (g_JoystickWord & (1u << 16)) {
        g_JoystickWord &= ~(1u << 16);
        Joystick_UpdateConnected();
    }
    for (int id = 0; id < 2; ++id) {
        if (!(g_JoystickWord & (1u << id))) continue;
        JoystickReading r;
        if (!Joystick_Read(id + 1, &r)) continue;
        const int base = id == 0 ? 16 : 31;
        // Readings from 20000 to 44000 count as centred and send nothing. Button n is bit n - 1 of
        // the reading: button 3 on the second joystick is bit 2 and sends event 38.
        if (r.x < 20000) Input_PerformMouseEventAll(base);
        if (r.x > 44000) Input_PerformMouseEventAll(base + 1);
        if (r.y < 20000) Input_PerformMouseEventAll(base + 2);
        if (r.y > 44000) Input_PerformMouseEventAll(base + 3);
        for (int n = 1; n <= 8; ++n)
            if (r.buttons & (1u << (n - 1))) Input_PerformMouseEventAll((id == 0 ? 20 : 35) + n);
    }
}

void Input_HandleMouse() {
    const ProfileScope profile(ProfileSection::HandleMouse);
    Gesture_ProcessFrame();
    // The header flag only changes the order: held events come before the press events without it
    // and after them with it.
    const bool v2 = Header().version2;
    if (!v2) HeldButtonBlock();
    for (int b = 1; b <= 3; ++b) {
        if (!IO_MouseButtonPressed(0, b)) continue;
        // A left press sends 4 to instances under the pointer, then 12 and 53 to all; a left
        // release sends 7, then 13 and 56.
        Input_PerformMouseUnderEvent(3 + b);
        Input_PerformMouseEventAll(12);
        Input_PerformMouseEventAll(52 + b);
    }
    if (v2) HeldButtonBlock();
    for (int b = 1; b <= 3; ++b) {
        if (!IO_MouseButtonReleased(0, b)) continue;
        Input_PerformMouseUnderEvent(6 + b);
        Input_PerformMouseEventAll(13);
        Input_PerformMouseEventAll(55 + b);
    }
    Input_HandleMouseEnterLeave();
    if (IO_WheelUp(0)) Input_PerformMouseEventAll(60);
    if (IO_WheelDown(0)) Input_PerformMouseEventAll(61);
}

void Input_HandleMouseEnterLeave() {
    float mx = 0, my = 0;
    MouseRoomPosition(&mx, &my);
    int64_t s = Input_TakeEventStamp();
    // Evaluation: each instance once, even when its object has both events.
    for (int subtype : {10, 11}) {
        Object_ForEachEventInstance(EV_MOUSE, subtype, [&](CInstance* inst) {
            // An instance with both events is visited twice. A second evaluation would compare the
            // new side with itself and erase the change bits, so the stamp lets only the first one
            // through.
            if (!inst->IsLive() || inst->m_collisionQueryStamp >= s) return;
            inst->m_collisionQueryStamp = s;
            const int now = inst->CollisionPoint(mx, my, true) ? 1 : 2;
            const int state = inst->m_eventStateWord;
            // Bits 0 and 1 hold the current side, 1 inside and 2 outside; bits 2 and 3 hold what
            // changed. Going from outside to inside gives (2 ^ 1) << 2 | 1 = 13, which is an
            // enter; staying inside gives 1, which is nothing; going out gives 14, which is a
            // leave.
            inst->m_eventStateWord = static_cast<int16_t>((((state & 3) ^ now) << 2) | now);
        });
    }
    // Events start only after every instance has been evaluated, so one that moves other instances
    // cannot alter their result for this frame.
    s = Input_TakeEventStamp();
    ForEachWithEvent(EV_MOUSE, 10, s, [](CInstance* inst) {
        if ((inst->m_eventStateWord & 4) && (inst->m_eventStateWord & 1)) Event_Perform(inst, inst, EV_MOUSE, 10);
    });
    s = Input_TakeEventStamp();
    ForEachWithEvent(EV_MOUSE, 11, s, [](CInstance* inst) {
        if ((inst->m_eventStateWord & 8) && (inst->m_eventStateWord & 2)) Event_Perform(inst, inst, EV_MOUSE, 11);
    });
}
