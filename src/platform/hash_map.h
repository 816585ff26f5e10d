// Hash tables of the platform layer.
//
// CHashMap: open addressing with Robin Hood probing and backward-shift
// deletion (no tombstones). A slot is {value, key, hash}; the stored hash is
// the key's hash with bit 31 cleared, and 0 marks an empty slot (a key whose
// hash has bits 0..30 all clear is stored with hash 1 instead). The map
// doubles before an insert when the count exceeds trunc(capacity * 0.6).
// Slot order is visible to scripts (property enumeration, ds iteration), so
// the key hashes below are part of the engine's behaviour.
//
// A lookup always confirms the key after a hash match (integers and pointers
// by value, texts by their bytes), so two keys with one hash never alias.
// Text keys are not copied: the map keeps the caller's pointer, which must
// outlive the entry.
//
// CHash: a chained table of power-of-two buckets whose chains keep insertion
// order; nodes come one by one from the memory manager.
//
// A map whose values know their own address (Traits::OwnedAt and
// Traits::Adopt) keeps that knowledge when an insert, a growth or a
// deletion moves them: a value that owned its old place owns its new one.
// Any insert or deletion may move every value of the map, so pointers to
// values are good only until the map's next change.
//
// A map whose traits ask for a compact first table (Traits::kCompactFirstSlots,
// n below 8, at most 5) starts with n slots in place of 8 and grows to 8
// when an (n+1)-th key comes: objects of a few properties pay for the slots
// they use. The compact table stands for the table of 8 it replaces: it
// holds its keys in that table's slot order, each with the slot it would
// have there, and every change is made on that table spread out, so slot
// order (enumeration) and every later layout are the same as without it.
//
// Thread rule: neither table locks; callers serialise access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <concepts>
#include <new>
#include <type_traits>

#include "platform/checksums.h"
#include "platform/memory_manager.h"

// k * 0x9E3779B1 + 1 modulo 2^32 (written as 1 - k * 1640531535).
constexpr std::uint32_t Hash_IntKey(std::uint32_t k) { return k * 0x9E3779B1u + 1u; }

// Key kinds. Each gives Hash (full 32 bits) and Equal.
struct HashIntKey {
    // Keys in the 32-bit range hash exactly as 32-bit ids; wider keys fold
    // their high half in.
    static std::uint32_t Hash(std::int64_t k) {
        auto lo = static_cast<std::uint32_t>(k);
        if (k != static_cast<std::int32_t>(k)) lo ^= static_cast<std::uint32_t>(static_cast<std::uint64_t>(k) >> 32);
        return Hash_IntKey(lo);
    }
    static bool Equal(std::int64_t a, std::int64_t b) { return a == b; }
};

struct HashStrKey {
    static std::uint32_t Hash(const char* k) { return MurmurHash3_String(k); }
    static bool Equal(const char* a, const char* b) { return a == b || std::strcmp(a, b) == 0; }
};

struct HashPtrKey {
    // The address's bits mixed by a multiply, the high ones kept. Objects
    // here are 128-byte cells made one after the other, so the address
    // shifted right alone (p >> 8) gives two neighbours the same hash and
    // the next pair the next one: with linear probing every key then lands
    // past all the earlier ones, and a set filled by a loop's new objects
    // (the remembered set, under a store of each into an old object) costs
    // time in the square of its size.
    static std::uint32_t Hash(const void* k) {
        const auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k)) >> 4;
        return static_cast<std::uint32_t>((x * 0x9E3779B97F4A7C15ull) >> 32) + 1u;
    }
    static bool Equal(const void* a, const void* b) { return a == b; }
};

template <class K>
struct HashKeyTraitsFor;
template <>
struct HashKeyTraitsFor<std::int64_t> {
    using type = HashIntKey;
};
template <>
struct HashKeyTraitsFor<const char*> {
    using type = HashStrKey;
};
template <>
struct HashKeyTraitsFor<const void*> {
    using type = HashPtrKey;
};

template <class K, class V, class Traits = typename HashKeyTraitsFor<K>::type>
class CHashMap {
    static_assert(std::is_trivially_copyable_v<K> && std::is_trivially_copyable_v<V>, "slots are moved as raw memory");

  public:
    struct Slot {
        V value;
        K key;
        std::uint32_t hash;  // 0: empty
    };

