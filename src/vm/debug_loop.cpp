// The debugger's run loop: every word is dispatched through the opcode
// table (breakpoints patch code words in place), step requests stop before
// the first instruction of another line, and the debugger is served while
// the game runs.
#include "platform/console.h"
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

}  // namespace

// The decoding loop used while a debugger is attached: breakpoints patch code
// words in place, so every word is dispatched through the opcode table.
void vmloop::RunLoopDebug(VMExecContext* ctx, KXValue* result, bool freeOwnedLocals) {
    int32_t savedArgc = g_CurrentArgc;
    uint8_t* sp = ctx->frameHeader;
    g_CurrentContext = ctx;
    for (;;) {
        while (ctx->pc < ctx->codeLength) {
            const uint32_t pc = ctx->pc;
            ctx->currentPc = pc;
            const uint8_t* at = ctx->codeBytes + pc;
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
            sp = g_OpcodeTable[vmop::DispatchOf(word)](word, sp, reinterpret_cast<const uint32_t*>(at + 4), ctx);
            g_CurrentContext = ctx;
            if (g_ScriptException.pending && !vmloop::HandleException(sp, ctx)) goto finished;
        }
        if (!vmloop::ReturnFromRunOff(sp, ctx)) break;
    }
finished:
    g_CurrentArgc = savedArgc;
    (void)result;
    ctx->sp = sp;
    if (freeOwnedLocals && ctx->localsBorrowed == 0 && ctx->locals) {
        VM_FreeLocals(ctx->locals);
        ctx->locals = nullptr;
    }
}
