// Platform bitmaps: the plain pixel container that carries images between
// the decoders, screen and surface grabs and the 32-bit bitmaps.
//
// Pixel formats and their exact (unpadded) row bytes for a width w:
//   1: w / 8   2: w / 2   3: w   4, 5: w * 2   6: w * 3   7 and any other: w * 4
// Rows run top row first; in formats 6 and 7 the bytes of a pixel are in the
// order their producer wrote them.
//
// Block layout (little-endian), a BMP file header without its signature and
// a BITMAPINFOHEADER, then the pixels:
//   0 u32 file size (not kept)   4 u32 reserved   8 u32 pixel offset (52)
//   12 u32 info header size (40) 16 i32 width     20 i32 height
//   24 u16 planes (1)            26 u16 bits per pixel
//   28 u32 compression (0)       32 20 bytes rest of the info header
//   52 pixels
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/image/image_block.h"

inline constexpr int32_t kBitmapHeaderSize = 52;

class IBitmap {
  public:
    virtual ~IBitmap() = default;
    virtual void SetWidth(int32_t w) = 0;
    virtual int32_t GetWidth() const = 0;
    virtual void SetHeight(int32_t h) = 0;
    virtual int32_t GetHeight() const = 0;
    virtual void SetFormat(int32_t f) = 0;
    virtual int32_t GetFormat() const = 0;
    // Gives the pixel base (null when no block can be made for the size) and
    // writes the row bytes and the address of row `row` to the outputs that
    // are not null.
    virtual uint8_t* Lock(int32_t row, uint8_t** rowPointer, int32_t* rowBytes) = 0;
    virtual void Unlock(uint8_t* locked) = 0;
    virtual void FreePixels() = 0;
    // Takes a block laid out as above (52-byte header, 32-bit pixels). False,
    // and the block is dropped, when its header's size does not fit it.
    virtual bool Attach(ImageBlock block, size_t blockSize) = 0;
};

class TBitmap final : public IBitmap {
  public:
    void SetWidth(int32_t w) override;
    int32_t GetWidth() const override { return width_; }
    void SetHeight(int32_t h) override;
    int32_t GetHeight() const override { return height_; }
    void SetFormat(int32_t f) override;
    int32_t GetFormat() const override { return format_; }
    uint8_t* Lock(int32_t row, uint8_t** rowPointer, int32_t* rowBytes) override;
    void Unlock(uint8_t*) override {}
    void FreePixels() override;
    bool Attach(ImageBlock block, size_t blockSize) override;

    int32_t RowBytes() const { return rowBytes_; }
    int32_t BlockSize() const { return blockSize_; }

  private:
    void UpdateRowBytes();

    ImageBlock block_;
    uint8_t* pixels_ = nullptr;  // into block_, at its pixel offset
    int32_t blockSize_ = 0;
    int32_t format_ = 7;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t rowBytes_ = 0;
};

// Row bytes of a format for a width (the table above).
int32_t Bitmap_RowBytes(int32_t format, int32_t width);

class IBitmapLoader {
  public:
    virtual ~IBitmapLoader() = default;
    virtual bool IsAnimated() const = 0;
    virtual int32_t GetFrameCount() const = 0;
    // A new bitmap the caller owns, or null past the last frame.
    virtual std::unique_ptr<IBitmap> GetBitmap(int32_t index) const = 0;
};

class BitmapLoader final : public IBitmapLoader {
  public:
    BitmapLoader(ImageBlock block, size_t blockSize, int32_t frames)
        : block_(std::move(block)), blockSize_(blockSize), frameCount_(frames) {}
    bool IsAnimated() const override { return false; }
    int32_t GetFrameCount() const override { return frameCount_; }
    std::unique_ptr<IBitmap> GetBitmap(int32_t index) const override;

  private:
    ImageBlock block_;
    size_t blockSize_;
    int32_t frameCount_;
};

std::unique_ptr<TBitmap> TBitmap_Create();
// A loader of one frame holding a copy of width x height x 4 bytes of pixels,
// unchanged; null for a size without pixels or too large for a block.
std::unique_ptr<BitmapLoader> BitmapLoader_CreateFromRGBA(const uint8_t* pixels, int32_t width, int32_t height);
