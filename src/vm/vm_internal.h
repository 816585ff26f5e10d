// Interpreter internals shared by the handler files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "values/value.h"
#include "vm/fast_op_list.h"  // written by the build from src/vm/fast_ops/*.def
#include "vm/fused_fields.h"
#include "vm/opcodes.h"
#include "vm/vm.h"
#include "vm/vm_text.h"

// ---- stack item access (items may be unaligned) -------------------------
template <typename T>
inline T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T>
inline void Store(uint8_t* p, const T& v) {
    std::memcpy(p, &v, sizeof v);
}
inline KXValue LoadValue(const uint8_t* p) { return Load<KXValue>(p); }
inline void StoreValue(uint8_t* p, const KXValue& v) { Store(p, v); }
// Pushes v as an item of its own size (a typed item's payload, or a whole
// 16-byte value); gives the new top.
template <typename T>
inline uint8_t* PushItem(uint8_t* sp, const T& v) {
    sp -= sizeof v;
    Store(sp, v);
    return sp;
}
// One 16-byte store: a value read back whole soon after (the next push of
// a loop's counter, an element store of it) then comes straight from the
// store, where two 8-byte halves would make the read wait for both.
inline void StoreReal(uint8_t* p, double d) {
    static_assert(VALUE_REAL == 0, "a real's flags and kind words are zero");
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_castpd_si128(_mm_set_sd(d)));
#else
    KXValue v;
    v.v64 = 0;
    v.val = d;
    v.flags = 0;
    v.kind = VALUE_REAL;
    Store(p, v);
#endif
}
inline void StoreUndefined(uint8_t* p) {
    KXValue v;
    KXValue_SetUndefined(&v);
    Store(p, v);
}

// Releases a 16-byte stack value in place and leaves it undefined.
inline void ReleaseStackValue(uint8_t* p) {
    KXValue v = LoadValue(p);
    if (KXValue_NeedsRelease(&v)) KXValue_Release(&v);
    StoreUndefined(p);
}

// Copies a value with the copy rule; plain numbers skip the call.
inline void CopyValue(KXValue* dest, const KXValue* src) {
    const uint32_t k = src->kind & KIND_MASK;
    if (k == VALUE_REAL || k == VALUE_BOOL || k == VALUE_INT32 || k == VALUE_INT64 || k == VALUE_UNDEFINED)
        *dest = *src;
    else
        KXValue_CopyInto(dest, src);
}

// Slot of a user variable id in an object: the slot array when it covers the
// slot, else the object's variable hash (made on demand).
inline KXValue* ObjectSlot(KXObjectBase* object, int32_t id);

// ---- jumps ----------------------------------------------------------------
// A target outside the code ends it (forged offsets never index the tables).
inline void VM_JumpTo(VMExecContext* ctx, uint32_t pc) {
    if (pc > ctx->CodeLength()) pc = ctx->CodeLength();
    ctx->pc = pc;
    ctx->nextIndex = ctx->Offsets() ? ctx->Offsets()[pc / 4] : 0;
}
// Ends the current code: the loop stops at its next test.
inline void VM_StopCode(VMExecContext* ctx) { VM_JumpTo(ctx, ctx->CodeLength()); }

// ---- the branch count ---------------------------------------------------
// Every 4096th branch is the branch handler's (it collects, pumps the
// window's messages and asks whether a long run should stop); the run loop
// counts the others itself.
inline constexpr uint32_t kBranchCheckMask = 0xFFF;
// Whether the count `counted`, reached by `n` more branches, leaves the
// handler's one out of them, so that the loop may count them itself; and
// the same asked of the count before them. (The run loop is compiled
// without global common subexpressions: where it stores the count it
// tested, it computes it once.)
inline bool CountFree(uint32_t counted, uint32_t n) { return (counted & kBranchCheckMask) >= n; }
inline bool BranchesFree(uint32_t counter, uint32_t n) { return CountFree(counter + n, n); }

// ---- handlers -------------------------------------------------------------
#define VM_HANDLER(name) uint8_t* name(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx)
// A handler whose instruction is one call to the implementation it shares
// with others (the call reads word, sp and ctx).
#define VM_HANDLER_CALLING(name, call) \
    VM_HANDLER(name) {                 \
        (void)operand;                 \
        return call;                   \
    }
