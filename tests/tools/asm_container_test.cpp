// Container, general header, options and string table of assembled games.
#include <gtest/gtest.h>

#include "asm_test_util.h"

using asmtest::Assemble;

namespace {

// An empty source must still give a complete container. The tags are compared as one list, so a
// missing, extra or moved chunk fails.
TEST(AsmContainer, EmptyGameHasEveryChunkInLoadableOrder) {
    auto f = Assemble("");
    std::vector<std::string> tags;
    for (const auto& c : f.chunks()) {
        tags.push_back(c.tag);
        EXPECT_EQ(c.payload % 4, 0u) << c.tag << " payload is not word aligned";
    }
    const std::vector<std::string> expected = {"GEN8", "OPTN", "LANG", "EXTN", "SOND", "AGRP", "SPRT", "BGND", "PATH",
                                               "SCPT", "GLOB", "SHDR", "FONT", "TMLN", "OBJT", "ROOM", "DAFL", "TPAG",
                                               "TGIN", "CODE", "VARI", "FUNC", "STRG", "TXTR", "AUDO", "EMBI", "PWEN"};
    EXPECT_EQ(tags, expected);
    // Empty resource chunks hold a zero count; the versioned ones a version.
    for (const char* tag : {"SPRT", "BGND", "PATH", "SCPT", "SHDR", "FONT", "TMLN", "OBJT", "ROOM", "TPAG", "TXTR",
                            "AUDO", "SOND", "AGRP", "EXTN", "CODE", "GLOB", "PWEN"})
        EXPECT_EQ(f.u32(f.chunk(tag).payload), 0u) << tag;
    EXPECT_EQ(f.chunk("DAFL").length, 0u);
    // These two chunks start with version 1, and in EMBI a zero count follows it.
    EXPECT_EQ(f.u32(f.chunk("TGIN").payload), 1u);
    EXPECT_EQ(f.u32(f.chunk("EMBI").payload), 1u);
    EXPECT_EQ(f.u32(f.chunk("EMBI").payload + 4), 0u);
    // The VARI header (no globals, instances or locals), padded with zeros to
    // the 32 bytes under which the loader ignores the chunk.
    EXPECT_EQ(f.chunk("VARI").length, 32u);
    // The three counts take 12 bytes, so offset 12 is the first word of the padding.
    EXPECT_EQ(f.u32(f.chunk("VARI").payload + 12), 0u);
}

TEST(AsmContainer, HeaderFieldsAtTheirOffsets) {
    auto f = Assemble(R"(
.game name="Demo" display="Demo Game" project="proj" config="Cfg" id=4242 width=320 height=200 flags=0x8012 port=7000 steam=99 mask=5
.room rm_b
.room rm_a
.roomorder rm_a rm_b
.room rm_c
.instance 0 1 2
.instance 0 1 2 id=100050
)");
    // Rooms are numbered in source order, rm_b 0, rm_a 1 and rm_c 2, whatever .roomorder says. The
    // offsets below count from the start of the GEN8 payload.
    const uint32_t h = f.chunk("GEN8").payload;
    // The byte runs opposite to the debug setting: 1 for a normal build, 0 for debug=1.
    EXPECT_EQ(f.bytes()[h], 1) << "not a debug build";
    EXPECT_EQ(f.bytes()[h + 1], 17);
    EXPECT_EQ(f.strAt(h + 4), "Demo");
    EXPECT_EQ(f.strAt(h + 8), "Cfg");
    // One instance gets its id from the assembler and the other asks for 100050, which is the
    // higher of the two.
    EXPECT_EQ(f.i32(h + 12), 100050) << "last instance id is the highest id used";
    EXPECT_EQ(f.i32(h + 16), 10000000) << "last tile id with no tiles";
    EXPECT_EQ(f.u32(h + 20), 4242u);
    EXPECT_EQ(f.strAt(h + 40), "proj");
    EXPECT_EQ(f.i32(h + 44), 1);
    EXPECT_EQ(f.i32(h + 60), 320);
    EXPECT_EQ(f.i32(h + 64), 200);
    EXPECT_EQ(f.u32(h + 68), 0x8012u);
    EXPECT_EQ(f.strAt(h + 100), "Demo Game");
    EXPECT_EQ(f.u64(h + 112), 5u);
    EXPECT_EQ(f.u32(h + 120), 99u);
    EXPECT_EQ(f.u32(h + 124), 7000u);
    EXPECT_EQ(f.u32(h + 128), 2u) << "room order lists only the named rooms";
    // The order rm_a, rm_b is stored as the indices 1 and 0, so a list merely copied in source
    // order would fail.
    EXPECT_EQ(f.i32(h + 132), 1);
    EXPECT_EQ(f.i32(h + 136), 0);
    // 128 bytes up to the count, 4 for the count and 4 for each of the two rooms make 140.
    EXPECT_EQ(f.chunk("GEN8").length, 140u) << "major version 1 has no frame rate";
}

TEST(AsmContainer, VersionTwoHeaderCarriesFrameRateAfterRoomOrder) {
    auto f = Assemble(".game major=2 fps=50\n.room a\n.room b\n.room c\n");
    const uint32_t h = f.chunk("GEN8").payload;
    EXPECT_EQ(f.u32(h + 128), 3u) << "default order: every room in source order";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.i32(h + 132 + 4 * i), i);
    // The room list moves what follows it. Three ids end at 132 + 12 = 144, another 40 bytes lie
    // between, and the frame rate stands at 184 as the last 4 bytes.
    EXPECT_EQ(f.f32(h + 172 + 12), 50.0f);
    EXPECT_EQ(f.chunk("GEN8").length, 172u + 12 + 4);
}

