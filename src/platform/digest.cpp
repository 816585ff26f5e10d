/*
 * Computes MD5 and SHA-1 digests of data that arrives in pieces. Both collect input in a 64-byte
 * block, mix each full block into the running state, and finish by appending 0x80, zeros and the
 * message length in bits. MD5 reads and writes its words low byte first, SHA-1 high byte first. A
 * context must be initialised before it is fed and finished before its digest is turned into text.
 * MD5 derives its position in the block from the bit count, while SHA-1 keeps an index and flags
 * that reject input after the end.
 */
#include "platform/digest.h"

#include <cstdio>
#include <cstring>

namespace {

// n must be 1 to 31, since a shift by 32 is undefined; the callers here use 1 to 30.
inline std::uint32_t Rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Assembling the word from bytes makes the result independent of the host's byte order and of
// alignment: 01 02 03 04 gives 0x04030201, and 0x01020304 in LoadBE.
inline std::uint32_t LoadLE(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::uint32_t LoadBE(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

constexpr std::uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation for each step: every group of 16 steps repeats its own four amounts.
constexpr int kMd5Shifts[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                                14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                                4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

}  // namespace

// ---- MD5 --------------------------------------------------------------------

void MD5_Init(MD5Context* ctx) {
    std::memset(ctx, 0, sizeof *ctx);
    ctx->state[0] = 0x67452301u;
    ctx->state[1] = 0xefcdab89u;
    ctx->state[2] = 0x98badcfeu;
    ctx->state[3] = 0x10325476u;
}

void MD5_Transform(std::uint32_t state[4], const unsigned char block[64]) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = LoadLE(block + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each group of 16 steps visits all 16 words once, in its own order: here step 16
            // takes word 1, step 17 word 6, step 18 word 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is saved first because the registers move along one place; a is replaced last,
        // since the new b still needs its old value.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + kMd5Sines[i] + m[g], kMd5Shifts[i]);
        a = next;
    }
    // The result is added to the state instead of replacing it, which chains each block to the
    // ones before.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5_Update(MD5Context* ctx, const void* data, std::size_t n) {
    const auto* in = static_cast<const unsigned char*>(data);
    // Taken before the count is raised. After 70 bytes the count is 560 bits, so the next call
    // finds 6 bytes waiting in the block.
    std::size_t used = (ctx->bitCount[0] >> 3) & 63;
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(ctx->bitCount[1]) << 32 | ctx->bitCount[0]) + (static_cast<std::uint64_t>(n) << 3);
    ctx->bitCount[0] = static_cast<std::uint32_t>(bits);
    ctx->bitCount[1] = static_cast<std::uint32_t>(bits >> 32);
    while (n > 0) {
        std::size_t take = 64 - used < n ? 64 - used : n;
        std::memcpy(ctx->block + used, in, take);
        used += take;
        in += take;
        n -= take;
        if (used == 64) {
            MD5_Transform(ctx->state, ctx->block);
            used = 0;
        }
    }
}

void MD5_Final(MD5Context* ctx) {
    // The length is saved first because MD5_Update counts the padding as well.
    unsigned char length[8];
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<unsigned char>(ctx->bitCount[0] >> (8 * i));
        length[4 + i] = static_cast<unsigned char>(ctx->bitCount[1] >> (8 * i));
    }
    static const unsigned char kPad[64] = {0x80};
    const std::size_t used = (ctx->bitCount[0] >> 3) & 63;
    // Pads until 56 bytes of a block are used, leaving 8 for the length. With 3 bytes used it adds
    // 53; with 60 used it adds 60, which runs into a further block. The amount is between 1 and
    // 64, so the 0x80 is always written and kPad is long enough.
    MD5_Update(ctx, kPad, used < 56 ? 56 - used : 120 - used);
    MD5_Update(ctx, length, 8);
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) ctx->digest[4 * i + k] = static_cast<unsigned char>(ctx->state[i] >> (8 * k));
    }
}

void MD5_ToHex(const MD5Context* ctx, char out[33]) {
    // Each call writes two characters and a terminator that the next call overwrites; the last one
    // ends the string at out[32].
    for (int i = 0; i < 16; ++i) std::snprintf(out + 2 * i, 3, "%02x", ctx->digest[i]);
}

