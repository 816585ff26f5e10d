// Scripts and time lines by name and index, running scripts and moments,
// game preparation in its fixed order, options and languages.
#include "loader_fixture.h"
#include "platform/clock.h"

namespace {

using testgame::Game;

// Code entries 0..5 have length 1 and entry 6 has length 0. Tests tell what ran by entry number,
// which differs from the script index: script 2 uses entry 1 and script 3 uses entry 2.
Game ScriptGame() {
    Game g;
    for (int i = 0; i < 6; ++i) g.code.push_back(PushEntry("code" + std::to_string(i), 1));
    g.code.push_back(PushEntry("empty", 0));  // entry 6: no code at all
    g.scripts = {std::make_pair(std::string("scr_move"), 0), std::nullopt, std::make_pair(std::string("scr_twin"), 1),
                 std::make_pair(std::string("scr_twin"), 2), std::make_pair(std::string("scr_empty"), 6)};
    // Each moment is a time and a code entry, so time 30 of tl_intro runs entry 4. The empty slot
    // 1 keeps tl_none at index 2.
    g.timelines = {std::make_pair(std::string("tl_intro"), std::vector<Game::Moment>{{0, 3}, {30, 4}, {90, 5}}),
                   std::nullopt, std::make_pair(std::string("tl_none"), std::vector<Game::Moment>{})};
    g.globalInit = {5, 4};
    return g;
}

TEST_F(LoaderTest, ScriptsAreFoundByNameAndIndex) {
    ASSERT_TRUE(Load(ScriptGame().Build())) << LoadError_Text();
    EXPECT_EQ(Script_Count(), 5);
    EXPECT_EQ(Script_FindByName("scr_move"), 0);
    EXPECT_EQ(Script_FindByName("scr_twin"), 3);  // the higher index wins
    EXPECT_EQ(Script_FindByName("nothing"), -1);
    EXPECT_TRUE(Script_Exists(2));
    EXPECT_FALSE(Script_Exists(1));  // empty slot
    EXPECT_FALSE(Script_Exists(5));
    EXPECT_STREQ(Script_GetName(1), "<undefined>");
    EXPECT_STREQ(Script_GetName(-3), "<undefined>");
    EXPECT_STREQ(Script_GetName(2), "scr_twin");
    ASSERT_TRUE(PrepareGame());
    // The lookup goes from code entry to script: entry 2 belongs to script 3. Entry 4 belongs to a
    // time-line moment and the global initialisation, not to a script, so nothing is found.
    EXPECT_EQ(Script_FindByCodeIndex(2), Script_Data(3));
    EXPECT_EQ(Script_FindByCodeIndex(4), nullptr);
    EXPECT_EQ(Script_FindContainerByName("scr_move"), Script_Data(0));
}

TEST_F(LoaderTest, ScriptExecuteSetsAndRestoresTheArguments) {
    ASSERT_TRUE(Load(ScriptGame().Build()));
    ASSERT_TRUE(PrepareGame());
    // Preparation has already run the global-initialisation entries, so they are dropped before
    // counting what the script runs.
    runs.clear();
    int seenCount = -1;
    onRun = [&](int) { seenCount = Script_CurrentArguments().count; };
    // A made-up address: it may be passed along but never read through.
    auto* args = reinterpret_cast<KXValue*>(0x1000);
    EXPECT_TRUE(Script_Execute(0, nullptr, nullptr, 15, nullptr, args));
    EXPECT_EQ(seenCount, 15);
    // The count of 15 was visible only while the script ran; afterwards the outer state, with no
    // arguments, is back.
    EXPECT_EQ(Script_CurrentArguments().count, 0);
    EXPECT_EQ(runs, (std::vector<int>{0}));
    EXPECT_FALSE(Script_Execute(1, nullptr, nullptr, 0, nullptr, nullptr));   // empty slot
    EXPECT_FALSE(Script_Execute(99, nullptr, nullptr, 0, nullptr, nullptr));  // out of range
    runs.clear();
    // A script whose code is empty counts as a success, unlike an empty slot or a bad index,
    // though no code is run for it.
    EXPECT_TRUE(Script_Execute(4, nullptr, nullptr, 2, nullptr, args));  // length 0: not run
    EXPECT_TRUE(runs.empty());
}

TEST_F(LoaderTest, NestedScriptFailuresNameEveryScript) {
    ASSERT_TRUE(Load(ScriptGame().Build()));
    ASSERT_TRUE(PrepareGame());
    // Static, so that the lambdas below can use it without capturing. It is assigned separately
    // because a static would keep its text if the test were repeated in one process.
    static std::string lastError;
    lastError = "boom";
    LoaderServices& s = Loader_Services();
    s.lastErrorText = []() { return lastError.c_str(); };
    s.setLastErrorText = [](const char* t) { lastError = t; };
    // Script 0 runs script 2, which fails; the outer run then fails too.
    s.codeExecuteScript = [](CInstance*, CInstance*, CCode* c, KXValue*, bool) {
        // Entry 0 is the code of scr_move; any other entry fails at once. Script 2 runs entry 1,
        // so the inner call fails and its result is handed back as the outer result.
        if (CodeIndexOf(c) == 0) return Script_Execute(2, nullptr, nullptr, 0, nullptr, nullptr);
        return false;
    };
    EXPECT_FALSE(Script_Execute(0, nullptr, nullptr, 0, nullptr, nullptr));
    // Each failing level puts its own line in front of the text already there. The inner script
    // does so first, so the outermost script ends up at the top.
    EXPECT_EQ(lastError, "In script scr_move:\nIn script scr_twin:\nboom");
}

TEST_F(LoaderTest, TimeLinesAreFoundByNameAndIndex) {
    ASSERT_TRUE(Load(ScriptGame().Build()));
    EXPECT_EQ(TimeLine_Count(), 3);
    EXPECT_EQ(TimeLine_FindByName("tl_none"), 2);
    EXPECT_EQ(TimeLine_FindByName("nothing"), -1);
    EXPECT_STREQ(TimeLine_GetName(1), "<undefined>");
    CTimeLine* t = TimeLine_Data(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetMomentCount(), 3);
    EXPECT_EQ(t->GetMomentTime(1), 30);
    // An index out of range gives time 0, which is also the real time of moment 0, so callers have
    // to check the count to tell them apart.
    EXPECT_EQ(t->GetMomentTime(7), 0);
    EXPECT_EQ(t->GetMomentEvent(7), nullptr);
    EXPECT_EQ(t->FindMoment(30), 1);
    EXPECT_EQ(t->FindMoment(31), -1);
    // The moments are at 0, 30 and 90. Searching forward from 29.5 or 30 gives index 1, and past
    // the last moment it gives the count, 3. Searching back from 89.9 gives index 1, and before
    // the first moment it gives -1. For a time line with no moments the forward search gives 0,
    // again its count.
    EXPECT_EQ(t->FindMomentAtOrAfter(29.5), 1);
    EXPECT_EQ(t->FindMomentAtOrAfter(30), 1);
    EXPECT_EQ(t->FindMomentAtOrAfter(91), 3);
    EXPECT_EQ(t->FindMomentAtOrBefore(89.9), 1);
    EXPECT_EQ(t->FindMomentAtOrBefore(-1), -1);
    EXPECT_EQ(TimeLine_Data(2)->FindMomentAtOrAfter(0), 0);

    // Running a moment sets the time-line event state and restores it.
    CurrentEvent seen;
    onRun = [&](int) { seen = Event_Current(); };
    // The arguments after the two instances are the time line and the moment index, not its time.
    // The event's subtype carries the time, 30, and its object carries the time-line index.
    Event_PerformTimelineMoment(nullptr, nullptr, 0, 1);
    EXPECT_EQ(runs, (std::vector<int>{4}));
    EXPECT_EQ(seen.type, EV_TIMELINE);
    EXPECT_EQ(seen.subtype, 30);
    EXPECT_EQ(seen.object, 0);
    EXPECT_EQ(Event_Current().type, -1);
}

TEST_F(LoaderTest, TimeLineMomentsChange) {
    ASSERT_TRUE(Load(ScriptGame().Build()));
    ASSERT_TRUE(PrepareGame());
    int added = TimeLine_Add();
    EXPECT_EQ(added, 3);
    EXPECT_STREQ(TimeLine_GetName(3), "__newtimeline3");
    CTimeLine* t = TimeLine_Data(0);
    t->AddScriptMoment(30, 2);  // exists: nothing
    // Entry 4 is replaced by the code of script 3, without adding a moment.
    t->SetMomentScript(30, 3);
    // The new moment goes between 30 and 90, at index 2. The searches by time depend on this
    // order.
    t->AddScriptMoment(45, 0);
    EXPECT_EQ(t->GetMomentCount(), 4);
    EXPECT_EQ(t->GetMomentTime(2), 45);
    runs.clear();
    Event_PerformTimelineMoment(nullptr, nullptr, 0, 1);
    EXPECT_EQ(runs, (std::vector<int>{2}));  // script 3 runs code entry 2
    // Deletion needs the exact time: 44 matches no moment, although 45 is close.
    t->DeleteMoment(44);
    EXPECT_EQ(t->GetMomentCount(), 4);
    t->DeleteMoment(45);
    EXPECT_EQ(t->GetMomentCount(), 3);
    t->Clear();
    EXPECT_EQ(t->GetMomentCount(), 0);
    EXPECT_TRUE(TimeLine_Delete(0));
    EXPECT_FALSE(TimeLine_Exists(0));
    // Three loaded slots and the one added make 4, with slot 0 now empty.
    EXPECT_EQ(TimeLine_Count(), 4);  // the slot stays, later indexes keep theirs
    EXPECT_EQ(TimeLine_FindByName("tl_none"), 2);
    EXPECT_FALSE(TimeLine_Delete(0));
}

TEST_F(LoaderTest, PrepareGameRunsInItsFixedOrder) {
    // Only the address is compared, so no real object is needed. It is static so that the service
    // can return it without a capture.
    static CInstance* global = reinterpret_cast<CInstance*>(0x4000);
    Loader_Services().createGlobalObject = [](int, bool) { return global; };
    ASSERT_TRUE(Load(ScriptGame().Build()));
    // Drops what loading traced, since the comparison below is of the whole list.
    trace.clear();
    ASSERT_TRUE(PrepareGame());
    std::vector<std::string> expected = {
        "Extension_Prepare() \n", "Code_Constant_Prepare() \n", "Script_Prepare() \n", "TimeLine_Prepare() \n",
        "Object_Prepare() \n",    "Preparing 0 objects:\n",     "Room_Prepare() \n",   "Sound_Prepare() \n",
        "InitGraphics() \n",      "Finished PrepareGame() \n"};
    EXPECT_EQ(trace, expected);
    // The global-initialisation code runs in order with the global scope.
    EXPECT_EQ(runs, (std::vector<int>{5, 4}));
    EXPECT_EQ(runSelves, (std::vector<CInstance*>{global, global}));
    // Time-line preparation leaves the event state at its last moment.
    EXPECT_EQ(Event_Current().type, EV_TIMELINE);
    // The index of tl_none, the last time line, although it has no moments.
    EXPECT_EQ(Event_Current().object, 2);
}

TEST_F(LoaderTest, PrepareGameStopsAtTheFirstFailure) {
    ASSERT_TRUE(Load(ScriptGame().Build()));
    Loader_Services().extensionPrepare = []() { return false; };
    trace.clear();
    EXPECT_FALSE(PrepareGame());
    // Only the step that failed was traced, so no later preparation was started.
    EXPECT_EQ(trace, (std::vector<std::string>{"Extension_Prepare() \n"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"Failed to prepare extension packages."}));

    // Without a service the extension step passes, so the second call on the same loaded game gets
    // as far as the sounds.
    Loader_Services().extensionPrepare = nullptr;
    Loader_Services().soundPrepare = []() { return false; };
    messages.clear();
    EXPECT_FALSE(PrepareGame());
    EXPECT_EQ(messages, (std::vector<std::string>{"Failed to prepare the sounds."}));
}

TEST_F(LoaderTest, ScriptsWithoutCompiledCodeFailPreparation) {
    Game g;
    g.scripts = {std::make_pair(std::string("scr_text"), 0)};
    // Without a CODE chunk the second word is the source text reference.
    testgame::FileWriter w;
    g.WriteHeader(w);
    // The chunk is kept as an index because Ref needs it to name the chunk its offset lies in.
    int ci = w.Add("SCPT");
    w[ci].U32(1);
    // The count takes bytes 0..3 and this reference 4..7, so the record starts 8 bytes into the
    // chunk.
    w[ci].Ref(ci, 8);
    w[ci].Str("scr_text");
    w[ci].Str("return 1;");
    ASSERT_TRUE(Load(w.Build()));
    EXPECT_STREQ(Script_Data(0)->GetText(), "return 1;");
    EXPECT_FALSE(PrepareGame());
    ASSERT_FALSE(errors.empty());
    // Searching with rfind from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(errors[0].rfind("COMPILATION ERROR in Script: scr_text\n", 0), 0u);
    EXPECT_EQ(messages, (std::vector<std::string>{"Failed to compile the scripts."}));
}

TEST_F(LoaderTest, OptionsOfBothLayouts) {
    {
        Game g;  // newer layout, version-2 game
        g.optionBits = (1u << 0) | (1u << 2) | (1u << 21);
        // Names starting with @@ are settings: they are applied but left out of the game's
        // constants. VersionMajor is both applied and kept, as the lists below show.
        g.constants = {{"@@SleepMargin", "4"}, {"Speed", "30"}, {"@@DrawColour", "0xFF0000"}, {"VersionMajor", "3"}};
        ASSERT_TRUE(Load(g.Build()));
        const GameOptions& o = Options();
        EXPECT_TRUE(o.fullScreen);
        EXPECT_TRUE(o.newAudioEngine);
        EXPECT_TRUE(o.abortOnEveryError);
        EXPECT_FALSE(o.showCursor);
        EXPECT_TRUE(o.collisionTree);  // forced on for version-2 games
        EXPECT_TRUE(o.secondCollision);
        EXPECT_EQ(o.windowColour, 0x336699u);
        EXPECT_EQ(o.sleepMargin, 4);
        EXPECT_EQ(Timing_GetSleepMargin(), 4) << "the frame wait uses the game's margin";
        EXPECT_EQ(o.drawColour, 0xFF0000u);
        EXPECT_EQ(o.versionMajor, 3);
        EXPECT_EQ(o.constantNames, (std::vector<std::string>{"Speed", "VersionMajor"}));
        EXPECT_EQ(o.constantValues, (std::vector<std::string>{"30", "3"}));
    }
    // Options and the sleep margin outlive a load, so both are reset before the second game. The
    // margin is also held by the clock, which resetting the options does not reach.
    Options() = GameOptions{};
    Timing_SetSleepMargin(10);
    {
        Game g;
        g.bytecode = 14;
        g.major = 1;
        g.newOptions = false;
        Loader_Options().inAWindow = true;
        ASSERT_TRUE(Load(g.Build()));
        EXPECT_TRUE(Options().showCursor);
        EXPECT_FALSE(Options().fullScreen);
        EXPECT_FALSE(Options().collisionTree);  // older layout: kept off
        EXPECT_EQ(Options().windowColour, 0x336699u);
    }
}

TEST_F(LoaderTest, NewerOptionsOfAnotherVersionAreNotRead) {
    Game g;
    g.major = 1;
    g.optionBits = 1u;
    g.constants = {{"Speed", "30"}};
    std::vector<uint8_t> file = g.Build();
    // The options chunk follows the header: find its version word.
    FileImage f{file.data(), static_cast<uint32_t>(file.size())};
    // Skips the 8-byte file header, then the first chunk's own 8-byte header and its length, which
    // is stored at byte 12.
    uint32_t at = 8 + 8 + f.U32(12);
    ASSERT_EQ(f.U32(at), ChunkTag("OPTN"));
    uint32_t one = 1;
    // The version is the second word of the chunk's data: 8 bytes of chunk header and 4 more give
    // 12.
    std::memcpy(file.data() + at + 12, &one, 4);
    // Starting from defaults shows that the chunk was skipped; had it been read, Speed would be
    // among the constant names.
    Options() = GameOptions{};
    ASSERT_TRUE(Load(file));
    EXPECT_FALSE(Options().fullScreen);
    EXPECT_TRUE(Options().showCursor);
    EXPECT_TRUE(Options().constantNames.empty());
}

TEST_F(LoaderTest, LanguagesAreKept) {
    Game g;
    testgame::FileWriter w;
    g.WriteHeader(w);
    // The reference is used only while no further chunk is added to the writer.
    auto& c = w[w.Add("LANG")];
    c.U32(1);
    c.U32(2);  // languages
    c.U32(2);  // entries
    c.Str("greeting");
    c.Str("farewell");
    // Each language gives its name, a second string, and then one string per entry in the order of
    // the entry names, so the same index serves both lists.
    for (const char* lang : {"en", "fr"}) {
        c.Str(lang);
        c.Str("");
        c.Str(std::string(lang) + "-hello");
        c.Str(std::string(lang) + "-bye");
    }
    ASSERT_TRUE(Load(w.Build()));
    const LanguageTable& t = Languages();
    EXPECT_EQ(t.current, 0);
    ASSERT_EQ(t.languages.size(), 2u);
    EXPECT_STREQ(t.entryNames[1], "farewell");
    EXPECT_STREQ(t.languages[1].name, "fr");
    EXPECT_STREQ(t.languages[1].strings[0], "fr-hello");
}

}  // namespace
