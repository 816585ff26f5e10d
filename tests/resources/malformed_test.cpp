// Malformed files: every one is either loaded or rejected with a message
// naming what is wrong, and none is read or written outside the file (the
// test build runs under AddressSanitizer).
#include "loader_fixture.h"

namespace {

using testgame::Game;

// A game that uses every chunk the loader reads.
Game ReferenceGame() {
    Game g;
    g.roomOrder = {0, 1};
    // Four entries with instructions at words 0 and 2; the occurrence pairs below are (entry,
    // word) and have to name those positions.
    for (int i = 0; i < 4; ++i) g.code.push_back(PushEntry("code" + std::to_string(i), 2));
    g.variables = {{"score", -5, 0, {{0, 0}, {1, 2}}}, {"x", -6, -6, {{2, 0}}}};
    // Two occurrences in code3 give the function a chain with a link in it, which the chain tests
    // then break. The name must be in the fixture's function table.
    g.functions = {{"show_debug_message", 0, 0, {{3, 0}, {3, 2}}}};
    g.localNames = {{"code0", {"i"}}};
    g.globals = 1;
    g.instances = 1;
    // The second script slot is deliberately empty, so the tables also contain a slot without a
    // record.
    g.scripts = {std::make_pair(std::string("scr"), 1), std::nullopt};
    Game::Object a{"a"}, b{"b"};
    a.events = {{EV_CREATE, 0, 0}, {EV_COLLISION, 1, 2}};
    a.points = {{1, 2}, {3, 4}};
    b.parent = 0;
    b.events = {{EV_STEP, 0, 3}};
    g.objects = {a, b};
    g.timelines = {std::make_pair(std::string("tl"), std::vector<Game::Moment>{{5, 1}, {9, 2}})};
    g.globalInit = {3};
    g.constants = {{"Speed", "3"}};
    return g;
}

// The length does not count the 8-byte header: the payload begins at start + 8 and the next chunk
// at start + 8 + length.
struct ChunkAt {
    std::string tag;
    uint32_t start;  // of the chunk header
    uint32_t length;
};

// Starts at 8, behind the file's own tag and size word. A chunk at 8 with length 20 puts the next
// one at 36. It is used on well-formed files, whose lengths it follows as they are; the const_cast
// is needed for FileImage, and the bytes are just read.
std::vector<ChunkAt> Chunks(const std::vector<uint8_t>& file) {
    std::vector<ChunkAt> out;
    FileImage f{const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size())};
    for (uint32_t at = 8; at + 8 <= f.size; at += 8 + f.U32(at + 4))
        out.push_back({ChunkTagText(f.U32(at)), at, f.U32(at + 4)});
    return out;
}

// Neither Put nor Get checks the position, so callers must keep at + 4 within the file. Copying
// with memcpy allows unaligned positions.
void Put(std::vector<uint8_t>& file, size_t at, uint32_t v) { std::memcpy(file.data() + at, &v, 4); }
uint32_t Get(const std::vector<uint8_t>& file, size_t at) {
    uint32_t v;
    std::memcpy(&v, file.data() + at, 4);
    return v;
}
// The word at offset 4 counts what follows the first 8 bytes, so a 100-byte file holds 92.
void FixSizeWord(std::vector<uint8_t>& file) { Put(file, 4, static_cast<uint32_t>(file.size() - 8)); }

class MalformedTest : public LoaderTest {
  public:
    // Loads a file, then lets preparation run over what was loaded.
    bool LoadAndPrepare(const std::vector<uint8_t>& file) {
        // Earlier messages are dropped so that a line left by the previous file cannot explain the
        // failure of this one; tests call this many times in one fixture.
        trace.clear();
        debug.clear();
        errors.clear();
        messages.clear();
        bool ok = Load(file);
        if (ok) {
            PrepareGame();
            Object_RebuildEventLists();
        }
        return ok;
    }
    // A failed load says why: a load error, an unknown chunk, or a name the
    // registry does not know.
    bool Explained() const {
        if (LoadError_Has() && !LoadError_Text().empty()) return true;
        for (const auto& d : debug)
            if (d.rfind("unknown Chunk", 0) == 0) return true;
        return false;
    }
    // An empty chunk name skips the check of which chunk the error names, for damage that can be
    // noticed in more than one place. The last argument just labels a failing case.
    void ExpectRejected(const std::vector<uint8_t>& file, const std::string& chunk, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(LoadAndPrepare(file));
        EXPECT_TRUE(Explained());
        if (!chunk.empty()) {
            EXPECT_NE(LoadError_Text().find("chunk " + chunk), std::string::npos) << LoadError_Text();
        }
    }
};

