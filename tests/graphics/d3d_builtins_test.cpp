// The 3D family through its registered built-ins: registration order and
// counts, matrix building and multiplication, matrix_get reading the
// matrices as set, the bounded matrix stack and argument checks, the
// frustum, the GPU state map round trip and the state stack, the blend
// getters and setters, and lights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ds/ds_helpers.h"
#include "ds/ds_test_util.h"
#include "ds/ds_tables.h"
#include "graphics/backend.h"
#include "graphics/d3d/d3d_lights.h"
#include "graphics/d3d/matrix_stack.h"
#include "graphics/d3d/three_d_functions.h"
#include "graphics/device_env.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "platform/matrix.h"
#include "support/builtin_table.h"
#include "values/value.h"
#include "vm/errors.h"

namespace {

// An argument list of reals and arrays of reals.
class Args {
  public:
    Args() = default;
    // Copying is barred because the destructor releases each held value; two lists sharing the
    // same array would release it twice.
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;
    ~Args() {
        for (KXValue& v : values_) KXValue_Release(&v);
    }
    Args& Real(double d) {
        values_.emplace_back();
        KXValue_SetReal(&values_.back(), d);
        return *this;
    }
    Args& Array(const std::vector<double>& elements) {
        values_.emplace_back();
        KXValue& v = values_.back();
        // The value is made a plain real before its kind is switched, and the array is created
        // before elements are stored, since SetElement works through this same value.
        KXValue_SetReal(&v, 0);
        v.kind = VALUE_ARRAY;
        v.pRefArray = RefCountedArray_Create(&v);
        for (size_t i = 0; i < elements.size(); ++i) {
            KXValue e{};
            KXValue_SetReal(&e, elements[i]);
            RefCountedArray_SetElement(&v, &e, static_cast<int32_t>(i));
        }
        return *this;
    }
    int Count() const { return static_cast<int>(values_.size()); }
    KXValue* Data() { return values_.data(); }

  private:
    std::vector<KXValue> values_;
};

// The result of one call: a real, or the first row of an array.
struct Answer {
    double real = 0;
    std::vector<double> array;
};

// Each test starts from a table that holds only the 3D family, so lookups by name and the count of
// built-ins don't depend on which tests ran before.
class ThreeDFamily : public ::testing::Test {
  protected:
    void SetUp() override {
        values_.reserve(32);
        BuiltinFunction_FreeTable();
        Init3DFunctions();
    }
    void TearDown() override { BuiltinFunction_FreeTable(); }

    // Goes from name to index to handler, calls it and copies the answer out. A missing handler is
    // reported with EXPECT, since ASSERT can't be used in a function that returns a value, and an
    // empty Answer comes back.
    static Answer Call(const char* name, Args& args) {
        const BuiltinHandler h = BuiltinFunction_GetHandler(BuiltinFunction_Find(name));
        EXPECT_NE(h, nullptr) << name;
        Answer answer;
        if (!h) return answer;
        KXValue result{};
        KXValue_SetReal(&result, 0);
        h(&result, nullptr, nullptr, args.Count(), args.Data());
        if (KXValue_Kind(&result) == VALUE_ARRAY) {
            // Only row 0 is read, and each element's val is taken as a real without looking at its
            // kind. The copy must be done before the release below, which gives up the array.
            const RefCountedArrayRow& row = result.pRefArray->pArray[0];
            for (int32_t i = 0; i < row.length; ++i) answer.array.push_back(row.pArray[i].val);
        } else {
            answer.real = result.val;
        }
        KXValue_Release(&result);
        return answer;
    }
    static Answer Call(const char* name) {
        Args none;
        return Call(name, none);
    }

    std::vector<int> values_;
};

std::vector<double> AsDoubles(const float m[16]) { return std::vector<double>(m, m + 16); }

// A size mismatch leaves this helper at once, so want[i] stays in range, but the calling test
// carries on.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "element " << i;
}

