// 3D geometry for the vertex batch: the one primitive under construction
// (begun, filled vertex by vertex, ended) and the six ready-made shapes made
// of such primitives. Every vertex is a 36-byte Vertex3D; a finished
// primitive goes to the batch, or to the active recording while a model is
// being recorded (recorder.h).
//
// Colour marker: bit 0 of a vertex's colour word says where the colour came
// from. An explicit colour is stored with bit 0 set; a vertex that takes the
// draw colour stores the draw colour (with the draw alpha) with bit 0
// cleared, so a recording can re-colour exactly those vertices later.
//
// A primitive of any length needs no allocation: the fixed store is sent in
// parts, and strips and fans carry their last one or two vertices over.
//
// Main thread only.
#pragma once

#include <cstdint>

struct Vertex3D {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;  // 0xAABBGGRR
    float u, v;
};
static_assert(sizeof(Vertex3D) == 36, "Vertex3D is the 36-byte vertex format");

inline constexpr int32_t kPrimitive3DCapacity = 1000;

// The explicit colour word: the script colour with bit 0 forced to 1 and the
// alpha (clamped to 0..1, times 255, truncated) in the top byte.
uint32_t Primitive_ExplicitColour(uint32_t colour, float alpha);
// The current draw colour word with its alpha and bit 0 cleared.
uint32_t Primitive_DrawColourWord();

// Texture is -1 (none), a texture id or a texture-page entry handle; any
// other value draws untextured.
void Primitive_Begin(int32_t kind, int64_t texture);
void Primitive_Vertex(float x, float y, float z);
void Primitive_VertexColour(float x, float y, float z, uint32_t colour, float alpha);
void Primitive_VertexTexture(float x, float y, float z, float u, float v);
void Primitive_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha);
void Primitive_VertexNormal(float x, float y, float z, float nx, float ny, float nz);
void Primitive_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                                  float alpha);
void Primitive_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v);
void Primitive_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                         uint32_t colour, float alpha);
// Sends the stored vertices (kinds 1..6 only). The store stays until the
// next begin, so a second end sends them again.
void Primitive_End();

// Shapes: (x1, y1, z1) and (x2, y2, z2) are opposite corners of the box.
// Every vertex takes the draw colour; texture repeat is on while they draw.
void Shape_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat);
// Closed counts only when it is exactly 1; steps are clamped to 3..128.
void Shape_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                        float vrepeat, int32_t closed, int32_t steps);
void Shape_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                    float vrepeat, int32_t closed, int32_t steps);
void Shape_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                         float vrepeat, int32_t steps);
void Shape_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                    float vrepeat);
void Shape_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat);

// Where finished primitives go instead of the batch (the recorder installs
// it while it records; null sends them to the batch). Tests install their
// own to see what a shape produces.
using PrimitiveSink = void (*)(void* context, int32_t kind, int32_t count, const Vertex3D* vertices);
void Primitive_SetSink(PrimitiveSink sink, void* context);
// No primitive begun and no sink, as at process start.
void Primitive_Reset();
