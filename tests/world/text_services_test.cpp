#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "world/text_services.h"

namespace {

std::string Encode(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '?');
    Base64_Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out.data());
    return out.c_str();
}

TEST(Base64, EncodesGroupsWithPadding) {
    EXPECT_EQ(Encode(""), "");
    EXPECT_EQ(Encode("M"), "TQ==");
    EXPECT_EQ(Encode("Ma"), "TWE=");
    EXPECT_EQ(Encode("Man"), "TWFu");
    EXPECT_EQ(Encode(std::string("\xff\xfe\x00\x01", 4)), "//4AAQ==");
}

TEST(Base64, DecodeRespectsTheSizeLimitAndTerminator) {
    struct Case {
        const char* text;
        int32_t size;
        bool terminate;
        std::vector<uint8_t> want;  // bytes written, then the terminator when asked
    };
    const Case cases[] = {
        {"TWFu", 4, true, {'M', 'a', 'n', 0}},
        {"TWFu", 3, true, {'M', 'a', 0}},      // two bytes fit, then the 0
        {"TWE=", 8, false, {'M', 'a', 0xEE}},  // '=' ends the text
        {"TW Fu", 8, true, {'M', 0}},          // a blank ends it; the short group gives one byte
        {"TWF", 8, true, {'M', 'a', 0}},       // three characters give two bytes
        {"T", 8, true, {0}},                   // a single character gives nothing
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(c.want.size(), 0xEE);
        Base64_Decode(c.text, c.size, out.data(), c.terminate);
        EXPECT_EQ(out, c.want) << c.text << " size " << c.size;
    }
}

TEST(Base64, DecodedLength) {
    EXPECT_EQ(Base64_DecodedLength(""), 0);
    EXPECT_EQ(Base64_DecodedLength("TWFu"), 3);
    EXPECT_EQ(Base64_DecodedLength("TWE="), 2);
    EXPECT_EQ(Base64_DecodedLength("TWFuTQ=="), 4);
}

TEST(StringBuilder, GrowsByHalfOrToWhatIsNeeded) {
    StringBuilder b;
    StringBuilder_Grow(&b, 10);
    EXPECT_EQ(b.capacity, 15);
    std::memcpy(b.text, "abcdefghijkl", 12);
    b.length = 12;
    StringBuilder_Grow(&b, 10);  // 15 * 3 / 2 = 22 covers the 22 needed
    EXPECT_EQ(b.capacity, 22);
    EXPECT_EQ(std::string(b.text, 12), "abcdefghijkl");
    StringBuilder c;
    StringBuilder_Grow(&c, 10);
    c.length = 12;
    StringBuilder_Grow(&c, 11);  // 22 is short of 23: 23 * 3 / 2
    EXPECT_EQ(c.capacity, 34);
    StringBuilder_Free(&b);
    StringBuilder_Free(&c);
}

}  // namespace
