#include <gtest/gtest.h>

#include <cstdint>

#include "vm/builtins/random_core.h"

namespace {

TEST(BuiltinsRandom, IntegerDrawKeepsTheSignAndUsesSixtyThreeBits) {
    // r = 0x7FFFFFFF_FFFFFFFF: the top bit of the second output is dropped.
    EXPECT_EQ(Random_DrawInt64(INT64_MAX, 0xFFFFFFFFu, 0xFFFFFFFFu), 0);
    EXPECT_EQ(Random_DrawInt64(10, 7, 0), 7);
    EXPECT_EQ(Random_DrawInt64(10, 17, 0), 7);
    EXPECT_EQ(Random_DrawInt64(-3, 5, 0), -2);  // irandom(-2) draws with m = -3
    EXPECT_EQ(Random_DrawInt64(1, 12345, 678), 0);
    EXPECT_EQ(Random_DrawInt64(0, 12345, 678), 0);
    EXPECT_EQ(Random_DrawInt64(INT64_MIN, 5, 0x80000000u), -5);
    // The high word counts: 2^32 mod 3 is 1.
    EXPECT_EQ(Random_DrawInt64(3, 0, 1), 1);
}

TEST(BuiltinsRandom, ClockSeedMixesBothWords) {
    EXPECT_EQ(Random_ClockSeed(0), 0u);
    EXPECT_EQ(Random_ClockSeed(0x12345678u), (0x12345678u ^ 0x1234u ^ 0x56780000u));
    EXPECT_EQ(Random_ClockSeed(uint64_t{1} << 32), 1u);
}

}  // namespace
