// A stand-in for the Steam client library, built only for the tests: the
// vendor's library is a binary that cannot be on this machine, so the tests
// load this one under its name instead. It exports the entry points the
// engine resolves, answers with canned values, queues the notices and
// answers a real client would send, delivers them from SteamAPI_RunCallbacks,
// and prints the calls the tests check ("fake: ..." lines on standard output,
// flushed at once so they interleave with the engine's log in order).
//
// Built twice: as the complete library, and with FAKE_STEAM_LACK_TWO as one
// that lacks two required entry points.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "net/steam/steam_types.h"
#include "platform/format_checks.h"

using namespace steam;

namespace {

// Callers pass only the text; the "fake: " prefix and the newline are added here, so a format that
// ends in its own newline would leave a blank line in the output.
DRAVIK_PRINTF_FORMAT(1, 2) void Say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::printf("fake: ");
    std::vprintf(format, args);
    std::printf("\n");
    std::fflush(stdout);
    va_end(args);
}

// One message waiting for SteamAPI_RunCallbacks. isResult picks the route: a notice goes to the
// objects registered under id and leaves call and ioFailure unused, while a result goes to the one
// object registered for call. data is a byte copy, so the record it came from may be a temporary.
struct Pending {
    bool isResult = false;
    int32_t id = 0;
    SteamAPICall call = 0;
    bool ioFailure = false;
    std::vector<uint8_t> data;
};

// The default values here are what a session starts from, because shutdown assigns a newly built
// object over the old one. A field added here is therefore reset at shutdown unless it is carried
// over there by hand.
struct FakeState {
    // Objects by notice id, in the order they registered. The pointers are not owned: an object
    // must stay alive until it is unregistered, and one registered twice under an id is run twice.
    std::map<int32_t, std::vector<CallbackBase*>> callbacks;
    // One object for each call number; registering again for the same call replaces the earlier
    // object.
    std::map<SteamAPICall, CallbackBase*> results;
    std::vector<Pending> pending;
    SteamAPICall nextCall = 1000;
    int frames = 0;
    // The version string whose interface getter answers null; an empty string refuses none.
    std::string refused;
    bool refuseInit = false;
    std::map<std::string, std::string> files;
    std::map<std::string, int32_t> intStats;
    std::map<std::string, float> floatStats;
    std::map<std::string, bool> achievements;
    std::map<std::string, LeaderboardHandle> boards;
    // Finds counted by name. Only "flaky" is ever counted, because the name is compared before the
    // counter is touched.
    std::map<std::string, int> findFailures;
    // Counts the StoreStats calls, accepted ones included; only the call that finds 0 here is
    // refused.
    int storeRefusals = 0;
    char persona[64] = "Fake Player";
};
// Built on first use, so an entry point called early still finds it ready. Shutdown assigns into
// this same object, so references to it stay valid across sessions.
FakeState& S() {
    static FakeState state;
    return state;
}

constexpr AppId kAppId = 480;
// Bits are set in both 32-bit halves, so code that drops the upper half ends up with a different
// id.
constexpr SteamId kUser = 0x0110000180000005ull;
// Only the addresses matter: entry 0 is the client and the later ones are the interfaces. The
// entry points ignore the object pointer they are given and work on S() instead.
int g_Object[24];

// Queues a notice for whoever is registered under id when it is delivered. The record is copied
// byte by byte, so T must be a plain struct that owns nothing.
template <class T>
void Queue(int32_t id, const T& record) {
    Pending p;
    p.id = id;
    p.data.resize(sizeof(T));
    std::memcpy(p.data.data(), &record, sizeof(T));
    S().pending.push_back(std::move(p));
}

// Queues the result of an asynchronous call and returns its number. Nothing is delivered here,
// which leaves the caller time to register an object for that number before the next
// SteamAPI_RunCallbacks. With ioFailure set the record is still delivered, next to the flag.
template <class T>
SteamAPICall Answer(int32_t id, const T& record, bool ioFailure = false) {
    Pending p;
    p.isResult = true;
    p.id = id;
    p.call = S().nextCall++;
    p.ioFailure = ioFailure;
    p.data.resize(sizeof(T));
    std::memcpy(p.data.data(), &record, sizeof(T));
    S().pending.push_back(p);
    return p.call;
}

// Cuts text to size - 1 characters and always ends it with a zero, which strncpy alone leaves out
// when the text fills the field. size must be at least 1, since 0 - 1 would wrap to a huge count.
void Copy(char* to, size_t size, const char* text) {
    std::strncpy(to, text, size - 1);
    to[size - 1] = '\0';
}

}  // namespace

