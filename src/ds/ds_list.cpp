/*
 * Keeps a list in one resizable array: the first count_ slots are the items, the rest is spare
 * room. Storing a value makes a reference copy into its slot, while inserting, deleting, sorting
 * and shuffling move the raw bytes of items already held and leave their references alone. Search
 * and sort both follow DS_CompareValues with the current ds precision.
 */
#include <algorithm>
#include <cstring>

#include "ds/ds_compare.h"
#include "ds/ds_internal.h"
#include "ds/ds_list_sort.h"
#include "ds/ds_tables.h"

CDS_List::~CDS_List() {
    Clear();
    items_.Free();
}

void CDS_List::Copy(const CDS_List* source) {
    if (!source) {
        Clear();
        return;
    }
    // Going on would release the very items that are to be copied.
    if (source == this) return;
    for (int i = 0; i < items_.capacity(); ++i) dsv::Release(items_[i]);
    const int capacity = source->items_.capacity();
    if (!items_.Resize(capacity)) return;
    for (int i = 0; i < capacity; ++i) {
        std::memset(static_cast<void*>(&items_[i]), 0, sizeof(KXValue));
        dsv::CopyRef(items_[i], source->items_[i]);
    }
    count_ = source->count_;
}

void CDS_List::Clear() {
    DsLockGuard lock;
    if (clearing_) return;  // a marked item led back here: the outer clear finishes
    clearing_ = true;
    for (int i = 0; i < count_; ++i) {
        KXValue& item = items_[i];
        DS_DestroyMarked(item);
        // Only after DS_DestroyMarked, which needs the whole kind word: the upper 16 bits go, so
        // 0x80000001 would become 0x00000001 for the release.
        dsv::SetKindWord(item, dsv::KindWord(item) & 0x0000FFFFu);
        dsv::Release(item);
    }
    count_ = 0;
    clearing_ = false;
}

// Room for an eighth more, at least 16: a full list of 80 goes to 96, one of 800 to 900.
bool CDS_List::Grow() { return items_.Resize(count_ + std::max(items_.capacity() >> 3, 16)); }

KXValue* CDS_List::Get(int position) { return (position >= 0 && position < count_) ? &items_[position] : nullptr; }

void CDS_List::Insert(int position, const KXValue& value) {
    if (position < 0 || position > count_) return;
    if (count_ >= items_.capacity() && !items_.Resize(count_ + 16)) return;
    std::memmove(static_cast<void*>(&items_[position + 1]), &items_[position],
                 static_cast<size_t>(count_ - position) * sizeof(KXValue));
    // The old item moved up: the slot is zeroed without a release.
    std::memset(static_cast<void*>(&items_[position]), 0, sizeof(KXValue));
    dsv::CopyRef(items_[position], value);
    ++count_;
}

void CDS_List::Set(int position, const KXValue& value, KXValue* receiver) {
    if (position < 0) {
        ds_internal::FatalError("DS_LIST index is negative (%d)\n", position);
        return;
    }
    // The resize below asks for up to position + 17, which at this limit is exactly 0x7FFFFFFF and
    // does not overflow.
    if (position > 0x7FFFFFFF - 17) return;  // beyond any array this list can have
    const int count = position >= count_ ? position + 1 : count_;
    if (items_.capacity() <= count && !items_.Resize(count + 16)) return;
    count_ = count;
    // The receiver takes the old item, so this must come before the overwrite.
    if (receiver) dsv::CopyRef(*receiver, items_[position]);
    dsv::CopyRef(items_[position], value);
}

void CDS_List::Replace(int position, const KXValue& value) {
    if (position >= 0 && position < count_) dsv::CopyRef(items_[position], value);
}

void CDS_List::Delete(int position) {
    if (position < 0 || position >= count_) return;
    dsv::Release(items_[position]);
    std::memmove(static_cast<void*>(&items_[position]), &items_[position + 1],
                 static_cast<size_t>(count_ - position - 1) * sizeof(KXValue));
    // The last item's bytes now also lie one slot lower; left here, a later store into this slot
    // would release a reference the list still holds.
    std::memset(static_cast<void*>(&items_[count_ - 1]), 0, sizeof(KXValue));
    --count_;
}

int CDS_List::FindIndex(const KXValue& value) const {
    const double precision = DS_GetPrecision();
    for (int i = 0; i < count_; ++i)
        if (DS_CompareValues(items_[i], value, precision) == 0) return i;
    return -1;
}

void CDS_List::Sort(bool ascending) { DS_SortItems(items_.data(), count_, ascending, DS_GetPrecision()); }

void CDS_List::Shuffle() {
    // Eight swaps of two random places per item; an empty list makes none.
    for (int n = 0, total = 8 * count_; n < total; ++n) {
        const int i = ds_internal::RandomInt(count_);
        const int j = ds_internal::RandomInt(count_);
        std::swap(items_[i], items_[j]);
    }
}

void CDS_List::GCGatherObjects(void* object_list) const {
    for (int i = 0; i < count_; ++i) dsv::GCGather(items_[i], object_list);
}
void CDS_List::GCMarkObjects(void* a, void* b) const {
    for (int i = 0; i < count_; ++i) dsv::GCMark(items_[i], a, b);
}
void CDS_List::GCMarkBits(void* bitmap, int limit) const {
    for (int i = 0; i < count_; ++i) dsv::GCMarkShallow(items_[i], bitmap, limit);
}
