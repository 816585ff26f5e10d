#include "ds/map_number_heads.h"

#include <array>
#include <cstring>

namespace {

// The key hash of the eight bytes of `bytes`, low byte first: the engine's
// CRC-32 (reflected 0xEDB88320, start 0xFFFFFFFF, no final inversion), bit
// by bit, for the tables below, which are made while compiling.
constexpr std::uint32_t HashOfEightBytes(std::uint64_t bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (int i = 0; i < 8; ++i) {
        c ^= static_cast<std::uint32_t>(bytes >> (8 * i)) & 0xFFu;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return c;
}

// The hash of the double whose low word is zero and high word `high` is
// zero XOR Spread(high) with Spread linear and one-to-one (the CRC of a
// message that differs only within 32 consecutive bits always differs).
// The tables undo Spread a byte at a time.
struct HighWordTables {
    std::uint32_t zero = 0;
    std::array<std::array<std::uint32_t, 256>, 4> spread{};
    std::array<std::array<std::uint32_t, 256>, 4> unspread{};
};

constexpr HighWordTables MakeHighWordTables() {
    HighWordTables t;
    t.zero = HashOfEightBytes(0);
    // Pairs (Spread(x), x), reduced by elimination until each image is one
    // bit: the preimage of bit b is then Spread's inverse of it.
    std::array<std::uint32_t, 32> image{}, pre{};
    for (int i = 0; i < 32; ++i) {
        pre[i] = 1u << i;
        image[i] = HashOfEightBytes(static_cast<std::uint64_t>(pre[i]) << 32) ^ t.zero;
    }
    for (int k = 0; k < 4; ++k)
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            std::uint32_t x = 0;
            for (int i = 0; i < 8; ++i)
                if (byte >> i & 1u) x ^= image[8 * k + i];
            t.spread[k][byte] = x;
        }
    for (int b = 0; b < 32; ++b) {
        int p = b;
        while (p < 32 && !(image[p] >> b & 1u)) ++p;
        if (p == 32) continue;  // cannot happen for CRC-32
        std::swap(image[p], image[b]);
        std::swap(pre[p], pre[b]);
        for (int q = 0; q < 32; ++q)
            if (q != b && (image[q] >> b & 1u)) {
                image[q] ^= image[b];
                pre[q] ^= pre[b];
            }
    }
    for (int k = 0; k < 4; ++k)
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            std::uint32_t x = 0;
            for (int i = 0; i < 8; ++i)
                if (byte >> i & 1u) x ^= pre[8 * k + i];
            t.unspread[k][byte] = x;
        }
    return t;
}

constexpr HighWordTables kHighWord = MakeHighWordTables();

}  // namespace

namespace map_number_detail {
constinit const std::uint32_t kHashOfZero = kHighWord.zero;
constinit const std::array<std::array<std::uint32_t, 256>, 4> kSpread = kHighWord.spread;
}  // namespace map_number_detail

uint32_t MapNumberHeads::HighWordOfHash(uint32_t hash) {
    const std::uint32_t s = hash ^ kHighWord.zero;
    return kHighWord.unspread[0][s & 0xFFu] ^ kHighWord.unspread[1][s >> 8 & 0xFFu] ^
           kHighWord.unspread[2][s >> 16 & 0xFFu] ^ kHighWord.unspread[3][s >> 24];
}

bool MapNumberHeads::WholeNumberOfHash(uint32_t hash, uint32_t* n) {
    // Only a double whose low word is zero has this hash; it is a whole
    // number in [1, kLimit) when its exponent e is 0 to 20 and the low 20 - e
    // of the 20 fraction bits in the high word are zero (0 is the zero word,
    // and the sign bit puts every negative out of the exponent's range).
    const uint32_t high = HighWordOfHash(hash);
    if (high == 0) {
        *n = 0;
        return true;
    }
    const uint32_t biased = high >> 20;
    if (biased < 1023 || biased > 1023 + 20) return false;
    const uint32_t e = biased - 1023;
    const uint32_t fraction = high & 0xFFFFFu;
    if (fraction & ((1u << (20 - e)) - 1)) return false;
    *n = (1u << e) | fraction >> (20 - e);
    return true;
}

uint32_t& MapNumberHeads::NewHeadSlot(uint32_t n) {
    const size_t page = n / kPage;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) {
        pages_[page] = std::make_unique<uint32_t[]>(kPage);
        std::memset(pages_[page].get(), 0xFF, kPage * sizeof(uint32_t));  // kNoNode
    }
    return pages_[page][n % kPage];
}
