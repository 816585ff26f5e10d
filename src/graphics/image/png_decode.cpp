// PNG decoding through libpng into one shared decode state.
//
// Every image comes out as 8-bit RGBA: palettes are expanded (transparency
// entries become alpha), grey becomes RGB, grey below 8 bits is widened,
// 16-bit channels are cut to their high byte, and an opaque alpha byte is
// added where the image has none. A row layout other than width x 4 bytes
// after these steps fails the decode instead of being handed on.
#include "graphics/image/image_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/console.h"

// PNG_Decode reads this only when its caller asks for scaling. Each halving shifts the factor
// right, so 1 or less keeps the full size, 3 halves once and 4 halves twice.
int32_t TextureGlobalScale = 1;

namespace {

// Lives on the heap so that its fields keep their values across a libpng long jump. It owns the
// libpng structs and the pixel block. `data` is borrowed from the caller, and `rows` points into
// `pixels`.
struct PngDecodeState {
    bool error = false;
    const uint8_t* data = nullptr;
    size_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    ImageBlock pixels;
    std::vector<png_bytep> rows;
    // Must agree with the 8 passed to png_set_sig_bytes. Image_IsPng has required at least 8 bytes
    // before any read, so size - cursor cannot wrap below zero.
    size_t cursor = 8;  // the read function's cursor, past the signature

    ~PngDecodeState() { DestroyPng(); }
    // Runs on a failed read and again from the destructor. Clearing the pointers makes the second
    // run do nothing.
    void DestroyPng() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, &endInfo);
        png = nullptr;
        info = nullptr;
        endInfo = nullptr;
    }
};

// The single decoded image. While it is held, PNG_Decode returns it without looking at the data
// passed in, so it must be released before another image can be decoded.
std::unique_ptr<PngDecodeState> g_decodeState;

// libpng's read function: a request past the end of the data is an error,
// which long-jumps back and fails the decode.
void PngDecodeReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<PngDecodeState*>(png_get_io_ptr(png));
    // Compares against the bytes left instead of adding to the cursor, because a huge length could
    // overflow the sum.
    if (state == nullptr || length > state->size - state->cursor) {
        png_error(png, "Read Error");
        return;
    }
    std::memcpy(out, state->data + state->cursor, length);
    state->cursor += length;
}

bool CreateReadStructs(PngDecodeState* state) {
    // Null handlers select libpng's defaults, whose error path jumps to the buffer set in
    // ReadPngInto. Creation happens before that jump point exists, but it reports failure by
    // returning null. Partly created structs are left to DestroyPng.
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state->png == nullptr) return false;
    state->info = png_create_info_struct(state->png);
    state->endInfo = png_create_info_struct(state->png);
    return state->info != nullptr && state->endInfo != nullptr;
}

// Reads the header and sets up the transformations; with readImage also
// reads the pixels. The only local is set before the jump point, so a long
// jump back leaves nothing stale; the state lives on the heap.
bool ReadPngInto(PngDecodeState* state, bool readImage) {
    png_structp png = state->png;
    // Every png_error below, including those raised by the read function, resumes here with a
    // nonzero value. ReadPngState then frees whatever the state had gathered.
    if (setjmp(png_jmpbuf(png)) != 0) return false;

    png_set_read_fn(png, state, PngDecodeReadFromMemory);
    png_set_sig_bytes(png, 8);
    png_read_info(png, state->info);

    const int colourType = png_get_color_type(png, state->info);
    const int bitDepth = png_get_bit_depth(png, state->info);
    png_bytep transAlpha = nullptr;
    int transCount = 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE && png_get_valid(png, state->info, PNG_INFO_tRNS) != 0)
        png_get_tRNS(png, state->info, &transAlpha, &transCount, nullptr);
    // Only a palette image with transparency entries sets this. It decides whether the fourth byte
    // comes from those entries or from the opaque filler, never from both.
    const bool paletteAlpha = transCount > 0;
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // RGBA and grey with alpha already carry a fourth channel, so they get no filler. A 1-bit grey
    // pixel, for example, becomes 8-bit grey, then RGB, then RGB plus 0xFF.
    if (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_GRAY ||
        (colourType == PNG_COLOR_TYPE_PALETTE && !paletteAlpha))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        if (paletteAlpha) png_set_tRNS_to_alpha(png);
    }
    // Has to be set before png_read_update_info. The returned pass count is not needed, since
    // png_read_image runs all passes itself.
    png_set_interlace_handling(png);
    // Recomputes row size, depth and channels for the transformations requested above, so the
    // layout check below must stay after it.
    png_read_update_info(png, state->info);

    const png_uint_32 w = png_get_image_width(png, state->info);
    const png_uint_32 h = png_get_image_height(png, state->info);
    // Checked before any pixel memory is requested. An image 100 pixels wide must report rows of
    // exactly 400 bytes, or the writes through the row pointers would not fit the block.
    if (!Image_SizeAllowedOrReport(w, h) || png_get_rowbytes(png, state->info) != static_cast<size_t>(w) * 4 ||
        png_get_bit_depth(png, state->info) != 8 || png_get_channels(png, state->info) != 4)
        png_error(png, "unsupported pixel layout");
    // Stored before the header-only return, because PNG_GetSize needs them too.
    state->width = static_cast<int32_t>(w);
    state->height = static_cast<int32_t>(h);
    if (!readImage) return true;

    const size_t rowBytes = static_cast<size_t>(w) * 4;
    state->pixels = ImageBlock_Alloc(rowBytes * h);
    if (!state->pixels) png_error(png, "out of memory");
    state->rows.resize(h);
    // libpng writes through these pointers straight into the one contiguous block, top row first.
    for (png_uint_32 i = 0; i < h; ++i) state->rows[i] = state->pixels.get() + i * rowBytes;
    png_read_image(png, state->rows.data());
    return true;
}

