// os_get_info: the map of what the engine knows about the graphics adapter
// and the machine.
#include <fstream>
#include <string>

#include "ds/ds_helpers.h"
#include "graphics/adapter_info.h"
#include "net/service_builtins.h"
#include "vm/builtin_result.h"

namespace {

// Collects the graphics adapter's description and the machine's identifier into a new map and
// returns that map to the script as a number. The identifier is read from the first of two system
// files that yields a usable line.
constexpr size_t kMachineIdMax = 2047;

// The machine's identifier (the systemd / D-Bus machine id), at most 2,047
// characters; "NOT SUPPORTED" when the machine has none.
std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string line;
        // A file that is missing, unreadable or empty is passed over, so the second path still
        // gets its turn.
        if (!in || !std::getline(in, line)) continue;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        if (line.size() > kMachineIdMax) line.resize(kMachineIdMax);
        return line;
    }
    return "NOT SUPPORTED";
}

}  // namespace

BUILTIN_FUNCTION(F_OsGetInfo) {
    const AdapterDescription a = GR_GetAdapterDescription();
    const std::string udid = MachineId();
    // Each row holds a key, a number and a text; numeric rows have a null text, and text rows a
    // number of 0. The text pointers borrow from the two locals above, which must therefore live
    // until the map is built.
    const DSMapPair pairs[] = {
        {"video_adapter_description", 0, a.description.c_str()},
        {"video_adapter_vendorid", static_cast<double>(a.vendorId), nullptr},
        {"video_adapter_deviceid", static_cast<double>(a.deviceId), nullptr},
        {"video_adapter_subsysid", static_cast<double>(a.subsysId), nullptr},
        {"video_adapter_revision", static_cast<double>(a.revision), nullptr},
        {"video_adapter_dedicatedvideomemory", static_cast<double>(a.dedicatedVideoMemory), nullptr},
        {"video_adapter_dedicatedsystemmemory", static_cast<double>(a.dedicatedSystemMemory), nullptr},
        {"video_adapter_sharedsystemmemory", static_cast<double>(a.sharedSystemMemory), nullptr},
        {"video_d3d11_device", static_cast<double>(a.device), nullptr},
        {"video_d3d11_context", static_cast<double>(a.context), nullptr},
        {"udid", 0, udid.c_str()},
    };
    SetResultReal(result, DSMap_CreateWithPairs(pairs));
}
