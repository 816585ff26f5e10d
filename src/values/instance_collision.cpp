// The geometric questions asked of one instance: its bounding box and
// whether it touches a point, rectangle, ellipse, segment or another
// instance. Every test rejects by the inclusive bounding box first, then
// tests rotated-rectangle sprites exactly with separating axes, and, when a
// precise answer is asked of a precise sprite, the sprite's per-pixel mask
// (through the resources host).
#include <algorithm>
#include "platform/profile_hooks.h"
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "platform/float_int.h"
#include "values/host_calls.h"
#include "values/hosts.h"
#include "values/instance.h"
#include "values/oriented_box.h"

namespace {

constexpr float kInstanceCollisionPi = 3.1415927f;

// Compared with SpriteCollisionInfo::kind. A KIND_BOX sprite is not named in the tests: it fails
// both the rotated and the precise check, so its bounding box decides alone.
enum : int32_t { KIND_BOX = 0, KIND_PRECISE = 1, KIND_ROTATED = 2 };

// Positions and sprite boxes come from the game file and from scripts: one
// outside the integer range gives the lowest integer, as the conversion
// instruction does, and the inclusive far edge saturates there too.
int32_t Integral(double v, bool truncate) { return FloatToInt32(truncate ? std::trunc(v) : std::nearbyint(v)); }
int32_t EdgeBefore(int32_t v) { return v == std::numeric_limits<int32_t>::min() ? v : v - 1; }
// A sprite box's extent in pixels, counted without overflow.
float Span(int32_t from, int32_t to) { return static_cast<float>(static_cast<int64_t>(to) - from + 1); }
float Offset(int32_t at, int32_t origin) { return static_cast<float>(static_cast<int64_t>(at) - origin); }

// The collision sprite, when it exists and has frames.
bool CollisionSprite(const CInstance* inst, SpriteCollisionInfo* info) {
    // Having the sprite is not enough: with zero frames there is nothing to hit, and every caller
    // then answers false.
    return Host_SpriteCollisionInfo(inst->CollisionSpriteIndex(), info) && info->frames > 0;
}

// Setters may only mark the box dirty, so a test has to come through here before reading i_bbox.
// ComputeBoundingBox clears the flag, which makes a second call free.
void Refresh(CInstance* inst) {
    if (inst->m_instFlags & INSTANCE_BBOX_DIRTY) inst->ComputeBoundingBox(true);
}

// A skeleton sprite's box is its posed skeleton's, asked afresh for every
// shape test.
void SkeletonBox(CInstance* inst) {
    int32_t box[4];
    // On false the cached box and the dirty flag stay as they were, and the Refresh that follows
    // does the usual work.
    if (!Host_SkeletonBox(inst, box)) return;
    std::copy(box, box + 4, inst->i_bbox);
    // Clearing the dirty bit keeps the next Refresh from overwriting the posed box with the
    // sprite's. Setting INSTANCE_PRECISE lets the rectangle, ellipse and line tests go on to the
    // skeleton's polygons.
    inst->m_instFlags = (inst->m_instFlags & ~INSTANCE_BBOX_DIRTY) | INSTANCE_PRECISE;
}

// The skeleton's bounding polygons answer the precise test of an instance
// with skeleton state; false when the sprite's mask must answer.
bool SkeletonPrecise(CInstance* inst, int32_t shape, std::initializer_list<float> coords, bool* hit) {
    return inst->m_pSkeleton && Host_SkeletonPreciseShape(inst, shape, std::data(coords), hit);
}

// Box rejection: the real rectangle [minX, maxX] x [minY, maxY] misses the
// inclusive integer box.
bool MissesBox(const CInstance* inst, double minX, double minY, double maxX, double maxY) {
    const int32_t* b = inst->i_bbox;
    // An inclusive box 10..19 covers the real range from 10 up to, but not including, 20: x = 19.5
    // touches it and x = 20 misses. Adding 1.0 in double also keeps the largest integer from
    // overflowing.
    return minX >= b[2] + 1.0 || b[0] > maxX || minY >= b[3] + 1.0 || b[1] > maxY;
}

struct Extents {
    double a0, a1, b0, b1;
};
// Scaled edges of the sprite box relative to the origin, before rotation. The + 1 turns the
// inclusive far pixel into a far edge: left 0, right 15, origin 8 and scale 2 give -16 and 16. A
// negative scale leaves a0 above a1, so users must not assume an order.
Extents SpriteExtents(const CInstance* inst, const SpriteCollisionInfo& s) {
    const double left = std::min(s.left, s.right), right = std::max(s.left, s.right);
    const double top = std::min(s.top, s.bottom), bottom = std::max(s.top, s.bottom);
    return {(left - s.originX) * static_cast<double>(inst->i_imagescalex),
            (right - s.originX + 1) * static_cast<double>(inst->i_imagescalex),
            (top - s.originY) * static_cast<double>(inst->i_imagescaley),
            (bottom - s.originY + 1) * static_cast<double>(inst->i_imagescaley)};
}

// The angle is negated to agree with ComputeBoundingBox, where the sine terms are subtracted from
// y: at 90 degrees an offset of (10, 0) turns to about (0, -10). The corners go round the outline,
// so neighbours in the list share a side; the half pixel is taken off the position, after
// rotation.
OrientedBox GetOrientedBox(const CInstance* inst, const SpriteCollisionInfo& s) {
    const Extents e = SpriteExtents(inst, s);
    const double a = -static_cast<double>(inst->i_imageangle * kInstanceCollisionPi / 180.0f);
    const double c = std::cos(a), sn = std::sin(a);
    const double cx = inst->i_x - 0.5, cy = inst->i_y - 0.5;
    auto corner = [&](double x, double y) { return BoxPoint{cx + c * x - sn * y, cy + sn * x + c * y}; };
    return {corner(e.a0, e.b0), corner(e.a1, e.b0), corner(e.a1, e.b1), corner(e.a0, e.b1)};
}

// Under the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int32_t Rounded(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The instance's sprite placement for the per-pixel tests, at the given
// whole-pixel position.
SpritePlacement Placement(const CInstance* inst, int32_t x, int32_t y) {
    SpritePlacement p{};
    p.sprite = inst->CollisionSpriteIndex();
    const double frame = std::trunc(static_cast<double>(inst->i_imageindex));
    // Scripts can set any frame, and casting a NaN or an out-of-range value to an integer is
    // undefined, hence the test and the clamp. The frame is cut towards zero (2.9 gives 2) but not
    // wrapped to the sprite's frame count here.
    p.frame = std::isfinite(frame) ? static_cast<int32_t>(std::clamp(frame, -2147483648.0, 2147483647.0)) : 0;
    // Copies the cached box as it stands, so the caller must have refreshed the instance first.
    std::copy(inst->i_bbox, inst->i_bbox + 4, p.box);
    p.x = x;
    p.y = y;
    p.xscale = inst->i_imagescalex;
    p.yscale = inst->i_imagescaley;
    p.angle = inst->i_imageangle;
    return p;
}

SpritePlacement RoundedPlacement(const CInstance* inst) {
    return Placement(inst, Rounded(inst->i_x), Rounded(inst->i_y));
}

// The length of coords follows the shape: two values for a point, four for a rectangle, ellipse or
// line.
bool PreciseShape(const CInstance* inst, int32_t shape, const int32_t* coords) {
    const SpritePlacement p = RoundedPlacement(inst);
    return Host_SpritePreciseShape(&p, shape, coords);
}

// The rounded, sorted rectangle of two corners.
void SortedRect(float x1, float y1, float x2, float y2, int32_t out[4]) {
    out[0] = Rounded(std::min(x1, x2));
    out[1] = Rounded(std::min(y1, y2));
    out[2] = Rounded(std::max(x1, x2));
    out[3] = Rounded(std::max(y1, y2));
}

OrientedBox RectangleBox(double x1, double y1, double x2, double y2) {
    return {BoxPoint{x1, y1}, BoxPoint{x2, y1}, BoxPoint{x2, y2}, BoxPoint{x1, y2}};
}

}  // namespace

