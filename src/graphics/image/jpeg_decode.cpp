// JPEG decoding through libjpeg's 6b interface from one memory buffer.
//
// Errors do not end the process: the error manager prints libjpeg's message
// and long-jumps back, and the decode gives null. Running out of data is
// such an error, so a truncated file gives null rather than a partly grey
// image, and no read goes past the buffer.
#include "graphics/image/image_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Everything the buffer holds was given at the start: asking for more means
// the file ended early.
boolean FillInputBuffer(j_decompress_ptr cinfo) {
    ERREXIT(cinfo, JERR_INPUT_EOF);
    return FALSE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    if (static_cast<unsigned long>(count) > src->bytes_in_buffer) {
        src->next_input_byte += src->bytes_in_buffer;
        src->bytes_in_buffer = 0;
        FillInputBuffer(cinfo);
        return;
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

struct JpegJob {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_source_mgr source;
    const uint8_t* data;
    size_t size;
    ImageBlock scanline;
    ImageBlock pixels;
    int32_t width;
    int32_t height;
};

// All libjpeg calls of a decode. The only locals here are set before the
// jump point, so a long jump back leaves nothing stale; the job lives in the
// caller's frame.
bool Decode(JpegJob* job) {
    jpeg_decompress_struct* cinfo = &job->cinfo;
    if (setjmp(job->err.jump) != 0) return false;

    jpeg_source_mgr* src = &job->source;
    src->next_input_byte = job->data;
    src->bytes_in_buffer = job->size;
    src->init_source = InitSource;
    src->fill_input_buffer = FillInputBuffer;
    src->skip_input_data = SkipInputData;
    src->resync_to_restart = jpeg_resync_to_restart;
    src->term_source = TermSource;
    cinfo->src = src;

    int status = jpeg_read_header(cinfo, FALSE);
    while (status == JPEG_HEADER_TABLES_ONLY) status = jpeg_read_header(cinfo, FALSE);
    if (status != JPEG_HEADER_OK) return false;
    // Decompression sets up buffers of the image's size: the size is
    // checked first.
    if (!Image_SizeAllowedOrReport(cinfo->image_width, cinfo->image_height)) return false;
    if (!jpeg_start_decompress(cinfo)) return false;

    const JDIMENSION w = cinfo->output_width;
    const JDIMENSION h = cinfo->output_height;
    const int components = cinfo->output_components;
    if (!Image_SizeAllowed(w, h) || components < 1) return false;
    job->scanline = ImageBlock_Alloc(static_cast<size_t>(components) * w);
    job->pixels = ImageBlock_Alloc(static_cast<size_t>(w) * h * 4);
    if (!job->scanline || !job->pixels) return false;

    while (cinfo->output_scanline < cinfo->output_height) {
        const size_t y = cinfo->output_scanline;
        JSAMPROW row = job->scanline.get();
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return false;
        uint8_t* out = job->pixels.get() + y * w * 4;
        const uint8_t* in = job->scanline.get();
        for (JDIMENSION x = 0; x < w; ++x, out += 4) {
            switch (components) {
                case 1:
                    out[0] = out[1] = out[2] = in[x];
                    out[3] = 255;
                    break;
                case 3:
                    out[0] = in[x * 3];
                    out[1] = in[x * 3 + 1];
                    out[2] = in[x * 3 + 2];
                    out[3] = 255;
                    break;
                case 4:
                    std::memcpy(out, in + x * 4, 4);
                    break;
                default:
                    break;
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    job->width = static_cast<int32_t>(w);
    job->height = static_cast<int32_t>(h);
    return true;
}

// Creation can fail (out of memory) through the error manager too.
bool JpegDecodeCreate(JpegJob* job) {
    if (setjmp(job->err.jump) != 0) return false;
    jpeg_create_decompress(&job->cinfo);
    return true;
}

}  // namespace

ImageBlock JPEG_DecodeFromMemory(const void* data, size_t size, int32_t* widthOut, int32_t* heightOut) {
    if (data == nullptr) return nullptr;
    JpegJob job{};
    job.data = static_cast<const uint8_t*>(data);
    job.size = size;
    job.cinfo.err = jpeg_std_error(&job.err.base);
    job.err.base.error_exit = ErrorExit;
    bool ok = JpegDecodeCreate(&job) && Decode(&job);
    jpeg_destroy_decompress(&job.cinfo);
    if (!ok) return nullptr;
    if (widthOut != nullptr) *widthOut = job.width;
    if (heightOut != nullptr) *heightOut = job.height;
    return std::move(job.pixels);
}