// C linkage keeps the names unmangled so they can be looked up as plain strings, and default
// visibility exports them even where the build hides symbols.
#define API extern "C" __attribute__((visibility("default")))

// Test controls.
API void FakeSteam_RefuseInterface(const char* version) { S().refused = version ? version : ""; }
// Read by SteamAPI_InitSafe only; SteamAPI_Init succeeds either way.
API void FakeSteam_RefuseInit(bool refuse) { S().refuseInit = refuse; }

API bool SteamAPI_Init() { return true; }
// Prints before it answers, so a refused start shows in the output too.
API bool SteamAPI_InitSafe() {
    Say("SteamAPI_InitSafe");
    return !S().refuseInit;
}
API void* SteamClient() { return &g_Object[0]; }
#ifndef FAKE_STEAM_LACK_TWO
// Each call counts as one frame. The scripted events of frame 3 are queued before the queue is
// taken, so they are delivered within that same call, after whatever was already waiting.
API void SteamAPI_RunCallbacks() {
    FakeState& s = S();
    ++s.frames;
    if (s.frames == 3) {
        // The player opens the overlay and presses the screenshot key twice.
        Queue(kGameOverlayActivated, GameOverlayActivated{1});
        Queue(kScreenshotRequested, ScreenshotRequested{0});
        Queue(kScreenshotRequested, ScreenshotRequested{0});
        // Item 13 belongs to this app and item 14 to another one, so the receiver has to look at
        // the app id.
        Queue(kItemInstalled, ItemInstalled{kAppId, 13});
        Queue(kItemInstalled, ItemInstalled{kAppId + 1, 14});
        // The fields run the other way round from ItemInstalled: item first, then app.
        Queue(kPublishedFileSubscribed, PublishedFileSubscribed{15, kAppId});
    }
    // Handlers may call entry points that queue more messages. Taking the whole queue first keeps
    // the loop off a vector that could reallocate under it, and puts the new messages off to the
    // next call.
    std::vector<Pending> now;
    now.swap(s.pending);
    for (Pending& p : now) {
        if (p.isResult) {
            auto it = s.results.find(p.call);
            // A result nobody has registered for is dropped, not kept: registering after this
            // point gets nothing.
            if (it == s.results.end()) continue;
            CallbackBase* target = it->second;
            // Erased before the handler runs, because the handler may register for further calls
            // and change the map. It also means that each registration is used once.
            s.results.erase(it);
            target->Run(p.data.data(), p.ioFailure, p.call);
        } else {
            // A copy, since a handler may register or unregister objects while the loop runs. Such
            // a change counts from the next notice of this id.
            const std::vector<CallbackBase*> targets = s.callbacks[p.id];
            for (CallbackBase* c : targets) c->Run(p.data.data());
        }
    }
}
API void SteamAPI_Shutdown() {
    Say("SteamAPI_Shutdown");
    // The library stays loaded when the engine closes it (its statics keep
    // it in the process), so a relaunch in the same process would meet this
    // session's frames, files, stats and pending calls: they end here. What
    // a test asked the stand-in to refuse stays.
    FakeState& s = S();
    // The defaults make the next session repeat the first: call numbers start at 1000 again, the
    // scripted events come on its third frame, and its first StoreStats is refused. Registered
    // objects are forgotten as well and must register anew.
    FakeState fresh;
    fresh.refused = std::move(s.refused);
    fresh.refuseInit = s.refuseInit;
    s = std::move(fresh);
}
#endif
API HSteamUser SteamAPI_GetHSteamUser() { return 1; }
API HSteamPipe SteamAPI_GetHSteamPipe() { return 2; }
API void SteamAPI_RegisterCallback(CallbackBase* object, int32_t id) { S().callbacks[id].push_back(object); }
// Takes the object out of the list of every id it was registered under, however often it occurs
// there.
API void SteamAPI_UnregisterCallback(CallbackBase* object) {
    for (auto& [id, list] : S().callbacks) std::erase(list, object);
}
API void SteamAPI_RegisterCallResult(CallbackBase* object, SteamAPICall call) { S().results[call] = object; }
// The call number alone is the key; the object passed in is not compared.
API void SteamAPI_UnregisterCallResult(CallbackBase*, SteamAPICall call) { S().results.erase(call); }