// Succeeds for a sprite with zero frames too, unlike CollisionSprite. When it returns false,
// frames is left unwritten.
bool CInstance::CollisionSpriteFrames(int32_t* frames) const {
    SpriteCollisionInfo s{};
    if (!Host_SpriteCollisionInfo(CollisionSpriteIndex(), &s)) return false;
    *frames = s.frames;
    return true;
}

void CInstance::ComputeBoundingBox(bool updateTree) {
    const ProfileScope profile(ProfileSection::ComputeBoundingBox);
    // Kept before anything is written, because the collision host is given the previous box along
    // with the instance.
    const int32_t old[4] = {i_bbox[0], i_bbox[1], i_bbox[2], i_bbox[3]};
    m_instFlags &= ~INSTANCE_BBOX_DIRTY;
    SpriteCollisionInfo s{};
    if (!Host_SpriteCollisionInfo(CollisionSpriteIndex(), &s)) {
        // Without a sprite the box shrinks to the single pixel at the position. Shape tests still
        // answer false, since CollisionSprite fails for such an instance.
        i_bbox[0] = i_bbox[2] = FloatToInt32(i_x);
        i_bbox[1] = i_bbox[3] = FloatToInt32(i_y);
        m_instFlags &= ~INSTANCE_PRECISE;
        return;
    }
    const bool truncate = Host_CollisionTruncates();
    const float sx = i_imagescalex, sy = i_imagescaley;
    if (i_imageangle == 0.0f) {
        // The right edge is built from the already rounded left one, so the width does not flicker
        // with the fraction of i_x. Sprite box 0..15 with origin 8 at x = 100 gives left 92 and
        // right 108, stored as 92..107. With scale -1 the two come out as 108 and 92, and the swap
        // restores the same box.
        int32_t left = Integral(Offset(s.left, s.originX) * sx + i_x, truncate);
        int32_t right = Integral(Span(s.left, s.right) * sx + static_cast<float>(left), truncate);
        if (left > right) std::swap(left, right);
        int32_t top = Integral(Offset(s.top, s.originY) * sy + i_y, truncate);
        int32_t bottom = Integral(Span(s.top, s.bottom) * sy + static_cast<float>(top), truncate);
        if (top > bottom) std::swap(top, bottom);
        i_bbox[0] = left;
        i_bbox[1] = top;
        i_bbox[2] = EdgeBefore(right);
        i_bbox[3] = EdgeBefore(bottom);
    } else {
        const Extents e = SpriteExtents(this, s);
        const double a = static_cast<double>(i_imageangle * kInstanceCollisionPi / 180.0f);
        const double c = std::cos(a), sn = std::sin(a);
        // A corner lands at x + c*a + sn*b and y + c*b - sn*a. As a and b vary independently, the
        // extremes of each term can be added without visiting four corners. With a in -8..8 and b
        // in -4..4 at (100, 100), 90 degrees and rounding to nearest give x 96..103 and y 92..107.
        i_bbox[0] = Integral(i_x + std::min(c * e.a0, c * e.a1) + std::min(sn * e.b0, sn * e.b1), truncate);
        i_bbox[2] = EdgeBefore(Integral(i_x + std::max(c * e.a0, c * e.a1) + std::max(sn * e.b0, sn * e.b1), truncate));
        i_bbox[1] = Integral(i_y + std::min(c * e.b0, c * e.b1) - std::max(sn * e.a0, sn * e.a1), truncate);
        i_bbox[3] = EdgeBefore(Integral(i_y + std::max(c * e.b0, c * e.b1) - std::min(sn * e.a0, sn * e.a1), truncate));
    }
    // Caches the kind in the flags, where the rectangle, ellipse and line tests read it. It must
    // be cleared as well as set, because the sprite or mask may have changed since the last
    // computation.
    if (s.kind == KIND_PRECISE)
        m_instFlags |= INSTANCE_PRECISE;
    else
        m_instFlags &= ~INSTANCE_PRECISE;
    if (updateTree) Host_CollisionUpdateInstance(this, old);
}

