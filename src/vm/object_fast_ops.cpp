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

void VM_DecodeObjectOperands(const uint8_t* code, const int32_t* starts, const uint8_t* ops, int32_t count,
                             std::unique_ptr<VMFusedOperands[]>& fused) {
    auto operand = [&](int32_t i) { return Load<uint32_t>(code + starts[i] + 4); };
    for (int32_t i = 0; i < count; ++i) {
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
