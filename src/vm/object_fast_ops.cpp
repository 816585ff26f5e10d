// Pre-decoding of the object-model fast ops (see run_loop_objects.h for
// what the run loop does with them).
#include "vm/object_fast.h"
#include "vm/code.h"
#include "vm/run_loop_objects.h"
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

// An int32 pushed by push.e / pushi or by push.i.
bool IsIntPush(const uint8_t* ops, int32_t i, uint32_t word) {
    return ops[i] == kFastPushInt16 || (ops[i] == kFastPushImm4 && Type1Of(word) == kTypeInt32);
}

// Whether no sequence has put its operands in an entry.
bool Unused(const VMFusedOperands& f) {
    return f.first == 0 && f.second == 0 && f.third == 0 && f.bytes == 0 && f.target == 0 && f.targetIndex == 0 &&
           f.cmp == 0 && f.k == 0.0 && f.hint == 0 && f.generation == 0;
}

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

// The operand-less instructions the loop does itself, found from their
// words (the pre-decoder's handler choice leaves these dispatch indexes to
// the opcode table): conv.d.v, popz.v, callv.v, and push.d followed by
// conv.d.v (an int pushed and conv.i.v are marked the same).
void MarkOperandlessOps(const uint8_t* code, const int32_t* starts, uint8_t* ops, int32_t count) {
    auto word = [&](int32_t i) { return Load<uint32_t>(code + starts[i]); };
    auto size = [&](int32_t i) { return static_cast<uint32_t>(starts[i + 1] - starts[i]); };
    auto isConvRealToVar = [&](int32_t i) {
        const uint32_t w = word(i);
        return DispatchOf(w) == kConv && CmpOf(w) == 0 && TypeByteOf(w) == kPairDV && size(i) == 4;
    };
    for (int32_t i = 0; i < count; ++i) {
        if (IsIntPush(ops, i, word(i)) && i + 1 < count && ops[i + 1] == kFastConvIntToVar) {
            ops[i] = kFusePushReal;
            continue;
        }
        // (push.d is its own fast op, which a conv after it fuses into.)
        if (ops[i] != kFastNone && ops[i] != kFastPushImm8) continue;
        const uint32_t w = word(i);
        if (isConvRealToVar(i))
            ops[i] = kFastConvRealToVar;
        else if (OpcodeOf(w) == kOpPopNull && Type1Of(w) == kTypeVariable && size(i) == 4)
            ops[i] = kFastPopDiscard;
        else if (size(i) == 4 && IsObjectArithmetic(w))
            ops[i] = kFastObjArith;
        else if (size(i) == 4 && IsObjectRelation(w))
            ops[i] = kFastCmpObjects;
        else if (size(i) == 4 && DispatchOf(w) == kNeg && CmpOf(w) == 1 && Type1Of(w) == kTypeVariable)
            ops[i] = kFastObjNeg;
        else if (DispatchOf(w) == kCall && Type1Of(w) == kTypeVariable && size(i) == 4)
            ops[i] = kFastCallValue;
        else if (DispatchOf(w) == kPush && Type1Of(w) == kTypeDouble && size(i) == 12 && i + 1 < count &&
                 ops[i + 1] == kFastNone && isConvRealToVar(i + 1))
            ops[i] = kFusePushReal;  // the conv is marked on the next round
    }
}