    explicit CHashMap(int capacity = 8) { Init(capacity); }
    // A map without slots: the first insert makes 8.
    struct NoSlots {};
    explicit CHashMap(NoSlots) {}
    ~CHashMap() { FreeSlots(m_slots, m_capacity); }
    CHashMap(const CHashMap&) = delete;
    CHashMap& operator=(const CHashMap&) = delete;

    // Makes fresh zeroed slots of the given capacity (rounded up to a power of
    // two, at least 2). Old slots are released. An empty table of the
    // compact size is a compact table.
    void Init(int capacity) {
        int cap = 2;
        while (cap < capacity) cap *= 2;
        FreeSlots(m_slots, m_capacity);
        m_slots = AllocSlots(cap);
        if (m_slots != nullptr) std::memset(static_cast<void*>(m_slots), 0, SlotBytes(cap));
        if (m_slots == nullptr) cap = 0;
        m_capacity = cap;
        m_count = 0;
        m_mask = cap > 0 && cap != kCompactSlots ? static_cast<std::uint32_t>(cap - 1) : 0;
        m_growThreshold = ThresholdOf(IsCompact() ? kFirstCapacity : cap);
    }

    // Makes the map a copy of image: capacity slots holding count keys, as
    // a map of the same kind left them (its Capacity, Count and LayoutWord),
    // so that a map that would be filled with the same keys in the same
    // order is had without the inserts. Gives the slots, or null (the map
    // unchanged) when the slots could not be had.
    Slot* InitFromImage(const Slot* image, int capacity, int count, std::uint32_t layoutWord) {
        Slot* fresh = AllocSlots(capacity);
        if (fresh == nullptr) return nullptr;
        // A compact image (most of them) is copied by a few moves of a
        // known size, not a call.
        if (kCompactSlots > 0 && capacity == kCompactSlots)
            std::memcpy(static_cast<void*>(fresh), image, SlotBytes(kCompactSlots));
        else
            std::memcpy(static_cast<void*>(fresh), image, SlotBytes(capacity));
        FreeSlots(m_slots, m_capacity);
        m_slots = fresh;
        m_capacity = capacity;
        m_count = count;
        m_mask = layoutWord;
        m_growThreshold = IsCompact() ? kFirstThreshold : ThresholdOf(capacity);
        return fresh;
    }
    // What a copy of the map needs besides its slots, count and capacity
    // (InitFromImage): the slots' mask, or a compact table's key places.
    std::uint32_t LayoutWord() const { return m_mask; }

    // Gives the slots back: the map is as a NoSlots one.
    void Release() {
        FreeSlots(m_slots, m_capacity);
        m_slots = nullptr;
        m_capacity = m_count = m_growThreshold = 0;
        m_mask = 0;
    }

    // Empties the map, keeping its capacity.
    void Clear() {
        if (m_slots) std::memset(static_cast<void*>(m_slots), 0, sizeof(Slot) * static_cast<std::size_t>(m_capacity));
        m_count = 0;
        if (IsCompact()) m_mask = 0;
    }

    static std::uint32_t SlotHash(K key) {
        std::uint32_t h = Traits::Hash(key) & 0x7FFFFFFFu;
        return h != 0 ? h : 1u;
    }

    // Inserts, or replaces the value of an equal key. Gives false only when
    // the memory manager could not provide the slots.
    bool Insert(K key, V value) { return InsertAndFind(key, value) != nullptr; }

    // Insert giving where the key's value now lives; null when the memory
    // manager could not provide the slots.
    V* InsertAndFind(K key, V value) { return InsertPlacing(key, value, false); }

    // InsertAndFind of a key the map does not hold (a search for it has
    // just missed): the searches that look for it again are left out. The
    // result is the one InsertAndFind gives.
    V* InsertAbsent(K key, V value) {
        if constexpr (kCompactSlots > 0) {
            if (IsCompact() && m_count < kCompactSlots)
                if (V* const placed = AppendCompact(key, SlotHash(key), value)) return placed;
        }
        return InsertPlacing(key, value, true);
    }

