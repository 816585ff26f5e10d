/*
 * Checks MD5 and SHA-1 against reference digests, then checks that feeding a text in pieces gives
 * the same digest as one call. A context is reset, fed any number of times and finished, and only
 * then turned into hex. SHA-1 also reports a status, which the last test uses to fix what may
 * follow a finished digest.
 */
#include "platform/digest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Md5(const std::string& s) {
    MD5Context ctx;
    MD5_Init(&ctx);
    MD5_Update(&ctx, s.data(), s.size());
    MD5_Final(&ctx);
    // MD5 gives 32 hex digits and the last place is for the terminator; SHA-1 below needs 41 for
    // its 40.
    char hex[33];
    MD5_ToHex(&ctx, hex);
    return hex;
}

std::string Sha1(const std::string& s) {
    SHA1Context ctx;
    SHA1_Reset(&ctx);
    SHA1_Input(&ctx, s.data(), s.size());
    // ASSERT_EQ would not compile here, because it returns without a value from a function that
    // returns a string.
    EXPECT_EQ(SHA1_Result(&ctx), 1);
    char hex[41];
    SHA1_ToHex(&ctx, hex);
    return hex;
}

TEST(Digest, Md5ReferenceVectors) {
    EXPECT_EQ(Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(Md5("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
    std::string digits;
    for (int i = 0; i < 8; ++i) digits += "1234567890";
    EXPECT_EQ(Md5(digits), "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Digest, Sha1ReferenceVectors) {
    EXPECT_EQ(Sha1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // At 56 bytes the padding byte and 8-byte length no longer fit in the same 64-byte block, so a
    // second one is needed.
    EXPECT_EQ(Sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha1(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Digest, PiecewiseFeedingMatchesOneCall) {
    // Chunk sizes that straddle the 64-byte block and the 56-byte pad limit.
    std::string text(200, '\0');
    // The 200 bytes are all different, so a lost or swapped one shows. Index 73 gives 512, stored
    // as a zero byte, so the length must be obeyed.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + 1);
    for (std::size_t chunk : {1u, 3u, 55u, 56u, 63u, 64u, 65u}) {
        MD5Context md5;
        SHA1Context sha;
        MD5_Init(&md5);
        SHA1_Reset(&sha);
        for (std::size_t at = 0; at < text.size(); at += chunk) {
            std::size_t n = std::min(chunk, text.size() - at);
            MD5_Update(&md5, text.data() + at, n);
            SHA1_Input(&sha, text.data() + at, n);
        }
        MD5_Final(&md5);
        ASSERT_EQ(SHA1_Result(&sha), 1);
        char md5hex[33], shahex[41];
        MD5_ToHex(&md5, md5hex);
        SHA1_ToHex(&sha, shahex);
        EXPECT_EQ(md5hex, Md5(text)) << chunk;
        EXPECT_EQ(shahex, Sha1(text)) << chunk;
    }
}

TEST(Digest, Sha1FinishedContextRules) {
    SHA1Context ctx;
    SHA1_Reset(&ctx);
    SHA1_Input(&ctx, "abc", 3);
    ASSERT_EQ(SHA1_Result(&ctx), 1);
    // Padding again would change the digest, so this word is kept for comparison with the second
    // call.
    const std::uint32_t first = ctx.digest[0];
    EXPECT_EQ(SHA1_Result(&ctx), 1) << "pads only once";
    EXPECT_EQ(ctx.digest[0], first);
    SHA1_Input(&ctx, "", 0);  // nothing fed: still fine
    EXPECT_EQ(SHA1_Result(&ctx), 1);
    SHA1_Input(&ctx, "d", 1);
    EXPECT_EQ(SHA1_Result(&ctx), 0) << "input after the result corrupts the context";
}

}  // namespace
