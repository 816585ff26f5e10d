// Script vertex formats: ordered element lists that vertex buffers are
// written and drawn in. Ids carry bit 24 (kCustomFormatBit) and come from a
// counter that never repeats within a run; the built-in layouts 16, 24 and
// 36 are not records and are never found here.
//
// Element types: 1 float1, 2 float2, 3 float3, 4 float4 (4 bytes per
// component), 5 colour (0xAABBGGRR), 6 ubyte4; any other type counts 0
// bytes. Usages are the shared usage codes (1 position, 2 colour, 3 normal,
// 4 texture coordinate, ... 14 sample).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int32_t kCustomFormatBit = 0x1000000;

enum VertexElementType : int32_t {
    kVertexFloat1 = 1,
    kVertexFloat2 = 2,
    kVertexFloat3 = 3,
    kVertexFloat4 = 4,
    kVertexColour = 5,
    kVertexUByte4 = 6,
};

enum VertexUsage : int32_t {
    kUsagePosition = 1,
    kUsageColour = 2,
    kUsageNormal = 3,
    kUsageTexCoord = 4,
    kUsageBlendWeight = 5,
    kUsageBlendIndices = 6,
};

struct CVertexElement {
    int32_t offset = 0;
    int32_t type = 0;
    int32_t usage = 0;
    uint32_t bit = 0;
    int32_t semanticIndex = 0;  // earlier elements of the same usage
};

struct CVertexFormat {
    int32_t id = 0;
    std::vector<CVertexElement> elements;
    uint32_t elementMask = 0;  // OR of the element bits
    int32_t byteSize = 0;      // the stride
    uint32_t usageMask = 0;    // bit (1 << usage) per usage present
    int32_t ElementCount() const { return static_cast<int32_t>(elements.size()); }
};

// Bytes of one element of a type (0 for an unknown type).
int32_t VertexFormat_TypeSize(int32_t type);

// The format of an id, or null (the built-in ids give null).
CVertexFormat* VertexFormat_Find(int32_t id);
void VertexFormat_AddElement(CVertexFormat* format, int32_t type, int32_t usage, uint32_t bit);
// Frees every format (flushes the batch first).
void VertexFormats_FreeAll();
// Whether the default programs can draw the format: it has position and colour.
bool GR_VertexFormat_CanEmulate(const CVertexFormat* format);

// ---- the build state of the vertex_format_* built-ins ----------------------------
// Each returns false when the call is refused; `message` then holds the text.
bool VertexFormat_Begin();
// Adds an element by name (refused without a format under construction or
// after 32 named elements).
enum class VertexAddResult { kAdded, kNotStarted, kTooMany };
VertexAddResult VertexFormat_AddNamed(int32_t type, int32_t usage);
// Adds an element of any type 1..6 and usage 1..14 (5 and 6 become 4);
// refused outside begin/end. Past 32 elements the bit is 0.
bool VertexFormat_AddCustom(int32_t type, int32_t usage);
// The new format's id, or -1 when none was started.
int32_t VertexFormat_End();
// Removes a format; an unknown id does nothing.
void VertexFormat_Delete(uint32_t id);