    // InsertAbsent's commonest adds, made without a call and with the
    // key's SlotHash as the caller keeps it: the first key of a map without
    // slots (its compact table made), or a key of a compact table with room
    // whose place in the table of 8 is past every place taken, so that it
    // goes after the others and moves none (InsertCompact's result, its
    // layout word's upper fields being clear). Null, the map unchanged, for
    // any other add (InsertAbsent makes those) and when no slots could be
    // had.
    V* AppendAbsentHashed(K key, std::uint32_t h, V value) {
        if constexpr (kCompactSlots > 0) {
            if (m_capacity == 0) return StartCompact(key, h, value);
            if (IsCompact() && m_count < kCompactSlots) return AppendCompact(key, h, value);
        }
        return nullptr;
    }

    int FindSlot(K key) const {
        if (m_capacity == 0) return -1;
        if (IsCompact()) return FindCompact(key);
        std::uint32_t h = SlotHash(key);
        std::uint32_t i = h & m_mask;
        for (std::uint32_t d = 0; m_slots[i].hash != 0; ++d) {
            if (m_slots[i].hash == h && Traits::Equal(m_slots[i].key, key)) return static_cast<int>(i);
            if (d > ProbeDistance(i)) return -1;
            i = (i + 1) & m_mask;
        }
        return -1;
    }

    V* Find(K key) {
        int i = FindSlot(key);
        return i < 0 ? nullptr : &m_slots[i].value;
    }

    // Find, trying first the slot that *hint names (a slot an earlier search
    // of this map or of another with the same keys ended at: maps filled in
    // the same order place their keys alike). The slot that holds the key is
    // the key's entry wherever the key was placed, so a hint needs no
    // invalidation; a missed hint costs one compare. *hint takes the slot
    // found.
    V* FindHinted(K key, std::uint32_t* hint) {
        const std::uint32_t at = *hint;
        if (at < static_cast<std::uint32_t>(m_capacity) && m_slots[at].hash != 0 && Traits::Equal(m_slots[at].key, key))
            return &m_slots[at].value;
        return FindAndHint(key, hint);
    }

    // A 32-bit key and its slot hash as one word, laid out as a slot keeps
    // them (key, then hash): what FindHintedWord compares.
    static std::uint64_t KeyHashWord(K key) {
        static_assert(sizeof(K) == 4, "a key and its hash make one 64-bit word");
        const std::uint32_t pair[2] = {static_cast<std::uint32_t>(key), SlotHash(key)};
        std::uint64_t word;
        std::memcpy(&word, pair, sizeof word);
        return word;
    }
    // FindHinted for a 32-bit key given as its KeyHashWord (kept by the
    // caller, so no hash is worked out): the hinted slot is tested with one
    // compare of its key and hash together, which a vacated slot (hash 0)
    // never passes.
    V* FindHintedWord(std::uint64_t word, std::uint32_t* hint) {
        if (V* const value = AtHintWord(word, *hint)) return value;
        std::uint32_t key;
        std::memcpy(&key, &word, sizeof key);
        return FindAndHint(static_cast<K>(key), hint);
    }

    // FindHintedWord's test of its hint alone: the value of the slot hint
    // names when that slot holds the word's key, else null (no search).
    V* AtHintWord(std::uint64_t word, std::uint32_t at) {
        static_assert(offsetof(Slot, hash) == offsetof(Slot, key) + 4, "a slot keeps its key and hash together");
        if (at >= static_cast<std::uint32_t>(m_capacity)) return nullptr;
        std::uint64_t stored;
        std::memcpy(&stored, &m_slots[at].key, sizeof stored);
        return stored == word ? &m_slots[at].value : nullptr;
    }

    // The search of a missed hint, kept out of the callers' hot paths.
    [[gnu::noinline]] V* FindAndHint(K key, std::uint32_t* hint) {
        const int i = FindSlot(key);
        if (i < 0) return nullptr;
        *hint = static_cast<std::uint32_t>(i);
        return &m_slots[i].value;
    }

    // Backward-shift deletion of a used slot.
    void DeleteSlot(int index) {
        if (index < 0 || index >= m_capacity || m_slots[index].hash == 0) return;
        if (IsCompact()) {
            const auto at = static_cast<int>(CompactPlace(index));
            OnSpread([&] { DeleteSlot(at); });
            return;
        }
        auto i = static_cast<std::uint32_t>(index);
        std::uint32_t j = (i + 1) & m_mask;
        while (m_slots[j].hash != 0 && ProbeDistance(j) != 0) {
            const bool owned = OwnedAt(m_slots[j].value);
            m_slots[i] = m_slots[j];
            Adopt(m_slots[i].value, owned);
            i = j;
            j = (i + 1) & m_mask;
        }
        m_slots[i].hash = 0;
        --m_count;
    }

