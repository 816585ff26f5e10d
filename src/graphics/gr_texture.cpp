#include "graphics/gr_texture.h"

#include <algorithm>

#include "graphics/display.h"
#include "graphics/state_manager.h"
#include "graphics/vertex_batch.h"

namespace {

std::unique_ptr<GR_Texture> g_White;
std::unique_ptr<GR_Texture> g_BackBuffer;
GR_Texture* g_Stages[8] = {};
int32_t g_Binds = 0;

struct TargetEntry {
    GR_Texture* colour[4] = {};
    GR_Texture* depth = nullptr;
};
TargetEntry g_Targets[kRenderTargetStackTop + 1];
int g_Top = 0;

void BindDevice(int stage, GR_Texture* t) {
    GR_Texture* shown = t;
    if (shown && !GR_Texture_Ensure(shown)) shown = nullptr;
    if (!shown) {
        g_Stages[stage] = nullptr;
        shown = g_White.get();
        if (shown) GR_Texture_Ensure(shown);
    } else {
        g_Stages[stage] = t;
    }
    gl::BindTexture(stage, shown ? &shown->device : nullptr);
    GR_StateManager_SetStageBound(stage, true);
    ++g_Binds;
}

}  // namespace

std::unique_ptr<GR_Texture> GR_Texture_CreateBlank(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto t = std::make_unique<GR_Texture>();
    t->width = width;
    t->height = height;
    t->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    return t;
}

std::unique_ptr<GR_Texture> GR_Texture_CreateTarget(int32_t width, int32_t height, bool depth) {
    if (width <= 0 || height <= 0) return nullptr;
    auto t = std::make_unique<GR_Texture>();
    t->width = width;
    t->height = height;
    t->renderTarget = true;
    t->depth = depth;
    GR_Texture_Ensure(t.get());
    return t;
}

bool GR_Texture_Ensure(GR_Texture* t) {
    if (!t) return false;
    if (t->device.name) return true;
    if (!gl::HasContext()) return false;
    const void* data = t->pixels.empty() ? nullptr : t->pixels.data();
    return gl::CreateTexture(&t->device, t->width, t->height, data, t->renderTarget, t->depth);
}

void GR_Texture_ReleaseDevice(GR_Texture* t) {
    if (!t) return;
    GR_Batch_ForgetTexture(t);
    GR_RemoveRenderTarget(t);
    for (int i = 0; i < 8; ++i)
        if (g_Stages[i] == t) g_Stages[i] = nullptr;
    gl::DestroyTexture(&t->device);
}

void GR_InitDefaultTextures() {
    GR_FreeDefaultTextures();
    g_White = GR_Texture_CreateBlank(16, 16);
    std::fill(g_White->pixels.begin(), g_White->pixels.end(), uint8_t{0xFF});
    GR_Texture_Ensure(g_White.get());
    GR_ResizeBackBufferTexture();
}

void GR_FreeDefaultTextures() {
    if (g_White) GR_Texture_ReleaseDevice(g_White.get());
    if (g_BackBuffer) GR_Texture_ReleaseDevice(g_BackBuffer.get());
    g_White.reset();
    g_BackBuffer.reset();
}

GR_Texture* GR_WhiteTexture() { return g_White.get(); }
GR_Texture* GR_BackBufferTexture() { return g_BackBuffer.get(); }

void GR_ResizeBackBufferTexture() {
    if (g_BackBuffer) {
        GR_Texture_ReleaseDevice(g_BackBuffer.get());
        g_BackBuffer.reset();
    }
    const int32_t w = std::max(1, GR_Display().clientWidth);
    const int32_t h = std::max(1, GR_Display().clientHeight);
    g_BackBuffer = GR_Texture_CreateTarget(w, h, true);
}

void GR_SetTexture(int stage, GR_Texture* t) {
    if (stage < 0 || stage > 7 || !gl::HasContext()) return;
    if (g_Stages[stage] == t && t) return;
    BindDevice(stage, t);
}

void GR_ResetTextureStages() {
    if (!gl::HasContext()) return;
    for (int i = 0; i < 8; ++i) BindDevice(i, nullptr);
}

GR_Texture* GR_GetStageTexture(int stage) { return stage >= 0 && stage < 8 ? g_Stages[stage] : nullptr; }

int32_t GR_TakeTextureBindCount() {
    const int32_t n = g_Binds;
    g_Binds = 0;
    return n;
}

bool GR_PushRenderTargets() {
    if (g_Top >= kRenderTargetStackTop) return false;
    ++g_Top;
    g_Targets[g_Top] = g_Targets[g_Top - 1];
    return true;
}

bool GR_PopRenderTargets() {
    GR_Batch_Flush();
    if (g_Top > 0) --g_Top;
    GR_ApplyRenderTargets();
    return true;
}

bool GR_SetRenderTarget(int slot, GR_Texture* t) {
    GR_Batch_Flush();
    if (slot < 0 || slot > 3) return false;
    g_Targets[g_Top].colour[slot] = t;
    if (slot == 0) g_Targets[g_Top].depth = t;
    GR_ApplyRenderTargets();
    return true;
}

void GR_RemoveRenderTarget(GR_Texture* t) {
    if (!t) return;
    for (int i = 0; i <= g_Top; ++i) {
        for (GR_Texture*& c : g_Targets[i].colour)
            if (c == t) c = nullptr;
        if (g_Targets[i].depth == t) g_Targets[i].depth = nullptr;
    }
}

void GR_ApplyRenderTargets() {
    if (!gl::HasContext()) return;
    // The GL layer renders into one colour target: the first slot that holds
    // a texture, with target 0's depth buffer.
    GR_Texture* target = nullptr;
    for (GR_Texture* c : g_Targets[g_Top].colour) {
        if (c && GR_Texture_Ensure(c)) {
            for (int s = 0; s < 8; ++s)
                if (g_Stages[s] == c) BindDevice(s, nullptr);
            if (!target) target = c;
        }
    }
    gl::SetTarget(target ? &target->device : nullptr);
}

GR_Texture* GR_GetRenderTarget(int slot) { return slot >= 0 && slot < 4 ? g_Targets[g_Top].colour[slot] : nullptr; }
int GR_RenderTargetDepth() { return g_Top; }

void GR_ResetRenderTargetStack() {
    for (TargetEntry& e : g_Targets) e = TargetEntry{};
    g_Top = 0;
    for (GR_Texture*& s : g_Stages) s = nullptr;
}
