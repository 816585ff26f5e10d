// Text drawing: placing the lines of a text by the alignments and drawing
// each line glyph by glyph into the vertex batch, plain, with a four-corner
// gradient, transformed (scaled and rotated), or both.
//
// Colours are 0x00BBGGRR; gradient colours are given for the corners
// top-left, top-right, bottom-right, bottom-left of the whole line, blended
// along the line. Angles are in degrees, counter-clockwise on screen.
// Main thread only.
#pragma once

#include <cstdint>

class CFontPW;

void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width);
void GR_Text_DrawColor(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1, uint32_t c2,
                       uint32_t c3, uint32_t c4, float alpha);
void GR_Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                             float yscale, float angle);
void GR_Text_DrawTransformedColor(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                                  float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                  float alpha);

// One line of UTF-16 text with the font.
void Font_DrawLine(CFontPW& font, float x, float y, const uint16_t* text, uint32_t colour, float alpha);
void Font_DrawLineColour(CFontPW& font, float x, float y, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                         uint32_t c4, float alpha);
// The scales here are the final ones (the font's own already multiplied in).
void Font_DrawLineTransformed(CFontPW& font, float x, float y, const uint16_t* text, float xscale, float yscale,
                              float angle, uint32_t colour, float alpha);
void Font_DrawLineTransformedColour(CFontPW& font, float x, float y, const uint16_t* text, float xscale, float yscale,
                                    float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
