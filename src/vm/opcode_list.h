// The instruction set, written once.
//
// Every place that knows the instructions (the interpreter's dispatch indexes
// and opcode bytes, its handler table, the code listing and the game
// assembler's mnemonics) expands this list, so none of them can name, size or
// spell an instruction differently from the others. Operand sizes follow
// from the type nibble alone (vmop::OperandSize), shared the same way.
//
// DRAVIK_OPCODES(OP, ALT) expands to:
//   OP(Name, byte, listing name, mnemonic, handler)
//       an instruction owning dispatch index (byte & 31); OP rows come in
//       dispatch order, one for each of the 32 indexes.
//   ALT(Name, byte, listing name, mnemonic)
//       another opcode byte sharing the dispatch index (and handler) of the
//       OP row before it; a null mnemonic means the assembler writes the
//       OP row's byte for it.
//
// The handler column is only a token: it names a function solely where the
// interpreter expands it, so the assembler and the listing include this list
// without depending on the interpreter.
#pragma once

#define DRAVIK_OPCODES(OP, ALT)                                \
    OP(Push, 0xC0, "push", "push", DoPush)                     \
    ALT(PushV, 0x80, "pushv", nullptr)                         \
    OP(PushLocal, 0xC1, "push.l", "pushl", DoPushLocal)        \
    OP(PushGlobal, 0xC2, "push.g", "pushg", DoPushGlobal)      \
    OP(PushBuiltin, 0xC3, "push.b", "pushb", DoPushBuiltin)    \
    OP(PushInt16, 0x84, "push.i", "pushi", DoPushInt16)        \
    OP(Pop, 0x45, "pop", "pop", DoPop)                         \
    ALT(PopV, 0x05, "popv", nullptr)                           \
    OP(Dup, 0x86, "dup", "dup", DoDup)                         \
    OP(Conv, 0x07, "conv", "conv", DoConv)                     \
    OP(Mul, 0x08, "mul", "mul", DoMul)                         \
    OP(Div, 0x09, "div", "div", DoDiv)                         \
    OP(Rem, 0x0A, "rem", "rem", DoRem)                         \
    OP(Mod, 0x0B, "mod", "mod", DoMod)                         \
    OP(Add, 0x0C, "add", "add", DoAdd)                         \
    OP(Sub, 0x0D, "sub", "sub", DoSub)                         \
    OP(And, 0x0E, "and", "and", DoAnd)                         \
    OP(Or, 0x0F, "or", "or", DoOr)                             \
    OP(Xor, 0x10, "xor", "xor", DoXor)                         \
    OP(Neg, 0x11, "neg", "neg", DoNeg)                         \
    OP(Not, 0x12, "not", "not", DoNot)                         \
    OP(Shl, 0x13, "shl", "shl", DoShl)                         \
    OP(Shr, 0x14, "shr", "shr", DoShr)                         \
    OP(Set, 0x15, "set", "cmp", DoSet)                         \
    OP(Branch, 0xB6, "b", "b", DoBranch)                       \
    OP(BranchTrue, 0xB7, "bt", "bt", DoBranchTrue)             \
    OP(BranchFalse, 0xB8, "bf", "bf", DoBranchFalse)           \
    OP(Call, 0xD9, "call", "call", DoCall)                     \
    ALT(CallV, 0x99, "call", "callv")                          \
    OP(PushEnv, 0xBA, "pushenv", "pushenv", DoPushEnv)         \
    OP(PopEnv, 0xBB, "popenv", "popenv", DoPopEnv)             \
    OP(Ret, 0x9C, "ret", "ret", DoRet)                         \
    OP(Exit, 0x9D, "exit", "exit", DoExit)                     \
    OP(PopNull, 0x9E, "popz", "popz", DoPopNull)               \
    /* break and chkindex go through DoPopNull, which hands */ \
    /* them to the break handler by their opcode byte. */      \
    OP(Break, 0xFF, "break", "break", DoPopNull)
