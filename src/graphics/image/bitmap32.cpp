/*
 * Builds, converts and edits images held as one 32-bit word per pixel. The factories start from an
 * invalid bitmap that only a successful Allocate makes valid, so a refused size or source comes
 * back as an invalid bitmap, not as an error. The platform bitmap sources are locked, copied row
 * by row and unlocked, after which ApplyOptions may cut out the background and soften the edges.
 * The editing methods work in place on the pixel vector, except Resize, which builds a second
 * bitmap and moves it over this one.
 */
#include "graphics/image/bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/memory_stream.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

bool IsTransparent(uint32_t word) { return word <= 0xFFFFFFu; }

// The word of a colour 0x00BBGGRR: red and blue exchanged, opaque.
uint32_t ColourWord(uint32_t colour) {
    return kOpaque | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

}  // namespace

uint32_t Bitmap32_MergeColour(uint32_t c1, uint32_t c2, double t) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double a = static_cast<double>(c1 >> shift & 0xFF);
        double b = static_cast<double>(c2 >> shift & 0xFF);
        // With channel values 100 and 200, t = 0.5 gives 150, while t = 2 gives 300, of which the
        // low 8 bits, 44, are kept.
        double v = std::round(a * (1.0 - t) + b * t);
        // Out-of-range t leaves the byte range; keep the low 8 bits as the
        // integer conversion would, without undefined conversions.
        int64_t n = std::isfinite(v) && std::fabs(v) < 9.0e18 ? static_cast<int64_t>(v) : 0;
        result |= (static_cast<uint32_t>(n) & 0xFF) << shift;
    }
    return result;
}

// The old contents are dropped before the size is checked, so a failure leaves an invalid, empty
// bitmap. A side of 0 succeeds and gives a valid bitmap without pixels, which is why some methods
// also test for emptiness.
bool CBitmap32::Allocate(int32_t width, int32_t height) {
    valid_ = false;
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    if (width < 0 || height < 0) return false;
    // The division keeps the test itself from overflowing. For width 4096 the greatest height is
    // 536870911 / 4096 = 131071.
    if (width != 0 && height > std::numeric_limits<int32_t>::max() / 4 / width) return false;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    valid_ = true;
    width_ = width;
    height_ = height;
    return true;
}

CBitmap32 CBitmap32::CBitmap32_Fill(int32_t width, int32_t height, uint32_t colour) {
    CBitmap32 b;
    if (b.Allocate(std::max(width, 1), std::max(height, 1)))
        std::fill(b.pixels_.begin(), b.pixels_.end(), ColourWord(colour));
    return b;
}

CBitmap32 CBitmap32::CBitmap32_Gradient(int32_t w, int32_t h, uint32_t c1, uint32_t c2, int32_t kind) {
    CBitmap32 b;
    // Only the allocation uses the clamped sides. The divisors below come from the unclamped ones,
    // but they are used only inside loops that run when both sides are at least 1, so they are
    // positive there.
    const int32_t bw = std::max(w, 1);
    const int32_t bh = std::max(h, 1);
    if (!b.Allocate(bw, bh)) return b;
    // The loops run over the unclamped size: a side below 1 leaves the single
    // pixel black.
    auto paint = [&](int32_t x, int32_t y, uint32_t c) { b.At(x, y) = ColourWord(c); };
    auto merge = [&](double t) { return Bitmap32_MergeColour(c1, c2, t); };
    const double dw = w;
    const double dh = h;
    const double half = std::min(dw, dh) * 0.5;
    std::fill(b.pixels_.begin(), b.pixels_.end(), kOpaque);
    switch (kind) {
        case 0:
            // The blend starts at exactly c1 and stops one step short of c2: width 4 gives t = 0,
            // 0.25, 0.5 and 0.75.
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) paint(x, y, merge(x / dw));
            break;
        case 1:
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) paint(x, y, merge(y / dh));
            break;
        case 2:
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    int32_t dx = std::min(x, w - 1 - x);
                    int32_t dy = std::min(y, h - 1 - y);
                    // The distance to the nearest edge sets the blend, so equal colours form
                    // nested rectangles. In a 6 x 6 image half is 3 and the distances 0, 1 and 2
                    // give t = 0, 1/3 and 2/3.
                    paint(x, y, merge(std::min(dx, dy) / half));
                }
            break;
        case 3:
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) paint(x, y, c1);
            // Ellipses are painted from the largest to the smallest, each over the one before, so
            // the order of i matters; corners outside the first keep c1. A 10 x 10 image has half
            // = 5 and gets five ellipses with half axes 5, 4, 3, 2, 1 and t = 0, 0.2, 0.4, 0.6,
            // 0.8. Since i stays below half, the divisors a and e are above 0.
            for (int32_t i = 0; i < half; ++i) {
                const uint32_t c = merge(i / half);
                const double a = (w - 2.0 * i) * 0.5;
                const double e = (h - 2.0 * i) * 0.5;
                for (int32_t y = i; y < h - i; ++y)
                    for (int32_t x = i; x < w - i; ++x) {
                        double px = (x - dw * 0.5) / a;
                        double py = (y - dh * 0.5) / e;
                        if (px * px + py * py <= 1.0) paint(x, y, c);
                    }
            }
            break;
        case 4:
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) paint(x, y, merge(std::min(x, w - 1 - x) / (dw * 0.5)));
            break;
        case 5:
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) paint(x, y, merge(std::min(y, h - 1 - y) / (dh * 0.5)));
            break;
        default:
            break;
    }
    return b;
}

