/*
 * Builds one primitive at a time in a fixed vertex store, and makes ready-made shapes out of such
 * primitives. Begin resolves the texture and sets the split limit for the kind, the vertex calls
 * go through Add, which maps texture-page coordinates and splits a full store, and End hands the
 * result to the sink if one is set, otherwise to the vertex batch. One builder, reached through
 * B(), serves the vertex calls and the shapes alike, so a shape that draws drops a primitive still
 * being built. Begin must come before the vertices because it fixes kind, texture and count.
 */
#include "graphics/d3d/primitive_3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"

namespace {

// The primitive being built and where a recording sends the finished ones.
// Reset() leaves the values of process start: a primitive a game began and
// never ended is not the next run's.
struct PrimitiveBuilder {
    int32_t kind = 0;
    int32_t textureId = -1;
    // Borrowed, not owned. Begin sets it only when the texture has a positive size, so a non-null
    // page also means the two sizes below can be divided by.
    const TPageEntry* page = nullptr;
    float pageWidth = 1.0f, pageHeight = 1.0f;
    int32_t count = 0;
    // The count at which Add sends the store and restarts it.
    int32_t maximum = kPrimitive3DCapacity;
    Vertex3D vertices[kPrimitive3DCapacity] = {};
    // Begin leaves the sink alone: it stays across primitives until SetSink or Reset changes it.
    PrimitiveSink sink = nullptr;
    void* sinkContext = nullptr;

    void Reset() { *this = PrimitiveBuilder{}; }
};

PrimitiveBuilder& B() {
    static PrimitiveBuilder builder;
    return builder;
}

// Gives the vertex count at which a primitive is split. The split must fall between whole
// elements: 1000 vertices are 500 lines, while triangles stop at 999, which is 333 of them.
int32_t MaximumOf(int32_t kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
            return kPrimitive3DCapacity;
        case 4:
            return kPrimitive3DCapacity - 1;  // a whole number of triangles
        default:
            return 0;  // never drawn: the store never grows past one vertex
    }
}

// Makes room for one more vertex: a full store is sent as one primitive and
// restarted with what the kind needs to go on.
void Overflow() {
    PrimitiveBuilder& b = B();
    Vertex3D keep[2];
    int32_t kept = 0;
    if (b.count > 0) {
        // The last point of a line strip is also the start of its next segment.
        if (b.kind == 3) {
            keep[kept++] = b.vertices[b.count - 1];
        } else if (b.kind == 5 && b.count >= 2) {
            // A strip goes on from its last edge. It is split at 1000 vertices, after 998
            // triangles, so the next triangle has an even index in the old strip and in the new
            // one, and its winding is kept. An odd capacity would flip it.
            keep[kept++] = b.vertices[b.count - 2];
            keep[kept++] = b.vertices[b.count - 1];
        } else if (b.kind == 6 && b.count >= 2) {
            // A fan needs its centre again as well as the last rim vertex.
            keep[kept++] = b.vertices[0];
            keep[kept++] = b.vertices[b.count - 1];
        }
    }
    Primitive_End();
    // End leaves the count as it was, so it is zeroed here before the kept vertices go to the
    // front.
    b.count = 0;
    for (int32_t i = 0; i < kept; ++i) b.vertices[b.count++] = keep[i];
}

// The public vertex calls all end here. mapUV is true for those that take texture coordinates; the
// others store 0, 0 unmapped even when a page is set.
void Add(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float u, float v, bool mapUV) {
    PrimitiveBuilder& b = B();
    if (b.count >= b.maximum) Overflow();
    // Overflow leaves at most two vertices, so this is just the last bound on the array write
    // below.
    if (b.count >= kPrimitive3DCapacity) return;
    if (mapUV && b.page != nullptr) {
        // Turns 0..1 within the page entry into 0..1 within the whole texture. With x 64,
        // cropWidth 32 and a texture 256 wide, u 0.5 becomes (64 + 16) / 256 = 0.3125.
        u = (static_cast<float>(b.page->x) + static_cast<float>(b.page->cropWidth) * u) / b.pageWidth;
        v = (static_cast<float>(b.page->y) + static_cast<float>(b.page->cropHeight) * v) / b.pageHeight;
    }
    b.vertices[b.count++] = Vertex3D{x, y, z, nx, ny, nz, colour, u, v};
}

