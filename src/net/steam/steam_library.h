// The Steam client library, loaded at run time by name: the process-wide
// entry points, the interface methods in their flat form (the interface
// object first), the table of interface objects, and the callback objects the
// engine registers. Nothing here links the library: a game without it runs
// on, and every call through a missing entry point gives its fallback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "net/steam/steam_types.h"

// Entry points that must all be present for the library to be used, in the
// order they are looked up.
#define DRAVIK_STEAM_GLOBALS(X)                                                       \
    X(SteamAPI_Init, bool, ())                                                        \
    X(SteamAPI_InitSafe, bool, ())                                                    \
    X(SteamClient, void*, ())                                                         \
    X(SteamAPI_RunCallbacks, void, ())                                                \
    X(SteamAPI_Shutdown, void, ())                                                    \
    X(SteamAPI_GetHSteamUser, steam::HSteamUser, ())                                  \
    X(SteamAPI_GetHSteamPipe, steam::HSteamPipe, ())                                  \
    X(SteamAPI_RegisterCallback, void, (steam::CallbackBase*, int32_t))               \
    X(SteamAPI_UnregisterCallback, void, (steam::CallbackBase*))                      \
    X(SteamAPI_RegisterCallResult, void, (steam::CallbackBase*, steam::SteamAPICall)) \
    X(SteamAPI_UnregisterCallResult, void, (steam::CallbackBase*, steam::SteamAPICall))

