// Release, copy, assignment and indexed access of script values; counted
// strings and arrays.
#include "values/value.h"
#include "values/ascii_texts.h"
#include "values/array_watch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/checksums.h"
#include "platform/memory_manager.h"
#include "values/host_calls.h"
#include "values/object_base.h"
#include "values/report.h"
#include "values/text_index.h"

ArrayErrorRecord g_ArrayError;

namespace {

constexpr const char* kValueTag = "values/value.cpp";

void SplitIndex(int32_t index, int32_t* row, int32_t* column) {
    *row = index / ARRAY_ROW_STRIDE;
    *column = index % ARRAY_ROW_STRIDE;
}

void FillArrayError(int32_t row, int32_t column, const RefCountedArray* rec) {
    g_ArrayError.failed = 1;
    g_ArrayError.row = row;
    g_ArrayError.column = column;
    g_ArrayError.rowCount = rec ? rec->length : 0;
    g_ArrayError.rowLength = (rec && row >= 0 && row < rec->length) ? rec->pArray[row].length : -1;
}

// Moves a value built in a temporary into its final place: the payload and
// kind word are taken over as they are, and an array record that the
// temporary owns passes its ownership on.
void MoveInto(KXValue* dest, KXValue* tmp) {
    *dest = *tmp;
    if (KXValue_Kind(dest) == VALUE_ARRAY && dest->pRefArray && dest->pRefArray->pOwner == tmp)
        dest->pRefArray->pOwner = dest;
}

// Memory of large rows whose array was freed, kept for the next large rows.
// A game that builds and drops a big array every step would otherwise hand
// the rows back to the system and have every page faulted in again on the
// next fill. The total kept is capped; smaller rows come from the pools.
// A kept row is cleared when it comes in, while the release pass has just
// brought it into the cache, so the row that takes it needs no clearing.
class SpareRows {
  public:
    static constexpr size_t kMinBytes = 64 * 1024;
    static constexpr size_t kMaxBytes = 32u << 20;
    static constexpr int kMaxRows = 64;

    // Takes row memory of at least bytes, every byte of it zero (each
    // element reads as the real 0), or null when none is kept; *taken is
    // set to the bytes of the row handed out.
    KXValue* Take(size_t bytes, size_t* taken) {
        if (bytes < kMinBytes) return nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        int best = -1;
        for (int i = 0; i < count_; ++i)
            if (rows_[i].bytes >= bytes && (best < 0 || rows_[i].bytes < rows_[best].bytes)) best = i;
        if (best < 0) return nullptr;
        KXValue* row = rows_[best].row;
        *taken = rows_[best].bytes;
        total_ -= rows_[best].bytes;
        rows_[best] = rows_[--count_];
        return row;
    }
    // Whether a row of bytes is of the size kept (its freeing may clear it
    // on the way, see Give).
    static bool KeptSize(size_t bytes) { return bytes >= kMinBytes; }
    // Keeps a freed row of bytes (cleared here unless it comes cleared), or
    // frees it when the cache is full.
    void Give(KXValue* row, size_t bytes, bool cleared) {
        if (row == nullptr) return;
        if (KeptSize(bytes)) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (count_ < kMaxRows && total_ + bytes <= kMaxBytes) {
                if (!cleared) std::memset(static_cast<void*>(row), 0, bytes);
                rows_[count_++] = {row, bytes};
                total_ += bytes;
                return;
            }
        }
        MemFree(row);
    }

  private:
    struct Entry {
        KXValue* row;
        size_t bytes;
    };
    std::mutex mutex_;
    Entry rows_[kMaxRows] = {};
    int count_ = 0;
    size_t total_ = 0;
};

// Never destroyed: the kept rows stay reachable until the process ends.
SpareRows& Spares() {
    static SpareRows* spares = new SpareRows;
    return *spares;
}

// Releases the counted elements of a row; the others (numbers, mostly) are
// left as they are, or with clear every element is left zero (the real 0),
// cleared while the pass has it in the cache.
void ReleaseElements(KXValue* values, int32_t length, bool clear) {
    auto release = [](KXValue* e) {
        if (KXValue_NeedsRelease(e)) {
            KXValue_Release(e);
            KXValue_SetUndefined(e);
        }
    };
    // Four kinds are tested at once: in a row of numbers nothing but the
    // test (and the clearing) runs.
    auto countedBits = [](const KXValue& v) { return ReleasedKindBits(v.kind); };  // 0: counted
    int32_t c = 0;
    for (; c + 4 <= length; c += 4) {
        KXValue* const four = values + c;
        const uint32_t a = countedBits(four[0]), b = countedBits(four[1]);
        const uint32_t d = countedBits(four[2]), e = countedBits(four[3]);
        if (std::min(std::min(a, b), std::min(d, e)) == 0)
            for (int32_t k = 0; k < 4; ++k) release(&four[k]);
        if (clear) std::memset(static_cast<void*>(four), 0, 4 * sizeof(KXValue));
    }
    for (; c < length; ++c) {
        release(&values[c]);
        if (clear) std::memset(static_cast<void*>(&values[c]), 0, sizeof(KXValue));
    }
}

