// Bounds-checked little-endian reads of a data image, shared by the readers
// of the sound chunks: a read past the end gives 0 or the empty text.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

struct ChunkImage {
    const uint8_t* base;
    uint32_t size;
    bool Has(uint32_t at, uint32_t n) const { return at <= size && n <= size - at; }
    uint32_t U32(uint32_t at) const {
        if (!Has(at, 4)) return 0;
        uint32_t v = 0;
        std::memcpy(&v, base + at, 4);
        return v;
    }
    float F32(uint32_t at) const {
        const uint32_t bits = U32(at);
        float v = 0;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    // The NUL-terminated text at an offset; empty when it is 0 or unterminated.
    std::string Text(uint32_t at) const {
        if (at == 0 || at >= size) return {};
        const void* end = std::memchr(base + at, 0, size - at);
        if (!end) return {};
        return std::string(reinterpret_cast<const char*>(base + at),
                           static_cast<size_t>(static_cast<const uint8_t*>(end) - (base + at)));
    }
};
