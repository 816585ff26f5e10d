// What the graphics layer asks of the room's cameras and GUI space, which
// live in the world above it. Version-2 games draw through a camera: the
// surface target stack saves and restores the active camera around drawing
// into a surface, and the tiled draws lay one image under a camera that is
// not a plain 2D one. App fills the table at start-up.
#pragma once

#include <string>

#include "platform/host_table.h"
#include <vector>

// A camera's view as the target stack keeps it: x, y, width, height and
// angle of the view rectangle, and its view and projection matrices.
struct CameraViewState {
    float area[5] = {};
    float view[16] = {};
    float projection[16] = {};
};

// clang-format off
#define DRAVIK_GRAPHICS_CAMERA_HOST_ENTRIES(ENTRY)                                            \
    /* Fills the active camera's view; false when no camera is active. */                     \
    ENTRY(getActive, bool (*)(CameraViewState* out))                                          \
    /* Gives the active camera the saved view rectangle (through the room's */                \
    /* view-area setter) and then the saved matrices, and applies it. */                      \
    ENTRY(restoreActive, void (*)(const CameraViewState& saved))                              \
    /* Leaves no camera active. */                                                            \
    ENTRY(clearActive, void (*)())                                                            \
    /* Points the room's default camera at the rectangle and makes it active. */              \
    ENTRY(setDefaultArea, void (*)(float x, float y, float width, float height, float angle)) \
    /* True when a camera is active and it is not a plain 2D camera. */                       \
    ENTRY(activeNot2D, bool (*)())                                                            \
    /* True while the room's GUI events run; setGuiProjection sets the GUI */                 \
    /* space (display_set_gui_size) again. */                                                 \
    ENTRY(inGuiPass, bool (*)())                                                              \
    ENTRY(setGuiProjection, void (*)())
// clang-format on
struct GraphicsCameraHost {
    DRAVIK_GRAPHICS_CAMERA_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "GraphicsCameraHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(GraphicsCameraHost, DRAVIK_GRAPHICS_CAMERA_HOST_ENTRIES)
};
GraphicsCameraHost& Graphics_CameraHost();
