// Named operands of the fused entries (VMFusedOperands, code.h).
//
// An entry's words are shared by every fast op, and what a word holds
// depends on the op whose operands were decoded into it. The decoder, the
// run loop and its helpers reach every such word through one of the
// functions below, whose name says the family of ops and the operand: two
// names for one word are two meanings, and a word read under a family's
// name holds what that family's decoder put there.
//
// Each name comes as a reference to the word, const for a const entry.
// They are plain functions rather than view objects, so that the run loop
// keeps no object of its own per use. An optimised build inlines every one
// whatever its inlining limits say of the large run loop (a hot case must
// not turn a field read into a call); an unoptimised one calls them, as
// each inlined use would take a stack slot of its own in the run loop's
// frame (a sanitized build's frame grew by a third that way, and its
// deepest tests overflow the stack).
#pragma once

#include <cstddef>
#include <cstring>

#include "vm/code.h"
#include "vm/loop_inline.h"

class KXObjectBase;

#define DRAVIK_FUSED_FIELD(name, field)                                   \
    DRAVIK_LOOP_INLINE auto& name(VMFusedOperands& f) { return f.field; } \
    DRAVIK_LOOP_INLINE const auto& name(const VMFusedOperands& f) { return f.field; }

// ---- every fused sequence ----
// Bytes from the sequence's start to the instruction after it (a typed
// sequence's: its local's push and conversion; a constant key access's:
// the key's push to the access).
DRAVIK_FUSED_FIELD(SequenceBytes, bytes)
// A number constant the sequence pushes, as a real.
DRAVIK_FUSED_FIELD(NumberConstant, k)

// ---- a branch: b, bt, bf and every fused compare and branch ----
// Where it jumps (a target outside the code is the code's end).
DRAVIK_FUSED_FIELD(JumpPc, target)
DRAVIK_FUSED_FIELD(JumpIndex, targetIndex)
DRAVIK_FUSED_FIELD(JumpsForward, forward)
// The compare's kind and whether a bt (not a bf) follows it.
DRAVIK_FUSED_FIELD(CompareKind, cmp)
DRAVIK_FUSED_FIELD(JumpsOnTrue, branchTrue)
// The zones in which a number compare's branch jumps (BranchZones).
DRAVIK_FUSED_FIELD(JumpZones, third)

// ---- a local's (self's, an argument's) number and a constant ----
// kFuseLocalImmArith, kFuseLocalRealArith, kFuseLocalStepBranch,
// kFuseLocalStepJump, kFuseSelfImmArith, kFuseLocalImmPush, kFuseArgImmArith
// and the compares with a constant (kFuseLocalImmBranch,
// kFuseLocalRealBranch, kFuseArgImmBranch, kFuseSelfImmBranch) and
// kFuseLocalCmpBranch: the slot or argument number
// read, and the slot the sum goes to.
DRAVIK_FUSED_FIELD(ReadSlot, first)
DRAVIK_FUSED_FIELD(StepSlot, second)
// The constant added, negated where the sequence subtracts it (x - k and
// x + -k are the same real).
DRAVIK_FUSED_FIELD(Addend, k)
// kFuseLocalStepBranch: the higher of its two slots (one bounds test).
DRAVIK_FUSED_FIELD(StepHighestSlot, target)
// kFuseLocalStepJump and kFuseLocalRealStepJump: whether it writes the local it reads; whether its
// jump lands on the test of the local it writes, a test whose own jump goes
// forward (the case then decides it), and then whether that test's right
// operand is a constant, a second local or an argument (kStepTestsNone ...).
DRAVIK_FUSED_FIELD(StepsInPlace, hint)
DRAVIK_FUSED_FIELD(StepTest, cmp)
// The test it decides, copied from the test's entry so that a turn reads
// no entry but its own: the zones in which the test jumps (JumpZones), its
// right operand (the constant, or the local's or the argument's slot),
// where it jumps (JumpPc, JumpIndex of the step's own entry) and where the
// loop goes on when it does not (past the test).
DRAVIK_FUSED_FIELD(StepTestZones, third)
DRAVIK_FUSED_FIELD(StepLimit, limit)
DRAVIK_FUSED_FIELD(StepLimitSlot, generation)
DRAVIK_FUSED_FIELD(StepOnPc, loopOn.pc)
DRAVIK_FUSED_FIELD(StepOnIndex, loopOn.index)

