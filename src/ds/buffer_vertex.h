#pragma once
// The buffer built-ins that copy a vertex buffer's content into a binary
// buffer. Vertex buffers belong to graphics, above this library: the
// program installs the host entry that reads them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"

// What the built-ins read of a vertex buffer.
struct VertexBufferView {
    bool frozen = false;
    int32_t vertexCount = 0;
    int32_t vertexSize = 0;  // of its content format; 0 when the format is gone
    bool hasFormat = false;  // it has a content format id
    const uint8_t* data = nullptr;
    int64_t dataSize = 0;  // bytes the block holds
};

// clang-format off
#define DRAVIK_BUFFER_VERTEX_HOST_ENTRIES(ENTRY)             \
    /* False when no vertex buffer has that id. */           \
    ENTRY(find, bool (*)(int32_t id, VertexBufferView* out))
// clang-format on
struct BufferVertexHost {
    DRAVIK_BUFFER_VERTEX_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "BufferVertexHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(BufferVertexHost, DRAVIK_BUFFER_VERTEX_HOST_ENTRIES)
};
BufferVertexHost& Buffer_VertexHost();
