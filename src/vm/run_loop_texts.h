// The run loop's calls of a text's methods (s.charCodeAt(i) with s a text
// in a local): the method a site found in String.prototype's own cell is
// kept with the cell's place in that object's hash, and each call checks
// that cell (and the toString cell, which decides whether the method may
// read the text itself) by that place alone. Any write to either cell -
// a replaced method, an accessor, a delete - is seen at the next call,
// which then reads the property as the handlers do. Also the loop's
// concatenation of two texts. Only exec.cpp includes it.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/memory_manager.h"
#include "values/object_base.h"
#include "values/value.h"
#include "values/variable_hash.h"
#include "values/variables.h"
#include "vm/code.h"
#include "vm/object_fast.h"
#include "vm/vm_hosts.h"
#include "vm/vm_internal.h"

// Calls a native method of a text with the text itself as its this (as a
// call through a function value does once VM_TakeTextThis applies): the
// argc arguments at args, no this or function value pushed. Returns where
// the result lies (it replaces the arguments), or args with the arguments
// let go when the method threw. The caller has saved its place.
uint8_t* VM_CallTextMethod(VMExecContext* ctx, uint8_t* args, int argc, CScriptRef* method, const KXValue* text);

namespace vmtext {

// The place of "toString" in String.prototype's hash, found again when
// the name tables change; and its cell as last found there. The cell stays
// where it is while g_PrototypeEpoch holds `cellEpoch`: the prototype is
// flagged OBJECT_FLAG_PROTOTYPE_CACHED first, so no cell is added to it
// and it is not freed without moving the epoch, and a new text prototype
// moves it too (VM_SetTextPrototype). What the cell holds - a value stored
// there, a delete left unset in place - is read at every call.
struct ToStringCell {
    uint32_t epoch = 0;
    uint64_t word = 0;
    uint32_t hint = 0;
    const KXValue* cell = nullptr;
    uint64_t cellEpoch = 0;
};
inline ToStringCell g_toString;

[[gnu::noinline]] inline const KXValue* FindToStringCell(KXObjectBase* prototype) {
    g_toString.cellEpoch = 0;
    if (g_toString.epoch != g_VariableNameEpoch) {
        const int32_t slot = Variable_FindInstance("toString");
        if (slot < 0) return nullptr;
        g_toString.word = VariableHash::KeyHashWord(slot);
        g_toString.epoch = g_VariableNameEpoch;
    }
    const KXValue* const cell = prototype->FindCellHinted(g_toString.word, &g_toString.hint);
    if (cell == nullptr) return nullptr;
    prototype->m_flags |= OBJECT_FLAG_PROTOTYPE_CACHED;
    g_toString.cell = cell;
    g_toString.cellEpoch = g_PrototypeEpoch;
    return cell;
}

// Whether String.prototype (prototype) still holds the built-in toString
// it was made with (ToString of a String object then gives its text).
[[gnu::always_inline]] inline bool BuiltinToString(KXObjectBase* prototype) {
    const KXValue* const cell =
        g_toString.cellEpoch == g_PrototypeEpoch ? g_toString.cell : FindToStringCell(prototype);
    return cell != nullptr && cell->kind == VALUE_OBJECT && cell->pObj == g_VMTextToString && cell->pObj != nullptr;
}

// Whether a text's String object could hold a property of that name itself
// (its index properties, "length", the hidden "[[...]]" values): the read
// is then not String.prototype's.
inline bool WrapperMayOwn(const char* name) {
    return name == nullptr || (name[0] >= '0' && name[0] <= '9') || std::strcmp(name, "length") == 0 ||
           (name[0] == '[' && name[1] == '[');
}

// A native method that reads its this only as text, called through its
// own handler: fresh from the object at every call (a site that found one
// may meet another in the same cell).
[[gnu::always_inline]] inline bool TextMethod(const KXObjectBase* o) {
    if (o->m_objectKind != OBJECT_KIND_FUNCTION) return false;
    const auto* f = static_cast<const CScriptRef*>(o);
    return f->m_textThis && f->m_pNativeHandler != nullptr && f->m_pCode == nullptr &&
           (f->m_boundThis.kind & KIND_MASK) != VALUE_OBJECT;
}

// Finds the method a site calls in String.prototype's own cell of the key
// (word, slot), keeping it in the site's entry f with the cell's place and
// the argument count its "length" asks for; false when the property is
// not such a method there. The prototype and the method are flagged
// OBJECT_FLAG_PROTOTYPE_CACHED, so that while the epoch kept holds the
// cell stays at its place (no cell added) and the method is the object
// checked here (not freed, so no other takes its address).
[[gnu::noinline]] inline bool ResolveTextMethod(VMFusedOperands& f, KXObjectBase* prototype, uint64_t word) {
    f.generation = 0;
    MethodPrototypeEpoch(f) = 0;
    uint32_t slot;
    std::memcpy(&slot, &word, sizeof slot);
    if (WrapperMayOwn(
            Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_INSTANCE, static_cast<int32_t>(slot) + VARIABLE_USER_BASE)))
        return false;
    const KXValue* const cell = prototype->FindCellHinted(word, &MethodCellHint(f));
    if (cell == nullptr || cell->kind != VALUE_OBJECT || cell->pObj == nullptr || !TextMethod(cell->pObj)) return false;
    auto* method = static_cast<CScriptRef*>(cell->pObj);
    uint32_t wants = 0;
    if (const int32_t length = VM_LengthSlot(); length >= 0) {
        const KXValue* n =
            method->m_slots && length < method->m_capacity ? &method->m_slots[length] : method->FindCell(length);
        const double want = n && KXValue_Kind(n) == VALUE_REAL ? n->val : 0.0;
        if (want >= 65536) return false;
        if (want > 0) wants = static_cast<uint32_t>(want);
    }
    f.textMethod = method;
    MethodArgc(f) = wants;
    f.generation = g_VariableNameEpoch;
    prototype->m_flags |= OBJECT_FLAG_PROTOTYPE_CACHED;
    method->m_flags |= OBJECT_FLAG_PROTOTYPE_CACHED;
    MethodPrototypeEpoch(f) = g_PrototypeEpoch;
    return true;
}