// Smoothing is applied only together with background removal, and after it, because SmoothEdges
// works outward from the transparent pixels that RemoveBackground makes.
void CBitmap32::ApplyOptions(bool removeBackground, bool smooth) {
    if (!removeBackground) return;
    RemoveBackground();
    if (smooth) SmoothEdges();
}

CBitmap32 CBitmap32::CBitmap32_FromRGB(IBitmap& bitmap, bool removeBackground, bool smooth) {
    CBitmap32 b;
    const int32_t format = bitmap.GetFormat();
    if (format != 6 && format != 7) return b;
    const int32_t w = bitmap.GetWidth();
    const int32_t h = bitmap.GetHeight();
    int32_t rowBytes = 0;
    uint8_t* base = bitmap.Lock(0, nullptr, &rowBytes);
    const int32_t step = format == 6 ? 3 : 4;
    // The row must be long enough for w pixels, or the copy would read past it. Allocate stands
    // last so that it runs only once the source has passed the other tests.
    if (base == nullptr || w < 0 || h < 0 || rowBytes < static_cast<int64_t>(w) * step || !b.Allocate(w, h)) {
        if (base != nullptr) bitmap.Unlock(base);
        return CBitmap32();
    }
    for (int32_t y = 0; y < h; ++y) {
        // Rows are found by the bitmap's own row bytes, so a source with longer rows than its
        // pixels need is read correctly. The fourth byte of a format 7 pixel is skipped and alpha
        // is set to 255.
        const uint8_t* row = base + static_cast<size_t>(rowBytes) * y;
        for (int32_t x = 0; x < w; ++x, row += step)
            b.At(x, y) = kOpaque | static_cast<uint32_t>(row[0]) | static_cast<uint32_t>(row[1]) << 8 |
                         static_cast<uint32_t>(row[2]) << 16;
    }
    bitmap.Unlock(base);
    b.ApplyOptions(removeBackground, smooth);
    return b;
}

CBitmap32 CBitmap32::CBitmap32_FromBitmap(IBitmap& bitmap, bool removeBackground, bool smooth) {
    return CBitmap32_FromRGB(bitmap, removeBackground, smooth);
}

// Unlike the conversion above, format 6 is refused here because it has no alpha byte to keep.
CBitmap32 CBitmap32::CBitmap32_FromBitmapAlpha(IBitmap& bitmap, bool removeBackground, bool smooth) {
    CBitmap32 b;
    if (bitmap.GetFormat() != 7) return b;
    const int32_t w = bitmap.GetWidth();
    const int32_t h = bitmap.GetHeight();
    int32_t rowBytes = 0;
    uint8_t* base = bitmap.Lock(0, nullptr, &rowBytes);
    if (base == nullptr || w < 0 || h < 0 || rowBytes < static_cast<int64_t>(w) * 4 || !b.Allocate(w, h)) {
        if (base != nullptr) bitmap.Unlock(base);
        return CBitmap32();
    }
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(&b.At(0, y), base + static_cast<size_t>(rowBytes) * y, static_cast<size_t>(w) * 4);
    bitmap.Unlock(base);
    b.ApplyOptions(removeBackground, smooth);
    return b;
}