// Interface methods, looked up as "SteamAPI_<interface>_<method>". A missing
// one is not fatal: its calls give their fallback.
#define DRAVIK_STEAM_METHODS(X)                                                                                     \
    X(ISteamClient, GetISteamUser, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))               \
    X(ISteamClient, GetISteamFriends, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))            \
    X(ISteamClient, GetISteamUtils, void*, (void*, steam::HSteamPipe, const char*))                                 \
    X(ISteamClient, GetISteamMatchmaking, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))        \
    X(ISteamClient, GetISteamMatchmakingServers, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*)) \
    X(ISteamClient, GetISteamUserStats, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))          \
    X(ISteamClient, GetISteamApps, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))               \
    X(ISteamClient, GetISteamNetworking, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))         \
    X(ISteamClient, GetISteamRemoteStorage, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))      \
    X(ISteamClient, GetISteamScreenshots, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))        \
    X(ISteamClient, GetISteamHTTP, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))               \
    X(ISteamClient, GetISteamUnifiedMessages, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))    \
    X(ISteamClient, GetISteamController, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))         \
    X(ISteamClient, GetISteamUGC, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))                \
    X(ISteamClient, GetISteamAppList, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))            \
    X(ISteamClient, GetISteamMusic, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))              \
    X(ISteamClient, GetISteamMusicRemote, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))        \
    X(ISteamClient, GetISteamHTMLSurface, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))        \
    X(ISteamClient, GetISteamInventory, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))          \
    X(ISteamClient, GetISteamVideo, void*, (void*, steam::HSteamUser, steam::HSteamPipe, const char*))              \
    X(ISteamClient, SetWarningMessageHook, void, (void*, steam::WarningHook))                                       \
    X(ISteamUser, GetSteamID, steam::SteamId, (void*))                                                              \
    X(ISteamUser, BLoggedOn, bool, (void*))                                                                         \
    X(ISteamFriends, GetPersonaName, const char*, (void*))                                                          \
    X(ISteamFriends, GetFriendPersonaName, const char*, (void*, steam::SteamId))                                    \
    X(ISteamFriends, RequestUserInformation, bool, (void*, steam::SteamId, bool))                                   \
    X(ISteamFriends, ActivateGameOverlay, void, (void*, const char*))                                               \
    X(ISteamFriends, ActivateGameOverlayToUser, void, (void*, const char*, steam::SteamId))                         \
    X(ISteamFriends, ActivateGameOverlayToWebPage, void, (void*, const char*))                                      \
    X(ISteamFriends, ActivateGameOverlayToStore, void, (void*, steam::AppId, int32_t))                              \
    X(ISteamUtils, GetAppID, steam::AppId, (void*))                                                                 \
    X(ISteamUtils, IsOverlayEnabled, bool, (void*))                                                                 \
    X(ISteamApps, GetCurrentGameLanguage, const char*, (void*))                                                     \
    X(ISteamApps, GetAvailableGameLanguages, const char*, (void*))                                                  \
    X(ISteamUserStats, RequestCurrentStats, bool, (void*))                                                          \
    X(ISteamUserStats, StoreStats, bool, (void*))                                                                   \
    X(ISteamUserStats, SetAchievement, bool, (void*, const char*))                                                  \
    X(ISteamUserStats, ClearAchievement, bool, (void*, const char*))                                                \
    X(ISteamUserStats, GetAchievement, bool, (void*, const char*, bool*))                                           \
    X(ISteamUserStats, SetStatInt32, bool, (void*, const char*, int32_t))                                           \
    X(ISteamUserStats, SetStatFloat, bool, (void*, const char*, float))                                             \
    X(ISteamUserStats, GetStatInt32, bool, (void*, const char*, int32_t*))                                          \
    X(ISteamUserStats, GetStatFloat, bool, (void*, const char*, float*))                                            \
    X(ISteamUserStats, UpdateAvgRateStat, bool, (void*, const char*, float, double))                                \
    X(ISteamUserStats, ResetAllStats, bool, (void*, bool))                                                          \
    X(ISteamUserStats, FindLeaderboard, steam::SteamAPICall, (void*, const char*))                                  \
    X(ISteamUserStats, FindOrCreateLeaderboard, steam::SteamAPICall, (void*, const char*, int32_t, int32_t))        \
    X(ISteamUserStats, GetLeaderboardName, const char*, (void*, steam::LeaderboardHandle))                          \
    X(ISteamUserStats, UploadLeaderboardScore, steam::SteamAPICall,                                                 \
      (void*, steam::LeaderboardHandle, int32_t, int32_t, const int32_t*, int32_t))                                 \
    X(ISteamUserStats, DownloadLeaderboardEntries, steam::SteamAPICall,                                             \
      (void*, steam::LeaderboardHandle, int32_t, int32_t, int32_t))                                                 \
    X(ISteamUserStats, GetDownloadedLeaderboardEntry, bool,                                                         \
      (void*, steam::LeaderboardEntriesHandle, int32_t, steam::LeaderboardEntry*, int32_t*, int32_t))               \
    X(ISteamRemoteStorage, FileWrite, bool, (void*, const char*, const void*, int32_t))                             \
    X(ISteamRemoteStorage, FileRead, int32_t, (void*, const char*, void*, int32_t))                                 \
    X(ISteamRemoteStorage, FileForget, bool, (void*, const char*))                                                  \
    X(ISteamRemoteStorage, FileDelete, bool, (void*, const char*))                                                  \
    X(ISteamRemoteStorage, FileShare, steam::SteamAPICall, (void*, const char*))                                    \
    X(ISteamRemoteStorage, SetSyncPlatforms, bool, (void*, const char*, int32_t))                                   \
    X(ISteamRemoteStorage, FileExists, bool, (void*, const char*))                                                  \
    X(ISteamRemoteStorage, FilePersisted, bool, (void*, const char*))                                               \
    X(ISteamRemoteStorage, GetFileSize, int32_t, (void*, const char*))                                              \
    X(ISteamRemoteStorage, GetQuota, bool, (void*, uint64_t*, uint64_t*))                                           \
    X(ISteamRemoteStorage, IsCloudEnabledForAccount, bool, (void*))                                                 \
    X(ISteamRemoteStorage, IsCloudEnabledForApp, bool, (void*))                                                     \
    X(ISteamRemoteStorage, UGCDownloadToLocation, steam::SteamAPICall,                                              \
      (void*, steam::UGCHandle, const char*, uint32_t))                                                             \
    X(ISteamRemoteStorage, PublishWorkshopFile, steam::SteamAPICall,                                                \
      (void*, const char*, const char*, steam::AppId, const char*, const char*, int32_t,                            \
       const steam::ParamStringArray*, int32_t))                                                                    \
    X(ISteamScreenshots, AddScreenshotToLibrary, steam::ScreenshotHandle,                                           \
      (void*, const char*, const char*, int32_t, int32_t))                                                          \
    X(ISteamScreenshots, HookScreenshots, void, (void*, bool))                                                      \
    X(ISteamUGC, CreateQueryUserUGCRequest, steam::UGCQueryHandle,                                                  \
      (void*, uint32_t, int32_t, int32_t, int32_t, steam::AppId, steam::AppId, uint32_t))                           \
    X(ISteamUGC, CreateQueryAllUGCRequest, steam::UGCQueryHandle,                                                   \
      (void*, int32_t, int32_t, steam::AppId, steam::AppId, uint32_t))                                              \
    X(ISteamUGC, SendQueryUGCRequest, steam::SteamAPICall, (void*, steam::UGCQueryHandle))                          \
    X(ISteamUGC, GetQueryUGCResult, bool, (void*, steam::UGCQueryHandle, uint32_t, steam::UGCDetails*))             \
    X(ISteamUGC, ReleaseQueryUGCRequest, bool, (void*, steam::UGCQueryHandle))                                      \
    X(ISteamUGC, AddRequiredTag, bool, (void*, steam::UGCQueryHandle, const char*))                                 \
    X(ISteamUGC, AddExcludedTag, bool, (void*, steam::UGCQueryHandle, const char*))                                 \
    X(ISteamUGC, SetReturnLongDescription, bool, (void*, steam::UGCQueryHandle, bool))                              \
    X(ISteamUGC, SetReturnTotalOnly, bool, (void*, steam::UGCQueryHandle, bool))                                    \
    X(ISteamUGC, SetAllowCachedResponse, bool, (void*, steam::UGCQueryHandle, uint32_t))                            \
    X(ISteamUGC, SetCloudFileNameFilter, bool, (void*, steam::UGCQueryHandle, const char*))                         \
    X(ISteamUGC, SetMatchAnyTag, bool, (void*, steam::UGCQueryHandle, bool))                                        \
    X(ISteamUGC, SetSearchText, bool, (void*, steam::UGCQueryHandle, const char*))                                  \
    X(ISteamUGC, SetRankedByTrendDays, bool, (void*, steam::UGCQueryHandle, uint32_t))                              \
    X(ISteamUGC, RequestUGCDetails, steam::SteamAPICall, (void*, steam::PublishedFileId, uint32_t))                 \
    X(ISteamUGC, CreateItem, steam::SteamAPICall, (void*, steam::AppId, int32_t))                                   \
    X(ISteamUGC, StartItemUpdate, steam::UGCUpdateHandle, (void*, steam::AppId, steam::PublishedFileId))            \
    X(ISteamUGC, SetItemTitle, bool, (void*, steam::UGCUpdateHandle, const char*))                                  \
    X(ISteamUGC, SetItemDescription, bool, (void*, steam::UGCUpdateHandle, const char*))                            \
    X(ISteamUGC, SetItemVisibility, bool, (void*, steam::UGCUpdateHandle, int32_t))                                 \
    X(ISteamUGC, SetItemTags, bool, (void*, steam::UGCUpdateHandle, const steam::ParamStringArray*))                \
    X(ISteamUGC, SetItemContent, bool, (void*, steam::UGCUpdateHandle, const char*))                                \
    X(ISteamUGC, SetItemPreview, bool, (void*, steam::UGCUpdateHandle, const char*))                                \
    X(ISteamUGC, SubmitItemUpdate, steam::SteamAPICall, (void*, steam::UGCUpdateHandle, const char*))               \
    X(ISteamUGC, GetItemUpdateProgress, int32_t, (void*, steam::UGCUpdateHandle, uint64_t*, uint64_t*))             \
    X(ISteamUGC, SubscribeItem, steam::SteamAPICall, (void*, steam::PublishedFileId))                               \
    X(ISteamUGC, UnsubscribeItem, steam::SteamAPICall, (void*, steam::PublishedFileId))                             \
    X(ISteamUGC, GetNumSubscribedItems, uint32_t, (void*))                                                          \
    X(ISteamUGC, GetSubscribedItems, uint32_t, (void*, steam::PublishedFileId*, uint32_t))                          \
    X(ISteamUGC, GetItemState, uint32_t, (void*, steam::PublishedFileId))                                           \
    X(ISteamUGC, GetItemInstallInfo, bool, (void*, steam::PublishedFileId, uint64_t*, char*, uint32_t, uint32_t*))  \
    X(ISteamUGC, GetItemDownloadInfo, bool, (void*, steam::PublishedFileId, uint64_t*, uint64_t*))