bool CInstance::CollisionPoint(float x, float y, bool precise) {
    // The order matters here and in the other shape tests: the skeleton's box comes first and
    // clears the dirty bit, so Refresh only computes a box when no skeleton supplied one.
    SkeletonBox(this);
    Refresh(this);
    if (m_instFlags & INSTANCE_DESTROYED) return false;
    SpriteCollisionInfo s{};
    if (!CollisionSprite(this, &s)) return false;
    if (MissesBox(this, x, y, x, y)) return false;
    // The upright box around a turned sprite has empty corners; a point in one of them passes the
    // box test and is turned away here.
    if (s.kind == KIND_ROTATED && !OrientedBox_ContainsPoint(GetOrientedBox(this, s), BoxPoint{x, y})) return false;
    if (!precise || s.kind != KIND_PRECISE) return true;
    if (bool hit; SkeletonPrecise(this, PRECISE_POINT, {x, y}, &hit)) return hit;
    const int32_t point[2] = {Rounded(x), Rounded(y)};
    return PreciseShape(this, PRECISE_POINT, point);
}

bool CInstance::CollisionRectangle(float x1, float y1, float x2, float y2, bool precise) {
    SkeletonBox(this);
    Refresh(this);
    if (m_instFlags & INSTANCE_DESTROYED) return false;
    SpriteCollisionInfo s{};
    if (!CollisionSprite(this, &s)) return false;
    const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (MissesBox(this, minX, minY, maxX, maxY)) return false;
    // The corners go in as the caller gave them; only the box rejection needs them sorted.
    if (s.kind == KIND_ROTATED && !OrientedBox_Overlaps(GetOrientedBox(this, s), RectangleBox(x1, y1, x2, y2)))
        return false;
    if (!precise || !(m_instFlags & INSTANCE_PRECISE)) return true;
    // The skeleton gets the caller's unrounded coordinates, while the sprite mask below works on
    // whole pixels and gets them rounded and sorted.
    if (bool hit; SkeletonPrecise(this, PRECISE_RECTANGLE, {x1, y1, x2, y2}, &hit)) return hit;
    int32_t rect[4];
    SortedRect(x1, y1, x2, y2, rect);
    return PreciseShape(this, PRECISE_RECTANGLE, rect);
}

