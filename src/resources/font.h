// Fonts: glyph tables that turn characters into rectangles on a texture (or
// frames of a sprite), and the game's font list.
//
// A font comes from the data file's FONT chunk, from a sprite, from a
// TrueType file opened at run time (glyph pixels made on demand into a glyph
// cache, see font_cache.h), or is one of the two built-in fonts used when a
// game selects none.
//
// Text here is UTF-16 (one 16-bit unit per character, zero-terminated).
// The pen always advances by a glyph's shift; kerning pairs are carried but
// never applied. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/font_cache.h"
#include "resources/game_file.h"

struct GR_Texture;

// One glyph. For a sprite font w is the frame to draw and h the sprite's
// height; x and y are -1 for a TrueType glyph that is not in the cache.
struct FontGlyph {
    uint16_t code = 0;
    int16_t x = 0, y = 0, w = 0, h = 0;
    int16_t shift = 0;   // advance to the next character, unscaled
    int16_t offset = 0;  // left edge relative to the pen, unscaled
    // Rows at the top of the glyph's cell (which starts at the line's top)
    // known to hold no ink: the transparent rows a cached TrueType glyph has
    // above its bitmap. 0 where that is not known.
    int16_t blankTop = 0;
    uint16_t kerningCount = 0;
};

// A font's place on a texture page: the source rectangle of the TPAG record
// and the texture it lies on.
struct FontPage {
    int16_t x = 0, y = 0, width = 0, height = 0;
    uint32_t entry = 0;             // data-file pages: file offset of the TPAG record
    GR_Texture* texture = nullptr;  // pages the font made itself
};

class CFontPW {
  public:
    CFontPW();
    ~CFontPW();
    CFontPW(const CFontPW&) = delete;
    CFontPW& operator=(const CFontPW&) = delete;

    // Frees everything the font owns and sets the defaults (charset and
    // antialias are left as they are).
    void Clear();

    // Reads the FONT record at file offset `record`; false with a load error
    // when its fields, its glyph table, a glyph (with its kerning pairs) or
    // its page entry lie outside the file.
    bool LoadFromChunk(const ChunkView& chunk, uint32_t record);

    // A sprite font: character i of the UTF-8 map draws frame i; a space is
    // appended (advancing like the widest character) when the map has none.
    // Stays empty when the sprite does not exist.
    void LoadSprite(int32_t spriteIndex, const char* map, bool proportional, int32_t separation);

    // A TrueType font read from the save area or the program's folder.
    void LoadTrueType(const char* fileName, float size, bool bold, bool italic, int first, int last);
    // Opens the face of a TrueType file held in memory, with the name, size,
    // first, last and antialias already set: glyph metrics and the cache.
    void OpenTrueType(std::vector<uint8_t> data);

    // The glyph of a character, its replacement glyph (U+25AF), or null.
    // A TrueType glyph is rendered into the cache when it is not there.
    const FontGlyph* GetGlyph(uint16_t code);
    int32_t GetCharShift(uint16_t code);
    int32_t TextWidth(const uint16_t* text);
    int32_t TextHeight() const;

    bool IsSpriteFont() const { return sprite >= 0; }
    // The texture glyph rectangles are read from: the page's, the font's own
    // texture, or the glyph cache's; null when there is none.
    GR_Texture* Texture() const;
    // The texture as scripts name it: the page entry's handle for a font of
    // the data file, else the id of the texture the font owns (its page or
    // its glyph cache); -1 for none.
    int64_t TextureValue() const;

    // Fields.
    std::string name;
    bool hasName = false;
    float size = 12.0f;
    int32_t yOffset = 0;
    bool bold = false, italic = false;
    int32_t charset = 0;
    int32_t antialias = 0;
    int32_t first = 32, last = 128;
    int32_t sprite = -1;
    int32_t pageWidth = 0, pageHeight = 0;
    int32_t lineHeight = 0;
    std::vector<uint8_t> alphaMap;
    FontTexture ownTexture;  // built-in pages
    bool hasPage = false;
    FontPage page;
    std::vector<FontGlyph> glyphs;  // sorted by code
    float xScale = 1.0f, yScale = 1.0f;
    float texelBias = 0.0f;
    std::vector<uint8_t> fileData;  // the TrueType file while the face uses it
    std::unique_ptr<CFontCache> cache;

  private:
    int FindGlyph(uint16_t code) const;
    void SortGlyphs();
    void TakeLineHeightFromGlyphs();
    friend class CFontCache;
};

// ---- module state -------------------------------------------------------------------
// font_add_enable_aa switch (initially on) and the TrueType cache page size
// (initially 1024, shared with font_texture_page_size).
bool Font_AddAntialias();
void Font_SetAddAntialias(bool on);
int32_t Font_TexturePageSize();
void Font_SetTexturePageSize(int32_t size);

// ---- the font list -------------------------------------------------------------------
// Empties the list (start of chunk processing).
void Font_Init();
bool Font_Load(const ChunkView& chunk);
// Empties the list and puts the two switches back to their values at
// process start (shut-down).
void Font_FreeAll();
CFontPW* Font_Data(int index);
bool Font_Exists(int index);
int Font_Count();
int Font_CountForDebug();
const char* Font_GetName(int index);
int Font_FindByName(const char* name);
int Font_Add(const char* fileName, float size, bool bold, bool italic, int first, int last);
bool Font_Delete(int index);
// Sprite fonts named "__newfont%d"; the plain forms map first, first + 1, ...
// one character per frame.
int Font_AddSprite(int sprite, int first, bool proportional, int separation);
int Font_AddSpriteExt(int sprite, const char* map, bool proportional, int separation);
// False when the index is outside the list; an empty slot is filled, a
// named slot keeps its name.
bool Font_ReplaceSprite(int index, int sprite, int first, bool proportional, int separation);
bool Font_ReplaceSpriteExt(int index, int sprite, const char* map, bool proportional, int separation);
// Draws a line of a sprite font with its top-left at (x, y), the pen moving
// along the x axis (xAxisX, xAxisY); angle in degrees. Spaces only advance.
void Font_DrawSpriteLine(CFontPW& font, float x, float y, float xAxisX, float xAxisY, const uint16_t* text, float sx,
                         float sy, float angle, uint32_t colour, float alpha);

// The same with a gradient across the line: colours top-left, top-right,
// bottom-right, bottom-left (0x00BBGGRR); each glyph draws its whole frame.
void Font_DrawSpriteLineColour(CFontPW& font, float x, float y, float xAxisX, float xAxisY, const uint16_t* text,
                               float sx, float sy, float angle, const uint32_t colours[4], float alpha);

// Decodes a UTF-8 text into zero-terminated UTF-16.
std::vector<uint16_t> UTF16_FromUTF8(const char* text);