// The frame every shape draws in: the batch flushed around it and texture
// repeat on, so repeats above 1 tile the texture.
class ShapeFrame {
  public:
    ShapeFrame() : repeat_(Graphics_GetTextureRepeat()) {
        // Vertices queued earlier must go out before repeat changes, or they would be drawn with
        // the shape's setting.
        GR_Batch_Flush();
        Graphics_SetTextureRepeat(true);
    }
    ~ShapeFrame() {
        // The shape's own vertices must go out while repeat is still on; restoring first would
        // undo the tiling.
        GR_Batch_Flush();
        Graphics_SetTextureRepeat(repeat_);
    }
    // A copy would flush and restore a second time when destroyed.
    ShapeFrame(const ShapeFrame&) = delete;
    ShapeFrame& operator=(const ShapeFrame&) = delete;

  private:
    bool repeat_;
};

struct Ring {
    int32_t steps;
    // One more than the 128 steps allowed: the closing point repeats the first position so that it
    // can carry its own u.
    float c[129], s[129];
    float cx, cy, cz, rx, ry, rz;
};

// Fills the cosine and sine tables once and derives the centre and half extents from the box. The
// clamp keeps the loop inside the 129 entries and the divisions by steps away from zero.
void MakeRing(Ring& r, float x1, float y1, float z1, float x2, float y2, float z2, int32_t steps) {
    r.steps = std::clamp(steps, 3, 128);
    for (int32_t i = 0; i <= r.steps; ++i) {
        const float angle = 2.0f * 3.1415927f * static_cast<float>(i) / static_cast<float>(r.steps);
        r.c[i] = std::cos(angle);
        r.s[i] = std::sin(angle);
    }
    r.cx = (x1 + x2) / 2, r.cy = (y1 + y2) / 2, r.cz = (z1 + z2) / 2;
    // The radii keep their sign, so swapped corners mirror the ring.
    r.rx = (x2 - x1) / 2, r.ry = (y2 - y1) / 2, r.rz = (z2 - z1) / 2;
}

// Runs from 0 at the first point to hrepeat at the closing one. With 8 steps and hrepeat 2, point
// 4 gets 1.
float RingU(const Ring& r, int32_t i, float hrepeat) {
    return static_cast<float>(i) * hrepeat / static_cast<float>(r.steps);
}

// Walks the ring backwards, opposite to the cylinder's top fan, so that the cap faces down the z
// axis as its normal says.
void BottomFan(const Ring& r, float z1, int64_t texture) {
    Primitive_Begin(6, texture);
    Primitive_VertexNormalTexture(r.cx, r.cy, z1, 0, 0, -1, 0, 0);
    for (int32_t i = r.steps; i >= 0; --i)
        Primitive_VertexNormalTexture(r.cx + r.c[i] * r.rx, r.cy + r.s[i] * r.ry, z1, 0, 0, -1, 0, 0);
    Primitive_End();
}

// One quad as a triangle fan: corners {x, y, z, u, v} sharing one normal.
void QuadFan(int64_t texture, const float (&corners)[4][5], float nx, float ny, float nz) {
    // The fan makes triangles 0-1-2 and 0-2-3, so the corners must go round the quad in order.
    Primitive_Begin(6, texture);
    for (const float* c : corners) Primitive_VertexNormalTexture(c[0], c[1], c[2], nx, ny, nz, c[3], c[4]);
    Primitive_End();
}

}  // namespace

uint32_t Primitive_ExplicitColour(uint32_t colour, float alpha) {
    float a = alpha;
    // Written as a negated test so that a NaN alpha also becomes 0.
    if (!(a > 0.0f)) a = 0.0f;
    if (a > 1.0f) a = 1.0f;
    const auto alphaByte = static_cast<uint32_t>(a * 255.0f);
    // Alpha 0.5 gives 127.5, cut to 127, so colour 0x0000FE becomes 0x7F0000FF. Bit 0 belongs to
    // red, so the marker shifts red by one step at most.
    return ((colour | 1u) & 0xFFFFFFu) | (alphaByte << 24);
}

