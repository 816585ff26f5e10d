// Image decoding from memory: GIF (giflib 5), JPEG (libjpeg's 6b interface)
// and PNG (libpng). Every decoder gives top-down rows of four bytes per pixel
// in the order red, green, blue, alpha, reads nothing outside the data it is
// given, and answers a damaged or truncated file with null (never ending the
// process).
//
// PNG results live in one shared decode state until PNG_ReleaseDecoded.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/image/image_block.h"

// A power of two (1 = full size) set by the texture built-ins: PNG_Decode
// halves what it decodes until it is used up when its caller asks for it.
extern int32_t TextureGlobalScale;

// A new block of width x height x 4 bytes, or null. The screen size of the
// GIF is the image size; pixels outside the first image's rectangle stay 0.
ImageBlock GIF_DecodeFromMemory(const void* data, size_t size, int32_t* widthOut, int32_t* heightOut);
ImageBlock JPEG_DecodeFromMemory(const void* data, size_t size, int32_t* widthOut, int32_t* heightOut);

// The pixels of the shared decode state (valid until PNG_ReleaseDecoded), or
// null with both sizes -1. While a decoded image is held, a further call
// gives that image again and ignores the new data.
const uint8_t* PNG_Decode(const void* data, size_t size, int32_t* widthOut, int32_t* heightOut, bool applyScale);
// The size in the header, or false with -1, -1. Releases the shared state.
bool PNG_GetSize(const void* data, size_t size, int32_t* widthOut, int32_t* heightOut);
void PNG_ReleaseDecoded();

// Halves an RGBA image into dw x dh pixels by averaging 2 x 2 neighbours;
// dst may be src (each destination pixel lies before the source pixels still
// to be read).
void HalfTextureRGBA(int32_t dw, int32_t dh, uint8_t* dst, int32_t sw, int32_t sh, const uint8_t* src);

// True when the data starts with the 8-byte PNG signature.
bool Image_IsPng(const void* data, size_t size);

// "RAW " texture block, little-endian:
//   0 "RAW " (0x20574152)  4 u32 width  8 u32 height
//   12 u32 pixel kind: 1 = 16-bit B5G6R5 pixels, anything else 32-bit RGBA
//   16 width x height x pixel size bytes, top row first
struct RawImageHeader {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t kind = 0;
    int32_t pixelSize = 4;  // 2 for kind 1
    const uint8_t* pixels = nullptr;
};
inline constexpr uint32_t kRawImageMagic = 0x20574152u;
// True only when the block starts with the magic and its pixels, as the
// header sizes them, lie wholly inside the block.
bool RawImage_Parse(const void* data, size_t size, RawImageHeader* out);