// The resolved entry points (null when absent) and the library handle.
struct SteamLibrary {
    void* module = nullptr;
// The same two lists make the fields here and the lookups in Steam_ResolveFunctions(), so a new
// entry gets both at once. X(SteamAPI_Init, bool, ()) declares a bool function pointer named
// SteamAPI_Init, and X(ISteamUser, BLoggedOn, bool, (void*)) one named ISteamUser_BLoggedOn, both
// null at first. dlsym() gives an untyped address, so a signature that does not match the library
// is noticed neither by the compiler nor at load.
#define DRAVIK_STEAM_GLOBAL_FIELD(name, ret, params) ret(*name) params = nullptr;
    DRAVIK_STEAM_GLOBALS(DRAVIK_STEAM_GLOBAL_FIELD)
#undef DRAVIK_STEAM_GLOBAL_FIELD
#define DRAVIK_STEAM_METHOD_FIELD(iface, method, ret, params) ret(*iface##_##method) params = nullptr;
    DRAVIK_STEAM_METHODS(DRAVIK_STEAM_METHOD_FIELD)
#undef DRAVIK_STEAM_METHOD_FIELD
};
// The one process-wide instance. Read pointers through it at the time of the call and keep no
// copies, since Steam_FreeLib() unloads the code behind them and sets the fields to null.
SteamLibrary& Steam_Lib();

