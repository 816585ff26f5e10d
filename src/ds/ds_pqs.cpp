// Priority queue, queue and stack.
#include <cmath>
#include <cstring>

#include "ds/ds_compare.h"
#include "ds/ds_internal.h"
#include "ds/ds_structures.h"

namespace {

// Callers pass the capacity, not the count: popped and dequeued items stay in their slots and
// still hold references.
void ReleaseSlots(DsValueArray& slots, int n) {
    for (int i = 0; i < n; ++i) dsv::Release(slots[i]);
}

// Makes `dst` hold reference copies of all `source` slots (stale ones too).
bool CopySlots(DsValueArray& dst, const DsValueArray& source) {
    ReleaseSlots(dst, dst.capacity());
    if (!dst.Resize(source.capacity())) return false;
    // Slots keep their indexes, so the caller can take over the source's counts and head and tail
    // positions unchanged.
    for (int i = 0; i < source.capacity(); ++i) {
        std::memset(static_cast<void*>(&dst[i]), 0, sizeof(KXValue));
        dsv::CopyRef(dst[i], source[i]);
    }
    return true;
}

// A priority the heaps can order: a finite real.
bool Ordered(const KXValue& priority) { return dsv::KindOf(priority) == dsv::kReal && std::isfinite(priority.val); }

// Below this many entries the scan is as quick as keeping a heap.
constexpr int kHeapFrom = 16;

// The choice of n decides whether leftovers are visited: the priority queue and the queue pass
// their capacity, the stack passes count_ and so skips popped items.
template <class Fn>
void ForSlots(const DsValueArray& slots, int n, Fn&& fn) {
    for (int i = 0; i < n; ++i) fn(slots[i]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Priority

CDS_Priority::~CDS_Priority() { Clear(); }

// The heaps are only derived from priorities_; dropping them loses no entry, and Best builds the
// one it needs again.
void CDS_Priority::DropOrders() {
    lowest_.Drop();
    highest_.Drop();
}

// Derives unordered_ from the array afresh. Needed after priorities change by a way that does not
// keep that count in step, as Add, ChangePriority and DeleteAt do.
void CDS_Priority::Recount() {
    DropOrders();
    unordered_ = 0;
    for (int i = 0; i < count_; ++i)
        if (!Ordered(priorities_[i])) ++unordered_;
}

void CDS_Priority::Clear() {
    count_ = 0;
    unordered_ = 0;
    DropOrders();
    ReleaseSlots(values_, values_.capacity());
    values_.Free();
    ReleaseSlots(priorities_, priorities_.capacity());
    priorities_.Free();
}

void CDS_Priority::Copy(const CDS_Priority* source) {
    if (!source) {
        Clear();
        return;
    }
    if (source == this) return;
    count_ = 0;
    if (!CopySlots(values_, source->values_) || !CopySlots(priorities_, source->priorities_)) {
        Clear();
        return;
    }
    count_ = source->count_;
    unordered_ = source->unordered_;
    // The heaps are not copied, and those built here describe the old priorities.
    DropOrders();
}

// Entry i is values_[i] with priorities_[i], so both arrays grow together, 16 slots at a time.
void CDS_Priority::Add(const KXValue& value, const KXValue& priority) {
    if (count_ >= values_.capacity()) {
        if (!values_.Resize(count_ + 16) || !priorities_.Resize(count_ + 16)) return;
    }
    dsv::CopyRef(values_[count_], value);
    dsv::CopyRef(priorities_[count_], priority);
    ++count_;
    // One priority that is not a finite real rules out both heaps: they exist only while
    // unordered_ is 0, which DeleteAt relies on.
    if (!Ordered(priority)) {
        ++unordered_;
        DropOrders();
        return;
    }
    if (lowest_.Built()) lowest_.Added(priorities_.data(), count_ - 1);
    if (highest_.Built()) highest_.Added(priorities_.data(), count_ - 1);
}

int CDS_Priority::FindValue(const KXValue& value) const {
    const double precision = DS_GetPrecision();
    for (int i = 0; i < count_; ++i)
        if (DS_CompareValues(values_[i], value, precision) == 0) return i;
    return -1;
}

// Changes only the first entry whose value matches; later duplicates keep their priority.
void CDS_Priority::ChangePriority(const KXValue& value, const KXValue& priority) {
    const int i = FindValue(value);
    if (i < 0) return;
    const bool was = Ordered(priorities_[i]);
    dsv::CopyRef(priorities_[i], priority);
    const bool is = Ordered(priorities_[i]);
    // From a finite real to a string adds 0 + 1, the way back adds -1 + 0, and a change within the
    // same class adds 0.
    unordered_ += (was ? 0 : -1) + (is ? 0 : 1);
    if (!is) {
        DropOrders();
        return;
    }
    if (lowest_.Built()) lowest_.Changed(priorities_.data(), i);
    if (highest_.Built()) highest_.Changed(priorities_.data(), i);
}

// Needs at least one entry: callers test count_ first, since the scan would answer 0 for an empty
// queue too.
int CDS_Priority::Best(bool maximum) {
    const double precision = DS_GetPrecision();
    // (A precision below 0 or NaN makes the scan's "better" no order.)
    if (unordered_ == 0 && precision >= 0 && (count_ >= kHeapFrom || lowest_.Built() || highest_.Built())) {
        PriorityHeap& heap = maximum ? highest_ : lowest_;
        // Built on first demand and only for the end asked for. Once built, a heap goes on serving
        // even when deletes bring the count below kHeapFrom.
        if (!heap.Built()) heap.Build(priorities_.data(), count_);
        // A negative answer means the heap cannot settle this case, and the scan decides.
        if (const int answer = heap.Answer(priorities_.data(), precision); answer >= 0) return answer;
    }
    return ScanBest(maximum, precision);
}

int CDS_Priority::ScanBest(bool maximum, double precision) const {
    // Only a strictly better priority replaces the current best: ties go to the
    // lowest entry index.
    const KXValue* const p = priorities_.data();
    int best = 0;
    for (int i = 1; i < count_; ++i) {
        // A real against a real best, the commonest pair, by the sign
        // DS_CompareValues gives it: above when the difference is beyond
        // the precision or NaN, below when it is beyond it the other way.
        if (p[i].kind == dsv::kReal && p[best].kind == dsv::kReal) {
            const double d = p[i].val - p[best].val;
            // With precision 0.5 and priorities 1.0, 1.4, 1.8, the maximum scan passes over 1.4
            // (0.4 is within the precision) and takes 1.8 (0.8 is beyond it), returning 2.
            if (maximum ? !(d <= precision) : d < -precision) best = i;
            continue;
        }
        const int c = DS_CompareValuesInLine(p[i], p[best], precision);
        if (maximum ? c > 0 : c < 0) best = i;
    }
    return best;
}

// Needs 0 <= index < count_. The hole is filled by the last entry, so entry order is not kept:
// with A, B, C of equal priority, deleting A puts C at index 0, and C then wins the tie over B.
void CDS_Priority::DeleteAt(int index, KXValue* receiver) {
    if (!Ordered(priorities_[index])) --unordered_;
    // (While a heap is built every priority is ordered.)
    if (lowest_.Built()) lowest_.Removing(priorities_.data(), index);
    if (highest_.Built()) highest_.Removing(priorities_.data(), index);
    // Copied out before the release below gives up the queue's own reference.
    if (receiver) dsv::CopyRef(*receiver, values_[index]);
    dsv::Release(values_[index]);
    dsv::Release(priorities_[index]);
    const int last = count_ - 1;
    if (index != last) {
        // The last entry moves into the hole as it is; the slots it left become real 0.
        values_[index] = values_[last];
        priorities_[index] = priorities_[last];
        // Two slots would otherwise hold one reference, and Clear, which goes over the whole
        // capacity, would release it twice.
        std::memset(static_cast<void*>(&values_[last]), 0, sizeof(KXValue));
        std::memset(static_cast<void*>(&priorities_[last]), 0, sizeof(KXValue));
        // Reported only now, when priorities_ already has the entry at its new index.
        if (lowest_.Built()) lowest_.Moved(priorities_.data(), last, index);
        if (highest_.Built()) highest_.Moved(priorities_.data(), last, index);
    }
    --count_;
}

void CDS_Priority::DeleteValue(const KXValue& value) {
    const int i = FindValue(value);
    if (i >= 0) DeleteAt(i, nullptr);
}

void CDS_Priority::DeleteMax(KXValue& receiver) {
    // Set first, so an empty queue hands back real 0.
    dsv::SetReal(receiver, 0);
    if (count_ > 0) DeleteAt(Best(true), &receiver);
}

void CDS_Priority::DeleteMin(KXValue& receiver) {
    dsv::SetReal(receiver, 0);
    if (count_ > 0) DeleteAt(Best(false), &receiver);
}

// The pointer leads into the queue's own slot: use or copy the value before the queue is changed.
KXValue* CDS_Priority::FindMax() { return count_ > 0 ? &values_[Best(true)] : nullptr; }
KXValue* CDS_Priority::FindMin() { return count_ > 0 ? &values_[Best(false)] : nullptr; }

KXValue* CDS_Priority::FindPriority(const KXValue& value) {
    const int i = FindValue(value);
    return i >= 0 ? &priorities_[i] : nullptr;
}

void CDS_Priority::GCGatherObjects(void* list) const {
    ForSlots(values_, values_.capacity(), [&](const KXValue& v) { dsv::GCGather(v, list); });
    ForSlots(priorities_, priorities_.capacity(), [&](const KXValue& v) { dsv::GCGather(v, list); });
}
void CDS_Priority::GCMarkObjects(void* a, void* b) const {
    ForSlots(values_, values_.capacity(), [&](const KXValue& v) { dsv::GCMark(v, a, b); });
    ForSlots(priorities_, priorities_.capacity(), [&](const KXValue& v) { dsv::GCMark(v, a, b); });
}
void CDS_Priority::GCMarkBits(void* bitmap, int limit) const {
    ForSlots(values_, values_.capacity(), [&](const KXValue& v) { dsv::GCMarkShallow(v, bitmap, limit); });
    ForSlots(priorities_, priorities_.capacity(), [&](const KXValue& v) { dsv::GCMarkShallow(v, bitmap, limit); });
}

// ---------------------------------------------------------------------------
// Queue

CDS_Queue::~CDS_Queue() {
    Clear();
    slots_.Free();
}

void CDS_Queue::ReleaseAll() { ReleaseSlots(slots_, slots_.capacity()); }

void CDS_Queue::Clear() {
    tail_ = 0;
    head_ = 0;
    ReleaseAll();
    // The released slots read as undefined; a later enqueue grows from tail 0.
    slots_.Free();
}

void CDS_Queue::Copy(const CDS_Queue* source) {
    if (!source) {
        Clear();
        return;
    }
    if (source == this) return;
    if (!CopySlots(slots_, source->slots_)) {
        Clear();
        return;
    }
    tail_ = source->tail_;
    head_ = source->head_;
}

// tail_ only moves up here; room in front of head_ comes back through the compaction in Dequeue.
void CDS_Queue::Enqueue(const KXValue& value) {
    if (tail_ >= slots_.capacity() && !slots_.Resize(tail_ + 16)) return;
    dsv::CopyRef(slots_[tail_], value);
    ++tail_;
}

// The item is not released: the pointer leads to its old slot, which still holds it. Copy it
// before the next Enqueue, which may write to that very slot.
KXValue* CDS_Queue::Dequeue() {
    if (head_ == tail_) return nullptr;
    const int left = head_++;
    // With tail_ 41, the dequeue that brings head_ to 21 compacts: items 21 to 40 go to slots 0 to
    // 19, tail_ becomes 20, and the returned slot 20 is untouched. The test on 16 spares short
    // queues the copying.
    if (head_ > 16 && head_ > tail_ / 2) {
        // Compaction: the live items move down; the slots above the new tail keep
        // their copies, and the slot of the item that just left is above them.
        const int live = tail_ - head_;
        // Going upwards is right although the ranges can overlap: each target lies below its
        // source, so no item is overwritten before it is copied.
        for (int i = 0; i < live; ++i) dsv::CopyRef(slots_[i], slots_[head_ + i]);
        tail_ = live;
        head_ = 0;
    }
    return &slots_[left];
}

KXValue* CDS_Queue::Head() { return head_ == tail_ ? nullptr : &slots_[head_]; }
KXValue* CDS_Queue::Tail() { return head_ == tail_ ? nullptr : &slots_[tail_ - 1]; }

void CDS_Queue::GCGatherObjects(void* list) const {
    ForSlots(slots_, slots_.capacity(), [&](const KXValue& v) { dsv::GCGather(v, list); });
}
void CDS_Queue::GCMarkObjects(void* a, void* b) const {
    ForSlots(slots_, slots_.capacity(), [&](const KXValue& v) { dsv::GCMark(v, a, b); });
}
void CDS_Queue::GCMarkBits(void* bitmap, int limit) const {
    ForSlots(slots_, slots_.capacity(), [&](const KXValue& v) { dsv::GCMarkShallow(v, bitmap, limit); });
}

// ---------------------------------------------------------------------------
// Stack

CDS_Stack::~CDS_Stack() { Clear(); }

void CDS_Stack::Clear() {
    // Slots above count may still hold popped items.
    ReleaseSlots(items_, items_.capacity());
    count_ = 0;
    items_.Free();
}

void CDS_Stack::Copy(const CDS_Stack* source) {
    if (!source) {
        Clear();
        return;
    }
    if (source == this) return;
    if (!CopySlots(items_, source->items_)) {
        Clear();
        return;
    }
    count_ = source->count_;
}

void CDS_Stack::Push(const KXValue& value) {
    if (count_ >= items_.capacity() && !items_.Resize(count_ + 16)) return;
    // The slot may still hold a popped item, which this store replaces.
    dsv::CopyRef(items_[count_], value);
    ++count_;
}

// Only the count drops; the item stays in its slot, so the pointer is good until the next Push or
// Clear.
KXValue* CDS_Stack::Pop() { return count_ == 0 ? nullptr : &items_[--count_]; }
KXValue* CDS_Stack::Top() { return count_ == 0 ? nullptr : &items_[count_ - 1]; }

void CDS_Stack::GCGatherObjects(void* list) const {
    ForSlots(items_, count_, [&](const KXValue& v) { dsv::GCGather(v, list); });
}
void CDS_Stack::GCMarkObjects(void* a, void* b) const {
    ForSlots(items_, count_, [&](const KXValue& v) { dsv::GCMark(v, a, b); });
}
void CDS_Stack::GCMarkBits(void* bitmap, int limit) const {
    ForSlots(items_, count_, [&](const KXValue& v) { dsv::GCMarkShallow(v, bitmap, limit); });
}
