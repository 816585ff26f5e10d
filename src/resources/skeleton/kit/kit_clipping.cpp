// Clipping of drawn triangles by a clipping attachment: the clip polygon is
// cut into ears and the ears merged into convex parts; each triangle is then
// clipped against every part (Sutherland-Hodgman) and its texture
// coordinates carried over by barycentric weights.
#include <algorithm>
#include <array>
#include <limits>

#include "resources/skeleton/kit/kit_internal.h"

namespace skel {
namespace {

using Points = std::vector<float>;  // x, y pairs

// Twice the signed area of triangle a, b, c: positive when c lies to the left of the line from a
// to b with y pointing up. For (0, 0), (1, 0), (0, 1) it gives 1 * 1 - 0 * 0 = 1. The orientation,
// ear and inside tests below read only its sign.
float Cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Shoelace sum; the modulo closes the outline from the last vertex to the first. The unit square
// (0, 0), (1, 0), (1, 1), (0, 1) adds 0 + 1 + 1 + 0, so its area is 1; walked the other way it is
// -1.
float SignedArea(const Points& p) {
    float area = 0;
    const size_t n = p.size();
    for (size_t i = 0; i < n; i += 2) {
        const size_t j = (i + 2) % n;
        area += p[i] * p[j + 1] - p[j] * p[i + 1];
    }
    return area / 2;
}

// Ear cutting and ClipConvex both take the left of an edge as inside, so the outline has to be
// turned before either runs. Pairs are swapped whole to keep each x with its y, and a zero area is
// left as it is.
void MakeCounterClockwise(Points& p) {
    if (SignedArea(p) >= 0) return;
    const size_t n = p.size() / 2;
    for (size_t i = 0; i < n / 2; ++i) {
        std::swap(p[i * 2], p[(n - 1 - i) * 2]);
        std::swap(p[i * 2 + 1], p[(n - 1 - i) * 2 + 1]);
    }
}

// Expects a counter-clockwise triangle. The border counts as inside, so a vertex that merely
// touches a candidate ear also blocks it.
bool InTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    return Cross(ax, ay, bx, by, px, py) >= 0 && Cross(bx, by, cx, cy, px, py) >= 0 &&
           Cross(cx, cy, ax, ay, px, py) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; indices of triangles.
std::vector<std::array<size_t, 3>> Triangulate(const Points& p) {
    // Triangles keep indices into the original outline, which lets TryMerge recognise a shared
    // edge by comparing indices instead of float coordinates.
    std::vector<size_t> remaining(p.size() / 2);
    for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    std::vector<std::array<size_t, 3>> triangles;
    auto x = [&](size_t i) { return p[i * 2]; };
    auto y = [&](size_t i) { return p[i * 2 + 1]; };
    // Each pass removes exactly one vertex, so the loop ends for any input. An outline of n
    // vertices yields at most n - 2 triangles.
    while (remaining.size() > 3) {
        const size_t n = remaining.size();
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const size_t a = remaining[(i + n - 1) % n], b = remaining[i], c = remaining[(i + 1) % n];
            if (Cross(x(a), y(a), x(b), y(b), x(c), y(c)) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const size_t v = remaining[j];
                if (v == a || v == b || v == c) continue;
                if (InTriangle(x(v), y(v), x(a), y(a), x(b), y(b), x(c), y(c))) empty = false;
            }
            if (empty) ear = i;
        }
        // A degenerate polygon has no clean ear; cutting any vertex still ends.
        if (ear == n) ear = 0;
        const size_t a = remaining[(ear + n - 1) % n], b = remaining[ear], c = remaining[(ear + 1) % n];
        // The fallback vertex may be reflex or flat. Its triangle is kept only if it has positive
        // area, but the vertex is dropped either way.
        if (Cross(x(a), y(a), x(b), y(b), x(c), y(c)) > 0) triangles.push_back({a, b, c});
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (remaining.size() == 3 &&
        Cross(x(remaining[0]), y(remaining[0]), x(remaining[1]), y(remaining[1]), x(remaining[2]), y(remaining[2])) > 0)
        triangles.push_back({remaining[0], remaining[1], remaining[2]});
    return triangles;
}

// Only a right turn rejects the polygon; collinear vertices pass, so merged parts may carry
// vertices in the middle of a straight side.
bool IsConvex(const std::vector<size_t>& poly, const Points& p) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t a = poly[i], b = poly[(i + 1) % n], c = poly[(i + 2) % n];
        if (Cross(p[a * 2], p[a * 2 + 1], p[b * 2], p[b * 2 + 1], p[c * 2], p[c * 2 + 1]) < 0) return false;
    }
    return true;
}

