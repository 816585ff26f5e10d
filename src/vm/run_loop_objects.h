// The object-model cases of the run loop: what the loop does itself with
// script values that are objects, null or strings, with the built-ins that
// only give a value, and with key access by a constant key on plain
// objects. Each answers exactly as the instruction's handler would, or
// returns false having changed nothing, and the handler then runs.
//
// None of them can call script code, report, throw or collect: they copy
// values, add or drop string references and note stores in the write
// barrier. A value pushed on the VM stack needs no barrier: the stack is no
// object, the collector runs between frames when no script runs, and the
// store that later puts the value into an object runs the barrier then.
#pragma once

#include <cstdint>

#include "values/instance.h"
#include "values/object_base.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/object_fast.h"
#include "vm/code.h"
#include "vm/frames.h"
#include "vm/string_handles.h"
#include "vm/vm_internal.h"

namespace vmobj {

// Kinds the loop copies and moves itself: numbers, undefined, null and
// objects as their 16 bytes, strings with their references counted. Arrays
// (the copy rule gives them an owner) and unset values (reports) are the
// handlers'. A move from the stack into a variable takes the stack value's
// reference along (the handler's copy and release of the popped value come
// to the same).
inline bool Movable(const KXValue& v) {
    switch (v.kind & KIND_MASK) {
        case VALUE_REAL:
        case VALUE_BOOL:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_UNDEFINED:
        case VALUE_NULL:
        case VALUE_OBJECT:
        case VALUE_STRING:
            return true;
        default:
            return false;
    }
}

// Pushes a copy of a movable value (a string gains a reference).
inline bool PushCopy(uint8_t*& sp, const KXValue& v) {
    if (!Movable(v)) return false;
    if ((v.kind & KIND_MASK) == VALUE_STRING && v.pRefString) v.pRefString->IncRef();
    sp -= 16;
    StoreValue(sp, v);
    return true;
}

// Whether popz.v may drop the value without its handler: set, and holding
// no reference to give back.
inline bool Discardable(const KXValue& v) {
    return (v.kind & KIND_MASK) != VALUE_UNSET && !KXValue_NeedsRelease(&v);
}

// The write barrier of storing v into owner, called only when it has
// something to note (an object younger than its new owner).
inline void Barrier(KXObjectBase* owner, const KXValue& v) {
    if ((v.kind & KIND_MASK) != VALUE_OBJECT || v.pObj == nullptr || owner == nullptr) return;
    if (owner->m_generation > v.pObj->m_generation) GC_WriteBarrier(owner, v.pObj);
}

// Moves the value into a variable that holds nothing but a plain value,
// an object, null or a string (whose reference it drops).
inline bool MoveInto(KXValue* variable, const KXValue& v, KXObjectBase* owner) {
    const uint32_t old = variable->kind & KIND_MASK;
    if (!Movable(v) || (KXValue_NeedsRelease(variable) && old != VALUE_STRING)) return false;
    RefCountedString* dropped = old == VALUE_STRING ? variable->pRefString : nullptr;
    Barrier(owner, v);
    *variable = v;
    if (dropped) dropped->DecRef();
    return true;
}

// The value a built-in declared BuiltinInline gives.
inline KXValue InlineAnswer(uint32_t kind, const VMExecContext* ctx) {
    KXValue v;
    v.v64 = 0;
    v.flags = 0;
    v.kind = VALUE_OBJECT;
    switch (static_cast<BuiltinInline>(kind)) {
        case BuiltinInline::kSelf:
            v.pObj = ctx->self;
            break;
        case BuiltinInline::kOther:
            v.pObj = ctx->other;
            break;
        case BuiltinInline::kGlobalObject:
            v.pObj = g_pGlobal;
            break;
        default:
            v.kind = VALUE_NULL;
            break;
    }
    return v;
}

// The record of the string constant a fused push names, or null before
// the constant has been made (its first push is the handler's).
inline RefCountedString* Constant(VMFusedOperands& f) {
    const uint32_t generation = vmstr::ConstantsGeneration();
    if (f.generation != generation) {
        f.constant = vmstr::ConstantRecord(f.first);
        if (f.constant == nullptr) return nullptr;
        f.generation = generation;
    }
    return f.constant;
}

// The own data property that the key names on a plain object, as its
// default [[GetOwnProperty]] finds it (the variable hash only); null when
// the object is not plain, the property is absent or an accessor.
[[gnu::always_inline]] inline KXValue* PlainOwnCell(KXObjectBase* o, RefCountedString* key, uint32_t* hint,
                             ObjectGetOwnPropertyHook plainGet) {
    if (o == nullptr || plainGet == nullptr || o->m_getOwnProperty != plainGet || !g_IsObjectModel) return nullptr;
    const int32_t slot = Variable_FindInstanceKey(key);
    if (slot < 0) return nullptr;
    KXValue* cell = o->FindCellHinted(slot, hint);
    if (cell == nullptr) return nullptr;
    const uint32_t kind = cell->kind & KIND_MASK;
    if (kind == VALUE_UNSET || (kind == VALUE_OBJECT && cell->pObj && cell->pObj->m_objectKind == OBJECT_KIND_ACCESSOR))
        return nullptr;
    return cell;
}

// The object of a fused key access: a local holding an object, or self.
inline KXObjectBase* KeyObject(const VMFusedOperands& f, const KXValue* locals, uint32_t localCount,
                               const VMExecContext* ctx) {
    if (f.third == 1) return ctx->self;
    if (f.third != 0 || f.second >= localCount) return nullptr;
    const KXValue& v = locals[f.second];
    return (v.kind & KIND_MASK) == VALUE_OBJECT ? v.pObj : nullptr;
}

// The constant key and the object of a fused key access; null when either
// is not there yet.
inline KXObjectBase* KeyTarget(VMFusedOperands& f, const KXValue* locals, uint32_t localCount,
                               const VMExecContext* ctx, RefCountedString** key) {
    *key = Constant(f);
    return *key ? KeyObject(f, locals, localCount, ctx) : nullptr;
}

// object.key with a constant key: the own data property's value pushed.
[[gnu::always_inline]] inline bool KeyGet(uint8_t*& sp, KXObjectBase* o, RefCountedString* key, uint32_t* hint,
                   ObjectGetOwnPropertyHook plainGet) {
    const KXValue* cell = PlainOwnCell(o, key, hint, plainGet);
    return cell != nullptr && PushCopy(sp, *cell);
}

// object.key = value (on top of the stack) with a constant key: the
// replacement of a writable own data property, its attributes kept (an own
// undefined counts as absent, so its write is the handler's).
[[gnu::always_inline]] inline bool KeyPut(uint8_t*& sp, KXObjectBase* o, RefCountedString* key, uint32_t* hint,
                   ObjectGetOwnPropertyHook plainGet, ObjectDefineOwnPropertyHook plainDefine) {
    if (o == nullptr || plainDefine == nullptr || o->m_defineOwnProperty != plainDefine) return false;
    KXValue* cell = PlainOwnCell(o, key, hint, plainGet);
    if (cell == nullptr || (cell->kind & KIND_MASK) == VALUE_UNDEFINED || (cell->flags & VALUE_FLAG_WRITABLE) == 0)
        return false;
    KXValue value = LoadValue(sp);
    value.flags = cell->flags;
    if (!MoveInto(cell, value, o)) return false;
    sp += 16;
    return true;
}

// object.key = object.key + k with a constant key: a writable own data
// property holding a real grows in place, its attributes kept - what the
// read, the add of two reals and the write back give together.
[[gnu::always_inline]] inline bool KeyAddReal(KXObjectBase* o, RefCountedString* key, uint32_t* hint, double k,
                                              ObjectGetOwnPropertyHook plainGet,
                                              ObjectDefineOwnPropertyHook plainDefine) {
    if (o == nullptr || plainDefine == nullptr || o->m_defineOwnProperty != plainDefine) return false;
    KXValue* cell = PlainOwnCell(o, key, hint, plainGet);
    if (cell == nullptr || cell->kind != VALUE_REAL || (cell->flags & VALUE_FLAG_WRITABLE) == 0) return false;
    cell->val += k;
    return true;
}

// push.v chain: the first scope out from the frame's locals whose slot
// array holds the variable; false (the handler's) when a scope would look
// in its hash. A frame whose locals object waits (kLocalsDeferredInScope)
// starts at the scope that object will have: every slot of its own but
// slot 0 (no Arguments object, which the handler reads) would be unset.
inline bool PushChain(uint8_t*& sp, const VMExecContext* ctx, uint32_t slot) {
    const int32_t mode = ctx->localsBorrowed;
    if (mode > 1 && (mode != kLocalsDeferredInScope || slot == 0)) return false;
    for (const KXObjectBase* scope = ctx->locals; scope; scope = scope->m_pParentScope) {
        if (static_cast<uint32_t>(scope->m_slotCount) <= slot) continue;
        if (scope->m_slots == nullptr || slot >= static_cast<uint32_t>(scope->m_capacity)) return false;
        const KXValue& v = scope->m_slots[slot];
        if ((v.kind & KIND_MASK) == VALUE_UNSET) continue;
        return PushCopy(sp, v);
    }
    return false;
}

// The object compare kinds (objeq, objne, objseq, objsne) of two values
// among objects, null and undefined, with the runtime's equality: objects
// are equal only to themselves, null equals undefined only under ==.
// False (no answer) for any other operands.
inline bool CompareObjects(uint32_t kind, const KXValue& l, const KXValue& r, bool* answer) {
    using namespace vmop;
    const uint32_t kl = l.kind & KIND_MASK, kr = r.kind & KIND_MASK;
    auto objectOrNothing = [](uint32_t k) { return k == VALUE_OBJECT || k == VALUE_NULL || k == VALUE_UNDEFINED; };
    if (kind < kCmpObjEq || kind > kCmpObjStrictNe || !objectOrNothing(kl) || !objectOrNothing(kr)) return false;
    const bool strict = kind >= kCmpObjStrictEq;
    const bool eq = (kr == VALUE_OBJECT || kl == VALUE_OBJECT) ? kr == kl && r.pObj == l.pObj : !strict || kr == kl;
    *answer = eq != (kind == kCmpObjNe || kind == kCmpObjStrictNe);
    return true;
}

}  // namespace vmobj

