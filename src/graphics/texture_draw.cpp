// Drawing page entries and whole textures into the vertex batch.
#include <algorithm>
#include <climits>
#include <cmath>

#include "graphics/camera_host.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"

namespace {

// The layout written into the batch; its size must equal the stride of 24 passed to
// GR_Batch_AllocVerts.
struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(Vertex) == 24);

struct Quad {
    float x[4], y[4];  // top-left, top-right, bottom-right, bottom-left
};

// Corners relative to the pivot (x, y), rotated when the angle is not tiny.
Quad Place(float x, float y, float left, float top, float right, float bottom, float angle, float threshold) {
    // Corner offsets in the order of Quad, clockwise from the top left on a y-down screen.
    const float cx[4] = {left, right, right, left};
    const float cy[4] = {top, top, bottom, bottom};
    Quad q;
    // Below the threshold, in radians, the corners are added without sine and cosine, so unturned
    // images keep exact edges.
    if (std::fabs(angle) < threshold) {
        for (int i = 0; i < 4; ++i) {
            q.x[i] = x + cx[i];
            q.y[i] = y + cy[i];
        }
        return q;
    }
    // With y pointing down, a positive angle turns counter-clockwise. At a quarter turn the offset
    // (10, 0) has s = 1 and c = 0 and becomes (0, -10), straight up from the pivot.
    const float s = std::sin(angle), c = std::cos(angle);
    for (int i = 0; i < 4; ++i) {
        q.x[i] = x + cx[i] * c + cy[i] * s;
        q.y[i] = y - cx[i] * s + cy[i] * c;
    }
    return q;
}

// Corner orders of a quad's six vertices (0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left).
constexpr int kQuadOrder[6] = {0, 1, 2, 2, 3, 0};
// Splits the quad along the diagonal from top right to bottom left, where kQuadOrder uses the one
// from top left to bottom right. With different corner colours the split changes how they blend
// across the quad.
constexpr int kPartOrder[6] = {0, 1, 3, 1, 2, 3};

// Writes the quad's six vertices straight into the batch; the order is a
// template argument so that each vertex is one copy of a fixed corner.
template <const int (&Order)[6]>
void EmitIn(GR_Texture* texture, const Quad& q, float u0, float v0, float u1, float v1, const uint32_t c[4]) {
    auto* p = static_cast<Vertex*>(GR_Batch_AllocVerts(kPrimTriangleList, texture, 24, 6));
    // Without room in the batch the quad is dropped; the callers still report success.
    if (!p) return;
    const float z = Graphics_GetDrawDepth();
    // Built on the stack first, because two of the corners are written twice and the batch memory
    // then needs no reading back.
    const Vertex corner[4] = {{u0, v0, c[0], q.x[0], q.y[0], z},
                              {u1, v0, c[1], q.x[1], q.y[1], z},
                              {u1, v1, c[2], q.x[2], q.y[2], z},
                              {u0, v1, c[3], q.x[3], q.y[3], z}};
    p[0] = corner[Order[0]];
    p[1] = corner[Order[1]];
    p[2] = corner[Order[2]];
    p[3] = corner[Order[3]];
    p[4] = corner[Order[4]];
    p[5] = corner[Order[5]];
}

void Emit(GR_Texture* texture, const Quad& q, float u0, float v0, float u1, float v1, const uint32_t c[4]) {
    EmitIn<kQuadOrder>(texture, q, u0, v0, u1, v1, c);
}

uint32_t AlphaByte(float alpha) {
    const float a = alpha * 255.0f;
    // Written as a negated test so that NaN also gives 0. The cast at the end truncates: 0.5
    // becomes 127.5 and then 127.
    if (!(a > 0.0f)) return 0;
    if (a > 255.0f) return 255;
    return static_cast<uint32_t>(a);
}

// The colour's own top byte is discarded: 0xFF3366CC at alpha 0.5 becomes 0x7F3366CC.
uint32_t WithAlpha(uint32_t colour, float alpha) { return (colour & 0xFFFFFFu) | AlphaByte(alpha) << 24; }

