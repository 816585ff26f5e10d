// Decoding the image files that sprites and backgrounds are made from.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels in the bitmaps' word order: bytes blue, green, red, alpha (the
// word 0xAARRGGBB), as the fill and gradient bitmaps hold them.
struct DecodedImage {
    std::vector<uint8_t> rgba;  // width x height x 4 bytes, top row first
    int32_t width = 0, height = 0;
};

enum class ImageOrder {
    // JPEG by its magic, GIF by its magic; whatever is left, or failed,
    // is tried as PNG (local sprite files).
    FallBackToPng,
    // JPEG, GIF and PNG each only by its magic (backgrounds, downloads).
    ByMagicOnly,
};

// False when no decoder accepts the data.
bool SpriteImage_Decode(const uint8_t* data, size_t size, ImageOrder order, DecodedImage* out);

class CBitmap32;
// The bitmap's pixels as red, green, blue, alpha bytes, top row first.
std::vector<uint8_t> SpriteImage_ToRgba(const CBitmap32& bitmap);
// Writes a bitmap as a PNG file in the save area (red, green, blue, alpha
// bytes); false when the bitmap has no pixels or the write fails.
bool SpriteImage_SavePng(const char* name, const CBitmap32& bitmap);
