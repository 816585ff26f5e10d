// Text layout: the text state (current font, alignments, the default font),
// cutting a UTF-8 text into lines with newline handling and word wrap, and
// measuring. Drawing the lines is text_draw.h.
//
// A negative separation means the font's line height; a negative width
// means no wrapping. The caller's text is never changed: the older games'
// '#' line breaks are applied to a copy.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CFontPW;

// Lines cut from one text: zero-terminated UTF-16 runs in one buffer.
struct TextLines {
    std::vector<uint16_t> buffer;
    std::vector<uint32_t> starts;  // of each line in buffer
    int Count() const { return static_cast<int>(starts.size()); }
    const uint16_t* Line(int i) const { return buffer.data() + starts[static_cast<size_t>(i)]; }
};

// ---- state -------------------------------------------------------------------------
void GR_Text_SetFont(int index);
int GR_Text_GetFont();
void GR_Text_SetHAlign(int value);
void GR_Text_SetVAlign(int value);
int GR_Text_GetHAlign();
int GR_Text_GetVAlign();
// Font -1, both alignments 0, draw colour black with alpha 1.
void GR_Text_ResetState();
// Game end: drops the default font and resets the state.
void GR_Text_Init();
// The font the next layout uses: the current font, else the default font.
CFontPW* GR_Text_SelectFont();
// The engine's built-in font used when the game selects none (made on first
// use): the monospaced font for version-2 games, else the debug font.
CFontPW* GR_Text_DefaultFont();

// ---- layout -------------------------------------------------------------------------
// Cuts the text into lines, measuring wrap widths with the font's unscaled
// advances.
TextLines GR_Text_SplitLines(const char* text, int32_t width, CFontPW* font);
// The widest line; 0 for no lines.
int32_t GR_Text_Width(const char* text, int32_t width);
// (lines - 1) x separation + the font's line height; 0 for no lines.
int32_t GR_Text_Height(const char* text, int32_t separation, int32_t width);
