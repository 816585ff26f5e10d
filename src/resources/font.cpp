/*
 * Turns UTF-16 characters into glyph records and keeps the game's fonts in a list whose index is
 * the font id. Loading and the add functions build a CFontPW and move it into the list, which owns
 * it; callers borrow it through Font_Data. Measuring walks a text through GetGlyph, which finds
 * each glyph by binary search and, for a font with a cache, has an absent glyph added first.
 * Deleting empties a slot without removing it, so the ids of the other fonts stay the same.
 * Font_Init empties the list, so it comes before any loading or adding.
 */
#include "resources/font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics/gr_texture.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "resources/sprite.h"
#include "vm/builtins/utf8.h"

namespace {

constexpr uint16_t kReplacementGlyph = 0x25AF;

// The font list with the module's two switches: the shut-down resets all
// of it, so a second run starts with the switches of process start.
struct FontList {
    // The three vectors run in parallel and must change together: entry i of each describes font
    // id i. A null pointer marks an empty slot.
    std::vector<std::unique_ptr<CFontPW>> fonts;
    std::vector<std::string> names;
    // False after a delete or when the data file gave no name; Font_GetName then answers
    // "<undefined>" and Font_FindByName passes the slot over.
    std::vector<bool> named;
    bool addAntialias = true;
    int32_t texturePageSize = 1024;

    void Reset() { *this = FontList{}; }
};

FontList& List() {
    static FontList list;
    return list;
}

// Appends a font in a new slot named "__newfont%d" after its index; both
// arrays grow by five entries when full.
int Append(std::unique_ptr<CFontPW> font) {
    FontList& l = List();
    // Only the fonts vector is asked for its capacity. When it is full with 5 fonts, room for 10
    // is reserved in all three.
    if (l.fonts.size() == l.fonts.capacity()) {
        l.fonts.reserve(l.fonts.size() + 5);
        l.names.reserve(l.fonts.size() + 5);
        l.named.reserve(l.fonts.size() + 5);
    }
    // Emptied slots count too: with ids 0 to 3 in the list the next font gets 4 and the name
    // "__newfont4", even if 2 was deleted.
    const int index = static_cast<int>(l.fonts.size());
    char name[32];
    std::snprintf(name, sizeof name, "__newfont%d", index);
    l.fonts.push_back(std::move(font));
    l.names.emplace_back(name);
    l.named.push_back(true);
    return index;
}

}  // namespace

// ---- the font -----------------------------------------------------------------------

CFontPW::CFontPW() = default;
CFontPW::~CFontPW() { Clear(); }

// fileData is emptied after the cache is gone, since the TrueType face uses those bytes. The page
// is reset together with ownTexture because page.texture may point at the texture it owned.
void CFontPW::Clear() {
    name.clear();
    hasName = false;
    size = 12.0f;
    yOffset = 0;
    bold = italic = false;
    first = 32;
    last = 128;
    sprite = -1;
    pageWidth = pageHeight = 0;
    lineHeight = 0;
    alphaMap.clear();
    ownTexture.reset();
    hasPage = false;
    page = FontPage{};
    glyphs.clear();
    xScale = yScale = 1.0f;
    texelBias = 0.0f;
    cache.reset();
    fileData.clear();
}

// Needs the glyphs sorted by code. With codes 32, 65 and 97, a search for 97 tries index 1, moves
// low to 2 and finds it there. An empty table makes high -1, so the loop is skipped.
int CFontPW::FindGlyph(uint16_t code) const {
    int low = 0, high = static_cast<int>(glyphs.size()) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const uint16_t c = glyphs[static_cast<size_t>(middle)].code;
        if (c == code) return middle;
        if (c < code)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

void CFontPW::SortGlyphs() {
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const FontGlyph& a, const FontGlyph& b) { return a.code < b.code; });
}

void CFontPW::TakeLineHeightFromGlyphs() {
    lineHeight = 0;
    for (const FontGlyph& g : glyphs) lineHeight = std::max<int32_t>(lineHeight, g.h);
}