    bool Remove(K key) {
        int i = FindSlot(key);
        if (i < 0) return false;
        DeleteSlot(i);
        return true;
    }

    // The next used slot at or after *cursor (which moves past it), or null.
    Slot* NextUsed(int* cursor) {
        for (int i = *cursor; i < m_capacity; ++i) {
            if (m_slots[i].hash != 0) {
                *cursor = i + 1;
                return &m_slots[i];
            }
        }
        *cursor = m_capacity;
        return nullptr;
    }

    // The n-th used slot in slot order (n from 0), or null.
    Slot* GetNthEntry(int n) {
        if (n < 0 || n >= m_count) return nullptr;
        for (int i = 0; i < m_capacity; ++i) {
            if (m_slots[i].hash != 0 && n-- == 0) return &m_slots[i];
        }
        return nullptr;
    }

    int Capacity() const { return m_capacity; }
    int Count() const { return m_count; }
    // The mask of the slots; for a compact table, that of the table of 8.
    std::uint32_t Mask() const { return IsCompact() ? kFirstCapacity - 1 : m_mask; }
    // Whether the map is a compact first table (see the header).
    bool IsCompact() const { return kCompactSlots > 0 && m_capacity == kCompactSlots; }
    int GrowThreshold() const { return m_growThreshold; }
    Slot* Slots() { return m_slots; }
    const Slot* Slots() const { return m_slots; }

    // The first table's size, and that of its compact form (0: none).
    static constexpr int kFirstCapacity = 8;
    static constexpr int kCompactSlots = [] {
        if constexpr (requires { Traits::kCompactFirstSlots; })
            return static_cast<int>(Traits::kCompactFirstSlots);
        else
            return 0;
    }();
    // A compact table holds fewer keys than the table of 8 takes before it
    // grows, and its key places fit the layout word (4 bits each).
    static_assert(kCompactSlots == 0 || kCompactSlots == 2 || kCompactSlots == 4,
                  "a compact first table is a power of two of at most 4 slots");

  private:
    static std::size_t SlotBytes(int capacity) { return sizeof(Slot) * static_cast<std::size_t>(capacity); }
    static constexpr int ThresholdOf(int capacity) { return static_cast<int>(static_cast<float>(capacity) * 0.6f); }
    static constexpr int kFirstThreshold = static_cast<int>(static_cast<float>(kFirstCapacity) * 0.6f);

    // A compact table keeps its keys in slots 0 .. count - 1, in the order
    // of the slots they would have in the table of 8, and those slots in
    // its layout word (the mask's field), 4 bits a key.
    std::uint32_t CompactPlace(int i) const { return (m_mask >> (4 * i)) & 0xFu; }

    int FindCompact(K key) const {
        const std::uint32_t h = SlotHash(key);
        for (int i = 0; i < m_count; ++i)
            if (m_slots[i].hash == h && Traits::Equal(m_slots[i].key, key)) return i;
        return -1;
    }

    // Runs op on the table of 8 the compact table stands for, spread out on
    // the stack, then packs the result back in slot order. Values that
    // owned their place own their new one.
    template <class Op>
    void OnSpread(Op op) {
        Slot spread[kFirstCapacity];
        std::memset(static_cast<void*>(spread), 0, sizeof spread);
        K owned[kCompactSlots > 0 ? kCompactSlots : 1];
        int ownedCount = 0;
        for (int i = 0; i < m_count; ++i) {
            spread[CompactPlace(i)] = m_slots[i];
            if (OwnedAt(m_slots[i].value)) owned[ownedCount++] = m_slots[i].key;
        }
        Slot* const packed = m_slots;
        m_slots = spread;
        m_capacity = kFirstCapacity;
        m_mask = kFirstCapacity - 1;
        op();
        m_slots = packed;
        m_capacity = kCompactSlots;
        std::memset(static_cast<void*>(packed), 0, SlotBytes(kCompactSlots));
        std::uint32_t places = 0;
        int n = 0;
        for (int p = 0; p < kFirstCapacity && n < kCompactSlots; ++p) {
            if (spread[p].hash == 0) continue;
            packed[n] = spread[p];
            for (int k = 0; k < ownedCount; ++k)
                if (Traits::Equal(packed[n].key, owned[k])) Adopt(packed[n].value, true);
            places |= static_cast<std::uint32_t>(p) << (4 * n);
            ++n;
        }
        m_mask = places;
    }

