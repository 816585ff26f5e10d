// The process-wide run flags that the window pump, the main loop, the game
// end and the program entry share. They live on the floor so that every
// layer reads and writes the same flags without calling upwards.
//
// Main thread only.
#pragma once

#include <cstdint>

// The main loop runs while the run state is exactly 1. The run start sets it
// to 1, the game end and a taken quit message to 0.
extern uint8_t g_RunState;
// Set when the message pump takes the quit message; the run globals' set-up
// clears it again; the debugger's pause loop stops waiting on it.
extern uint8_t g_QuitFlag;
// The process exit code, set by the game-end built-in and by fatal errors.
extern int32_t g_ExitCode;
