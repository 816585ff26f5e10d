// The run loop's views of the slots it reads and writes (the frame's
// locals, self's variables, the call's arguments) and the plain cases it
// runs in place on them: number compares by epsilon zones, element stores
// into owned rows, and closed loops. Only exec.cpp includes it.
#pragma once

#include <cstdint>

#include "values/instance.h"
#include "values/instance_views.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/frames.h"
#include "vm/loop_inline.h"
#include "vm/typed_operands.h"
#include "vm/vm_internal.h"

namespace vmslots {

// Comparison of two numbers the way the typed compare decides it: d (left
// minus right) is below, within or above epsilon of zero, and each compare
// kind is true in a fixed set of those zones; NaN fails every comparison
// below, so it is false for every kind.
inline bool DecideReal(uint32_t kind, double d) {
    const double eps = g_MathEpsilon;
    switch (kind & 15) {
        case vmop::kCmpLt:
            return d < -eps;
        case vmop::kCmpLe:
            return d <= eps;
        case vmop::kCmpEq:
            return d >= -eps && d <= eps;
        case vmop::kCmpNe:
            return d < -eps || d > eps;
        case vmop::kCmpGe:
            return d >= -eps;
        case vmop::kCmpGt:
            return d > eps;
        default:
            return false;  // not a compare kind
    }
}

// Whether a fused compare and branch jumps for d (left minus right), by the
// zones its entry keeps (BranchZones).
inline bool JumpsIn(uint32_t zones, double d) {
    const double eps = g_MathEpsilon;
    // (NaN is not within eps and not at or above -eps: zone 2, kBranchOnNaN.)
    const unsigned zone = (d <= eps ? 0u : 2u) + (d >= -eps ? 1u : 0u);
    return ((zones >> zone) & 1u) != 0;
}

// Real, bool, int32, int64 or undefined: one test of a bit set.
inline bool IsPlainNumberKind(uint32_t kind) {
    constexpr uint32_t kPlain =
        (1u << VALUE_REAL) | (1u << VALUE_BOOL) | (1u << VALUE_INT32) | (1u << VALUE_INT64) | (1u << VALUE_UNDEFINED);
    if (kind == VALUE_REAL) return true;  // by far the most common, one test
    const uint32_t k = kind & KIND_MASK;
    return k < 32 && ((kPlain >> k) & 1u) != 0;
}

// The number a value of kind `kind` (its payload at p) holds as arithmetic
// with a real reads it: a real or a bool as it is, an int32 or an int64 made
// a double (the pair then is worked in double precision, so the answer is a
// real, as the handler gives it); whole: it is an int32 or an int64. False
// for any other kind.
inline bool NumberAsReal(uint32_t kind, const uint8_t* p, double* out, bool* whole) {
    *whole = kind == VALUE_INT32 || kind == VALUE_INT64;
    switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            *out = Load<double>(p);
            return true;
        case VALUE_INT32:
            *out = Load<int32_t>(p);
            return true;
        case VALUE_INT64:
            *out = static_cast<double>(Load<int64_t>(p));
            return true;
        default:
            return false;
    }
}

// A slot array as the run loop sees it: the current frame's locals or the
// running instance's variables. Only handlers can make, grow or replace the
// locals or change self, so the loop reloads both after each handler it
// calls. A slot outside the array (deferred locals, hash slots) sends the
// instruction to its handler; so does every slot of an array that has no
// slots in use, which the loop then sees as empty.
struct SlotView {
    KXValue* slots = nullptr;
    uint32_t count = 0;  // slots the loop may read and write

