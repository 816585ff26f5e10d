// Float-to-integer conversion: truncation toward zero, and the lowest integer
// for NaN and for values outside the target range, as x86 converts.
#include "platform/float_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(FloatInt, TruncatesAndGivesTheLowestIntegerOutsideTheRange) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    struct Case {
        double in;
        int32_t i32;
        int64_t i64;
    } cases[] = {
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {2147483647.9, 2147483647, 2147483647},
        {2147483648.0, kMin32, 2147483648LL},  // just past int32
        {-2147483648.9, kMin32, -2147483648LL},
        {-2147483649.0, kMin32, -2147483649LL},
        {9223372036854775808.0, kMin32, kMin64},  // 2^63: past int64
        {-9223372036854775808.0, kMin32, kMin64},
        {1e300, kMin32, kMin64},
        {kNaN, kMin32, kMin64},
        {-kNaN, kMin32, kMin64},
        {kInf, kMin32, kMin64},
        {-kInf, kMin32, kMin64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToInt32(c.in), c.i32) << c.in;
        EXPECT_EQ(FloatToInt64(c.in), c.i64) << c.in;
    }
}

}  // namespace
