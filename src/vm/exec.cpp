// VM_Exec, the two run loops, the stack-block pool and stack growth.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "values/object_base.h"
#include "vm/vm_hosts.h"
#include "vm/breakpoints.h"
#include "vm/call_stack.h"
#include "platform/console.h"
#include "platform/memory_manager.h"
#include "vm/errors.h"
#include "vm/typed_operands.h"
#include "vm/vm_internal.h"

VMExecContext* g_CurrentContext = nullptr;
KXValue* g_CurrentArgs = nullptr;
int32_t g_CurrentArgc = 0;
double g_MathEpsilon = 0.00001;
bool g_VMTrace = false;
bool g_VMBadRefsIgnore = false;
bool g_DebuggerConnected = false;
ScriptExceptionRecord g_ScriptException;

int VM_StackItemSize(int type) {
    return (type >= 0 && type <= 6) ? static_cast<int>(vmop::StackItemSize(static_cast<uint32_t>(type))) : 0;
}

namespace {

// ---- stack-block pool ---------------------------------------------------------
// 32 KiB blocks cut from 1 MiB pages; pages live until the process ends.
constexpr size_t kBlockSize = 32768;
constexpr size_t kPageSize = 1048576;

struct BlockPool {
    std::vector<uint8_t*> pages;
    std::vector<uint8_t*> freeBlocks;

    uint8_t* Take() {
        if (freeBlocks.empty()) {
            auto* page = static_cast<uint8_t*>(std::malloc(kPageSize + kBlockSize + 8));
            if (page == nullptr) return nullptr;
            std::memset(page + 8, 0x78, kPageSize + kBlockSize);
            pages.push_back(page);
            uintptr_t first = (reinterpret_cast<uintptr_t>(page) + 8 + kBlockSize - 1) & ~(kBlockSize - 1);
            for (size_t i = 0; i < kPageSize / kBlockSize - 1; ++i)
                freeBlocks.push_back(reinterpret_cast<uint8_t*>(first + i * kBlockSize));
        }
        uint8_t* block = freeBlocks.back();
        freeBlocks.pop_back();
        return block;
    }
    bool Contains(const uint8_t* block) const {
        for (uint8_t* page : pages)
            if (block >= page && block < page + kPageSize + kBlockSize + 8) return true;
        return false;
    }
    void Give(uint8_t* block) { freeBlocks.push_back(block); }
};

// Never destroyed: pages stay reachable until the process ends.
BlockPool& Pool() {
    static BlockPool* pool = new BlockPool;
    return *pool;
}

void FreeBlock(uint8_t* block, bool fromPool) {
    if (fromPool)
        Pool().Give(block);
    else
        std::free(block);
}

// ---- native stack overflow ---------------------------------------------------------
// Script code that calls native code that runs script code again nests
// VM_Exec on the native stack. A depth guard reports the overflow before the
// native stack runs out; the SIGSEGV handler on its own signal stack catches
// what the guard cannot (deep native recursion below a built-in).
constexpr int kMaxNativeDepth = 400;
int g_nativeDepth = 0;
const char* g_overflowName = nullptr;
uintptr_t g_stackHigh = 0;

#ifndef DRAVIK_SANITIZE
size_t g_stackLimit = 8u << 20;

void OnSegv(int sig, siginfo_t* info, void*) {
    uintptr_t fault = reinterpret_cast<uintptr_t>(info->si_addr);
    bool nearStack = g_stackHigh && fault < g_stackHigh && g_stackHigh - fault < g_stackLimit + (1u << 20);
    if (nearStack) {
        const char* name = g_overflowName ? g_overflowName : "<unknown>";
        const char head[] = "ERROR!!! :: Stack overflow detected - ";
        ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
        ignored = write(STDERR_FILENO, name, std::strlen(name));
        ignored = write(STDERR_FILENO, "\n", 1);
        (void)ignored;
        _exit(1);
    }
    signal(sig, SIG_DFL);  // not ours: let the fault take its normal course
}
#endif

void InstallOverflowHandler() {
#ifndef DRAVIK_SANITIZE
    static bool installed = false;
    if (installed) return;
    installed = true;
    static std::vector<uint8_t> altStack(1 << 16);
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = OnSegv;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGSEGV, &sa, nullptr);
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) g_stackLimit = limit.rlim_cur;
#endif
}

