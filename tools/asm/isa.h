// Instruction encoding the assembler writes. Only constants: opcode bytes,
// type codes, comparison kinds, selectors and the variable reference bits.
#pragma once

#include <cstdint>

namespace dasm::isa {

enum OpcodeByte : uint32_t {
    kOpPush = 0xC0, kOpPushLocal = 0xC1, kOpPushGlobal = 0xC2, kOpPushBuiltin = 0xC3,
    kOpPushInt16 = 0x84, kOpPop = 0x45, kOpDup = 0x86, kOpConv = 0x07,
    kOpMul = 0x08, kOpDiv = 0x09, kOpRem = 0x0A, kOpMod = 0x0B, kOpAdd = 0x0C, kOpSub = 0x0D,
    kOpAnd = 0x0E, kOpOr = 0x0F, kOpXor = 0x10, kOpNeg = 0x11, kOpNot = 0x12,
    kOpShl = 0x13, kOpShr = 0x14, kOpSet = 0x15,
    kOpBranch = 0xB6, kOpBranchTrue = 0xB7, kOpBranchFalse = 0xB8,
    kOpCall = 0xD9, kOpCallV = 0x99, kOpPushEnv = 0xBA, kOpPopEnv = 0xBB,
    kOpRet = 0x9C, kOpExit = 0x9D, kOpPopNull = 0x9E, kOpBreak = 0xFF,
};

enum DataType : uint32_t {
    kTypeDouble = 0, kTypeFloat = 1, kTypeInt32 = 2, kTypeInt64 = 3, kTypeBool = 4,
    kTypeVariable = 5, kTypeString = 6, kTypeDebugString = 7, kTypeDelete = 8,
    kTypeUndefined = 9, kTypeInt16 = 15,
};

constexpr uint32_t OperandSize(uint32_t type) {
    switch (type) {
    case kTypeDouble: case kTypeInt64: return 8;
    case kTypeFloat: case kTypeInt32: case kTypeBool: case kTypeVariable:
    case kTypeString: case kTypeDebugString: return 4;
    default: return 0;
    }
}

enum Selector : int32_t {
    kSelSelf = -1, kSelOther = -2, kSelAll = -3, kSelNoone = -4, kSelGlobal = -5,
    kSelBuiltin = -6, kSelLocal = -7, kSelLocalOrSelf = -8, kSelObject = -9, kSelKey = -10,
    kSelScope = -11, kSelLocalChain = -12, kSelArgument = -13, kSelUnset = -14,
};

inline constexpr uint32_t kHasOperandBit = 1u << 30;
inline constexpr uint32_t kRefIdMask = 0x0FFFFFFFu;
inline constexpr uint32_t kRefNotConfigurable = 1u << 28;
inline constexpr uint32_t kRefSelectorInWord = 1u << 29;
inline constexpr uint32_t kRefSelectorPlusId = 1u << 30;
inline constexpr uint32_t kRefNoIndex = 1u << 31;
inline constexpr int32_t kFirstInstanceId = 100000;
inline constexpr uint32_t kPopEnvEarlyExitType = 0xF0;
inline constexpr uint32_t kPushEnvObjectForm = 1u << 23;
inline constexpr uint32_t kBranchMask = 0x7FFFFFu;

constexpr uint32_t MakeWord(uint32_t opcodeByte, uint32_t type1 = 0, uint32_t type2 = 0, uint32_t low16 = 0) {
    return (opcodeByte << 24) | ((type2 & 15u) << 20) | ((type1 & 15u) << 16) | (low16 & 0xFFFFu);
}

}  // namespace dasm::isa