bool CInstance::CollisionEllipse(float x1, float y1, float x2, float y2, bool precise) {
    SkeletonBox(this);
    Refresh(this);
    if (m_instFlags & INSTANCE_DESTROYED) return false;
    SpriteCollisionInfo s{};
    if (!CollisionSprite(this, &s)) return false;
    const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (MissesBox(this, minX, minY, maxX, maxY)) return false;
    const int rx1 = static_cast<int>(std::nearbyint(x1)), rx2 = static_cast<int>(std::nearbyint(x2));
    const int ry1 = static_cast<int>(std::nearbyint(y1)), ry2 = static_cast<int>(std::nearbyint(y2));
    // An ellipse that rounds to no width or height, such as x from 10.2 to 10.4, has no area to
    // test and is handled as a rectangle.
    if (rx1 == rx2 || ry1 == ry2) return CollisionRectangle(x1, y1, x2, y2, precise);
    const int l = std::min(rx1, rx2), r = std::max(rx1, rx2), t = std::min(ry1, ry2), b = std::max(ry1, ry2);
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const int32_t* box = i_bbox;
    const bool outsideX = cx < box[0] || cx > box[2];
    const bool outsideY = cy < box[1] || cy > box[3];
    // If the centre lies within the box's columns or rows, overlapping bounds already mean
    // contact. Only a box placed diagonally from the centre needs a corner inside the ellipse. For
    // an ellipse over 0..20 and a box starting at (18, 18), the bounds overlap, yet that corner is
    // about 11.3 from the centre with a radius of 10, so it misses.
    if (outsideX && outsideY) {
        const bool corner = Rect_ContainsPointInEllipse(l, t, r, b, box[0], box[1]) ||
                            Rect_ContainsPointInEllipse(l, t, r, b, box[0], box[3]) ||
                            Rect_ContainsPointInEllipse(l, t, r, b, box[2], box[1]) ||
                            Rect_ContainsPointInEllipse(l, t, r, b, box[2], box[3]);
        if (!corner) return false;
    }
    if (s.kind == KIND_ROTATED && !OrientedBox_OverlapsEllipse(GetOrientedBox(this, s), BoxPoint{cx, cy},
                                                               std::fabs(x1 - x2) / 2.0, std::fabs(y2 - y1) / 2.0))
        return false;
    if (!precise || !(m_instFlags & INSTANCE_PRECISE)) return true;
    if (bool hit; SkeletonPrecise(this, PRECISE_ELLIPSE, {x1, y1, x2, y2}, &hit)) return hit;
    int32_t rect[4];
    SortedRect(x1, y1, x2, y2, rect);
    return PreciseShape(this, PRECISE_ELLIPSE, rect);
}