// Merges a triangle into a polygon sharing one of its edges; false when they
// share none or the result would not be convex.
bool TryMerge(std::vector<size_t>& poly, const std::array<size_t, 3>& t, const Points& p) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t u = poly[i], v = poly[(i + 1) % n];
        for (size_t k = 0; k < 3; ++k) {
            // The triangle runs the shared edge the other way round.
            if (t[k] != v || t[(k + 1) % 3] != u) continue;
            // The new corner goes between u and v. With poly {0, 1, 2} and triangle {2, 3, 0} the
            // shared edge is u = 2, v = 0, found at k = 2; the third corner is t[1] = 3 and the
            // result is {0, 1, 2, 3}.
            std::vector<size_t> merged(poly.begin(), poly.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            merged.push_back(t[(k + 2) % 3]);
            merged.insert(merged.end(), poly.begin() + static_cast<std::ptrdiff_t>(i) + 1, poly.end());
            // The merge is built in a copy, so poly is unchanged on failure. No further shared
            // edge is tried.
            if (!IsConvex(merged, p)) return false;
            poly = std::move(merged);
            return true;
        }
    }
    return false;
}

std::vector<Points> ConvexParts(const Points& polygon) {
    std::vector<std::vector<size_t>> parts;
    for (const auto& t : Triangulate(polygon)) {
        bool merged = false;
        // Greedy: a triangle joins the first part that stays convex with it, and parts are not
        // merged with each other afterwards. The number of parts therefore depends on triangle
        // order and need not be minimal.
        for (auto& part : parts)
            if ((merged = TryMerge(part, t, polygon))) break;
        if (!merged) parts.push_back({t[0], t[1], t[2]});
    }
    std::vector<Points> out;
    for (const auto& part : parts) {
        Points pts;
        for (size_t i : part) {
            pts.push_back(polygon[i * 2]);
            pts.push_back(polygon[i * 2 + 1]);
        }
        out.push_back(std::move(pts));
    }
    return out;
}

// Clips a polygon by a counter-clockwise convex one.
void ClipConvex(const Points& subject, const Points& clip, Points* out) {
    Points input = subject;
    const size_t n = clip.size();
    // Each pass cuts what the previous edge left, and an empty result ends the work early. The
    // subject may have either winding, since only the clip polygon's edges decide what is inside.
    for (size_t e = 0; e < n && !input.empty(); e += 2) {
        const float ax = clip[e], ay = clip[e + 1], bx = clip[(e + 2) % n], by = clip[(e + 3) % n];
        Points output;
        const size_t m = input.size();
        for (size_t i = 0; i < m; i += 2) {
            const float px = input[i], py = input[i + 1];
            const float qx = input[(i + 2) % m], qy = input[(i + 3) % m];
            const float sp = Cross(ax, ay, bx, by, px, py), sq = Cross(ax, ay, bx, by, qx, qy);
            if (sp >= 0) {
                output.push_back(px);
                output.push_back(py);
            }
            // The two ends lie on different sides, so sp - sq cannot be zero. With sp = 3 and sq =
            // -1, t is 0.75 and the new point sits three quarters of the way from p to q.
            if ((sp >= 0) != (sq >= 0)) {
                const float t = sp / (sp - sq);
                output.push_back(px + (qx - px) * t);
                output.push_back(py + (qy - py) * t);
            }
        }
        input = std::move(output);
    }
    *out = std::move(input);
}

}  // namespace

// A clip that is already active wins and later starts are ignored until ClipEnd. The length counts
// floats, so 6 means three vertices. clip_ is set last, leaving IsClipping false for a polygon
// without usable area. Only the attachment's address is kept, so it must outlive the clip.
void SkeletonClipping::ClipStart(const Slot& slot, const ClippingAttachment& clip) {
    if (clip_) return;
    const int32_t n = clip.worldVerticesLength;
    if (n < 6) return;
    Points polygon(static_cast<size_t>(n));
    clip.ComputeWorldVertices(slot, 0, n, polygon.data(), 0, 2);
    MakeCounterClockwise(polygon);
    convexPolygons_ = ConvexParts(polygon);
    if (convexPolygons_.empty()) return;
    clip_ = &clip;
}

