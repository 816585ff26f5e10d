// A recording of a model's drawing: every primitive finished while the
// recording is active is turned into a list primitive and appended to one of
// three vertex lists (triangles, lines, points). Drawing the recording draws
// at most three vertex buffers, made on its first draw and kept, under one
// translation of the world matrix.
//
// The vertices that took the draw colour carry the recorded colour (bit 0
// clear); Recolour swaps exactly those for a new draw colour, so explicitly
// coloured vertices (bit 0 set) never change.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/d3d/primitive_3d.h"

struct GR_Texture;
struct GR_VertexBuffer;

// A growable array of vertices and the device buffer made from it.
struct RecorderList {
    std::unique_ptr<Vertex3D[]> data;
    std::unique_ptr<GR_VertexBuffer> gpu;  // null until first drawn
    int32_t count = 0;
    int32_t capacity = 0;

    RecorderList();
    ~RecorderList();
    RecorderList(const RecorderList&) = delete;
    RecorderList& operator=(const RecorderList&) = delete;
};

// Makes room for n more vertices and counts them; gives the first new slot
// (null for n <= 0). Capacity starts at n and doubles until it fits.
Vertex3D* GraphicsRecorder_Reserve(RecorderList& list, int32_t n);

class GraphicsRecorder {
  public:
    GraphicsRecorder() = default;
    ~GraphicsRecorder();
    GraphicsRecorder(const GraphicsRecorder&) = delete;
    GraphicsRecorder& operator=(const GraphicsRecorder&) = delete;

    // Appends one primitive converted to a list; strips and fans keep the
    // facing of every triangle. Too few vertices for one element add nothing.
    void Record(int32_t kind, int32_t count, const Vertex3D* v);
    void Recolour(uint32_t drawColour);
    // Draws the lists translated by (x, y, z) with the recording's texture.
    void Draw(float x, float y, float z);
    void ReleaseGPUBuffers();

    // Makes this the recording every finished primitive goes to, until Stop.
    void Start();
    static void Stop();

    uint32_t recordedColour = 0xFFFFFFFEu;
    int64_t textureArgument = -1;
    GR_Texture* texture = nullptr;  // compared by identity only
    RecorderList triangles, lines, points;
};
