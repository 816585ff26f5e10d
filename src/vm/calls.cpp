// Calls and returns: built-ins, scripts, extension functions, script_execute
// and function values; frames, locals objects and stack growth on calls.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "values/getters.h"
#include "values/instance.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/vm_hosts.h"
#include "vm/builtin_call.h"
#include "vm/builtin_registry.h"
#include "platform/console.h"
#include "vm/errors.h"
#include "vm/frames.h"
#include "vm/object_fast.h"
#include "vm/run_loop_texts.h"
#include "vm/stack_check.h"
#include "vm/vm_internal.h"

// Out of line: it keeps the common call's frame small.
void vmcall::ReleaseArguments(const uint8_t* item, const uint8_t* end) {
    for (; item != end; item += 16) {
        // The kind word alone tells most arguments (numbers, objects) apart.
        const uint32_t kind = Load<uint32_t>(item + offsetof(KXValue, kind));
        if (!KindNeedsRelease(kind)) continue;
        // (A string constant passed as an argument - a literal's names - drops
        // nothing: its record is immortal.)
        if ((kind & KIND_MASK) == VALUE_STRING) {
            if (auto* record = Load<RefCountedString*>(item)) record->DecRef();
            continue;
        }
        KXValue argument = LoadValue(item);
        KXValue_Release(&argument);
    }
}

// A call whose arguments cannot be handed over where they lie: arguments
// that lie unaligned (after 4-byte items) go through an aligned copy. So do
// those of a call with fewer arguments than the built-in is registered with:
// a handler may read every argument it declares, and past the call's own
// ones the stack holds the caller's items, so the copy fills them with
// undefined (the handler still sees the call's count and reports it where
// it checks).
void vmcall::RunBuiltinOnCopy(const BuiltinFunction* record, KXValue* result, VMExecContext* ctx, int argc,
                              uint8_t* sp) {
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    std::vector<KXValue> aligned(static_cast<size_t>(std::max({argc, record->argc, 1})), undefined);
    if (argc > 0) std::memcpy(aligned.data(), sp, 16 * static_cast<size_t>(argc));
    record->handler(result, ctx->self, ctx->other, argc, aligned.data());
    if (argc > 0) std::memcpy(sp, aligned.data(), 16 * static_cast<size_t>(argc));
}

namespace {

using vmcall::StoreCallResult;

uint8_t* CallBuiltin(int id, int argc, uint8_t* sp, VMExecContext* ctx) {
    const BuiltinFunction* record = BuiltinFunction_Get(id);
    if (record == nullptr || record->handler == nullptr) {
        VM_ReportError(ctx, "DoCall :: unknown built-in function %d", id);
        return sp;
    }
    return VM_CallBuiltinRecord(record, argc, sp, ctx);
}

}  // namespace

uint8_t* VM_CallBuiltinRecord(const BuiltinFunction* record, int argc, uint8_t* sp, VMExecContext* ctx) {
    return vmcall::CallBuiltin(record, argc, argc >= record->argc, sp, ctx, g_IsObjectModel);
}

namespace {

// Table index of the registered "script_execute", -1 when none; the index
// is checked against the table on every use, so a rebuilt table is found.
int ScriptExecuteBuiltin() {
    static int cached = -1;
    const BuiltinFunction* record = BuiltinFunction_Get(cached);
    if (record && record->handler && std::strcmp(record->name, "script_execute") == 0) return cached;
    cached = -1;
    for (int i = 0; i < BuiltinFunction_Count(); ++i) {
        record = BuiltinFunction_Get(i);
        if (record->handler && std::strcmp(record->name, "script_execute") == 0) {
            cached = i;
            break;
        }
    }
    return cached;
}

bool IsFunctionObject(const KXValue& value) {
    return KXValue_Kind(&value) == VALUE_OBJECT && value.pObj != nullptr &&
           value.pObj->m_objectKind == OBJECT_KIND_FUNCTION;
}

CCode* ScriptCode(int index) {
    const VMResourcesHost& host = VM_ResourcesHost();
    return host.scriptCode ? host.scriptCode(index) : nullptr;
}

// The script a call names, wanted only for the trace line.
const CScript* TracedScript(int index) {
    if (!g_VMTrace) return nullptr;
    const VMResourcesHost& host = VM_ResourcesHost();
    return host.scriptData ? host.scriptData(index) : nullptr;
}

// A script call is traced by the script's own name ("scr_move"), not by its
// code's ("pwl_Script_scr_move"); a call that names no script shows the code.
const char* ScriptCallTraceName(const CScript* script, const CCode* code) {
    const VMResourcesHost& host = VM_ResourcesHost();
    if (script && host.scriptName)
        if (const char* name = host.scriptName(script)) return name;
    return code->name ? code->name : "";
}

}  // namespace

