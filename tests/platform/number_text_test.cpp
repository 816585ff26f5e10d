/*
 * Checks how doubles become text through Gdtoa_FormatDouble, and the digit generator Gdtoa_Convert
 * on its own. The text must be short yet read back as the same double, and it is written in full
 * or with an exponent depending on magnitude and digit count. Fixed tables pin the layouts, random
 * values check the reading back, and exact buffer sizes check that a call without room for the
 * terminator returns null.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

std::string Text(double v) {
    char buffer[256];
    // The returned end marks where the text stops, so the string is built without looking for the
    // terminator. A null end fails the test and gives an empty string.
    char* end = Gdtoa_FormatDouble(buffer, &v, 0, sizeof buffer);
    EXPECT_NE(end, nullptr);
    return end ? std::string(buffer, end) : std::string();
}

TEST(NumberText, LayoutTable) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {0.5, "0.5"},
        {100, "100"},
        {123.456, "123.456"},
        {-2, "-2"},
        {1e21, "1e+21"},
        {1.5e21, "1500000000000000000000"},
        {123e20, "12300000000000000000000"},
        {1e-6, "0.000001"},
        {1e-5, "0.00001"},
        {1.25e-7, "1.25e-7"},
        {-1.25e-7, "-1.25e-7"},
        {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, "-1.7976931348623157e+308"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.30000000000000004, "0.30000000000000004"},
        {1e100, "1e+100"},
    };
    // Around 1e21 the digit count matters too: 1e21 has one digit and gets an exponent, while
    // 1.5e21 is written out in full.
    for (const Case& c : cases) EXPECT_EQ(Text(c.value), c.text);
}

TEST(NumberText, WholeNumbersAreTheirDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // Each side of 2^53, where whole numbers stop being exact.
    const Case cases[] = {
        {7, "7"},
        {-100, "-100"},
        {1234567, "1234567"},
        {1e15, "1000000000000000"},
        {9007199254740991.0, "9007199254740991"},
        {-9007199254740991.0, "-9007199254740991"},
        {9007199254740992.0, "9007199254740992"},
        {18014398509481984.0, "18014398509481984"},
        {1e20, "100000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.value), c.text);
    // A buffer without room for the terminator gets nothing.
    char fits[5];
    const double v = 1234;
    EXPECT_EQ(Gdtoa_FormatDouble(fits, &v, 0, 4), nullptr);
    EXPECT_EQ(Gdtoa_FormatDouble(fits, &v, 0, sizeof fits), fits + 4);
}

TEST(NumberText, SpecialValues) {
    EXPECT_EQ(Text(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(Text(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(Text(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(Text(0.0), "0");
    EXPECT_EQ(Text(-0.0), "-0");
}

TEST(NumberText, ShortestDigitsReadBack) {
    std::srand(7);
    for (int i = 0; i < 2000; ++i) {
        // The fraction lies in 0.5 to 1.5 and the exponent in -100 to 99, so very small and very
        // large values both come up.
        double v = std::ldexp(static_cast<double>(std::rand()) / RAND_MAX + 0.5, std::rand() % 200 - 100);
        std::string s = Text(v);
        EXPECT_EQ(std::strtod(s.c_str(), nullptr), v) << s;
    }
}

TEST(NumberText, ShortBufferGetsNothing) {
    const double v = 1.5e21;  // 22 characters
    char buffer[32];
    std::fill(std::begin(buffer), std::end(buffer), 'q');
    // 22 characters need 23 bytes with the terminator, so 22 is refused.
    EXPECT_EQ(Gdtoa_FormatDouble(buffer, &v, 0, 22), nullptr);
    EXPECT_EQ(buffer[21], 'q') << "nothing past the given size";
    char* end = Gdtoa_FormatDouble(buffer, &v, 0, 23);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end - buffer, 22);
    const double tiny = 1.25e-6;  // "0.00000125": longer than digits + 6
    EXPECT_EQ(Gdtoa_FormatDouble(buffer, &tiny, 0, 10), nullptr);
    EXPECT_NE(Gdtoa_FormatDouble(buffer, &tiny, 0, 11), nullptr);
}

TEST(NumberText, DigitGenerator) {
    char digits[40];
    int decpt = 0;
    bool negative = false;
    // The digits read as a fraction scaled by ten to the power decpt: 0.123 with -2 is 0.00123.
    // The sign is returned apart.
    EXPECT_EQ(Gdtoa_Convert(-0.00123, 0, digits, &decpt, &negative), 3);
    EXPECT_STREQ(digits, "123");
    EXPECT_EQ(decpt, -2);
    EXPECT_TRUE(negative);
    // A count of 4 rounds 0.66666... to four digits, where the 0 above left the digits at their
    // shortest.
    EXPECT_EQ(Gdtoa_Convert(2.0 / 3.0, 4, digits, &decpt, &negative), 4);
    EXPECT_STREQ(digits, "6667");
    EXPECT_EQ(decpt, 0);
}

}  // namespace
