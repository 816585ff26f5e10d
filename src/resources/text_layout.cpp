/*
 * Holds the text state and turns a UTF-8 string into measured lines. GR_Text_SplitLines decodes a
 * copy into one buffer of 16-bit units, then SplitPlain or SplitWrapped records line starts and
 * writes zeros over the breaks in that same buffer. Width and height go through the same split
 * with the selected font, so measuring and drawing see the same lines.
 */
#include "resources/text_layout.h"

#include <algorithm>
#include <memory>
#include <string>

#include "graphics/graphics.h"
#include "platform/memory_stream.h"
#include "resources/font.h"
#include "resources/font_builtin.h"
#include "resources/game_header.h"
#include "vm/builtins/utf8.h"

namespace {

// Stands for no wrapping; a caller's width of exactly this value is treated the same way.
constexpr int32_t kNoWrap = 10000000;
constexpr uint16_t kLF = 10, kCR = 13, kSpace = 32;

// The text state of draw_text: the font set (-1: the default font), the
// alignments and the built-in default font, made on first use.
// GR_Text_Init() at start-up and shut-down leaves the state of process start.
struct TextState {
    int font = -1;
    int hAlign = 0;
    int vAlign = 0;
    std::unique_ptr<CFontPW> defaultFont;
};
TextState g_Text;

// Unknown alignments become 0, so the drawing code only has to tell 0, 1 and 2 apart.
int Alignment(int value) { return value == 0 || value == 1 || value == 2 ? value : 0; }

// Ends the line by overwriting the unit at e, normally a break or a space. When e is the text's
// length it hits the extra zero the caller appended, so that element must exist.
void AddLine(TextLines& out, std::vector<uint16_t>& buf, uint32_t s, uint32_t e) {
    buf[e] = 0;
    out.starts.push_back(s);
}

void SplitPlain(TextLines& out, std::vector<uint16_t>& buf, uint32_t n) {
    uint32_t s = 0;
    uint16_t previous = 0;  // the break that ended the previous line
    while (s < n) {
        // CR LF and LF CR count as one break. The first half has already been overwritten by
        // AddLine, which is why it is remembered in previous. Two equal breaks are no pair, so
        // "a", LF, LF, "b" gives an empty line in between.
        if ((previous == kLF && buf[s] == kCR) || (previous == kCR && buf[s] == kLF)) {
            previous = 0;  // the second half of a pair makes no line
            ++s;
            continue;
        }
        uint32_t e = s;
        while (e < n && buf[e] != kCR && buf[e] != kLF) ++e;
        previous = e < n ? buf[e] : 0;
        AddLine(out, buf, s, e);
        s = e + 1;
    }
}

// Wraps at spaces, and breaks at LF only; a CR is measured like any other character.
void SplitWrapped(TextLines& out, std::vector<uint16_t>& buf, uint32_t n, int32_t wrap, CFontPW* font) {
    uint32_t s = 0;
    while (s < n) {
        uint32_t p = s;
        while (p < n && buf[p] == kSpace) ++p;  // leading spaces count no width
        int64_t sum = 0;
        while (p < n && sum < wrap && buf[p] != kLF) {
            sum += font ? font->GetCharShift(buf[p]) : 0;
            ++p;
        }
        // A line that fits exactly keeps its last character. With width 25 and advances of 10 the
        // sum reaches 30 after three characters, and p steps back to 2.
        if (sum > wrap) --p;  // the character that overflowed starts the next line
        uint32_t e;
        if (p < n && buf[p] == kLF) {
            e = p;
        } else if (p == s) {
            // Lines already added stay; the rest of the text yields none.
            return;  // the first character alone is wider than the width
        } else if (p >= n || buf[p] == kSpace) {
            e = p;
            while (e > s && buf[e - 1] == kSpace) --e;
        } else {
            // The width ran out inside a word, so the search goes back to the space before it. "ab
            // cd" with advances of 10 and width 40 stops at the d, goes back to index 2 and gives
            // "ab", then "cd".
            uint32_t q = p - 1;
            while (q > s && buf[q] != kSpace) --q;
            if (q > s && buf[q] == kSpace) {
                e = q;
                while (e > s && buf[e - 1] == kSpace) --e;
            } else {
                // One word wider than the width: it stays whole.
                e = p;
                while (e < n && buf[e] != kSpace && buf[e] != kLF) ++e;
            }
        }
        // Empty stretches make no line here, so repeated LFs collapse, unlike in SplitPlain.
        if (e == s) {
            ++s;
            continue;
        }
        AddLine(out, buf, s, e);
        s = e + 1;
    }
}

}  // namespace

