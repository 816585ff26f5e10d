#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring_floors.h"
#include "platform/request_context.h"
#include "platform/window.h"
#include "values/hosts.h"

namespace {

// The program leaves no entry of the floors' tables empty whose provider it
// links, and a table emptied afterwards is reported by name.
TEST(WiringFloors, EveryLinkedProviderIsInstalled) {
    Wiring_InstallFloorHosts();
    std::vector<std::string> empty;
    Wiring_ListEmptyFloorHosts(empty);
    EXPECT_TRUE(empty.empty()) << (empty.empty() ? std::string() : empty.front());
    EXPECT_NE(HttpContext_MapService().createMap, nullptr);

    Values_InterpreterHost().reportFatal = nullptr;
    Window_NetHost().registerPauseEvent = nullptr;
    Wiring_ListEmptyFloorHosts(empty);
    const std::vector<std::string> expected = {"WindowNetHost.registerPauseEvent", "ValuesInterpreterHost.reportFatal"};
    EXPECT_EQ(empty, expected);
    Wiring_InstallFloorHosts();
}

}  // namespace
