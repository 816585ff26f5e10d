// The byte scrambling of the skeleton and atlas texts inside skeleton sprite
// records. Each byte is stored raised (modulo 256) by the next byte of a key
// sequence from an 8-bit linear congruential generator; the sequence restarts
// for every text. The game assembler writes with these same constants, so
// they must never change without changing both sides.
#pragma once

#include <cstddef>
#include <cstdint>

namespace skeleton_scramble {

inline constexpr uint8_t kSeed = 0xA7;
// k' = k * 29 + 71 (mod 256): the multiplier is 1 mod 4 and the increment
// odd, so the sequence runs through all 256 values before repeating.
inline constexpr uint8_t kMultiplier = 29;
inline constexpr uint8_t kIncrement = 71;

inline constexpr uint8_t Next(uint8_t key) { return static_cast<uint8_t>(key * kMultiplier + kIncrement); }

// Restores the stored bytes in place.
inline void Unscramble(uint8_t* bytes, size_t count) {
    uint8_t key = kSeed;
    for (size_t i = 0; i < count; ++i) {
        key = Next(key);
        bytes[i] = static_cast<uint8_t>(bytes[i] - key);
    }
}

// Turns plain bytes into their stored form in place.
inline void Scramble(uint8_t* bytes, size_t count) {
    uint8_t key = kSeed;
    for (size_t i = 0; i < count; ++i) {
        key = Next(key);
        bytes[i] = static_cast<uint8_t>(bytes[i] + key);
    }
}

}  // namespace skeleton_scramble
