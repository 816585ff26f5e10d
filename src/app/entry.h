// Program entry: the process-wide entry state, the command line and the
// start-up settings every module consults, and the relaunch of another game
// in the same process.
//
// Everything here belongs to the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/run_flags.h"

// ---- entry state -------------------------------------------------------------
// g_RunState, g_QuitFlag and g_ExitCode are the platform's run flags.

// The full path of the game data file of this run; empty when none is known.
// The end of every run forgets it.
std::string& Main_GameFileName();

// ---- command line ------------------------------------------------------------
// The words of the command line, in order (word 0 is the program path on a
// normal start and "-game" after a relaunch). parameter_count and
// parameter_string read it.
inline constexpr int kArgumentListMax = 100;
inline constexpr int kArgumentWordMax = 4095;
std::vector<std::string>& ArgumentList();

// Skips blanks from `pos`, copies the next word (quotes toggle the quoted
// state and are dropped) and appends it to ArgumentList. Returns the position
// behind the word; at the end of the text nothing is appended.
size_t Main_NextArgument(size_t pos, const char* text);
// Splits a command-line text into words as Main_NextArgument does, without
// touching ArgumentList.
std::vector<std::string> Main_SplitCommandLine(const char* text);
// Parses a command-line text into ArgumentList and the settings. A null text
// only resets the per-parse defaults.
void Main_ParseCommandLine(const char* text);
// The same for a command line that is already a list of words (argv, or the
// words of a relaunch): no word is ever split or re-joined.
void Main_ParseArguments(const std::vector<std::string>& words);

struct StartupSettings {
    bool debugMode = false;
    uint32_t debugOverlayFlags = 0;
    bool traceScripts = false;
    bool vmTrace = false;
    bool skipExternalCalls = false;
    bool showErrorDialogs = true;
    bool runCode = true;
    bool noAudio = false;
    bool inAWindow = false;
    std::string returnGame;  // "-exit"; empty = none
    bool hasReturnGame = false;
    std::string directoryOption;  // "-dir"
    std::string debugFilePath;    // "-kxdebugpath"
    bool recordInput = false;
    bool playbackInput = false;
    std::string inputFileName;  // "-record" / "-playback"
    bool sandboxMode = false;   // "-steam"
    bool softwareDevice = false;
    bool intelDevice = false, intelDevice2 = false;
    bool vanillaGraphics = false;
    bool compressTextures = false;
    bool networkDebug = false;
    bool outputFileOn = false;
    std::string outputFile;
    bool debugOutputFileOn = false;
    std::string debugOutputFile;
    bool headless = false;
    bool exitAtFirstRoom = false;
    bool noMessageBoxes = false;
    bool noSplash = false;
    std::string profileDumpFile;
    int32_t profileDumpCount = 0;
    bool hasLaunchAddress = false;
    std::string launchAddress;  // `LaunchAddress`
    int32_t sleepMargin = 10;   // milliseconds
    bool sleepMarginGiven = false;
    bool vertexBufferMethodGiven = false;
    bool singleVertexBuffer = true;
    bool noVertexBuffer = false;
    bool manualVSync = false;
    bool noDirectInput = false;
};
StartupSettings& Startup_Settings();
// Back to the state at process start (tests).
void Startup_ResetAll();

// ---- relaunch ----------------------------------------------------------------
// Filled by kxg_player_run; read and cleared by Main_PrepareRelaunch.
struct RelaunchRequestRecord {
    bool hasNextGame = false;
    std::string nextGame;
    bool hasReturnAddress = false;
    std::string returnAddress;
    std::string nextSavePrefix;
    std::string parentSaveFolder;
};

// What the process's runs hand one another, as one record. It outlives a
// run's end by design: a relaunched run is told it is one, a child game
// where to return; the end of each run (Main_PrepareRelaunch, in the
// ordered list of end-of-run resets) decides whether another run follows
// and what it is handed. Nothing here is reset at start-up.
struct AppLaunchState {
    bool firstLaunch = true;                // no run of the process has ended in a relaunch yet
    bool launchedAsChild = false;           // this run is a game started by another game (kxg_player_run)
    bool relaunch = false;                  // the run that just ended is followed by another
    RelaunchRequestRecord request;          // filled by kxg_player_run
    std::vector<std::string> commandWords;  // the words the next run parses (a relaunch has no program path)
};
AppLaunchState& Main_Launch();
// Decides whether another run follows (`relaunch`) and prepares its words.
void Main_PrepareRelaunch();

// ---- '@' names ---------------------------------------------------------------
// Files of the game's bundle folder whose names hold '@' are moved into the
// sub-folders those names describe ("a@b@c.txt" -> a/b/c.txt).
void FixAtPathFiles(const std::string& bundleFolder);
// One name inside `folder`; false when it was left alone.
bool FixAtPathFile(const std::string& folder, const std::string& name);

// ---- the whole program -------------------------------------------------------
// The program entry: runs the game (and every relaunch) and returns the
// process exit code.
int Dravik_Main(int argc, char** argv);
// The steps of one run, in this order, as Dravik_Main takes them (the floor
// hosts installed once before the first): BeginRun parses the launch's words,
// brings the engine up and starts the game (false: the platform did not
// start, and nothing else happens); RunFrame is one pass of the main loop,
// taken while g_RunState is 1; EndRun takes the engine down again, ready for
// another run (Main_Launch().relaunch then says whether the game asked for
// one).
bool Main_BeginRun(bool firstRun);
// The hooks through which lower layers reach the window, the consoles and
// the game loop: every host table start-up fills before it checks them.
void Main_InstallServices();
void Main_RunFrame();
void Main_EndRun();

// Headless runs: a crash prints the script call stack and exits with 1.
void Main_InstallHeadlessHandlers();
[[noreturn]] void FatalError(int errorType, const char* sourceFile, int line, const char* module);
