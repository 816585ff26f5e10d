/*
 * Checks how a command line is cut into words and how those words become start-up settings. The
 * tests split a text directly, or parse a whole line or a ready list of words, then read the
 * outcome back through ArgumentList, Main_GameFileName and Startup_Settings. That state is shared
 * by the whole process, so the fixture resets it around each test. A test that parses twice resets
 * in between only when the second parse must start fresh.
 */
#include "app/entry.h"

#include "physics/physics.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override { Startup_ResetAll(); }
    void TearDown() override { Startup_ResetAll(); }
};

TEST_F(CommandLine, SplitsWordsWithQuotesAndNonAsciiBytes) {
    // Quotes group characters without ending a word: a"b c"d has no blank outside its quotes, so
    // it is the one word "ab cd". A bare pair of quotes still makes one empty word, while an empty
    // text makes none. The byte 0x01 separates words like a blank, but bytes from 0x80 up, as in
    // the UTF-8 names, must stay inside their word even where char is signed.
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"prog -game \"/tmp/my game/data.win\" -noaudio", {"prog", "-game", "/tmp/my game/data.win", "-noaudio"}},
        {"a\"b c\"d", {"ab cd"}},
        {"  \t\x01 lead  and\ttrail  ", {"lead", "and", "trail"}},
        {"/tmp/\xc3\xa9t\xc3\xa9/jeu.win", {"/tmp/\xc3\xa9t\xc3\xa9/jeu.win"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Main_SplitCommandLine(c.text), c.words) << c.text;
}

TEST_F(CommandLine, NextArgumentAppendsOneWordAndStopsAtTheEnd) {
    const char* text = "one \"two three\"   ";
    // Each call starts at the offset the one before returned. The third finds only trailing
    // blanks, so it returns the text's length and adds no word.
    size_t pos = Main_NextArgument(0, text);
    pos = Main_NextArgument(pos, text);
    size_t end = Main_NextArgument(pos, text);
    EXPECT_EQ(end, std::strlen(text));
    EXPECT_EQ(ArgumentList(), (std::vector<std::string>{"one", "two three"}));
}

TEST_F(CommandLine, GameFileAndAudioFromAQuotedPath) {
    Main_ParseCommandLine("prog -game \"/tmp/my game/data.win\" -noaudio");
    EXPECT_EQ(ArgumentList().size(), 4u);
    EXPECT_EQ(Main_GameFileName(), "/tmp/my game/data.win");
    EXPECT_TRUE(Startup_Settings().noAudio);
}

TEST_F(CommandLine, DebugCountsOnlyWhileNoGameIsKnown) {
    // The game's name comes before -debug here, so a game is already known when -debug is reached
    // and the option has no effect.
    Main_ParseCommandLine("prog -game x.win -debug");
    EXPECT_FALSE(Startup_Settings().debugMode);
    EXPECT_EQ(Startup_Settings().debugOverlayFlags, 0u);

    // Starts over so that the game's name from the first line cannot decide how the second is
    // read.
    Startup_ResetAll();
    Main_ParseCommandLine("prog -debug -game x.win -audiodebug");
    EXPECT_TRUE(Startup_Settings().debugMode);
    EXPECT_EQ(Startup_Settings().debugOverlayFlags, 0x12u);
    EXPECT_TRUE(Physics_AssertHandlerInstalled());
}

TEST_F(CommandLine, LaterInputFileOptionWins) {
    // Both options store their file in the one inputFileName, so play.bin replaces rec.bin, but
    // each keeps its own flag.
    Main_ParseCommandLine("prog -record rec.bin -playback play.bin");
    EXPECT_TRUE(Startup_Settings().recordInput);  // the input module clears it when it plays back
    EXPECT_TRUE(Startup_Settings().playbackInput);
    EXPECT_EQ(Startup_Settings().inputFileName, "play.bin");
}

TEST_F(CommandLine, LaunchAddress) {
    struct Case {
        const char* word;
        bool set;
        const char* address;
    } cases[] = {
        {"pwplayer://abc/", true, "abc"}, {"pwplayer:", true, ""},       {"pwplayer:xyz", true, "xyz"},
        {"pwplayer://", true, ""},        {"Pwplayer://abc", false, ""},
    };
    for (const Case& c : cases) {
        Startup_ResetAll();
        Main_ParseArguments({"prog", c.word});
        EXPECT_EQ(Startup_Settings().hasLaunchAddress, c.set) << c.word;
        EXPECT_EQ(Startup_Settings().launchAddress, c.address) << c.word;
    }
}

TEST_F(CommandLine, HeadlessAndValuedOptions) {
    // -sleepmargin and -output each take the next word and -profiledump takes two, a file and a
    // count. Taking one too many or too few would shift the reading of the options behind it.
    Main_ParseCommandLine("prog -headless -sleepmargin 4 -profiledump prof.txt 30 -output out.log -steam");
    const StartupSettings& s = Startup_Settings();
    EXPECT_TRUE(s.headless && s.exitAtFirstRoom && s.noMessageBoxes && s.noSplash);
    EXPECT_EQ(s.sleepMargin, 4);
    EXPECT_TRUE(s.sleepMarginGiven);
    EXPECT_EQ(s.profileDumpFile, "prof.txt");
    EXPECT_EQ(s.profileDumpCount, 30);
    EXPECT_TRUE(s.outputFileOn);
    EXPECT_EQ(s.outputFile, "out.log");
    EXPECT_TRUE(s.sandboxMode);
    // Every word is kept, option arguments included.
    EXPECT_EQ(ArgumentList().size(), 10u);
}

TEST_F(CommandLine, MissingArgumentIsEmptyAndOptionsAreCaseSensitive) {
    Main_ParseCommandLine("prog -NoAudio -game");
    EXPECT_FALSE(Startup_Settings().noAudio);
    EXPECT_EQ(Main_GameFileName(), "");
    EXPECT_EQ(ArgumentList().size(), 3u);
}

TEST_F(CommandLine, EveryParseResetsItsDefaultsButKeepsOthers) {
    Main_ParseCommandLine("prog -noaudio -ext -inawindow -oldexec -trace");
    Main_ParseCommandLine("prog");
    const StartupSettings& s = Startup_Settings();
    EXPECT_FALSE(s.noAudio);
    EXPECT_FALSE(s.skipExternalCalls);
    EXPECT_FALSE(s.inAWindow);
    EXPECT_TRUE(s.runCode);
    EXPECT_TRUE(s.traceScripts);  // not a per-parse default
    EXPECT_EQ(ArgumentList().size(), 1u);

    // A null line leaves the word list alone, so it still holds "prog" from the parse before.
    Main_ParseCommandLine(nullptr);  // only the defaults
    EXPECT_EQ(ArgumentList().size(), 1u);
}

TEST_F(CommandLine, ListAndWordsHaveTheirLimits) {
    // With 150 plain words in front, -noaudio is word 151 of 152.
    std::vector<std::string> words(150, "w");
    words.push_back("-noaudio");
    words.push_back(std::string(5000, 'x'));
    Main_ParseArguments(words);
    EXPECT_EQ(ArgumentList().size(), static_cast<size_t>(kArgumentListMax));
    EXPECT_TRUE(Startup_Settings().noAudio);  // options past the list's end still count

    std::string longWord(5000, 'y');
    auto split = Main_SplitCommandLine(longWord.c_str());
    ASSERT_EQ(split.size(), 1u);
    // The excess of an overlong word is dropped; it does not become a second word.
    EXPECT_EQ(split[0].size(), static_cast<size_t>(kArgumentWordMax));
}

}  // namespace
