// What the audio layer needs from above it, installed by the application at
// start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AudioHost {
    // Replaces the on-screen debug overlay's flags word (16 shows the audio
    // view, 32 the sync-group view, 0 neither).
    void (*setDebugOverlayFlags)(uint32_t flags) = nullptr;
    // Frames per second that turn a sound fade's length into frames: the
    // frame timer's rate for version-2 games, else the current room's speed
    // (30 without a room).
    int32_t (*fadeFrameRate)() = nullptr;

    void ListEmpty(std::vector<std::string>& out) const;
};
AudioHost& Audio_Host();