// Sequences built of the fused ops above, once their operands are known:
// a real's push and an add, a constant key's read, add and write back, a
// key read stored in a local, an object compare and its branch (after a
// local and null, self or other pushed). Each
// leading op falls back to the op it replaces, whose operands stay.
void FuseLongerSequences(const uint8_t* code, const int32_t* starts, uint8_t* ops, int32_t count,
                         VMFusedOperands* fused) {
    if (fused == nullptr) return;
    for (int32_t i = 0; i + 2 < count; ++i) {
        if (ops[i] == kFusePushReal && (ops[i + 2] == kFastAddVV || ops[i + 2] == kFastSubVV)) {
            ops[i] = kFuseAddReal;
            fused[i].subtract = ops[i + 2] == kFastSubVV;
        } else if (ops[i] == kFusePushReal && ops[i + 2] == kFastObjArith &&
                   TypeByteOf(Load<uint32_t>(code + starts[i + 2])) == kPairVV) {
            VMFusedOperands& f = fused[i];
            ops[i] = kFuseConstObjArith;
            f.cmp = static_cast<uint8_t>(DispatchOf(Load<uint32_t>(code + starts[i + 2])));
            f.target = f.bytes;
            f.bytes = static_cast<uint32_t>(starts[i + 3] - starts[i]);
            f.third = 3;
        } else if (ops[i] == kFastCmpObjects && (ops[i + 1] == kFastBranchTrue || ops[i + 1] == kFastBranchFalse)) {
            ops[i] = kFuseCmpObjectsBranch;
            fused[i].branchTrue = ops[i + 1] == kFastBranchTrue;
        }
    }
    // A number constant compared with the value beneath it, then the
    // branch: what the compare's numbers test is known but for that value.
    for (int32_t i = 0; i + 2 < count; ++i) {
        const bool intPush = IsIntPush(ops, i, Load<uint32_t>(code + starts[i])) && Unused(fused[i]);
        const int32_t compare = intPush ? i + 1 : i + 2;
        if ((!intPush && ops[i] != kFusePushReal) || compare + 1 >= count || ops[compare] != kFuseCmpObjectsBranch)
            continue;
        const uint32_t w = Load<uint32_t>(code + starts[compare]);
        if (intPush ? (Type1Of(w) != kTypeInt32 || Type2Of(w) != kTypeVariable) : TypeByteOf(w) != kPairVV) continue;
        VMFusedOperands& f = fused[i];
        if (intPush) f.k = VM_PushedConstant(code + starts[i]);
        ops[i] = kFuseConstCmpBranch;
        f.cmp = static_cast<uint8_t>(CmpOf(w));
        f.branchTrue = fused[compare].branchTrue;
        f.third = static_cast<uint32_t>(compare - i);
        f.target = static_cast<uint32_t>(starts[compare] - starts[i]);
        f.bytes = static_cast<uint32_t>(starts[compare + 2] - starts[i]);
    }
    for (int32_t i = 0; i + 3 < count; ++i) {
        // (Two values compared: the decided kinds are those of values.)
        if (!IsLocalRead(ops[i]) || ops[i + 1] != kFastCallInline || ops[i + 2] != kFuseCmpObjectsBranch ||
            TypeByteOf(Load<uint32_t>(code + starts[i + 2])) != kPairVV)
            continue;
        VMFusedOperands& f = fused[i];
        ops[i] = kFuseLocalInlineBranch;
        f.first = fused[i + 1].first;
        f.second = LocalSlotOf(Load<uint32_t>(code + starts[i] + 4));
        f.cmp = static_cast<uint8_t>(CmpOf(Load<uint32_t>(code + starts[i + 2])));
        f.branchTrue = fused[i + 2].branchTrue;
        f.bytes = static_cast<uint32_t>(starts[i + 4] - starts[i]);
        vmobj::DecideNullBranch(f);
    }
    constexpr int32_t kKeyAccess = kConstKeyAccessLength;
    for (int32_t i = 0; i + kKeyAccess < count; ++i) {
        if (ops[i] != kFuseConstKeyGet) continue;
        VMFusedOperands& get = fused[i];
        const int32_t put = i + kKeyAccess + kAddRealLength;
        if (put + kKeyAccess <= count && ops[i + kKeyAccess] == kFuseAddReal && ops[put] == kFuseConstKeyPut &&
            fused[put].first == get.first && fused[put].second == get.second && get.second != vmobj::kKeyObjectNone) {
            // A subtraction of K is the addition of -K, bit for bit.
            const VMFusedOperands& add = fused[i + kKeyAccess];
            ops[i] = kFuseConstKeyAddReal;
            get.k = add.subtract ? -add.k : add.k;
            get.target = static_cast<uint32_t>(starts[put + kKeyAccess] - starts[i]);
        } else if (ops[i + kKeyAccess] == kFastPopLocal) {
            ops[i] = kFuseConstKeyGetStore;
            get.targetIndex = static_cast<int32_t>(LocalSlotOf(Load<uint32_t>(code + starts[i + kKeyAccess] + 4)));
            // The local then compared with null and branched on.
            const int32_t branch = i + kKeyAccess + 1;
            if (branch < count && ops[branch] == kFuseLocalInlineBranch &&
                fused[branch].second == static_cast<uint32_t>(get.targetIndex) && fused[branch].target != 0)
                ops[i] = kFuseConstKeyWalk;
        }
    }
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
    return kFastNone;
}

