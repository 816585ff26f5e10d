// The container walk: chunk announcement, empty chunks, unknown tags, the
// size word, and the pre-pass's trace lines.
#include "loader_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using testgame::Game;

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> b) { return std::vector<uint8_t>(b); }

// Adds tag, payload length and payload, then rewrites the word at offset 4, which counts the bytes
// after the first eight. That must come last: an empty chunk added to a 100-byte file gives 108
// bytes and a size word of 100. The file has to hold its eight-byte head already.
void Append(std::vector<uint8_t>& file, const char* tag, const std::vector<uint8_t>& payload) {
    file.insert(file.end(), tag, tag + 4);
    uint32_t n = static_cast<uint32_t>(payload.size());
    file.insert(file.end(), reinterpret_cast<uint8_t*>(&n), reinterpret_cast<uint8_t*>(&n) + 4);
    file.insert(file.end(), payload.begin(), payload.end());
    uint32_t size = static_cast<uint32_t>(file.size() - 8);
    std::memcpy(file.data() + 4, &size, 4);
}

TEST_F(LoaderTest, EmptyContainerLoadsWithNoChunks) {
    EXPECT_TRUE(Load(Bytes({'F', 'O', 'R', 'M', 0, 0, 0, 0})));
    EXPECT_TRUE(TraceHas("initialise everything!\n"));
    for (const auto& line : trace) EXPECT_EQ(line.find("Process Chunk"), std::string::npos);
}