VM_HANDLER(DoPush);
VM_HANDLER(DoPushLocal);
VM_HANDLER(DoPushGlobal);
VM_HANDLER(DoPushBuiltin);
VM_HANDLER(DoPushInt16);
VM_HANDLER(DoPop);
VM_HANDLER(DoPopLocal);
VM_HANDLER(DoDup);
VM_HANDLER(DoConv);
VM_HANDLER(DoConvIntToVar);
VM_HANDLER(DoMul);
VM_HANDLER(DoDiv);
VM_HANDLER(DoRem);
VM_HANDLER(DoMod);
VM_HANDLER(DoAdd);
VM_HANDLER(DoSub);
VM_HANDLER(DoAnd);
VM_HANDLER(DoOr);
VM_HANDLER(DoXor);
VM_HANDLER(DoNeg);
VM_HANDLER(DoNot);
VM_HANDLER(DoShl);
VM_HANDLER(DoShr);
VM_HANDLER(DoSet);
VM_HANDLER(DoBranch);
VM_HANDLER(DoBranchTrue);
VM_HANDLER(DoBranchFalse);
VM_HANDLER(DoCall);
VM_HANDLER(DoCallBuiltin);
VM_HANDLER(DoCallScript);
VM_HANDLER(DoPushEnv);
VM_HANDLER(DoPopEnv);
// A with-record's size in bytes, read from its first word.
int32_t VM_WithRecordBytes(const uint8_t* record);
// Drops a with-record of stopped code: an array record frees its array.
void VM_DropWithRecord(uint8_t* record);
VM_HANDLER(DoRet);
VM_HANDLER(DoExit);
VM_HANDLER(DoPopNull);
uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx, bool advanced);

// Plain cases the run loop does without calling the handler, each defined
// with its case in src/vm/fast_ops/*.def (the build writes fast_op_list.h).
#define DRAVIK_FAST_OP_NAME(name, label, bytes, length, fallback) name,
enum VMFastOp : uint8_t {
    DRAVIK_FAST_OPS(DRAVIK_FAST_OP_NAME) kFastOpCount,  // not an op: the number of them (the run loop's jump table)
};
#undef DRAVIK_FAST_OP_NAME
// The instruction size of each single-instruction fast op (0 for the rest).
#define DRAVIK_FAST_OP_BYTES(name, label, bytes, length, fallback) bytes,
inline constexpr uint8_t kFastOpBytes[kFastOpCount] = {DRAVIK_FAST_OPS(DRAVIK_FAST_OP_BYTES)};
#undef DRAVIK_FAST_OP_BYTES
// The instructions each fast op covers (0 where its operands say).
#define DRAVIK_FAST_OP_LENGTH(name, label, bytes, length, fallback) length,
inline constexpr uint8_t kFastOpLength[kFastOpCount] = {DRAVIK_FAST_OPS(DRAVIK_FAST_OP_LENGTH)};
#undef DRAVIK_FAST_OP_LENGTH
static_assert(kFastNone == 0 && kFastEnd == kFastOpCount - 1, "kFastNone first, kFastEnd last");
// Where a kFuseChainArith takes the number it combines with the scope's
// variable (ChainOperandKind).
enum class ChainOperand : uint32_t {
    kArgument,  // argument n of the frame (push.v arg)
    kLocal,     // a local of the frame (push.v local / push.l)
    kChain,     // a variable of an enclosing scope (push.v chain)
    kConstant,  // a number constant (a kFuseConstObjArith: K and the arithmetic)
};
// Instructions from the start of a kFuseLocalStepBranch to the branch, and
// of its step alone (the compare and branch follow it).
inline constexpr int32_t kStepLength = kFastOpLength[kFuseLocalImmArith];
inline constexpr int32_t kStepBranchLength = kFastOpLength[kFuseLocalStepBranch] - 1;
// Whether a step and jump decides the test it lands on (StepTest), and
// what that test's right operand is: its constant, a second local or an
// argument (one byte, so that a turn tests it once).
enum : uint8_t { kStepTestsNone = 0, kStepTestsConstant = 1, kStepTestsLocal = 2, kStepTestsArgument = 3 };
// The same step in the real form (kFuseLocalRealArith: the constant a real
// made a value), which kFuseLocalRealStepJump starts with.
inline constexpr int32_t kRealStepLength = kFastOpLength[kFuseLocalRealArith];
// Instructions of a loop body that a step and test may close
// (LoopsBack): a kFuseLocalValueIndexStore,
// kFuseSelfValueIndexStore or kFuseLocalLocalArith.
inline constexpr int32_t kLoopBodyLength = kFastOpLength[kFuseLocalValueIndexStore];
// Instructions of a global array's element access by the index a local
// holds (push.v local; conv.v.i; push.v global.a[]), which the longer
// sequences of global_arrays.def start with.
inline constexpr int32_t kLocalGlobalAccessLength = kFastOpLength[kFuseLocalGlobalElement];
// Instructions of a constant key's access (kFuseConstKeyGet / Put), of a
// kFuseAddReal, and of a kFuseConstKeyAddReal (a read, an add, a write).
inline constexpr int32_t kConstKeyAccessLength = kFastOpLength[kFuseConstKeyGet];
inline constexpr int32_t kAddRealLength = kFastOpLength[kFuseAddReal];
inline constexpr int32_t kConstKeyAddRealLength = kFastOpLength[kFuseConstKeyAddReal];
// push.v local o; push.v objval.N (kFuseLocalObjvalGet): 8 bytes each.
inline constexpr int32_t kObjvalAccessLength = kFastOpLength[kFuseLocalObjvalGet];
inline constexpr uint32_t kObjvalAccessBytes = 16;
// Where a method call's callv.v lies in the sequences that fuse it with the
// pushes of its this and its function: o pushed twice and push.v
// objval.N (8 bytes each), or o's push and a constant key's read of o
// (push.s K and conv.s.v, 12 bytes, then o's push and push.v keyval).
inline constexpr uint32_t kMethodCallAt = 8 + 8 + 8;
inline constexpr uint32_t kKeyMethodCallAt = 8 + 12 + 8 + 8;
// The element access that directly follows the arithmetic making its index
// (ElementAfter of a kFuseArithTypedLocal or kFuseIndex2D): none,
// or push.v / pop.v.v of an element of a local's or of self's array, the
// index the arithmetic's int32 result.
// (Each push has the bit kElementPush.)
enum ElementAccess : uint32_t {
    kElementNone = 0,
    kElementPushLocal = 1,     // push.v local a[i]
    kElementPopLocal = 2,      // pop.v.v local a[i]
    kElementPushSelf = 3,      // push.v self.a[i]
    kElementPopSelf = 4,       // pop.v.v self.a[i]
    kElementPushArgument = 5,  // argument[i] (a kFuseConstIndexPush only)
    kElementPush = 1,
};
// What follows a typed result stored in a local (JumpAfterResult of a
// kFuseTypedLocalImmArith or kFuseTypedLocalLocalArith that stores it):
// nothing the case looks at, an unconditional jump (b), or a b whose
// target is a typed test of the local stored (a kFuseTypedLocalImmBranch
// whose own jump goes forward).
enum JumpAfterStore : uint32_t {
    kNoJumpAfter = 0,
    kJumpAfter,
    kJumpToTest,
};
// Instructions of a kFuseIndex2D's index: row * k (a local made int32 and
// a constant) and then + column (a second local made int32).
inline constexpr int32_t kIndex2DLength = kFastOpLength[kFuseIndex2D];

