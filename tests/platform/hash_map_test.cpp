#include "platform/hash_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Every key lands on home slot 1 (hash 1 or 1 + capacity...): a run of
// collisions on demand.
struct CollidingKey {
    static std::uint32_t Hash(std::int64_t k) { return k < 100 ? 1u : 2u; }
    static bool Equal(std::int64_t a, std::int64_t b) { return a == b; }
};

TEST(HashMap, IntKeyHashIsTheFixedOne) {
    EXPECT_EQ(Hash_IntKey(0), 1u);
    EXPECT_EQ(Hash_IntKey(1), 0x9E3779B2u);
    EXPECT_EQ(Hash_IntKey(static_cast<std::uint32_t>(-1)), 1u - 0x9E3779B1u);
    EXPECT_EQ(HashIntKey::Hash(-1), Hash_IntKey(0xFFFFFFFFu)) << "32-bit keys hash as before";
    EXPECT_NE(HashIntKey::Hash(5), HashIntKey::Hash(5 + (std::int64_t{1} << 32))) << "wide keys fold";
    const auto* p = reinterpret_cast<const void*>(std::uintptr_t{0x12345600});
    const auto* q = reinterpret_cast<const void*>(std::uintptr_t{0x12345600} + (std::uintptr_t{1} << 40));
    EXPECT_NE(HashPtrKey::Hash(p), HashPtrKey::Hash(reinterpret_cast<const char*>(p) + 128)) << "neighbouring cells";
    EXPECT_NE(HashPtrKey::Hash(p), HashPtrKey::Hash(q)) << "the high half of an address counts";
}

TEST(HashMap, GrowsBeforeTheInsertThatPassesTheThreshold) {
    CHashMapInt<std::int64_t> m(8);
    EXPECT_EQ(m.GrowThreshold(), 4);
    for (int k = 1; k <= 5; ++k) m.Insert(k, k * 10);
    EXPECT_EQ(m.Capacity(), 8);
    m.Insert(6, 60);
    EXPECT_EQ(m.Capacity(), 16);
    EXPECT_EQ(m.GrowThreshold(), 9);
    EXPECT_EQ(m.Count(), 6);
    for (int k = 1; k <= 6; ++k) ASSERT_NE(m.Find(k), nullptr) << k;
    CHashMapInt<int> big(128);
    EXPECT_EQ(big.GrowThreshold(), 76);
}

TEST(HashMap, InsertOfAPresentKeyReplacesItsValue) {
    CHashMapInt<std::int64_t> m(8);
    m.Insert(42, 1);
    m.Insert(42, 2);
    EXPECT_EQ(m.Count(), 1);
    const std::int64_t* value = m.Find(42);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 2);
    EXPECT_EQ(m.FindSlot(43), -1);
}

TEST(HashMap, KeysSharingASlotHashStayDistinct) {
    // 5 and 5 + 2^31 differ only in bit 31 of their hash, which the slot drops.
    CHashMapInt<int> ints(8);
    const std::int64_t twin = static_cast<std::int32_t>(5u + 0x80000000u);
    ASSERT_EQ(ints.SlotHash(5), ints.SlotHash(twin));
    ints.Insert(5, 1);
    EXPECT_EQ(ints.Find(twin), nullptr);
    ints.Insert(twin, 2);
    EXPECT_EQ(ints.Count(), 2);
    EXPECT_EQ(*ints.Find(5), 1);
    EXPECT_EQ(*ints.Find(twin), 2);

    // Two names with one slot hash must not alias.
    CHashMapStr<int> names(8);
    ASSERT_EQ(names.SlotHash("name17451"), names.SlotHash("name56742"));
    names.Insert("name17451", 1);
    EXPECT_EQ(HashMap_FindSlotByStrHash(names, "name56742"), -1);
    names.Insert("name56742", 2);
    EXPECT_EQ(*names.Find("name17451"), 1);
    EXPECT_EQ(*names.Find("name56742"), 2);
}

TEST(HashMap, TextKeysCompareByContent) {
    CHashMapStr<int> m(8);
    char a[] = "sprite_player";
    char b[] = "sprite_player";
    m.Insert(a, 1);
    m.Insert(b, 2);
    EXPECT_EQ(m.Count(), 1) << "the same name from another buffer is the same key";
    EXPECT_EQ(*m.Find("sprite_player"), 2);
    EXPECT_GE(HashMap_FindSlotStr(m, "sprite_player"), 0);
}

