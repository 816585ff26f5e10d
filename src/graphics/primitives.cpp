/*
 * Turns points, lines, rectangles, ellipses and other shapes into coloured vertices, written
 * straight into memory taken from the vertex batch; where the batch gives none, that piece is
 * skipped. The plain calls use the current draw colour, and the colour variants of the shapes put
 * the current draw alpha into the colours they are given, before both reach shared helpers that
 * place the corners. Two pieces of state last between calls: the sine and cosine tables behind
 * round shapes, and the one primitive that a script builds. That primitive needs its begin call,
 * then its vertices, then its end call, which copies them to the batch.
 */
#include "graphics/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "graphics/backend.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/shaders/shader.h"
#include "graphics/vertex_batch.h"
#include "platform/colour.h"

namespace {

// Untextured layout, position first. Batch memory is cast to this type, so the field order is the
// format itself and must agree with the size of 16 passed in the allocation.
struct Vertex16 {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(Vertex16) == 16);

// Textured layout, with the position last, unlike Vertex16. Writing one type into memory allocated
// for the other would scramble both colours and coordinates.
struct Vertex24 {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(Vertex24) == 24);

// The primitive offset: added to coordinates as each shape says.
constexpr float kOffsetX = 1.0f, kOffsetY = 1.0f;

// Holds one turn in n steps plus a closing entry, hence 65 places for the largest n of 64. An n of
// 0 means the tables have not been filled yet.
struct CircleTables {
    int n = 0;
    std::array<float, 65> cosines{}, sines{};
};

CircleTables& Circle() {
    static CircleTables tables;
    return tables;
}

// The primitive between begin and end. The texture is kept as a bare pointer and must stay valid
// until the end call; page has meaning only while hasPage is true.
struct UserPrimitive {
    int32_t kind = 0;
    int32_t count = 0;
    GR_Texture* texture = nullptr;
    bool hasPage = false;
    PrimitivePageMap page;
    std::array<Vertex24, kPrimitiveMaxVertices> vertices{};
};

UserPrimitive& Primitive() {
    static UserPrimitive primitive;
    return primitive;
}

uint32_t DrawAlphaTop() { return Draw_GetColour() & 0xFF000000u; }
// The top byte given by the caller is dropped: 0xFF8040 under a draw alpha of 0x80 becomes
// 0x80FF8040.
uint32_t WithDrawAlpha(uint32_t colour) { return (colour & 0xFFFFFFu) | DrawAlphaTop(); }

// A whole number is raised by 0.01 so that its edge's pixels are covered.
float RaiseWhole(float v) { return std::floor(v) == v ? v + 0.01f : v; }

Vertex16* Untextured(int32_t kind, int32_t count) {
    return static_cast<Vertex16*>(GR_Batch_AllocVerts(kind, nullptr, 16, count));
}

Vertex24* WhiteTextured(int32_t kind, int32_t count) {
    return static_cast<Vertex24*>(GR_Batch_AllocVerts(kind, GR_WhiteTexture(), 24, count));
}

void Put(Vertex16& v, float x, float y, float z, uint32_t colour) { v = {x, y, z, colour}; }
// The texture coordinates can stay 0 because this form is used with the white texture. Sharing the
// name with the Vertex16 form lets Draw_Rectangle fill either layout with one piece of code.
void Put(Vertex24& v, float x, float y, float z, uint32_t colour) { v = {0.0f, 0.0f, colour, x, y, z}; }

// Whether filled triangles of the white texture may be written untextured
// instead, joining the batch's run of untextured triangles: the white texel
// times the colour is the colour to the bit, and a game that draws filled
// rectangles between triangles, circles or lines of its own colours then
// hands the renderer a few draws a frame rather than one a shape. A game's
// shader reads the vertices as written, so under one they stay textured.
bool JoinsUntexturedTriangles() {
    // Looks at the run the batch has open now, so it must be asked before the vertices are
    // allocated. It only joins such a run and never starts one.
    return GR_Batch_RunIs(kPrimTriangleList, nullptr, 16) && !Shader_Current() && !Shader_Wanted();
}

void RectangleARGB(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                   bool outline) {
    // The offset goes to the second corner as given, before sorting. (0, 0)-(10, 10) becomes 0 to
    // 11, and RaiseWhole then makes the far edges 11.01.
    x2 += kOffsetX;
    y2 += kOffsetY;
    float lx = std::min(x1, x2), hx = std::max(x1, x2);
    float ly = std::min(y1, y2), hy = std::max(y1, y2);
    hx = RaiseWhole(hx);
    hy = RaiseWhole(hy);
    // The fifth vertex repeats the first. It closes the line strip, and in the fan it adds only a
    // triangle of no area, so both kinds share the same five.
    Vertex24* v = WhiteTextured(outline ? kPrimLineStrip : kPrimTriangleFan, 5);
    if (!v) return;
    const float z = Graphics_GetDrawDepth();
    Put(v[0], lx, ly, z, c1);
    Put(v[1], hx, ly, z, c2);
    Put(v[2], hx, hy, z, c3);
    Put(v[3], lx, hy, z, c4);
    Put(v[4], lx, ly, z, c1);
}

void TriangleARGB(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2, uint32_t c3,
                  bool outline) {
    const float z = Graphics_GetDrawDepth();
    if (outline) {
        // Four vertices, as a strip does not return to its start by itself.
        Vertex16* v = Untextured(kPrimLineStrip, 4);
        if (!v) return;
        Put(v[0], x1 + kOffsetX, y1 + kOffsetY, z, c1);
        Put(v[1], x2 + kOffsetX, y2 + kOffsetY, z, c2);
        Put(v[2], x3 + kOffsetX, y3 + kOffsetY, z, c3);
        Put(v[3], x1 + kOffsetX, y1 + kOffsetY, z, c1);
        return;
    }
    Vertex16* v = Untextured(kPrimTriangleList, 3);
    if (!v) return;
    Put(v[0], x1 + kOffsetX, y1 + kOffsetY, z, c1);
    Put(v[1], x2 + kOffsetX, y2 + kOffsetY, z, c2);
    Put(v[2], x3 + kOffsetX, y3 + kOffsetY, z, c3);
}

void LineARGB(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
    Vertex16* v = Untextured(kPrimLineList, 2);
    if (!v) return;
    const float z = Graphics_GetDrawDepth();
    Put(v[0], x1 + kOffsetX, y1 + kOffsetY, z, c1);
    Put(v[1], x2 + kOffsetX, y2 + kOffsetY, z, c2);
}

void LineWidthARGB(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
    x1 += kOffsetX;
    y1 += kOffsetY;
    x2 += kOffsetX;
    y2 += kOffsetY;
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // A line without length has no direction to widen along and would divide by zero below, so
    // nothing is drawn.
    if (length == 0.0f) return;
    // (dx, dy) is half the width measured along the line, and (-dy, dx) is the same turned a
    // quarter. For (0, 0)-(10, 0) with width 4, scale is 0.2 and dx is 2, so with the offset the
    // corners lie at y = 3 and y = -1.
    const float scale = width * 0.5f / length;
    const float dx = (x2 - x1) * scale, dy = (y2 - y1) * scale;
    Vertex16* v = Untextured(kPrimTriangleFan, 4);
    if (!v) return;
    const float z = Graphics_GetDrawDepth();
    Put(v[0], x1 - dy, y1 + dx, z, c1);
    Put(v[1], x2 - dy, y2 + dx, z, c2);
    Put(v[2], x2 + dy, y2 - dx, z, c2);
    Put(v[3], x1 + dy, y1 - dx, z, c1);
}

void PointARGB(float x, float y, uint32_t colour) {
    Vertex16* v = Untextured(kPrimPointList, 1);
    if (v) Put(v[0], x + kOffsetX, y + kOffsetY, Graphics_GetDrawDepth(), colour);
}

void AppendVertex(float x, float y, float u, float v, uint32_t colour) {
    UserPrimitive& p = Primitive();
    // Vertices past the limit are dropped without a message. The depth is read for each vertex, so
    // changing it between two calls affects only the later ones.
    if (p.count >= kPrimitiveMaxVertices) return;
    p.vertices[static_cast<size_t>(p.count++)] = {u, v, colour, x, y, Graphics_GetDrawDepth()};
}

void MapToPage(float* u, float* v) {
    const UserPrimitive& p = Primitive();
    // Turns coordinates within the image into coordinates on its texture page. With cropWidth 32,
    // sourceX 64 and textureWidth 256, u = 0.5 gives (16 + 64) / 256 = 0.3125. Without a page they
    // pass unchanged.
    if (!p.hasPage) return;
    *u = (p.page.cropWidth * *u + p.page.sourceX) / p.page.textureWidth;
    *v = (p.page.cropHeight * *v + p.page.sourceY) / p.page.textureHeight;
}

}  // namespace

