// What the world calls in the folders above it. App fills the table at
// start-up; an empty entry means the provider is not part of the program and
// the world goes on without it (no debugger pump at the end of a pass).
#pragma once

#include <string>

#include "platform/host_table.h"
#include <vector>

// clang-format off
#define DRAVIK_WORLD_HOST_ENTRIES(ENTRY)                                      \
    /* The debugger's pump, run at the end of every main-loop pass. */        \
    ENTRY(debugUpdate, void (*)())                                            \
    /* The debugger: the run start holds the first room while the debugger */ \
    /* has not let the game run; the main loop skips its frame wait while */  \
    /* the debugger asks for unthrottled frames, and re-arms breakpoints */   \
    /* after a restart the debugger asked for. */                             \
    ENTRY(debugHoldsFirstRoom, bool (*)())                                    \
    ENTRY(debugFrameThrottle, bool (*)())                                     \
    ENTRY(debugResumeBreakpoints, void (*)())                                 \
    /* The profiler's frame and step brackets. */                             \
    ENTRY(profilerBeginFrame, void (*)())                                     \
    ENTRY(profilerEndFrame, void (*)())                                       \
    ENTRY(profilerBeginStep, void (*)())                                      \
    ENTRY(profilerEndStep, void (*)())                                        \
    ENTRY(profilerOn, bool*)                                                  \
    /* Networking and platform services, called by the frame step: the */     \
    /* per-frame platform hook (after the input update), the network pump */  \
    /* (after the begin-step event) and the services' part of the */          \
    /* asynchronous-event pass (before the request contexts). */              \
    ENTRY(platformFrameUpdate, void (*)())                                    \
    ENTRY(networkUpdate, void (*)())                                          \
    ENTRY(asyncServices, void (*)())                                          \
    /* True while another game is to be launched once this one ends: the */   \
    /* main loop then ends the game. */                                       \
    ENTRY(launchPending, bool (*)())                                          \
    /* The debugger's event log: room switches, saves, loads and restarts */  \
    /* are posted there (kind 2) for the debugger's output window. */         \
    ENTRY(debugEvent, void (*)(const char* text))
// clang-format on
struct WorldHost {
    DRAVIK_WORLD_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "WorldHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(WorldHost, DRAVIK_WORLD_HOST_ENTRIES)
};
WorldHost& World_Host();