void FreeArrayContents(RefCountedArray* rec) {
    ArrayWatch_NoteFreed(rec);
    for (int32_t r = 0; r < rec->length; ++r) {
        RefCountedArrayRow& row = rec->pArray[r];
        // Only counted elements are released: the row's memory is kept for
        // the next large row (cleared on the way; the elements past the
        // length are zero already) or freed.
        const size_t bytes = sizeof(KXValue) * static_cast<size_t>(RefCountedArrayRow_Capacity(row));
        const bool clear = SpareRows::KeptSize(bytes);
        ReleaseElements(row.pArray, row.length, clear);
        Spares().Give(row.pArray, bytes, clear);
    }
    MemFree(rec->pArray);
    delete rec;
}

// The capacity a row or row table of have elements grows to when need are
// wanted: half as much again (so that filling one element after another
// copies each element a bounded number of times), never past limit, the
// most the indexes can reach, and never below need. An empty row is made
// exactly to need: a row written first at its far end (array_create) or
// written once keeps only what it uses.
int32_t GrownCapacity(int32_t have, int32_t need, int32_t limit) {
    if (have <= 0) return need;
    const int64_t grown = std::min<int64_t>(static_cast<int64_t>(have) + have / 2 + 1, limit);
    return static_cast<int32_t>(std::max<int64_t>(grown, need));
}

// The most rows and columns an element index reaches.
constexpr int32_t kMaxRows = INT32_MAX / ARRAY_ROW_STRIDE + 1;
constexpr int32_t kMaxColumns = ARRAY_ROW_STRIDE;

// Arrays whose last reference went while an enclosing array was being freed,
// per thread (the collector thread frees too). Freeing them from this list
// rather than from inside their holder keeps the native stack flat, however
// deep arrays are nested.
thread_local std::vector<RefCountedArray*> t_arraysToFree;
thread_local bool t_freeingArrays = false;

void FreeArrayRecord(RefCountedArray* rec) {
    if (t_freeingArrays) {
        t_arraysToFree.push_back(rec);
        return;
    }
    t_freeingArrays = true;
    FreeArrayContents(rec);
    while (!t_arraysToFree.empty()) {
        RefCountedArray* next = t_arraysToFree.back();
        t_arraysToFree.pop_back();
        FreeArrayContents(next);
    }
    t_freeingArrays = false;
}

}  // namespace

// --- counted strings -----------------------------------------------------------

bool Text_IsAscii(const char* text, size_t length) {
    // 32 bytes at a time, as four independent words.
    uint64_t any = 0;
    size_t i = 0;
    for (uint64_t w[4]; i + sizeof w <= length; i += sizeof w) {
        std::memcpy(w, text + i, sizeof w);
        any |= (w[0] | w[1]) | (w[2] | w[3]);
    }
    for (uint64_t word; i + sizeof word <= length; i += sizeof word) {
        std::memcpy(&word, text + i, sizeof word);
        any |= word;
    }
    for (; i < length; ++i) any |= static_cast<unsigned char>(text[i]);
    return (any & 0x8080808080808080u) == 0;
}

TextShape Text_Shape(const char* text) {
    TextShape shape;
    if (text == nullptr) return shape;
    const size_t bytes = std::strlen(text);
    shape.bytes = static_cast<uint32_t>(std::min<size_t>(bytes, UINT32_MAX));
    shape.ascii = Text_IsAscii(text, shape.bytes);
    return shape;
}

void RefCountedString::MeasureShape() {
    const TextShape shape = Text_Shape(m_Thing);
    m_shapeBytes = shape.bytes;
    m_shapeAscii = shape.ascii;
    m_shapeKnown = true;
}

uint32_t RefCountedString::ComputeHash() {
    m_hash = Crc32OfStringSafe(m_Thing);
    m_hashKnown = true;
    return m_hash;
}