// Instructions of a compare and its branch, and of a kFuseLocalInlineBranch.
inline constexpr int32_t kCmpBranchLength = kFastOpLength[kFuseCmpBranch];
inline constexpr int32_t kLocalInlineBranchLength = kFastOpLength[kFuseLocalInlineBranch];
// The lengths of the sequences made of others agree with their parts.
static_assert(kFastOpLength[kFuseLocalStepBranch] == kStepLength + kFastOpLength[kFuseLocalImmBranch]);
static_assert(kFastOpLength[kFuseLocalStepJump] == kStepLength + 1);
static_assert(kFastOpLength[kFuseLocalRealStepJump] == kRealStepLength + 1);
static_assert(kConstKeyAddRealLength == 2 * kConstKeyAccessLength + kAddRealLength);
static_assert(kFastOpLength[kFuseConstKeyGetStore] == kConstKeyAccessLength + 1);
static_assert(kFastOpLength[kFuseConstKeyWalk] == kFastOpLength[kFuseConstKeyGetStore] + kLocalInlineBranchLength);
static_assert(kFastOpLength[kFuseLocalConstKeyGet] == 1 + kConstKeyAccessLength);
static_assert(kFastOpLength[kFuseObjvalCmpBranch] == kObjvalAccessLength + kCmpBranchLength);
static_assert(kFastOpLength[kFuseConstKeyCmpBranch] == kConstKeyAccessLength + kCmpBranchLength);
static_assert(kFastOpLength[kFuseLocalObjvalCmpBranch] == 1 + kObjvalAccessLength + kCmpBranchLength);
static_assert(kFastOpLength[kFuseLocalConstKeyCmpBranch] == 1 + kConstKeyAccessLength + kCmpBranchLength);
static_assert(kFastOpLength[kFuseObjvalArith] == kObjvalAccessLength + 1);
static_assert(kFastOpLength[kFuseConstKeyArith] == kConstKeyAccessLength + 1);
static_assert(kFastOpLength[kFuseLocalObjvalGetStore] == kObjvalAccessLength + 1);
static_assert(kFastOpLength[kFuseLocalElementGetStore] == kFastOpLength[kFuseLocalElementGet] + 1);
static_assert(kFastOpLength[kFuseTypedLocalImmArith] ==
              kFastOpLength[kFusePushLocalInt] + kFastOpLength[kFuseImmArith]);
