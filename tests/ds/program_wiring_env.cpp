// Every test of this executable runs with the program's host wiring of the
// floors, as the engine has it after start-up.
#include <gtest/gtest.h>

#include "app/wiring_floors.h"

namespace {

class ProgramWiring : public ::testing::Environment {
  public:
    void SetUp() override { Wiring_InstallFloorHosts(); }
};
const auto* const g_programWiring = ::testing::AddGlobalTestEnvironment(new ProgramWiring);

}  // namespace
