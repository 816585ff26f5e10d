// Data movement: push, push.l, push.g, push.b, push.i, pop, dup and the two
// pre-decoded fast paths (pop to a local, int32 to variable).
#include <climits>
#include <cstring>

#include "values/instance.h"
#include "vm/breakpoints.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/typed_operands.h"
#include "vm/run_loop_objects.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "vm/string_handles.h"
#include "vm/vm_internal.h"
#include "vm/vm_hosts.h"

using namespace vmop;

uint8_t* VM_PopAsValue(KXValue* value, uint32_t type, uint8_t* p) {
    switch (type) {
        case kTypeDouble:
            KXValue_SetReal(value, Load<double>(p));
            return p + 8;
        case kTypeFloat:
            KXValue_SetReal(value, Load<float>(p));
            return p + 4;
        case kTypeInt32:
            KXValue_SetReal(value, Load<int32_t>(p));
            return p + 4;
        case kTypeInt64:
            KXValue_SetReal(value, static_cast<double>(Load<int64_t>(p)));
            return p + 8;
        case kTypeBool:
            KXValue_SetReal(value, Load<int32_t>(p) ? 1.0 : 0.0);
            value->kind = VALUE_BOOL;
            return p + 4;
        case kTypeVariable:
            *value = LoadValue(p);
            return p + 16;
        case kTypeString:
            value->v64 = 0;
            value->pRefString = vmstr::Take(Load<uint32_t>(p));
            value->flags = 0;
            value->kind = VALUE_STRING;
            return p + 4;
        case kTypeUndefined:
            KXValue_SetUndefined(value);
            return p;
        default:
            KXValue_SetUnset(value);
            return p;
    }
}

namespace {

// The element a key value selects in an array value: its number truncated
// toward zero. A number no int32 holds (NaN, out of range) selects -1, an
// element no array has, rather than the "no index" marker (a plain copy or
// replacement of the whole value).
int32_t ArrayKeyIndex(const KXValue& key) {
    double k;
    switch (KXValue_Kind(&key)) {
        case VALUE_INT32:
            k = key.v32;
            break;
        case VALUE_INT64:
            k = static_cast<double>(key.v64);
            break;
        default:
            k = key.val;
            break;
    }
    const int32_t index = TruncToInt32(k);
    return index == INT_MIN ? -1 : index;
}

struct VarRef {
    int32_t selector;
    int32_t id;
    int32_t index;
    uint32_t ref;
};

// Decodes the variable reference of push/pop; pops the index and selector
// operands that the reference says lie on the stack.
uint8_t* DecodeRef(uint32_t word, uint8_t* sp, const uint32_t* operand, VarRef& r) {
    r.selector = SImm16Of(word);
    r.index = INT_MIN;
    r.id = -1;
    r.ref = 0;
    if (HasOperand(word)) {
        r.ref = Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand));
        if ((r.ref & kRefNoIndex) == 0) {
            r.index = Load<int32_t>(sp);
            // A NaN or out-of-range index converts to the value that marks
            // "no index": it must select no element, not the whole variable
            // (a store would replace the array).
            if (r.index == INT_MIN) r.index = -1;
            sp += 4;
        }
        if ((r.ref & kRefSelectorInWord) == 0) {
            r.selector = Load<int32_t>(sp);
            sp += 4;
        }
        r.id = static_cast<int32_t>(r.ref & kRefIdMask);
        if (r.ref & kRefSelectorPlusId) r.selector += kFirstInstanceId;
    }
    return sp;
}

const char* VarName(VMExecContext* ctx, int32_t scope, int32_t id) {
    const char* name = Variable_GetName(ctx->Name(), scope, id);
    return name ? name : "<unknown variable>";
}

const char* TargetName(VMExecContext* ctx, int32_t selector) {
    if (selector == kSelSelf && ctx->self) selector = ctx->self->i_id;
    const char* name = Object_GetNameForTarget(selector);
    return name ? name : "<undefined>";
}

// Slot of a locals-style object; null without slots.
KXValue* SlotOf(KXObjectBase* object, int32_t id) {
    if (object == nullptr || id < kFirstSlotVariableId) return nullptr;
    return ObjectSlot(object, id);
}

// Selector -9 takes an object value off the stack, -10 an object and a key.
uint8_t* PopObjectOperands(uint8_t* sp, int32_t selector, KXValue& object, KXValue& key) {
    KXValue_SetUnset(&object);
    KXValue_SetUnset(&key);
    if (selector == kSelObject) {
        object = LoadValue(sp);
        sp += 16;
    } else if (selector == kSelKey) {
        object = LoadValue(sp);
        key = LoadValue(sp + 16);
        sp += 32;
    }
    return sp;
}

// The argument array object of the function d scopes out (selector -13,
// depth d > 0): slot 0 of that scope holds an object whose slot 1 holds it.
KXObjectBase* ArgumentScope(VMExecContext* ctx, int32_t depth) {
    KXObjectBase* scope = VM_Locals(ctx);
    for (int i = 0; i < depth && scope; ++i) scope = scope->m_pParentScope;
    KXValue* holder = scope ? PeekObjectSlot(scope, 0) : nullptr;
    if (holder == nullptr || KXValue_Kind(holder) != VALUE_OBJECT || holder->pObj == nullptr) return nullptr;
    KXValue* a = PeekObjectSlot(holder->pObj, 1);
    return (a && KXValue_Kind(a) == VALUE_OBJECT) ? a->pObj : nullptr;
}

// A property value that is an accessor: an object value whose object is of
// the accessor kind.
bool IsAccessorValue(const KXValue* v) {
    return KXValue_Kind(v) == VALUE_OBJECT && v->pObj && v->pObj->m_objectKind == OBJECT_KIND_ACCESSOR;
}

// The slot of the property a selector -9 reference names: a user variable's
// own slot, or for a built-in variable's id the slot of the built-in's name
// (a script object's "x" is a property like any other, found by its name).
// -1 when the name has no slot yet and `create` is false: nothing has it.
int32_t PropertySlot(VMExecContext* ctx, const VarRef& r, const KXObjectBase* o, bool create) {
    if (r.id >= kFirstSlotVariableId) return r.id - kFirstSlotVariableId;
    const char* name = Variable_GetName(ctx->Name(), r.selector, r.id);
    if (name == nullptr) return -1;
    return create ? Variable_FindOrAdd(o, name) : Variable_Find(o, name);
}

