#pragma once
// The six data structures behind the script's ds_* ids, and what other
// subsystems may call on them directly (event maps, HTTP headers, JSON...).
//
// Ownership: every slot, key and value is a KXValue held by reference copy.
// Items handed out (Get, Find, Pop, Dequeue, Head, Top...) point into the
// structure: copy them before the next operation on the same structure.
//
// Nested-structure marks: in a value held by a list or a map, bit 31 of the kind
// word marks the id of a ds_map and bit 30 the id of a ds_list; clearing or
// destroying the holder destroys the marked structure too.
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ds/ds_compare.h"
#include "ds/map_index.h"
#include "ds/map_number_heads.h"
#include "ds/priority_heap.h"
#include "ds/value_array.h"

// ---------------------------------------------------------------------------
// Grid: width x height cells, cell (x, y) at index y * width + x.
class CDS_Grid {
  public:
    enum Op { kOpSet = 1, kOpAdd = 2, kOpMultiply = 3 };

    CDS_Grid(int width, int height);
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    // Every cell released, then width x height cells of real 0. Negative sizes
    // count as 0; with either side 0 there is no cell array.
    void SetSize(int width, int height);
    void Copy(const CDS_Grid& source);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasCells() const { return cells_.data() != nullptr; }
    // No bounds check: callers check.
    KXValue& Cell(int x, int y) { return cells_[y * width_ + x]; }
    const KXValue& Cell(int x, int y) const { return cells_[y * width_ + x]; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void SetCell(int x, int y, const KXValue& value);

    // Cell operations (set, add, multiply). OpCell prints the out-of-bounds line
    // naming `grid_id` for a cell outside the grid.
    void OpCell(int grid_id, int op, int x, int y, const KXValue& value);
    void OpRegion(int op, int x1, int y1, int x2, int y2, const KXValue& value);
    void OpDisk(int op, double xm, double ym, double r, const KXValue& value);
    void OpGridRegion(int op, const CDS_Grid& source, int x1, int y1, int x2, int y2, int xpos, int ypos);
    void Clear(const KXValue& value);

    // Statistics: the receiver is the result.
    void GetMax(KXValue& receiver, int x1, int y1, int x2, int y2) const;
    void GetMin(KXValue& receiver, int x1, int y1, int x2, int y2) const;
    void GetSum(KXValue& receiver, int x1, int y1, int x2, int y2) const;
    void GetMean(KXValue& receiver, int x1, int y1, int x2, int y2) const;
    void GetDiskMax(KXValue& receiver, double xm, double ym, double r) const;
    void GetDiskMin(KXValue& receiver, double xm, double ym, double r) const;
    void GetDiskSum(KXValue& receiver, double xm, double ym, double r) const;
    void GetDiskMean(KXValue& receiver, double xm, double ym, double r) const;
    void ValueExists(KXValue& receiver, int x1, int y1, int x2, int y2, const KXValue& value) const;
    void ValueX(KXValue& receiver, int x1, int y1, int x2, int y2, const KXValue& value) const;
    void ValueY(KXValue& receiver, int x1, int y1, int x2, int y2, const KXValue& value) const;
    void DiskValueExists(KXValue& receiver, double xm, double ym, double r, const KXValue& value) const;
    void DiskValueX(KXValue& receiver, double xm, double ym, double r, const KXValue& value) const;
    void DiskValueY(KXValue& receiver, double xm, double ym, double r, const KXValue& value) const;

    void Resize(int width, int height);
    // direction +1 ascending, -1 descending; a column outside the grid does nothing.
    void Sort(int column, int direction);
    void Shuffle();

    std::string WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    void GCGatherObjects(void* object_list) const;
    void GCMarkObjects(void* a, void* b) const;
    void GCMarkBits(void* bitmap, int limit) const;

  private:
    DsValueArray cells_;
    int width_ = 0;
    int height_ = 0;
};

// Applies one cell operation (1 set, 2 add, 3 multiply) to `cell`.
void DS_GridCellOp(int op, KXValue& cell, const KXValue& value);

// ---------------------------------------------------------------------------
// List: count items at positions 0 to count-1.
class CDS_List {
  public:
    CDS_List() = default;
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    void Copy(const CDS_List* source);
    // Destroys marked nested structures and releases every item, under the ds lock.
    void Clear();
    // Script loops add items one call at a time: in line.
    void Add(const KXValue& value) {
        if (count_ >= items_.capacity() && !Grow()) return;
        dsv::CopyRef(items_[count_], value);
        ++count_;
    }
    KXValue* Get(int position);
    // The item at a position below Size() (the caller checked it).
    const KXValue& ItemAt(int position) { return items_[position]; }
    int Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    int Capacity() const { return items_.capacity(); }

