#include "ds/map_number_heads.h"

#include <array>
#include <bit>
#include <cstring>

#include "platform/checksums.h"

namespace {

// The hash of the double whose low word is zero and high word `high` is
// kZero XOR Spread(high) with Spread linear and one-to-one (the CRC of a
// message that differs only within 32 consecutive bits always differs).
// These tables undo Spread a byte at a time.
struct HighWordOfHash {
    std::uint32_t zero;
    std::array<std::array<std::uint32_t, 256>, 4> unspread{};

    HighWordOfHash() : zero(Crc32OfEightBytes(0)) {
        // Pairs (Spread(x), x), reduced by elimination until each image is
        // one bit: the preimage of bit b is then Spread's inverse of it.
        std::array<std::uint32_t, 32> image{}, pre{};
        for (int i = 0; i < 32; ++i) {
            pre[i] = 1u << i;
            image[i] = Crc32OfEightBytes(static_cast<std::uint64_t>(pre[i]) << 32) ^ zero;
        }
        for (int b = 0; b < 32; ++b) {
            int p = b;
            while (p < 32 && !(image[p] >> b & 1u)) ++p;
            if (p == 32) continue;  // cannot happen for CRC-32; leaves that bit unresolved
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
                unspread[k][byte] = x;
            }
    }

    std::uint32_t operator()(std::uint32_t hash) const {
        const std::uint32_t s = hash ^ zero;
        return unspread[0][s & 0xFFu] ^ unspread[1][s >> 8 & 0xFFu] ^ unspread[2][s >> 16 & 0xFFu] ^
               unspread[3][s >> 24];
    }
};

const HighWordOfHash& HighWord() {
    static const HighWordOfHash table;
    return table;
}

}  // namespace

uint32_t MapNumberHeads::HighWordOfHash(uint32_t hash) { return HighWord()(hash); }

bool MapNumberHeads::WholeNumberOfHash(uint32_t hash, uint32_t* n) {
    const std::uint64_t bits = static_cast<std::uint64_t>(HighWord()(hash)) << 32;
    uint32_t whole = 0;
    if (!WholeNumberOf(std::bit_cast<double>(bits), &whole)) return false;
    // Only a double whose low word is zero has this hash; every whole
    // number below the limit is one.
    *n = whole;
    return true;
}

uint32_t& MapNumberHeads::HeadSlot(uint32_t n) {
    const size_t page = n / kPage;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) {
        pages_[page] = std::make_unique<uint32_t[]>(kPage);
        std::memset(pages_[page].get(), 0xFF, kPage * sizeof(uint32_t));  // kNoNode
    }
    return pages_[page][n % kPage];
}
