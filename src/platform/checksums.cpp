#include "platform/checksums.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// Slicing-by-8: table k gives the register change of a byte followed by k
// zero bytes, so eight bytes fold into the register with eight lookups and
// no dependency from one byte to the next. Table 0 is the classic byte table.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
    }
    return t;
}

constexpr CrcTables kCrc = MakeCrcTables();
bool g_crcTableBuilt = false;

inline std::uint32_t CrcStep(std::uint32_t c, unsigned char b) { return (c >> 8) ^ kCrc[0][(c ^ b) & 0xFFu]; }

// Eight bytes at once; the bytes are taken least significant first, which is
// their order in memory on the little-endian targets we build for.
static_assert(std::endian::native == std::endian::little, "the 8-byte CRC step reads words in memory order");
inline std::uint32_t CrcStep8(std::uint32_t c, const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    const std::uint32_t lo = static_cast<std::uint32_t>(v) ^ c;
    const auto hi = static_cast<std::uint32_t>(v >> 32);
    return kCrc[7][lo & 0xFFu] ^ kCrc[6][(lo >> 8) & 0xFFu] ^ kCrc[5][(lo >> 16) & 0xFFu] ^ kCrc[4][lo >> 24] ^
           kCrc[3][hi & 0xFFu] ^ kCrc[2][(hi >> 8) & 0xFFu] ^ kCrc[1][(hi >> 16) & 0xFFu] ^ kCrc[0][hi >> 24];
}

inline std::uint32_t Rotl32(std::uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }

inline std::uint32_t Fmix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

}  // namespace

void Crc32InitTable() { g_crcTableBuilt = true; }
bool Crc32TableBuilt() { return g_crcTableBuilt; }

std::uint32_t Crc32Continue(std::uint32_t crc, const void* data, std::int64_t n) {
    if (n < 1 || data == nullptr) return crc;
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, p += 8) crc = CrcStep8(crc, p);
    for (; n > 0; --n) crc = CrcStep(crc, *p++);
    return crc;
}

std::uint32_t Crc32OfBuffer(const void* data, std::int64_t n) { return Crc32Continue(0xFFFFFFFFu, data, n); }

std::uint32_t Crc32ContinueString(std::uint32_t crc, const char* text) {
    if (text == nullptr) return crc;
    // Measuring first keeps the wide step on bytes known to be there (reading
    // words past the terminator could leave the text's memory).
    return Crc32Continue(crc, text, static_cast<std::int64_t>(std::strlen(text)));
}

std::uint32_t Crc32OfString(const char* text) { return Crc32ContinueString(0xFFFFFFFFu, text); }
std::uint32_t Crc32OfStringSafe(const char* text) { return Crc32ContinueString(0xFFFFFFFFu, text); }

std::uint32_t Crc32OfInt(std::uint32_t value) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) c = CrcStep(c, static_cast<unsigned char>(value >> (8 * i)));
    return c;
}

std::uint32_t Crc32OfTwoInts(std::uint32_t first, std::uint32_t second) {
    return Crc32OfEightBytes(static_cast<std::uint64_t>(second) << 32 | first);
}

std::uint32_t Crc32OfEightBytes(std::uint64_t bytes) {
    // The words are the bytes in memory order on the little-endian targets
    // (the assertion above CrcStep8).
    unsigned char memory[8];
    std::memcpy(memory, &bytes, 8);
    return CrcStep8(0xFFFFFFFFu, memory);
}

std::uint32_t MurmurHash3_32(const void* data, std::size_t length, std::uint32_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t blocks = length / 4;
    constexpr std::uint32_t c1 = 0xcc9e2d51u;
    constexpr std::uint32_t c2 = 0x1b873593u;
    std::uint32_t h = seed;
    for (std::size_t i = 0; i < blocks; ++i) {
        std::uint32_t k = static_cast<std::uint32_t>(bytes[4 * i]) | static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8 |
                          static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16 |
                          static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
        k *= c1;
        k = Rotl32(k, 15);
        k *= c2;
        h ^= k;
        h = Rotl32(h, 13);
        h = h * 5 + 0xe6546b64u;
    }
    const unsigned char* tail = bytes + blocks * 4;
    std::uint32_t k = 0;
    switch (length & 3) {
        case 3:
            k ^= static_cast<std::uint32_t>(tail[2]) << 16;
            [[fallthrough]];
        case 2:
            k ^= static_cast<std::uint32_t>(tail[1]) << 8;
            [[fallthrough]];
        case 1:
            k ^= tail[0];
            k *= c1;
            k = Rotl32(k, 15);
            k *= c2;
            h ^= k;
    }
    h ^= static_cast<std::uint32_t>(length);
    return Fmix32(h);
}

std::uint32_t MurmurHash3_String(const char* text) {
    if (text == nullptr) return MurmurHash3_32("", 0, 0);
    return MurmurHash3_32(text, std::strlen(text), 0);
}
