// Platform initialisation, the start-up sequence and loading the game.
//
// Every step of the start-up writes its trace line before it runs, so a
// developer following a failed start sees the last step reached.
#include "app/startup.h"

#include "app/entry.h"
#include "app/version.h"
#include "app/wiring_builtins.h"
#include "audio/audio.h"
#include "audio/engine/audio_engine.h"
#include "debug/debugger.h"
#include "debug/overlay.h"
#include "ds/buffer_builtins.h"
#include "ds/ds_builtins.h"
#include "ds/ds_tables.h"
#include "ds/file_builtins.h"
#include "graphics/backend.h"
#include "graphics/builtins/graphic_functions.h"
#include "graphics/d3d/three_d_functions.h"
#include "graphics/graphics.h"
#include "graphics/particles/particles.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "graphics/vertex/vertex_builtins.h"
#include "input/dialogs.h"
#include "input/gamepad_builtins.h"
#include "input/input.h"
#include "input/interaction_builtins.h"
#include "net/kx_socket.h"
#include "net/net.h"
#include "net/net_builtins.h"
#include "net/push_win8.h"
#include "net/service_builtins.h"
#include "net/steam/steam.h"
#include "object_runtime/js_runtime.h"
#include "physics/physics.h"
#include "physics/builtins.h"
#include "platform/checksums.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/embedded_images.h"
#include "platform/files.h"
#include "platform/matrix.h"
#include "platform/memory_manager.h"
#include "platform/program_paths.h"
#include "platform/run_flags.h"
#include "platform/save_area.h"
#include "platform/text_copy.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "resources/game_file.h"
#include "resources/game_header.h"
#include "resources/graphics_start.h"
#include "resources/game_load.h"
#include "input/highscore.h"
#include "resources/options.h"
#include "resources/path.h"
#include "resources/prepare.h"
#include "resources/room.h"
#include "resources/resource_builtins.h"
#include "world/actions/action_functions.h"
#include "world/camera.h"
#include "world/layer.h"
#include "world/run.h"
#include "values/variables.h"
#include "vm/breakpoints.h"
#include "vm/builtin_variables.h"
#include "vm/vm.h"
#include "vm/builtins/constants.h"
#include "vm/builtins/math_functions.h"
#include "vm/builtins/misc_functions.h"
#include "vm/errors.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

uint8_t g_ReleaseMode = 1;

namespace {

DebugServerState g_DebugServer;

}  // namespace

void Main_OnAllocFailure(const char* text) { Error_Fatal("%s", text ? text : ""); }

bool Main_InitPlatform() {
    MemSetAllocFailureCallback(Main_OnAllocFailure);
    // Exhausted memory ends the process; outside headless runs the player
    // sees why in a message box first.
    MemOutOfMemoryNotifier notifier = [](const char* text, const char*) { ShowErrorMessage(text); };
    MemSetOutOfMemoryNotifier(Startup_Settings().noMessageBoxes ? nullptr : notifier);
    size_t imagesSize = 0;
    const uint8_t* images = EmbeddedImages_DefaultTable(&imagesSize);
    EmbeddedImages_SetTable(images, imagesSize);
    Timing_Init();
    Crc32InitTable();
    InitCommonControlsAndGdiplus();
    TempDirectory_Init();
    Draw_InitCirclePrecision();
    Constant_InitBuiltins();
    g_RunState = 0;
    g_QuitFlag = 0;
    Run_InitGlobals();
    BuiltinVariable_Init();
    InitCameraFunctions();
    PumpWindowMessages();
    return true;
}

