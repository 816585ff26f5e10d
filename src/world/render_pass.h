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
// One frame of the current room; nothing between rooms.
void Room_Draw();
// The content of the current room for one view rectangle.
void Room_DrawView(const ViewRect& rect);
// A draw-type event (type 8, subtype) for every drawable instance, in
// drawing order; false when nothing could be drawn (no room).
void Room_PerformDrawEvent(const ViewRect& rect, int subtype);
// Views follow their targets and the window records the drawn ports.
void Room_UpdateViews();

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