// ---- SHA-1 ------------------------------------------------------------------

void SHA1_Reset(SHA1Context* ctx) {
    // Also clears the computed and corrupted flags, so a finished or rejected context can be used
    // again.
    std::memset(ctx, 0, sizeof *ctx);
    ctx->digest[0] = 0x67452301u;
    ctx->digest[1] = 0xEFCDAB89u;
    ctx->digest[2] = 0x98BADCFEu;
    ctx->digest[3] = 0x10325476u;
    ctx->digest[4] = 0xC3D2E1F0u;
}

void SHA1_ProcessBlock(SHA1Context* ctx) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = LoadBE(ctx->block + 4 * t);
    // Stretches the 16 message words to 80, each new word depending on four earlier ones.
    for (int t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    std::uint32_t a = ctx->digest[0], b = ctx->digest[1], c = ctx->digest[2], d = ctx->digest[3], e = ctx->digest[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const std::uint32_t temp = Rotl(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    }
    ctx->digest[0] += a;
    ctx->digest[1] += b;
    ctx->digest[2] += c;
    ctx->digest[3] += d;
    ctx->digest[4] += e;
    // Both SHA1_Input and SHA1_PadMessage rely on this to start filling the next block at its
    // beginning.
    ctx->blockIndex = 0;
}

void SHA1_Input(SHA1Context* ctx, const void* data, std::size_t n) {
    // Empty input returns before the flag check, so it does not corrupt a finished context.
    if (n == 0) return;
    if (ctx->computed || ctx->corrupted) {
        ctx->corrupted = 1;
        return;
    }
    const auto* in = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n && !ctx->corrupted; ++i) {
        ctx->block[ctx->blockIndex++] = in[i];
        ctx->lengthBits[0] += 8;
        // The low word wraps to 0 after 2^32 bits (536870912 bytes), and the carry goes into the
        // high word.
        if (ctx->lengthBits[0] == 0 && ++ctx->lengthBits[1] == 0) ctx->corrupted = 1;  // 2^64 bits
        if (ctx->blockIndex == 64) SHA1_ProcessBlock(ctx);
    }
}

void SHA1_PadMessage(SHA1Context* ctx) {
    // There is always room for this byte, because SHA1_Input processes a block as soon as it is
    // full.
    ctx->block[ctx->blockIndex++] = 0x80;
    // The length needs the last 8 bytes. A 55-byte message reaches index 56 and fits in one block;
    // a 56-byte message reaches 57, so this block is filled with zeros and a second one carries
    // the length.
    if (ctx->blockIndex > 56) {
        while (ctx->blockIndex < 64) ctx->block[ctx->blockIndex++] = 0;
        SHA1_ProcessBlock(ctx);
    }
    while (ctx->blockIndex < 56) ctx->block[ctx->blockIndex++] = 0;
    for (int i = 0; i < 4; ++i) {
        ctx->block[56 + i] = static_cast<unsigned char>(ctx->lengthBits[1] >> (24 - 8 * i));
        ctx->block[60 + i] = static_cast<unsigned char>(ctx->lengthBits[0] >> (24 - 8 * i));
    }
    SHA1_ProcessBlock(ctx);
}

int SHA1_Result(SHA1Context* ctx) {
    if (ctx->corrupted) return 0;
    // The flag keeps a repeated call from padding and mixing again, which would change the digest.
    if (!ctx->computed) {
        SHA1_PadMessage(ctx);
        std::memset(ctx->block, 0, sizeof ctx->block);  // the message is not kept
        ctx->lengthBits[0] = ctx->lengthBits[1] = 0;
        ctx->computed = 1;
    }
    return 1;
}

void SHA1_ToHex(const SHA1Context* ctx, char out[41]) {
    // The digest is held as words, so printing each with eight digits gives the high byte first,
    // with leading zeros kept.
    for (int i = 0; i < 5; ++i) std::snprintf(out + 8 * i, 9, "%08x", ctx->digest[i]);
}