// Interfaces: one object each, unless refused.
#define FAKE_GETTER(name, index)                                                                 \
    API void* SteamAPI_ISteamClient_##name(void*, HSteamUser, HSteamPipe, const char* version) { \
        if (!S().refused.empty() && S().refused == version) return nullptr;                      \
        return &g_Object[index];                                                                 \
    }
// The number is the slot in g_Object, so each interface has an address of its own. A getter
// compares the version it is asked for with the refused one exactly, which lets a test take away
// one interface and leave the others.
FAKE_GETTER(GetISteamUser, 1)
FAKE_GETTER(GetISteamFriends, 2)
FAKE_GETTER(GetISteamMatchmaking, 4)
FAKE_GETTER(GetISteamMatchmakingServers, 5)
FAKE_GETTER(GetISteamUserStats, 6)
FAKE_GETTER(GetISteamApps, 7)
FAKE_GETTER(GetISteamNetworking, 8)
FAKE_GETTER(GetISteamRemoteStorage, 9)
FAKE_GETTER(GetISteamScreenshots, 10)
FAKE_GETTER(GetISteamHTTP, 11)
FAKE_GETTER(GetISteamUnifiedMessages, 12)
FAKE_GETTER(GetISteamController, 13)
FAKE_GETTER(GetISteamUGC, 14)
FAKE_GETTER(GetISteamAppList, 15)
FAKE_GETTER(GetISteamMusic, 16)
FAKE_GETTER(GetISteamMusicRemote, 17)
FAKE_GETTER(GetISteamHTMLSurface, 18)
FAKE_GETTER(GetISteamInventory, 19)
FAKE_GETTER(GetISteamVideo, 20)
API void* SteamAPI_ISteamClient_GetISteamUtils(void*, HSteamPipe, const char* version) {
    // Same refusal rule as FAKE_GETTER, written out because this getter takes no user handle.
    if (!S().refused.empty() && S().refused == version) return nullptr;
    return &g_Object[3];
}
// The hook is called at once, from inside this call, so its owner must be ready for a message
// before installing it. The text is passed with its %d unexpanded.
API void SteamAPI_ISteamClient_SetWarningMessageHook(void*, WarningHook hook) { hook(1, "fake warning %d\n"); }

// User and friends.
API SteamId SteamAPI_ISteamUser_GetSteamID(void*) { return kUser; }
API bool SteamAPI_ISteamUser_BLoggedOn(void*) { return true; }
API const char* SteamAPI_ISteamFriends_GetPersonaName(void*) { return S().persona; }
API const char* SteamAPI_ISteamFriends_GetFriendPersonaName(void*, SteamId id) {
    // Static so that the returned pointer outlives the call. The next call overwrites the text, so
    // a caller must copy one name before asking for another.
    static std::string name;
    // The name of 1001 holds quotes and a backslash, which break any output that does not escape
    // them. 1001 is also the player in row 1 of every downloaded leaderboard.
    name = id == 1001 ? "Quote \"Q\" \\ Back" : "Player " + std::to_string(id);
    return name.c_str();
}
// Names of odd ids must be fetched first.
API bool SteamAPI_ISteamFriends_RequestUserInformation(void*, SteamId id, bool nameOnly) {
    // With nameOnly set, 1001 gives true and 1002 gives false; without it both give false.
    return nameOnly && (id % 2) == 1;
}
API void SteamAPI_ISteamFriends_ActivateGameOverlay(void*, const char* dialog) { Say("overlay %s", dialog); }
API void SteamAPI_ISteamFriends_ActivateGameOverlayToUser(void*, const char* dialog, SteamId id) {
    // The 64-bit ids and handles are cast here and below because their own type need not be the
    // unsigned long long that %llu and %llx expect.
    Say("overlay user %s %llu", dialog, static_cast<unsigned long long>(id));
}
API void SteamAPI_ISteamFriends_ActivateGameOverlayToWebPage(void*, const char* url) { Say("overlay web %s", url); }
API void SteamAPI_ISteamFriends_ActivateGameOverlayToStore(void*, AppId app, int32_t flags) {
    Say("overlay store %u %d", app, flags);
}
API AppId SteamAPI_ISteamUtils_GetAppID(void*) { return kAppId; }
API bool SteamAPI_ISteamUtils_IsOverlayEnabled(void*) { return true; }
API const char* SteamAPI_ISteamApps_GetCurrentGameLanguage(void*) { return "english"; }
API const char* SteamAPI_ISteamApps_GetAvailableGameLanguages(void*) { return "english,german"; }

