// The font handle interface: the font stream (both block forms, refused
// versions, cut-short coverage), copying, the desktop font description and
// the null-handle answers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/memory_stream.h"
#include "resources/font.h"
#include "resources/font_handle.h"

namespace {

// A stream of the given version: a 4 x 2 alpha map, glyph 'A' at (1, 0) of
// size 2 x 2 advancing 3, glyph 'B' 3 high. `coverage` false leaves the
// coverage block out.
std::unique_ptr<CStream> FontStream(int32_t version, bool coverage = true) {
    // Writes the fields in the order the loader reads them, so a change to either side must be
    // matched in the other.
    auto s = std::make_unique<CStream>();
    s->WriteInteger(version);
    s->WriteString("Serif");
    s->WriteInteger(14);
    s->WriteBoolean(1);
    s->WriteBoolean(0);
    // The packed word is 0x02030020. The top byte holds antialias plus one, so 2 loads as 1.
    s->WriteInteger(32 | (3 << 16) | (2 << 24));  // first 32, charset 3, antialias 1
    s->WriteInteger(127);
    // The stream holds 256 glyph records with no codes: the position in the list is the character.
    // B has only a height, which makes it the tallest glyph without adding any advance.
    for (int i = 0; i < 256; ++i) {
        const bool a = i == 'A', b = i == 'B';
        s->WriteInteger(a ? 1 : 0);
        s->WriteInteger(0);
        s->WriteInteger(a ? 2 : 0);
        s->WriteInteger(a ? 2 : (b ? 3 : 0));
        s->WriteInteger(a ? 3 : 0);
        s->WriteInteger(0);
    }
    s->WriteInteger(4);
    s->WriteInteger(2);
    // Two rows of four. The glyph at (1, 0) covers the middle columns, which are the four values
    // that are not zero.
    const uint8_t map[8] = {0, 255, 255, 0, 0, 128, 128, 0};
    if (coverage) {
        // Version 540 stores the map as a compressed block, the other form as a byte count
        // followed by plain bytes.
        if (version == 540) {
            CStream raw;
            raw.WriteBytes(map, sizeof map);
            EXPECT_TRUE(s->WriteCompressedStream(raw));
        } else {
            s->WriteInteger(sizeof map);
            s->WriteBytes(map, sizeof map);
        }
    }
    // Copies just the bytes written and rewinds, so the loader starts at the version and, without
    // coverage, meets the end of the data right after the map's width and height.
    auto done = std::make_unique<CStream>();
    done->WriteBytes(s->GetData(), s->Position());
    done->SetPosition(0);
    return done;
}

TEST(FontHandle, StreamsOfBothFormsLoadTheirGlyphsAndCoverage) {
    // One version for each form of the coverage block; all the checks below must hold for both.
    for (int32_t version : {540, 800}) {
        SCOPED_TRACE(version);
        CFontPW font;
        std::unique_ptr<CStream> s = FontStream(version);
        ASSERT_TRUE(Font_LoadFromStream(font, *s));
        EXPECT_EQ(font.name, "Serif");
        EXPECT_EQ(font.size, 14.0f);
        EXPECT_TRUE(font.bold);
        EXPECT_FALSE(font.italic);
        EXPECT_EQ(font.first, 32);
        EXPECT_EQ(font.charset, 3);
        EXPECT_EQ(font.antialias, 1);
        EXPECT_EQ(font.last, 127);
        EXPECT_EQ(font.glyphs.size(), 256u);
        EXPECT_EQ(font.lineHeight, 3);  // the tallest glyph
        EXPECT_EQ(font.pageWidth, 4);
        EXPECT_EQ(font.pageHeight, 2);
        EXPECT_EQ(font.alphaMap, (std::vector<uint8_t>{0, 255, 255, 0, 0, 128, 128, 0}));
        const uint16_t text[] = {'A', 'A', 0};
        // Two advances of 3; the glyph's width of 2 plays no part.
        EXPECT_EQ(font.TextWidth(text), 6);
    }
}

TEST(FontHandle, RefusedVersionsLeaveTheFontAndCutCoverageFails) {
    CFontPW font;
    font.name = "kept";
    std::unique_ptr<CStream> s = FontStream(700);
    // The version is judged before any field is stored, which is why the name set above survives.
    EXPECT_FALSE(Font_LoadFromStream(font, *s));
    EXPECT_EQ(font.name, "kept");

    for (int32_t version : {540, 800}) {
        std::unique_ptr<CStream> cut = FontStream(version, false);
        EXPECT_FALSE(Font_LoadFromStream(font, *cut)) << version;
        // A failed load must not leave a map behind that is shorter than its stated size.
        EXPECT_TRUE(font.alphaMap.empty());
    }
}

TEST(FontHandle, CopiesCarryGlyphsAndAlphaMapAndNullHandlesAnswerNothing) {
    CFontPW source;
    std::unique_ptr<CStream> s = FontStream(800);
    ASSERT_TRUE(Font_LoadFromStream(source, *s));
    // Set by hand after loading, so that a copy limited to the fields of the stream would be
    // noticed.
    source.yOffset = 2;
    CFontPW copy;
    FontHandle_Copy(&copy, &source);
    EXPECT_EQ(copy.name, "Serif");
    EXPECT_EQ(copy.yOffset, 2);
    EXPECT_EQ(copy.glyphs.size(), 256u);
    EXPECT_EQ(copy.alphaMap, source.alphaMap);
    EXPECT_EQ(copy.xScale, 1.0f);

    EXPECT_FALSE(FontHandle_Bold(nullptr));
    EXPECT_EQ(FontHandle_TextHeight(nullptr), 0);
    EXPECT_STREQ(FontHandle_Name(nullptr), "");
    EXPECT_FALSE(FontHandle_Load(nullptr, s.get()));
    // This call and the next give nothing to compare; they only have to return.
    FontHandle_Copy(nullptr, &source);
    FontHandle_Draw(nullptr, 0, 0, nullptr, 0, 1);
    EXPECT_TRUE(FontHandle_Bold(&copy));
    EXPECT_EQ(FontHandle_TextHeight(&copy), 3);
}

TEST(FontHandle, DescriptionsFollowTheStyleBits) {
    CFontPW font;
    font.name = "Mono";
    font.size = 11.7f;
    font.bold = true;
    font.italic = true;
    std::unique_ptr<TFont> gdi = Font_MakeGDIFont(font);
    EXPECT_EQ(gdi->GetName(), "Mono");
    // The size is truncated, not rounded: 11.7 becomes 11.
    EXPECT_EQ(gdi->Height(), 11);
    // Bold and italic together give 3, and the bold bit also decides the weight: 700 with it, 400
    // without.
    EXPECT_EQ(gdi->GetStyle(), 3);
    EXPECT_EQ(gdi->Weight(), 700);
    EXPECT_TRUE(gdi->Italic());
    EXPECT_EQ(gdi->GetHandle(), nullptr);

    TFont other;
    other.SetStyle(kFontStyleUnderline | kFontStyleStrikeOut);
    other.SetValue(5);
    // Assign replaces the earlier state instead of merging with it: the bold weight and the name
    // "Mono" are both gone afterwards.
    gdi->Assign(other);
    EXPECT_EQ(gdi->Weight(), 400);
    EXPECT_TRUE(gdi->Underline());
    EXPECT_TRUE(gdi->StrikeOut());
    EXPECT_EQ(gdi->GetValue(), 5);
    EXPECT_EQ(gdi->GetName(), "");
}

}  // namespace