// ---- two locals: kFuseLocalLocalArith, kFuseLocalLocalPush,
// kFuseLocalLocalBranch (and kFuseLocalCmpBranch's one; kFuseLocalArgBranch:
// a local and an argument's number) ----
DRAVIK_FUSED_FIELD(LeftSlot, first)
DRAVIK_FUSED_FIELD(RightSlot, second)
DRAVIK_FUSED_FIELD(SumSlot, third)  // kFuseLocalLocalArith's result
DRAVIK_FUSED_FIELD(Subtracts, subtract)
// A loop body (kFuseLocalLocalArith or a value's element store) that the
// loop's step and test directly after it close.
DRAVIK_FUSED_FIELD(LoopsBack, loopsBack)

// ---- an element store: kFuseLocalIndexStore, kFuseSelfIndexStore,
// kFuseLocalValueIndexStore, kFuseSelfValueIndexStore ----
// The index's, the array's and the value's slots as byte offsets into
// their slot arrays (ElementSlot), and the highest local slot read.
DRAVIK_FUSED_FIELD(StoreIndexOffset, first)
DRAVIK_FUSED_FIELD(StoreArrayOffset, second)
DRAVIK_FUSED_FIELD(StoreValueOffset, third)
DRAVIK_FUSED_FIELD(StoreHighestSlot, target)

// ---- an index made and the element access after it: kFuseConstIndexPush,
// kFuseArithTypedLocal, kFuseIndex2D ----
// The access (ElementAccess) and its array's slot.
DRAVIK_FUSED_FIELD(ElementAfter, hint)
DRAVIK_FUSED_FIELD(ElementArraySlot, second)
// kFuseConstIndexPush: the constant index and the bytes of its push.
DRAVIK_FUSED_FIELD(ConstIndex, first)
DRAVIK_FUSED_FIELD(ConstIndexPushBytes, third)

// ---- an instance's variable through the id a local holds:
// kFuseLocalPushStack, kFuseLocalStackArith, kFuseLocalStackArithToLocal,
// kFuseLocalLocalStackArith, kFuseLocalPopStack,
// kFuseLocalDupPushStack, kFuseArithLocalPopStack (TypedSlot is the local),
// and through the selector beneath an arithmetic's operands:
// kFuseArithPopStack ----
// The access's slot in the instance's slot array, and what the access adds
// to the id to make its selector (kFirstInstanceId where its reference word
// says the id is biased, else 0).
DRAVIK_FUSED_FIELD(HeldAccessSlot, second)
DRAVIK_FUSED_FIELD(HeldSelectorBias, third)
// kFuseLocalStackArith(ToLocal), kFuseLocalLocalStackArith,
// kFuseArithLocalPopStack, kFuseArithPopStack: the arithmetic's dispatch (kAdd, kSub, kMul, kDiv).
DRAVIK_FUSED_FIELD(HeldArithmetic, cmp)
// kFuseLocalStackArithToLocal: the local the result is stored in;
// kFuseLocalLocalStackArith: the local of the left operand.
DRAVIK_FUSED_FIELD(HeldResultSlot, target)
DRAVIK_FUSED_FIELD(HeldLeftSlot, target)
// kFuseLocalBeneathArith: the local (ReadSlot) and the arithmetic's
// dispatch.
DRAVIK_FUSED_FIELD(BeneathArithmetic, cmp)

