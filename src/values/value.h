// Script values: the 16-byte tagged KXValue with its counted strings and
// counted two-dimensional arrays.
//
// Layout of a KXValue (16 bytes, fields in this order):
//   +0  payload  8 bytes: double (real, bool), int32 (low 4 bytes), int64,
//                or a full 64-bit pointer (string, array, ptr, object,
//                accessor, iterator records)
//   +8  flags    uint32: bit 0 enumerable, bit 1 configurable, bit 2
//                writable; on a ptr value bit 3 = the value owns the object
//   +12 kind     uint32: low 24 bits the kind, top 8 bits marks set by
//                holders (every kind test masks them off; copies keep them)
//
// Thread rule: values live on the main thread, except that the collector
// thread releases the contents of dead objects. Reference counts of strings
// and arrays are therefore atomic, and the release of an array (which may
// free it) runs under MemoryManager_Lock.
#pragma once

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

class KXObjectBase;
class CInstance;
class CCode;
struct RefCountedString;
struct RefCountedArray;

// Kinds (low 24 bits of the kind word).
enum : uint32_t {
    VALUE_REAL = 0,
    VALUE_STRING = 1,
    VALUE_ARRAY = 2,
    VALUE_PTR = 3,
    VALUE_VEC3 = 4,
    VALUE_UNDEFINED = 5,
    VALUE_OBJECT = 6,
    VALUE_INT32 = 7,
    VALUE_VEC4 = 8,
    VALUE_VEC44 = 9,
    VALUE_INT64 = 10,
    VALUE_ACCESSOR = 11,
    VALUE_NULL = 12,
    VALUE_BOOL = 13,
    VALUE_ITERATOR = 14,
    VALUE_UNSET = 0x00FFFFFF,
};

inline constexpr uint32_t KIND_MASK = 0x00FFFFFFu;

// Attribute bits of the flags word.
enum : uint32_t {
    VALUE_FLAG_ENUMERABLE = 1u,
    VALUE_FLAG_CONFIGURABLE = 2u,
    VALUE_FLAG_WRITABLE = 4u,
    VALUE_FLAG_OWNED = 8u,  // on a ptr value: release deletes the object
    VALUE_FLAGS_ALL = 7u,   // given to a slot on its first write from unset
    // Enumerable and writable but not configurable: a locals object's
    // slot 0, its call's Arguments object.
    VALUE_FLAGS_ENUMERABLE_WRITABLE = VALUE_FLAG_ENUMERABLE | VALUE_FLAG_WRITABLE,
};

// Index argument of the indexed operations when the access has no index.
inline constexpr int32_t ARRAY_INDEX_NO_INDEX = INT32_MIN;
// An element index is row * ARRAY_ROW_STRIDE + column.
inline constexpr int32_t ARRAY_ROW_STRIDE = 32000;

// Base of native objects that a ptr value may own (flags bit 3): releasing
// such a value deletes the object through this virtual destructor.
class KXNativeObject {
  public:
    virtual ~KXNativeObject() = default;
};

struct KXValue {
    union {
        double val;
        int32_t v32;
        int64_t v64;
        void* ptr;
        RefCountedString* pRefString;
        RefCountedArray* pRefArray;
        KXObjectBase* pObj;
    };
    uint32_t flags;
    uint32_t kind;
};
static_assert(sizeof(KXValue) == 16, "KXValue must stay 16 bytes");

inline uint32_t KXValue_Kind(const KXValue* v) { return v->kind & KIND_MASK; }

// The kinds whose values hold a count or own what they point to: a copy takes
// a reference and a release gives it back. Every test for "needs a release"
// comes from this list.
inline constexpr uint32_t kReleasedKinds[] = {VALUE_STRING, VALUE_ARRAY, VALUE_PTR, VALUE_VEC3};

