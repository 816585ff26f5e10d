/*
 * Builds and serves font objects held by pointer: a font is read from a stream or a TrueType file,
 * or copied from another font, then drawn and measured through thin wrappers that accept null.
 * Reading a stream yields glyph metrics and one coverage byte per pixel but no texture;
 * Font_CreateTexture must run afterwards to turn that coverage into a texture the font owns. The
 * coverage stays in the font, so its texture can be freed and made again. A copy shares no texture
 * with its source: it reopens the TrueType face, rebuilds from coverage, or keeps just the
 * data-file page entry.
 */
#include "resources/font_handle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "graphics/gr_texture.h"
#include "platform/memory_stream.h"
#include "resources/font.h"
#include "resources/text_draw.h"

namespace {

// The two accepted stream versions differ here only in the coverage block: 540 holds it deflated,
// 800 holds it as plain bytes.
constexpr int32_t kStreamVersionCompressed = 540;
constexpr int32_t kStreamVersionPlain = 800;
constexpr int kStreamGlyphs = 256;
// The largest alpha map a stream may describe (one texture's worth).
constexpr int64_t kMaxAlphaMapSide = 16384;

// Clamps instead of cutting off high bits, so 40000 becomes 32767 where a bare cast would wrap to
// -25536.
int16_t Short(int32_t v) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The coverage bytes of the stream's last block, or false when they are cut
// short or do not inflate.
bool ReadCoverage(CStream& stream, int32_t version, size_t count, std::vector<uint8_t>* out) {
    CStream block;
    if (version == kStreamVersionCompressed) {
        const auto length = static_cast<uint32_t>(stream.ReadInteger());
        const int64_t rest = stream.GetSize() - stream.Position();
        // A length of 0 means the block runs to the end of the stream. A length past the end is
        // cut to what is left, so 500 with 300 bytes remaining takes 300, and the inflated size is
        // what decides success.
        const int64_t take = length == 0 ? rest : std::min<int64_t>(length, rest);
        if (take <= 0) return false;
        CStream input;
        input.CopyFrom(stream, take, true);
        input.SetPosition(0);
        if (ZDecompressStreamData(input, block) != 0) return false;
    } else {
        const auto length = static_cast<uint32_t>(stream.ReadInteger());
        // The plain block gets no such leniency: it must cover every pixel and be wholly present.
        if (length < count || stream.GetSize() - stream.Position() < static_cast<int64_t>(length)) return false;
        block.CopyFrom(stream, length, false);
    }
    // Bytes written are those before the position.
    if (block.Position() < static_cast<int64_t>(count)) return false;
    // Bytes beyond the pixel count are ignored.
    out->assign(block.GetData(), block.GetData() + count);
    return true;
}

}  // namespace

void TFont::Assign(const IKXFont& other) {
    value_ = other.GetValue();
    name_ = other.GetName();
    size_ = other.GetSize();
    style_ = other.GetStyle();
}

// Drops the fraction, so 12.7 gives 12. NaN and infinities give 0, and the clamp keeps the value
// inside int32_t, since converting an out-of-range float is undefined.
int32_t TFont::Height() const {
    if (!std::isfinite(size_)) return 0;
    return static_cast<int32_t>(std::clamp(size_, -2.0e9f, 2.0e9f));
}

std::unique_ptr<TFont> Font_MakeGDIFont(const CFontPW& font) {
    auto gdi = std::make_unique<TFont>();
    gdi->SetName(font.name.c_str());
    gdi->SetSize(font.size);
    gdi->SetStyle(0);
    if (font.bold) gdi->SetStyle(gdi->GetStyle() | kFontStyleBold);
    if (font.italic) gdi->SetStyle(gdi->GetStyle() | kFontStyleItalic);
    return gdi;
}

