// The request contexts' map service served by the ds maps and the ds lock:
// the headers of an HTTP answer become a ds_map, made and filled under the
// ds lock.
#pragma once

// Installs DSMap_Create, DSMap_Destroy, DSMap_AddStringLocked, DS_Lock and
// DS_Unlock, and `deleteBuffer` (null when there are no buffers), as the
// request contexts' map service.
void HttpContext_UseDsMaps(void (*deleteBuffer)(int bufferId));
