/*
 * Keeps vertex buffers in one table indexed by id and carries their content from element writes to
 * a draw. Checked writes place each element at its format offset, while fast writes append in call
 * order. Freezing moves the bytes to a device buffer that is drawn directly; an unfrozen block is
 * copied into the shared batch instead. Callers set the building format before writing and the
 * content format before drawing or freezing.
 */
#include "graphics/vertex/vertex_buffer.h"

#include <algorithm>
#include <cstring>

#include "graphics/shaders/shader.h"
#include "graphics/vertex/vertex_format.h"

namespace {

// The game's vertex buffers by id. Shut-down empties it: the next run's
// first buffer is 0 again and finds none of this run's.
struct BufferTable {
    std::vector<std::unique_ptr<CVertexBuffer>> buffers;

    void Reset() { *this = BufferTable{}; }
};
BufferTable g_Table;

// Lists can be cut between primitives, so a large one may be drawn in several batches.
bool IsListType(int32_t type) { return type == kPrimPointList || type == kPrimLineList || type == kPrimTriangleList; }

int32_t PrimitiveUnit(int32_t type) { return type == kPrimLineList ? 2 : type == kPrimTriangleList ? 3 : 1; }

}  // namespace

int32_t VertexBuffer_Create(uint32_t size) {
    size_t slot = 0;
    while (slot < g_Table.buffers.size() && g_Table.buffers[slot]) ++slot;
    // The slot equals the old size here, so it is valid after growth: a full table of 32 gives
    // slot 32 and grows to 64.
    if (slot == g_Table.buffers.size())
        g_Table.buffers.resize(g_Table.buffers.empty() ? 32 : g_Table.buffers.size() * 2);
    auto vb = std::make_unique<CVertexBuffer>();
    vb->data.assign(size, 0);
    g_Table.buffers[slot] = std::move(vb);
    return static_cast<int32_t>(slot);
}

CVertexBuffer* VertexBuffer_Get(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= g_Table.buffers.size()) return nullptr;
    return g_Table.buffers[static_cast<size_t>(id)].get();
}

bool VertexBuffer_Delete(int32_t id) {
    CVertexBuffer* vb = VertexBuffer_Get(id);
    if (!vb) return false;
    if (vb->gpu) GR_VertexBuffer_Release(vb->gpu.get());
    g_Table.buffers[static_cast<size_t>(id)].reset();
    return true;
}

void VertexBuffers_ReleaseGPU() {
    for (auto& vb : g_Table.buffers)
        if (vb && vb->gpu) {
            GR_VertexBuffer_Release(vb->gpu.get());
            // The frozen flag stays set and the CPU block is already gone, so the buffer draws
            // nothing from here on.
            vb->gpu.reset();
        }
}

void VertexBuffers_FreeAll() {
    VertexBuffers_ReleaseGPU();
    g_Table.Reset();
}

void VertexBuffer_Reserve(CVertexBuffer* vb, uint32_t stride) {
    const uint64_t capacity = vb->Capacity();
    if (capacity >= static_cast<uint64_t>(vb->writeOffset) + stride) return;
    // For 24 more bytes at offset 32760 of 32768, the block grows to 32768 + 16384 + 24 = 49176.
    // The resize may move it, so pointers into data do not survive this call.
    uint64_t grown = capacity + capacity / 2 + stride;
    grown = std::max<uint64_t>(grown, static_cast<uint64_t>(vb->writeOffset) + stride);
    vb->data.resize(static_cast<size_t>(grown), 0);
}

VertexWriteResult VertexBuffer_WriteChecked(CVertexBuffer* vb, int32_t type, int32_t usage, const void* bytes) {
    const CVertexFormat* f = VertexFormat_Find(vb->buildingFormat);
    if (!f) return VertexWriteResult::kFormatInvalid;
    // Room for the whole vertex is made at its first element; the later ones then land inside it
    // at their format offsets.
    if (vb->writtenMask == 0) VertexBuffer_Reserve(vb, static_cast<uint32_t>(f->byteSize));
    const CVertexElement* target = nullptr;
    bool found = false;
    for (const CVertexElement& e : f->elements) {
        if (e.type != type || (usage != 0 && e.usage != usage)) continue;
        found = true;
        // Matching elements fill in format order: with two of them, the first call takes the first
        // and the next call the second.
        if (!(vb->writtenMask & e.bit)) {
            target = &e;
            break;
        }
    }
    if (!found) return VertexWriteResult::kNoSuchElement;
    if (!target) return VertexWriteResult::kAlreadyWritten;
    vb->writtenMask |= target->bit;
    const uint64_t at = static_cast<uint64_t>(vb->writeOffset) + static_cast<uint32_t>(target->offset);
    const uint32_t size = static_cast<uint32_t>(VertexFormat_TypeSize(type));
    if (at + size <= vb->Capacity()) std::memcpy(&vb->data[static_cast<size_t>(at)], bytes, size);
    if (vb->writtenMask == f->elementMask) {
        // A zero mask means no vertex is half written, which vertex_end relies on.
        vb->writtenMask = 0;
        vb->writeOffset += static_cast<uint32_t>(f->byteSize);
        ++vb->vertexCount;
    }
    return VertexWriteResult::kWritten;
}