// A text's "length" read as a property, without the String object the
// read would convert the text to: that object holds as its own "length"
// (read-only, so no script can have changed it) the count of the text's
// UTF-16 units: an ASCII text's bytes before the first NUL, any other
// text's as the object runtime counts them (a parser reading the length of
// each piece it cuts makes no object per piece). The index names such an
// object registers are registered all the same, so that names get the
// slots (and objects the listing order) they would. False, nothing
// written, where no object runtime converts texts (the handler's report).
bool TextLength(const KXValue* text, KXValue* result) {
    if (KXValue_Kind(text) != VALUE_STRING || text->pRefString == nullptr || !VM_ObjectRuntimeHost().toObject)
        return false;
    const TextShape shape = text->pRefString->Shape();
    if (shape.bytes > INT32_MAX) return false;
    if (!shape.ascii) {
        // Counted by the object runtime, which keeps a long text's units.
        const auto length = VM_ObjectRuntimeHost().textLength;
        if (length == nullptr) return false;
        length(text, result);
        return true;
    }
    Variable_AddIndexNames(static_cast<int32_t>(shape.bytes));
    KXValue_SetReal(result, static_cast<double>(shape.bytes));
    return true;
}

// A text's property found beyond the String object the read would convert
// the text to (a method of String.prototype, say): read without making
// that object. False, nothing written, where the object must be made.
bool TextProperty(const KXValue* text, int32_t slot, const char* name, KXValue* result) {
    const auto read = VM_ObjectRuntimeHost().textProperty;
    return read && read(text, slot, name, result);
}

bool ReadByObjectValue(VMExecContext* ctx, const VarRef& r, KXValue* object, KXValue* result) {
    if (r.index == ARRAY_INDEX_NO_INDEX && r.id >= kFirstSlotVariableId &&
        r.id - kFirstSlotVariableId == VM_LengthSlot() && TextLength(object, result))
        return true;
    uint32_t kind = KXValue_Kind(object);
    KXObjectBase* o = nullptr;
    if (kind == VALUE_OBJECT || kind == VALUE_PTR) {
        o = static_cast<KXObjectBase*>(object->ptr);
    } else if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) {
        if (!g_VMBadRefsIgnore) {
            char message[512];
            std::snprintf(message, sizeof message, "Variable %s.%s(%d, %d) cannot be resolved.",
                          TargetName(ctx, r.selector), VarName(ctx, r.selector, r.id), r.id, r.index);
            auto thrower = kind == VALUE_UNDEFINED ? VM_ObjectRuntimeHost().throwTypeError
                                                   : VM_ObjectRuntimeHost().throwReferenceError;
            if (thrower)
                thrower(message);
            else
                VM_ReportError(ctx, "%s", message);
            return false;
        }
        KXValue_SetUndefined(result);
        return true;
    } else {
        if (kind == VALUE_STRING && r.index == ARRAY_INDEX_NO_INDEX && r.id >= kFirstSlotVariableId &&
            TextProperty(object, r.id - kFirstSlotVariableId, Variable_GetName(ctx->Name(), r.selector, r.id), result))
            return true;
        KXValue converted;
        int rc = VM_ObjectRuntimeHost().toObject ? VM_ObjectRuntimeHost().toObject(&converted, object) : 1;
        if (rc == 1) {
            if (VM_ObjectRuntimeHost().throwTypeError)
                VM_ObjectRuntimeHost().throwTypeError("unable to convert to object");
            else
                VM_ReportError(ctx, "unable to convert to object");
            return false;
        }
        if (rc != 0) return false;
        o = converted.pObj;
    }
    const int32_t slot = PropertySlot(ctx, r, o, false);
    for (KXObjectBase* scan = o; slot >= 0 && scan && KXValue_Kind(result) == VALUE_UNSET; scan = scan->m_pPrototype) {
        if (KXValue* cell = scan->FindCell(slot)) KXValue_IndexGet(result, cell, r.index);
    }
    if (IsAccessorValue(result) && VM_ObjectRuntimeHost().callGetter) {
        // An accessor property reads as what its getter gives, with the
        // object as this.
        const KXValue accessor = *result;
        KXValue_SetUnset(result);
        {
            RootScope root(o);
            VM_ObjectRuntimeHost().callGetter(o, result, &accessor);
        }
        if (g_ScriptException.pending) {
            KXValue_Release(result);
            return false;
        }
    }
    if (KXValue_Kind(result) == VALUE_UNSET) KXValue_SetUndefined(result);
    return true;
}

