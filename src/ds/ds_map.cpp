#include <cmath>
#include <algorithm>
#include <cstring>

#include "ds/ds_compare.h"
#include "ds/ds_internal.h"
#include "ds/ds_tables.h"

CDS_Map::CDS_Map() : CDS_Map(kDefaultBuckets) {}

CDS_Map::CDS_Map(int buckets) {
    // A count below 1 has no usable mask: such a map gets the default buckets.
    if (buckets < 1) buckets = kDefaultBuckets;
    buckets_ = new Bucket[static_cast<size_t>(buckets)];
    mask_ = static_cast<uint32_t>(buckets - 1);
}

CDS_Map::~CDS_Map() {
    Clear();
    delete[] buckets_;
}

namespace {

// DS_CompareValues (...) == 0, with the commonest keys (two reals, one string
// record) answered here.
bool KeysMatch(const KXValue& held, const KXValue& key, double precision) {
    const uint32_t held_kind = dsv::KindOf(held);
    const uint32_t key_kind = dsv::KindOf(key);
    if (held_kind == dsv::kReal && key_kind == dsv::kReal)
        return std::fabs(dsv::RealOf(held) - dsv::RealOf(key)) <= precision;
    if (held_kind == dsv::kString && key_kind == dsv::kString && held.pRefString == key.pRefString) return true;
    return DS_CompareValues(held, key, precision) == 0;
}

}  // namespace

// A key matches a node of its own hash that compares equal: the first such
// node in bucket order, which the same-hash chain keeps.
CDS_Map::Node* CDS_Map::FindNode(const KXValue& key, uint32_t hash) {
    Node* n = index_.Find(hash);
    if (!n) return nullptr;
    const double precision = DS_GetPrecision();
    for (; n; n = n->sameHash)
        if (KeysMatch(n->entry.key, key, precision)) return n;
    return nullptr;
}

CDS_MapEntry* CDS_Map::Find(const KXValue& key) {
    Node* n = FindNode(key, DS_HashValue(key));
    return n ? &n->entry : nullptr;
}

void CDS_Map::AppendNode(Node* node) {
    Bucket& b = buckets_[node->hash & mask_];
    node->prev = b.last;
    node->next = nullptr;
    if (b.last)
        b.last->next = node;
    else
        b.first = node;
    b.last = node;
    index_.Insert(node);
    ++count_;
}

CDS_Map::Node* CDS_Map::NewNode() {
    Node* node = freeNodes_;
    if (node) {
        freeNodes_ = node->next;
    } else {
        if (blocks_.empty() || blocks_.back().used == blocks_.back().size) {
            // Blocks double from 8 nodes to 8192 (half a megabyte).
            const size_t size = blocks_.empty() ? 8 : std::min<size_t>(blocks_.back().size * 2, 8192);
            blocks_.push_back(NodeBlock{std::make_unique<Node[]>(size), size, 0});
        }
        NodeBlock& block = blocks_.back();
        node = &block.nodes[block.used++];
    }
    *node = Node{};
    return node;
}

// The node's key and value are released already.
void CDS_Map::FreeNode(Node* node) {
    node->next = freeNodes_;
    freeNodes_ = node;
}

void CDS_Map::NoteValue(const KXValue& value) {
    if (dsv::KindWord(value) & dsv::kMarkBits) holdsMarks_ = true;
}

void CDS_Map::Append(uint32_t hash, const KXValue& key, const KXValue& value) {
    Node* node = NewNode();
    node->hash = hash;
    dsv::CopyRef(node->entry.key, key);
    dsv::CopyRef(node->entry.value, value);
    NoteValue(value);
    AppendNode(node);
}

void CDS_Map::Unlink(Node* node) {
    Bucket& b = buckets_[node->hash & mask_];
    if (node->prev)
        node->prev->next = node->next;
    else
        b.first = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        b.last = node->prev;
    index_.Remove(node);
    --count_;
}

bool CDS_Map::Add(const KXValue& key, const KXValue& value) {
    const uint32_t hash = DS_HashValue(key);
    if (FindNode(key, hash)) return false;
    Append(hash, key, value);
    return true;
}

bool CDS_Map::AddPair(const char* key_text, double number, const char* text) {
    KXValue key{}, value{};
    dsv::SetString(key, key_text);
    if (text)
        dsv::SetString(value, text);
    else
        dsv::SetReal(value, number);
    const bool added = Add(key, value);
    dsv::Release(key);
    dsv::Release(value);
    return added;
}

bool CDS_Map::Replace(const KXValue& key, const KXValue& value) {
    const uint32_t hash = DS_HashValue(key);
    if (Node* n = FindNode(key, hash)) {
        dsv::CopyRef(n->entry.value, value);
        NoteValue(value);
        return true;
    }
    Append(hash, key, value);
    return false;
}

