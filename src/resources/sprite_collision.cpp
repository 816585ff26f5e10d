/*
 * Decides whether solid mask cells of a placed sprite meet a point, rectangle, line, ellipse or
 * another placed sprite. The shape tests unpack the masks through Start, build a Mapper from room
 * pixels to mask cells, and probe pixels until one is solid. The sprite-against-sprite test has
 * its own mapping, SpriteSide, and asks both sides about the same pixel. The host functions at the
 * end look sprites up by index and pass on to these tests. Masks must be unpacked before a mask
 * pointer is fetched.
 */
#include "resources/sprite_collision.h"
#include "platform/profile_hooks.h"

#include <algorithm>
#include <cmath>

#include "resources/sprite.h"

namespace {

constexpr float kPi = 3.1415927f;

// The mask a frame uses, or null when the sprite has no made masks.
const std::vector<uint8_t>* MaskFor(const CSprite& s, int32_t frame) {
    if (!s.masksMade || s.masks.empty()) return nullptr;
    const auto count = static_cast<int32_t>(s.masks.size());
    // The remainder keeps the sign of the frame, so a negative one is lifted by the count: with 4
    // masks, frame -1 gives -1 and then 3, and frame 5 gives 1.
    int32_t m = frame % count;
    if (m < 0) m += count;
    return &s.masks[static_cast<size_t>(m)];
}

bool CellSolid(const CSprite& s, const std::vector<uint8_t>* mask, int64_t mx, int64_t my) {
    if (mx < 0 || my < 0 || mx >= s.width || my >= s.height) return false;
    if (!mask) return true;  // no mask: solid inside the frame
    // Cells lie row by row, one byte each: with width 16, cell (3, 2) is byte 35. The size test
    // makes a mask shorter than the frame read as empty past its end.
    const auto at = static_cast<size_t>(my) * static_cast<size_t>(s.width) + static_cast<size_t>(mx);
    return at < mask->size() && (*mask)[at] != 0;
}

// Maps room pixels of one placement to mask cells.
struct Mapper {
    const CSprite& s;
    const std::vector<uint8_t>* mask;
    double x, y, xs, ys, sn, cs;
    bool plain;  // scale 1, no rotation: whole-number mapping

    Mapper(const CSprite& sprite, const std::vector<uint8_t>* m, const SpritePlacement& p, bool allowPlain)
        : s(sprite), mask(m), x(p.x), y(p.y), xs(p.xscale), ys(p.yscale) {
        float angle = p.angle;
        // Angles this close to zero count as no rotation, so they can still take the whole-number
        // mapping.
        if (std::fabs(angle) < 0.0001f) angle = 0.0f;
        const float theta = angle * -kPi / 180.0f;
        sn = std::sin(static_cast<double>(theta));
        cs = std::cos(static_cast<double>(theta));
        plain = allowPlain && p.xscale == 1.0f && p.yscale == 1.0f && angle == 0.0f;
    }

    bool Solid(double i, double j) const {
        if (plain)
            return CellSolid(s, mask, static_cast<int64_t>(i - x) + s.xorigin, static_cast<int64_t>(j - y) + s.yorigin);
        // The half-pixel shift samples the pixel at its centre: with x 10, xscale 2, xorigin 4 and
        // no rotation, pixel 12 gives u 2.5, then 2.5 / 2 + 4 = 5.25, so column 5.
        const double u = i - (x - 0.5), v = j - (y - 0.5);
        const double mx = std::floor((v * sn + u * cs) / xs + s.xorigin);
        const double my = std::floor((v * cs - u * sn) / ys + s.yorigin);
        // A zero scale divides to infinity or NaN, which must not reach the integer casts. The
        // range test stays in doubles because a huge finite value would not fit int64_t either.
        if (!std::isfinite(mx) || !std::isfinite(my)) return false;
        if (mx < 0 || my < 0 || mx >= s.width || my >= s.height) return false;
        return CellSolid(s, mask, static_cast<int64_t>(mx), static_cast<int64_t>(my));
    }
};

// Common start of every test: 1 true, 0 false, -1 go on with the mask.
int Start(CSprite& s, int32_t frame, const std::vector<uint8_t>** mask) {
    s.UnpackMasks();
    // Asked before the frame count, so a sprite with neither made masks nor frames answers true.
    // The mask pointer is written only when the result is -1.
    if (!s.masksMade) return 1;
    if (s.frames <= 0) return 0;
    *mask = MaskFor(s, frame);
    return -1;
}

}  // namespace

bool Sprite_PreciseCollisionPoint(CSprite& s, const SpritePlacement& p, int32_t px, int32_t py) {
    const std::vector<uint8_t>* mask = nullptr;
    if (int r = Start(s, p.frame, &mask); r >= 0) return r == 1;
    return Mapper(s, mask, p, false).Solid(px, py);
}