// The method a text's method call at site f runs now: the site's, while
// String.prototype's own cell of the key (word) still holds it and its
// toString is the built-in; null (the handlers' then) otherwise, or when
// the call passes fewer arguments than the method's "length" asks for.
// While the site's epoch holds, the cell is read at its place and the
// method is known to be what ResolveTextMethod checked; any other call
// checks it all again.
[[gnu::always_inline]] inline CScriptRef* SiteTextMethod(VMFusedOperands& f, uint64_t word, uint32_t argc,
                                                         ObjectGetOwnPropertyHook plainGet) {
    KXObjectBase* const prototype = g_VMTextPrototype;
    if (prototype == nullptr || prototype->m_getOwnProperty != plainGet) return nullptr;
    if (f.generation != g_VariableNameEpoch || MethodPrototypeEpoch(f) != g_PrototypeEpoch) {
        if (!ResolveTextMethod(f, prototype, word)) return nullptr;
    }
    const KXValue& cell = prototype->m_vars.map.Slots()[MethodCellHint(f)].value;
    if (cell.kind != VALUE_OBJECT || cell.pObj != f.textMethod || argc < MethodArgc(f) || !BuiltinToString(prototype))
        return nullptr;
    return f.textMethod;
}

// ==, !=, === or !== (the object compare kinds objeq .. objsne) of the two
// text values on top of the stack, the right one on top: the runtime's
// equality of two texts is that of their bytes under either (a text
// without a record is the empty text). Both references go, as the
// handler's read of them lets them go. False, nothing done, for any other
// kind or pair. (A character read compared with a constant: the read's
// text is one of the shared ones, so the pair costs no record at all.)
[[gnu::always_inline]] inline bool EqualTexts(uint32_t word, uint8_t* sp, bool* answer) {
    const uint32_t kind = vmop::CmpOf(word);
    if (kind < vmop::kCmpObjEq || kind > vmop::kCmpObjStrictNe || vmop::TypeByteOf(word) != vmop::kPairVV) return false;
    const KXValue r = LoadValue(sp), l = LoadValue(sp + 16);
    if (r.kind != VALUE_STRING || l.kind != VALUE_STRING) return false;
    RefCountedString* const a = l.pRefString;
    RefCountedString* const b = r.pRefString;
    const bool same = RefCountedString_SameBytes(a, b);
    *answer = same != (kind == vmop::kCmpObjNe || kind == vmop::kCmpObjStrictNe);
    if (b != nullptr) b->DecRef();
    if (a != nullptr) a->DecRef();
    return true;
}