inline uint32_t OperandBytes(uint32_t word) {
    // Operand sizes of the 16 type codes, zero unless bit 30 is set.
    static constexpr uint8_t kSizes[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    return (word & vmop::kHasOperandBit) ? kSizes[(word >> 16) & 15] : 0;
}

// After every instruction: a pending script exception either lands in this
// context (continue at the catch) or ends this loop (another context catches).
// Returns false when the loop must end.
bool HandleException(uint8_t*& sp, VMExecContext* ctx) {
    if (g_ScriptException.catchContext != ctx) return false;
    sp = g_ScriptException.catchSp - 16;
    StoreValue(sp, g_ScriptException.value);
    KXValue_SetUndefined(&g_ScriptException.value);
    g_ScriptException.pending = false;
    sp = VM_CheckRoom(sp, ctx);
    return true;
}

// A called script that ran off its end returns real 0 to its caller;
// false when the outermost code ended.
bool ReturnFromRunOff(uint8_t*& sp, VMExecContext* ctx) {
    if (ctx->frameCount <= 0) return false;
    sp = VM_PopFrame(sp, ctx);
    sp -= 16;
    StoreReal(sp, 0.0);
    return true;
}

// Comparison of two numbers the way the typed compare decides it.
inline bool DecideReal(uint32_t kind, double d) {
    const double eps = g_MathEpsilon;
    if (d != d) return false;
    switch (kind) {
        case vmop::kCmpLt:
            return d < -eps;
        case vmop::kCmpLe:
            return d <= eps;
        case vmop::kCmpEq:
            return -eps <= d && d <= eps;
        case vmop::kCmpNe:
            return d < -eps || d > eps;
        case vmop::kCmpGe:
            return d >= -eps;
        case vmop::kCmpGt:
            return d > eps;
        default:
            return false;
    }
}

inline bool IsPlainNumberKind(uint32_t kind) {
    const uint32_t k = kind & KIND_MASK;
    return k == VALUE_REAL || k == VALUE_BOOL || k == VALUE_INT32 || k == VALUE_INT64 || k == VALUE_UNDEFINED;
}

// The current frame's local slot array as the run loop sees it. Only
// handlers can make, grow or replace the locals, so the loop reloads this
// after each handler it calls. A slot outside the array (deferred locals,
// hash slots) sends the instruction to its handler.
struct LocalSlots {
    KXValue* slots = nullptr;
    uint32_t readable = 0;  // slots a push may read
    uint32_t writable = 0;  // slots a pop may write (the locals have slots)

    void Load(const VMExecContext* ctx) {
        const KXObjectBase* locals = ctx->localsBorrowed == 2 ? nullptr : ctx->locals;
        slots = locals ? locals->m_slots : nullptr;
        readable = slots && locals->m_capacity > 0 ? static_cast<uint32_t>(locals->m_capacity) : 0;
        writable = locals && locals->m_slotCount > 0 ? readable : 0;
    }
    static uint32_t SlotOf(uint32_t ref) {
        return (ref & vmop::kRefIdMask) - static_cast<uint32_t>(vmop::kFirstSlotVariableId);
    }
    // A plain number in the slot of a push, or null.
    const KXValue* ReadNumber(uint32_t ref) const {
        const uint32_t slot = SlotOf(ref);
        if (slot >= readable || !IsPlainNumberKind(slots[slot].kind)) return nullptr;
        return &slots[slot];
    }
    // A real in a slot (a decoded slot number), or null.
    const KXValue* ReadRealAt(uint32_t slot) const {
        return slot < readable && slots[slot].kind == VALUE_REAL ? &slots[slot] : nullptr;
    }
    // A string the slot alone holds (its text may grow in place), or null.
    const KXValue* ReadString(uint32_t ref) const {
        const uint32_t slot = SlotOf(ref);
        if (slot >= writable || KXValue_Kind(&slots[slot]) != VALUE_STRING) return nullptr;
        const RefCountedString* record = slots[slot].pRefString;
        if (record == nullptr || record->m_refCount.load(std::memory_order_acquire) != 1) return nullptr;
        return &slots[slot];
    }
    // The slot a plain number may be stored over without a release, or null.
    KXValue* WriteNumber(uint32_t ref) const { return WriteNumberAt(SlotOf(ref)); }
    KXValue* WriteNumberAt(uint32_t slot) const {
        if (slot >= writable || KXValue_NeedsRelease(&slots[slot])) return nullptr;
        return &slots[slot];
    }
};

// Argument n of the current call when it is a plain number, or null.
inline const KXValue* FastArg(uint32_t ref) {
    const int32_t n = static_cast<int32_t>(ref & 0xFF);
    if (n >= g_CurrentArgc || g_CurrentArgs == nullptr || !IsPlainNumberKind(g_CurrentArgs[n].kind)) return nullptr;
    return &g_CurrentArgs[n];
}
// Argument n (a decoded argument number) when it is a real, or null.
inline const KXValue* RealArg(uint32_t n) {
    if (static_cast<int32_t>(n) >= g_CurrentArgc || g_CurrentArgs == nullptr || g_CurrentArgs[n].kind != VALUE_REAL)
        return nullptr;
    return &g_CurrentArgs[n];
}

// The run loop keeps pc, instruction index and the code's tables in locals.
// The handler table stays the source of truth: the pre-decoder marks the
// instructions whose handler has a plain case (numbers in locals and
// arguments, real arithmetic and compares, branches) that this loop does
// itself. Everything else - every case that can report an error, allocate,
// run the collector or call - goes through the handler after the context's
// pc fields are written back, and the loop reloads them afterwards.
void RunLoop(VMExecContext* ctx, KXValue* result) {
    using namespace vmop;
    int32_t savedArgc = g_CurrentArgc;
    uint8_t* sp = ctx->frameHeader;
    g_CurrentContext = ctx;
    for (;;) {
        const uint8_t* code = ctx->codeBytes;
        uint32_t length = ctx->codeLength;
        const VMHandler* handlers = ctx->handlers;
        const int32_t* offsets = ctx->offsets;
        const uint8_t* fastOps = ctx->codeBuffer->fastOps.get();
        const VMFusedOperands* fused = ctx->codeBuffer->fused.get();
        LocalSlots locals;
        locals.Load(ctx);
        uint32_t pc = ctx->pc;
        int32_t index = offsets[pc / 4];
        while (pc < length) {
            const uint8_t* at = code + pc;
            const uint32_t word = Load<uint32_t>(at);
            uint8_t op = fastOps[index];
        dispatch:
            switch (op) {
                case kFuseLocalImmArith: {
                    // push.v a; push int k; add/sub.i.v; pop.v.v b
                    const VMFusedOperands& f = fused[index];
                    const KXValue* a = locals.ReadRealAt(f.first);
                    KXValue* b = locals.WriteNumberAt(f.second);
                    if (a && b) {
                        const double k = f.k;
                        StoreReal(reinterpret_cast<uint8_t*>(b), f.subtract ? a->val - k : a->val + k);
                        pc += f.bytes;
                        index += 4;
                        continue;
                    }
                    op = kFastPushLocal;
                    goto dispatch;
                }
                case kFuseLocalLocalArith: {
                    // push.v a; push.v b; add/sub.v.v; pop.v.v c
                    const VMFusedOperands& f = fused[index];
                    const KXValue* a = locals.ReadRealAt(f.first);
                    const KXValue* b = locals.ReadRealAt(f.second);
                    KXValue* c = locals.WriteNumberAt(f.third);
                    if (a && b && c) {
                        StoreReal(reinterpret_cast<uint8_t*>(c), f.subtract ? a->val - b->val : a->val + b->val);
                        pc += f.bytes;
                        index += 4;
                        continue;
                    }
                    op = kFastPushLocal;
                    goto dispatch;
                }
                case kFuseLocalAppend: {
                    // s = s + "text": when the local holds the only reference to
                    // its string, the text is appended in place - the same text
                    // the concatenation would make, without the two new strings
                    // and the count traffic.
                    const uint32_t ref = Load<uint32_t>(at + 4);
                    const KXValue* a = locals.ReadString(ref);
                    if (a && LocalSlots::SlotOf(Load<uint32_t>(at + 24)) == LocalSlots::SlotOf(ref) &&
                        VM_ResourcesHost().stringTableEntry) {
                        RefCountedString* record = a->pRefString;
                        uint32_t extra = 0;
                        const char* text = VM_ResourcesHost().stringTableEntry(Load<uint32_t>(at + 12), &extra);
                        if (text == nullptr) extra = 0;
                        const uint64_t total = static_cast<uint64_t>(record->m_size) + extra;
                        char* grown =
                            total < (1u << 30)
                                ? static_cast<char*>(MemRealloc(record->m_Thing, total + 1, "vm_append", __LINE__))
                                : nullptr;
                        if (grown) {
                            if (extra) std::memcpy(grown + record->m_size, text, extra);
                            grown[total] = '\0';
                            record->m_Thing = grown;
                            record->m_size = static_cast<uint32_t>(total);
                            pc += 28;
                            index += 4;
                            continue;
                        }
                    }
                    op = kFastPushLocal;
                    goto dispatch;
                }
                case kFuseArgImmArith: {
                    // push.v arg n; push int k; add/sub.i.v
                    const VMFusedOperands& f = fused[index];
                    if (const KXValue* a = RealArg(f.first)) {
                        const double k = f.k;
                        sp -= 16;
                        StoreReal(sp, f.subtract ? a->val - k : a->val + k);
                        pc += f.bytes;
                        index += 3;
                        continue;
                    }
                    op = kFastPushArg;
                    goto dispatch;
                }
                case kFuseArgImmBranch:
                case kFuseLocalImmBranch: {
                    // push.v a; push int k; cmp.i.v; bt/bf
                    const VMFusedOperands& f = fused[index];
                    const KXValue* a = op == kFuseArgImmBranch ? RealArg(f.first) : locals.ReadRealAt(f.first);
                    const bool roomKept = f.forward || sp - ctx->stackBlock >= ctx->codeBuffer->maxStackDepth + 1024;
                    if (a && roomKept && ((g_BranchCounter + 1) & 0xFFF) != 0) {
                        ++g_BranchCounter;
                        const bool cmp = DecideReal(f.cmp, a->val - static_cast<double>(f.k));
                        if (cmp == f.branchTrue) {
                            // A target outside the code ends it, as in the handler.
                            pc += f.taken;
                            if (pc > length) pc = length;
                            index = offsets[pc / 4];
                        } else {
                            pc += f.bytes;
                            index += 4;
                        }
                        continue;
                    }
                    op = op == kFuseArgImmBranch ? kFastPushArg : kFastPushLocal;
                    goto dispatch;
                }
                case kFastPushLocal: {
                    if (const KXValue* slot = locals.ReadNumber(Load<uint32_t>(at + 4))) {
                        sp -= 16;
                        StoreValue(sp, *slot);
                        pc += 8;
                        ++index;
                        continue;
                    }
                    break;
                }
                case kFastPopLocal: {
                    KXValue* slot = locals.WriteNumber(Load<uint32_t>(at + 4));
                    const KXValue value = LoadValue(sp);
                    if (slot && IsPlainNumberKind(value.kind)) {
                        *slot = value;
                        sp += 16;
                        pc += 8;
                        ++index;
                        continue;
                    }
                    break;
                }
                case kFastPushArg: {
                    if (const KXValue* arg = FastArg(Load<uint32_t>(at + 4))) {
                        sp -= 16;
                        StoreValue(sp, *arg);
                        pc += 8;
                        ++index;
                        continue;
                    }
                    break;
                }
                case kFastPushBuiltinArg: {
                    const uint32_t n = fused[index].first;
                    if (static_cast<int32_t>(n) < g_CurrentArgc && g_CurrentArgs != nullptr &&
                        IsPlainNumberKind(g_CurrentArgs[n].kind)) {
                        sp -= 16;
                        StoreValue(sp, g_CurrentArgs[n]);
                        pc += 8;
                        ++index;
                        continue;
                    }
                    break;
                }
                case kFastPushArgumentCount:
                    sp -= 16;
                    StoreReal(sp, g_CurrentArgs != nullptr ? g_CurrentArgc : 0);
                    pc += 8;
                    ++index;
                    continue;
                case kFastPushInt16:
                    sp -= 4;
                    Store<int32_t>(sp, SImm16Of(word));
                    pc += 4;
                    ++index;
                    continue;
                case kFastPushImm4:
                    sp -= 4;
                    std::memcpy(sp, at + 4, 4);
                    pc += 8;
                    ++index;
                    continue;
                case kFastConvIntToVar: {
                    const int32_t v = Load<int32_t>(sp);
                    sp -= 12;
                    StoreReal(sp, static_cast<double>(v));
                    pc += 4;
                    ++index;
                    continue;
                }
                case kFastConvVarToInt: {
                    const KXValue v = LoadValue(sp);
                    if (v.kind == VALUE_REAL) {
                        sp += 12;
                        Store<int32_t>(sp, TruncToInt32(v.val));
                        pc += 4;
                        ++index;
                        continue;
                    }
                    break;
                }
                case kFastAddVV:
                case kFastSubVV:
                case kFastCmpVV: {
                    const KXValue r = LoadValue(sp), l = LoadValue(sp + 16);
                    if (r.kind == VALUE_REAL && l.kind == VALUE_REAL) {
                        if (op == kFastCmpVV) {
                            sp += 28;
                            Store<int32_t>(sp, DecideReal(CmpOf(word), l.val - r.val) ? 1 : 0);
                        } else {
                            sp += 16;
                            StoreReal(sp, op == kFastAddVV ? l.val + r.val : l.val - r.val);
                        }
                        pc += 4;
                        ++index;
                        continue;
                    }
                    break;
                }
                case kFastAddIV:
                case kFastSubIV:
                case kFastCmpIV: {
                    const KXValue l = LoadValue(sp + 4);
                    if (l.kind == VALUE_REAL) {
                        const double r = Load<int32_t>(sp);
                        if (op == kFastCmpIV) {
                            sp += 16;
                            Store<int32_t>(sp, DecideReal(CmpOf(word), l.val - r) ? 1 : 0);
                        } else {
                            sp += 4;
                            StoreReal(sp, op == kFastAddIV ? l.val + r : l.val - r);
                        }
                        pc += 4;
                        ++index;
                        continue;
                    }
                    break;
                }
                case kFastBranch:
                case kFastBranchTrue:
                case kFastBranchFalse: {
                    // The handler keeps the every-4096th-branch window pump and
                    // the stack room check of backward jumps.
                    const int32_t words = BranchWordsOf(word);
                    const bool roomKept = words > 0 || sp - ctx->stackBlock >= ctx->codeBuffer->maxStackDepth + 1024;
                    if (((g_BranchCounter + 1) & 0xFFF) != 0 && roomKept) {
                        ++g_BranchCounter;
                        bool taken = true;
                        if (op != kFastBranch) {
                            const int32_t v = Load<int32_t>(sp);
                            sp += 4;
                            taken = (v != 0) == (op == kFastBranchTrue);
                        }
                        if (taken) {
                            // A target outside the code ends it, as in the handler.
                            pc += static_cast<uint32_t>(words) * 4u;
                            if (pc > length) pc = length;
                            index = offsets[pc / 4];
                        } else {
                            pc += 4;
                            ++index;
                        }
                        continue;
                    }
                    break;
                }
                default:
                    break;
            }
            ctx->currentPc = pc;
            ctx->pc = pc + 4 + OperandBytes(word);
            ctx->nextIndex = index + 1;
            sp = handlers[index](word, sp, reinterpret_cast<const uint32_t*>(at + 4), ctx);
            if (__builtin_expect(g_ScriptException.pending, 0)) {
                if (!HandleException(sp, ctx)) goto finished;
                ctx->nextIndex = ctx->offsets[ctx->pc / 4];
            }
            // The handler may have called, returned or jumped into other code.
            code = ctx->codeBytes;
            length = ctx->codeLength;
            handlers = ctx->handlers;
            offsets = ctx->offsets;
            fastOps = ctx->codeBuffer->fastOps.get();
            fused = ctx->codeBuffer->fused.get();
            locals.Load(ctx);
            pc = ctx->pc;
            index = ctx->nextIndex;
        }
        ctx->pc = pc;
        if (!ReturnFromRunOff(sp, ctx)) break;
    }
finished:
    g_CurrentArgc = savedArgc;
    (void)result;
    ctx->sp = sp;
}

}  // namespace