TextIndex* RefCountedString::Index() {
    if (!m_index) m_index = new (std::nothrow) TextIndex();
    return m_index;
}

void RefCountedString::ForgetIndex() {
    delete m_index;
    m_index = nullptr;
}

RefCountedString* RefCountedString::Allocate(uint32_t length) {
    // Not cleared: the fields are set here and the text by the caller.
    const size_t bytes = sizeof(RefCountedString) + size_t{length} + 1;
    void* block = bytes <= kMemMaxRequest ? MemAlloc(bytes, kValueTag, __LINE__, false) : nullptr;
    if (block) {
        auto* record = new (block) RefCountedString();
        record->m_Thing = record->InlineText();
        record->m_size = length;
        record->m_Thing[length] = '\0';
        return record;
    }
    // No room for the text: the record of a null text, as a text copy
    // that failed has always given.
    void* bare = MemAlloc(sizeof(RefCountedString), kValueTag, __LINE__, false);
    return bare ? new (bare) RefCountedString() : nullptr;
}

RefCountedString* RefCountedString::Make(const char* text) {
    if (!text) {
        void* bare = MemAlloc(sizeof(RefCountedString), kValueTag, __LINE__, false);
        return bare ? new (bare) RefCountedString() : nullptr;
    }
    const size_t length = std::strlen(text);
    return MakeCopy(text, static_cast<uint32_t>(std::min<size_t>(length, UINT32_MAX - 1)));
}

RefCountedString* RefCountedString::MakeCopy(const char* bytes, uint32_t length) {
    RefCountedString* record = Allocate(length);
    if (record && record->m_Thing && length) std::memcpy(record->m_Thing, bytes, length);
    return record;
}

RefCountedString* RefCountedString::MakeRoom(uint32_t length) { return Allocate(length); }

bool RefCountedString::Append(const char* bytes, uint32_t n) {
    const uint64_t total = uint64_t{m_size} + n;
    if (total >= kMemMaxRequest) return false;
    char* grown;
    if (m_Thing == InlineText() || m_Thing == nullptr) {
        // The text made with the record has no room to spare: it moves to
        // a block of its own, which later appends grow.
        grown = static_cast<char*>(MemAlloc(static_cast<size_t>(total) + 1, kValueTag, __LINE__, false));
        if (grown && m_size) std::memcpy(grown, m_Thing, m_size);
    } else {
        grown = static_cast<char*>(MemRealloc(m_Thing, static_cast<size_t>(total) + 1, kValueTag, __LINE__));
    }
    if (!grown) return false;
    if (n) std::memcpy(grown + m_size, bytes, n);
    grown[total] = '\0';
    m_Thing = grown;
    m_size = static_cast<uint32_t>(total);
    // What was measured or looked up of the old text no longer holds.
    m_shapeKnown = false;
    m_hashKnown = false;
    m_keyEpoch = 0;
    if (m_index) ForgetIndex();
    return true;
}

RefCountedString* RefCountedString::AppendSole(RefCountedString* record, const char* bytes, uint32_t n) {
    if (record->m_Thing != record->InlineText()) return record->Append(bytes, n) ? record : nullptr;
    const uint64_t total = uint64_t{record->m_size} + n;
    if (sizeof(RefCountedString) + total + 1 > kMemMaxRequest) return nullptr;
    // The block keeps the record's fields as they are wherever it goes
    // (nobody else holds the record, so nothing else sees it move); what
    // was measured or looked up of the old text is forgotten first.
    if (record->m_index) record->ForgetIndex();
    void* const block =
        MemRealloc(record, sizeof(RefCountedString) + static_cast<size_t>(total) + 1, kValueTag, __LINE__);
    if (block == nullptr) return nullptr;
    auto* const grown = static_cast<RefCountedString*>(block);
    grown->m_Thing = grown->InlineText();
    if (n) std::memcpy(grown->m_Thing + grown->m_size, bytes, n);
    grown->m_Thing[total] = '\0';
    grown->m_size = static_cast<uint32_t>(total);
    grown->m_shapeKnown = false;
    grown->m_hashKnown = false;
    grown->m_keyEpoch = 0;
    return grown;
}

// Out of line, so that a release that only lowers the count stays a few
// instructions wherever DecRef is inlined.
[[gnu::noinline]] void RefCountedString::DropRef() {
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // A grown text has a block of its own; the record and its first text
    // are one block.
    if (m_index) ForgetIndex();
    if (m_Thing != InlineText()) MemFree(m_Thing);
    MemFree(this);
}