namespace {

constexpr const char* kLocalsClass = "Locals";

// Locals objects of finished frames, kept for the next frames with as many
// slots: a call would otherwise make and free an object on every call. A
// locals object that holds nothing but its slot array can serve again (its
// slots unset). Outside object-model mode nothing but its frame ever sees a
// locals object, so a kept one stays registered. In object-model mode the
// collector sees every registered object, so a kept one leaves the GC object
// table (as a freed object would) and joins it again, as a new object, when
// a frame takes it; only objects nothing can reach come here (the frame
// owned them and no closure took them as its scope).
class SpareLocals {
  public:
    KXObjectBase* Take(int32_t slots, bool registered) {
        for (size_t i = count_; i-- > 0;) {
            KXObjectBase* locals = spare_[i];
            if (locals->m_capacity != slots) continue;
            spare_[i] = spare_[--count_];
            // Kept under the other mode (a test that switches it): the
            // object's place in the table is made to match what the caller
            // asked for, as a fresh object's would.
            if (registered && locals->m_gcIndex < 0)
                KXObjectBase_Register(locals);
            else if (!registered && locals->m_gcIndex >= 0)
                GCObjectTable_Remove(locals);
            return locals;
        }
        return nullptr;
    }
    // Outside object-model mode the kept objects stay registered, and the
    // shut-down empties the collector's table: they go first, with the game
    // that kept them, so that a game started after it in the same process is
    // never handed one.
    void FreeAll() {
        while (count_ > 0) KXObjectBase_Free(spare_[--count_]);
    }
    bool Keep(KXObjectBase* locals) {
        if (count_ >= kMax || locals->m_pClassName != kLocalsClass || locals->m_slots == nullptr ||
            locals->m_slotCount != locals->m_capacity || locals->HasVariableHash() || locals->m_pPrototype ||
            locals->m_pRegexPattern || locals->m_objectKind != OBJECT_KIND_PLAIN ||
            (locals->m_flags & ~OBJECT_FLAG_SECOND_LINE) != OBJECT_FLAG_EXTENSIBLE)
            return false;
        // Outside object-model mode a scope chain is never set, and every
        // locals object stays registered.
        if (!g_IsObjectModel && (locals->m_pParentScope || locals->m_gcIndex < 0)) return false;
        if (g_IsObjectModel) {
            if (locals->m_gcIndex >= 0) GCObjectTable_Remove(locals);  // leaves m_gcIndex at -1
            locals->m_pParentScope = nullptr;
        }
        for (int32_t i = 0; i < locals->m_capacity; ++i) {
            KXValue* slot = &locals->m_slots[i];
            if (KXValue_NeedsRelease(slot)) KXValue_Release(slot);
            KXValue_SetUnset(slot);
        }
        spare_[count_++] = locals;
        return true;
    }

  private:
    static constexpr size_t kMax = 64;
    KXObjectBase* spare_[kMax] = {};
    size_t count_ = 0;
};

// Never destroyed: the objects kept stay with it until the process ends.
SpareLocals* const g_spareLocals = new SpareLocals;

}  // namespace

// The text of the native call in progress that was handed its this as text
// (VM_TakeTextThis). A handler takes it before it runs anything else.
const KXValue* g_VMTextThis = nullptr;

uint8_t* VM_CallTextMethod(VMExecContext* ctx, uint8_t* args, int argc, CScriptRef* method, const KXValue* text) {
    KXValue result;
    KXValue_SetUndefined(&result);
    {
        RootScope root(nullptr);
        ctx->sp = args;
        const KXValue* const outerText = g_VMTextThis;
        g_VMTextThis = text;
        method->m_pNativeHandler(&result, nullptr, ctx->other, argc, reinterpret_cast<KXValue*>(args));
        g_VMTextThis = outerText;
    }
    g_CurrentContext = ctx;
    if (g_ScriptException.pending) {
        KXValue_Release(&result);
        for (int i = 0; i < argc; ++i) ReleaseStackValue(args + 16 * i);
        return args;
    }
    return vmcall::StoreCallResult(args, argc, result);
}

