// Fonts: the FONT record (fields, packing, checks against the file), glyph
// lookup and measuring, the line layout rules and the text state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resources/font.h"
#include "resources/loader_services.h"
#include "resources/game_file.h"
#include "resources/game_header.h"
#include "resources/text_layout.h"

namespace {

// ---- a FONT chunk written by hand ----------------------------------------------------

struct GlyphSpec {
    uint16_t code;
    // Written to the file in this order, after the code.
    int16_t x, y, w, h, shift, offset;
    // The number of four-byte kerning entries that follow the glyph. A glyph thus takes 16 + 4 *
    // kerning bytes, with this count at byte 14.
    uint16_t kerning = 0;
};

// The defaults describe a valid record without glyphs, so a test sets only the fields it is about.
struct RecordSpec {
    std::string name = "fnt", face = "Face";
    // Kept as a raw word, because it may hold an integer or the bits of a negative float.
    uint32_t sizeWord = 12;
    // Holds the first character in the low 16 bits, the charset in the next byte and antialias
    // plus one in the top byte.
    uint32_t firstWord = 32;
    uint32_t last = 127;
    bool page = true;
    float xscale = 1, yscale = 1;
    int32_t yoffset = 0;
    std::vector<GlyphSpec> glyphs;
};

// Builds the file front to back. An offset that points ahead is first written as zero and filled
// in with Put once its target is placed. Offsets count from the start of the file, not of the
// chunk.
class FontFile {
  public:
    // Lays out "FORM" with one FONT chunk holding the records (an empty
    // optional is an empty slot); record fields of bytecode 17 and later
    // when yOffsetField.
    FontFile(const std::vector<std::optional<RecordSpec>>& records, bool yOffsetField) {
        U32(ChunkTagValue("FORM"));
        U32(0);
        U32(ChunkTagValue("FONT"));
        // The FORM tag, its length, the FONT tag and this length take 16 bytes, so the chunk's
        // data starts at 16.
        const size_t lengthAt = Pos();
        U32(0);
        chunkOffset = static_cast<uint32_t>(Pos());
        U32(static_cast<uint32_t>(records.size()));
        const size_t table = Pos();
        for (size_t i = 0; i < records.size(); ++i) U32(0);
        for (size_t i = 0; i < records.size(); ++i) {
            // An empty slot keeps its zero offset in the table and adds nothing to recordAt, whose
            // indices therefore count filled slots only.
            if (!records[i]) continue;
            const RecordSpec& r = *records[i];
            recordAt.push_back(static_cast<uint32_t>(Pos()));
            Put(table + 4 * i, static_cast<uint32_t>(Pos()));
            const size_t nameField = Pos();
            U32(0);
            const size_t faceField = Pos();
            U32(0);
            U32(r.sizeWord);
            U32(0);
            U32(0);
            U32(r.firstWord);
            U32(r.last);
            const size_t pageField = Pos();
            U32(0);
            F32(r.xscale);
            F32(r.yscale);
            // This word sits at byte 40 of the record. Without it the glyph count moves from byte
            // 44 to 40 and the glyph offsets from 48 to 44.
            if (yOffsetField) U32(static_cast<uint32_t>(r.yoffset));
            U32(static_cast<uint32_t>(r.glyphs.size()));
            const size_t glyphTable = Pos();
            for (size_t g = 0; g < r.glyphs.size(); ++g) U32(0);
            for (size_t g = 0; g < r.glyphs.size(); ++g) {
                Put(glyphTable + 4 * g, static_cast<uint32_t>(Pos()));
                const GlyphSpec& s = r.glyphs[g];
                U16(s.code);
                for (int16_t v : {s.x, s.y, s.w, s.h, s.shift, s.offset}) U16(static_cast<uint16_t>(v));
                U16(s.kerning);
                for (int k = 0; k < s.kerning; ++k) U32(0);
            }
            // Without a page its offset stays zero. With one, the entry is eleven 16-bit values,
            // 22 bytes.
            if (r.page) {
                Put(pageField, static_cast<uint32_t>(Pos()));
                for (int16_t v : {4, 6, 64, 32, 0, 0, 64, 32, 64, 32, 0}) U16(static_cast<uint16_t>(v));
                U16(0);  // keeps records 4-aligned
            }
            Put(nameField, Text(r.name));
            Put(faceField, Text(r.face));
        }
        // The length covers the data after the 8-byte chunk header; the FORM length below likewise
        // leaves out its own 8 bytes.
        Put(lengthAt, static_cast<uint32_t>(Pos() - chunkOffset));
        Put(4, static_cast<uint32_t>(Pos() - 8));
    }

