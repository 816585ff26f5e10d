// Steam user stats and achievements: the stats arrive once after start-up;
// every change made after that is stored by one request at the next update.
#include <memory>

#include "net/steam/steam_internal.h"
#include "platform/console.h"

namespace {

// Declared early because the receivers below call it, while g_UserStats, which it writes, can only
// be defined after their type.
void MarkStatsReceived();

// A notice belongs to this game when its game id is the app id.
bool ForThisGame(uint64_t gameId) { return gameId == static_cast<uint64_t>(Steam_GetAppId()); }

// Building this registers the receivers and destroying it unregisters them. It is therefore made
// in Steam_UserStats_Init() and not as a plain global, which would be built before the library is
// loaded.
struct UserStatCallbacks {
    SteamCallback<steam::UserStatsStored> stored{
        steam::kUserStatsStored, [](const steam::UserStatsStored& n) {
            if (!ForThisGame(n.gameId)) return;
            // The outcome is only traced. storePending was already cleared when the request was
            // accepted, and no branch here sets it again.
            if (n.result == 1)
                DebugConsole().Output("StoreStats - success\n");
            else if (n.result == 8)
                DebugConsole().Output("StoreStats - some failed to validate\n");
            else
                DebugConsole().Output("Error storing stats\n");
        }};
    SteamCallback<steam::UserAchievementStored> achievement{
        steam::kUserAchievementStored, [](const steam::UserAchievementStored& n) {
            if (ForThisGame(n.gameId)) DebugConsole().Output("achievement store SUCCESS\n");
        }};
    SteamCallback<steam::UserStatsReceived> received{
        steam::kUserStatsReceived, [](const steam::UserStatsReceived& n) {
            if (!ForThisGame(n.gameId)) return;
            // Only this branch opens the stats functions; any other result leaves statsReceived as
            // it was.
            if (n.result == 1) {
                DebugConsole().Output("Received stats and achievements from Steam\n");
                MarkStatsReceived();
            } else {
                DebugConsole().Output("RequestStats - failed: %d\n", n.result);
            }
        }};
};
// Whether the stats arrived and a change waits to be stored, and the
// receivers of the notices. Start-up and shut-down leave the state of
// process start (Reset()).
struct UserStatsState {
    // The gate for the getters and setters below: until it is true they return 0 without calling
    // the library.
    bool statsReceived = false;
    bool storePending = false;
    std::unique_ptr<UserStatCallbacks> callbacks;

    // Destroys callbacks too, which unregisters the receivers, so it has to run while the library
    // is still loaded.
    void Reset() { *this = UserStatsState{}; }
};
UserStatsState g_UserStats;

void MarkStatsReceived() { g_UserStats.statsReceived = true; }

// Read anew on each call, so after the table is reset Steam_Call() sees null and gives its
// fallback.
void* SteamStatsStats() { return Steam_Interfaces().userStats; }
SteamLibrary& SteamStatsLib() { return Steam_Lib(); }

// A change Steam accepted marks a store.
int Changed(bool accepted) {
    if (!accepted) return 0;
    // Only a flag, so three achievements set between two updates lead to one StoreStats request,
    // not three.
    g_UserStats.storePending = true;
    return 1;
}

}  // namespace

void Steam_UserStats_Init() {
    // The old receivers go before new ones are made, so that two sets are not registered at once.
    g_UserStats.Reset();
    g_UserStats.callbacks = std::make_unique<UserStatCallbacks>();
    Leaderboard_InitTable();
    // Comes after the receivers are registered, so that the answer finds one. The result is not
    // used: readiness depends on the notice alone.
    Steam_Call(SteamStatsLib().ISteamUserStats_RequestCurrentStats, SteamStatsStats(), false);
}

void Steam_UserStats_Update() {
    if (!g_UserStats.statsReceived || !g_UserStats.storePending) return;
    DebugConsole().Output("StoreStats called\n");
    // A refused store stays pending and is tried again next frame.
    if (Steam_Call(SteamStatsLib().ISteamUserStats_StoreStats, SteamStatsStats(), false))
        g_UserStats.storePending = false;
}

