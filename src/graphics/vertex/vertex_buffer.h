// Script vertex buffers: vertices written element by element in a script
// vertex format, kept in a CPU block until frozen into a device buffer, and
// drawn with vertex_submit.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/vertex_batch.h"

struct CVertexBuffer {
    std::vector<uint8_t> data;  // capacity = data.size(); empty once frozen
    uint32_t writeOffset = 0;   // checked writers: start of the vertex being written
    int32_t elementCursor = 0;  // fast writers: elements of the current vertex
    int32_t elementsPerVertex = 0;
    uint32_t writtenMask = 0;  // checked writers: bits written of the current vertex
    int32_t vertexCount = 0;
    bool frozen = false;
    int32_t buildingFormat = -1;  // -1 when no vertex_begin is open
    int32_t contentFormat = -1;   // the format of the finished content
    std::unique_ptr<GR_VertexBuffer> gpu;
    uint32_t Capacity() const { return static_cast<uint32_t>(data.size()); }
};

// A new buffer of `size` zero bytes in the first free slot; its id.
int32_t VertexBuffer_Create(uint32_t size);
// The buffer of an id, or null.
CVertexBuffer* VertexBuffer_Get(int32_t id);
// Frees the buffer and its slot; false for an unknown id.
bool VertexBuffer_Delete(int32_t id);
// Releases every frozen buffer's device copy (graphics shut-down).
void VertexBuffers_ReleaseGPU();
// Deletes every buffer (tests and shut-down).
void VertexBuffers_FreeAll();

// Grows the block, keeping its bytes, so that `stride` more bytes fit at
// the write offset: to capacity + capacity / 2 + stride.
void VertexBuffer_Reserve(CVertexBuffer* vb, uint32_t stride);

// The checked write of one element: the first element of the building
// format with that type (and usage, unless usage is 0) not yet written in
// this vertex. The result says what refused it.
enum class VertexWriteResult { kWritten, kFormatInvalid, kNoSuchElement, kAlreadyWritten };
VertexWriteResult VertexBuffer_WriteChecked(CVertexBuffer* vb, int32_t type, int32_t usage, const void* bytes);
// The fast write: appends the element's bytes at the write offset.
void VertexBuffer_WriteFast(CVertexBuffer* vb, const void* bytes, uint32_t size);

// Draws the content (frozen or through the batch); the texture may be null.
enum class VertexSubmitResult { kDrawn, kFormatInvalid, kNotEmulated };
VertexSubmitResult VertexBuffer_Submit(CVertexBuffer* vb, int32_t type, GR_Texture* texture);
// Copies the used bytes into a device buffer and frees the CPU block; false
// (and still unfrozen) when the device buffer cannot be made.
bool VertexBuffer_Freeze(CVertexBuffer* vb);
