/*
 * Collects the names of host-table entries that nothing has filled and reports them on the output
 * console. Wiring_ListEmptyHosts builds the list and Wiring_ReportEmptyHosts prints and counts it.
 * The tables must be installed first, or entries still to be filled are reported too.
 */
#include "app/wiring_check.h"

#include "app/wiring_extensions.h"
#include "app/wiring_floors.h"
#include "app/wiring_upper.h"
#include "platform/console.h"
#include "net/reliable_udp.h"
#include "platform/window.h"
#include "resources/loader_services.h"
#include "vm/code_listing.h"
#include "vm/breakpoints.h"
#include "vm/builtins/misc_functions.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "vm/object_fast.h"

std::vector<std::string> Wiring_ListEmptyHosts() {
    std::vector<std::string> empty;
    Wiring_ListEmptyFloorHosts(empty);
    // Floor entries went straight into the result, so none of them can be excused; entries
    // gathered here must still pass the Wiring_IsExplicitlyAbsent filter below.
    std::vector<std::string> upper;
    Wiring_ListEmptyUpperHosts(upper);
    MiscFunctions_Host().ListEmpty(upper);
    Window_RoomHooks().ListEmpty(upper);
    Wiring_ListEmptyExtensionHosts(upper);
    Window_Config().ListEmpty(upper);
    g_CodeListingStrings.ListEmpty(upper);
    Loader_Services().ListEmpty(upper);
    VariableHost().ListEmpty(upper);
    Error_Hooks().ListEmpty(upper);
    Breakpoint_Hooks().ListEmpty(upper);
    DebugLoop_Hooks().ListEmpty(upper);
    VM_PlainObjectHooks().ListEmpty(upper);
    ReliableUdp_Io().ListEmpty(upper);
    for (std::string& entry : upper)
        if (!Wiring_IsExplicitlyAbsent(entry)) empty.push_back(std::move(entry));
    return empty;
}

// Rebuilds the list on each call; 0 means no entry needs reporting.
int Wiring_ReportEmptyHosts() {
    const std::vector<std::string> empty = Wiring_ListEmptyHosts();
    for (const std::string& entry : empty) OutputConsole().Output("Host entry %s is empty\n", entry.c_str());
    return static_cast<int>(empty.size());
}
