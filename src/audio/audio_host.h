// What the audio layer needs from above it, installed by the application at
// start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"

// clang-format off
#define DRAVIK_AUDIO_HOST_ENTRIES(ENTRY)                                        \
    /* Replaces the on-screen debug overlay's flags word (16 shows the audio */ \
    /* view, 32 the sync-group view, 0 neither). */                             \
    ENTRY(setDebugOverlayFlags, void (*)(uint32_t flags))                       \
    /* Frames per second that turn a sound fade's length into frames: the */    \
    /* frame timer's rate for version-2 games, else the current room's speed */ \
    /* (30 without a room). */                                                  \
    ENTRY(fadeFrameRate, int32_t (*)())
// clang-format on
struct AudioHost {
    DRAVIK_AUDIO_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "AudioHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(AudioHost, DRAVIK_AUDIO_HOST_ENTRIES)
};
AudioHost& Audio_Host();