void CDS_Map::Set(const KXValue& key, const KXValue& value, KXValue* receiver) {
    const uint32_t hash = DS_HashValue(key);
    if (Node* n = FindNode(key, hash)) {
        if (receiver) dsv::CopyRef(*receiver, n->entry.value);
        dsv::CopyRef(n->entry.key, key);
        dsv::CopyRef(n->entry.value, value);
        NoteValue(value);
        return;
    }
    if (receiver) dsv::CopyRef(*receiver, value);
    Append(hash, key, value);
}

bool CDS_Map::Delete(const KXValue& key) {
    Node* n = FindNode(key, DS_HashValue(key));
    if (!n) return false;
    Unlink(n);
    dsv::Release(n->entry.key);
    dsv::Release(n->entry.value);
    FreeNode(n);
    return true;
}

CDS_MapEntry* CDS_Map::FindFirst() {
    for (uint32_t b = 0; b <= mask_; ++b)
        if (buckets_[b].first) return &buckets_[b].first->entry;
    return nullptr;
}

CDS_MapEntry* CDS_Map::FindLast() {
    for (uint32_t b = mask_ + 1; b-- > 0;)
        if (buckets_[b].last) return &buckets_[b].last->entry;
    return nullptr;
}

CDS_MapEntry* CDS_Map::FindNext(const KXValue& key) {
    const double precision = DS_GetPrecision();
    bool found = false;
    for (uint32_t b = 0; b <= mask_; ++b) {
        for (Node* n = buckets_[b].first; n; n = n->next) {
            if (found) return &n->entry;
            found = DS_CompareValues(n->entry.key, key, precision) == 0;
        }
    }
    return nullptr;
}

CDS_MapEntry* CDS_Map::FindPrevious(const KXValue& key) {
    const double precision = DS_GetPrecision();
    CDS_MapEntry* previous = nullptr;
    for (uint32_t b = 0; b <= mask_; ++b) {
        for (Node* n = buckets_[b].first; n; n = n->next) {
            if (DS_CompareValues(n->entry.key, key, precision) == 0) return previous;
            previous = &n->entry;
        }
    }
    return nullptr;
}

void CDS_Map::DeleteAllEntries() {
    // Every node ever handed out is in a block; those on the free list hold
    // undefined key and value already, which release as nothing.
    for (NodeBlock& block : blocks_) {
        for (size_t i = 0; i < block.used; ++i) {
            dsv::Release(block.nodes[i].entry.key);
            dsv::Release(block.nodes[i].entry.value);
        }
    }
    blocks_.clear();
    freeNodes_ = nullptr;
    for (uint32_t b = 0; b <= mask_; ++b) buckets_[b] = Bucket{};
    index_.Clear();
    count_ = 0;
    holdsMarks_ = false;
}

void CDS_Map::Copy(const CDS_Map& source) {
    if (&source == this) return;
    DeleteAllEntries();
    source.ForEach([this](const CDS_MapEntry& e) { Append(DS_HashValue(e.key), e.key, e.value); });
}

void CDS_Map::Clear() {
    DsLockGuard lock;
    if (clearing_) return;  // a marked value led back here: the outer clear finishes
    clearing_ = true;
    // Nested structures go in iteration order; without marks no value names one.
    if (holdsMarks_) {
        for (uint32_t b = 0; b <= mask_; ++b) {
            for (Node* n = buckets_[b].first; n; n = n->next) {
                DS_DestroyMarked(n->entry.value);
                dsv::Release(n->entry.key);
                dsv::Release(n->entry.value);
            }
        }
    }
    DeleteAllEntries();
    clearing_ = false;
}

void CDS_Map::TakeEntries(CDS_Map& other) {
    // Re-appends the entries of `other` with their hashes (same iteration
    // order); `other` is left empty.
    for (uint32_t b = 0; b <= other.mask_; ++b)
        for (const Node* n = other.buckets_[b].first; n; n = n->next) Append(n->hash, n->entry.key, n->entry.value);
    other.DeleteAllEntries();
}

void CDS_Map::GCGatherObjects(void* object_list) const {
    ForEach([&](const CDS_MapEntry& e) {
        dsv::GCGather(e.key, object_list);
        dsv::GCGather(e.value, object_list);
    });
}
void CDS_Map::GCMarkObjects(void* a, void* b) const {
    ForEach([&](const CDS_MapEntry& e) {
        dsv::GCMark(e.key, a, b);
        dsv::GCMark(e.value, a, b);
    });
}
void CDS_Map::GCMarkBits(void* bitmap, int limit) const {
    ForEach([&](const CDS_MapEntry& e) {
        dsv::GCMarkShallow(e.key, bitmap, limit);
        dsv::GCMarkShallow(e.value, bitmap, limit);
    });
}
