/*
 * Collects finished primitives as plain lists of triangles, lines and points and replays them from
 * device buffers. Start installs RecordSink, through which each ended primitive reaches Record,
 * and Record unrolls strips and fans into the lists. Draw makes a list's buffer from the vertices
 * it holds at that moment and reuses it until ReleaseGPUBuffers, which Recolour calls after
 * editing the vertices.
 */
#include "graphics/d3d/recorder.h"

#include <cstring>

#include "graphics/backend.h"
#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"
#include "platform/matrix.h"

// Defined here because the header only forward-declares GR_VertexBuffer, and its unique_ptr needs
// the full type to delete it.
RecorderList::RecorderList() = default;
RecorderList::~RecorderList() = default;

// The count is raised at once, so the caller must fill all n slots. The pointer holds until the
// next growth, which moves the array.
Vertex3D* GraphicsRecorder_Reserve(RecorderList& list, int32_t n) {
    if (n <= 0) return nullptr;
    const int64_t needed = static_cast<int64_t>(list.count) + n;
    if (list.capacity < needed) {
        // A first request for 6 gives capacity 6; 3 more need 9, so it doubles to 12.
        int64_t capacity = list.capacity == 0 ? n : list.capacity;
        while (capacity < needed) capacity *= 2;
        auto grown = std::make_unique<Vertex3D[]>(static_cast<size_t>(capacity));
        if (list.count > 0)
            std::memcpy(grown.get(), list.data.get(), sizeof(Vertex3D) * static_cast<size_t>(list.count));
        list.data = std::move(grown);
        list.capacity = static_cast<int32_t>(capacity);
    }
    Vertex3D* first = list.data.get() + list.count;
    list.count += n;
    return first;
}

GraphicsRecorder::~GraphicsRecorder() { ReleaseGPUBuffers(); }

// The vertices belong to the caller's store, so they are copied, never kept by pointer.
void GraphicsRecorder::Record(int32_t kind, int32_t count, const Vertex3D* v) {
    switch (kind) {
        case 1:
        case 2:
        case 4: {
            RecorderList& list = kind == 1 ? points : kind == 2 ? lines : triangles;
            Vertex3D* out = GraphicsRecorder_Reserve(list, count);
            if (out) std::memcpy(out, v, sizeof(Vertex3D) * static_cast<size_t>(count));
            break;
        }
        case 3: {
            if (count < 2) break;
            // Each segment gets both its ends: 4 points make 3 segments and 6 vertices.
            Vertex3D* out = GraphicsRecorder_Reserve(lines, 2 * (count - 1));
            for (int32_t i = 1; i < count; ++i) {
                *out++ = v[i - 1];
                *out++ = v[i];
            }
            break;
        }
        case 5: {
            if (count < 3) break;
            Vertex3D* out = GraphicsRecorder_Reserve(triangles, 3 * (count - 2));
            for (int32_t i = 0; i + 2 < count; ++i) {
                // Every second strip triangle is wound the other way, so odd ones are written
                // backwards. Five vertices give 0-1-2, 3-2-1 and 2-3-4.
                if ((i & 1) == 0) {
                    *out++ = v[i], *out++ = v[i + 1], *out++ = v[i + 2];
                } else {
                    *out++ = v[i + 2], *out++ = v[i + 1], *out++ = v[i];
                }
            }
            break;
        }
        case 6: {
            if (count < 3) break;
            Vertex3D* out = GraphicsRecorder_Reserve(triangles, 3 * (count - 2));
            // Each triangle starts at the centre: five vertices give 0-1-2, 0-2-3 and 0-3-4.
            for (int32_t i = 1; i + 1 < count; ++i) *out++ = v[0], *out++ = v[i], *out++ = v[i + 1];
            break;
        }
        default:
            break;
    }
}

void GraphicsRecorder::Recolour(uint32_t drawColour) {
    // With bit 0 set the comparison below would match explicitly coloured vertices.
    if (recordedColour & 1u) return;
    // Bit 0 stays clear so that the next Recolour can find the same vertices again: 0xFF0000FF is
    // stored as 0xFF0000FE.
    const uint32_t fresh = drawColour & ~1u;
    for (RecorderList* list : {&triangles, &lines, &points})
        for (int32_t i = 0; i < list->count; ++i)
            if (list->data[i].colour == recordedColour) list->data[i].colour = fresh;
    // The buffers still hold the old colours; the next Draw makes them anew.
    ReleaseGPUBuffers();
    recordedColour = fresh;
}

void GraphicsRecorder::ReleaseGPUBuffers() {
    for (RecorderList* list : {&triangles, &lines, &points}) {
        if (list->gpu) GR_VertexBuffer_Release(list->gpu.get());
        list->gpu.reset();
    }
}

void GraphicsRecorder::Draw(float x, float y, float z) {
    float world[16], moved[16], t[16];
    GR_GetMatrix(kMatrixWorld, world);
    Matrix_Identity(t);
    t[12] = x, t[13] = y, t[14] = z;
    // The offset is combined with the world matrix already set, not put in its place, so a
    // transform set beforehand still applies.
    Matrix_Multiply(moved, t, world);
    GR_SetMatrix(kMatrixWorld, moved);
    Graphics_InvalidateCullBounds();
    const bool repeat = Graphics_GetTextureRepeat();
    Graphics_SetTextureRepeat(true);
    struct Pass {
        RecorderList* list;
        int32_t type;
    };
    for (const Pass& pass :
         {Pass{&triangles, kPrimTriangleList}, Pass{&lines, kPrimLineList}, Pass{&points, kPrimPointList}}) {
        RecorderList& list = *pass.list;
        if (list.count <= 0) continue;
        if (!list.gpu) {
            auto vb = std::make_unique<GR_VertexBuffer>();
            GR_VertexBuffer_Create(vb.get(), 36, list.count, 0);
            if (vb->buffer.name == 0) continue;  // no device buffer: try again next draw
            GR_VertexBuffer_Upload(vb.get(), list.data.get(), list.count * 36);
            list.gpu = std::move(vb);
        }
        GR_DrawVertexBuffer(pass.type, list.count, 0, 36, texture, list.gpu.get());
    }
    Graphics_SetTextureRepeat(repeat);
    GR_SetMatrix(kMatrixWorld, world);
    Graphics_InvalidateCullBounds();
}

namespace {
void RecordSink(void* context, int32_t kind, int32_t count, const Vertex3D* vertices) {
    static_cast<GraphicsRecorder*>(context)->Record(kind, count, vertices);
}
}  // namespace

// The sink keeps a bare pointer to this recorder, so it must live until Stop. A second Start
// replaces the first.
void GraphicsRecorder::Start() { Primitive_SetSink(RecordSink, this); }
void GraphicsRecorder::Stop() { Primitive_SetSink(nullptr, nullptr); }
