// What the 3D family calls in the folders above graphics. App fills the
// table at start-up.
#pragma once

#include <string>
#include <vector>

struct ThreeDHost {
    // Queues an event for the debugger's event list (draw_texture_flush and
    // the surface built-ins).
    void (*addDebugEvent)(int kind, const char* text) = nullptr;

    // Appends "ThreeDHost.<entry>" for each empty entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
ThreeDHost& ThreeD_Host();
