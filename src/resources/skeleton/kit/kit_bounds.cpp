// World polygons of a skeleton's bounding boxes and the hit tests on them.
#include <algorithm>

#include "resources/skeleton/kit/kit_internal.h"

namespace skel {
namespace {

bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    // p = p1 + t (p2 - p1) meets q = p3 + u (p4 - p3) for t, u in [0, 1].
    const float rx = x2 - x1, ry = y2 - y1, sx = x4 - x3, sy = y4 - y3;
    // The cross product of the two directions, zero when they are parallel or a segment has no
    // length. For (0,0)-(4,4) and (0,4)-(4,0) it is -32 and t = u = 0.5, the middle of both.
    // Segments that only touch at an end count as crossing.
    const float denom = rx * sy - ry * sx;
    if (denom == 0) return false;  // parallel
    const float qx = x3 - x1, qy = y3 - y1;
    const float t = (qx * sy - qy * sx) / denom, u = (qx * ry - qy * rx) / denom;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

}  // namespace

// Rebuilds the polygons from the slots' current attachments and bone transforms, so it must run
// after the pose changes. Polygon pointers returned earlier become invalid. With updateAabb false,
// the box keeps its values from before.
void SkeletonBounds::Update(const Skeleton& skeleton, bool updateAabb) {
    polygons_.clear();
    for (const auto& slot : skeleton.Slots()) {
        const Attachment* a = slot->GetAttachment();
        if (!a || a->Type() != AttachmentType::BoundingBox) continue;
        const auto* box = static_cast<const BoundingBoxAttachment*>(a);
        Polygon p{box, std::vector<float>(static_cast<size_t>(box->worldVerticesLength))};
        box->ComputeWorldVertices(*slot, 0, box->worldVerticesLength, p.vertices.data(), 0, 2);
        polygons_.push_back(std::move(p));
    }
    if (!updateAabb) return;
    minX = minY = maxX = maxY = 0;
    // The first vertex sets all four limits; starting from the zeros would pull the origin into
    // the box.
    bool first = true;
    for (const Polygon& p : polygons_)
        for (size_t i = 0; i + 1 < p.vertices.size(); i += 2) {
            const float x = p.vertices[i], y = p.vertices[i + 1];
            if (first) {
                minX = maxX = x;
                minY = maxY = y;
                first = false;
            }
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
}

bool SkeletonBounds::AabbContainsPoint(float x, float y) const {
    // The empty test matters because a box without polygons is all zeros and would contain the
    // point 0,0.
    return !polygons_.empty() && x >= minX && x <= maxX && y >= minY && y <= maxY;
}

bool SkeletonBounds::AabbIntersectsSegment(float x1, float y1, float x2, float y2) const {
    if (polygons_.empty()) return false;
    // A segment wholly inside crosses no side, so the ends are tested first.
    if (AabbContainsPoint(x1, y1) || AabbContainsPoint(x2, y2)) return true;
    return SegmentsCross(x1, y1, x2, y2, minX, minY, maxX, minY) ||
           SegmentsCross(x1, y1, x2, y2, maxX, minY, maxX, maxY) ||
           SegmentsCross(x1, y1, x2, y2, maxX, maxY, minX, maxY) ||
           SegmentsCross(x1, y1, x2, y2, minX, maxY, minX, minY);
}

// Counts the edges crossed to the left of the point; an odd number means inside. In the square
// from 0,0 to 4,4 the point 1,2 has one edge to its left, at x = 0.
bool SkeletonBounds::PolygonContainsPoint(const std::vector<float>& polygon, float x, float y) {
    const size_t n = polygon.size() & ~size_t{1};
    if (n < 6) return false;
    bool inside = false;
    size_t prev = n - 2;
    for (size_t i = 0; i < n; i += 2) {
        const float vy = polygon[i + 1], py = polygon[prev + 1];
        // One end must be strictly below y and the other not, so a vertex exactly at y isn't
        // counted twice, and py - vy can't be zero.
        if ((vy < y && py >= y) || (py < y && vy >= y)) {
            const float vx = polygon[i];
            if (vx + (y - vy) / (py - vy) * (polygon[prev] - vx) < x) inside = !inside;
        }
        prev = i;
    }
    return inside;
}

bool SkeletonBounds::PolygonIntersectsSegment(const std::vector<float>& polygon, float x1, float y1, float x2,
                                              float y2) {
    const size_t n = polygon.size() & ~size_t{1};
    if (n < 4) return false;
    // Starts at the last vertex so that the closing edge is tested too.
    float x3 = polygon[n - 2], y3 = polygon[n - 1];
    for (size_t i = 0; i < n; i += 2) {
        const float x4 = polygon[i], y4 = polygon[i + 1];
        if (SegmentsCross(x1, y1, x2, y2, x3, y3, x4, y4)) return true;
        x3 = x4;
        y3 = y4;
    }
    return false;
}

// The first hit in slot order. The pointer is into polygons_ and holds until the next Update.
const SkeletonBounds::Polygon* SkeletonBounds::ContainsPoint(float x, float y) const {
    for (const Polygon& p : polygons_)
        if (PolygonContainsPoint(p.vertices, x, y)) return &p;
    return nullptr;
}

// Tests outlines only: a segment lying wholly inside a polygon gives no hit.
const SkeletonBounds::Polygon* SkeletonBounds::IntersectsSegment(float x1, float y1, float x2, float y2) const {
    for (const Polygon& p : polygons_)
        if (PolygonIntersectsSegment(p.vertices, x1, y1, x2, y2)) return &p;
    return nullptr;
}

}  // namespace skel