    void Insert(int position, const KXValue& value);
    // A negative position is the fatal "DS_LIST index is negative (%d)\n".
    void Set(int position, const KXValue& value, KXValue* receiver);
    void Replace(int position, const KXValue& value);
    void Delete(int position);
    int FindIndex(const KXValue& value) const;
    void Sort(bool ascending);
    void Shuffle();

    std::string WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    void GCGatherObjects(void* object_list) const;
    void GCMarkObjects(void* a, void* b) const;
    void GCMarkBits(void* bitmap, int limit) const;

  private:
    // Room for one more item (false: memory ran out, nothing changed).
    bool Grow();
    int count_ = 0;
    DsValueArray items_;
    bool clearing_ = false;
    friend bool DS_IsBeingCleared(const CDS_List*);
};

// ---------------------------------------------------------------------------
// Map: a chained bucket hash with a fixed bucket count. Iteration order is
// bucket 0 to the last, and insertion order inside a bucket.
struct CDS_MapEntry {
    KXValue key;
    KXValue value;
};

class CDS_Map {
  public:
    static constexpr int kDefaultBuckets = 256;

    CDS_Map();
    // `buckets` below 1 falls back to the default 256; other counts keep the mask
    // count - 1 (only powers of two use every bucket).
    explicit CDS_Map(int buckets);
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;

    CDS_MapEntry* Find(const KXValue& key);
    bool Exists(const KXValue& key) { return Find(key) != nullptr; }
    bool Add(const KXValue& key, const KXValue& value);
    // Find and Add of a key of kind real, the commonest from script: a key
    // that names a whole number goes straight to that number's chain.
    CDS_MapEntry* FindRealKey(const KXValue& key) {
        uint32_t n = 0;
        if (!MapNumberHeads::WholeNumberOf(key.val, &n)) return Find(key);
        const uint32_t head = numberHeads_.Head(n);
        if (head == kNoNode) return nullptr;
        // The chain's first node answers most look-ups, with no call: its
        // key is most often the real n itself. Any other first key, or a
        // real too far from n, leaves the walk to FindWholeNumber, which
        // starts again at this node and so answers as it always does.
        CDS_MapEntry& first = At(head).entry;
        if (dsv::KindOf(first.key) == dsv::kReal &&
            std::fabs(dsv::RealOf(first.key) - dsv::RealOf(key)) <= DS_GetPrecision())
            return &first;
        return FindWholeNumber(key, n);
    }
    bool AddRealKey(const KXValue& key, const KXValue& value) {
        uint32_t n = 0;
        return MapNumberHeads::WholeNumberOf(key.val, &n) ? AddWholeNumber(key, n, value) : Add(key, value);
    }
    // A string key from `key_text`; the value is a string of `text` when not
    // null, else the real `number`.
    bool AddPair(const char* key_text, double number, const char* text);
    bool Replace(const KXValue& key, const KXValue& value);
    void Set(const KXValue& key, const KXValue& value, KXValue* receiver);
    // Find, and Set with no receiver, in line where map_lookup.h is included
    // (the map's own file and the fast entries).
    CDS_MapEntry* FindInLine(const KXValue& key);
    void SetInLine(const KXValue& key, const KXValue& value);
    // The entry of a text key that is the very record the map keeps for it
    // (a key read again from a table of keys: nearly every set and find in
    // a loop), with no call; null where the look-up above must answer. The
    // key's record must keep its hash (m_hashKnown).
    CDS_MapEntry* HeldTextEntry(const KXValue& key) const;
    // The value of such an entry replaced.
    void SetHeldValue(CDS_MapEntry& entry, const KXValue& value);
    bool Delete(const KXValue& key);
    int Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    int BucketCount() const { return static_cast<int>(mask_) + 1; }

    CDS_MapEntry* FindFirst();
    CDS_MapEntry* FindLast();
    CDS_MapEntry* FindNext(const KXValue& key);
    CDS_MapEntry* FindPrevious(const KXValue& key);

    void Copy(const CDS_Map& source);
    // Destroys marked nested structures and releases every entry, under the ds lock.
    void Clear();

