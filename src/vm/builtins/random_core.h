// Integer arithmetic of the random built-ins, separated from the generator
// so that it can be tested with chosen outputs.
#pragma once

#include <cstdint>

// Integer draw of m: two generator outputs make a 63-bit number r (low word
// first, the second with its top bit cleared); the result is
// (r mod |m|) with the sign of m. 0 for m = 0.
int64_t Random_DrawInt64(int64_t m, uint32_t low, uint32_t high);

// The seed randomize makes from t, the clock's microseconds plus its
// starting count.
uint32_t Random_ClockSeed(uint64_t t);
