// Instruction encoding of the bytecode interpreter.
//
// This header is shared by the engine and the game assembler (tools/asm), so
// it holds constants and constexpr field helpers only: no engine types, no
// includes beyond <cstdint> and the instruction list (vm/opcode_list.h).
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

#include "vm/function_ids.h"  // the call instruction's function ids
#include "vm/opcode_list.h"

namespace vmop {

// ---- dispatch indexes ((word >> 24) & 31) and opcode bytes --------------
#define DRAVIK_OP_DISPATCH(name, byte, listing, mnemonic, handler) k##name = (byte)&31u,
#define DRAVIK_OP_NO_DISPATCH(name, byte, listing, mnemonic)
enum Dispatch : uint32_t {
    DRAVIK_OPCODES(DRAVIK_OP_DISPATCH, DRAVIK_OP_NO_DISPATCH) kDispatchCount = 32,
};
#undef DRAVIK_OP_DISPATCH
#undef DRAVIK_OP_NO_DISPATCH

#define DRAVIK_OP_BYTE(name, byte, listing, mnemonic, ...) kOp##name = (byte),
enum OpcodeByte : uint8_t { DRAVIK_OPCODES(DRAVIK_OP_BYTE, DRAVIK_OP_BYTE) };
#undef DRAVIK_OP_BYTE

// The OP rows hold the dispatch indexes 0..31 in order, each once.
namespace detail {
#define DRAVIK_OP_INDEX(name, byte, listing, mnemonic, handler) ((byte)&31u),
#define DRAVIK_OP_SKIP(name, byte, listing, mnemonic)
inline constexpr uint32_t kDispatchOrder[] = {DRAVIK_OPCODES(DRAVIK_OP_INDEX, DRAVIK_OP_SKIP)};
#undef DRAVIK_OP_INDEX
#undef DRAVIK_OP_SKIP
constexpr bool DispatchRowsInOrder() {
    if (sizeof kDispatchOrder / sizeof kDispatchOrder[0] != kDispatchCount) return false;
    for (uint32_t i = 0; i < kDispatchCount; ++i)
        if (kDispatchOrder[i] != i) return false;
    return true;
}
static_assert(DispatchRowsInOrder(), "DRAVIK_OPCODES needs one OP row per dispatch index, in order");
}  // namespace detail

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

// Sizes per type code: of the extra operand when bit 30 is set, and of an
// item of that type on the VM stack. Types without one have 0.
namespace detail {
struct TypeSizes {
    uint8_t operand;
    uint8_t stack;
};
inline constexpr TypeSizes kTypeSizes[16] = {
    {8, 8},   // kTypeDouble
    {4, 4},   // kTypeFloat
    {4, 4},   // kTypeInt32
    {8, 8},   // kTypeInt64
    {4, 4},   // kTypeBool
    {4, 16},  // kTypeVariable
    {4, 4},   // kTypeString
    {4, 0},   // kTypeDebugString
};
}  // namespace detail

constexpr uint32_t OperandSize(uint32_t type) { return type < 16 ? detail::kTypeSizes[type].operand : 0; }

constexpr uint32_t StackItemSize(uint32_t type) { return type < 16 ? detail::kTypeSizes[type].stack : 0; }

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

// ---- field helpers -----------------------------------------------------
inline constexpr uint32_t kHasOperandBit = 1u << 30;

constexpr uint32_t OpcodeOf(uint32_t w) { return w >> 24; }
constexpr uint32_t DispatchOf(uint32_t w) { return (w >> 24) & 31u; }
constexpr bool HasOperand(uint32_t w) { return (w & kHasOperandBit) != 0; }
constexpr uint32_t Type1Of(uint32_t w) { return (w >> 16) & 15u; }
constexpr uint32_t Type2Of(uint32_t w) { return (w >> 20) & 15u; }
constexpr uint32_t TypeByteOf(uint32_t w) { return (w >> 16) & 0xFFu; }
// The type byte (TypeByteOf) of an instruction of these types: type1 in the
// low nibble, type2 in the high one.
constexpr uint32_t TypePair(uint32_t type1, uint32_t type2) { return type1 | (type2 << 4); }
// Type bytes by their types' letters, type1 first (D double, I int32, S
// string, V variable): add.i.v is kPairIV.
inline constexpr uint32_t kPairDD = TypePair(kTypeDouble, kTypeDouble);
inline constexpr uint32_t kPairDV = TypePair(kTypeDouble, kTypeVariable);
inline constexpr uint32_t kPairII = TypePair(kTypeInt32, kTypeInt32);
inline constexpr uint32_t kPairIV = TypePair(kTypeInt32, kTypeVariable);
inline constexpr uint32_t kPairSV = TypePair(kTypeString, kTypeVariable);
inline constexpr uint32_t kPairVD = TypePair(kTypeVariable, kTypeDouble);
inline constexpr uint32_t kPairVI = TypePair(kTypeVariable, kTypeInt32);
inline constexpr uint32_t kPairVV = TypePair(kTypeVariable, kTypeVariable);
constexpr uint32_t CmpOf(uint32_t w) { return (w >> 8) & 15u; }
constexpr uint32_t Imm16Of(uint32_t w) { return w & 0xFFFFu; }
constexpr int32_t SImm16Of(uint32_t w) { return static_cast<int16_t>(w & 0xFFFFu); }
// dup copies when bits 8-14 are clear; bit 15 then picks the one item n deep
// instead of the top n + 1. Any of bits 8-14 set is the swap form, which
// takes its counts from bits 0-7 alone, so bit 15 alone never means a swap.
constexpr bool DupIsCopyMode(uint32_t w) { return (w & 0x7F00u) == 0; }
constexpr bool DupCopiesOneItem(uint32_t w) { return (w & 0x8000u) != 0; }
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
