// Pre-decoding of the object-model fast ops (see run_loop_objects.h for
// what the run loop does with them).
#include "vm/object_fast.h"
#include "vm/code.h"
#include "vm/run_loop_objects.h"
#include "vm/typed_operands.h"
#include "vm/vm_hosts.h"
#include "vm/vm_internal.h"

#include <cstring>

namespace {

using namespace vmop;

// A reference with the selector in the word and neither an index nor any
// other bit.
bool PlainRef(uint32_t ref) { return (ref & ~kRefIdMask) == (kRefNoIndex | kRefSelectorInWord); }

// The slot a local's reference names.
uint32_t LocalSlotOf(uint32_t ref) { return (ref & kRefIdMask) - static_cast<uint32_t>(kFirstSlotVariableId); }

// Whether a reference's id is a user variable's slot. A built-in
// variable's id names a property by the built-in's name (p.x is "x"),
// which the handler looks up.
bool NamesUserSlot(uint32_t ref) { return static_cast<int32_t>(ref & kRefIdMask) >= kFirstSlotVariableId; }

// A local pushed by push.v local or by push.l: the same read.
bool IsLocalRead(uint8_t op) { return op == kFastPushLocalValue || op == kFastPushLocal; }

// Whether a type may hold a plain number on the stack (ReadPlainNumbers
// reads these).
bool NumberType(uint32_t type) {
    return type == kTypeVariable || type == kTypeDouble || type == kTypeInt32 || type == kTypeInt64;
}

// The arithmetic of object-model code: add in mode 1 or 2; sub, mul, div
// and mod in mode 1 (mode 2 of those is the typed arithmetic).
bool IsObjectArithmetic(uint32_t w) {
    const uint32_t d = DispatchOf(w), mode = CmpOf(w);
    const bool objectMode =
        d == kAdd ? mode == 1 || mode == 2 : (d == kSub || d == kMul || d == kDiv || d == kMod) && mode == 1;
    return objectMode && NumberType(Type1Of(w)) && NumberType(Type2Of(w));
}

// A script-object compare that two numbers decide (every kind but "in").
bool IsObjectRelation(uint32_t w) {
    const uint32_t kind = CmpOf(w);
    return DispatchOf(w) == kSet && kind >= kCmpObjLt && kind <= kCmpObjStrictNe && kind != kCmpObjIn &&
           NumberType(Type1Of(w)) && NumberType(Type2Of(w));
}

}  // namespace

uint8_t VM_ObjectFastOpOf(VMHandler handler, uint32_t word, const uint8_t* operand) {
    const uint32_t ref = Load<uint32_t>(operand);
    if (handler == DoPush && Type1Of(word) == kTypeVariable && PlainRef(ref)) {
        if (SImm16Of(word) == kSelLocal && static_cast<int32_t>(ref & kRefIdMask) >= kFirstSlotVariableId)
            return kFastPushLocalValue;
        if (SImm16Of(word) == kSelKey) return kFastPushKey;
        if (SImm16Of(word) == kSelLocalChain && static_cast<int32_t>(ref & kRefIdMask) >= kFirstSlotVariableId)
            return kFastPushChain;
        if (SImm16Of(word) == kSelObject && NamesUserSlot(ref)) return kFastPushObjval;
    }
    if (handler == DoPop && Type1Of(word) == kTypeVariable && Type2Of(word) == kTypeVariable && PlainRef(ref)) {
        if (SImm16Of(word) == kSelKey) return kFastPopKey;
        if (SImm16Of(word) == kSelObject && NamesUserSlot(ref)) return kFastPopObjval;
        if (SImm16Of(word) == kSelLocalChain && static_cast<int32_t>(ref & kRefIdMask) >= kFirstSlotVariableId)
            return kFastPopChain;
    }
    if (handler == DoCallBuiltin && (word & 0xFFFF) == 0 &&
        BuiltinFunction_InlineOf(static_cast<int32_t>(ref)) != BuiltinInline::kNone)
        return kFastCallInline;
    // new with a constructor to call (call.i "@@new@@" of no arguments is
    // the handler's report).
    const auto newOperator = VM_ObjectRuntimeHost().newOperator;
    if (handler == DoCallBuiltin && (word & 0xFFFF) >= 1 && newOperator != nullptr &&
        BuiltinFunction_GetHandler(static_cast<int32_t>(ref)) == newOperator)
        return kFastCallNew;
    // {} (a literal with properties is the built-in's, whose layouts serve
    // its names).
    const auto newObject = VM_ObjectRuntimeHost().newObject;
    if (handler == DoCallBuiltin && (word & 0xFFFF) == 0 && newObject != nullptr &&
        VM_ObjectRuntimeHost().plainObject != nullptr &&
        BuiltinFunction_GetHandler(static_cast<int32_t>(ref)) == newObject)
        return kFastNewObject;
    return kFastNone;
}

