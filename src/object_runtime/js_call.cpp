// Calls of function objects from native code: native handlers, and script
// functions run through the interpreter in a fresh Locals object.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "values/gc.h"
#include "vm/code.h"
#include "vm/object_fast.h"
#include "vm/vm.h"

namespace {

// The arguments a call hands on: the bound ones first, then the call's own,
// then undefined up to the function's "length". Copies are plain (no
// references taken): the caller's values outlive the call. A few fit in
// place; more take the heap.
struct CallArguments {
    static constexpr int kInPlace = 8;
    KXValue inPlace[kInPlace];
    std::vector<KXValue> storage;
    int argc = 0;
    KXValue* args = nullptr;

    CallArguments(const KXValue* bound, int boundCount, int n, KXValue* a, int minimum) : argc(n), args(a) {
        const int total = std::max(boundCount + n, minimum);
        if (boundCount == 0 && total == n) return;
        KXValue* to = inPlace;
        if (total > kInPlace) {
            storage.resize(static_cast<size_t>(total));
            to = storage.data();
        }
        for (int i = 0; i < boundCount; ++i) to[i] = bound[i];
        if (n > 0) std::memcpy(&to[boundCount], a, sizeof(KXValue) * static_cast<size_t>(n));
        for (int i = boundCount + n; i < total; ++i) KXValue_SetUndefined(&to[i]);
        argc = total;
        args = to;
    }
};

// The function's own "length" when it asks for more than argc arguments
// (its integer part), else 0. The name's slot is looked up once.
int DeclaredLength(KXObjectBase* function, int argc) {
    const int32_t slot = VM_LengthSlot();
    const KXValue* length = slot < 0                                             ? nullptr
                            : (function->m_slots && slot < function->m_capacity) ? &function->m_slots[slot]
                                                                                 : function->FindCell(slot);
    if (!length || KXValue_Kind(length) != VALUE_REAL) return 0;
    const double len = length->val;
    if (!(len > argc) || len >= 65536) return 0;
    const int m = static_cast<int>(std::trunc(len));
    return m > argc ? m : 0;
}

}  // namespace