// The name the library is loaded by: first in the game's folder, then
// wherever the system loader looks.
constexpr const char* kSteamLibraryName = "libsteam_api.so";

// Loads and resolves; false with Steam_ErrorText saying why. A library that
// lacks a required entry point stays loaded (Steam_FreeLib frees it).
bool LoadSteamLib();
// Fills the fields from the loaded module; LoadSteamLib() calls it. False when no module is
// loaded, or when a required name was missing in this pass or an earlier one since the last
// Steam_FreeLib(). Absent interface methods do not affect the result.
bool Steam_ResolveFunctions();
// Destroys the kept receivers while they can still be unregistered, then unloads the library and
// puts the entry points, interface table, error text and missing flag back to their starting
// values. SteamCallback objects are not owned here, so they have to be destroyed before this call
// if they are to be unregistered.
void Steam_FreeLib();
// The error text of the last failed step, or null.
const char* Steam_ErrorText();
// Only the pointer is stored, so the text has to outlive its use; a string literal does. Null
// clears the error.
void Steam_SetErrorText(const char* text);
// Whether any required name was missing (never cleared).
bool Steam_MissingFunction();

// Calls a resolved method on an interface object; the fallback when either
// is missing.
template <class R, class... P, class... A>
R Steam_Call(R (*fn)(void*, P...), void* iface, R fallback, A&&... args) {
    // Either can be null alone: a method may be absent from a library that loaded well, and an
    // interface object is null before Init() has fetched it. With a null object and the fallback
    // false, the caller gets false and the library is not entered.
    if (fn == nullptr || iface == nullptr) return fallback;
    // A is deduced apart from P, so arguments convert here as in an ordinary call, such as a char*
    // passed for a const char*. R is deduced from both the function and the fallback, so these two
    // have to agree exactly.
    return fn(iface, std::forward<A>(args)...);
}
// Methods returning void need their own template, because a fallback parameter of type void cannot
// be declared. A call that cannot be made does nothing, and the caller is not told.
template <class... P, class... A>
void Steam_CallVoid(void (*fn)(void*, P...), void* iface, A&&... args) {
    if (fn != nullptr && iface != nullptr) fn(iface, std::forward<A>(args)...);
}