    void Load(const VMExecContext* ctx) { Load(ctx, ctx->codeBuffer); }
    // Before a frame's first store to a local: a frame that makes its
    // locals on first use makes them now (a plain allocation: in object-model
    // mode one the collector never sees while only its frame holds it).
    void MakeDeferred(VMExecContext* ctx) {
        if (count == 0 &&
            (ctx->localsMode == VMLocalsMode::Deferred || ctx->localsMode == VMLocalsMode::DeferredInScope)) {
            VM_MakeDeferredLocals(ctx);
            Load(ctx);
        }
    }
    // The same, with the context's code buffer already at hand.
    void Load(const VMExecContext* ctx, const VMBuffer* running) {
        if (VM_LocalsInFrame(ctx->localsMode)) {
            count = running->owner->localsCount;
            slots = VM_FrameLocals(ctx, count);
            return;
        }
        const KXObjectBase* locals = VM_LocalsObjectPending(ctx->localsMode) ? nullptr : ctx->locals;
        slots = locals && locals->m_slotCount > 0 && locals->m_capacity > 0 ? locals->m_slots : nullptr;
        count = slots ? static_cast<uint32_t>(locals->m_capacity) : 0;
    }
    // Self's slot array, read and written as the instance handlers do
    // (Variable_GetOnInstance / Variable_SetOnInstance); none without a self
    // or in object-model mode, where self may be any script object.
    void LoadSelf(const VMExecContext* ctx) { LoadInstanceSlots(ctx->self); }
    // The other instance's, as self's.
    void LoadOther(const VMExecContext* ctx) { LoadInstanceSlots(ctx->other); }
    // The variables of the instance a stack selector names, as the push and
    // pop handlers find it: self (-1), other (-2) or a live instance by its
    // id; none for any other selector (an object's instances, all) or in
    // object-model mode, as self's.
    DRAVIK_LOOP_INLINE void LoadInstance(const VMExecContext* ctx, int32_t selector) {
        if (selector >= vmop::kFirstInstanceId) {
            LoadById(selector);
            return;
        }
        const KXObjectBase* target = nullptr;
        if (selector == vmop::kSelSelf) {
            target = ctx->self;
        } else if (selector == vmop::kSelOther) {
            target = ctx->other;
        }
        LoadInstanceSlots(target);
    }
    // The variables of the instance an id names, by the place its id's low
    // bits choose in g_instanceViews when that place remembers this id;
    // else by the hash, remembered there.
    void LoadById(int32_t id);
    // An instance's slot array (none for null, or in object-model mode).
    void LoadInstanceSlots(const KXObjectBase* instance) {
        slots = instance != nullptr && !g_IsObjectModel && instance->m_slotCount > 0 ? instance->m_slots : nullptr;
        count = slots ? static_cast<uint32_t>(instance->m_capacity) : 0;
    }
    static uint32_t SlotOf(uint32_t ref) {
        return (ref & vmop::kRefIdMask) - static_cast<uint32_t>(vmop::kFirstSlotVariableId);
    }
    // A plain number in the slot of a push, or null.
    const KXValue* ReadNumber(uint32_t ref) const { return ReadNumberAt(SlotOf(ref)); }
    const KXValue* ReadNumberAt(uint32_t slot) const {
        if (slot >= count || !IsPlainNumberKind(slots[slot].kind)) return nullptr;
        return &slots[slot];
    }
    // The id conv.v.i makes of a slot's number (push.v local; conv.v.i, an
    // id held for an access through it): a real or a bool truncated toward
    // zero, an int32 as it is, an int64's low 32 bits. False for any other
    // kind (the conversion's handler reports it) or a slot outside the array.
    DRAVIK_LOOP_INLINE bool ReadIdAt(uint32_t slot, int32_t* id) const {
        if (slot >= count) return false;
        const KXValue& v = slots[slot];
        if (v.kind == VALUE_REAL || v.kind == VALUE_BOOL) [[likely]] {
            *id = TruncToInt32(v.val);
            return true;
        }
        if (v.kind != VALUE_INT32 && v.kind != VALUE_INT64) return false;
        *id = v.kind == VALUE_INT32 ? v.v32 : static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v.v64)));
        return true;
    }
    // The number in a slot as NumberAsReal reads it. False for any other
    // kind or a slot outside the array.
    DRAVIK_LOOP_INLINE bool ReadAsRealAt(uint32_t slot, double* out) const {
        if (slot >= count) return false;
        const KXValue& v = slots[slot];
        if (v.kind == VALUE_REAL) [[likely]] {
            *out = v.val;
            return true;
        }
        bool whole;
        return NumberAsReal(v.kind, reinterpret_cast<const uint8_t*>(&v), out, &whole);
    }
    // A slot (a decoded slot number) inside the array, or null.
    const KXValue* At(uint32_t slot) const { return slot < count ? &slots[slot] : nullptr; }
    // A real in a slot (a decoded slot number), or null.
    const KXValue* ReadRealAt(uint32_t slot) const {
        return slot < count && slots[slot].kind == VALUE_REAL ? &slots[slot] : nullptr;
    }
    // A string the slot alone holds (its text may grow in place), or null.
    const KXValue* ReadString(uint32_t ref) const {
        const uint32_t slot = SlotOf(ref);
        if (slot >= count || KXValue_Kind(&slots[slot]) != VALUE_STRING) return nullptr;
        const RefCountedString* record = slots[slot].pRefString;
        if (record == nullptr || record->m_refCount.load(std::memory_order_acquire) != 1) return nullptr;
        return &slots[slot];
    }
    // The slot a plain number may be stored over without a release, or null.
    KXValue* WriteNumber(uint32_t ref) const { return WriteNumberAt(SlotOf(ref)); }
    KXValue* WriteNumberAt(uint32_t slot) const {
        if (slot >= count || KXValue_NeedsRelease(&slots[slot])) return nullptr;
        return &slots[slot];
    }
};

