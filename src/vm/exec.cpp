// VM_Exec and the run loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "values/getters.h"
#include "values/instance.h"
#include "values/object_base.h"
#include "vm/vm_hosts.h"
#include "vm/breakpoints.h"
#include "vm/builtin_call.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_direct.h"
#include "vm/builtins/character_reads.h"
#include "vm/call_stack.h"
#include "platform/console.h"
#include "platform/memory_manager.h"
#include "platform/profile_hooks.h"
#include "vm/errors.h"
#include "vm/fast_op_stats.h"
#include "vm/frames.h"
#include "vm/native_call.h"
#include "vm/object_fast.h"
#include "vm/run_loop_objects.h"
#include "vm/run_loop_slots.h"
#include "vm/run_loop_texts.h"
#include "vm/run_loops.h"
#include "vm/typed_operands.h"
#include "vm/vm_internal.h"

VMExecContext* g_CurrentContext = nullptr;
double g_MathEpsilon = kMathEpsilonDefault;
bool g_VMTrace = false;
bool g_VMBadRefsIgnore = false;
bool g_DebuggerConnected = false;
uint64_t g_RunLoopEntries = 0;
// Starts above the 0 of fresh fused operands, so that every call resolves
// its script the first time it runs.
uint32_t g_ScriptTableGeneration = 1;
ScriptExceptionRecord g_ScriptException;