void InitPWLFunctions() {
    // The header has just been read: the built-in constants follow its
    // version-2 and sandbox flags, as the families registered below do.
    Constant_ApplyGameHeader();
    tagIConsole& trace = TraceConsole();
    Wiring_ProvideBuiltinHandlers();
    trace.Output("HighScore..");
    HighScore_Load();
    trace.Output("Game..");
    InitGameFunctions();
    trace.Output("Math..");
    InitMathFunctions();
    trace.Output("Graphic..");
    InitGraphicFunctions();
    trace.Output("Action..");
    InitActionFunctions();
    trace.Output("File..");
    InitFileFunctions();
    trace.Output("Resource..");
    InitResourceFunctions();
    trace.Output("Interaction..");
    InitInteractionFunctions();
    trace.Output("3D..");
    Init3DFunctions();
    trace.Output("Particle..");
    InitParticleFunctions();
    trace.Output("Misc..");
    InitMiscFunctions();
    trace.Output("DS..");
    InitDataStructureFunctions();
    trace.Output("Sound..");
    InitSoundFunctions();
    trace.Output("Physics..");
    InitPhysicsFunctions();
    trace.Output("Gamepad..");
    InitGamepadFunctions();
    trace.Output("Buffers..");
    InitBufferFunctions();
    InitVertexBufferFunctions();
    trace.Output("Networking..");
    InitNetworkingFunctions();
    Network_SetDebugDump(Startup_Settings().networkDebug);
    trace.Output("Shaders..");
    InitShaderFunctions();
    InitVertexFormatFunctions();
    // Steam starts (for a game with an app id) before its family registers.
    InitSteamFunctions();
    InitPushFunctions();
    trace.Output("Tesk..");
    InitTeskFunctions();
    JS_RegisterOperatorBuiltins();
    InitWin8Functions();
    InitLayerFunctions();
    trace.Output("Fini\n");
}

void Main_DebugServerStep(uint8_t headerDebugByte, bool version2) {
    if (headerDebugByte != 0) return;
    DebugServerState& d = g_DebugServer;
    if (!Startup_Settings().debugMode)
        d.newDebugger = true;
    else if (!d.newDebugger && !version2)
        return;
    if (Debug_ServerRunning()) return;
    OutputConsole().Output("Start debug server\n");
    if (!Debug_StartServer(d.newDebugger, Header().debuggerPort)) {
        OutputConsole().Output("[DbgServer]Failed\n");
        d.running = false;
        return;
    }
    d.running = true;
    d.connected = !version2;
    DebuggerCreateIPSocket();
    d.started = true;
    OS_PowerSaveEnable(false);
}

void Main_CloseDebugServer() {
    Debug_StopServer();
    g_DebugServer = DebugServerState{};
    Debug_ResetQueues();
}

namespace {

// The options INI beside the game: the loader reads it, the settings reach
// the modules that use them here. A key the file leaves out keeps what the
// command line chose.
void ApplyIniSettings() {
    const IniSettings& ini = Ini_Settings();
    StartupSettings& s = Startup_Settings();
    switch (ini.vertexBufferMethod) {
        case 0:
            s.singleVertexBuffer = false;
            s.noVertexBuffer = false;
            break;
        case 1:
            s.singleVertexBuffer = true;
            s.noVertexBuffer = false;
            break;
        case 2:
            s.singleVertexBuffer = true;
            s.noVertexBuffer = true;
            break;
        default:
            break;
    }
    if (ini.sleepMargin >= 0) Timing_SetSleepMargin(ini.sleepMargin);
    if (ini.debug) {
        s.debugMode = true;
        s.debugOverlayFlags = 2;
        Physics_InstallAssertHandler();
    }
    if (ini.trace) g_VMTrace = true;
    if (ini.newDebugger) g_DebugServer.newDebugger = true;
}

}  // namespace