// A place (g_instanceViews) that does not hold the id: filled from the hash
// (kept out of the cases, which inline the look-up of a place that holds).
[[gnu::noinline]] inline SlotView FillInstanceView(InstanceViewPlace& place, int32_t id) {
    const CInstance* const found = g_InstanceHash.Find(id);
    SlotView view;
    view.LoadInstanceSlots(found != nullptr && (found->m_instFlags & INSTANCE_DESTROYED) == 0 ? found : nullptr);
    place = {id, view.count, view.slots};
    return view;
}

DRAVIK_LOOP_INLINE void SlotView::LoadById(int32_t id) {
    InstanceViewPlace& place = g_instanceViews[static_cast<uint32_t>(id) % kInstanceViewPlaces];
    if (place.id != id) [[unlikely]] {
        *this = FillInstanceView(place, id);
        return;
    }
    slots = place.slots;
    count = place.count;
}

// The two values on top of the stack (the right one at sp) as add.v.v,
// sub.v.v, mul.v.v or div.v.v works them in double precision: two reals, or
// any pair of reals, bools, int32s and int64s with a real or a bool among
// them (a compound assignment to a variable that holds an int32 adds a real
// to it). False for any other pair, whose answer is the handler's (two
// integers stay integers). The two reals are one test.
DRAVIK_LOOP_INLINE bool RealPairOnStack(const uint8_t* sp, double* l, double* r) {
    if ((Load<uint32_t>(sp + 12) | Load<uint32_t>(sp + 28)) == VALUE_REAL) [[likely]] {
        *r = Load<double>(sp);
        *l = Load<double>(sp + 16);
        return true;
    }
    bool rightWhole, leftWhole;
    return NumberAsReal(Load<uint32_t>(sp + 12), sp, r, &rightWhole) &&
           NumberAsReal(Load<uint32_t>(sp + 28), sp + 16, l, &leftWhole) && !(rightWhole && leftWhole);
}

// push.v of the slot the instruction at `at` names when it holds a plain
// number; false (nothing done) otherwise.
inline bool PushSlot(const SlotView& view, const uint8_t* at, uint8_t*& sp) {
    const KXValue* slot = view.ReadNumber(Load<uint32_t>(at + 4));
    if (slot == nullptr) return false;
    sp -= 16;
    StoreValue(sp, *slot);
    return true;
}
// pop.v.v into that slot of a plain number over an uncounted value; false
// (nothing done) otherwise.
inline bool PopSlot(const SlotView& view, const uint8_t* at, uint8_t*& sp) {
    KXValue* slot = view.WriteNumber(Load<uint32_t>(at + 4));
    const KXValue value = LoadValue(sp);
    if (slot == nullptr || !IsPlainNumberKind(value.kind)) return false;
    *slot = value;
    sp += 16;
    return true;
}

// Where the global object's hash last held each slot, one place per slot's
// low bits: a look-up tests that place first (its key and hash compared at
// once, so a stale or shared place only costs the search it saves) and
// searches the hash only when the cell moved. A game's globals sit in the
// hash, and a loop over a global array reads one at every turn.
inline uint32_t g_globalCellHints[256] = {};