TEST(HashMap, DeletingFromACollisionRunKeepsTheRestFindable) {
    CHashMap<std::int64_t, int, CollidingKey> m(16);
    for (int k = 1; k <= 5; ++k) m.Insert(k, k);  // one run from slot 1
    m.Insert(100, 100);                           // home 2, pushed behind the run
    for (int victim = 1; victim <= 5; ++victim) {
        CHashMap<std::int64_t, int, CollidingKey> copy(16);
        for (int k = 1; k <= 5; ++k) copy.Insert(k, k);
        copy.Insert(100, 100);
        ASSERT_TRUE(copy.Remove(victim));
        EXPECT_EQ(copy.Count(), 5);
        EXPECT_EQ(copy.Find(victim), nullptr);
        for (int k = 1; k <= 5; ++k) {
            if (k != victim) {
                EXPECT_NE(copy.Find(k), nullptr) << "lost " << k << " after removing " << victim;
            }
        }
        ASSERT_NE(copy.Find(100), nullptr);
        // Backward shift leaves no hole before the run's end.
        for (int i = 1; i <= 5; ++i) EXPECT_NE(copy.Slots()[i].hash, 0u) << i;
        EXPECT_EQ(copy.Slots()[6].hash, 0u);
    }
    EXPECT_FALSE(m.Remove(7));
}

// A hint is only where to look first: a slot that holds another key, a
// vacated slot still carrying the key's bytes, or a slot past the end never
// answer for the key - whether the key is given alone or as its word (key
// and hash compared together).
TEST(HashMap, HintedFindAnswersAsFindWhateverTheHint) {
    struct Colliding32 {
        static std::uint32_t Hash(std::int32_t k) { return k < 100 ? 1u : 2u; }
        static bool Equal(std::int32_t a, std::int32_t b) { return a == b; }
    };
    using Map = CHashMap<std::int32_t, int, Colliding32>;
    Map m(16);
    for (int k = 1; k <= 3; ++k) m.Insert(k, k * 10);  // slots 1, 2, 3
    ASSERT_TRUE(m.Remove(1));                          // 2 and 3 shift to slots 1 and 2; slot 3 keeps key 3's bytes
    ASSERT_EQ(m.Slots()[3].hash, 0u);
    struct Case {
        std::int32_t key;
        std::uint32_t hint;
        int value;  // 0: absent
        std::uint32_t hintAfter;
    };
    const Case cases[] = {
        {2, 1, 20, 1},     // right slot
        {3, 3, 30, 2},     // the slot it left
        {3, 1, 30, 2},     // another key's slot, with the same hash
        {2, 1000, 20, 1},  // past the end
        {1, 1, 0, 1},      // removed key: not found, hint kept
        {150, 0, 0, 0},    // never present
    };
    for (const bool byWord : {false, true}) {
        for (const Case& c : cases) {
            std::uint32_t hint = c.hint;
            int* found = byWord ? m.FindHintedWord(Map::KeyHashWord(c.key), &hint) : m.FindHinted(c.key, &hint);
            if (c.value == 0) {
                EXPECT_EQ(found, nullptr) << c.key << " by word " << byWord;
            } else {
                ASSERT_NE(found, nullptr) << c.key << " by word " << byWord;
                EXPECT_EQ(*found, c.value) << c.key;
            }
            EXPECT_EQ(hint, c.hintAfter) << c.key << " from " << c.hint << " by word " << byWord;
        }
    }
    Map empty(Map::NoSlots{});
    std::uint32_t hint = 0;
    EXPECT_EQ(empty.FindHintedWord(Map::KeyHashWord(2), &hint), nullptr);
}

