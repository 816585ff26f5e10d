// Sprite fonts: one sprite frame per character, laid out from the frames'
// visible columns (proportional) or the sprite's width, and drawn frame by
// frame with the sprite's own drawing.
#include <algorithm>

#include "platform/colour.h"
#include "resources/font.h"
#include "resources/sprite.h"

namespace {

int16_t ClampShort(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// The visible columns [left, right) of a frame: its page entry's crop when
// the frames lie on texture pages, else the opaque columns of its bitmap,
// else the sprite's bounding box.
void VisibleColumns(const CSprite& s, int32_t frame, int32_t* left, int32_t* right) {
    const auto f = static_cast<size_t>(frame);
    if (s.kind != SPRITE_VECTOR && f < s.entries.size() && s.entries[f].present) {
        *left = s.entries[f].xOffset;
        *right = *left + s.entries[f].cropWidth;
        return;
    }
    if (f < s.bitmaps.size() && s.bitmaps[f].IsValid() && s.bitmaps[f].GetWidth() > 0) {
        const auto b = s.bitmaps[f].GetOpaqueBounds();
        *left = b[0];
        *right = std::max(b[0], b[2] + 1);
        return;
    }
    *left = s.bbox[0];
    *right = std::max(s.bbox[0], s.bbox[2] + 1);
}

}  // namespace

void CFontPW::LoadSprite(int32_t spriteIndex, const char* map, bool proportional, int32_t separation) {
    Clear();
    CSprite* s = Sprite_Data(spriteIndex);
    if (s == nullptr) return;
    sprite = spriteIndex;
    std::vector<uint16_t> chars = UTF16_FromUTF8(map);
    chars.pop_back();  // the terminator
    const bool mapHasSpace = std::find(chars.begin(), chars.end(), uint16_t{32}) != chars.end();
    const int32_t n = std::min(static_cast<int32_t>(chars.size()), std::max(s->frames, 0));
    const int32_t count = mapHasSpace ? n : n + 1;
    glyphs.assign(static_cast<size_t>(count), FontGlyph{});
    int32_t widest = -999;
    for (int32_t i = 0; i < count; ++i) {
        FontGlyph& g = glyphs[static_cast<size_t>(i)];
        g.code = i < n ? chars[static_cast<size_t>(i)] : uint16_t{32};
        g.w = ClampShort(i);
        g.h = ClampShort(s->height);
        if (i < s->frames && proportional) {
            int32_t left = 0, right = 0;
            VisibleColumns(*s, i, &left, &right);
            g.shift = ClampShort(separation + right - left);
            g.offset = ClampShort(-left);
        } else {
            g.shift = ClampShort(separation + s->width);
            g.offset = 0;
        }
        if (i < n) widest = std::max<int32_t>(widest, g.shift);
    }
    // The appended space advances like the widest character; with no other
    // character it keeps the sprite's full advance.
    if (!mapHasSpace && n > 0) glyphs[static_cast<size_t>(n)].shift = ClampShort(widest);
    lineHeight = s->height;
    if (glyphs.empty()) return;  // a map with only a space and no frames
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const FontGlyph& a, const FontGlyph& b) { return a.code < b.code; });
    first = glyphs.front().code;
    last = first + count;
}

void Font_DrawSpriteLine(CFontPW& font, float x, float y, float xAxisX, float xAxisY, const uint16_t* text, float sx,
                         float sy, float angle, uint32_t colour, float alpha) {
    CSprite* s = Sprite_Data(font.sprite);
    if (!text || s == nullptr) return;
    float pen = 0;
    for (; *text; ++text) {
        const FontGlyph* g = font.GetGlyph(*text);
        if (!g) continue;
        if (g->code != 32) {
            const float along = pen + static_cast<float>(g->offset) * sx;
            s->Draw(static_cast<float>(g->w), x + along * xAxisX, y + along * xAxisY, sx, sy, angle, colour, alpha);
        }
        pen += static_cast<float>(g->shift) * sx;
    }
}

void Font_DrawSpriteLineColour(CFontPW& font, float x, float y, float xAxisX, float xAxisY, const uint16_t* text,
                               float sx, float sy, float angle, const uint32_t colours[4], float alpha) {
    CSprite* s = Sprite_Data(font.sprite);
    if (!text || s == nullptr) return;
    // The gradient runs across the measured line: each glyph's corners take
    // the colours at its start and end along it.
    const auto width = static_cast<float>(font.TextWidth(text));
    float pen = 0, run = 0;
    for (; *text; ++text) {
        const FontGlyph* g = font.GetGlyph(*text);
        if (!g) continue;
        const float step = static_cast<float>(g->shift) * font.xScale;
        if (g->code != 32) {
            const float f0 = width != 0 ? run / width : 0, f1 = width != 0 ? (run + step) / width : 0;
            const uint32_t corners[4] = {
                Colour_Merge(colours[0], colours[1], f0), Colour_Merge(colours[0], colours[1], f1),
                Colour_Merge(colours[3], colours[2], f1), Colour_Merge(colours[3], colours[2], f0)};
            const float along = pen + static_cast<float>(g->offset) * sx;
            s->DrawGeneral(g->w, 0, 0, static_cast<float>(s->width), static_cast<float>(s->height), x + along * xAxisX,
                           y + along * xAxisY, sx, sy, angle, corners, alpha);
        }
        pen += static_cast<float>(g->shift) * sx;
        run += step;
    }
}