uint8_t VM_OperandlessObjectOp(uint32_t w) {
    if (InstructionSize(w) != 4) return kFastNone;
    if (DispatchOf(w) == kConv && CmpOf(w) == 0 && TypeByteOf(w) == kPairDV) return kFastConvRealToVar;
    if (OpcodeOf(w) == kOpPopNull && Type1Of(w) == kTypeVariable) return kFastPopDiscard;
    if (IsObjectArithmetic(w)) return kFastObjArith;
    if (IsObjectRelation(w)) return kFastCmpObjects;
    if (DispatchOf(w) == kNeg && CmpOf(w) == 1 && Type1Of(w) == kTypeVariable) return kFastObjNeg;
    if (DispatchOf(w) == kCall && Type1Of(w) == kTypeVariable) return kFastCallValue;
    return kFastNone;
}

uint32_t VM_ConstKeyObject(const uint8_t* code, const int32_t* starts, const uint8_t* ops, int32_t i) {
    const uint32_t object = Load<uint32_t>(code + starts[i + 2] + 4);
    if (IsLocalRead(ops[i + 2])) return LocalSlotOf(object);
    if (ops[i + 2] == kFastPushArg) return vmobj::kKeyObjectArg + (object & (vmobj::kKeyObjectArgs - 1));
    return BuiltinFunction_InlineOf(static_cast<int32_t>(object)) == BuiltinInline::kSelf ? vmobj::kKeyObjectSelf
                                                                                          : vmobj::kKeyObjectNone;
}

bool VM_NullBranchDecided(const uint8_t* code, const int32_t* starts, const uint8_t* ops, int32_t i) {
    VMFusedOperands f;
    InlineAnswerOf(f) =
        static_cast<uint32_t>(BuiltinFunction_InlineOf(static_cast<int32_t>(Load<uint32_t>(code + starts[i + 1] + 4))));
    CompareKind(f) = static_cast<uint8_t>(CmpOf(Load<uint32_t>(code + starts[i + 2])));
    JumpsOnTrue(f) = ops[i + 3] == kFastBranchTrue;
    vmobj::DecideNullBranch(f);
    return NullDecidedKinds(f) != 0;
}

