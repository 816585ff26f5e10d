/*
 * Holds an image as one memory block, a header followed by the pixels, and hands out pointers into
 * it. A TBitmap gets its block in one of two ways: Lock makes one from the current width, height
 * and format, or Attach takes over a filled one and reads the size from its header. Lock reuses a
 * block that exists, so size and format are to be set before the first Lock. BitmapLoader keeps
 * one filled block and puts a copy of it into each bitmap it gives out.
 */
#include "graphics/image/bitmap.h"

#include <cstring>
#include <limits>

namespace {

void PutU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Block bytes for 32-bit pixels of that size, or -1 when it does not fit the
// block's 32-bit size.
int64_t RgbaBlockSize(int64_t width, int64_t height) {
    if (width < 0 || height < 0) return -1;
    int64_t n = width * height * 4 + kBitmapHeaderSize;
    // Width 0 skips the division. For width 1000 the greatest height accepted is (2147483647 - 52)
    // / 4 / 1000 = 536870.
    if (width != 0 && height > (std::numeric_limits<int32_t>::max() - kBitmapHeaderSize) / 4 / width) return -1;
    return n;
}

}  // namespace

// Part bytes are cut off, not rounded up: 10 pixels in format 1 give 10 / 8 = 1 byte. The
// arithmetic is 64-bit so that a result outside the 32-bit range can be turned into -1, which Lock
// refuses.
int32_t Bitmap_RowBytes(int32_t format, int32_t width) {
    int64_t w = width;
    int64_t bytes;
    switch (format) {
        case 1:
            bytes = w / 8;
            break;
        case 2:
            bytes = w / 2;
            break;
        case 3:
            bytes = w;
            break;
        case 4:
        case 5:
            bytes = w * 2;
            break;
        case 6:
            bytes = w * 3;
            break;
        default:
            bytes = w * 4;
            break;
    }
    if (bytes > std::numeric_limits<int32_t>::max() || bytes < std::numeric_limits<int32_t>::min()) return -1;
    return static_cast<int32_t>(bytes);
}

void TBitmap::UpdateRowBytes() { rowBytes_ = Bitmap_RowBytes(format_, width_); }

void TBitmap::SetWidth(int32_t w) {
    width_ = w;
    UpdateRowBytes();
}

void TBitmap::SetHeight(int32_t h) {
    height_ = h;
    UpdateRowBytes();
}

void TBitmap::SetFormat(int32_t f) {
    format_ = f;
    UpdateRowBytes();
}

// The outputs are written only on success. The row is used as given, so the caller keeps it inside
// the height.
uint8_t* TBitmap::Lock(int32_t row, uint8_t** rowPointer, int32_t* rowBytes) {
    if (!block_) {
        // A negative or overflowing size gets no block rather than a short one.
        if (rowBytes_ < 0 || height_ < 0) return nullptr;
        int64_t size = static_cast<int64_t>(rowBytes_) * height_ + kBitmapHeaderSize;
        if (size > std::numeric_limits<int32_t>::max()) return nullptr;
        ImageBlock block = ImageBlock_Alloc(static_cast<size_t>(size));
        if (!block) return nullptr;
        PutU32(block.get() + 8, kBitmapHeaderSize);
        block_ = std::move(block);
        blockSize_ = static_cast<int32_t>(size);
        pixels_ = block_.get() + kBitmapHeaderSize;
    }
    if (rowBytes != nullptr) *rowBytes = rowBytes_;
    if (rowPointer != nullptr) *rowPointer = pixels_ + static_cast<ptrdiff_t>(rowBytes_) * row;
    return pixels_;
}

void TBitmap::FreePixels() {
    block_.reset();
    pixels_ = nullptr;
    blockSize_ = 0;
}

// The old pixels go first, so a refused block leaves this bitmap without pixels but with its
// former width, height and format.
bool TBitmap::Attach(ImageBlock block, size_t blockSize) {
    FreePixels();
    if (!block || blockSize < static_cast<size_t>(kBitmapHeaderSize)) return false;
    uint32_t offset = GetU32(block.get() + 8);
    int32_t w = static_cast<int32_t>(GetU32(block.get() + 16));
    int32_t h = static_cast<int32_t>(GetU32(block.get() + 20));
    int64_t need = RgbaBlockSize(w, h);
    // The pixels may start later than byte 52, so their end is reckoned from the header's own
    // offset. A 2 x 2 image has 68 - 52 = 16 pixel bytes; with offset 60 the block must hold at
    // least 76.
    if (need < 0 || offset < static_cast<uint32_t>(kBitmapHeaderSize) ||
        static_cast<uint64_t>(offset) + static_cast<uint64_t>(need - kBitmapHeaderSize) > blockSize)
        return false;
    block_ = std::move(block);
    blockSize_ = static_cast<int32_t>(blockSize);
    pixels_ = block_.get() + offset;
    width_ = w;
    height_ = h;
    format_ = 7;
    rowBytes_ = w * 4;
    return true;
}

std::unique_ptr<IBitmap> BitmapLoader::GetBitmap(int32_t index) const {
    if (index < 0 || index >= frameCount_ || !block_) return nullptr;
    // Attach takes ownership of what it is given, so it gets a copy and the loader's block stays
    // usable for the next call.
    ImageBlock copy = ImageBlock_Alloc(blockSize_);
    if (!copy) return nullptr;
    std::memcpy(copy.get(), block_.get(), blockSize_);
    auto bitmap = std::make_unique<TBitmap>();
    if (!bitmap->Attach(std::move(copy), blockSize_)) return nullptr;
    return bitmap;
}

std::unique_ptr<TBitmap> TBitmap_Create() { return std::make_unique<TBitmap>(); }

std::unique_ptr<BitmapLoader> BitmapLoader_CreateFromRGBA(const uint8_t* pixels, int32_t width, int32_t height) {
    int64_t size = RgbaBlockSize(width, height);
    if (pixels == nullptr || size < 0) return nullptr;
    ImageBlock block = ImageBlock_Alloc(static_cast<size_t>(size));
    if (!block) return nullptr;
    uint8_t* b = block.get();
    PutU32(b + 8, kBitmapHeaderSize);
    PutU32(b + 12, 40);
    PutU32(b + 16, static_cast<uint32_t>(width));
    PutU32(b + 20, static_cast<uint32_t>(height));
    b[24] = 1;
    b[26] = 32;
    std::memcpy(b + kBitmapHeaderSize, pixels, static_cast<size_t>(size - kBitmapHeaderSize));
    return std::make_unique<BitmapLoader>(std::move(block), static_cast<size_t>(size), 1);
}