KXValue* VM_BoundArguments(KXObjectBase* function, int* count) {
    *count = 0;
    if (!function) return nullptr;
    // Only binding makes bound arguments, and a bound function always has a
    // bound this (an object value, null included): every other function,
    // nearly every one called, is answered without looking its name up.
    if (function->m_objectKind == OBJECT_KIND_FUNCTION &&
        (static_cast<const CScriptRef*>(function)->m_boundThis.kind & KIND_MASK) != VALUE_OBJECT)
        return nullptr;
    const int32_t slot = Variable_Find(function, "[[BoundArgs]]");
    const KXValue* holder = slot < 0 ? nullptr : function->FindCell(slot);
    if (!holder || KXValue_Kind(holder) != VALUE_OBJECT || !holder->pObj) return nullptr;
    KXObjectBase* array = holder->pObj;
    const KXValue* store = (array->m_slots && array->m_capacity > 1) ? &array->m_slots[1] : array->FindCell(1);
    if (!store || KXValue_Kind(store) != VALUE_OBJECT || !store->pObj || !store->pObj->m_slots) return nullptr;
    KXObjectBase* elements = store->pObj;
    *count = elements->m_slotCount < elements->m_capacity ? elements->m_slotCount : elements->m_capacity;
    if (*count < 0) *count = 0;
    return elements->m_slots;
}

namespace {

KXObjectBase* CreateLocals(int slotCount, bool registered) {
    if (slotCount < 0) slotCount = 0;
    if (slotCount > 0)
        if (KXObjectBase* locals = g_spareLocals->Take(slotCount, registered)) return locals;
    KXObjectBase* locals = KXObjectBase_Alloc(slotCount, VALUE_UNSET, true);
    if (locals) {
        locals->m_pClassName = kLocalsClass;
        locals->m_pParentScope = nullptr;
        if (!registered && g_IsObjectModel) GCObjectTable_Remove(locals);
    }
    return locals;
}

// The top bit of the 16-bit flags word, clear of the object flags.
constexpr uint16_t kLocalsFlagEscaped = 0x8000u;

}  // namespace

void VM_LocalsEscape(KXObjectBase* locals) {
    if (!locals) return;
    locals->m_flags |= kLocalsFlagEscaped;
    if (locals->m_gcIndex < 0) KXObjectBase_Register(locals);
}

bool VM_LocalsEscaped(const KXObjectBase* locals) { return (locals->m_flags & kLocalsFlagEscaped) != 0; }

KXObjectBase* VM_CreateLocals(int slotCount) { return CreateLocals(slotCount, true); }

KXObjectBase* VM_CreateFrameLocals(int slotCount) { return CreateLocals(slotCount, !g_IsObjectModel); }

void VM_FreeSpareLocals() { g_spareLocals->FreeAll(); }

void VM_FreeLocals(KXObjectBase* locals) {
    if (!locals) return;
    // A closure took it as its scope (closures made while another call
    // borrowed it, say): the collector reclaims it once nothing reaches it.
    if (VM_LocalsEscaped(locals)) return;
    if (!g_spareLocals->Keep(locals)) KXObjectBase_Free(locals);
}

void VM_ReleaseFrameLocals(const VMExecContext* ctx) {
    // (Only a frame laid for code with locals notes any.)
    const uint32_t count = ctx->codeBuffer->owner->localsCount;
    KXValue* const values = VM_FrameLocals(ctx, count);
    for (uint32_t i = 0; i < count; ++i)
        if (KXValue_NeedsRelease(&values[i])) KXValue_Release(&values[i]);
}

KXValue VM_ConstructedResult(const VMExecContext* ctx, const KXValue& returned) {
    KXValue dropped = returned;
    if (KXValue_NeedsRelease(&dropped)) KXValue_Release(&dropped);
    KXValue object;
    KXValue_SetUndefined(&object);
    KXValue_SetObjectRaw(&object, reinterpret_cast<KXObjectBase*>(ctx->self));
    return object;
}

