// Oriented boxes and the separating-axis tests the collision code uses for
// rotated-rectangle sprites. Pure functions of their arguments.
#pragma once

#include <array>

struct BoxPoint {
    double x;
    double y;
};
// Four corners in cyclic order: A-B and B-C are adjacent edges.
using OrientedBox = std::array<BoxPoint, 4>;
struct BoxAxis {
    double x;
    double y;
};

// The normals of edges A->B and B->C, each of unit length (computed in
// single precision); a zero-length edge gives a zero axis, which separates.
std::array<BoxAxis, 2> OrientedBox_Axes(const OrientedBox& box);
// The unit normal of a segment, like one edge of OrientedBox_Axes.
BoxAxis Segment_Normal(BoxPoint a, BoxPoint b);
bool OrientedBox_Overlaps(const OrientedBox& p, const OrientedBox& q);
// The ellipse centred at centre with radii rx, ry; only the box's axes are tested.
bool OrientedBox_OverlapsEllipse(const OrientedBox& box, BoxPoint centre, double rx, double ry);
bool OrientedBox_OverlapsSegment(const OrientedBox& box, BoxPoint a, BoxPoint b);
// Strictly inside on both axes.
bool OrientedBox_ContainsPoint(const OrientedBox& box, BoxPoint point);
// Whether (px, py) lies in the ellipse inscribed in the integer rectangle.
bool Rect_ContainsPointInEllipse(int left, int top, int right, int bottom, double px, double py);
