#include "vm/vm_internal.h"

// Handler of each dispatch index ((word >> 24) & 31).
const VMHandler g_OpcodeTable[32] = {
    DoPush,        DoPushLocal, DoPushGlobal, DoPushBuiltin, DoPushInt16, DoPop,  DoDup,     DoConv,
    DoMul,         DoDiv,       DoRem,        DoMod,         DoAdd,       DoSub,  DoAnd,     DoOr,
    DoXor,         DoNeg,       DoNot,        DoShl,         DoShr,       DoSet,  DoBranch,  DoBranchTrue,
    DoBranchFalse, DoCall,      DoPushEnv,    DoPopEnv,      DoRet,       DoExit, DoPopNull, DoPopNull,
};