static_assert(kFastOpLength[kFuseTypedLocalImmBranch] ==
              kFastOpLength[kFusePushLocalInt] + kFastOpLength[kFuseImmCmpBranch]);
static_assert(kFastOpLength[kFuseTypedLocalLocalArith] == 2 * kFastOpLength[kFusePushLocalInt] + 1);
static_assert(kIndex2DLength == kFastOpLength[kFuseTypedLocalImmArith] + kFastOpLength[kFuseArithTypedLocal]);

// How a compare of two numbers decides: d (left minus right) falls in a
// zone numbered by two bits, bit 1 for d not within +eps (d > eps, or NaN)
// and bit 0 for d >= -eps: 0 below -epsilon, 1 within epsilon, 3 above
// epsilon, and 2 for NaN alone (epsilon is never negative, so no number is
// above it and below its negation at once). Each compare kind is true in a
// fixed set of them (bit z for zone z); NaN is false for every kind. The
// zones thus decide NaN too, with no test of their own.
inline constexpr uint8_t kCompareZones[16] = {
    0,       // not a compare kind
    0b0001,  // kCmpLt: d < -eps
    0b0011,  // kCmpLe: d <= eps
    0b0010,  // kCmpEq: -eps <= d <= eps
    0b1001,  // kCmpNe: d < -eps or d > eps
    0b1010,  // kCmpGe: d >= -eps
    0b1000,  // kCmpGt: d > eps
};           // the rest: not compare kinds
static_assert(vmop::kCmpLt == 1 && vmop::kCmpGt == 6, "compare kinds index the zone table");
// The zone NaN falls in.
inline constexpr uint32_t kBranchOnNaN = 1u << 2;
// The zones in which a compare and a bt (branchTrue) or bf jumps (a bf
// jumps on NaN: the compare is false).
inline constexpr uint32_t BranchZones(uint32_t cmp, bool branchTrue) {
    const uint32_t zones = kCompareZones[cmp & 15];
    return branchTrue ? zones : ~zones & 0b1111u;
}

// The handler the pre-decoder gives an instruction (operand: the bytes after
// its word, hasOperandBytes whether four of them are there): the local pop,
// the int-to-value conversion and the calls by id have handlers of their
// own; the rest the opcode table's. The checked handler runs the same.
VMHandler VM_HandlerOf(uint32_t word, const uint8_t* operand, bool hasOperandBytes);
// Whether code decodes with no fast op at all by default (the test switches
// DRAVIK_HANDLERS_ONLY and DRAVIK_CHECKED_ONLY; code.cpp).
bool VM_HandlersOnly();
// The fast op of one instruction whose handler the pre-decoder chose.
uint8_t VM_FastOpOf(VMHandler handler, uint32_t word, const uint8_t* operand, bool hasOperandBytes);
// Replaces the fast op of each instruction that starts a fusable sequence
// (code and each instruction's start, for the types of their words): one
// table of rules tried in their order (fusion_rules.cpp).
void VM_ChooseFusions(uint8_t* fastOps, int32_t count, const uint8_t* code, const int32_t* starts);
// The instructions of a local's value mod a number constant
// (kFuseLocalImmMod) that start at the local's push i, 0 when they are not
// there or the constant is 0 or so near it that the handler reports it.
int32_t VM_LocalModLength(int32_t count, const uint8_t* code, const int32_t* starts, int32_t i);
// The number a constant's push leaves, read from its instruction: pushi's
// immediate, push.i's int32 operand or push.d's double one.
double VM_PushedConstant(const uint8_t* push);
// The object-model fast ops (object_fast_ops.cpp): the op of one
// instruction FastOpOf left without one. (The sequences they start are
// rows of the fusion table.)
uint8_t VM_ObjectFastOpOf(VMHandler handler, uint32_t word, const uint8_t* operand);
// The op of an instruction without an operand that FastOpOf leaves and the
// loop does itself (conv.d.v, popz.v, callv.v and the object-model
// arithmetic and compares), kFastNone for any other.
uint8_t VM_OperandlessObjectOp(uint32_t word);
// The object a constant key's access starting at i reads (the local pushed
// or argument pushed after the key, or "this"): a local's slot,
// kKeyObjectArg + n, kKeyObjectSelf or kKeyObjectNone.
uint32_t VM_ConstKeyObject(const uint8_t* code, const int32_t* starts, const uint8_t* ops, int32_t i);
// Whether the compare of a local with the built-in answer at i + 1 and the
// branch after it (a kFuseLocalInlineBranch at i) is decided for some kind
// of value when the code is decoded (a compare with null).
bool VM_NullBranchDecided(const uint8_t* code, const int32_t* starts, const uint8_t* ops, int32_t i);
// The operands of the object-model fused ops the fusion rules chose.
void VM_DecodeObjectOperands(const uint8_t* code, const int32_t* starts, const uint8_t* ops, int32_t count,
                             std::unique_ptr<VMFusedOperands[]>& fused);

