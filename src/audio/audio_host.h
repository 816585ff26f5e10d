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

    void ListEmpty(std::vector<std::string>& out) const;
};
AudioHost& Audio_Host();
