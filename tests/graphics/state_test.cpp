// The drawing state: CGPUState's dirty tracking and stack, the back end's
// state block and dirty mask, and the translation of Direct3D 11's numbers.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/device_env.h"
#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/state_manager.h"
#include "graphics/vertex_batch.h"

namespace {

// Checks drawing state at three levels. The StateTablesTest cases call pure functions that turn
// numeric codes into GL constants. The GPUStateTest cases cover CGPUState, which compares wanted
// with applied values and keeps a stack of them, along with the drawing colour, blend modes and
// view bounds. The StateManagerTest cases drive the back end's state block, where setters mark
// bits in a dirty mask and GR_StateManager_Apply clears them. Much of this state is global, so
// several tests put values back before they end.
TEST(StateTablesTest, BlendCodes) {
    struct Case {
        uint32_t code, colour, alpha;
    };
    // The colour-based factors 3, 4, 9 and 10 turn into their alpha counterparts when the alpha
    // variant is asked for. The constant factors 14 and 15 do not change, and codes 0, 12 and 13
    // fall back to GL_ZERO.
    const Case cases[] = {
        {1, GL_ZERO, GL_ZERO},
        {2, GL_ONE, GL_ONE},
        {3, GL_SRC_COLOR, GL_SRC_ALPHA},
        {4, GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA},
        {5, GL_SRC_ALPHA, GL_SRC_ALPHA},
        {6, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {7, GL_DST_ALPHA, GL_DST_ALPHA},
        {8, GL_ONE_MINUS_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
        {9, GL_DST_COLOR, GL_DST_ALPHA},
        {10, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_DST_ALPHA},
        {11, GL_SRC_ALPHA_SATURATE, GL_SRC_ALPHA_SATURATE},
        {12, GL_ZERO, GL_ZERO},
        {13, GL_ZERO, GL_ZERO},
        {0, GL_ZERO, GL_ZERO},
        {14, GL_CONSTANT_COLOR, GL_CONSTANT_COLOR},
        {15, GL_ONE_MINUS_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(gl::BlendFactor(c.code, false), c.colour);
        EXPECT_EQ(gl::BlendFactor(c.code, true), c.alpha);
    }
}

TEST(StateTablesTest, CompareStencilCullFillAddressAndTopology) {
    const uint32_t compare[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL,  GL_LEQUAL,
                                GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS, GL_ALWAYS};
    // The array position is the code. Codes 0 and 9, at either end of the named functions, give
    // GL_ALWAYS, so an unset value lets pixels pass.
    for (uint32_t code = 0; code < 10; ++code) EXPECT_EQ(gl::CompareFunc(code), compare[code]) << code;
    // 4 and 5 saturate; 7 and 8 wrap.
    const uint32_t stencil[] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,   GL_INCR,
                                GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP, GL_KEEP};
    // Codes 0 and 9 fall back to GL_KEEP, which leaves the stencil buffer as it was.
    for (uint32_t code = 0; code < 10; ++code) EXPECT_EQ(gl::StencilOp(code), stencil[code]) << code;
    EXPECT_EQ(gl::CullFace(1), static_cast<uint32_t>(GL_FRONT));
    EXPECT_EQ(gl::CullFace(2), static_cast<uint32_t>(GL_BACK));
    // 0 names no GL face, so a caller can tell these codes from front and back.
    EXPECT_EQ(gl::CullFace(0), 0u);
    EXPECT_EQ(gl::CullFace(3), 0u);
    EXPECT_EQ(gl::PolygonMode(1), static_cast<uint32_t>(GL_LINE));
    EXPECT_EQ(gl::PolygonMode(2), static_cast<uint32_t>(GL_LINE));
    EXPECT_EQ(gl::PolygonMode(3), static_cast<uint32_t>(GL_FILL));
    EXPECT_EQ(gl::AddressMode(0), static_cast<uint32_t>(GL_REPEAT));
    EXPECT_EQ(gl::AddressMode(1), static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(gl::AddressMode(7), static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(gl::Topology(5), static_cast<uint32_t>(GL_TRIANGLE_STRIP));
    EXPECT_EQ(gl::Topology(9), static_cast<uint32_t>(GL_POINTS));
}

TEST(StateTablesTest, Filters) {
    uint32_t mn = 0, mg = 0;
    bool aniso = false;
    gl::Filters(0, 0, 2, &mn, &mg, &aniso);  // mip 2 wins over point filters
    EXPECT_TRUE(aniso);
    // aniso is still true from the call before, so this also shows that the function writes false
    // and does not merely leave the flag alone.
    gl::Filters(1, 1, 1, &mn, &mg, &aniso);
    EXPECT_FALSE(aniso);
    EXPECT_EQ(mn, static_cast<uint32_t>(GL_LINEAR_MIPMAP_LINEAR));
    EXPECT_EQ(mg, static_cast<uint32_t>(GL_LINEAR));
    gl::Filters(0, 3, 0, &mn, &mg, &aniso);  // any value but 1 is point
    EXPECT_EQ(mn, static_cast<uint32_t>(GL_NEAREST_MIPMAP_NEAREST));
    EXPECT_EQ(mg, static_cast<uint32_t>(GL_NEAREST));
}

TEST(GPUStateTest, DirtyFlagsFollowWantedAgainstApplied) {
    CGPUState s;
    // Applying first makes the starting values count as applied, so the flags seen below come from
    // this test's own changes.
    s.ApplyDirty();
    s.SetRenderState(kRS_SrcBlend, 5);  // already wanted: nothing
    EXPECT_EQ(s.AnyDirty(), 0u);
    s.SetRenderState(kRS_SrcBlend, 2);
    // The mask has one bit per state id and is 64 bits wide, so the 1 must be widened before the
    // shift.
    EXPECT_EQ(s.RenderDirty(), uint64_t{1} << kRS_SrcBlend);
    // Dirtiness is the difference between wanted and applied, not a record that a setter ran:
    // going 5, 2, 5 ends with nothing to send.
    s.SetRenderState(kRS_SrcBlend, 5);  // back to what was applied
    EXPECT_EQ(s.AnyDirty(), 0u);
    s.SetSamplerState(7, kSF_MipEnable, 0);
    EXPECT_TRUE(s.SamplerDirty(7, kSF_MipEnable));
    EXPECT_NE(s.AnyDirty(), 0u);
    s.ApplyDirty();
    EXPECT_EQ(s.AnyDirty(), 0u);
    EXPECT_EQ(s.GetSamplerState(7, kSF_MipEnable), 0u);
    EXPECT_EQ(s.GetSamplerState(8, 0), 0u);
    EXPECT_EQ(s.GetRenderState(36), 0u);
}

TEST(GPUStateTest, StackHoldsThirtyTwoAndPopAtBottomRestoresIt) {
    CGPUState s;
    s.ApplyDirty();
    // The value is set before the push, so entry i holds i and the top entry after the loop holds
    // 31.
    for (int i = 0; i < 32; ++i) {
        s.SetRenderState(kRS_AlphaRef, static_cast<uint32_t>(i));
        s.Push();
    }
    EXPECT_EQ(s.Depth(), 32);
    s.SetRenderState(kRS_AlphaRef, 99);
    // A push onto the full stack stores nothing and leaves the wanted value alone. 99 is therefore
    // current but unsaved, and the next pop brings back 31.
    s.Push();  // "GPU state stack has run out of space"
    EXPECT_EQ(s.Depth(), 32);
    EXPECT_EQ(s.GetRenderState(kRS_AlphaRef), 99u);
    s.Pop();
    EXPECT_EQ(s.GetRenderState(kRS_AlphaRef), 31u);
    // The first pop left depth 31, so 31 more walk down through 30, 29 and so on to entry 0, which
    // holds 0.
    for (int i = 0; i < 31; ++i) s.Pop();
    EXPECT_EQ(s.Depth(), 0);
    EXPECT_EQ(s.GetRenderState(kRS_AlphaRef), 0u);
    s.SetRenderState(kRS_AlphaRef, 7);
    s.Pop();  // below the bottom: reports and restores entry 0
    EXPECT_EQ(s.Depth(), 0);
    EXPECT_EQ(s.GetRenderState(kRS_AlphaRef), 0u);
}

TEST(GPUStateTest, DrawColourAndBlendModes) {
    // Alpha is clamped to the range 0 to 1 before it becomes the top byte: 1.5 gives 255, and -1
    // below gives 0.
    Draw_SetAlpha(1.5);
    EXPECT_EQ(Draw_GetColour() >> 24, 255u);
    Draw_SetAlpha(-1);
    // Setting the colour keeps the separately set alpha, so the top byte is still 0 in the value
    // read back.
    Draw_SetColour(0x123456);
    EXPECT_EQ(Draw_GetColour(), 0x00123456u);
    Draw_SetAlpha(1);
    EXPECT_EQ(Draw_ColourWithAlpha(0xFF123456u, 2.0), 0xFF123456u);
    EXPECT_EQ(Draw_ColourWithAlpha(0x123456u, -0.5), 0x00123456u);
    // Red goes in the low byte and blue in the third: 1, 2, 3 becomes 0x030201.
    EXPECT_EQ(Draw_MakeColour(1, 2, 3), 0x030201u);
    Graphics_SetBlendMode(7);
    // These are the codes from the blend table above: 5 is source alpha and 6 is one minus source
    // alpha.
    EXPECT_EQ(GPUState().GetRenderState(kRS_SrcBlend), 5u);
    EXPECT_EQ(GPUState().GetRenderState(kRS_DestBlend), 6u);
    Graphics_SetBlendMode(3);
    // In the alpha slots, mode 3 pairs code 1, zero, with code 4, one minus source, so destination
    // alpha is scaled and nothing is added.
    EXPECT_EQ(GPUState().GetRenderState(kRS_SrcBlendAlpha), 1u);
    EXPECT_EQ(GPUState().GetRenderState(kRS_DestBlendAlpha), 4u);
    Graphics_SetBlendMode(0);
}

TEST(GPUStateTest, ViewBounds) {
    int32_t b[4];
    Graphics_SetViewBounds(0, 0, 640, 480, 0);
    Graphics_GetViewBounds(b);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[2], 640);
    EXPECT_EQ(b[3], 480);
    // A fractional view is widened outwards to whole numbers, while the whole-number view above
    // stays exact. Left 10.5 becomes 9, and right 10.5 + 100 = 110.5 becomes 111.
    Graphics_SetViewBounds(10.5f, 20.5f, 100, 50, 0);
    Graphics_GetViewBounds(b);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(b[1], 19);
    EXPECT_EQ(b[2], 111);
    EXPECT_EQ(b[3], 71);
}

class StateManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gfxtest::DeviceReady());
        // Vertices already batched are flushed before the state is touched, so they are drawn with
        // the state they were queued under. Apply(true) then clears the mask, and the tests can
        // compare it with 0.
        GR_Batch_Flush();
        GR_StateManager_Apply(true);
    }
};

TEST_F(StateManagerTest, RcpFogRange) {
    // An empty or reversed fog range gives 1 instead of dividing by zero or going negative; 0 to 4
    // gives 1 / 4.
    EXPECT_FLOAT_EQ(GR_StateManager_RcpFogRange(10, 10), 1.0f);
    EXPECT_FLOAT_EQ(GR_StateManager_RcpFogRange(10, 5), 1.0f);
    EXPECT_FLOAT_EQ(GR_StateManager_RcpFogRange(0, 4), 0.25f);
}

TEST_F(StateManagerTest, SamplerFieldMarksOnlyStagesWithATexture) {
    GR_StateManager_SetStageBound(5, false);
    GR_SetSamplerState(5, 0, 0);
    EXPECT_EQ(GR_StateManager_DirtyMask() & (kDirtySamplerBase << 5), 0u);
    // Binding a texture marks the stage by itself, so the sampler value set while it was empty
    // still gets applied.
    GR_SetTexture(5, GR_WhiteTexture());
    EXPECT_NE(GR_StateManager_DirtyMask() & (kDirtySamplerBase << 5), 0u);
    GR_StateManager_Apply(true);
    GR_SetSamplerState(5, 1, 0);
    EXPECT_NE(GR_StateManager_DirtyMask() & (kDirtySamplerBase << 5), 0u);
    GR_SetSamplerState(5, 9, 0);  // field 9 has no effect here
    GR_StateManager_Apply(true);
    EXPECT_EQ(GR_StateManager_DirtyMask(), 0u);
}

TEST_F(StateManagerTest, ZTestSwitchesZWritesOnlyBeforeVersionTwo) {
    GR_StateManager_SetVersion2(false);
    GR_SetRenderState(4, 0);
    // Before version 2 state 1 also drives depth writes, so turning it on undoes the 0 just given
    // to state 4.
    GR_SetRenderState(1, 1);
    EXPECT_TRUE(GR_StateManager_Block().zWrite);
    GR_StateManager_SetVersion2(true);
    // In version 2 the two are independent: zWrite keeps the value from state 4 whichever way
    // state 1 is switched.
    GR_SetRenderState(4, 0);
    GR_SetRenderState(1, 0);
    EXPECT_FALSE(GR_StateManager_Block().zWrite);
    GR_SetRenderState(1, 1);
    EXPECT_FALSE(GR_StateManager_Block().zWrite);
    GR_StateManager_SetVersion2(false);
}

TEST_F(StateManagerTest, IgnoredIdsAndSaveRestore) {
    const RenderStateBlock before = GR_StateManager_Block();
    // SetUp left the mask at 0, so a single id that had an effect would show up in it. 36 and -1
    // also probe both ends of the id range.
    for (int id : {0, 3, 11, 14, 16, 19, 20, 22, 23, 33, 36, -1}) GR_SetRenderState(id, 12345);
    EXPECT_EQ(GR_StateManager_DirtyMask(), 0u);
    GR_SaveRenderStates();
    GR_SetRenderState(6, 1);
    GR_SetRenderState(31, 0x1234);
    // The mask is cut to its low 8 bits, so 0x1234 is stored as 0x34.
    EXPECT_EQ(GR_StateManager_Block().stencilReadMask, 0x34u);
    GR_RestoreRenderStates();
    EXPECT_EQ(GR_StateManager_Block().srcBlend, before.srcBlend);
    // 0x3FFE covers bits 1 to 13. A restore marks that whole group although only two values were
    // changed since the save.
    EXPECT_EQ(GR_StateManager_DirtyMask() & 0x3FFEu, 0x3FFEu);
}

TEST_F(StateManagerTest, GameShaderApplyKeepsConstantBits) {
    GR_StateManager_MarkDirty(kDirtyAll);
    // Apply(false) sends the other state but leaves the four constant groups marked, so they stay
    // pending until an Apply(true).
    GR_StateManager_Apply(false);
    EXPECT_EQ(GR_StateManager_DirtyMask(),
              kDirtyMatrices | kDirtyPixelMaterial | kDirtyVertexMaterial | kDirtyLighting);
    GR_StateManager_Apply(true);
    EXPECT_EQ(GR_StateManager_DirtyMask(), 0u);
}

TEST_F(StateManagerTest, LightsAndAmbient) {
    GR_SetLightPoint(3, 1, 2, 3, 50, 0x00FF8000u);
    GR_EnableLight(3, true);
    const LightEntry& l = GR_StateManager_Light(3);
    EXPECT_EQ(l.kind, 1);
    // The colour has red in its low byte: 0x00FF8000 is red 0, green 0x80 and blue 0xFF. Its top
    // byte is 0, yet the stored fourth component is 1.
    EXPECT_FLOAT_EQ(l.colour[0], 0.0f);
    EXPECT_FLOAT_EQ(l.colour[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(l.colour[2], 1.0f);
    EXPECT_FLOAT_EQ(l.colour[3], 1.0f);
    GR_SetLightDirectional(8, 0, 0, 1, 0xFFFFFF);  // index out of range: nothing
    GR_SetAmbientColour(0x0000FF);
    EXPECT_FLOAT_EQ(GR_StateManager_Ambient()[0], 1.0f);
    EXPECT_NE(GR_StateManager_DirtyMask() & kDirtyLighting, 0u);
    // The light and the ambient colour are global, so they are switched off and applied here to
    // keep them out of later tests.
    GR_EnableLight(3, false);
    GR_SetAmbientColour(0);
    GR_StateManager_Apply(true);
}

}  // namespace
