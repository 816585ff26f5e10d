// Layouts of object literals, kept per key list in a small direct-mapped
// cache: a program has few literal shapes, and a miss costs one build of
// the hash the slow way.
#include "object_runtime/js_literal_layout.h"

#include <array>
#include <memory>

namespace {

constexpr std::size_t kCacheEntries = 256;
uint32_t g_builds = 0;

using Entries = std::array<std::unique_ptr<LiteralLayout>, kCacheEntries>;

Entries& Cache() {
    static Entries* entries = new Entries;  // lives until the process ends
    return *entries;
}

std::size_t EntryOf(const int32_t* keys, int n) {
    uint32_t h = static_cast<uint32_t>(n) * 0x9E3779B1u;
    for (int i = 0; i < n; ++i) h = (h ^ static_cast<uint32_t>(keys[i])) * 0x85EBCA6Bu;
    return (h >> 16) & (kCacheEntries - 1);
}

// Inserts the names in order into an empty hash, as a literal made name by
// name does, and records where each ended.
bool Build(LiteralLayout& layout, const int32_t* keys, int n) {
    VariableHash hash;
    KXValue unset;
    KXValue_SetUnset(&unset);
    for (int i = 0; i < n; ++i)
        if (!hash.Find(keys[i]) && !hash.Create(keys[i], unset)) return false;
    const int capacity = hash.map.Capacity();
    layout.keys.assign(keys, keys + n);
    layout.image.assign(hash.map.Slots(), hash.map.Slots() + capacity);
    layout.cellOf.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        layout.cellOf[static_cast<std::size_t>(i)] = static_cast<uint32_t>(hash.map.FindSlot(keys[i]));
    layout.count = hash.map.Count();
    layout.layoutWord = hash.map.LayoutWord();
    hash.map.Release();
    return true;
}

bool SameKeys(const LiteralLayout& layout, const int32_t* keys, int n) {
    if (layout.keys.size() != static_cast<std::size_t>(n)) return false;
    const int32_t* own = layout.keys.data();
    for (int i = 0; i < n; ++i)
        if (own[i] != keys[i]) return false;
    return true;
}

}  // namespace

const LiteralLayout* LiteralLayout_For(const int32_t* keys, int n) {
    // The layout asked for last is asked for again most of the time (a
    // literal made in a loop): it is tried before the cache.
    static const LiteralLayout* last = nullptr;
    if (last && SameKeys(*last, keys, n)) return last;
    std::unique_ptr<LiteralLayout>& entry = Cache()[EntryOf(keys, n)];
    if (entry && SameKeys(*entry, keys, n)) return last = entry.get();
    auto layout = std::make_unique<LiteralLayout>();
    ++g_builds;
    if (!Build(*layout, keys, n)) return nullptr;
    entry = std::move(layout);
    return last = entry.get();
}

uint32_t LiteralLayout_Builds() { return g_builds; }
