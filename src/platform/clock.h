// The engine clock: microseconds since the platform initialisation, and a
// precise sleep that leaves its last milliseconds (the margin) to a polling
// wait which keeps the window responsive.
//
// Thread rule: Timing_Time may be called from any thread. Timing_Sleep pumps
// window messages through the installed pump, which itself does nothing off
// the main thread, so other threads only wait.
#pragma once

#include <cstdint>

void Timing_Init();
// Microseconds since Timing_Init (CLOCK_MONOTONIC).
int64_t Timing_Time();
// Sleeps t microseconds (at most 3 seconds).
void Timing_Sleep(uint64_t microseconds);
// The raw monotonic count at Timing_Init, in microseconds; seeds randomize.
uint64_t Timing_StartCount();

// Sleep margin in milliseconds (default 10): "-sleepmargin", "options.ini" or
// the game options set it.
void Timing_SetSleepMargin(int32_t milliseconds);
int32_t Timing_GetSleepMargin();

// The window layer installs its message pump (PumpWindowMessages); the
// polling part of a sleep and the wait for a started program call it.
void Timing_SetMessagePump(void (*pump)());
void Timing_PumpMessages();
// The window layer also installs a wait for its next message
// (WaitWindowMessages): it returns once a message may have come or the
// microseconds have passed, true; false at once when it has nothing to wait
// on (then the sleep polls the pump every few milliseconds).
void Timing_SetMessageWait(bool (*wait)(int64_t microseconds));

// How Timing_Sleep splits a wait: the total (after the 3-second limit) and the
// coarse part slept by the system in whole milliseconds (0: polling only).
struct SleepPlan {
    uint64_t totalMicroseconds;
    int64_t coarseMilliseconds;
};
SleepPlan Timing_PlanSleep(uint64_t microseconds, int32_t marginMilliseconds);
