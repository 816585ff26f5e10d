/*
 * Pins the CRC-32 and MurmurHash3 functions to exact results. The CRC functions return the running
 * register itself, started at 0xFFFFFFFF and not inverted at the end, so one result can be fed
 * straight into a continuing call. Known values fix the basic form, then a slow bitwise version
 * serves as the reference for lengths 0 to 96 at eight offsets. MurmurHash3 is held to published
 * vectors.
 */
#include "platform/checksums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(Crc32, HasNoFinalInversion) {
    Crc32InitTable();
    EXPECT_TRUE(Crc32TableBuilt());
    EXPECT_EQ(Crc32OfString("abc"), 0xCADBBE3Du);
    EXPECT_EQ(Crc32OfString("123456789"), ~0xCBF43926u) << "the complement of the common check value";
    EXPECT_EQ(Crc32OfBuffer("123456789", 9), Crc32OfString("123456789"));
    EXPECT_EQ(Crc32OfStringSafe("abc"), 0xCADBBE3Du);
}

TEST(Crc32, EmptyInputsGiveTheStartValue) {
    EXPECT_EQ(Crc32OfBuffer("x", 0), 0xFFFFFFFFu);
    // A negative length counts as empty instead of turning into a huge unsigned size.
    EXPECT_EQ(Crc32OfBuffer("x", -3), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32OfString(""), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32OfStringSafe(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32Continue(0x1234u, "x", 0), 0x1234u);
    EXPECT_EQ(Crc32ContinueString(0x1234u, ""), 0x1234u);
}

TEST(Crc32, PiecesAndIntegersChainLikeOneBuffer) {
    EXPECT_EQ(Crc32Continue(Crc32OfBuffer("hello ", 6), "world", 5), Crc32OfString("hello world"));
    EXPECT_EQ(Crc32ContinueString(Crc32OfString("hello "), "world"), Crc32OfString("hello world"));
    // Integers are hashed low byte first: 0x12345678 feeds 78 56 34 12, and the second integer
    // follows as EF BE AD DE.
    const unsigned char le[8] = {0x78, 0x56, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE};
    EXPECT_EQ(Crc32OfInt(0x12345678u), Crc32OfBuffer(le, 4));
    EXPECT_EQ(Crc32OfTwoInts(0x12345678u, 0xDEADBEEFu), Crc32OfBuffer(le, 8));
}

// The register update one byte at a time, straight from the polynomial:
// the wide implementation must agree with it on every length and alignment.
std::uint32_t BitwiseCrc(std::uint32_t c, const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // In this reflected form the low bit shifted out decides whether the polynomial is mixed
        // in, once for each of the byte's eight bits.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c;
}

TEST(Crc32, WideStepsMatchTheByteWiseFormAtEveryLengthAndAlignment) {
    // The furthest read is offset 7 plus length 96, which is 103 bytes and fits in the 104.
    unsigned char data[96 + 8];
    std::uint32_t x = 12345;
    for (unsigned char& b : data) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>((x >> 16) | 1);  // no zero bytes, so texts run to the end
    }
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t n = 0; n <= 96; ++n) {
            const unsigned char* p = data + offset;
            const std::uint32_t expected = BitwiseCrc(0xFFFFFFFFu, p, n);
            ASSERT_EQ(Crc32OfBuffer(p, static_cast<std::int64_t>(n)), expected)
                << "offset " << offset << " length " << n;
            ASSERT_EQ(Crc32Continue(0x0BADF00Du, p, static_cast<std::int64_t>(n)), BitwiseCrc(0x0BADF00Du, p, n));
            char text[97];
            std::memcpy(text, p, n);
            text[n] = '\0';
            ASSERT_EQ(Crc32OfString(text), expected) << "length " << n;
        }
    }
    const std::uint32_t a = 0x89ABCDEFu, b = 0x01234567u;
    unsigned char both[8];
    std::memcpy(both, &a, 4);
    std::memcpy(both + 4, &b, 4);
    EXPECT_EQ(Crc32OfTwoInts(a, b), BitwiseCrc(0xFFFFFFFFu, both, 8));
}

TEST(MurmurHash3, PublishedX86_32Vectors) {
    struct Case {
        const char* text;
        std::uint32_t seed;
        std::uint32_t hash;
    };
    // The lengths cover every tail after the 4-byte blocks: 13 bytes leave 1, "aa" leaves 2, 43
    // leave 3 and "aaaa" leaves none.
    const Case cases[] = {
        {"", 0, 0},
        {"", 1, 0x514E28B7u},
        {"", 0xFFFFFFFFu, 0x81F16F39u},
        {"a", 0x9747B28Cu, 0x7FA09EA6u},
        {"aa", 0x9747B28Cu, 0x5D211726u},
        {"aaa", 0x9747B28Cu, 0x283E0130u},
        {"aaaa", 0x9747B28Cu, 0x5A97808Au},
        {"abc", 0x9747B28Cu, 0xC84A62DDu},
        {"Hello, world!", 0x9747B28Cu, 0x24884CBAu},
        {"The quick brown fox jumps over the lazy dog", 0x9747B28Cu, 0x2FA826CDu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MurmurHash3_32(c.text, std::strlen(c.text), c.seed), c.hash) << '"' << c.text << "\" seed " << c.seed;
    }
    // Four zero bytes must not hash like empty text, which gives 0 for the same seed.
    const unsigned char zeros[4] = {0, 0, 0, 0};
    EXPECT_EQ(MurmurHash3_32(zeros, 4, 0), 0x2362F9DEu);
    EXPECT_EQ(MurmurHash3_String("The quick brown fox jumps over the lazy dog"), 0x2E4FF723u);
}

}  // namespace
