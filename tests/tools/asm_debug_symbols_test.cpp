// The debug-symbols file, and the sources shipped with the project.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "asm_test_util.h"

using asmtest::DataFileView;

namespace {

// Line number of a source position, counted the way the engine does it:
// newlines among the first `position` characters, plus one.
int LineOf(const std::string& text, uint32_t position) {
    int line = 1;
    uint32_t chars = 0;
    for (unsigned char c : text) {
        if (chars >= position) break;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the two bytes of
        // an accented letter advance the count by one.
        if ((c & 0xC0) != 0x80) ++chars;
        if (c == '\n') ++line;
    }
    return line;
}

TEST(AsmDebugSymbols, LineTablesMapInstructionsToSourceLines) {
    const std::string src =
        "; caf\xc3\xa9 comment keeps characters apart from bytes\n"  // line 1
        ".script a\n"                                                // 2
        "    pushi.e 1\n"                                            // 3
        "    push.d 2.5\n"                                           // 4
        "    ret.d\n"                                                // 5
        ".script b\n"                                                // 6
        "    b end\n"                                                // 7
        ".func c\n"                                                  // 8
        "    exit.i\n"                                               // 9
        "end:\n"                                                     // 10
        "    exit.i\n";                                              // 11
    const auto out = dasm::AssembleSource(src, "dbg.asm");
    DataFileView d(out.debug);
    ASSERT_EQ(d.chunks().size(), 3u);
    EXPECT_EQ(d.chunks()[0].tag, "DBGI");
    EXPECT_EQ(d.chunks()[1].tag, "SCPT");
    EXPECT_EQ(d.chunks()[2].tag, "INST");
    EXPECT_EQ(d.u32(d.chunk("INST").payload), 0u);

    const uint32_t dbgi = d.chunk("DBGI").payload, scpt = d.chunk("SCPT").payload;
    ASSERT_EQ(d.u32(dbgi), 3u) << "one table per code entry";
    ASSERT_EQ(d.u32(scpt), 3u);
    // The first pointer of the SCPT list leads to a record, and the first word of that record is
    // the position of the text, hence the two nested reads.
    const uint32_t textAt = d.u32(d.u32(scpt + 4));
    EXPECT_EQ(d.str(textAt), src);

    struct Want {
        size_t entry;
        std::vector<std::pair<uint32_t, int>> offsetLine;
    };
    const Want wants[] = {
        {0, {{0, 3}, {4, 4}, {16, 5}}},
        {1, {{0, 7}, {4, 9}, {8, 11}}},
        {2, {{0, 7}, {4, 9}, {8, 11}}},  // the nested function shares b's table
    };
    for (const auto& w : wants) {
        // A count word comes first, then one pointer per entry, so the pointer of entry 2 is at
        // dbgi + 12.
        const uint32_t block = d.u32(dbgi + 4 + 4 * static_cast<uint32_t>(w.entry));
        // The block's first word counts words, not pairs, so three instructions give 6. A wrong
        // count stops the test here, before the loop reads beyond the table.
        ASSERT_EQ(d.u32(block), w.offsetLine.size() * 2) << "entry " << w.entry;
        for (size_t k = 0; k < w.offsetLine.size(); ++k) {
            // Pair k takes 8 bytes after the count, code offset first and source position second.
            // For k = 1 they sit at block + 12 and block + 16.
            EXPECT_EQ(d.u32(block + 4 + 8 * static_cast<uint32_t>(k)), w.offsetLine[k].first);
            EXPECT_EQ(LineOf(src, d.u32(block + 8 + 8 * static_cast<uint32_t>(k))), w.offsetLine[k].second)
                << "entry " << w.entry << " instruction " << k;
        }
    }
}

// The source text of the symbols is the source with its includes expanded,
// and the line tables count lines in that text.
TEST(AsmDebugSymbols, IncludedLinesStandInTheSourceText) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::string dir = testing::TempDir() + "/asm_dbg_include_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // assembler reads it.
    std::ofstream(dir + "/part.inc") << ".script a\n    exit.i\n";
    const std::string src = "; head\n.include \"part.inc\"\n.script b\n    exit.i\n";
    const std::string expanded = "; head\n.script a\n    exit.i\n.script b\n    exit.i\n";
    const auto out = dasm::AssembleSource(src, "main.asm", dir);
    std::filesystem::remove_all(dir);
    DataFileView d(out.debug);
    const uint32_t dbgi = d.chunk("DBGI").payload, scpt = d.chunk("SCPT").payload;
    EXPECT_EQ(d.str(d.u32(d.u32(scpt + 4))), expanded);
    ASSERT_EQ(d.u32(dbgi), 2u);
    const int lines[] = {3, 5};
    for (uint32_t entry = 0; entry < 2; ++entry) {
        const uint32_t block = d.u32(dbgi + 4 + 4 * entry);
        ASSERT_EQ(d.u32(block), 2u);
        EXPECT_EQ(LineOf(expanded, d.u32(block + 8)), lines[entry]) << "entry " << entry;
    }
}

// A dot in a directory name does not start an extension: "a.b/game" keeps its directory and gets
// the suffix at the end.
TEST(AsmDebugSymbols, PathReplacesTheExtension) {
    EXPECT_EQ(dasm::DebugSymbolsPath("out/data.win"), "out/data.kxdebug");
    EXPECT_EQ(dasm::DebugSymbolsPath("a.b/game"), "a.b/game.kxdebug");
    EXPECT_EQ(dasm::DebugSymbolsPath("game"), "game.kxdebug");
}

// The source tree: DRAVIK_SOURCE_DIR when CTest sets it, else the one the
// tests were built from.
std::string SourceRoot() {
    std::string root;
    if (const char* env = std::getenv("DRAVIK_SOURCE_DIR")) root = env;
    // An environment variable that is set but empty counts as unset. Here the name is a macro that
    // supplies the path from the build.
    if (root.empty()) root = DRAVIK_SOURCE_DIR;
    return root;
}

// A file that cannot be opened yields an empty string and no error, which is why callers assert
// that the text is not empty before using it.
std::string ReadSourceFile(const std::string& rel) {
    std::ifstream in(SourceRoot() + "/" + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The documented example and the demo game must stay valid sources.
TEST(AsmShippedSources, ReadmeExampleAndDemoAssemble) {
    const std::string readme = ReadSourceFile("tools/README.md");
    ASSERT_FALSE(readme.empty());
    // If the heading is absent, the inner find returns npos, the outer search then finds nothing
    // either, and the assertion below stops the test.
    const auto start = readme.find("```\n.game", readme.find("## Example"));
    ASSERT_NE(start, std::string::npos);
    // Skipping three characters passes the opening fence, so this finds the closing one. The
    // example itself starts at start + 4, after the fence's newline.
    const auto end = readme.find("```", start + 3);
    const std::string example = readme.substr(start + 4, end - start - 4);
    DataFileView f(dasm::AssembleSource(example, "README.md").data);
    EXPECT_EQ(f.records("OBJT").size(), 1u);
    EXPECT_EQ(f.records("ROOM").size(), 1u);

    const std::string demo = ReadSourceFile("games/demo/demo.asm");
    ASSERT_FALSE(demo.empty());
    // Its images and sound are read relative to the source's own path.
    DataFileView d(dasm::AssembleSource(demo, "demo.asm", SourceRoot() + "/games/demo").data);
    // The count is fixed here, so adding or removing an object in the demo source means changing
    // this number too.
    EXPECT_EQ(d.records("OBJT").size(), 7u);
}

}  // namespace
