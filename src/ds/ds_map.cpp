#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "ds/ds_compare.h"
#include "ds/ds_internal.h"
#include "ds/ds_tables.h"
#include "ds/map_block_cache.h"
#include "ds/map_lookup.h"

using ds_map_lookup::KeysMatch;
using ds_map_lookup::WholeNumberKey;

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

void CDS_Map::ChainAppend(uint32_t id, uint32_t hash) {
    uint32_t n = 0;
    if (!MapNumberHeads::WholeNumberOfHash(hash, &n)) {
        index_.Insert(id, hash, NodeOf());
        return;
    }
    ChainAppendNumber(id, n);
}

[[gnu::always_inline]] inline void CDS_Map::ChainAppendNumber(uint32_t id, uint32_t n) {
    uint32_t& head = numberHeads_.HeadSlot(n);
    if (head == kNoNode) {
        head = id;
        return;
    }
    uint32_t last = head;
    while (At(last).sameHash != kNoNode) last = At(last).sameHash;
    At(last).sameHash = id;
}

void CDS_Map::ChainRemove(uint32_t id, uint32_t hash) {
    uint32_t n = 0;
    if (!MapNumberHeads::WholeNumberOfHash(hash, &n)) {
        index_.Remove(id, hash, NodeOf());
        return;
    }
    uint32_t& head = numberHeads_.HeadSlot(n);
    if (head == id) {
        head = At(id).sameHash;
        return;
    }
    for (uint32_t p = head; p != kNoNode; p = At(p).sameHash)
        if (At(p).sameHash == id) {
            At(p).sameHash = At(id).sameHash;
            return;
        }
}

[[gnu::always_inline]] inline uint32_t CDS_Map::HashOf(const KXValue& key, const KeyHash& hash) const {
    if (hash.known) return hash.hash;
    return hash.whole ? MapNumberHeads::HashOfWholeNumber(hash.number) : DS_HashValue(key);
}

CDS_MapEntry* CDS_Map::FindWholeNumber(const KXValue& key, uint32_t n) {
    uint32_t id = numberHeads_.Head(n);
    if (id == kNoNode) return nullptr;
    const double precision = DS_GetPrecision();
    do {
        Node& node = At(id);
        if (KeysMatch(node.entry.key, key, precision)) return &node.entry;
        id = node.sameHash;
    } while (id != kNoNode);
    return nullptr;
}

CDS_MapEntry* CDS_Map::Find(const KXValue& key) { return FindInLine(key); }

[[gnu::always_inline]] inline void CDS_Map::LinkInBucket(uint32_t id, Node& node) {
    Bucket& b = buckets_[node.hash & mask_];
    node.prev = b.last;
    node.next = kNoNode;
    if (b.last != kNoNode)
        At(b.last).next = id;
    else
        b.first = id;
    b.last = id;
    ++count_;
}

// Out of line: a new block is wanted once per block's worth of adds.
[[gnu::noinline]] void CDS_Map::AddBlock() {
    const uint32_t size = BlockSize(blocks_.size());
    blocks_.reserve(blocks_.size() + 1);  // the block's place first: no block is lost
    // Not cleared here: the append writes every node whole before use.
    void* block = size == kBigBlock ? map_block_cache::Take(sizeof(Node) * size) : ::operator new(sizeof(Node) * size);
    blocks_.push_back(static_cast<Node*>(block));
    lastBlockFirst_ = capacity_;
    capacity_ += size;
}

[[gnu::always_inline]] inline CDS_Map::Node& CDS_Map::NewNode(uint32_t* idOut) {
    uint32_t id = freeNodes_;
    Node* node = nullptr;
    if (id != kNoNode) {
        node = &At(id);
        freeNodes_ = node->next;
    } else {
        if (handedOut_ == kNoNode) throw std::bad_alloc();  // ids are 32 bits
        id = handedOut_;
        if (id == capacity_) AddBlock();
        // Counted once its block is there: a failed allocation hands out
        // nothing, and the next add makes the block again.
        ++handedOut_;
        // Ids are handed out in order, so one never handed out lies in the
        // last block.
        node = &blocks_.back()[id - lastBlockFirst_];
    }
    node->sameHash = kNoNode;
    // Should the key's copy fail, the clear that releases every handed-out
    // node meets a value that holds nothing.
    node->entry.value = KXValue{};
    *idOut = id;
    return *node;
}

