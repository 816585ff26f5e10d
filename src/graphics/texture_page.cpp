// The page-entry table and the quad colours.
#include "graphics/texture_page.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace {

// A deque keeps every entry's address for the run.
std::deque<TPageEntry> g_Entries;
std::deque<uint32_t> g_FileOffsets;  // 0 for entries the engine made
std::unordered_map<uint32_t, int32_t> g_ByOffset;

bool g_CornerIds = false;

struct WhiteCache {
    float alpha = 1.0f;
    uint32_t plain[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t ids[4] = {0xFFFEFFFEu, 0xFFFEFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu};
} g_White;

bool ReadEntry(const uint8_t* file, size_t fileSize, uint32_t offset, TPageEntry* out) {
    if (!file || offset > fileSize || fileSize - offset < kPageEntryBytes) return false;
    int16_t f[11];
    std::memcpy(f, file + offset, sizeof f);
    *out = TPageEntry{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]};
    return true;
}

uint32_t AlphaByte(float alpha) {
    const float a = alpha * 255.0f;
    if (!(a > 0.0f)) return 0;
    if (a > 255.0f) return 255;
    return static_cast<uint32_t>(a);
}

}  // namespace

int32_t TPageEntry_FromFile(const uint8_t* file, size_t fileSize, uint32_t offset) {
    const auto found = g_ByOffset.find(offset);
    if (found != g_ByOffset.end()) return found->second;
    TPageEntry e;
    if (!ReadEntry(file, fileSize, offset, &e)) return -1;
    g_Entries.push_back(e);
    g_FileOffsets.push_back(offset);
    const int32_t handle = kPageHandleBase + static_cast<int32_t>(g_Entries.size() - 1);
    g_ByOffset.emplace(offset, handle);
    return handle;
}

int32_t TPageEntry_Add(const TPageEntry& entry) {
    g_Entries.push_back(entry);
    g_FileOffsets.push_back(0);
    return kPageHandleBase + static_cast<int32_t>(g_Entries.size() - 1);
}

TPageEntry* TPageEntry_Get(int64_t handle) {
    const int64_t index = handle - kPageHandleBase;
    if (index < 0 || index >= static_cast<int64_t>(g_Entries.size())) return nullptr;
    return &g_Entries[static_cast<size_t>(index)];
}

int32_t TPageEntry_Handle(const TPageEntry* entry) {
    for (size_t i = 0; i < g_Entries.size(); ++i)
        if (&g_Entries[i] == entry) return kPageHandleBase + static_cast<int32_t>(i);
    return -1;
}

void TPageEntry_ReloadAll(const uint8_t* file, size_t fileSize) {
    for (size_t i = 0; i < g_Entries.size(); ++i)
        if (g_FileOffsets[i] != 0) ReadEntry(file, fileSize, g_FileOffsets[i], &g_Entries[i]);
}

void TPageEntry_ClearAll() {
    g_Entries.clear();
    g_FileOffsets.clear();
    g_ByOffset.clear();
}

void Draw_SetCornerIds(bool on) { g_CornerIds = on; }
bool Draw_CornerIds() { return g_CornerIds; }

void Draw_QuadColours(uint32_t colour, float alpha, uint32_t out[4]) {
    if ((colour & 0xFFFFFFu) == 0xFFFFFFu) {
        if (std::fabs(alpha - g_White.alpha) > 0.0001f) {
            g_White.alpha = alpha;
            const uint32_t c = 0xFFFFFFu | AlphaByte(alpha) << 24;
            const uint32_t base = c & 0xFFFEFFFEu;
            for (uint32_t& p : g_White.plain) p = c;
            g_White.ids[0] = base;
            g_White.ids[1] = base | 0x1u;
            g_White.ids[2] = base | 0x10000u;
            g_White.ids[3] = base | 0x10001u;
        }
        std::memcpy(out, g_CornerIds ? g_White.ids : g_White.plain, sizeof g_White.plain);
        return;
    }
    const uint32_t a = AlphaByte(alpha) << 24;
    if (!g_CornerIds) {
        out[0] = out[1] = out[2] = out[3] = (colour & 0xFFFFFFu) | a;
        return;
    }
    const uint32_t base = (colour & 0xFEFFFEu) | a;
    out[0] = base;
    out[1] = base | 0x1u;
    out[2] = base | 0x10000u;
    out[3] = base | 0x10001u;
}