// The global object's cell of a slot, as the global handlers find it (its
// slot array, else its hash, where a game's global object keeps every
// variable); null where there is none yet, or in object-model mode.
inline KXValue* GlobalCell(uint32_t slot) {
    KXObjectBase* const global = g_pGlobal;
    if (global == nullptr || g_IsObjectModel || global->m_slotCount <= 0) return nullptr;
    if (global->m_slots != nullptr && slot < static_cast<uint32_t>(global->m_capacity)) return &global->m_slots[slot];
    if (slot > static_cast<uint32_t>(INT32_MAX)) return nullptr;
    return global->FindCellHinted(VariableHash::KeyHashWord(static_cast<int32_t>(slot)),
                                  &g_globalCellHints[slot & 255]);
}

// GlobalCell for a global's access whose entry (`site`) keeps its slot,
// key word and a hint of its own (GlobalSlot...): the same cell, found
// with no hash worked out at each access. (Out of line: the cases inline
// GlobalCellOf's first test only.)
[[gnu::noinline]] inline KXValue* GlobalCellSearched(VMFusedOperands& site) {
    KXObjectBase* const global = g_pGlobal;
    if (global == nullptr || g_IsObjectModel || global->m_slotCount <= 0) return nullptr;
    const uint32_t slot = GlobalSlot(site);
    if (global->m_slots != nullptr && slot < static_cast<uint32_t>(global->m_capacity)) return &global->m_slots[slot];
    if (slot > static_cast<uint32_t>(INT32_MAX)) return nullptr;
    uint64_t word;
    std::memcpy(&word, &site.key, sizeof word);
    return global->FindCellHinted(word, &GlobalCellHint(site));
}
// A game's global object has no slot array: every global lies in its hash,
// and the site's hint finds it there by one compare of the slot's key word
// (a key the hash holds is never one beyond INT32_MAX). Anything else - no
// global object, object-model code, a slot array, a missed hint - takes
// the search above, which answers as before.
DRAVIK_LOOP_INLINE KXValue* GlobalCellOf(VMFusedOperands& site) {
    const KXObjectBase* const global = g_pGlobal;
    if (global != nullptr && global->m_slots == nullptr && global->m_slotCount > 0 && !g_IsObjectModel) [[likely]] {
        uint64_t word;
        std::memcpy(&word, &site.key, sizeof word);
        if (KXValue* const cell = global->CellAtHint(word, GlobalCellHint(site))) [[likely]]
            return cell;
    }
    return GlobalCellSearched(site);
}

// The selector a push or pop with reference word ref takes from the stack
// item `value`: instance ids biased as the handlers bias them (wrapping, as
// the int32 does).
inline int32_t StackSelector(int32_t value, uint32_t ref) {
    const uint32_t bias = (ref & vmop::kRefSelectorPlusId) ? static_cast<uint32_t>(vmop::kFirstInstanceId) : 0;
    return static_cast<int32_t>(static_cast<uint32_t>(value) + bias);
}
DRAVIK_LOOP_INLINE SlotView InstanceView(const VMExecContext* ctx, int32_t selector) {
    SlotView view;
    view.LoadInstance(ctx, selector);
    return view;
}
// The item of a pop's type at `at` as the number it stores: a plain number
// value as it is, an int32 or a double made a real; its bytes, or 0 (for
// anything else: the handler's).
inline uint32_t StoredNumber(uint32_t type, const uint8_t* at, KXValue* v) {
    switch (type) {
        case vmop::kTypeVariable:
            *v = LoadValue(at);
            return IsPlainNumberKind(v->kind) ? 16 : 0;
        case vmop::kTypeInt32:
            KXValue_SetReal(v, Load<int32_t>(at));
            return 4;
        case vmop::kTypeDouble:
            KXValue_SetReal(v, Load<double>(at));
            return 8;
        default:
            return 0;
    }
}