// The general draws' corner colours, with the corner ids when they are on.
void GeneralColours(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha, bool ids, uint32_t out[4]) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    out[0] = WithAlpha(c1, a);
    out[1] = WithAlpha(c2, a);
    out[2] = WithAlpha(c3, a);
    out[3] = WithAlpha(c4, a);
    if (!ids) return;
    // The corner's number is stored in two bits, bit 0 and bit 16, which the mask clears first.
    // Each is the lowest bit of a colour byte, so a channel moves by 1 at most: white at full
    // alpha becomes 0xFFFEFFFE on corner 0 and stays 0xFFFFFFFF on corner 3.
    static constexpr uint32_t kBits[4] = {0, 0x1u, 0x10000u, 0x10001u};
    for (int i = 0; i < 4; ++i) out[i] = (out[i] & 0xFFFEFFFEu) | kBits[i];
}

// The page's texture and entry, when the page names a live texture.
CTexture* PageTexture(const TPageEntry* e) { return e ? Texture_Get(e->textureId) : nullptr; }

// A crop size of 0 is drawn (and kept) as 1.
void FixCrop(TPageEntry* e) {
    // The change is written into the entry itself. TPageEntry_DrawPart divides by both sizes, so
    // it has to run before that.
    if (e->cropWidth == 0) e->cropWidth = 1;
    if (e->cropHeight == 0) e->cropHeight = 1;
}

// Steps 1 and 2 of the part draws: the part of the full image that lies in
// the crop rectangle, and where it goes.
struct PartPlace {
    float partX, partY, width, height, X, Y;
};
// Moves a rectangle given in full-image coordinates into the crop rectangle's coordinates. Only
// the near edges are cut here; the callers limit the far ones. The width or height can come out
// negative when the part lies wholly in the empty margin.
PartPlace CutPart(const TPageEntry* e, float left, float top, float width, float height, float x, float y, float xScale,
                  float yScale, float angle) {
    PartPlace p{0, 0, width, height, x, y};
    const float xo = e->xOffset, yo = e->yOffset;
    // The part begins in the empty margin left of the crop. With xOffset 8, left 0, width 32,
    // xScale 2 and no turn, dx is 8: the width drops to 24 and X moves right by 16, so the visible
    // pixels stay where they were.
    if (xo > left) {
        const float dx = xo - left;
        p.partX = 0;
        p.width = width - dx;
        p.X = x + std::trunc(dx * std::cos(angle) * xScale);
        p.Y = y - std::trunc(dx * std::sin(angle) * yScale);
    } else {
        p.partX = left - xo;
    }
    // The same cut for the top margin. It adds to X and Y, because the step above may already have
    // moved them.
    if (yo > top) {
        const float dy = yo - top;
        p.partY = 0;
        p.height = height - dy;
        p.X += std::trunc(dy * std::sin(angle) * xScale);
        p.Y += std::trunc(dy * std::cos(angle) * yScale);
    } else {
        p.partY = top - yo;
    }
    return p;
}

CTexture* WholeTexture(int32_t id) {
    CTexture* e = Texture_Get(id);
    // A texture with no size yet is treated as 8 x 8, and this is stored in its record. 8 * 0.125
    // is 1, so a whole draw still spans the full texture.
    if (e && (e->width == 0 || e->height == 0)) {
        e->width = 8;
        e->height = 8;
        e->texelWidth = 0.125f;
        e->texelHeight = 0.125f;
    }
    return e;
}

}  // namespace

// ---- page-entry draws ------------------------------------------------------------

// TPageEntry_Draw with no origin, unit scales, no turn and no tint, the
// default draw of most instances, without the arithmetic that leaves the
// corners as they are.
bool TPageEntry_DrawSimple(TPageEntry* e, float x, float y) {
    CTexture* t = PageTexture(e);
    if (!t) return false;
    uint32_t c[4];
    Draw_QuadColours(0xFFFFFF, Draw_GetAlpha(), c);
    // Must come before the crop size is used for the right and bottom edges.
    FixCrop(e);
    const float left = e->xOffset, top = e->yOffset;
    const float right = e->cropWidth + left, bottom = e->cropHeight + top;
    const Quad q{{x + left, x + right, x + right, x + left}, {y + top, y + top, y + bottom, y + bottom}};
    // The quad has the crop size while the texture coordinates span the size on the page, so an
    // entry kept at 32 pixels with a crop of 64 is drawn stretched to 64.
    Emit(t->texture.get(), q, e->x * t->texelWidth, e->y * t->texelHeight, (e->x + e->width) * t->texelWidth,
         (e->y + e->height) * t->texelHeight, c);
    return true;
}