bool CInstance::CollisionLine(float x1, float y1, float x2, float y2, bool precise) {
    SkeletonBox(this);
    Refresh(this);
    if (m_instFlags & INSTANCE_DESTROYED) return false;
    SpriteCollisionInfo s{};
    if (!CollisionSprite(this, &s)) return false;
    if (MissesBox(this, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) return false;
    double ax = x1, ay = y1, bx = x2, by = y2;
    // With the ends ordered by x, only the first can need clipping on the left and only the second
    // on the right.
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const double left = i_bbox[0], right = i_bbox[2] + 1.0;
    if (ax < left) {
        // Ends at (0, 0) and (9, 4) with left = 5 give a slope of 5/10 and move the start to (5,
        // 2.5). ay has to be changed before ax, which it is computed from.
        const double m = ((by - ay) + 1.0) / ((bx - ax) + 1.0);
        ay += m * (left - ax);
        ax = left;
    }
    if (bx > right) {
        // Uses the start as already clipped on the left, so the two clips must stay in this order.
        const double m = ((by - ay) + 1.0) / ((bx - ax) + 1.0);
        by += m * (right - bx);
        bx = right;
    }
    // Catches a diagonal that passes the box by. From (0, 0) to (100, 100) with a box of x 80..90
    // and y 10..20, the bounds overlap, but the clipped ends have y 80 and 91, both below the box.
    if ((ay < i_bbox[1] && by < i_bbox[1]) || (ay >= i_bbox[3] + 1.0 && by >= i_bbox[3] + 1.0)) return false;
    if (s.kind == KIND_ROTATED &&
        !OrientedBox_OverlapsSegment(GetOrientedBox(this, s), BoxPoint{ax, ay}, BoxPoint{bx, by}))
        return false;
    if (!precise || !(m_instFlags & INSTANCE_PRECISE)) return true;
    if (bool hit; SkeletonPrecise(this, PRECISE_LINE, {x1, y1, x2, y2}, &hit)) return hit;
    // The mask is given the clipped segment, whereas the skeleton above gets the caller's ends.
    const int32_t segment[4] = {Rounded(ax), Rounded(ay), Rounded(bx), Rounded(by)};
    return PreciseShape(this, PRECISE_LINE, segment);
}

namespace {

// A skeleton sprite without a mask collides by its posed skeleton: the box
// of its bounding polygons, then, when precise, the polygons themselves
// against the other's skeleton or collision sprite.
bool CollisionSkeletonInstance(CInstance* a, CInstance* b, bool precise) {
    // The caller has already posed a's box; b may be a skeleton too, and needs its own unless a
    // mask replaces it.
    if (b->i_maskindex < 0) SkeletonBox(b);
    Refresh(b);
    Refresh(a);
    const int32_t* ab = a->i_bbox;
    const int32_t* bb = b->i_bbox;
    // Inclusive boxes meet when they share a pixel: 0..9 and 9..20 do, 0..9 and 10..19 do not.
    if (!(bb[0] < ab[2] + 1 && bb[2] >= ab[0] && bb[1] < ab[3] + 1 && bb[3] >= ab[1])) return false;
    SpriteCollisionInfo sb{};
    if (!CollisionSprite(b, &sb)) return false;
    if (!precise) return true;
    SpriteCollisionInfo sa{};
    // Reading i_spriteindex directly is enough, as a has no mask when it gets here.
    const bool aPrecise = Host_SpriteCollisionInfo(a->i_spriteindex, &sa) && sa.kind == KIND_PRECISE;
    // One precise side is enough to go on to the polygons; with none, the overlapping boxes are
    // the answer.
    if (!aPrecise && sb.kind != KIND_PRECISE) return true;
    return Host_SkeletonPreciseInstance(a, b);
}

}  // namespace

// Settles the pair from cheap to costly: skeletons are handed off, then boxes, oriented boxes and
// finally pixels against pixels. A null other, the instance itself or a destroyed partner gives
// false.
bool CInstance::CollisionInstance(CInstance* other, bool precise) {
    const ProfileScope profile(ProfileSection::CollisionInstance);
    CInstance* a = this;
    CInstance* b = other;
    if (!b || a == b) return false;
    if ((a->m_instFlags | b->m_instFlags) & INSTANCE_DESTROYED) return false;
    // Asking for the skeleton's box makes a skeleton sprite's state on first
    // need, so an instance that was never drawn still collides by it.
    if (a->i_maskindex < 0) SkeletonBox(a);
    if (a->m_pSkeleton && a->i_maskindex < 0) return CollisionSkeletonInstance(a, b, precise);
    if (b->i_maskindex < 0) SkeletonBox(b);
    // The arguments are swapped because the helper expects the skeleton instance first.
    if (b->m_pSkeleton && b->i_maskindex < 0) return CollisionSkeletonInstance(b, a, precise);
    Refresh(b);
    Refresh(a);
    const int32_t* ab = a->i_bbox;
    const int32_t* bb = b->i_bbox;
    if (!(bb[0] < ab[2] + 1 && bb[2] >= ab[0] && bb[1] < ab[3] + 1 && bb[3] >= ab[1])) return false;
    SpriteCollisionInfo sa{}, sb{};
    if (!CollisionSprite(a, &sa) || !CollisionSprite(b, &sb)) return false;
    const bool preciseApplies = precise && (sa.kind == KIND_PRECISE || sb.kind == KIND_PRECISE);
    // One rotated or precise sprite brings in the oriented boxes of both, so the other's angle
    // counts as well. Two KIND_BOX sprites are judged by their upright boxes alone, even when
    // turned.
    if ((sa.kind == KIND_ROTATED || sb.kind == KIND_ROTATED || preciseApplies) &&
        !OrientedBox_Overlaps(GetOrientedBox(a, sa), GetOrientedBox(b, sb)))
        return false;
    if (!preciseApplies) return true;
    const bool truncate = Host_CollisionTruncates();
    // Positions become whole pixels by the same host setting that ComputeBoundingBox uses, so each
    // mask is placed by the rule that placed its box.
    const SpritePlacement pa = Placement(a, Integral(a->i_x, truncate), Integral(a->i_y, truncate));
    const SpritePlacement pb = Placement(b, Integral(b->i_x, truncate), Integral(b->i_y, truncate));
    return Host_SpritePreciseSprite(&pa, &pb);
}