// An element index as the store's unsigned form: a negative index becomes
// one past every row (the largest int32 index lies in row 67108, and this
// one in row 134217), so the row test alone turns it away.
constexpr uint32_t kNoElement = UINT32_MAX;
inline uint32_t ElementIndex(int32_t index) { return index < 0 ? kNoElement : static_cast<uint32_t>(index); }
// The index conv.v.i makes of a real (truncated toward zero), when it is
// not negative; reals outside that range (and NaN) give kNoElement.
inline uint32_t ElementIndex(double at) {
#if defined(__SSE2__) && defined(__x86_64__)
    // The processor's conversion gives its "indefinite" (INT64_MIN) for NaN
    // and reals out of range, which the unsigned test turns away as well.
    // (The instruction itself, as TruncToInt32 writes it.)
    int64_t converted;
    __asm__("cvttsd2si %1, %0" : "=r"(converted) : "xm"(at));
    const uint64_t wide = static_cast<uint64_t>(converted);
    return wide <= static_cast<uint64_t>(INT32_MAX) ? static_cast<uint32_t>(wide) : kNoElement;
#else
    return at > -1.0 && at < 2147483648.0 ? static_cast<uint32_t>(static_cast<int32_t>(at)) : kNoElement;
#endif
}

// The element at index of the array a value holds, when a plain number may
// be stored over it in place: the value owns the array (a copy would
// otherwise be due), the element holds nothing counted, and it exists or
// lies in its row's memory past the row's length. The row then grows to
// it, as the element store grows it: the elements there are all zero, the
// real 0 that store leaves in the elements it passes over.
inline KXValue* OwnedPlainElement(KXValue* array, uint32_t index) {
    if (array->kind != VALUE_ARRAY) return nullptr;  // a marked kind word is the handler's
    const RefCountedArray* const rec = array->pRefArray;
    if (rec == nullptr || rec->pOwner != array) return nullptr;
    constexpr uint32_t kStride = ARRAY_ROW_STRIDE;
    const uint32_t row = index / kStride, column = index - row * kStride;
    if (row >= static_cast<uint32_t>(rec->length)) return nullptr;
    RefCountedArrayRow& r = rec->pArray[row];
    if (column >= static_cast<uint32_t>(r.length)) {
        if (column >= static_cast<uint32_t>(r.capacity)) return nullptr;
        r.length = static_cast<int32_t>(column) + 1;
    }
    KXValue* const element = &r.pArray[column];
    return KXValue_NeedsRelease(element) ? nullptr : element;
}

// The element at index of the array a value holds, whatever it holds (a
// read: the value need not own the array), or null where there is none.
inline const KXValue* ElementAt(const KXValue* array, uint32_t index) {
    if (array->kind != VALUE_ARRAY) return nullptr;
    const RefCountedArray* const rec = array->pRefArray;
    if (rec == nullptr) return nullptr;
    const uint32_t row = index / ARRAY_ROW_STRIDE, column = index - row * ARRAY_ROW_STRIDE;
    if (row >= static_cast<uint32_t>(rec->length)) return nullptr;
    const RefCountedArrayRow& r = rec->pArray[row];
    if (column >= static_cast<uint32_t>(r.length)) return nullptr;
    return &r.pArray[column];
}

// The same when it is a plain number, or null.
inline const KXValue* PlainElement(const KXValue* array, uint32_t index) {
    const KXValue* const element = ElementAt(array, index);
    return element && IsPlainNumberKind(element->kind) ? element : nullptr;
}

// The element push.v slot N[i] of a view reads at `index`, where it lies,
// when the push copies it itself: a plain number or a string (the kind
// compared whole: a string with marks is the handler's); else null.
inline const KXValue* PushableElement(const SlotView& view, const uint8_t* at, int32_t index) {
    const uint32_t slot = SlotView::SlotOf(Load<uint32_t>(at + 4));
    if (slot >= view.count) return nullptr;
    const KXValue* const element = ElementAt(&view.slots[slot], ElementIndex(index));
    if (element == nullptr) return nullptr;
    if (element->kind == VALUE_STRING ? element->pRefString != nullptr : IsPlainNumberKind(element->kind))
        return element;
    return nullptr;
}