// Selector -9 write of the property named by the variable id: an accessor
// found first along the chain takes the value through its setter; else the
// own property is written when [[CanPut]] allows it.
void WriteByObjectValue(VMExecContext* ctx, const VarRef& r, KXObjectBase* o, const KXValue* value) {
    const VMObjectRuntimeHost& host = VM_ObjectRuntimeHost();
    const int32_t slot = PropertySlot(ctx, r, o, true);
    if (slot < 0) return;
    KXValue* own = o->FindCell(slot);
    const bool ownData = own && KXValue_Kind(own) != VALUE_UNSET && !IsAccessorValue(own);
    // A writable own data property cannot be refused nor hide an accessor:
    // the common case is a plain replacement. (An own undefined counts as
    // absent: [[CanPut]] asks whether the object is extensible.)
    if (!(ownData && (own->flags & VALUE_FLAG_WRITABLE) && KXValue_Kind(own) != VALUE_UNDEFINED)) {
        // Objects that all read their own properties the plain way hold
        // them in the cells searched here: a name none of them holds may be
        // added wherever the object is extensible, which is all canPut
        // would find by the name (a new property of a fresh object asks no
        // name of its id, hashes no text).
        const ObjectGetOwnPropertyHook plainGet = VM_PlainObjectHooks().getOwnProperty;
        bool plainChain = plainGet != nullptr;
        for (KXObjectBase* scan = o; scan; scan = scan->m_pPrototype) {
            plainChain = plainChain && scan->m_getOwnProperty == plainGet;
            KXValue* cell = scan->FindCell(slot);
            if (!cell || KXValue_Kind(cell) == VALUE_UNSET) continue;
            plainChain = false;
            if (IsAccessorValue(cell)) {
                if (host.callSetter) {
                    const KXValue accessor = *cell;
                    host.callSetter(o, value, &accessor);
                }
                return;
            }
            break;
        }
        if (plainChain) {
            if (!o->IsExtensible()) return;
        } else if (host.canPut && !host.canPut(o, VarName(ctx, r.selector, r.id))) {
            return;
        }
        // The hooks that canPut ran may have made values of o, moving its own.
        own = o->FindCell(slot);
    }
    // A new property goes where the read above looks: the hash. (Only an
    // instance's slot array holds variables; an Array's holds its internal
    // slots 0 and 1, which "prototype" would otherwise reach.)
    KXValue* cell = own ? own : o->SlotsHoldVariables() ? o->SlotValue(slot) : o->InternalGetOrCreateValue(slot);
    if (!cell) return;
    const bool wasUnset = KXValue_Kind(cell) == VALUE_UNSET;
    if (wasUnset && !o->IsExtensible()) {
        KXValue_SetUndefined(cell);
    } else if (wasUnset || (cell->flags & VALUE_FLAG_WRITABLE)) {
        const uint32_t flags = wasUnset ? VALUE_FLAGS_ALL : cell->flags;
        KXValue_Release(cell);
        KXValue_CopyInto(cell, value);
        cell->flags = flags;
    }
}

// Selector -10 read of a non-array value: the object the value holds or
// converts to, then the property its key names. False when an exception is
// pending.
bool ReadByKey(VMExecContext* ctx, const VarRef& r, KXValue* object, const KXValue* key, KXValue* result) {
    if (KXValue_Kind(key) == VALUE_STRING && key->pRefString && key->pRefString->m_size == 6 &&
        std::memcmp(key->pRefString->m_Thing, "length", 7) == 0 && TextLength(object, result))
        return true;
    const VMObjectRuntimeHost& host = VM_ObjectRuntimeHost();
    uint32_t kind = KXValue_Kind(object);
    KXValue converted;
    KXValue_SetUnset(&converted);
    KXObjectBase* o = nullptr;
    if (kind == VALUE_OBJECT || kind == VALUE_PTR) {
        o = static_cast<KXObjectBase*>(object->ptr);
    } else if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) {
        char message[512];
        std::snprintf(message, sizeof message, "Variable %s.%s(%d, %d) cannot be resolved.",
                      TargetName(ctx, r.selector), VarName(ctx, r.selector, r.id), r.id, r.index);
        (kind == VALUE_UNDEFINED ? ThrowType : ThrowReference)(ctx, message);
        return false;
    } else {
        if (kind == VALUE_STRING && KXValue_Kind(key) == VALUE_STRING && key->pRefString && g_IsObjectModel &&
            TextProperty(object, Variable_FindInstanceKey(key->pRefString),
                         key->pRefString->m_Thing ? key->pRefString->m_Thing : "", result))
            return true;
        int rc = host.toObject ? host.toObject(&converted, object) : 1;
        if (rc == 1) {
            ThrowType(ctx, "unable to convert to object");
            return false;
        }
        if (rc != 0) return false;
        o = converted.pObj;
    }
    if (o == nullptr) return true;
    int rc = 0;
    {
        RootScope root(o);
        rc = host.keyGet(o, key, result);
    }
    KXValue_Release(&converted);
    if (rc == 1 && host.throwTypeError) host.throwTypeError("could not convert array-style access key to a string");
    return rc == 0;
}

uint8_t* PushBool(uint8_t* sp, bool v);

// The slot a selector -9 reference with the selector in the word and no
// index names, when it is a user variable's; -1 for any other reference.
int32_t PlainObjectSlot(uint32_t word, const uint32_t* operand) {
    if (SImm16Of(word) != kSelObject || !HasOperand(word)) return -1;
    const uint32_t ref = Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand));
    if ((ref & (kRefNoIndex | kRefSelectorInWord | kRefSelectorPlusId)) != (kRefNoIndex | kRefSelectorInWord))
        return -1;
    const int32_t id = static_cast<int32_t>(ref & kRefIdMask);
    return id >= kFirstSlotVariableId ? id - kFirstSlotVariableId : -1;
}

// The commonest selector -9 read: an object value whose own or inherited
// data property of that slot holds a value the stack takes as its 16 bytes
// (a string gains a reference). The object value on top is replaced by the
// property's value, as the general read would leave it; false (nothing
// changed) for anything else: accessors, arrays, other object values.
bool ReadOwnOrInherited(uint8_t* sp, int32_t slot) {
    const KXValue object = LoadValue(sp);
    if (KXValue_Kind(&object) != VALUE_OBJECT || object.pObj == nullptr) return false;
    constexpr int kMaxChain = 64;  // longer chains (and cycles) are the general read's
    int depth = 0;
    for (KXObjectBase* scan = object.pObj; scan; scan = scan->m_pPrototype) {
        if (++depth > kMaxChain) return false;
        const KXValue* cell = scan->FindCell(slot);
        if (cell == nullptr || KXValue_Kind(cell) == VALUE_UNSET) continue;
        if (IsAccessorValue(cell) || !vmobj::Movable(*cell)) return false;
        if (KXValue_Kind(cell) == VALUE_STRING && cell->pRefString) cell->pRefString->IncRef();
        StoreValue(sp, *cell);
        return true;
    }
    StoreUndefined(sp);
    return true;
}