void VertexBuffer_WriteFast(CVertexBuffer* vb, const void* bytes, uint32_t size) {
    const CVertexFormat* f = VertexFormat_Find(vb->buildingFormat);
    VertexBuffer_Reserve(vb, std::max(size, f ? static_cast<uint32_t>(f->byteSize) : 0u));
    std::memcpy(&vb->data[vb->writeOffset], bytes, size);
    // The offset moves per element here, not per vertex, so elements must arrive in the format's
    // order.
    vb->writeOffset += size;
    if (++vb->elementCursor >= vb->elementsPerVertex) {
        ++vb->vertexCount;
        vb->elementCursor = 0;
    }
}

VertexSubmitResult VertexBuffer_Submit(CVertexBuffer* vb, int32_t type, GR_Texture* texture) {
    if (vb->frozen && vb->gpu && GR_CanDrawPrimitiveFromBuffer(type)) {
        // Vertices batched earlier must reach the device before this direct draw, or the draw
        // order would change.
        GR_Batch_Flush();
        GR_DrawVertexBuffer(type, vb->vertexCount, 0, vb->contentFormat, texture, vb->gpu.get());
        return VertexSubmitResult::kDrawn;
    }
    const CVertexFormat* f = VertexFormat_Find(vb->contentFormat);
    if (!f) return VertexSubmitResult::kFormatInvalid;
    if (!Shader_Current() && !GR_VertexFormat_CanEmulate(f)) return VertexSubmitResult::kNotEmulated;
    // A frozen buffer that the direct path could not take ends here. kDrawn means no error, not
    // that something was drawn.
    if (vb->frozen || f->byteSize <= 0 || vb->vertexCount <= 0) return VertexSubmitResult::kDrawn;
    const int64_t stride = f->byteSize;
    const int64_t count = vb->vertexCount;
    const int64_t maxVerts = GR_Batch_GetMaxVerts(), maxBytes = GR_Batch_GetBufferBytes();
    // Only the bytes the block holds are copied; a vertex count that the
    // fast writers left ahead of the data draws zeros.
    auto copy = [&](int64_t first, int64_t n) {
        auto* out =
            static_cast<uint8_t*>(GR_Batch_AllocVerts(type, texture, vb->contentFormat, static_cast<int32_t>(n)));
        if (!out) return;
        const int64_t from = first * stride, bytes = n * stride;
        const int64_t have = std::clamp<int64_t>(static_cast<int64_t>(vb->data.size()) - from, 0, bytes);
        if (have > 0) std::memcpy(out, &vb->data[static_cast<size_t>(from)], static_cast<size_t>(have));
        if (have < bytes) std::memset(out + have, 0, static_cast<size_t>(bytes - have));
    };
    if (count * stride < maxBytes && count < maxVerts) {
        copy(0, count);
    } else if (IsListType(type)) {
        const int64_t unit = PrimitiveUnit(type);
        // Rounds down to whole primitives: if 1000 vertices fit, triangles go in chunks of 999, so
        // 2400 vertices are drawn as 999, 999 and 402.
        const int64_t chunk = std::min(maxBytes / stride, maxVerts) / unit * unit;
        if (chunk <= 0) return VertexSubmitResult::kDrawn;
        for (int64_t first = 0; first < count; first += chunk) copy(first, std::min(chunk, count - first));
    }
    // Strips and fans too big for one batch are not drawn.
    return VertexSubmitResult::kDrawn;
}

bool VertexBuffer_Freeze(CVertexBuffer* vb) {
    auto gpu = std::make_unique<GR_VertexBuffer>();
    GR_VertexBuffer_Create(gpu.get(), vb->contentFormat, vb->vertexCount, 0);
    // Nothing in the vertex buffer has changed yet, so after a failure it can still be drawn from
    // its CPU block.
    if (!gpu->buffer.name) return false;
    GR_VertexBuffer_Upload(gpu.get(), vb->data.data(),
                           static_cast<int32_t>(std::min<uint64_t>(vb->writeOffset, vb->data.size())));
    vb->gpu = std::move(gpu);
    vb->frozen = true;
    vb->data.clear();
    vb->data.shrink_to_fit();
    return true;
}
