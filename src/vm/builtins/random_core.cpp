/*
 * Two stateless integer calculations, a signed draw and a seed mix, whose results depend only on
 * their arguments.
 */
#include "vm/builtins/random_core.h"

int64_t Random_DrawInt64(int64_t m, uint32_t low, uint32_t high) {
    if (m == 0) return 0;
    const uint64_t r = (uint64_t{high & 0x7FFFFFFFu} << 32) | low;
    const int64_t sign = m < 0 ? -1 : 1;
    // |m| as unsigned, so INT64_MIN has a magnitude too.
    const uint64_t magnitude = m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
    // With m = -5 and r = 7 this gives 2 * -1 = -2.
    return static_cast<int64_t>(r % magnitude) * sign;
}

uint32_t Random_ClockSeed(uint64_t t) {
    const uint32_t lo = static_cast<uint32_t>(t);
    const uint32_t hi = static_cast<uint32_t>(t >> 32);
    return (lo + hi) ^ ((lo >> 16) & 0xFFFFu) ^ (lo << 16);
}