namespace {

using namespace vmslots;

// The frame's laid locals as the chain's reads look at them
// (vmobj::ChainCell): the loop's own view, current after every handler.
inline vmobj::FrameLocalsView FrameView(const SlotView& locals) { return {locals.slots, locals.count}; }

// Instructions of an argument copied into a local (a call's leading copies).
constexpr int32_t kArgumentCopyLength = kFastOpLength[kFuseBuiltinArgToLocal];
// Bytes of push.s; conv.s.v.
constexpr uint32_t kConstStringBytes = 8 + 4;
// Bytes of push.v local; push.s; add.s.v; pop.v.v local.
constexpr uint32_t kAppendBytes = 8 + 8 + 4 + 8;
// Bytes of push.v local; conv.v.i.
constexpr uint32_t kLocalIntBytes = 8 + 4;
// Bytes of push.v argument n; conv.v.i.
constexpr uint32_t kArgIntBytes = 8 + 4;

// Resolves the script a call names and keeps, in its fused entry, what the
// run loop's call needs of it (see VMFusedOperands::calleeBuffer); a
// callee the loop does not call itself is left null and unresolved. argc
// is the call's own argument count.
[[gnu::noinline]] void ResolveCall(VMFusedOperands& f, uint32_t argc) {
    f.generation = 0;  // (the script table's generation is never 0)
    const VMResourcesHost& host = VM_ResourcesHost();
    CCode* const callee = host.scriptCode ? host.scriptCode(static_cast<int>(ScriptIndex(f))) : nullptr;
    VMBuffer* const buffer = callee ? callee->codeBuffer.get() : nullptr;
    f.calleeBuffer = nullptr;
    if (buffer == nullptr || buffer->size <= 0) return;
    buffer->Predecode();
    if (buffer->stackChecked) return;  // its calls go through the handler
    if (g_VMTrace) return;             // the handler writes the trace line (set before any code runs)
    const bool noLocals = (callee->codeFlags & kCodeFlagNoLocals) != 0;
    const uint32_t localsCount = noLocals ? 0 : callee->localsCount;
    const bool inFrame = localsCount > 0 && localsCount <= kMaxFrameLocals;
    f.calleeBuffer = buffer;
    f.generation = g_ScriptTableGeneration;
    ScriptCallFacts& call = f.call;
    CalleeFrameLocals(f) = inFrame ? localsCount : 0;
    call.localsMode = noLocals ? VMLocalsMode::Borrowed : inFrame ? VMLocalsMode::InFrame : VMLocalsMode::Deferred;
    call.localsNow = !noLocals;
    CalleeStackRoom(f) = static_cast<uint32_t>(VM_FrameNeed(buffer)) + 16 * CalleeFrameLocals(f);
    CalleeStartPc(f) = VM_StartPc(callee, buffer);
    CalleeStartIndex(f) = static_cast<uint32_t>(buffer->offsets[CalleeStartPc(f) / 4]);
    // Scripts commonly begin by copying their arguments into locals (var n
    // = argument0): the call does those copies itself when it lays the
    // locals (see op_CallScript), so CalleeArgumentCopies counts the leading ones whose
    // local lies in the frame.
    CalleeArgumentCopies(f) = 0;
    const uint8_t* const ops = buffer->fastOps;
    const VMFusedOperands* const calleeFused = buffer->fused;
    uint64_t copiedLocals = 0;  // a bit per local (kMaxFrameLocals is 64)
    for (uint32_t i = CalleeStartIndex(f);
         inFrame && ops[i] == kFuseBuiltinArgToLocal && CopiedSlot(calleeFused[i]) < localsCount;
         i += kArgumentCopyLength) {
        ++CalleeArgumentCopies(f);
        copiedLocals |= uint64_t{1} << CopiedSlot(calleeFused[i]);
    }
    static_assert(kMaxFrameLocals <= 64, "a bit per frame local");
    call.copiesNameAll =
        inFrame && copiedLocals == (localsCount == 64 ? ~uint64_t{0} : (uint64_t{1} << localsCount) - 1);
    // (The copied argument is one this call passes.)
    f.copiesOneArgument = call.copiesNameAll && localsCount == 1 && CalleeArgumentCopies(f) == 1 &&
                          BuiltinArgument(calleeFused[CalleeStartIndex(f)]) < argc;
    f.copiedArgument =
        f.copiesOneArgument ? static_cast<uint8_t>(BuiltinArgument(calleeFused[CalleeStartIndex(f)])) : 0;
    CalleePcAfterCopy(f) =
        f.copiesOneArgument ? static_cast<int32_t>(CalleeStartPc(f) + SequenceBytes(calleeFused[CalleeStartIndex(f)]))
                            : 0;
}

// A value script_execute reads its script from as the handler does, with
// no report possible: a number of any kind.
inline bool IsNumberKind(uint32_t kind) {
    if (kind == VALUE_REAL) return true;
    const uint32_t k = kind & KIND_MASK;
    return k == VALUE_INT32 || k == VALUE_INT64 || k == VALUE_BOOL;
}

// Before anything that can report, collect, call or throw, the context must
// show where the loop stands: the instruction's own offset (reports and the
// call stack read it), the offset and index to continue at (a handler may
// change them: jumps, calls, returns).
inline void SavePlace(VMExecContext* ctx, uint32_t pc, uint32_t next, int32_t nextIndex) {
    ctx->currentPc = pc;
    ctx->pc = next;
    ctx->nextIndex = nextIndex;
}

// A value returned to the caller whose stack continues at sp, whose place
// is pc and index: pushed there, or, when the caller's next instruction
// throws it away (a call made as a statement: popz.v) and it holds nothing
// that must be let go, that popz.v done with it, the value never stored.
// (An unset value is popz.v's report: it is pushed for the popz.v's own
// case.)
[[gnu::always_inline]] inline void ReturnInto(uint8_t*& sp, uintptr_t& pc, intptr_t& index, const uint8_t* fastOps,
                                              const KXValue& returned) {
    if (fastOps[index] == kFastPopDiscard && vmobj::Discardable(returned)) {
        pc += kFastOpBytes[kFastPopDiscard];
        ++index;
        return;
    }
    sp -= 16;
    StoreValue(sp, returned);
}

// What the run loop reads of the object runtime's declarations, as they
// stand now.
VMLoopConstants LoopConstantsNow() {
    VMLoopConstants k;
    k.objectModel = g_IsObjectModel;
    k.plainGet = vmobj::LoopPlainGet(false, nullptr);
    k.plainDefine = vmobj::LoopPlainDefine(false, nullptr);
    k.arrayGet = k.plainGet;
    if (k.objectModel) {
        const VMPlainObjectHooks& hooks = VM_PlainObjectHooks();
        k.plainGet = vmobj::LoopPlainGet(true, hooks.getOwnProperty);
        k.plainDefine = vmobj::LoopPlainDefine(true, hooks.defineOwnProperty);
        k.arrayGet = vmobj::LoopPlainGet(true, hooks.arrayGetOwnProperty);
        const VMObjectRuntimeHost& host = VM_ObjectRuntimeHost();
        k.objectEquality = host.strictEquals && host.abstractEquals;
    }
    return k;
}

// The end of one of a native loop's runs (ctx->turns), at the outermost
// code's return with nothing but its result on the stack, at sp. The run's
// end is made first as RunInBlock makes it (arguments released, the run's
// own locals freed, the temporary texts dropped: a run that ends after all
// finds nothing of it left to do). When the turns take the result here and
// give more arguments, the context is set to start the code again and true
// is returned. False ends the run as any run ends: with its result at sp
// when the turns did not take it here (the run's own end sees to a try
// left open, a stop or a report), or with undefined there when they took
// it and gave no more.
// (Apart: rare, and a loop with calls in it would hold registers for the
// turn's whole length.)
[[gnu::noinline]] void ReleaseTurnArguments(uint8_t* args, int32_t argc) {
    for (int32_t i = 0; i < argc; ++i)
        if (KXValue_NeedsRelease(reinterpret_cast<const KXValue*>(args + 16 * i))) ReleaseStackValue(args + 16 * i);
}

[[gnu::always_inline]] inline bool NextTurnInLoop(VMExecContext* ctx, uint8_t* sp) {
    uint8_t* const header = ctx->frameHeader;
    const VMFrameHeader& h = *reinterpret_cast<const VMFrameHeader*>(header);
    // (No exception travels and no stop holds at an instruction the loop
    // dispatched: the loop takes both before it goes on. A report made
    // where no stop follows, as in quiet mode, ends the run as it stands.)
    if ((h.frameBits & kFrameHasTryRecord) != 0 || Error_State().instructionError) return false;
    uint8_t* const args = header + kFrameHeaderSize;
    const int32_t argc = h.calleeArgc;
    // Arguments most often hold numbers: their kind words alone are read
    // first. (Released slots are left undefined: a run that ends after all
    // finds nothing in them to release again.)
    if (vmcall::ArgumentsNeedRelease(args, argc)) ReleaseTurnArguments(args, argc);
    TempString_Reset();
    if (ctx->localsMode == VMLocalsMode::Owned && ctx->locals) VM_FreeLocals(ctx->locals);
    VMTurns* const turns = ctx->turns;
    const VMTurns::Start& start = turns->start;
    ctx->locals = start.locals;
    ctx->localsMode = start.localsMode;
    // (The result is handed over where it lies: the top item, one whole
    // value just under the frame's header.)
    const VMTurns::Step step = turns->Next(reinterpret_cast<KXValue*>(sp), reinterpret_cast<KXValue*>(args), true);
    if (step == VMTurns::Step::Declined) return false;
    // (What Next stores may throw, out of memory: then the turns end too,
    // and the run's end releases the arguments it gave.)
    if (step == VMTurns::Step::Again && !g_ScriptException.pending) {
        ctx->self = start.self;
        ctx->other = start.self;
        ctx->pc = start.pc;
        ctx->nextIndex = start.index;
        ctx->inner = nullptr;
        return true;
    }
    StoreUndefined(sp);
    turns->endedInLoop = true;
    ctx->turns = nullptr;
    return false;
}

// The run loop keeps pc, instruction index and the code's tables in locals.
// The handler table stays the source of truth: the pre-decoder marks the
// instructions whose handler has a plain case (numbers in locals and
// arguments, real arithmetic and compares, branches) that this loop does
// itself. Everything else - every case that can report an error, allocate,
// run the collector or call - goes through the handler after the context's
// pc fields are written back, and the loop reloads them afterwards.
//
// Dispatch is threaded: every plain case ends by jumping straight to the
// next instruction's case through the table below (GCC and Clang's label
// addresses), so each case has its own indirect jump for the processor to
// predict and there is no switch range check in between.
void RunLoop(VMExecContext* ctx, KXValue* result, const VMLoopConstants& constants) {
    using namespace vmop;
    // One entry per VMFastOp: its case (src/vm/fast_ops/*.def).
#define DRAVIK_FAST_OP_CASE(name, label, bytes, length, fallback) &&label,
    static const void* const kJump[] = {DRAVIK_FAST_OPS(DRAVIK_FAST_OP_CASE)};
#undef DRAVIK_FAST_OP_CASE
    static_assert(sizeof kJump / sizeof kJump[0] == kFastOpCount, "one jump entry per fast op");

    uint8_t* sp = ctx->frameHeader;
    // A typed result just stored in a local, for the jump after it
    // (jumpToTypedTest).
    double storedReal = 0;
    // A call the loop opens itself, as its case hands it to the shared
    // steps that open and enter the callee's frame (objects.def's
    // methodCall, openCallee and enterCallee): the function, its this,
    // the site of a method's read, and the entry of the code whose frame
    // was just opened.
    CScriptRef* callee = nullptr;
    KXObjectBase* calleeThis = nullptr;
    VMFusedOperands* methodKey = nullptr;
    const VMValueCallEntry* calleeEntry = nullptr;
    g_CurrentContext = ctx;
    ctx->nextIndex = ctx->Offsets()[ctx->pc / 4];

    const uint8_t* code;
    const uint8_t* fastOps;
    VMFusedOperands* fused;
    SlotView locals;
    // A backward jump the loop takes itself needs sp at or above this (the
    // room VM_CheckRoom asks for); only handlers grow the stack.
    const uint8_t* stackFloor;
    uintptr_t pc;
    // Pointer-wide, so that indexing the tables needs no widening.
    intptr_t index;
    // The current instruction's bytes (worked out where a case reads them,
    // so that dispatch keeps no pointer of its own).
    const auto Here = [&]() { return code + pc; };
    // (VMLoopConstants; locals of their own, kept in registers.)
    const bool objectModel = constants.objectModel;
    const ObjectGetOwnPropertyHook plainGet = constants.plainGet;
    const ObjectDefineOwnPropertyHook plainDefine = constants.plainDefine;
    const ObjectGetOwnPropertyHook arrayGet = constants.arrayGet;
    const bool objectEquality = constants.objectEquality;

// Moves on by an instruction of `bytes` bytes, or a fused sequence of
// `count` instructions, and runs what comes next.
#define VM_ADVANCE(bytes, count) \
    do {                         \
        pc += (bytes);           \
        index += (count);        \
        VM_DISPATCH();           \
    } while (0)
// Moves on past the one instruction of a single-instruction fast op.
#define VM_NEXT(op)                                                           \
    do {                                                                      \
        static_assert(kFastOpBytes[op] != 0, "a single-instruction fast op"); \
        VM_ADVANCE(kFastOpBytes[op], 1);                                      \
    } while (0)
// Moves on past the `bytes` of a fused op whose length its row fixes.
#define VM_PAST(op, bytes)                                              \
    do {                                                                \
        static_assert(kFastOpLength[op] != 0, "an op of fixed length"); \
        VM_ADVANCE((bytes), kFastOpLength[op]);                         \
    } while (0)
// Pushes a plain value the case found, then moves past the `bytes` of
// the fused op.
#define VM_PUSH_PAST(op, value, bytes) \
    do {                               \
        sp -= 16;                      \
        StoreValue(sp, (value));       \
        VM_PAST(op, bytes);            \
    } while (0)
// Each dispatch runs the case of the instruction's fast op; a case `op`
// that cannot do its plain work falls back (VM_FALLBACK(op)) to the label
// its table row names: the first instruction's case, its handler, or a
// shorter op the row chooses. With DRAVIK_FAST_OP_STATS both are counted,
// a fallback once per dispatch however many steps it takes.
#if DRAVIK_FAST_OP_STATS
    FastOpCounts* const opCounts = VM_FastOpCounts();
    uint8_t countedOp = kFastNone;
    bool countedMiss = false;
#define VM_DISPATCH()                  \
    do {                               \
        countedOp = fastOps[index];    \
        countedMiss = false;           \
        ++opCounts[countedOp].entries; \
        goto* kJump[countedOp];        \
    } while (0)
#define VM_FALLBACK(op)                   \
    do {                                  \
        if (!countedMiss) {               \
            countedMiss = true;           \
            ++opCounts[countedOp].misses; \
        }                                 \
        goto fallback_##op;               \
    } while (0)
#else
#define VM_DISPATCH()                \
    do {                             \
        goto* kJump[fastOps[index]]; \
    } while (0)
#define VM_FALLBACK(op) goto fallback_##op
#endif
// Whether the loop takes a branch to `t` itself: a forward one, or a
// backward one with the stack `room` bytes above the floor (VM_CheckRoom's
// bound), and not the branch the handler counts.
#define VM_MAY_BRANCH(t, room) ((JumpsForward(t) || sp >= stackFloor + (room)) && BranchesFree(g_BranchCounter, 1))
// Counts a branch the loop takes itself: to `t` when `taken`, else on past
// the `bytes` and `count` instructions that end in it.
#define VM_BRANCH(taken, t, bytes, count) \
    do {                                  \
        ++g_BranchCounter;                \
        if (taken) VM_JUMP(t);            \
        VM_ADVANCE(bytes, count);         \
    } while (0)
// Takes the jump of a branch whose target `t` (VMFusedOperands) decoded.
#define VM_JUMP(t)            \
    do {                      \
        pc = JumpPc(t);       \
        index = JumpIndex(t); \
        VM_DISPATCH();        \
    } while (0)
// The test a jump `j` lands on, decided by the case that took the jump: to
// the test's own target `t` when it `jumps`, else on past the test's
// `bytes` and `count` instructions from where `j` landed.
#define VM_TEST_AFTER_JUMP(j, jumps, t, bytes, count) \
    do {                                              \
        if (jumps) VM_JUMP(t);                        \
        pc = JumpPc(j) + (bytes);                     \
        index = JumpIndex(j) + (count);               \
        VM_DISPATCH();                                \
    } while (0)
// Takes the tables of the code now running (after a call, a return or a
// handler: the context may hold other code).
#define VM_TAKE_TABLES(buffer)       \
    do {                             \
        code = (buffer)->code;       \
        fastOps = (buffer)->fastOps; \
        fused = (buffer)->fused;     \
    } while (0)

// Goes on in the code the context now runs (after a return) at `place`:
// the caller's tables, locals and stack floor, as a reload reads them.
#define VM_RESUME_AT(place)                                                   \
    do {                                                                      \
        const VMBuffer* const buffer_ = ctx->codeBuffer;                      \
        VM_TAKE_TABLES(buffer_);                                              \
        locals.Load(ctx);                                                     \
        stackFloor = ctx->stackBlock + buffer_->maxStackDepth + kStackMargin; \
        pc = (place).pc;                                                      \
        index = (place).index;                                                \
    } while (0)
// Where the run loop goes on after a closed loop (RunClosedLoop) whose body
// starts at the current instruction; `all` is the bytes of the body, the
// step and the test.
#define VM_LOOP_EXIT(exit, all)                                                                \
    do {                                                                                       \
        const LoopExit how = (exit);                                                           \
        if (how == LoopExit::AtBody) VM_DISPATCH();                                            \
        if (how == LoopExit::AtStep) VM_ADVANCE(SequenceBytes(fused[index]), kLoopBodyLength); \
        VM_ADVANCE((all), kLoopBodyLength + kFastOpLength[kFuseLocalStepBranch]);              \
    } while (0)
// What follows a property read of `readBytes` bytes and `readLength`
// instructions, done with the read's number x, which it would find pushed;
// each goes on when the loop does it itself, else the case's fallback
// follows. The compare and bt/bf of a kFuseConstCmpBranch (o.x < K), as
// its case takes them (its stack test counts the number):
#define VM_READ_CONST_CMP_BRANCH(x, readBytes, readLength)                                                    \
    do {                                                                                                      \
        const VMFusedOperands& c = fused[index + (readLength)];                                               \
        const VMFusedOperands& t = fused[index + (readLength) + static_cast<int32_t>(ConstCompareAt(c)) + 1]; \
        bool answer;                                                                                          \
        if (VM_MAY_BRANCH(t, 16) && ComparePlainNumbers(CompareKind(c), (x), NumberConstant(c), &answer)) {   \
            VM_BRANCH(answer == JumpsOnTrue(c), t, (readBytes) + SequenceBytes(c),                            \
                      (readLength) + static_cast<int32_t>(ConstCompareAt(c)) + 2);                            \
        }                                                                                                     \
    } while (0)
// a kFuseCmpObjectsBranch whose left operand is the plain number beneath
// (i < a.length), as its case takes them:
#define VM_READ_CMP_BRANCH(x, readBytes, readLength)                                                  \
    do {                                                                                              \
        const VMFusedOperands& c = fused[index + (readLength)];                                       \
        const VMFusedOperands& t = fused[index + (readLength) + 1];                                   \
        const uint32_t compare = Load<uint32_t>(Here() + (readBytes));                                \
        double left;                                                                                  \
        uint32_t leftSize;                                                                            \
        bool answer;                                                                                  \
        if (VM_MAY_BRANCH(t, 16) && PlainNumberItem(Type2Of(compare), sp, &left, &leftSize) &&        \
            ComparePlainNumbers(CmpOf(compare), left, (x), &answer)) {                                \
            sp += leftSize;                                                                           \
            VM_BRANCH(answer == JumpsOnTrue(c), t, (readBytes) + 8, (readLength) + kCmpBranchLength); \
        }                                                                                             \
    } while (0)
// and the same led by push.v local a (a < o.p, i < a.length): a's plain
// number compared, neither pushed (the compare's stack test counts both):
#define VM_LOCAL_READ_CMP_BRANCH(left, x, readBytes, readLength)                                              \
    do {                                                                                                      \
        const VMFusedOperands& c = fused[index + 1 + (readLength)];                                           \
        const VMFusedOperands& t = fused[index + 1 + (readLength) + 1];                                       \
        bool answer;                                                                                          \
        if (VM_MAY_BRANCH(t, 32) &&                                                                           \
            ComparePlainNumbers(CmpOf(Load<uint32_t>(Here() + 8 + (readBytes))), (left), (x), &answer)) {     \
            VM_BRANCH(answer == JumpsOnTrue(c), t, 8 + (readBytes) + 8, 1 + (readLength) + kCmpBranchLength); \
        }                                                                                                     \
    } while (0)
// object-model arithmetic whose left operand is the plain number beneath
// (a + o.x), of any declared type, as op_ObjArith combines them, the real
// where that operand ended:
#define VM_READ_ARITH(x, readBytes, readLength)                                                                     \
    do {                                                                                                            \
        const uint32_t arith = Load<uint32_t>(Here() + (readBytes));                                                \
        double left;                                                                                                \
        uint32_t leftSize;                                                                                          \
        if (PlainNumberItem(Type2Of(arith), sp, &left, &leftSize)) {                                                \
            sp += leftSize;                                                                                         \
            VM_PUT_OR_PUSH_REAL(ObjectArithmetic(DispatchOf(arith), left, (x)), (readBytes) + 4, (readLength) + 1); \
        }                                                                                                           \
    } while (0)
// a second read (a kFuseObjvalArith or kFuseConstKeyArith) and its
// arithmetic, x its left operand: the two numbers combined, the real
// pushed (o.x + p.y).
#define VM_READ_PAIR_ARITH(x, readBytes, readLength)                                                       \
    do {                                                                                                   \
        const uint8_t* const second = Here() + (readBytes);                                                \
        const intptr_t at = index + (readLength);                                                          \
        double right;                                                                                      \
        if (fastOps[at] == kFuseObjvalArith) {                                                             \
            const KXValue* const w = locals.At(SlotView::SlotOf(Load<uint32_t>(second + 4)));              \
            if (w && w->kind == VALUE_OBJECT && w->pObj &&                                                 \
                vmobj::KeyNumber(w->pObj, fused[at + 1], plainGet, arrayGet, &right))                      \
                VM_PUT_OR_PUSH_REAL(                                                                       \
                    ObjectArithmetic(DispatchOf(Load<uint32_t>(second + kObjvalAccessBytes)), (x), right), \
                    (readBytes) + kObjvalAccessBytes + 4, (readLength) + kObjvalAccessLength + 1);         \
        } else {                                                                                           \
            VMFusedOperands& g = fused[at];                                                                \
            KXObjectBase* const secondObject = vmobj::KeyTarget(g, locals.slots, locals.count, ctx);       \
            if (secondObject && vmobj::KeyNumber(secondObject, g, plainGet, arrayGet, &right))             \
                VM_PUT_OR_PUSH_REAL(                                                                       \
                    ObjectArithmetic(DispatchOf(Load<uint32_t>(second + SequenceBytes(g))), (x), right),   \
                    (readBytes) + SequenceBytes(g) + 4, (readLength) + kConstKeyAccessLength + 1);         \
        }                                                                                                  \
    } while (0)
// A fused property read (o.p through the object selector of a local, or a
// constant key of a local or this) whose plain number `follow` takes at
// once (one of the followers above); else the read's own case.
#define VM_OBJVAL_NUMBER_THEN(op, follow)                                                                            \
    do {                                                                                                             \
        double x;                                                                                                    \
        if (vmobj::ObjvalNumber(locals.At(SlotView::SlotOf(Load<uint32_t>(Here() + 4))), fused[index + 1], plainGet, \
                                arrayGet, &x))                                                                       \
            follow(x, kObjvalAccessBytes, kObjvalAccessLength);                                                      \
        VM_FALLBACK(op);                                                                                             \
    } while (0)
#define VM_CONST_KEY_NUMBER_THEN(op, follow)                                                   \
    do {                                                                                       \
        VMFusedOperands& f = fused[index];                                                     \
        double x;                                                                              \
        if (vmobj::ConstKeyNumber(f, locals.slots, locals.count, ctx, plainGet, arrayGet, &x)) \
            follow(x, SequenceBytes(f), kConstKeyAccessLength);                                \
        VM_FALLBACK(op);                                                                       \
    } while (0)
// A real the loop computed, `doneBytes` bytes and `doneCount` instructions into
// the sequence, with nothing of its operands left on the stack: written at
// once when a property write of a local's object or by a constant key
// follows (o.p = a + o.q) and finds a real there to replace, as that
// write's case replaces it; else pushed, and the write runs as its own case.
#define VM_PUT_OR_PUSH_REAL(r, doneBytes, doneCount)                                                             \
    do {                                                                                                         \
        const double computed = (r);                                                                             \
        const intptr_t put = index + (doneCount);                                                                \
        if (fastOps[put] == kFuseLocalObjvalPut) {                                                               \
            const KXValue* const target = locals.At(SlotView::SlotOf(Load<uint32_t>(Here() + (doneBytes) + 4))); \
            if (target && target->kind == VALUE_OBJECT && target->pObj &&                                        \
                vmobj::KeyPutReal(target->pObj, fused[put + 1], plainGet, plainDefine, computed))                \
                VM_ADVANCE((doneBytes) + kObjvalAccessBytes, (doneCount) + kObjvalAccessLength);                 \
        } else if (fastOps[put] == kFuseConstKeyPut) {                                                           \
            VMFusedOperands& h = fused[put];                                                                     \
            KXObjectBase* const target = vmobj::KeyTarget(h, locals.slots, locals.count, ctx);                   \
            if (target && vmobj::KeyPutReal(target, h, plainGet, plainDefine, computed))                         \
                VM_ADVANCE((doneBytes) + SequenceBytes(h), (doneCount) + kConstKeyAccessLength);                 \
        }                                                                                                        \
        sp -= 16;                                                                                                \
        StoreReal(sp, computed);                                                                                 \
        VM_ADVANCE((doneBytes), (doneCount));                                                                    \
    } while (0)
reload:
    // After a handler, a call or a return: it may have called, returned or
    // jumped into other code.
    {
        const VMBuffer* const buffer = ctx->codeBuffer;
        VM_TAKE_TABLES(buffer);
        stackFloor = ctx->stackBlock + buffer->maxStackDepth + kStackMargin;
    }
    locals.Load(ctx);
    pc = ctx->pc;
    index = ctx->nextIndex;
    // Past here pc and index move together: the code's end is its own
    // entry (kFastEnd), so moving on needs no length test.
    if (pc >= static_cast<uint32_t>(ctx->codeBuffer->size)) goto ranOff;
    VM_DISPATCH();

    // Each op's fallback (VM_FALLBACK), as its table row names it: direct
    // jumps the compiler threads into one.
#define DRAVIK_FAST_OP_FALLBACK(name, label, bytes, length, fallback) \
    fallback_##name : __attribute__((unused));                        \
    goto fallback;
    DRAVIK_FAST_OPS(DRAVIK_FAST_OP_FALLBACK)
#undef DRAVIK_FAST_OP_FALLBACK

    // The fast ops' cases (src/vm/fast_ops/*.def, written out by the build).
#include "vm/fast_op_cases.inc"
op_None : {
    const uint32_t word = Load<uint32_t>(Here());
    SavePlace(ctx, pc, pc + 4 + vmloop::OperandBytes(word), index + 1);
    sp = ctx->codeBuffer->handlers[index](word, sp, reinterpret_cast<const uint32_t*>(Here() + 4), ctx);
}
handled:
    if (__builtin_expect(g_ScriptException.pending, 0)) {
        if (!vmloop::HandleException(sp, ctx)) goto finished;
        ctx->nextIndex = ctx->Offsets()[ctx->pc / 4];
    }
    goto reload;
ranOff:
    ctx->pc = pc;
    if (vmloop::ReturnFromRunOff(sp, ctx)) goto reload;
#undef VM_DISPATCH
#undef VM_FALLBACK
#undef VM_JUMP
#undef VM_TEST_AFTER_JUMP
#undef VM_MAY_BRANCH
#undef VM_BRANCH
#undef VM_NEXT
#undef VM_PUSH_PAST
#undef VM_ADVANCE
#undef VM_TAKE_TABLES
#undef VM_READ_CONST_CMP_BRANCH
#undef VM_OBJVAL_NUMBER_THEN
#undef VM_CONST_KEY_NUMBER_THEN
#undef VM_READ_CMP_BRANCH
#undef VM_LOCAL_READ_CMP_BRANCH
#undef VM_READ_ARITH
#undef VM_READ_PAIR_ARITH
#undef VM_PUT_OR_PUSH_REAL
finished:
    (void)result;
    ctx->sp = sp;
}

}  // namespace