    // Calls fn(entry) for every entry in iteration order.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (uint32_t b = 0; b <= mask_; ++b)
            for (uint32_t n = buckets_[b].first; n != kNoNode; n = At(n).next) fn(At(n).entry);
    }

    std::string WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    void GCGatherObjects(void* object_list) const;
    void GCMarkObjects(void* a, void* b) const;
    void GCMarkBits(void* bitmap, int limit) const;

  private:
    static constexpr uint32_t kNoNode = kMapNoNode;
    // Links are node ids (kNoNode: none), which keeps a node at 48 bytes and
    // lets the index hold ids in eight-byte slots. No default member values:
    // blocks are taken from the allocator as they are and each node is
    // written whole when it is handed out.
    struct Node {
        uint32_t prev;
        uint32_t next;
        uint32_t sameHash;  // the next node of the same hash, in bucket order
        uint32_t hash;
        CDS_MapEntry entry;
    };
    struct Bucket {
        uint32_t first = kNoNode;
        uint32_t last = kNoNode;
    };
    // Nodes live in blocks the map owns that never move, so an entry's
    // address stays good while the map grows. Blocks double from 8 nodes up
    // to kBigBlock, then stay at that size; a node's id gives its block and
    // place by arithmetic. A block of kBigBlock nodes (6 MB) is large enough
    // for the allocator to back it with huge pages.
    static constexpr uint32_t kFirstBlock = 8;
    static constexpr uint32_t kDoublings = 14;                        // blocks of 8 .. 8 << 13 nodes
    static constexpr uint32_t kBigBlock = kFirstBlock << kDoublings;  // 131072
    static constexpr uint32_t kDoubledNodes = kFirstBlock * ((1u << kDoublings) - 1);
    static uint32_t BlockSize(size_t block) { return block < kDoublings ? kFirstBlock << block : kBigBlock; }
    Node& At(uint32_t id) const {
        if (id < kDoubledNodes) {
            const uint32_t block = static_cast<uint32_t>(std::bit_width(id / kFirstBlock + 1)) - 1;
            return blocks_[block][id - kFirstBlock * ((1u << block) - 1)];
        }
        const uint32_t past = id - kDoubledNodes;
        return blocks_[kDoublings + past / kBigBlock][past % kBigBlock];
    }
    auto NodeOf() const {
        return [this](uint32_t id) -> Node& { return At(id); };
    }
    // Where a look-up left off: the key's hash, when it was needed to find
    // the key's chain, else the whole number that names the chain (a
    // number key's chain is found without its hash).
    struct KeyHash {
        uint32_t hash = 0;
        bool known = false;
        bool whole = false;
        uint32_t number = 0;
    };
    // The node whose key matches (kNoNode: none), its place in *found when
    // asked for.
    uint32_t FindNode(const KXValue& key, KeyHash* hash, Node** found = nullptr);
    uint32_t HashOf(const KXValue& key, const KeyHash& hash) const;
    // The first node of a hash's chain (null: none), its id in *id.
    Node* ChainHead(uint32_t hash, uint32_t* id) const;
    void ChainAppend(uint32_t id, uint32_t hash);
    void ChainAppendNumber(uint32_t id, uint32_t n);
    void ChainRemove(uint32_t id, uint32_t hash);
    // Add and Find of a key that names the whole number n (WholeNumberKey).
    bool AddWholeNumber(const KXValue& key, uint32_t n, const KXValue& value);
    CDS_MapEntry* FindWholeNumber(const KXValue& key, uint32_t n);
    // A node with no same-hash successor, the rest for the caller to write
    // (hash, key and value; the bucket link writes prev and next); its id
    // in *id.
    Node& NewNode(uint32_t* id);
    void AddBlock();
    // From the link that holds a chain's first node: the null link at the
    // chain's end, or null when a node's key matches `key`.
    uint32_t* ChainEnd(const KXValue& key, uint32_t* link);
    void FreeNode(uint32_t id);
    void NoteValue(const KXValue& value);
    void Append(uint32_t hash, const KXValue& key, const KXValue& value);
    // Append of a key a look-up did not find, from where it left off.
    void Append(const KXValue& key, const KeyHash& where, const KXValue& value);
    void AppendNew(const KXValue& key, const KeyHash& where, const KXValue& value);
    void LinkInBucket(uint32_t id, Node& node);
    void Unlink(uint32_t id);
    void DeleteAllEntries();
    void FreeBlocks();
    bool ReadColonText(const char* text);
    void TakeEntries(CDS_Map& other);