void Steam_UserStats_Shutdown() {
    // Drops a pending store without sending it, and unregisters the receivers.
    g_UserStats.Reset();
    Leaderboard_FreeAll();
}

int Steam_SetAchievement(const char* name) {
    if (!g_UserStats.statsReceived) return 0;
    return Changed(Steam_Call(SteamStatsLib().ISteamUserStats_SetAchievement, SteamStatsStats(), false, name));
}

int Steam_ClearAchievement(const char* name) {
    if (!g_UserStats.statsReceived) return 0;
    return Changed(Steam_Call(SteamStatsLib().ISteamUserStats_ClearAchievement, SteamStatsStats(), false, name));
}

int Steam_GetAchievement(const char* name) {
    if (!g_UserStats.statsReceived) return 0;
    bool achieved = false;
    const bool ok =
        Steam_Call(SteamStatsLib().ISteamUserStats_GetAchievement, SteamStatsStats(), false, name, &achieved);
    // 0 stands for not achieved, a failed read and stats not ready alike; Steam_StatsReady() tells
    // the last one apart.
    return ok && achieved ? 1 : 0;
}

int Steam_SetStatInt(const char* name, int32_t value) {
    if (!g_UserStats.statsReceived) return 0;
    return Changed(Steam_Call(SteamStatsLib().ISteamUserStats_SetStatInt32, SteamStatsStats(), false, name, value));
}

int Steam_SetStatFloat(const char* name, double value) {
    if (!g_UserStats.statsReceived) return 0;
    // The entry point takes a float, so large or fine values are rounded: 16777217.0 is passed as
    // 16777216.
    return Changed(Steam_Call(SteamStatsLib().ISteamUserStats_SetStatFloat, SteamStatsStats(), false, name,
                              static_cast<float>(value)));
}

int Steam_SetStatAvgRate(const char* name, double count, double length) {
    if (!g_UserStats.statsReceived) return 0;
    return Changed(Steam_Call(SteamStatsLib().ISteamUserStats_UpdateAvgRateStat, SteamStatsStats(), false, name,
                              static_cast<float>(count), length));
}

double Steam_GetStatInt(const char* name) {
    if (!g_UserStats.statsReceived) return 0;
    int32_t value = 0;
    // A double holds each int32_t exactly, so the wider return type loses nothing. A failed read
    // gives 0, the same as a stat whose value is 0.
    return Steam_Call(SteamStatsLib().ISteamUserStats_GetStatInt32, SteamStatsStats(), false, name, &value) ? value : 0;
}

double Steam_GetStatFloat(const char* name) {
    if (!g_UserStats.statsReceived) return 0;
    float value = 0;
    return Steam_Call(SteamStatsLib().ISteamUserStats_GetStatFloat, SteamStatsStats(), false, name, &value)
               ? static_cast<double>(value)
               : 0.0;
}

// An average-rate stat is read as a float stat.
double Steam_GetStatAvgRate(const char* name) { return Steam_GetStatFloat(name); }

int Steam_ResetAllStats() {
    // The interface is tested here because the result of the call below is not used; without the
    // test a null one would still mark a store and return 1.
    if (!g_UserStats.statsReceived || SteamStatsStats() == nullptr) return 0;
    // The first false is the fallback of Steam_Call(); the second is the method's own argument and
    // leaves achievements alone.
    Steam_Call(SteamStatsLib().ISteamUserStats_ResetAllStats, SteamStatsStats(), false, false);
    g_UserStats.storePending = true;
    return 1;
}

int Steam_ResetAllStatsAchievements() {
    if (!g_UserStats.statsReceived || SteamStatsStats() == nullptr) return 0;
    // Passing true as the method's argument resets the achievements along with the stats.
    Steam_Call(SteamStatsLib().ISteamUserStats_ResetAllStats, SteamStatsStats(), false, true);
    g_UserStats.storePending = true;
    return 1;
}

int Steam_StatsReady() { return g_UserStats.statsReceived ? 1 : 0; }