void RefCountedString::MakeImmortal() {
    m_refCount.store(1 << 30, std::memory_order_relaxed);
    m_immortal = true;
}

RefCountedString* RefCountedString_Release(RefCountedString* record) {
    if (record) record->DecRef();
    return nullptr;
}

std::atomic<const AsciiCharacterTexts*> g_AsciiCharacterTexts{nullptr};

// Made all at once by the first caller (a static's initialisation is
// thread-safe), so no thread ever writes a record another reads.
[[gnu::noinline]] const AsciiCharacterTexts* AsciiCharacterTexts_Make() {
    static const AsciiCharacterTexts records = [] {
        AsciiCharacterTexts made{};
        for (unsigned n = 1; n < 128; ++n) {
            const char text = static_cast<char>(n);
            RefCountedString* record = RefCountedString::MakeCopy(&text, 1);
            if (record == nullptr || record->m_Thing == nullptr) continue;
            record->MakeImmortal();
            record->MeasureShape();
            record->ComputeHash();
            made[n] = record;
        }
        return made;
    }();
    g_AsciiCharacterTexts.store(&records, std::memory_order_release);
    return &records;
}

char* String_Duplicate(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemAlloc(n, kValueTag, __LINE__, false));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

// --- counted arrays ----------------------------------------------------------------

RefCountedArray* RefCountedArray_Create(const KXValue* owner) {
    auto* rec = new (std::nothrow) RefCountedArray();
    if (rec) rec->pOwner = owner;
    return rec;
}

RefCountedArray* RefCountedArray_DeepCopy(RefCountedArray* record, const KXValue* owner) {
    RefCountedArray* copy = RefCountedArray_Create(owner);
    if (!copy) return nullptr;
    if (record->length > 0) {
        copy->pArray = static_cast<RefCountedArrayRow*>(
            MemAlloc(sizeof(RefCountedArrayRow) * static_cast<size_t>(record->length), kValueTag, __LINE__, true));
        if (copy->pArray) copy->length = record->length;
    }
    for (int32_t r = 0; r < copy->length; ++r) {
        const RefCountedArrayRow& src = record->pArray[r];
        RefCountedArrayRow& dst = copy->pArray[r];
        if (src.length <= 0) continue;
        dst.pArray = static_cast<KXValue*>(
            MemAlloc(sizeof(KXValue) * static_cast<size_t>(src.length), kValueTag, __LINE__, true));
        if (!dst.pArray) continue;
        dst.length = src.length;
        dst.capacity = src.length;
        for (int32_t c = 0; c < src.length; ++c) KXValue_CopyInto(&dst.pArray[c], &src.pArray[c]);
    }
    // Copy on write happens only while another holder keeps the source alive.
    record->refcount.fetch_sub(1, std::memory_order_acq_rel);
    return copy;
}

// --- release and copy -------------------------------------------------------------

namespace {

// The release of an array or an owned pointer: the cases that save
// registers and take locks, kept out of the strings' way.
[[gnu::noinline]] void ReleaseArrayOrPointer(KXValue* value) {
    switch (KXValue_Kind(value)) {
        case VALUE_ARRAY: {
            RefCountedArray* rec = value->pRefArray;
            if (!rec) break;
            // The collector thread releases contents of dead objects while the
            // main thread copies values: the count and the owner change under the
            // reference-count lock (re-entrant for nested elements).
            MemoryManager_Lock();
            int32_t left = rec->refcount.fetch_sub(1, std::memory_order_acq_rel) - 1;
            if (rec->pOwner == value) rec->pOwner = nullptr;
            if (left <= 0) {
                FreeArrayRecord(rec);
                value->pRefArray = nullptr;
            }
            MemoryManager_Unlock();
            break;
        }
        case VALUE_PTR:
            if ((value->flags & VALUE_FLAG_OWNED) && value->ptr) {
                delete static_cast<KXNativeObject*>(value->ptr);
                value->ptr = nullptr;
            }
            break;
        default:
            break;
    }
}

}  // namespace

void KXValue_Release(KXValue* value) {
    // Most values released hold nothing (numbers, the stack's operands): they
    // leave first. Strings, the commonest of the rest (an Array of texts
    // releases one per element), drop their count with no frame to set up.
    if (!KXValue_NeedsRelease(value)) return;
    if (KXValue_Kind(value) == VALUE_STRING) {
        RefCountedString* const record = value->pRefString;
        value->pRefString = nullptr;
        if (record) record->DecRef();
        return;
    }
    ReleaseArrayOrPointer(value);
}

