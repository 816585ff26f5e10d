// The vertex batch every drawing routine fills, the ring of dynamic vertex
// buffers it is flushed through, and the draw of one buffer.
//
// Requests with the same primitive type, texture and format are appended
// while no GPU state changed and the batch has room; strips, fans and line
// strips never share a batch. A fan is drawn as a triangle list.
//
// Formats: 16 {x, y, z, colour}, 24 {u, v, colour, x, y, z},
// 36 {x, y, z, nx, ny, nz, colour, u, v}; colour is 0xAABBGGRR. Ids with bit
// 24 set name script vertex formats.
//
// Main thread only. The pointer GR_Batch_AllocVerts returns is valid until
// the next batch call.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"

struct GR_Texture;

inline constexpr int32_t kBatchMaxVerts = 16384;
inline constexpr int32_t kBatchBufferBytes = 0x90000;

enum PrimitiveType : int32_t {
    kPrimPointList = 1,
    kPrimLineList = 2,
    kPrimLineStrip = 3,
    kPrimTriangleList = 4,
    kPrimTriangleStrip = 5,
    kPrimTriangleFan = 6,
};

// A device vertex buffer (one record of the ring, or a game's frozen buffer).
struct GR_VertexBuffer {
    GR_VertexBuffer* next = nullptr;  // ring link (not owning: the ring owns)
    uint32_t flags = 0;               // 2 = dynamic
    gl::Buffer buffer;
    int32_t format = 0, stride = 0;
    int32_t writeOffset = 0, size = 0;
    uint64_t lastFrame = 0;
};

// The batch's current run: what its vertices are drawn with, and the vertex
// memory they are written to. `appendType` is the run's primitive type while
// more vertices may join it, else -1 (strips, fans, line strips, and a run
// closed by a flush).
struct GR_BatchRun {
    int32_t appendType = -1;
    GR_Texture* texture = nullptr;
    int32_t format = 0, stride = 0;
    int32_t count = 0, capacity = 0;
    uint8_t* memory = nullptr;
    // The GPU state whose changes end the run (set by the first request).
    const CGPUState* state = nullptr;
};
namespace batch_detail {
extern GR_BatchRun g_Run;
void* AllocVertsNewRun(int32_t type, GR_Texture* texture, int32_t format, int32_t count);
}  // namespace batch_detail

// Room for `count` vertices of the format, drawn as `type` with `texture`.
// Sprites and text ask for six vertices at a time, thousands of times a
// frame, so joining the current run is decided here, where the caller's
// constants fold; anything else starts a new run (and flushes the old one).
inline void* GR_Batch_AllocVerts(int32_t type, GR_Texture* texture, int32_t format, int32_t count) {
    GR_BatchRun& run = batch_detail::g_Run;
    if (type == run.appendType && texture == run.texture && format == run.format && count >= 0 &&
        count <= run.capacity - run.count && run.state->AnyDirty() == 0) {
        uint8_t* out = run.memory + static_cast<size_t>(run.stride) * static_cast<size_t>(run.count);
        run.count += count;
        return out;
    }
    return batch_detail::AllocVertsNewRun(type, texture, format, count);
}
// Whether vertices of the type, texture and format would join the current
// run (room and state changes aside).
inline bool GR_Batch_RunIs(int32_t type, const GR_Texture* texture, int32_t format) {
    const GR_BatchRun& run = batch_detail::g_Run;
    return type == run.appendType && texture == run.texture && format == run.format;
}
void GR_Batch_ReturnVerts(int32_t n);
inline int32_t GR_Batch_GetMaxVerts() { return kBatchMaxVerts; }
inline int32_t GR_Batch_GetBufferBytes() { return kBatchBufferBytes; }
void GR_Batch_Flush();
void GR_Batch_EndFrame();
// The texture is going away: the batch no longer draws with it.
void GR_Batch_ForgetTexture(const GR_Texture* texture);
// Releases the ring (device reset and shut-down); the vertex memory stays.
void GR_ReleaseBuiltinObjects();
// Makes the built-in programs; false with the compiler's text.
bool GR_CreateBuiltinShaders();

bool GR_VertexBuffer_Create(GR_VertexBuffer* vb, int32_t format, int32_t vertexCount, uint32_t flags);
void GR_VertexBuffer_Upload(GR_VertexBuffer* vb, const void* data, int32_t bytes);
void GR_VertexBuffer_Release(GR_VertexBuffer* vb);
void GR_VertexBuffer_Draw(int32_t type, int32_t count, int32_t byteOffset, int32_t format, const GR_VertexBuffer& vb);
void GR_DrawVertexBuffer(int32_t type, int32_t count, int32_t byteOffset, int32_t format, GR_Texture* texture,
                         GR_VertexBuffer* vb);
inline bool GR_CanDrawPrimitiveFromBuffer(int32_t type) { return type != kPrimTriangleFan; }

// The stride of a format: its size for a built-in one; a script format
// without a record writes "Invalid vertex format: 0x%x\n" and gives 1.
int32_t GR_FormatStride(int32_t format);

// Draw calls since the last take (the debug overlay's count).
int32_t GR_Batch_TakeDrawCalls();

// Inspection (tests).
struct BatchInfo {
    int32_t type, format, stride, count, capacity;
    bool noAppend;
    const GR_Texture* texture;
    uint64_t frame;
    int32_t ringRecords;
    int32_t lastDrawType, lastDrawCount;  // of the last flush that drew
};
BatchInfo GR_Batch_Info();
// Sizes of the ring's records in ring order, up to max; gives the count.
int GR_Batch_RingSizes(int32_t* sizes, int max);