const FontGlyph* CFontPW::GetGlyph(uint16_t code) {
    int i = FindGlyph(code);
    if (i < 0) {
        // Ends the recursion: a font without the replacement glyph would otherwise ask for it
        // forever.
        if (code == kReplacementGlyph) return nullptr;
        return GetGlyph(kReplacementGlyph);
    }
    FontGlyph& g = glyphs[static_cast<size_t>(i)];
    if (cache) {
        const uint64_t frame = FontCache_CurrentFrame();
        // Slots belong to glyphs by index, so the glyph table must not be reordered while the
        // cache exists.
        int32_t& slot = cache->slots[static_cast<size_t>(i)];
        // A glyph at (-1, -1) is not in the cache and is added now. A negative slot has no cell,
        // hence the test before the cell is stamped with the frame of its latest use.
        if (g.x == -1 && g.y == -1) slot = cache->AddGlyph(*this, i, frame, antialias != 0);
        if (slot >= 0) cache->Cell(slot).stamp = frame;
    }
    return &g;
}

int32_t CFontPW::GetCharShift(uint16_t code) {
    const FontGlyph* g = GetGlyph(code);
    return g ? g->shift : 0;
}

int32_t CFontPW::TextWidth(const uint16_t* text) {
    if (!text) return 0;
    int32_t width = 0;
    for (; *text; ++text) {
        const FontGlyph* g = GetGlyph(*text);
        // The sum is cut to a whole number after each character, not once at the end. Two glyphs
        // of shift 7 at scale 1.5 give 10, then 20 (from 20.5), where scaling the total of 14
        // would give 21.
        if (g) width = static_cast<int32_t>(static_cast<float>(g->shift) * xScale + static_cast<float>(width));
    }
    return width;
}

int32_t CFontPW::TextHeight() const { return static_cast<int32_t>(static_cast<float>(lineHeight) * yScale); }

GR_Texture* CFontPW::Texture() const {
    if (cache) return cache->Texture();
    if (hasPage && page.texture) return page.texture;
    if (hasPage && page.entry != 0) {
        // The TPAG record's texture field holds a texture id once the pages
        // are loaded; the record was checked against the file when read.
        const FileImage& f = GameFile();
        // The texture id is a 16-bit field at offset 20, so 22 bytes of the record must lie inside
        // the file.
        if (!f.Fits(page.entry, 22)) return nullptr;
        return Texture_GetGRTexture(static_cast<int16_t>(f.U16(page.entry + 20)));
    }
    return ownTexture.get();
}

int64_t CFontPW::TextureValue() const {
    if (cache) return cache->TextureId();
    // A page the font made itself has its texture set and is skipped here, so its id comes from
    // ownTexture.
    if (hasPage && !page.texture && page.entry != 0) {
        const FileImage& f = GameFile();
        return TPageEntry_FromFile(f.base, f.size, page.entry);
    }
    return ownTexture.id();
}

// ---- module state -------------------------------------------------------------------

bool Font_AddAntialias() { return List().addAntialias; }
void Font_SetAddAntialias(bool on) { List().addAntialias = on; }
int32_t Font_TexturePageSize() { return List().texturePageSize; }
void Font_SetTexturePageSize(int32_t size) { List().texturePageSize = size; }

// ---- the font list --------------------------------------------------------------------

void Font_Init() {
    FreeType_Init();
    FontList& l = List();
    l.fonts.clear();
    l.names.clear();
    l.named.clear();
    l.fonts.shrink_to_fit();
    l.names.shrink_to_fit();
    l.named.shrink_to_fit();
}

void Font_FreeAll() {
    Font_Init();
    List().Reset();
}

// Null for an index outside the list and for an emptied slot alike. The list keeps ownership: the
// pointer holds until that slot is deleted or replaced or the list is emptied, and adding fonts
// does not move it.
CFontPW* Font_Data(int index) {
    FontList& l = List();
    if (index < 0 || static_cast<size_t>(index) >= l.fonts.size()) return nullptr;
    return l.fonts[static_cast<size_t>(index)].get();
}

bool Font_Exists(int index) { return Font_Data(index) != nullptr; }
int Font_Count() { return static_cast<int>(List().fonts.size()); }

// Counts the fonts that exist, while Font_Count counts slots: after three adds and one delete this
// gives 2 and Font_Count 3.
int Font_CountForDebug() {
    int n = 0;
    for (const auto& f : List().fonts) n += f != nullptr;
    return n;
}

const char* Font_GetName(int index) {
    FontList& l = List();
    if (!Font_Exists(index) || !l.named[static_cast<size_t>(index)]) return "<undefined>";
    // Points into the list's own string, so a caller that adds, deletes or reloads fonts must copy
    // it first.
    return l.names[static_cast<size_t>(index)].c_str();
}

