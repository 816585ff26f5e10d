// Pre-decoding of the object-model fast ops (see run_loop_objects.h for
// what the run loop does with them).
#include "vm/object_fast.h"
#include "vm/code.h"
#include "vm/vm_internal.h"

namespace {

using namespace vmop;

// A reference with the selector in the word and neither an index nor any
// other bit.
bool PlainRef(uint32_t ref) { return (ref & ~kRefIdMask) == (kRefNoIndex | kRefSelectorInWord); }

// The operand-less instructions the loop does itself, found from their
// words (the pre-decoder's handler choice leaves these dispatch indexes to
// the opcode table): conv.d.v, popz.v, callv.v, and push.d followed by
// conv.d.v.
void MarkOperandlessOps(const uint8_t* code, const int32_t* starts, uint8_t* ops, int32_t count) {
    auto word = [&](int32_t i) { return Load<uint32_t>(code + starts[i]); };
    auto size = [&](int32_t i) { return static_cast<uint32_t>(starts[i + 1] - starts[i]); };
    auto isConvRealToVar = [&](int32_t i) {
        const uint32_t w = word(i);
        return DispatchOf(w) == kConv && CmpOf(w) == 0 && TypeByteOf(w) == 0x50 && size(i) == 4;
    };
    for (int32_t i = 0; i < count; ++i) {
        if (ops[i] != kFastNone) continue;
        const uint32_t w = word(i);
        if (isConvRealToVar(i))
            ops[i] = kFastConvRealToVar;
        else if (OpcodeOf(w) == kOpPopNull && Type1Of(w) == kTypeVariable && size(i) == 4)
            ops[i] = kFastPopDiscard;
        else if (DispatchOf(w) == kCall && Type1Of(w) == kTypeVariable && size(i) == 4)
            ops[i] = kFastCallValue;
        else if (DispatchOf(w) == kPush && Type1Of(w) == kTypeDouble && size(i) == 12 && i + 1 < count &&
                 ops[i + 1] == kFastNone && isConvRealToVar(i + 1))
            ops[i] = kFusePushReal;  // the conv is marked on the next round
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
    }
    if (handler == DoPop && Type1Of(word) == kTypeVariable && Type2Of(word) == kTypeVariable &&
        SImm16Of(word) == kSelKey && PlainRef(ref))
        return kFastPopKey;
    if (handler == DoCallBuiltin && (word & 0xFFFF) == 0 &&
        BuiltinFunction_InlineOf(static_cast<int32_t>(ref)) != BuiltinInline::kNone)
        return kFastCallInline;
    return kFastNone;
}

void VM_FuseObjectOps(uint8_t* ops, int32_t count) {
    for (int32_t i = 0; i + 1 < count; ++i) {
        if (ops[i] != kFastPushString || ops[i + 1] != kFastConvStringToVar) continue;
        ops[i] = kFusePushConstString;
        if (i + 3 >= count) continue;
        // The object comes from a local or from a call the loop answers
        // (the operands say which; only "this" is taken).
        const uint8_t object = ops[i + 2], access = ops[i + 3];
        if (object != kFastPushLocalValue && object != kFastCallInline) continue;
        if (access == kFastPushKey)
            ops[i] = kFuseConstKeyGet;
        else if (access == kFastPopKey)
            ops[i] = kFuseConstKeyPut;
    }
}

void VM_DecodeObjectOperands(const uint8_t* code, const int32_t* starts, uint8_t* ops, int32_t count,
                             std::unique_ptr<VMFusedOperands[]>& fused) {
    auto operand = [&](int32_t i) { return Load<uint32_t>(code + starts[i] + 4); };
    MarkOperandlessOps(code, starts, ops, count);
    for (int32_t i = 0; i < count; ++i) {
        if (ops[i] == kFusePushReal) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            fused[static_cast<size_t>(i)].k = Load<double>(code + starts[i] + 4);
            continue;
        }
        const uint8_t op = ops[i];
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
        // Where the object comes from: a local's slot, or "this" (third = 1).
        if (ops[i + 2] == kFastPushLocalValue) {
            f.second = (operand(i + 2) & kRefIdMask) - static_cast<uint32_t>(kFirstSlotVariableId);
        } else {
            const BuiltinInline answer = BuiltinFunction_InlineOf(static_cast<int32_t>(operand(i + 2)));
            f.third = answer == BuiltinInline::kSelf ? 1u : 2u;  // 2: another answer, never fused
        }
        f.bytes = static_cast<uint32_t>(starts[i + 4] - starts[i]);
    }
}
