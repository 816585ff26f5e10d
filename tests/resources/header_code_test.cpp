// General header fields and room order across bytecode versions, and the
// patching of code operands by the function and variable chunks.
#include "loader_fixture.h"

namespace {

using testgame::Game;

TEST_F(LoaderTest, HeaderFieldsAndRoomOrder) {
    Game g;
    g.debugByte = 0;
    g.gameId = 4242;
    g.infoFlags = (1u << 0) | (1u << 12) | (1u << 15);
    g.roomOrder = {5, 3, 9};
    g.fps = 45.0f;
    g.steamAppId = 480;
    g.debuggerPort = 6600;
    // A bit above the low 32, so reading just half of the field would be noticed.
    g.functionMask = 1ull << 57;
    double fps = 0;
    Loader_Services().frameTimerSetFPS = [](double) {};
    ASSERT_TRUE(Load(g.Build()));
    (void)fps;
    const GameHeaderInfo& h = Header();
    EXPECT_EQ(h.debugByte, 0);
    EXPECT_EQ(h.bytecodeVersion, 16);
    EXPECT_STREQ(h.gameName, "TestGame");
    EXPECT_EQ(h.configName, "Default");
    EXPECT_EQ(h.projectName, "Project");
    EXPECT_EQ(h.displayName, "Display");
    EXPECT_EQ(h.gameId, 4242);
    EXPECT_EQ(h.lastInstanceId, 100000);
    EXPECT_EQ(h.windowWidth, 640);
    EXPECT_EQ(h.windowHeight, 360);
    EXPECT_TRUE(h.objectModel);
    EXPECT_TRUE(h.version2);
    EXPECT_TRUE(h.newCodeLayout);
    EXPECT_TRUE(h.externalFunctionsOff);
    EXPECT_EQ(h.steamAppId, 480u);
    EXPECT_EQ(h.debuggerPort, 6600);
    EXPECT_EQ(h.functionMask, 1ull << 57);
    EXPECT_TRUE(h.hasFrameRate);
    EXPECT_FLOAT_EQ(h.frameRate, 45.0f);
    EXPECT_EQ(Room_Order(), (std::vector<int>{5, 3, 9}));
}

// A relaunched game reads its own options INI and options: what the last
// game's set is gone with the last game's tables, so a key the new game
// leaves out (an older options layout has no collision-tree bits) has its
// value of process start.
TEST_F(LoaderTest, IniSettingsAndOptionsGoWithTheGamesTables) {
    // Stands in for an INI file: the callback returns null for each key that is not present.
    Dravik_ReadIniOptions(
        [](void*, const char*, const char* key) -> const char* {
            const std::string k = key;
            if (k == "SleepMargin") return "7";
            if (k == "Debug") return "1";
            if (k == "OrientPortrait") return "0";
            if (k == "debugIP") return "10.0.0.1:6502";
            return nullptr;
        },
        nullptr);
    // Checks that the settings really took effect; otherwise the comparisons with the defaults
    // further down would prove nothing.
    ASSERT_EQ(Ini_Settings().sleepMargin, 7);
    // The port was never given as a key of its own; it is taken from the part of debugIP behind
    // the colon.
    ASSERT_EQ(Ini_Settings().debugPort, 6502);
    Options().collisionTree = true;
    Options().drawColourSet = true;
    Options().drawColour = 0xFF;
    Options().constantNames = {"Speed"};
    GameData_FreeTables();
    EXPECT_FALSE(Options().collisionTree);
    EXPECT_FALSE(Options().drawColourSet);
    EXPECT_EQ(Options().drawColour, GameOptions{}.drawColour);
    EXPECT_TRUE(Options().constantNames.empty());
    const IniSettings& ini = Ini_Settings();
    // Comparing with a fresh object instead of literal values keeps the test right when a default
    // changes.
    const IniSettings fresh;
    EXPECT_EQ(ini.sleepMargin, fresh.sleepMargin);
    EXPECT_EQ(ini.debug, fresh.debug);
    EXPECT_EQ(ini.orientPortrait, fresh.orientPortrait);
    EXPECT_EQ(ini.newDebugger, fresh.newDebugger);
    EXPECT_EQ(ini.debugHost, "");
    EXPECT_EQ(ini.debugPort, fresh.debugPort);
}

TEST_F(LoaderTest, HeaderFieldsFollowTheBytecodeVersion) {
    // `mask`, `port` and `fps` are the expected outcomes. `mask` true means the version has no
    // function mask field and all bits must read as set; `port` and `fps` true mean the file's
    // value is used. Version 13, for example, has the mask but ends before the debugger port, so
    // 6502 is expected instead of 7000.
    struct Case {
        int version, major;
        bool mask, port, fps;
    } cases[] = {
        {7, 2, true, false, false},  {8, 2, true, false, false},   {10, 2, true, false, false},
        {11, 2, true, false, false}, {12, 2, false, false, false}, {13, 2, false, false, false},
        {14, 2, false, true, true},  {14, 1, false, true, false},  {16, 2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Game g;
        g.bytecode = c.version;
        g.major = c.major;
        // A room order that is not empty shows that the reader finds the count where each version
        // puts it.
        g.roomOrder = {4, 1};
        g.debuggerPort = 7000;
        g.functionMask = 4;
        ASSERT_TRUE(Load(g.Build())) << LoadError_Text();
        EXPECT_EQ(Room_Order(), (std::vector<int>{4, 1}));
        EXPECT_EQ(Header().functionMask, c.mask ? ~0ull : 4ull);
        EXPECT_EQ(Header().debuggerPort, c.port ? 7000 : 6502);
        EXPECT_EQ(Header().hasFrameRate, c.fps);
        // The major number lies behind the point where a version 7 header ends, so such a file
        // cannot count as version 2 whatever `major` says.
        EXPECT_EQ(Header().version2, c.version >= 8 && c.major > 1);
        if (c.version >= 8)
            EXPECT_EQ(Header().windowWidth, 640);
        else
            EXPECT_EQ(Header().windowWidth, 800);  // no window fields: the default stays
        // The next case expects defaults for the fields its version lacks, so the values of this
        // one must not linger.
        Header_Reset();
    }
}

TEST_F(LoaderTest, EmptyRoomOrderPutsTheFrameRateAt172) {
    Game g;
    g.fps = 30.0f;
    // The file is kept so that its raw bytes can be checked as well as the parsed header: the
    // first check pins the position, the second the reader.
    std::vector<uint8_t> file = g.Build();
    ASSERT_TRUE(Load(file));
    EXPECT_TRUE(Room_Order().empty());
    // The header is the first chunk: payload at 16.
    float at172;
    std::memcpy(&at172, file.data() + 16 + 172, 4);
    EXPECT_FLOAT_EQ(at172, 30.0f);
    EXPECT_FLOAT_EQ(Header().frameRate, 30.0f);
}

TEST_F(LoaderTest, InAWindowClearsInfoFlagBitZero) {
    Game g;
    // Bits 0 and 4 are set; just bit 0 may go, which leaves 0x10.
    g.infoFlags = 0x11;
    Loader_Options().inAWindow = true;
    ASSERT_TRUE(Load(g.Build()));
    EXPECT_EQ(Header().infoFlags, 0x10u);
}

// Code with variable and function references, in both layouts and with code
// bodies before or after their entries.
Game CodeGame(int bytecode, bool bodiesAfter) {
    // Use indices go up in steps of two because each instruction word is followed by its operand
    // word.
    Game g;
    g.bytecode = bytecode;
    g.bodiesAfterEntries = bodiesAfter;
    g.code = {PushEntry("gml_Object_a_Create_0", 3), PushEntry("gml_Script_s", 2)};
    g.globals = 1;
    g.instances = 2;
    // Uses listed out of file order: the chain then runs backwards.
    g.variables = {
        {"score", -5, 0, {{1, 2}, {0, 0}}}, {"hp", -1, 1, {{0, 2}, {0, 4}, {1, 0}}}, {"x", -1, -6, {{0, 4 - 4 + 0}}}};
    // The replacement for "x" has no uses. Word 0 of entry 0 already belongs to the chain of
    // "score", and one operand can hold just one link.
    g.variables.pop_back();
    g.variables.push_back({"x", -6, -6, {}});
    g.functions = {{"show_debug_message", 0, 0, {}}};
    return g;
}

TEST_F(LoaderTest, VariableOperandsHoldTheirIds) {
    for (int version : {14, 16})
        for (bool after : {false, true}) {
            SCOPED_TRACE(testing::Message() << version << " " << after);
            Game g = CodeGame(version, after);
            // Keep a flag nibble in one operand's top bits: it must survive.
            g.code[0].words[1] = 0x20000000;
            ASSERT_TRUE(Load(g.Build())) << LoadError_Text();
            // Older files find ids in one shared name list (score first).
            const uint32_t score = 100000, hp = 100001;
            // The top four bits are kept; in older files bit 28 still belongs
            // to the 29-bit distance, so only the id bits are compared there.
            const uint32_t idBits = version >= 15 ? ~0u : 0x0FFFFFFFu;
            EXPECT_EQ(Operand(1, 2) & idBits, score);
            // This operand ends its chain with distance 0, so bit 28 is clear in both layouts and
            // the whole word can be compared.
            EXPECT_EQ(Operand(0, 0), 0x20000000u | score);
            EXPECT_EQ(Operand(0, 2) & idBits, hp);
            EXPECT_EQ(Operand(0, 4) & idBits, hp);
            EXPECT_EQ(Operand(1, 0) & idBits, hp);
            sharedNames.clear();
        }
}

TEST_F(LoaderTest, FunctionOperandsHoldTheirIds) {
    for (int version : {14, 16}) {
        SCOPED_TRACE(version);
        Game g;
        g.bytecode = version;
        g.code = {PushEntry("main", 3, testgame::kTypeInt), PushEntry("other", 1, testgame::kTypeInt)};
        // The first function's uses run from entry 1 back to entry 0, which tests a negative
        // distance over a full 32-bit operand.
        g.functions = {{"instance_create", 0, 0, {{1, 0}, {0, 0}}},
                       {"script_execute", 0, 0, {{0, 4}}},
                       {"show_debug_message", 0, 0, {}}};
        if (version >= 15) g.localNames = {{"main", {"i", "j"}}};
        ASSERT_TRUE(Load(g.Build())) << LoadError_Text();
        EXPECT_EQ(Operand(1, 0), 12u);
        EXPECT_EQ(Operand(0, 0), 12u);
        EXPECT_EQ(Operand(0, 4), 499999u);
        // No function lists this operand among its uses, so it shows that patching follows the
        // chains and does not touch every operand.
        EXPECT_EQ(Operand(0, 2), 0u);  // untouched
        if (version >= 15) {
            // The copied list starts with the entry's own name, followed by its locals in order.
            EXPECT_EQ(localNameCopies, (std::vector<std::vector<std::string>>{{"main", "i", "j"}}));
        }
    }
}

TEST_F(LoaderTest, UnknownNamesFailTheLoadEvenWithoutOccurrences) {
    {
        Game g = CodeGame(16, false);
        // With no uses there is no operand to patch, so the failure can come from looking up the
        // name alone.
        g.functions = {{"no_such_function", 0, 0, {}}};
        EXPECT_FALSE(Load(g.Build()));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Error on load\nUnable to find function no_such_function\n");
        EXPECT_NE(LoadError_Text().find("chunk FUNC"), std::string::npos);
    }
    // Lets the second block count its own message alone.
    errors.clear();
    {
        Game g = CodeGame(16, false);
        // Scope -6 says that the name is built in, so an unknown one is an error here, whereas
        // names such as "score" in CodeGame load under their scopes.
        g.variables = {{"not_builtin", -6, -6, {{0, 0}}}};
        EXPECT_FALSE(Load(g.Build()));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Error on load\nUnable to find variable not_builtin\n");
        EXPECT_NE(LoadError_Text().find("chunk VARI"), std::string::npos);
    }
}

TEST_F(LoaderTest, InstanceCountZeroIsTakenAsTwo) {
    Game g = CodeGame(16, false);
    g.instances = 0;
    ASSERT_TRUE(Load(g.Build()));
    // The trace shows the replaced number, so the zero is swapped before the count is reported.
    EXPECT_TRUE(TraceHas("got 2 instance variables\n"));
    EXPECT_EQ(Variable_Counts().instances, 2);
}

TEST_F(LoaderTest, ObjectModelRegistersArguments) {
    std::vector<std::pair<std::string, int>> registered;
    static std::vector<std::pair<std::string, int>>* seen;
    // The stub captures nothing, so it reaches this test's list through the static pointer, which
    // has to be set before the load.
    seen = &registered;
    Loader_Services().variableRegister = [](const char* name, int scope, int index) {
        seen->push_back({name, index});
        return scope == -6 ? 3 : index + 100000;
    };
    Game g = CodeGame(16, false);
    g.infoFlags = 1u << 15;
    // Added last, so the file's own record is the final registration seen.
    g.variables.push_back({"arguments", -6, -6, {}});
    ASSERT_TRUE(Load(g.Build()));
    ASSERT_FALSE(registered.empty());
    // The same name is registered ahead of the file's variables and again from its record. The
    // record carries index -6, yet both calls must pass 10000000.
    EXPECT_EQ(registered.front(), std::make_pair(std::string("arguments"), 10000000));
    EXPECT_EQ(registered.back(), std::make_pair(std::string("arguments"), 10000000));
}

TEST_F(LoaderTest, ShortVariableChunkIsIgnored) {
    Game g;
    // With no code entries the builder writes no VARI of its own, so this is the file's sole one.
    // Its 28 bytes are one word short of the length the builder pads to.
    g.extra = {{"VARI", std::vector<uint8_t>(28, 0)}};
    ASSERT_TRUE(Load(g.Build()));
    EXPECT_FALSE(TraceHas("got 0 global variables\n"));
}

TEST_F(LoaderTest, OlderVariableChunkWithOneRecordIsRead) {
    // One 12-byte record: shorter than the newer layout's minimum, still read.
    Game g = CodeGame(14, false);
    // A single use is both the first and the last link, so its operand starts out with distance 0.
    g.variables = {{"score", -5, 0, {{1, 2}}}};
    ASSERT_TRUE(Load(g.Build())) << LoadError_Text();
    EXPECT_EQ(Operand(1, 2) & 0x0FFFFFFFu, 100000u);
    sharedNames.clear();
}

TEST_F(LoaderTest, OlderCodeIsRemappedInPlace) {
    // Old opcode bytes 0..31 (with the operand bit clear), one per word.
    Game g;
    g.bytecode = 14;
    Game::CodeEntry e;
    e.name = "old";
    // The low half is filled with 0x1234 so that the checks can tell which of its bits the
    // remapping changes.
    for (uint32_t op = 0; op < 32; ++op) e.words.push_back(op << 24 | 0x1234);
    e.words.push_back(0x41u << 24 | testgame::kTypeInt << 16);  // old index 1 with an operand
    e.words.push_back(0xDEADBEEF);                              // the operand is stepped over
    g.code = {e};
    ASSERT_TRUE(Load(g.Build())) << LoadError_Text();
    const uint8_t kNew[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                              20, 21, 21, 21, 21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
    for (int op = 0; op < 32; ++op) {
        uint32_t w = Instruction(0, op);
        EXPECT_EQ(w >> 24, kNew[op]) << op;
        // Old codes 17 to 22 all become 21, and what told them apart moves to bits 8-15 as 1 to 6.
        // Old code 19 gives 3 << 8 | 0x34 = 0x334, so the low byte survives.
        if (op >= 17 && op <= 22)
            EXPECT_EQ(w & 0xFFFF, uint32_t((op - 16) << 8 | 0x34)) << op;
        else
            EXPECT_EQ(w & 0xFFFF, 0x1234u) << op;
    }
    // Just the opcode changes, from 1 to 5; the operand bit and the type stay.
    EXPECT_EQ(Instruction(0, 32), (0x40u | 5) << 24 | testgame::kTypeInt << 16);
    EXPECT_EQ(Instruction(0, 33), 0xDEADBEEFu);
}

TEST_F(LoaderTest, SharedBodiesKeepTheirStartOffsets) {
    Game g;
    g.code = {PushEntry("gml_Script_outer", 4), PushEntry("gml_Script_inner", 0)};
    g.code[1].sharesBodyOf = 0;
    // Counted in bytes from the start of the shared body, so this is its third word.
    g.code[1].startOffset = 8;
    // Bit 13 is set beside the count to show that the 16-bit field comes back whole.
    g.code[1].args = 2 | (1u << 13);
    std::vector<uint8_t> file = g.Build();
    ASSERT_TRUE(Load(file));
    CodeEntryInfo outer, inner;
    ASSERT_TRUE(Code_GetEntry(0, &outer));
    ASSERT_TRUE(Code_GetEntry(1, &inner));
    // Both entries point to the start of the body. The start offset is reported separately and not
    // added to the pointer.
    EXPECT_EQ(outer.code, inner.code);
    EXPECT_EQ(outer.startOffset, 0u);
    EXPECT_EQ(inner.startOffset, 8u);
    EXPECT_EQ(inner.argsWord, 2 | (1u << 13));
    EXPECT_STREQ(inner.name, "gml_Script_inner");
    // The CODE reader of the newer layout changes nothing.
    EXPECT_EQ(std::vector<uint8_t>(GameFile().base, GameFile().base + GameFile().size), file);
}

TEST_F(LoaderTest, StringsAreReadFromTheStringTable) {
    Game g;
    g.code = {PushEntry("main", 1)};
    // "alpha" occurs as a script name and nowhere else, so finding it shows that the table covers
    // strings used outside the code.
    g.scripts = {std::make_pair(std::string("alpha"), 0)};
    ASSERT_TRUE(Load(g.Build()));
    ASSERT_GT(String_Count(), 0);
    std::vector<std::string> all;
    for (int i = 0; i < String_Count(); ++i) all.push_back(String_Get(i));
    EXPECT_NE(std::find(all.begin(), all.end(), "alpha"), all.end());
    // One past the last index and a negative index both give null, so callers may probe the
    // bounds.
    EXPECT_EQ(String_Get(String_Count()), nullptr);
    EXPECT_EQ(String_Get(-1), nullptr);
}

}  // namespace

namespace {

TEST_F(LoaderTest, ASecondWalkOverTheSameBlockKeepsThePatchedOperands) {
    for (int version : {14, 16}) {
        SCOPED_TRACE(version);
        Game g = CodeGame(version, false);
        g.functions = {{"instance_create", 0, 0, {{1, 0}, {0, 4}}}};
        ASSERT_TRUE(Load(g.Build()));
        // After the first load these operands hold ids, no longer distances, so a second walk must
        // not follow them as links. The instruction word is included because remapping an older
        // file twice would take opcode 1 to 5 and then to 9.
        const uint32_t before[] = {Operand(0, 0), Operand(0, 2), Operand(1, 0), Operand(0, 4), Instruction(0, 0)};
        // A restart walks the same block again: the same ids, nothing rewritten.
        ASSERT_TRUE(Code_Load(GameFile().base, GameFile().size)) << LoadError_Text();
        ASSERT_TRUE(LoadGameData()) << LoadError_Text();
        const uint32_t after[] = {Operand(0, 0), Operand(0, 2), Operand(1, 0), Operand(0, 4), Instruction(0, 0)};
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
        EXPECT_EQ(Operand(0, 4), 12u);
        sharedNames.clear();
    }
}

TEST_F(LoaderTest, TexturePagesTakeTheirTextureIds) {
    Game g;
    testgame::FileWriter w;
    // The header is written by Game, but the two texture chunks have to be assembled by hand
    // because Game has no writer for them.
    g.WriteHeader(w);
    int tpag = w.Add("TPAG");
    auto& t = w[tpag];
    t.U32(2);
    // The payload starts with the count and two offsets, 12 bytes in all. Each record is twelve
    // 16-bit values, 24 bytes, with the page index at byte 20.
    t.Ref(tpag, 12);
    t.Ref(tpag, 12 + 24);
    for (int16_t index : {int16_t(0), int16_t(5)}) {
        for (int i = 0; i < 10; ++i) t.U16(0);
        t.U16(static_cast<uint16_t>(index));
        t.U16(0);  // padding to keep entries word aligned
    }
    int txtr = w.Add("TXTR");
    // From here on `t` must not be used, since adding this chunk may have moved the earlier ones.
    auto& x = w[txtr];
    x.U32(1);
    // The single record starts at 8, behind the count and this offset. Its flags, value and image
    // offset take 12 bytes, which puts the image data at 20.
    x.Ref(txtr, 8);
    x.U32(1);  // flags
    x.U32(9);  // value word of version-2 records
    x.Ref(txtr, 20);
    x.U32(0x474E5089);  // image data
    static uint32_t valueSeen;
    static bool flagSeen;
    Loader_Services().textureCreateFromPageData = [](const uint8_t*, uint32_t, int, bool flag) {
        flagSeen = flag;
        // The id given to the one texture. Page index 0 must be replaced by it, and 40 cannot be
        // mistaken for an index from the file.
        return 40;
    };
    Loader_Services().textureSetValue = [](int, uint32_t value) { valueSeen = value; };
    std::vector<uint8_t> file = w.Build();
    ASSERT_TRUE(Load(file)) << LoadError_Text();
    const uint32_t first = w.PayloadOffset(tpag) + 12;
    int16_t id0, id1;
    std::memcpy(&id0, GameFile().base + first + 20, 2);
    std::memcpy(&id1, GameFile().base + first + 24 + 20, 2);
    EXPECT_EQ(id0, 40);
    EXPECT_EQ(id1, 5);  // no such page: left as it was
    EXPECT_EQ(debug, (std::vector<std::string>{"what!!!!\n"}));
    EXPECT_EQ(valueSeen, 9u);
    EXPECT_TRUE(flagSeen);
    EXPECT_EQ(Texture_Id(0), 40);
}

}  // namespace
