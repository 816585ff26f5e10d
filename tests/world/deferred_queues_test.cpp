#include <gtest/gtest.h>

#include "values/instance.h"
#include "world/run.h"
#include "world/world_internal.h"

namespace {

TEST(DeferredQueues, DeletedInstanceLeavesEveryQueue) {
    Run_ResetDeferredQueues();
    auto* a = new CInstance(0, 0, 100001, -1, false);
    auto* b = new CInstance(0, 0, 100002, -1, false);
    // Activation changed twice: two entries; depth changed twice: one.
    Run_AddActivation(a);
    Run_AddActivation(b);
    Run_AddActivation(a);
    Run_AddDepthChangeUnique(a);
    Run_AddDepthChangeUnique(a);
    Run_AddObjectChange(a);
    EXPECT_EQ(Run_PendingActivationCount(), 3);
    delete a;
    EXPECT_EQ(Run_PendingActivationCount(), 1);
    EXPECT_EQ(Run_PendingActivation(0), b);
    EXPECT_EQ(Run_PendingObjectChangeCount(), 0);
    Run_FlushDeferredQueues();  // no room: the queues only empty
    EXPECT_EQ(Run_PendingActivationCount(), 0);
    delete b;
}

// Start-up and shut-down empty every queue: an instance queued as one run
// ended is never reached by the next run's first step.
TEST(DeferredQueues, ResetEmptiesEveryQueue) {
    auto* a = new CInstance(0, 0, 100004, -1, false);
    Run_AddActivation(a);
    Run_AddObjectChange(a);
    Run_AddDepthChangeUnique(a);
    Run_ResetDeferredQueues();
    EXPECT_EQ(Run_PendingActivationCount(), 0);
    EXPECT_EQ(Run_PendingObjectChangeCount(), 0);
    delete a;
}

TEST(EventStamp, InstancesMadeDuringAPassWaitForTheNext) {
    const int64_t before = Run_AdvanceEventStamp();
    auto* old = new CInstance(0, 0, 100003, -1, false);
    EXPECT_FALSE(World_TakesPart(old, before));  // made during the pass
    EXPECT_TRUE(World_TakesPart(old, Run_AdvanceEventStamp()));
    old->m_instFlags |= INSTANCE_DESTROYED;
    EXPECT_FALSE(World_TakesPart(old, Run_AdvanceEventStamp()));
    delete old;
}

}  // namespace