// ---- typed operands ----
// A local made typed (kFusePushLocalInt, kFusePushLocalReal and the
// sequences they lead, kFuseArithTypedLocal, kFuseIndex2D,
// kFuseTypedLocalImmMod, kFuseLocalIndexKeyCall): its slot; SequenceBytes is its push and
// conversion.
DRAVIK_FUSED_FIELD(TypedSlot, first)
// The arithmetic's operation and its instruction's type pair
// (kFuseTypedLocalLocalArith, kFuseArithTypedLocal, kFuseTypedLocalImmMod).
DRAVIK_FUSED_FIELD(TypedOperation, cmp)
DRAVIK_FUSED_FIELD(TypedPair, third)
// A typed result stored in a local by the conversion and pop after it
// (kFuseTypedLocalImmArith, kFuseTypedLocalLocalArith): whether it is, the
// local, the bytes up to the pop's end, and what follows (JumpAfterStore).
DRAVIK_FUSED_FIELD(StoresResult, branchTrue)
DRAVIK_FUSED_FIELD(ResultSlot, second)
DRAVIK_FUSED_FIELD(StoredBytes, target)
DRAVIK_FUSED_FIELD(JumpAfterResult, hint)
// kFuseTypedLocalImmMod: the bytes of its four instructions.
DRAVIK_FUSED_FIELD(ModBytes, target)
// A typed constant and what takes it (kFuseImmArith, kFuseImmMod, kFuseImmCmpBranch):
// the type pair of the instruction after it, the constant's bytes, and
// the arithmetic's operation (the compare's kind is CompareKind).
DRAVIK_FUSED_FIELD(ImmPair, first)
DRAVIK_FUSED_FIELD(ImmPushBytes, second)
DRAVIK_FUSED_FIELD(ImmOperation, cmp)
// kFuseIndex2D: row OP1 k OP2 column, the column a second local.
DRAVIK_FUSED_FIELD(ColumnSlot, targetIndex)
DRAVIK_FUSED_FIELD(RowOperation, cmp)
DRAVIK_FUSED_FIELD(ColumnOperation, third)
DRAVIK_FUSED_FIELD(IndexBytes, target)
DRAVIK_FUSED_FIELD(RowTimesKPlusColumn, branchTrue)
// kFuseConvPopLocal: the type the conversion takes and the local stored.
DRAVIK_FUSED_FIELD(ConvertedType, first)
DRAVIK_FUSED_FIELD(ConvertedSlot, second)
// kFusePushArgNumber: the argument and the type its conversion makes.
DRAVIK_FUSED_FIELD(ArgNumber, first)
DRAVIK_FUSED_FIELD(ArgMadeType, second)
// kFuseLocalImmMod: the instructions it covers (three or four).
DRAVIK_FUSED_FIELD(ModLength, third)
// A mod by a constant K (kFuseImmMod, kFuseModReal, kFuseLocalImmMod,
// kFuseTypedLocalImmMod): K's ModDivisor, and whether K is an int32 (an
// int's push; else a real).
DRAVIK_FUSED_FIELD(ModWholeDivisor, hint)
DRAVIK_FUSED_FIELD(ModMagic, modMagic)
DRAVIK_FUSED_FIELD(ModIntDivisor, branchTrue)
// kFuseImmModToLocal, kFuseModRealToLocal: the local the remainder is
// stored in (its pop.v.v after the mod).
DRAVIK_FUSED_FIELD(ModStoreSlot, target)

// ---- number constants of object-model code: kFuseConstCmpBranch,
// kFuseConstObjArith ----
// The bytes of the constant's push alone (its fallback), and the
// instructions from the push to the compare, or to the arithmetic's end.
DRAVIK_FUSED_FIELD(ConstPushBytes, target)
DRAVIK_FUSED_FIELD(ConstCompareAt, third)
DRAVIK_FUSED_FIELD(ConstArithLength, third)
// The object-model arithmetic (ObjectArithmetic's dispatch), as
// kFuseChainArith keeps it too.
DRAVIK_FUSED_FIELD(ObjectOperation, cmp)
// kFusePushReal / kFuseAddReal: whether add.v.v or sub.v.v follows.
DRAVIK_FUSED_FIELD(SubtractsReal, subtract)

// ---- a constant key's access: kFuseConstKeyGet and the sequences it
// leads ----
// The key's string table entry and where the object comes from (a
// local's slot, an argument: kKeyObjectArg + n, kKeyObjectSelf or
// kKeyObjectNone).
DRAVIK_FUSED_FIELD(KeyString, first)
DRAVIK_FUSED_FIELD(KeyObjectSlot, second)
// The name tables' epoch at which `key` was found, what the key's name can
// be (KeyNameKind) and the variable-hash slot where its cell was last found.
DRAVIK_FUSED_FIELD(KeyEpoch, third)
DRAVIK_FUSED_FIELD(KeyNameKind, cmp)
DRAVIK_FUSED_FIELD(KeyCellHint, hint)
// The local a read stores into (kFuseConstKeyGetStore, kFuseConstKeyWalk,
// kFuseLocalObjvalGetStore).
DRAVIK_FUSED_FIELD(KeyStoreSlot, targetIndex)
// kFuseConstKeyAddReal: the bytes of its read, add and write back.
DRAVIK_FUSED_FIELD(KeyAddRealBytes, target)
// A put site's answer of its last add (kFuseConstKeyPut, kFastPopObjval,
// kFastPopKey; see vmobj::KeyAdd): the prototype epoch at which no object
// of the chain from AddCheckedPrototype held its key (0: none), and that
// first prototype, kept in the site's `target` and `targetIndex`, which a
// put uses for nothing else.
DRAVIK_FUSED_FIELD(AddCheckedEpoch, epoch64)
DRAVIK_LOOP_INLINE KXObjectBase* AddCheckedPrototype(const VMFusedOperands& f) {
    static_assert(offsetof(VMFusedOperands, targetIndex) == offsetof(VMFusedOperands, target) + 4 &&
                      offsetof(VMFusedOperands, target) % alignof(KXObjectBase*) == 0,
                  "a put site keeps a pointer in its target words");
    KXObjectBase* first;
    std::memcpy(&first, reinterpret_cast<const unsigned char*>(&f) + offsetof(VMFusedOperands, target), sizeof first);
    return first;
}
DRAVIK_LOOP_INLINE void SetAddCheckedPrototype(VMFusedOperands& f, KXObjectBase* first) {
    std::memcpy(reinterpret_cast<unsigned char*>(&f) + offsetof(VMFusedOperands, target), &first, sizeof first);
}