// Stats and achievements.
API bool SteamAPI_ISteamUserStats_RequestCurrentStats(void*) {
    Say("RequestCurrentStats");
    Queue(kUserStatsReceived, UserStatsReceived{kAppId + 1, 1, kUser});  // another game's: ignored
    Queue(kUserStatsReceived, UserStatsReceived{kAppId, 1, kUser});
    // True only says that the request was taken; the notices arrive with the next
    // SteamAPI_RunCallbacks.
    return true;
}
API bool SteamAPI_ISteamUserStats_StoreStats(void*) {
    // The first store is refused: the engine tries again next frame.
    if (S().storeRefusals++ == 0) {
        Say("StoreStats refused");
        return false;
    }
    Say("StoreStats");
    Queue(kUserStatsStored, UserStatsStored{kAppId, 1});
    Queue(kUserAchievementStored, UserAchievementStored{kAppId});
    return true;
}
API bool SteamAPI_ISteamUserStats_SetAchievement(void*, const char* name) {
    Say("SetAchievement %s", name);
    // Refused before the map is touched, so a later GetAchievement of this name fails too.
    if (std::strcmp(name, "UNKNOWN") == 0) return false;
    S().achievements[name] = true;
    return true;
}
API bool SteamAPI_ISteamUserStats_ClearAchievement(void*, const char* name) {
    Say("ClearAchievement %s", name);
    // Stored as false instead of erased, so GetAchievement then succeeds and reports false, even
    // for a name never set before.
    S().achievements[name] = false;
    return true;
}
API bool SteamAPI_ISteamUserStats_GetAchievement(void*, const char* name, bool* achieved) {
    auto it = S().achievements.find(name);
    // A name never set or cleared is an error, and the caller's variable is left as it was.
    if (it == S().achievements.end()) return false;
    *achieved = it->second;
    return true;
}
API bool SteamAPI_ISteamUserStats_SetStatInt32(void*, const char* name, int32_t value) {
    Say("SetStat %s %d", name, value);
    // Integer and float stats live in separate maps: a stat written as one kind is not found when
    // read as the other.
    S().intStats[name] = value;
    return true;
}
API bool SteamAPI_ISteamUserStats_SetStatFloat(void*, const char* name, float value) {
    Say("SetStat %s %g", name, value);
    S().floatStats[name] = value;
    return true;
}
API bool SteamAPI_ISteamUserStats_GetStatInt32(void*, const char* name, int32_t* value) {
    auto it = S().intStats.find(name);
    // A stat never written returns false instead of reading as 0.
    if (it == S().intStats.end()) return false;
    *value = it->second;
    return true;
}
API bool SteamAPI_ISteamUserStats_GetStatFloat(void*, const char* name, float* value) {
    auto it = S().floatStats.find(name);
    if (it == S().floatStats.end()) return false;
    *value = it->second;
    return true;
}
API bool SteamAPI_ISteamUserStats_UpdateAvgRateStat(void*, const char* name, float count, double length) {
    Say("UpdateAvgRateStat %s %g %g", name, count, length);
    // Holds just the latest rate, with no averaging over earlier calls: a count of 10 over a
    // length of 4 stores 2.5. It is read back with GetStatFloat.
    S().floatStats[name] = static_cast<float>(count / length);
    return true;
}
API bool SteamAPI_ISteamUserStats_ResetAllStats(void*, bool achievementsToo) {
    Say("ResetAllStats %d", achievementsToo ? 1 : 0);
    return true;
}

