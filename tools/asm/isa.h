// Instruction encoding the assembler writes: the interpreter's own constants
// (vm/opcodes.h) plus two fields it does not name.
#pragma once

#include <cstdint>

#include "vm/opcodes.h"

namespace dasm::isa {

using namespace vmop;

// pushenv: bit 23 selects the object form (the target is an object value).
inline constexpr uint32_t kPushEnvObjectForm = 1u << 23;
// b, bt, bf, pushenv, popenv: signed word offset in bits 0-22.
inline constexpr uint32_t kBranchMask = 0x7FFFFFu;

}  // namespace dasm::isa