int JS_Call(KXObjectBase* thisObject, KXValue* result, KXObjectBase* function, int argc, KXValue* args) {
    if (!function || function->m_objectKind != OBJECT_KIND_FUNCTION) return 1;
    auto* f = static_cast<CScriptRef*>(function);
    KXObjectBase* self = thisObject;
    if (KXValue_Kind(&f->m_boundThis) == VALUE_OBJECT && f->m_boundThis.pObj) self = f->m_boundThis.pObj;
    if (argc < 0 || !args) argc = 0;
    KXValue scratch;
    KXValue_SetUndefined(&scratch);
    KXValue* out = result ? result : &scratch;
    // The interpreter carries any object as self in its instance slot; it
    // checks the object's kind before it touches instance fields.
    auto* instance = reinterpret_cast<CInstance*>(self);

    CCode* code = f->m_pCode;
    // Only a bound function (which always holds a bound this) has bound
    // arguments.
    const bool boundFunction = KXValue_Kind(&f->m_boundThis) == VALUE_OBJECT;
    int boundCount = 0;
    const KXValue* bound = boundFunction ? JS_BoundArguments(function, &boundCount) : nullptr;
    if (!code) {
        if (f->m_pNativeHandler) {
            CallArguments call(bound, boundCount, argc, args, 0);
            RootScope root(self);
            f->m_pNativeHandler(out, instance, instance, call.argc, call.args);
        }
    } else {
        // Code that keeps its Locals object or makes an Arguments object
        // leaves it to the collector; any other call frees it on return.
        const bool callOwnsLocals = (code->codeFlags & (kCodeFlagArgumentsObject | kCodeFlagKeepLocals)) == 0;
        if (callOwnsLocals && (code->codeFlags & kCodeFlagNoLocals) == 0 && g_IsObjectModel) {
            // Locals made only if the code asks for them (a compare
            // function of sort, a map or filter callback commonly reads
            // its arguments alone).
            KXObjectBase* const scope = KXValue_Kind(&f->m_scope) == VALUE_OBJECT ? f->m_scope.pObj : nullptr;
            // A function with code that is not bound has the "length" its
            // code's argument count gave it, which nothing can change (not
            // writable, not configurable).
            const int length =
                boundFunction ? DeclaredLength(function, argc + boundCount) : static_cast<int>(code->argCount & 0x1FFF);
            RootScope root(self);
            if (boundCount == 0 && argc >= length) {
                // (the call's own arguments as they are: nothing to lay out)
                VM_ExecInScope(code, instance, out, scope, argc, args);
            } else {
                CallArguments call(bound, boundCount, argc, args, length);
                VM_ExecInScope(code, instance, out, scope, call.argc, call.args);
            }
            if (!result) KXValue_Free(&scratch);
            return JS_IsUnwinding() ? 2 : 0;
        }
        KXObjectBase* locals = nullptr;
        if ((code->codeFlags & kCodeFlagNoLocals) == 0) {
            locals = callOwnsLocals ? VM_CreateFrameLocals(static_cast<int>(code->localsCount))
                                    : VM_CreateLocals(static_cast<int>(code->localsCount));
            if (locals && KXValue_Kind(&f->m_scope) == VALUE_OBJECT) locals->SetParentScope(f->m_scope.pObj);
        }
        CallArguments call(bound, boundCount, argc, args, DeclaredLength(function, argc + boundCount));
        KXObjectBase* arguments = nullptr;
        if (code->codeFlags & kCodeFlagArgumentsObject) {
            if (locals) GCRootPush(locals);
            arguments = JS_MakeArgumentsObject(function, call.argc, call.args);
            if (locals) GCRootPop();
        }
        {
            RootScope root(self);
            VM_Exec(code, instance, instance, out, locals, call.argc, call.args, 0, arguments);
        }
        // A Locals object nothing can reach after the call goes at once
        // (VM_FreeLocals leaves one that a closure took to the collector).
        if (locals && callOwnsLocals) VM_FreeLocals(locals);
    }
    if (!result) KXValue_Free(&scratch);
    return JS_IsUnwinding() ? 2 : 0;
}

JSRepeatedCall::JSRepeatedCall(KXObjectBase* thisObject, KXObjectBase* function, int argc)
    : this_(thisObject), keepThis_(thisObject), function_(function), argc_(std::max(argc, 0)) {
    if (!RunInPlace()) UseJSCall();
}

bool JSRepeatedCall::RunInPlace() {
    if (!g_IsObjectModel || !function_ || function_->m_objectKind != OBJECT_KIND_FUNCTION) return false;
    auto* f = static_cast<CScriptRef*>(function_);
    CCode* code = f->m_pCode;
    // As JS_Call's own-scope case: a function that is not bound, whose code
    // neither keeps its Locals object nor makes an Arguments object. Its
    // "length" is its code's argument count (nothing can change it).
    if (!code || KXValue_Kind(&f->m_boundThis) == VALUE_OBJECT) return false;
    if ((code->codeFlags & (kCodeFlagArgumentsObject | kCodeFlagKeepLocals)) != 0) return false;
    const int length = static_cast<int>(code->argCount & 0x1FFF);
    KXObjectBase* const scope = KXValue_Kind(&f->m_scope) == VALUE_OBJECT ? f->m_scope.pObj : nullptr;
    const int total = std::max(argc_, length);
    run_.emplace(code, reinterpret_cast<CInstance*>(this_), scope, total);
    if (!run_->Ready()) {
        run_.reset();
        return false;
    }
    padding_ = total - argc_;
    return true;
}

void JSRepeatedCall::UseJSCall() {
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    own_.assign(static_cast<size_t>(argc_), undefined);
}

int JSRepeatedCall::CallThrough(KXValue* result) {
    const int status = JS_Call(this_, result, function_, argc_, own_.data());
    for (int i = 0; i < argc_; ++i) KXValue_Free(&own_[i]);
    return status;
}

void JSRepeatedCall::PadArguments() {
    KXValue* args = run_->Args();
    for (int i = argc_; i < argc_ + padding_; ++i) KXValue_SetUndefined(&args[i]);
}
