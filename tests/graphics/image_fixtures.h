// Image files made in the test with the libraries' own encoders.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

namespace image_fixtures {

using Bytes = std::vector<uint8_t>;

// Encodes PNG, JPEG and GIF images straight into byte vectors, so the decoder tests need no files
// on disk. Each encoder installs output callbacks that append to a vector on the caller's stack,
// then drives its library through header, rows and finish in the order the format needs. PNG
// errors return through setjmp and give an empty vector. The pixel data must match the stated
// size, since rows are located by arithmetic or by count without a check.
struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    std::vector<png_color> palette;
    std::vector<png_byte> trans;  // palette alpha entries
    std::vector<Bytes> rows;      // packed as libpng expects for the type and depth
    bool interlaced = false;
};

inline void AppendBytes(png_structp png, png_bytep data, png_size_t n) {
    // This is the vector that WritePngRows handed to png_set_write_fn.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Bytes go into the vector at once, so there is nothing to flush.
inline void FlushNothing(png_structp) {}

// The image needs at least height rows, because png_write_image reads one row pointer for each
// line of the image.
inline bool WritePngRows(png_structp png, png_infop info, const PngImage& image, Bytes* out) {
    // libpng reports an error by jumping back here, with a non-zero result. This must be set
    // before the calls that can fail.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, out, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty()) png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    if (!image.trans.empty())
        png_set_tRNS(png, info, image.trans.data(), static_cast<int>(image.trans.size()), nullptr);
    // Writes the header, palette and transparency chunks, so all of them have to be set before
    // this call.
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const Bytes& row : image.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    // Takes the whole image at once, which lets libpng run all the interlace passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

inline Bytes EncodePng(const PngImage& image) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Drops the bytes already written before an error, so an empty result means failure.
    if (!WritePngRows(png, info, image, &out)) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

// The base must stay the first member: libjpeg knows only a pointer to it, and the callbacks cast
// that pointer back to JpegDest.
struct JpegDest {
    jpeg_destination_mgr base;
    Bytes* out;
    unsigned char buffer[4096];
};

inline void JpegInit(j_compress_ptr c) {
    auto* d = reinterpret_cast<JpegDest*>(c->dest);
    d->base.next_output_byte = d->buffer;
    d->base.free_in_buffer = sizeof d->buffer;
}

// Writes out the full 4096 bytes whatever free_in_buffer says, as libjpeg requires of this
// callback, then offers the whole buffer again.
inline boolean JpegEmpty(j_compress_ptr c) {
    auto* d = reinterpret_cast<JpegDest*>(c->dest);
    d->out->insert(d->out->end(), d->buffer, d->buffer + sizeof d->buffer);
    d->base.next_output_byte = d->buffer;
    d->base.free_in_buffer = sizeof d->buffer;
    return TRUE;
}

inline void JpegTerm(j_compress_ptr c) {
    auto* d = reinterpret_cast<JpegDest*>(c->dest);
    // Only the used part is left to copy: with 4000 bytes free, 4096 - 4000 = 96 are appended.
    d->out->insert(d->out->end(), d->buffer, d->buffer + (sizeof d->buffer - d->base.free_in_buffer));
}

// A JPEG of width x height grey (components 1) or RGB (3) samples.
inline Bytes EncodeJpeg(int width, int height, int components, const Bytes& samples, int quality = 100) {
    Bytes out;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The standard handler ends the process on an error, so the arguments have to be valid.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    JpegDest dest{};
    dest.out = &out;
    dest.base.init_destination = JpegInit;
    dest.base.empty_output_buffer = JpegEmpty;
    dest.base.term_destination = JpegTerm;
    c.dest = &dest.base;
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first, and the quality
    // afterwards because this call would reset it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // jpeg_write_scanlines advances next_scanline, which moves both this offset and the loop.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + static_cast<size_t>(c.next_scanline) * width * components);
        jpeg_write_scanlines(&c, &row, 1);
    }
    // Triggers JpegTerm, which appends the last partial buffer; without it the file would lack its
    // end.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return out;
}

struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<GifColorType> localMap;  // empty: none (a power-of-two count otherwise)
    int transparent = -1;                // graphic control extension when >= 0
    // One colour index per pixel, row by row, width * height in all.
    Bytes raster;
};

inline int AppendGif(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    // giflib takes any other count than n as a write error.
    return n;
}

// A GIF89a of one image on a screen of width x height.
inline Bytes EncodeGif(int width, int height, const std::vector<GifColorType>& globalMap, const GifImage& image) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    // Set before the screen descriptor, because the signature is written along with it.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global =
        globalMap.empty() ? nullptr : GifMakeMapObject(static_cast<int>(globalMap.size()), globalMap.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, global);
    if (image.transparent >= 0) {
        // Flag 1 turns transparency on, the two zeros are the delay, and the last byte is the
        // transparent index. The block applies to the image that follows, so it is written before
        // the image descriptor.
        GifByteType ext[4] = {1, 0, 0, static_cast<GifByteType>(image.transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    }
    ColorMapObject* local = image.localMap.empty()
                                ? nullptr
                                : GifMakeMapObject(static_cast<int>(image.localMap.size()), image.localMap.data());
    EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, false, local);
    for (int y = 0; y < image.height; ++y)
        EGifPutLine(gif, const_cast<GifPixelType*>(image.raster.data() + static_cast<size_t>(y) * image.width),
                    image.width);
    // Writes the trailer and frees gif, so gif must not be used afterwards.
    EGifCloseFile(gif, &error);
    // giflib keeps copies of both maps, so these originals are freed here. A null map is allowed.
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    return out;
}

}  // namespace image_fixtures
