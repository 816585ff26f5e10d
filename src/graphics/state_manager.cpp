/*
 * Holds the render states, sampler settings, lights and ambient colour in memory and passes them
 * to the GL layer when something is drawn. The setters only store a value and mark the group it
 * belongs to in a dirty mask. GR_StateManager_Apply then sends the marked groups, so many changes
 * between two draws cost one update per group. It must therefore run before a draw for the changes
 * to show. The default programs get lights, fog and alpha test as constant blocks from here, while
 * Shader_Apply reads the lights and ambient colour through the getters at the end.
 */
#include "graphics/state_manager.h"

#include <cfloat>
#include <cstring>

#include "graphics/backend.h"
#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"

namespace {

// Everything the back end keeps of the render state, lights included. A
// run starts from the values of process start: the graphics shut-down
// resets the record, so a relaunched game does not inherit the lights and
// states the last one left set.
struct StateManagerState {
    RenderStateBlock block;
    // A single slot, so a second save before the restore overwrites the first.
    RenderStateBlock saved;
    // Starts with all groups marked so that the first apply brings the device in line with this
    // record.
    uint32_t dirty = kDirtyAll;
    bool version2 = false;
    // Which texture stages have a texture; sampler changes on the others wait until one is bound.
    bool stageBound[8] = {};
    LightEntry lights[8];
    float ambient[4] = {0, 0, 0, 1};

