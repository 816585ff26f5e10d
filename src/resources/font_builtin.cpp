/*
 * Builds the two built-in fonts from tables and PNG data compiled into the program. Each creator
 * sets the font's fields, copies its glyph table and then decodes its page into a texture the font
 * owns. The caller receives the finished font and owns it.
 */
#include "resources/font_builtin.h"

#include <algorithm>
#include <cstring>

#include "graphics/gr_texture.h"
#include "graphics/image/image_decode.h"
#include "resources/font.h"

namespace {

// Decodes the page into a texture the font owns and points a page covering
// the whole texture at it.
void MakePage(CFontPW& font, const uint8_t* png, size_t size) {
    int32_t width = 0, height = 0;
    const uint8_t* pixels = PNG_Decode(png, size, &width, &height, false);
    if (pixels && width > 0 && height > 0) {
        font.ownTexture = FontTexture_CreateBlank(width, height);
        if (auto* texture = font.ownTexture.get()) std::memcpy(texture->pixels.data(), pixels, texture->pixels.size());
    }
    // The decoded pixels are released only after they were copied into the texture. This runs on a
    // failed decode as well; the font then keeps its glyph metrics but has no page.
    PNG_ReleaseDecoded();
    if (!font.ownTexture) return;
    font.hasPage = true;
    // Entry 0 says there is no data-file record, so CFontPW::Texture uses the pointer. It stays
    // valid as long as ownTexture holds the texture.
    font.page = FontPage{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height), 0, font.ownTexture.get()};
    font.pageWidth = width;
    font.pageHeight = height;
}

// Glyphs are copied in table order without sorting, so the tables must ascend by code for the
// binary search in GetGlyph. With shiftIsWidth a glyph 8 wide advances 8 with offset 0, whatever
// its table entry says.
void TakeGlyphs(CFontPW& font, const BuiltinGlyph* table, size_t count, bool shiftIsWidth) {
    font.glyphs.clear();
    font.lineHeight = 0;
    for (size_t i = 0; i < count; ++i) {
        const BuiltinGlyph& b = table[i];
        FontGlyph g;
        g.code = static_cast<uint16_t>(b.code);
        g.x = b.x;
        g.y = b.y;
        g.w = b.w;
        g.h = b.h;
        g.shift = shiftIsWidth ? b.w : b.shift;
        g.offset = shiftIsWidth ? 0 : b.offset;
        font.glyphs.push_back(g);
        font.lineHeight = std::max<int32_t>(font.lineHeight, g.h);
    }
}

}  // namespace

std::unique_ptr<CFontPW> BuiltinFont_CreateDefault() {
    auto font = std::make_unique<CFontPW>();
    font->name = "DejaVu Sans Mono";
    font->hasName = true;
    font->size = 11.0f;
    font->bold = true;
    font->first = 32;
    font->last = 127;
    font->charset = 1;
    font->antialias = 2;
    TakeGlyphs(*font, kDefaultFontGlyphs, kDefaultFontGlyphCount, false);
    MakePage(*font, kDefaultFontPng, kDefaultFontPngSize);
    return font;
}

std::unique_ptr<CFontPW> BuiltinFont_CreateDebug() {
    auto font = std::make_unique<CFontPW>();
    font->name = "debug";
    font->hasName = true;
    font->size = 10.0f;
    font->first = 32;
    font->last = 136;
    font->antialias = 3;
    font->texelBias = 0.5f;
    TakeGlyphs(*font, kDebugFontGlyphs, kDebugFontGlyphCount, true);
    MakePage(*font, kDebugFontPng, kDebugFontPngSize);
    return font;
}
