// buffer_create_from_vertex_buffer, its _ext form and
// buffer_copy_from_vertex_buffer. Every refusal is a non-fatal runtime
// error that ends the built-in.
#include "ds/buffer_vertex.h"

#include <algorithm>

#include "ds/buffer.h"
#include "ds/buffer_builtins.h"
#include "vm/errors.h"

// The one shared instance, built on the first call. It is returned by reference, so an entry
// installed through it is seen by the built-ins below.
BufferVertexHost& Buffer_VertexHost() {
    static BufferVertexHost host;
    return host;
}

namespace {

// The joined string is a temporary that lives until the call returns, so its c_str() is valid for
// the report.
void Report(const std::string& name, const char* text) { Error_ReportRuntime((name + text).c_str(), false); }

// The common checks of the two create built-ins; false after the report.
bool FindSource(const std::string& name, int32_t id, VertexBufferView* v) {
    const BufferVertexHost& host = Buffer_VertexHost();
    // An entry that was never installed is treated like an unknown id; testing it first avoids
    // calling through a null pointer.
    if (!host.find || !host.find(id, v)) {
        Report(name, ": Specified vertex buffer doesn't exist.");
        return false;
    }
    if (v->frozen) {
        Report(name, ": Can't create buffer from frozen vertex buffer.");
        return false;
    }
    if (v->vertexCount <= 0 || !v->hasFormat) {
        Report(name, ": Can't create buffer from empty vertex buffer.");
        return false;
    }
    return true;
}

// The range checks of the _ext and copy built-ins: a count of at least one,
// a first vertex inside the content (the count is then clipped to the
// vertices after it) and a format that still exists.
bool ClipRange(const std::string& name, const VertexBufferView& v, int64_t first, int64_t* count) {
    if (*count < 1) {
        Report(name, ": Specified number of verts invalid.");
        return false;
    }
    // With 10 vertices, first 8 and count 5 leaves min(5, 10 - 8) = 2, while first 10 is refused.
    // Callers have already ruled out an empty source.
    if (first < 0 || first >= v.vertexCount) {
        Report(name, ": Specified start vertex out of range.");
        return false;
    }
    *count = std::min<int64_t>(*count, v.vertexCount - first);
    // hasFormat only says that an id is set; the format behind it can be gone, which shows as size
    // 0.
    if (v.vertexSize <= 0) {
        Report(name, ": vertex format is invalid.");
        return false;
    }
    return true;
}

// Makes the buffer and copies `count` vertices from `first` into it.
void CreateFrom(KXValue* result, const VertexBufferView& v, int32_t type, int32_t alignment, int64_t first,
                int64_t count) {
    // Multiplied in 64 bits so that the limit test below sees the true size: 36 bytes times
    // 100,000,000 vertices is 3,600,000,000, above INT32_MAX, and gives index -1 without creating
    // anything.
    const int64_t size = static_cast<int64_t>(v.vertexSize) * count;
    const int index = size <= INT32_MAX ? Buffer_Create(static_cast<int32_t>(size), type, alignment) : -1;
    SetResultReal(result, index);
    Buffer* b = Buffer_Get(index);
    if (!b) {
        Error_ReportRuntime("buffer_create_from_vertex_buffer: Error occurred created buffer", false);
        return;
    }
    // Offsets are in bytes: 24-byte vertices with first 5 and count 2 copy 48 bytes from offset
    // 120 to the start of the new buffer.
    Buffer_CopyMemoryIn(b, v.data, v.dataSize, static_cast<int64_t>(v.vertexSize) * first, size, 0, false, false,
                        false);
}

}  // namespace

BUILTIN_FUNCTION(F_BufferCreateFromVertexBuffer) {
    // Set first so that every early return below answers -1.
    SetResultReal(result, -1);
    const std::string name = "buffer_create_from_vertex_buffer";
    VertexBufferView v;
    if (!FindSource(name, KXGI32(args, 0), &v)) return;
    const int32_t alignment = KXGI32(args, 2);
    if (alignment < 1 || alignment > 1024) {
        Report(name, ": Illegal alignment size");
        return;
    }
    CreateFrom(result, v, KXGI32(args, 1), alignment, 0, v.vertexCount);
}

BUILTIN_FUNCTION(F_BufferCreateFromVertexBufferExt) {
    SetResultReal(result, -1);
    const std::string name = "buffer_create_from_vertex_buffer_ext";
    VertexBufferView v;
    if (!FindSource(name, KXGI32(args, 0), &v)) return;
    const int32_t alignment = KXGI32(args, 2);
    if (alignment < 1 || alignment > 1024) {
        Report(name, ": Illegal alignment size");
        return;
    }
    // Kept in 64 bits, as ClipRange works; it shortens count in place before CreateFrom sizes the
    // buffer from it.
    const int64_t first = KXGI32(args, 3);
    int64_t count = KXGI32(args, 4);
    if (!ClipRange(name, v, first, &count)) return;
    CreateFrom(result, v, KXGI32(args, 1), alignment, first, count);
}

BUILTIN_FUNCTION(F_BufferCopyFromVertexBuffer) {
    const std::string name = "buffer_copy_from_vertex_buffer";
    VertexBufferView v;
    // Does not use FindSource, because its messages speak of creating a buffer.
    const BufferVertexHost& host = Buffer_VertexHost();
    if (!host.find || !host.find(KXGI32(args, 0), &v)) {
        Report(name, ": Illegal Vertex Buffer Index");
        return;
    }
    if (v.frozen) {
        Report(name, ": Can't copy from frozen vertex buffer.");
        return;
    }
    if (v.vertexCount <= 0 || !v.hasFormat) {
        Report(name, ": Can't copy from empty vertex buffer.");
        return;
    }
    const int64_t first = KXGI32(args, 1);
    int64_t count = KXGI32(args, 2);
    if (!ClipRange(name, v, first, &count)) return;
    // Looked up only after the source and range have passed, so when both are bad the source is
    // the one reported.
    Buffer* destination = Buffer_Get(KXGI32(args, 3));
    if (!destination) {
        Report(name, ": Illegal Destination Buffer Index");
        return;
    }
    const int64_t size = static_cast<int64_t>(v.vertexSize);
    // Unlike the create forms, the destination already exists with its own size, so its own type
    // decides whether the copy may grow it or wrap.
    Buffer_CopyMemoryIn(destination, v.data, v.dataSize, size * first, size * count, KXGI32(args, 4),
                        destination->GrowsOnCopy(), destination->IsWrap(), false);
}
