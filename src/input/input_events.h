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

#include "platform/host_table.h"

class CInstance;

// What the passes need of the world above them, installed by app.
// clang-format off
#define DRAVIK_INPUT_WORLD_HOST_ENTRIES(ENTRY)                                  \
    /* The event stamp a pass takes (the counter's value, then counter + 1): */ \
    /* instances made during the pass have a greater stamp and take no part. */ \
    ENTRY(advanceEventStamp, int64_t (*)())                                     \
    /* Sets the built-in variable event_data (-1 outside gesture delivery). */  \
    ENTRY(setEventData, void (*)(int32_t mapId))                                \
    /* Tells a connected debugger that a modal dialog or an error report is */  \
    /* shown ("Show modal dialog", "Show error"); a no-op without one. */       \
    ENTRY(debuggerEvent, void (*)(const char* what))                            \
    /* A modal dialog blocks the main loop: while it is up a connected */       \
    /* debugger is served from a thread of its own. */                          \
    ENTRY(debuggerDialogBegin, void (*)())                                      \
    ENTRY(debuggerDialogEnd, void (*)())
// clang-format on
struct InputWorldHost {
    DRAVIK_INPUT_WORLD_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "InputWorldHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(InputWorldHost, DRAVIK_INPUT_WORLD_HOST_ENTRIES)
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
