// The real executable, run offscreen on games made by the assembler.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The defaults double as the failure result: exitCode stays -1 when the command cannot be started,
// so a test that expects 0 or 1 fails instead of passing by accident.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// The program runs under the watchdog: one that hangs is ended within the
// test's limit, with the stack of each of its threads in its output.
RunResult RunCommand(const std::string& command) {
    RunResult r;
    // The two variables are set for bash and inherited by whatever it starts, so the run needs
    // neither a display nor a sound device. The shell splits command at its spaces into program
    // and arguments, and 2>&1 folds the error stream into out, because popen hands back only
    // standard output.
    std::string full = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy bash '" DRAVIK_SOURCE_DIR
                       "/tests/support/watchdog.sh' --wall 100 100 " +
                       command + " 2>&1";
    FILE* p = popen(full.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buffer;
    // The loop reads to end of file before pclose, so the child can write all its output; closing
    // the pipe earlier would cut it off.
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) r.out.append(buffer.data(), n);
    // pclose returns a wait status, not the exit code. On Linux an exit with code 1 arrives as
    // 256, and WEXITSTATUS takes the 1 out of it. An end by a signal has no exit code and becomes
    // -1.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class StartupRun : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = DRAVIK_ENGINE_PATH;
        assembler = DRAVIK_ASM_PATH;
        ASSERT_TRUE(fs::exists(engine)) << engine << " is not built";
        ASSERT_TRUE(fs::exists(assembler)) << assembler << " is not built";
        // mkdtemp writes the final name over the six X's, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/dravik_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp. dir is set only once the directory
        // exists, so an empty dir means there is nothing to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Returns the path of data.win even when the assembler fails: an ASSERT cannot be used in a
    // function that returns a value, so the failure is only recorded and the caller goes on. A
    // second call in the same test overwrites both files.
    fs::path Assemble(const std::string& source) {
        fs::path src = dir / "game.asm", out = dir / "data.win";
        // The temporary stream closes at the end of this statement, so the whole source is on disk
        // before the assembler opens it.
        std::ofstream(src) << source;
        RunResult r = RunCommand(assembler.string() + " " + src.string() + " -o " + out.string());
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return out;
    }

    fs::path engine, assembler, dir;
};

// The create event prints one line and the first step event ends the game, so a run finishes by
// itself.
const char* kHello = R"(.game name="hello" width=320 height=240
.object obj_hello
.event create
    push.s "hello"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v
.room rm_main caption="Hello" width=320 height=240 speed=30
.instance obj_hello 0 0
)";

TEST_F(StartupRun, TraceRunsInOrderFromTheErrorFormToTheMainLoop) {
    fs::path game = Assemble(kHello);
    fs::path trace = dir / "trace.txt";
    RunResult r = RunCommand(engine.string() + " -game " + game.string() + " -headless -debugoutput " + trace.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The high-score step reads "hiscore.dat" from the save area, whose path
    // is traced when it is first needed: the family names' line breaks
    // after "HighScore..".
    const std::vector<std::string> steps = {
        "Create Error Form",
        "Tesk Games Dravik v",
        "IFF wad found",
        "Get Resolution",
        "HighScore..SavePrePend = ",
        "Game..Math..Graphic..Action..File..Resource..Interaction..3D..Particle..Misc..DS.."
        "Sound..Physics..Gamepad..Buffers..Networking..Shaders..InitPushFunctions...Tesk..Fini",
        "Create Window",
        "Init Graphics",
        "IO Init",
        "Process Messages",
        "Splash!",
        "Start Frame",
        "Part Create Textures",
        "Debug Init Remote Interface",
        "VM Init",
        "Create Score Form",
        "Create Load Form",
        "Do The Work",
        "PrepareGame()",
        "Finished PrepareGame() ",
        "Run_Start"};
    // Each wanted step is searched from just behind the previous match and needs only to begin a
    // line, so other lines may lie between and a line may go on, as the save path does after
    // "SavePrePend = ".
    auto expectInOrder = [&](const std::vector<std::string>& have, const std::vector<std::string>& want) {
        size_t at = 0;
        for (const std::string& step : want) {
            while (at < have.size() && have[at].rfind(step, 0) != 0) ++at;
            // A failed ASSERT leaves only the lambda, so the check of the console output still
            // runs after a failure in the trace.
            ASSERT_LT(at, have.size()) << "missing or out of order: " << step << "\n" << r.out;
            // Stepping past the match keeps one line from serving two steps.
            ++at;
        }
    };
    expectInOrder(lines, steps);
    // The first room starts (its instance's create event speaks) before the
    // output console announces the main loop.
    std::vector<std::string> outLines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) outLines.push_back(line);
    expectInOrder(outLines, {"Run_Start", "hello", "Entering main loop."});
}