    // InsertAndFind, or InsertAbsent when absent.
    V* InsertPlacing(K key, V value, bool absent) {
        if constexpr (kCompactSlots > 0) {
            if (m_capacity == 0 || IsCompact()) {
                if (m_count < kCompactSlots || (!absent && FindCompact(key) >= 0))
                    return InsertCompact(key, value, absent);
                // Full: the table of 8 it stands for takes the new key.
                if (!Grow()) return nullptr;
                return Place(Slot{value, key, SlotHash(key)}, false);
            }
        }
        if (m_count > m_growThreshold || m_capacity == 0) {
            if (!Grow()) return nullptr;
        }
        return Place(Slot{value, key, SlotHash(key)}, false);
    }

    // The compact table of a map without slots, holding its first key (h
    // its SlotHash); null when no slots could be had.
    V* StartCompact(K key, std::uint32_t h, V value) {
        Slot* fresh = AllocSlots(kCompactSlots);
        if (fresh == nullptr) return nullptr;
        // The first key takes slot 0 with its home place in the table of
        // 8 as the layout word. Of the other slots only the key and hash
        // are read while they are empty (a vacated slot keeps its old
        // value too): an object's first property writes no more.
        fresh[0] = Slot{value, key, h};
        for (int i = 1; i < kCompactSlots; ++i) {
            fresh[i].key = K{};
            fresh[i].hash = 0;
        }
        m_slots = fresh;
        m_capacity = kCompactSlots;
        m_count = 1;
        m_mask = h & static_cast<std::uint32_t>(kFirstCapacity - 1);
        m_growThreshold = kFirstThreshold;
        return &fresh[0].value;
    }

    // The key (h its SlotHash) after every key of a compact table with
    // room, when its place in the table of 8 is past theirs; else null.
    V* AppendCompact(K key, std::uint32_t h, V value) {
        const std::uint32_t home = h & static_cast<std::uint32_t>(kFirstCapacity - 1);
        if (m_count != 0 && CompactPlace(m_count - 1) >= home) return nullptr;
        Slot& slot = m_slots[m_count];
        slot = Slot{value, key, h};
        m_mask |= home << (4 * m_count);
        ++m_count;
        return &slot.value;
    }

    // Insert into an empty table or a compact one with room for the key
    // (absent: the table is known not to hold it); null when no slots could
    // be had.
    V* InsertCompact(K key, V value, bool absent) {
        if (m_capacity == 0) return StartCompact(key, SlotHash(key), value);
        const Slot carried{value, key, SlotHash(key)};
        int at = absent ? -1 : FindCompact(key);
        if (at >= 0) {
            // A present key keeps its slot, as the table of 8 keeps it.
            m_slots[at] = carried;
            return &m_slots[at].value;
        }
        // A key whose home slot in the table of 8 is free goes there and
        // moves no other key (a probe starts at distance 0, which displaces
        // nothing): it joins the packed slots at its place in slot order,
        // with no spread. Objects built by a few writes add every property
        // this way, their slot numbers' hashes differing in the low bits.
        const auto home = carried.hash & static_cast<std::uint32_t>(kFirstCapacity - 1);
        int n = 0;
        while (n < m_count && CompactPlace(n) < home) ++n;
        if (n == m_count || CompactPlace(n) != home) {
            for (int i = m_count; i > n; --i) {
                const bool owned = OwnedAt(m_slots[i - 1].value);
                m_slots[i] = m_slots[i - 1];
                Adopt(m_slots[i].value, owned);
            }
            m_slots[n] = carried;
            const std::uint32_t below = (1u << (4 * n)) - 1u;
            m_mask = (m_mask & below) | (home << (4 * n)) | ((m_mask & ~below) << 4);
            ++m_count;
            return &m_slots[n].value;
        }
        OnSpread([&] { Place(carried, false); });
        at = FindCompact(key);
        return at < 0 ? nullptr : &m_slots[at].value;
    }
    // Slots come from the memory manager unless the traits keep their own
    // store (Traits::AllocSlots and Traits::FreeSlots, given the byte size).
    static constexpr bool kTraitsStoreSlots = requires(std::size_t n, void* p) {
        { Traits::AllocSlots(n) } -> std::same_as<void*>;
        Traits::FreeSlots(p, n);
    };
    static Slot* AllocSlots(int capacity) {
        if constexpr (kTraitsStoreSlots)
            return static_cast<Slot*>(Traits::AllocSlots(SlotBytes(capacity)));
        else
            return static_cast<Slot*>(MemAlloc(SlotBytes(capacity), __FILE__, __LINE__, false));
    }
    static void FreeSlots(Slot* slots, int capacity) {
        if (slots == nullptr) return;
        if constexpr (kTraitsStoreSlots)
            Traits::FreeSlots(slots, SlotBytes(capacity));
        else
            MemFree(slots);
    }

