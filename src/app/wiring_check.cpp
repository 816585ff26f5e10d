#include "app/wiring_check.h"

#include "app/wiring_extensions.h"
#include "app/wiring_floors.h"
#include "app/wiring_upper.h"
#include "platform/console.h"
#include "platform/window.h"
#include "vm/builtins/misc_functions.h"

std::vector<std::string> Wiring_ListEmptyHosts() {
    std::vector<std::string> empty;
    Wiring_ListEmptyFloorHosts(empty);
    std::vector<std::string> upper;
    Wiring_ListEmptyUpperHosts(upper);
    MiscFunctions_Host().ListEmpty(upper);
    Window_RoomHooks().ListEmpty(upper);
    Wiring_ListEmptyExtensionHosts(upper);
    for (std::string& entry : upper)
        if (!Wiring_IsExplicitlyAbsent(entry)) empty.push_back(std::move(entry));
    return empty;
}

int Wiring_ReportEmptyHosts() {
    const std::vector<std::string> empty = Wiring_ListEmptyHosts();
    for (const std::string& entry : empty) OutputConsole().Output("Host entry %s is empty\n", entry.c_str());
    return static_cast<int>(empty.size());
}