// ---- circle precision ---------------------------------------------------------------

void Draw_SetCirclePrecision(int n) {
    // Held to 4..64, then rounded down to a multiple of 4: 30 becomes 28 and 100 becomes 64. The
    // rounded rectangle relies on this, as it gives each corner n / 4 steps.
    n = std::min(std::max(n, 4), 64) & ~3;
    CircleTables& t = Circle();
    t.n = n;
    const float pi = 3.1415927f;
    // Includes n itself, so that a segment can read entry k + 1 and a closed outline can end on
    // the angle where it began.
    for (int i = 0; i <= n; ++i) {
        const float a = static_cast<float>(i) * 2.0f * pi / static_cast<float>(n);
        t.cosines[static_cast<size_t>(i)] = std::cos(a);
        t.sines[static_cast<size_t>(i)] = std::sin(a);
    }
}

int Draw_GetCirclePrecision() {
    // Fills the tables on first use. Code that reads Circle() directly must call this first, as
    // the ellipse and rounded rectangle do.
    if (Circle().n == 0) Draw_SetCirclePrecision(24);
    return Circle().n;
}

void Draw_InitCirclePrecision() { Draw_SetCirclePrecision(24); }

// ---- clearing -------------------------------------------------------------------------

void Draw_Clear(uint32_t colour) {
    // Shapes still waiting in the batch were drawn before the clear; without the flush they would
    // reach the screen after it.
    GR_Batch_Flush();
    GR_Clear(colour, 1.0f, 0, 7);
}