namespace vmobj {

// callv.v argc of a script function with no bound this: the callee's frame
// opened as the call handler opens it. Its locals object waits until code
// asks for it (VM_Locals makes it with the function's scope as parent and
// no Arguments object), so a call that never touches its locals makes
// none; code that keeps its locals gets them at once. Returns the callee's
// frame header (the context then holds the callee's code, self and locals;
// where the callee starts goes to *start, which the run loop keeps in its
// registers), or null having changed nothing when the call is not that
// plain one: a native function, bound this, a this that is no object, an
// Arguments object, missing arguments the function's "length" asks for, an
// empty or traced code, a stack without the room.
[[gnu::always_inline]] inline uint8_t* CallValue(VMExecContext* ctx, uint8_t* sp, uint32_t word, uint32_t returnPc,
                                                 int32_t returnIndex, VMCallerPlace* start) {
    const int argc = static_cast<int>(word & 0xFFFF);
    const KXValue fn = LoadValue(sp), thisValue = LoadValue(sp + 16);
    if ((fn.kind & KIND_MASK) != VALUE_OBJECT || fn.pObj == nullptr ||
        fn.pObj->m_objectKind != OBJECT_KIND_FUNCTION || (thisValue.kind & KIND_MASK) != VALUE_OBJECT ||
        thisValue.pObj == nullptr || g_VMTrace || !g_IsObjectModel)
        return nullptr;
    auto* function = static_cast<CScriptRef*>(fn.pObj);
    CCode* const code = function->m_pCode;
    if (code == nullptr || (function->m_boundThis.kind & KIND_MASK) == VALUE_OBJECT ||
        (code->codeFlags & (kCodeFlagArgumentsObject | kCodeFlagNoLocals)) != 0 || !code->codeBuffer ||
        code->codeBuffer->size == 0)
        return nullptr;
    // The handler gives missing arguments up to "length". A function with
    // code and no bound this is made by @@script_ref@@ alone, whose "length"
    // is its code's argument count, neither writable nor configurable: no
    // put, definition or delete can change it afterwards (bound functions,
    // which do change theirs, always hold a bound this).
    if (static_cast<int>(code->argCount & 0x1FFF) > argc) return nullptr;
    VMBuffer* const buffer = code->codeBuffer.get();
    buffer->Predecode();
    uint8_t* const args = sp + 32;
    if (args - ctx->stackBlock < VM_FrameNeed(buffer)) return nullptr;
    KXObjectBase* const scope = (function->m_scope.kind & KIND_MASK) == VALUE_OBJECT ? function->m_scope.pObj : nullptr;
    KXObjectBase* locals = scope;
    int32_t localsMode = kLocalsDeferredInScope;
    if ((code->codeFlags & kCodeFlagKeepLocals) != 0) {
        // Kept past the call: made now, registered, and left to the collector.
        locals = VM_CreateLocals(static_cast<int>(code->localsCount));
        if (locals == nullptr) return nullptr;
        locals->m_pParentScope = scope;
        VM_SetNoArgumentsObject(locals);
        localsMode = 1;
    }
    start->pc = VM_StartPc(code, buffer);
    start->index = buffer->offsets[start->pc / 4];
    uint8_t* const header = VM_LayFrame(ctx, buffer, argc, args, returnPc, returnIndex);
    ctx->locals = locals;
    ctx->localsBorrowed = localsMode;
    ctx->self = reinterpret_cast<CInstance*>(thisValue.pObj);
    return header;
}

}  // namespace vmobj