void GR_Text_SetFont(int index) {
    if (Font_Exists(index)) {
        g_Text.font = index;
        return;
    }
    GR_Text_DefaultFont();
    g_Text.font = -1;
}

int GR_Text_GetFont() { return g_Text.font; }
void GR_Text_SetHAlign(int value) { g_Text.hAlign = Alignment(value); }
void GR_Text_SetVAlign(int value) { g_Text.vAlign = Alignment(value); }
int GR_Text_GetHAlign() { return g_Text.hAlign; }
int GR_Text_GetVAlign() { return g_Text.vAlign; }

void GR_Text_ResetState() {
    g_Text.font = -1;
    g_Text.hAlign = g_Text.vAlign = 0;
    Draw_SetAlpha(1.0);
    Draw_SetColour(0);
}

void GR_Text_Init() {
    // Pointers handed out by GR_Text_DefaultFont are invalid after this.
    g_Text.defaultFont.reset();
    GR_Text_ResetState();
}

CFontPW* GR_Text_DefaultFont() {
    // The header is consulted only when the font is made; the choice then holds until
    // GR_Text_Init.
    if (!g_Text.defaultFont)
        g_Text.defaultFont = Header().version2 ? BuiltinFont_CreateDefault() : BuiltinFont_CreateDebug();
    return g_Text.defaultFont.get();
}

CFontPW* GR_Text_SelectFont() {
    // When the set index has no font data the default serves, but the index itself stays set.
    if (CFontPW* font = Font_Data(g_Text.font)) return font;
    return GR_Text_DefaultFont();
}

TextLines GR_Text_SplitLines(const char* text, int32_t width, CFontPW* font) {
    TextLines out;
    if (!text) return out;
    // Zero is a real width and goes to the wrapping path.
    const int32_t wrap = width >= 0 ? width : kNoWrap;
    std::string copy(text);
    Text_HashNewlines(copy.data(), Header().version2);
    const char* p = copy.c_str();
    while (*p) out.buffer.push_back(UTF8_GetCharAdvance(&p));
    const auto n = static_cast<uint32_t>(out.buffer.size());
    out.buffer.push_back(0);
    if (n == 0) return out;
    if (wrap == kNoWrap)
        SplitPlain(out, out.buffer, n);
    else
        SplitWrapped(out, out.buffer, n, wrap, font);
    return out;
}

int32_t GR_Text_Width(const char* text, int32_t width) {
    CFontPW* font = GR_Text_SelectFont();
    const TextLines lines = GR_Text_SplitLines(text, width, font);
    int32_t widest = 0;
    if (font)
        for (int i = 0; i < lines.Count(); ++i) widest = std::max(widest, font->TextWidth(lines.Line(i)));
    return widest;
}

// Three lines with separation 20 and a line height of 16 give 2 x 20 + 16 = 56.
int32_t GR_Text_Height(const char* text, int32_t separation, int32_t width) {
    CFontPW* font = GR_Text_SelectFont();
    const TextLines lines = GR_Text_SplitLines(text, width, font);
    if (lines.Count() == 0 || !font) return 0;
    const int32_t lineHeight = font->TextHeight();
    const int32_t step = separation < 0 ? lineHeight : separation;
    return (lines.Count() - 1) * step + lineHeight;
}
