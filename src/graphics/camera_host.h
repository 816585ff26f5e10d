// What the graphics layer asks of the room's cameras and GUI space, which
// live in the world above it. Version-2 games draw through a camera: the
// surface target stack saves and restores the active camera around drawing
// into a surface, and the tiled draws lay one image under a camera that is
// not a plain 2D one. App fills the table at start-up.
#pragma once

#include <string>
#include <vector>

// A camera's view as the target stack keeps it: x, y, width, height and
// angle of the view rectangle, and its view and projection matrices.
struct CameraViewState {
    float area[5] = {};
    float view[16] = {};
    float projection[16] = {};
};

struct GraphicsCameraHost {
    // Fills the active camera's view; false when no camera is active.
    bool (*getActive)(CameraViewState* out) = nullptr;
    // Gives the active camera the saved view rectangle (through the room's
    // view-area setter) and then the saved matrices, and applies it.
    void (*restoreActive)(const CameraViewState& saved) = nullptr;
    // Leaves no camera active.
    void (*clearActive)() = nullptr;
    // Points the room's default camera at the rectangle and makes it active.
    void (*setDefaultArea)(float x, float y, float width, float height, float angle) = nullptr;
    // True when a camera is active and it is not a plain 2D camera.
    bool (*activeNot2D)() = nullptr;
    // True while the room's GUI events run; setGuiProjection sets the GUI
    // space (display_set_gui_size) again.
    bool (*inGuiPass)() = nullptr;
    void (*setGuiProjection)() = nullptr;

    // Appends "GraphicsCameraHost.<entry>" for each empty entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
GraphicsCameraHost& Graphics_CameraHost();