// Leaderboards: "missing" does not exist; "flaky" fails its first find with
// an IO failure.
API SteamAPICall SteamAPI_ISteamUserStats_FindLeaderboard(void*, const char* name) {
    Say("FindLeaderboard %s", name);
    // The first find of "flaky" sees 0 and fails, later ones see 1 or more and succeed. The failed
    // answer still carries a valid handle, so only the failure flag tells the two apart.
    const bool io = std::strcmp(name, "flaky") == 0 && S().findFailures[name]++ == 0;
    const bool found = std::strcmp(name, "missing") != 0;
    LeaderboardHandle handle = 0;
    if (found) {
        // A known name keeps its handle, since emplace does not overwrite. The size is taken
        // before the insertion, so the first board gets 100 and the second 101.
        auto [it, added] = S().boards.emplace(name, 100 + S().boards.size());
        handle = it->second;
    }
    // "missing" is answered with handle 0 and a found flag of 0 but no IO failure: the call worked
    // and the board is not there.
    return Answer(kLeaderboardFindResult, LeaderboardFindResult{handle, static_cast<uint8_t>(found ? 1 : 0)}, io);
}
API SteamAPICall SteamAPI_ISteamUserStats_FindOrCreateLeaderboard(void*, const char* name, int32_t sort,
                                                                  int32_t display) {
    Say("FindOrCreateLeaderboard %s %d %d", name, sort, display);
    // Shares the map with FindLeaderboard, so both give one handle for one name. The special names
    // have no effect here: "missing" is created like any other.
    auto [it, added] = S().boards.emplace(name, 100 + S().boards.size());
    return Answer(kLeaderboardFindResult, LeaderboardFindResult{it->second, 1});
}
API const char* SteamAPI_ISteamUserStats_GetLeaderboardName(void*, LeaderboardHandle handle) {
    // The returned pointer is the map's own key, which stays put while other boards are added and
    // goes away at shutdown.
    for (auto& [name, h] : S().boards)
        if (h == handle) return name.c_str();
    return "";
}
API SteamAPICall SteamAPI_ISteamUserStats_UploadLeaderboardScore(void*, LeaderboardHandle handle, int32_t method,
                                                                 int32_t score, const int32_t* details, int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        char word[16];
        // The cast makes negative details print as their bit pattern: -1 becomes ffffffff. A
        // space, eight digits and the final zero take 10 of the 16 bytes.
        std::snprintf(word, sizeof word, " %08x", static_cast<uint32_t>(details[i]));
        text += word;
    }
    Say("UploadLeaderboardScore %llu method %d score %d details %d%s", static_cast<unsigned long long>(handle), method,
        score, count, text.c_str());
    // The fourth field depends on the score: 51 gives 1, 50 gives 0.
    return Answer(kLeaderboardScoreUploaded,
                  LeaderboardScoreUploaded{1, handle, score, static_cast<uint8_t>(score > 50 ? 1 : 0), 1, 2});
}
API SteamAPICall SteamAPI_ISteamUserStats_DownloadLeaderboardEntries(void*, LeaderboardHandle handle, int32_t type,
                                                                     int32_t start, int32_t end) {
    Say("DownloadLeaderboardEntries %llu type %d %d..%d", static_cast<unsigned long long>(handle), type, start, end);
    // Both ends of the range count, so 1..10 gives 10 rows. Type 2 gives two rows whatever the
    // range is.
    const int32_t count = type == 2 ? 2 : end - start + 1;
    // The board's handle doubles as the handle of the downloaded entries, which
    // GetDownloadedLeaderboardEntry ignores.
    return Answer(kLeaderboardScoresDownloaded, LeaderboardScoresDownloaded{handle, handle, count});
}
API bool SteamAPI_ISteamUserStats_GetDownloadedLeaderboardEntry(void*, LeaderboardEntriesHandle, int32_t index,
                                                                LeaderboardEntry* entry, int32_t* details,
                                                                int32_t max) {
    // Far rows are printed, so a test can see whether the engine asked for them; nearer ones are
    // filled in silently.
    if (index >= 100) Say("entry %d asked for", index);
    *entry = LeaderboardEntry{static_cast<SteamId>(1000 + index), index + 1, 1000 - index, index == 1 ? 99 : 0, 0};
    // Row 1 states 99 details but at most max are written, so a reader must not go by the stated
    // count alone. The four bytes of the first detail all differ, which makes a wrong byte order
    // visible.
    if (index == 1)
        for (int32_t i = 0; i < max; ++i) details[i] = i == 0 ? 0x44434241 : i;
    return true;
}

