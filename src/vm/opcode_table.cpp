#include "vm/vm_internal.h"

// Handler of each dispatch index ((word >> 24) & 31), in the order of the
// instruction list's OP rows (vmop checks that order at compile time).
#define DRAVIK_OP_HANDLER(name, byte, listing, mnemonic, handler) handler,
#define DRAVIK_OP_NO_HANDLER(name, byte, listing, mnemonic)
const VMHandler g_OpcodeTable[32] = {DRAVIK_OPCODES(DRAVIK_OP_HANDLER, DRAVIK_OP_NO_HANDLER)};
#undef DRAVIK_OP_HANDLER
#undef DRAVIK_OP_NO_HANDLER