// ---- built-in answers ----
// The answer (BuiltinInline) of kFastCallInline, kFuseInlineRet and
// kFuseLocalInlineBranch; that branch's local, and, decided when the code
// is decoded, the value kinds for which the answer is known (a compare with
// null) and those among them for which the branch jumps.
DRAVIK_FUSED_FIELD(InlineAnswerOf, first)
DRAVIK_FUSED_FIELD(InlineLocal, second)
DRAVIK_FUSED_FIELD(NullDecidedKinds, target)
DRAVIK_FUSED_FIELD(NullJumpKinds, third)

// ---- a variable of an enclosing scope: kFuseChainArith ----
// The variable's slot, where the number combined with it comes from
// (ChainOperand) and that operand's slot or argument, and the
// instructions the sequence covers.
DRAVIK_FUSED_FIELD(ChainSlot, first)
DRAVIK_FUSED_FIELD(ChainOperandKind, second)
DRAVIK_FUSED_FIELD(ChainOperandSlot, third)
DRAVIK_FUSED_FIELD(ChainLength, targetIndex)

// ---- calls ----
// A built-in argument read (kFastPushBuiltinArg, kFuseBuiltinArgToLocal,
// a call's argument-to-local copy): the argument and the local stored.
DRAVIK_FUSED_FIELD(BuiltinArgument, first)
DRAVIK_FUSED_FIELD(CopiedSlot, second)
// kFastCallBuiltin: the built-in's id. kFastCallScript: the script's index
// in the script table (kFastCallScriptExecute: the one it last resolved), and what opening the callee's frame needs:
// its start offset and instruction, the locals laid in its frame, the stack room it needs, the argument-to-local copies
// it starts with and, when it starts with its one copy, the offset it goes on at after it.
DRAVIK_FUSED_FIELD(BuiltinId, first)
DRAVIK_FUSED_FIELD(ScriptIndex, first)
DRAVIK_FUSED_FIELD(CalleeStartPc, second)
DRAVIK_FUSED_FIELD(CalleeStartIndex, third)
DRAVIK_FUSED_FIELD(CalleeFrameLocals, bytes)
DRAVIK_FUSED_FIELD(CalleeStackRoom, target)
DRAVIK_FUSED_FIELD(CalleeArgumentCopies, hint)
DRAVIK_FUSED_FIELD(CalleePcAfterCopy, targetIndex)
// A global's access (push.v global.N, push.v / pop.v.v global.N[i], and
// kFuseGlobalElementToLocal), in its own instruction's entry, which the
// sequences led by the index's push read too: the slot, its key word in the
// global object's hash (VariableHash::KeyHashWord, in `key`) and the place
// in that hash where the slot's cell was last found.
DRAVIK_FUSED_FIELD(GlobalSlot, first)
DRAVIK_FUSED_FIELD(GlobalCellHint, hint)
// kFusePushConstString: the string constant's entry.
DRAVIK_FUSED_FIELD(StringConstant, first)
// A text's method call: the variable-hash slot of the method's cell and
// the argument count its "length" asks for.
DRAVIK_FUSED_FIELD(MethodCellHint, hint)
DRAVIK_FUSED_FIELD(MethodArgc, third)
// The g_PrototypeEpoch at which the method was last checked in full: while
// it holds, the cell lies where MethodCellHint says and the method object
// is the one checked.
DRAVIK_FUSED_FIELD(MethodPrototypeEpoch, epoch64)

#undef DRAVIK_FUSED_FIELD