// The released kinds are one aligned run of four from VALUE_STRING, so a kind
// word (marks and all) is tested with a subtraction and a mask; the loops
// that test four values at once OR the masked words (zero: released kind).
inline constexpr uint32_t RELEASED_KIND_FIRST = VALUE_STRING;
inline constexpr uint32_t RELEASED_KIND_TEST_MASK = KIND_MASK & ~3u;
constexpr uint32_t ReleasedKindBits(uint32_t kindWord) {
    return (kindWord - RELEASED_KIND_FIRST) & RELEASED_KIND_TEST_MASK;
}
constexpr bool KindNeedsRelease(uint32_t kindWord) { return ReleasedKindBits(kindWord) == 0; }

namespace value_kind_check {
constexpr bool Listed(uint32_t kind) {
    for (uint32_t k : kReleasedKinds)
        if (k == kind) return true;
    return false;
}
// The fast test agrees with the list for every kind, with and without marks.
constexpr bool FastTestFollowsList() {
    for (uint32_t kind = 0; kind <= VALUE_ITERATOR + 1; ++kind)
        for (uint32_t marks : {0u, 0x01000000u, 0xFF000000u})
            if (KindNeedsRelease(kind | marks) != Listed(kind)) return false;
    return !KindNeedsRelease(VALUE_UNSET) && !KindNeedsRelease(VALUE_UNSET | 0xFF000000u);
}
static_assert(FastTestFollowsList(), "a released kind was added outside the run the fast test covers");
}  // namespace value_kind_check

inline bool KXValue_NeedsRelease(const KXValue* v) { return KindNeedsRelease(v->kind); }

inline void KXValue_SetReal(KXValue* v, double d) {
    v->v64 = 0;
    v->val = d;
    v->flags = 0;
    v->kind = VALUE_REAL;
}
inline void KXValue_SetUndefined(KXValue* v) {
    v->v64 = 0;
    v->flags = 0;
    v->kind = VALUE_UNDEFINED;
}
inline void KXValue_SetUnset(KXValue* v) {
    v->v64 = 0;
    v->flags = 0;
    v->kind = VALUE_UNSET;
}
// Plain stores into a value whose old content is already released (no
// write barrier, no ownership).
inline void KXValue_SetObjectRaw(KXValue* v, KXObjectBase* o) {
    v->v64 = 0;
    v->pObj = o;
    v->flags = 0;
    v->kind = VALUE_OBJECT;
}
inline void KXValue_SetPtrRaw(KXValue* v, void* p) {
    v->v64 = 0;
    v->ptr = p;
    v->flags = 0;
    v->kind = VALUE_PTR;
}

// What the text built-ins need to know of a text before they index it:
// its bytes up to the terminator, and whether all of them are ASCII (then
// every byte is one character, decoding to itself).
struct TextShape {
    uint32_t bytes = 0;
    bool ascii = true;
};
// True when no byte of the length bytes at text has its top bit set.
bool Text_IsAscii(const char* text, size_t length);
// The shape of a NUL-terminated text; null reads as the empty text.
TextShape Text_Shape(const char* text);

// Positions kept with a long text (values/text_index.h).
struct TextIndex;

// Counted string: the text is the record's own NUL-terminated UTF-8 copy.
// Record and text are one block: the text follows the record's fields
// (m_Thing points there), so making a string is one allocation and its last
// release one free. The text never changes in place except by growing (an
// append to a record nobody else holds, Append), which may move it to a
// block of its own and which forgets the caches below.
//
// Records are made only by the Make functions and freed only by their last
// release (DecRef, RefCountedString_Release).
struct RefCountedString {
    char* m_Thing = nullptr;  // text, may be null
    std::atomic<int32_t> m_refCount{1};
    uint32_t m_size = 0;  // byte length without the NUL
    // The instance-name slot of the text, remembered by the first property
    // lookup that uses the record as a key (Variable_FindInstanceKey); valid
    // while the name tables' epoch is the one it was found in (epoch 0:
    // none remembered). Main thread only.
    int32_t m_keySlot = -1;
    uint32_t m_keyEpoch = 0;
    // The text's shape (see Shape), measured by the first built-in that asks
    // and kept until the text grows. Main thread only.
    uint32_t m_shapeBytes = 0;
    bool m_shapeKnown = false;
    bool m_shapeAscii = false;
    // Set once, before the record is shared, on a record that lives until the
    // process ends (a string constant's): copies and releases of it leave the
    // count alone, so pushing and dropping a constant takes no atomic step.
    // Its count stays far above 1, so nothing takes it for a record one
    // value alone holds (whose text may grow in place).
    bool m_immortal = false;
    // The CRC-32 of the text (as Crc32OfStringSafe gives it), computed by the
    // first hash lookup that asks (Hash) and kept until the text grows: a
    // key looked up again and again is not walked again. Main thread only.
    bool m_hashKnown = false;
    uint32_t m_hash = 0;
    // What the text built-ins index a long text by (TextIndex), made by the
    // first that asks and freed with the record or when the text grows.
    // Main thread only.
    TextIndex* m_index = nullptr;