namespace {

using vmrun::RunArgBase;

// Takes the stack block of runs of buffer's code with argc arguments. The
// outermost frame needs room for its arguments, its header and the deepest
// use of its code; a larger need takes a heap block at once. False (out of
// memory, reported) when there is none.
bool OpenRun(VMExecContext& ctx, const VMBuffer* buffer, int argc, const char* name) {
    const size_t need = 16 + 16 * static_cast<size_t>(argc) + kFrameHeaderSize +
                        static_cast<size_t>(buffer->maxStackDepth) + kStackMargin;
    size_t blockSize = 0;
    bool fromPool = true;
    uint8_t* block = vmloop::TakeBlock(need, &blockSize, &fromPool);
    if (block == nullptr) {
        Error_Fatal("Out of memory for the VM stack - %s", name ? name : "<unknown>");
        return false;
    }
    ctx.blockFromPool = fromPool;
    ctx.stackBlock = block;
    ctx.stackSize = static_cast<int32_t>(blockSize);
    return true;
}

// Gives a run's result to the caller's value (may be null: dropped).
inline void HandOnResult(KXValue* result, KXValue left) {
    if (result) {
        if (KXValue_NeedsRelease(result)) KXValue_Release(result);
        *result = left;
    } else if (KXValue_NeedsRelease(&left)) {
        KXValue_Release(&left);
    }
}

// One run of code in ctx's block, its argc arguments in place (RunArgBase:
// values that hold their own references, released here). `inScope`: then
// `locals` is the scope the locals object (made on first use) takes as its
// parent. Every field of the context a run reads or leaves is set here, so
// one context serves run after run. Inline in each entry, so that an
// event's run (no arguments, no locals given) keeps none of the work its
// constants rule out. startPc: VM_StartPc of the code; constants: the
// loop's (both the same run after run of one code); argBase: RunArgBase.
[[gnu::always_inline]] inline void RunInBlock(VMExecContext& ctx, CCode* code, VMBuffer* buffer, CInstance* self,
                                              CInstance* other, KXValue* result, KXObjectBase* locals, int argc,
                                              KXObjectBase* arguments, bool inScope, uint32_t startPc,
                                              const VMLoopConstants& constants, uint8_t* argBase) {
    const uint8_t* const block = ctx.stackBlock;
    // Built in place (the block's top is 16-byte aligned, and so are the
    // arguments and the header under them): a copy made on the native stack
    // first costs a second pass over it on every run of an event.
    uint8_t* header = argBase - kFrameHeaderSize;
    VMFrameHeader& h = *new (header) VMFrameHeader{};  // no caller (callerFrame 0, callerCode null)
    h.calleeArgc = argc;

    ctx.self = self;
    ctx.other = other;
    ctx.args = reinterpret_cast<KXValue*>(argBase);
    ctx.argc = argc;
    ctx.codeBuffer = buffer;
    ctx.frameHeader = header;
    ctx.pc = startPc;
    ctx.frameCount = 0;
    ctx.stopped = false;
    ctx.inner = nullptr;
    ctx.currentPc = 0;
    ctx.sp = nullptr;

    VMExecContext* outer = g_CurrentContext;
    if (outer) outer->inner = &ctx;
    ctx.outer = outer;
    g_CurrentContext = &ctx;

    ctx.locals = nullptr;
    if (inScope) {
        // As a call through a function value from code opens its frame.
        ctx.locals = locals;
        ctx.localsMode = VMLocalsMode::DeferredInScope;
    } else if (locals == nullptr) {
        if (code->codeFlags & kCodeFlagNoLocals) {
            ctx.localsMode = VMLocalsMode::Borrowed;
        } else if (g_IsObjectModel && arguments == nullptr) {
            // Made on first use as well, with no scope and no Arguments
            // object (VM_Locals): an event that never touches its locals
            // makes none.
            ctx.localsMode = VMLocalsMode::DeferredInScope;
        } else if (g_IsObjectModel) {
            ctx.locals = VM_CreateFrameLocals(static_cast<int>(code->localsCount));
            ctx.localsMode = ctx.locals ? VMLocalsMode::Owned : VMLocalsMode::Borrowed;
        } else {
            // As for a called script: outside object-model mode nothing else
            // looks at a fresh locals object, so it is made on first use.
            ctx.localsMode = VMLocalsMode::Deferred;
        }
    } else {
        ctx.locals = locals;
        ctx.localsMode = VMLocalsMode::Borrowed;
    }
    // (In scope, ctx.locals is the scope the frame's own locals will have:
    // its slot 0 is its own function's Arguments object.)
    if (!inScope && g_IsObjectModel && ctx.locals && ctx.locals->m_slotCount > 0) {
        RootScope root(ctx.locals);
        KXValue* slot0 = ObjectSlot(ctx.locals, vmop::kFirstSlotVariableId);
        KXValue_Release(slot0);
        slot0->v64 = 0;
        slot0->pObj = arguments;
        slot0->flags = VALUE_FLAGS_ENUMERABLE_WRITABLE;
        slot0->kind = VALUE_OBJECT;
        if (arguments) GC_WriteBarrier(ctx.locals, arguments);
    }

    // A report stops the code where it stands: such a run hands on no result.
    ErrorState& errors = Error_State();
    const bool reportedBefore = errors.instructionError;
    errors.instructionError = false;
    const char* outerName = vmloop::EnterNative(code->name);
    ++g_RunLoopEntries;
    if (g_DebuggerConnected || Profiler_IsOn)
        vmloop::RunLoopDebug(&ctx, result, false);
    else
        RunLoop(&ctx, result, constants);
    vmloop::LeaveNative(outerName);

    // Result: the top 16 bytes when the code left a value on the stack. A run
    // that a script exception unwinds past returns none (its stack is left
    // as the throw found it).
    uint8_t* sp = ctx.sp;
    uint8_t* outermost = ctx.frameHeader;
    const bool stopped = errors.instructionError;
    errors.instructionError = reportedBefore || stopped;
    bool unwound = false;
    const VMBuffer* const endCode = ctx.codeBuffer;
    if (__builtin_expect(!g_ScriptException.pending && !stopped && !ctx.stopped && sp != nullptr &&
                             sp + 16 == outermost && endCode != nullptr && !endCode->stackChecked,
                         1)) {
        // How nearly every run ends (every callback's): its one value left,
        // nothing thrown or stopped.
        HandOnResult(result, LoadValue(sp));
    } else {
        unwound = g_ScriptException.pending && g_ScriptException.catchContext != &ctx;
        // Code stopped by a report, or a script exception unwound past, hands
        // its frames' items back.
        if (unwound) {
            VM_ReleaseUnwoundRun(&ctx, sp);
            sp = nullptr;
        } else if (ctx.stopped) {
            VM_ReleaseStoppedRun(&ctx, sp);
            sp = nullptr;
        }
        const bool leftOver = sp && sp + 16 < outermost;
        // (Only checked code may end with something else on top.)
        if (!unwound && !stopped && sp && sp + 16 <= outermost &&
            (ctx.codeBuffer == nullptr || !ctx.codeBuffer->stackChecked || VM_ResultOnTop(&ctx, sp))) {
            HandOnResult(result, LoadValue(sp));
            if (leftOver) StoreUndefined(sp);  // handed on: what lies under it goes below
        }
        // Code that ends with more than its result on its stack.
        if (leftOver) VM_ReleaseLeftOver(&ctx, sp);
    }
    // Release the arguments (outermost frame only; the stack may have moved).
    // (Those holding nothing counted are left as they are: the block's next
    // use writes its own.)
    uint8_t* finalArgs = ctx.stackBlock == block ? argBase : RunArgBase(ctx, argc);
    for (int i = 0; i < argc; ++i) {
        uint8_t* const arg = finalArgs + 16 * i;
        if (KXValue_NeedsRelease(reinterpret_cast<const KXValue*>(arg))) ReleaseStackValue(arg);
    }
    // Try records the outermost code left open (a return or exit inside a
    // try) end with the run: no caller's frame close takes them.
    void* openTry = VM_FrameTryRecord(*reinterpret_cast<VMFrameHeader*>(finalArgs - kFrameHeaderSize));
    if (openTry && VM_ObjectRuntimeHost().freeTryRecord) VM_ObjectRuntimeHost().freeTryRecord(openTry);

    if (outer) outer->inner = nullptr;
    g_CurrentContext = outer;
    // An exception no handler took has been reported; once every run it
    // ended has returned, later code runs normally.
    if (!outer && unwound && g_ScriptException.catchContext == nullptr) {
        g_ScriptException.pending = false;
        KXValue_Free(&g_ScriptException.value);
    }
    TempString_Reset();
    if (ctx.localsMode == VMLocalsMode::Owned && ctx.locals) VM_FreeLocals(ctx.locals);
}

// VM_Exec, and VM_ExecInScope when `inScope` (see RunInBlock).
[[gnu::always_inline]] inline void ExecCode(CCode* code, CInstance* self, CInstance* other, KXValue* result,
                                            KXObjectBase* locals, int argc, KXValue* args, KXObjectBase* arguments,
                                            bool inScope) {
    if (code == nullptr || !code->codeBuffer) return;
    if (!vmloop::CheckNativeDepth(code->name)) return;
    if (g_VMTrace) DebugConsole().Output("script = %s\n", code->name ? code->name : "");
    if (argc < 0 || args == nullptr) argc = 0;
    VMBuffer* buffer = code->codeBuffer.get();
    buffer->Predecode();

    VMExecContext ctx;
    if (!OpenRun(ctx, buffer, argc, code->name)) return;
    // Arguments: copies that hold their own references (released after the
    // run), so a script that writes an argument never releases the caller's
    // value.
    uint8_t* argBase = RunArgBase(ctx, argc);
    for (int i = 0; i < argc; ++i) {
        KXValue copy;
        KXValue_CopyInto(&copy, &args[i]);
        StoreValue(argBase + 16 * i, copy);
    }
    RunInBlock(ctx, code, buffer, self, other, result, locals, argc, arguments, inScope, VM_StartPc(code, buffer),
               LoopConstantsNow(), argBase);
    vmloop::FreeBlock(ctx.stackBlock, ctx.blockFromPool);
}

}  // namespace

