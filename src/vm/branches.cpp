// Branches, popz, break and the breakpoint table.
#include <cstring>

#include "platform/window.h"
#include "values/gc.h"
#include "values/instance.h"
#include "vm/breakpoints.h"
#include "vm/stack_check.h"
#include "vm/vm_hosts.h"
#include "vm/errors.h"
#include "vm/string_handles.h"
#include "vm/vm_internal.h"

using namespace vmop;

uint32_t g_BranchCounter = 0;
bool g_BreakpointRearmSuspended = false;

namespace {

BreakpointEntry g_table[kBreakpointCount + 1];
BreakpointHooks g_hooks;

inline uint8_t* Jump(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    int32_t words = BranchWordsOf(word);
    VM_JumpTo(ctx, ctx->currentPc + static_cast<uint32_t>(words * 4));
    // Backward jumps are where code can run again: keep room for another pass.
    if (words <= 0) sp = VM_CheckRoom(sp, ctx);
    return sp;
}

// A collection while code runs (GC_CollectWhileRunning) is made only where
// the collector can find everything script code holds: every frame of the
// run is known to the last item (VM_GatherRunningRoots), wherever the loop
// is, in an event or in a script or function it called; and so is every
// run under it, each started by native code that holds nothing a
// collection would not find (VMNativeHoldsRooted). Under any other native
// code no collection is made.
void CollectAtBranch(const uint8_t* sp, const VMExecContext* ctx) {
    // Kept between collections: a collection is due every sixteen thousand
    // objects or so, and the frames of a deep loop hold much the same.
    static VMRunningRoots roots;
    roots.objects.clear();
    roots.values.clear();
    if (!VM_GatherRunningRoots(ctx, sp, roots)) return;
    GC_CollectWhileRunning({roots.objects.data(), static_cast<int>(roots.objects.size()), roots.values.data(),
                            static_cast<int>(roots.values.size())});
}

// True when the run was ended here (the branch must not jump). Every 4096th
// branch is counted here (the run loop's own branches hand it over), with
// sp the stack once the branch has taken its operand.
inline bool CountBranch(const uint8_t* sp, const VMExecContext* ctx) {
    if ((++g_BranchCounter & kBranchCheckMask) != 0) return false;
    if (GC_YoungCollectionDue()) CollectAtBranch(sp, ctx);
    PumpWindowMessages();
    auto check = VM_WorldHost().longRunCheck;
    return check != nullptr && check();
}

}  // namespace

BreakpointHooks& Breakpoint_Hooks() { return g_hooks; }

VM_HANDLER(DoBranch) {
    (void)operand;
    if (CountBranch(sp, ctx)) return sp;
    return Jump(word, sp, ctx);
}

VM_HANDLER(DoBranchTrue) {
    (void)operand;
    const bool ended = CountBranch(sp + 4, ctx);
    int32_t v = Load<int32_t>(sp);
    sp += 4;
    return v != 0 && !ended ? Jump(word, sp, ctx) : sp;
}

VM_HANDLER(DoBranchFalse) {
    (void)operand;
    const bool ended = CountBranch(sp + 4, ctx);
    int32_t v = Load<int32_t>(sp);
    sp += 4;
    return v == 0 && !ended ? Jump(word, sp, ctx) : sp;
}

VM_HANDLER(DoPopNull) {
    if (OpcodeOf(word) == kOpBreak) return DoBreak(word, sp, operand, ctx, true);
    switch (Type1Of(word)) {
        case kTypeDouble:
        case kTypeInt64:
            return sp + 8;
        case kTypeFloat:
        case kTypeInt32:
        case kTypeBool:
            return sp + 4;
        case kTypeVariable: {
            KXValue v = LoadValue(sp);
            if (KXValue_Kind(&v) == VALUE_UNSET) {
                if (VM_ObjectRuntimeHost().throwReferenceError) {
                    VM_ObjectRuntimeHost().throwReferenceError("DoPopNull : Could not find variable");
                    return sp + 16;
                }
            }
            ReleaseStackValue(sp);
            return sp + 16;
        }
        case kTypeString:
            vmstr::Release(Load<uint32_t>(sp));
            return sp + 4;
        default:
            return sp;
    }
}

uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx, bool advanced) {
    (void)operand;
    const uint32_t code = Imm16Of(word);
    if (code == 0xFFFF) {
        int32_t index = Load<int32_t>(sp);
        if (index < 0)
            VM_ReportError(ctx, "Array index must be positive");
        else if (index >= 32000)
            VM_ReportError(ctx, "Array index must be < %d", 32000);
        return sp;
    }
    if (code != 0) return sp;
    bool hit = true;
    uint32_t breakPc = advanced ? ctx->currentPc : ctx->pc - 4;
    auto* address = reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(ctx->CodeBytes()) + breakPc);
    if (g_hooks.isVersion2 && g_hooks.isVersion2()) {
        BreakpointEntry* entry = Debug_FindBreakpoint(address);
        if (entry && entry->conditionCode && g_hooks.evaluateCondition) {
            double result = 0;
            if (g_hooks.evaluateCondition(entry->conditionCode, entry->conditionSize, &result)) hit = result > 0.5;
            Error_State().instructionError = false;
        }
    }
    if (hit && g_hooks.setProfilerSuspended) g_hooks.setProfilerSuspended(true);
    if (advanced) ctx->pc = breakPc;
    Breakpoint_RestoreAll();
    if (hit && g_DebuggerConnected && g_hooks.waitWhilePaused) g_hooks.waitWhilePaused();
    // Run the instruction the break stood in for.
    const uint8_t* at = ctx->CodeBytes() + ctx->pc;
    uint32_t saved = Load<uint32_t>(at);
    ctx->currentPc = ctx->pc;
    ctx->pc += InstructionSize(saved);
    g_CurrentContext = ctx;
    if (DispatchOf(saved) != kBreak)
        sp = VM_VouchedHandlerAt(ctx, ctx->currentPc, saved)(saved, sp, reinterpret_cast<const uint32_t*>(at + 4), ctx);
    g_CurrentContext = ctx;
    Debug_ReinsertBreakpoints();
    return sp;
}

// ---- breakpoint table ----------------------------------------------------------------

void Breakpoint_ResetTable() {
    for (BreakpointEntry& e : g_table) e = BreakpointEntry{0, nullptr, 0, nullptr};
}

void Debug_ClearBreakpoints() { Breakpoint_ResetTable(); }

BreakpointEntry* Debug_FindBreakpoint(uint32_t* address) {
    for (int i = 0; i < kBreakpointCount; ++i)
        if (g_table[i].address == address) return &g_table[i];
    return nullptr;
}

void Debug_AddBreakpoint(uint32_t* address, int conditionSize, void* conditionCode) {
    if (address == nullptr || Debug_FindBreakpoint(address)) return;
    for (int i = 0; i < kBreakpointCount; ++i) {
        if (g_table[i].address == nullptr) {
            uint32_t word;
            std::memcpy(&word, address, 4);
            g_table[i] = BreakpointEntry{word, address, conditionSize, conditionCode};
            return;
        }
    }
}

void Breakpoint_Remove(uint32_t* address) {
    if (BreakpointEntry* e = Debug_FindBreakpoint(address)) *e = BreakpointEntry{0, nullptr, 0, nullptr};
}

void Breakpoint_RestoreAll() {
    for (int i = 0; i < kBreakpointCount; ++i)
        if (g_table[i].address) std::memcpy(g_table[i].address, &g_table[i].savedWord, 4);
}

void Debug_ReinsertBreakpoints() {
    if (g_BreakpointRearmSuspended) return;
    for (int i = 0; i < kBreakpointCount; ++i)
        if (g_table[i].address) std::memcpy(g_table[i].address, &kBreakpointWord, 4);
}
