// The engine's two built-in fonts, used when a game selects no font: a
// monospaced bold font for version-2 games and the smaller debug font for
// older ones. Each owns its glyph page texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CFontPW;

// One glyph of a built-in font's table: code, rectangle on the page, advance
// and offset.
struct BuiltinGlyph {
    int16_t code, x, y, w, h, shift, offset;
};

std::unique_ptr<CFontPW> BuiltinFont_CreateDefault();
std::unique_ptr<CFontPW> BuiltinFont_CreateDebug();

// The generated data (font_builtin_data.cpp).
extern const uint8_t kDefaultFontPng[];
extern const size_t kDefaultFontPngSize;
extern const BuiltinGlyph kDefaultFontGlyphs[];
extern const size_t kDefaultFontGlyphCount;
extern const uint8_t kDebugFontPng[];
extern const size_t kDebugFontPngSize;
extern const BuiltinGlyph kDebugFontGlyphs[];
extern const size_t kDebugFontGlyphCount;