// push.v slot N[i] of a view (a local's, self's or the global object's
// array): the element replaces the int32 index on top when it is a plain
// number or a string (which gains a reference, as the handler's copy
// gives it: a table of names or keys read in a loop is no slower than one
// of numbers). Other kinds (arrays, whose copy may take an owner) are the
// handler's.
inline bool PushElement(const SlotView& view, const uint8_t* at, uint8_t*& sp) {
    const KXValue* const element = PushableElement(view, at, Load<int32_t>(sp));
    if (element == nullptr) return false;
    if (element->kind == VALUE_STRING) element->pRefString->IncRef();
    sp -= 12;
    StoreValue(sp, *element);
    return true;
}

// The result of a general numeric case, its operands taken off the stack
// (end: just past them): a value when either was declared a value, else
// the typed double. Gives the new top.
inline uint8_t* StoreNumericResult(uint8_t* end, uint32_t word, double v) {
    if (vmop::Type1Of(word) == vmop::kTypeVariable || vmop::Type2Of(word) == vmop::kTypeVariable) {
        StoreReal(end - 16, v);
        return end - 16;
    }
    Store<double>(end - 8, v);
    return end - 8;
}

// A numeric operand of the general numeric cases: an int32, a double or a
// value holding a real, read as a double (exact for an int32). Returns its
// bytes on the stack, 0 for any other type or value.
inline uint32_t NumericOperand(uint32_t type, const uint8_t* p, double* out) {
    if (type == vmop::kTypeVariable) {
        const KXValue v = LoadValue(p);
        if (v.kind != VALUE_REAL) return 0;
        *out = v.val;
        return 16;
    }
    if (type == vmop::kTypeInt32) {
        *out = Load<int32_t>(p);
        return 4;
    }
    if (type == vmop::kTypeDouble) {
        *out = Load<double>(p);
        return 8;
    }
    return 0;
}

// An operand of a compare: as NumericOperand reads it, and a value holding
// a bool as well, which the handler's compare reads as the double it holds
// exactly as it reads a real (a flag array tested against 0 or 1 is as
// common as a number's test). Arithmetic keeps to NumericOperand.
[[gnu::always_inline]] inline uint32_t CompareOperand(uint32_t type, const uint8_t* p, double* out) {
    if (type == vmop::kTypeVariable) {
        const KXValue v = LoadValue(p);
        if (v.kind != VALUE_REAL && v.kind != VALUE_BOOL) return 0;
        *out = v.val;
        return 16;
    }
    return NumericOperand(type, p, out);
}

// A typed compare (kinds 1-6) of two numeric operands: the answer and the
// bytes of both operands, or false when either is not numeric. Every pair
// of int32, double, real and bool compares by left minus right in double
// precision (the int32 pair's 64-bit difference is exact there too).
[[gnu::always_inline]] inline bool NumericCompare(uint32_t word, const uint8_t* sp, bool* answer, uint32_t* bytes) {
    double r, l;
    const uint32_t rightBytes = CompareOperand(vmop::Type1Of(word), sp, &r);
    if (rightBytes == 0) return false;
    const uint32_t leftBytes = CompareOperand(vmop::Type2Of(word), sp + rightBytes, &l);
    if (leftBytes == 0) return false;
    *answer = DecideReal(vmop::CmpOf(word), l - r);
    *bytes = rightBytes + leftBytes;
    return true;
}

// The answer of a compare (kind 1-6) of two texts whose order is sign.
inline bool TextCompareAnswer(uint32_t kind, int sign) {
    switch (kind) {
        case vmop::kCmpLt:
            return sign < 0;
        case vmop::kCmpLe:
            return sign <= 0;
        case vmop::kCmpEq:
            return sign == 0;
        case vmop::kCmpNe:
            return sign != 0;
        case vmop::kCmpGe:
            return sign >= 0;
        default:
            return sign > 0;
    }
}