TEST(AsmContainer, DefaultsNameEverything) {
    auto f = Assemble(".game name=\"solo\" debug=1\n");
    const uint32_t h = f.chunk("GEN8").payload;
    EXPECT_EQ(f.bytes()[h], 0) << "debug build";
    // With only name given, the project and display names take the same text.
    EXPECT_EQ(f.strAt(h + 40), "solo");
    EXPECT_EQ(f.strAt(h + 100), "solo");
    EXPECT_EQ(f.u32(h + 124), 6502u);
    // Without mask= the field has all 64 bits set.
    EXPECT_EQ(f.u64(h + 112), ~0ull);
}

TEST(AsmContainer, StringTableHoldsEachTextOnceWithLengthAndNul) {
    auto f = Assemble(R"(
.game name="same"
.script same
    push.s "same"
    push.s "caf\u00e9"
    push.s ""
    ret.s
)");
    const auto recs = f.records("STRG");
    std::vector<std::string> texts;
    // A table entry leads to the record's length word, and the text begins 4 bytes after it.
    for (uint32_t r : recs) texts.push_back(f.str(r + 4));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "same"), 1);
    auto at = std::find(texts.begin(), texts.end(), "caf\xc3\xa9");
    ASSERT_NE(at, texts.end());
    // The escape reaches the assembler unchanged, inside a raw string, and becomes the two bytes
    // C3 A9: 3 + 2 = 5.
    EXPECT_EQ(f.u32(recs[static_cast<size_t>(at - texts.begin())]), 5u) << "length counts UTF-8 bytes";
    EXPECT_NE(std::find(texts.begin(), texts.end(), ""), texts.end());
    // Script name and game name point at the very same text.
    EXPECT_EQ(f.u32(f.records("SCPT")[0]), f.u32(f.chunk("GEN8").payload + 4));
    // Code pushes a string by its index in the table.
    const auto e = f.codeEntry(0);
    // texts was filled in table order, so the operand can index it directly.
    EXPECT_EQ(texts.at(f.u32(e.body + 4)), "same");
}

// "notext" names the one entry without a record: its offset is 0, unlike
// the entry of length 0 that "" names, and every such push shares it.
TEST(AsmContainer, NoTextIsTheEntryWithoutARecord) {
    auto f = Assemble(R"(
.game name="same"
.script same
    push.s notext
    push.s ""
    push.s notext
    ret.s
)");
    const auto recs = f.records("STRG");
    const auto e = f.codeEntry(0);
    // Each push.s is 8 bytes with its operand in the second word, so the three operands lie at 4,
    // 12 and 20.
    const uint32_t missing = f.u32(e.body + 4);
    const uint32_t empty = f.u32(e.body + 12);
    EXPECT_EQ(f.u32(e.body + 20), missing);
    // The indices are checked first because recs is indexed with them below.
    ASSERT_LT(missing, recs.size());
    ASSERT_LT(empty, recs.size());
    EXPECT_EQ(recs[missing], 0u);
    EXPECT_NE(recs[empty], 0u);
    EXPECT_EQ(f.u32(recs[empty]), 0u);
}