bool TPageEntry_Draw(TPageEntry* e, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                     float angle, uint32_t colour, float alpha) {
    CTexture* t = PageTexture(e);
    if (!t) return false;
    uint32_t c[4];
    Draw_QuadColours(colour, alpha, c);
    // Offset of the image's left edge from the pivot. With origin 16, xOffset 4, crop width 24 and
    // scale 2, left is -24 and right is 24. At scale -1 they are 12 and -12, which mirrors the
    // image around the origin.
    const float left = -(xOrigin - e->xOffset) * xScale;
    const float top = -(yOrigin - e->yOffset) * yScale;
    FixCrop(e);
    const float right = e->cropWidth * xScale + left;
    const float bottom = e->cropHeight * yScale + top;
    const Quad q = Place(x, y, left, top, right, bottom, angle, 0.001f);
    Emit(t->texture.get(), q, e->x * t->texelWidth, e->y * t->texelHeight, (e->x + e->width) * t->texelWidth,
         (e->y + e->height) * t->texelHeight, c);
    return true;
}

bool TPageEntry_DrawPart(TPageEntry* e, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    CTexture* t = PageTexture(e);
    if (!t) return false;
    FixCrop(e);
    PartPlace p = CutPart(e, left, top, width, height, x, y, xScale, yScale, angle);
    // Cuts the far edges to the crop: a part starting at 10 and 30 wide in a crop of 32 keeps 22.
    if (p.partX + p.width > e->cropWidth) p.width = e->cropWidth - p.partX;
    if (p.partY + p.height > e->cropHeight) p.height = e->cropHeight - p.partY;
    // Nothing visible is left, which still counts as a successful draw.
    if (p.width <= 0 || p.height <= 0) return true;
    uint32_t c[4];
    Draw_QuadColours(colour, alpha, c);
    // The quad turns about its own cut top-left corner; the part draws have no origin.
    const Quad q = Place(p.X, p.Y, 0, 0, p.width * xScale, p.height * yScale, angle, 0.001f);
    // Page pixels per crop pixel. With 32 on the page for a crop of 64 the ratio is 0.5, so a part
    // starting 16 into the crop starts 8 into the page rectangle. The cast keeps this from being
    // an integer division.
    const float rx = static_cast<float>(e->width) / e->cropWidth, ry = static_cast<float>(e->height) / e->cropHeight;
    const float u0 = (e->x + p.partX * rx) * t->texelWidth, u1 = (e->x + p.partX * rx + p.width * rx) * t->texelWidth;
    const float v0 = (e->y + p.partY * ry) * t->texelHeight,
                v1 = (e->y + p.partY * ry + p.height * ry) * t->texelHeight;
    EmitIn<kPartOrder>(t->texture.get(), q, u0, v0, u1, v1, c);
    return true;
}

bool TPageEntry_DrawGeneral(TPageEntry* e, float left, float top, float width, float height, float x, float y,
                            float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                            float alpha) {
    CTexture* t = PageTexture(e);
    if (!t) return false;
    FixCrop(e);
    PartPlace p = CutPart(e, left, top, width, height, x, y, xScale, yScale, angle);
    p.width = std::min(static_cast<float>(e->cropWidth), p.width);
    p.height = std::min(static_cast<float>(e->cropHeight), p.height);
    uint32_t c[4];
    GeneralColours(c1, c2, c3, c4, alpha, Draw_CornerIds(), c);
    // The general draws use a threshold ten times smaller than the others, so smaller turns still
    // rotate the quad.
    const Quad q = Place(p.X, p.Y, 0, 0, p.width * xScale, p.height * yScale, angle, 0.0001f);
    const float corners[8] = {q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3]};
    Texture_DrawQuad(t->texture.get(), corners, (e->x + p.partX) * t->texelWidth, (e->y + p.partY) * t->texelHeight,
                     (e->x + p.partX + p.width) * t->texelWidth, (e->y + p.partY + p.height) * t->texelHeight, c);
    return true;
}