void VM_DecodeObjectOperands(const uint8_t* code, const int32_t* starts, const uint8_t* ops, int32_t count,
                             std::unique_ptr<VMFusedOperands[]>& fused) {
    auto word = [&](int32_t i) { return Load<uint32_t>(code + starts[i]); };
    auto operand = [&](int32_t i) { return Load<uint32_t>(code + starts[i] + 4); };
    auto from = [&](int32_t i, int32_t j) { return static_cast<uint32_t>(starts[j] - starts[i]); };
    auto entry = [&](int32_t i) -> VMFusedOperands& {
        if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
        return fused[static_cast<size_t>(i)];
    };
    auto inlineOf = [&](int32_t i) {
        return static_cast<uint32_t>(BuiltinFunction_InlineOf(static_cast<int32_t>(operand(i))));
    };
    // A number constant pushed at i: an int K alone, with `taker` (the op
    // that takes it) right after it, or a real K's push and conversion. K
    // goes into f; the instruction that takes it is returned.
    auto numberConstant = [&](VMFusedOperands& f, int32_t i, uint8_t taker) {
        NumberConstant(f) = VM_PushedConstant(code + starts[i]);
        return ops[i + 1] == taker ? i + 1 : i + 2;
    };
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t op = ops[i];
        switch (op) {
            case kFastPushObjval:
            case kFastPopObjval: {
                // The property's slot is the reference's own: its hash word
                // is known now and holds for as long as the code does.
                const uint64_t key = VariableHash::KeyHashWord(static_cast<int32_t>(LocalSlotOf(operand(i))));
                std::memcpy(&entry(i).key, &key, sizeof key);
                break;
            }
            case kFastPushKey:
            case kFastPopKey:
                // A text key's site: its slot is taken when it first runs.
                KeyEpoch(entry(i)) = 0;
                break;
            case kFastCallInline:
            case kFuseInlineRet:
            case kFuseSelfChainCall:  // (its fallback, the this's push, reads it)
            case kFuseSelfLocalCall:
            case kFuseSelfMethodCall:
            case kFuseSelfKeyMethodCall:
                InlineAnswerOf(entry(i)) = inlineOf(i);
                break;
            case kFusePushConstString:
                StringConstant(entry(i)) = operand(i);  // the string table entry
                break;
            case kFuseConstKeyGet:
            case kFuseConstKeyPut:
            case kFuseConstKeyAddReal:
            case kFuseConstKeyGetStore:
            case kFuseConstKeyWalk:
            case kFuseConstKeyConstCmpBranch:
            case kFuseConstKeyCmpBranch:
            case kFuseConstKeyArith:
            case kFuseConstKeyPairArith: {
                VMFusedOperands& f = entry(i);
                KeyString(f) = operand(i);
                // Where the object comes from: a local's slot, or "this".
                KeyObjectSlot(f) = VM_ConstKeyObject(code, starts, ops, i);
                SequenceBytes(f) = from(i, i + kConstKeyAccessLength);
                if (op == kFuseConstKeyAddReal) {
                    // A subtraction of K is the addition of -K, bit for bit.
                    const int32_t add = i + kConstKeyAccessLength;
                    const double k = VM_PushedConstant(code + starts[add]);
                    Addend(f) = ops[add + 2] == kFastSubVV ? -k : k;
                    KeyAddRealBytes(f) = from(i, i + kConstKeyAddRealLength);
                } else if (op == kFuseConstKeyGetStore || op == kFuseConstKeyWalk) {
                    KeyStoreSlot(f) = static_cast<int32_t>(LocalSlotOf(operand(i + kConstKeyAccessLength)));
                }
                break;
            }
            case kFusePushReal:
            case kFuseAddReal:
            case kFuseModReal:
            case kFuseModRealToLocal: {
                VMFusedOperands& f = entry(i);
                NumberConstant(f) = VM_PushedConstant(code + starts[i]);
                SequenceBytes(f) = from(i, i + 2);
                SubtractsReal(f) = op == kFuseAddReal && ops[i + 2] == kFastSubVV;
                // (K made a value is a real, an int's conv.i.v as well.)
                if (op == kFuseModReal || op == kFuseModRealToLocal) SetModDivisor(f, NumberConstant(f), false);
                if (op == kFuseModRealToLocal) ModStoreSlot(f) = LocalSlotOf(operand(i + 3));
                break;
            }
            case kFuseConstObjArith: {
                // An int K and the arithmetic, or a real K's push and
                // conversion and the arithmetic; the constant's own bytes
                // for the push alone.
                VMFusedOperands& f = entry(i);
                const int32_t arith = numberConstant(f, i, kFastObjArith);
                ObjectOperation(f) = static_cast<uint8_t>(DispatchOf(word(arith)));
                ConstPushBytes(f) = from(i, arith);
                SequenceBytes(f) = from(i, arith + 1);
                ConstArithLength(f) = static_cast<uint32_t>(arith + 1 - i);
                break;
            }
            case kFuseConstCmpBranch: {
                VMFusedOperands& f = entry(i);
                const int32_t compare = numberConstant(f, i, kFuseCmpObjectsBranch);
                CompareKind(f) = static_cast<uint8_t>(CmpOf(word(compare)));
                JumpsOnTrue(f) = ops[compare + 1] == kFastBranchTrue;
                ConstCompareAt(f) = static_cast<uint32_t>(compare - i);
                ConstPushBytes(f) = from(i, compare);
                SequenceBytes(f) = from(i, compare + 2);
                break;
            }
            case kFuseCmpObjectsBranch:
                JumpsOnTrue(entry(i)) = ops[i + 1] == kFastBranchTrue;
                break;
            case kFuseLocalInlineBranch: {
                VMFusedOperands& f = entry(i);
                InlineAnswerOf(f) = inlineOf(i + 1);
                InlineLocal(f) = LocalSlotOf(operand(i));
                CompareKind(f) = static_cast<uint8_t>(CmpOf(word(i + 2)));
                JumpsOnTrue(f) = ops[i + 3] == kFastBranchTrue;
                SequenceBytes(f) = from(i, i + kLocalInlineBranchLength);
                vmobj::DecideNullBranch(f);
                break;
            }
            case kFuseLocalObjvalGetStore:
                KeyStoreSlot(entry(i)) = static_cast<int32_t>(LocalSlotOf(operand(i + kObjvalAccessLength)));
                break;
            case kFuseChainArith: {
                // The variable's slot, where the number comes from
                // (ChainOperand) and its slot or argument, the arithmetic, a
                // constant, the sequence's bytes and its instructions.
                VMFusedOperands& f = entry(i);
                const uint8_t source = ops[i + 1];
                int32_t pop = i + 3;
                ChainSlot(f) = LocalSlotOf(operand(i));
                if (source == kFuseConstObjArith) {
                    const int32_t arith = numberConstant(f, i + 1, kFastObjArith);
                    ChainOperandKind(f) = static_cast<uint32_t>(ChainOperand::kConstant);
                    ObjectOperation(f) = static_cast<uint8_t>(DispatchOf(word(arith)));
                    pop = arith + 1;
                } else if (source == kFuseAddReal) {
                    // (its push, the conversion to a value, add.v.v or
                    // sub.v.v: a real's sum or difference either way)
                    NumberConstant(f) = VM_PushedConstant(code + starts[i + 1]);
                    ChainOperandKind(f) = static_cast<uint32_t>(ChainOperand::kConstant);
                    ObjectOperation(f) = static_cast<uint8_t>(DispatchOf(word(i + 3)));
                    pop = i + 4;
                } else {
                    const ChainOperand kind = source == kFastPushArg ? ChainOperand::kArgument
                                              : IsLocalRead(source)  ? ChainOperand::kLocal
                                                                     : ChainOperand::kChain;
                    ChainOperandKind(f) = static_cast<uint32_t>(kind);
                    ChainOperandSlot(f) =
                        kind == ChainOperand::kArgument ? operand(i + 1) & 0xFFu : LocalSlotOf(operand(i + 1));
                    ObjectOperation(f) = static_cast<uint8_t>(DispatchOf(word(i + 2)));
                }
                SequenceBytes(f) = from(i, pop + 1);
                ChainLength(f) = pop + 1 - i;
                break;
            }
            default:
                break;
        }
    }
}
