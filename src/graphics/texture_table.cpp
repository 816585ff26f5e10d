#include "graphics/texture_table.h"

#include <cstring>
#include <vector>

#include "graphics/backend.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "graphics/texture_groups.h"
#include "graphics/texture_page.h"
#include "graphics/vertex_batch.h"

namespace {

// The texture slots and the surface-depth flag a game may turn off.
struct TableState {
    std::vector<std::unique_ptr<CTexture>> table;
    bool surfaceDepth = true;

    void Reset() { *this = TableState{}; }
};

TableState g_Slots;

// Fills the entry of a new back-end texture; the image's own size may be
// smaller than the texture's (power-of-two rounding).
int32_t Install(int32_t id, std::unique_ptr<GR_Texture> texture, int32_t width, int32_t height) {
    CTexture* e = g_Slots.table[static_cast<size_t>(id)].get();
    texture->textureId = id;
    e->width = static_cast<uint16_t>(width);
    e->height = static_cast<uint16_t>(height);
    e->texelWidth = texture->width > 0 ? 1.0f / static_cast<float>(texture->width) : 0.0f;
    e->texelHeight = texture->height > 0 ? 1.0f / static_cast<float>(texture->height) : 0.0f;
    e->texture = std::move(texture);
    e->inUse = true;
    return id;
}

int32_t FromImageData(const uint8_t* data, size_t size, bool copy) {
    auto t = GR_Texture_CreateFromImageData(data, size, copy);
    // Data that is neither kind takes no entry.
    if (!t) return -1;
    const int32_t w = t->width, h = t->height;
    return Install(Texture_AllocSlot(), std::move(t), w, h);
}

}  // namespace

int32_t Texture_AllocSlot() {
    for (size_t i = 0; i < g_Slots.table.size(); ++i)
        if (!g_Slots.table[i]->inUse) return static_cast<int32_t>(i);
    g_Slots.table.push_back(std::make_unique<CTexture>());
    return static_cast<int32_t>(g_Slots.table.size() - 1);
}

int32_t Texture_CreateFromPageData(const uint8_t* data, size_t size) { return FromImageData(data, size, false); }

int32_t Texture_CreateFromImageData(const uint8_t* data, size_t size) { return FromImageData(data, size, true); }

int32_t Texture_CreateFromRGBA(int32_t width, int32_t height, const uint8_t* pixels, size_t byteSize) {
    if (width > 0 && height > 0 && pixels &&
        byteSize == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        auto t = GR_Texture_CreateFromRGBA(pixels, width, height, nullptr, nullptr);
        return Install(Texture_AllocSlot(), std::move(t), width, height);
    }
    auto t = GR_Texture_CreateFromImageData(pixels, byteSize, true);
    if (!t) return -1;
    return Install(Texture_AllocSlot(), std::move(t), width, height);
}

int32_t Texture_CreateBlank(int32_t width, int32_t height, bool renderTarget, bool special, int32_t format) {
    if (width <= 0 || height <= 0) return -1;
    uint32_t flags = 0;
    if (renderTarget) {
        // Every target gets a depth-stencil buffer whatever the surface depth
        // flag says (games only read the flag back): vector sprites clip
        // with the stencil on any surface. The buffer is made on first use.
        flags = kCreateRenderTarget | kCreateDepth;
        if (special) flags |= 8;
    }
    const int32_t code = format == 1 ? 12 : format == 2 ? 13 : kTexFormatRGBA;
    auto t = GR_Texture_Create(width, height, 0, flags, code);
    if (renderTarget && !GR_Texture_Ensure(t.get())) return -1;
    return Install(Texture_AllocSlot(), std::move(t), width, height);
}

int32_t Texture_Register(std::unique_ptr<GR_Texture> texture) {
    if (!texture) return -1;
    const int32_t w = texture->width, h = texture->height;
    return Install(Texture_AllocSlot(), std::move(texture), w, h);
}

int32_t Texture_SlotCount() { return static_cast<int32_t>(g_Slots.table.size()); }

bool Texture_Exists(int32_t id) {
    return id >= 0 && static_cast<size_t>(id) < g_Slots.table.size() && g_Slots.table[static_cast<size_t>(id)]->inUse;
}

CTexture* Texture_Get(int32_t id) {
    return Texture_Exists(id) ? g_Slots.table[static_cast<size_t>(id)].get() : nullptr;
}

GR_Texture* Texture_GetGRTexture(int32_t id) {
    CTexture* e = Texture_Get(id);
    return e ? e->texture.get() : nullptr;
}

float Texture_GetUVWidth(int32_t id) {
    const CTexture* e = Texture_Get(id);
    return e ? static_cast<float>(e->width) * e->texelWidth : 1.0f;
}

float Texture_GetUVHeight(int32_t id) {
    const CTexture* e = Texture_Get(id);
    return e ? static_cast<float>(e->height) * e->texelHeight : 1.0f;
}

void Texture_Free(int32_t id) {
    CTexture* e = Texture_Get(id);
    if (!e) return;
    // A texture still bound as a colour target is kept (the back end says why).
    if (!GR_Texture_Free(e->texture)) return;
    e->inUse = false;
}

void Texture_FreeAll() {
    for (std::unique_ptr<CTexture>& e : g_Slots.table) e->texture.reset();
    // What a game set for its textures (surface depth, corner ids, debug
    // messages) goes with them: the next run starts as the process did.
    g_Slots.Reset();
    TPageEntry_ClearAll();
    TextureGroups_Reset();
    Surface_ClearMap();
}

void Texture_FlushAll(bool all) {
    GR_Batch_Flush();
    GR_Texture_FlushAll(all);
}

void Texture_SetSurfaceDepth(bool on) { g_Slots.surfaceDepth = on; }
bool Texture_GetSurfaceDepth() { return g_Slots.surfaceDepth; }

bool Texture_Resolve(int64_t value, TextureRef* out) {
    *out = TextureRef{};
    if (value >= 0 && value < static_cast<int64_t>(g_Slots.table.size())) {
        if (!Texture_Exists(static_cast<int32_t>(value))) return false;
        out->textureId = static_cast<int32_t>(value);
        return true;
    }
    TPageEntry* page = TPageEntry_Get(value);
    if (!page || !Texture_Exists(page->textureId)) return false;
    out->textureId = page->textureId;
    out->page = page;
    return true;
}