// The answer of a compare (kind 1-6) of the two text values on top of the
// stack, as the handler decides it: by String_CompareSign (a text without
// a record as the empty text), and by sign alone (the epsilon is for
// numbers). The operands' references go, as the handler's read of them
// lets them go. (Out of line: the loop keeps only TextCompare's tests.)
[[gnu::noinline]] inline bool CompareTexts(uint32_t kind, const uint8_t* sp) {
    RefCountedString* const right = Load<RefCountedString*>(sp);
    RefCountedString* const left = Load<RefCountedString*>(sp + 16);
    const int sign =
        String_CompareSign(left != nullptr ? left->m_Thing : nullptr, right != nullptr ? right->m_Thing : nullptr);
    const bool answer = TextCompareAnswer(kind, sign);
    if (right != nullptr) right->DecRef();
    if (left != nullptr) left->DecRef();
    return answer;
}

// A compare (kind 1-6) of two text values (CompareTexts). False, nothing
// done, for any other pair: the compares numbers cannot answer pay these
// tests alone on their way to the handler.
[[gnu::always_inline]] inline bool TextCompare(uint32_t word, const uint8_t* sp, bool* answer, uint32_t* bytes) {
    if (vmop::TypeByteOf(word) != vmop::kPairVV) return false;
    const uint32_t kind = vmop::CmpOf(word);
    if (kind < vmop::kCmpLt || kind > vmop::kCmpGt) return false;
    if (Load<uint32_t>(sp + 12) != VALUE_STRING || Load<uint32_t>(sp + 28) != VALUE_STRING) return false;
    *answer = CompareTexts(kind, sp);
    *bytes = 32;
    return true;
}

// The plain case of push.v a; push int k; add/sub.i.v; pop.v.v b with a
// and b in one slot array; false (nothing done) when it does not hold.
inline bool ImmArithInPlace(const SlotView& view, const VMFusedOperands& f) {
    const KXValue* a = view.ReadRealAt(ReadSlot(f));
    KXValue* b = view.WriteNumberAt(StepSlot(f));
    if (a == nullptr || b == nullptr) return false;
    StoreReal(reinterpret_cast<uint8_t*>(b), a->val + Addend(f));
    return true;
}

// The plain case of storing value at index into the array a slot holds
// (see OwnedPlainElement); false (nothing done) when it does not hold.
inline bool StoreElementInPlace(KXValue* array, uint32_t index, const KXValue& value) {
    if (value.kind != VALUE_REAL && !IsPlainNumberKind(value.kind)) return false;
    KXValue* const element = OwnedPlainElement(array, index);
    if (element == nullptr) return false;
    *element = value;
    return true;
}
// A slot of an indexed store's sequence, kept as a byte offset.
inline KXValue& ElementSlot(KXValue* slots, uint32_t offset) {
    return *reinterpret_cast<KXValue*>(reinterpret_cast<uint8_t*>(slots) + offset);
}
// The same with the index a real local holds (push.v i; conv.v.i).
inline bool StoreElementInPlace(KXValue* array, const KXValue& at, const KXValue& value) {
    return at.kind == VALUE_REAL && StoreElementInPlace(array, ElementIndex(at.val), value);
}

// Where a closed loop (RunClosedLoop) handed back to the run loop.
enum class LoopExit {
    AtStep,     // the step after the body is its own case's (or the messages are due)
    AfterTest,  // the test let the loop end
    AtBody,     // the test jumped back, the body is its own case's
};
// A loop whose fused body (LoopsBack) just ran: the step,
// the test and the body again, repeated while each has its plain case -
// the same work their cases do one by one, none of which can call, report,
// collect or move the stack. s and t are the step's and the test's
// entries, slots the locals (every slot they read lies inside them); body
// runs the body and says whether its plain case held. The window's
// messages are due every 4,096 branches: the loop hands back before such a
// branch, so that the step's own case pumps them.
//
// The loop writes nothing but reals into locals and what the body writes,
// so a kind the cases test once per instruction holds for the whole loop
// once it held at the start; a stepped local that held anything counted
// hands back before the first step.
template <typename Body>
[[gnu::always_inline]] inline LoopExit RunClosedLoop(KXValue* slots, const VMFusedOperands& s, const VMFusedOperands& t,
                                                     Body body) {
    const KXValue& from = slots[ReadSlot(s)];
    KXValue& stepped = slots[StepSlot(s)];
    if (from.kind != VALUE_REAL || KXValue_NeedsRelease(&stepped)) return LoopExit::AtStep;
    const double k = Addend(s), limit = NumberConstant(t);
    const uint32_t zones = JumpZones(t);
    uint32_t branches = g_BranchCounter;
    LoopExit exit;
    for (;;) {
        if (!BranchesFree(branches, 1)) {
            exit = LoopExit::AtStep;
            break;
        }
        const double v = from.val + k;
        StoreReal(reinterpret_cast<uint8_t*>(&stepped), v);
        ++branches;
        if (!JumpsIn(zones, v - limit)) {
            exit = LoopExit::AfterTest;
            break;
        }
        if (!body()) {
            exit = LoopExit::AtBody;
            break;
        }
    }
    g_BranchCounter = branches;
    return exit;
}

