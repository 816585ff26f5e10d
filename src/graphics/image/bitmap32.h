// 32-bit bitmaps: the working image of sprites and backgrounds.
//
// A pixel is a 32-bit word with alpha in the top byte (0 transparent, 255
// opaque); its low three bytes keep the channel order of their source. A
// colour 0x00BBGGRR given to Fill or Gradient is stored with red and blue
// exchanged: 0xFF000000 | red << 16 | green << 8 | blue. A pixel whose word is
// at most 0xFFFFFF (alpha 0) counts as transparent.
//
// Stream record (32-bit little-endian integers):
//   540: valid flag; when valid: width, height, then a zlib block
//        (u32 length, data) of width x height x 4 pixel bytes
//   800: width, height, then a block (u32 length, bytes) of the pixel bytes
//   anything else: an invalid bitmap
// The pixel bytes are copied unchanged; a shorter block leaves the rest zero.
//
// An invalid bitmap has no pixels; every method checks the valid flag first.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/image/bitmap.h"

class CStream;

class CBitmap32 {
  public:
    CBitmap32() = default;
    virtual ~CBitmap32() = default;
    CBitmap32(const CBitmap32&) = default;
    CBitmap32& operator=(const CBitmap32&) = default;
    CBitmap32(CBitmap32&&) = default;
    CBitmap32& operator=(CBitmap32&&) = default;

    // Width and height at least 1; every pixel the opaque colour.
    static CBitmap32 CBitmap32_Fill(int32_t width, int32_t height, uint32_t colour);
    // Kinds: 0 left to right, 1 top to bottom, 2 rectangle toward the centre,
    // 3 ellipse, 4 from both sides to the vertical middle, 5 from top and
    // bottom to the horizontal middle; other kinds paint nothing (black).
    static CBitmap32 CBitmap32_Gradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2,
                                        int32_t kind);
    // Formats 6 and 7: bytes 0..2 of a pixel become the word's low bytes,
    // alpha 255. Other formats give an invalid bitmap.
    static CBitmap32 CBitmap32_FromRGB(IBitmap& bitmap, bool removeBackground, bool smooth);
    static CBitmap32 CBitmap32_FromBitmap(IBitmap& bitmap, bool removeBackground, bool smooth);
    // Format 7 only: the pixel bytes are taken unchanged, alpha included.
    static CBitmap32 CBitmap32_FromBitmapAlpha(IBitmap& bitmap, bool removeBackground, bool smooth);
    static CBitmap32 CBitmap32_FromBitmapExt(IBitmap& bitmap, bool removeBackground, bool smooth, bool keepAlpha);
    static CBitmap32 CBitmap32_Copy(const CBitmap32& other) { return other; }
    // Valid when the source is and the rectangle lies inside it.
    static CBitmap32 CBitmap32_Part(const CBitmap32& source, int32_t x, int32_t y, int32_t width, int32_t height);
    static CBitmap32 CBitmap32_FromStream(CStream& stream);

    void Assign(const CBitmap32& other) { *this = other; }
    // (left, top, right, bottom) of the pixels whose alpha is not 0; (width -
    // 1, height - 1, 0, 0) when there are none, all zero when invalid or empty.
    std::array<int32_t, 4> GetOpaqueBounds() const;
    std::unique_ptr<TBitmap> ToBitmap24() const;
    std::unique_ptr<TBitmap> ToBitmap32() const;
    // (byte size, pixels).
    std::pair<int32_t, uint32_t*> GetData() { return {GetByteSize(), GetPixels()}; }
    int32_t GetByteSize() const { return valid_ ? static_cast<int32_t>(pixels_.size() * 4) : 0; }
    uint32_t* GetPixels() { return valid_ ? pixels_.data() : nullptr; }
    const uint32_t* GetPixels() const { return valid_ ? pixels_.data() : nullptr; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    bool IsValid() const { return valid_; }

    void RemoveBackground();
    void FillTransparentColours();
    void SmoothEdges();
    void SetAlphaFromIntensity(const CBitmap32& other);
    void Resize(int32_t width, int32_t height);

  private:
    std::unique_ptr<TBitmap> ToBitmap(int32_t format, int bytesPerPixel) const;
    // Valid with width x height zero words; invalid when the byte size would
    // not fit its 32-bit field.
    bool Allocate(int32_t width, int32_t height);
    void ApplyOptions(bool removeBackground, bool smooth);
    uint32_t& At(int32_t x, int32_t y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    uint32_t At(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    bool valid_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Per channel (red byte 0, green 1, blue 2): c1 x (1 - t) + c2 x t, rounded
// half away from zero and kept to 8 bits; gives red | green << 8 | blue << 16.
uint32_t Bitmap32_MergeColour(uint32_t c1, uint32_t c2, double t);
