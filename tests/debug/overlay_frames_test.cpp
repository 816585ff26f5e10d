// The overlay's frame counting across a shut-down: a second run in the same
// process settles its own first hundred frames and keeps its own rate
// statistics. The statistics are told whether or not frames were counted.
#include "debug/debugger.h"
#include "debug/overlay.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>

namespace {

void CountedFrame() {
    DebugOverlay_BeginFrame();
    // A frame of some length: the rate of a frame that took no time is not
    // counted.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    DebugOverlay_Draw();
}

TEST(OverlayFrames, ShutDownForgetsTheFramesAndTheirStatistics) {
    for (int i = 0; i < 105; ++i) CountedFrame();
    ASSERT_EQ(DebugOverlay_FrameCounter(), 105);
    ASSERT_NE(DebugOverlay_Stats().minFps, INT_MAX);

    DebugOverlay_Free();
    EXPECT_EQ(DebugOverlay_FrameCounter(), 0);
    EXPECT_EQ(DebugOverlay_FrameRate(), 0.0f);
    const OverlayFpsStats stats = DebugOverlay_Stats();
    EXPECT_EQ(stats.minFps, INT_MAX);
    EXPECT_EQ(stats.maxFps, INT_MIN);
    EXPECT_EQ(stats.avgFps, 30);
}

std::string PrintedStats() {
    testing::internal::CaptureStdout();
    DebugOverlay_PrintFPSStats();
    return testing::internal::GetCapturedStdout();
}

TEST(OverlayFrames, StatisticsAreToldWithTheirStartBeforeAnyFrameCounted) {
    DebugOverlay_Free();
    const std::string rule = "---------------------------------------------------------------\n";
    EXPECT_EQ(PrintedStats(), rule + "minFPS, maxFPS, avgFPS\n30, 30, 30\n" + rule);

    // The first hundred frames settle uncounted.
    for (int i = 0; i < 100; ++i) CountedFrame();
    EXPECT_NE(PrintedStats().find("\n30, 30, 30\n"), std::string::npos);

    for (int i = 0; i < 5; ++i) CountedFrame();
    const OverlayFpsStats stats = DebugOverlay_Stats();
    const std::string figures =
        std::to_string(stats.minFps) + ", " + std::to_string(stats.maxFps) + ", " + std::to_string(stats.avgFps) + "\n";
    EXPECT_NE(PrintedStats().find("avgFPS\n" + figures), std::string::npos);
    DebugOverlay_Free();
}

}  // namespace