// Expects the stream to stand at the version word. An unknown version returns before Clear,
// leaving the font as it was; a later failure leaves it cleared.
bool Font_LoadFromStream(CFontPW& font, CStream& stream) {
    const int32_t version = stream.ReadInteger();
    if (version != kStreamVersionCompressed && version != kStreamVersionPlain) return false;
    font.Clear();
    const std::optional<std::string> name = stream.ReadString();
    font.name = name.value_or("");
    font.hasName = name.has_value();
    font.size = static_cast<float>(stream.ReadInteger());
    font.bold = stream.ReadBoolean();
    font.italic = stream.ReadBoolean();
    const auto firstWord = static_cast<uint32_t>(stream.ReadInteger());
    // Three values share this word: first character in the low 16 bits, charset in the next 8,
    // antialias plus one in the top 8. 0x03010020 gives first 32, charset 1 and antialias 2. A
    // zero charset or antialias byte means not given, and the field keeps its value from Clear.
    if ((firstWord >> 16 & 0xFF) != 0) font.charset = static_cast<int32_t>(firstWord >> 16 & 0xFF);
    if ((firstWord >> 24) != 0) font.antialias = static_cast<int32_t>(firstWord >> 24) - 1;
    font.first = static_cast<int32_t>(firstWord & 0xFFFF);
    font.last = stream.ReadInteger();
    font.glyphs.assign(kStreamGlyphs, FontGlyph{});
    int32_t tallest = 0;
    for (int i = 0; i < kStreamGlyphs; ++i) {
        FontGlyph& g = font.glyphs[static_cast<size_t>(i)];
        // The stream stores no codes: a record's position is its code, so the glyphs are already
        // in ascending order.
        g.code = static_cast<uint16_t>(i);
        g.x = Short(stream.ReadInteger());
        g.y = Short(stream.ReadInteger());
        g.w = Short(stream.ReadInteger());
        g.h = Short(stream.ReadInteger());
        g.shift = Short(stream.ReadInteger());
        g.offset = Short(stream.ReadInteger());
        tallest = std::max<int32_t>(tallest, g.h);
    }
    font.lineHeight = tallest;
    const int32_t w = stream.ReadInteger(), h = stream.ReadInteger();
    // Checked before the sides are multiplied, which limits the coverage to 16384 x 16384 bytes. A
    // side of 0 passes, and the font then loads without coverage.
    if (w < 0 || h < 0 || w > kMaxAlphaMapSide || h > kMaxAlphaMapSide) {
        font.Clear();
        return false;
    }
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (count > 0 && !ReadCoverage(stream, version, count, &font.alphaMap)) {
        font.Clear();
        return false;
    }
    font.pageWidth = w;
    font.pageHeight = h;
    return true;
}

// Does nothing unless there is coverage for the full page. These checks come before the old
// texture is freed, so a refused call keeps it.
void Font_CreateTexture(CFontPW& font) {
    if (font.IsSpriteFont() || font.alphaMap.empty() || font.pageWidth <= 0 || font.pageHeight <= 0 ||
        font.alphaMap.size() < static_cast<size_t>(font.pageWidth) * static_cast<size_t>(font.pageHeight))
        return;
    Font_FreeTexture(font);
    font.ownTexture = FontTexture_CreateBlank(font.pageWidth, font.pageHeight);
    if (!font.ownTexture) return;
    std::vector<uint8_t>& px = font.ownTexture->pixels;
    // Each pixel becomes white with its coverage as alpha: byte 5 of the map lands in px[23], and
    // px[20] to px[22] are 0xFF.
    for (size_t i = 0; i < font.alphaMap.size() && i * 4 + 3 < px.size(); ++i) {
        px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = 0xFF;
        px[i * 4 + 3] = font.alphaMap[i];
    }
    font.hasPage = true;
    // The page spans the whole texture. Its entry of 0 marks it as not coming from the data file,
    // which Font_CopyFrom tests.
    font.page = FontPage{
        0, 0, static_cast<int16_t>(font.pageWidth), static_cast<int16_t>(font.pageHeight), 0, font.ownTexture.get()};
}

void Font_FreeTexture(CFontPW& font) {
    if (!font.ownTexture) return;
    // The page only borrows the texture pointer, so it is dropped while the texture still exists
    // to compare with. A page on another texture is left alone.
    if (font.page.texture == font.ownTexture.get()) {
        font.page = FontPage{};
        font.hasPage = false;
    }
    font.ownTexture.reset();
}

