#pragma once
// Surface pixels to and from buffers (RGBA, 4 bytes per pixel, rows top to
// bottom). Surfaces belong to graphics, above this library: the program
// installs the host entries that reach them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"

// clang-format off
#define DRAVIK_BUFFER_SURFACE_HOST_ENTRIES(ENTRY)                                                  \
    /* The surface's size; false when the surface does not exist. */                               \
    ENTRY(size, bool (*)(int32_t id, int32_t* width, int32_t* height))                             \
    /* Every pixel of the surface, width x height x 4 bytes; empty on failure. */                  \
    ENTRY(readPixels, std::vector<uint8_t> (*)(int32_t id))                                        \
    /* Writes width x height pixels into the surface at (0, 0). */                                 \
    ENTRY(writePixels, void (*)(int32_t id, const uint8_t* pixels, int32_t width, int32_t height))
// clang-format on
struct BufferSurfaceHost {
    DRAVIK_BUFFER_SURFACE_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "BufferSurfaceHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(BufferSurfaceHost, DRAVIK_BUFFER_SURFACE_HOST_ENTRIES)
};
BufferSurfaceHost& Buffer_SurfaceHost();

// Whether rows of width x 4 bytes, `height` of them, starting at `offset`
// and `rowGap` bytes apart (beyond the row itself), lie wholly inside a
// buffer of `bufferSize` bytes. Negative offsets and gaps never fit.
bool Buffer_SurfaceRowsFit(int64_t bufferSize, int64_t offset, int64_t width, int64_t height, int64_t rowGap);
