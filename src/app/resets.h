// The end of a run: the end-of-game clean-up and every module's reset, as
// one ordered list (resets.cpp). A module's record is reset here, at the
// end of the run that used it, and not again at start-up: a relaunched run
// finds every module as the process did.
//
// Main thread only.
#pragma once

// Runs every step in order (after the game-end events).
void Main_EndOfRun();
