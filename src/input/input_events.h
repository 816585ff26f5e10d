// Input events to instances: once a frame the frame step runs the keyboard,
// joystick and mouse passes, in that order, which turn the frame copy of the
// input state into keyboard, key press, key release and mouse events (and,
// through the mouse pass, the touch gestures).
//
// Main thread only; events run script code synchronously inside a pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CInstance;

// What the passes need of the world above them, installed by app.
struct InputWorldHost {
    // The event stamp a pass takes (the counter's value, then counter + 1):
    // instances made during the pass have a greater stamp and take no part.
    int64_t (*advanceEventStamp)() = nullptr;
    // Sets the built-in variable event_data (-1 outside gesture delivery).
    void (*setEventData)(int32_t mapId) = nullptr;
    // Tells a connected debugger that a modal dialog or an error report is
    // shown ("Show modal dialog", "Show error"); a no-op without one.
    void (*debuggerEvent)(const char* what) = nullptr;
    // A modal dialog blocks the main loop: while it is up a connected
    // debugger is served from a thread of its own.
    void (*debuggerDialogBegin)() = nullptr;
    void (*debuggerDialogEnd)() = nullptr;
    // Appends "InputWorldHost.<entry>" for every null entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
InputWorldHost& Input_WorldHost();

void Input_HandleKeyboard();
void Input_HandleJoystick();
void Input_HandleMouse();
void Input_HandleMouseEnterLeave();

// The dispatchers: every live instance older than the pass of every object
// having the event, the instance being self and other.
void Input_PerformKeyboardEvent(int subtype);
void Input_PerformKeyPressEvent(int subtype);
void Input_PerformKeyReleaseEvent(int subtype);
void Input_PerformMouseEventAll(int subtype);
void Input_PerformMouseUnderEvent(int subtype);

// Forgets the joystick decision and connections (a new run).
void Input_ResetJoystickState();

// The stamp an instance took when it was made, and the pass stamp.
int64_t Input_TakeEventStamp();
bool Input_TakesPart(const CInstance* instance, int64_t stamp);