namespace {

// A copy into a new node's key or value, whose bytes are undefined: there
// is nothing to release, so numbers are copied as they are.
[[gnu::always_inline]] inline void CopyIntoNew(KXValue& dst, const KXValue& src) {
    const uint32_t kind = dsv::KindOf(src);
    if (kind == dsv::kReal || kind == dsv::kBool) {
        dst = src;
        return;
    }
    dst = KXValue{};
    dsv::CopyRef(dst, src);
}

}  // namespace

// The node's key and value are released already.
void CDS_Map::FreeNode(uint32_t id) {
    At(id).next = freeNodes_;
    freeNodes_ = id;
}

void CDS_Map::Append(uint32_t hash, const KXValue& key, const KXValue& value) {
    uint32_t id = 0;
    Node& node = NewNode(&id);
    node.hash = hash;
    CopyIntoNew(node.entry.key, key);
    CopyIntoNew(node.entry.value, value);
    NoteValue(value);
    LinkInBucket(id, node);
    ChainAppend(id, hash);
}

[[gnu::always_inline]] inline void CDS_Map::Append(const KXValue& key, const KeyHash& where, const KXValue& value) {
    uint32_t id = 0;
    Node& node = NewNode(&id);
    node.hash = HashOf(key, where);
    CopyIntoNew(node.entry.key, key);
    CopyIntoNew(node.entry.value, value);
    NoteValue(value);
    LinkInBucket(id, node);
    // A whole-number key's chain is filed by the number the look-up found.
    if (where.whole)
        ChainAppendNumber(id, where.number);
    else
        ChainAppend(id, node.hash);
}

void CDS_Map::Unlink(uint32_t id) {
    Node& node = At(id);
    Bucket& b = buckets_[node.hash & mask_];
    if (node.prev != kNoNode)
        At(node.prev).next = node.next;
    else
        b.first = node.next;
    if (node.next != kNoNode)
        At(node.next).prev = node.prev;
    else
        b.last = node.prev;
    ChainRemove(id, node.hash);
    --count_;
}

// Out of line: most keys added are new, with no chain to walk.
[[gnu::noinline]] uint32_t* CDS_Map::ChainEnd(const KXValue& key, uint32_t* link) {
    const double precision = DS_GetPrecision();
    do {
        Node& node = At(*link);
        if (KeysMatch(node.entry.key, key, precision)) return nullptr;
        link = &node.sameHash;
    } while (*link != kNoNode);
    return link;
}

// The key's chain is walked once: the walk ends on the link a new node
// goes into (the chain's head, or the last node's same-hash link), which
// neither a new block of nodes nor the copies move.
bool CDS_Map::AddWholeNumber(const KXValue& key, uint32_t n, const KXValue& value) {
    uint32_t* link = &numberHeads_.HeadSlot(n);
    if (*link != kNoNode && !(link = ChainEnd(key, link))) return false;
    uint32_t id = 0;
    Node& node = NewNode(&id);
    node.hash = MapNumberHeads::HashOfWholeNumber(n);
    CopyIntoNew(node.entry.key, key);
    CopyIntoNew(node.entry.value, value);
    NoteValue(value);
    LinkInBucket(id, node);
    *link = id;
    return true;
}

bool CDS_Map::Add(const KXValue& key, const KXValue& value) {
    if (uint32_t n = 0; WholeNumberKey(key, &n)) return AddWholeNumber(key, n, value);
    KeyHash hash;
    if (FindNode(key, &hash) != kNoNode) return false;
    Append(key, hash, value);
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
    KeyHash hash;
    Node* node = nullptr;
    if (FindNode(key, &hash, &node) != kNoNode) {
        dsv::CopyRef(node->entry.value, value);
        NoteValue(value);
        return true;
    }
    Append(key, hash, value);
    return false;
}

