/*
 * Converts colours between packed 32-bit values, three-byte records and HSV triples, and blends
 * two packed values. The way from HSV to a packed value leads through a record; the way back swaps
 * red and blue first and then computes the triple. Functions that fill a record or triple write
 * into the caller's storage and return that same pointer, so calls can be nested.
 */
#include "platform/colour.h"

#include <cmath>

namespace {

// NaN fails both comparisons and comes back unchanged.
float Clamp255(float x) { return x < 0.0f ? 0.0f : (x > 255.0f ? 255.0f : x); }

std::uint8_t ChannelByte(float channel) {
    float scaled = channel * 255.0f + 0.5f;
    // Written as a negation so that NaN also ends here; converting NaN to an integer would be
    // undefined.
    if (!(scaled >= 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<std::uint8_t>(scaled);
}

}  // namespace

// Keeps the low 8 bits of each channel without clamping: 256 is stored as 0.
ColourRgbBytes* Colour_MakeRgbBytes(ColourRgbBytes* record, int red, int green, int blue) {
    record->bytes[0] = static_cast<std::uint8_t>(blue);
    record->bytes[1] = static_cast<std::uint8_t>(green);
    record->bytes[2] = static_cast<std::uint8_t>(red);
    return record;
}

std::uint32_t Colour_FromRgbBytes(const ColourRgbBytes* record) {
    return static_cast<std::uint32_t>(record->bytes[0]) << 16 | static_cast<std::uint32_t>(record->bytes[1]) << 8 |
           record->bytes[2];
}

ColourHsv* Colour_MakeHsv(ColourHsv* triple, float h, float s, float v) {
    triple->h = Clamp255(h);
    triple->s = Clamp255(s);
    triple->v = Clamp255(v);
    return triple;
}

ColourRgbBytes* Colour_HsvToRgbBytes(ColourRgbBytes* record, const ColourHsv* triple) {
    float hue = triple->h * 360.0f / 255.0f;
    // Hue 255 scales to 360 degrees and must fold to 0: as sector 6 it would reach the default
    // case with f = 0 and give magenta instead of red.
    if (hue == 360.0f) hue = 0.0f;
    const float s = triple->s / 255.0f;
    const float v = triple->v / 255.0f;
    float r = v, g = v, b = v;
    if (s != 0.0f) {
        hue /= 60.0f;
        // Out-of-range or NaN hues (from a triple not made by Colour_MakeHsv)
        // take the last sector, as a failed integer conversion would.
        const int sector = (hue >= 0.0f && hue < 8.0f) ? static_cast<int>(hue) : -1;
        // f is the position inside the sector: q falls and t rises with it, while p is the lowest
        // channel. Hue 63.75 is 90 degrees, sector 1 with f = 0.5; at full s and v, p is 0 and q
        // is 0.5, so the bytes are red 128, green 255, blue 0.
        const float f = sector >= 0 ? hue - static_cast<float>(sector) : 0.0f;
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0:
                r = v;
                g = t;
                b = p;
                break;
            case 1:
                r = q;
                g = v;
                b = p;
                break;
            case 2:
                r = p;
                g = v;
                b = t;
                break;
            case 3:
                r = p;
                g = q;
                b = v;
                break;
            case 4:
                r = t;
                g = p;
                b = v;
                break;
            default:
                r = v;
                g = p;
                b = q;
                break;
        }
    }
    return Colour_MakeRgbBytes(record, ChannelByte(r), ChannelByte(g), ChannelByte(b));
}

std::uint32_t Colour_HsvToColour(const ColourHsv* triple) {
    ColourRgbBytes record;
    return Colour_FromRgbBytes(Colour_HsvToRgbBytes(&record, triple));
}

ColourHsv* Colour_RgbToHsv(ColourHsv* triple, std::uint32_t rgb) {
    const float r = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(rgb & 0xFF) / 255.0f;
    const float max = std::fmax(r, std::fmax(g, b));
    const float min = std::fmin(r, std::fmin(g, b));
    const float d = max - min;
    float s = 0.0f;
    float hue = 0.0f;
    // Black skips this block and grey the inner one, leaving hue at 0; the two tests keep max and
    // d from being zero divisors.
    if (max != 0.0f) {
        s = d / max;
        if (s != 0.0f) {
            if (r == max)
                hue = (g - b) * 60.0f / d;
            else if (g == max)
                hue = (b - r) * 60.0f / d + 120.0f;
            else
                hue = (r - g) * 60.0f / d + 240.0f;
            // Only the red case can go negative: red 1, green 0, blue 1 gives -60, which becomes
            // 300 degrees and is stored as 212.5.
            if (hue < 0.0f) hue += 360.0f;
        }
    }
    triple->v = Clamp255(max * 255.0f);
    triple->s = Clamp255(s * 255.0f);
    triple->h = Clamp255(hue * 255.0f / 360.0f);
    return triple;
}

ColourHsv* Colour_GetHsv(ColourHsv* triple, std::uint32_t colour) {
    // Swaps red and blue and drops bits 24-31: 0x0080FF becomes 0xFF8000.
    const std::uint32_t rgb = (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    return Colour_RgbToHsv(triple, rgb);
}

std::uint32_t Colour_Merge(std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        const float mixed = ca * (1.0f - t) + cb * t;
        // Round to nearest, ties to even (the default rounding mode).
        // A result beyond any channel (a t far outside 0..1, or NaN) gives 0.
        const double rounded = std::nearbyint(static_cast<double>(mixed));
        const std::uint32_t channel = (rounded >= -2147483648.0 && rounded < 2147483648.0)
                                          ? static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded))
                                          : 0u;
        // Only the low 8 bits are kept, so with t outside 0..1 a channel can wrap: 200 and 250 at
        // t = 2 mix to 300, stored as 44.
        out |= (channel & 0xFF) << shift;
    }
    return out;
}
