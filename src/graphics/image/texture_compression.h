// CPU decoding of PVRTC and ETC1 block-compressed texture data, and the helpers of
// the PVR container layout: the header block, Morton (twiddled) order and
// power-of-two tests. Output pixels are 32-bit, four bytes each.
//
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Decodes PVRTC data (64-bit blocks of 4 x 4 pixels, or 8 x 4 pixels in
// two-bit mode, in Morton order over the block grid) of a width x height
// image into width x height pixels, bytes R, G, B, A in memory. The block
// grid is at least 2 x 2 blocks. Block colours are filtered between the
// neighbouring blocks; with `wrap` the neighbours of an edge block are taken
// from the opposite edge, else the edge block stands in for them. Gives the
// compressed bytes read; 0 (and nothing written) when dataSize holds fewer
// blocks than the grid.
size_t PVRTC_DecompressGrid(const uint8_t* data, size_t dataSize, bool twoBitMode, int32_t width, int32_t height,
                            bool wrap, uint8_t* output);
// The same with wrap-around neighbours.
size_t PVRTC_Decompress(const uint8_t* data, size_t dataSize, bool twoBitMode, int32_t width, int32_t height,
                        uint8_t* output);

// Decodes ETC1 data (64-bit blocks of 4 x 4 pixels, row-major block order)
// of a width x height image into width x height pixels. A side below 4 is
// decoded at 4 and the top-left part kept. Channels are clamped, alpha is
// 255, and bytes 0 and 2 of every pixel are exchanged (B, G, R, A in
// memory). Gives the compressed bytes read, half a byte per decoded pixel;
// 0 (and nothing written) when dataSize holds fewer blocks than the image.
size_t ETC1_Decompress(const uint8_t* data, size_t dataSize, const int32_t& width, const int32_t& height,
                       uint8_t* output, int32_t mode);

// A 52-byte header followed by room for the data (zero bytes).
struct PvrBlock {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
};
PvrBlock PVR_CreateHeader(int32_t width, int32_t height, int32_t minWidth, int32_t minHeight, int32_t bitsPerPixel,
                          bool mipMapped);

// Bit i of v to bit 2i, bit i of u to bit 2i + 1 (low 16 bits of each).
void Morton_Interleave(uint32_t* out, uint32_t u, uint32_t v);
// Fills width x height elements of `elementSize` bytes from the source
// repeated as a tile; with the Morton flag both the output order and the
// source index are twiddled.
void PVR_Twiddle(uint8_t* output, int32_t width, int32_t height, const uint8_t* source, int32_t sourceWidth,
                 int32_t sourceHeight, int32_t elementSize, bool morton);
bool IsPowerOfTwo(uint32_t n);