    static constexpr bool kValuesKnowPlace = requires(V & v) {
        { Traits::OwnedAt(v) } -> std::same_as<bool>;
        Traits::Adopt(v);
    };
    // Whether the value in its current place owns that place.
    static bool OwnedAt(const V& v) {
        if constexpr (kValuesKnowPlace)
            return Traits::OwnedAt(v);
        else
            return false;
    }
    // The value just moved to v's place takes it over when it owned its old one.
    static void Adopt(V& v, bool owned) {
        if constexpr (kValuesKnowPlace)
            if (owned) Traits::Adopt(v);
    }

    std::uint32_t ProbeDistance(std::uint32_t i) const {
        return (static_cast<std::uint32_t>(m_capacity) - (m_slots[i].hash & m_mask) + i) & m_mask;
    }

    // Places a slot (carriedOwned: its value owned the place it came from)
    // and gives where the placed key's value ends.
    V* Place(Slot carried, bool carriedOwned) {
        ++m_count;
        std::uint32_t i = carried.hash & m_mask;
        std::uint32_t d = 0;
        V* placed = nullptr;
        for (;;) {
            Slot& s = m_slots[i];
            if (s.hash == 0) {
                s = carried;
                Adopt(s.value, carriedOwned);
                return placed ? placed : &s.value;
            }
            std::uint32_t e = ProbeDistance(i);
            if (e < d) {
                Slot displaced = s;
                const bool displacedOwned = OwnedAt(s.value);
                s = carried;
                Adopt(s.value, carriedOwned);
                if (!placed) placed = &s.value;
                carried = displaced;
                carriedOwned = displacedOwned;
                d = e;
            } else if (!placed && e == d && s.hash == carried.hash && Traits::Equal(s.key, carried.key)) {
                s = carried;
                Adopt(s.value, carriedOwned);
                --m_count;
                return &s.value;
            }
            i = (i + 1) & m_mask;
            ++d;
        }
    }

    bool Grow() {
        if (IsCompact()) return GrowCompact();
        Slot* oldSlots = m_slots;
        int oldCapacity = m_capacity;
        int newCapacity = oldCapacity > 0 ? oldCapacity * 2 : kFirstCapacity;
        Slot* fresh = AllocSlots(newCapacity);
        if (fresh == nullptr) return false;
        std::memset(static_cast<void*>(fresh), 0, SlotBytes(newCapacity));
        m_slots = fresh;
        m_capacity = newCapacity;
        m_count = 0;
        m_mask = static_cast<std::uint32_t>(newCapacity - 1);
        m_growThreshold = static_cast<int>(static_cast<float>(newCapacity) * 0.6f);
        for (int i = 0; i < oldCapacity; ++i) {
            if (oldSlots[i].hash != 0) Place(oldSlots[i], OwnedAt(oldSlots[i].value));
        }
        FreeSlots(oldSlots, oldCapacity);
        return true;
    }

    // The compact table becomes the table of 8 it stands for: every key
    // goes to its slot there.
    bool GrowCompact() {
        Slot* fresh = AllocSlots(kFirstCapacity);
        if (fresh == nullptr) return false;
        std::memset(static_cast<void*>(fresh), 0, SlotBytes(kFirstCapacity));
        for (int i = 0; i < m_count; ++i) {
            Slot& s = fresh[CompactPlace(i)];
            s = m_slots[i];
            Adopt(s.value, OwnedAt(m_slots[i].value));
        }
        FreeSlots(m_slots, m_capacity);
        m_slots = fresh;
        m_capacity = kFirstCapacity;
        m_mask = kFirstCapacity - 1;
        m_growThreshold = ThresholdOf(kFirstCapacity);
        return true;
    }