// The body of a fill loop (for (...) a[i] = v): the value store into an
// element, array the slot that holds the array, its first store just made.
// Nothing in the loop writes the array's slot (a step over it hands back
// first, it being counted) or its record and row table, and the index's
// local stays a real and the value's a plain number, so only the element
// is in question.
[[gnu::always_inline]] inline LoopExit RunFillLoop(KXValue* slots, KXValue* array, const VMFusedOperands& store,
                                                   const VMFusedOperands& s, const VMFusedOperands& t) {
    const KXValue& at = ElementSlot(slots, StoreIndexOffset(store));
    const KXValue& value = ElementSlot(slots, StoreValueOffset(store));
    const RefCountedArray* const rec = array->pRefArray;  // owned by the slot: the first store found it so
    const RefCountedArrayRow* const rows = rec->pArray;
    const uint32_t rowCount = static_cast<uint32_t>(rec->length);
    return RunClosedLoop(slots, s, t, [&]() {
        const uint32_t index = ElementIndex(at.val);
        const uint32_t row = index / ARRAY_ROW_STRIDE, column = index - row * ARRAY_ROW_STRIDE;
        if (row >= rowCount || column >= static_cast<uint32_t>(rows[row].length)) return false;
        KXValue* const element = &rows[row].pArray[column];
        if (KXValue_NeedsRelease(element)) return false;
        *element = value;
        return true;
    });
}

// The current call's arguments as the run loop sees them: read from the
// running frame's header whenever the loop reloads (only handlers, calls
// and returns change the frame), so that a read needs no loads of its own.
struct ArgView {
    const KXValue* args = nullptr;
    uint32_t count = 0;

    // From the running frame's header (every header holds a count of
    // zero or more).
    void Load(const uint8_t* header) {
        args = reinterpret_cast<const KXValue*>(header + kFrameHeaderSize);
        count = static_cast<uint32_t>(reinterpret_cast<const VMFrameHeader*>(header)->calleeArgc);
    }
    // Argument n when it is a plain number, or null.
    const KXValue* Number(uint32_t n) const {
        return n < count && IsPlainNumberKind(args[n].kind) ? &args[n] : nullptr;
    }
    // Argument n when it is a real, or null.
    const KXValue* Real(uint32_t n) const { return n < count && args[n].kind == VALUE_REAL ? &args[n] : nullptr; }
    // Argument n when its copy is its 16 bytes alone - a plain number, an
    // object or null, nothing counted - or null. (A method's arguments are
    // objects as often as numbers: both are found by the first test.)
    const KXValue* Uncounted(uint32_t n) const {
        if (n >= count) return nullptr;
        const uint32_t kind = args[n].kind;
        if (kind == VALUE_REAL || kind == VALUE_OBJECT) return &args[n];
        return kind == VALUE_NULL || IsPlainNumberKind(kind) ? &args[n] : nullptr;
    }
};

// The running instance's variables, read by the case that needs them (for
// the reason Arguments gives below).
inline SlotView SelfView(const VMExecContext* ctx) {
    SlotView view;
    view.LoadSelf(ctx);
    return view;
}

// The running frame's arguments, read from its header by the case that needs
// them, as the push handlers read them. Kept in the loop across every case
// instead, the view took two more of the registers the hot cases need; and
// every call, return and handler would have to keep it in step.
inline ArgView Arguments(const VMExecContext* ctx) {
    ArgView view;
    view.Load(ctx->frameHeader);
    return view;
}

}  // namespace vmslots