void Draw_ClearAlpha(uint32_t colour, double alpha) {
    // The fraction is cut off, so 0.5 gives 127. The byte is combined with the colour by OR, so
    // the colour must come with an empty top byte for the alpha to be exact.
    const auto byte = static_cast<uint32_t>(std::clamp(alpha, 0.0, 1.0) * 255.0);
    Draw_Clear(colour | (byte << 24));
}

// ---- shapes ---------------------------------------------------------------------------

void Draw_Point(float x, float y) { PointARGB(x, y, Draw_GetColour()); }
void Draw_PointColour(float x, float y, uint32_t colour) { PointARGB(x, y, WithDrawAlpha(colour)); }

void Draw_Line(float x1, float y1, float x2, float y2) { LineARGB(x1, y1, x2, y2, Draw_GetColour(), Draw_GetColour()); }

void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
    LineARGB(x1, y1, x2, y2, WithDrawAlpha(c1), WithDrawAlpha(c2));
}

void Draw_LineWidth(float x1, float y1, float x2, float y2, float width) {
    LineWidthARGB(x1, y1, x2, y2, width, Draw_GetColour(), Draw_GetColour());
}

void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
    LineWidthARGB(x1, y1, x2, y2, width, WithDrawAlpha(c1), WithDrawAlpha(c2));
}

void Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (length == 0.0f) return;
    // The head is never longer than the arrow. For (0, 0)-(30, 0) and size 12, dx is 12, so before
    // the offset the tip is at x = 30 and the base corners are at (18, 4) and (18, -4).
    const float s = std::min(length, size);
    const float dx = (x2 - x1) * s / length, dy = (y2 - y1) * s / length;
    const uint32_t c = Draw_GetColour();
    LineARGB(x1, y1, x2, y2, c, c);
    Vertex24* v = WhiteTextured(kPrimTriangleList, 3);
    if (!v) return;
    const float z = Graphics_GetDrawDepth();
    Put(v[0], x2 - dx - dy / 3.0f + kOffsetX, y2 - dy + dx / 3.0f + kOffsetY, z, c);
    Put(v[1], x2 + kOffsetX, y2 + kOffsetY, z, c);
    Put(v[2], x2 - dx + dy / 3.0f + kOffsetX, y2 - dy - dx / 3.0f + kOffsetY, z, c);
}

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
    const uint32_t c = Draw_GetColour();
    TriangleARGB(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                         uint32_t c3, bool outline) {
    TriangleARGB(x1, y1, x2, y2, x3, y3, WithDrawAlpha(c1), WithDrawAlpha(c2), WithDrawAlpha(c3), outline);
}

