// Instruction encoding the assembler writes: the interpreter's own constants
// (vm/opcodes.h) plus two fields it does not name.
#pragma once

#include <cstdint>
#include <string_view>

#include "vm/opcodes.h"

namespace dasm::isa {

using namespace vmop;

// pushenv: bit 23 selects the object form (the target is an object value).
inline constexpr uint32_t kPushEnvObjectForm = 1u << 23;
// b, bt, bf, pushenv, popenv: signed word offset in bits 0-22.
inline constexpr uint32_t kBranchMask = 0x7FFFFFu;

struct Mnemonic {
    const char* name;
    uint32_t opcode;
};
// The instruction list's mnemonics, then the assembler's further spellings
// of the same opcodes (forms told apart by the mnemonic itself).
#define DRAVIK_ASM_MNEMONIC(name, byte, listing, mnemonic, ...) {mnemonic, byte},
inline constexpr Mnemonic kMnemonics[] = {
    DRAVIK_OPCODES(DRAVIK_ASM_MNEMONIC, DRAVIK_ASM_MNEMONIC){"set", kOpSet},
    {"dupat", kOpDup},
    {"swap", kOpDup},
    {"chkindex", kOpBreak},
};
#undef DRAVIK_ASM_MNEMONIC

inline constexpr uint32_t kNoOpcode = 0x100;

// The opcode byte a mnemonic writes; kNoOpcode for an unknown one.
inline uint32_t OpcodeOfMnemonic(std::string_view mnemonic) {
    for (const Mnemonic& m : kMnemonics)
        if (m.name && mnemonic == m.name) return m.opcode;
    return kNoOpcode;
}

}  // namespace dasm::isa