// The baseline for the other tests: the undamaged game has to load, otherwise their rejections
// would prove nothing about the damage. Object 1 has object 0 as parent, yet its physics points
// stay empty, so points are not inherited.
TEST_F(MalformedTest, ReferenceGameLoads) {
    ASSERT_TRUE(LoadAndPrepare(ReferenceGame().Build())) << LoadError_Text();
    EXPECT_EQ(Object_Data(1)->physicsPoints.size(), 0u);
    EXPECT_EQ(Object_Data(0)->physicsPoints.size(), 2u);
}

TEST_F(MalformedTest, TruncatedFilesAreRejected) {
    const std::vector<uint8_t> good = ReferenceGame().Build();
    for (const ChunkAt& c : Chunks(good)) {
        // Cuts before the header, after the tag, after the whole header and halfway through the
        // payload. For a chunk at 100 with length 40 these are 100, 104, 108 and 128.
        for (uint32_t cut : {c.start, c.start + 4, c.start + 8, c.start + 8 + c.length / 2}) {
            if (cut >= good.size()) continue;
            std::vector<uint8_t> file(good.begin(), good.begin() + cut);
            ExpectRejected(file, "", "cut at " + std::to_string(cut) + " in " + c.tag);
            EXPECT_NE(LoadError_Text().find("size word"), std::string::npos);
            // With the size word made to match, the walk itself must notice.
            if (cut > 8) {
                // Matching the size word gets the file past that first check. A cut at 8 is left
                // out, since it leaves nothing but the file header.
                FixSizeWord(file);
                SCOPED_TRACE("size word fixed");
                // A cut exactly at a chunk's start leaves whole chunks behind, so such a file may
                // load; if it fails, it must still say why. The other cuts split a chunk and must
                // fail.
                if (cut != c.start) {
                    ExpectRejected(file, "", "cut inside " + c.tag);
                } else if (!LoadAndPrepare(file)) {
                    EXPECT_TRUE(Explained());  // e.g. names in the missing strings
                }
            }
        }
    }
}

TEST_F(MalformedTest, BadCountsAreRejected) {
    const std::vector<uint8_t> good = ReferenceGame().Build();
    for (const ChunkAt& c : Chunks(good)) {
        if (c.tag == "GEN8" || c.tag == "OPTN" || c.tag == "VARI") continue;  // no leading count
        // 0x40000000 times four wraps to 0 in 32 bits, which would pass a careless size check. The
        // last value is just too large: a 40-byte payload gets count 10, and ten 4-byte items need
        // 40 bytes where 36 remain after the count word.
        for (uint32_t count : {0xFFFFFFFFu, 0x40000000u, c.length / 4}) {
            std::vector<uint8_t> file = good;
            Put(file, c.start + 8, count);
            ExpectRejected(file, c.tag, c.tag + " count " + std::to_string(count));
        }
    }
}

TEST_F(MalformedTest, OffsetsPastTheEndAreRejected) {
    const std::vector<uint8_t> good = ReferenceGame().Build();
    for (const ChunkAt& c : Chunks(good)) {
        // These chunks start with a count followed by one file offset per record, so offset i
        // stands at start + 12 + 4 * i.
        if (c.tag != "CODE" && c.tag != "SCPT" && c.tag != "OBJT" && c.tag != "TMLN" && c.tag != "STRG") continue;
        uint32_t count = Get(good, c.start + 8);
        for (uint32_t i = 0; i < count; ++i) {
            if (Get(good, c.start + 12 + 4 * i) == 0) continue;
            // The file size is the first position past the end, and size - 2 is inside but has no
            // room for a whole word. 0xFFFFFFF0 wraps to 0 when 16 is added in 32 bits, and 3 lies
            // unaligned within the file header.
            for (uint32_t bad : {uint32_t(good.size()), uint32_t(good.size()) - 2, 0xFFFFFFF0u, 3u}) {
                std::vector<uint8_t> file = good;
                Put(file, c.start + 12 + 4 * i, bad);
                ExpectRejected(file, c.tag, c.tag + " record " + std::to_string(i));
            }
        }
    }
}

