// Steam start-up, the per-frame pump and shut-down.
#include <cstdio>
#include <memory>
#include <string>

#include "net/steam/steam.h"
#include "net/steam/steam_internal.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/program_paths.h"
#include "platform/request_context.h"
#include "platform/save_area.h"
#include "resources/game_header.h"

namespace {

// Whether Steam started, failed to start, or was asked for at all (by a
// game with an app id). Reset() at shut-down leaves the state of process
// start: the next game in the process starts Steam afresh, and one that
// never asks for it ends without a Steam line.
struct SteamStartState {
    // Set when a start goes wrong and kept until Reset(), so later start requests in the same game
    // return at once instead of trying again.
    bool failed = false;
    bool initialised = false;
    // Set once a nonzero app id is seen, before the library is loaded, so a failed start still
    // counts as attempted at shut-down.
    bool attempted = false;

    void Reset() { *this = SteamStartState{}; }
};
SteamStartState g_SteamStart;

// Passes the text as an argument of "%s" so that percent signs in a Steam warning are not read as
// format codes.
void WarningHook(int, const char* text) {
    if (text) DebugConsole().Output("%s", text);
}

// Needs the library loaded, since every call goes through its function table. The interfaces are
// fetched before the modules start because the modules call through them, and the initialised flag
// is set only after the last module is up.
bool SteamStart() {
    tagIConsole& log = DebugConsole();
    log.Output("Steam - SteamAPI_InitSafe\n");
    // On failure nothing has been started yet; the error text left here is logged by
    // Steam_InitWithAppId, which then frees the library.
    if (!Steam_Lib().SteamAPI_InitSafe()) {
        log.Output("SteamAPI_InitSafe() failed\n");
        Steam_SetErrorText("Steam must be running to play this game (SteamAPI_InitSafe() failed)");
        return false;
    }
    Steam_Interfaces().Clear();
    // Start-up goes on with whatever interfaces were got; each use tests
    // its interface.
    Steam_Interfaces().Init();
    log.Output("Steam - SteamClient()->SetWarningMessageHook()\n");
    Steam_CallVoid(Steam_Lib().ISteamClient_SetWarningMessageHook, Steam_Lib().SteamClient(), WarningHook);
    log.Output("Steam - Steam_UserStats_Init()\n");
    Steam_UserStats_Init();
    log.Output("Steam - Steam_RemoteStorage_Init()\n");
    Steam_RemoteStorage_Init();
    log.Output("Steam - Steam_Screenshots_Init()\n");
    Steam_Screenshots_Init();
    log.Output("Steam - Steam_Friends_Init()\n");
    Steam_Friends_Init();
    log.Output("Steam - Steam_UGC_Init()\n");
    Steam_UGC_Init();
    g_SteamStart.initialised = true;
    log.Output("g_bSteamInitialised being set to true");
    return true;
}

// Cuts at the last slash of either kind: "/opt/game/run" gives "/opt/game". A path without a
// separator gives an empty string.
std::string ProgramFolder() {
    const std::string& program = GetProgramPath();
    const size_t cut = program.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : program.substr(0, cut);
}

}  // namespace

int32_t Steam_TakeRequestId() { return HttpContext_TakeId(); }

std::string Steam_FindLocalFile(const char* name) {
    // The save area is tried first, so a saved file hides a bundled one of the same name.
    const std::string saved = LoadSave_ResolveSavePath(name);
    if (!saved.empty() && LoadSave_FileOpens(saved)) return saved;
    return LoadSave_FindBundleFile(name);
}

void Steam_PostEvent(int mapId) { AsyncEvent_PostMap(mapId, kSteamEventSubtype); }

bool Steam_IsInitialised() { return g_SteamStart.initialised; }

void Steam_Init() { Steam_InitWithAppId(static_cast<int32_t>(Header().steamAppId)); }

void Steam_InitWithAppId(int32_t appId) {
    tagIConsole& log = DebugConsole();
    // A failed start blocks a second try just as a good one does; only Steam_Shutdown clears both
    // flags.
    if (g_SteamStart.initialised || g_SteamStart.failed) {
        log.Output("Steam already initialised\n");
        return;
    }
    // Leaves before attempted is set, which keeps the later shut-down silent.
    if (appId == 0) return;
    g_SteamStart.attempted = true;
    char path[1024];
    std::snprintf(path, sizeof path, "%s/steam_appid.txt", ProgramFolder().c_str());
    log.Output("steamfile:%s\n", path);
    // A positive id is written to the file as bare digits, replacing the old contents. A negative
    // id leaves the file alone and is only logged. Both then go on to load the library.
    if (appId > 0) {
        if (std::FILE* f = std::fopen(path, "wb")) {
            std::fprintf(f, "%d", appId);
            std::fclose(f);
        } else {
            // An unwritable file is logged but does not stop the start.
            log.Output("Failed to open %s\n", path);
        }
    } else {
        // Negating in unsigned arithmetic logs -480 as 480 and avoids signed overflow for the
        // smallest int32_t.
        log.Output("Steam being initialised with appId %u\n", 0u - static_cast<uint32_t>(appId));
    }
    log.Output("Steam_Init\n");
    if (!LoadSteamLib()) {
        log.Output("Failed LoadSteamLib() call: %s\n", Steam_ErrorText() ? Steam_ErrorText() : "");
    } else {
        const bool started = SteamStart();
        log.Output("Steam_Init\n");
        if (started) {
            log.Output("LoadSteamLib and _steamInit both ok\n");
            return;
        }
    }
    // Reached both when the library does not load and when SteamStart fails.
    g_SteamStart.failed = true;
    if (Steam_ErrorText())
        log.Output("SteamInit failed: %s\n", Steam_ErrorText());
    else
        log.Output("SteamInit failed with no msg\n");
    Steam_FreeLib();
}

void Steam_Update() {
    if (!g_SteamStart.initialised) return;
    // Callbacks run before the sweep and the stats update, so those two see the results delivered
    // in this frame.
    Steam_Lib().SteamAPI_RunCallbacks();
    Steam_SweepRequests();
    Steam_UserStats_Update();
}

void Steam_Shutdown() {
    tagIConsole& log = OutputConsole();
    if (!g_SteamStart.initialised) {
        // A game that never asked for Steam (no app id) ends as every other
        // game does, without a Steam line.
        if (g_SteamStart.attempted) log.Output("Not shutting down steam as it is not initialised\n");
        // Also clears a failed start, so the next game may try again.
        g_SteamStart.Reset();
        return;
    }
    log.Output("Steam_Shutdown1\n");
    Steam_UserStats_Shutdown();
    log.Output("Steam_Shutdown2\n");
    Steam_RemoteStorage_Shutdown();
    log.Output("Steam_Shutdown3\n");
    Steam_Screenshots_Shutdown();
    log.Output("Steam_Shutdown4\n");
    Steam_Friends_Shutdown();
    log.Output("Steam_Shutdown5\n");
    Steam_UGC_Shutdown();
    log.Output("Steam_Shutdown6\n");
    Steam_FreeRequests();
    // Comes after the modules and pending requests are gone and before Steam_FreeLib, because the
    // function itself is reached through the loaded library.
    Steam_Lib().SteamAPI_Shutdown();
    log.Output("Steam_Shutdown7\n");
    g_SteamStart.Reset();
    log.Output("Steam_Shutdown8\n");
    Steam_Interfaces().Clear();
    Steam_FreeLib();
    log.Output("Steam_Shutdown9\n");
    Timing_Sleep(1000000);
}
