// buffer_get_surface and buffer_set_surface. Both refuse a copy that would
// reach outside the buffer: a negative offset or row gap, or rows (with
// their gaps) that pass its end.
#include "ds/buffer_surface.h"

#include <cstring>

#include "ds/buffer.h"
#include "ds/buffer_builtins.h"
#include "vm/errors.h"

BufferSurfaceHost& Buffer_SurfaceHost() {
    static BufferSurfaceHost host;
    return host;
}

bool Buffer_SurfaceRowsFit(int64_t bufferSize, int64_t offset, int64_t width, int64_t height, int64_t rowGap) {
    if (offset < 0 || rowGap < 0 || width < 1 || height < 1) return false;
    const int64_t row = width * 4;
    const int64_t end = offset + (height - 1) * (row + rowGap) + row;
    return end <= bufferSize;
}

namespace {

struct SurfaceCall {
    Buffer* buffer = nullptr;
    int32_t surface = -1, width = 0, height = 0;
};

// The buffer and surface of a surface built-in, or a null buffer after the
// fatal report.
SurfaceCall Arguments(const KXValue* args) {
    SurfaceCall call;
    const int32_t index = KXGI32(args, 0);
    Buffer* b = Buffer_Get(index);
    if (b == nullptr) {
        Error_Fatal("Illegal Buffer Index %d", index);
        return call;
    }
    call.surface = KXGI32(args, 1);
    const BufferSurfaceHost& host = Buffer_SurfaceHost();
    if (!host.size || !host.size(call.surface, &call.width, &call.height)) {
        Error_Fatal("surface does not exist %d", call.surface);
        return call;
    }
    (void)KXGI32(args, 2);  // the mode is read but does not change the copy
    call.buffer = b;
    return call;
}

}  // namespace

BUILTIN_FUNCTION(F_BufferGetSurface) {
    const SurfaceCall call = Arguments(args);
    if (call.buffer == nullptr || !Buffer_SurfaceHost().readPixels) return;
    const int64_t offset = KXGI32(args, 3), gap = KXGI32(args, 4);
    if (!Buffer_SurfaceRowsFit(call.buffer->Size(), offset, call.width, call.height, gap)) return;
    const std::vector<uint8_t> pixels = Buffer_SurfaceHost().readPixels(call.surface);
    const size_t row = static_cast<size_t>(call.width) * 4u;
    if (pixels.size() < row * static_cast<size_t>(call.height)) return;
    const size_t stride = row + static_cast<size_t>(gap);
    uint8_t* to = call.buffer->Data() + offset;
    for (int32_t y = 0; y < call.height; ++y)
        std::memcpy(to + stride * static_cast<size_t>(y), pixels.data() + row * static_cast<size_t>(y), row);
    call.buffer->RaiseUsed(offset + static_cast<int64_t>(stride) * (call.height - 1) + static_cast<int64_t>(row));
}

BUILTIN_FUNCTION(F_BufferSetSurface) {
    const SurfaceCall call = Arguments(args);
    if (call.buffer == nullptr || !Buffer_SurfaceHost().writePixels) return;
    const int64_t offset = KXGI32(args, 3);
    (void)KXGI32(args, 4);  // the rows are read without gaps
    if (!Buffer_SurfaceRowsFit(call.buffer->Size(), offset, call.width, call.height, 0)) return;
    Buffer_SurfaceHost().writePixels(call.surface, call.buffer->Data() + offset, call.width, call.height);
}