    // A record with a copy of the text (null: a null text of length 0).
    static RefCountedString* Make(const char* text);
    // A record with a copy of length bytes and a NUL after them.
    static RefCountedString* MakeCopy(const char* bytes, uint32_t length);
    // A record with room for length bytes and a NUL (written); the caller
    // fills the text before anyone else sees the record.
    static RefCountedString* MakeRoom(uint32_t length);
    // All three: null only when not even an empty record could be made; a
    // text that could not be had gives a record with a null text, length 0.

    RefCountedString(const RefCountedString&) = delete;
    RefCountedString& operator=(const RefCountedString&) = delete;

    const char* Get() const { return m_Thing; }
    // The bytes before the first NUL and whether every one of them is ASCII,
    // measured once per text (texts searched or indexed again and again are
    // not walked again to find them).
    // (Inline: the text built-ins and hashed lookups ask at every call, and
    // all but the first find it kept.)
    TextShape Shape() {
        if (!m_shapeKnown) MeasureShape();
        TextShape shape;
        shape.bytes = m_shapeBytes;
        shape.ascii = m_shapeAscii;
        return shape;
    }
    // The text's CRC-32, computed once per text.
    uint32_t Hash() { return m_hashKnown ? m_hash : ComputeHash(); }
    // The index of the text, made empty on first use (null when it could
    // not be had).
    TextIndex* Index();
    // Appends n bytes (and a NUL) to the text of a record nobody else holds;
    // false (nothing changed) when the grown text could not be had.
    bool Append(const char* bytes, uint32_t n);
    // The same for a record one value alone holds, grown where its text
    // lies: a text made with its record grows with the record's block, so
    // the record may move. Gives the record (null, nothing changed, when
    // the grown text could not be had); the value takes it in place of
    // record. bytes must not lie in record's text.
    static RefCountedString* AppendSole(RefCountedString* record, const char* bytes, uint32_t n);
    // The first Shape and Hash of a text: measure it and keep the answer.
    void MeasureShape();
    uint32_t ComputeHash();
    void IncRef() {
        if (!m_immortal) m_refCount.fetch_add(1, std::memory_order_relaxed);
    }
    // Drops one reference; frees the record (and a grown text) at zero.
    void DecRef() {
        if (!m_immortal) DropRef();
    }
    // Makes the record immortal (m_immortal); main thread, before any other
    // value holds it.
    void MakeImmortal();

  private:
    RefCountedString() = default;
    ~RefCountedString() = default;
    // The place of the text made with the record.
    char* InlineText() { return reinterpret_cast<char*>(this + 1); }
    static RefCountedString* Allocate(uint32_t length);
    void DropRef();
    void ForgetIndex();
};
// The text follows the fields at a pointer's alignment.
static_assert(sizeof(RefCountedString) == 48, "a counted string's fields stay six words");

// Whether two texts hold the same bytes, a missing record or one without
// text being the empty text: the equality of texts under == and === alike.
inline bool RefCountedString_SameBytes(const RefCountedString* s, const RefCountedString* t) {
    const uint32_t ls = s != nullptr && s->m_Thing != nullptr ? s->m_size : 0;
    const uint32_t lt = t != nullptr && t->m_Thing != nullptr ? t->m_size : 0;
    return s == t || (ls == lt && (ls == 0 || std::memcmp(s->m_Thing, t->m_Thing, ls) == 0));
}