void Main_StartUp() {
    tagIConsole& trace = TraceConsole();
    trace.Output("Create Error Form\n");
    const auto& v = dravik::EngineVersion();
    trace.Output("Tesk Games Dravik v%d.%d(%d)[r%d]\n", v.major, v.minor, v.build, v.revision);
    MemoryManager_InitLock();
    Thread_MarkMainThread();
    // The ds lock favours the main thread, before any other can take it.
    DS_ClaimLockOwnership();

    DravikLoadGame();
    ApplyIniSettings();
    if (!GameFile().base) {
        // No game: a child game ends and hands back to its parent; a first
        // game has nothing to run.
        if (Main_Launch().launchedAsChild) {
            Game_End(0, nullptr);
            return;
        }
        if (Main_GameFileName().empty())
            OutputConsole().Output(
                "No game found: there is no data.win beside the program and no -game option was given\n");
        else
            OutputConsole().Output("No game found at %s\n", Main_GameFileName().c_str());
        std::exit(1);
    }

    trace.Output("Get Resolution\n");
    if (!Code_Load(GameFile().base, GameFile().size)) {
        OutputConsole().Output("Failed to load the game: %s\n", LoadError_Text().c_str());
        return;
    }
    Console_SetVersion2Features(Header().version2);

    trace.Output("Create Window\n");
    InputConfig& io = IO_Config();
    io.record = Startup_Settings().recordInput;
    io.playback = Startup_Settings().playbackInput;
    io.file = Startup_Settings().inputFileName;
    io.noDirectInput = Startup_Settings().noDirectInput;
    Dialog_SetNoDisplay(Startup_Settings().noMessageBoxes);
    WindowConfig& cfg = Window_Config();
    cfg.headerFlags = Header().infoFlags;
    cfg.showCursor = Options().showCursor;
    cfg.altEnterToggles = Options().altEnterToggles;
    cfg.caption = Header().displayName;
    cfg.launchedAsChild = Main_Launch().launchedAsChild;
    Window_Create(Header().windowWidth, Header().windowHeight);

    trace.Output("Init Graphics\n");
    if (!InitGraphicsAndTextures()) {
        // The reason has been shown; a game that cannot draw has not run.
        g_ExitCode = 1;
        return;
    }
    DebugOverlay_Init();

    trace.Output("IO Init\n");
    IO_Init();
    trace.Output("Process Messages\n");
    PumpWindowMessages();
    trace.Output("Splash!\n");
    Main_ShowSplash();
    trace.Output("Start Frame\n");
    Graphics_BeginFrame();
    trace.Output("Part Create Textures\n");
    Particle_InitShapeTextures();
    trace.Output("Debug Init Remote Interface\n");
    Debug_InitRemoteInterface();
    trace.Output("VM Init\n");
    Breakpoint_ResetTable();
    Main_DebugServerStep(Header().debugByte, Header().version2);
    trace.Output("Create Score Form\n");
    Run_StartUpHook();
    trace.Output("Create Load Form\n");
    trace.Output("Do The Work\n");
    Main_LoadGame();

    if (int errors = Spine_ErrorCount(); errors > 0) {
        char text[2048];
        std::snprintf(
            text, sizeof text,
            "Spine Errors Detected: %d errors found - last error:\n%s\n see console output for further errors", errors,
            Spine_LastError().c_str());
        Error_Show(text, true);
    }
}

bool Main_LoadGame() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Crc32InitTable();
    if (!LoadGameData()) {
        DebugConsole().Output("Failed to load the game\n");
        return false;
    }
    Variable_InitGlobalFlags();
    TraceConsole().Output("PrepareGame()\n");
    if (!PrepareGame()) return false;
    // The save area opens with the game, on this thread: the temporaries of
    // saves that were killed are cleaned away before anything is saved.
    (void)GetSavePrePend();
    // A game starts in the first room of its room order. A file without one
    // (no chunks at all, or no rooms) would run for ever with nothing to do:
    // it has not run, and the process ends with code 1.
    if (Room_Data(Room_First()) == nullptr) {
        const char* message = "The game has no room.";
        OutputConsole().Output("%s\n", message);
        if (!Startup_Settings().noMessageBoxes) ShowErrorMessage(message);
        g_ExitCode = 1;
        return false;
    }
    TraceConsole().Output("Run_Start\n");
    if (Header().debugByte == 0) {
        const std::string& dump = Startup_Settings().profileDumpFile;
        Profiler_Init(dump.empty() ? nullptr : dump.c_str(), Startup_Settings().profileDumpCount,
                      Main_GameFileName().c_str(), Header().version2);
    }
    Run_Start();
    PostAudioSystemStatusEvent();
    return true;
}

