// TrueType fonts: the face is opened from the file held in memory, every
// character it maps gets a glyph with its metrics at once, and glyph pixels
// are rendered into the cache only when a glyph is first looked up.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "graphics/backend.h"
#include "graphics/gr_texture.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "platform/save_area.h"
#include "resources/font.h"
#include "resources/loader_services.h"

namespace {

FT_Library g_Library = nullptr;

// The largest side a glyph cache texture is given, whatever page size the
// game asks for, so that a large page size cannot demand gigabytes.
constexpr int32_t kMaxCacheSide = 8192;

// The point size as FreeType's 26.6 character height. A script can give any
// number: NaN and sizes below zero become 0 (FreeType then takes its
// smallest size), and sizes are capped where a glyph would outgrow the
// largest cache texture (points at 96 dots per inch), since a larger glyph
// could not be shown and would only cost a huge render.
FT_F26Dot6 CharHeight(float points) {
    constexpr double kMaxPoints = kMaxCacheSide * 72.0 / 96.0;
    const double p = static_cast<double>(points);
    if (!(p > 0.0)) return 0;
    return static_cast<FT_F26Dot6>(std::min(p, kMaxPoints) * 64.0);
}

// 26.6 fixed point rounded up to whole pixels.
int32_t Up(FT_Pos v) { return static_cast<int32_t>((v + 63) >> 6); }

}  // namespace

void FreeType_Init() {
    if (g_Library) return;
    const FT_Error e = FT_Init_FreeType(&g_Library);
    if (e != 0) {
        g_Library = nullptr;
        Loader_DebugOutput("Error while initialising FreeType %d\n", e);
    }
}

void CFontPW::LoadTrueType(const char* fileName, float pointSize, bool isBold, bool isItalic, int firstChar,
                           int lastChar) {
    Clear();
    name = fileName;
    hasName = true;
    bold = isBold;
    italic = isItalic;
    size = pointSize;
    first = std::max(firstChar, 0);
    charset = 0;
    last = std::min(lastChar, 255);
    antialias = Font_AddAntialias() ? 3 : 0;

    std::optional<FileBytes> bytes;
    if (LoadSave_SaveFileExists(fileName))
        bytes = LoadSave_ReadSaveFile(fileName);
    else if (LoadSave_BundleFileExists(fileName))
        bytes = LoadSave_ReadBundleFile(fileName);
    if (!bytes) {
        Loader_DebugOutput("FreeType :: unable to find font file %s\n", fileName);
        return;
    }
    OpenTrueType(std::move(*bytes));
}

void CFontPW::OpenTrueType(std::vector<uint8_t> data) {
    FreeType_Init();
    if (!g_Library) return;
    fileData = std::move(data);

    FT_Face face = nullptr;
    FT_Error e = FT_New_Memory_Face(g_Library, fileData.data(), static_cast<FT_Long>(fileData.size()), 0, &face);
    if (e != 0) {
        Loader_DebugOutput("FreeType :: error = %08x(%d) :: Unable to open font file %s\n", e, e, name.c_str());
        fileData.clear();
        return;
    }
    auto fail = [&](const char* what) {
        Loader_DebugOutput("FreeType :: error = %08x(%d) :: %s\n", e, e, what);
        FT_Done_Face(face);
        fileData.clear();
    };
    e = FT_Set_Char_Size(face, 0, CharHeight(size), 96, 96);
    if (e != 0) return fail("Unable to set font pixel size");
    e = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (e != 0) return fail("Unable to select unicode font character map");

    FT_UInt index = 0;
    size_t mapped = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index)) ++mapped;

    glyphs.assign(mapped + 1, FontGlyph{});
    FontGlyph& space = glyphs[0];
    space.code = 32;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 32), FT_LOAD_DEFAULT) == 0)
        space.shift = static_cast<int16_t>(Up(face->glyph->advance.x));
    const FT_Pos ascender = face->size->metrics.ascender;
    size_t n = 1;
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0 && n < glyphs.size();
         c = FT_Get_Next_Char(face, c, &index)) {
        FontGlyph& g = glyphs[n++];
        g.code = static_cast<uint16_t>(c);
        g.x = g.y = -1;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        g.w = static_cast<int16_t>(Up(m.width));
        g.h = static_cast<int16_t>(Up(ascender + m.height - m.horiBearingY));
        g.shift = static_cast<int16_t>(Up(m.horiAdvance));
        g.offset = static_cast<int16_t>(Up(m.horiBearingX));
        // The cache writes the bitmap from this row of the cell down (see
        // CFontCache's glyph rendering); the rows above stay transparent.
        g.blankTop = static_cast<int16_t>(std::clamp<int32_t>(Up(ascender - m.horiBearingY), 0, g.h));
    }
    SortGlyphs();
    lineHeight = Up(face->size->metrics.height);

    const int64_t glyphCount = static_cast<int64_t>(glyphs.size());
    int64_t side = std::min<int64_t>(Font_TexturePageSize(), kMaxCacheSide);
    const int64_t area =
        std::max<int64_t>(1, static_cast<int64_t>(lineHeight + 4) * (Up(face->size->metrics.max_advance) + 4));
    const int64_t range = last - first > 0 ? last - first : glyphCount;
    const int64_t wanted = std::min(glyphCount, range + 1);
    while (side > 0 && side * side / area > 4 * wanted) side /= 2;
    side = std::max<int64_t>(side, 0);
    cache = std::make_unique<CFontCache>(face, static_cast<int32_t>(side), static_cast<int32_t>(side),
                                         static_cast<int32_t>(wanted));
    cache->slots.assign(glyphs.size(), -1);
    texelBias = 0.0f;
}