    int m_capacity = 0;
    int m_count = 0;
    std::uint32_t m_mask = 0;
    int m_growThreshold = 0;
    Slot* m_slots = nullptr;
};

// The engine's map kinds.
template <class V>
using CHashMapInt = CHashMap<std::int64_t, V, HashIntKey>;
template <class V>
using CHashMapStr = CHashMap<const char*, V, HashStrKey>;
template <class V>
using CHashMapPtr = CHashMap<const void*, V, HashPtrKey>;
// Pointer set: value = key.
using CHashSetPtr = CHashMap<const void*, const void*, HashPtrKey>;
inline bool HashSet_AddPtr(CHashSetPtr& set, const void* p) { return p == nullptr || set.Insert(p, p); }

// Free-function forms used across the engine.
template <class V>
bool HashMap_Insert(CHashMapInt<V>& m, std::int64_t key, V value) {
    return m.Insert(key, value);
}
template <class V>
bool HashMap_InsertStr(CHashMapStr<V>& m, const char* key, V value) {
    return m.Insert(key, value);
}
template <class V>
bool HashMap_InsertPtr(CHashMapPtr<V>& m, const void* key, V value) {
    return m.Insert(key, value);
}
template <class V>
int HashMap_FindSlot(const CHashMapInt<V>& m, std::int64_t key) {
    return m.FindSlot(key);
}
template <class V>
int HashMap_FindSlotStr(const CHashMapStr<V>& m, const char* key) {
    return m.FindSlot(key);
}
// Kept as a name for callers that looked names up by hash: it confirms the
// text too, so two names sharing a hash stay distinct.
template <class V>
int HashMap_FindSlotByStrHash(const CHashMapStr<V>& m, const char* key) {
    return m.FindSlot(key);
}
template <class K, class V, class T>
void HashMap_DeleteSlot(CHashMap<K, V, T>& m, int slot) {
    m.DeleteSlot(slot);
}
template <class K, class V, class T>
void HashMap_RemoveSlot(CHashMap<K, V, T>& m, int slot) {
    m.DeleteSlot(slot);
}
template <class K, class V, class T>
void HashMap_InitSlots(CHashMap<K, V, T>& m) {
    m.Clear();
}
template <class K, class V, class T>
typename CHashMap<K, V, T>::Slot* HashMap_NextUsed(CHashMap<K, V, T>& m, int* cursor) {
    return m.NextUsed(cursor);
}
template <class K, class V, class T>
typename CHashMap<K, V, T>::Slot* HashMap_GetNthEntry(CHashMap<K, V, T>& m, int n, K* outKey) {
    auto* s = m.GetNthEntry(n);
    if (s && outKey) *outKey = s->key;
    return s;
}
template <class K, class V, class T>
typename CHashMap<K, V, T>::Slot* HashMap_GetNthKey(CHashMap<K, V, T>& m, int n, K* outKey) {
    return HashMap_GetNthEntry(m, n, outKey);
}

// How CHash::Clear and Delete treat the values they drop.
enum class HashClearMode : int {
    kKeep = 0,
    kDelete = 1,          // destroy and release (the value's deleting destructor)
    kFree = 2,            // release to the memory manager without destroying
    kDestroyThenFree = 3  // run the destructor in place, then release
};

template <class T>
class CHash {
  public:
    struct Node {
        Node* prev;
        Node* next;
        std::int64_t key;
        T* value;
    };
    struct Bucket {
        Node* first;
        Node* last;
    };

    // onChange, when given, is called whenever a key is added or removed, or
    // Touch is called: an owner that remembers look-ups forgets them there.
    explicit CHash(int bucketCount = 256, void (*onChange)() = nullptr) : m_onChange(onChange) {
        int n = 1;
        while (n < bucketCount) n *= 2;
        m_buckets =
            static_cast<Bucket*>(MemAlloc(sizeof(Bucket) * static_cast<std::size_t>(n), __FILE__, __LINE__, true));
        m_mask = m_buckets ? static_cast<std::uint32_t>(n - 1) : 0;
        m_bucketCount = m_buckets ? n : 0;
    }
    ~CHash() {
        Clear(HashClearMode::kKeep);
        MemFree(m_buckets);
    }
    CHash(const CHash&) = delete;
    CHash& operator=(const CHash&) = delete;