TEST_F(ThreeDFamily, RegistersItsWholeTableInOrder) {
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("3d");
    EXPECT_EQ(names.size(), 193u);
    EXPECT_EQ(BuiltinFunction_Count(), 193);
    EXPECT_EQ(BuiltinFunction_GetHandler(BuiltinFunction_Find("d3d_vertex_colour")),
              BuiltinFunction_GetHandler(BuiltinFunction_Find("d3d_vertex_color")));
    EXPECT_EQ(BuiltinFunction_GetHandler(BuiltinFunction_Find("draw_light_enable")),
              BuiltinFunction_GetHandler(BuiltinFunction_Find("d3d_light_enable")));
}

TEST_F(ThreeDFamily, MatrixBuildAndMultiplyAgainstHandWorkedValues) {
    Args rotate;
    // Arguments go position, rotation, scale in threes; only the sixth, the z angle in degrees, is
    // not neutral here. Row 0 of the result, (0, -1, 0), is where the x axis ends up, so 90
    // degrees turns (1, 0) to (0, -1).
    rotate.Real(0).Real(0).Real(0).Real(0).Real(0).Real(90).Real(1).Real(1).Real(1);
    const std::vector<double> z90 = Call("matrix_build", rotate).array;
    ExpectNear(z90, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    float rz[16];
    Matrix_RotationZ(rz, 90);
    ExpectNear(z90, AsDoubles(rz));
    Args built;
    built.Real(5).Real(6).Real(7).Real(0).Real(0).Real(0).Real(2).Real(3).Real(4);
    ExpectNear(Call("matrix_build", built).array, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1});
    // a x b applies a first: scale by 2, then move by (1, 2, 3).
    Args product;
    product.Array({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1})
        .Array({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    const std::vector<double> m = Call("matrix_multiply", product).array;
    ExpectNear(m, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
    Args point;
    // (1, 1, 1) doubles to (2, 2, 2), then the move by (1, 2, 3) gives (3, 4, 5).
    point.Array(m).Real(1).Real(1).Real(1);
    ExpectNear(Call("matrix_transform_vertex", point).array, {3, 4, 5});
}

TEST_F(ThreeDFamily, MatrixGetReadsTheMatricesAsSetWhateverTheTarget) {
    ASSERT_TRUE(gfxtest::DeviceReady());
    auto target = gfxtest::BindTarget(8, 8);  // a texture target: the device flips y
    Args ortho;
    ortho.Real(640).Real(480).Real(1).Real(32000);
    const std::vector<double> projection = Call("matrix_build_projection_ortho", ortho).array;
    Args set;
    set.Real(kMatrixProjection).Array(projection);
    Call("matrix_set", set);
    Args get;
    get.Real(kMatrixProjection);
    // The match is exact, without a tolerance, because the matrix has to come back as it was set.
    // A getter that returned a y-flipped copy would have element 5 with the opposite sign.
    EXPECT_EQ(Call("matrix_get", get).array, projection);
    EXPECT_NEAR(projection[0], 2.0 / 640, 1e-9);
    EXPECT_NEAR(projection[5], 2.0 / 480, 1e-9);
    gfxtest::UnbindTarget();
    ErrorCapture errors;
    for (double bad : {3.0, -1.0}) {
        Args wrong;
        wrong.Real(bad);
        Call("matrix_get", wrong);
    }
    EXPECT_TRUE(errors.saw("Illegal matrix type"));
}

TEST_F(ThreeDFamily, MatrixArgumentsAreCheckedBeforeTheyAreRead) {
    ErrorCapture errors;
    struct Case {
        const char* name;
        void (*fill)(Args&);
        const char* message;
    } cases[] = {
        {"matrix_set", [](Args& a) { a.Real(0); }, "Illegal argument count or type"},
        {"matrix_set", [](Args& a) { a.Real(0).Real(5); }, "Illegal matrix"},
        {"matrix_set",
         [](Args& a) {
             a.Real(0).Array({1, 2, 3});
         },
         "Illegal matrix"},
        {"matrix_transform_vertex",
         [](Args& a) {
             a.Array({1, 0, 0}).Real(1).Real(2).Real(3);
         },
         "Illegal matrix"},
        {"matrix_transform_vertex", [](Args& a) { a.Real(1).Real(1).Real(2).Real(3); }, "Illegal argument type"},
        {"matrix_transform_vertex", [](Args& a) { a.Array({}); }, "Illegal argument count or type"},
        {"matrix_multiply", [](Args& a) { a.Array({1}); }, "Illegal argument count expected 2 got 1"},
        {"matrix_stack_push", [](Args& a) { a.Array(std::vector<double>(16, 0)).Array(std::vector<double>(16, 0)); },
         "matrix_stack_push() - argument must be matrix"},
        {"matrix_stack_push", [](Args& a) { a.Real(3); }, "matrix_stack_push() - argument must be matrix"},
        {"matrix_stack_push",
         [](Args& a) {
             a.Array({1, 2});
         },
         "matrix_stack_multiply() - matrix not valid"},
        {"matrix_stack_set", [](Args& a) { a.Real(3); }, "matrix_stack_set() - expects matrix"},
        {"matrix_build_projection_perspective", [](Args& a) { a.Real(0).Real(1).Real(1).Real(10); },
         "can't have width or height of zero"},
    };
    // Starting empty makes the depth check in the loop meaningful: a rejected push that still
    // added an entry would show as depth 1.
    MatrixStack_Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The captured lines are shared between cases, and several cases in a row expect the same
        // text, so an old line must not satisfy the next check.
        ErrorCapture::lines().clear();
        Error_State().aborting = false;  // each case reports afresh
        Args args;
        c.fill(args);
        Call(c.name, args);
        EXPECT_TRUE(errors.saw(c.message)) << c.message;
        EXPECT_EQ(MatrixStack_Depth(), 0u);
    }
}

TEST_F(ThreeDFamily, MatrixStackHoldsFiftyOneEntries) {
    MatrixStack_Clear();
    ExpectNear(Call("matrix_stack_top").array, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(Call("matrix_stack_is_empty").real, 1.0);
    // matrix x top: the pushed matrix applies before what is on the stack.
    const std::vector<double> move = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    const std::vector<double> scale = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    Args first, second;
    first.Array(move);
    Call("matrix_stack_push", first);
    ExpectNear(Call("matrix_stack_top").array, move);
    second.Array(scale);
    // The new top is scale x move, so a point is scaled first and then moved: the 10 stays 10.
    // With the factors swapped it would read 20.
    Call("matrix_stack_push", second);
    ExpectNear(Call("matrix_stack_top").array, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1});
    MatrixStack_Clear();
    ErrorCapture errors;
    // Fifty pushes without an argument fit on top of the base entry, which makes the 51 entries;
    // depth counts only the pushes and reads 50.
    for (int i = 0; i < 50; ++i) Call("matrix_stack_push");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(MatrixStack_Depth(), 50u);
    Call("matrix_stack_push");
    EXPECT_TRUE(errors.saw("matrix_stack_push() - stack is full"));
    EXPECT_EQ(MatrixStack_Depth(), 50u);
    // Ten more pops than pushes: the depth must stop at 0 and not wrap around below it, as an
    // unsigned count would.
    for (int i = 0; i < 60; ++i) Call("matrix_stack_pop");
    EXPECT_EQ(MatrixStack_Depth(), 0u);
    // Popping at the base makes the base the identity again.
    Args set;
    set.Array(scale);
    Call("matrix_stack_set", set);
    Call("matrix_stack_pop");
    ExpectNear(Call("matrix_stack_top").array, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST_F(ThreeDFamily, FrustumPlanesAndSphereTest) {
    Frustum_Reset();
    Args probe;
    probe.Real(1e6).Real(-1e6).Real(5).Real(0);
    EXPECT_EQ(Call("frustum_test_sphere", probe).real, 1.0);  // before any build
    float view[16], projection[16];
    // With an identity view the 640 x 480 box is centred on the origin, so x runs from -320 to 320
    // and z from 1 to 32000.
    Matrix_Identity(view);
    Matrix_Ortho(projection, 640, 480, 1, 32000);
    Frustum_Build(view, projection);
    float left[4];
    Frustum_Plane(0, left);
    // Plane 0 is x + 320 >= 0: a normal of (1, 0, 0) pointing into the box and a distance of 320.
    EXPECT_NEAR(left[0], 1, 1e-5);
    EXPECT_NEAR(left[1], 0, 1e-5);
    EXPECT_NEAR(left[2], 0, 1e-5);
    EXPECT_NEAR(left[3], 320, 1e-3);
    // At x = -322 the centre lies 2 outside, more than the radius of 1, so the sphere is rejected;
    // at -320.5 it lies 0.5 outside and still reaches in.
    EXPECT_FALSE(Frustum_TestSphere(-322, 0, 100, 1));
    EXPECT_TRUE(Frustum_TestSphere(-320.5f, 0, 100, 1));
    EXPECT_FALSE(Frustum_TestSphere(0, 0, 32002, 1));  // beyond far
    EXPECT_TRUE(Frustum_TestSphere(0, 0, 100, 0));
}

TEST_F(ThreeDFamily, GpuStateMapRoundTripsEveryKey) {
    GPUState().Reset();
    // The call makes a ds_map and returns its index; the test owns that map and destroys it at the
    // end.
    const double mapId = Call("gpu_get_state").real;
    {
        DsLockGuard lock;
        CDS_Map* map = DSMap_Get(static_cast<int>(mapId));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->Size(), 98);
        KXValue key{};
        // Sampler keys are a name followed by a stage number, so this is one field of stage 3.
        KXValue_SetString(&key, "mipmip3");
        EXPECT_NE(map->Find(key), nullptr);
        KXValue_Release(&key);
    }
    // The reference values are read from the state itself rather than from the map, so an entry
    // stored wrongly in the map shows up after it is applied.
    uint32_t render[kRenderStateCount], sampler[kSamplerStageCount][kSamplerFieldCount];
    for (int i = 0; i < kRenderStateCount; ++i) render[i] = GPUState().GetRenderState(i);
    for (int s = 0; s < kSamplerStageCount; ++s)
        for (int f = 0; f < kSamplerFieldCount; ++f) sampler[s][f] = GPUState().GetSamplerState(s, f);
    // Change every state the map holds, then apply the map.
    for (int i : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 24, 33, 34, 35}) GPUState().SetRenderState(i, 3);
    // Render states are 32-bit words, so the fog distances go in as the bit patterns of floats.
    GPUState().SetRenderState(kRS_FogStart, FloatBits(12.5f));
    GPUState().SetRenderState(kRS_FogEnd, FloatBits(-7.25f));
    for (int s = 0; s < kSamplerStageCount; ++s)
        for (int f = 0; f < kSamplerFieldCount; ++f) GPUState().SetSamplerState(s, f, FloatBits(0.75f + s));
    Args set;
    set.Real(mapId);
    Call("gpu_set_state", set);
    for (int i : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 18, 24, 33, 34, 35})
        EXPECT_EQ(GPUState().GetRenderState(i), render[i]) << "render state " << i;
    for (int s = 0; s < kSamplerStageCount; ++s)
        for (int f = 0; f < kSamplerFieldCount; ++f)
            EXPECT_EQ(GPUState().GetSamplerState(s, f), sampler[s][f]) << "stage " << s << " field " << f;
    // A key without a stage number is stage 0; an unknown map is reported.
    {
        DsLockGuard lock;
        CDS_Map* map = DSMap_Get(static_cast<int>(mapId));
        map->Clear();
        map->AddPair("magfilter", 0, nullptr);
        // The upper-case key must match nothing: stage 1 is expected to keep its 7 rather than
        // take this 1.
        map->AddPair("MAGFILTER1", 1, nullptr);
    }
    GPUState().SetSamplerState(0, kSF_MagFilter, 1);
    GPUState().SetSamplerState(1, kSF_MagFilter, 7);
    Call("gpu_set_state", set);
    EXPECT_EQ(GPUState().GetSamplerState(0, kSF_MagFilter), 0u);
    EXPECT_EQ(GPUState().GetSamplerState(1, kSF_MagFilter), 7u);
    ErrorCapture errors;
    Args missing;
    missing.Real(9999);
    Call("gpu_set_state", missing);
    EXPECT_TRUE(errors.saw("gpu_set_state() - ds_map index is invalid"));
    DSMap_Destroy(static_cast<int>(mapId));
}

TEST_F(ThreeDFamily, GpuStateStackHolds32Entries) {
    GPUState().Reset();
    for (int i = 0; i < 32; ++i) {
        // Each pushed state carries its own index as the depth function, so the pops below can
        // tell entries apart: they must read 31, 30 and so on down to 0.
        GPUState().SetRenderState(kRS_ZFunc, static_cast<uint32_t>(i));
        Call("gpu_push_state");
    }
    EXPECT_EQ(GPUState().Depth(), 32);
    Call("gpu_push_state");  // full: refused
    EXPECT_EQ(GPUState().Depth(), 32);
    for (int i = 31; i >= 0; --i) {
        Call("gpu_pop_state");
        EXPECT_EQ(Call("gpu_get_zfunc").real, i);
    }
    Call("gpu_pop_state");  // below the bottom: depth stays 0
    EXPECT_EQ(GPUState().Depth(), 0);
}

TEST_F(ThreeDFamily, BlendModesSettersAndGetters) {
    GPUState().Reset();
    ErrorCapture errors;
    struct Case {
        int mode;
        // Mode 0 comes after 3 to show that it is set anew, and the unknown mode 7 reads back as
        // 0.
        double expected;
    } modes[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {7, 0}};
    for (const Case& c : modes) {
        Args set;
        set.Real(c.mode);
        EXPECT_EQ(Call("gpu_set_blendmode", set).real, -1.0);
        EXPECT_EQ(Call("gpu_get_blendmode").real, c.expected) << c.mode;
    }
    Args sep;
    // These four factors match none of the simple modes, so gpu_get_blendmode answers -1 while the
    // four-value getter returns them as given.
    sep.Real(5).Real(6).Real(5).Real(2);
    Call("gpu_set_blendmode_ext_sepalpha", sep);
    EXPECT_EQ(Call("gpu_get_blendmode").real, -1.0);
    EXPECT_EQ(Call("gpu_get_blendmode_ext_sepalpha").array, (std::vector<double>{5, 6, 5, 2}));
    Args array;
    array.Array({1, 0, 1, 1});
    Call("gpu_set_colourwriteenable", array);
    EXPECT_EQ(Call("gpu_get_colourwriteenable").array, (std::vector<double>{1, 0, 1, 1}));
    Args shortArray;
    shortArray.Array({1, 0, 1});
    Call("gpu_set_colourwriteenable", shortArray);
    EXPECT_TRUE(errors.saw("gpu_set_colourwriteenable() - invalid array (must be 4 values)"));
    EXPECT_EQ(Call("gpu_get_colourwriteenable").array, (std::vector<double>{1, 0, 1, 1}));
    Args fog;
    // Only the colour changes on the way back: its top byte becomes FF, opaque, so 0x123456 reads
    // 0xFF123456.
    fog.Array({1, 0x123456, 10, 200});
    Call("gpu_set_fog", fog);
    EXPECT_EQ(Call("gpu_get_fog").array, (std::vector<double>{1, 0xFF123456u, 10, 200}));
    Args wrongCount;
    wrongCount.Real(1).Real(2);
    Call("gpu_set_zwriteenable", wrongCount);
    EXPECT_TRUE(
        errors.saw("gpu_set_zwriteenable() - wrong number of parameters (takes a single true\false parameter)"));
    // Stages outside 0..7 change nothing and report nothing.
    ErrorCapture::lines().clear();
    Args stage8;
    stage8.Real(8).Real(1);
    Call("gpu_set_texfilter_ext", stage8);
    EXPECT_TRUE(errors.empty());
    Args anisoBad, anisoGood;
    const double aniso = Call("gpu_get_tex_max_aniso").real;
    // The rejected value must differ from the current one, or a wrongly accepted set would not
    // show: 17 if it is 16, otherwise 0.
    anisoBad.Real(aniso == 16 ? 17 : 0);
    Call("gpu_set_tex_max_aniso", anisoBad);
    EXPECT_EQ(Call("gpu_get_tex_max_aniso").real, aniso);
    anisoGood.Real(16);
    Call("gpu_set_tex_max_aniso", anisoGood);
    Args stage7;
    stage7.Real(7);
    EXPECT_EQ(Call("gpu_get_tex_max_aniso_ext", stage7).real, 16.0);
    GPUState().Reset();
}

TEST_F(ThreeDFamily, LightsAreReportedAsDefined) {
    Light_Reset();
    ErrorCapture errors;
    EXPECT_EQ(Call("draw_light_get_ambient").real, 4294967295.0);
    Args never;
    never.Real(3);
    EXPECT_EQ(Call("draw_light_get", never).array, (std::vector<double>{0, 0, 0, 0, 0, 0, 0}));
    Args direction;
    // Light 2 gets the direction (0, 0, 2) and the colour 0x0000FF. The answer holds the direction
    // reversed and at unit length, hence -1 in element 4, and the colour with a full top byte:
    // 0xFF0000FF, or 4278190335.
    direction.Real(2).Real(0).Real(0).Real(2).Real(0x0000FF);
    Call("d3d_light_define_direction", direction);
    Args enable;
    enable.Real(2).Real(1);
    Call("draw_light_enable", enable);
    Args two;
    two.Real(2);
    const std::vector<double> light = Call("draw_light_get", two).array;
    ASSERT_EQ(light.size(), 7u);
    EXPECT_EQ(light[0], 1);
    // Element 1 tells the kind of light: 0 here for a directional one, 1 for the point light
    // below.
    EXPECT_EQ(light[1], 0);
    EXPECT_EQ(light[4], -1);
    EXPECT_EQ(light[5], 1);
    EXPECT_EQ(light[6], 4278190335.0);
    Args point;
    point.Real(1).Real(10).Real(20).Real(30).Real(50).Real(0xFFFFFF);
    Call("draw_light_define_point", point);
    Args one;
    one.Real(1);
    const std::vector<double> p = Call("draw_light_get", one).array;
    // Element 0 is 0 because light 1 was defined but not enabled; after it come the kind, the
    // position, the range 50 and white with full alpha.
    EXPECT_EQ(p, (std::vector<double>{0, 1, 10, 20, 30, 50, 4294967295.0}));
    EXPECT_TRUE(errors.empty());
    // 8 and -1 sit just outside the valid indices on either side, and the other arguments are
    // valid, so the index alone is at fault.
    for (double bad : {8.0, -1.0}) {
        Args out;
        out.Real(bad).Real(0).Real(0).Real(1).Real(0);
        Call("d3d_light_define_direction", out);
    }
    EXPECT_TRUE(errors.saw("Light index out of range - must be between 0 and 7 (inclusive)"));
    Call("draw_light_get");
    EXPECT_TRUE(errors.saw("draw_light_get() - wrong number of arguments - should take light index"));
    Light_Reset();
}

}  // namespace
