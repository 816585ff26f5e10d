// Paths, sounds with their audio data, bitmap fonts and shaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "asm_test_util.h"

using asmtest::Assemble;
using asmtest::DataFileView;

namespace {

// A point is three floats, x, y and speed, 12 bytes in all, starting at +20. The second point is
// therefore at +32 with its speed at +40. A path without points is valid and has a count of 0.
TEST(AsmMedia, PathRecords) {
    auto f = Assemble(R"(
.path pth_loop smooth=1 closed=1 precision=8
.point 0 0
.point 100.5 20 speed=50
.path pth_empty
)");
    const auto paths = f.records("PATH");
    ASSERT_EQ(paths.size(), 2u);
    const uint32_t p = paths[0];
    EXPECT_EQ(f.strAt(p), "pth_loop");
    EXPECT_EQ(f.i32(p + 4), 1);
    EXPECT_EQ(f.u32(p + 8), 1u);
    EXPECT_EQ(f.i32(p + 12), 8);
    ASSERT_EQ(f.u32(p + 16), 2u);
    EXPECT_EQ(f.f32(p + 20 + 8), 100.0f) << "default speed";
    EXPECT_EQ(f.f32(p + 32), 100.5f);
    EXPECT_EQ(f.f32(p + 40), 50.0f);
    EXPECT_EQ(f.i32(paths[1] + 4), 0);
    EXPECT_EQ(f.u32(paths[1] + 16), 0u);
}

TEST(AsmMedia, SoundsForBothAudioSystems) {
    const std::string dir = asmtest::TempPath("sound");
    std::filesystem::create_directories(dir);
    // The content is no real Ogg stream. The test needs only a known byte string that can be found
    // unchanged in the output.
    std::ofstream(dir + "/music.ogg", std::ios::binary) << "OggS-not-really";
    const std::string src = R"(
.sound snd_beep silence=10 volume=0.5 kind=1 preload=0
.sound snd_music "music.ogg" pan=-1
)";
    // The same source is assembled for both systems. Without the .options line the older layout is
    // used, in which the words at +4 and +28 have other meanings.
    for (bool newAudio : {false, true}) {
        DataFileView f(dasm::AssembleSource((newAudio ? ".options newaudio=1\n" : "") + src, "s.asm", dir).data);
        const auto sounds = f.records("SOND");
        ASSERT_EQ(sounds.size(), 2u);
        const uint32_t beep = sounds[0], music = sounds[1];
        EXPECT_EQ(f.strAt(beep), "snd_beep");
        // A sound without a file is given generated silence, and its extension and file name are
        // derived from the sound's own name.
        EXPECT_EQ(f.strAt(beep + 8), ".wav");
        EXPECT_EQ(f.strAt(beep + 12), "snd_beep.wav");
        EXPECT_EQ(f.f32(beep + 20), 0.5f);
        EXPECT_EQ(f.strAt(music + 12), "music.ogg");
        EXPECT_EQ(f.f32(music + 24), -1.0f);
        // Audio entries follow the order of the sounds, so the second sound uses entry 1.
        EXPECT_EQ(f.u32(music + 32), 1u) << "audio entry";
        if (newAudio) {
            EXPECT_EQ(f.u32(beep + 4), 101u) << "WAV image";
            EXPECT_EQ(f.u32(music + 4), 102u) << "Ogg in memory";
            EXPECT_EQ(f.u32(beep + 28), 0u) << "group 0";
        } else {
            EXPECT_EQ(f.u32(beep + 4), 1u) << "kind";
            EXPECT_EQ(f.u32(beep + 28), 0u) << "preload";
            EXPECT_EQ(f.u32(music + 28), 1u);
        }
        const auto audio = f.records("AUDO");
        ASSERT_EQ(audio.size(), 2u);
        // An audio record is a length followed by the bytes. 22050 x 0.010 is 220.5, cut to 220
        // samples of 2 bytes, plus a 44-byte WAV header: 484 in total.
        EXPECT_EQ(f.u32(audio[0]), 44u + 2 * 220) << "10 ms of 22050 Hz 16-bit mono";
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f.bytes()[audio[0] + 4]), 4), "RIFF");
        EXPECT_EQ(f.u32(audio[1]), 15u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f.bytes()[audio[1] + 4]), 15), "OggS-not-really");
    }
}