// A row of a counted array. Its length is what scripts see; capacity is the
// elements its memory holds, so that a row filled one element after another
// grows geometrically rather than by one reallocation per element. Every
// element between length and capacity is all zero bytes (the real 0), so a
// write there needs no clearing. A row made exactly to its length may leave
// capacity 0 (RefCountedArrayRow_Capacity reads that as the length).
struct RefCountedArrayRow {
    int32_t length;
    int32_t capacity;
    KXValue* pArray;
};
static_assert(sizeof(RefCountedArrayRow) == 16, "a row stays two words");

inline int32_t RefCountedArrayRow_Capacity(const RefCountedArrayRow& row) {
    return row.capacity > row.length ? row.capacity : row.length;
}

// Counted two-dimensional array. Rows (and the row table) grow to the index
// written as scripts see them; their memory grows geometrically. The row
// table's entries between length and rowCapacity are zero (empty rows);
// rowCapacity 0 means a table made exactly to its length.
struct RefCountedArray {
    std::atomic<int32_t> refcount{1};
    int32_t rowCapacity = 0;               // rows the table's memory holds
    RefCountedArrayRow* pArray = nullptr;  // row table
    const KXValue* pOwner = nullptr;       // the value that may write in place (identity only)
    uint32_t visited = 0;                  // text-form visit mark
    int32_t length = 0;                    // row count
};

// Filled by a failed indexed read or write instead of touching memory.
struct ArrayErrorRecord {
    uint8_t failed;
    uint8_t targetFailed;
    int32_t row;
    int32_t column;
    int32_t rowCount;
    int32_t rowLength;  // -1 when the row does not exist
};
extern ArrayErrorRecord g_ArrayError;

// --- release, copy, assignment, indexed access -----------------------------
void KXValue_Release(KXValue* value);
// Release then leave the value undefined (flags 0, kind 5, payload 0).
void KXValue_Free(KXValue* value);
// The copy rule: destination (whose old content must already be released)
// receives the source's kind word, flags and payload; strings and arrays gain
// a reference, an array without owner takes the destination as owner, and a
// non-null object passes the write barrier with GCRootTop() as owner.
void KXValue_CopyInto(KXValue* dest, const KXValue* src);
void KXValue_Assign(KXValue* target, const KXValue* value, int32_t index);
bool KXValue_IndexGet(KXValue* dest, const KXValue* source, int32_t index);
void RefCountedArray_SetElement(KXValue* target, const KXValue* value, int32_t index);
KXValue* RefCountedArray_GetElement(KXValue* value, int32_t index);

// --- records -----------------------------------------------------------------
RefCountedString* RefCountedString_Release(RefCountedString* record);
RefCountedArray* RefCountedArray_Create(const KXValue* owner);
RefCountedArray* RefCountedArray_DeepCopy(RefCountedArray* record, const KXValue* owner);

// --- makers --------------------------------------------------------------------
void KXValue_SetString(KXValue* value, const char* text);
void KXValue_MakeString(KXValue* value, const char* text);
void KXValue_MakeObject(KXValue* value);
void KXValue_MakeScriptRef(KXValue* value);
const char* KXValue_GetString(const KXValue* value);
// Heap copy (MemAlloc) of a NUL-terminated text; null gives null. Free with MemFree.
char* String_Duplicate(const char* text);

// --- temporary text area ---------------------------------------------------------
// Texts handed out stay valid until the next TempString_Reset (main thread).
char* TempString_Alloc(int32_t n);
// Every built-in call ends with a reset, and most of them never asked for a
// text: the reset of an untouched area is a test in line.
namespace temp_string_detail {
extern bool g_touched;  // a text was handed out since the last reset
void Reset();
}  // namespace temp_string_detail
inline void TempString_Reset() {
    if (temp_string_detail::g_touched) temp_string_detail::Reset();
}

// --- code objects ------------------------------------------------------------------
// Runs a code object into result; provided with the interpreter's code objects.
bool Code_Execute(CInstance* self, CInstance* other, CCode* code, KXValue* result, int32_t extra);