// The commonest selector -9 write (pop.v.v, the object value on top and the
// value beneath): the object's own writable data property takes the value,
// keeping its attributes, as the general write does without asking
// [[CanPut]]. False (nothing changed) for anything else.
bool WriteOwnData(uint8_t* sp, int32_t slot) {
    const KXValue object = LoadValue(sp);
    if (KXValue_Kind(&object) != VALUE_OBJECT || object.pObj == nullptr) return false;
    KXValue* cell = object.pObj->FindCell(slot);
    // An own undefined counts as absent for [[CanPut]] (a non-extensible
    // object refuses it): the general write decides.
    if (cell == nullptr) return false;
    const uint32_t kind = KXValue_Kind(cell);
    if (kind == VALUE_UNSET || kind == VALUE_UNDEFINED || IsAccessorValue(cell) || !(cell->flags & VALUE_FLAG_WRITABLE))
        return false;
    KXValue value = LoadValue(sp + 16);
    if (KXValue_Kind(&value) == VALUE_UNSET || !vmobj::Movable(value)) return false;
    // The stack's reference moves into the property.
    vmobj::Barrier(object.pObj, value);
    KXValue old = *cell;
    value.flags = cell->flags;
    *cell = value;
    KXValue_Release(&old);
    return true;
}

// Selector -10 write (or delete) of a script object's property named by the key.
uint8_t* WriteByKey(KXObjectBase* o, const KXValue* key, const KXValue* value, bool deleteMode, uint8_t* sp) {
    const VMObjectRuntimeHost& host = VM_ObjectRuntimeHost();
    bool removed = false;
    int rc = 0;
    {
        RootScope root(o);
        rc = deleteMode ? (host.keyDelete ? host.keyDelete(o, key, &removed) : 0) : host.keyPut(o, key, value);
    }
    if (rc == 1 && host.throwTypeError) host.throwTypeError("could not convert array-style access key to a string");
    if (rc == 0 && deleteMode) sp = PushBool(sp, removed);
    return sp;
}

}  // namespace

namespace {

// A built-in variable named through self, other or the built-in selector
// when that target is a script object rather than an instance (a function
// called with an object as this): the object has no instance fields, so the
// name is one of its properties, read and written as the object selector
// does. Null for an instance, which the built-in's getter and setter serve,
// and for a built-in of the global group, whose getter and setter never look
// at the target.
KXObjectBase* ScriptObjectTarget(CInstance* target, int32_t id) {
    const bool instanceGroup = id >= 0 && id < BuiltinVariable_FirstGlobalIndex;
    return (target != nullptr && instanceGroup && target->m_objectKind != OBJECT_KIND_INSTANCE) ? target : nullptr;
}

// The id a failed read names its target by: an instance's own id, else the
// selector (a script object has no instance id).
int32_t FailedReadTarget(VMExecContext* ctx, int32_t selector) {
    const bool instance = selector == kSelSelf && ctx->self && ctx->self->m_objectKind == OBJECT_KIND_INSTANCE;
    return instance ? ctx->self->i_id : selector;
}

}  // namespace

