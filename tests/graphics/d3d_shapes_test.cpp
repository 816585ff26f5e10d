// 3D primitives and shapes as the vertices they hand on: vertex counts and
// winding of every shape, the colour marker, page-entry uvs, primitives sent
// in parts, and recordings (list conversion, growth, re-colouring, and a
// recorded model drawing the same pixels as the shapes drawn directly).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/backend.h"
#include "graphics/d3d/model_3d.h"
#include "graphics/d3d/primitive_3d.h"
#include "graphics/d3d/recorder.h"
#include "graphics/device_env.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"

namespace {

struct Sent {
    int32_t kind;
    std::vector<Vertex3D> vertices;
};

// Collects the primitives the builder finishes while it lives.
class Capture {
  public:
    // Registers this object's address with the builder, which is why copying is barred: a copy's
    // destructor would remove the sink while the original still collects.
    Capture() { Primitive_SetSink(Collect, this); }
    ~Capture() { Primitive_SetSink(nullptr, nullptr); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<Sent> sent;

  private:
    // The sink is a plain function with a user pointer, so the object travels through self. The
    // vertices are copied so they can be examined after the primitive is over.
    static void Collect(void* self, int32_t kind, int32_t count, const Vertex3D* v) {
        static_cast<Capture*>(self)->sent.push_back({kind, std::vector<Vertex3D>(v, v + count)});
    }
};

class ShapesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Draw_SetColour(0x336699);
        Draw_SetAlpha(1.0);
    }
};