int Font_FindByName(const char* name) {
    if (!name) return -1;
    FontList& l = List();
    for (size_t i = 0; i < l.fonts.size(); ++i)
        if (l.fonts[i] && l.named[i] && l.names[i] == name) return static_cast<int>(i);
    return -1;
}

int Font_Add(const char* fileName, float size, bool bold, bool italic, int first, int last) {
    auto font = std::make_unique<CFontPW>();
    font->LoadTrueType(fileName ? fileName : "", size, bold, italic, first, last);
    return Append(std::move(font));
}

namespace {

// The character map first, first + 1, ... as UTF-8, one character per frame.
std::string SequenceMap(int sprite, int first) {
    const CSprite* s = Sprite_Data(sprite);
    std::string map;
    for (int32_t i = 0; s != nullptr && i < s->frames; ++i) {
        const int32_t code = first + i;
        // Code 0 would end the zero-terminated map early, and codes above 0xFFFF do not fit a
        // 16-bit unit. Starting at 65534 with 4 frames therefore maps two characters; starting at
        // 0 maps none.
        if (code < 1 || code > 0xFFFF) break;
        char bytes[8] = {};
        char* end = bytes;
        UTF8_AddChar(&end, static_cast<uint16_t>(code));
        map.append(bytes, end);
    }
    return map;
}

}  // namespace

int Font_AddSpriteExt(int sprite, const char* map, bool proportional, int separation) {
    auto font = std::make_unique<CFontPW>();
    font->LoadSprite(sprite, map ? map : "", proportional, separation);
    return Append(std::move(font));
}

int Font_AddSprite(int sprite, int first, bool proportional, int separation) {
    return Font_AddSpriteExt(sprite, SequenceMap(sprite, first).c_str(), proportional, separation);
}

bool Font_ReplaceSpriteExt(int index, int sprite, const char* map, bool proportional, int separation) {
    FontList& l = List();
    if (index < 0 || static_cast<size_t>(index) >= l.fonts.size()) return false;
    auto font = std::make_unique<CFontPW>();
    font->LoadSprite(sprite, map ? map : "", proportional, separation);
    // Frees the old font, so pointers to it end here. The name flag is untouched: a slot emptied
    // by Font_Delete and filled again still reports "<undefined>".
    l.fonts[static_cast<size_t>(index)] = std::move(font);
    return true;
}

bool Font_ReplaceSprite(int index, int sprite, int first, bool proportional, int separation) {
    return Font_ReplaceSpriteExt(index, sprite, SequenceMap(sprite, first).c_str(), proportional, separation);
}

bool Font_Delete(int index) {
    if (!Font_Exists(index)) return false;
    FontList& l = List();
    l.fonts[static_cast<size_t>(index)].reset();
    l.names[static_cast<size_t>(index)].clear();
    l.named[static_cast<size_t>(index)] = false;
    return true;
}

bool Font_Load(const ChunkView& chunk) {
    std::vector<uint32_t> records;
    if (!ReadRecordTable(chunk, 44, records)) return false;
    FontList& l = List();
    l.fonts.clear();
    l.fonts.resize(records.size());
    l.names.assign(records.size(), std::string());
    l.named.assign(records.size(), false);
    for (size_t i = 0; i < records.size(); ++i) {
        // A zero offset leaves its slot null rather than being dropped, so later fonts keep the
        // ids the data file gave them.
        if (records[i] == 0) continue;
        const char* resourceName = nullptr;
        if (!ReadStringField(chunk.tag, records[i], "font name", &resourceName)) return false;
        auto font = std::make_unique<CFontPW>();
        if (!font->LoadFromChunk(chunk, records[i])) return false;
        l.names[i] = resourceName ? resourceName : "";
        l.named[i] = resourceName != nullptr;
        l.fonts[i] = std::move(font);
    }
    return true;
}

// ---- UTF-16 ---------------------------------------------------------------------------

std::vector<uint16_t> UTF16_FromUTF8(const char* text) {
    std::vector<uint16_t> out;
    if (text) {
        // A character takes at least one UTF-8 byte, so the byte count plus the terminator is
        // enough room. Null text still yields a lone terminator.
        out.reserve(std::strlen(text) + 1);
        while (*text) out.push_back(UTF8_GetCharAdvance(&text));
    }
    out.push_back(0);
    return out;
}