// (A receiver, ds_map_set_post's, is rare enough to pay a second look-up.)
void CDS_Map::Set(const KXValue& key, const KXValue& value, KXValue* receiver) {
    if (receiver) {
        const CDS_MapEntry* held = FindInLine(key);
        dsv::CopyRef(*receiver, held ? held->value : value);
    }
    SetInLine(key, value);
}

// Out of line: most sets from a loop find their key.
[[gnu::noinline]] void CDS_Map::AppendNew(const KXValue& key, const KeyHash& where, const KXValue& value) {
    Append(key, where, value);
}

bool CDS_Map::Delete(const KXValue& key) {
    KeyHash hash;
    const uint32_t n = FindNode(key, &hash);
    if (n == kNoNode) return false;
    Unlink(n);
    dsv::Release(At(n).entry.key);
    dsv::Release(At(n).entry.value);
    FreeNode(n);
    return true;
}

CDS_MapEntry* CDS_Map::FindFirst() {
    for (uint32_t b = 0; b <= mask_; ++b)
        if (buckets_[b].first != kNoNode) return &At(buckets_[b].first).entry;
    return nullptr;
}

CDS_MapEntry* CDS_Map::FindLast() {
    for (uint32_t b = mask_ + 1; b-- > 0;)
        if (buckets_[b].last != kNoNode) return &At(buckets_[b].last).entry;
    return nullptr;
}

CDS_MapEntry* CDS_Map::FindNext(const KXValue& key) {
    const double precision = DS_GetPrecision();
    bool found = false;
    for (uint32_t b = 0; b <= mask_; ++b) {
        for (uint32_t n = buckets_[b].first; n != kNoNode; n = At(n).next) {
            if (found) return &At(n).entry;
            found = DS_CompareValues(At(n).entry.key, key, precision) == 0;
        }
    }
    return nullptr;
}

CDS_MapEntry* CDS_Map::FindPrevious(const KXValue& key) {
    const double precision = DS_GetPrecision();
    CDS_MapEntry* previous = nullptr;
    for (uint32_t b = 0; b <= mask_; ++b) {
        for (uint32_t n = buckets_[b].first; n != kNoNode; n = At(n).next) {
            if (DS_CompareValues(At(n).entry.key, key, precision) == 0) return previous;
            previous = &At(n).entry;
        }
    }
    return nullptr;
}

void CDS_Map::FreeBlocks() {
    for (size_t b = 0; b < blocks_.size(); ++b) {
        if (BlockSize(b) == kBigBlock)
            map_block_cache::GiveBack(blocks_[b], sizeof(Node) * kBigBlock);
        else
            ::operator delete(blocks_[b]);
    }
    blocks_.clear();
    capacity_ = 0;
    lastBlockFirst_ = 0;
    handedOut_ = 0;
    freeNodes_ = kNoNode;
}

void CDS_Map::DeleteAllEntries() {
    // Every node ever handed out is in a block; those on the free list hold
    // undefined key and value already, which release as nothing.
    uint32_t id = 0;
    for (size_t b = 0; b < blocks_.size() && id < handedOut_; ++b) {
        const uint32_t used = std::min(BlockSize(b), handedOut_ - id);
        for (uint32_t i = 0; i < used; ++i) {
            dsv::Release(blocks_[b][i].entry.key);
            dsv::Release(blocks_[b][i].entry.value);
        }
        id += used;
    }
    FreeBlocks();
    for (uint32_t b = 0; b <= mask_; ++b) buckets_[b] = Bucket{};
    index_.Clear();
    numberHeads_.Clear();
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
            for (uint32_t n = buckets_[b].first; n != kNoNode; n = At(n).next) {
                CDS_MapEntry& e = At(n).entry;
                DS_DestroyMarked(e.value);
                dsv::Release(e.key);
                dsv::Release(e.value);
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
        for (uint32_t n = other.buckets_[b].first; n != kNoNode; n = other.At(n).next) {
            const Node& node = other.At(n);
            Append(node.hash, node.entry.key, node.entry.value);
        }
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
