// MD5 (RFC 1321) and SHA-1 (FIPS 180-1) with the incremental context
// interface: initialise, feed bytes any number of times, finish.
#pragma once

#include <cstddef>
#include <cstdint>

struct MD5Context {
    std::uint32_t bitCount[2];  // low, high
    std::uint32_t state[4];
    unsigned char block[64];
    unsigned char digest[16];  // filled by MD5_Final
};

void MD5_Init(MD5Context* ctx);
void MD5_Update(MD5Context* ctx, const void* data, std::size_t n);
void MD5_Final(MD5Context* ctx);
void MD5_Transform(std::uint32_t state[4], const unsigned char block[64]);

struct SHA1Context {
    std::uint32_t digest[5];      // word 0 first after SHA1_Result
    std::uint32_t lengthBits[2];  // low, high
    unsigned char block[64];
    std::int32_t blockIndex;
    std::int32_t computed;
    std::int32_t corrupted;
};

void SHA1_Reset(SHA1Context* ctx);
// Feeding a finished or corrupted context marks it corrupted.
void SHA1_Input(SHA1Context* ctx, const void* data, std::size_t n);
// 0 when the context is corrupted, else 1 with the digest in ctx->digest.
// A second call gives 1 again without changing the digest.
int SHA1_Result(SHA1Context* ctx);
void SHA1_PadMessage(SHA1Context* ctx);
void SHA1_ProcessBlock(SHA1Context* ctx);

// Text forms: 32 and 40 lower-case hexadecimal characters (+ terminator).
void MD5_ToHex(const MD5Context* ctx, char out[33]);
void SHA1_ToHex(const SHA1Context* ctx, char out[41]);
