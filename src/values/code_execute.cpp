// Runs a code object into a result value.
#include <cstring>

#include "values/neighbours.h"
#include "values/value.h"
#include "vm/code.h"
#include "vm/errors.h"
#include "vm/vm.h"

bool Code_Execute(CInstance* self, CInstance* other, CCode* code, KXValue* result, int32_t extra) {
  if (CommandLine_OldExec()) return true;
  Error_State().instructionError = false;
  if (!code || code->kind < 1) return true;
  if (code->kind == 1 || code->kind == 2) {
    if (!code->codeBuffer || code->codeBuffer->size <= 0) return true;
    VM_Exec(code, self, other, result, nullptr, 0, nullptr, extra, nullptr);
    return true;
  }
  if (code->kind == 3 && result) {
    // A constant code object hands out a copy of its stored value.
    KXValue stored;
    std::memcpy(&stored, code->storedValue, sizeof stored);
    KXValue_Free(result);
    KXValue_CopyInto(result, &stored);
  }
  return true;
}
