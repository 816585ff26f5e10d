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

// ---- handlers -------------------------------------------------------------
#define VM_HANDLER(name) uint8_t* name(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx)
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

// Plain cases the run loop does without calling the handler; anything else
// (other types, errors, allocation) still goes to the handler.
enum VMFastOp : uint8_t {
    kFastNone = 0,
    kFastPushLocal,     // push.v local: a number already in the slot array
    kFastPopLocal,      // pop.v.v local, no index: a number over an uncounted slot
    kFastPushInt16,     // push.e / pushi: the word's immediate as an int32
    kFastPushImm4,      // push.i/f/b: the 4-byte operand
    kFastPushArg,       // push.v argument n
    kFastConvIntToVar,  // conv.i.v
    kFastConvVarToInt,  // conv.v.i of a real
    kFastAddVV,         // add.v.v of two reals
    kFastAddIV,         // add.i.v of a real and an int32
    kFastSubVV,
    kFastSubIV,
    kFastCmpVV,  // cmp kind 1-6 of two reals
    kFastCmpIV,  // cmp kind 1-6 of a real and an int32
    kFastBranch,
    kFastBranchTrue,
    kFastBranchFalse,
    kFastPushString,         // push.s: always its handler (marks fusable sequences)
    kFastAddSV,              // add.s.v: always its handler (marks fusable sequences)
    kFastPushBuiltinArg,     // pushb.v / push.v builtin.argument0..15: a number the call was given
    kFastPushArgumentCount,  // pushb.v / push.v builtin.argument_count
    kFastPushArgIndexed,     // push.v builtin.argument[i]: a number the call was given
    kFastPopLocalIndexed,    // pop.v.v local[i]: a number into an element of an array the local owns
    kFastCallScript,         // call of a script by its id: the frame opened in the loop
    kFastRet,                // ret.v from a called script: the frame closed in the loop
    // Sequences that start with push.v local, fused at pre-decode time; when
    // their plain case does not hold, the first instruction runs alone.
    kFuseLocalImmArith,    // push.v local; push int; add/sub.i.v; pop.v.v local
    kFuseLocalLocalArith,  // push.v local; push.v local; add/sub.v.v; pop.v.v local
    kFuseLocalImmBranch,   // push.v local; push int; cmp.i.v; bt/bf
    kFuseLocalAppend,      // push.v local s; push.s text; add.s.v; pop.v.v local s
    kFuseLocalImmPush,     // push.v local; push int; add/sub.i.v (result stays pushed)
    // The same led by push.v argument n (falls back to that push alone).
    kFuseArgImmArith,   // push.v arg; push int; add/sub.i.v (result stays pushed)
    kFuseArgImmBranch,  // push.v arg; push int; cmp.i.v; bt/bf
    // Variables of the running instance (self) in its slot array, outside
    // object-model mode; anything else (hash slots, other kinds, an index
    // that is not the owner's element) goes to the handler.
    kFastPushSelf,        // push.v self.N: a number in the slot
    kFastPopSelf,         // pop.v.v self.N, no index: a number over an uncounted slot
    kFastPopSelfIndexed,  // pop.v.v self.N[i]: a number into an element of an array the slot owns
    kFuseSelfImmArith,    // push.v self.a; push int; add/sub.i.v; pop.v.v self.b
    kFuseSelfImmBranch,   // push.v self.a; push int; cmp.i.v; bt/bf
    // An indexed store with the index read from a local, the value beneath:
    // push.v local i; conv.v.i; pop.v.v local a[i] / self.a[i].
    kFuseLocalIndexStore,
    kFuseSelfIndexStore,
    // The same with the value read from a local too: push.v local v;
    // push.v local i; conv.v.i; pop.v.v local a[i] / self.a[i] (falls back
    // to the push of v alone).
    kFuseLocalValueIndexStore,
    kFuseSelfValueIndexStore,
    // A kFuseLocalImmArith directly followed by a kFuseLocalImmBranch (a
    // loop's step and test): the arithmetic, then the branch's own case.
    kFuseLocalStepBranch,
    // pushb.v argument0..15; pop.v.v local: a number the call was given
    // stored in a local (falls back to the push alone).
    kFuseBuiltinArgToLocal,
    // Object-model code (run_loop_objects.h): values the loop copies
    // itself, built-ins it answers itself and key access by a constant key.
    kFastPushLocalValue,   // push.v local.N (no index): any value but an array or unset
    kFastConvStringToVar,  // conv.s.v: always its handler (marks fusable sequences)
    kFastPushKey,          // push.v object[key]: always its handler (marks fusable sequences)
    kFastPopKey,           // pop.v.v object[key]: always its handler (marks fusable sequences)
    kFastCallInline,       // call of a built-in the loop answers (BuiltinInline), no arguments
    kFusePushConstString,  // push.s K; conv.s.v: the constant's string value
    // push.s K; conv.s.v; push.v local.N or a call of "this"; then the key
    // read or write: an own data property of a plain object, the key never
    // made (falls back to the string's push).
    kFuseConstKeyGet,
    kFuseConstKeyPut,
    kFastPushChain,   // push.v chain.N (no index): the nearest scope's slot array holding it
    kFastCmpObjects,  // cmp.v.v objeq/objne/objseq/objsne of objects, null and undefined
    // Numbers and discarded results (found from the words by
    // VM_DecodeObjectOperands: these instructions carry no operand).
    kFastConvRealToVar,  // conv.d.v
    // push.d K; conv.d.v, or an int K pushed and conv.i.v: the real K
    // (falls back to the push alone).
    kFusePushReal,
    kFastPopDiscard,  // popz.v of a value that holds nothing to release
    kFastCallValue,   // callv.v of a script function, this an object, no Arguments object
    // A kFusePushReal and add.v.v or sub.v.v: K added to (or taken from)
    // the real on top (falls back to the kFusePushReal).
    kFuseAddReal,
    // object.key = object.key + K: a kFuseConstKeyGet, a kFuseAddReal and
    // a kFuseConstKeyPut of the same key and the same object, eleven
    // instructions: a writable own real property of a plain object grows
    // in place (falls back to the kFuseConstKeyGet).
    kFuseConstKeyAddReal,
    // A kFuseConstKeyGet and pop.v.v local: the property's value stored in
    // a local, or left pushed for the pop's own case.
    kFuseConstKeyGetStore,
    // cmp.v.v objeq/objne/objseq/objsne; bt/bf: the compare and the branch
    // (falls back to the compare alone).
    kFuseCmpObjectsBranch,
    // push.v local; a kFastCallInline; a kFuseCmpObjectsBranch: a local
    // compared with null, self or other and the branch (a loop's walk to
    // the end of a list; falls back to the local's push).
    kFuseLocalInlineBranch,
    // push.v local o; a kFuseConstKeyGet of o (a method call's this, then
    // its function): both pushed (falls back to the local's push).
    kFuseLocalConstKeyGet,
    // A kFuseConstKeyGetStore directly followed by a kFuseLocalInlineBranch
    // of the local it writes, compared with null (a walk along a chain of
    // objects: o = o.next until o is null): the store, then the branch
    // decided from the stored value's kind (falls back to the store alone).
    kFuseConstKeyWalk,
    // The entry after the last instruction: the code has ended (the loop
    // needs no length test when it moves on).
    kFastEnd,
    kFastOpCount,  // not an op: the number of them (the run loop's jump table)
};
// Instructions from the start of a kFuseLocalStepBranch to the branch, and
// of its step alone (the compare and branch follow it).
inline constexpr int32_t kStepBranchLength = 7;
inline constexpr int32_t kStepLength = 4;
// Instructions of a loop body that a step and test may close
// (VMFusedOperands::loopsBack): a kFuseLocalValueIndexStore,
// kFuseSelfValueIndexStore or kFuseLocalLocalArith.
inline constexpr int32_t kLoopBodyLength = 4;
// Instructions of a constant key's access (kFuseConstKeyGet / Put), of a
// kFuseAddReal, and of a kFuseConstKeyAddReal (a read, an add, a write).
inline constexpr int32_t kConstKeyAccessLength = 4;
inline constexpr int32_t kAddRealLength = 3;
inline constexpr int32_t kConstKeyAddRealLength = 2 * kConstKeyAccessLength + kAddRealLength;
// Instructions of a compare and its branch, and of a kFuseLocalInlineBranch.
inline constexpr int32_t kCmpBranchLength = 2;
inline constexpr int32_t kLocalInlineBranchLength = 4;