uint32_t Primitive_DrawColourWord() {
    // Rounds where the explicit word truncates: alpha 0.5 gives 128 here and 127 there.
    const auto alphaByte = static_cast<uint32_t>(std::lround(Draw_GetAlpha() * 255.0f));
    return (Draw_GetColour() & 0xFFFFFEu) | (std::min(alphaByte, 255u) << 24);
}

// The sink is looked up when a primitive ends, so one already begun goes wherever the sink points
// by then. The context is kept as a bare pointer and must stay valid while the sink is set.
void Primitive_SetSink(PrimitiveSink sink, void* context) {
    B().sink = sink;
    B().sinkContext = context;
}

void Primitive_Reset() { B().Reset(); }

void Primitive_Begin(int32_t kind, int64_t texture) {
    PrimitiveBuilder& b = B();
    b.count = 0;
    b.kind = kind;
    b.textureId = -1;
    b.page = nullptr;
    TextureRef ref;
    // A texture that does not resolve leaves textureId at -1, and the primitive is still built.
    if (texture != -1 && Texture_Resolve(texture, &ref)) {
        b.textureId = ref.textureId;
        if (ref.page != nullptr) {
            const GR_Texture* t = Texture_GetGRTexture(ref.textureId);
            // Without a positive size the page stays null and coordinates pass through unmapped,
            // which avoids dividing by zero.
            if (t != nullptr && t->width > 0 && t->height > 0) {
                b.page = ref.page;
                b.pageWidth = static_cast<float>(t->width);
                b.pageHeight = static_cast<float>(t->height);
            }
        }
    }
    b.maximum = MaximumOf(kind);
}

void Primitive_Vertex(float x, float y, float z) { Add(x, y, z, 0, 0, 0, Primitive_DrawColourWord(), 0, 0, false); }

void Primitive_VertexColour(float x, float y, float z, uint32_t colour, float alpha) {
    Add(x, y, z, 0, 0, 0, Primitive_ExplicitColour(colour, alpha), 0, 0, false);
}

void Primitive_VertexTexture(float x, float y, float z, float u, float v) {
    Add(x, y, z, 0, 0, 0, Primitive_DrawColourWord(), u, v, true);
}

void Primitive_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha) {
    Add(x, y, z, 0, 0, 0, Primitive_ExplicitColour(colour, alpha), u, v, true);
}

void Primitive_VertexNormal(float x, float y, float z, float nx, float ny, float nz) {
    Add(x, y, z, nx, ny, nz, Primitive_DrawColourWord(), 0, 0, false);
}

void Primitive_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                                  float alpha) {
    Add(x, y, z, nx, ny, nz, Primitive_ExplicitColour(colour, alpha), 0, 0, false);
}

void Primitive_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    Add(x, y, z, nx, ny, nz, Primitive_DrawColourWord(), u, v, true);
}

void Primitive_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                         uint32_t colour, float alpha) {
    Add(x, y, z, nx, ny, nz, Primitive_ExplicitColour(colour, alpha), u, v, true);
}

void Primitive_End() {
    PrimitiveBuilder& b = B();
    if (b.kind < 1 || b.kind > 6 || b.count <= 0) return;
    if (b.sink != nullptr) {
        // The sink gets the builder's own store, which later vertices overwrite, so it must copy
        // what it keeps. The texture is not passed on.
        b.sink(b.sinkContext, b.kind, b.count, b.vertices);
        return;
    }
    // The stride of 36 is the size of Vertex3D, which lets the vertices be copied in one block.
    void* room = GR_Batch_AllocVerts(b.kind, Texture_GetGRTexture(b.textureId), 36, b.count);
    // If the batch gives no room, the primitive is dropped.
    if (room != nullptr) std::memcpy(room, b.vertices, sizeof(Vertex3D) * static_cast<size_t>(b.count));
}