void KXValue_Free(KXValue* value) {
    if (KXValue_NeedsRelease(value)) KXValue_Release(value);
    KXValue_SetUndefined(value);
}

void KXValue_CopyInto(KXValue* dest, const KXValue* src) {
    dest->v64 = 0;
    dest->kind = src->kind;
    dest->flags = src->flags;
    switch (src->kind & KIND_MASK) {
        case VALUE_REAL:
        case VALUE_BOOL:
            dest->val = src->val;
            break;
        case VALUE_STRING:
            dest->pRefString = src->pRefString;
            if (dest->pRefString) dest->pRefString->IncRef();
            break;
        case VALUE_ARRAY:
            dest->pRefArray = src->pRefArray;
            if (dest->pRefArray) {
                dest->pRefArray->refcount.fetch_add(1, std::memory_order_relaxed);
                if (!dest->pRefArray->pOwner) dest->pRefArray->pOwner = dest;
            }
            break;
        case VALUE_PTR:
            dest->ptr = src->ptr;
            // Only one value may own a native object: a copy never owns it, or
            // both would delete it.
            dest->flags &= ~VALUE_FLAG_OWNED;
            break;
        case VALUE_OBJECT:
            dest->pObj = src->pObj;
            if (dest->pObj) GC_WriteBarrier(GCRootTop(), dest->pObj);
            break;
        case VALUE_INT32:
            dest->v32 = src->v32;
            break;
        case VALUE_INT64:
        case VALUE_ITERATOR:
            dest->v64 = src->v64;
            break;
        default:
            break;
    }
}

// --- assignment and indexed access -----------------------------------------------

void KXValue_Assign(KXValue* target, const KXValue* value, int32_t index) {
    if (index == ARRAY_INDEX_NO_INDEX) {
        if (target == value) return;
        if (KXValue_Kind(target) == VALUE_ARRAY && KXValue_Kind(value) == VALUE_ARRAY && value->pRefArray &&
            !value->pRefArray->pOwner)
            value->pRefArray->pOwner = value;
        // The value may live inside what the target holds (an element of its
        // array): take the copy before the target lets go of it.
        KXValue tmp;
        KXValue_CopyInto(&tmp, value);
        KXValue_Free(target);
        MoveInto(target, &tmp);
        return;
    }
    if (KXValue_Kind(target) != VALUE_ARRAY) {
        // Storing a value into an element of itself keeps what it held.
        KXValue self;
        const KXValue* v = value;
        if (value == target) {
            KXValue_CopyInto(&self, value);
            v = &self;
        }
        KXValue_Free(target);
        target->kind = VALUE_ARRAY;
        target->pRefArray = RefCountedArray_Create(target);
        if (target->pRefArray) RefCountedArray_SetElement(target, v, index);
        if (v == &self) KXValue_Free(&self);
        return;
    }
    RefCountedArray* rec = target->pRefArray;
    if (!rec) {
        target->pRefArray = RefCountedArray_Create(target);
        if (!target->pRefArray) return;
    } else if (rec->pOwner != target && rec->refcount.load(std::memory_order_acquire) != 1) {
        RefCountedArray* copy = RefCountedArray_DeepCopy(rec, target);
        if (!copy) return;
        target->pRefArray = copy;
    }
    // The record is now the target's alone or the target owns it; a record
    // that lost its owner is taken by the target (not by the stored value,
    // whose address may later be reused by an unrelated value).
    if (!target->pRefArray->pOwner) target->pRefArray->pOwner = target;
    RefCountedArray_SetElement(target, value, index);
}

