// Wires the request contexts to the ds subsystem's maps and lock. Kept apart
// so that programs without the ds subsystem (unit tests of the platform
// layer) link the contexts alone.
#include "platform/request_context.h"

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"

void HttpContext_UseDsMaps(void (*deleteBuffer)(int bufferId)) {
    AsyncMapService service;
    service.createMap = DSMap_Create;
    service.destroyMap = DSMap_Destroy;
    service.addString = DSMap_AddStringLocked;
    service.lock = DS_Lock;
    service.unlock = DS_Unlock;
    service.deleteBuffer = deleteBuffer;
    HttpContext_SetMapService(service);
}
