#pragma once
// The four secure-map built-ins are registered with the ds family but belong
// to the file and JSON code, which defines them; until it does, the stand-ins
// in ds_secure_default.cpp answer as for a map that cannot be saved or loaded.
#include "vm/builtin_registry.h"

void F_DsMapSecureSave(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_DsMapSecureLoad(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_DsMapSecureLoadBuffer(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_DsMapSecureSaveBuffer(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