// ---- splash ------------------------------------------------------------------

bool HasSplashScreen() {
    std::error_code ec;
    const std::string& dir = GetGameDirectory();
    return !dir.empty() && std::filesystem::is_regular_file(dir + "splash.png", ec);
}

void Splash_FitRectangle(double a, double w, double out[4]) {
    out[0] = 0;
    out[1] = 0;
    out[2] = 1;
    out[3] = 1;
    if (w > a) {
        double band = (1 - a / w) / 2;
        out[0] = band;
        out[2] = 1 - band;
    } else if (a > w) {
        double band = (1 - w / a) / 2;
        out[1] = band;
        out[3] = 1 - band;
    }
}

void ShowSplashScreen(int step) {
    static bool shownOnce = false;
    static bool loaded = false;
    static int32_t texture = -1;
    if (step < 0) {
        Texture_Free(texture);
        texture = -1;
        loaded = false;
        shownOnce = false;
        return;
    }
    // Each image after the first stands for half a second, about two
    // seconds in all.
    if (shownOnce) Timing_Sleep(500000);
    shownOnce = true;
    if (!loaded) {
        loaded = true;
        if (std::optional<FileBytes> file = LoadSave_ReadFile(GetGameDirectory() + "splash.png"))
            texture = Texture_CreateFromImageData(file->data(), file->size());
    }
    const CTexture* image = Texture_Get(texture);
    if (!image || image->width == 0 || image->height == 0) return;
    const DisplayState& d = Graphics_Display();
    const float w = static_cast<float>(d.backBufferWidth), h = static_cast<float>(d.backBufferHeight);
    if (w <= 0 || h <= 0) return;
    float identity[16], view[16], projection[16];
    Matrix_SetIdentity(identity);
    GR_SetMatrix(kMatrixWorld, identity);
    // The eye stands at z = -16000 as for every 2D view: the quad lies at
    // depth 0, between the near plane (1) and the far plane (32000).
    Matrix_SetIdentity(view);
    view[14] = 16000.0f;
    GR_SetMatrix(kMatrixView, view);
    Matrix_Ortho(projection, w, -h, 1.0f, 32000.0f);
    GR_SetMatrix(kMatrixProjection, projection);
    double fit[4];
    Splash_FitRectangle(static_cast<double>(image->width) / image->height, static_cast<double>(w) / h, fit);
    // The projection is centred on the origin: display x runs -w/2 .. w/2.
    const float x0 = static_cast<float>(fit[0] - 0.5) * w, x1 = static_cast<float>(fit[2] - 0.5) * w;
    const float y0 = static_cast<float>(fit[1] - 0.5) * h, y1 = static_cast<float>(fit[3] - 0.5) * h;
    const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    Texture_DrawQuad(image->texture.get(), corners, 0, 0, 1, 1, white);
    GR_Batch_Flush();
}

void Main_ShowSplash() {
    if (Startup_Settings().noSplash || !HasSplashScreen()) return;
    bool interpolation = Graphics_GetInterpolation();
    Graphics_SetInterpolation(true);
    for (int step = 0; step < 5; ++step) {
        Graphics_BeginFrame();
        Draw_Clear(0xFF000000u);
        ShowSplashScreen(step);
        Graphics_EndFrame(true);
        PumpWindowMessages();
    }
    Graphics_SetInterpolation(interpolation);
    ShowSplashScreen(-1);
}

void SetReleaseMode(uint8_t flag) {
    g_ReleaseMode = flag;
    DS_ReplaceGridAccessors(flag != 0);
    VertexBuilder_SetChecking(flag != 0);
}