VM_HANDLER(DoPush) {
    const auto* const bytes = reinterpret_cast<const uint8_t*>(operand);
    switch (Type1Of(word)) {
        case kTypeDouble:
        case kTypeInt64:
            return PushItem(sp, Load<uint64_t>(bytes));
        case kTypeFloat:
        case kTypeInt32:
        case kTypeBool:
            return PushItem(sp, Load<uint32_t>(bytes));
        case kTypeDebugString:
            // A debugger expression pushes its own string constants.
            if (g_DebugExpressionStrings.texts) {
                const uint32_t index = Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand));
                const char* text =
                    index < g_DebugExpressionStrings.count ? g_DebugExpressionStrings.texts[index] : nullptr;
                const size_t length = text ? std::strlen(text) : 0;
                sp -= 4;
                Store<uint32_t>(sp, text ? vmstr::NewCopy(text, static_cast<uint32_t>(length)) : 0u);
                return sp;
            }
            [[fallthrough]];
        case kTypeString: {
            const uint32_t index = Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand));
            uint32_t handle = vmstr::CachedConstant(index);
            if (handle == 0) {
                uint32_t length = 0;
                const char* text =
                    VM_ResourcesHost().stringTableEntry ? VM_ResourcesHost().stringTableEntry(index, &length) : nullptr;
                handle = vmstr::Constant(index, text, length);
            }
            sp -= 4;
            Store<uint32_t>(sp, handle);
            return sp;
        }
        case kTypeInt16:
            sp -= 4;
            Store<int32_t>(sp, SImm16Of(word));
            return sp;
        case kTypeVariable:
            break;
        default:
            return sp;
    }

    // Fast path: argument n of the current call (selector in the word, no index).
    if (SImm16Of(word) == kSelArgument && HasOperand(word)) {
        const uint32_t ref = Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand));
        if ((ref & (kRefNoIndex | kRefSelectorInWord | kRefSelectorPlusId)) == (kRefNoIndex | kRefSelectorInWord) &&
            (ref & 0xFF00u) == 0) {
            const int32_t n = static_cast<int32_t>(ref & 0xFF);
            KXValue result;
            if (const VMArguments args = VM_ArgumentsOf(ctx); n < args.count)
                CopyValue(&result, &args.values[n]);
            else
                KXValue_SetUndefined(&result);
            sp -= 16;
            StoreValue(sp, result);
            return sp;
        }
    }

    if (const int32_t slot = PlainObjectSlot(word, operand); slot >= 0 && ReadOwnOrInherited(sp, slot)) return sp;

    VarRef r;
    sp = DecodeRef(word, sp, operand, r);
    KXValue object, key;
    sp = PopObjectOperands(sp, r.selector, object, key);
    sp -= 16;
    KXValue result;
    KXValue_SetUnset(&result);
    bool ok = true;
    bool noInstance = false;
    // Reads a built-in variable's id on an instance target, or the property
    // of that name on a script object; false with an exception pending when
    // the property's getter threw.
    bool thrown = false;
    auto readOnTarget = [&](CInstance* target) {
        if (KXObjectBase* o = ScriptObjectTarget(target, r.id)) {
            KXValue objectValue;
            KXValue_SetObjectRaw(&objectValue, o);
            thrown = !ReadByObjectValue(ctx, r, &objectValue, &result);
            return !thrown;
        }
        return Variable_GetOnInstance(target, r.id, r.index, &result);
    };
    {
        RootScope root(nullptr);
        switch (r.selector) {
            case kSelSelf:
            case kSelOther:
                ok = readOnTarget(r.selector == kSelSelf ? ctx->self : ctx->other);
                if (thrown) return sp + 16;
                break;
            case kSelNoone:
                noInstance = true;
                ok = false;
                break;
            case kSelGlobal:
                ok = Variable_GetGlobal(r.id, r.index, &result);
                break;
            case kSelBuiltin:
                ok = Variable_IsGlobalVar(r.id) ? Variable_GetGlobal(r.id, r.index, &result) : readOnTarget(ctx->self);
                if (thrown) return sp + 16;
                break;
            case kSelLocal: {
                KXObjectBase* locals = VM_Locals(ctx);
                KXValue* slot = (locals && locals->m_slotCount > 0) ? SlotOf(locals, r.id) : nullptr;
                ok = slot && KXValue_IndexGet(&result, slot, r.index);
                break;
            }
            case kSelLocalOrSelf: {
                KXObjectBase* locals = VM_Locals(ctx);
                KXValue* slot = (locals && r.id >= kFirstSlotVariableId) ? SlotOf(locals, r.id) : nullptr;
                ok = slot && KXValue_IndexGet(&result, slot, r.index) && KXValue_Kind(&result) != VALUE_UNSET;
                if (!ok && ctx->self) ok = readOnTarget(ctx->self);
                if (thrown) return sp + 16;
                break;
            }
            case kSelScope:
                ok = Variable_GetInScope(r.id, r.index, &result);
                break;
            case kSelLocalChain:
                for (KXObjectBase* scope = VM_Locals(ctx); scope; scope = scope->m_pParentScope) {
                    if (scope->m_slotCount > r.id - kFirstSlotVariableId && r.id >= kFirstSlotVariableId) {
                        KXValue temp;
                        KXValue_SetUnset(&temp);
                        KXValue_IndexGet(&temp, SlotOf(scope, r.id), r.index);
                        if (KXValue_Kind(&temp) != VALUE_UNSET) {
                            result = temp;
                            break;
                        }
                    }
                }
                break;
            case kSelArgument: {
                int32_t n = r.id & 0xFF, depth = (r.id >> 8) & 0xFF;
                if (depth == 0) {
                    // Arguments past the call's count read as undefined.
                    if (const VMArguments args = VM_ArgumentsOf(ctx); n < args.count)
                        KXValue_CopyInto(&result, &args.values[n]);
                    else
                        KXValue_SetUndefined(&result);
                } else {
                    KXObjectBase* argsObject = ArgumentScope(ctx, depth);
                    KXValue* cell = argsObject ? PeekObjectSlot(argsObject, n) : nullptr;
                    ok = cell != nullptr;
                    if (cell) KXValue_CopyInto(&result, cell);
                }
                break;
            }
            case kSelUnset:
                break;
            case kSelObject:
                ok = ReadByObjectValue(ctx, r, &object, &result);
                KXValue_Release(&object);
                if (!ok) return sp + 16;  // exception pending
                break;
            case kSelKey: {
                uint32_t kind = KXValue_Kind(&object);
                if (kind == VALUE_ARRAY) {
                    KXValue_IndexGet(&result, &object, ArrayKeyIndex(key));
                } else if (VM_ObjectRuntimeHost().keyGet) {
                    ok = ReadByKey(ctx, r, &object, &key, &result);
                    if (!ok) {
                        KXValue_Release(&object);
                        KXValue_Release(&key);
                        return sp + 16;  // exception pending
                    }
                } else {
                    VM_ReportError(ctx, "Variable %s[%s](%d, %d) cannot be resolved.", TargetName(ctx, r.selector),
                                   VarName(ctx, r.selector, r.id), r.id, r.index);
                }
                if (KXValue_Kind(&result) == VALUE_UNSET) KXValue_SetUndefined(&result);
                KXValue_Release(&object);
                KXValue_Release(&key);
                break;
            }
            default:  // -3 all, object indexes, instance ids, below -14
                g_ArrayError.failed = 0;
                ok = Variable_GetOnTarget(r.selector, r.id, r.index, &result);
                if (!ok && !g_ArrayError.failed) noInstance = true;
                break;
        }
    }
    if (ok && KXValue_Kind(&result) == VALUE_UNSET && !g_IsObjectModel) {
        VM_ReportError(ctx, "Variable %s.%s(%d, %d) not set before reading it.", TargetName(ctx, r.selector),
                       VarName(ctx, r.selector, r.id), r.id, r.index);
    } else if (!ok) {
        if (g_ArrayError.failed)
            VM_ReportError(ctx, "Push :: Execution Error - Variable Index [%d,%d] out of range [%d,%d] - %d.%s(%d,%d)",
                           g_ArrayError.row, g_ArrayError.column, g_ArrayError.rowCount, g_ArrayError.rowLength,
                           r.selector, VarName(ctx, r.selector, r.id), r.id, r.index);
        else if (noInstance)
            VM_ReportError(ctx, "Unable to find any instance for object index '%d' name '%s'", r.selector,
                           VM_ObjectName(r.selector) ? VM_ObjectName(r.selector) : "<undefined>");
        else
            VM_ReportError(ctx, "Push :: Execution Error - Variable Get %d.%s(%d, %d)",
                           FailedReadTarget(ctx, r.selector), VarName(ctx, r.selector, r.id), r.id, r.index);
    }
    StoreValue(sp, result);
    return sp;
}

VM_HANDLER(DoPushInt16) {
    (void)operand;
    (void)ctx;
    sp -= 4;
    Store<int32_t>(sp, SImm16Of(word));
    return sp;
}

namespace {

// Pushes a copy of the object's slot id, or an unset value where the object
// or the slot is missing; `unset` tells whether the value pushed is unset.
uint8_t* PushSlotCopy(uint8_t* sp, KXObjectBase* object, int32_t id, bool& unset) {
    KXValue* slot = object ? ObjectSlot(object, id) : nullptr;
    KXValue copy;
    if (slot)
        CopyValue(&copy, slot);
    else
        KXValue_SetUnset(&copy);
    unset = KXValue_Kind(&copy) == VALUE_UNSET;
    sp -= 16;
    StoreValue(sp, copy);
    return sp;
}

}  // namespace

