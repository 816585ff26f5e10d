/*
 * Tests an INI document from parsing through editing to writing back. The plain tests build
 * documents from strings with FromText and look values up with Read, while the fixture tests use
 * real files in a game folder and a save folder. Edits change the document in memory; a flush
 * returns it as text and, for a document opened by file name, writes it to the save folder. One
 * test parses flushed text again, so the quoting done by the writer and the parser must change
 * together.
 */
#include "temp_save_area.h"

#include "platform/ini_file.h"

#include <string>

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value, which a helper returning a
// document cannot do.
IniFile FromText(const char* text) {
    IniFile ini = IniFile::IniFileEmpty();
    EXPECT_TRUE(ini.OpenFromString(text));
    return ini;
}

// The fallback is a text no test stores, so an absent key can be told from one whose value is
// empty.
std::string Read(IniFile& ini, const char* section, const char* key) {
    return ini.ReadString(section, key, "<missing>");
}

TEST(IniParse, CrLfAndLfGiveTheSameDocument) {
    const char* lf = "# head comment\n[A]\nx = 1\n; note\ny=two words  \n[B]\nz=\"q\"\n";
    std::string crlf;
    for (const char* p = lf; *p; ++p) {
        if (*p == '\n') crlf += '\r';
        crlf += *p;
    }
    for (const std::string& text : {std::string(lf), crlf}) {
        IniFile ini = FromText(text.c_str());
        EXPECT_EQ(Read(ini, "A", "x"), "1");
        EXPECT_EQ(Read(ini, "A", "y"), "two words");
        EXPECT_EQ(Read(ini, "B", "z"), "q");
        EXPECT_EQ(ini.ReadInt("A", "x", -1), 1);
        EXPECT_EQ(ini.ReadInt("A", "nope", -1), -1);
    }
}

TEST(IniParse, ValueForms) {
    IniFile ini = FromText(
        "\xEF\xBB\xBF"
        "orphan=before any section\n"
        "[S]\n"
        "empty=\n"
        "quotedEmpty=\"\"\n"
        "comment = abc ; note\n"
        "semi=\"a;b\" trailing text\n"
        "single='say \"hi\"'\n"
        "open=\"no close\n"
        "dup=first\n"
        "dup=second\n"
        "[ spaced name ]\n"
        "k=v\n");
    // A key ahead of the first header does not fall into the section that follows.
    EXPECT_EQ(Read(ini, "S", "orphan"), "<missing>");
    EXPECT_EQ(Read(ini, "S", "empty"), "<missing>");  // nothing on its line: dropped
    EXPECT_EQ(Read(ini, "S", "quotedEmpty"), "");
    // An unquoted value stops at the semicolon and loses the space before it. Quotes keep the
    // semicolon in the next case, where the text after the closing quote is dropped.
    EXPECT_EQ(Read(ini, "S", "comment"), "abc");
    EXPECT_EQ(Read(ini, "S", "semi"), "a;b");
    EXPECT_EQ(Read(ini, "S", "single"), "say \"hi\"");
    // A quote left open ends with its line, so the dup keys below it are still read.
    EXPECT_EQ(Read(ini, "S", "open"), "no close");
    EXPECT_EQ(Read(ini, "S", "dup"), "second");  // nearest the end wins
    EXPECT_EQ(Read(ini, " spaced name ", "k"), "v");
    EXPECT_EQ(Read(ini, "s", "dup"), "<missing>");  // names are case-sensitive
}

TEST(IniParse, MalformedTexts) {
    IniFile none = FromText("a=1\nb=2\n");
    EXPECT_EQ(none.FindSection("a"), nullptr);
    EXPECT_EQ(none.GetTextLength(), 0);

    // A line without '=' joins the next key's name, section header included.
    IniFile joined = FromText("[A]\nstray\n[B]\nk=v\n");
    EXPECT_EQ(Read(joined, "A", "stray\n[B]\nk"), "v");
    EXPECT_EQ(joined.FindSection("B"), nullptr);

    // Without its closing bracket the last header opens no section, but the key read before it
    // survives.
    IniFile unclosed = FromText("[A]\nk=v\n[B\nm=n\n");
    EXPECT_EQ(Read(unclosed, "A", "k"), "v");
    EXPECT_EQ(unclosed.FindSection("B"), nullptr);
}

TEST(IniWrite, FlushReversesOrderAndLengthMatches) {
    IniFile ini = FromText("[A]\na1=1\na2=2\n[B]\nb1=x\n");
    ASSERT_TRUE(ini.WriteString("B", "b1", "y"));
    std::string text = ini.Flush();
    // Sections and keys come out last first, with quoted values and CR LF ends. The length counts
    // all of that: 5 + 8 + 5 + 8 + 8 = 34.
    EXPECT_EQ(text, "[B]\r\nb1=\"y\"\r\n[A]\r\na2=\"2\"\r\na1=\"1\"\r\n");
    EXPECT_EQ(ini.GetTextLength(), static_cast<int32_t>(text.size()));
    EXPECT_FALSE(ini.Modified());

    EXPECT_TRUE(ini.DeleteKey("A", "a2"));
    EXPECT_FALSE(ini.DeleteKey("A", "a2"));
    EXPECT_TRUE(ini.DeleteSection("B"));
    EXPECT_FALSE(ini.DeleteSection("B"));
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(ini.Flush(), "[A]\r\na1=\"1\"\r\n");
}

