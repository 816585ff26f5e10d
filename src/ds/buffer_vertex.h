#pragma once
// The buffer built-ins that copy a vertex buffer's content into a binary
// buffer. Vertex buffers belong to graphics, above this library: the
// program installs the host entry that reads them.
#include <cstdint>
#include <string>
#include <vector>

// What the built-ins read of a vertex buffer.
struct VertexBufferView {
    bool frozen = false;
    int32_t vertexCount = 0;
    int32_t vertexSize = 0;  // of its content format; 0 when the format is gone
    bool hasFormat = false;  // it has a content format id
    const uint8_t* data = nullptr;
    int64_t dataSize = 0;  // bytes the block holds
};

struct BufferVertexHost {
    // False when no vertex buffer has that id.
    bool (*find)(int32_t id, VertexBufferView* out) = nullptr;
    // Appends "BufferVertexHost.<entry>" for every null entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
BufferVertexHost& Buffer_VertexHost();
