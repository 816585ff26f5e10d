// Try records, throw, dispatch to the handler and the uncaught report.
#include "object_runtime/js_exception.h"

#include <climits>
#include <new>
#include <string>

#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "values/gc.h"
#include "values/getters.h"
#include "values/object_base.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"
#include "vm/stack_check.h"
#include "vm/vm.h"

namespace {

struct ExceptionState {
    KXValue pending;
    bool pendingFlag = false;
    // The call frame whose finally block the last dispatch entered (null
    // when it entered a catch block). Only that block's finish hands the
    // exception on: a finally block run on the normal path while a caught
    // exception is still pending (one in a function called from a catch
    // block) must not throw it again.
    VMExecContext* finallyContext = nullptr;
    uint8_t* finallyFrame = nullptr;
    ExceptionState() { KXValue_SetUndefined(&pending); }
};

ExceptionState& X() {
    static ExceptionState state;
    return state;
}

VMFrameHeader* CurrentFrame(VMExecContext* ctx) {
    return ctx ? reinterpret_cast<VMFrameHeader*>(ctx->frameHeader) : nullptr;
}

// The pending value keeps an object alive whatever else refers to it.
void SetPending(const KXValue* value) {
    ExceptionState& x = X();
    if (KXValue_Kind(&x.pending) == VALUE_OBJECT && x.pending.pObj) GC_RemoveRoot(x.pending.pObj);
    KXValue_Free(&x.pending);
    KXValue_CopyInto(&x.pending, value);
    if (KXValue_Kind(&x.pending) == VALUE_OBJECT && x.pending.pObj) GC_AddRoot(x.pending.pObj);
}

// Hands the pending value to the interpreter's record: the handling run
// loop cuts its stack back to position, pushes the value there and goes on
// at the handler with the try block's self and other (record; none when no
// context takes the exception).
void StartUnwinding(VMExecContext* handler, uint8_t* position, const JSTryRecord* record = nullptr) {
    ScriptExceptionRecord& r = g_ScriptException;
    KXValue_Free(&r.value);
    KXValue_CopyInto(&r.value, &X().pending);
    r.catchContext = handler;
    r.catchSp = position;
    r.restoresSelf = record != nullptr;
    r.catchSelf = record ? record->self : nullptr;
    r.catchOther = record ? record->other : nullptr;
    r.pending = true;
}

// Where a try block's handler goes on in ctx's current frame: the stack
// position its hook recorded, or the frame's own header when that does not
// lie inside the frame's block.
uint8_t* LandingPosition(const VMExecContext* ctx, const JSTryRecord* record) {
    uint8_t* const header = ctx->frameHeader;
    const int64_t room = header - ctx->stackBlock;
    return record->stackDepth >= 0 && record->stackDepth <= room ? header - record->stackDepth : header;
}

// The stack position of a try hook's call once its arguments are gone
// (the interpreter keeps the call's stack pointer in the context before a
// built-in runs), as a distance below the frame header: where the try
// block begins. Checked where it is used (LandingPosition): a hook runs
// far more often than a throw.
int32_t HookDepth(const VMExecContext* ctx, int argc) {
    const int64_t depth = (reinterpret_cast<intptr_t>(ctx->frameHeader) - reinterpret_cast<intptr_t>(ctx->sp)) -
                          16 * static_cast<int64_t>(argc);
    return depth >= 0 && depth <= INT32_MAX ? static_cast<int32_t>(depth) : -1;
}

// The text of a thrown value whose own text could not be made (its
// toString threw or gave no text): the class form of Object.prototype's
// toString, which runs no script.
std::string FallbackText(const KXValue* value) {
    const KXObjectBase* object = KXValue_Kind(value) == VALUE_OBJECT ? value->pObj : nullptr;
    const char* className = object && object->m_pClassName ? object->m_pClassName : "Object";
    return std::string("[object ") + className + "]";
}

// The report of an exception no handler takes. Its text is made first (a
// toString method may run script code, which may throw in turn and so
// replace the pending value: the value thrown first is kept for the
// report); then every run loop is told to end (no context takes the
// exception), so no code runs on over the frames the search has left.
void ReportUncaught() {
    static bool reporting = false;
    static bool textThrew = false;
    ExceptionState& x = X();
    // An exception thrown by the toString of a value being reported finds no
    // handler either: the report being made speaks for both (without the
    // text that toString did not give).
    if (reporting) {
        textThrew = true;
        if (g_CurrentContext) StartUnwinding(nullptr, nullptr);
        return;
    }
    KXValue thrown;
    KXValue_CopyInto(&thrown, &x.pending);
    KXObjectBase* kept = KXValue_Kind(&thrown) == VALUE_OBJECT ? thrown.pObj : nullptr;
    if (kept) GC_AddRoot(kept);
    KXValue text;
    KXValue_SetUndefined(&text);
    reporting = true;
    textThrew = false;
    const bool made = JS_ToString(&text, &thrown) == JS_OK && !textThrew && KXValue_Kind(&text) == VALUE_STRING;
    reporting = false;
    const char* s = made ? KXValue_GetString(&text) : nullptr;
    const std::string message = made ? (s ? s : "") : FallbackText(&thrown);
    KXValue_Free(&text);
    // With script running, its runs unwind (the outermost one ends the
    // unwinding); with none, there is nothing to unwind.
    if (g_CurrentContext) StartUnwinding(nullptr, nullptr);
    std::string stack = "NO CALLSTACK";
    if (kept && kept->HasVariable("callstack")) {
        const KXValue* c = kept->FindValue("callstack");
        const char* cs = c ? KXValue_GetString(c) : nullptr;
        stack = cs ? cs : "";
    }
    if (kept) GC_RemoveRoot(kept);
    KXValue_Free(&thrown);
    Error_Fatal("Unable to find a handler for exception %s\n%s\n", message.c_str(), stack.c_str());
}

}  // namespace