// ---- the glyph cache -------------------------------------------------------------------

CFontCache::CFontCache(FT_FaceRec_* face, int32_t textureWidth, int32_t textureHeight, int32_t wanted) : face_(face) {
    // A damaged face can report sizes of 0 or below; a cell keeps at least
    // one pixel so the layout below never divides by zero.
    cellWidth_ = std::max(1, Up(face->size->metrics.max_advance));
    cellHeight_ = std::max(1, Up(face->size->metrics.height));
    const int64_t rows = std::max<int64_t>(0, (textureHeight - 4) / (cellHeight_ + 2));
    const int64_t columns = std::max<int64_t>(0, (textureWidth - 4) / (cellWidth_ + 2));
    int64_t count = rows * columns;
    if (wanted <= count) count = wanted;
    count = std::max<int64_t>(count, 1);
    texture_ = FontTexture_CreateBlank(textureWidth, textureHeight);
    // A page size of 0 or less leaves the cache without a texture: its
    // glyphs measure but draw nothing.
    if (GR_Texture* t = texture_.get())
        for (size_t i = 0; i + 3 < t->pixels.size(); i += 4) {
            t->pixels[i] = t->pixels[i + 1] = t->pixels[i + 2] = 0xFF;
            t->pixels[i + 3] = 0;
        }
    cells_.resize(static_cast<size_t>(count));
    int32_t x = 2, y = 2;
    for (FontCacheCell& cell : cells_) {
        cell.x = x;
        cell.y = y;
        x += cellWidth_ + 2;
        if (x > textureWidth - cellWidth_) {
            x = 2;
            y += cellHeight_ + 2;
        }
    }
    // The list takes its tail first, and the tail is the last cell made.
    next_ = static_cast<int32_t>(cells_.size()) - 1;
}

CFontCache::~CFontCache() {
    if (face_) FT_Done_Face(face_);
}

int32_t CFontCache::AddGlyph(CFontPW& font, int32_t index, uint64_t frame, bool antialias) {
    const int32_t c = next_;
    next_ = (next_ + CellCount() - 1) % CellCount();
    FontCacheCell& cell = cells_[static_cast<size_t>(c)];
    if (cell.glyph >= 0 && static_cast<size_t>(cell.glyph) < font.glyphs.size()) {
        if (cell.stamp == frame) GR_Batch_Flush();
        FontGlyph& old = font.glyphs[static_cast<size_t>(cell.glyph)];
        old.x = old.y = -1;
    }
    cell.glyph = index;
    FontGlyph& g = font.glyphs[static_cast<size_t>(index)];
    g.x = static_cast<int16_t>(cell.x);
    g.y = static_cast<int16_t>(cell.y);
    Render(c, g.code, antialias);
    return c;
}