VM_HANDLER(DoPushLocal) {
    (void)word;
    int32_t id = static_cast<int32_t>(Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand)) & kRefIdMask);
    bool unset;
    sp = PushSlotCopy(sp, VM_Locals(ctx), id, unset);
    if (__builtin_expect(unset, 0))
        VM_ReportError(ctx, "local variable %s(%d, %d) not set before reading it.", VarName(ctx, kSelLocal, id), id,
                       INT_MIN);
    return sp;
}

VM_HANDLER(DoPushGlobal) {
    (void)word;
    int32_t id = static_cast<int32_t>(Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand)) & kRefIdMask);
    bool unset;
    sp = PushSlotCopy(sp, g_pGlobal, id, unset);
    if (unset)
        VM_ReportError(ctx, "global variable name '%s' index (%d) not set before reading it.",
                       VarName(ctx, kSelGlobal, id), id);
    return sp;
}

VM_HANDLER(DoPushBuiltin) {
    (void)word;
    int32_t id = static_cast<int32_t>(Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand)) & kRefIdMask);
    sp -= 16;
    KXValue value;
    KXValue_SetReal(&value, 0.0);
    if (id < BuiltinVariable_Count()) {
        BuiltinVariable_Get(id)->getter(nullptr, INT_MIN, &value);
    } else {
        VM_ReportError(ctx, "DoPushBuiltin :: variable index is out of range %d max is %d", id,
                       BuiltinVariable_Count());
    }
    StoreValue(sp, value);
    return sp;
}

VM_HANDLER(DoConvIntToVar) {
    (void)word;
    (void)operand;
    (void)ctx;
    int32_t v = Load<int32_t>(sp);
    sp -= 12;
    StoreReal(sp, static_cast<double>(v));
    return sp;
}

VM_HANDLER(DoPopLocal) {
    (void)word;
    uint32_t ref = Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand));
    int32_t index = INT_MIN;
    if ((ref & kRefNoIndex) == 0) {
        index = Load<int32_t>(sp);
        if (index == INT_MIN) index = -1;  // see DecodeRef: never the whole variable
        sp += 4;
    }
    if ((ref & kRefSelectorInWord) == 0) sp += 4;
    KXValue value = LoadValue(sp);
    KXObjectBase* locals = VM_Locals(ctx);
    const int32_t id = static_cast<int32_t>(ref & kRefIdMask);
    if (locals && locals->m_slotCount > 0 && id >= kFirstSlotVariableId) {
        KXValue* slot = ObjectSlot(locals, id);
        const uint32_t k = value.kind & KIND_MASK;
        if (slot && index == INT_MIN && !KXValue_NeedsRelease(slot) &&
            (k == VALUE_REAL || k == VALUE_BOOL || k == VALUE_INT32 || k == VALUE_INT64 || k == VALUE_UNDEFINED)) {
            // Plain numbers over a slot that holds nothing counted: the
            // whole replacement is a store.
            *slot = value;
            return sp + 16;
        }
        RootScope root(locals);
        if (slot) KXValue_Assign(slot, &value, index);
    }
    KXValue_Release(&value);
    return sp + 16;
}

namespace {

// Takes the typed value of a pop; returns the position past it. Sets *bad
// on a type that is not a value.
uint8_t* TakeValue(uint32_t type, uint8_t* sp, KXValue* value, bool keepInt64, bool* bad) {
    *bad = false;
    switch (type) {
        case kTypeInt64:
            if (!keepInt64) break;
            value->v64 = Load<int64_t>(sp);
            value->flags = 0;
            value->kind = VALUE_INT64;
            return sp + 8;
        case kTypeDouble:
        case kTypeInt32:
        case kTypeBool:
        case kTypeVariable:
        case kTypeString:
            break;
        default:
            KXValue_SetUnset(value);
            *bad = true;
            return sp;
    }
    return VM_PopAsValue(value, type, sp);
}

uint8_t* PushBool(uint8_t* sp, bool v) {
    sp -= 16;
    KXValue b;
    KXValue_SetReal(&b, v ? 1.0 : 0.0);
    b.kind = VALUE_BOOL;
    StoreValue(sp, b);
    return sp;
}

uint8_t* PopExchange(uint32_t word, uint8_t* sp) {
    uint32_t s = StackItemSize(Type2Of(word));
    int32_t d = static_cast<int8_t>(word & 0xFF);
    int32_t m = static_cast<int8_t>((word >> 8) & 0xFF);
    if (s != 0 && d * 4 == static_cast<int32_t>(s)) {
        uint8_t tmp[16];
        std::memcpy(tmp, sp, s);
        std::memmove(sp, sp + s, s);
        std::memcpy(sp + s, tmp, s);
    } else if (s != 0 && d > 0 && s <= 16) {
        // Top s bytes go d words down; the d words below them move up.
        uint8_t tmp[16];
        std::memcpy(tmp, sp, s);
        std::memmove(sp, sp + s, static_cast<size_t>(d) * 4);
        std::memcpy(sp + d * 4, tmp, s);
    }
    return sp + m * 4;
}

}  // namespace

namespace {

// Writes a built-in variable's id on an instance target through its setter,
// or the property of that name on a script object (see ScriptObjectTarget).
bool WriteOnTarget(VMExecContext* ctx, const VarRef& r, CInstance* target, const KXValue* value) {
    if (KXObjectBase* o = ScriptObjectTarget(target, r.id)) {
        RootScope root(o);
        WriteByObjectValue(ctx, r, o, value);
        return true;
    }
    return Variable_SetOnInstance(target, r.id, r.index, value);
}

}  // namespace

