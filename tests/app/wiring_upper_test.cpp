// The start-up wiring of the interpreter's and the world's host tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/wiring_check.h"
#include "app/wiring_extensions.h"
#include "app/wiring_floors.h"
#include "app/wiring_upper.h"
#include "app/wiring_variables.h"
#include "app/debug_window_builtins.h"
#include "resources/loader_services.h"
#include "vm/breakpoints.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "vm/vm_hosts.h"
#include "world/world_host.h"

namespace {

std::vector<std::string> EmptyEntries() {
    std::vector<std::string> out;
    Wiring_ListEmptyUpperHosts(out);
    return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// What the program's start-up installs before it checks the tables.
void InstallEverything() {
    Wiring_InstallFloorHosts();
    Main_InstallServices();
}

TEST(WiringUpper, LeavesOnlyTheExplicitlyAbsentEntriesEmpty) {
    InstallEverything();
    const std::vector<std::string> empty = EmptyEntries();
    for (const std::string& entry : empty) EXPECT_TRUE(Wiring_IsExplicitlyAbsent(entry)) << entry;
    // The extension functions and the native libraries' callbacks are wired.
    EXPECT_FALSE(Contains(empty, "VMExtensionHost.call"));
    std::vector<std::string> extensions;
    Wiring_ListEmptyExtensionHosts(extensions);
    EXPECT_TRUE(extensions.empty());
    testing::internal::CaptureStdout();
    EXPECT_EQ(Wiring_ReportEmptyHosts(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(WiringUpper, ReportsEachEntryLeftEmpty) {
    InstallEverything();
    VM_WorldHost().addDepthChange = nullptr;
    World_Host().debugUpdate = nullptr;
    const std::vector<std::string> empty = EmptyEntries();
    EXPECT_TRUE(Contains(empty, "VMWorldHost.addDepthChange"));
    EXPECT_TRUE(Contains(empty, "WorldHost.debugUpdate"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(Wiring_ReportEmptyHosts(), 2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Host entry VMWorldHost.addDepthChange is empty\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Host entry WorldHost.debugUpdate is empty\n"), std::string::npos) << out;
    Wiring_InstallUpperHosts();
}

// Every host table is under the check, those the loader, the built-in
// variables, the error reporter and the debugger's loop reach included: an
// entry left empty is reported unless it is listed as empty on purpose.
TEST(WiringUpper, ChecksEveryHostTable) {
    InstallEverything();
    VariableHost().spriteInfo = nullptr;
    Loader_Services().argumentRelativeFlag = nullptr;
    Error_Hooks().eventName = nullptr;
    DebugLoop_Hooks().debugUpdate = nullptr;
    const std::vector<std::string> empty = Wiring_ListEmptyHosts();
    for (const char* entry : {"BuiltinVariableHost.spriteInfo", "LoaderServices.argumentRelativeFlag",
                              "ErrorHooks.eventName", "DebugLoopHooks.debugUpdate"})
        EXPECT_TRUE(Contains(empty, entry)) << entry;
    EXPECT_EQ(empty.size(), 4u);
    InstallEverything();
    EXPECT_TRUE(Wiring_ListEmptyHosts().empty());
}

}  // namespace