// Called with any slot; it ends the clip only when this slot's data is the very object the
// attachment names as its end.
void SkeletonClipping::ClipEnd(const Slot& slot) {
    if (clip_ && clip_->endSlot == &slot.Data()) ClipEnd();
}

void SkeletonClipping::ClipEnd() {
    clip_ = nullptr;
    convexPolygons_.clear();
    clippedVertices_.clear();
    clippedUVs_.clear();
    clippedTriangles_.clear();
}

bool SkeletonClipping::IsClipping() const { return clip_ != nullptr; }

// Vertices and uvs are parallel x, y and u, v pairs addressed by the same index. Each call
// replaces the previous output, so the caller has to use it before calling again.
void SkeletonClipping::ClipTriangles(const float* vertices, const uint16_t* triangles, size_t triangleIndexCount,
                                     const float* uvs) {
    clippedVertices_.clear();
    clippedUVs_.clear();
    clippedTriangles_.clear();
    Points triangle(6), clipped;
    for (size_t i = 0; i + 2 < triangleIndexCount; i += 3) {
        const size_t i1 = triangles[i], i2 = triangles[i + 1], i3 = triangles[i + 2];
        const float x1 = vertices[i1 * 2], y1 = vertices[i1 * 2 + 1];
        const float x2 = vertices[i2 * 2], y2 = vertices[i2 * 2 + 1];
        const float x3 = vertices[i3 * 2], y3 = vertices[i3 * 2 + 1];
        const float u1 = uvs[i1 * 2], v1 = uvs[i1 * 2 + 1];
        const float u2 = uvs[i2 * 2], v2 = uvs[i2 * 2 + 1];
        const float u3 = uvs[i3 * 2], v3 = uvs[i3 * 2 + 1];
        const float d0 = y2 - y3, d1 = x3 - x2, d2 = x1 - x3, d4 = y3 - y1;
        // Twice the signed area, the common divisor of the weights. Either winding works because
        // the sign cancels in the quotients.
        const float det = d0 * d2 + d1 * (y1 - y3);
        if (det == 0) continue;  // no area: nothing to draw
        const float invDet = 1 / det;
        triangle = {x1, y1, x2, y2, x3, y3};
        for (const Points& part : convexPolygons_) {
            ClipConvex(triangle, part, &clipped);
            const size_t count = clipped.size() / 2;
            if (count < 3) continue;
            const size_t base = clippedVertices_.size() / 2;
            // Stops the whole call: pieces already written stay valid and the remaining triangles
            // are dropped.
            if (base + count > std::numeric_limits<uint16_t>::max()) return;  // indices are 16-bit
            for (size_t k = 0; k < count; ++k) {
                const float x = clipped[k * 2], y = clipped[k * 2 + 1];
                const float c0 = x - x3, c1 = y - y3;
                // Weights of corners 1, 2 and 3. At corner 1, c0 equals d2 and c1 equals y1 - y3,
                // which gives a = 1, b = 0 and c = 0, so that corner keeps exactly its own texture
                // coordinates.
                const float a = (d0 * c0 + d1 * c1) * invDet, b = (d4 * c0 + d2 * c1) * invDet, c = 1 - a - b;
                clippedVertices_.push_back(x);
                clippedVertices_.push_back(y);
                clippedUVs_.push_back(u1 * a + u2 * b + u3 * c);
                clippedUVs_.push_back(v1 * a + v2 * b + v3 * c);
            }
            // A triangle cut by a convex part stays convex, so a fan from its first vertex covers
            // it: 5 vertices give 3 triangles.
            for (size_t k = 1; k + 1 < count; ++k) {
                clippedTriangles_.push_back(static_cast<uint16_t>(base));
                clippedTriangles_.push_back(static_cast<uint16_t>(base + k));
                clippedTriangles_.push_back(static_cast<uint16_t>(base + k + 1));
            }
        }
    }
}

}  // namespace skel