    // Changes one value of the entry's own defaults: light 0 starts with its red component at 1.
    // Reset goes through here too, because it builds a fresh record.
    StateManagerState() { lights[0].colour[0] = 1.0f; }
    // Assigns into the existing object, so the references below stay valid after a reset.
    void Reset() { *this = StateManagerState{}; }
};

StateManagerState g_State;
// The record's parts under the names the code below uses.
RenderStateBlock& g_Block = g_State.block;
RenderStateBlock& g_Saved = g_State.saved;
uint32_t& g_Dirty = g_State.dirty;
bool& g_Version2 = g_State.version2;
bool (&g_StageBound)[8] = g_State.stageBound;
LightEntry (&g_Lights)[8] = g_State.lights;
float (&g_Ambient)[4] = g_State.ambient;

// Red is the lowest byte and the top byte is ignored, with alpha fixed at 1. 0x000080FF gives 1.0,
// 128/255 (about 0.502), 0 and 1.
void ColourToFloats(uint32_t c, float out[4]) {
    out[0] = static_cast<float>(c & 0xFF) / 255.0f;
    out[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
    out[3] = 1.0f;
}

void UploadMatricesBlock() {
    gl::MatrixConstants c;
    GR_GetMatrix(kMatrixWorld, c.world);
    GR_GetMatrix(kMatrixWorldView, c.worldView);
    GR_ComputeWorldViewProjection(c.worldViewProj);
    gl::UploadMatrices(c);
}

void UploadVertexMaterial() {
    gl::VertexMaterialConstants c;
    c.lightingEnable = g_Block.lighting ? 1 : 0;
    c.fogEnable = g_Block.fog ? 1 : 0;
    c.fogStart = g_Block.fogStart;
    // The reciprocal is worked out once here from both distances, which is why a change to either
    // one marks the vertex material.
    c.rcpFogRange = GR_StateManager_RcpFogRange(g_Block.fogStart, g_Block.fogEnd);
    gl::UploadVertexMaterial(c);
}

void UploadLighting() {
    gl::LightingConstants c{};
    std::memcpy(c.ambient, g_Ambient, sizeof c.ambient);
    // Fills each slot that no enabled light uses. Its colour is zero, and its direction is a unit
    // vector rather than a zero one.
    const gl::LightRecord neutral{{0, 1, 0}, 1, {0, 0, 0, 0}};
    for (int i = 0; i < 8; ++i) {
        const LightEntry& l = g_Lights[i];
        c.directional[i] = neutral;
        c.point[i] = neutral;
        if (!l.enabled) continue;
        gl::LightRecord r{{l.position[0], l.position[1], l.position[2]},
                          l.range,
                          {l.colour[0], l.colour[1], l.colour[2], l.colour[3]}};
        (l.kind == 1 ? c.point[i] : c.directional[i]) = r;
    }
    gl::UploadLighting(c);
}

void UploadPixelMaterial() {
    gl::PixelMaterialConstants c{};
    c.fogEnable = g_Block.fog ? 1 : 0;
    float fc[4];
    ColourToFloats(g_Block.fogColour, fc);
    std::memcpy(c.fogColour, fc, sizeof c.fogColour);
    c.alphaTestEnable = g_Block.alphaTest ? 1 : 0;
    // The reference is kept as a 0 to 255 number and scaled here: 128 becomes about 0.502.
    c.alphaRef = static_cast<float>(g_Block.alphaRef) / 255.0f;
    gl::UploadPixelMaterial(c);
}

}  // namespace

// An end at or before the start would divide by zero or turn the fog round, so it gives 1. Fog
// from 100 to 300 gives 1/200, or 0.005.
float GR_StateManager_RcpFogRange(float start, float end) { return end - start > 0.0f ? 1.0f / (end - start) : 1.0f; }

void GR_SetRenderState(int id, uint32_t v) {
    RenderStateBlock& b = g_Block;
    const bool on = v != 0;
    switch (id) {
        case 1:
            b.zTest = on;
            // Unless version 2 is set, the depth test switches depth writing along with it. The
            // order of calls then matters: turning writes off with state 4 and afterwards the test
            // on with state 1 turns writes on again.
            if (!g_Version2) b.zWrite = on;
            g_Dirty |= kDirtyDepthStencil;
            break;
        case 2:
            b.fill = v, g_Dirty |= kDirtyRaster;
            break;
        case 4:
            b.zWrite = on, g_Dirty |= kDirtyDepthStencil;
            break;
        case 5:
            b.alphaTest = on, g_Dirty |= kDirtyPixelMaterial;
            break;
        case 6:
            b.srcBlend = v, g_Dirty |= kDirtyBlend;
            break;
        case 7:
            b.destBlend = v, g_Dirty |= kDirtyBlend;
            break;
        case 8:
            b.cull = v, g_Dirty |= kDirtyRaster;
            break;
        case 9:
            b.zFunc = v, g_Dirty |= kDirtyDepthStencil;
            break;
        case 10:
            b.alphaRef = static_cast<int32_t>(v), g_Dirty |= kDirtyPixelMaterial;
            break;
        case 12:
            b.alphaBlend = on, g_Dirty |= kDirtyBlend;
            break;
        case 13:
            // The fog switch is part of both the vertex and the pixel constants, so both groups
            // are marked.
            b.fog = on, g_Dirty |= kDirtyPixelMaterial | kDirtyVertexMaterial;
            break;
        case 15:
            b.fogColour = v, g_Dirty |= kDirtyPixelMaterial;
            break;
        case 17:
            // The value is the bit pattern of a float carried in an integer, so callers must pass
            // the bits and not a converted number.
            b.fogStart = BitsFloat(v), g_Dirty |= kDirtyVertexMaterial;
            break;
        case 18:
            b.fogEnd = BitsFloat(v), g_Dirty |= kDirtyVertexMaterial;
            break;
        case 21:
            b.lighting = on, g_Dirty |= kDirtyVertexMaterial;
            break;
        case 24:
            b.colourWriteMask = v, g_Dirty |= kDirtyBlend;
            break;
        case 25:
            b.stencil = on, g_Dirty |= kDirtyDepthStencil;
            break;
        case 26:
            b.stencilFail = v, g_Dirty |= kDirtyDepthStencil;
            break;
        case 27:
            b.stencilZFail = v, g_Dirty |= kDirtyDepthStencil;
            break;
        case 28:
            b.stencilPass = v, g_Dirty |= kDirtyDepthStencil;
            break;
        case 29:
            b.stencilFunc = v, g_Dirty |= kDirtyDepthStencil;
            break;
        case 30:
            b.stencilRef = v, g_Dirty |= kDirtyDepthStencil;
            break;
        case 31:
            // The stencil masks are cut to eight bits, so 0x1FF is stored as 0xFF.
            b.stencilReadMask = v & 0xFF, g_Dirty |= kDirtyDepthStencil;
            break;
        case 32:
            b.stencilWriteMask = v & 0xFF, g_Dirty |= kDirtyDepthStencil;
            break;
        case 34:
            b.srcBlendAlpha = v, g_Dirty |= kDirtyBlend;
            break;
        case 35:
            b.destBlendAlpha = v, g_Dirty |= kDirtyBlend;
            break;
        default:
            break;  // no effect in this back end
    }
}

void GR_SetSamplerState(uint32_t stage, uint32_t field, uint32_t v) {
    // Bad stages and fields are dropped before the stage array is indexed.
    if (stage > 7 || field > 8) return;
    RenderStateBlock::Stage& s = g_Block.stage[stage];
    switch (field) {
        case 0:
            s.magFilter = v;
            break;
        case 1:
            s.minFilter = v;
            break;
        case 2:
            s.addressU = v;
            break;
        case 3:
            s.addressV = v;
            break;
        case 4:
            s.mipFilter = v;
            break;
        case 5:
            s.minLod = BitsFloat(v);
            break;
        case 6:
            s.maxLod = BitsFloat(v);
            break;
        case 7:
            s.lodBias = BitsFloat(v);
            break;
        case 8:
            s.maxAnisotropy = static_cast<int32_t>(v);
            break;
    }
    // Each stage has its own bit, counted up from kDirtySamplerBase. For a stage without a texture
    // the value is only stored, and GR_StateManager_SetStageBound marks it later.
    if (g_StageBound[stage]) g_Dirty |= kDirtySamplerBase << stage;
}

void GR_StateManager_SetStageBound(int stage, bool bound) {
    if (stage < 0 || stage > 7) return;
    g_StageBound[stage] = bound;
    // Marked on each bind, also when the stage was bound before, so the sampler settings are
    // applied again for the new texture.
    if (bound) g_Dirty |= kDirtySamplerBase << stage;
}

void GR_SetLightDirectional(uint32_t index, float dx, float dy, float dz, uint32_t colour) {
    if (index >= 8) return;
    LightEntry& l = g_Lights[index];
    ColourToFloats(colour, l.colour);
    // For a directional light the position fields hold the direction, as kind 0 tells the readers.
    // The stored range is left as it was.
    l.position[0] = dx;
    l.position[1] = dy;
    l.position[2] = dz;
    l.kind = 0;
    g_Dirty |= kDirtyLighting;
}

void GR_SetLightPoint(uint32_t index, float x, float y, float z, float range, uint32_t colour) {
    if (index >= 8) return;
    LightEntry& l = g_Lights[index];
    ColourToFloats(colour, l.colour);
    l.position[0] = x;
    l.position[1] = y;
    l.position[2] = z;
    l.range = range;
    l.kind = 1;
    g_Dirty |= kDirtyLighting;
}

void GR_EnableLight(int32_t index, bool on) {
    if (index < 0 || index >= 8) return;
    // Position, colour and range survive switching a light off, so it comes back as it was.
    g_Lights[index].enabled = on;
    g_Dirty |= kDirtyLighting;
}

void GR_SetAmbientColour(uint32_t colour) {
    ColourToFloats(colour, g_Ambient);
    g_Dirty |= kDirtyLighting;
}

void GR_SaveRenderStates() { g_Saved = g_Block; }

// Takes back the render states and sampler settings only; lights and ambient colour are outside
// the block. The old and new values are not compared, so the groups are marked whether or not they
// changed.
void GR_RestoreRenderStates() {
    g_Block = g_Saved;
    g_Dirty |= 0x3FFEu;  // bits 1..13
}

// Sets just the states listed here; others, such as fog, stencil and the samplers, keep their
// values. The depth test is written directly, so depth writing does not change with it as it can
// through GR_SetRenderState.
void GR_ResetRenderStates() {
    g_Dirty |= 0x3FFEu;
    RenderStateBlock& b = g_Block;
    b.lighting = true;
    b.alphaBlend = false;
    b.zTest = true;
    b.fill = 3;
    b.srcBlend = b.srcBlendAlpha = 2;
    b.destBlend = b.destBlendAlpha = 1;
    b.cull = 0;
}

void GR_StateManager_Apply(bool builtinProgram) {
    // Without a context the mask is left as it is, so the changes are sent once there is one.
    if (g_Dirty == 0 || !gl::HasContext()) return;
    const RenderStateBlock& b = g_Block;
    // These constants are read by the default programs only; a game's shader gets its values as
    // uniforms.
    if (builtinProgram) {
        if (g_Dirty & kDirtyMatrices) UploadMatricesBlock();
        if (g_Dirty & kDirtyVertexMaterial) UploadVertexMaterial();
        if (g_Dirty & kDirtyLighting) UploadLighting();
        if (g_Dirty & kDirtyPixelMaterial) UploadPixelMaterial();
    }
    // A group is sent whole even if one value in it changed. Only the low four bits of the colour
    // write mask are passed on.
    if (g_Dirty & kDirtyBlend)
        gl::ApplyBlend(
            {b.alphaBlend, b.srcBlend, b.destBlend, b.srcBlendAlpha, b.destBlendAlpha, b.colourWriteMask & 15});
    if (g_Dirty & kDirtyDepthStencil)
        gl::ApplyDepthStencil({b.zTest, b.zWrite, b.zFunc, b.stencil, b.stencilReadMask, b.stencilWriteMask,
                               b.stencilRef, b.stencilFail, b.stencilZFail, b.stencilPass, b.stencilFunc});
    if (g_Dirty & kDirtyRaster) gl::ApplyRaster({b.fill, b.cull});
    for (int s = 0; s < 8; ++s) {
        if (!(g_Dirty & (kDirtySamplerBase << s))) continue;
        const RenderStateBlock::Stage& st = b.stage[s];
        gl::ApplySampler(s, {st.magFilter, st.minFilter, st.mipFilter, st.addressU, st.addressV, st.minLod, st.maxLod,
                             st.lodBias, st.maxAnisotropy});
        g_Dirty &= ~(kDirtySamplerBase << s);
    }
    // After a draw with a game's shader the four constant groups stay marked, because they were
    // not uploaded above. If fog changes, a game's shader draws and then a default program draws,
    // that last draw still uploads the new fog.
    if (builtinProgram)
        g_Dirty = 0;
    else
        g_Dirty &= kDirtyMatrices | kDirtyPixelMaterial | kDirtyVertexMaterial | kDirtyLighting;
}

// Marks all groups so that the next apply sends the whole record again; the stored values
// themselves are kept, unlike in the reset below.
void GR_StateManager_ReleaseAll() { g_Dirty = kDirtyAll; }
void GR_StateManager_Reset() { g_State.Reset(); }

void GR_StateManager_SetVersion2(bool version2) { g_Version2 = version2; }
uint32_t GR_StateManager_DirtyMask() { return g_Dirty; }
void GR_StateManager_MarkDirty(uint32_t bits) { g_Dirty |= bits; }
const RenderStateBlock& GR_StateManager_Block() { return g_Block; }
// The mask wraps the index into 0 to 7, so 8 reads light 0 instead of running past the array.
const LightEntry& GR_StateManager_Light(int index) { return g_Lights[index & 7]; }
const float* GR_StateManager_Ambient() { return g_Ambient; }