VM_HANDLER(DoPop) {
    const uint32_t form = Type1Of(word);
    if (form == kTypeInt16) return PopExchange(word, sp);
    if (form != kTypeInt32 && form != kTypeVariable) {
        VM_ReportError(ctx, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }
    const uint32_t type = Type2Of(word);
    if (form == kTypeVariable && type == kTypeVariable)
        if (const int32_t slot = PlainObjectSlot(word, operand); slot >= 0 && WriteOwnData(sp, slot)) return sp + 32;
    KXValue value;
    KXValue_SetUnset(&value);
    bool bad = false;
    if (form == kTypeInt32) {
        sp = TakeValue(type, sp, &value, false, &bad);
        if (bad) VM_ReportError(ctx, "Pop :: Execution Engine");
    }
    uint32_t ref = HasOperand(word) ? Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand)) : 0;
    if ((ref & kRefNotConfigurable) && form == kTypeInt32) value.flags &= ~VALUE_FLAG_CONFIGURABLE;
    VarRef r;
    sp = DecodeRef(word, sp, operand, r);
    KXValue object, key;
    sp = PopObjectOperands(sp, r.selector, object, key);
    bool deleteMode = false;
    if (form == kTypeVariable) {
        if (type == kTypeDelete) {
            deleteMode = true;
        } else if (type == kTypeUndefined) {
            if (r.selector == kSelLocalChain) {
                KXObjectBase* locals = VM_Locals(ctx);
                if (locals && locals->m_slotCount > 0 && r.id != kFirstSlotVariableId && r.id > kFirstSlotVariableId) {
                    KXValue undefined;
                    KXValue_SetUndefined(&undefined);
                    KXValue_Assign(SlotOf(locals, r.id), &undefined, INT_MIN);
                }
                KXValue_Release(&object);
                KXValue_Release(&key);
                return sp;
            }
        } else {
            sp = TakeValue(type, sp, &value, true, &bad);
            if (bad) VM_ReportError(ctx, "Pop :: Execution Engine");
        }
        if ((ref & kRefNotConfigurable) && !deleteMode) value.flags &= ~VALUE_FLAG_CONFIGURABLE;
    }
    if (deleteMode && (r.selector == kSelObject || r.selector == kSelKey) && KXValue_Kind(&object) == VALUE_UNSET) {
        ThrowReference(ctx, "Cannot find variable to delete");
        KXValue_Release(&key);
        return sp;
    }
    if (g_IsObjectModel && !deleteMode && KXValue_Kind(&value) == VALUE_UNSET) {
        char message[512];
        std::snprintf(message, sizeof message, "Attempting to set variable %s to an invalid value",
                      VarName(ctx, r.selector, r.id));
        if (VM_ObjectRuntimeHost().throwReferenceError)
            VM_ObjectRuntimeHost().throwReferenceError(message);
        else
            VM_ReportError(ctx, "%s", message);
        KXValue_Release(&object);
        KXValue_Release(&key);
        return sp;
    }

    g_ArrayError.failed = 0;
    bool ok = true;
    switch (r.selector) {
        case kSelSelf:
        case kSelOther:
            if (!deleteMode) ok = WriteOnTarget(ctx, r, r.selector == kSelSelf ? ctx->self : ctx->other, &value);
            break;
        case kSelAll:
        case kSelNoone:
        case kSelUnset:
            VM_ReportError(ctx, "Pop :: Execution Error - Variable references invalid object (%d).%s", r.selector,
                           VarName(ctx, r.selector, r.id));
            break;
        case kSelGlobal:
            if (!deleteMode) Variable_SetGlobal(r.id, r.index, &value);
            break;
        case kSelBuiltin:
        case kSelLocalOrSelf:
            if (!deleteMode) {
                if (Variable_IsGlobalVar(r.id))
                    Variable_SetGlobal(r.id, r.index, &value);
                else
                    ok = WriteOnTarget(ctx, r, ctx->self, &value);
            }
            break;
        case kSelLocal: {
            KXObjectBase* locals = VM_Locals(ctx);
            if (deleteMode) {
                KXValue* slot = locals ? SlotOf(locals, r.id) : nullptr;
                sp = PushBool(sp, slot && KXValue_Kind(slot) == VALUE_UNDEFINED);
            } else if (locals && locals->m_slotCount > 0) {
                RootScope root(locals);
                if (KXValue* slot = SlotOf(locals, r.id)) KXValue_Assign(slot, &value, r.index);
            }
            break;
        }
        case kSelScope:
            if (deleteMode)
                sp = PushBool(sp, Variable_DeleteInScope(r.id, r.index));
            else
                Variable_SetInScope(r.id, r.index, &value);
            break;
        case kSelLocalChain: {
            KXObjectBase* locals = VM_Locals(ctx);
            if (locals == nullptr) {
                if (deleteMode) sp = PushBool(sp, false);
                break;
            }
            KXObjectBase* found = nullptr;
            for (KXObjectBase* scope = locals; scope; scope = scope->m_pParentScope) {
                if (r.id >= kFirstSlotVariableId && scope->m_slotCount > r.id - kFirstSlotVariableId &&
                    KXValue_Kind(SlotOf(scope, r.id)) != VALUE_UNSET) {
                    found = scope;
                    break;
                }
            }
            if (found == nullptr) {
                ok = false;
                if (deleteMode) sp = PushBool(sp, false);
            } else if (deleteMode) {
                KXValue* slot = SlotOf(found, r.id);
                bool configurable = (slot->flags & VALUE_FLAG_CONFIGURABLE) != 0;
                if (configurable) {
                    KXValue undefined;
                    KXValue_SetUndefined(&undefined);
                    KXValue_Assign(slot, &undefined, INT_MIN);
                }
                sp = PushBool(sp, configurable);
            } else {
                RootScope root(found);
                KXValue_Assign(SlotOf(found, r.id), &value, r.index);
            }
            break;
        }
        case kSelArgument: {
            int32_t n = r.id & 0xFF, depth = (r.id >> 8) & 0xFF;
            if (deleteMode) {
                sp = PushBool(sp, false);
            } else if (depth == 0) {
                // Writes past the call's argument count are refused: the slots
                // beyond it are not arguments (they hold the caller's stack).
                if (const VMArguments args = VM_ArgumentsOf(ctx); n < args.count) {
                    KXValue_Release(&args.values[n]);
                    KXValue_CopyInto(&args.values[n], &value);
                } else {
                    VM_ReportError(ctx, "Unable to find any instance for argument scope '%d / %d'", n, depth);
                }
            } else {
                KXObjectBase* argsObject = ArgumentScope(ctx, depth);
                if (argsObject)
                    KXValue_Assign(argsObject->SlotValue(n), &value, INT_MIN);
                else
                    VM_ReportError(ctx, "Unable to find any instance for argument scope '%d / %d'", n, depth);
            }
            break;
        }
        case kSelObject: {
            uint32_t kind = KXValue_Kind(&object);
            KXObjectBase* o =
                (kind == VALUE_OBJECT || kind == VALUE_PTR) ? static_cast<KXObjectBase*>(object.ptr) : nullptr;
            if (o == nullptr) {
                if (!g_VMBadRefsIgnore && kind != VALUE_OBJECT && kind != VALUE_PTR) {
                    char message[512];
                    std::snprintf(message, sizeof message, "Variable %s.%s(%d, %d) cannot be resolved.",
                                  TargetName(ctx, r.selector), VarName(ctx, r.selector, r.id), r.id, r.index);
                    if (VM_ObjectRuntimeHost().throwTypeError)
                        VM_ObjectRuntimeHost().throwTypeError(message);
                    else
                        VM_ReportError(ctx, "%s", message);
                } else if (deleteMode) {
                    sp -= 16;
                    StoreReal(sp, 0.0);
                }
                break;
            }
            RootScope root(o);
            if (deleteMode) {
                bool removed;
                if (VM_ObjectRuntimeHost().deleteProperty) {
                    removed = VM_ObjectRuntimeHost().deleteProperty(o, VarName(ctx, r.selector, r.id));
                } else {
                    const int32_t slot = PropertySlot(ctx, r, o, false);
                    KXValue* cell = slot >= 0 ? o->FindCell(slot) : nullptr;
                    removed = cell && (cell->flags & VALUE_FLAG_CONFIGURABLE);
                    if (removed) KXValue_Free(cell);
                }
                sp = PushBool(sp, removed);
            } else {
                WriteByObjectValue(ctx, r, o, &value);
            }
            break;
        }
        case kSelKey: {
            uint8_t* const beforeDelete = sp;
            uint32_t kind = KXValue_Kind(&object);
            if (kind == VALUE_ARRAY) {
                // The popped array value holds one reference: give it back first,
                // so that a single remaining holder sees the write in place; when
                // none remains the store has no effect. With several holders left
                // the store would land on a private copy that nobody keeps, and
                // making that copy gives up a reference this value no longer
                // holds, so it is not made.
                RefCountedArray* array = object.pRefArray;
                if (array && array->refcount.load() > 1) {
                    KXValue holder = object;
                    KXValue_Release(&holder);
                    if (array->refcount.load() == 1) KXValue_Assign(&object, &value, ArrayKeyIndex(key));
                } else if (array) {
                    KXValue_Release(&object);
                }
                KXValue_SetUnset(&object);
            } else if (kind == VALUE_OBJECT && object.pObj && VM_ObjectRuntimeHost().keyPut) {
                sp = WriteByKey(object.pObj, &key, &value, deleteMode, sp);
            } else if (!g_VMBadRefsIgnore) {
                char message[512];
                std::snprintf(message, sizeof message, "Variable %s[%s](%d, %d) cannot be resolved.",
                              TargetName(ctx, r.selector), VarName(ctx, r.selector, r.id), r.id, r.index);
                ThrowType(ctx, message);
            }
            // A delete leaves its result on every path (an array element or a
            // reference let through is not deleted): the code that follows
            // takes it off the stack.
            if (deleteMode && sp == beforeDelete) sp = PushBool(sp, false);
            break;
        }
        default:  // object indexes, instance ids, below -14
            if (r.selector < kSelUnset) {
                VM_ReportError(ctx, "Pop :: Execution Error - Variable references invalid object (%d).%s", r.selector,
                               VarName(ctx, r.selector, r.id));
            } else if (!deleteMode) {
                ok = Variable_SetOnTarget(r.selector, r.id, r.index, &value);
            }
            break;
    }
    if (!ok || g_ArrayError.failed) {
        if (g_ArrayError.failed)
            VM_ReportError(ctx, "Pop :: Execution Error - Variable Index [%d,%d] out of range [%d,%d] - %d.%s(%d,%d)",
                           g_ArrayError.row, g_ArrayError.column, g_ArrayError.rowCount, g_ArrayError.rowLength,
                           r.selector, VarName(ctx, r.selector, r.id), r.id, r.index);
        else
            VM_ReportError(ctx, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                           VarName(ctx, r.selector, r.id));
    }
    KXValue_Release(&value);
    KXValue_Release(&object);
    KXValue_Release(&key);
    return sp;
}

