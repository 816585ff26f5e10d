#pragma once
// The chains of a map's look-up index whose hash is the hash of a small
// whole number, kept in an array by that number instead of in the hash
// table.
//
// Keys that hash as a real (reals, integers, booleans) of a whole value n,
// 0 <= n < kLimit, hash to the CRC of the double n, whose low word is zero.
// The CRC of a message that differs only within one 32-bit word is a
// one-to-one function of that word, so such a hash names its n and no
// other: every hash either is the hash of exactly one such n or of none.
// Filing a chain by n when there is one is therefore a layout of the same
// hash -> chain table (same chains, same order). It lets a number key reach
// its chain without hashing, and the chains of keys counted up from 0 sit
// side by side in memory instead of scattered over the hash table.
#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

// The key hash of the double with a zero low word and high word h is
// kHashOfZero ^ Spread(h), Spread linear: kSpread[k][byte] is the part of
// byte k of h.
namespace map_number_detail {
extern const uint32_t kHashOfZero;
extern const std::array<std::array<uint32_t, 256>, 4> kSpread;
}  // namespace map_number_detail

class MapNumberHeads {
  public:
    static constexpr uint32_t kNoNode = 0xFFFFFFFFu;
    static constexpr uint32_t kLimit = 1u << 21;  // below this, a whole double's low word is zero

    // n when `value` is a whole number in [0, kLimit) whose double has the
    // bits of `value` (so not -0).
    static bool WholeNumberOf(double value, uint32_t* n) {
        if (!(value >= 0 && value < kLimit)) return false;
        const auto whole = static_cast<uint32_t>(value);
        if (static_cast<double>(whole) != value || std::signbit(value)) return false;
        *n = whole;
        return true;
    }
    // n when `hash` is the key hash of the double n, 0 <= n < kLimit.
    static bool WholeNumberOfHash(uint32_t hash, uint32_t* n);
    // The key hash of the double n (what hashing the key would give, by
    // tables instead of over its eight bytes).
    static uint32_t HashOfWholeNumber(uint32_t n) {
        uint64_t bits = 0;
        const double d = n;
        std::memcpy(&bits, &d, sizeof bits);
        const auto high = static_cast<uint32_t>(bits >> 32);
        using map_number_detail::kSpread;
        return map_number_detail::kHashOfZero ^ kSpread[0][high & 0xFFu] ^ kSpread[1][high >> 8 & 0xFFu] ^
               kSpread[2][high >> 16 & 0xFFu] ^ kSpread[3][high >> 24];
    }
    // The high word of the one double with a zero low word whose key hash
    // is `hash`.
    static uint32_t HighWordOfHash(uint32_t hash);

    // The first node of n's chain, or kNoNode.
    uint32_t Head(uint32_t n) const {
        const size_t page = n / kPage;
        return page < pages_.size() && pages_[page] ? pages_[page][n % kPage] : kNoNode;
    }
    // The head's place, made when absent (kNoNode there then).
    uint32_t& HeadSlot(uint32_t n) {
        const size_t page = n / kPage;
        if (page < pages_.size() && pages_[page]) return pages_[page][n % kPage];
        return NewHeadSlot(n);
    }
    void Clear() {
        pages_.clear();
        pages_.shrink_to_fit();
    }

  private:
    uint32_t& NewHeadSlot(uint32_t n);
    // Pages keep a map with a few scattered number keys small.
    static constexpr uint32_t kPage = 1024;
    std::vector<std::unique_ptr<uint32_t[]>> pages_;
};