KXObjectBase* VM_MakeDeferredLocals(VMExecContext* ctx) {
    const uint32_t count = ctx->Code() ? ctx->Code()->localsCount : 0;
    const bool inFrame = VM_LocalsInFrame(ctx->localsMode);
    // An object-model frame kept its scope where the object goes (and, in
    // its frame, slot 0 as the absent Arguments object leaves it).
    const bool deferredInScope =
        ctx->localsMode == VMLocalsMode::DeferredInScope || ctx->localsMode == VMLocalsMode::InFrameInScope;
    KXObjectBase* const scope = deferredInScope ? ctx->locals : nullptr;
    ctx->locals = VM_CreateFrameLocals(static_cast<int>(count));
    ctx->localsMode = ctx->locals ? VMLocalsMode::Owned : VMLocalsMode::Borrowed;
    if (ctx->locals && deferredInScope) {
        ctx->locals->m_pParentScope = scope;
        VM_SetNoArgumentsObject(ctx->locals);
    }
    if (inFrame) {
        // The values move into the object (its slots are fresh and unset);
        // the frame's copies are left unset, so nothing is released twice
        // (the frame's close no longer looks at them). Their room stays
        // below the header: the frame notes it for those that find where
        // its stack starts.
        uint32_t& frameBits = reinterpret_cast<VMFrameHeader*>(ctx->frameHeader)->frameBits;
        frameBits = (frameBits | kFrameLocalsMoved) & ~kFrameLocalsCounted;
        KXValue* values = VM_FrameLocals(ctx, count);
        KXObjectBase* locals = ctx->locals;
        const uint32_t slots = locals && locals->m_slots ? static_cast<uint32_t>(locals->m_capacity) : 0;
        for (uint32_t i = 0; i < count; ++i) {
            if (i < slots)
                locals->m_slots[i] = values[i];
            else if (KXValue_NeedsRelease(&values[i]))
                KXValue_Release(&values[i]);
            KXValue_SetUnset(&values[i]);
        }
    }
    return ctx->locals;
}

uint8_t* VM_CallScript(CCode* code, int argc, uint8_t* sp, VMExecContext* ctx, KXObjectBase* locals,
                       KXObjectBase* arguments, const CScript* script) {
    if (code == nullptr) {
        VM_ReportError(ctx, "call to non-existent script\n");
        return sp;
    }
    if (!code->codeBuffer || code->codeBuffer->size == 0) {
        KXValue zero;
        KXValue_SetReal(&zero, 0.0);
        return StoreCallResult(sp, argc, zero);
    }
    if (g_VMTrace) DebugConsole().Output("script call = %s\n", ScriptCallTraceName(script, code));
    VMBuffer* buffer = code->codeBuffer.get();
    buffer->Predecode();
    const int32_t need = VM_FrameNeed(buffer);
    if (__builtin_expect(sp - ctx->stackBlock < need, 0)) {
        sp = VM_EnsureStack(sp, ctx, need);
        if (sp - ctx->stackBlock < need) return sp;  // growth failed and stopped the code
    }
    uint8_t* header = VM_OpenFrame(ctx, code, buffer, argc, sp);
    if (code->codeFlags & kCodeFlagNoLocals) {
        ctx->locals = nullptr;
        ctx->localsMode = VMLocalsMode::Borrowed;
    } else if (locals == nullptr) {
        // Nothing but the frame looks at a fresh locals object until code
        // asks for it, so it is made on first use (most scripts never touch
        // it).
        ctx->locals = nullptr;
        ctx->localsMode = VMLocalsMode::Deferred;
    } else {
        ctx->locals = locals;
        ctx->localsMode = VMLocalsMode::Borrowed;
        if (g_IsObjectModel && locals->m_slotCount > 0) {
            RootScope root(locals);
            KXValue* slot0 = ObjectSlot(locals, vmop::kFirstSlotVariableId);
            if (KXValue_NeedsRelease(slot0)) KXValue_Release(slot0);
            slot0->v64 = 0;
            slot0->pObj = arguments;
            slot0->flags = VALUE_FLAGS_ENUMERABLE_WRITABLE;
            slot0->kind = VALUE_OBJECT;
            if (arguments) GC_WriteBarrier(locals, arguments);
        }
    }
    return header;
}

uint8_t* VM_PopFrame(uint8_t* /*sp*/, VMExecContext* ctx) { return VM_CloseFrame(ctx); }