void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline) {
    const float lx = std::min(x1, x2), hx = std::max(x1, x2);
    const float ly = std::min(y1, y2), hy = std::max(y1, y2);
    const uint32_t c = Draw_GetColour();
    const float z = Graphics_GetDrawDepth();
    if (!outline) {
        // The offset widens only the far edges: (0, 0)-(10, 10) covers 11 x 11
        // pixels.
        const auto put = [&](auto* v) {
            // One generic lambda serves both layouts; the Put overload follows from the pointer
            // type.
            if (!v) return;
            Put(v[0], lx, ly, z, c);
            Put(v[1], hx + kOffsetX, ly, z, c);
            Put(v[2], hx + kOffsetX, hy + kOffsetY, z, c);
            Put(v[3], hx + kOffsetX, hy + kOffsetY, z, c);
            Put(v[4], lx, hy + kOffsetY, z, c);
            Put(v[5], lx, ly, z, c);
        };
        // Only one branch allocates, and the choice has to come first because the layout is fixed
        // by the allocation.
        if (JoinsUntexturedTriangles())
            put(Untextured(kPrimTriangleList, 6));
        else
            put(WhiteTextured(kPrimTriangleList, 6));
        return;
    }
    // Here all four corners are offset, not just the far edges as in the fill: the outline of (0,
    // 0)-(10, 10) runs from (1, 1) to (11, 11).
    const float corners[4][2] = {{lx + kOffsetX, ly + kOffsetY},
                                 {hx + kOffsetX, ly + kOffsetY},
                                 {hx + kOffsetX, hy + kOffsetY},
                                 {lx + kOffsetX, hy + kOffsetY}};
    Vertex24* v = WhiteTextured(kPrimLineStrip, 5);
    if (!v) return;
    // i % 4 brings the fifth vertex back to the first corner, which closes the outline.
    for (int i = 0; i < 5; ++i) Put(v[i], corners[i % 4][0], corners[i % 4][1], z, c);
    // Line rules may leave a corner pixel out; the points light them all.
    Vertex24* p = WhiteTextured(kPrimPointList, 4);
    if (!p) return;
    for (int i = 0; i < 4; ++i) Put(p[i], corners[i][0], corners[i][1], z, c);
}

void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          bool outline) {
    RectangleARGB(x1, y1, x2, y2, WithDrawAlpha(c1), WithDrawAlpha(c2), WithDrawAlpha(c3), WithDrawAlpha(c4), outline);
}

// Uses the bounding box, so the radius reaches both ways from the centre and the offset is left to
// Draw_EllipseARGB.
void Draw_Circle(float x, float y, float r, bool outline) { Draw_Ellipse(x - r, y - r, x + r, y + r, outline); }

void Draw_CircleColour(float x, float y, float r, uint32_t c1, uint32_t c2, bool outline) {
    Draw_EllipseColour(x - r, y - r, x + r, y + r, c1, c2, outline);
}

void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    Draw_EllipseARGB(x1, y1, x2, y2, Draw_GetColour(), Draw_GetColour(), outline);
}

void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, bool outline) {
    Draw_EllipseARGB(x1, y1, x2, y2, WithDrawAlpha(c1), WithDrawAlpha(c2), outline);
}

void Draw_EllipseARGB(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
    x1 += kOffsetX;
    x2 += kOffsetX;
    y1 += kOffsetY;
    y2 += kOffsetY;
    const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
    // The absolute values make the order of the corners irrelevant.
    const float rx = std::fabs(x1 - x2) / 2.0f, ry = std::fabs(y1 - y2) / 2.0f;
    const int n = Draw_GetCirclePrecision();
    const CircleTables& t = Circle();
    const float z = Graphics_GetDrawDepth();
    if (outline) {
        // An outline uses the edge colour only. Its last vertex comes from table entry n, the full
        // turn, and so meets the first.
        Vertex16* v = Untextured(kPrimLineStrip, n + 1);
        if (!v) return;
        for (int i = 0; i <= n; ++i) {
            const auto k = static_cast<size_t>(i);
            Put(v[i], cx + t.cosines[k] * rx, cy + t.sines[k] * ry, z, edge);
        }
        return;
    }
    // A list of n separate triangles, 72 vertices at precision 24. Unlike a fan, a list can be
    // continued by the untextured triangles of the next shape. The colour blends from centre to
    // edge within each triangle.
    Vertex16* v = Untextured(kPrimTriangleList, 3 * n);
    if (!v) return;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        Put(v[3 * i], cx, cy, z, centre);
        Put(v[3 * i + 1], cx + t.cosines[k] * rx, cy + t.sines[k] * ry, z, edge);
        Put(v[3 * i + 2], cx + t.cosines[k + 1] * rx, cy + t.sines[k + 1] * ry, z, edge);
    }
}