CBitmap32 CBitmap32::CBitmap32_FromBitmapExt(IBitmap& bitmap, bool removeBackground, bool smooth, bool keepAlpha) {
    return keepAlpha ? CBitmap32_FromBitmapAlpha(bitmap, removeBackground, smooth)
                     : CBitmap32_FromBitmap(bitmap, removeBackground, smooth);
}

CBitmap32 CBitmap32::CBitmap32_Part(const CBitmap32& source, int32_t x, int32_t y, int32_t width, int32_t height) {
    CBitmap32 b;
    // The sums are made in 64 bits so that a large offset plus a large size cannot wrap round and
    // pass. A part with a side of 0 is accepted and gives a valid bitmap without pixels.
    if (!source.valid_ || x < 0 || y < 0 || width < 0 || height < 0 ||
        static_cast<int64_t>(x) + width > source.width_ || static_cast<int64_t>(y) + height > source.height_)
        return b;
    if (!b.Allocate(width, height)) return b;
    for (int32_t row = 0; row < height; ++row)
        for (int32_t col = 0; col < width; ++col) b.At(col, row) = source.At(x + col, y + row);
    return b;
}

CBitmap32 CBitmap32::CBitmap32_FromStream(CStream& stream) {
    CBitmap32 b;
    const int32_t version = stream.ReadInteger();
    std::unique_ptr<CStream> block;
    int32_t w = 0;
    int32_t h = 0;
    if (version == 540) {
        if (!stream.ReadBoolean()) return b;
        w = stream.ReadInteger();
        h = stream.ReadInteger();
        block = ZDecompressStream(stream);
    } else if (version == 800) {
        w = stream.ReadInteger();
        h = stream.ReadInteger();
        block = stream.ReadStream();
    } else {
        return b;
    }
    // A record from a file: its sides are held to what a decoded image may have.
    if (w > kImageMaxSide || h > kImageMaxSide || !b.Allocate(w, h)) return CBitmap32();
    if (block) {
        const size_t want = b.pixels_.size() * 4;
        const size_t have = block->GetSize() > 0 ? static_cast<size_t>(block->GetSize()) : 0;
        if (block->GetData() != nullptr && !b.pixels_.empty())
            std::memcpy(b.pixels_.data(), block->GetData(), std::min(want, have));
    }
    return b;
}

std::array<int32_t, 4> CBitmap32::GetOpaqueBounds() const {
    std::array<int32_t, 4> bounds{0, 0, 0, 0};
    if (!valid_ || width_ == 0 || height_ == 0) return bounds;
    // The bounds start inside out so that the first pixel found replaces all four. In a 4 x 3
    // image they start as 3, 2, 0, 0, and a single visible pixel at (2, 1) makes them 2, 1, 2, 1.
    // Right and bottom are therefore inclusive.
    bounds = {width_ - 1, height_ - 1, 0, 0};
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x)
            if ((At(x, y) >> 24) != 0) {
                bounds[0] = std::min(bounds[0], x);
                bounds[1] = std::min(bounds[1], y);
                bounds[2] = std::max(bounds[2], x);
                bounds[3] = std::max(bounds[3], y);
            }
    return bounds;
}

// Both platform forms keep the pixel words' byte order (blue, green, red,
// then alpha in the 32-bit form), one byte each.
std::unique_ptr<TBitmap> CBitmap32::ToBitmap(int32_t format, int bytesPerPixel) const {
    if (!valid_) return nullptr;
    auto bitmap = TBitmap_Create();
    // Format and size must be set before Lock, which sizes the block from them. The caller passes
    // a bytesPerPixel that matches the format, as ToBitmap24 and ToBitmap32 do.
    bitmap->SetFormat(format);
    bitmap->SetWidth(width_);
    bitmap->SetHeight(height_);
    int32_t rowBytes = 0;
    uint8_t* base = bitmap->Lock(0, nullptr, &rowBytes);
    if (base == nullptr) return nullptr;
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* out = base + static_cast<size_t>(rowBytes) * y;
        for (int32_t x = 0; x < width_; ++x, out += bytesPerPixel) {
            const uint32_t word = At(x, y);
            // The lowest byte goes first: 0xFF332211 is written as 11, 22, 33 and, with four
            // bytes, FF.
            for (int b = 0; b < bytesPerPixel; ++b) out[b] = static_cast<uint8_t>(word >> (8 * b));
        }
    }
    bitmap->Unlock(base);
    return bitmap;
}

