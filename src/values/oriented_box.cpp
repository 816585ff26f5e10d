// Separating-axis tests on oriented boxes.
#include "values/oriented_box.h"

#include <algorithm>
#include <cmath>

namespace {

// Interval that a shape covers along one axis; two shapes can only meet if their intervals overlap
// on every axis tested.
struct OrientedBoxSpan {
    double min;
    double max;
};

// Turns the edge a quarter turn and divides by its length: (0,0) to (3,4) gives (-0.8, 0.6).
BoxAxis EdgeNormal(BoxPoint a, BoxPoint b) {
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    const float len = std::sqrt(dx * dx + dy * dy);
    // Dividing by zero would give NaN, which fails every comparison in Separated and so could
    // never separate. On a zero axis both box spans collapse to 0, and 0 >= 0 separates.
    if (len == 0.0f) return {0.0, 0.0};
    return {-dy / len, dx / len};
}

OrientedBoxSpan Project(const OrientedBox& box, BoxAxis axis) {
    // The first product is taken in single precision, as the box's own
    // projection has always been.
    const double first = static_cast<float>(box[0].x * axis.x + box[0].y * axis.y);
    OrientedBoxSpan s{first, first};
    for (size_t i = 1; i < box.size(); ++i) {
        const double d = box[i].x * axis.x + box[i].y * axis.y;
        s.min = std::min(s.min, d);
        s.max = std::max(s.max, d);
    }
    return s;
}

// Touching counts as apart: [0,2] and [2,5] are separated because 2 >= 2.
bool Separated(OrientedBoxSpan p, OrientedBoxSpan q) { return q.min >= p.max || p.min >= q.max; }

}  // namespace

// Two normals are enough because opposite sides of a rectangle are parallel.
std::array<BoxAxis, 2> OrientedBox_Axes(const OrientedBox& box) {
    return {EdgeNormal(box[0], box[1]), EdgeNormal(box[1], box[2])};
}

BoxAxis Segment_Normal(BoxPoint a, BoxPoint b) { return EdgeNormal(a, b); }

bool OrientedBox_Overlaps(const OrientedBox& p, const OrientedBox& q) {
    // Either box may hold the only separating axis, so the normals of both are tried; the first
    // gap settles it.
    for (const OrientedBox* owner : {&p, &q})
        for (BoxAxis axis : OrientedBox_Axes(*owner))
            if (Separated(Project(p, axis), Project(q, axis))) return false;
    return true;
}

bool OrientedBox_OverlapsEllipse(const OrientedBox& box, BoxPoint centre, double rx, double ry) {
    // Squeeze x so that the ellipse becomes a circle of radius |ry|.
    const double k = rx != 0.0 ? std::fabs(ry / rx) : 1.0;
    // With rx 4 and ry 2, k is 0.5 and the circle has radius 2. Squeezing bends the right angles
    // of a rotated box, so its normals are taken again from the scaled corners.
    OrientedBox scaled = box;
    for (BoxPoint& p : scaled) p.x *= k;
    const BoxPoint c{centre.x * k, centre.y};
    const double r = std::fabs(ry);
    for (BoxAxis axis : OrientedBox_Axes(scaled)) {
        const OrientedBoxSpan b = Project(scaled, axis);
        const double d = c.x * axis.x + c.y * axis.y;
        if (d - r >= b.max || b.min >= d + r) return false;
    }
    return true;
}

bool OrientedBox_OverlapsSegment(const OrientedBox& box, BoxPoint a, BoxPoint b) {
    auto segmentSpan = [&](BoxAxis axis) {
        const double da = a.x * axis.x + a.y * axis.y;
        const double db = b.x * axis.x + b.y * axis.y;
        return OrientedBoxSpan{std::min(da, db), std::max(da, db)};
    };
    const std::array<BoxAxis, 2> axes = OrientedBox_Axes(box);
    // Along its own normal the segment shrinks to about a point, which catches a slanted segment
    // passing a corner that both box axes miss. A zero-length segment gives a zero axis, so the
    // result is false.
    for (BoxAxis axis : {axes[0], axes[1], Segment_Normal(a, b)}) {
        const OrientedBoxSpan s = segmentSpan(axis);
        const OrientedBoxSpan q = Project(box, axis);
        if (s.min >= q.max || q.min >= s.max) return false;
    }
    return true;
}

bool OrientedBox_ContainsPoint(const OrientedBox& box, BoxPoint point) {
    for (BoxAxis axis : OrientedBox_Axes(box)) {
        const OrientedBoxSpan s = Project(box, axis);
        const double p = point.x * axis.x + point.y * axis.y;
        if (p >= s.max || s.min >= p) return false;
    }
    return true;
}

bool Rect_ContainsPointInEllipse(int left, int top, int right, int bottom, double px, double py) {
    // Integer division drops halves: 0 to 5 gives centre 2 and radius 2.
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    const int hx = (right - left) / 2;
    const int hy = (bottom - top) / 2;
    // A rectangle one pixel wide or high has no inside; the caller tests
    // such shapes as rectangles before reaching here.
    if (hx == 0 || hy == 0) return false;
    const double u = (px - cx) / hx;
    const double v = (py - cy) / hy;
    // Unlike the box tests, the boundary itself counts as inside.
    return u * u + v * v <= 1.0;
}