TEST(AsmContainer, OptionsNewerLayoutAndConstants) {
    auto f = Assemble(R"(
.options fullscreen=1 cursor=0 colltree=1 colour=0x112233 resolution=3 sleepmargin=4 drawcolour=0xFF0000
.constant Speed "30"
.constant "@@Odd" Name
)");
    const uint32_t o = f.chunk("OPTN").payload;
    // The first word is negative in this layout, while the older one has 1 there.
    EXPECT_LT(f.i32(o), 0);
    EXPECT_EQ(f.u32(o + 4), 2u);
    // On/off settings are single bits of one word: fullscreen is bit 0, cursor bit 4, Alt+Enter
    // bit 9 and colltree bit 26.
    const uint32_t bits = f.u32(o + 8);
    EXPECT_EQ(bits & 1u, 1u);
    EXPECT_EQ(bits & (1u << 4), 0u);
    EXPECT_NE(bits & (1u << 26), 0u);
    EXPECT_NE(bits & (1u << 9), 0u) << "Alt+Enter stays on by default";
    EXPECT_EQ(f.u32(o + 20), 0x112233u);
    EXPECT_EQ(f.u32(o + 28), 3u);
    // Two settings have no field and are stored as constants ahead of the two declared ones, which
    // makes 2 + 2 = 4.
    ASSERT_EQ(f.u32(o + 60), 4u);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (uint32_t i = 0; i < 4; ++i) pairs.emplace_back(f.strAt(o + 64 + 8 * i), f.strAt(o + 68 + 8 * i));
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"@@SleepMargin", "4"}));
    // The value keeps the spelling of the source, 0xFF0000, as constants are stored as text.
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"@@DrawColour", "0xFF0000"}));
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"Speed", "30"}));
    // Quotes are optional for both the name and the value of a constant.
    EXPECT_EQ(pairs[3], (std::pair<std::string, std::string>{"@@Odd", "Name"}));
}

TEST(AsmContainer, OptionsOlderLayout) {
    auto f = Assemble(".options layout=old fullscreen=1 newaudio=1 abortall=1 colour=0xABCDEF\n.constant K \"1\"\n");
    const uint32_t o = f.chunk("OPTN").payload;
    // In this layout the settings checked here fill whole words at their own offsets and share no
    // bit field.
    EXPECT_EQ(f.u32(o), 1u);
    EXPECT_EQ(f.u32(o + 8), 1u);
    EXPECT_EQ(f.u32(o + 16), 1u) << "cursor on by default";
    EXPECT_EQ(f.u32(o + 32), 0xABCDEFu);
    EXPECT_EQ(f.u32(o + 128), 1u);
    EXPECT_EQ(f.u32(o + 140), 1u);
    EXPECT_EQ(f.strAt(o + 144), "K");
}

}  // namespace

namespace {

TEST(AsmContainer, RoomOrderSitsWhereEachBytecodeVersionReadsIt) {
    // Each pair is a bytecode version and the offset of the room count in GEN8. The header grew in
    // front of the room list, so the list sits later in newer versions.
    const std::pair<int, uint32_t> cases[] = {{7, 36},   {8, 100},  {9, 100},  {10, 104}, {11, 112},
                                              {12, 120}, {13, 124}, {14, 128}, {16, 128}};
    for (const auto& [version, countAt] : cases) {
        auto f = Assemble(".game major=2 bytecode=" + std::to_string(version) + "\n.room a\n.room b\n");
        const auto& h = f.chunk("GEN8");
        EXPECT_EQ(f.bytes()[h.payload + 1], version);
        EXPECT_EQ(f.u32(h.payload + countAt), 2u) << version;
        // The ids follow the count, so 8 bytes past it is the second room, index 1.
        EXPECT_EQ(f.i32(h.payload + countAt + 8), 1) << version;
        // Frame rate only from bytecode 14 with the version-2 flag.
        EXPECT_EQ(h.length, countAt + 12 + (version >= 14 ? 44u : 0u)) << version;
    }
}

}  // namespace
