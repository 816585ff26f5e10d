// The run loop's calls of a text's methods (s.charCodeAt(i) with s a text
// in a local): the method a site found in String.prototype's own cell is
// kept with the cell's place in that object's hash, and each call checks
// that cell (and the toString cell, which decides whether the method may
// read the text itself) by that place alone. Any write to either cell -
// a replaced method, an accessor, a delete - is seen at the next call,
// which then reads the property as the handlers do. Only exec.cpp
// includes it.
#pragma once

#include <cstdint>
#include <cstring>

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
// the name tables change.
struct ToStringCell {
    uint32_t epoch = 0;
    uint64_t word = 0;
    uint32_t hint = 0;
};
inline ToStringCell g_toString;

[[gnu::noinline]] inline bool FindToStringKey() {
    const int32_t slot = Variable_FindInstance("toString");
    if (slot < 0) return false;
    g_toString.word = VariableHash::KeyHashWord(slot);
    g_toString.epoch = g_VariableNameEpoch;
    return true;
}

// Whether String.prototype still holds the built-in toString it was made
// with (ToString of a String object then gives its text).
[[gnu::always_inline]] inline bool BuiltinToString(KXObjectBase* prototype) {
    if (g_toString.epoch != g_VariableNameEpoch && !FindToStringKey()) return false;
    const KXValue* const cell = prototype->FindCellHinted(g_toString.word, &g_toString.hint);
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
// not such a method there.
[[gnu::noinline]] inline bool ResolveTextMethod(VMFusedOperands& f, KXObjectBase* prototype, uint64_t word) {
    f.generation = 0;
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
    return true;
}

// The method a text's method call at site f runs now: the site's, while
// String.prototype's own cell of the key (word) still holds it and its
// toString is the built-in; null (the handlers' then) otherwise, or when
// the call passes fewer arguments than the method's "length" asks for.
[[gnu::always_inline]] inline CScriptRef* SiteTextMethod(VMFusedOperands& f, uint64_t word, uint32_t argc,
                                                         ObjectGetOwnPropertyHook plainGet) {
    KXObjectBase* const prototype = g_VMTextPrototype;
    if (prototype == nullptr || prototype->m_getOwnProperty != plainGet) return nullptr;
    if (f.generation != g_VariableNameEpoch && !ResolveTextMethod(f, prototype, word)) return nullptr;
    const KXValue* const cell = prototype->FindCellHinted(word, &MethodCellHint(f));
    if (cell == nullptr || cell->kind != VALUE_OBJECT || cell->pObj != f.textMethod || !TextMethod(cell->pObj) ||
        argc < MethodArgc(f) || !BuiltinToString(prototype))
        return nullptr;
    return f.textMethod;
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

}  // namespace vmtext