// How a compare of two numbers decides: d (left minus right) falls in a
// zone numbered by two bits, bit 1 for d > eps and bit 0 for d >= -eps
// (0 below -epsilon, 1 within epsilon, 3 above epsilon; 2, above epsilon
// and below -epsilon at once, only when a game sets a negative epsilon),
// and each compare kind is true in a fixed set of them (bit z for zone z);
// NaN is false for every kind.
inline constexpr uint8_t kCompareZones[16] = {
    0,       // not a compare kind
    0b0101,  // kCmpLt: d < -eps
    0b0011,  // kCmpLe: d <= eps
    0b0010,  // kCmpEq: -eps <= d <= eps
    0b1101,  // kCmpNe: d < -eps or d > eps
    0b1010,  // kCmpGe: d >= -eps
    0b1100,  // kCmpGt: d > eps
};           // the rest: not compare kinds
static_assert(vmop::kCmpLt == 1 && vmop::kCmpGt == 6, "compare kinds index the zone table");
// The zones (bits 0-3) in which a compare and a bt (branchTrue) or bf
// jumps, and bit 4 when it jumps on NaN (a bf does: the compare is false).
inline constexpr uint32_t kBranchOnNaN = 1u << 4;
inline constexpr uint32_t BranchZones(uint32_t cmp, bool branchTrue) {
    const uint32_t zones = kCompareZones[cmp & 15];
    return branchTrue ? zones : (~zones & 0b1111u) | kBranchOnNaN;
}

// The fast op of one instruction whose handler the pre-decoder chose.
uint8_t VM_FastOpOf(VMHandler handler, uint32_t word, const uint8_t* operand, bool hasOperandBytes);
// Replaces the fast op of each push.v local that starts a fusable sequence.
void VM_FuseFastOps(uint8_t* fastOps, int32_t count);
// The object-model fast ops (object_fast_ops.cpp): the op of one
// instruction FastOpOf left without one, the sequences they start, and
// their operands (which also marks the operand-less instructions of its own
// that FastOpOf never sees).
uint8_t VM_ObjectFastOpOf(VMHandler handler, uint32_t word, const uint8_t* operand);
void VM_FuseObjectOps(uint8_t* fastOps, int32_t count);
void VM_DecodeObjectOperands(const uint8_t* code, const int32_t* starts, uint8_t* fastOps, int32_t count,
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
    slot0->flags = 5;
    slot0->kind = VALUE_OBJECT;
}