TEST(IniWrite, EveryWritableValueReadsBackAndOthersAreRefused) {
    const char* values[] = {"",           "plain",    "  padded  ", "a;b#c", "say \"hi\"", "it's",       "it's \"x\"",
                            "\"quoted\"", "'single'", "tab\there",  "[x]",   "=",          "caf\xC3\xA9"};
    IniFile ini = IniFile::IniFileEmpty();
    int n = 0;
    for (const char* v : values) ASSERT_TRUE(ini.WriteString("S", ("k" + std::to_string(n++)).c_str(), v)) << v;
    std::string text = ini.Flush();
    EXPECT_EQ(ini.GetTextLength(), static_cast<int32_t>(text.size()));
    IniFile back = FromText(text.c_str());
    // Restarts the numbering so that k0 to k12 meet the same values they were written with.
    n = 0;
    for (const char* v : values) EXPECT_EQ(Read(back, "S", ("k" + std::to_string(n++)).c_str()), v);

    testing::internal::CaptureStdout();
    // Line breaks are refused outright. Both quote kinds together are accepted above in a value
    // like it's "x", but not here, where a leading quote, a semicolon or a leading space comes on
    // top.
    const char* refused[] = {"two\nlines", "cr\rhere", "\"both' quotes", "both ' \" ;", " both'\""};
    for (const char* v : refused) EXPECT_FALSE(ini.WriteString("S", "bad", v)) << v;
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("INI write refused"), std::string::npos);
    EXPECT_EQ(ini.FindKey("S", "bad"), nullptr);
    // The flush above cleared the flag, so this shows that a refused write leaves the document
    // unmarked.
    EXPECT_FALSE(ini.Modified());

    EXPECT_FALSE(ini.WriteString(nullptr, "k", "v"));
    EXPECT_FALSE(ini.WriteString("SYSTEM_COMMAND", nullptr, "NOW"));
    EXPECT_FALSE(ini.WriteString(nullptr, nullptr, nullptr));
    // Only a null section or key is refused; a null value is stored as an empty one.
    EXPECT_TRUE(ini.WriteString("S", "nullValue", nullptr));
    EXPECT_EQ(Read(ini, "S", "nullValue"), "");
}

using IniFileTest = TempSaveArea;

TEST_F(IniFileTest, ReadsSaveAreaFirstAndWritesOnlyThere) {
    WriteText(game_ / "config.ini", "[Game]\nlevel=1\n");
    {
        // No copy exists in the save folder yet, so the game's file is read. After the flush the
        // same name finds the saved copy, which is why the later open gives 2.
        IniFile ini("config.ini");
        EXPECT_EQ(Read(ini, "Game", "level"), "1");
        ini.WriteString("Game", "level", "2");
        ini.Flush();
    }
    EXPECT_EQ(ReadText(save_ / "config.ini"), "[Game]\r\nlevel=\"2\"\r\n");
    EXPECT_EQ(ReadText(game_ / "config.ini"), "[Game]\nlevel=1\n");
    IniFile again("config.ini");
    EXPECT_EQ(Read(again, "Game", "level"), "2");

    IniFile missing("sub/new.ini");
    // A file found in neither folder opens as an empty document that can still be filled and
    // written, subfolder included.
    EXPECT_EQ(missing.FindSection("Game"), nullptr);
    missing.WriteString("S", "k", "v");
    // The flush command writes at once and leaves the document usable.
    EXPECT_TRUE(missing.WriteString("SYSTEM_COMMAND", "INI_FILE_FLUSH", "NOW"));
    EXPECT_EQ(ReadText(save_ / "sub" / "new.ini"), "[S]\r\nk=\"v\"\r\n");
    EXPECT_EQ(Read(missing, "S", "k"), "v");
    // Other keys of the command section also report success, yet nothing is stored under that
    // name.
    EXPECT_TRUE(missing.WriteString("SYSTEM_COMMAND", "OTHER", "x"));
    EXPECT_EQ(missing.FindSection("SYSTEM_COMMAND"), nullptr);

    // A byte-order mark is read past and never written back.
    WriteText(save_ / "bom.ini", "\xEF\xBB\xBF[A]\r\nk=1\r\n");
    IniFile bom("bom.ini");
    EXPECT_EQ(Read(bom, "A", "k"), "1");
    bom.WriteString("A", "k", "2");
    bom.Flush();
    EXPECT_EQ(ReadText(save_ / "bom.ini"), "[A]\r\nk=\"2\"\r\n");
}

TEST_F(IniFileTest, DocumentFromTextIsNeverWritten) {
    IniFile ini = IniFile::IniFileEmpty();
    ini.OpenFromString("[A]\nk=1\n");
    ini.WriteString("A", "k", "2");
    // With no file name behind the document, the flush only returns the text; the save folder is
    // not even created.
    EXPECT_EQ(ini.Flush(), "[A]\r\nk=\"2\"\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(game_));
    EXPECT_FALSE(std::filesystem::exists(save_));
}

}  // namespace