// Greatest number of bytes one instruction can add to the stack (used by the
// pre-decoder's depth bound).
uint32_t VM_InstructionGrowth(uint32_t word);

// Bytes kept free below the deepest use a code's bound gives: what a
// handler may push beyond its instruction's counted growth (a call's result
// laid over its arguments, a built-in's aligned copy).
inline constexpr int32_t kStackMargin = 1024;

// Room check at backward jumps: code between two such checks runs each
// instruction at most once, so the code's growth bound covers it.
inline uint8_t* VM_CheckRoom(uint8_t* sp, VMExecContext* ctx) {
    int32_t need = ctx->codeBuffer ? ctx->codeBuffer->maxStackDepth + kStackMargin : kStackMargin;
    if (sp - ctx->stackBlock < need) return VM_EnsureStack(sp, ctx, need);
    return sp;
}

// A call of a built-in whose record is at hand (calls.cpp): the handler run
// with the call's argc arguments at sp, which its result replaces; returns
// the new stack pointer. A pending script exception leaves the arguments
// released and sp as it was.
struct BuiltinFunction;
// Changes whenever the built-in table's records may have moved (a
// registration grows it, a free empties it): a record kept while this stays
// the same is still the one its id names (never 0; builtin_registry.cpp).
extern uint32_t g_BuiltinTableGeneration;
uint8_t* VM_CallBuiltinRecord(const BuiltinFunction* record, int argc, uint8_t* sp, VMExecContext* ctx);
// Run loops started so far (exec.cpp): a built-in call that leaves it as it
// was ran no script code, so the caller's frame is as the call found it.
extern uint64_t g_RunLoopEntries;

// ---- string conversions of the typed instructions ---------------------------
double String_ToReal(const char* text, bool report);
int64_t String_ToInt64(const char* text, bool report);
bool String_ToBool(const char* text, bool report);

// Reads one typed item into a value (script-object modes); returns the
// position past it.
uint8_t* VM_PopAsValue(KXValue* value, uint32_t type, uint8_t* p);

#include "values/object_base.h"

inline KXValue* ObjectSlot(KXObjectBase* object, int32_t id) {
    const int32_t slot = id - vmop::kFirstSlotVariableId;
    if (slot < 0) return nullptr;
    if (object->m_slots && slot < object->m_capacity) return &object->m_slots[slot];
    return object->InternalGetOrCreateValue(slot);
}

// Slot count of the locals object of a call through a function value. Slot 0
// carries the call's Arguments object even when the code declares no local of
// its own: functions nested in it read its arguments through that slot.
inline int VM_FunctionLocalsCount(const CCode* code) { return std::max(static_cast<int>(code->localsCount), 1); }

// A slot's cell as it is, without making one: the slot array where the slot
// lies in it, else the hash of slots added later. Null when neither has it.
inline KXValue* PeekObjectSlot(KXObjectBase* object, int32_t slot) {
    if (object->m_slots && slot >= 0 && slot < object->m_capacity) return &object->m_slots[slot];
    return object->FindCell(slot);
}

// Slot 0 of a call's locals object made without an Arguments object: an
// object value holding null. Only for a fresh or spare object, whose slot 0
// is unset: nothing to release, and no object stored, so no barrier.
inline void VM_SetNoArgumentsObject(KXObjectBase* locals) {
    if (locals->m_slotCount <= 0) return;
    KXValue* slot0 = ObjectSlot(locals, vmop::kFirstSlotVariableId);
    slot0->v64 = 0;
    slot0->pObj = nullptr;
    slot0->flags = VALUE_FLAGS_ENUMERABLE_WRITABLE;
    slot0->kind = VALUE_OBJECT;
}
