// Layouts of object literals, kept per key list in a small set-associative
// cache: a program has few literal shapes, and a miss costs one build of
// the hash the slow way. Four ways per set keep shapes that share a set from
// evicting each other in turn: a loop over a few dozen computed shapes
// otherwise rebuilt one layout for every object it made.
#include "object_runtime/js_literal_layout.h"

#include <array>
#include <memory>

namespace {

constexpr std::size_t kSets = 256;
constexpr std::size_t kWays = 4;
uint32_t g_builds = 0;

struct Set {
    std::array<std::unique_ptr<LiteralLayout>, kWays> ways;
    uint32_t nextVictim = 0;  // ways are replaced in turn once all are full
};

using Sets = std::array<Set, kSets>;

Sets& Cache() {
    static Sets* sets = new Sets;  // lives until the process ends
    return *sets;
}

std::size_t SetOf(const int32_t* keys, int n) {
    uint32_t h = static_cast<uint32_t>(n) * 0x9E3779B1u;
    for (int i = 0; i < n; ++i) h = (h ^ static_cast<uint32_t>(keys[i])) * 0x85EBCA6Bu;
    return (h >> 16) & (kSets - 1);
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
    Set& set = Cache()[SetOf(keys, n)];
    std::unique_ptr<LiteralLayout>* empty = nullptr;
    for (std::unique_ptr<LiteralLayout>& way : set.ways) {
        if (!way) {
            if (!empty) empty = &way;
            continue;
        }
        if (SameKeys(*way, keys, n)) return last = way.get();
    }
    auto layout = std::make_unique<LiteralLayout>();
    ++g_builds;
    if (!Build(*layout, keys, n)) return nullptr;
    std::unique_ptr<LiteralLayout>& entry = empty ? *empty : set.ways[set.nextVictim++ % kWays];
    entry = std::move(layout);
    return last = entry.get();
}

uint32_t LiteralLayout_Builds() { return g_builds; }
