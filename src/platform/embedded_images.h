// The images built into the program: the table that the start-up registers
// with EmbeddedImages_SetTable (platform/program_paths.h).
//
//   0        64 x 64  plain white square
//   1..14    64 x 64  particle shapes pixel, disk, square, line, star, circle,
//                     ring, sphere, flare, spark, explosion, cloud, smoke, snow
//   15      256 x 128 debug overlay font (glyphs below)
//   16       64 x 64  marker quad of room drawing (a framed square)
//
// Every image is a raw block: "RAW ", width, height, flags 0, then RGBA bytes
// (white, the shape in the alpha channel).
#pragma once

#include <cstddef>
#include <cstdint>

// Built on first use; lives for the process.
const uint8_t* EmbeddedImages_DefaultTable(size_t* size);

// The overlay font's glyphs on image 15, for character codes 32..136.
struct OverlayGlyph {
    uint8_t x, y;   // top-left corner on the 256 x 128 page
    uint8_t width;  // glyph width and pen advance
    uint8_t height;
};
constexpr int kOverlayGlyphFirst = 32;
constexpr int kOverlayGlyphCount = 105;
const OverlayGlyph* EmbeddedImages_OverlayGlyphs();