// cross(b - a, c - a) . n, and the length of the cross product.
float Facing(const Vertex3D& a, const Vertex3D& b, const Vertex3D& c, float* area) {
    // The sign of the result says whether the winding agrees with the three normals; their sum
    // serves as well as their average. The length written to area is twice the triangle's area,
    // which is enough to spot empty ones.
    const float e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const float n[3] = {a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
    const float x[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    *area = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    return x[0] * n[0] + x[1] * n[1] + x[2] * n[2];
}

// Every triangle of a recording that has an area faces the way its normals
// point (the poles of ellipsoids and the apex of cones give empty ones).
void ExpectTrianglesFaceTheirNormals(const GraphicsRecorder& r) {
    // Counting the checked triangles keeps the test from passing on a recording that is empty or
    // has only triangles without area.
    int faced = 0;
    for (int32_t i = 0; i + 2 < r.triangles.count; i += 3) {
        const Vertex3D* t = r.triangles.data.get() + i;
        float area = 0;
        const float facing = Facing(t[0], t[1], t[2], &area);
        if (area < 1e-3f) continue;
        EXPECT_GT(facing, 0.0f) << "triangle " << i / 3;
        ++faced;
    }
    EXPECT_GT(faced, 0);
}

TEST_F(ShapesTest, EachShapeSendsItsPrimitivesWithTheirVertexCounts) {
    struct Case {
        const char* name;
        void (*draw)();
        // Kind 4 is a triangle list, 5 a strip, 6 a fan. For cylinders, n steps give a strip of (n
        // + 1) x 2 and a cap of n + 2. Two steps are raised to 3, giving 8 and 5; 500 are lowered
        // to 128, giving 258. A block is 6 faces x 2 triangles x 3 = 36.
        std::vector<std::pair<int32_t, size_t>> expected;  // kind, vertex count
    } cases[] = {
        {"block", [] { Shape_DrawBlock(0, 0, 0, 10, 20, 30, -1, 1, 1); }, {{4, 36}}},
        {"closed cylinder, 2 steps give 3",
         [] { Shape_DrawCylinder(0, 0, 0, 10, 10, 10, -1, 1, 1, 1, 2); },
         {{6, 5}, {5, 8}, {6, 5}}},
        {"open cylinder, 500 steps give 128",
         [] { Shape_DrawCylinder(0, 0, 0, 10, 10, 10, -1, 1, 1, 0, 500); },
         {{5, 258}}},
        {"closed value 2 draws no caps", [] { Shape_DrawCylinder(0, 0, 0, 10, 10, 10, -1, 1, 1, 2, 4); }, {{5, 10}}},
        {"closed cone", [] { Shape_DrawCone(0, 0, 0, 10, 10, 10, -1, 1, 1, 1, 8); }, {{5, 18}, {6, 10}}},
        {"ellipsoid of 5 steps: 3 rings",
         [] { Shape_DrawEllipsoid(0, 0, 0, 10, 10, 10, -1, 1, 1, 5); },
         {{5, 12}, {5, 12}, {5, 12}}},
        {"wall", [] { Shape_DrawWall(0, 0, 0, 10, 0, 10, -1, 1, 1); }, {{6, 4}}},
        {"wall of no length", [] { Shape_DrawWall(5, 5, 0, 5, 5, 10, -1, 1, 1); }, {}},
        {"floor", [] { Shape_DrawFloor(0, 0, 0, 10, 10, 0, -1, 1, 1); }, {{6, 4}}},
        {"floor of no length", [] { Shape_DrawFloor(5, 0, 3, 5, 10, 3, -1, 1, 1); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Capture capture;
        c.draw();
        ASSERT_EQ(capture.sent.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(capture.sent[i].kind, c.expected[i].first) << i;
            EXPECT_EQ(capture.sent[i].vertices.size(), c.expected[i].second) << i;
        }
    }
}

TEST_F(ShapesTest, RecordedShapesFaceOutwards) {
    const struct {
        const char* name;
        void (*draw)();
    } shapes[] = {
        {"block", [] { Shape_DrawBlock(-5, -6, -7, 5, 6, 7, -1, 2, 3); }},
        {"cylinder", [] { Shape_DrawCylinder(-5, -6, -7, 5, 6, 7, -1, 1, 1, 1, 12); }},
        {"cone", [] { Shape_DrawCone(-5, -6, -7, 5, 6, 7, -1, 1, 1, 1, 12); }},
        {"ellipsoid", [] { Shape_DrawEllipsoid(-5, -6, -7, 5, 6, 7, -1, 1, 1, 12); }},
        {"wall", [] { Shape_DrawWall(0, 0, 0, 10, 5, 10, -1, 1, 1); }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // Recording turns strips and fans into one triangle list, so a single check can walk all
        // shapes three vertices at a time. Stop comes before the list is read.
        GraphicsRecorder r;
        r.Start();
        shape.draw();
        GraphicsRecorder::Stop();
        ExpectTrianglesFaceTheirNormals(r);
    }
}

TEST_F(ShapesTest, BlockFacesCarryTheirNormalsAndRepeats) {
    Capture capture;
    Shape_DrawBlock(1, 2, 3, 4, 5, 6, -1, 2, 3);
    ASSERT_EQ(capture.sent.size(), 1u);
    const std::vector<Vertex3D>& v = capture.sent[0].vertices;
    // Face 1: P0 P1 P2 P2 P3 P0 at z1 with normal (0, 0, -1).
    EXPECT_EQ(v[0].x, 1.0f);
    EXPECT_EQ(v[0].y, 2.0f);
    EXPECT_EQ(v[0].z, 3.0f);
    EXPECT_EQ(v[2].u, 2.0f);
    EXPECT_EQ(v[2].v, 3.0f);
    EXPECT_EQ(v[5].x, v[0].x);
    EXPECT_EQ(v[0].nz, -1.0f);
    // Face 4 starts at (x2, y2, z1) with normal (1, 0, 0).
    EXPECT_EQ(v[18].x, 4.0f);
    // Six vertices a face put the start of the fourth face at 3 x 6 = 18.
    EXPECT_EQ(v[18].nx, 1.0f);
    // The draw colour is stored with its lowest bit cleared, 0x336699 to 0x336698, which tells it
    // from an explicit colour, whose lowest bit is set.
    for (const Vertex3D& vertex : v) EXPECT_EQ(vertex.colour, 0xFF336698u);
}

TEST_F(ShapesTest, ColourWordsMarkExplicitColours) {
    EXPECT_EQ(Primitive_ExplicitColour(0, 1.0f), 0xFF000001u);
    // Alpha is held to 0..1, so 1.5 gives FF and -1 below gives 00; a half gives 0.5 x 255 =
    // 127.5, cut to 127 or 7F. The lowest colour bit is set each time, here 56 to 57.
    EXPECT_EQ(Primitive_ExplicitColour(0x123456, 1.5f), 0xFF123457u);
    EXPECT_EQ(Primitive_ExplicitColour(0x123456, -1.0f), 0x00123457u);
    EXPECT_EQ(Primitive_ExplicitColour(0xFFFFFF, 0.5f), 0x7FFFFFFFu);
    Draw_SetColour(0xFFFFFF);
    Draw_SetAlpha(0.5);
    EXPECT_EQ(Primitive_DrawColourWord() & 0x00FFFFFFu, 0xFFFFFEu);
}

TEST_F(ShapesTest, LongPrimitivesGoOutInPartsThatKeepTheirShape) {
    struct Case {
        int32_t kind, vertices;
        // A list breaks at 999, a whole number of triangles. A strip repeats its last two
        // vertices, so 1 left over gives 3; a fan repeats the first and the last, so 2 left over
        // give 4; a line strip repeats its last one.
        std::vector<size_t> parts;
        // The parts must add up to the unbroken shape: the strip gives 998 + 1 = 999 triangles,
        // equal to 1001 - 2, and the fan 998 + 2 = 1000.
        size_t triangles;  // after conversion to a list
    } cases[] = {
        {4, 1000, {999, 1}, 333},
        {5, 1001, {1000, 3}, 999},
        {6, 1002, {1000, 4}, 1000},
        {3, 1001, {1000, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Capture capture;
        Primitive_Begin(c.kind, -1);
        for (int32_t i = 0; i < c.vertices; ++i) Primitive_Vertex(static_cast<float>(i), static_cast<float>(i % 2), 0);
        Primitive_End();
        ASSERT_EQ(capture.sent.size(), c.parts.size());
        GraphicsRecorder r;
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(capture.sent[i].vertices.size(), c.parts[i]);
            r.Record(capture.sent[i].kind, static_cast<int32_t>(capture.sent[i].vertices.size()),
                     capture.sent[i].vertices.data());
        }
        EXPECT_EQ(static_cast<size_t>(r.triangles.count / 3), c.triangles);
    }
    // The fan's carried-over part starts with the first vertex.
    Capture capture;
    Primitive_Begin(6, -1);
    for (int i = 0; i < 1002; ++i) Primitive_Vertex(static_cast<float>(i), 0, 0);
    Primitive_End();
    EXPECT_EQ(capture.sent[1].vertices[0].x, 0.0f);
    // Index 999 is the last vertex of the first part, repeated after the first vertex so that the
    // next triangle joins on.
    EXPECT_EQ(capture.sent[1].vertices[1].x, 999.0f);
}

TEST_F(ShapesTest, KindsOutsideOneToSixAreNeverSentAndNeverOverrun) {
    Capture capture;
    for (int32_t kind : {0, 7, -3}) {
        Primitive_Begin(kind, -1);
        // 3000 vertices are well past the largest part of 1000, so vertices of an unknown kind
        // must not pile up in storage of that size.
        for (int i = 0; i < 3000; ++i) Primitive_Vertex(0, 0, 0);
        Primitive_End();
    }
    EXPECT_TRUE(capture.sent.empty());
}

TEST(Recorder, ListsAreMadeFromStripsAndFansKeepingFacing) {
    Vertex3D v[5] = {};
    for (int i = 0; i < 5; ++i) v[i].x = static_cast<float>(i);  // P Q R S T
    auto xs = [](const RecorderList& l) {
        std::vector<float> out;
        for (int32_t i = 0; i < l.count; ++i) out.push_back(l.data[i].x);
        return out;
    };
    GraphicsRecorder r;
    r.Record(3, 4, v);
    EXPECT_EQ(xs(r.lines), (std::vector<float>{0, 1, 1, 2, 2, 3}));
    r.Record(5, 5, v);
    // The second triangle is written 3, 2, 1 and not 1, 2, 3, because every other triangle of a
    // strip winds the other way and must be turned round to face like the rest.
    EXPECT_EQ(xs(r.triangles), (std::vector<float>{0, 1, 2, 3, 2, 1, 2, 3, 4}));
    GraphicsRecorder fan;
    fan.Record(6, 5, v);
    EXPECT_EQ(xs(fan.triangles), (std::vector<float>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    // Too short for one element: nothing.
    GraphicsRecorder shortOnes;
    shortOnes.Record(3, 1, v);
    shortOnes.Record(5, 2, v);
    shortOnes.Record(6, 2, v);
    EXPECT_EQ(shortOnes.lines.count + shortOnes.triangles.count, 0);
    shortOnes.Record(1, 2, v);
    EXPECT_EQ(shortOnes.points.count, 2);
}

TEST(Recorder, ReserveDoublesFromTheFirstRequest) {
    RecorderList list;
    GraphicsRecorder_Reserve(list, 5);
    EXPECT_EQ(list.capacity, 5);
    // Reserve adds to the count and doubles the capacity until it fits: 5 + 3 = 8 needs 10, and 8
    // + 20 = 28 goes from 10 through 20 to 40.
    GraphicsRecorder_Reserve(list, 3);
    EXPECT_EQ(list.capacity, 10);
    GraphicsRecorder_Reserve(list, 20);
    EXPECT_EQ(list.capacity, 40);
    EXPECT_EQ(list.count, 28);
    EXPECT_EQ(GraphicsRecorder_Reserve(list, 0), nullptr);
    EXPECT_EQ(list.count, 28);
}

TEST(Recorder, RecolourChangesOnlyDrawColouredVertices) {
    Vertex3D v[3] = {};
    v[0].colour = 0xFF000010u;  // draw colour
    v[1].colour = 0xFF000011u;  // explicit colour that looks like it
    v[2].colour = 0xFF000010u;
    GraphicsRecorder r;
    // This is the draw colour the recording was made with. The second vertex differs from it only
    // in the lowest bit, which marks it as explicit, and so keeps its colour.
    r.recordedColour = 0xFF000010u;
    r.Record(4, 3, v);
    r.Recolour(0x80FFFFFFu);
    EXPECT_EQ(r.triangles.data[0].colour, 0x80FFFFFEu);
    EXPECT_EQ(r.triangles.data[1].colour, 0xFF000011u);
    EXPECT_EQ(r.triangles.data[2].colour, 0x80FFFFFEu);
    EXPECT_EQ(r.recordedColour, 0x80FFFFFEu);
}

class ModelDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gfxtest::DeviceReady());
        Model3D_FreeAll();
        Draw_SetAlpha(1.0);
    }
    void TearDown() override {
        gfxtest::UnbindTarget();
        Model3D_FreeAll();
        Graphics_Set3DMode(false);
        Transform_SetIdentity();
    }

    // The batch is flushed before the pixels are read, since vertices may still wait in it, and
    // the read comes before the target is unbound. draw is a plain function pointer, so the
    // lambdas passed in can't capture.
    std::vector<uint8_t> Draw(void (*draw)()) {
        auto target = gfxtest::BindTarget(32, 32);
        Graphics_Set3DMode(true);
        GR_Clear(0xFF000000u, 1.0f, 0, 7);
        draw();
        GR_Batch_Flush();
        Graphics_Set3DMode(false);
        std::vector<uint8_t> pixels = GR_Texture_ReadPixels(target.get(), 0, 0, 32, 32);
        gfxtest::UnbindTarget();
        return pixels;
    }

    static int32_t MakeModel() {
        const int32_t id = Model3D_Create();
        ModelCommand block;
        block.kind = 10;
        // This block and the triangle's corners lie 2 left and 1 up from the directly drawn ones;
        // Model3D_Draw is given the offset (2, 1, 0) to bring them together, as 4, 4 to 6, 5.
        const float b[8] = {4, 4, -4, 20, 14, 4, 1, 1};
        for (int i = 0; i < 8; ++i) block.SetFloat(i, b[i]);
        Model3D_AddCommand(id, block);
        ModelCommand begin, vertex, end;
        begin.kind = 0;
        begin.SetFloat(0, 4);
        Model3D_AddCommand(id, begin);
        vertex.kind = 3;
        const float corners[3][2] = {{2, 28}, {30, 28}, {16, 18}};
        for (const auto& c : corners) {
            vertex.SetFloat(0, c[0]);
            vertex.SetFloat(1, c[1]);
            vertex.SetFloat(2, 0);
            vertex.SetInt(3, 0x00FF00);
            vertex.SetFloat(4, 1);
            Model3D_AddCommand(id, vertex);
        }
        end.kind = 1;
        Model3D_AddCommand(id, end);
        return id;
    }
};

TEST_F(ModelDrawTest, RecordingDrawsWhatTheCommandsDrawAndIsReusedPerTexture) {
    Draw_SetColour(0x0000FF);
    const std::vector<uint8_t> direct = Draw([] {
        Shape_DrawBlock(6, 5, -4, 22, 15, 4, -1, 1, 1);
        Primitive_Begin(4, -1);
        Primitive_VertexColour(4, 29, 0, 0x00FF00, 1);
        Primitive_VertexColour(32, 29, 0, 0x00FF00, 1);
        Primitive_VertexColour(18, 19, 0, 0x00FF00, 1);
        Primitive_End();
    });
    // Static, so the captureless lambdas below can reach it.
    static int32_t id;
    id = MakeModel();
    const std::vector<uint8_t> first = Draw([] { Model3D_Draw(id, 2, 1, 0, -1); });
    const std::vector<uint8_t> second = Draw([] { Model3D_Draw(id, 2, 1, 0, -1); });
    EXPECT_EQ(first, direct);
    EXPECT_EQ(second, direct);
    EXPECT_EQ(Model3D_Get(id)->RecordingCount(), 1);
    // A new draw colour re-colours only the block; the explicit green stays.
    Draw_SetColour(0xFF0000);
    const std::vector<uint8_t> recoloured = Draw([] { Model3D_Draw(id, 2, 1, 0, -1); });
    // Byte offsets of two pixels in a 32-wide image with 4 bytes each: (12, 8) lies in the block,
    // which covers x 6 to 22 and y 5 to 15, and (16, 27) in the triangle.
    const size_t block = (8 * 32 + 12) * 4, triangle = (27 * 32 + 16) * 4;
    EXPECT_EQ(recoloured[block + 2], 255);
    EXPECT_EQ(recoloured[block + 0], 0);
    EXPECT_EQ(recoloured[triangle + 1], 255);
    EXPECT_EQ(recoloured[triangle + 2], 0);
    // Another texture value gives a second recording.
    const int32_t texture = Texture_CreateBlank(4, 4, false, false, 0);
    ASSERT_GE(texture, 0);
    static int32_t tex;
    tex = texture;
    Draw([] { Model3D_Draw(id, 0, 0, 0, tex); });
    EXPECT_EQ(Model3D_Get(id)->RecordingCount(), 2);
    // After the texture is freed, a draw with it records again instead of
    // drawing with the freed texture.
    Texture_Free(texture);
    Draw([] { Model3D_Draw(id, 0, 0, 0, tex); });
    // The count stays 2 because the stale recording is replaced, and the new one holds no texture.
    EXPECT_EQ(Model3D_Get(id)->RecordingCount(), 2);
    EXPECT_EQ(Model3D_Get(id)->Recording(1)->texture, nullptr);
}

}  // namespace