bool Sprite_PreciseCollisionRectangle(CSprite& s, const SpritePlacement& p, const int32_t rect[4]) {
    const std::vector<uint8_t>* mask = nullptr;
    if (int r = Start(s, p.frame, &mask); r >= 0) return r == 1;
    const Mapper m(s, mask, p, true);
    const int32_t l = std::max(p.box[0], rect[0]), rt = std::min(p.box[2], rect[2]);
    const int32_t t = std::max(p.box[1], rect[1]), b = std::min(p.box[3], rect[3]);
    // The bounds are inclusive, and the 64-bit counters can step past a bound of INT32_MAX without
    // overflow. An empty overlap runs no pass and gives false.
    for (int64_t i = l; i <= rt; ++i)
        for (int64_t j = t; j <= b; ++j)
            if (m.Solid(static_cast<double>(i), static_cast<double>(j))) return true;
    return false;
}

bool Sprite_PreciseCollisionLine(CSprite& s, const SpritePlacement& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // A horizontal, vertical or single-point line is a rectangle one pixel thick. Taking it out
    // here also keeps the slope divisions below from a zero divisor.
    if (x1 == x2 || y1 == y2) {
        const int32_t rect[4] = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        return Sprite_PreciseCollisionRectangle(s, p, rect);
    }
    const std::vector<uint8_t>* mask = nullptr;
    if (int r = Start(s, p.frame, &mask); r >= 0) return r == 1;
    const Mapper m(s, mask, p, false);
    // Stepping along the longer axis leaves no gaps in the line. The values are widened before the
    // subtraction, which could overflow in 32 bits.
    if (std::abs(static_cast<int64_t>(x2) - x1) < std::abs(static_cast<int64_t>(y2) - y1)) {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int32_t from = std::max(p.box[1], y1), to = std::min(y2, p.box[3]);
        for (int64_t j = from; j <= to; ++j) {
            // Interpolates from the line's end, not from the clipped start, so clipping does not
            // move the line: from (0, 0) to (2, 10), row 5 gives 5 * 2 / 10 + 0 = 1.
            const double xl = static_cast<double>(j - y1) * (x2 - x1) / (y2 - y1) + x1;
            if (m.Solid(xl, static_cast<double>(j))) return true;
        }
    } else {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int32_t from = std::max(p.box[0], x1), to = std::min(p.box[2], x2);
        for (int64_t i = from; i <= to; ++i) {
            const double yl = static_cast<double>(i - x1) * (y2 - y1) / (x2 - x1) + y1;
            if (m.Solid(static_cast<double>(i), yl)) return true;
        }
    }
    return false;
}

bool Sprite_PreciseCollisionEllipse(CSprite& s, const SpritePlacement& p, const int32_t rect[4]) {
    const std::vector<uint8_t>* mask = nullptr;
    if (int r = Start(s, p.frame, &mask); r >= 0) return r == 1;
    const Mapper m(s, mask, p, false);
    // These are integer halves: for a span of 0 to 5, centre and radius are both 2, so pixel 4 is
    // on the edge and pixel 5, at 1.5 radii, is outside.
    const float cx = static_cast<float>((rect[0] + rect[2]) / 2), cy = static_cast<float>((rect[1] + rect[3]) / 2);
    const float rx = static_cast<float>((rect[2] - rect[0]) / 2), ry = static_cast<float>((rect[3] - rect[1]) / 2);
    const int32_t l = std::max(p.box[0], rect[0]), rt = std::min(p.box[2], rect[2]);
    const int32_t t = std::max(p.box[1], rect[1]), b = std::min(p.box[3], rect[3]);
    for (int64_t i = l; i <= rt; ++i)
        for (int64_t j = t; j <= b; ++j) {
            const float dx = (static_cast<float>(i) - cx) / rx, dy = (static_cast<float>(j) - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f && m.Solid(static_cast<double>(i), static_cast<double>(j))) return true;
        }
    return false;
}

namespace {

// One sprite's side of the sprite-against-sprite scan.
struct SpriteSide {
    const CSprite& s;
    const std::vector<uint8_t>* mask;
    double x, y, xs, ys, sn, cs;

    SpriteSide(const CSprite& sprite, const std::vector<uint8_t>* m, const SpritePlacement& p)
        : s(sprite), mask(m), x(p.x), y(p.y), xs(p.xscale), ys(p.yscale) {
        // A mirrored side moves back one pixel so that its cells line up with whole pixels: with x
        // 10, xscale -1, xorigin 0 and width 8, pixels 9 down to 2 read columns 0 to 7.
        if (xs < 0) x -= 1;
        if (ys < 0) y -= 1;
        const float theta = p.angle * -kPi / 180.0f;
        sn = std::sin(static_cast<double>(theta));
        cs = std::cos(static_cast<double>(theta));
    }