// Cloud files, kept in memory.
API bool SteamAPI_ISteamRemoteStorage_FileWrite(void*, const char* name, const void* data, int32_t size) {
    Say("FileWrite %s %d", name, size);
    // Built with an explicit length, so zero bytes inside the data survive. An earlier file of the
    // same name is replaced whole.
    S().files[name] = std::string(static_cast<const char*>(data), static_cast<size_t>(size));
    return true;
}
API int32_t SteamAPI_ISteamRemoteStorage_FileRead(void*, const char* name, void* data, int32_t size) {
    auto it = S().files.find(name);
    if (it == S().files.end()) return 0;
    // Never more than the caller's buffer takes: a 10-byte file read with size 4 copies and
    // returns 4. A missing file and an empty one both return 0.
    const int32_t n = std::min<int32_t>(size, static_cast<int32_t>(it->second.size()));
    std::memcpy(data, it->second.data(), static_cast<size_t>(n));
    return n;
}
// The file stays in the map, so it still exists and can be read afterwards.
API bool SteamAPI_ISteamRemoteStorage_FileForget(void*, const char* name) {
    Say("FileForget %s", name);
    return true;
}
API bool SteamAPI_ISteamRemoteStorage_FileDelete(void*, const char* name) { return S().files.erase(name) > 0; }
API SteamAPICall SteamAPI_ISteamRemoteStorage_FileShare(void*, const char* name) {
    Say("FileShare %s", name);
    // Any name that starts with "bad" gets result 2. The IO flag stays clear, so the failure shows
    // only in the record, and the name is not looked up among the files.
    const bool fails = std::strncmp(name, "bad", 3) == 0;
    return Answer(kRemoteStorageFileShareResult, RemoteStorageFileShareResult{fails ? 2 : 1, 55});
}
API bool SteamAPI_ISteamRemoteStorage_SetSyncPlatforms(void*, const char* name, int32_t platforms) {
    Say("SetSyncPlatforms %s %x", name, static_cast<uint32_t>(platforms));
    return true;
}
API bool SteamAPI_ISteamRemoteStorage_FileExists(void*, const char* name) { return S().files.count(name) > 0; }
API bool SteamAPI_ISteamRemoteStorage_FilePersisted(void*, const char* name) { return S().files.count(name) > 0; }
// 0 stands for a missing file as well as an empty one; FileExists tells them apart.
API int32_t SteamAPI_ISteamRemoteStorage_GetFileSize(void*, const char* name) {
    auto it = S().files.find(name);
    return it == S().files.end() ? 0 : static_cast<int32_t>(it->second.size());
}
API bool SteamAPI_ISteamRemoteStorage_GetQuota(void*, uint64_t* total, uint64_t* available) {
    *total = 1000000;
    *available = 999000;
    return true;
}
// The account says yes and the app says no, so mixing up the two questions changes the answer.
API bool SteamAPI_ISteamRemoteStorage_IsCloudEnabledForAccount(void*) { return true; }
API bool SteamAPI_ISteamRemoteStorage_IsCloudEnabledForApp(void*) { return false; }
API SteamAPICall SteamAPI_ISteamRemoteStorage_UGCDownloadToLocation(void*, UGCHandle file, const char* location,
                                                                    uint32_t priority) {
    // Only the last part of the path is printed, so the line does not depend on the directory the
    // test runs in.
    const char* base = std::strrchr(location, '/');
    Say("UGCDownloadToLocation %llu .../%s %u", static_cast<unsigned long long>(file), base ? base + 1 : location,
        priority);
    DownloadUGCResult r{};
    r.result = 1;
    r.file = file;
    r.appId = kAppId;
    // The reported name does not come from location, so the two can be told apart. Nothing is
    // written at location.
    Copy(r.fileName, sizeof r.fileName, "original.bin");
    return Answer(kRemoteStorageDownloadUGCResult, r);
}
API SteamAPICall SteamAPI_ISteamRemoteStorage_PublishWorkshopFile(void*, const char* file, const char* preview,
                                                                  AppId app, const char* title, const char* description,
                                                                  int32_t visibility, const ParamStringArray* tags,
                                                                  int32_t type) {
    // A null tag list counts as 0 tags, and the brackets keep an empty preview name visible.
    Say("PublishWorkshopFile %s [%s] %u %s %s %d %d %d", file, preview, app, title, description, visibility,
        tags ? tags->count : 0, type);
    return Answer(kRemoteStoragePublishFileResult, RemoteStoragePublishFileResult{1, 777, 0});
}

// Screenshots.
API ScreenshotHandle SteamAPI_ISteamScreenshots_AddScreenshotToLibrary(void*, const char* path, const char* thumb,
                                                                       int32_t width, int32_t height) {
    // Prints the file name without its directory; a path with no slash is printed whole. thumb may
    // be null, path may not.
    const char* base = std::strrchr(path, '/');
    Say("AddScreenshotToLibrary %s %s %d %d", base ? base + 1 : path, thumb ? thumb : "(none)", width, height);
    return 42;
}
API void SteamAPI_ISteamScreenshots_HookScreenshots(void*, bool hook) { Say("HookScreenshots %d", hook ? 1 : 0); }