// The interface objects, fetched once the client library is up.
struct SteamInterfaceTable {
    // These pointers are borrowed: the objects belong to the library and nothing here deletes
    // them. Each is meant as the first argument of its interface's flat methods, where null turns
    // the call into its fallback. They are useless once the library is unloaded, which is why
    // Steam_FreeLib() resets this table as well.
    void* user = nullptr;
    void* friends = nullptr;
    // Fetched with the pipe handle alone, unlike the others, so Init() gives it a branch of its
    // own.
    void* utils = nullptr;
    void* matchmaking = nullptr;
    void* matchmakingServers = nullptr;
    void* userStats = nullptr;
    void* apps = nullptr;
    void* networking = nullptr;
    void* remoteStorage = nullptr;
    void* screenshots = nullptr;
    void* http = nullptr;
    void* unifiedMessages = nullptr;
    void* controller = nullptr;
    void* ugc = nullptr;
    void* appList = nullptr;
    void* music = nullptr;
    void* musicRemote = nullptr;
    void* htmlSurface = nullptr;
    void* inventory = nullptr;
    // The last one Init() asks for. A non-null user does not show that the rest were got; the
    // result of Init() does.
    void* video = nullptr;

    // Only forgets the pointers and makes no library call. An Init() that stopped midway leaves
    // the slots it had already filled, and this empties them.
    void Clear() { *this = SteamInterfaceTable{}; }
    // Asks the client object for each interface in order and stops at the
    // first one refused; true only when all twenty were got.
    bool Init();
};
// The table (all null before start-up).
SteamInterfaceTable& Steam_Interfaces();

// A broadcast notice receiver: registered for its id on construction,
// unregistered on destruction.
template <class T>
class SteamCallback final : public steam::CallbackBase {
  public:
    // handler_ is set before the body runs, so a notice that comes right after registering finds
    // it ready. The library has to be loaded by then: with a null entry point the object is built
    // but not registered, and nothing registers it later.
    SteamCallback(int32_t id, std::function<void(const T&)> handler) : handler_(std::move(handler)) {
        callbackId = id;
        if (Steam_Lib().SteamAPI_RegisterCallback) {
            // The library is handed the address of this object, so the object has to stay in place
            // until it is destroyed.
            Steam_Lib().SteamAPI_RegisterCallback(this, id);
            // Remembers that the library knows this object, so that the destructor unregisters
            // only what was registered.
            callbackFlags |= kRegistered;
        }
    }
    ~SteamCallback() {
        // The entry point is tested again because the library may have been freed since
        // construction, which leaves the flag set but the pointer null.
        if ((callbackFlags & kRegistered) && Steam_Lib().SteamAPI_UnregisterCallback)
            Steam_Lib().SteamAPI_UnregisterCallback(this);
    }
    // The record is read as a T with no check, so T has to be the type that belongs to the id
    // given at construction. The handler gets a reference to the caller's memory, so it should
    // copy what it wants to keep. A null param is dropped without running the handler.
    void Run(void* param) override {
        if (param) handler_(*static_cast<const T*>(param));
    }
    void Run(void* param, bool, steam::SteamAPICall) override { Run(param); }
    // Taken from T, so a T whose packing differs from the library's record reports a wrong size
    // here.
    int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(T)); }

  private:
    // Has to hold a callable: Run() does not test it, and calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(const T&)> handler_;
};