void RefCountedArray_SetElement(KXValue* target, const KXValue* value, int32_t index) {
    RefCountedArray* rec = target->pRefArray;
    if (!rec) return;
    int32_t row, column;
    SplitIndex(index, &row, &column);
    // The value may be an element of this very array, which growth moves.
    KXValue tmp;
    KXValue_CopyInto(&tmp, value);
    if (row >= rec->length) {
        const int32_t have = std::max(rec->rowCapacity, rec->length);
        if (row >= have) {
            const int32_t capacity = GrownCapacity(have, row + 1, kMaxRows);
            auto* rows = static_cast<RefCountedArrayRow*>(MemRealloc(
                rec->pArray, sizeof(RefCountedArrayRow) * static_cast<size_t>(capacity), kValueTag, __LINE__));
            if (!rows) {
                KXValue_Free(&tmp);
                return;
            }
            // New rows are empty (length 0, no values).
            std::memset(static_cast<void*>(rows + rec->length), 0,
                        sizeof(RefCountedArrayRow) * static_cast<size_t>(capacity - rec->length));
            rec->pArray = rows;
            rec->rowCapacity = capacity;
        }
        rec->length = row + 1;
    }
    if (row < 0 || column < 0) {
        FillArrayError(row, column, rec);
        KXValue_Free(&tmp);
        return;
    }
    RefCountedArrayRow& r = rec->pArray[row];
    if (column >= r.length) {
        const int32_t have = RefCountedArrayRow_Capacity(r);
        if (column >= have) {
            int32_t capacity = GrownCapacity(have, column + 1, kMaxColumns);
            const size_t bytes = sizeof(KXValue) * static_cast<size_t>(capacity);
            size_t taken = 0;
            KXValue* spare = r.pArray == nullptr ? Spares().Take(bytes, &taken) : nullptr;
            auto* values = spare ? spare : static_cast<KXValue*>(MemRealloc(r.pArray, bytes, kValueTag, __LINE__));
            if (!values) {
                KXValue_Free(&tmp);
                return;
            }
            // New elements read as the real 0 (a kept row comes cleared,
            // and all of it is the row's).
            if (spare)
                capacity = static_cast<int32_t>(std::min<size_t>(taken / sizeof(KXValue), INT32_MAX));
            else
                std::memset(static_cast<void*>(values + r.length), 0,
                            sizeof(KXValue) * static_cast<size_t>(capacity - r.length));
            r.pArray = values;
            r.capacity = capacity;
        }
        // The elements up to the capacity are zero already.
        r.length = column + 1;
    }
    KXValue* element = &r.pArray[column];
    KXValue_Free(element);
    MoveInto(element, &tmp);
}

bool KXValue_IndexGet(KXValue* dest, const KXValue* source, int32_t index) {
    if (KXValue_Kind(source) != VALUE_ARRAY) {
        if (index != ARRAY_INDEX_NO_INDEX) Values_ReportFatal("trying to index a variable which is not an array");
        if (dest == source) return true;
        KXValue tmp;
        KXValue_CopyInto(&tmp, source);
        KXValue_Free(dest);
        MoveInto(dest, &tmp);
        return true;
    }
    RefCountedArray* rec = source->pRefArray;
    if (rec && !rec->pOwner) rec->pOwner = source;
    const KXValue* from = source;
    if (index != ARRAY_INDEX_NO_INDEX) {
        int32_t row, column;
        SplitIndex(index, &row, &column);
        if (!rec || row < 0 || row >= rec->length || column < 0 || column >= rec->pArray[row].length) {
            FillArrayError(row, column, rec);
            KXValue_Free(dest);
            KXValue_SetReal(dest, 0.0);
            return false;
        }
        from = &rec->pArray[row].pArray[column];
    }
    if (dest == from) return true;
    KXValue tmp;
    KXValue_CopyInto(&tmp, from);
    KXValue_Free(dest);
    MoveInto(dest, &tmp);
    return true;
}

KXValue* RefCountedArray_GetElement(KXValue* value, int32_t index) {
    uint32_t kind = KXValue_Kind(value);
    if (kind == VALUE_UNSET) {
        Values_ReportFatal("ARRAY argument is unset");
        return nullptr;
    }
    if (kind != VALUE_ARRAY || !value->pRefArray) return nullptr;
    RefCountedArray* rec = value->pRefArray;
    int32_t row, column;
    SplitIndex(index, &row, &column);
    if (row < 0 || row >= rec->length || column < 0 || column >= rec->pArray[row].length) return nullptr;
    return &rec->pArray[row].pArray[column];
}

// --- makers ---------------------------------------------------------------------------

void KXValue_MakeString(KXValue* value, const char* text) {
    value->v64 = 0;
    value->kind = VALUE_STRING;
    value->pRefString = RefCountedString::Make(text);
}

void KXValue_SetString(KXValue* value, const char* text) {
    // The text may belong to the value's own string: copy before releasing.
    RefCountedString* fresh = RefCountedString::Make(text);
    if (KXValue_NeedsRelease(value)) KXValue_Release(value);
    value->v64 = 0;
    value->flags = 0;
    value->kind = VALUE_STRING;
    value->pRefString = fresh;
}

const char* KXValue_GetString(const KXValue* value) {
    if (KXValue_Kind(value) != VALUE_STRING || !value->pRefString) return nullptr;
    return value->pRefString->m_Thing;
}
