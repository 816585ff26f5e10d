// Loading the Steam client library and resolving its entry points by name.
#include "net/steam/steam_library.h"

#include <dlfcn.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/program_paths.h"

namespace {

// The client library with its entry points and interfaces, why it failed
// to load or start, and the call results waiting for it. Steam_FreeLib()
// leaves the state of process start: a library that lacked a name does not
// make a later load of a complete one fail.
struct SteamLibraryState {
    SteamLibrary lib;
    SteamInterfaceTable interfaces;
    const char* errorText = nullptr;
    // Set by Resolve() and cleared only by Reset(), so one missing required name makes each later
    // Steam_ResolveFunctions() fail until Steam_FreeLib() has run.
    bool missingFunction = false;
    // Held by pointer so that the address known to the library, and given out by
    // Steam_NewRequest(), stays the same when the vector grows.
    std::vector<std::unique_ptr<SteamCallResultBase>> requests;

    // Members are assigned in the order declared: the entry points become null before requests is
    // emptied, so a receiver destroyed by this assignment skips the unregister call.
    void Reset() { *this = SteamLibraryState{}; }
};
SteamLibraryState g_SteamLib;

// Looks a name up; a missing one is traced (and counted when required).
template <class Fn>
void Resolve(Fn& slot, const char* name, bool required) {
    // The slot is written on failure too, so a name the library lacks leaves null, which is what
    // Steam_Call() tests for.
    slot = reinterpret_cast<Fn>(dlsym(g_SteamLib.lib.module, name));
    if (slot == nullptr && required) {
        DebugConsole().Output("ERROR: Failed to find function %s error %d\n", name, errno);
        g_SteamLib.missingFunction = true;
    }
}

void* OpenLibrary() {
    // The two parts are joined as they are, so the directory has to end in a separator. RTLD_NOW
    // makes a library with unresolved symbols fail here and not at some later call. RTLD_LOCAL
    // keeps its symbols out of the global scope, so lookups need the module handle.
    const std::string beside = GetGameDirectory() + kSteamLibraryName;
    if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    return dlopen(kSteamLibraryName, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

SteamLibrary& Steam_Lib() { return g_SteamLib.lib; }
SteamInterfaceTable& Steam_Interfaces() { return g_SteamLib.interfaces; }
const char* Steam_ErrorText() { return g_SteamLib.errorText; }
void Steam_SetErrorText(const char* text) { g_SteamLib.errorText = text; }
bool Steam_MissingFunction() { return g_SteamLib.missingFunction; }

bool LoadSteamLib() {
    errno = 0;
    g_SteamLib.lib.module = OpenLibrary();
    if (g_SteamLib.lib.module == nullptr) {
        // Both places were tried; the code is that of the last attempt.
        DebugConsole().Output("ERROR: Failed to load steam_api.dll error %d\n", errno);
        g_SteamLib.errorText = "Error loading steam_api.dll";
        return false;
    }
    // On failure the module stays loaded and missingFunction stays set, so Steam_FreeLib() has to
    // run before another load can succeed.
    if (!Steam_ResolveFunctions()) {
        g_SteamLib.errorText = "Failed to find steam api functions";
        return false;
    }
    return true;
}

bool Steam_ResolveFunctions() {
    if (g_SteamLib.lib.module == nullptr) return false;
// Each list entry becomes one Resolve() call. SteamClient fills lib.SteamClient and is required;
// ISteamUser with BLoggedOn fills lib.ISteamUser_BLoggedOn from "SteamAPI_ISteamUser_BLoggedOn"
// and may be absent.
#define DRAVIK_STEAM_RESOLVE_GLOBAL(name, ret, params) Resolve(g_SteamLib.lib.name, #name, true);
    DRAVIK_STEAM_GLOBALS(DRAVIK_STEAM_RESOLVE_GLOBAL)
#undef DRAVIK_STEAM_RESOLVE_GLOBAL
#define DRAVIK_STEAM_RESOLVE_METHOD(iface, method, ret, params) \
    Resolve(g_SteamLib.lib.iface##_##method, "SteamAPI_" #iface "_" #method, false);
    DRAVIK_STEAM_METHODS(DRAVIK_STEAM_RESOLVE_METHOD)
#undef DRAVIK_STEAM_RESOLVE_METHOD
    return !g_SteamLib.missingFunction;
}

void Steam_FreeLib() {
    if (g_SteamLib.lib.module != nullptr) {
        // Receivers still held would call into a library that is gone.
        Steam_FreeRequests();
        dlclose(g_SteamLib.lib.module);
    }
    // Runs even when no module is loaded, which clears the error text left by a failed load.
    g_SteamLib.Reset();
}

bool SteamInterfaceTable::Init() {
    SteamLibrary& lib = g_SteamLib.lib;
    if (lib.SteamClient == nullptr || lib.SteamClient() == nullptr) return false;
    const steam::HSteamUser userHandle = lib.SteamAPI_GetHSteamUser ? lib.SteamAPI_GetHSteamUser() : 0;
    const steam::HSteamPipe pipeHandle = lib.SteamAPI_GetHSteamPipe ? lib.SteamAPI_GetHSteamPipe() : 0;
    using UserGetter = void* (*)(void*, steam::HSteamUser, steam::HSteamPipe, const char*);
    // Each entry either names a (user, pipe) getter or, for utils, the pipe one.
    struct Entry {
        void** slot;
        UserGetter getter;
        // The interface version asked for. The flat methods are called on the object it gives, so
        // this string and the signatures in DRAVIK_STEAM_METHODS have to change together.
        const char* version;
    };
    const Entry entries[] = {
        {&user, lib.ISteamClient_GetISteamUser, "SteamUser018"},
        {&friends, lib.ISteamClient_GetISteamFriends, "SteamFriends015"},
        {&utils, nullptr, "SteamUtils007"},
        {&matchmaking, lib.ISteamClient_GetISteamMatchmaking, "SteamMatchMaking009"},
        {&matchmakingServers, lib.ISteamClient_GetISteamMatchmakingServers, "SteamMatchMakingServers002"},
        {&userStats, lib.ISteamClient_GetISteamUserStats, "STEAMUSERSTATS_INTERFACE_VERSION011"},
        {&apps, lib.ISteamClient_GetISteamApps, "STEAMAPPS_INTERFACE_VERSION007"},
        {&networking, lib.ISteamClient_GetISteamNetworking, "SteamNetworking005"},
        {&remoteStorage, lib.ISteamClient_GetISteamRemoteStorage, "STEAMREMOTESTORAGE_INTERFACE_VERSION013"},
        {&screenshots, lib.ISteamClient_GetISteamScreenshots, "STEAMSCREENSHOTS_INTERFACE_VERSION002"},
        {&http, lib.ISteamClient_GetISteamHTTP, "STEAMHTTP_INTERFACE_VERSION002"},
        {&unifiedMessages, lib.ISteamClient_GetISteamUnifiedMessages, "STEAMUNIFIEDMESSAGES_INTERFACE_VERSION001"},
        {&controller, lib.ISteamClient_GetISteamController, "SteamController003"},
        {&ugc, lib.ISteamClient_GetISteamUGC, "STEAMUGC_INTERFACE_VERSION007"},
        {&appList, lib.ISteamClient_GetISteamAppList, "STEAMAPPLIST_INTERFACE_VERSION001"},
        {&music, lib.ISteamClient_GetISteamMusic, "STEAMMUSIC_INTERFACE_VERSION001"},
        {&musicRemote, lib.ISteamClient_GetISteamMusicRemote, "STEAMMUSICREMOTE_INTERFACE_VERSION001"},
        {&htmlSurface, lib.ISteamClient_GetISteamHTMLSurface, "STEAMHTMLSURFACE_INTERFACE_VERSION_003"},
        {&inventory, lib.ISteamClient_GetISteamInventory, "STEAMINVENTORY_INTERFACE_V001"},
        {&video, lib.ISteamClient_GetISteamVideo, "STEAMVIDEO_INTERFACE_V001"},
    };
    // The getters are optional at load but not here: a null one makes Steam_Call() give null, and
    // the loop stops. If friends fails, user is already set, friends is null and the later slots
    // keep their old values.
    for (const Entry& e : entries) {
        void* client = lib.SteamClient();
        // The fallbacks below are cast to void* because a bare nullptr would deduce a different R
        // than the getter's return type.
        void* got = nullptr;
        if (e.slot == &utils)
            got =
                Steam_Call(lib.ISteamClient_GetISteamUtils, client, static_cast<void*>(nullptr), pipeHandle, e.version);
        else
            got = Steam_Call(e.getter, client, static_cast<void*>(nullptr), userHandle, pipeHandle, e.version);
        *e.slot = got;
        if (got == nullptr) return false;
    }
    return true;
}

// Unregisters a call still waiting, so the library is not left with a pointer to a destroyed
// receiver.
SteamCallResultBase::~SteamCallResultBase() { Set(0); }

void SteamCallResultBase::Set(steam::SteamAPICall call) {
    SteamLibrary& lib = g_SteamLib.lib;
    // Has to come before handle_ is overwritten, since the old handle names the call to drop.
    if (handle_ != 0 && lib.SteamAPI_UnregisterCallResult) lib.SteamAPI_UnregisterCallResult(this, handle_);
    handle_ = call;
    // A call the library refused (handle 0) is never answered.
    finished_ = call == 0;
    if (call != 0 && lib.SteamAPI_RegisterCallResult) lib.SteamAPI_RegisterCallResult(this, call);
}

void SteamCallResultBase::Run(void* param, bool ioFailure, steam::SteamAPICall call) {
    if (call != handle_ || handle_ == 0) return;
    // Cleared first so that the handler can start a new call. If call 5 is answered and the
    // handler uses Set(7), nothing is unregistered, handle_ becomes 7 and finished_ ends false.
    // Without a new call handle_ stays 0 and finished_ ends true.
    handle_ = 0;
    OnResult(param, ioFailure);
    // Written after the handler returns, so a handler must not destroy its own receiver, for
    // example through Steam_FreeRequests().
    finished_ = handle_ == 0;
}

void Steam_KeepRequest(std::unique_ptr<SteamCallResultBase> request) {
    g_SteamLib.requests.push_back(std::move(request));
}

void Steam_SweepRequests() {
    // A finished receiver holds handle 0, so destroying it makes no unregister call.
    std::erase_if(g_SteamLib.requests, [](const std::unique_ptr<SteamCallResultBase>& r) { return r->Finished(); });
}

void Steam_FreeRequests() { g_SteamLib.requests.clear(); }
