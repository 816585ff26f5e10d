// What the graphics layer calls in the debug overlay, which lives above it:
// the overlay's frame start (at every frame start) and its drawing (at every
// frame end, on top of the finished frame). App fills the table at start-up.
#pragma once

#include <string>
#include <vector>

struct OverlayHost {
    void (*beginFrame)() = nullptr;
    void (*draw)() = nullptr;

    // Appends "OverlayHost.<entry>" for each empty entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
OverlayHost& Overlay_Host();
