/*
 * Turns JPEG, GIF or PNG bytes into pixels, and turns bitmaps back into bytes for a PNG file. The
 * leading bytes pick the JPEG or GIF decoder, and the PNG decoder comes last. Each decoded image
 * has red and blue swapped on its way into DecodedImage, so its rgba bytes really run blue, green,
 * red, alpha; SpriteImage_ToRgba undoes that order before saving.
 */
#include "resources/sprite_image.h"

#include <cstring>
#include <utility>

#include "graphics/image/bitmap32.h"
#include "graphics/image/image_decode.h"
#include "graphics/image/png_write.h"

namespace {

// Red and blue change places in every pixel.
void SwapRedBlue(std::vector<uint8_t>& px) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) std::swap(px[i], px[i + 2]);
}

// A null block or a size that is not positive fails before out is touched, so the caller can go on
// to the next format.
bool Take(ImageBlock block, int32_t w, int32_t h, DecodedImage* out) {
    if (!block || w <= 0 || h <= 0) return false;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    out->rgba.assign(block.get(), block.get() + bytes);
    SwapRedBlue(out->rgba);
    out->width = w;
    out->height = h;
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, DecodedImage* out) {
    int32_t w = -1, h = -1;
    const uint8_t* px = PNG_Decode(data, size, &w, &h, false);
    bool ok = false;
    if (px && w > 0 && h > 0) {
        out->rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        SwapRedBlue(out->rgba);
        out->width = w;
        out->height = h;
        ok = true;
    }
    // The pixels are copied out before this call because the PNG decoder keeps hold of them; it
    // runs on failure too.
    PNG_ReleaseDecoded();
    return ok;
}

}  // namespace

bool SpriteImage_Decode(const uint8_t* data, size_t size, ImageOrder order, DecodedImage* out) {
    if (!data) return false;
    int32_t w = 0, h = 0;
    // The decoder runs before its size is read: arguments of one call are
    // evaluated in no fixed order.
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        ImageBlock block = JPEG_DecodeFromMemory(data, size, &w, &h);
        if (Take(std::move(block), w, h, out)) return true;
    }
    if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0) {
        ImageBlock block = GIF_DecodeFromMemory(data, size, &w, &h);
        if (Take(std::move(block), w, h, out)) return true;
    }
    // A JPEG or GIF that failed above also arrives here, and under ByMagicOnly it stops for lack
    // of the PNG signature.
    if (order == ImageOrder::ByMagicOnly && !(size >= 4 && data[0] == 0x89 && std::memcmp(data + 1, "PNG", 3) == 0))
        return false;
    return DecodePng(data, size, out);
}

std::vector<uint8_t> SpriteImage_ToRgba(const CBitmap32& bitmap) {
    const uint32_t* words = bitmap.GetPixels();
    const size_t count = words ? static_cast<size_t>(bitmap.GetWidth()) * static_cast<size_t>(bitmap.GetHeight()) : 0;
    std::vector<uint8_t> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        // Shifting the word keeps this independent of byte order: 0x80112233 becomes the bytes 11
        // 22 33 80.
        rgba[i * 4 + 0] = static_cast<uint8_t>(words[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(words[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(words[i]);
        rgba[i * 4 + 3] = static_cast<uint8_t>(words[i] >> 24);
    }
    return rgba;
}

bool SpriteImage_SavePng(const char* name, const CBitmap32& bitmap) {
    if (!bitmap.GetPixels() || !name) return false;
    const std::vector<uint8_t> rgba = SpriteImage_ToRgba(bitmap);
    return PNG_WriteFile(name, rgba.data(), bitmap.GetWidth(), bitmap.GetHeight());
}