bool ReadPngState(PngDecodeState* state, bool readImage) {
    if (!Image_IsPng(state->data, state->size)) {
        DebugConsole().Output("Not a PNG\n");
        return false;
    }
    if (CreateReadStructs(state) && ReadPngInto(state, readImage)) return true;
    state->error = true;
    state->DestroyPng();
    state->pixels.reset();
    state->rows.clear();
    DebugConsole().Output("ReadPNG :: a PNG error occured\n");
    return false;
}

std::unique_ptr<PngDecodeState> NewState(const void* data, size_t size) {
    auto state = std::make_unique<PngDecodeState>();
    state->data = static_cast<const uint8_t*>(data);
    state->size = data != nullptr ? size : 0;
    return state;
}

void SetSize(int32_t* widthOut, int32_t* heightOut, int32_t w, int32_t h) {
    if (widthOut != nullptr) *widthOut = w;
    if (heightOut != nullptr) *heightOut = h;
}

}  // namespace

void HalfTextureRGBA(int32_t dw, int32_t dh, uint8_t* dst, int32_t sw, int32_t sh, const uint8_t* src) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    // Widened first, since a side of 32768 shifted by 16 no longer fits 32 bits.
    const int64_t xs = (static_cast<int64_t>(sw) << 16) / dw;
    const int64_t ys = (static_cast<int64_t>(sh) << 16) / dh;
    for (int32_t y = 0; y < dh; ++y) {
        const int32_t sy = static_cast<int32_t>((y * ys) >> 16);
        // On the last row or column the neighbour is the pixel itself, which keeps the reads
        // inside the source.
        const int32_t sy1 = sy + 1 < sh ? sy + 1 : sy;
        for (int32_t x = 0; x < dw; ++x) {
            const int32_t sx = static_cast<int32_t>((x * xs) >> 16);
            const int32_t sx1 = sx + 1 < sw ? sx + 1 : sx;
            const uint8_t* a = src + (static_cast<size_t>(sy) * sw + sx) * 4;
            const uint8_t* b = src + (static_cast<size_t>(sy) * sw + sx1) * 4;
            const uint8_t* c = src + (static_cast<size_t>(sy1) * sw + sx) * 4;
            const uint8_t* d = src + (static_cast<size_t>(sy1) * sw + sx1) * 4;
            // Collected here before being stored because PNG_Decode passes the same buffer as
            // source and destination. When shrinking, the write position never passes the pixels
            // still to be read.
            uint8_t out[4];
            for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>((a[i] + b[i] + c[i] + d[i]) >> 2);
            std::memcpy(dst + (static_cast<size_t>(y) * dw + x) * 4, out, 4);
        }
    }
}

const uint8_t* PNG_Decode(const void* data, size_t size, int32_t* widthOut, int32_t* heightOut, bool applyScale) {
    int32_t factor = applyScale ? TextureGlobalScale : 1;
    // A held image keeps the size it was first decoded with; applyScale has no effect on it.
    if (g_decodeState) {
        SetSize(widthOut, heightOut, g_decodeState->width, g_decodeState->height);
        return g_decodeState->pixels.get();
    }
    std::unique_ptr<PngDecodeState> state = NewState(data, size);
    if (!ReadPngState(state.get(), true)) {
        SetSize(widthOut, heightOut, -1, -1);
        return nullptr;
    }
    // Halves in place, so the block keeps its original allocation and only its front is used. With
    // factor 8, a 5 x 3 image becomes 2 x 1 and stops there, because a further halving would give
    // a zero side.
    while (factor > 1) {
        if (state->width < 2 || state->height < 2) break;
        HalfTextureRGBA(state->width / 2, state->height / 2, state->pixels.get(), state->width, state->height,
                        state->pixels.get());
        factor >>= 1;
        state->width /= 2;
        state->height /= 2;
    }
    // The returned pointer belongs to this state and is valid until the state is released.
    g_decodeState = std::move(state);
    SetSize(widthOut, heightOut, g_decodeState->width, g_decodeState->height);
    return g_decodeState->pixels.get();
}

// Without a held image only the header is read. With one, its size after any scaling is reported.
// Either way success ends in a release, so a pointer obtained from PNG_Decode must not be used
// after this call.
bool PNG_GetSize(const void* data, size_t size, int32_t* widthOut, int32_t* heightOut) {
    if (!g_decodeState) {
        std::unique_ptr<PngDecodeState> state = NewState(data, size);
        if (!ReadPngState(state.get(), false)) {
            SetSize(widthOut, heightOut, -1, -1);
            return false;
        }
        g_decodeState = std::move(state);
    }
    SetSize(widthOut, heightOut, g_decodeState->width, g_decodeState->height);
    PNG_ReleaseDecoded();
    return true;
}

void PNG_ReleaseDecoded() { g_decodeState.reset(); }