// Writes its 36 vertices straight into the store instead of going through Add. That relies on
// Begin having just emptied it and on 36 being below the triangle limit of 999, and it is why the
// page mapping is repeated here.
void Shape_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hr, float vr) {
    ShapeFrame frame;
    Primitive_Begin(4, texture);
    PrimitiveBuilder& b = B();
    const uint32_t colour = Primitive_DrawColourWord();
    struct Corner {
        float x, y, z, u, v;
    };
    struct Face {
        float nx, ny, nz;
        Corner p[4];
    };
    // With the first corner below the second on each axis, the points of a face go
    // counter-clockwise seen from the side its normal points to. Reordering them would turn the
    // face round.
    const Face faces[6] = {
        {0, 0, -1, {{x1, y1, z1, 0, 0}, {x1, y2, z1, 0, vr}, {x2, y2, z1, hr, vr}, {x2, y1, z1, hr, 0}}},
        {0, 0, 1, {{x1, y1, z2, 0, 0}, {x2, y1, z2, hr, 0}, {x2, y2, z2, hr, vr}, {x1, y2, z2, 0, vr}}},
        {0, 1, 0, {{x1, y2, z1, 0, 0}, {x1, y2, z2, 0, vr}, {x2, y2, z2, hr, vr}, {x2, y2, z1, hr, 0}}},
        {1, 0, 0, {{x2, y2, z1, 0, 0}, {x2, y2, z2, 0, vr}, {x2, y1, z2, hr, vr}, {x2, y1, z1, hr, 0}}},
        {0, -1, 0, {{x2, y1, z1, 0, 0}, {x2, y1, z2, 0, vr}, {x1, y1, z2, hr, vr}, {x1, y1, z1, hr, 0}}},
        {-1, 0, 0, {{x1, y1, z1, 0, 0}, {x1, y1, z2, 0, vr}, {x1, y2, z2, hr, vr}, {x1, y2, z1, hr, 0}}},
    };
    // Splits a face into triangles 0-1-2 and 2-3-0, both with the same winding.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    Vertex3D* out = b.vertices + b.count;
    for (const Face& f : faces)
        for (int k : kOrder) {
            const Corner& c = f.p[k];
            float u = c.u, v = c.v;
            if (b.page != nullptr) {
                u = (static_cast<float>(b.page->x) + static_cast<float>(b.page->cropWidth) * u) / b.pageWidth;
                v = (static_cast<float>(b.page->y) + static_cast<float>(b.page->cropHeight) * v) / b.pageHeight;
            }
            *out++ = Vertex3D{c.x, c.y, c.z, f.nx, f.ny, f.nz, colour, u, v};
        }
    // The direct writes did not count themselves; End would send nothing without this.
    b.count += 36;
    Primitive_End();
}

// Draws the top fan, the side strip and the bottom fan as separate primitives. Even at 128 steps
// the strip has 258 vertices, so it is not split.
void Shape_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                        float vrepeat, int32_t closed, int32_t steps) {
    ShapeFrame frame;
    Ring r;
    MakeRing(r, x1, y1, z1, x2, y2, z2, steps);
    if (closed == 1) {
        Primitive_Begin(6, texture);
        Primitive_VertexNormalTexture(r.cx, r.cy, z2, 0, 0, 1, 0, vrepeat);
        for (int32_t i = 0; i <= r.steps; ++i)
            Primitive_VertexNormalTexture(r.cx + r.c[i] * r.rx, r.cy + r.s[i] * r.ry, z2, 0, 0, 1, 0, vrepeat);
        Primitive_End();
    }
    Primitive_Begin(5, texture);
    for (int32_t i = 0; i <= r.steps; ++i) {
        const float px = r.cx + r.c[i] * r.rx, py = r.cy + r.s[i] * r.ry, u = RingU(r, i, hrepeat);
        // The side normals are the ring's cosine and sine, so neighbouring faces share them and
        // shade smoothly.
        Primitive_VertexNormalTexture(px, py, z2, r.c[i], r.s[i], 0, u, vrepeat);
        Primitive_VertexNormalTexture(px, py, z1, r.c[i], r.s[i], 0, u, 0);
    }
    Primitive_End();
    if (closed == 1) BottomFan(r, z1, texture);
}