// A text's String object registers the names of its indices when it is
// made; a method called on the text itself registers them all the same, so
// that names keep the slots they would have. A text has no more units than
// bytes: once that many names are registered, its own are too, whatever it
// holds. That is the answer at nearly every call, read here without one.
[[gnu::noinline]] inline void RegisterMoreTextIndexNames(const KXValue& text) {
    const TextShape shape = text.pRefString->Shape();
    if (shape.ascii) {
        Variable_AddIndexNames(static_cast<int32_t>(shape.bytes));
        return;
    }
    if (const auto length = VM_ObjectRuntimeHost().textLength) {
        KXValue units;
        length(&text, &units);
    }
}
[[gnu::always_inline]] inline void RegisterTextIndexNames(const KXValue& text) {
    if (static_cast<int64_t>(text.pRefString->Shape().bytes) > g_VariableIndexNamesAdded)
        RegisterMoreTextIndexNames(text);
}

// add.v.v of the two text values on top of the stack, as the handler's
// concatenation makes it: the left text's bytes and then the right's (a
// text without a record as the empty one), left where the left operand
// was, both operands' references let go. A left text that only the stack
// holds (the concatenation just made, in a + b + c) is grown in place
// rather than copied to a new record. False, nothing done, when the text
// could not be had: the handler then answers as it does. (Out of line: the
// loop keeps only the kind tests.)
[[gnu::noinline]] inline bool ConcatTexts(uint8_t* sp) {
    RefCountedString* const right = Load<RefCountedString*>(sp);
    RefCountedString* const left = Load<RefCountedString*>(sp + 16);
    const uint32_t leftBytes = left != nullptr && left->m_Thing != nullptr ? left->m_size : 0;
    const uint32_t rightBytes = right != nullptr && right->m_Thing != nullptr ? right->m_size : 0;
    if (left != nullptr && left != right && !left->m_immortal &&
        left->m_refCount.load(std::memory_order_acquire) == 1) {
        if (RefCountedString* const grown =
                RefCountedString::AppendSole(left, right != nullptr ? right->m_Thing : "", rightBytes)) {
            if (right != nullptr) right->DecRef();
            Store(sp + 16, grown);
            return true;
        }
    }
    const uint64_t total = uint64_t{leftBytes} + rightBytes;
    if (total >= kMemMaxRequest) return false;
    RefCountedString* const record = RefCountedString::MakeRoom(static_cast<uint32_t>(total));
    if (record == nullptr || record->m_Thing == nullptr) {
        if (record != nullptr) record->DecRef();
        return false;
    }
    if (leftBytes != 0) std::memcpy(record->m_Thing, left->m_Thing, leftBytes);
    if (rightBytes != 0) std::memcpy(record->m_Thing + leftBytes, right->m_Thing, rightBytes);
    if (right != nullptr) right->DecRef();
    if (left != nullptr) left->DecRef();
    KXValue out;
    out.v64 = 0;
    out.pRefString = record;
    out.flags = 0;
    out.kind = VALUE_STRING;
    StoreValue(sp + 16, out);
    return true;
}

}  // namespace vmtext
