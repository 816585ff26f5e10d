// The page-entry table and the quad colours.
#include "graphics/texture_page.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace {

// Quad colours of white at the last alpha asked for, kept as they are asked
// for again and again.
struct WhiteCache {
    // The starting alpha agrees with the two arrays below, so white at full alpha needs no rebuild
    // on the first call.
    float alpha = 1.0f;
    uint32_t plain[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t ids[4] = {0xFFFEFFFEu, 0xFFFEFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu};
};

// The page entries and the quad colours' settings, as one game's run has
// them; emptying the textures puts them back as at process start.
struct PageState {
    // A deque keeps every entry's address for the run.
    std::deque<TPageEntry> entries;
    // Runs parallel to `entries`: both are appended together, so one index serves both.
    std::deque<uint32_t> fileOffsets;  // 0 for entries the engine made
    std::unordered_map<uint32_t, int32_t> byOffset;
    bool cornerIds = false;
    WhiteCache white;

    void Reset() { *this = PageState{}; }
};

PageState g_Pages;

bool ReadEntry(const uint8_t* file, size_t fileSize, uint32_t offset, TPageEntry* out) {
    // The offset is compared first because the unsigned subtraction would wrap for an offset past
    // the end. In a 100-byte file, offset 78 is the last one accepted.
    if (!file || offset > fileSize || fileSize - offset < kPageEntryBytes) return false;
    int16_t f[11];
    // Copied rather than read through a cast pointer, since the offset need not be aligned. The
    // eleven 16-bit values follow the field order of TPageEntry.
    std::memcpy(f, file + offset, sizeof f);
    *out = TPageEntry{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]};
    return true;
}

uint32_t TexturePageAlphaByte(float alpha) {
    const float a = alpha * 255.0f;
    // Written as a negated test so that NaN also gives 0. In-range values are truncated: alpha 0.5
    // is 127.5 and becomes 127.
    if (!(a > 0.0f)) return 0;
    if (a > 255.0f) return 255;
    return static_cast<uint32_t>(a);
}

}  // namespace

int32_t TPageEntry_FromFile(const uint8_t* file, size_t fileSize, uint32_t offset) {
    // A known offset returns its existing handle without reading the file; a failed read is not
    // remembered, so it can be tried again.
    const auto found = g_Pages.byOffset.find(offset);
    if (found != g_Pages.byOffset.end()) return found->second;
    TPageEntry e;
    if (!ReadEntry(file, fileSize, offset, &e)) return -1;
    g_Pages.entries.push_back(e);
    g_Pages.fileOffsets.push_back(offset);
    const int32_t handle = kPageHandleBase + static_cast<int32_t>(g_Pages.entries.size() - 1);
    g_Pages.byOffset.emplace(offset, handle);
    return handle;
}

int32_t TPageEntry_Add(const TPageEntry& entry) {
    g_Pages.entries.push_back(entry);
    g_Pages.fileOffsets.push_back(0);
    return kPageHandleBase + static_cast<int32_t>(g_Pages.entries.size() - 1);
}

TPageEntry* TPageEntry_Get(int64_t handle) {
    // The 64-bit subtraction cannot overflow for any 32-bit handle, and -1 gives a negative index
    // and so null.
    const int64_t index = handle - kPageHandleBase;
    if (index < 0 || index >= static_cast<int64_t>(g_Pages.entries.size())) return nullptr;
    return &g_Pages.entries[static_cast<size_t>(index)];
}

// Compares addresses, not contents, so a copy of an entry gives -1, as does null. The cost grows
// with the table.
int32_t TPageEntry_Handle(const TPageEntry* entry) {
    for (size_t i = 0; i < g_Pages.entries.size(); ++i)
        if (&g_Pages.entries[i] == entry) return kPageHandleBase + static_cast<int32_t>(i);
    return -1;
}

void TPageEntry_ReloadAll(const uint8_t* file, size_t fileSize) {
    // Entries are overwritten in place, so handles and pointers stay valid, but changes made to
    // them since loading are lost. An entry whose read fails keeps its old values.
    for (size_t i = 0; i < g_Pages.entries.size(); ++i)
        if (g_Pages.fileOffsets[i] != 0) ReadEntry(file, fileSize, g_Pages.fileOffsets[i], &g_Pages.entries[i]);
}

// Pointers handed out earlier dangle after this, and new handles start again at kPageHandleBase,
// so an old handle may name a different entry.
void TPageEntry_ClearAll() { g_Pages.Reset(); }

void Draw_SetCornerIds(bool on) { g_Pages.cornerIds = on; }
bool Draw_CornerIds() { return g_Pages.cornerIds; }

void Draw_QuadColours(uint32_t colour, float alpha, uint32_t out[4]) {
    if ((colour & 0xFFFFFFu) == 0xFFFFFFu) {
        // Both arrays are rebuilt together, so switching corner ids needs no rebuild at the same
        // alpha.
        if (std::fabs(alpha - g_Pages.white.alpha) > 0.0001f) {
            g_Pages.white.alpha = alpha;
            const uint32_t c = 0xFFFFFFu | TexturePageAlphaByte(alpha) << 24;
            const uint32_t base = c & 0xFFFEFFFEu;
            for (uint32_t& p : g_Pages.white.plain) p = c;
            g_Pages.white.ids[0] = base;
            g_Pages.white.ids[1] = base | 0x1u;
            g_Pages.white.ids[2] = base | 0x10000u;
            g_Pages.white.ids[3] = base | 0x10001u;
        }
        std::memcpy(out, g_Pages.cornerIds ? g_Pages.white.ids : g_Pages.white.plain, sizeof g_Pages.white.plain);
        return;
    }
    const uint32_t a = TexturePageAlphaByte(alpha) << 24;
    if (!g_Pages.cornerIds) {
        out[0] = out[1] = out[2] = out[3] = (colour & 0xFFFFFFu) | a;
        return;
    }
    // Clears the lowest bit of red and blue to make room for the corner number. Colour 0x336699 at
    // alpha 1 gives base 0xFF326698, then 0xFF326699, 0xFF336698 and 0xFF336699 for the other
    // corners.
    const uint32_t base = (colour & 0xFEFFFEu) | a;
    out[0] = base;
    out[1] = base | 0x1u;
    out[2] = base | 0x10000u;
    out[3] = base | 0x10001u;
}