bool TPageEntry_DrawPos(TPageEntry* e, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                        uint32_t colour, float alpha) {
    CTexture* t = PageTexture(e);
    if (!t) return false;
    uint32_t c[4];
    Draw_QuadColours(colour, alpha, c);
    // The four points are used as given, clockwise from the top left; the entry's offset and crop
    // size play no part.
    const Quad q{{x1, x2, x3, x4}, {y1, y2, y3, y4}};
    Emit(t->texture.get(), q, e->x * t->texelWidth, e->y * t->texelHeight, (e->x + e->width) * t->texelWidth,
         (e->y + e->height) * t->texelHeight, c);
    return true;
}

bool TPageEntry_DrawTiled(TPageEntry* e, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                          bool tileH, bool tileV, float /*areaX*/, float /*areaY*/, float /*areaWidth*/,
                          float /*areaHeight*/, uint32_t colour, float alpha) {
    // This also turns away negative scales, so tiles cannot be mirrored.
    if (!e || xScale < 0.0001f || yScale < 0.0001f) return false;
    CTexture* t = PageTexture(e);
    if (!t) return false;
    // Under a camera that is not a plain 2D one the view bounds say nothing
    // about what is seen, so one image is drawn.
    const GraphicsCameraHost& cameras = Graphics_CameraHost();
    const bool cameraNot2D = Graphics_Version2() && cameras.activeNot2D && cameras.activeNot2D();
    if (cameraNot2D || (!tileH && !tileV))
        return TPageEntry_Draw(e, xOrigin, yOrigin, x, y, xScale, yScale, 0, colour, alpha);
    FixCrop(e);
    // The tiles cover the view bounds (the part of the room being drawn),
    // from one tile before the near edge to past the far edge.
    const float W = e->fullWidth * xScale, H = e->fullHeight * yScale;
    // Both are divisors below; the negated tests stop NaN as well as 0.
    if (!(W > 0.0f) || !(H > 0.0f)) return true;
    int32_t bounds[4];
    Graphics_GetViewBounds(bounds);
    // Finds the first tile and the tile count along one axis. For at 10, size 32 and bounds 100 to
    // 420, fmod(-90, 32) is -26, so the start is -26 + 100 - 32 = 42, which is 10 plus one whole
    // tile. The span is 415 and the count 12, so the tiles run from 42 to 426. The extra size is
    // taken off because fmod keeps the sign of its first argument and may be positive.
    auto lay = [](float at, float size, bool tile, int32_t near, int32_t far, float* start) {
        if (!tile) {
            *start = at;
            return 1.0;
        }
        const float length = static_cast<float>(far - near);
        const float span = ((length + (size - 1)) / size + 2) * size;
        *start = std::fmod(at - static_cast<float>(near), size) + static_cast<float>(near) - size;
        return std::trunc(static_cast<double>(span) / size);
    };
    float startX = 0.0f, startY = 0.0f;
    const double columnCount = lay(x, W, tileH, bounds[0], bounds[2], &startX);
    const double rowCount = lay(y, H, tileV, bounds[1], bounds[3], &startY);
    // The counts are still doubles here, so NaN and infinite positions are caught before the
    // integer conversion, which would be undefined for them.
    if (!(rowCount >= 1) || !(columnCount >= 1) || !std::isfinite(startX) || !std::isfinite(startY)) return true;
    // More tiles than the batch could ever be given (tiny scales over a
    // wide view) are not drawn rather than overflowing the vertex count.
    if (rowCount * columnCount > static_cast<double>(INT32_MAX / 6)) return true;
    const int64_t columns = static_cast<int64_t>(columnCount), rows = static_cast<int64_t>(rowCount);
    uint32_t c[4];
    Draw_QuadColours(colour, alpha, c);
    const float u0 = e->x * t->texelWidth, v0 = e->y * t->texelHeight;
    const float u1 = (e->x + e->width) * t->texelWidth, v1 = (e->y + e->height) * t->texelHeight;
    const float z = Graphics_GetDrawDepth();
    const float cw = e->cropWidth * xScale, ch = e->cropHeight * yScale;
    // Vertices still to write; i and j are the current column and row and carry over from one
    // chunk to the next.
    int64_t remaining = rows * columns * 6, i = 0, j = 0;
    while (remaining > 0) {
        int64_t chunk = std::min<int64_t>(remaining, GR_Batch_GetMaxVerts());
        // Keeps whole tiles together: a limit of 1000 vertices gives chunks of 996, which is 166
        // tiles.
        if (chunk > 6) chunk -= chunk % 6;
        auto* v = static_cast<Vertex*>(
            GR_Batch_AllocVerts(kPrimTriangleList, t->texture.get(), 24, static_cast<int32_t>(chunk)));
        // Chunks already written stay in the batch.
        if (!v) return true;
        for (int64_t n = 0; n < chunk; n += 6) {
            // Tiles step by the full image size but are drawn at the crop size, so the image's
            // empty margins remain as gaps between them.
            const float x0 = startX + e->xOffset * xScale + static_cast<float>(i) * W;
            const float y0 = startY + e->yOffset * yScale + static_cast<float>(j) * H;
            // The colour slots start at the bottom left here, while Emit starts them at the top
            // left.
            const Vertex bl{u0, v1, c[0], x0, y0 + ch, z}, tl{u0, v0, c[1], x0, y0, z};
            const Vertex tr{u1, v0, c[2], x0 + cw, y0, z}, br{u1, v1, c[3], x0 + cw, y0 + ch, z};
            v[n] = bl;
            v[n + 1] = tl;
            v[n + 2] = tr;
            v[n + 3] = tr;
            v[n + 4] = br;
            v[n + 5] = bl;
            // Goes down a column before moving right: with 3 rows the order is (0,0), (0,1),
            // (0,2), (1,0).
            if (++j >= rows) {
                j = 0;
                ++i;
            }
        }
        remaining -= chunk;
    }
    return true;
}

