// Per-pixel collision tests of sprite masks, and the collision services the
// instance code asks of sprites (installed into the values library's
// resources host at start-up).
//
// Every test first unpacks the data file's masks; a sprite whose masks are
// still not made answers true (its bounding box already overlaps), one
// without frames false. A room pixel (i, j) maps to the mask cell of an
// instance at (x, y) with scales (xs, ys) and angle a by u = i - (x - 0.5),
// v = j - (y - 0.5), t = -a in radians: (floor((v sin t + u cos t) / xs +
// xorigin), floor((v cos t - u sin t) / ys + yorigin)); cells outside the
// frame are empty. Each test scans only the overlap of the boxes and stops at
// the first solid cell.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "values/hosts.h"

class CSprite;

bool Sprite_PreciseCollisionPoint(CSprite& sprite, const SpritePlacement& p, int32_t px, int32_t py);
bool Sprite_PreciseCollisionRectangle(CSprite& sprite, const SpritePlacement& p, const int32_t rect[4]);
bool Sprite_PreciseCollisionLine(CSprite& sprite, const SpritePlacement& p, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2);
bool Sprite_PreciseCollisionEllipse(CSprite& sprite, const SpritePlacement& p, const int32_t rect[4]);
bool Sprite_PreciseCollisionSprite(CSprite& a, const SpritePlacement& pa, CSprite* b, const SpritePlacement& pb);

// The host entries of the values library (ValuesResourcesHost).
bool Sprite_CollisionInfo(int32_t spriteIndex, SpriteCollisionInfo* info);
bool Sprite_FrameCount(int32_t spriteIndex, int32_t* frames);
bool Sprite_PreciseShapeHost(const SpritePlacement* placement, int32_t shape, const int32_t* coords);
bool Sprite_PreciseSpriteHost(const SpritePlacement* a, const SpritePlacement* b);
