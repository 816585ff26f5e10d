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

// A texture a font owns. It lives in the texture table, so scripts can name
// it by its id (font_get_texture), and is freed there with the font, which
// drops every stage and batch reference to it first.
class FontTexture {
  public:
    FontTexture() = default;
    explicit FontTexture(int32_t id) : id_(id) {}
    ~FontTexture() { reset(); }
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;
    FontTexture(FontTexture&& other) noexcept : id_(other.id_) { other.id_ = -1; }
    FontTexture& operator=(FontTexture&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = other.id_;
            other.id_ = -1;
        }
        return *this;
    }

    // Null once the texture is gone.
    GR_Texture* get() const;
    GR_Texture* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The texture-table id, -1 for none.
    int32_t id() const { return id_; }
    void reset();

  private:
    int32_t id_ = -1;
};
// A blank width x height texture with a CPU copy of exactly that size.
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
    int32_t TextureId() const { return texture_.id(); }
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