TEST(HashMap, IterationVisitsEveryUsedSlotOnceInSlotOrder) {
    CHashMapInt<int> m(8);
    for (int k = 0; k < 40; ++k) m.Insert(k * 7, k);
    int cursor = 0;
    int last = -1;
    int visited = 0;
    std::map<std::int64_t, int> seen;
    while (auto* s = HashMap_NextUsed(m, &cursor)) {
        int index = static_cast<int>(s - m.Slots());
        EXPECT_GT(index, last);
        last = index;
        ++seen[s->key];
        ++visited;
    }
    EXPECT_EQ(visited, 40);
    EXPECT_EQ(seen.size(), 40u);
    std::int64_t key = -1;
    auto* nth = HashMap_GetNthEntry(m, 39, &key);
    ASSERT_NE(nth, nullptr);
    EXPECT_EQ(nth->key, key);
    EXPECT_EQ(static_cast<int>(nth - m.Slots()), last);
    EXPECT_EQ(HashMap_GetNthEntry(m, 40, &key), nullptr);
    EXPECT_EQ(HashMap_GetNthEntry(m, -1, &key), nullptr);
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
    cursor = 0;
    EXPECT_EQ(HashMap_NextUsed(m, &cursor), nullptr);
}

TEST(HashMap, RandomOperationsAgreeWithAReferenceMap) {
    std::mt19937 rng(12345);
    CHashMapInt<std::int64_t> m(8);
    std::map<std::int64_t, std::int64_t> ref;
    for (int step = 0; step < 20000; ++step) {
        std::int64_t key = static_cast<std::int64_t>(rng() % 3000) - 1000;
        switch (rng() % 3) {
            case 0:
            case 1:
                m.Insert(key, step);
                ref[key] = step;
                break;
            default:
                EXPECT_EQ(m.Remove(key), ref.erase(key) == 1);
        }
    }
    EXPECT_EQ(m.Count(), static_cast<int>(ref.size()));
    for (const auto& [k, v] : ref) {
        auto* found = m.Find(k);
        ASSERT_NE(found, nullptr) << k;
        EXPECT_EQ(*found, v);
    }
}

// Values that know their place, as variable hash values holding arrays do:
// owner is the value's own address while it owns it.
struct PlacedValue {
    std::int64_t payload;
    const PlacedValue* owner;
};

// Keys whose home slots in a table of 8 are 6, 7 and 0 (wrapping runs of
// collisions), or the platform's integer hash; with and without a compact
// first table of 4.
template <bool kColliding, bool kCompact>
struct FirstTableKey {
    static std::uint32_t Hash(std::int32_t k) {
        return kColliding ? 6u + static_cast<std::uint32_t>(k) % 3u + 8u * static_cast<std::uint32_t>(k)
                          : Hash_IntKey(static_cast<std::uint32_t>(k));
    }
    static bool Equal(std::int32_t a, std::int32_t b) { return a == b; }
    static bool OwnedAt(const PlacedValue& v) { return v.owner == &v; }
    static void Adopt(PlacedValue& v) { v.owner = &v; }
};
template <bool kColliding>
struct CompactFirstTableKey : FirstTableKey<kColliding, true> {
    static constexpr int kCompactFirstSlots = 4;
};

template <class Map>
std::vector<std::pair<std::int32_t, std::int64_t>> SlotOrder(Map& m) {
    std::vector<std::pair<std::int32_t, std::int64_t>> order;
    int cursor = 0;
    while (auto* s = m.NextUsed(&cursor)) order.emplace_back(s->key, s->value.payload);
    return order;
}