void Draw_Roundrect(float x1, float y1, float x2, float y2, float rx, float ry, bool outline) {
    // The draw colour already carries the draw alpha, so having it applied again in the called
    // function changes nothing.
    Draw_RoundrectColour(x1, y1, x2, y2, rx, ry, Draw_GetColour(), Draw_GetColour(), outline);
}

void Draw_RoundrectColour(float x1, float y1, float x2, float y2, float rx, float ry, uint32_t c1, uint32_t c2,
                          bool outline) {
    const float lx = std::min(x1, x2), ly = std::min(y1, y2);
    const float hx = RaiseWhole(std::max(x1, x2)), hy = RaiseWhole(std::max(y1, y2));
    Draw_RoundrectARGB(lx, ly, hx, hy, rx, ry, WithDrawAlpha(c1), WithDrawAlpha(c2), outline);
}

void Draw_RoundrectARGB(float x1, float y1, float x2, float y2, float rx, float ry, uint32_t centre, uint32_t edge,
                        bool outline) {
    x1 += kOffsetX;
    x2 += kOffsetX;
    y1 += kOffsetY;
    y2 += kOffsetY;
    const float w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    // rx and ry are the full width and height of a corner's ellipse, not radii; capped at the size
    // of the box, they give a plain ellipse at the most.
    rx = std::min(w, rx);
    ry = std::min(h, ry);
    const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
    // Distance from the middle to the arc centres. With w = 100 and rx = 20, ax is 40, and the
    // arc's radius of 10 then just reaches the side at 50.
    const float ax = w / 2.0f - rx / 2.0f, ay = h / 2.0f - ry / 2.0f;
    const int n = Draw_GetCirclePrecision();
    const CircleTables& t = Circle();
    const float z = Graphics_GetDrawDepth();
    // One centre, four arcs of n / 4 + 1 points and one closing point make n + 6: at precision 24
    // that is 1 + 28 + 1 = 30.
    Vertex24* v = WhiteTextured(outline ? kPrimLineStrip : kPrimTriangleFan, n + 6);
    if (!v) return;
    Put(v[0], cx, cy, z, centre);
    // Four quarter arcs, each with both ends: bottom right, bottom left, top
    // left, top right (y grows downwards).
    const float arcX[4] = {cx + ax, cx - ax, cx - ax, cx + ax};
    const float arcY[4] = {cy + ay, cy + ay, cy - ay, cy - ay};
    int out = 1;
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Neighbouring arcs share an angle but not a centre, so that angle is written twice; the
        // step between the two points forms the straight side.
        for (int i = quarter * n / 4; i <= (quarter + 1) * n / 4; ++i) {
            const auto k = static_cast<size_t>(i);
            Put(v[out++], arcX[quarter] + t.cosines[k] * rx / 2.0f, arcY[quarter] + t.sines[k] * ry / 2.0f, z, edge);
        }
    }
    v[out] = v[1];
    // The centre is only for the fan. In a strip it would draw a line from the middle to the edge,
    // so the first arc point replaces it.
    if (outline) v[0] = v[1];
}

void Draw_Button(float x1, float y1, float x2, float y2, bool up) {
    const uint32_t alpha = DrawAlphaTop();
    const uint32_t light = 0xFFFFFFu | alpha, dark = 0x808080u | alpha;
    const uint32_t upperLeft = up ? light : dark, lowerRight = up ? dark : light;
    const float z = Graphics_GetDrawDepth();
    Vertex16* v = Untextured(kPrimTriangleList, 6);
    if (!v) return;
    // Two triangles split along the diagonal give the bevel its light and dark halves, swapped
    // when the button is down.
    Put(v[0], x1, y1, z, upperLeft);
    Put(v[1], x2, y1, z, upperLeft);
    Put(v[2], x1, y2, z, upperLeft);
    Put(v[3], x1, y2, z, lowerRight);
    Put(v[4], x2, y1, z, lowerRight);
    Put(v[5], x2, y2, z, lowerRight);
    // The face covers the middle of the bevel, so it must come second. Draw_Rectangle widens the
    // far edges by 1: for (0, 0)-(20, 20) the face spans 2 to 19, leaving 2 pixels at the upper
    // left and 1 at the lower right.
    Draw_Rectangle(x1 + 2.0f, y1 + 2.0f, x2 - 2.0f, y2 - 2.0f, false);
}

