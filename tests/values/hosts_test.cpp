// Values with none of their neighbours: each host table left empty takes the
// path of a run with no game loaded, and reports its gaps by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_world.h"
#include "values/hosts.h"
#include "values/report.h"

namespace {

class ValuesHostsTest : public ::testing::Test {
  protected:
    // The hosts are cleared after the world reset, so the tables are empty when the test starts,
    // whatever the reset does to them.
    void SetUp() override {
        fake::Reset();
        Values_ClearHosts();
    }
    void TearDown() override { fake::Reset(); }
};

// With no reporter installed the call returns to its caller, and the formatted message can still
// be read from the last report.
TEST_F(ValuesHostsTest, FatalReportWithoutAReporterKeepsItsText) {
    Values_ClearLastReport();
    Values_ReportFatal("bad value %d", 3);
    EXPECT_STREQ(Values_LastReport(), "bad value 3");
}

TEST_F(ValuesHostsTest, InstanceLivesAndDiesWithNoObjectsRoomOrPhysics) {
    auto* i = new CInstance(1, 2, 100123, 4, true);
    EXPECT_EQ(i->i_id, 100123);
    EXPECT_EQ(i->i_objindex, 4);
    i->SetPathIndex(3);  // no path service: the instance leaves its path
    i->SetSpriteIndex(2);
    // The object index must change to 0 even though there is no object table to look the new
    // object up in.
    i->ChangeObject(0);
    EXPECT_EQ(i->i_objindex, 0);
    delete i;
}

TEST_F(ValuesHostsTest, EveryEmptyEntryIsListedByTable) {
    struct Case {
        const char* prefix;
        // The exact number of entries in the table. Adding or removing a host entry means updating
        // the count here, and for the world table also the 13 at the end of the test.
        size_t entries;
        // A plain function pointer is enough because the lambdas below capture nothing; each one
        // names its own host table.
        std::vector<std::string> (*list)();
    };
    const Case cases[] = {
        {"ValuesInterpreterHost.", 9,
         [] {
             std::vector<std::string> v;
             Values_InterpreterHost().ListEmpty(v);
             return v;
         }},
        {"ValuesObjectRuntimeHost.", 9,
         [] {
             std::vector<std::string> v;
             Values_ObjectRuntimeHost().ListEmpty(v);
             return v;
         }},
        {"ValuesResourcesHost.", 21,
         [] {
             std::vector<std::string> v;
             Values_ResourcesHost().ListEmpty(v);
             return v;
         }},
        {"ValuesWorldHost.", 14,
         [] {
             std::vector<std::string> v;
             Values_WorldHost().ListEmpty(v);
             return v;
         }},
        {"ValuesPhysicsHost.", 3,
         [] {
             std::vector<std::string> v;
             Values_PhysicsHost().ListEmpty(v);
             return v;
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> listed = c.list();
        EXPECT_EQ(listed.size(), c.entries) << c.prefix;
        // Searching backwards from position 0 can match only at the start, so this checks that
        // each entry begins with its table's name.
        for (const std::string& entry : listed) EXPECT_EQ(entry.rfind(c.prefix, 0), 0u) << entry;
    }
    // An entry counts as filled once a function is assigned, even one that returns null. The world
    // list drops from 14 to 13, and the missing name is the one just set.
    Values_WorldHost().currentDepthList = [] { return static_cast<CInstanceList*>(nullptr); };
    std::vector<std::string> world;
    Values_WorldHost().ListEmpty(world);
    EXPECT_EQ(std::count(world.begin(), world.end(), "ValuesWorldHost.currentDepthList"), 0);
    EXPECT_EQ(world.size(), 13u);
}

}  // namespace
