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

// A matrix from six values (a, b, tx, c, d, ty): (x, y) maps to
// (a x + b y + tx, c x + d y + ty).
struct VectorMatrix {
    float a = 1, b = 0, tx = 0, c = 0, d = 1, ty = 0;
};

struct VectorGradientStop {
    int32_t ratio = 0;  // 0..255, rising
    uint32_t colour = 0;
};

// Fill style types: 1 solid, 2 gradient, 3 bitmap; 0 for a type the block
// names but nothing can draw (parts that use it draw no fill).
struct VectorFillStyle {
    uint32_t type = 0;
    uint32_t colour = 0;     // solid
    uint32_t kind = 0;       // gradient kind or bitmap fill kind
    int32_t pageEntry = -1;  // gradient on a texture page (V >= 8)
    VectorMatrix matrix;     // gradient or bitmap matrix
    std::vector<VectorGradientStop> stops;
    int32_t bitmapId = 0;
    int32_t bitmapItem = -1;  // index of the first earlier item with that id
    int32_t texture = -1;     // gradients off the texture pages: 256 x 1 or 64 x 64
};

// One drawable piece of a subshape. Vertices are (x, y) pairs in twips;
// indices are the low 16 bits of their words and are checked against the
// vertex arrays they index.
struct VectorPart {
    uint32_t w0 = 0;
    int32_t fillStyle = -1, lineStyle = -1;
    std::vector<float> fillVertices, lineVertices, fillFringeOffsets, lineFringeOffsets;
    std::vector<uint16_t> pairs, fillTriangles, lineTriangles, fillFringeEdges, lineFringeEdges;
};

struct VectorSubshape {
    std::vector<VectorFillStyle> fillStyles;
    std::vector<uint32_t> lineStyles;
    std::vector<VectorPart> parts;
};

// Item types: 1 shape, 2 bitmap, 0 any other (never found by id).
struct VectorItem {
    uint32_t type = 0;
    int32_t id = 0;
    uint32_t words[4] = {};  // shapes: kept from the block
    std::vector<VectorSubshape> subshapes;
    uint32_t bitmapKind = 0;
    int32_t width = 0, height = 0;
    int32_t pageEntry = -1;  // V >= 8 bitmaps
    int32_t texture = -1;    // V < 8 bitmaps: the decoded image (-1 when it did not decode)
    int32_t decodedWidth = 0, decodedHeight = 0;
};

struct VectorObject {
    uint32_t draw = 0;
    int32_t item = 0;  // index into the item array
    int32_t depth = 0, clipDepth = 0;
    int32_t multiply[4] = {256, 256, 256, 256};
    int32_t add[4] = {};
    int32_t fringeAdd[4] = {};  // the add terms with component 0 cleared
    float bounds[4] = {};       // pixels
    VectorMatrix matrix;        // translation in twips
};

struct VectorFrame {
    std::vector<VectorObject> objects;
    float bounds[4] = {};  // min x, max x, min y, max y in pixels
};

// Owns the gradient and bitmap textures made while the block was read.
struct VectorSpriteData {
    VectorSpriteData() = default;
    ~VectorSpriteData();
    VectorSpriteData(const VectorSpriteData&) = delete;
    VectorSpriteData& operator=(const VectorSpriteData&) = delete;

    uint32_t version = 4;
    int32_t itemCount = 0;
    int32_t frameCount = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // timeline bounds in pixels
    int32_t maskCount = 0;
    uint32_t timelineWord = 0;
    std::vector<VectorItem> items;
    std::vector<VectorFrame> timeline;
};

// The colour at a ratio (clamped to 0..255) between the stops; 0 without
// stops.
uint32_t VectorGradient_ColourAt(const VectorFillStyle& gradient, int32_t ratio);
// Linear: 256 x 1, radial: 64 x 64 texture of the stops; -1 for other kinds.
int32_t VectorGradient_CreateTexture(const VectorFillStyle& gradient);
// Decodes the image of a bitmap item of a block before version 8 into a
// texture (kind: 0 JPEG after the shared tables, 1 JPEG, 2 JPEG with inflated
// alpha, 3 PNG, 4 GIF, 5 and 8 palette, 6, 7 and 9 32-bit pixels); leaves
// the texture -1 when the data does not decode.
struct VectorBitmapData {
    const uint8_t* data = nullptr;
    uint32_t dataLength = 0;
    const uint8_t* alpha = nullptr;
    uint32_t alphaLength = 0;
    const uint8_t* palette = nullptr;
    uint32_t paletteLength = 0;
    const uint8_t* tables = nullptr;
    uint32_t tablesLength = 0;
};
void VectorBitmap_Decode(VectorItem& item, const VectorBitmapData& in);

// The timeline bounds truncated into a box {left, top, right, bottom}.
void VectorSprite_TimelineBox(const VectorSpriteData& data, int32_t box[4]);
// The first shape or bitmap item with the id, or null.
const VectorItem* VectorSprite_FindItem(const VectorSpriteData& data, int32_t id);