void VM_Exec(CCode* code, CInstance* self, CInstance* other, KXValue* result, KXObjectBase* locals, int argc,
             KXValue* args, int /*flag*/, KXObjectBase* arguments) {
    ExecCode(code, self, other, result, locals, argc, args, arguments, false);
}

void VM_ExecInScope(CCode* code, CInstance* self, KXValue* result, KXObjectBase* scope, int argc, KXValue* args) {
    ExecCode(code, self, self, result, scope, argc, args, nullptr, true);
}

bool VM_ExecEvent(CCode* code, CInstance* self, CInstance* other, KXValue* result) {
    ExecCode(code, self, other, result, nullptr, 0, nullptr, nullptr, false);
    return true;
}

VMRepeatedRun::VMRepeatedRun(CCode* code, CInstance* self, KXObjectBase* scope, int argc)
    : code_(code),
      self_(self),
      scope_(scope),
      argc_(argc > 0 ? argc : 0),
      inScope_(code != nullptr && (code->codeFlags & kCodeFlagNoLocals) == 0) {
    if (code == nullptr || !code->codeBuffer) return;
    buffer_ = code->codeBuffer.get();
    buffer_->Predecode();
    open_ = OpenRun(ctx_, buffer_, argc_, code->name);
    if (open_) args_ = reinterpret_cast<KXValue*>(RunArgBase(ctx_, argc_));
    startPc_ = VM_StartPc(code, buffer_);
    constants_ = LoopConstantsNow();
}