// A compact first table stands for the table of 8: after any sequence of
// inserts, replacements and deletions it lists its keys in that table's
// slot order, finds what it finds, grows when it grows, and values that
// owned their place still do.
template <bool kColliding>
void CompactTableAgreesWithTheTableOfEight() {
    using Compact = CHashMap<std::int32_t, PlacedValue, CompactFirstTableKey<kColliding>>;
    using Plain = CHashMap<std::int32_t, PlacedValue, FirstTableKey<kColliding, false>>;
    std::mt19937 rng(kColliding ? 7 : 8);
    for (int round = 0; round < 400; ++round) {
        Compact compact(typename Compact::NoSlots{});
        Plain plain(typename Plain::NoSlots{});
        for (int step = 0; step < 24; ++step) {
            const auto key = static_cast<std::int32_t>(rng() % 9);
            const bool owning = rng() % 2 == 0;
            if (rng() % 4 != 0) {
                PlacedValue* a = compact.InsertAndFind(key, PlacedValue{step, nullptr});
                PlacedValue* b = plain.InsertAndFind(key, PlacedValue{step, nullptr});
                ASSERT_NE(a, nullptr);
                ASSERT_NE(b, nullptr);
                if (owning) {
                    a->owner = a;
                    b->owner = b;
                }
            } else {
                ASSERT_EQ(compact.Remove(key), plain.Remove(key));
            }
            ASSERT_EQ(SlotOrder(compact), SlotOrder(plain)) << "round " << round << " step " << step;
            ASSERT_EQ(compact.Count(), plain.Count());
            if (compact.Capacity() == 4)
                ASSERT_TRUE(plain.Capacity() == 8 && plain.Count() <= 4);
            else
                ASSERT_EQ(compact.Capacity(), plain.Capacity());
            ASSERT_EQ(compact.Mask(), plain.Mask());
            ASSERT_EQ(compact.GrowThreshold(), plain.GrowThreshold());
            for (std::int32_t k = 0; k < 9; ++k) {
                const PlacedValue* a = compact.Find(k);
                ASSERT_EQ(a != nullptr, plain.Find(k) != nullptr) << k;
                if (a && a->owner) {
                    ASSERT_EQ(a->owner, a) << "key " << k << " lost its place";
                }
                std::uint32_t hint = 3;
                ASSERT_EQ(compact.FindHintedWord(Compact::KeyHashWord(k), &hint), a);
            }
        }
    }
}

TEST(HashMap, CompactFirstTableAgreesWithTheTableOfEight) {
    CompactTableAgreesWithTheTableOfEight<false>();
    CompactTableAgreesWithTheTableOfEight<true>();
}

// InsertAbsent (an insert that skips the search for its key) leaves every
// map as InsertAndFind does for keys the map does not hold: the same slot
// order, capacity and layout through the compact table, each growth and
// deletions in between, with colliding and spread keys.
template <bool kColliding>
void InsertAbsentAgreesWithInsert() {
    using Map = CHashMap<std::int32_t, PlacedValue, CompactFirstTableKey<kColliding>>;
    std::mt19937 rng(kColliding ? 11 : 12);
    for (int round = 0; round < 200; ++round) {
        Map searched(typename Map::NoSlots{});
        Map unsearched(typename Map::NoSlots{});
        for (int step = 0; step < 40; ++step) {
            const auto key = static_cast<std::int32_t>(rng() % 48);
            if (rng() % 5 == 0) {
                ASSERT_EQ(searched.Remove(key), unsearched.Remove(key));
            } else if (unsearched.Find(key) == nullptr) {
                ASSERT_NE(searched.InsertAndFind(key, PlacedValue{step, nullptr}), nullptr);
                const PlacedValue* placed = unsearched.InsertAbsent(key, PlacedValue{step, nullptr});
                ASSERT_NE(placed, nullptr);
                ASSERT_EQ(placed, unsearched.Find(key)) << "the place given is the key's";
                ASSERT_EQ(unsearched.FindSlot(key), searched.FindSlot(key));
            }
            ASSERT_EQ(SlotOrder(unsearched), SlotOrder(searched)) << "round " << round << " step " << step;
            ASSERT_EQ(unsearched.Capacity(), searched.Capacity());
            ASSERT_EQ(unsearched.LayoutWord(), searched.LayoutWord());
        }
    }
}

TEST(HashMap, InsertAbsentAgreesWithInsert) {
    InsertAbsentAgreesWithInsert<false>();
    InsertAbsentAgreesWithInsert<true>();
}

// An image of a compact table (its slots, count and layout word) gives a
// map that goes on as the original does.
TEST(HashMap, CompactTableImageGoesOnAsItsOriginal) {
    using Map = CHashMap<std::int32_t, PlacedValue, CompactFirstTableKey<true>>;
    Map original(Map::NoSlots{});
    for (std::int32_t k : {4, 1, 7}) original.Insert(k, PlacedValue{k, nullptr});
    ASSERT_EQ(original.Capacity(), 4);
    std::vector<Map::Slot> image(original.Slots(), original.Slots() + original.Capacity());
    Map copy(Map::NoSlots{});
    ASSERT_NE(copy.InitFromImage(image.data(), 4, original.Count(), original.LayoutWord()), nullptr);
    for (std::int32_t k : {2, 5, 8, 3}) {
        original.Insert(k, PlacedValue{k, nullptr});
        copy.Insert(k, PlacedValue{k, nullptr});
        EXPECT_EQ(SlotOrder(copy), SlotOrder(original)) << k;
    }
    EXPECT_EQ(copy.Capacity(), 16);
}