TEST(AsmMedia, BitmapFontGlyphsFromAGrid) {
    auto f = Assemble(R"(
.font fnt_small fill=0xFFFFFFFF width=32 height=16 cellwidth=8 cellheight=8 first=65 last=70 face="Mono" size=10.5 bold=1 yoffset=-2 shift=7
)");
    const auto fonts = f.records("FONT");
    ASSERT_EQ(fonts.size(), 1u);
    const uint32_t r = fonts[0];
    EXPECT_EQ(f.strAt(r), "fnt_small");
    EXPECT_EQ(f.strAt(r + 4), "Mono");
    EXPECT_EQ(f.f32(r + 8), -10.5f) << "fractional size as negative float bits";
    EXPECT_EQ(f.u32(r + 12), 1u);
    EXPECT_EQ(f.u32(r + 20), 65u);
    EXPECT_EQ(f.u32(r + 24), 70u);
    EXPECT_EQ(f.u32(r + 28), f.records("TPAG")[0]);
    EXPECT_EQ(f.i32(r + 40), -2);
    // Characters 65 to 70 make 6 glyphs, fewer than the 8 cells of the grid, so unused cells at
    // the end are allowed.
    ASSERT_EQ(f.u32(r + 44), 6u);
    // Glyph 5 is character 70. The image is 32 / 8 = 4 cells wide, so the glyph is in column 5 % 4
    // = 1 and row 5 / 4 = 1.
    const uint32_t g5 = f.u32(r + 48 + 4 * 5);
    EXPECT_EQ(f.u16(g5), 70u);
    EXPECT_EQ(f.u16(g5 + 2), 8u) << "x: column 1";
    EXPECT_EQ(f.u16(g5 + 4), 8u) << "y: row 1";
    EXPECT_EQ(f.u16(g5 + 6), 8u);
    // shift=7 differs from the cell width of 8, so a shift taken from the width would be noticed.
    EXPECT_EQ(f.u16(g5 + 10), 7u) << "shift";
    EXPECT_EQ(f.u16(g5 + 14), 0u) << "no kerning pairs";

    // The same fractional size under an older bytecode number: 10.5 becomes 10, and the glyph
    // count moves from +44 to +40.
    auto old = Assemble(".game bytecode=16\n.font f fill=0xFFFFFFFF width=8 height=8 first=65 last=65 size=10.5\n");
    const uint32_t o = old.records("FONT")[0];
    EXPECT_EQ(old.i32(o + 8), 10) << "integer sizes only before bytecode 17";
    EXPECT_EQ(old.u32(o + 40), 1u) << "no y offset field: the glyph count follows the scales";
}

TEST(AsmMedia, ShaderRecordsCarryTheGlslTexts) {
    const std::string dir = asmtest::TempPath("shader");
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/s.vsh") << "void main() { gl_Position = vec4(0.0); }\n";
    std::ofstream(dir + "/s.fsh") << "void main() { }\n";
    DataFileView f(
        dasm::AssembleSource(".shader shd_plain vertex=\"s.vsh\" fragment=\"s.fsh\" attributes=\"in_Position\"\n",
                             "s.asm", dir)
            .data);
    const uint32_t r = f.records("SHDR").at(0);
    EXPECT_EQ(f.strAt(r), "shd_plain");
    EXPECT_EQ(f.u32(r + 4), 1u);
    EXPECT_EQ(f.strAt(r + 8), "void main() { gl_Position = vec4(0.0); }\n");
    EXPECT_EQ(f.strAt(r + 12), "void main() { }\n");
    // Both fields hold the same string position, so the vertex text is shared and not stored a
    // second time.
    EXPECT_EQ(f.u32(r + 16), f.u32(r + 8));
    EXPECT_EQ(f.u32(r + 36), 0u) << "no compiled blobs";
    ASSERT_EQ(f.u32(r + 40), 1u);
    EXPECT_EQ(f.strAt(r + 44), "in_Position");
}

TEST(AsmMedia, BadMedia) {
    EXPECT_EQ(asmtest::AssembleError(".point 1 2").rfind("bad.asm:1: .point outside a .path", 0), 0u);
    EXPECT_EQ(asmtest::AssembleError(".sound s \"nope.wav\"").rfind("bad.asm:1: cannot read file 'nope.wav'", 0), 0u);
    // The cell size is not given and comes out as 8x8. A 16x8 image then holds 2 cells, while
    // characters 32 to 40 need 9.
    EXPECT_EQ(asmtest::AssembleError(".font f fill=0 width=16 height=8 first=32 last=40")
                  .rfind("bad.asm:1: the glyph image holds 2 cells of 8x8, fewer than the 9 characters", 0),
              0u);
    EXPECT_EQ(asmtest::AssembleError(".shader s fragment=\"x\"").rfind("bad.asm:1: .shader needs vertex=", 0), 0u);
}

}  // namespace

