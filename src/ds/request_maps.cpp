/*
 * Fills one table of functions from the ds maps, the ds lock and the caller's `deleteBuffer`, then
 * hands it over in a single call.
 */
#include "ds/request_maps.h"

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "platform/request_context.h"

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