// ---- whole-texture draws ----------------------------------------------------------

bool Texture_DrawSimple(int32_t id, float x, float y) {
    CTexture* t = WholeTexture(id);
    if (!t) return false;
    uint32_t c[4];
    Draw_QuadColours(0xFFFFFF, Draw_GetAlpha(), c);
    const Quad q = Place(x, y, 0, 0, t->width, t->height, 0, 0.001f);
    Emit(t->texture.get(), q, 0, 0, t->width * t->texelWidth, t->height * t->texelHeight, c);
    return true;
}

bool Texture_Draw(int32_t id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale, float angle,
                  uint32_t colour, float alpha) {
    CTexture* t = WholeTexture(id);
    if (!t) return false;
    // One colour for all four corners, without the Draw_QuadColours step of the page-entry draws.
    const uint32_t one = WithAlpha(colour, alpha);
    const uint32_t c[4] = {one, one, one, one};
    // For a 64-wide texture with origin 16 and scale 2, left is -32 and right is 96.
    const float left = -xOrigin * xScale, top = -yOrigin * yScale;
    const Quad q = Place(x, y, left, top, left + t->width * xScale, top + t->height * yScale, angle, 0.001f);
    Emit(t->texture.get(), q, 0, 0, t->width * t->texelWidth, t->height * t->texelHeight, c);
    return true;
}

bool Texture_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, float angle, uint32_t colour, float alpha) {
    CTexture* t = WholeTexture(id);
    if (!t) return false;
    const uint32_t one = WithAlpha(colour, alpha);
    const uint32_t c[4] = {one, one, one, one};
    const Quad q = Place(x, y, 0, 0, width * xScale, height * yScale, angle, 0.001f);
    // The rectangle is in texels and is not cut to the texture, so one that reaches outside gives
    // coordinates beyond the texture's edge.
    Emit(t->texture.get(), q, left * t->texelWidth, top * t->texelHeight, (left + width) * t->texelWidth,
         (top + height) * t->texelHeight, c);
    return true;
}

bool Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                         float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    CTexture* t = WholeTexture(id);
    if (!t) return false;
    uint32_t c[4];
    // Corner ids are left off here, whatever Draw_CornerIds says; the page-entry version passes
    // that setting on.
    GeneralColours(c1, c2, c3, c4, alpha, false, c);
    const Quad q = Place(x, y, 0, 0, width * xScale, height * yScale, angle, 0.0001f);
    Emit(t->texture.get(), q, left * t->texelWidth, top * t->texelHeight, (left + width) * t->texelWidth,
         (top + height) * t->texelHeight, c);
    return true;
}

