/*
 * Writes an RGBA pixel buffer as a PNG, with libpng's output routed into a FileHandle.
 * PNG_WriteFile opens the file, creates the libpng structs and builds row pointers into the
 * caller's pixels, then passes them in a job to WritePng, which holds the only jump point. A
 * libpng error returns there, and the step last recorded in the job selects the console message.
 * Structs and file are then released on both outcomes.
 */
#include "graphics/image/png_write.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "platform/console.h"
#include "platform/file_handle.h"
#include "platform/save_area.h"

namespace {

// The step a libpng error interrupts, for its message.
enum class WriteStep { kInitIo, kHeader, kBytes, kEnd };

// Owns nothing: PNG_WriteFile creates and releases what the pointers refer to, and they must
// outlive WritePng.
struct PngWriteJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    FileHandle* file = nullptr;
    const std::vector<png_bytep>* rows = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    WriteStep step = WriteStep::kInitIo;
};

void WriteToHandle(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<FileHandle*>(png_get_io_ptr(png));
    // A short write, such as on a full disk, jumps back into WritePng and makes it return false.
    if (FileHandle_Write(data, 1, length, *file) != length) png_error(png, "Write Error");
}

// With a null flush function libpng may fall back to one that treats the I/O pointer as a stdio
// FILE, which a FileHandle is not.
void FlushNothing(png_structp) {}

// All libpng calls of a write. The only local is set before the jump point;
// the job, which records the step reached, lives in the caller's frame.
bool WritePng(PngWriteJob* job) {
    png_structp png = job->png;
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    // Each step is recorded before the calls it covers, so that after a jump the job still names
    // the one that failed.
    job->step = WriteStep::kInitIo;
    png_set_write_fn(png, job->file, WriteToHandle, FlushNothing);
    job->step = WriteStep::kHeader;
    png_set_IHDR(png, job->info, static_cast<png_uint_32>(job->width), static_cast<png_uint_32>(job->height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, job->info);
    job->step = WriteStep::kBytes;
    // The cast only satisfies libpng's non-const parameter type.
    png_write_image(png, const_cast<png_bytepp>(job->rows->data()));
    job->step = WriteStep::kEnd;
    png_write_end(png, nullptr);
    return true;
}

const char* StepMessage(WriteStep step) {
    switch (step) {
        case WriteStep::kInitIo:
            return "[write_png_file] Error during init_io\n";
        case WriteStep::kHeader:
            return "[write_png_file] Error during writing header\n";
        case WriteStep::kBytes:
            return "[write_png_file] Error during writing bytes";
        case WriteStep::kEnd:
            break;
    }
    return "[write_png_file] Error during end of write";
}

}  // namespace

bool PNG_WriteFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height) {
    // A name that does not map into the save area is refused before any file is opened.
    if (name == nullptr || LoadSave_ResolveSavePath(name).empty()) return false;
    std::unique_ptr<FileHandle> file = FileHandle_Open(name, "wb");
    if (!file) return false;

    PngWriteJob job;
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (job.png == nullptr) {
        DebugConsole().Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    job.info = png_create_info_struct(job.png);
    if (job.info == nullptr) {
        DebugConsole().Output("[write_png_file] png_create_info_struct failed\n");
        png_destroy_write_struct(&job.png, nullptr);
        return false;
    }

    // A size without pixels is left to libpng to refuse, in its header step.
    std::vector<png_bytep> rows;
    if (pixels != nullptr && width > 0 && height > 0) {
        rows.resize(static_cast<size_t>(height));
        for (int32_t i = 0; i < height; ++i)
            rows[static_cast<size_t>(i)] = const_cast<png_bytep>(pixels) + static_cast<size_t>(i) * width * 4;
    } else {
        width = 0;
        height = 0;
    }
    job.file = file.get();
    job.rows = &rows;
    job.width = width;
    job.height = height;
    bool ok = WritePng(&job);
    // Reached after success and after an error alike, since the long jump ends inside WritePng and
    // that returns normally.
    png_destroy_write_struct(&job.png, &job.info);
    if (!ok) {
        DebugConsole().Output("%s", StepMessage(job.step));
        // A half-written image must not replace a good file of that name.
        file->writeBack = false;
    }
    // The close comes first in the expression so that it also runs after a failed write; its own
    // failure makes the result false.
    ok = FileHandle_Close(std::move(file)) && ok;
    return ok;
}
