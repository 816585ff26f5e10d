// What the run loop and the debug loop share: operand sizes, the landing
// of script exceptions and the return of scripts that run off their end,
// and the VM stack's blocks and native-depth guard (vm_stack.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vm/frames.h"
#include "vm/stack_check.h"
#include "vm/vm_internal.h"

namespace vmloop {

// Operand sizes of the 16 type codes, from the instruction set's own rule.
inline constexpr auto kOperandSizes = [] {
    std::array<uint8_t, 16> sizes{};
    for (uint32_t type = 0; type < 16; ++type) sizes[type] = static_cast<uint8_t>(vmop::OperandSize(type));
    return sizes;
}();

inline uint32_t OperandBytes(uint32_t word) {
    // Zero unless bit 30 is set.
    return (word & vmop::kHasOperandBit) ? kOperandSizes[(word >> 16) & 15] : 0;
}

// After every instruction: a pending script exception either lands in this
// context (continue at the catch) or ends this loop (another context catches).
// Returns false when the loop must end.
// The landing cuts the stack back to where the try block began (the
// release of what lies above may move that to the frame's top when the try
// block's place is gone: then self and other stay as they are) and goes on
// with the try block's self and other.
inline bool HandleException(uint8_t*& sp, VMExecContext* ctx) {
    if (g_ScriptException.catchContext != ctx) return false;
    VM_CheckLanding(ctx, sp);
    sp = g_ScriptException.catchSp - 16;
    StoreValue(sp, g_ScriptException.value);
    KXValue_SetUndefined(&g_ScriptException.value);
    g_ScriptException.pending = false;
    if (g_ScriptException.restoresSelf) {
        ctx->self = g_ScriptException.catchSelf;
        ctx->other = g_ScriptException.catchOther;
        g_ScriptException.restoresSelf = false;
    }
    sp = VM_CheckRoom(sp, ctx);
    return true;
}

// A called script that ran off its end returns real 0 to its caller;
// false when the outermost code ended.
inline bool ReturnFromRunOff(uint8_t*& sp, VMExecContext* ctx) {
    if (ctx->frameCount <= 0) return false;
    VM_ReleaseFrameEnd(ctx, sp);
    KXValue zero;
    KXValue_SetReal(&zero, 0.0);
    const KXValue returned = VM_FrameResult(ctx, zero);
    sp = VM_PopFrame(sp, ctx);
    sp -= 16;
    StoreValue(sp, returned);
    return true;
}

// ---- VM stack blocks (vm_stack.cpp) -------------------------------------------
// Every run of an event takes a block and gives it back, so the blocks
// given back last are handed out again first, inline, without the pool.
inline constexpr size_t kPoolBlockSize = 32768;
inline constexpr size_t kRecentBlocks = 8;
extern uint8_t* g_recentBlocks[kRecentBlocks];
extern size_t g_recentCount;
uint8_t* TakeBlockSlow(size_t need, size_t* size, bool* fromPool);
void FreeBlockSlow(uint8_t* block, bool fromPool);

// A block of at least need bytes: a pooled 32 KiB block when it fits, else
// a cleared heap block; null when memory runs out. *size is its size.
inline uint8_t* TakeBlock(size_t need, size_t* size, bool* fromPool) {
    if (__builtin_expect(need <= kPoolBlockSize && g_recentCount > 0, 1)) {
        *size = kPoolBlockSize;
        *fromPool = true;
        return g_recentBlocks[--g_recentCount];
    }
    return TakeBlockSlow(need, size, fromPool);
}
inline void FreeBlock(uint8_t* block, bool fromPool) {
    if (__builtin_expect(fromPool && g_recentCount < kRecentBlocks, 1))
        g_recentBlocks[g_recentCount++] = block;
    else
        FreeBlockSlow(block, fromPool);
}

// ---- native stack overflow (vm_stack.cpp) -------------------------------------
// Script code that calls native code that runs script code again nests
// VM_Exec on the native stack. The depth check reports the overflow (false)
// before the native stack runs out; a SIGSEGV handler on its own stack
// catches what the depth cannot (deep native recursion below a built-in).
inline constexpr int kMaxNativeDepth = 400;
extern int g_nativeDepth;
extern const char* g_overflowName;
// The native stack's top as the first run marked it (0 before that run,
// which installs the overflow handler).
extern uintptr_t g_stackHigh;
// The lowest frame address at which the thread that marked g_stackHigh
// may nest another run: its stack's limit less room for that run, the
// built-in that nests it and the report. The depth alone does not bound
// the stack where frames are large (a sanitized build's run loop takes
// tens of kilobytes), so both are checked.
extern uintptr_t g_stackFloor;
bool CheckNativeDepthSlow(const char* name);
inline bool CheckNativeDepth(const char* name) {
    const uintptr_t frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const bool room = g_stackHigh != 0 && g_nativeDepth < kMaxNativeDepth && frame > g_stackFloor;
    if (__builtin_expect(room, 1)) return true;
    return CheckNativeDepthSlow(name);
}
// A run of the named code nests one deeper; returns the outer run's name
// for LeaveNative (the overflow report names the innermost code).
inline const char* EnterNative(const char* name) {
    ++g_nativeDepth;
    const char* const outer = g_overflowName;
    g_overflowName = name;
    return outer;
}
inline void LeaveNative(const char* outerName) {
    g_overflowName = outerName;
    --g_nativeDepth;
}

// The debugger's loop (debug_loop.cpp): dispatches every word through the
// opcode table, so breakpoints patched into the code stop it.
void RunLoopDebug(VMExecContext* ctx, KXValue* result, bool freeOwnedLocals);

}  // namespace vmloop
