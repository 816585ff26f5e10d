// The font module's handle interface: free functions on a font object
// instead of a font index, the font stream reader, copying, and a font's
// description as a desktop font (face, height, weight and style).
//
// The description is kept as data: this platform has no native font handle
// to make from it, so GetHandle() is always null.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CFontPW;
class CStream;

// Style bits of a font description.
inline constexpr int32_t kFontStyleBold = 1;
inline constexpr int32_t kFontStyleItalic = 2;
inline constexpr int32_t kFontStyleUnderline = 4;
inline constexpr int32_t kFontStyleStrikeOut = 8;

class IKXFont {
  public:
    virtual ~IKXFont() = default;
    virtual int32_t GetValue() const = 0;
    virtual void SetValue(int32_t value) = 0;
    virtual const std::string& GetName() const = 0;
    virtual void SetName(const char* name) = 0;
    virtual float GetSize() const = 0;
    virtual void SetSize(float size) = 0;
    virtual void SetStyle(int32_t style) = 0;
    virtual int32_t GetStyle() const = 0;
    virtual void Assign(const IKXFont& other) = 0;
    virtual const void* GetHandle() const = 0;
};

class TFont final : public IKXFont {
  public:
    int32_t GetValue() const override { return value_; }
    void SetValue(int32_t value) override { value_ = value; }
    const std::string& GetName() const override { return name_; }
    void SetName(const char* name) override { name_ = name ? name : ""; }
    float GetSize() const override { return size_; }
    void SetSize(float size) override { size_ = size; }
    void SetStyle(int32_t style) override { style_ = style; }
    int32_t GetStyle() const override { return style_; }
    void Assign(const IKXFont& other) override;
    const void* GetHandle() const override { return nullptr; }

    // The desktop font the description stands for.
    int32_t Height() const;  // the size truncated
    int32_t Weight() const { return (style_ & kFontStyleBold) != 0 ? 700 : 400; }
    bool Italic() const { return (style_ & kFontStyleItalic) != 0; }
    bool Underline() const { return (style_ & kFontStyleUnderline) != 0; }
    bool StrikeOut() const { return (style_ & kFontStyleStrikeOut) != 0; }

  private:
    int32_t value_ = 0;
    std::string name_;
    float size_ = 0;
    int32_t style_ = 0;
};

// The description of a font: its name and size, bold and italic as style.
std::unique_ptr<TFont> Font_MakeGDIFont(const CFontPW& font);

// Reads a font stream: version 540 or 800, name, size, bold, italic, first
// (with charset and antialias packed in its top bytes), last, 256 glyphs of
// six integers, alpha map width and height, then the coverage bytes (540: a
// zlib block whose length 0 means the rest of the stream; 800: a length and
// the bytes). False, with the font unchanged, for another version; false
// (and the font cleared) when the coverage is cut short or does not inflate.
bool Font_LoadFromStream(CFontPW& font, CStream& stream);

// Makes `font` a copy of `source` (cleared only when source is null). The
// copy draws from a texture of its own made from the alpha map, or from the
// source's data-file page; a TrueType copy opens the face again from its own
// copy of the file, with a glyph cache of its own.
void Font_CopyFrom(CFontPW& font, const CFontPW* source);
// The font's own texture from its alpha map (white, coverage as alpha);
// nothing for a sprite font or a font without an alpha map.
void Font_CreateTexture(CFontPW& font);
void Font_FreeTexture(CFontPW& font);

// ---- handle functions: each does nothing (or gives 0, false, "" or null)
// for a null font ----
std::unique_ptr<CFontPW> FontHandle_Create();
std::unique_ptr<CFontPW> FontHandle_CreateTrueType(const char* fileName, float size, int32_t bold, int32_t italic,
                                                   int32_t first, int32_t last);
void FontHandle_Copy(CFontPW* destination, const CFontPW* source);
void FontHandle_Delete(std::unique_ptr<CFontPW>& font);
void FontHandle_FreeTexture(CFontPW* font);
void FontHandle_MakeTexture(CFontPW* font);
bool FontHandle_Load(CFontPW* font, CStream* stream);
void FontHandle_Draw(CFontPW* font, float x, float y, const uint16_t* text, uint32_t colour, float alpha);
void FontHandle_DrawColour(CFontPW* font, float x, float y, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                           uint32_t c4, float alpha);
void FontHandle_DrawTransformed(CFontPW* font, float x, float y, const uint16_t* text, float xscale, float yscale,
                                float angle, uint32_t colour, float alpha);
void FontHandle_DrawTransformedColour(CFontPW* font, float x, float y, const uint16_t* text, float xscale, float yscale,
                                      float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
bool FontHandle_Bold(const CFontPW* font);
bool FontHandle_Italic(const CFontPW* font);
int32_t FontHandle_First(const CFontPW* font);
int32_t FontHandle_Last(const CFontPW* font);
const char* FontHandle_Name(const CFontPW* font);
float FontHandle_Size(const CFontPW* font);
int32_t FontHandle_TextHeight(const CFontPW* font);
int32_t FontHandle_TextWidth(CFontPW* font, const uint16_t* text);
