// The engine's own random-number generator (WELL512), independent of the C
// library's generator. One process-wide state; not reset by a relaunch.
//
// Thread rule: main thread only (no lock).
#pragma once

#include <cstdint>

uint32_t Random_Seed(uint32_t seed);
uint32_t Random_LastSeed();
// Old-version mode changes the mask word (0xDA442D20 instead of 0xDA442D24);
// the sequences are the same since a << 5 never has bit 2 set.
void Random_UseOldVersion(bool old);
uint32_t Random_Next();
// In 0..|n|-1; n must not be 0.
uint32_t Random_Int(int32_t n);
// In [0, n).
double Random_Real(double n);

// The state words, for tests and save games.
struct RandomState {
    uint32_t words[16];
    uint32_t index;
};
RandomState Random_GetState();