TEST_F(MalformedTest, VariableAndFunctionChainsOutsideTheFileAreRejected) {
    Game g = ReferenceGame();
    const std::vector<uint8_t> good = g.Build();
    for (const ChunkAt& c : Chunks(good)) {
        if (c.tag == "VARI") {
            // First occurrence of the first record, then a chain link that
            // leaves the file.
            std::vector<uint8_t> file = good;
            // The records follow three leading words. Pointing at the last four bytes leaves room
            // for an instruction word but not for its operand: in a 1000-byte file that is 996,
            // with the operand at 1000.
            Put(file, c.start + 8 + 12 + 16, uint32_t(good.size()) - 4);
            ExpectRejected(file, "VARI", "VARI first occurrence");
            file = good;
            Put(file, c.start + 8 + 12 + 12, 0x7FFFFFFF);  // occurrence count
            ExpectRejected(file, "VARI", "VARI occurrence count");
        }
        if (c.tag == "FUNC") {
            std::vector<uint8_t> file = good;
            // Skips the count word and goes to the record's third word. Adding 4 to this value to
            // reach the operand wraps to 0 in 32 bits.
            Put(file, c.start + 8 + 4 + 8, 0xFFFFFFFC);
            ExpectRejected(file, "FUNC", "FUNC first occurrence");
        }
        if (c.tag == "CODE") {
            // The operand of code3's first call holds the distance to the next
            // occurrence: point it far outside the file.
            std::vector<uint8_t> file = good;
            uint32_t funcAt = 0;
            for (const ChunkAt& d : Chunks(good))
                if (d.tag == "FUNC") funcAt = d.start + 8;
            // The first occurrence is the file position of the instruction, so its operand is 4
            // bytes on. The damage is done inside CODE, but the error is expected to name FUNC,
            // whose chain leads through that operand.
            uint32_t first = Get(good, funcAt + 4 + 8);
            Put(file, first + 4, 0x40000000);
            ExpectRejected(file, "FUNC", "FUNC chain link");
            file = good;
            Put(file, first + 4, 0xC0000000);  // backwards, before the file
            ExpectRejected(file, "FUNC", "FUNC chain link backwards");
        }
    }
}

TEST_F(MalformedTest, OverlappingChunksAreRejected) {
    const std::vector<uint8_t> good = ReferenceGame().Build();
    std::vector<ChunkAt> chunks = Chunks(good);
    for (size_t i = 0; i + 1 < chunks.size(); ++i) {
        // Growing by 4 swallows the next chunk's tag, by 8 its whole header, and by 12 its first
        // payload word too; the last value is meant to reach far beyond. The place where the walk
        // notices differs, so no chunk name is expected.
        for (uint32_t grow : {4u, 8u, 12u, 0x100000u}) {
            std::vector<uint8_t> file = good;
            Put(file, chunks[i].start + 4, chunks[i].length + grow);
            SCOPED_TRACE(chunks[i].tag + " +" + std::to_string(grow));
            EXPECT_FALSE(LoadAndPrepare(file));
            EXPECT_TRUE(Explained());
        }
    }
}