TEST_F(StartupRun, NoGameIsReportedAndEndsWithCodeOne) {
    RunResult r = RunCommand(engine.string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("No game found"), std::string::npos) << r.out;

    r = RunCommand(engine.string() + " -game " + (dir / "missing.win").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("No game found at"), std::string::npos) << r.out;
}

// Code 0 is also what a normal run gives, so the message in the output is what shows that the load
// failed.
TEST_F(StartupRun, AFileThatFailsToLoadEndsCleanlyWithCodeZero) {
    fs::path game = Assemble(kHello);
    // Cut the file short: its container no longer matches.
    fs::resize_file(game, fs::file_size(game) - 16);
    RunResult r = RunCommand(engine.string() + " -game " + game.string() + " -headless");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("Failed to load the game"), std::string::npos) << r.out;
}

// The sound chunks go to the reader of the sound system the options choose;
// the audio groups belong to the audio engine alone, so a game on the legacy
// sound system (or with no sounds) never reads them.
TEST_F(StartupRun, SoundChunksGoToTheChosenSoundSystemsReaders) {
    // A printf format with three holes: the major version, the resource lines, and a text placed
    // directly before .instance, which is either empty or a whole layer line with its own line
    // break.
    static constexpr char kGame[] = R"(.game name="sounds" major=%d
%s
.object obj_main
.event create
    call.i game_end, 0
    popz.v
.room rm_main speed=30
%s.instance obj_main 0 0
)";
    struct Case {
        const char* name;
        int major;
        const char* resources;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> legacy = {"Sound_Init()", "Wave_Init()"};
    const Case cases[] = {
        {"legacy sounds", 1, ".sound snd_a silence=100\n.sound snd_b silence=50", legacy},
        {"legacy sounds with layers", 2, ".sound snd_a silence=100\n.sound snd_b silence=50", legacy},
        {"no sounds", 1, "", legacy},
        {"audio engine",
         1,
         ".options newaudio=1\n.sound snd_a silence=100",
         {"Audio_Load()", "AudioGroup_Load()", "Audio_WAVs()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // snprintf returns the length without the terminator, so the resize cuts the unused zeros
        // off. This holds as long as the text stays below 1024 characters.
        std::string source(1024, '\0');
        source.resize(static_cast<size_t>(std::snprintf(source.data(), source.size(), kGame, c.major, c.resources,
                                                        c.major >= 2 ? ".layer Inst instances depth=0\n" : "")));
        fs::path game = Assemble(source);
        fs::path trace = dir / "trace.txt";
        // All cases share one directory, so the old trace goes first; otherwise a run that writes
        // none would be judged by the lines of the case before it.
        fs::remove(trace);
        RunResult r = RunCommand(engine.string() + " -game " + game.string() + " -debugoutput " + trace.string());
        ASSERT_EQ(r.exitCode, 0) << r.out;
        std::ifstream in(trace);
        std::vector<std::string> loaderLines;
        for (std::string line; std::getline(in, line);)
            for (const char* name :
                 {"Sound_Init()", "Wave_Init()", "Audio_Load()", "AudioGroup_Load()", "Audio_WAVs()"})
                if (line == name) loaderLines.push_back(line);
        // Comparing the whole list checks the order and also that no reader of the other sound
        // system ran.
        EXPECT_EQ(loaderLines, c.lines);
    }
}

}  // namespace