void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder) {
    if (showBack) {
        Draw_RectangleColour(x1, y1, x2, y2, back, back, back, back, false);
        // Colour 0 takes the draw alpha on the way, which makes this a black border.
        if (showBorder) Draw_RectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
    }
    amount = std::clamp(amount, 0.0f, 100.0f);
    // An empty bar leaves just the background, if that was asked for.
    if (amount <= 0.0f) return;
    // The edge the bar grows from stays put and the opposite one moves: 1 grows from the right, 2
    // from the top, 3 from the bottom, others from the left. In direction 1, a bar from 0 to 100
    // with amount 25 gets x1 = 75.
    switch (direction) {
        case 1:
            x1 = x2 - (x2 - x1) * amount / 100.0f;
            break;
        case 2:
            y2 = y1 + (y2 - y1) * amount / 100.0f;
            break;
        case 3:
            y1 = y2 - (y2 - y1) * amount / 100.0f;
            break;
        default:
            x2 = x1 + (x2 - x1) * amount / 100.0f;
            break;
    }
    // Each half of the scale has its own blend: amount 25 is halfway from minColour to midColour,
    // 75 halfway from midColour to maxColour.
    const uint32_t bar = amount > 50.0f ? Colour_Merge(midColour, maxColour, (amount - 50.0f) / 50.0f)
                                        : Colour_Merge(minColour, midColour, amount / 50.0f);
    Draw_RectangleColour(x1, y1, x2, y2, bar, bar, bar, bar, false);
    // The corners have been moved by now, so this border surrounds the filled part only.
    if (showBorder) Draw_RectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
}

// ---- primitives built by script ------------------------------------------------------

void Draw_PrimitiveBegin(int32_t kind, GR_Texture* texture, const PrimitivePageMap* page) {
    UserPrimitive& p = Primitive();
    p.kind = kind;
    // Starting again discards vertices that were never ended.
    p.count = 0;
    p.texture = texture;
    // A page of zero width or height counts as none, which keeps MapToPage from dividing by zero.
    // The page is copied, so the caller's need not outlive this call.
    p.hasPage = page != nullptr && page->textureWidth != 0.0f && page->textureHeight != 0.0f;
    if (p.hasPage) p.page = *page;
}

void Draw_Vertex(float x, float y) { AppendVertex(x, y, 0.0f, 0.0f, Draw_GetColour()); }

void Draw_VertexColour(float x, float y, uint32_t colour, double alpha) {
    // The alpha given here replaces the draw alpha, unlike in the coloured shapes.
    AppendVertex(x, y, 0.0f, 0.0f, Draw_ColourWithAlpha(colour, std::clamp(alpha, 0.0, 1.0)));
}

void Draw_VertexTexture(float x, float y, float u, float v) {
    // Mapping uses the page set at begin, so the begin call must come before textured vertices.
    MapToPage(&u, &v);
    AppendVertex(x, y, u, v, Draw_GetColour());
}

void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, double alpha) {
    MapToPage(&u, &v);
    AppendVertex(x, y, u, v, Draw_ColourWithAlpha(colour, std::clamp(alpha, 0.0, 1.0)));
}

void Draw_PrimitiveEnd() {
    const UserPrimitive& p = Primitive();
    // Serves only to test that at least one primitive is complete; the whole vertex count is what
    // goes to the batch. An unknown kind draws nothing.
    int32_t primitives = 0;
    switch (p.kind) {
        case kPrimPointList:
            primitives = p.count;
            break;
        case kPrimLineList:
            primitives = p.count / 2;
            break;
        case kPrimLineStrip:
            primitives = p.count - 1;
            break;
        case kPrimTriangleList:
            primitives = p.count / 3;
            break;
        case kPrimTriangleStrip:
        case kPrimTriangleFan:
            primitives = p.count - 2;
            break;
        default:
            return;
    }
    // Strips and fans with too few vertices give zero or less, such as -2 for an empty fan.
    if (primitives < 1) return;
    // The textured layout is used even when the texture is null, since the vertices were collected
    // as Vertex24 and are copied as one block.
    void* out = GR_Batch_AllocVerts(p.kind, p.texture, 24, p.count);
    if (out) std::memcpy(out, p.vertices.data(), sizeof(Vertex24) * static_cast<size_t>(p.count));
}

// The end call does not reset the count, so it stays readable until the next begin.
int32_t Draw_PrimitiveVertexCount() { return Primitive().count; }
