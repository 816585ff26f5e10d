#pragma once
// A map's look-up and set of a key, in line: the map's own operations and
// the fast entries of the ds_map built-ins (builtins_map.cpp) share them, so
// that a call from the run loop pays no call into the map.
#include <cmath>

#include "ds/ds_compare.h"
#include "ds/ds_internal.h"
#include "ds/ds_structures.h"

namespace ds_map_lookup {

// DS_CompareValues (...) == 0, with the commonest keys (two reals, one string
// record) answered here.
[[gnu::always_inline]] inline bool KeysMatch(const KXValue& held, const KXValue& key, double precision) {
    // One text record first: a key read from a table of keys is the very
    // record the map took when it was added.
    if (held.pRefString == key.pRefString && dsv::KindOf(held) == dsv::kString && dsv::KindOf(key) == dsv::kString)
        return true;
    const uint32_t held_kind = dsv::KindOf(held);
    const uint32_t key_kind = dsv::KindOf(key);
    if (held_kind == dsv::kReal && key_kind == dsv::kReal)
        return std::fabs(dsv::RealOf(held) - dsv::RealOf(key)) <= precision;
    return DS_CompareValues(held, key, precision) == 0;
}

// Whether `held` is `key` bit for bit (kind word, flags and payload), `key`
// a text or a real: copying it over itself changes nothing. (Other kinds
// are copied as ever: an object's copy goes through the write barrier.)
[[gnu::always_inline]] inline bool SameTextOrReal(const KXValue& held, const KXValue& key) {
    return (key.kind == dsv::kString || key.kind == dsv::kReal) && held.kind == key.kind && held.v64 == key.v64 &&
           held.flags == key.flags;
}

// The whole number a key of a kind that hashes as a real names (see
// map_number_heads.h).
[[gnu::always_inline]] inline bool WholeNumberKey(const KXValue& key, uint32_t* n) {
    const uint32_t kind = dsv::KindOf(key);
    if (kind == dsv::kReal) return MapNumberHeads::WholeNumberOf(dsv::RealOf(key), n);
    switch (kind) {
        case dsv::kInt32:
        case dsv::kInt64:
        case dsv::kBool:
            return MapNumberHeads::WholeNumberOf(dsv::ToReal(key), n);
        default:
            return false;
    }
}

}  // namespace ds_map_lookup

// In line in FindNode, its one caller: every set and find of a key that is
// not a whole number asks it.
[[gnu::always_inline]] inline CDS_Map::Node* CDS_Map::ChainHead(uint32_t hash, uint32_t* id) const {
    // A whole number's hash never enters the index (ChainAppend), so a
    // chain found there is the hash's own: a key met again (every set and
    // find of a key present) is answered without undoing the hash.
    if (const auto* slot = index_.Find(hash)) {
        *id = slot->idPlusOne - 1;
        return slot->node;
    }
    uint32_t n = 0;
    if (!MapNumberHeads::WholeNumberOfHash(hash, &n)) return nullptr;
    *id = numberHeads_.Head(n);
    return *id != kNoNode ? &At(*id) : nullptr;
}

// A key matches a node of its own hash that compares equal: the first such
// node in bucket order, which the same-hash chain keeps.
[[gnu::always_inline]] inline uint32_t CDS_Map::FindNode(const KXValue& key, KeyHash* hash, Node** found) {
    uint32_t n = kNoNode;
    Node* node = nullptr;
    if (dsv::KindOf(key) == dsv::kString && key.pRefString != nullptr) {
        // The commonest key from script, tested first: a text's record
        // keeps its hash (DS_HashValue's for it), read here without a call.
        hash->hash = key.pRefString->Hash();
        hash->known = true;
        node = ChainHead(hash->hash, &n);
    } else if (ds_map_lookup::WholeNumberKey(key, &n)) {
        hash->whole = true;
        hash->number = n;
        n = numberHeads_.Head(n);
        if (n != kNoNode) node = &At(n);
    } else {
        hash->hash = DS_HashValue(key);
        hash->known = true;
        node = ChainHead(hash->hash, &n);
    }
    if (node == nullptr) return kNoNode;
    const double precision = DS_GetPrecision();
    // Each node's place is worked out once: the comparison may call out,
    // after which the block table would be read again.
    for (;;) {
        if (ds_map_lookup::KeysMatch(node->entry.key, key, precision)) {
            if (found) *found = node;
            return n;
        }
        n = node->sameHash;
        if (n == kNoNode) return kNoNode;
        node = &At(n);
    }
}

[[gnu::always_inline]] inline void CDS_Map::NoteValue(const KXValue& value) {
    if (dsv::KindWord(value) & dsv::kMarkBits) holdsMarks_ = true;
}

[[gnu::always_inline]] inline CDS_MapEntry* CDS_Map::FindInLine(const KXValue& key) {
    KeyHash hash;
    Node* node = nullptr;
    return FindNode(key, &hash, &node) != kNoNode ? &node->entry : nullptr;
}

[[gnu::always_inline]] inline void CDS_Map::SetInLine(const KXValue& key, const KXValue& value) {
    KeyHash hash;
    Node* node = nullptr;
    if (FindNode(key, &hash, &node) != kNoNode) {
        CDS_MapEntry& e = node->entry;
        // The key set again is most often the very value held (the same
        // text record, the same number): copying it over itself would only
        // count the text up and down.
        if (!ds_map_lookup::SameTextOrReal(e.key, key)) dsv::CopyRef(e.key, key);
        dsv::CopyRef(e.value, value);
        NoteValue(value);
        return;
    }
    AppendNew(key, hash, value);
}

[[gnu::always_inline]] inline CDS_MapEntry* CDS_Map::HeldTextEntry(const KXValue& key) const {
    // The chain's first node is the first of the key's hash in bucket
    // order, and the same record compares equal: the answer FindNode
    // gives. (A hash the index does not hold, a whole number's, is left to
    // FindNode.)
    const RefCountedString* const text = key.pRefString;
    const auto* const slot = index_.Find(text->m_hash);
    if (slot == nullptr) return nullptr;
    CDS_MapEntry& entry = slot->node->entry;
    return entry.key.pRefString == text && dsv::KindOf(entry.key) == dsv::kString ? &entry : nullptr;
}

[[gnu::always_inline]] inline void CDS_Map::SetHeldValue(CDS_MapEntry& entry, const KXValue& value) {
    dsv::CopyRef(entry.value, value);
    NoteValue(value);
}