void CFontCache::Render(int32_t c, uint16_t code, bool antialias) {
    const FontCacheCell& cell = cells_[static_cast<size_t>(c)];
    GR_Texture* const texture = texture_.get();
    if (texture == nullptr) return;
    GR_Texture& t = *texture;
    // The part of the cell that lies on the texture; nothing is written
    // outside it.
    const int32_t right = std::min(cell.x + cellWidth_, t.width);
    const int32_t bottom = std::min(cell.y + cellHeight_, t.height);
    if (right <= cell.x || bottom <= cell.y) return;
    auto pixel = [&t](int32_t px, int32_t py) {
        return &t.pixels[(static_cast<size_t>(py) * static_cast<size_t>(t.width) + static_cast<size_t>(px)) * 4u];
    };
    for (int32_t py = cell.y; py < bottom; ++py)
        for (int32_t px = cell.x; px < right; ++px) {
            uint8_t* p = pixel(px, py);
            p[0] = p[1] = p[2] = 0xFF;
            p[3] = 0;
        }
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code), FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face_->glyph, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
        const FT_Bitmap& b = face_->glyph->bitmap;
        const int32_t top =
            std::max<int32_t>(0, Up(face_->size->metrics.ascender - face_->glyph->metrics.horiBearingY));
        const int32_t rows = static_cast<int32_t>(b.rows), width = static_cast<int32_t>(b.width);
        const int32_t pitch = b.pitch;
        for (int32_t r = 0; r < rows && cell.y + top + r < bottom; ++r) {
            const uint8_t* row = pitch >= 0 ? b.buffer + static_cast<ptrdiff_t>(r) * pitch
                                            : b.buffer + static_cast<ptrdiff_t>(rows - 1 - r) * -pitch;
            for (int32_t col = 0; col < width && cell.x + col < right; ++col) {
                uint8_t alpha = 0;
                switch (b.pixel_mode) {
                    case FT_PIXEL_MODE_MONO:
                        alpha = (row[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
                        break;
                    case FT_PIXEL_MODE_GRAY2:
                        alpha = static_cast<uint8_t>(((row[col >> 2] >> (6 - 2 * (col & 3))) & 3) * 85);
                        break;
                    case FT_PIXEL_MODE_GRAY4:
                        alpha = static_cast<uint8_t>(((row[col >> 1] >> (4 - 4 * (col & 1))) & 15) * 17);
                        break;
                    case FT_PIXEL_MODE_GRAY:
                    case FT_PIXEL_MODE_LCD:
                    case FT_PIXEL_MODE_LCD_V:
                        alpha = row[col];
                        break;
                    default:
                        break;
                }
                pixel(cell.x + col, cell.y + top + r)[3] = alpha;
            }
        }
    }
    FontCache_Upload(t, cell.x, cell.y, right - cell.x, bottom - cell.y);
}

uint64_t FontCache_CurrentFrame() { return GR_Batch_Info().frame; }

void FontCache_Upload(GR_Texture& t, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Without device objects there is nothing to update: they are made from
    // the CPU copy when the texture is first drawn.
    if (!t.device.name || width <= 0 || height <= 0) return;
    std::vector<uint8_t> block(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    for (int32_t r = 0; r < height; ++r)
        std::memcpy(
            &block[static_cast<size_t>(r) * static_cast<size_t>(width) * 4u],
            &t.pixels[(static_cast<size_t>(y + r) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4u],
            static_cast<size_t>(width) * 4u);
    GR_Texture_WritePixels(block.data(), &t, x, y, width, height);
}

GR_Texture* FontTexture::get() const { return id_ >= 0 ? Texture_GetGRTexture(id_) : nullptr; }

void FontTexture::reset() {
    if (id_ >= 0) Texture_Free(id_);
    id_ = -1;
}

FontTexture FontTexture_CreateBlank(int32_t width, int32_t height) {
    std::unique_ptr<GR_Texture> t = GR_Texture_CreateBlank(width, height);
    return FontTexture(t ? Texture_Register(std::move(t)) : -1);
}