    // Appends a node at the tail of the key's bucket (no duplicate check).
    bool Add(std::int64_t key, T* value) {
        if (m_bucketCount == 0) return false;
        auto* node = static_cast<Node*>(MemAlloc(sizeof(Node), __FILE__, __LINE__, true));
        if (node == nullptr) return false;
        node->key = key;
        node->value = value;
        Bucket& b = BucketOf(key);
        node->prev = b.last;
        node->next = nullptr;
        if (b.last)
            b.last->next = node;
        else
            b.first = node;
        b.last = node;
        ++m_count;
        Changed();
        return true;
    }

    Node* FindNode(std::int64_t key) const {
        if (m_bucketCount == 0) return nullptr;
        for (Node* n = BucketOf(key).first; n; n = n->next) {
            if (n->key == key) return n;
        }
        return nullptr;
    }

    T* Find(std::int64_t key) const {
        Node* n = FindNode(key);
        return n ? n->value : nullptr;
    }

    // Removes the first node with the key; its value is treated by mode.
    bool Remove(std::int64_t key, HashClearMode mode = HashClearMode::kKeep) {
        Node* n = FindNode(key);
        if (n == nullptr) return false;
        Unlink(n);
        DropValue(n->value, mode);
        MemFree(n);
        --m_count;
        Changed();
        return true;
    }

    // Removes the node that maps the key to this very value, leaving other
    // values under the same key; the value itself is left alone.
    bool RemoveEntry(std::int64_t key, const T* value) {
        if (m_bucketCount == 0) return false;
        for (Node* n = BucketOf(key).first; n; n = n->next) {
            if (n->key != key || n->value != value) continue;
            Unlink(n);
            MemFree(n);
            --m_count;
            Changed();
            return true;
        }
        return false;
    }

    void Clear(HashClearMode mode) {
        Changed();
        for (int i = m_bucketCount - 1; i >= 0; --i) {
            Node* n = m_buckets[i].first;
            m_buckets[i].first = m_buckets[i].last = nullptr;
            while (n) {
                Node* next = n->next;
                DropValue(n->value, mode);
                MemFree(n);
                --m_count;
                n = next;
            }
        }
    }

    // For a change in the values the owner's remembered look-ups depend on
    // (a value that no longer counts as found): the change hook, as a key
    // added or removed calls it.
    void Touch() { Changed(); }

    int Count() const { return m_count; }
    int BucketCount() const { return m_bucketCount; }
    std::uint32_t Mask() const { return m_mask; }
    const Bucket& BucketAt(int i) const { return m_buckets[i]; }
    Node* First(std::int64_t key) const { return m_bucketCount ? BucketOf(key).first : nullptr; }

  private:
    Bucket& BucketOf(std::int64_t key) const { return m_buckets[static_cast<std::uint64_t>(key) & m_mask]; }
    void Changed() const {
        if (m_onChange != nullptr) m_onChange();
    }

    void Unlink(Node* n) {
        Bucket& b = BucketOf(n->key);
        if (n->prev)
            n->prev->next = n->next;
        else
            b.first = n->next;
        if (n->next)
            n->next->prev = n->prev;
        else
            b.last = n->prev;
    }

    static void DropValue(T* v, HashClearMode mode) {
        if (v == nullptr) return;
        if constexpr (std::is_void_v<T>) {
            if (mode == HashClearMode::kFree || mode == HashClearMode::kDestroyThenFree) MemFree(v);
        } else {
            switch (mode) {
                case HashClearMode::kDelete:
                    delete v;
                    break;
                case HashClearMode::kFree:
                    MemFree(v);
                    break;
                case HashClearMode::kDestroyThenFree:
                    v->~T();
                    MemFree(v);
                    break;
                default:
                    break;
            }
        }
    }

    Bucket* m_buckets = nullptr;
    std::uint32_t m_mask = 0;
    int m_bucketCount = 0;
    int m_count = 0;
    void (*m_onChange)() = nullptr;
};

inline bool InstanceHash_Add(CHash<void>& h, std::int64_t key, void* value) { return h.Add(key, value); }
inline bool InstanceHash_Remove(CHash<void>& h, std::int64_t key) { return h.Remove(key); }
template <class T>
void Hash_Clear(CHash<T>& h, HashClearMode mode) {
    h.Clear(mode);
}