VM_HANDLER(DoDup) {
    (void)operand;
    const uint32_t type = TypeByteOf(word);
    if (DupIsCopyMode(word)) {
        uint32_t size = type <= kTypeString ? StackItemSize(type) : 0;
        if (size == 0) return sp;
        uint32_t n = word & 0x7FFF;
        bool single = (word & 0x8000) != 0;
        uint32_t count = single ? 1 : n + 1;
        uint8_t* src = single ? sp + n * size : sp;
        // Bounded by the frame: a count reaching past the stack block is cut.
        uint8_t* top = ctx->stackBlock + ctx->stackSize;
        if (src + count * size > top) return sp;
        sp = VM_EnsureStack(sp, ctx, static_cast<int32_t>(count * size) + kStackMargin);
        src = single ? sp + n * size : sp;
        uint8_t* dst = sp - count * size;
        std::memmove(dst, src, count * size);
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t* item = dst + i * size;
            if (type == kTypeVariable) {
                KXValue original = LoadValue(item), copy;
                KXValue_CopyInto(&copy, &original);
                StoreValue(item, copy);
            } else if (type == kTypeString) {
                uint32_t h = Load<uint32_t>(item);
                RefCountedString* s = vmstr::Get(h);
                Store<uint32_t>(item, h ? vmstr::NewCopy(s ? s->m_Thing : nullptr, s ? s->m_size : 0) : 0u);
            }
        }
        return dst;
    }
    if (type == kTypeVariable) {
        uint32_t a = (word >> 4) & 15, b = word & 15;
        if (a + b == 0) return sp;
        uint8_t tmp[16 * 15];
        std::memcpy(tmp, sp, 16 * a);
        std::memmove(sp, sp + 16 * a, 16 * b);
        std::memcpy(sp + 16 * b, tmp, 16 * a);
        return sp;
    }
    if (type <= kTypeString)
        Error_Fatal("Argument type %d currently unhandled by DoDup swap mode", static_cast<int>(type));
    return sp;
}
