// The script's immediate 2D drawing: points, lines, rectangles, triangles,
// ellipses, rounded rectangles, arrows, buttons, health bars and primitives
// built vertex by vertex. Every shape goes straight into the vertex batch,
// untextured ({x, y, z, colour}) or with the white texture ({u, v, colour,
// x, y, z}), so shapes of one kind join one draw.
//
// Colours are 0x00BBGGRR script colours; each shape gives them the draw
// alpha. z is always the current draw depth. The primitive offset (1, 1) is
// added to coordinates as each shape says, so a filled rectangle from
// (0, 0) to (10, 10) covers the pixels (0, 0) to (10, 10) inclusive.
//
// Main thread only.
#pragma once

#include <cstdint>

struct GR_Texture;

// ---- circle precision ---------------------------------------------------------------
// The number of segments of circles, ellipses and corner arcs: a multiple of
// 4 from 4 to 64 (n is clamped, then its two low bits are cleared).
void Draw_SetCirclePrecision(int n);
int Draw_GetCirclePrecision();

// ---- clearing -------------------------------------------------------------------------
// Clears colour (the 0xAABBGGRR word as given), depth 1.0 and stencil 0 of
// the bound targets. Draw_ClearAlpha ors the alpha byte (alpha clamped to
// 0..1, times 255, truncated) into the top byte of a script colour.
void Draw_ClearAlpha(uint32_t colour, double alpha);

// ---- shapes ---------------------------------------------------------------------------
void Draw_Point(float x, float y);
void Draw_PointColour(float x, float y, uint32_t colour);
void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2);
void Draw_LineWidth(float x1, float y1, float x2, float y2, float width);
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2);
void Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                         uint32_t c3, bool outline);
void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          bool outline);
void Draw_Circle(float x, float y, float r, bool outline);
void Draw_CircleColour(float x, float y, float r, uint32_t c1, uint32_t c2, bool outline);
void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, bool outline);
// Centre and edge colours here are whole 0xAABBGGRR words.
void Draw_EllipseARGB(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void Draw_Roundrect(float x1, float y1, float x2, float y2, float rx, float ry, bool outline);
void Draw_RoundrectColour(float x1, float y1, float x2, float y2, float rx, float ry, uint32_t c1, uint32_t c2,
                          bool outline);
void Draw_RoundrectARGB(float x1, float y1, float x2, float y2, float rx, float ry, uint32_t centre, uint32_t edge,
                        bool outline);
void Draw_Button(float x1, float y1, float x2, float y2, bool up);
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder);

// ---- primitives built by script ------------------------------------------------------
inline constexpr int kPrimitiveMaxVertices = 1001;

// Where a texture-page entry lies on its texture: texture uv of the script's
// (u, v) in 0..1 over the entry's crop rectangle.
struct PrimitivePageMap {
    float sourceX = 0, sourceY = 0;
    float cropWidth = 0, cropHeight = 0;
    float textureWidth = 1, textureHeight = 1;
};

// Starts a primitive of kind 1..6 (point list .. triangle fan) drawn with
// the texture (null: none) and, when given, the page entry's mapping of uv.
void Draw_PrimitiveBegin(int32_t kind, GR_Texture* texture, const PrimitivePageMap* page);
// Appends while fewer than 1001 vertices are stored; later ones are dropped.
void Draw_Vertex(float x, float y);
void Draw_VertexColour(float x, float y, uint32_t colour, double alpha);
void Draw_VertexTexture(float x, float y, float u, float v);
void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, double alpha);
// Hands the stored vertices to the batch when they make at least one
// primitive of the kind; the store stays until the next begin.
void Draw_PrimitiveEnd();
int32_t Draw_PrimitiveVertexCount();
