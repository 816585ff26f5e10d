/*
 * Draws pseudo-random numbers from sixteen state words in one generator built on first use.
 * Seeding refills the words and rewinds the index; each draw rewrites two words and moves the
 * index. The integer and real forms scale a single draw.
 */
#include "platform/random.h"

#include <cstdlib>

namespace {

struct Well512 {
    uint32_t state[16];
    uint32_t index;
    uint32_t mask;
    uint32_t lastSeed;
};

// Leaves mask alone, so the version choice survives reseeding. Seed 0 gives 2531011 >> 16 = 38 as
// the first word.
void SeedState(Well512& g, uint32_t seed) {
    g.lastSeed = seed;
    uint32_t x = seed;
    for (uint32_t& word : g.state) {
        // The shift is arithmetic: the sign of the 32-bit result fills the
        // high bits before the mask.
        x = static_cast<uint32_t>(static_cast<int32_t>(x * 214013u + 2531011u) >> 16) & 0x7FFFFFFFu;
        word = x;
    }
    g.index = 0;
}

Well512& Generator() {
    // Seeded with 0 before the program entry runs.
    static Well512 generator = [] {
        Well512 g{};
        g.mask = 0xDA442D24u;
        SeedState(g, 0);
        return g;
    }();
    return generator;
}

}  // namespace

uint32_t Random_Seed(uint32_t seed) {
    SeedState(Generator(), seed);
    return seed;
}

uint32_t Random_LastSeed() { return Generator().lastSeed; }

void Random_UseOldVersion(bool old) { Generator().mask = old ? 0xDA442D20u : 0xDA442D24u; }

uint32_t Random_Next() {
    Well512& g = Generator();
    uint32_t* s = g.state;
    uint32_t i = g.index;
    uint32_t a = s[i];
    uint32_t c = s[(i + 13) & 15];
    uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = s[(i + 9) & 15];
    c ^= c >> 11;
    a = s[i] = b ^ c;
    uint32_t d = a ^ ((a << 5) & g.mask);
    // Steps back one slot round the ring: 0 becomes 15.
    i = (i + 15) & 15;
    a = s[i];
    s[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    g.index = i;
    return s[i];
}

uint32_t Random_Int(int32_t n) {
    // Negating as unsigned avoids signed overflow: -2147483648 gives 2147483648.
    uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (range == 0) return 0;
    return Random_Next() % range;
}

double Random_Real(double n) {
    // The largest draw, 4294967295, still lands below 1.
    double r = static_cast<double>(Random_Next()) * (1.0 / 4294967296.0);
    return n == 1.0 ? r : r * n;
}

// Copies without drawing, so the sequence is undisturbed; mask and lastSeed are left out.
RandomState Random_GetState() {
    RandomState out{};
    const Well512& g = Generator();
    for (int k = 0; k < 16; ++k) out.words[k] = g.state[k];
    out.index = g.index;
    return out;
}