    ChunkView Chunk() const {
        return {ChunkTagValue("FONT"), chunkOffset, static_cast<uint32_t>(bytes.size()) - chunkOffset};
    }

    std::vector<uint8_t> bytes;
    uint32_t chunkOffset = 0;
    std::vector<uint32_t> recordAt;

  private:
    static uint32_t ChunkTagValue(const char* t) {
        // Copying the four characters keeps them in reading order in the file.
        uint32_t v;
        std::memcpy(&v, t, 4);
        return v;
    }
    size_t Pos() const { return bytes.size(); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    // Overwrites bytes that are already there, so the four bytes at this position must have been
    // written before.
    void Put(size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
    // Writes length, characters, a zero byte and padding to a multiple of 4, and returns the
    // offset of the first character, not of the length. "Face" takes 4 + 5 bytes plus 3 of
    // padding; "fnt" needs no padding.
    uint32_t Text(const std::string& text) {
        U32(static_cast<uint32_t>(text.size()));
        const auto at = static_cast<uint32_t>(Pos());
        Raw(text.data(), text.size());
        bytes.push_back(0);
        while (bytes.size() % 4) bytes.push_back(0);
        return at;
    }
};

// Gives the float's bit pattern as an integer, which is how a size is put into sizeWord.
uint32_t FloatBits(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// The header is global and steers both the record format and the text rules. Each test starts as a
// version-2 game with bytecode 17, and TearDown clears this again.
class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Loader_ResetServices();  // consoles to standard output
        LoadError_Clear();
        Font_Init();
        Header().bytecodeVersion = 17;
        Header().version2 = true;
    }
    void TearDown() override {
        GR_Text_Init();
        Font_Init();
        GameFile_Free();
        LoadError_Clear();
        Header().bytecodeVersion = 0;
        Header().version2 = false;
    }
    bool Load(const FontFile& file) {
        // The bytes must be in place before Font_Load, because the chunk view holds only a tag, an
        // offset and a length.
        GameFile_Adopt(file.bytes);
        return Font_Load(file.Chunk());
    }
};

// A font whose printable characters all advance 10 and stand 15 high.
std::unique_ptr<CFontPW> TenPixelFont() {
    auto font = std::make_unique<CFontPW>();
    // Covers codes 32 to 126. CR has no glyph, so it adds no width.
    for (uint16_t c = 32; c < 127; ++c) font->glyphs.push_back({c, 0, 0, 10, 15, 10, 0, 0});
    font->lineHeight = 15;
    return font;
}

// Splits the text with the ten-pixel font, so a width of 50 means five characters. A width of -1
// turns wrapping off.
std::vector<std::u16string> Lines(const char* text, int32_t width) {
    auto font = TenPixelFont();
    const TextLines lines = GR_Text_SplitLines(text, width, font.get());
    std::vector<std::u16string> out;
    for (int i = 0; i < lines.Count(); ++i) out.emplace_back(reinterpret_cast<const char16_t*>(lines.Line(i)));
    return out;
}

// ---- the FONT record ---------------------------------------------------------------------

TEST_F(FontTest, RecordFieldsAndPacking) {
    RecordSpec a;
    // The top byte of 3 loads as antialias 2, the next byte as charset 1.
    a.firstWord = 3u << 24 | 1u << 16 | 32u;
    // Given out of order to show the sorting. The tallest glyph, 12 high, sets the line height.
    a.glyphs = {{66, 0, 0, 5, 9, 6, 1}, {65, 5, 0, 4, 12, 5, 0, 2}};
    RecordSpec b;
    b.name = "fnt_b";
    // A negative float marks a fractional size, and the loader drops the sign: -10.5 loads as
    // 10.5.
    b.sizeWord = FloatBits(-10.5f);
    b.yoffset = 3;
    b.page = false;
    FontFile file({a, std::nullopt, b}, true);
    ASSERT_TRUE(Load(file)) << LoadError_Text();
    ASSERT_EQ(Font_Count(), 3);
    // Counts the fonts present, whereas Font_Count includes the empty slot.
    EXPECT_EQ(Font_CountForDebug(), 2);
    EXPECT_FALSE(Font_Exists(1));
    EXPECT_STREQ(Font_GetName(1), "<undefined>");
    EXPECT_EQ(Font_FindByName("fnt_b"), 2);

    CFontPW* f = Font_Data(0);
    EXPECT_EQ(f->size, 12.0f);
    EXPECT_EQ(f->first, 32);
    EXPECT_EQ(f->charset, 1);
    EXPECT_EQ(f->antialias, 2);
    EXPECT_EQ(f->name, "Face");
    EXPECT_EQ(f->pageWidth, 64);
    EXPECT_EQ(f->pageHeight, 32);
    ASSERT_EQ(f->glyphs.size(), 2u);
    EXPECT_EQ(f->glyphs[0].code, 65);  // sorted by code
    EXPECT_EQ(f->lineHeight, 12);

    CFontPW* g = Font_Data(2);
    EXPECT_EQ(g->size, 10.5f);
    EXPECT_EQ(g->yOffset, 3);
    EXPECT_EQ(g->charset, 0);  // a first word of 32 leaves both at their value
    EXPECT_EQ(g->antialias, 0);
}

TEST_F(FontTest, OlderRecordsHaveNoYOffsetAndIntegerSizes) {
    Header().bytecodeVersion = 16;
    RecordSpec a;
    a.sizeWord = FloatBits(-10.5f);
    a.glyphs = {{65, 0, 0, 5, 9, 6, 1}};
    FontFile file({a}, false);
    ASSERT_TRUE(Load(file)) << LoadError_Text();
    // Here the same word is taken as a plain integer: the bits of -10.5 are 0xC1280000, so the
    // size is -1054343168.
    EXPECT_EQ(Font_Data(0)->size, static_cast<float>(static_cast<int32_t>(FloatBits(-10.5f))));
    EXPECT_EQ(Font_Data(0)->yOffset, 0);
    EXPECT_EQ(Font_Data(0)->glyphs.size(), 1u);
}

// Every count and offset of a record is checked against the file before it
// is followed.
TEST_F(FontTest, MalformedRecordsAreRejected) {
    RecordSpec a;
    a.glyphs = {{65, 0, 0, 5, 9, 6, 1, 1}};
    const FontFile good({a}, true);
    // The record starts at 24: 16 bytes of headers, the count and a table of one offset.
    const uint32_t rec = good.recordAt[0];
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
    };
    const uint32_t glyphTable = rec + 48;
    // Read back from the file, as the position of the glyph depends on what precedes it.
    uint32_t glyphAt;
    std::memcpy(&glyphAt, good.bytes.data() + glyphTable, 4);
    // Each case replaces one field of a valid file. The glyph count of 0x40000000 times 4 wraps to
    // 0 in 32 bits, so a careless size check would accept it. The page entry needs 22 bytes but
    // starts 10 before the end.
    const Case cases[] = {
        {"glyph count past the file", rec + 44, 0x40000000u},
        {"glyph offset past the file", glyphTable, 0x7FFFFFF0u},
        {"glyph offset inside the container header", glyphTable, 4},
        {"kerning pairs past the file", glyphAt + 14, 0xFFFF},
        {"page entry past the file", rec + 28, static_cast<uint32_t>(good.bytes.size()) - 10},
        {"face name past the file", rec + 4, 0x7FFFFFF0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy each time, so that a rejection comes from this one change.
        FontFile bad = good;
        // The kerning count is two bytes wide; writing four would also change the entry after it.
        if (c.at + 4 <= bad.bytes.size() && c.at == glyphAt + 14) {
            const uint16_t v = static_cast<uint16_t>(c.value);
            std::memcpy(bad.bytes.data() + c.at, &v, 2);
        } else {
            std::memcpy(bad.bytes.data() + c.at, &c.value, 4);
        }
        LoadError_Clear();
        EXPECT_FALSE(Load(bad));
        EXPECT_TRUE(LoadError_Has());
    }
    LoadError_Clear();
    // The unchanged file must load, otherwise the rejections above would prove nothing.
    EXPECT_TRUE(Load(good)) << LoadError_Text();
}

TEST_F(FontTest, DeletedSlotsStayEmptyAndAddsAppend) {
    // Five records fill slots 0 to 4. The added font gets index 5 although slot 2 is free, so an
    // old index never comes to mean another font. The missing file still takes a slot and gets a
    // name made from its index.
    FontFile file({RecordSpec{}, RecordSpec{}, RecordSpec{}, RecordSpec{}, RecordSpec{}}, true);
    ASSERT_TRUE(Load(file));
    EXPECT_TRUE(Font_Delete(2));
    EXPECT_FALSE(Font_Delete(2));
    EXPECT_EQ(Font_Add("missing.ttf", 12, false, false, 32, 127), 5);
    EXPECT_STREQ(Font_GetName(5), "__newfont5");
    EXPECT_FALSE(Font_Exists(2));
}

// ---- glyphs and measuring ------------------------------------------------------------------

TEST_F(FontTest, GlyphLookupFallsBackToTheReplacementGlyph) {
    CFontPW font;
    font.glyphs = {{65, 0, 0, 4, 8, 5, 0, 0}};
    EXPECT_EQ(font.GetGlyph(66), nullptr);
    const uint16_t ab[] = {65, 66, 0};
    EXPECT_EQ(font.TextWidth(ab), 5);  // the pen does not move for B
    // Appended last, which keeps the list sorted by code. B now measures as this glyph: 5 + 9 =
    // 14.
    font.glyphs.push_back({0x25AF, 0, 0, 4, 8, 9, 0, 0});
    ASSERT_NE(font.GetGlyph(66), nullptr);
    EXPECT_EQ(font.GetGlyph(66)->code, 0x25AF);
    EXPECT_EQ(font.TextWidth(ab), 14);
}

TEST_F(FontTest, TextWidthTruncatesAfterEveryCharacter) {
    CFontPW font;
    font.glyphs = {{65, 0, 0, 4, 8, 7, 0, 0}, {66, 0, 0, 4, 8, 8, 0, 0}};
    font.xScale = 0.5f;
    font.yScale = 1.5f;
    font.lineHeight = 9;
    const uint16_t ab[] = {65, 66, 0};
    EXPECT_EQ(font.TextWidth(ab), 7);
    EXPECT_EQ(font.TextWidth(nullptr), 0);
    // Fractions are cut off, not rounded: 9 * 1.5 = 13.5 gives 13, and the two characters above,
    // at 15 * 0.5 = 7.5, give 7.
    EXPECT_EQ(font.TextHeight(), 13);
}

// ---- line layout ----------------------------------------------------------------------------

TEST_F(FontTest, LineBreaksWithoutWrapping) {
    struct Case {
        const char* text;
        std::vector<std::u16string> lines;
    };
    // CR LF and LF CR each count as one break, so "a\r\n\nb" has two breaks and one empty line
    // between them. A break at the end adds no line, but a lone break gives one empty line.
    const Case cases[] = {
        {"", {}},
        {"\n", {u""}},
        {"a\r\nb", {u"a", u"b"}},
        {"a\n\nb", {u"a", u"", u"b"}},
        {"a\r\n\nb", {u"a", u"", u"b"}},
        {"a\n\rb", {u"a", u"b"}},
        {"a\r\n\r\nb", {u"a", u"", u"b"}},
        {"ab\n", {u"ab"}},
        {"a#b", {u"a#b"}},  // version-2 games keep '#'
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, -1), c.lines) << c.text;
}

TEST_F(FontTest, WordWrap) {
    struct Case {
        const char* text;
        int32_t width;
        std::vector<std::u16string> lines;
    };
    // Every character is 10 wide and the limit is inclusive: in "ab cd ef" at 50, "ab cd" takes
    // exactly 50 and fits, while adding "ef" would make 80. The space at a break belongs to
    // neither line.
    const Case cases[] = {
        {"abcdefghijkl", 100, {u"abcdefghijkl"}},
        {"abcde ghijkl", 100, {u"abcde", u"ghijkl"}},
        {"  abc", 30, {u"  abc"}},      // leading spaces count no width
        {"abc", 0, {}},                 // the first character is wider
        {"ab cd", 10, {u"ab", u"cd"}},  // over-long words stay whole
        {"abcdefghijkl\nxy", 50, {u"abcdefghijkl", u"xy"}},
        {"a\rb", 100, {u"a\rb"}},  // CR is an ordinary character
        {"ab   ", 100, {u"ab"}},   // trailing spaces make no line
        {"ab cd ef", 50, {u"ab cd", u"ef"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

// '#' breaks lines in older games; "\#" is a '#'. The caller's text is
// never rewritten.
TEST_F(FontTest, HashNewlinesWorkOnACopy) {
    Header().version2 = false;
    // A writable array, so that a change made in place would show in the comparison at the end.
    // The text reads a#b\#c: the first hash breaks the line and the escaped one stays as a
    // character.
    char text[] = "a#b\\#c";
    EXPECT_EQ(Lines(text, -1), (std::vector<std::u16string>{u"a", u"b#c"}));
    EXPECT_STREQ(text, "a#b\\#c");
}

TEST_F(FontTest, MeasuresWithTheCurrentFont) {
    // A advances 6 and B 7; B is the taller at 11, which becomes the line height.
    FontFile file({RecordSpec{.glyphs = {{65, 0, 0, 5, 9, 6, 1}, {66, 0, 0, 5, 11, 7, 0}}}}, true);
    ASSERT_TRUE(Load(file));
    GR_Text_SetFont(0);
    EXPECT_EQ(GR_Text_GetFont(), 0);
    // The widest line counts: "AB" is 6 + 7 = 13, against 6 for "A".
    EXPECT_EQ(GR_Text_Width("AB\nA", -1), 13);
    EXPECT_EQ(GR_Text_Height("AB\nA", -1, -1), 22);
    // A separation of 20 replaces the line height between lines, but the last line still counts
    // 11: 2 * 20 + 11 = 51. With -1 the line height itself is used, giving 22 above.
    EXPECT_EQ(GR_Text_Height("AB\nA\nB", 20, -1), 51);
    EXPECT_EQ(GR_Text_Width("", -1), 0);
    EXPECT_EQ(GR_Text_Height("", -1, -1), 0);
    EXPECT_EQ(GR_Text_Height("\n", -1, -1), 11);
}

TEST_F(FontTest, TextStateFallsBackToTheDefaultFont) {
    // No font 7 exists, so the current font reads back as -1 and SelectFont supplies a built-in
    // one.
    GR_Text_SetFont(7);
    EXPECT_EQ(GR_Text_GetFont(), -1);
    CFontPW* font = GR_Text_SelectFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->glyphs.size(), 96u);
    EXPECT_GT(GR_Text_Width("Hi", -1), 0);
    // The order matters: 3 comes right after 2, so reading 0 shows that a bad value resets the
    // alignment instead of leaving the old one.
    for (int value : {0, 1, 2, 3, -1}) {
        GR_Text_SetHAlign(value);
        GR_Text_SetVAlign(value);
        EXPECT_EQ(GR_Text_GetHAlign(), value >= 0 && value <= 2 ? value : 0);
        EXPECT_EQ(GR_Text_GetVAlign(), value >= 0 && value <= 2 ? value : 0);
    }
}

TEST_F(FontTest, OlderGamesUseTheDebugFont) {
    // With no font selected, this flag alone switches the fallback from the 96-glyph font above to
    // the debug font.
    Header().version2 = false;
    CFontPW* font = GR_Text_SelectFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name, "debug");
    EXPECT_EQ(font->glyphs.size(), 105u);
    EXPECT_EQ(font->texelBias, 0.5f);
    ASSERT_NE(font->Texture(), nullptr);
}

}  // namespace