VM_HANDLER(DoRet) {
    (void)operand;
    uint32_t type = vmop::TypeByteOf(word);
    if (ctx->frameCount <= 0) {
        // The outermost code's result is the value on top: a typed item is
        // widened to the value it stands for, as for a caller.
        if (type != vmop::kTypeVariable) {
            KXValue returned;
            KXValue_SetUndefined(&returned);
            if (type <= vmop::kTypeString) sp = VM_PopAsValue(&returned, type, sp);
            sp -= 16;
            StoreValue(sp, returned);
        }
        VM_StopCode(ctx);
        return sp;
    }
    if (type == vmop::kTypeInt16) {
        sp -= 16;
        StoreUndefined(sp);
        type = vmop::kTypeVariable;
    }
    // The caller always finds a 16-byte value where the call was: a typed
    // item is widened to the value it stands for.
    KXValue returned;
    if (type == vmop::kTypeVariable)
        returned = LoadValue(sp);
    else if (type <= vmop::kTypeString)
        VM_PopAsValue(&returned, type, sp);
    else
        KXValue_SetUndefined(&returned);
    returned = VM_FrameResult(ctx, returned);
    uint8_t* base = VM_CloseFrame(ctx);
    uint8_t* at = base - 16;
    StoreValue(at, returned);
    return at;
}

VM_HANDLER(DoExit) {
    (void)word;
    (void)operand;
    if (ctx->frameCount > 0) {
        VM_ReleaseFrameEnd(ctx, sp);
        KXValue zero;
        KXValue_SetReal(&zero, 0.0);
        const KXValue returned = VM_FrameResult(ctx, zero);
        uint8_t* base = VM_CloseFrame(ctx);
        uint8_t* at = base - 16;
        StoreValue(at, returned);
        return at;
    }
    VM_StopCode(ctx);
    return sp;
}

VM_HANDLER(DoCallBuiltin) {
    return CallBuiltin(Load<int32_t>(reinterpret_cast<const uint8_t*>(operand)), static_cast<int>(word & 0xFFFF), sp,
                       ctx);
}

VM_HANDLER(DoCallScript) {
    const int32_t index = Load<int32_t>(reinterpret_cast<const uint8_t*>(operand)) - kScriptFunctionBase;
    return VM_CallScript(ScriptCode(index), static_cast<int>(word & 0xFFFF), sp, ctx, nullptr, nullptr,
                         TracedScript(index));
}

namespace {

uint8_t* CallFunctionValue(uint32_t word, uint8_t* sp, VMExecContext* ctx);

}  // namespace

VM_HANDLER(DoCall) {
    const int argc = static_cast<int>(word & 0xFFFF);
    switch (vmop::Type1Of(word)) {
        case vmop::kTypeInt32: {
            int32_t id = Load<int32_t>(reinterpret_cast<const uint8_t*>(operand));
            if (id < kScriptFunctionBase) return CallBuiltin(id, argc, sp, ctx);
            if (id > kExtensionFunctionBase) {
                KXValue result;
                KXValue_SetReal(&result, 0.0);
                ctx->sp = sp;
                if (VM_ExtensionHost().call) {
                    if ((reinterpret_cast<uintptr_t>(sp) & 7) == 0) {
                        VM_ExtensionHost().call(id - kExtensionFunctionBase, argc, reinterpret_cast<KXValue*>(sp),
                                                &result);
                    } else {
                        std::vector<KXValue> aligned(static_cast<size_t>(argc > 0 ? argc : 1));
                        if (argc > 0) std::memcpy(aligned.data(), sp, 16 * static_cast<size_t>(argc));
                        VM_ExtensionHost().call(id - kExtensionFunctionBase, argc, aligned.data(), &result);
                    }
                }
                g_CurrentContext = ctx;
                return StoreCallResult(sp, argc, result);
            }
            if (id == kScriptExecuteId) {
                // Compiled script_execute is a script call like any other: a
                // missing script is the interpreter's own report and the
                // call shows in the trace. Only a function object of the
                // object model (which names no script) goes to the
                // registered handler, which knows how to call it.
                if (argc < 1) {
                    VM_ReportError(ctx, "call to non-existent script\n");
                    return sp;
                }
                KXValue first = LoadValue(sp);
                if (g_IsObjectModel && IsFunctionObject(first))
                    if (const int handler = ScriptExecuteBuiltin(); handler >= 0)
                        return CallBuiltin(handler, argc, sp, ctx);
                int32_t index = KXGI32(&first, 0);
                ReleaseStackValue(sp);
                return VM_CallScript(ScriptCode(index), argc - 1, sp + 16, ctx, nullptr, nullptr, TracedScript(index));
            }
            return VM_CallScript(ScriptCode(id - kScriptFunctionBase), argc, sp, ctx, nullptr, nullptr,
                                 TracedScript(id - kScriptFunctionBase));
        }
        case vmop::kTypeVariable:
            return CallFunctionValue(word, sp, ctx);
        default:
            VM_ReportError(ctx, "DoCall :: Execution Engine type error");
            return sp;
    }
}

