// The script service of neighbours.h over the resources' script table.
#include "resources/script.h"
#include "values/neighbours.h"

const char* Script_FindContainerName(const char* codeName) {
  CScript* script = Script_FindContainerByName(codeName);
  return script ? script->name : nullptr;
}