StepRequest g_StepRequest;
uint32_t g_DebugInstructionCounter = 0;
DebugLoopHooks& DebugLoop_Hooks() {
    static DebugLoopHooks hooks;
    return hooks;
}

namespace {

// Whether the step request stops before the instruction at ctx->pc.
bool StepStops(VMExecContext* ctx) {
    StepRequest& step = g_StepRequest;
    if (step.mode < 0 || ctx->sourceText == nullptr || ctx->sourceText[0] == '\0') return false;
    int line = CallStack_PlaceOf(ctx->name, ctx->lineTable, ctx->sourceText, ctx->pc).line;
    if (ctx->sourceText == step.startSource && line == step.startLine) return false;
    int depth = 0;
    for (VMExecContext* c = ctx; c; c = c->outer) depth += 1 + c->frameCount;
    if (step.mode == 0) return true;
    if (step.mode == 2) return depth <= step.startDepth && ctx->sourceText != step.startSource;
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
void VM_RunLoopDebug(VMExecContext* ctx, KXValue* result, bool freeOwnedLocals) {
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
            ctx->pc = pc + 4 + OperandBytes(word);
            sp = g_OpcodeTable[vmop::DispatchOf(word)](word, sp, reinterpret_cast<const uint32_t*>(at + 4), ctx);
            g_CurrentContext = ctx;
            if (g_ScriptException.pending && !HandleException(sp, ctx)) goto finished;
        }
        if (!ReturnFromRunOff(sp, ctx)) break;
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

void VM_Exec(CCode* code, CInstance* self, CInstance* other, KXValue* result, KXObjectBase* locals, int argc,
             KXValue* args, int /*flag*/, KXObjectBase* arguments) {
    if (code == nullptr || !code->codeBuffer) return;
    InstallOverflowHandler();
    if (g_stackHigh == 0) {
        int marker;
        g_stackHigh = reinterpret_cast<uintptr_t>(&marker) + 4096;
    }
    if (g_nativeDepth >= kMaxNativeDepth) {
        Error_Fatal("Stack overflow detected - %s", code->name ? code->name : "<unknown>");
        return;
    }
    if (g_VMTrace) DebugConsole().Output("script = %s\n", code->name ? code->name : "");
    if (argc < 0 || args == nullptr) argc = 0;
    VMBuffer* buffer = code->codeBuffer.get();
    buffer->Predecode();

    VMExecContext ctx;
    // The outermost frame needs room for its arguments, its header and the
    // deepest use of its code; a larger need takes a heap block at once.
    size_t need =
        16 + 16 * static_cast<size_t>(argc) + kFrameHeaderSize + static_cast<size_t>(buffer->maxStackDepth) + 1024;
    size_t blockSize = kBlockSize;
    uint8_t* block;
    if (need <= kBlockSize) {
        block = Pool().Take();
        ctx.blockFromPool = true;
    } else {
        blockSize = (need + kBlockSize - 1) & ~(kBlockSize - 1);
        block = static_cast<uint8_t*>(std::calloc(1, blockSize));
        ctx.blockFromPool = false;
    }
    if (block == nullptr) {
        Error_Fatal("Out of memory for the VM stack - %s", code->name ? code->name : "<unknown>");
        return;
    }
    uint8_t* top = block + blockSize;
    // Arguments: copies that hold their own references (released below), so
    // a script that writes an argument never releases the caller's value.
    uint8_t* argBase = top - 16 - 16 * static_cast<size_t>(argc);
    for (int i = 0; i < argc; ++i) {
        KXValue copy;
        KXValue_CopyInto(&copy, &args[i]);
        StoreValue(argBase + 16 * i, copy);
    }
    KXValue* savedArgs = g_CurrentArgs;
    int32_t savedArgc = g_CurrentArgc;
    g_CurrentArgs = reinterpret_cast<KXValue*>(argBase);
    g_CurrentArgc = argc;

    uint8_t* header = argBase - kFrameHeaderSize;
    VMFrameHeader h{};
    h.callerFrame = -1;
    h.callerArgsOffset = -1;
    Store(header, h);

    ctx.stackBlock = block;
    ctx.stackSize = static_cast<int32_t>(blockSize);
    ctx.self = self;
    ctx.other = other;
    ctx.args = reinterpret_cast<KXValue*>(argBase);
    ctx.argc = argc;
    ctx.codeBytes = buffer->code;
    ctx.codeBuffer = buffer;
    ctx.code = code;
    ctx.name = code->name;
    ctx.lineTable = code->lineTable;
    ctx.sourceText = code->sourceText;
    ctx.frameHeader = header;
    ctx.codeLength = static_cast<uint32_t>(buffer->size);
    ctx.pc = code->startOffset <= ctx.codeLength ? code->startOffset : ctx.codeLength;
    ctx.frameCount = 0;

    VMExecContext* outer = g_CurrentContext;
    if (outer) outer->inner = &ctx;
    ctx.outer = outer;
    g_CurrentContext = &ctx;
    ctx.handlers = buffer->handlers;
    ctx.offsets = buffer->offsets;

    if (locals == nullptr) {
        ctx.locals =
            (code->codeFlags & kCodeFlagNoLocals) ? nullptr : VM_CreateLocals(static_cast<int>(code->localsCount));
        ctx.localsBorrowed = ctx.locals ? 0 : 1;
    } else {
        ctx.locals = locals;
        ctx.localsBorrowed = 1;
    }
    if (g_IsObjectModel && ctx.locals && ctx.locals->m_slotCount > 0) {
        GCRootPush(ctx.locals);
        KXValue* slot0 = ObjectSlot(ctx.locals, vmop::kFirstSlotVariableId);
        KXValue_Release(slot0);
        slot0->v64 = 0;
        slot0->pObj = arguments;
        slot0->flags = 5;
        slot0->kind = VALUE_OBJECT;
        if (arguments) GC_WriteBarrier(ctx.locals, arguments);
        GCRootPop();
    }

    ++g_nativeDepth;
    const char* savedOverflowName = g_overflowName;
    g_overflowName = code->name;
    if (g_DebuggerConnected)
        VM_RunLoopDebug(&ctx, result, false);
    else
        RunLoop(&ctx, result);
    g_overflowName = savedOverflowName;
    --g_nativeDepth;

    // Result: the top 16 bytes when the code left a value on the stack. A run
    // that a script exception unwinds past returns none (its stack is left
    // as the throw found it).
    uint8_t* sp = ctx.sp;
    uint8_t* outermost = ctx.frameHeader;
    const bool unwound = g_ScriptException.pending && g_ScriptException.catchContext != &ctx;
    if (!unwound && sp && sp + 16 <= outermost) {
        KXValue left = LoadValue(sp);
        if (result) {
            KXValue_Release(result);
            *result = left;
        } else if (KXValue_NeedsRelease(&left)) {
            KXValue_Release(&left);
        }
    }
    // Release the argument copies (outermost frame only; the stack may have moved).
    uint8_t* finalArgs = ctx.stackBlock + ctx.stackSize - 16 - 16 * static_cast<size_t>(argc);
    for (int i = 0; i < argc; ++i) ReleaseStackValue(finalArgs + 16 * i);

    if (outer) outer->inner = nullptr;
    g_CurrentContext = outer;
    // An exception no handler took has been reported; once every run it
    // ended has returned, later code runs normally.
    if (!outer && unwound && g_ScriptException.catchContext == nullptr) {
        g_ScriptException.pending = false;
        KXValue_Free(&g_ScriptException.value);
    }
    g_CurrentArgs = savedArgs;
    g_CurrentArgc = savedArgc;
    TempString_Reset();
    if (ctx.localsBorrowed == 0 && ctx.locals) VM_FreeLocals(ctx.locals);
    FreeBlock(ctx.stackBlock, ctx.blockFromPool);
}

uint8_t* VM_EnsureStack(uint8_t* sp, VMExecContext* ctx, int32_t need) {
    if (need < 1024) need = 1024;
    if (sp - ctx->stackBlock >= need) return sp;
    int32_t grow = need > 16384 ? ((need + 16383) & ~16383) : 16384;
    int64_t newSize = static_cast<int64_t>(ctx->stackSize) + grow;
    // Runaway recursion of scripts: stop before the VM stack eats the memory.
    constexpr int64_t kMaxStack = 256ll << 20;
    if (newSize > kMaxStack) {
        Error_Fatal("Stack overflow detected - %s", ctx->name ? ctx->name : "<unknown>");
        VM_StopCode(ctx);
        ctx->frameCount = 0;
        return sp;
    }
    auto* block = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(newSize)));
    if (block == nullptr) {
        Error_Fatal("Out of memory for the VM stack - %s", ctx->name ? ctx->name : "<unknown>");
        VM_StopCode(ctx);
        ctx->frameCount = 0;
        return sp;
    }
    uint8_t* oldBlock = ctx->stackBlock;
    std::memcpy(block + grow, oldBlock, static_cast<size_t>(ctx->stackSize));
    ptrdiff_t delta = (block + grow) - oldBlock;
    auto inOld = [&](const void* p) {
        auto* b = static_cast<const uint8_t*>(p);
        return b >= oldBlock && b <= oldBlock + ctx->stackSize;
    };
    if (inOld(g_CurrentArgs))
        g_CurrentArgs = reinterpret_cast<KXValue*>(reinterpret_cast<uint8_t*>(g_CurrentArgs) + delta);
    if (inOld(ctx->args)) ctx->args = reinterpret_cast<KXValue*>(reinterpret_cast<uint8_t*>(ctx->args) + delta);
    if (g_ScriptException.catchContext == ctx && inOld(g_ScriptException.catchSp)) g_ScriptException.catchSp += delta;
    ctx->frameHeader += delta;
    ctx->stackBlock = block;
    ctx->stackSize = static_cast<int32_t>(newSize);
    FreeBlock(oldBlock, ctx->blockFromPool);
    ctx->blockFromPool = false;
    return sp + delta;
}