std::unique_ptr<TBitmap> CBitmap32::ToBitmap24() const { return ToBitmap(6, 3); }

std::unique_ptr<TBitmap> CBitmap32::ToBitmap32() const { return ToBitmap(7, 4); }

void CBitmap32::RemoveBackground() {
    if (!valid_ || pixels_.empty()) return;
    // The bottom left pixel names the background colour. Alpha is left out of the comparison, and
    // every pixel of that colour is cleared wherever it lies, not only those connected to the
    // corner.
    const uint32_t key = At(0, height_ - 1) & 0xFFFFFF;
    for (uint32_t& p : pixels_)
        if ((p & 0xFFFFFF) == key) p &= 0xFFFFFF;
    FillTransparentColours();
}

void CBitmap32::FillTransparentColours() {
    if (!valid_) return;
    static constexpr int kDx[4] = {-1, 1, 0, 0};
    static constexpr int kDy[4] = {0, 0, -1, 1};
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) {
            uint32_t& p = At(x, y);
            if (!IsTransparent(p)) continue;
            for (int i = 0; i < 4; ++i) {
                int32_t nx = x + kDx[i];
                int32_t ny = y + kDy[i];
                if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                uint32_t n = At(nx, ny);
                if ((n >> 24) != 0) {
                    // The pixel takes the neighbour's colour but keeps alpha 0, so it cannot serve
                    // as a source for the next one. The fill thus reaches just one pixel deep and
                    // does not depend on the scan order; with several visible neighbours the order
                    // left, right, up, down decides.
                    p = n & 0xFFFFFF;
                    break;
                }
            }
        }
}

void CBitmap32::SmoothEdges() {
    if (!valid_) return;
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) {
            if (!IsTransparent(At(x, y))) continue;
            for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, height_ - 1); ++ny)
                for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, width_ - 1); ++nx) {
                    uint32_t& n = At(nx, ny);
                    // Each transparent pixel takes 32 from the alpha of the pixels around it, so
                    // the loss grows with their number: an opaque pixel with three transparent
                    // neighbours ends at 255 - 96 = 159. The test stops the subtraction from
                    // wrapping below 0; from 255 the lowest result is 31, so an opaque pixel never
                    // turns transparent during the scan.
                    if ((n >> 24) >= 32) n -= 32u << 24;
                }
        }
}

void CBitmap32::SetAlphaFromIntensity(const CBitmap32& other) {
    if (!valid_ || !other.valid_) return;
    const int32_t w = std::min(width_, other.width_);
    const int32_t h = std::min(height_, other.height_);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t o = other.At(x, y);
            // The plain average of the three colour bytes is an upper limit for alpha, which can
            // therefore only fall. Bytes 48, 96 and 144 give 96: an alpha of 255 becomes 96, one
            // of 50 stays. Pixels outside the area both images share are untouched.
            uint32_t g = ((o & 0xFF) + (o >> 8 & 0xFF) + (o >> 16 & 0xFF)) / 3;
            uint32_t& p = At(x, y);
            p = (p & 0xFFFFFF) | std::min(p >> 24, g) << 24;
        }
}

// Picks the source pixel at the rounded-down position, without blending. If the new size is
// refused, the bitmap stays as it was.
void CBitmap32::Resize(int32_t nw, int32_t nh) {
    if (!valid_ || (nw == width_ && nh == height_)) return;
    CBitmap32 target;
    if (!target.Allocate(nw, nh)) return;
    for (int32_t y = 0; y < nh; ++y)
        for (int32_t x = 0; x < nw; ++x) {
            // The product is 64-bit because width times x can exceed 32 bits. Going from 4 to 8
            // columns, x = 5 reads column 4 * 5 / 8 = 2.
            int64_t sx = static_cast<int64_t>(width_) * x / nw;
            int64_t sy = static_cast<int64_t>(height_) * y / nh;
            // This fails only when the source has a side of 0; the target then keeps its zero
            // pixels.
            if (sx < width_ && sy < height_) target.At(x, y) = At(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
        }
    *this = std::move(target);
}