    // The buckets are fixed in number and give the order every walk follows;
    // the index finds a key's nodes by its whole hash, so that a look-up
    // costs the same at any size (a bucket of a large map holds thousands).
    // Chains of hashes of whole numbers from 0 are filed by the number in
    // numberHeads_, all others in index_ (map_number_heads.h).
    Bucket* buckets_ = nullptr;
    MapHashIndex<Node> index_;
    MapNumberHeads numberHeads_;
    std::vector<Node*> blocks_;
    uint32_t capacity_ = 0;         // nodes in all blocks
    uint32_t lastBlockFirst_ = 0;   // the id of the last block's first node
    uint32_t handedOut_ = 0;        // ids below this have been handed out
    uint32_t freeNodes_ = kNoNode;  // deleted nodes, linked through `next`
    // Set once a value marked as a nested map or list id is stored: only
    // then does clearing need its walk in iteration order.
    bool holdsMarks_ = false;
    uint32_t mask_ = 0;
    int count_ = 0;
    bool clearing_ = false;
    friend bool DS_IsBeingCleared(const CDS_Map*);
};

// ---------------------------------------------------------------------------
// Priority queue: entries (values[i], priorities[i]) in insertion order,
// changed only by deletions, which move the last entry into the hole.
class CDS_Priority {
  public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    void Copy(const CDS_Priority* source);
    void Clear();
    void Add(const KXValue& value, const KXValue& priority);
    void ChangePriority(const KXValue& value, const KXValue& priority);
    void DeleteValue(const KXValue& value);
    void DeleteMax(KXValue& receiver);
    void DeleteMin(KXValue& receiver);
    KXValue* FindMax();
    KXValue* FindMin();
    KXValue* FindPriority(const KXValue& value);
    int Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    KXValue* ValueAt(int i) { return i >= 0 && i < count_ ? &values_[i] : nullptr; }
    KXValue* PriorityAt(int i) { return i >= 0 && i < count_ ? &priorities_[i] : nullptr; }

    std::string WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    void GCGatherObjects(void* object_list) const;
    void GCMarkObjects(void* a, void* b) const;
    void GCMarkBits(void* bitmap, int limit) const;

  private:
    int Best(bool maximum);
    int ScanBest(bool maximum, double precision) const;
    void DeleteAt(int index, KXValue* receiver);
    int FindValue(const KXValue& value) const;
    // The entries were replaced wholesale: the orders start again.
    void Recount();
    void DropOrders();
    int count_ = 0;
    DsValueArray values_;
    DsValueArray priorities_;
    // Priorities that are not finite reals; while there are any, the best
    // entry is found by the scan alone.
    int unordered_ = 0;
    // Built on the first search for the lowest or the highest priority of
    // a queue long enough, kept up with every change after it.
    PriorityHeap lowest_{false};
    PriorityHeap highest_{true};
};

// ---------------------------------------------------------------------------
// Queue: items at positions head to tail-1. Positions below head keep the
// items already dequeued until overwritten (see Dequeue's compaction).
class CDS_Queue {
  public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    void Copy(const CDS_Queue* source);
    void Clear();
    void Enqueue(const KXValue& value);
    KXValue* Dequeue();
    KXValue* Head();
    KXValue* Tail();
    int Size() const { return tail_ - head_; }
    bool Empty() const { return head_ == tail_; }
    int HeadPosition() const { return head_; }
    int TailPosition() const { return tail_; }
    int Capacity() const { return slots_.capacity(); }

    std::string WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    void GCGatherObjects(void* object_list) const;
    void GCMarkObjects(void* a, void* b) const;
    void GCMarkBits(void* bitmap, int limit) const;

  private:
    void ReleaseAll();
    int tail_ = 0;
    int head_ = 0;
    DsValueArray slots_;
};

// ---------------------------------------------------------------------------
// Stack: count items, bottom first.
class CDS_Stack {
  public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    void Copy(const CDS_Stack* source);
    void Clear();
    void Push(const KXValue& value);
    KXValue* Pop();
    KXValue* Top();
    int Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    KXValue* At(int i) { return i >= 0 && i < count_ ? &items_[i] : nullptr; }

    std::string WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    void GCGatherObjects(void* object_list) const;
    void GCMarkObjects(void* a, void* b) const;
    void GCMarkBits(void* bitmap, int limit) const;

  private:
    int count_ = 0;
    DsValueArray items_;
};
