#include <gtest/gtest.h>

#include "world/run.h"

namespace {

TEST(FramePacing, VsyncWhenTheRefreshRateIsAWholeMultipleOfTheSpeed) {
    struct Case {
        int32_t speed;
        bool vsyncWanted;
        int64_t wantWait;  // -1: the full frame time
        int32_t wantSwap;
    };
    const Case cases[] = {
        {60, true, 0, 1},    // 60 on 60 Hz: the present waits one blank
        {30, true, 0, 2},    // two blanks
        {50, true, -1, 1},   // r = 1.2: sleeps
        {12, true, -1, 1},   // n = 5 is too many blanks: sleeps
        {60, false, 0, 1},   // vsync not wanted still paces 60 by the blank
        {45, false, -1, 0},  // r = 1.33: sleeps with no swap interval
    };
    for (const Case& c : cases) {
        FramePacingInput in;
        in.speed = c.speed;
        in.vsyncWanted = c.vsyncWanted;
        in.refreshRate = 60.0f;
        const FramePacing p = Run_ComputePacing(in);
        const int64_t full = static_cast<int64_t>(1000000.0f / static_cast<float>(c.speed));
        EXPECT_EQ(p.waitMicroseconds, c.wantWait < 0 ? full : c.wantWait) << c.speed;
        EXPECT_EQ(p.swapInterval, c.wantSwap) << c.speed;
    }
}

TEST(FramePacing, SleepTimingLeavesTheSwapIntervalAndClampsTheWait) {
    FramePacingInput in;
    in.speed = 60;
    in.timingMethodSleep = true;
    FramePacing p = Run_ComputePacing(in);
    EXPECT_EQ(p.swapInterval, -1);
    EXPECT_EQ(p.waitMicroseconds, 16666);

    in.elapsedMicroseconds = 50000;  // a late frame waits nothing
    EXPECT_EQ(Run_ComputePacing(in).waitMicroseconds, 0);

    in.speed = 0;  // a speed below 1 counts as 1: never more than a second
    in.elapsedMicroseconds = -5000000;
    EXPECT_EQ(Run_ComputePacing(in).waitMicroseconds, 1000000);

    in.revertedToSleep = true;
    in.timingMethodSleep = false;
    in.speed = 60;
    in.elapsedMicroseconds = 0;
    EXPECT_EQ(Run_ComputePacing(in).waitMicroseconds, 16666);
}

}  // namespace
