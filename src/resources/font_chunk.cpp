// The FONT record. Glyphs are copied out of the file; the page entry is
// read from its TPAG record, whose texture field holds a texture id once the
// TXTR chunk has been read.
#include <algorithm>
#include <cstring>

#include "graphics/texture_page.h"
#include "resources/font.h"
#include "resources/game_header.h"

namespace {

constexpr uint32_t kGlyphBytes = 16;

int16_t I16(const FileImage& f, uint32_t offset) { return static_cast<int16_t>(f.U16(offset)); }

}  // namespace

bool CFontPW::LoadFromChunk(const ChunkView& chunk, uint32_t record) {
    Clear();
    const FileImage& f = GameFile();
    const bool yOffsetField = Header().bytecodeVersion >= 17;
    const uint32_t countField = yOffsetField ? 44 : 40;
    if (!f.Fits(record, countField + 4)) {
        LoadError_Set(chunk.tag, "font record at offset %u runs past the end of the file", record);
        return false;
    }
    const uint32_t pageOffset = f.U32(record + 28);
    if (pageOffset != 0) {
        if (pageOffset < 8 || !f.Fits(pageOffset, kPageEntryBytes)) {
            LoadError_Set(chunk.tag, "font page entry at offset %u lies outside the file", pageOffset);
            return false;
        }
        hasPage = true;
        page.x = I16(f, pageOffset);
        page.y = I16(f, pageOffset + 2);
        page.width = I16(f, pageOffset + 4);
        page.height = I16(f, pageOffset + 6);
        page.entry = pageOffset;  // its texture field is set when TXTR is read
        pageWidth = page.width;
        pageHeight = page.height;
    }
    const int32_t sizeWord = f.I32(record + 8);
    if (sizeWord < 0 && yOffsetField)
        size = -f.F32(record + 8);
    else
        size = static_cast<float>(sizeWord);
    if (yOffsetField) yOffset = f.I32(record + 40);
    bold = f.U32(record + 12) != 0;
    italic = f.U32(record + 16) != 0;
    const uint32_t firstWord = f.U32(record + 20);
    if ((firstWord >> 16 & 0xFF) != 0) charset = static_cast<int32_t>(firstWord >> 16 & 0xFF);
    if ((firstWord >> 24) != 0) antialias = static_cast<int32_t>(firstWord >> 24) - 1;
    first = static_cast<int32_t>(firstWord & 0xFFFF);
    last = f.I32(record + 24);
    xScale = f.F32(record + 32);
    yScale = f.F32(record + 36);

    const uint32_t count = f.U32(record + countField);
    const uint32_t table = record + countField + 4;
    if (!f.Fits(table, static_cast<uint64_t>(count) * 4)) {
        LoadError_Set(chunk.tag, "font glyph table of %u entries at offset %u runs past the end of the file", count,
                      table);
        return false;
    }
    glyphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = f.U32(table + 4 * i);
        if (at == 0) continue;  // no glyph in this slot
        if (at < 8 || !f.Fits(at, kGlyphBytes) ||
            !f.Fits(at + kGlyphBytes, static_cast<uint64_t>(f.U16(at + 14)) * 4)) {
            LoadError_Set(chunk.tag, "font glyph %u at offset %u lies outside the file", i, at);
            return false;
        }
        FontGlyph g;
        g.code = f.U16(at);
        g.x = I16(f, at + 2);
        g.y = I16(f, at + 4);
        g.w = I16(f, at + 6);
        g.h = I16(f, at + 8);
        g.shift = I16(f, at + 10);
        g.offset = I16(f, at + 12);
        g.kerningCount = f.U16(at + 14);
        glyphs.push_back(g);
    }
    // The table is sorted in the file; sorting again costs nothing then and
    // keeps the binary search sound for files that are not.
    SortGlyphs();
    TakeLineHeightFromGlyphs();
    const char* face = nullptr;
    if (!ReadStringField(chunk.tag, record + 4, "font face name", &face)) return false;
    if (face) {
        name = face;
        hasName = true;
    }
    return true;
}
