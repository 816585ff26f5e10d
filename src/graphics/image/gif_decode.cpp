// GIF decoding through giflib 5: the whole file is read from memory, and the
// first image is turned into RGBA over the logical screen.
#include "graphics/image/image_decode.h"
#include "platform/console.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t cursor;
};

// giflib's read function: copies what is left, never past the end; a short
// count makes giflib fail the read.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    if (length <= 0) return 0;
    size_t n = std::min(static_cast<size_t>(length), src->size - src->cursor);
    std::memcpy(buffer, src->data + src->cursor, n);
    src->cursor += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The transparent index of an image: the fourth byte of the last graphic
// control extension of exactly 4 bytes whose first byte has bit 0 set; -1.
int TransparentIndex(const SavedImage& image) {
    int index = -1;
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount == 4 && block.Bytes != nullptr &&
            (block.Bytes[0] & 1) != 0)
            index = block.Bytes[3];
    }
    return index;
}

// giflib gives every frame a raster of width x height bytes as it reads the
// frame's descriptor, before any pixel data: a few bytes can ask for
// gigabytes. This walks the blocks as giflib will read them, without
// decoding, and answers whether each frame's size, and all frames' rasters
// together, lie within what one decoded image may take. A structure giflib
// would stop at ends the walk: giflib reads no frame past it either.
bool FramesWithinLimits(const uint8_t* data, size_t size) {
    constexpr size_t kHeaderAndScreen = 13;  // "GIF89a" and the screen descriptor
    constexpr size_t kImageDescriptor = 10;  // separator, left, top, width, height, flags
    if (size < kHeaderAndScreen) return true;
    size_t at = kHeaderAndScreen;
    auto skipColourMap = [&](uint8_t flags) {
        if ((flags & 0x80) != 0) at += 3 * (size_t(2) << (flags & 7));
    };
    auto skipSubBlocks = [&] {
        while (at < size) {
            const uint8_t length = data[at++];
            if (length == 0) return;
            at += length;
        }
    };
    skipColourMap(data[10]);
    int64_t rasterBytes = 0;
    while (at < size) {
        const uint8_t record = data[at];
        if (record == 0x21) {  // extension: its label, then sub-blocks
            at += 2;
            skipSubBlocks();
        } else if (record == 0x2C) {
            if (size - at < kImageDescriptor) return true;
            const int64_t width = data[at + 5] | data[at + 6] << 8;
            const int64_t height = data[at + 7] | data[at + 8] << 8;
            const uint8_t flags = data[at + 9];
            // giflib refuses an empty frame itself.
            if (width > 0 && height > 0) {
                if (!Image_SizeAllowedOrReport(width, height)) return false;
                rasterBytes += width * height;
                if (rasterBytes > kImageMaxBytes) {
                    DebugConsole().Output("GIF refused: its frames hold more than %lld MB of pixels\n",
                                          static_cast<long long>(kImageMaxBytes >> 20));
                    return false;
                }
            }
            at += kImageDescriptor;
            skipColourMap(flags);
            at += 1;  // the code size of the compressed data
            skipSubBlocks();
        } else {
            return true;  // the trailer, or a record giflib stops at
        }
    }
    return true;
}

}  // namespace

ImageBlock GIF_DecodeFromMemory(const void* data, size_t size, int32_t* widthOut, int32_t* heightOut) {
    if (data == nullptr) return nullptr;
    GifSource source{static_cast<const uint8_t*>(data), size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadFromMemory, &error));
    // The screen size is known once the file is open; reading the frames
    // would allocate them.
    if (gif && (!Image_SizeAllowedOrReport(gif->SWidth, gif->SHeight) || !FramesWithinLimits(source.data, source.size)))
        return nullptr;
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1 || gif->SavedImages == nullptr) return nullptr;

    const int width = gif->SWidth;
    const int height = gif->SHeight;
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    // An image with a map of its own uses it; without any map there are no
    // colours to give.
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (!Image_SizeAllowed(width, height) || map == nullptr || map->Colors == nullptr || image.RasterBits == nullptr ||
        desc.Width < 0 || desc.Height < 0)
        return nullptr;

    ImageBlock pixels = ImageBlock_Alloc(static_cast<size_t>(width) * height * 4);
    if (!pixels) return nullptr;
    const int transparent = TransparentIndex(image);
    // The image's own rectangle, clipped to the screen; the screen around it
    // stays zero.
    const int left = std::clamp(desc.Left, 0, width);
    const int top = std::clamp(desc.Top, 0, height);
    const int right = std::clamp(desc.Left + desc.Width, 0, width);
    const int bottom = std::clamp(desc.Top + desc.Height, 0, height);
    for (int y = top; y < bottom; ++y) {
        const GifByteType* row = image.RasterBits + static_cast<size_t>(y - desc.Top) * desc.Width;
        uint8_t* out = pixels.get() + (static_cast<size_t>(y) * width + left) * 4;
        for (int x = left; x < right; ++x, out += 4) {
            int k = row[x - desc.Left];
            // An index past the map names no colour: the file is damaged.
            if (k >= map->ColorCount) return nullptr;
            const GifColorType& c = map->Colors[k];
            out[0] = c.Red;
            out[1] = c.Green;
            out[2] = c.Blue;
            out[3] = k == transparent ? 0 : 255;
        }
    }
    if (widthOut != nullptr) *widthOut = width;
    if (heightOut != nullptr) *heightOut = height;
    return pixels;
}
