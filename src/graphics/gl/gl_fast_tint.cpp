// Which tints the software renderer's fast path multiplies exactly.
#include <array>

#include "graphics/gl/gl_layer.h"

namespace gl {

namespace {

// The general path takes a texel's channel t and a colour's channel c as
// fractions of 255 and writes the product rounded to the nearest 255th:
// (x + 128 + ((x + 128) >> 8)) >> 8 with x = t * c, exactly. The fast path
// works in 8 bits and shortens that to (x + 128 + (x >> 8)) >> 8, which is
// one less for 24 pairs of channel values (152 * 229 is the first). A colour
// channel with no such texel value gives the same bytes on either path.
constexpr bool ExactForEveryTexel(unsigned c) {
    for (unsigned t = 0; t < 256; ++t) {
        const unsigned x = t * c;
        if (((x + 128 + (x >> 8)) >> 8) != ((x + 128 + ((x + 128) >> 8)) >> 8)) return false;
    }
    return true;
}

constexpr std::array<bool, 256> MakeExactTints() {
    std::array<bool, 256> exact{};
    for (unsigned c = 0; c < 256; ++c) exact[c] = ExactForEveryTexel(c);
    return exact;
}

constexpr std::array<bool, 256> kExactTints = MakeExactTints();

static_assert(kExactTints[0] && kExactTints[255] && kExactTints[128] && !kExactTints[152] && !kExactTints[229]);

}  // namespace

bool TintIsExactOnFastPath(uint8_t channel) { return kExactTints[channel]; }

}  // namespace gl