TEST_F(MalformedTest, CodeEntriesOutsideTheFileAreRejected) {
    // Both placements of the code bodies are tried, since the body offset is relative and the
    // layout changes where it leads.
    for (bool after : {false, true}) {
        Game g = ReferenceGame();
        g.bodiesAfterEntries = after;
        const std::vector<uint8_t> good = g.Build();
        uint32_t codeAt = 0;
        for (const ChunkAt& c : Chunks(good))
            if (c.tag == "CODE") codeAt = c.start + 8;
        uint32_t entry = Get(good, codeAt + 4);
        // Positions are fields of the first code record. The backward offset is -entry - 100:
        // counted from the record it lands at -100, and counted from its own field at entry + 12
        // it lands at -88, so it falls before the file either way.
        struct Case {
            uint32_t at, value;
            const char* what;
        } cases[] = {
            {entry + 4, 0x7FFFFFF0u, "length"},
            {entry + 12, 0x7FFFFFF0u, "body offset forward"},
            {entry + 12, uint32_t(-int32_t(entry) - 100), "body offset backward"},
            {entry + 16, 0xFFFFFF00u, "start offset"},
            {entry, uint32_t(good.size()) + 10, "name"},
        };
        for (const Case& c : cases) {
            std::vector<uint8_t> file = good;
            Put(file, c.at, c.value);
            ExpectRejected(file, "CODE", c.what);
        }
    }
}

TEST_F(MalformedTest, OlderCodeEndingInsideAnInstructionIsRejected) {
    Game g = ReferenceGame();
    g.bytecode = 14;
    g.code[3].words.back() = 0;
    // This is the last word of the entry, so no byte of the operand is left within it. The loader
    // has to compare the operand's size with the entry's end, not just the instruction's position.
    g.code[3].words.push_back(0x41u << 24 | 3u << 16);  // wants an 8-byte operand
    g.functions.clear();
    ExpectRejected(g.Build(), "CODE", "operand past the end");
}

TEST_F(MalformedTest, MalformedDebugSymbolsAreIgnored) {
    EXPECT_TRUE(DebugFile_Load({'F', 'O', 'R', 'M', 9, 0, 0, 0}));
    // A DBGI chunk of 12 bytes holds the count 2 and the offsets 0xFFFFFFF0 and 28. The record
    // appended below starts at byte 28 with its own count 2 and the words 7 and 9, so index 1 is
    // readable although index 0 is not.
    std::vector<uint8_t> d = {'F', 'O', 'R', 'M', 0, 0, 0,    0,    'D',  'B',  'G', 'I', 12, 0,
                              0,   0,   2,   0,   0, 0, 0xF0, 0xFF, 0xFF, 0xFF, 28,  0,   0,  0};
    d.insert(d.end(), {2, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0});
    Put(d, 4, uint32_t(d.size() - 8));
    EXPECT_TRUE(DebugFile_Load(d));
    const uint32_t* words;
    uint32_t n;
    EXPECT_FALSE(DebugSymbols_Lines(0, &words, &n));  // offset outside the file
    ASSERT_TRUE(DebugSymbols_Lines(1, &words, &n));
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(words[1], 9u);
    EXPECT_FALSE(DebugSymbols_Lines(2, &words, &n));
    EXPECT_EQ(DebugSymbols_Source(0), nullptr);
}

// Every aligned word of the file replaced by values that make typical
// offsets, counts and lengths go wrong.
TEST_F(MalformedTest, EveryWordMutated) {
    for (int version : {14, 16}) {
        Game g = ReferenceGame();
        g.bytecode = version;
        const std::vector<uint8_t> good = g.Build();
        const uint32_t size = static_cast<uint32_t>(good.size());
        int rejected = 0;
        // Leaves the file's tag and size word alone, as the truncation test covers the latter. A
        // 1000-byte file has 248 words to change, which makes 1488 loads per version.
        for (uint32_t at = 8; at + 4 <= size; at += 4) {
            // Many of these changes are harmless and the file may load; then preparation runs over
            // it as well. What is required is an explained rejection or a load without bad memory
            // access.
            for (uint32_t v : {0xFFFFFFF0u, 0x7FFFFFFFu, size - 1, size / 2 + 1, 0u, 1u}) {
                std::vector<uint8_t> file = good;
                Put(file, at, v);
                bool ok = LoadAndPrepare(file);
                if (!ok) {
                    ++rejected;
                    // Runtime errors count as an explanation here too; Explained itself does not
                    // look at them.
                    EXPECT_TRUE(Explained() || !errors.empty())
                        << "word " << at << " = " << v << " rejected without a message";
                }
            }
        }
        EXPECT_GT(rejected, 0);
    }
}

}  // namespace
