/*
 * Keeps two copies of the drawing state, the values wanted by callers and the values last sent to
 * the back end, with one dirty bit per state to mark where they differ. Setters change only the
 * wanted copy and its bit, so nothing reaches the back end until ApplyDirty walks the bits and
 * sends those states. Sampler fields live in one flat array, stage by stage, with their bits split
 * over two 64-bit words. The stack saves wanted values only, and a pop goes through the setters so
 * that the dirty bits stay right.
 */
#include "graphics/gpu_state.h"

#include <cstring>

#include "graphics/graphics.h"
#include "graphics/state_manager.h"
#include "platform/console.h"

// Copies the bytes because reading a float through an integer pointer is undefined in C++. For
// example, 1.0 gives 0x3F800000.
uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float BitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

namespace {

// Listed by state index. Float states are held as bit patterns, so index 18 (fog end) is
// 0x3F800000 for 1.0.
constexpr uint32_t kRenderDefaults[kRenderStateCount] = {
    0, 0, 3, 2, 1, 0,  5, 6, 0, 4, 0, 5, 1,          0,          0, 0, 1, 0 /* 0.0 */, 0x3F800000 /* 1.0 */,
    0, 0, 0, 0, 3, 15, 0, 1, 1, 1, 8, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 5, 6};

// One stage's worth of fields; Reset repeats it for all stages through e % kSamplerFieldCount.
constexpr uint32_t kSamplerDefaults[kSamplerFieldCount] = {1,           1,  0, 0, 1, 0 /* 0.0 */, 0x41800000 /* 16.0 */,
                                                           0 /* 0.0 */, 16, 2};

}  // namespace

CGPUState::CGPUState() { Reset(); }

void CGPUState::Reset() {
    for (int i = 1; i < kRenderStateCount; ++i) appliedRender_[i] = wantedRender_[i] = kRenderDefaults[i];
    for (int e = 0; e < kSamplerEntryCount; ++e)
        appliedSampler_[e] = wantedSampler_[e] = kSamplerDefaults[e % kSamplerFieldCount];
    // Everything is marked dirty although both copies now agree, so the next ApplyDirty sends the
    // defaults whatever the back end holds.
    renderDirty_ = (uint64_t{1} << kRenderStateCount) - 1;
    samplerDirty_[0] = ~uint64_t{0};
    // Entries 64 to 79 use the low 16 bits of the second word, so the mask is 0xFFFF.
    samplerDirty_[1] = (uint64_t{1} << (kSamplerEntryCount - 64)) - 1;
    depth_ = 0;
    UpdateAnyDirty();
    Graphics_ResetModuleFlags();
}

void CGPUState::UpdateAnyDirty() { anyDirty_ = renderDirty_ | samplerDirty_[0] | samplerDirty_[1]; }

void CGPUState::SetRenderState(int index, uint32_t value) {
    if (index < 0 || index >= kRenderStateCount || wantedRender_[index] == value) return;
    const uint64_t bit = uint64_t{1} << index;
    // Going back to the applied value clears the bit: with 0 applied, setting 1 and then 0 sends
    // nothing.
    if (appliedRender_[index] != value)
        renderDirty_ |= bit;
    else
        renderDirty_ &= ~bit;
    wantedRender_[index] = value;
    UpdateAnyDirty();
}

// Does no range check of its own, so callers must pass 0 to 79. Entry 70, for instance, is bit 6
// of word 1.
void CGPUState::SetEntry(int e, uint32_t value) {
    if (wantedSampler_[e] == value) return;
    uint64_t& word = samplerDirty_[e / 64];
    const uint64_t bit = uint64_t{1} << (e % 64);
    if (appliedSampler_[e] != value)
        word |= bit;
    else
        word &= ~bit;
    wantedSampler_[e] = value;
    UpdateAnyDirty();
}

void CGPUState::SetSamplerState(int stage, int field, uint32_t value) {
    if (stage < 0 || stage >= kSamplerStageCount || field < 0 || field >= kSamplerFieldCount) return;
    SetEntry(stage * kSamplerFieldCount + field, value);
}

uint32_t CGPUState::GetRenderState(int index) const {
    // An index out of range reads as 0, which a caller can't tell from a state that holds 0.
    return index >= 0 && index < kRenderStateCount ? wantedRender_[index] : 0;
}

uint32_t CGPUState::GetSamplerState(int stage, int field) const {
    if (stage < 0 || stage >= kSamplerStageCount || field < 0 || field >= kSamplerFieldCount) return 0;
    return wantedSampler_[stage * kSamplerFieldCount + field];
}

bool CGPUState::SamplerDirty(int stage, int field) const {
    const int e = stage * kSamplerFieldCount + field;
    return e >= 0 && e < kSamplerEntryCount && (samplerDirty_[e / 64] >> (e % 64)) & 1;
}

void CGPUState::Push() {
    // When the stack is full nothing is saved and the depth stays at 32.
    if (depth_ >= kGPUStateStackSize) {
        DebugConsole().Output("GPU state stack has run out of space\n");
        return;
    }
    std::memcpy(stack_[depth_].render, wantedRender_, sizeof wantedRender_);
    std::memcpy(stack_[depth_].sampler, wantedSampler_, sizeof wantedSampler_);
    ++depth_;
}

void CGPUState::Pop() {
    if (depth_ > 0)
        --depth_;
    else
        DebugConsole().Output("Attempting to drop below bottom of GPU state stack\n");
    const Entry& e = stack_[depth_];
    for (int i = 0; i < kRenderStateCount; ++i) SetRenderState(i, e.render[i]);
    for (int i = 0; i < kSamplerEntryCount; ++i) SetEntry(i, e.sampler[i]);
}

void CGPUState::ApplyDirty() {
    if (renderDirty_) {
        for (int i = 0; i < kRenderStateCount; ++i) {
            if (!((renderDirty_ >> i) & 1)) continue;
            GR_SetRenderState(i, wantedRender_[i]);
            // Recording the sent value here is what lets later setters decide whether a state
            // differs.
            appliedRender_[i] = wantedRender_[i];
        }
        renderDirty_ = 0;
    }
    if (samplerDirty_[0] | samplerDirty_[1]) {
        for (int e = 0; e < kSamplerEntryCount; ++e) {
            if (!((samplerDirty_[e / 64] >> (e % 64)) & 1)) continue;
            GR_SetSamplerState(static_cast<uint32_t>(e / kSamplerFieldCount),
                               static_cast<uint32_t>(e % kSamplerFieldCount), wantedSampler_[e]);
            appliedSampler_[e] = wantedSampler_[e];
        }
        samplerDirty_[0] = samplerDirty_[1] = 0;
    }
    anyDirty_ = 0;
}

void CGPUState::ApplyAll() {
    renderDirty_ = (uint64_t{1} << kRenderStateCount) - 1;
    samplerDirty_[0] |= (uint64_t{1} << kSamplerFieldCount) - 1;
    UpdateAnyDirty();
    ApplyDirty();
}

void CGPUState::WriteRenderStates(uint8_t out[140]) const {
    for (int i = 1; i < kRenderStateCount; ++i) {
        const uint32_t v = wantedRender_[i];
        // State 1 starts at byte 0, so state 24 fills bytes 92 to 95. Writing byte by byte gives
        // the same layout on any host.
        uint8_t* p = out + (i - 1) * 4;
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
        p[3] = static_cast<uint8_t>(v >> 24);
    }
}

CGPUState& GPUState() {
    static CGPUState state;
    return state;
}