namespace {

TEST(AsmMedia, LanguagesAndExtensions) {
    auto f = Assemble(R"(
.language English second="en"
.text hello "Hello"
.text bye "Bye"
.language French
.text bye "Salut"
.extension ext_math second="2nd" third="3rd"
.extfile "libmath.so" init="math_init" final="math_final" kind=1
.extfunction math_add external="add_numbers" args="2 2" returns=2
.extfunction math_name id=7 args="1" returns=1 kind=11
.extfile "libempty.so"
)");
    const uint32_t l = f.chunk("LANG").payload;
    // Both counts are 2 here, so these checks cannot tell one from the other.
    ASSERT_EQ(f.u32(l + 4), 2u);
    ASSERT_EQ(f.u32(l + 8), 2u);
    EXPECT_EQ(f.strAt(l + 12), "hello");
    EXPECT_EQ(f.strAt(l + 16), "bye");
    // The text names end at l + 20. A language record is its name, the second string and one
    // string per text, so with two texts it takes 16 bytes.
    const uint32_t en = l + 20, fr = en + 16;
    EXPECT_EQ(f.strAt(en), "English");
    EXPECT_EQ(f.strAt(en + 4), "en");
    EXPECT_EQ(f.strAt(en + 8), "Hello");
    EXPECT_EQ(f.strAt(en + 12), "Bye");
    EXPECT_EQ(f.strAt(fr), "French");
    // French has no hello, but the slot stays with an empty string. Without it "Salut" would move
    // under the wrong text name.
    EXPECT_EQ(f.strAt(fr + 8), "") << "missing text";
    EXPECT_EQ(f.strAt(fr + 12), "Salut");

    const auto packages = f.records("EXTN");
    ASSERT_EQ(packages.size(), 1u);
    const uint32_t p = packages[0];
    EXPECT_EQ(f.strAt(p), "ext_math");
    EXPECT_EQ(f.strAt(p + 4), "2nd");
    EXPECT_EQ(f.strAt(p + 8), "3rd");
    ASSERT_EQ(f.i32(p + 12), 2);
    const uint32_t file = f.u32(p + 16);
    EXPECT_EQ(f.strAt(file), "libmath.so");
    // The final function is stored before the init function, the reverse of the order in the
    // source.
    EXPECT_EQ(f.strAt(file + 4), "math_final");
    EXPECT_EQ(f.strAt(file + 8), "math_init");
    EXPECT_EQ(f.i32(file + 12), 1);
    ASSERT_EQ(f.i32(file + 16), 2);
    const uint32_t add = f.u32(file + 20), name = f.u32(file + 24);
    EXPECT_EQ(f.strAt(add), "math_add");
    // math_add gives neither id= nor kind=, so 1 and 12 are the values the assembler chose.
    // math_name below sets both itself.
    EXPECT_EQ(f.i32(add + 4), 1);
    EXPECT_EQ(f.i32(add + 8), 12);
    EXPECT_EQ(f.i32(add + 12), 2);
    EXPECT_EQ(f.strAt(add + 16), "add_numbers");
    // The argument count is followed by one type word per argument, so the first type is at +24.
    ASSERT_EQ(f.i32(add + 20), 2);
    EXPECT_EQ(f.i32(add + 24), 2);
    EXPECT_EQ(f.i32(name + 4), 7);
    EXPECT_EQ(f.i32(name + 8), 11);
    // Without external= the function's own name is used.
    EXPECT_EQ(f.strAt(name + 16), "math_name");
    EXPECT_EQ(f.i32(name + 24), 1);
    EXPECT_EQ(f.i32(f.u32(p + 20) + 16), 0) << "a file without functions";

    EXPECT_EQ(asmtest::AssembleError(".extfile \"a.so\"").rfind("bad.asm:1: .extfile outside an .extension", 0), 0u);
    EXPECT_EQ(asmtest::AssembleError(".extension e\n.extfile \"a.so\"\n.extfunction f id=3\n.extfunction g id=3")
                  .rfind("bad.asm:4: extension function id 3 is used twice", 0),
              0u);
    EXPECT_EQ(asmtest::AssembleError(".text a \"b\"").rfind("bad.asm:1: .text outside a .language", 0), 0u);
}

}  // namespace