// The receiver of the answer to one asynchronous call.
class SteamCallResultBase : public steam::CallbackBase {
  public:
    // Virtual because the kept list deletes each SteamCallResult through a pointer to this base.
    // The derived part is already gone when this body runs, so it uses only what this class holds.
    virtual ~SteamCallResultBase();
    // Unregisters the handle held, then holds and registers the new one
    // (when non-zero).
    void Set(steam::SteamAPICall call);
    // The call waited for, or 0 when there is none. It is already 0 when the handler starts, so a
    // handler that needs the answered handle must have kept it elsewhere.
    steam::SteamAPICall Handle() const { return handle_; }
    // This form brings no call handle to compare, so the handle held is passed as its own match.
    // When no call is held that is 0, and the answer is dropped.
    void Run(void* param) override { Run(param, false, handle_); }
    // Acts only when call equals the handle held, so a late answer to a call that Set() has
    // replaced is ignored.
    void Run(void* param, bool ioFailure, steam::SteamAPICall call) override;
    // True once the answer was handled and no new call was set on it.
    bool Finished() const { return finished_; }

  protected:
    // Runs for an answer that matched. param can be null and ioFailure is passed on as received,
    // so an implementation has to cope with both. It may call Set() to wait for a further call,
    // which keeps the receiver from being swept.
    virtual void OnResult(void* param, bool ioFailure) = 0;

  private:
    // 0 means no call is waiting. Any other value is what Set() and the destructor unregister, so
    // it must not change without the library being told, except when the answer has arrived.
    steam::SteamAPICall handle_ = 0;
    // When this is true, handle_ is 0. The reverse does not hold: a new object has handle 0 but is
    // not finished before Set(0) or an answer, and it is still unfinished when its handler starts,
    // so a sweep at that point leaves it alone.
    bool finished_ = false;
};

template <class T>
class SteamCallResult final : public SteamCallResultBase {
  public:
    // Registers nothing. The receiver waits for no answer until Set() gives it a call handle, as
    // Steam_NewRequest() does right after building it.
    SteamCallResult(int32_t id, std::function<void(SteamCallResult<T>&, const T&, bool)> handler)
        : handler_(std::move(handler)) {
        callbackId = id;
    }
    int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(T)); }

  protected:
    void OnResult(void* param, bool ioFailure) override {
        // Value-initialised, so the handler gets a well-defined record even when param is null. An
        // empty record alone does not show a failed call; the handler has to look at ioFailure.
        T record{};
        if (param) record = *static_cast<const T*>(param);
        // The receiver itself goes along so that the handler can call Set() on it for a follow-up
        // with the same record type, instead of making a new one.
        handler_(*this, record, ioFailure);
    }

  private:
    // An empty function would throw out of OnResult() after handle_ was cleared but before
    // finished_ was set, and the receiver would then not be swept.
    std::function<void(SteamCallResult<T>&, const T&, bool)> handler_;
};

// A one-shot receiver kept until its answer has run (swept after each
// callback run) or until shut-down; gives it with the call handle set.
template <class T>
SteamCallResult<T>* Steam_NewRequest(int32_t id, steam::SteamAPICall call,
                                     std::function<void(SteamCallResult<T>&, const T&, bool)> handler);
// Takes ownership; the object does not move, so its address stays good. Call Set() on a receiver
// before keeping it: one that never had a call is not finished, so sweeps pass over it and it
// stays until Steam_FreeRequests().
void Steam_KeepRequest(std::unique_ptr<SteamCallResultBase> request);
// Frees the receivers whose answer has run.
void Steam_SweepRequests();
// Frees every pending receiver (unregistering what it holds).
void Steam_FreeRequests();

// The pointer returned does not own the receiver: once the answer has run, the next sweep destroys
// it, so do not hold on to it past that. With call 0 the receiver counts as finished at once, and
// the next sweep frees it without its handler having run.
template <class T>
SteamCallResult<T>* Steam_NewRequest(int32_t id, steam::SteamAPICall call,
                                     std::function<void(SteamCallResult<T>&, const T&, bool)> handler) {
    auto request = std::make_unique<SteamCallResult<T>>(id, std::move(handler));
    // Taken now because the move below leaves request empty; the object it points to stays where
    // it is.
    SteamCallResult<T>* raw = request.get();
    raw->Set(call);
    Steam_KeepRequest(std::move(request));
    return raw;
}