namespace {

void Throw(bool reference, const char* message) {
    const VMObjectRuntimeHost& host = VM_ObjectRuntimeHost();
    auto fn = reference ? host.throwReferenceError : host.throwTypeError;
    if (fn)
        fn(message);
    else
        Error_Fatal("%s", message);
}

// A call through something that is no function. A thrown report lands with
// the call's operands where they lie, and the landing releases them with
// everything under them by their types: a stack with only the target taken
// fits no picture the landing knows, and nothing in the frame would be
// released (a text under the call, the left side of a concatenation, leaked
// at every such throw). Otherwise the call takes its target off the stack, a
// counted one (a string, an array) let go here, and the code goes on.
uint8_t* LeaveBadTarget(uint8_t* sp) {
    if (g_ScriptException.pending) return sp;
    ReleaseStackValue(sp);
    return sp + 16;
}

// Call through a function value: the function value on top, the this value
// beneath it, then the arguments.
uint8_t* CallFunctionValue(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    int argc = static_cast<int>(word & 0xFFFF);
    KXValue fn = LoadValue(sp);
    KXObjectBase* object = (KXValue_Kind(&fn) == VALUE_OBJECT) ? fn.pObj : nullptr;
    if (object == nullptr || object->m_objectKind != OBJECT_KIND_FUNCTION) {
        if (KXValue_Kind(&fn) == VALUE_UNSET)
            Throw(true, "Invalid callv target");
        else if (!g_VMBadRefsIgnore)
            Throw(false, "Invalid callv target #2");
        return LeaveBadTarget(sp);
    }
    auto* function = static_cast<CScriptRef*>(object);
    uint8_t* args = sp + 32;
    KXValue thisValue = LoadValue(sp + 16);
    KXObjectBase* self = nullptr;
    KXValue converted;
    KXValue_SetUnset(&converted);
    const KXValue* textThis = nullptr;
    if (KXValue_Kind(&function->m_boundThis) == VALUE_OBJECT && function->m_boundThis.pObj) {
        self = function->m_boundThis.pObj;
        int boundCount = 0;
        if (const KXValue* bound = VM_BoundArguments(function, &boundCount); bound && boundCount > 0) {
            // The bound arguments go in front of the call's own, from the
            // slots of the function and this values downward; two undefined
            // values take those places below them, so the call's layout holds.
            ReleaseStackValue(sp);
            ReleaseStackValue(sp + 16);
            sp = VM_EnsureStack(sp, ctx, 16 * boundCount + 1024);
            args = sp + 32 - 16 * boundCount;
            for (int i = boundCount - 1; i >= 0; --i) {
                KXValue copy;
                KXValue_CopyInto(&copy, &bound[i]);
                StoreValue(args + 16 * i, copy);
            }
            argc += boundCount;
            sp = args - 32;
            StoreUndefined(sp);
            StoreUndefined(sp + 16);
        }
    } else if (KXValue_Kind(&thisValue) == VALUE_OBJECT || KXValue_Kind(&thisValue) == VALUE_PTR) {
        self = static_cast<KXObjectBase*>(thisValue.ptr);
    } else if (KXValue_Kind(&thisValue) == VALUE_STRING && function->m_textThis && VM_ObjectRuntimeHost().textThis &&
               VM_ObjectRuntimeHost().textThis(&thisValue, function)) {
        // A String method on a text reads the text itself: no String object
        // is made for the call (self stays null, textThis says why).
        textThis = &thisValue;
    } else {
        int rc = VM_ObjectRuntimeHost().toObject ? VM_ObjectRuntimeHost().toObject(&converted, &thisValue) : 1;
        if (rc == 1) {
            VM_ReportError(ctx, "could not convert rvalue of kind=%d to object",
                           static_cast<int>(KXValue_Kind(&thisValue)));
            ReleaseStackValue(sp);
            return sp + 16;
        }
        if (rc != 0) return sp;
        self = converted.pObj;
    }
    CCode* code = function->m_pCode;
    if (code == nullptr && function->m_pNativeHandler == nullptr) {
        Throw(false, "Invalid callv target #1");
        return LeaveBadTarget(sp);
    }
    if (code) {
        KXObjectBase* locals = nullptr;
        if ((code->codeFlags & kCodeFlagNoLocals) == 0) {
            locals = VM_CreateLocals(VM_FunctionLocalsCount(code));
            if (locals && KXValue_Kind(&function->m_scope) == VALUE_OBJECT)
                locals->m_pParentScope = function->m_scope.pObj;
        }
        // Missing arguments up to the function's "length" become undefined.
        if (KXValue* length = VM_LengthSlot() >= 0 ? function->SlotValue(VM_LengthSlot()) : nullptr) {
            double want = KXValue_Kind(length) == VALUE_REAL ? length->val : 0.0;
            if (want > argc && want < 65536) {
                int n = static_cast<int>(want);
                sp = VM_EnsureStack(sp, ctx, 16 * (n - argc) + kStackMargin);
                args = sp + 32;
                // The function and this values move down with the arguments;
                // they are taken first, as the moved arguments cover them.
                uint8_t held[32];
                std::memcpy(held, sp, 32);
                std::memmove(args - 16 * (n - argc), args, 16 * static_cast<size_t>(argc));
                args -= 16 * (n - argc);
                for (int i = argc; i < n; ++i) StoreUndefined(args + 16 * i);
                std::memcpy(args - 32, held, 32);
                sp = args - 32;
                argc = n;
            }
        }
        KXObjectBase* arguments = nullptr;
        if ((code->codeFlags & kCodeFlagArgumentsObject) && VM_ObjectRuntimeHost().createArgumentsObject)
            arguments = VM_ObjectRuntimeHost().createArgumentsObject(function, argc, reinterpret_cast<KXValue*>(args));
        // The function and this values are consumed with the arguments; the
        // result lands over the last argument as for any call.
        ReleaseStackValue(sp);
        ReleaseStackValue(sp + 16);
        uint8_t* calleeSp = VM_CallScript(code, argc, args, ctx, locals, arguments, function->m_pScript);
        if (locals && calleeSp != args) {
            // A frame was opened: it owns its locals unless the code keeps them.
            if ((code->codeFlags & kCodeFlagKeepLocals) == 0) ctx->localsMode = VMLocalsMode::Owned;
            // Any object may be this: the interpreter checks the kind before
            // it touches instance fields.
            ctx->self = reinterpret_cast<CInstance*>(self);
        }
        if (KXValue_NeedsRelease(&converted)) KXValue_Release(&converted);
        return calleeSp;
    }
    KXValue result;
    KXValue_SetUndefined(&result);
    {
        RootScope root(nullptr);
        ctx->sp = sp;
        // A native function may read every argument its "length" declares (a
        // built-in's registered count): past the call's own ones the stack holds
        // the caller's items, so it gets a copy padded with undefined.
        std::vector<KXValue> padded;
        if (const KXValue* length = VM_LengthSlot() >= 0 ? function->SlotValue(VM_LengthSlot()) : nullptr) {
            const double want = KXValue_Kind(length) == VALUE_REAL ? length->val : 0.0;
            if (want > argc && want < 65536) {
                KXValue undefined;
                KXValue_SetUndefined(&undefined);
                padded.assign(static_cast<size_t>(want), undefined);
                if (argc > 0) std::memcpy(padded.data(), args, 16 * static_cast<size_t>(argc));
            }
        }
        const KXValue* const outerText = g_VMTextThis;
        g_VMTextThis = textThis;
        function->m_pNativeHandler(&result, reinterpret_cast<CInstance*>(self), ctx->other, argc,
                                   padded.empty() ? reinterpret_cast<KXValue*>(args) : padded.data());
        g_VMTextThis = outerText;
        if (!padded.empty() && argc > 0) std::memcpy(args, padded.data(), 16 * static_cast<size_t>(argc));
    }
    g_CurrentContext = ctx;
    if (KXValue_NeedsRelease(&converted)) KXValue_Release(&converted);
    if (g_ScriptException.pending) {
        KXValue_Release(&result);
        for (int i = 0; i < argc; ++i) ReleaseStackValue(args + 16 * i);
        ReleaseStackValue(sp);
        ReleaseStackValue(sp + 16);
        return sp;
    }
    ReleaseStackValue(sp);
    ReleaseStackValue(sp + 16);
    return StoreCallResult(args, argc, result);
}

}  // namespace