void VM_FuseObjectOpsOld(uint8_t* ops, int32_t count) {
    for (int32_t i = 0; i + 1 < count; ++i) {
        if (ops[i] != kFastPushString || ops[i + 1] != kFastConvStringToVar) continue;
        ops[i] = kFusePushConstString;
        if (i + 3 >= count) continue;
        // The object comes from a local (push.v local or push.l: the same
        // read) or from a call the loop answers (the operands say which;
        // only "this" is taken).
        const uint8_t object = ops[i + 2], access = ops[i + 3];
        if (!IsLocalRead(object) && object != kFastCallInline) continue;
        if (access == kFastPushKey)
            ops[i] = kFuseConstKeyGet;
        else if (access == kFastPopKey)
            ops[i] = kFuseConstKeyPut;
    }
}

void VM_DecodeObjectOperandsOld(const uint8_t* code, const int32_t* starts, uint8_t* ops, int32_t count,
                                std::unique_ptr<VMFusedOperands[]>& fused) {
    auto operand = [&](int32_t i) { return Load<uint32_t>(code + starts[i] + 4); };
    MarkOperandlessOps(code, starts, ops, count);
    for (int32_t i = 0; i < count; ++i) {
        if (ops[i] == kFusePushReal) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            f.k = VM_PushedConstant(code + starts[i]);
            f.bytes = static_cast<uint32_t>(starts[i + 2] - starts[i]);
            continue;
        }
        if (i + 1 < count && IsIntPush(ops, i, Load<uint32_t>(code + starts[i])) && ops[i + 1] == kFastObjArith &&
            Type1Of(Load<uint32_t>(code + starts[i + 1])) == kTypeInt32 &&
            Type2Of(Load<uint32_t>(code + starts[i + 1])) == kTypeVariable && (!fused || Unused(fused[i]))) {
            // An int constant and the arithmetic that takes it from the top
            // (unless a sequence through the push keeps operands there).
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            f.k = VM_PushedConstant(code + starts[i]);
            f.cmp = static_cast<uint8_t>(DispatchOf(Load<uint32_t>(code + starts[i + 1])));
            f.target = static_cast<uint32_t>(starts[i + 1] - starts[i]);
            f.bytes = static_cast<uint32_t>(starts[i + 2] - starts[i]);
            f.third = 2;
            ops[i] = kFuseConstObjArith;
            continue;
        }
        const uint8_t op = ops[i];
        if (op == kFastPushObjval || op == kFastPopObjval) {
            // The property's slot is the reference's own: its hash word is
            // known now and holds for as long as the code does.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            const uint64_t word = VariableHash::KeyHashWord(static_cast<int32_t>(LocalSlotOf(operand(i))));
            std::memcpy(&fused[static_cast<size_t>(i)].key, &word, sizeof word);
            continue;
        }
        if (op != kFastCallInline && op != kFusePushConstString && op != kFuseConstKeyGet && op != kFuseConstKeyPut)
            continue;
        if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
        VMFusedOperands& f = fused[static_cast<size_t>(i)];
        if (op == kFastCallInline) {
            f.first = static_cast<uint32_t>(BuiltinFunction_InlineOf(static_cast<int32_t>(operand(i))));
            continue;
        }
        f.first = operand(i);  // the string table entry
        if (op == kFusePushConstString) continue;
        // Where the object comes from: a local's slot, or "this".
        if (IsLocalRead(ops[i + 2])) {
            f.second = LocalSlotOf(operand(i + 2));
        } else {
            const BuiltinInline answer = BuiltinFunction_InlineOf(static_cast<int32_t>(operand(i + 2)));
            f.second = answer == BuiltinInline::kSelf ? vmobj::kKeyObjectSelf : vmobj::kKeyObjectNone;
        }
        f.bytes = static_cast<uint32_t>(starts[i + 4] - starts[i]);
    }
    FuseLongerSequences(code, starts, ops, count, fused.get());
    // A local pushed and then read by key: the fused read names it as its
    // object (a method call's this and its function). A local pushed and
    // then read or written through objval (o.p): the fused access reads the
    // local itself.
    for (int32_t i = 0; fused && i + 1 < count; ++i) {
        if (IsLocalRead(ops[i]) && ops[i + 1] == kFuseConstKeyGet && fused[i + 1].second == LocalSlotOf(operand(i)))
            ops[i] = kFuseLocalConstKeyGet;
        else if (IsLocalRead(ops[i]) && ops[i + 1] == kFastPushObjval)
            ops[i] = kFuseLocalObjvalGet;
        else if (IsLocalRead(ops[i]) && ops[i + 1] == kFastPopObjval)
            ops[i] = kFuseLocalObjvalPut;
    }
    // The objval reads of a local fused further, as the constant key's are:
    // the read stored in a local (x = o.p), and the local pushed first as
    // the this of a method call (o, then o.p). Each falls back to the
    // kFuseLocalObjvalGet (or the first push) that stays in place after it.
    for (int32_t i = 0; fused && i + 2 < count; ++i) {
        if (ops[i] == kFuseLocalObjvalGet && ops[i + 2] == kFastPopLocal && Unused(fused[i])) {
            ops[i] = kFuseLocalObjvalGetStore;
            fused[i].targetIndex = static_cast<int32_t>(LocalSlotOf(operand(i + 2)));
        } else if (IsLocalRead(ops[i]) && ops[i + 1] == kFuseLocalObjvalGet &&
                   LocalSlotOf(operand(i)) == LocalSlotOf(operand(i + 1))) {
            ops[i] = kFuseLocalObjvalMethod;
        }
    }
    // Two locals pushed and then an element read by key (o[k]): the fused
    // read takes the key and the object from the locals themselves. (Each
    // push is one 8-byte instruction.)
    // Stored in a local at once (o = a[i]), the pop's slot read from its
    // own operand.
    for (int32_t i = 0; i + 2 < count; ++i)
        if (IsLocalRead(ops[i]) && IsLocalRead(ops[i + 1]) && ops[i + 2] == kFastPushKey)
            ops[i] = i + 3 < count && ops[i + 3] == kFastPopLocal ? kFuseLocalElementGetStore : kFuseLocalElementGet;
    // A local combined with a number constant and the result stored in a
    // local (i = i + 1): the constant's entry keeps K, the arithmetic and
    // how many instructions it spans; the pop after them names the local
    // written.
    for (int32_t i = 0; fused && i + 2 < count; ++i) {
        if (!IsLocalRead(ops[i]) || ops[i + 1] != kFuseConstObjArith) continue;
        const int32_t pop = i + 1 + static_cast<int32_t>(fused[i + 1].third);
        if (pop < count && ops[pop] == kFastPopLocal) ops[i] = kFuseLocalConstObjArith;
    }
    // A property read that a compare with a constant and its branch, or
    // arithmetic, takes at once from the top (if (o.x < 0), a + o.x): the
    // fused case reads the property's number and never pushes it. Both
    // reads keep their own entries (the fused case falls back to the read):
    // the compare's and the arithmetic's follow them.
    for (int32_t i = 0; fused && i < count; ++i) {
        const bool objval = ops[i] == kFuseLocalObjvalGet;
        const bool constKey = ops[i] == kFuseConstKeyGet && fused[i].second != vmobj::kKeyObjectNone;
        if (!objval && !constKey) continue;
        const int32_t next = i + (objval ? kObjvalAccessLength : kConstKeyAccessLength);
        if (next >= count) continue;
        // (The property is the right operand of what takes it: the top.)
        const bool fromTop = Type1Of(Load<uint32_t>(code + starts[next])) == kTypeVariable;
        if (ops[next] == kFuseConstCmpBranch)
            ops[i] = objval ? kFuseObjvalConstCmpBranch : kFuseConstKeyConstCmpBranch;
        else if (ops[next] == kFuseCmpObjectsBranch && fromTop)
            ops[i] = objval ? kFuseObjvalCmpBranch : kFuseConstKeyCmpBranch;
        else if (ops[next] == kFastObjArith && fromTop)
            ops[i] = objval ? kFuseObjvalArith : kFuseConstKeyArith;
    }
    // A local pushed and then compared with such a read (i < a.length):
    // the local's number read in place too.
    for (int32_t i = 0; fused && i + 1 < count; ++i) {
        if (!IsLocalRead(ops[i]) || (ops[i + 1] != kFuseObjvalCmpBranch && ops[i + 1] != kFuseConstKeyCmpBranch))
            continue;
        const bool objval = ops[i + 1] == kFuseObjvalCmpBranch;
        const int32_t compare = i + 1 + (objval ? kObjvalAccessLength : kConstKeyAccessLength);
        if (Type2Of(Load<uint32_t>(code + starts[compare])) == kTypeVariable)
            ops[i] = objval ? kFuseLocalObjvalCmpBranch : kFuseLocalConstKeyCmpBranch;
    }
    // Two such reads, the second's arithmetic taking the first as its left
    // operand, a value (o.x + p.y): both numbers read, neither pushed.
    for (int32_t i = 0; fused && i < count; ++i) {
        const bool objval = ops[i] == kFuseLocalObjvalGet;
        const bool constKey = ops[i] == kFuseConstKeyGet && fused[i].second != vmobj::kKeyObjectNone;
        if (!objval && !constKey) continue;
        const int32_t next = i + (objval ? kObjvalAccessLength : kConstKeyAccessLength);
        if (next >= count || (ops[next] != kFuseObjvalArith && ops[next] != kFuseConstKeyArith)) continue;
        const int32_t arith = next + (ops[next] == kFuseObjvalArith ? kObjvalAccessLength : kConstKeyAccessLength);
        if (Type2Of(Load<uint32_t>(code + starts[arith])) == kTypeVariable)
            ops[i] = objval ? kFuseObjvalPairArith : kFuseConstKeyPairArith;
    }
    // A variable of an enclosing scope combined with a number and stored
    // back into it. The fused entry keeps the variable's slot (`first`),
    // where the number comes from (`second`, ChainOperand) and its slot or
    // argument (`third`), the arithmetic (`cmp`), a constant (`k`), the
    // sequence's bytes and its instructions (`targetIndex`).
    for (int32_t i = 0; i + 3 < count; ++i) {
        if (ops[i] != kFastPushChain) continue;
        const uint8_t from = ops[i + 1];
        ChainOperand source;
        int32_t pop = i + 3;
        if (from == kFastPushArg)
            source = ChainOperand::kArgument;
        else if (IsLocalRead(from))
            source = ChainOperand::kLocal;
        else if (from == kFastPushChain)
            source = ChainOperand::kChain;
        else if (from == kFuseConstObjArith && fused)
            source = ChainOperand::kConstant, pop = i + 1 + static_cast<int32_t>(fused[i + 1].third);
        else
            continue;
        if (source != ChainOperand::kConstant &&
            (ops[i + 2] != kFastObjArith || TypeByteOf(Load<uint32_t>(code + starts[i + 2])) != kPairVV))
            continue;
        if (pop >= count || ops[pop] != kFastPopChain || LocalSlotOf(operand(pop)) != LocalSlotOf(operand(i))) continue;
        if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
        VMFusedOperands& f = fused[static_cast<size_t>(i)];
        if (!Unused(f)) continue;
        f.first = LocalSlotOf(operand(i));
        f.second = static_cast<uint32_t>(source);
        if (source == ChainOperand::kConstant) {
            f.cmp = fused[i + 1].cmp;
            f.k = fused[i + 1].k;
        } else {
            f.third = source == ChainOperand::kArgument ? operand(i + 1) & 0xFFu : LocalSlotOf(operand(i + 1));
            f.cmp = static_cast<uint8_t>(DispatchOf(Load<uint32_t>(code + starts[i + 2])));
        }
        f.bytes = static_cast<uint32_t>(starts[pop + 1] - starts[i]);
        f.targetIndex = pop + 1 - i;
        ops[i] = kFuseChainArith;
    }
    // A built-in the loop answers and the return after it (a function that
    // ends without a value returns the null such a call gives). Last, so
    // that no sequence above finds its call changed; the ret keeps its own
    // op for a jump that lands on it.
    for (int32_t i = 0; fused && i + 1 < count; ++i)
        if (ops[i] == kFastCallInline && ops[i + 1] == kFastRet) ops[i] = kFuseInlineRet;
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
    return BuiltinFunction_InlineOf(static_cast<int32_t>(object)) == BuiltinInline::kSelf ? vmobj::kKeyObjectSelf
                                                                                          : vmobj::kKeyObjectNone;
}

