/*
 * Checks the seeded random generator, the text helpers, the Spine error sink and the frame timer
 * by comparing their results with known values. The generator keeps its state and mode between
 * calls, so each random test seeds before it draws, and the one that turns the old version on
 * turns it off again. The timer is tested at a fixed rate, where a tick adds a computed length,
 * and at a measured rate, where a tick follows the clock.
 */
#include "platform/clock.h"
#include "platform/frame_timer.h"
#include "platform/random.h"
#include "platform/text_copy.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, SeedZeroStateWords) {
    Random_Seed(0);
    RandomState s = Random_GetState();
    EXPECT_EQ(s.words[0], 38u);
    EXPECT_EQ(s.words[1], 162u);
    EXPECT_EQ(s.words[2], 567u);
    // The arithmetic shift fills the high bits of these two before the mask.
    EXPECT_GT(s.words[10], 1u << 30);
    EXPECT_GT(s.words[11], 1u << 30);
    EXPECT_EQ(s.index, 0u);
    EXPECT_EQ(Random_LastSeed(), 0u);
}

TEST(Random, SequenceIsReproducibleAndModeIndependent) {
    Random_Seed(12345);
    uint32_t first[8];
    for (uint32_t& v : first) v = Random_Next();
    Random_UseOldVersion(true);
    Random_Seed(12345);
    for (uint32_t v : first) EXPECT_EQ(Random_Next(), v);
    Random_UseOldVersion(false);
    EXPECT_NE(first[0], first[1]);
}

TEST(Random, RangesOfIntAndReal) {
    Random_Seed(7);
    for (int i = 0; i < 2000; ++i) {
        double r = Random_Real(1.0);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        EXPECT_LT(Random_Real(0.5), 0.5);
        EXPECT_LT(Random_Int(6), 6u);
        // A negative bound counts by its magnitude, so -3 allows 0 to 2.
        EXPECT_LT(Random_Int(-3), 3u);
    }
}

TEST(TextCopies, WideAndTrim) {
    EXPECT_EQ(Common_CharToWide("\xE9"), std::u16string(1, char16_t(0x00E9)));
    // Narrowing keeps the low byte of a character: 0x0142 becomes 0x42.
    EXPECT_EQ(Common_WideToChar(u"a\u0142"), std::string("a\x42"));
    EXPECT_EQ(String_TrimCopy("  ab  "), "ab");
    EXPECT_EQ(String_TrimCopy(" \t\n "), "");
    EXPECT_EQ(String_TrimCopy("\xC3\xA9 "), "\xC3\xA9");
    EXPECT_FALSE(String_TrimCopy(nullptr));
}

TEST(SpineSink, CountsAndKeepsTheLastText) {
    // The count may already include errors from earlier in the process, so the test compares
    // against this value.
    int before = Spine_ErrorCount();
    testing::internal::CaptureStdout();
    Spine_ErrorSink("bad atlas");
    Spine_ErrorSink(std::string(2000, 'z').c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, 22), "Spine Error:bad atlas\n");
    EXPECT_EQ(Spine_ErrorCount(), before + 2);
    // The kept text is cut to 1023 of the 2000 characters.
    EXPECT_EQ(Spine_LastError(), std::string(1023, 'z'));
}

TEST(FrameTimer, FixedRateAdvancesByTruncatedFrameLength) {
    FrameTimer t;
    t.SetFPS(60);
    int64_t start = t.LastTime();
    for (int i = 0; i < 3; ++i) {
        t.Tick();
        // 1,000,000 / 60 is 16,666.67, cut to 16,666, so three ticks add up to 49,998. GetFPS must
        // still give exactly 60, not a rate worked back from the cut length.
        EXPECT_EQ(t.LastDelta(), 16'666);
    }
    EXPECT_EQ(t.LastTime() - start, 3 * 16'666);
    EXPECT_EQ(t.Total(), 3 * 16'666);
    EXPECT_DOUBLE_EQ(t.GetFPS(), 60.0);
    t.Reset();
    EXPECT_EQ(t.Total(), 0);
    EXPECT_DOUBLE_EQ(t.GetFPS(), 60.0);  // the rate survives a reset
}

TEST(FrameTimer, MeasuredRate) {
    FrameTimer t;
    EXPECT_DOUBLE_EQ(t.GetFPS(), 30.0);  // nothing measured yet
    t.SetFPS(0);
    Timing_Sleep(1000);
    t.Tick();
    // The first tick measures from time 0: the time since the clock started.
    EXPECT_GE(t.LastDelta(), 1000);
    EXPECT_EQ(t.LastTime(), t.LastDelta());
    int64_t before = t.LastTime();
    Timing_Sleep(2000);
    t.Tick();
    EXPECT_GE(t.LastDelta(), 2000);
    EXPECT_EQ(t.LastTime() - before, t.LastDelta());
    EXPECT_DOUBLE_EQ(t.GetFPS(), 1'000'000.0 / static_cast<double>(t.LastDelta()));

    // A negative rate counts as measured.
    t.SetFPS(-5);
    t.Tick();
    EXPECT_GT(t.GetFPS(), 0.0);
}

}  // namespace
