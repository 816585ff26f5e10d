// The program entry: finds the game, reads the command line, brings the
// engine up, runs the main loop, takes the engine down, and starts over when
// the game asked for another game.
#include "app/entry.h"
#include "app/wiring_floors.h"

#include "app/debug_window_builtins.h"
#include "app/resets.h"
#include "app/startup.h"
#include "app/wiring_upper.h"
#include "app/wiring_extensions.h"
#include "app/wiring_check.h"
#include "app/wiring_interpreter.h"
#include "app/wiring_variables.h"
#include "audio/audio.h"
#include "audio/engine/audio_engine.h"
#include "debug/debugger.h"
#include "ds/ds_tables.h"
#include "graphics/graphics.h"
#include "graphics/texture_groups.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "resources/code_chunks.h"
#include "resources/game_file.h"
#include "resources/game_header.h"
#include "input/input.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/frame_timer.h"
#include "platform/program_paths.h"
#include "platform/request_context.h"
#include "platform/save_area.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "resources/loader_options.h"
#include "resources/options.h"
#include "resources/loader_services.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "world/run.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// "data.win" beside the program, when it can be opened.
void TakeDefaultGameFile() {
    fs::path beside = fs::path(GetProgramPath()).parent_path() / "data.win";
    if (std::FILE* f = std::fopen(beside.c_str(), "rb")) {
        std::fclose(f);
        Main_GameFileName() = beside.string();
    }
}

void ResolveGameFilePath() {
    std::string& name = Main_GameFileName();
    if (name.empty()) return;
    std::error_code ec;
    fs::path full = fs::absolute(name, ec);
    if (!ec) name = full.lexically_normal().string();
}

void EndGameFromHook() { Game_End(0, nullptr); }

// Hands the settings of this run to the modules that read them.
void ApplySettings() {
    const StartupSettings& s = Startup_Settings();
    Console_SetOutputFile(s.outputFileOn ? s.outputFile.c_str() : nullptr);
    Console_SetDebugOutputFile(s.debugOutputFileOn ? s.debugOutputFile.c_str() : nullptr);
    Timing_SetSleepMargin(s.sleepMargin);
    g_VMTrace = s.traceScripts;

    LoaderOptions& lo = Loader_Options();
    lo.gameFileName = Main_GameFileName();
    lo.headless = s.headless;
    lo.inAWindow = s.inAWindow;
    lo.gameChange = Main_Launch().launchedAsChild;
    lo.multiVBSet = s.vertexBufferMethodGiven;
    lo.manualVSyncSet = s.manualVSync;
    lo.sleepMarginSet = s.sleepMarginGiven;

    ErrorState& es = Error_State();
    es.showErrors = s.showErrorDialogs;
    es.headless = s.headless || s.noMessageBoxes;
    WindowSystem_SetDialogsOff(s.headless || s.noMessageBoxes);
    es.launchedAsChild = Main_Launch().launchedAsChild;

    ProgramPaths_SetGameFileName(Main_GameFileName().empty() ? nullptr : Main_GameFileName().c_str());
    if (!Main_GameFileName().empty()) {
        LoadSave_SetWorkingDirectory(fs::path(Main_GameFileName()).parent_path().c_str());
        BuiltinVariable_InitWorkingDirectory(Main_GameFileName().c_str());
    }
    Audio_Init(s.noAudio);
}

}  // namespace

// The hooks through which lower layers reach the window, the consoles and
// the game loop.
void Main_InstallServices() {
    Loader_InstallEngineServices();
    LoaderServices& ls = Loader_Services();
    ls.initPWLFunctions = InitPWLFunctions;
    ls.gameEnd = EndGameFromHook;
    ls.windowSetColour = [](uint32_t rgb) { Window_SetColour(rgb); };
    ls.audioStartUp = [] { Audio_StartUp(Options().newAudioEngine); };
    ls.audioPrepareGroups = Audio_PrepareGroups;
    ls.soundPrepare = Sound_Prepare;
    // The device follows the game's version-2 features (z writes, draw depth).
    ls.graphicsInit = [](int width, int height, uint32_t flags) {
        Graphics_SetVersion2(Header().version2);
        return Graphics_Init(width, height, flags);
    };
    // Texture pages are records over the page data in the game file, decoded
    // on first use; once every page has its texture id, the page entries
    // read earlier are read again.
    ls.textureCreateFromPageData = [](const uint8_t* data, uint32_t length, int, bool) {
        return static_cast<int>(Texture_CreateFromPageData(data, length));
    };
    ls.textureGroupsResolve = [] {
        TPageEntry_ReloadAll(GameFile().base, GameFile().size);
        TextureGroups_ResolveTextures(Texture_Count(), Texture_Id);
    };
    Loader_SetFrameTimer(&GameFrameTimer());
    ls.frameTimerSetFPS = GameSpeed_SetFixedRate;
    ls.showErrorMessage = [](const char* text) {
        if (Startup_Settings().noMessageBoxes)
            OutputConsole().Output("%s\n", text);
        else
            ShowErrorMessage(text);
    };

    Wiring_InstallUpperHosts();
    Wiring_InstallExtensionHosts();

    ErrorHooks& eh = Error_Hooks();
    eh.writeOutput = [](const char* line) { OutputConsole().Output("%s", line); };
    eh.postQuit = PostQuit;
    eh.gameEnd = EndGameFromHook;
    eh.ioClear = IO_Clear;
    eh.prepareForDialog = GR_PrepareForDialog;

    Timing_SetMessagePump(PumpWindowMessages);
    Timing_SetMessageWait(WaitWindowMessages);
    DebugWindow_RegisterHandlers();

    WindowConfig& wc = Window_Config();
    wc.gameEnd = EndGameFromHook;

    Wiring_InstallInterpreterHosts();
    Wiring_InstallVariableHosts();
    // The world's own entries go in now too (game start installs them
    // again), so that the start-up check sees every table filled.
    World_InstallServices();
}

bool Main_BeginRun(bool firstRun) {
    TakeDefaultGameFile();
    Main_ParseArguments(Main_Launch().commandWords);
    if (Startup_Settings().headless) Main_InstallHeadlessHandlers();
    ResolveGameFilePath();
    if (firstRun && !Main_GameFileName().empty()) FixAtPathFiles(fs::path(Main_GameFileName()).parent_path().string());
    ApplySettings();
    Main_InstallServices();
    Wiring_ReportEmptyHosts();

    if (!Main_InitPlatform()) return false;
    Main_StartUp();
    Window_TakeFocus();
    return true;
}

void Main_RunFrame() {
    IO_CopyLiveBlock();
    Run_MainLoopIteration();
    PumpWindowMessages();
}

void Main_EndRun() {
    Run_GameEnd();
    Main_EndOfRun();
}

int Dravik_Main(int argc, char** argv) {
    Wiring_InstallFloorHosts();
    g_ExitCode = 0;
    Thread_MarkMainThread();
    // The ds lock favours the main thread, before any other can take it.
    DS_ClaimLockOwnership();
    Main_Launch().commandWords.assign(argv, argv + argc);
    bool firstRun = true;

    for (;;) {
        if (!Main_BeginRun(firstRun)) return 0;
        firstRun = false;
        while (g_RunState == 1) Main_RunFrame();
        Main_EndRun();
        if (!Main_Launch().relaunch) break;
        Main_Launch().firstLaunch = false;
    }
    SDL_Quit();
    return g_ExitCode;
}