// The side is a strip that alternates between the tip and the base ring, and there is just one
// cap, at z1.
void Shape_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                    float vrepeat, int32_t closed, int32_t steps) {
    ShapeFrame frame;
    Ring r;
    MakeRing(r, x1, y1, z1, x2, y2, z2, steps);
    Primitive_Begin(5, texture);
    for (int32_t i = 0; i <= r.steps; ++i) {
        const float u = RingU(r, i, hrepeat);
        // The tip is repeated for each step so that each copy can carry its own u. Every other
        // triangle of the strip has two corners at the tip and covers no area.
        Primitive_VertexNormalTexture(r.cx, r.cy, z2, 0, 0, 1, u, vrepeat);
        Primitive_VertexNormalTexture(r.cx + r.c[i] * r.rx, r.cy + r.s[i] * r.ry, z1, r.c[i], r.s[i], 0, u, 0);
    }
    Primitive_End();
    if (closed == 1) BottomFan(r, z1, texture);
}

// Stacks one strip per ring from the z2 pole to the z1 pole, with v running from 0 to vrepeat on
// the way.
void Shape_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                         float vrepeat, int32_t steps) {
    ShapeFrame frame;
    Ring r;
    MakeRing(r, x1, y1, z1, x2, y2, z2, steps);
    // Half as many rings as steps, rounded up: 24 steps give 12 rings and the minimum of 3 gives
    // 2, so fr is never zero.
    const int32_t rings = (r.steps + 1) / 2;
    const auto fr = static_cast<float>(rings);
    for (int32_t j = 0; j < rings; ++j) {
        // The lower edge of one ring uses the same expression as the upper edge of the next, so
        // they meet without a gap.
        const float a0 = static_cast<float>(j) * 3.1415927f / fr, a1 = static_cast<float>(j + 1) * 3.1415927f / fr;
        const float s0 = std::sin(a0), c0 = std::cos(a0), s1 = std::sin(a1), c1 = std::cos(a1);
        const float v0 = static_cast<float>(j) * vrepeat / fr, v1 = static_cast<float>(j + 1) * vrepeat / fr;
        Primitive_Begin(5, texture);
        for (int32_t i = 0; i <= r.steps; ++i) {
            const float u = RingU(r, i, hrepeat);
            Primitive_VertexNormalTexture(r.cx + s0 * r.rx * r.c[i], r.cy + s0 * r.ry * r.s[i], r.cz + c0 * r.rz,
                                          r.c[i] * s0, r.s[i] * s0, c0, u, v0);
            Primitive_VertexNormalTexture(r.cx + s1 * r.rx * r.c[i], r.cy + s1 * r.ry * r.s[i], r.cz + c1 * r.rz,
                                          r.c[i] * s1, r.s[i] * s1, c1, u, v1);
        }
        Primitive_End();
    }
}

void Shape_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                    float vrepeat) {
    ShapeFrame frame;
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Both ends at the same x and y leave no direction for a normal, so nothing is drawn; the
    // frame still restores repeat on the way out.
    if (length == 0.0f) return;
    const float corners[4][5] = {
        {x1, y1, z1, 0, 0}, {x2, y2, z1, hrepeat, 0}, {x2, y2, z2, hrepeat, vrepeat}, {x1, y1, z2, 0, vrepeat}};
    // The normal is the wall's direction turned a quarter in the x-y plane: from (0, 0) to (10, 0)
    // it is (0, -1, 0).
    QuadFan(texture, corners, dy / length, -dx / length, 0);
}

// The height changes along x alone, from z1 at x1 to z2 at x2, so unequal heights give a ramp.
void Shape_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat) {
    ShapeFrame frame;
    const float dx = x2 - x1, dz = z2 - z1;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length == 0.0f) return;
    const float corners[4][5] = {
        {x1, y1, z1, 0, 0}, {x1, y2, z1, 0, vrepeat}, {x2, y2, z2, hrepeat, vrepeat}, {x2, y1, z2, hrepeat, 0}};
    // A level floor with x2 above x1 gets (0, 0, 1); dx 3 and dz 4 give length 5 and (-0.8, 0,
    // 0.6).
    QuadFan(texture, corners, -dz / length, 0, dx / length);
}
