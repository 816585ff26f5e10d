// Surfaces: render-target textures addressed by surface ids, and the
// surface target stack that saves and restores the render targets, the
// viewport and the view around drawing into a surface.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct CSurface {
    int32_t id = 0;
    int32_t textureId = -1;
    int32_t width = 0, height = 0;
};

inline constexpr int kSurfaceStackSize = 17;

// id < 0: a new surface with a new id; id >= 0: a new texture for that
// existing surface. The id, or -1.
int32_t Surface_Create(int32_t width, int32_t height, int32_t id);
int32_t Surface_CreateSpecial(int32_t width, int32_t height, int32_t id, int32_t format);
bool Surface_Exists(int32_t id);
CSurface* Surface_Find(int32_t id);
int32_t Surface_GetWidth(int32_t id);
int32_t Surface_GetHeight(int32_t id);
int32_t Surface_GetTexture(int32_t id);
// The application surface survives an unforced free.
void Surface_Free(int32_t id, bool force);
void Surface_FreeAll();
bool Surface_ReleaseTexture(int32_t id);
bool Surface_Resize(int32_t id, int32_t width, int32_t height);
// One of the current targets, or saved in any entry of the target stack.
bool Surface_IsTarget(int32_t id);
int32_t Surface_GetTarget();
int32_t Surface_GetTargetExt(int32_t slot);
bool Surface_SetTarget(int32_t slot, int32_t id);
bool Surface_ResetTarget();
int32_t Surface_StackDepth();
// The rectangle's pixels (RGBA rows, top first); parts outside the surface
// are transparent black. Empty when the surface or its texture is missing,
// the size is not positive or its byte count would overflow.
std::vector<uint8_t> Surface_GrabPixels(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
// Makes a new surface and names it the application surface (its size is
// then what surface_get_width/height report for it). The id, or -1.
int32_t Surface_CreateApplication(int32_t width, int32_t height);
// surface_resize of the application surface: the room drawing makes it
// again at the pending size the next time it draws.
void Surface_RequestApplicationResize(int32_t width, int32_t height);
// The pending size, once (false when none is pending).
bool Surface_TakeApplicationResize(int32_t* width, int32_t* height);
// Forgets every record without touching textures (the texture table is
// being emptied).
void Surface_ClearMap();

// ---- drawing surfaces (angles in degrees) --------------------------------------------
void Surface_DrawSimple(int32_t id, float x, float y);
void Surface_Draw(int32_t id, float x, float y, float xScale, float yScale, float angle, uint32_t colour, float alpha);
void Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha);
// Surface_DrawStretched in white at full alpha, done as a copy of the
// surface's pixels into the current target where that gives the same pixels
// (its own size, unrotated, on whole pixels, nothing blended, tested,
// shaded or masked). False, drawing nothing, where it does not.
bool Surface_CopyOntoTarget(int32_t id, float x, float y, float width, float height);
bool Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, uint32_t colour, float alpha);
void Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                         float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
void Surface_DrawTiled(int32_t id, float x, float y, float xScale, float yScale, bool tileH, bool tileV, float viewX,
                       float viewY, float viewWidth, float viewHeight, uint32_t colour, float alpha);
