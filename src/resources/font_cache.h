// The glyph cache of a TrueType font: one texture divided into equal cells
// that glyph pixels are rendered into on demand and reused strictly in turn.
//
// A cell taken for a new glyph whose old glyph was drawn in the current
// frame flushes the vertex batch first, since queued vertices may still
// sample it. Every pixel written stays inside the cell's own rectangle.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct GR_Texture;
struct FT_FaceRec_;
class CFontPW;

// A texture a font owns: its device objects are released (and every stage
// and batch reference to it dropped) before it is freed.
struct FontTextureDeleter {
    void operator()(GR_Texture* texture) const;
};
using FontTexture = std::unique_ptr<GR_Texture, FontTextureDeleter>;
FontTexture FontTexture_CreateBlank(int32_t width, int32_t height);

struct FontCacheCell {
    int32_t glyph = -1;  // index into the font's glyphs; -1 when free
    int32_t x = 0, y = 0;
    uint64_t stamp = 0;  // frame of the last use
};

class CFontCache {
  public:
    // Owns the face (closed when the cache goes).
    CFontCache(FT_FaceRec_* face, int32_t textureWidth, int32_t textureHeight, int32_t wanted);
    ~CFontCache();
    CFontCache(const CFontCache&) = delete;
    CFontCache& operator=(const CFontCache&) = delete;

    // Renders glyph `index` of the font into the next cell in turn; gives
    // that cell's index.
    int32_t AddGlyph(CFontPW& font, int32_t index, uint64_t frame, bool antialias);

    FontCacheCell& Cell(int32_t i) { return cells_[static_cast<size_t>(i)]; }
    int32_t CellCount() const { return static_cast<int32_t>(cells_.size()); }
    int32_t CellWidth() const { return cellWidth_; }
    int32_t CellHeight() const { return cellHeight_; }
    GR_Texture* Texture() const { return texture_.get(); }
    FT_FaceRec_* Face() const { return face_; }

    // Per glyph of the font: the cell it was last put in (-1 none).
    std::vector<int32_t> slots;

  private:
    void Render(int32_t cell, uint16_t code, bool antialias);

    FT_FaceRec_* face_ = nullptr;
    FontTexture texture_;
    std::vector<FontCacheCell> cells_;
    int32_t next_ = 0;  // the cell the next glyph goes into
    int32_t cellWidth_ = 0, cellHeight_ = 0;
};

// The frame number cells are stamped with: the vertex batch's frame.
uint64_t FontCache_CurrentFrame();
// Sends a rectangle of the texture's CPU copy to its device copy, when that
// exists.
void FontCache_Upload(GR_Texture& texture, int32_t x, int32_t y, int32_t width, int32_t height);
// Makes the FreeType library handle once; prints "Error while initialising
// FreeType %d" when that fails.
void FreeType_Init();