    bool Solid(int64_t i, int64_t j, bool rotated) const {
        double cx, cy;
        const double u = static_cast<double>(i) - x, v = static_cast<double>(j) - y;
        if (rotated) {
            cx = (v * sn + u * cs) / xs + s.xorigin;
            cy = (v * cs - u * sn) / ys + s.yorigin;
        } else {
            cx = u / xs + s.xorigin;
            cy = v / ys + s.yorigin;
        }
        // The negated form also rejects NaN from a zero scale. Past it both values are
        // non-negative, so the casts round down.
        if (!(cx >= 0 && cy >= 0 && cx < s.width && cy < s.height)) return false;
        return CellSolid(s, mask, static_cast<int64_t>(cx), static_cast<int64_t>(cy));
    }
};

}  // namespace

bool Sprite_PreciseCollisionSprite(CSprite& a, const SpritePlacement& pa, CSprite* b, const SpritePlacement& pb) {
    const ProfileScope profile(ProfileSection::PreciseCollision);
    if (!b || a.frames <= 0 || b->frames <= 0) return false;
    a.UnpackMasks();
    b->UnpackMasks();
    // There is no early exit on masksMade as in Start: a sprite without made masks gets a null
    // mask and counts as solid over its whole frame.
    const std::vector<uint8_t>* ma = MaskFor(a, pa.frame);
    const std::vector<uint8_t>* mb = MaskFor(*b, pb.frame);
    const int32_t l = std::max(pa.box[0], pb.box[0]), r = std::min(pa.box[2], pb.box[2]);
    const int32_t t = std::max(pa.box[1], pb.box[1]), bt = std::min(pa.box[3], pb.box[3]);
    const bool plain = pa.xscale == 1.0f && pa.yscale == 1.0f && pb.xscale == 1.0f && pb.yscale == 1.0f &&
                       pa.angle == 0.0f && pb.angle == 0.0f;
    if (plain) {
        for (int64_t i = l; i <= r; ++i)
            for (int64_t j = t; j <= bt; ++j)
                if (CellSolid(a, ma, a.xorigin - pa.x + i, a.yorigin - pa.y + j) &&
                    CellSolid(*b, mb, b->xorigin - pb.x + i, b->yorigin - pb.y + j))
                    return true;
        return false;
    }
    const bool rotated = !(pa.angle == 0.0f && pb.angle == 0.0f);
    const SpriteSide sa(a, ma, pa), sb(*b, mb, pb);
    for (int64_t i = l; i <= r; ++i)
        for (int64_t j = t; j <= bt; ++j)
            if (sa.Solid(i, j, rotated) && sb.Solid(i, j, rotated)) return true;
    return false;
}

// ---- host entries ---------------------------------------------------------------

bool Sprite_CollisionInfo(int32_t spriteIndex, SpriteCollisionInfo* info) {
    const CSprite* s = Sprite_Data(spriteIndex);
    if (!s) return false;
    info->frames = s->frames;
    info->left = s->bbox[0];
    info->top = s->bbox[1];
    info->right = s->bbox[2];
    info->bottom = s->bbox[3];
    info->originX = s->xorigin;
    info->originY = s->yorigin;
    info->kind = s->precise ? 1 : (s->rotatedBox ? 2 : 0);
    return true;
}

bool Sprite_FrameCount(int32_t spriteIndex, int32_t* frames) {
    const CSprite* s = Sprite_Data(spriteIndex);
    if (!s) return false;
    *frames = s->frames;
    return true;
}

bool Sprite_PreciseShapeHost(const SpritePlacement* placement, int32_t shape, const int32_t* coords) {
    CSprite* s = Sprite_Data(placement->sprite);
    if (!s) return false;
    // A point reads two coordinates, the other shapes four. An unknown shape answers true, but
    // only once the sprite was found.
    switch (shape) {
        case PRECISE_POINT:
            return Sprite_PreciseCollisionPoint(*s, *placement, coords[0], coords[1]);
        case PRECISE_RECTANGLE:
            return Sprite_PreciseCollisionRectangle(*s, *placement, coords);
        case PRECISE_ELLIPSE:
            return Sprite_PreciseCollisionEllipse(*s, *placement, coords);
        case PRECISE_LINE:
            return Sprite_PreciseCollisionLine(*s, *placement, coords[0], coords[1], coords[2], coords[3]);
        default:
            return true;
    }
}

bool Sprite_PreciseSpriteHost(const SpritePlacement* a, const SpritePlacement* b) {
    CSprite* sa = Sprite_Data(a->sprite);
    if (!sa) return false;
    // The second lookup may yield null, which the test checks for and answers with false.
    return Sprite_PreciseCollisionSprite(*sa, *a, Sprite_Data(b->sprite), *b);
}
