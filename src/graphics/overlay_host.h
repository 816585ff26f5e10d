// What the graphics layer calls in the debug overlay, which lives above it:
// the overlay's frame start (at every frame start), its drawing (at every
// frame end, on top of the finished frame) and its frame-rate statistics
// (told at each display reset and when the device is released). App fills
// the table at start-up.
#pragma once

#include <string>

#include "platform/host_table.h"
#include <vector>

// clang-format off
#define DRAVIK_OVERLAY_HOST_ENTRIES(ENTRY) \
    ENTRY(beginFrame, void (*)())          \
    ENTRY(draw, void (*)())                \
    ENTRY(printStats, void (*)())
// clang-format on
struct OverlayHost {
    DRAVIK_OVERLAY_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "OverlayHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(OverlayHost, DRAVIK_OVERLAY_HOST_ENTRIES)
};
OverlayHost& Overlay_Host();