// Workshop items.
API UGCQueryHandle SteamAPI_ISteamUGC_CreateQueryUserUGCRequest(void*, uint32_t account, int32_t list, int32_t match,
                                                                int32_t sort, AppId creator, AppId consumer,
                                                                uint32_t page) {
    Say("CreateQueryUserUGCRequest %u %d %d %d %u %u %u", account, list, match, sort, creator, consumer, page);
    // A different handle from the one for all items, because SendQueryUGCRequest chooses its
    // answer by it.
    return 0x5001;
}
API UGCQueryHandle SteamAPI_ISteamUGC_CreateQueryAllUGCRequest(void*, int32_t type, int32_t match, AppId creator,
                                                               AppId consumer, uint32_t page) {
    Say("CreateQueryAllUGCRequest %d %d %u %u %u", type, match, creator, consumer, page);
    return 0x5002;
}
API SteamAPICall SteamAPI_ISteamUGC_SendQueryUGCRequest(void*, UGCQueryHandle handle) {
    Say("SendQueryUGCRequest %llx", static_cast<unsigned long long>(handle));
    // The user query finds nothing; the other finds two items.
    const uint32_t n = handle == 0x5001 ? 0 : 2;
    // The total is 8 more than the number returned: 0 of 8 for the user query, 2 of 10 for the
    // other. A caller that mixes up the two counts is noticed.
    return Answer(kUGCQueryCompleted, UGCQueryCompleted{handle, 1, n, n + 8, 0});
}
API bool SteamAPI_ISteamUGC_GetQueryUGCResult(void*, UGCQueryHandle, uint32_t index, UGCDetails* details) {
    *details = UGCDetails{};
    // Items are numbered from the index, 900 and then 901; the handle and the range of the index
    // are not checked.
    details->publishedFileId = 900 + index;
    details->result = 1;
    details->owner = kUser;
    details->score = 0.5f;
    // The library fills the fields to the brim; the engine reads no further.
    std::memset(details->title, 'T', sizeof details->title);
    Copy(details->tags, sizeof details->tags, "a,b");
    return true;
}
API bool SteamAPI_ISteamUGC_ReleaseQueryUGCRequest(void*, UGCQueryHandle handle) {
    Say("ReleaseQueryUGCRequest %llx", static_cast<unsigned long long>(handle));
    return true;
}
// #name turns the function name into text that joins the format, so SetMatchAnyTag prints
// "SetMatchAnyTag %llx %d". format must suit type after promotion, which is why bool uses %d. The
// handle is a plain uint64_t, so one macro serves both the query settings and the item updates.
#define FAKE_SETTING(name, type, format)                                            \
    API bool SteamAPI_ISteamUGC_##name(void*, uint64_t handle, type value) {        \
        Say(#name " %llx " format, static_cast<unsigned long long>(handle), value); \
        return true;                                                                \
    }
