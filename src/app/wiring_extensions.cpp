/*
 * Connects extension calls, extension preparation and DLL callbacks to the modules that carry them
 * out. Scripts reach an extension function in two steps: findFunction turns a name into an id, and
 * call runs that id.
 */
#include "app/wiring_extensions.h"

#include "app/entry.h"
#include "ds/ds_helpers.h"
#include "platform/request_context.h"
#include "resources/extension.h"
#include "resources/loader_services.h"
#include "vm/external/dll_functions.h"
#include "vm/vm_hosts.h"

void Wiring_InstallExtensionHosts() {
    VMExtensionHost& vm = VM_ExtensionHost();
    vm.findFunction = [](const char* name) { return static_cast<int>(Extension_FindFunctionId(name)); };
    vm.call = [](int id, int argc, KXValue* args, KXValue* result) { Extension_CallFunction(id, argc, args, result); };
    Loader_Services().extensionPrepare = Extension_Prepare;
    // The setting is read once, here, so it must be final before this runs.
    DLL_SetCallsSkipped(Startup_Settings().skipExternalCalls);
    DllCallbackHost& callbacks = DLL_CallbackHost();
    callbacks.postAsyncMap = [](int mapId, int subtype) { AsyncEvent_PostMap(mapId, subtype); };
    callbacks.createMap = DSMap_CreateWithPairsV;
    callbacks.addReal = DSMap_AddRealLocked;
    callbacks.addString = DSMap_AddStringLocked;
}

// The loader's extensionPrepare entry is covered elsewhere: Wiring_ListEmptyHosts checks the
// Loader_Services table itself.
void Wiring_ListEmptyExtensionHosts(std::vector<std::string>& out) { DLL_CallbackHost().ListEmpty(out); }
