// The back end's render-state block: what CGPUState hands over after each
// batch flush, kept flat, with a dirty mask of the device state each value
// feeds. Right before a draw the dirty parts are sent to the GL layer (which
// translates Direct3D 11's numbers) and the constant blocks of the built-in
// programs are uploaded. Also the light table and a one-slot save/restore of
// the block.
//
// Main thread only.
#pragma once

#include <cstdint>

// Dirty-mask bits.
enum : uint32_t {
    kDirtyMatrices = 1u << 0,
    kDirtyBlend = 1u << 1,
    kDirtyDepthStencil = 1u << 2,
    kDirtyRaster = 1u << 3,
    kDirtySamplerBase = 1u << 4,  // << stage, stages 0..7
    kDirtyPixelMaterial = 1u << 12,
    kDirtyVertexMaterial = 1u << 13,
    kDirtyLighting = 1u << 14,
    kDirtyAll = 0xFFFFFFFFu,
};

struct RenderStateBlock {
    uint32_t srcBlend = 5, destBlend = 6, srcBlendAlpha = 5, destBlendAlpha = 6;
    uint32_t colourWriteMask = 15;
    bool alphaBlend = true, zTest = false;
    uint32_t zFunc = 4;
    bool zWrite = false, lighting = true;
    uint32_t cull = 2, fill = 3;
    struct Stage {
        uint32_t magFilter = 1, minFilter = 1, mipFilter = 1, addressU = 1, addressV = 1;
        float minLod = 0.0f, maxLod = 3.402823466e+38f, lodBias = 0.0f;
        int32_t maxAnisotropy = 1;
    } stage[8];
    bool alphaTest = false;
    int32_t alphaRef = 0;
    bool fog = false;
    uint32_t fogColour = 0xFFFFFFFF;
    float fogStart = 0.0f, fogEnd = 1.0f;
    bool stencil = false;
    uint32_t stencilRef = 0, stencilReadMask = 0xFF, stencilWriteMask = 0xFF;
    uint32_t stencilFunc = 8, stencilFail = 1, stencilZFail = 1, stencilPass = 1;
};

struct LightEntry {
    float colour[4] = {0, 0, 0, 0};
    float position[3] = {0, 0, 0};
    float range = 0;
    int32_t kind = 0;  // 0 directional, 1 point
    bool enabled = false;
};

void GR_SetRenderState(int id, uint32_t value);
void GR_SetSamplerState(uint32_t stage, uint32_t field, uint32_t value);
void GR_SetLightDirectional(uint32_t index, float dx, float dy, float dz, uint32_t colour);
void GR_SetLightPoint(uint32_t index, float x, float y, float z, float range, uint32_t colour);
void GR_EnableLight(int32_t index, bool on);
void GR_SetAmbientColour(uint32_t colour);
void GR_SaveRenderStates();
void GR_RestoreRenderStates();
void GR_ResetRenderStates();
// Sends the dirty parts right before a draw; builtinProgram says whether the
// built-in programs' constant blocks are wanted.
void GR_StateManager_Apply(bool builtinProgram);
void GR_StateManager_ReleaseAll();
// Every state and light back to its value at process start (shut-down).
void GR_StateManager_Reset();

// The version-2 feature flag of the game: below version 2 the z test state
// also switches z writes.
void GR_StateManager_SetVersion2(bool version2);
// Whether a texture is bound on a stage (the stage table's answer).
void GR_StateManager_SetStageBound(int stage, bool bound);

// Inspection (tests and the debugger).
uint32_t GR_StateManager_DirtyMask();
void GR_StateManager_MarkDirty(uint32_t bits);
const RenderStateBlock& GR_StateManager_Block();
const LightEntry& GR_StateManager_Light(int index);
const float* GR_StateManager_Ambient();
// The reciprocal fog range the vertex material block gets.
float GR_StateManager_RcpFogRange(float start, float end);
