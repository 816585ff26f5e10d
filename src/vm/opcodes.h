// Instruction encoding of the bytecode interpreter.
//
// This header is shared by the engine and the game assembler (tools/asm), so
// it holds constants and constexpr field helpers only: no engine types, no
// includes beyond <cstdint>.
//
// Instruction word (32 bits, little-endian):
//
//   31 30 29..24  23..20  19..16  15..12  11..8   7..0
//   +--+--+-----+-------+-------+-------+-------+------+
//   | opcode byte | type2 | type1 |       | cmp/  |      |
//   |  (dispatch = bits 24-28)   |       | mode  |      |
//   +-------------+-------+-------+-------+-------+------+
//                                 |<---- imm16 (0-15) -->|
//                  |<----- branch offset (0-22), signed, in words ---->|
//
// Bit 30 (bit 6 of the opcode byte) set: one operand follows the word, sized
// by type1 (see OperandSize). The pc then advances 4 + OperandSize(type1).
#pragma once

#include <cstdint>

namespace vmop {

// ---- dispatch indexes: (word >> 24) & 31 --------------------------------
enum Dispatch : uint32_t {
    kPush = 0,         // push, pushv
    kPushLocal = 1,    // push.l
    kPushGlobal = 2,   // push.g
    kPushBuiltin = 3,  // push.b
    kPushInt16 = 4,    // push.i
    kPop = 5,          // pop, popv
    kDup = 6,
    kConv = 7,
    kMul = 8,
    kDiv = 9,
    kRem = 10,
    kMod = 11,
    kAdd = 12,
    kSub = 13,
    kAnd = 14,
    kOr = 15,
    kXor = 16,
    kNeg = 17,
    kNot = 18,
    kShl = 19,
    kShr = 20,
    kSet = 21,          // cmp
    kBranch = 22,       // b
    kBranchTrue = 23,   // bt
    kBranchFalse = 24,  // bf
    kCall = 25,
    kPushEnv = 26,
    kPopEnv = 27,
    kRet = 28,
    kExit = 29,
    kPopNull = 30,  // popz
    kBreak = 31,
    kDispatchCount = 32,
};

// ---- canonical opcode bytes as stored in code ---------------------------
enum OpcodeByte : uint8_t {
    kOpPush = 0xC0,
    kOpPushV = 0x80,
    kOpPushLocal = 0xC1,
    kOpPushGlobal = 0xC2,
    kOpPushBuiltin = 0xC3,
    kOpPushInt16 = 0x84,
    kOpPop = 0x45,
    kOpPopV = 0x05,
    kOpDup = 0x86,
    kOpConv = 0x07,
    kOpMul = 0x08,
    kOpDiv = 0x09,
    kOpRem = 0x0A,
    kOpMod = 0x0B,
    kOpAdd = 0x0C,
    kOpSub = 0x0D,
    kOpAnd = 0x0E,
    kOpOr = 0x0F,
    kOpXor = 0x10,
    kOpNeg = 0x11,
    kOpNot = 0x12,
    kOpShl = 0x13,
    kOpShr = 0x14,
    kOpSet = 0x15,
    kOpBranch = 0xB6,
    kOpBranchTrue = 0xB7,
    kOpBranchFalse = 0xB8,
    kOpCall = 0xD9,
    kOpCallV = 0x99,
    kOpPushEnv = 0xBA,
    kOpPopEnv = 0xBB,
    kOpRet = 0x9C,
    kOpExit = 0x9D,
    kOpPopNull = 0x9E,
    kOpBreak = 0xFF,
};

// ---- data-type codes of the type nibbles -------------------------------
enum DataType : uint32_t {
    kTypeDouble = 0,
    kTypeFloat = 1,
    kTypeInt32 = 2,
    kTypeInt64 = 3,
    kTypeBool = 4,
    kTypeVariable = 5,
    kTypeString = 6,
    kTypeDebugString = 7,
    kTypeDelete = 8,
    kTypeUndefined = 9,
    kTypeInt16 = 15,
};

// Type byte 0xF0 on popenv: leave the with-block early (break/exit/return).
inline constexpr uint32_t kPopEnvEarlyExitType = 0xF0;

// Size of the extra operand for a type when bit 30 is set.
constexpr uint32_t OperandSize(uint32_t type) {
    switch (type) {
        case kTypeDouble:
        case kTypeInt64:
            return 8;
        case kTypeFloat:
        case kTypeInt32:
        case kTypeBool:
        case kTypeVariable:
        case kTypeString:
        case kTypeDebugString:
            return 4;
        default:
            return 0;
    }
}

// Size of an item of that type on the VM stack (0 for types without one).
constexpr uint32_t StackItemSize(uint32_t type) {
    switch (type) {
        case kTypeDouble:
        case kTypeInt64:
            return 8;
        case kTypeFloat:
        case kTypeInt32:
        case kTypeBool:
        case kTypeString:
            return 4;
        case kTypeVariable:
            return 16;
        default:
            return 0;
    }
}

// ---- comparison kinds of cmp (bits 8-11) --------------------------------
enum CmpKind : uint32_t {
    kCmpLt = 1,
    kCmpLe = 2,
    kCmpEq = 3,
    kCmpNe = 4,
    kCmpGe = 5,
    kCmpGt = 6,
    // script-object comparisons
    kCmpObjLt = 7,
    kCmpObjGt = 8,
    kCmpObjLe = 9,
    kCmpObjGe = 10,
    kCmpObjIn = 11,
    kCmpObjEq = 12,
    kCmpObjNe = 13,
    kCmpObjStrictEq = 14,
    kCmpObjStrictNe = 15,
};

// ---- instance selectors ------------------------------------------------
enum InstanceSelector : int32_t {
    kSelSelf = -1,
    kSelOther = -2,
    kSelAll = -3,
    kSelNoone = -4,
    kSelGlobal = -5,
    kSelBuiltin = -6,
    kSelLocal = -7,
    kSelLocalOrSelf = -8,
    kSelObject = -9,
    kSelKey = -10,
    kSelScope = -11,
    kSelLocalChain = -12,
    kSelArgument = -13,
    kSelUnset = -14,
};
inline constexpr int32_t kFirstInstanceId = 100000;
inline constexpr int32_t kNoArrayIndex = INT32_MIN;
inline constexpr int32_t kArrayRowStride = 32000;

// ---- variable reference word (extra operand of push/pop of variables) ---
inline constexpr uint32_t kRefIdMask = 0x0FFFFFFFu;        // bits 0-27
inline constexpr uint32_t kRefNotConfigurable = 1u << 28;  // pop only
inline constexpr uint32_t kRefSelectorInWord = 1u << 29;   // selector = imm16
inline constexpr uint32_t kRefSelectorPlusId = 1u << 30;   // selector += 100000
inline constexpr uint32_t kRefNoIndex = 1u << 31;          // no index on stack
inline constexpr int32_t kFirstSlotVariableId = 100000;    // ids >= are slots
inline constexpr int32_t kFirstBuiltinVariableLimit = 10000;

// ---- call targets ------------------------------------------------------
inline constexpr int32_t kFirstScriptFunctionId = 100000;
inline constexpr int32_t kMaxScriptFunctionId = 500000;  // ids above: extensions
inline constexpr int32_t kFunctionValueCallId = 499999;  // goes to general DoCall

// ---- field helpers -----------------------------------------------------
inline constexpr uint32_t kHasOperandBit = 1u << 30;

constexpr uint32_t OpcodeOf(uint32_t w) { return w >> 24; }
constexpr uint32_t DispatchOf(uint32_t w) { return (w >> 24) & 31u; }
constexpr bool HasOperand(uint32_t w) { return (w & kHasOperandBit) != 0; }
constexpr uint32_t Type1Of(uint32_t w) { return (w >> 16) & 15u; }
constexpr uint32_t Type2Of(uint32_t w) { return (w >> 20) & 15u; }
constexpr uint32_t TypeByteOf(uint32_t w) { return (w >> 16) & 0xFFu; }
constexpr uint32_t CmpOf(uint32_t w) { return (w >> 8) & 15u; }
constexpr uint32_t Imm16Of(uint32_t w) { return w & 0xFFFFu; }
constexpr int32_t SImm16Of(uint32_t w) { return static_cast<int16_t>(w & 0xFFFFu); }
// Signed 23-bit branch offset in 4-byte words, relative to the branch itself.
constexpr int32_t BranchWordsOf(uint32_t w) { return static_cast<int32_t>(w << 9) >> 9; }
// Bytes the pc advances past an instruction word.
constexpr uint32_t InstructionSize(uint32_t w) { return 4u + (HasOperand(w) ? OperandSize(Type1Of(w)) : 0u); }

// Builders.
constexpr uint32_t MakeWord(uint32_t opcodeByte, uint32_t type1 = 0, uint32_t type2 = 0, uint32_t low16 = 0) {
    return (opcodeByte << 24) | ((type2 & 15u) << 20) | ((type1 & 15u) << 16) | (low16 & 0xFFFFu);
}
constexpr uint32_t MakeBranch(uint32_t opcodeByte, int32_t words) {
    return (opcodeByte << 24) | (static_cast<uint32_t>(words) & 0x7FFFFFu);
}
constexpr uint32_t MakeCmp(uint32_t kind, uint32_t rightType, uint32_t leftType) {
    return MakeWord(kOpSet, rightType, leftType, (kind & 15u) << 8);
}

}  // namespace vmop