// ---- try records ------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_TryHook) {
    VMExecContext* ctx = g_CurrentContext;
    VMFrameHeader* frame = CurrentFrame(ctx);
    if (!frame) return;
    auto* record = new (std::nothrow) JSTryRecord{
        static_cast<JSTryRecord*>(VM_FrameTryRecord(*frame)), -1, -1, HookDepth(ctx, argc), ctx->self, ctx->other};
    if (!record) return;
    record->catchOffset = argc > 0 ? KXGI32(args, 0) : -1;
    record->finallyOffset = argc > 1 ? KXGI32(args, 1) : -1;
    VM_SetFrameTryRecord(*frame, record);
}

BUILTIN_FUNCTION(JS_TryUnhook) {
    VMFrameHeader* frame = CurrentFrame(g_CurrentContext);
    if (!frame || !VM_FrameTryRecord(*frame)) return;
    auto* head = static_cast<JSTryRecord*>(VM_FrameTryRecord(*frame));
    VM_SetFrameTryRecord(*frame, head->next);
    delete head;
}

void JS_FreeTryRecords(void* records) {
    auto* r = static_cast<JSTryRecord*>(records);
    while (r) {
        JSTryRecord* next = r->next;
        delete r;
        r = next;
    }
}

// ---- throw and dispatch ---------------------------------------------------------------------

void JS_ThrowValue(const KXValue* value) {
    SetPending(value);
    X().pendingFlag = true;
    JS_DispatchException();
}

BUILTIN_FUNCTION(JS_Throw) {
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    JS_ThrowValue(argc > 0 ? &args[0] : &undefined);
}

void JS_DispatchException() {
    for (VMExecContext* ctx = g_CurrentContext; ctx; ctx = ctx->outer) {
        VMFrameHeader* frame = CurrentFrame(ctx);
        // Script calls without a try block are left on the way out.
        while (ctx->frameCount > 0 && frame && !VM_FrameTryRecord(*frame)) {
            VM_UnwindFrame(ctx);
            // The caller's place is its call (the word before its return address).
            ctx->currentPc = ctx->pc >= 4 ? ctx->pc - 4 : 0;
            frame = CurrentFrame(ctx);
        }
        if (!frame || !VM_FrameTryRecord(*frame)) continue;
        const JSTryRecord* record = static_cast<const JSTryRecord*>(VM_FrameTryRecord(*frame));
        const int32_t target = record->catchOffset != -1 ? record->catchOffset : record->finallyOffset;
        if (target < 0) continue;
        uint32_t pc = static_cast<uint32_t>(target);
        if (pc > ctx->CodeLength()) pc = ctx->CodeLength();
        // This run goes on from its catch: what it closed on the way and
        // what the catching frame held are released at the landing.
        VM_CatchIn(ctx);
        ctx->pc = pc;
        ctx->nextIndex = ctx->Offsets() ? ctx->Offsets()[pc / 4] : 0;
        const bool toFinally = record->catchOffset == -1;
        X().finallyContext = toFinally ? ctx : nullptr;
        X().finallyFrame = toFinally ? ctx->frameHeader : nullptr;
        StartUnwinding(ctx, LandingPosition(ctx, record), record);
        return;
    }
    X().finallyContext = nullptr;
    X().finallyFrame = nullptr;
    ReportUncaught();
}

bool JS_IsUnwinding() { return g_ScriptException.pending; }
bool JS_ExceptionPending() { return X().pendingFlag; }
const KXValue* JS_PendingException() { return &X().pending; }

BUILTIN_FUNCTION(JS_FinishCatch) {
    X().pendingFlag = false;
    X().finallyContext = nullptr;
    X().finallyFrame = nullptr;
    g_ScriptException.catchContext = nullptr;
}

BUILTIN_FUNCTION(JS_FinishFinally) {
    ExceptionState& x = X();
    if (!x.pendingFlag) return;
    // Only the finally block that the dispatch entered hands its exception
    // on outward once it is done; one reached on the normal path does not.
    VMExecContext* ctx = g_CurrentContext;
    if (!ctx || x.finallyContext != ctx || x.finallyFrame != ctx->frameHeader) return;
    x.finallyContext = nullptr;
    x.finallyFrame = nullptr;
    JS_DispatchException();
    SetResultCopy(result, &X().pending);
}

BUILTIN_FUNCTION(JS_ThrowerHandler) { JS_ThrowTypeError("NoMessage"); }

void JS_ResetExceptions() {
    ExceptionState& x = X();
    if (KXValue_Kind(&x.pending) == VALUE_OBJECT && x.pending.pObj) GC_RemoveRoot(x.pending.pObj);
    KXValue_Free(&x.pending);
    x.pendingFlag = false;
    x.finallyContext = nullptr;
    x.finallyFrame = nullptr;
}