FAKE_SETTING(AddRequiredTag, const char*, "%s")
FAKE_SETTING(AddExcludedTag, const char*, "%s")
FAKE_SETTING(SetReturnLongDescription, bool, "%d")
FAKE_SETTING(SetReturnTotalOnly, bool, "%d")
FAKE_SETTING(SetAllowCachedResponse, uint32_t, "%u")
FAKE_SETTING(SetCloudFileNameFilter, const char*, "%s")
FAKE_SETTING(SetMatchAnyTag, bool, "%d")
FAKE_SETTING(SetSearchText, const char*, "%s")
FAKE_SETTING(SetRankedByTrendDays, uint32_t, "%u")
FAKE_SETTING(SetItemTitle, const char*, "%s")
FAKE_SETTING(SetItemDescription, const char*, "%s")
FAKE_SETTING(SetItemVisibility, int32_t, "%d")
API bool SteamAPI_ISteamUGC_SetItemTags(void*, UGCUpdateHandle handle, const ParamStringArray* tags) {
    std::string text;
    // Tags "a" and "b" print as "2 a b". Unlike PublishWorkshopFile, this needs a list that is not
    // null.
    for (int32_t i = 0; i < tags->count; ++i) text += std::string(" ") + tags->strings[i];
    Say("SetItemTags %llx %d%s", static_cast<unsigned long long>(handle), tags->count, text.c_str());
    return true;
}
API bool SteamAPI_ISteamUGC_SetItemContent(void*, UGCUpdateHandle, const char*) { return true; }
API bool SteamAPI_ISteamUGC_SetItemPreview(void*, UGCUpdateHandle, const char*) { return true; }
API SteamAPICall SteamAPI_ISteamUGC_RequestUGCDetails(void*, PublishedFileId id, uint32_t maxAge) {
    Say("RequestUGCDetails %llu %u", static_cast<unsigned long long>(id), maxAge);
    UGCRequestDetailsResult r{};
    r.details.publishedFileId = id;
    // Item 404 comes back with result 9 while the call itself succeeds, so the error shows only in
    // the record. The requested id is echoed in both cases.
    r.details.result = id == 404 ? 9 : 1;
    Copy(r.details.title, sizeof r.details.title, "Details");
    r.details.owner = kUser;
    r.cachedData = 1;
    return Answer(kUGCRequestDetailsResult, r);
}
API SteamAPICall SteamAPI_ISteamUGC_CreateItem(void*, AppId app, int32_t type) {
    Say("CreateItem %u %d", app, type);
    return Answer(kCreateItemResult, CreateItemResult{1, 31, 1});
}
API UGCUpdateHandle SteamAPI_ISteamUGC_StartItemUpdate(void*, AppId app, PublishedFileId id) {
    Say("StartItemUpdate %u %llu", app, static_cast<unsigned long long>(id));
    return 0x6001;
}
API SteamAPICall SteamAPI_ISteamUGC_SubmitItemUpdate(void*, UGCUpdateHandle handle, const char* note) {
    Say("SubmitItemUpdate %llx %s", static_cast<unsigned long long>(handle), note);
    // The record says 1, but the IO failure flag is set: a handler must check the flag before it
    // believes the record.
    return Answer(kSubmitItemUpdateResult, SubmitItemUpdateResult{1, 0}, true);
}
API int32_t SteamAPI_ISteamUGC_GetItemUpdateProgress(void*, UGCUpdateHandle handle, uint64_t* processed,
                                                     uint64_t* total) {
    *processed = 10;
    *total = 20;
    // Only the handle from StartItemUpdate gets 3. The 10 of 20 is written for any handle.
    return handle == 0x6001 ? 3 : 7;
}
API SteamAPICall SteamAPI_ISteamUGC_SubscribeItem(void*, PublishedFileId id) {
    return Answer(kRemoteStorageSubscribeResult, SubscribePublishedFileResult{1, id});
}
API SteamAPICall SteamAPI_ISteamUGC_UnsubscribeItem(void*, PublishedFileId id) {
    // Result 2 here against 1 for subscribing, so one handler code path sees both outcomes.
    return Answer(kRemoteStorageUnsubscribeResult, UnsubscribePublishedFileResult{2, id});
}
API uint32_t SteamAPI_ISteamUGC_GetNumSubscribedItems(void*) { return 2; }
API uint32_t SteamAPI_ISteamUGC_GetSubscribedItems(void*, PublishedFileId* ids, uint32_t max) {
    const PublishedFileId mine[] = {11, 12};
    uint32_t n = 0;
    // Stops at the smaller of max and 2, so max 1 gives just item 11 and max 0 writes nothing. The
    // 2 must agree with GetNumSubscribedItems.
    for (; n < max && n < 2; ++n) ids[n] = mine[n];
    return n;
}
// 11 is installed in a folder, 12 is a legacy single file, 13 lies inside
// 11's folder.
API uint32_t SteamAPI_ISteamUGC_GetItemState(void*, PublishedFileId id) { return id == 12 ? 4 | 2 | 1 : 4 | 8 | 1; }
API bool SteamAPI_ISteamUGC_GetItemInstallInfo(void*, PublishedFileId id, uint64_t* size, char* folder,
                                               uint32_t folderSize, uint32_t* stamp) {
    const char* path = id == 11   ? "/workshop/content/11"
                       : id == 12 ? "/workshop/content/12/item.bin"
                       : id == 13 ? "/workshop/content/11/extra"
                                  : nullptr;
    // An id without an install path returns false and leaves all the outputs untouched.
    if (path == nullptr) return false;
    *size = 4096;
    *stamp = 1;
    Copy(folder, folderSize, path);
    return true;
}
API bool SteamAPI_ISteamUGC_GetItemDownloadInfo(void*, PublishedFileId id, uint64_t* downloaded, uint64_t* total) {
    // Only item 11 has a download, half done at 50 of 100.
    if (id != 11) return false;
    *downloaded = 50;
    *total = 100;
    return true;
}
