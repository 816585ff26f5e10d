// Drawing the current room: the frame's draw-type events and the room's
// views, each drawn through its camera (version-2 games) or its view
// rectangle, layer by layer from the back.
//
// Main thread only.
#pragma once

#include <cstdint>

struct ViewRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The room rectangle being drawn (the last one a pass was given).
const ViewRect& Room_CurrentViewRect();
// Shut-down: the pass state and the view-area cache of process start.
void Room_ResetRenderPasses();
// Sets it and marks the cull bounds for recomputing.
void Room_SetCurrentViewRect(const ViewRect& rect);
// One frame of the current room; nothing between rooms.
void Room_Draw();
// The content of the current room for one view rectangle.
void Room_DrawView(const ViewRect& rect);
// A draw-type event (type 8, subtype) for every drawable instance, in
// drawing order; false when nothing could be drawn (no room).
void Room_PerformDrawEvent(const ViewRect& rect, int subtype);
// The same; with `clear`, the window is cleared with the window colour just
// before the first event is performed. True when it cleared.
bool Room_PerformDrawEventWithClear(const ViewRect& rect, int subtype, bool clear);
// Views follow their targets and the window records the drawn ports.
void Room_UpdateViews();
// The window's size from what the room's visible views need (the room's
// size without views), capped at the largest window; applied only when it
// differs from the size last applied.
void Room_FitWindowToViews();
// Points a camera at a room rectangle. A 2D camera reuses the matrices of
// the same rectangle from the view-area cache (16 entries, least recently
// used replaced); nothing without a camera.
void Room_SetViewArea(float x, float y, float w, float h, float angle, int32_t camera);
// Forgets every cached view area (a new game).
void Room_ClearViewAreaCache();
// Cached view areas in use (tests).
int Room_ViewAreaCacheCount();

// The GUI layer's transform: view matrix, its inverse (window pixels to GUI
// units), scales and offsets.
struct GUITransform {
    float view[16], inverse[16];
    float sx = 1, sy = 1, ox = 0, oy = 0;
};
GUITransform Room_ComputeGUITransform();
// Sends the GUI view matrix, keeps the window-to-GUI matrix and makes the
// GUI area the current view rectangle.
void Room_UpdateGUIBounds();
// Viewport over the window, the GUI's orthographic projection, then the
// bounds above.
void Room_SetGUIProjection();
// The cursor sprite (cursor_sprite) at the mouse, when it exists.
void Room_DrawCursorSprite();

// The rectangle a source of srcWidth x srcHeight fills inside a target of
// targetWidth x targetHeight with its aspect ratio kept, centred.
struct AspectRect {
    float x = 0, y = 0, width = 0, height = 0;
};
AspectRect Room_KeepAspectRect(float srcWidth, float srcHeight, float targetWidth, float targetHeight);

// The application surface for this frame, made at the display's application
// surface size when missing and resized when a resize is pending; -1 when
// none can be had (the frame then draws straight to the back buffer).
int32_t Room_PrepareApplicationSurface();
// Draws the surface stretched into the rectangle (letterboxed inside it with
// keepAspect); with resetStates, culling, depth test, lighting, fog,
// blending, alpha test and stencil are off for the copy and the engine's
// whole drawing state is sent again after it.
void Room_DrawApplicationSurface(int32_t surface, float x, float y, float width, float height, bool keepAspect,
                                 bool resetStates);
// True while the GUI events run.
bool Room_InGUIPass();
// One more frame for the view-area cache's ages.
void Room_AdvanceViewAreaStamp();
