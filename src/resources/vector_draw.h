// Drawing vector sprites: the triangles of their shapes go through the
// vertex batch, clip depths become stencil masks (a mask object counts the
// stencil up where it covers, the objects it clips draw where the count
// equals the number of active masks, and the mask counts down again when
// its clip depth ends), and anti-aliasing fringes widen edges by about a
// screen pixel.
//
// Main thread only.
#pragma once

#include <cstdint>

class CSprite;
struct VectorItem;

// An affine map (x, y) -> (m00 x + m10 y + m30, m01 x + m11 y + m31), the
// 2D part of a 4 x 4 row-vector matrix.
struct VectorAffine {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, m30 = 0, m31 = 0;
};

// Per-component colour terms (component 0 is the low byte of a colour).
struct VectorTints {
    int32_t tint[4] = {255, 255, 255, 255};
    int32_t fringeTint[4] = {255, 255, 255, 0};
    int32_t multiply[4] = {256, 256, 256, 256};
    int32_t add[4] = {};
    int32_t fringeAdd[4] = {};
};

// Parts with more vertices or fringe offsets than this are skipped.
inline constexpr int32_t kVectorMaxPartVertices = 65536;

// Each component of a colour times the tint, >> 8.
void Vector_TintComponents(uint32_t c, const int32_t tint[4], int32_t out[4]);
// The vertex colour of tinted components v: component k is clamp(add +
// (multiply x v >> 8), 0, 255).
uint32_t Vector_ColourTerms(const int32_t v[4], const int32_t multiply[4], const int32_t add[4]);

// Draws every part of a shape item with the matrix (twips to room
// coordinates); fringes only with `antialias` and a fringe scale. Gives the
// number of triangles emitted.
int32_t Vector_DrawShape(const CSprite& sprite, const VectorItem& shape, const VectorAffine& m, float fringeScale,
                         bool antialias, const VectorTints& tints);

// The fringe scale of a matrix under the current transforms and viewport:
// the anti-alias level over the screen length of a unit vector of the shape.
float Vector_FringeScale(const float matrix[16]);

// draw_shape: shape -1 begins (saves the stencil, colour-write and
// depth-write states), -2 ends (removes the masks still active and restores
// them), any other id draws that shape, as a mask when its clip depth is
// above 0. At most 256 masks are active; a further mask is refused and not
// drawn.
// Nothing for a sprite that is not a vector sprite with items and frames.
void Draw_Shape(int32_t sprite, int32_t shapeId, int32_t depth, int32_t clipDepth, float x, float y, float xscale,
                float yscale, float angle, uint32_t colour1, uint32_t colour2, float alpha);
inline constexpr int32_t kDrawShapeMaskLimit = 256;
// Masks active between draw_shape's begin and end calls (tests).
int32_t Draw_ShapeMaskCount();
// Shut-down: no frame begun, no masks.
void Draw_ResetShapeState();
