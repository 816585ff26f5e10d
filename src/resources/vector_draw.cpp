// Vector shapes into the vertex batch. A part's transformed vertices go into
// fixed scratch arrays reused for every part, and the finished vertices
// straight into the batch's memory in chunks the batch can hold, so drawing
// allocates nothing.
#include "resources/vector_draw.h"

#include <algorithm>
#include <cmath>

#include "graphics/backend.h"
#include "graphics/builtins/draw_switches.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "graphics/gr_texture.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "platform/matrix.h"
#include "resources/loader_services.h"
#include "resources/sprite.h"
#include "resources/sprite_vector.h"

namespace {

// Plain-colour vertex. Its 16 bytes and field order must agree with the stride Emit asks the batch
// for, because Put writes it straight into batch memory.
struct Vertex16 {
    float x, y, z;
    uint32_t colour;
};
// Textured vertex, 24 bytes. Unlike Vertex16 it puts the texture coordinates and colour before the
// position.
struct Vertex24 {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

// Four scratch arrays of points: fill, fill fringe, line, line fringe.
float g_Points[4][kVectorMaxPartVertices * 2];

// Applies a first and b second. With row vectors, a's translation therefore goes through b's
// linear part before b's own is added. Order matters: Then(Scale(2, 2), Translate(3, 0)) sends x =
// 1 to 5, the reverse order sends it to 8.
VectorAffine Then(const VectorAffine& a, const VectorAffine& b) {
    VectorAffine r;
    r.m00 = a.m00 * b.m00 + a.m01 * b.m10;
    r.m01 = a.m00 * b.m01 + a.m01 * b.m11;
    r.m10 = a.m10 * b.m00 + a.m11 * b.m10;
    r.m11 = a.m10 * b.m01 + a.m11 * b.m11;
    r.m30 = a.m30 * b.m00 + a.m31 * b.m10 + b.m30;
    r.m31 = a.m30 * b.m01 + a.m31 * b.m11 + b.m31;
    return r;
}

// b and c swap places because VectorMatrix is stored by rows of the equations: x' = a x + b y + tx
// and y' = c x + d y + ty.
VectorAffine FromMatrix(const VectorMatrix& m) { return VectorAffine{m.a, m.c, m.b, m.d, m.tx, m.ty}; }
VectorAffine Scale(float sx, float sy) { return VectorAffine{sx, 0, 0, sy, 0, 0}; }
VectorAffine Translate(float tx, float ty) { return VectorAffine{1, 0, 0, 1, tx, ty}; }
// The gradient square -16384..16384 onto 0..1.
VectorAffine GradientSquare() { return Then(Scale(1.0f / 32768.0f, 1.0f / 32768.0f), Translate(0.5f, 0.5f)); }

// Where the vertices of one fill or line go: the texture (none for plain
// colour), how shape coordinates become texture coordinates, the depth.
struct Sink {
    // Null selects the 16-byte layout. Emit and Put both decide by this one field, so the stride
    // and the written struct agree.
    GR_Texture* texture = nullptr;
    // Read only when a texture is set.
    VectorAffine uv;
    float z = 0;
};

// A vertex before it takes either batch layout. The shape coordinates stay untransformed, since
// fill matrices work in shape space.
struct Vert {
    float x, y;    // room coordinates
    float sx, sy;  // shape coordinates (texture lookup)
    uint32_t colour;
};

void Put(const Sink& s, void* base, int32_t i, const Vert& v) {
    if (s.texture) {
        Vertex24& o = static_cast<Vertex24*>(base)[i];
        // Texture coordinates are worked out per vertex from the shape position, so moving or
        // turning the shape carries its texture along.
        o = {s.uv.m00 * v.sx + s.uv.m10 * v.sy + s.uv.m30,
             s.uv.m01 * v.sx + s.uv.m11 * v.sy + s.uv.m31,
             v.colour,
             v.x,
             v.y,
             s.z};
    } else {
        static_cast<Vertex16*>(base)[i] = {v.x, v.y, s.z, v.colour};
    }
}

// Emits `count` primitives of `per` vertices in chunks of at most `chunk`;
// vertexAt(n) gives vertex n of the whole run. Gives the triangles written.
template <class F>
int32_t Emit(const Sink& s, int32_t count, int32_t per, int32_t chunk, F vertexAt) {
    int32_t written = 0;
    for (int32_t start = 0; start < count; start += chunk) {
        // The last chunk takes the remainder: 1000 primitives in chunks of 400 go out as 400, 400
        // and 200.
        const int32_t n = std::min(chunk, count - start);
        void* base = GR_Batch_AllocVerts(kPrimTriangleList, s.texture, s.texture ? 24 : 16, n * per);
        // A failed allocation ends the run early, and the returned count then covers only the
        // chunks already written.
        if (!base) break;
        // k restarts in each chunk's memory, while vertexAt needs the index in the whole run,
        // hence start * per.
        for (int32_t k = 0; k < n * per; ++k) Put(s, base, k, vertexAt(start * per + k));
        // A fringe edge has 6 vertices and so counts as two triangles, a plain triangle as one.
        written += n * per / 3;
    }
    return written;
}

int32_t Clamp255(int32_t v) { return std::clamp(v, 0, 255); }

// Transforms n points (at most the scratch size) of `in` into scratch array
// `slot`; with `offsets`, adds scale x (offset through the linear part).
void Transform(const VectorAffine& m, const float* in, size_t n, int slot, const float* offsets = nullptr,
               size_t offsetCount = 0, float scale = 0) {
    float* out = g_Points[slot];
    // Keeps the writes inside the scratch array. DrawPiece applies the same cap to the vertices it
    // reads.
    n = std::min<size_t>(n, kVectorMaxPartVertices);
    for (size_t i = 0; i < n; ++i) {
        const float x = in[2 * i], y = in[2 * i + 1];
        float px = m.m00 * x + m.m10 * y + m.m30, py = m.m01 * x + m.m11 * y + m.m31;
        // Points past the end of the offsets are transformed without being widened.
        if (offsets && i < offsetCount) {
            const float ox = offsets[2 * i], oy = offsets[2 * i + 1];
            // An offset is a direction, so the translation is left out. With m00 = 0.05, m10 = 0
            // and scale 1, an offset of (20, 0) moves the point by 1 in x.
            px += scale * (m.m00 * ox + m.m10 * oy);
            py += scale * (m.m01 * ox + m.m11 * oy);
        }
        out[2 * i] = px;
        out[2 * i + 1] = py;
    }
}

// One fill or line of a part: its vertices, triangles, fringe edges and
// offsets, drawn with a fill and a fringe colour.
struct Piece {
    // The vectors are borrowed from a VectorPart, so a Piece must not outlive the part it points
    // into.
    const std::vector<float>* vertices;
    const std::vector<uint16_t>* triangles;
    const std::vector<uint16_t>* fringeEdges;
    const std::vector<float>* fringeOffsets;
    // The caller fills pointSlot with Transform before DrawPiece runs. DrawPiece fills fringeSlot
    // itself. The two must differ, since fringe quads read both arrays.
    int pointSlot, fringeSlot;
};

// Draws the fringe quads along the edges first, then the body triangles, both into the same sink.
// The matrix must be the one already used to fill pointSlot, or the fringe would come away from
// the body. Gives the triangles of both runs.
int32_t DrawPiece(const Sink& s, const Piece& p, const VectorAffine& m, bool fringes, float fringeScale, uint32_t fill,
                  uint32_t fringe) {
    const size_t nv = std::min<size_t>(p.vertices->size() / 2, kVectorMaxPartVertices);
    const float* P = g_Points[p.pointSlot];
    const float* Q = g_Points[p.fringeSlot];
    const float* shape = p.vertices->data();
    // Capped by vertices and offsets alike, so an index below it is valid in the shape, in the
    // offsets and in both scratch arrays.
    const size_t no = std::min(nv, p.fringeOffsets->size() / 2);
    const float* offsets = p.fringeOffsets->data();
    const int32_t cap = GR_Batch_GetMaxVerts();
    int32_t triangles = 0;
    if (fringes && !p.fringeEdges->empty() && no > 0) {
        Transform(m, shape, no, p.fringeSlot, offsets, no, fringeScale);
        const std::vector<uint16_t>& e = *p.fringeEdges;
        // Turns a running vertex number into a corner of an edge's quad. Vertex 8 is edge 1,
        // corner 2, and kWhich gives 2 there: the outer point of that edge's first end, in the
        // fringe colour.
        auto vertexAt = [&](int32_t n) -> Vert {
            const int32_t edge = n / 6, corner = n % 6;
            size_t i = e[static_cast<size_t>(edge) * 2], j = e[static_cast<size_t>(edge) * 2 + 1];
            // An edge reaching past the offsets (or the scratch) collapses.
            if (i >= no || j >= no) i = j = 0;
            // (P_i, P_j, Q_i) and (Q_i, P_j, Q_j).
            static constexpr int kWhich[6] = {0, 1, 2, 2, 1, 3};
            const int w = kWhich[corner];
            const size_t at = (w == 0 || w == 2) ? i : j;
            const bool outer = w >= 2;
            const float* pt = outer ? Q : P;
            // The texture lookup moves outwards by the same offset as the point, so a gradient or
            // bitmap carries on into the fringe instead of smearing its edge value.
            const float sx = shape[2 * at] + (outer ? fringeScale * offsets[2 * at] : 0.0f);
            const float sy = shape[2 * at + 1] + (outer ? fringeScale * offsets[2 * at + 1] : 0.0f);
            // Inner corners take the fill colour and outer ones the fringe colour, and the blend
            // between them across the quad softens the edge.
            return Vert{pt[2 * at], pt[2 * at + 1], sx, sy, outer ? fringe : fill};
        };
        // Chunks hold whole quads: with room for 1000 vertices, 166 edges (996 vertices) go at a
        // time. The lower bound of 1 keeps Emit's loop advancing when the room is smaller than one
        // quad.
        triangles += Emit(s, static_cast<int32_t>(e.size() / 2), 6, std::max(1, cap / 6), vertexAt);
    }
    const std::vector<uint16_t>& t = *p.triangles;
    auto vertexAt = [&](int32_t n) -> Vert {
        size_t i = t[static_cast<size_t>(n)];
        // A bad index falls back to vertex 0 instead of being dropped, because Emit has already
        // reserved space for every vertex.
        if (i >= nv) i = 0;
        return Vert{P[2 * i], P[2 * i + 1], shape[2 * i], shape[2 * i + 1], fill};
    };
    // The division drops an incomplete triangle at the end of the index list.
    triangles += Emit(s, static_cast<int32_t>(t.size() / 3), 3, std::max(1, cap / 3), vertexAt);
    return triangles;
}

// The texture and address modes of a gradient or bitmap fill; false when
// it has none (the fill is skipped).
bool FillTexture(const CSprite& sprite, const VectorFillStyle& style, Sink* sink) {
    // Goes from an index in the sprite's own entry list to the texture page entry behind its
    // handle, null when the index is out of range.
    auto pageEntry = [&](int32_t index) -> TPageEntry* {
        if (index < 0 || static_cast<size_t>(index) >= sprite.entries.size()) return nullptr;
        return TPageEntry_Get(sprite.entries[static_cast<size_t>(index)].handle);
    };
    // Texture size in pixels, as the inverse of the texel size: a texel width of 1/1024 gives
    // 1024. False without a usable size, which also keeps the divisions by tw and th below valid.
    auto deviceSize = [](int32_t id, float* w, float* h) {
        const CTexture* t = Texture_Get(id);
        if (!t || t->texelWidth <= 0 || t->texelHeight <= 0) return false;
        *w = 1.0f / t->texelWidth;
        *h = 1.0f / t->texelHeight;
        return true;
    };
    float tw = 0, th = 0;
    // Gradients keep this address mode; only bitmap fills can change it below.
    uint32_t address = 1;
    int32_t id = -1;
    if (style.type == 2) {
        // The style's matrix takes shape coordinates into the gradient square, which then becomes
        // 0..1: -16384 gives 0, 0 gives 0.5 and 16384 gives 1.
        const VectorAffine base = Then(FromMatrix(style.matrix), GradientSquare());
        // A gradient without a page entry has a texture to itself, so 0..1 needs no further
        // mapping.
        if (style.pageEntry < 0) {
            id = style.texture;
            sink->uv = base;
        } else {
            const TPageEntry* e = pageEntry(style.pageEntry);
            if (!e) return false;
            id = e->textureId;
            if (!deviceSize(id, &tw, &th)) return false;
            // On a shared page, 0..1 is squeezed onto the entry's rectangle. For an entry at x =
            // 100, 257 wide, on a 1024 page, 1 lands at (256 + 100) / 1024. The width less one
            // ends the ramp on the last column instead of the neighbouring entry.
            sink->uv = Then(Then(base, Scale((static_cast<float>(e->width) - 1.0f) / tw,
                                             (static_cast<float>(e->height) - 1.0f) / th)),
                            Translate(static_cast<float>(e->x) / tw, static_cast<float>(e->y) / th));
        }
    } else if (style.type == 3) {
        if (style.bitmapItem < 0 || !sprite.vector ||
            static_cast<size_t>(style.bitmapItem) >= sprite.vector->items.size())
            return false;
        const VectorItem& bitmap = sprite.vector->items[static_cast<size_t>(style.bitmapItem)];
        if (bitmap.type != 2) return false;
        const VectorAffine base = FromMatrix(style.matrix);
        if (bitmap.pageEntry >= 0) {
            const TPageEntry* e = pageEntry(bitmap.pageEntry);
            if (!e || e->fullWidth == 0 || e->fullHeight == 0) return false;
            id = e->textureId;
            if (!deviceSize(id, &tw, &th)) return false;
            // The page may hold the bitmap at another size than its full one, and the fill matrix
            // speaks of full-size pixels. These ratios convert between the two.
            const float sx = static_cast<float>(e->width) / static_cast<float>(e->fullWidth);
            const float sy = static_cast<float>(e->height) / static_cast<float>(e->fullHeight);
            if (sx == 0 || sy == 0) return false;
            // Works out (pixel * sx + x) / tw. For a bitmap 200 wide stored as 100 at x = 40 on a
            // 1000 page, pixel 60 gives (60 + 80) * 0.5 / 1000 = 0.07.
            sink->uv = Then(Then(base, Translate(static_cast<float>(e->x) / sx, static_cast<float>(e->y) / sy)),
                            Scale(sx / tw, sy / th));
        } else {
            id = bitmap.texture;
            if (!deviceSize(id, &tw, &th)) return false;
            sink->uv = Then(base, Scale(1.0f / tw, 1.0f / th));
        }
        address = (style.kind == 0 || style.kind == 2) ? 0 : 1;
    } else {
        return false;
    }
    sink->texture = Texture_GetGRTexture(id);
    if (!sink->texture) return false;
    // These stay set after the call. DrawVectorFrame and Draw_Shape save the address modes
    // beforehand and put them back.
    GPUState().SetSamplerState(0, kSF_AddressU, address);
    GPUState().SetSamplerState(0, kSF_AddressV, address);
    return true;
}

}  // namespace

// The shift divides by 256, not 255, so a full component under a full tint comes out as 254.
void Vector_TintComponents(uint32_t c, const int32_t tint[4], int32_t out[4]) {
    for (int k = 0; k < 4; ++k) out[k] = (static_cast<int32_t>((c >> (8 * k)) & 0xFFu) * tint[k]) >> 8;
}

uint32_t Vector_ColourTerms(const int32_t v[4], const int32_t multiply[4], const int32_t add[4]) {
    uint32_t out = 0;
    // A multiply of 256 leaves v unchanged. Clamping comes before the byte is shifted into place,
    // so a sum cannot spill into the next component: v = 254, multiply 128 and add 200 make 127 +
    // 200 = 327, stored as 255.
    for (int k = 0; k < 4; ++k) out |= static_cast<uint32_t>(Clamp255(add[k] + ((multiply[k] * v[k]) >> 8))) << (8 * k);
    return out;
}

// Goes through the parts in stored order, fill before line, so a part's line lies over its own
// fill. A fill needs a valid style index and triangles, and so does a line; either may be absent.
int32_t Vector_DrawShape(const CSprite& sprite, const VectorItem& shape, const VectorAffine& m, float fringeScale,
                         bool antialias, const VectorTints& tints) {
    const float z = Graphics_GetDrawDepth();
    int32_t triangles = 0;
    for (const VectorSubshape& sub : shape.subshapes)
        for (const VectorPart& part : sub.parts) {
            if (part.fillStyle >= 0 && !part.fillTriangles.empty() &&
                static_cast<size_t>(part.fillStyle) < sub.fillStyles.size()) {
                if (part.fillVertices.size() / 2 > kVectorMaxPartVertices) {
                    Loader_DebugOutput("SWF subshape has too many verts!!\n");
                    // Leaves the whole part, so its line is not drawn either.
                    continue;
                }
                // Without anti-aliasing the fringe offsets are not used, so their number does not
                // matter.
                if (antialias && part.fillFringeOffsets.size() / 2 > kVectorMaxPartVertices) {
                    Loader_DebugOutput("SWF subshape has too many aa verts!!\n");
                    continue;
                }
                const VectorFillStyle& style = sub.fillStyles[static_cast<size_t>(part.fillStyle)];
                Sink sink;
                sink.z = z;
                // Type 1 is a plain colour: the sink keeps its null texture and the colour goes
                // into the vertices.
                bool draw = style.type == 1;
                int32_t v[4], w[4];
                if (style.type == 1) {
                    Vector_TintComponents(style.colour, tints.tint, v);
                    Vector_TintComponents(style.colour, tints.fringeTint, w);
                } else {
                    // Gradient and bitmap fills take the tints themselves.
                    draw = (style.type == 2 || style.type == 3) && FillTexture(sprite, style, &sink);
                    std::copy(tints.tint, tints.tint + 4, v);
                    std::copy(tints.fringeTint, tints.fringeTint + 4, w);
                }
                const uint32_t fill = Vector_ColourTerms(v, tints.multiply, tints.add);
                const uint32_t fringe = Vector_ColourTerms(w, tints.multiply, tints.fringeAdd);
                if (draw) {
                    // Must come before DrawPiece, which reads the transformed points from slot 0.
                    Transform(m, part.fillVertices.data(), part.fillVertices.size() / 2, 0);
                    const Piece piece{
                        &part.fillVertices, &part.fillTriangles, &part.fillFringeEdges, &part.fillFringeOffsets, 0, 1};
                    triangles += DrawPiece(sink, piece, m, antialias, fringeScale, fill, fringe);
                }
            }
            if (part.lineStyle >= 0 && !part.lineTriangles.empty() &&
                static_cast<size_t>(part.lineStyle) < sub.lineStyles.size()) {
                const uint32_t c = sub.lineStyles[static_cast<size_t>(part.lineStyle)];
                int32_t v[4], w[4];
                Vector_TintComponents(c, tints.tint, v);
                Vector_TintComponents(c, tints.fringeTint, w);
                // Lines are always plain colour, so this sink gets no texture.
                Sink sink;
                sink.z = z;
                Transform(m, part.lineVertices.data(), part.lineVertices.size() / 2, 2);
                const Piece piece{
                    &part.lineVertices, &part.lineTriangles, &part.lineFringeEdges, &part.lineFringeOffsets, 2, 3};
                triangles +=
                    DrawPiece(sink, piece, m, antialias, fringeScale, Vector_ColourTerms(v, tints.multiply, tints.add),
                              Vector_ColourTerms(w, tints.multiply, tints.fringeAdd));
            }
        }
    return triangles;
}

// Projects the shape's origin and its two unit vectors and measures how long the unit vectors come
// out on screen. The result turns a fringe offset in shape units into a roughly constant screen
// width, whatever the zoom.
float Vector_FringeScale(const float matrix[16]) {
    float world[16], view[16], projection[16], wv[16], wvp[16], full[16];
    GR_GetMatrix(kMatrixWorld, world);
    GR_GetMatrix(kMatrixView, view);
    GR_GetMatrix(kMatrixProjection, projection);
    Matrix_Multiply(wv, world, view);
    Matrix_Multiply(wvp, wv, projection);
    // Row vectors: the shape's own matrix acts first, then world, view and projection.
    Matrix_Multiply(full, matrix, wvp);
    int32_t viewport[4];
    GR_GetViewport(viewport);
    const float z = Graphics_GetDrawDepth();
    auto screen = [&](float x, float y, float* sx, float* sy) {
        const float px = x * full[0] + y * full[4] + z * full[8] + full[12];
        const float py = x * full[1] + y * full[5] + z * full[9] + full[13];
        float w = x * full[3] + y * full[7] + z * full[11] + full[15];
        // Avoids a division by zero for a point with no perspective depth.
        if (w == 0) w = 1;
        *sx = px / w * static_cast<float>(viewport[2]);
        *sy = py / w * static_cast<float>(viewport[3]);
    };
    float ox, oy, ax, ay, bx, by;
    screen(0, 0, &ox, &oy);
    screen(1, 0, &ax, &ay);
    screen(0, 1, &bx, &by);
    // Takes the longer axis, so under uneven scaling the fringe does not grow too wide in the
    // stretched direction.
    const float l = std::max(std::hypot(ax - ox, ay - oy), std::hypot(bx - ox, by - oy));
    // Clip space runs from -1 to 1, two units across the viewport, so the lengths above are twice
    // the pixel lengths. A unit vector of half a pixel gives l = 1, half = 0.5 and a scale of
    // twice the level.
    const float half = l * 0.5f;
    // A collapsed or non-finite matrix gives the bare level instead of an infinite scale.
    return Graphics_VectorAntialiasLevel() * (half > 0 && std::isfinite(half) ? 1.0f / half : 1.0f);
}
