// libFuzzer target for everything after the chunk walk: the input is a whole
// game data file, played in-process as the executable plays it (offscreen
// window, dummy audio device): the resources' set-up, the first room's start
// with its instances, layers, views and creation code, and a few frames of
// steps, collisions and drawing; then the engine is taken down by its own
// shut-down, ready for the next input, as a relaunch leaves it.
//
// A report that would end the process (a fatal runtime error) ends the run
// instead, the way a game launched by another game ends. External calls are
// skipped: a fuzzed extension record names native functions, and calling
// them is the game's business, not the engine's. The game's folder, its save
// area and the temporary folder are a directory of this process's own.
#include "app/entry.h"
#include "app/wiring_floors.h"
#include "platform/run_flags.h"
#include "platform/threads.h"
#include "vm/errors.h"
#include "world/run.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// The frames each input plays: the first step and draw, a room change asked
// for in the first frame, and the frame after it.
constexpr int kFrames = 3;

std::filesystem::path g_Folder;
std::string g_GamePath;

void EndRunAfterReport(int) {
    New_Room = kRoomAbort;
    Run_SetRunning(false);
}

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(g_Folder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::error_code ec;
    g_Folder = std::filesystem::temp_directory_path(ec) / ("dravik-game-run-fuzz." + std::to_string(getpid()));
    std::filesystem::create_directories(g_Folder / "game", ec);
    std::filesystem::create_directories(g_Folder / "home", ec);
    std::filesystem::create_directories(g_Folder / "tmp", ec);
    setenv("XDG_DATA_HOME", (g_Folder / "home").c_str(), 1);
    setenv("TMPDIR", (g_Folder / "tmp").c_str(), 1);
    g_GamePath = (g_Folder / "game" / "data.win").string();
    std::atexit(RemoveFolder);
    Wiring_InstallFloorHosts();
    Thread_MarkMainThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(g_GamePath.c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) return 0;

    g_ExitCode = 0;
    Main_Launch().commandWords = {"game_run_fuzz", "-game", g_GamePath, "-ext", "-noerrors"};
    Error_Hooks().exitProcess = EndRunAfterReport;
    if (Main_BeginRun(false)) {
        // Frames follow each other at once: the pacing's wait would only
        // slow the fuzzer.
        Run_SleepEnabled = false;
        for (int frame = 0; frame < kFrames && g_RunState == 1; ++frame) Main_RunFrame();
        Main_EndRun();
    }
    Run_SleepEnabled = true;
    return 0;
}
