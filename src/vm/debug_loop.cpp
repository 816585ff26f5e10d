// The debugger's run loop: every word is dispatched through the opcode
// table (breakpoints patch code words in place), step requests stop before
// the first instruction of another line, and the debugger is served while
// the game runs. It is also the loop of a profiled frame: the run, every
// script frame and every built-in call are timed, so the fast loop never
// tests for profiling.
#include "platform/console.h"
#include "platform/profile_hooks.h"
#include "vm/builtin_registry.h"
#include "vm/breakpoints.h"
#include "vm/call_stack.h"
#include "vm/run_loops.h"
#include "vm/vm_internal.h"

StepRequest g_StepRequest;
DebugExpressionStrings g_DebugExpressionStrings;
uint32_t g_DebugInstructionCounter = 0;
DebugLoopHooks& DebugLoop_Hooks() {
    static DebugLoopHooks hooks;
    return hooks;
}

namespace {

// Whether the step request stops before the instruction at ctx->pc.
bool StepStops(VMExecContext* ctx) {
    StepRequest& step = g_StepRequest;
    if (step.mode < 0 || ctx->SourceText() == nullptr || ctx->SourceText()[0] == '\0') return false;
    int line = CallStack_PlaceOf(ctx->Name(), ctx->LineTable(), ctx->SourceText(), ctx->pc).line;
    if (ctx->SourceText() == step.startSource && line == step.startLine) return false;
    int depth = 0;
    for (VMExecContext* c = ctx; c; c = c->outer) depth += 1 + c->frameCount;
    if (step.mode == 0) return true;
    if (step.mode == 2) return depth <= step.startDepth && ctx->SourceText() != step.startSource;
    return depth <= step.startDepth;
}

void ServeDebugger() {
    DebugLoopHooks& h = DebugLoop_Hooks();
    if (h.gameRunning && !h.gameRunning()) return;
    if (++g_DebugInstructionCounter <= 20000) return;
    g_DebugInstructionCounter = 0;
    if (h.timeMicros && h.lastServiced && h.debugUpdate && h.timeMicros() - *h.lastServiced > 500000) h.debugUpdate();
}

// The built-in a call instruction runs, or -1 for any other instruction.
int32_t CalledBuiltin(uint32_t word, const uint8_t* at, const VMExecContext* ctx) {
    if (vmop::DispatchOf(word) != vmop::kCall || vmop::Type1Of(word) != vmop::kTypeInt32) return -1;
    if (static_cast<size_t>(at - ctx->CodeBytes()) + 8 > ctx->CodeLength()) return -1;
    const int32_t id = Load<int32_t>(at + 4);
    // script_execute (499999) is a script call: its frame opens its own scope.
    if (id >= 0 && id < kScriptFunctionBase) return id;
    return -1;
}

// Profiler scopes of one run: the run itself and each script frame it
// opened. Frames that closed (a return, or an exception or error that cut
// several at once) close their scopes; whatever is still open when the run
// ends closes with it.
struct ProfiledRun {
    int32_t open = 0;
    int32_t frames = 0;

    void Start(const VMExecContext* ctx) {
        Profile_Hooks().begin(kProfileCode, ctx->Code() ? ctx->Code()->index : -1);
        open = 1;
        frames = ctx->frameCount;
    }
    void Follow(const VMExecContext* ctx) {
        for (; frames < ctx->frameCount; ++frames, ++open)
            Profile_Hooks().begin(kProfileCode, ctx->Code() ? ctx->Code()->index : -1);
        for (; frames > ctx->frameCount; --frames) {
            if (open <= 1) continue;
            Profile_Hooks().end();
            --open;
        }
    }
    void Finish() {
        for (; open > 0; --open) Profile_Hooks().end();
    }
};

}  // namespace

// The decoding loop used while a debugger is attached: breakpoints patch code
// words in place, so every word is dispatched through the opcode table.
void vmloop::RunLoopDebug(VMExecContext* ctx, KXValue* result, bool freeOwnedLocals) {
    uint8_t* sp = ctx->frameHeader;
    g_CurrentContext = ctx;
    const bool profiled = Profiler_IsOn && Profile_Hooks().begin != nullptr;
    ProfiledRun run;
    if (profiled) run.Start(ctx);
    for (;;) {
        // A last word cut short by the code's end is no instruction: the
        // decoder counts none there and the other loop ends at it.
        while (ctx->pc + 4 <= ctx->CodeLength()) {
            const uint32_t pc = ctx->pc;
            ctx->currentPc = pc;
            const uint8_t* at = ctx->CodeBytes() + pc;
            uint32_t word = Load<uint32_t>(at);
            if (g_DebuggerConnected) {
                ServeDebugger();
                if (StepStops(ctx)) {
                    // Stop here this once: a break with immediate 0 runs the
                    // instruction after the debugger resumes.
                    word = kStepStopWord;
                    g_StepRequest.mode = -1;
                }
            }
            ctx->pc = pc + 4 + vmloop::OperandBytes(word);
            const int32_t builtin = profiled ? CalledBuiltin(word, at, ctx) : -1;
            if (builtin >= 0) Profile_Hooks().begin(kProfileBuiltin, builtin);
            const VMHandler handler = ctx->codeBuffer->stackChecked ? VM_DoChecked : VM_VouchedHandlerAt(ctx, pc, word);
            sp = handler(word, sp, reinterpret_cast<const uint32_t*>(at + 4), ctx);
            g_CurrentContext = ctx;
            if (builtin >= 0) Profile_Hooks().end();
            if (profiled) run.Follow(ctx);
            if (g_ScriptException.pending && !vmloop::HandleException(sp, ctx)) goto finished;
        }
        if (!vmloop::ReturnFromRunOff(sp, ctx)) break;
        if (profiled) run.Follow(ctx);
    }
finished:
    if (profiled) run.Finish();
    (void)result;
    ctx->sp = sp;
    if (freeOwnedLocals && ctx->localsMode == VMLocalsMode::Owned && ctx->locals) {
        VM_FreeLocals(ctx->locals);
        ctx->locals = nullptr;
    }
}
