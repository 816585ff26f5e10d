// The engine's drawing state: 36 render states and 10 sampler fields for each
// of 8 texture stages, with Direct3D 11's numbers, a push/pop stack of 32
// entries and dirty tracking against what the back end was last given.
//
// Invariants: a setter or a pop leaves a state dirty exactly when its wanted
// value differs from its applied value (Reset and ApplyAll mark everything
// regardless); anyDirty is the union of both dirty sets; after ApplyDirty
// applied equals wanted everywhere.
//
// Main thread only.
#pragma once

#include <cstdint>

inline constexpr int kRenderStateCount = 36;
inline constexpr int kSamplerStageCount = 8;
inline constexpr int kSamplerFieldCount = 10;
inline constexpr int kSamplerEntryCount = kSamplerStageCount * kSamplerFieldCount;
inline constexpr int kGPUStateStackSize = 32;

// Render-state indexes used by name.
enum RenderStateId : int {
    kRS_ZTestEnable = 1,
    kRS_FillMode = 2,
    kRS_ShadeMode = 3,
    kRS_ZWriteEnable = 4,
    kRS_AlphaTestEnable = 5,
    kRS_SrcBlend = 6,
    kRS_DestBlend = 7,
    kRS_CullMode = 8,
    kRS_ZFunc = 9,
    kRS_AlphaRef = 10,
    kRS_AlphaFunc = 11,
    kRS_BlendEnable = 12,
    kRS_FogEnable = 13,
    kRS_FogColour = 15,
    kRS_FogTableMode = 16,
    kRS_FogStart = 17,
    kRS_FogEnd = 18,
    kRS_RangeFogEnable = 20,
    kRS_Lighting = 21,
    kRS_FogVertexMode = 23,
    kRS_ColourWriteMask = 24,
    kRS_StencilEnable = 25,
    kRS_StencilFail = 26,
    kRS_StencilZFail = 27,
    kRS_StencilPass = 28,
    kRS_StencilFunc = 29,
    kRS_StencilRef = 30,
    kRS_StencilReadMask = 31,
    kRS_StencilWriteMask = 32,
    kRS_SepAlphaEnable = 33,
    kRS_SrcBlendAlpha = 34,
    kRS_DestBlendAlpha = 35,
};

// Sampler fields of a stage.
enum SamplerField : int {
    kSF_MagFilter = 0,
    kSF_MinFilter = 1,
    kSF_AddressU = 2,
    kSF_AddressV = 3,
    kSF_MipFilter = 4,
    kSF_MinMip = 5,
    kSF_MaxMip = 6,
    kSF_MipBias = 7,
    kSF_MaxAniso = 8,
    kSF_MipEnable = 9,
};

// The bits of a float as a state value, and back.
uint32_t FloatBits(float f);
float BitsFloat(uint32_t bits);

class CGPUState {
  public:
    CGPUState();

    void Reset();
    void SetRenderState(int index, uint32_t value);
    void SetSamplerState(int stage, int field, uint32_t value);
    uint32_t GetRenderState(int index) const;
    uint32_t GetSamplerState(int stage, int field) const;
    void Push();
    void Pop();
    void ApplyDirty();
    void ApplyAll();
    // Wanted render states 1..35, little-endian u32 each (140 bytes).
    void WriteRenderStates(uint8_t out[140]) const;

    uint64_t AnyDirty() const { return anyDirty_; }
    uint64_t RenderDirty() const { return renderDirty_; }
    bool SamplerDirty(int stage, int field) const;
    int Depth() const { return depth_; }

  private:
    void SetEntry(int entry, uint32_t value);
    void UpdateAnyDirty();

    uint64_t renderDirty_ = 0;
    uint64_t samplerDirty_[2] = {};  // entries 0..63, 64..79
    uint32_t appliedRender_[kRenderStateCount] = {};
    uint32_t appliedSampler_[kSamplerEntryCount] = {};
    uint32_t wantedRender_[kRenderStateCount] = {};
    uint32_t wantedSampler_[kSamplerEntryCount] = {};
    uint64_t anyDirty_ = 0;
    struct Entry {
        uint32_t render[kRenderStateCount];
        uint32_t sampler[kSamplerEntryCount];
    };
    Entry stack_[kGPUStateStackSize] = {};
    int depth_ = 0;
};

// The one drawing state of the program.
CGPUState& GPUState();