bool VM_NullBranchDecided(const uint8_t* code, const int32_t* starts, const uint8_t* ops, int32_t i) {
    VMFusedOperands f;
    f.first =
        static_cast<uint32_t>(BuiltinFunction_InlineOf(static_cast<int32_t>(Load<uint32_t>(code + starts[i + 1] + 4))));
    f.cmp = static_cast<uint8_t>(CmpOf(Load<uint32_t>(code + starts[i + 2])));
    f.branchTrue = ops[i + 3] == kFastBranchTrue;
    vmobj::DecideNullBranch(f);
    return f.target != 0;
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
            case kFastCallInline:
            case kFuseInlineRet:
                entry(i).first = inlineOf(i);
                break;
            case kFusePushConstString:
                entry(i).first = operand(i);  // the string table entry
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
                f.first = operand(i);
                // Where the object comes from: a local's slot, or "this".
                f.second = VM_ConstKeyObject(code, starts, ops, i);
                f.bytes = from(i, i + kConstKeyAccessLength);
                if (op == kFuseConstKeyAddReal) {
                    // A subtraction of K is the addition of -K, bit for bit.
                    const int32_t add = i + kConstKeyAccessLength;
                    const double k = VM_PushedConstant(code + starts[add]);
                    f.k = ops[add + 2] == kFastSubVV ? -k : k;
                    f.target = from(i, i + kConstKeyAddRealLength);
                } else if (op == kFuseConstKeyGetStore || op == kFuseConstKeyWalk) {
                    f.targetIndex = static_cast<int32_t>(LocalSlotOf(operand(i + kConstKeyAccessLength)));
                }
                break;
            }
            case kFusePushReal:
            case kFuseAddReal: {
                VMFusedOperands& f = entry(i);
                f.k = VM_PushedConstant(code + starts[i]);
                f.bytes = from(i, i + 2);
                f.subtract = op == kFuseAddReal && ops[i + 2] == kFastSubVV;
                break;
            }
            case kFuseConstObjArith: {
                // An int K and the arithmetic, or a real K's push and
                // conversion and the arithmetic; the constant's own bytes in
                // `target` for the push alone.
                VMFusedOperands& f = entry(i);
                const int32_t arith = ops[i + 1] == kFastObjArith ? i + 1 : i + 2;
                f.k = VM_PushedConstant(code + starts[i]);
                f.cmp = static_cast<uint8_t>(DispatchOf(word(arith)));
                f.target = from(i, arith);
                f.bytes = from(i, arith + 1);
                f.third = static_cast<uint32_t>(arith + 1 - i);
                break;
            }
            case kFuseConstCmpBranch: {
                VMFusedOperands& f = entry(i);
                const int32_t compare = ops[i + 1] == kFuseCmpObjectsBranch ? i + 1 : i + 2;
                f.k = VM_PushedConstant(code + starts[i]);
                f.cmp = static_cast<uint8_t>(CmpOf(word(compare)));
                f.branchTrue = ops[compare + 1] == kFastBranchTrue;
                f.third = static_cast<uint32_t>(compare - i);
                f.target = from(i, compare);
                f.bytes = from(i, compare + 2);
                break;
            }
            case kFuseCmpObjectsBranch:
                entry(i).branchTrue = ops[i + 1] == kFastBranchTrue;
                break;
            case kFuseLocalInlineBranch: {
                VMFusedOperands& f = entry(i);
                f.first = inlineOf(i + 1);
                f.second = LocalSlotOf(operand(i));
                f.cmp = static_cast<uint8_t>(CmpOf(word(i + 2)));
                f.branchTrue = ops[i + 3] == kFastBranchTrue;
                f.bytes = from(i, i + kLocalInlineBranchLength);
                vmobj::DecideNullBranch(f);
                break;
            }
            case kFuseLocalObjvalGetStore:
                entry(i).targetIndex = static_cast<int32_t>(LocalSlotOf(operand(i + kObjvalAccessLength)));
                break;
            case kFuseChainArith: {
                // The variable's slot (`first`), where the number comes from
                // (`second`, ChainOperand) and its slot or argument (`third`),
                // the arithmetic (`cmp`), a constant (`k`), the sequence's
                // bytes and its instructions (`targetIndex`).
                VMFusedOperands& f = entry(i);
                const uint8_t source = ops[i + 1];
                int32_t pop = i + 3;
                f.first = LocalSlotOf(operand(i));
                if (source == kFuseConstObjArith) {
                    const int32_t arith = ops[i + 2] == kFastObjArith ? i + 2 : i + 3;
                    f.second = static_cast<uint32_t>(ChainOperand::kConstant);
                    f.cmp = static_cast<uint8_t>(DispatchOf(word(arith)));
                    f.k = VM_PushedConstant(code + starts[i + 1]);
                    pop = arith + 1;
                } else {
                    const ChainOperand kind = source == kFastPushArg ? ChainOperand::kArgument
                                              : IsLocalRead(source)  ? ChainOperand::kLocal
                                                                     : ChainOperand::kChain;
                    f.second = static_cast<uint32_t>(kind);
                    f.third = kind == ChainOperand::kArgument ? operand(i + 1) & 0xFFu : LocalSlotOf(operand(i + 1));
                    f.cmp = static_cast<uint8_t>(DispatchOf(word(i + 2)));
                }
                f.bytes = from(i, pop + 1);
                f.targetIndex = pop + 1 - i;
                break;
            }
            default:
                break;
        }
    }
}
