// Vector sprite data: the block inside SPRT records of kind 1 and the whole
// content of ".kxs" files.
//
// Block (little-endian words; lengths in twentieths of a pixel):
//   L (bit 31 set: version word V follows, tables length L & 0x7FFFFFFF;
//   clear: V = 4, tables length L), [V], JPEG tables padded to 4 bytes,
//   u32 item count, items, timeline.
//   Item: u32 type, i32 id; type 1 shape: 4 words, u32 subshape count, then
//   subshapes {u32 fill styles F, line styles Q, parts P; F fill styles; Q
//   colours; P parts}; type 2 bitmap: u32 kind, width, height, then V >= 8:
//   i32 page-entry index, V < 8: u32 data, alpha and palette lengths and
//   those bytes padded to 4.
//   Fill style: u32 type; 1 colour; 2 kind, (V >= 8: i32 entry), 9 f32,
//   u32 stops K, K x 2 words; 3 kind, i32 bitmap id, 9 f32.
//   Part: w0, fill style, line style, NV, NP, NT, NLV, NLT, (V >= 5: NFE,
//   NFO), (V >= 6: NLE, NLO), then NV x 2, NP x 2, NT x 3, NLV x 2, NLT x 3,
//   NFE x 2, NFO x 2, NLE x 2, NLO x 2 words.
//   Timeline: u32, u32 frames FC, 4 f32 bounds (min x, max x, min y, max y),
//   u32 masks M, u32 mask width, u32 mask height, FC frames {u32 objects O,
//   4 f32 bounds, O x 25 words}, M masks {u32 length, run-length bytes
//   padded to 4}.
// Every count is checked against the region the block lies in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VectorSpriteData {
    uint32_t version = 4;
    int32_t itemCount = 0;
    int32_t frameCount = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // timeline bounds in pixels
    int32_t maskCount = 0;
};

// The timeline bounds truncated into a box {left, top, right, bottom}.
void VectorSprite_TimelineBox(const VectorSpriteData& data, int32_t box[4]);
