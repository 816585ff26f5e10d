// What the world calls in the folders above it. App fills the table at
// start-up; an empty entry means the provider is not part of the program and
// the world goes on without it (no debugger pump at the end of a pass).
#pragma once

#include <string>
#include <vector>

struct WorldHost {
    // The debugger's pump, run at the end of every main-loop pass.
    void (*debugUpdate)() = nullptr;
    // The debugger: the run start holds the first room while the debugger
    // has not let the game run; the main loop skips its frame wait while
    // the debugger asks for unthrottled frames, and re-arms breakpoints
    // after a restart the debugger asked for.
    bool (*debugHoldsFirstRoom)() = nullptr;
    bool (*debugFrameThrottle)() = nullptr;
    void (*debugResumeBreakpoints)() = nullptr;
    // The profiler's frame and step brackets.
    void (*profilerBeginFrame)() = nullptr;
    void (*profilerEndFrame)() = nullptr;
    void (*profilerBeginStep)() = nullptr;
    void (*profilerEndStep)() = nullptr;
    bool* profilerOn = nullptr;

    // Networking and platform services, called by the frame step: the
    // per-frame platform hook (after the input update), the network pump
    // (after the begin-step event) and the services' part of the
    // asynchronous-event pass (before the request contexts).
    void (*platformFrameUpdate)() = nullptr;
    void (*networkUpdate)() = nullptr;
    void (*asyncServices)() = nullptr;
    // True while another game is to be launched once this one ends: the
    // main loop then ends the game.
    bool (*launchPending)() = nullptr;
    // The debugger's event log: room switches, saves, loads and restarts
    // are posted there (kind 2) for the debugger's output window.
    void (*debugEvent)(const char* text) = nullptr;

    // Appends "WorldHost.<entry>" for each empty entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
WorldHost& World_Host();