TEST(HashMap, PointerSetIgnoresNull) {
    CHashSetPtr set(16);
    int a = 0, b = 0;
    HashSet_AddPtr(set, &a);
    HashSet_AddPtr(set, &a);
    HashSet_AddPtr(set, &b);
    HashSet_AddPtr(set, nullptr);
    EXPECT_EQ(set.Count(), 2);
    const void* const* found = set.Find(&b);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, &b);
}

// Objects made one after the other lie a cell apart: a pointer set of
// them must spread them over its slots, not pile them into one run that
// every later insert walks to its end.
TEST(HashMap, PointerSetSpreadsNeighbouringCells) {
    CHashSetPtr set(16);
    std::vector<unsigned char> cells(128 * 20000);
    for (std::size_t i = 0; i < cells.size(); i += 128) HashSet_AddPtr(set, &cells[i]);
    ASSERT_EQ(set.Count(), 20000);
    const auto* slots = set.Slots();
    const std::uint32_t mask = set.Mask();
    std::uint32_t longest = 0;
    for (int i = 0; i < set.Capacity(); ++i) {
        if (slots[i].hash == 0) continue;
        const std::uint32_t distance = (static_cast<std::uint32_t>(i) - (slots[i].hash & mask)) & mask;
        longest = std::max(longest, distance);
    }
    EXPECT_LT(longest, 64u) << "a key sits that far from its home slot";
    for (std::size_t i = 0; i < cells.size(); i += 128) ASSERT_NE(set.Find(&cells[i]), nullptr);
}

struct Counted {
    static int destroyed;
    ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

TEST(ChainedHash, AddRemoveAndOrderWithinABucket) {
    CHash<void> h(4);
    int v[4];
    InstanceHash_Add(h, 100001, &v[0]);
    InstanceHash_Add(h, 100005, &v[1]);  // same bucket as 100001
    InstanceHash_Add(h, 100001, &v[2]);  // duplicates are appended
    EXPECT_EQ(h.Count(), 3);
    auto* first = h.First(100001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, &v[0]);
    EXPECT_EQ(first->next->value, &v[1]);
    EXPECT_EQ(first->next->next->value, &v[2]);
    EXPECT_FALSE(InstanceHash_Remove(h, 999));
    EXPECT_EQ(h.Count(), 3);
    EXPECT_TRUE(InstanceHash_Remove(h, 100001));
    EXPECT_EQ(h.Find(100001), &v[2]);
    EXPECT_TRUE(InstanceHash_Remove(h, 100001));
    EXPECT_TRUE(InstanceHash_Remove(h, 100005));
    EXPECT_EQ(h.Count(), 0);
    EXPECT_EQ(h.First(100001), nullptr);
    EXPECT_EQ(h.BucketCount(), 4);
    CHash<void> defaulted;
    EXPECT_EQ(defaulted.BucketCount(), 256);
}

TEST(ChainedHash, ClearModesTreatValues) {
    Counted::destroyed = 0;
    CHash<Counted> h(8);
    for (int i = 0; i < 3; ++i) h.Add(i, new Counted);
    h.Clear(HashClearMode::kDelete);
    EXPECT_EQ(Counted::destroyed, 3);
    EXPECT_EQ(h.Count(), 0);

    auto* raw = static_cast<Counted*>(MemAlloc(sizeof(Counted), __FILE__, __LINE__, true));
    h.Add(1, new (raw) Counted);
    h.Clear(HashClearMode::kDestroyThenFree);
    EXPECT_EQ(Counted::destroyed, 4);

    h.Add(2, static_cast<Counted*>(MemAlloc(sizeof(Counted), __FILE__, __LINE__, true)));
    h.Clear(HashClearMode::kFree);
    EXPECT_EQ(Counted::destroyed, 4);

    Counted kept;
    h.Add(3, &kept);
    h.Clear(HashClearMode::kKeep);
    EXPECT_EQ(Counted::destroyed, 4);
}

}  // namespace
