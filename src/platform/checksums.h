// CRC-32 and MurmurHash3.
//
// The CRC is the reflected polynomial 0xEDB88320 with the register starting
// at 0xFFFFFFFF and NO final inversion: every result is the bitwise
// complement of the common zlib CRC-32 ("abc" gives 0xCADBBE3D). Variable
// names, ds_map keys and network packets are hashed with it, so it must not
// change.
//
// Thread rule: all functions are pure and may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

// The table is built at compile time; this only records that start-up ran.
void Crc32InitTable();
bool Crc32TableBuilt();

std::uint32_t Crc32OfBuffer(const void* data, std::int64_t n);
std::uint32_t Crc32Continue(std::uint32_t crc, const void* data, std::int64_t n);
std::uint32_t Crc32OfString(const char* text);
std::uint32_t Crc32OfStringSafe(const char* text);
std::uint32_t Crc32ContinueString(std::uint32_t crc, const char* text);
std::uint32_t Crc32OfInt(std::uint32_t value);
std::uint32_t Crc32OfTwoInts(std::uint32_t first, std::uint32_t second);
// The CRC of the eight bytes of `bytes` in little-endian order (first in the
// low word): Crc32OfTwoInts of its low and high words.
std::uint32_t Crc32OfEightBytes(std::uint64_t bytes);

// MurmurHash3, x86 32-bit variant.
std::uint32_t MurmurHash3_32(const void* data, std::size_t length, std::uint32_t seed);
// MurmurHash3_32 of the text's bytes without the terminator, seed 0.
std::uint32_t MurmurHash3_String(const char* text);
