// Weak stand-ins for the secure-map built-ins (see ds/ds_secure.h): a load
// gives -1 as for a missing file, a save writes nothing.
#include "ds/ds_secure.h"
#include "values/value.h"

#define DS_WEAK __attribute__((weak))

DS_WEAK void F_DsMapSecureSave(KXValue*, CInstance*, CInstance*, int, KXValue*) {}
DS_WEAK void F_DsMapSecureLoad(KXValue* result, CInstance*, CInstance*, int, KXValue*) { KXValue_SetReal(result, -1); }
DS_WEAK void F_DsMapSecureLoadBuffer(KXValue* result, CInstance*, CInstance*, int, KXValue*) {
    KXValue_SetReal(result, -1);
}
DS_WEAK void F_DsMapSecureSaveBuffer(KXValue* result, CInstance*, CInstance*, int, KXValue*) {
    KXValue_SetReal(result, -1);
}