bool Texture_DrawTiled(int32_t id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                       bool tileH, bool tileV, float viewX, float viewY, float viewWidth, float viewHeight,
                       uint32_t colour, float alpha) {
    CTexture* t = WholeTexture(id);
    if (!t) return false;
    const float fw = t->width * xScale, fh = t->height * yScale;
    // Sizes under one pixel would truncate to a step of 0, a divisor below. NaN, negative and huge
    // sizes are refused too.
    if (!(fw >= 1.0f) || !(fh >= 1.0f) || fw > 2.0e9f || fh > 2.0e9f) return false;
    // The step between tiles is a whole number of pixels while each quad keeps its exact size, so
    // 32.5 gives a step of 32.
    const int64_t W = static_cast<int64_t>(fw), H = static_cast<int64_t>(fh);
    const uint32_t one = WithAlpha(colour, std::clamp(alpha, 0.0f, 1.0f));
    // Tile k of an axis lies at trunc(position) + k * size + the origin
    // shift; the first tile drawn is the one over the view's near edge and
    // the last the one over its far edge, both with the shift applied.
    const double ox = -xOrigin * xScale, oy = -yOrigin * yScale;
    // For a position of 10.7, size 32, no shift and a view edge at 100, the anchor is 10 and
    // floor(90 / 32) is 2, so the first tile lies at 74 and reaches to 106. Floor also gives the
    // right tile when the view lies before the anchor.
    auto start = [](float at, int64_t size, bool tile, double shift, float view) {
        const double anchor = std::trunc(static_cast<double>(at));
        if (!tile) return anchor;
        return anchor + std::floor((static_cast<double>(view) - shift - anchor) / static_cast<double>(size)) *
                            static_cast<double>(size);
    };
    const double sx = start(x, W, tileH, ox, viewX), sy = start(y, H, tileV, oy, viewY);
    // Counts tiles from the first one to the far edge. Going on from a start of 74 with a view 320
    // wide, 346 / 32 rounds up to 11, and the last tile covers 394 to 426.
    const double columns =
        tileH ? std::ceil((static_cast<double>(viewX) + viewWidth - (sx + ox)) / static_cast<double>(W)) : 1.0;
    const double rows =
        tileV ? std::ceil((static_cast<double>(viewY) + viewHeight - (sy + oy)) / static_cast<double>(H)) : 1.0;
    // An empty view leaves no tiles, which is not an error.
    if (!(columns >= 1) || !(rows >= 1)) return true;
    // More tiles than the batch could ever be given are not drawn.
    if (columns * rows > static_cast<double>(INT32_MAX / 4)) return true;
    const float u1 = t->width * t->texelWidth, v1 = t->height * t->texelHeight;
    const float z = Graphics_GetDrawDepth();
    for (int64_t i = 0; i < static_cast<int64_t>(columns); ++i)
        for (int64_t j = 0; j < static_cast<int64_t>(rows); ++j) {
            // Each tile is a separate fan of four vertices, listed around its edge, so its two
            // triangles share the top-left corner.
            auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(kPrimTriangleFan, t->texture.get(), 24, 4));
            if (!v) return true;
            // Added up in double and narrowed once, so rounding does not build up from tile to
            // tile.
            const float x0 = static_cast<float>(sx + ox + static_cast<double>(i * W));
            const float y0 = static_cast<float>(sy + oy + static_cast<double>(j * H));
            const float x1 = x0 + fw, y1 = y0 + fh;
            v[0] = {0, 0, one, x0, y0, z};
            v[1] = {u1, 0, one, x1, y0, z};
            v[2] = {u1, v1, one, x1, y1, z};
            v[3] = {0, v1, one, x0, y1, z};
        }
    return true;
}

void Texture_DrawQuad(GR_Texture* texture, const float corners[8], float uLeft, float vTop, float uRight, float vBottom,
                      const uint32_t colours[4]) {
    // Splits x, y pairs into the two arrays of Quad. Corners and colours both run top left, top
    // right, bottom right, bottom left.
    const Quad q{{corners[0], corners[2], corners[4], corners[6]}, {corners[1], corners[3], corners[5], corners[7]}};
    Emit(texture, q, uLeft, vTop, uRight, vBottom, colours);
}