VMRepeatedRun::~VMRepeatedRun() {
    if (open_) vmloop::FreeBlock(ctx_.stackBlock, ctx_.blockFromPool);
}

void VMRepeatedRun::Run(KXValue* result) {
    if (!open_) return;
    if (!vmloop::CheckNativeDepth(code_->name)) {
        for (int i = 0; i < argc_; ++i) ReleaseStackValue(reinterpret_cast<uint8_t*>(args_ + i));
        return;
    }
    if (__builtin_expect(g_VMTrace, 0)) DebugConsole().Output("script = %s\n", code_->name ? code_->name : "");
    // Each kind of run with its own constants, so that the one a loop makes
    // run after run carries no test for the other.
    const uint8_t* const block = ctx_.stackBlock;
    auto* const argBase = reinterpret_cast<uint8_t*>(args_);
    if (inScope_)
        RunInBlock(ctx_, code_, buffer_, self_, self_, result, scope_, argc_, nullptr, true, startPc_, constants_,
                   argBase);
    else
        RunInBlock(ctx_, code_, buffer_, self_, self_, result, nullptr, argc_, nullptr, false, startPc_, constants_,
                   argBase);
    // (Only a run that grew its stack moved the block.)
    if (ctx_.stackBlock != block) args_ = reinterpret_cast<KXValue*>(RunArgBase(ctx_, argc_));
}

void VMRepeatedRun::RunTurns(VMTurns& turns) {
    if (!open_) return;
    VMTurns::Start& start = turns.start;
    start.pc = startPc_;
    start.index = buffer_->offsets[startPc_ / 4];
    start.self = self_;
    start.locals = inScope_ ? scope_ : nullptr;
    start.localsMode = inScope_ ? VMLocalsMode::DeferredInScope : VMLocalsMode::Borrowed;
    // Checked code ends through the run's own end (what it leaves on its
    // stack is worked out there): each of its runs returns here.
    VMTurns* const inLoop = buffer_->stackChecked ? nullptr : &turns;
    for (;;) {
        KXValue result;
        KXValue_SetUndefined(&result);
        turns.endedInLoop = false;
        ctx_.turns = inLoop;
        Run(&result);
        ctx_.turns = nullptr;
        if (turns.endedInLoop || g_ScriptException.pending) {
            KXValue_Free(&result);
            return;
        }
        // A run the loop did not go on from (the debug loop's, or one the
        // turns would not take there): its result is taken here.
        if (turns.Next(&result, args_, false) != VMTurns::Step::Again) return;
    }
}