TEST_F(LoaderTest, ZeroLengthChunkIsAnnouncedAndSkipped) {
    Game g;
    g.scripts = {std::make_pair(std::string("scr_a"), 0)};
    g.code = {PushEntry("gml_Script_scr_a", 1)};
    std::vector<uint8_t> file = g.Build();
    // With no payload, the next tag starts right after this chunk's length word; LANG being
    // announced with its 12 bytes shows that the walk stepped on by exactly eight.
    Append(file, "TMLN", {});
    Append(file, "LANG", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(Load(file));
    EXPECT_TRUE(TraceHas("Process Chunk: TMLN   0\n"));
    EXPECT_TRUE(TraceHas("Process Chunk: LANG   12\n"));
    EXPECT_EQ(Script_FindByName("scr_a"), 0);
    EXPECT_EQ(Languages().current, -1);
}

TEST_F(LoaderTest, UnknownTagsFailTheLoadButTheWalkGoesOn) {
    Game g;
    // A known chunk sits between two unknown ones, so its script can be counted only if the walk
    // continues after the first failure.
    g.extra = {{"ABCD", {1, 2, 3, 4}}, {"SCPT", {1, 0, 0, 0, 0, 0, 0, 0}}, {"WXYZ", {9}}};
    ASSERT_FALSE(Load(g.Build()));
    int unknown = 0;
    for (const auto& line : debug) unknown += line.rfind("unknown Chunk ", 0) == 0;
    EXPECT_EQ(unknown, 2);
    EXPECT_TRUE(TraceHas("Process Chunk: WXYZ   1\n"));
    EXPECT_EQ(Script_Count(), 1);  // the SCPT between them was read
    EXPECT_EQ(debug[0], "unknown Chunk ABCD:" + std::to_string(int32_t(ChunkTag("ABCD"))) + "\n");
}

TEST_F(LoaderTest, WrongSizeWordFailsWithAMessage) {
    // Adding the cast -1 wraps modulo 2^32 and so lowers the word by one. One byte short is
    // refused like one byte over, so the size has to match exactly.
    for (int delta : {-1, 1, 1000}) {
        Game g;
        std::vector<uint8_t> file = g.Build();
        uint32_t size;
        std::memcpy(&size, file.data() + 4, 4);
        size += static_cast<uint32_t>(delta);
        std::memcpy(file.data() + 4, &size, 4);
        EXPECT_FALSE(Load(file)) << delta;
        EXPECT_NE(LoadError_Text().find("container size word"), std::string::npos);
        EXPECT_FALSE(TraceHas("Get Header Information\n"));  // nothing was read
    }
}

TEST_F(LoaderTest, PrePassTracesInFileOrder) {
    Game g;
    g.code = {PushEntry("main", 1)};
    g.variables = {{"score", -5, 3, {{0, 0}}}};
    ASSERT_TRUE(Load(g.Build()));
    size_t header = TraceIndex("Get Header Information\n");
    size_t init = TraceIndex("InitPWLFunctions\n");
    size_t code = TraceIndex("Code_Load()\n");
    size_t vari = TraceIndex("VARI_Load()\n");
    size_t strg = TraceIndex("ID_STRG\n");
    EXPECT_LT(header, init);
    EXPECT_LT(init, code);
    EXPECT_LT(code, vari);
    EXPECT_LT(vari, strg);  // STRG is the last chunk
    EXPECT_TRUE(TraceHas("got 0 global variables\n"));
    EXPECT_TRUE(TraceHas("got 2 instance variables\n"));
    // The variable's 3 comes back as 100000 + 3. The mask keeps the low 28 bits, which hold the
    // id, and drops the top four.
    EXPECT_EQ(Operand(0, 0) & 0x0FFFFFFF, 100003u);
}

TEST_F(LoaderTest, VariablesBeforeTheHeaderUseItsLayout) {
    // Build a file whose VARI and CODE precede GEN8 by hand: strings first.
    testgame::FileWriter w;
    w.PlaceStrings();
    int code = w.Add("CODE");
    int vari = w.Add("VARI");
    // CODE (newer layout): one entry, body after it.
    auto& c = w[code];
    c.U32(1);
    c.Ref(code, 8);
    c.Str("main");
    c.U32(8);
    c.U16(0);
    c.U16(0);
    c.I32(8);  // body at entry + 12 + 8 = entry + 20
    c.U32(0);
    c.U32(testgame::Word(0x45, testgame::kTypeVariable, true));
    c.U32(0);
    auto& v = w[vari];
    v.I32(1);
    v.I32(1);
    v.I32(0);
    v.Str("hp");
    v.I32(-1);
    v.I32(0);
    v.U32(1);
    // Offset 28 is the body: 8 for the entry plus 20. It names the instruction word, not the
    // operand four bytes later that receives the id.
    v.Ref(code, 28);
    Game g;
    // The header goes in last, yet the layout of the chunks before it depends on it, so the loader
    // must find it before it reads them.
    g.WriteHeader(w);
    ASSERT_TRUE(Load(w.Build()));
    EXPECT_EQ(Operand(0, 0) & 0x0FFFFFFF, 100000u);
    EXPECT_TRUE(TraceHas("got 1 instance variables\n"));
}

TEST_F(LoaderTest, OlderHeaderTagsReadLikeGen8) {
    for (const char* tag : {"GEN7", "GENL", "GEN8"}) {
        Game g;
        g.headerTag = tag;
        g.roomOrder = {2, 0, 1};
        ASSERT_TRUE(Load(g.Build())) << tag;
        EXPECT_EQ(Room_Order(), (std::vector<int>{2, 0, 1})) << tag;
        EXPECT_EQ(Header().dataVersion, std::string(tag) == "GEN8" ? 800 : 700);
    }
}

TEST_F(LoaderTest, GamePathsGiveOptionsIniAndDebugSymbolsPaths) {
    EXPECT_EQ(OptionsIniPathFor("/games/x/data.win"), "/games/x/options.ini");
    // Either slash ends the folder part, but the new name is joined with a forward one. With no
    // folder, or no extension to replace, the answer is empty.
    EXPECT_EQ(OptionsIniPathFor("C:\\games\\data.win"), "C:\\games/options.ini");
    EXPECT_EQ(OptionsIniPathFor("data.win"), "");
    EXPECT_EQ(DebugSymbolsPathFor("/games/x/data.win"), "/games/x/data.kxdebug");
    EXPECT_EQ(DebugSymbolsPathFor("/games/x/data"), "");
    EXPECT_EQ(DebugSymbolsPathFor("game"), "");
}

TEST_F(LoaderTest, FilesBesideTheGameMustStayInItsFolder) {
    namespace fs = std::filesystem;
    // mkdtemp writes the unique name over the X's, so this must be a writable array, and root is
    // taken from it only afterwards.
    char tmpl[] = "/tmp/dravik_beside_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path root = tmpl;
    fs::create_directories(root / "game" / "sub");
    fs::create_directories(root / "outside");
    const std::string game = (root / "game" / "data.win").string();
    auto write = [](const fs::path& p) { std::ofstream(p) << "text"; };
    write(root / "outside" / "secret.txt");
    write(root / "game" / "options.ini");
    write(root / "game" / "sub" / "symbols");
    // This is the name DebugSymbolsPathFor derives from data.win, so it looks right by name and
    // only its target gives it away.
    fs::create_symlink(root / "outside" / "secret.txt", root / "game" / "data.kxdebug");
    fs::create_symlink(root / "game" / "sub" / "symbols", root / "game" / "inner.kxdebug");
    fs::create_directory(root / "game" / "folder.kxdebug");

    EXPECT_TRUE(FileBesideGame((root / "game" / "options.ini").string(), game));
    EXPECT_TRUE(FileBesideGame((root / "game" / "inner.kxdebug").string(), game));  // link kept inside
    EXPECT_FALSE(FileBesideGame((root / "game" / "data.kxdebug").string(), game));  // link leading out
    // Being inside the folder is not enough: a directory is refused, and so is a name with nothing
    // behind it.
    EXPECT_FALSE(FileBesideGame((root / "game" / "folder.kxdebug").string(), game));
    EXPECT_FALSE(FileBesideGame((root / "game" / "missing.ini").string(), game));
    // The text begins with the game's folder, so a plain prefix comparison would accept it; the ..
    // has to be resolved first.
    EXPECT_FALSE(FileBesideGame((root / "game" / ".." / "outside" / "secret.txt").string(), game));
    fs::remove_all(root);
}

}  // namespace