// A null source just clears the font. The two must be different objects, because the destination
// is cleared before the source is read.
void Font_CopyFrom(CFontPW& font, const CFontPW* source) {
    font.Clear();
    if (!source) return;
    font.name = source->name;
    font.hasName = source->hasName;
    font.size = source->size;
    font.yOffset = source->yOffset;
    font.bold = source->bold;
    font.italic = source->italic;
    font.first = source->first;
    font.last = source->last;
    font.sprite = source->sprite;
    font.charset = source->charset;
    font.antialias = source->antialias;
    font.lineHeight = source->lineHeight;
    // Size, first and last must already be set here, since OpenTrueType derives the character
    // height and the number of cache cells from them.
    if (source->cache) {
        // A TrueType font draws from a glyph cache of its own: the copy
        // opens the face again from its own copy of the file, so its glyphs
        // are rendered on demand like the source's.
        font.OpenTrueType(source->fileData);
        return;
    }
    font.glyphs = source->glyphs;
    if (source->IsSpriteFont()) return;
    font.pageWidth = source->pageWidth;
    font.pageHeight = source->pageHeight;
    font.alphaMap = source->alphaMap;
    if (!font.alphaMap.empty()) {
        // A nameless copy keeps its coverage but has no texture until Font_CreateTexture is
        // called.
        if (!font.name.empty()) Font_CreateTexture(font);
    } else if (source->hasPage && source->page.entry != 0) {
        // A data-file font: its page stays in the data file for the run.
        font.hasPage = true;
        font.page = source->page;
        font.page.texture = nullptr;
    }
}

// ---- handle functions ------------------------------------------------------------------

std::unique_ptr<CFontPW> FontHandle_Create() { return std::make_unique<CFontPW>(); }

// Only exactly 1 turns bold or italic on. The result is never null: if the file can't be found or
// opened, the font comes back without glyphs.
std::unique_ptr<CFontPW> FontHandle_CreateTrueType(const char* fileName, float size, int32_t bold, int32_t italic,
                                                   int32_t first, int32_t last) {
    auto font = std::make_unique<CFontPW>();
    font->LoadTrueType(fileName, size, bold == 1, italic == 1, first, last);
    return font;
}

// Unlike Font_CopyFrom, a null source leaves the destination untouched.
void FontHandle_Copy(CFontPW* destination, const CFontPW* source) {
    if (destination && source) Font_CopyFrom(*destination, source);
}

// Also nulls the caller's pointer, so a second call has no effect.
void FontHandle_Delete(std::unique_ptr<CFontPW>& font) { font.reset(); }

void FontHandle_FreeTexture(CFontPW* font) {
    if (font) Font_FreeTexture(*font);
}

void FontHandle_MakeTexture(CFontPW* font) {
    if (font) Font_CreateTexture(*font);
}

bool FontHandle_Load(CFontPW* font, CStream* stream) { return font && stream && Font_LoadFromStream(*font, *stream); }

void FontHandle_Draw(CFontPW* font, float x, float y, const uint16_t* text, uint32_t colour, float alpha) {
    if (font && text) Font_DrawLine(*font, x, y, text, colour, alpha);
}

void FontHandle_DrawColour(CFontPW* font, float x, float y, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                           uint32_t c4, float alpha) {
    if (font && text) Font_DrawLineColour(*font, x, y, text, c1, c2, c3, c4, alpha);
}

void FontHandle_DrawTransformed(CFontPW* font, float x, float y, const uint16_t* text, float xscale, float yscale,
                                float angle, uint32_t colour, float alpha) {
    if (font && text) Font_DrawLineTransformed(*font, x, y, text, xscale, yscale, angle, colour, alpha);
}

void FontHandle_DrawTransformedColour(CFontPW* font, float x, float y, const uint16_t* text, float xscale, float yscale,
                                      float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    if (font && text) Font_DrawLineTransformedColour(*font, x, y, text, xscale, yscale, angle, c1, c2, c3, c4, alpha);
}

// For a null font these getters answer with neutral values: false, 0 or an empty string.
bool FontHandle_Bold(const CFontPW* font) { return font && font->bold; }
bool FontHandle_Italic(const CFontPW* font) { return font && font->italic; }
int32_t FontHandle_First(const CFontPW* font) { return font ? font->first : 0; }
int32_t FontHandle_Last(const CFontPW* font) { return font ? font->last : 0; }
// The pointer belongs to the font's own string and is good only until the name changes or the font
// is deleted.
const char* FontHandle_Name(const CFontPW* font) { return font ? font->name.c_str() : ""; }
float FontHandle_Size(const CFontPW* font) { return font ? font->size : 0.0f; }
int32_t FontHandle_TextHeight(const CFontPW* font) { return font ? font->TextHeight() : 0; }
int32_t FontHandle_TextWidth(CFontPW* font, const uint16_t* text) { return font && text ? font->TextWidth(text) : 0; }
