// Steam overlay, user, friends and screenshots.
#include <memory>
#include <string>

#include "ds/ds_helpers.h"
#include "net/steam/steam_internal.h"
#include "platform/console.h"
#include "platform/save_area.h"

namespace {

// Wraps the overlay, user, app and screenshot calls of Steam as plain functions that return
// numbers and strings. Two callback objects, made by the Init functions and destroyed by the
// Shutdown ones, turn Steam notices into flags that the game polls; the notices arrive while Steam
// callbacks are pumped. The other functions call straight through the shared library and interface
// tables and give a fallback value where Steam has no answer. Only the lookup of another user's
// name reports through an asynchronous event.
struct FriendsCallbacks {
    bool overlayActive = false;
    // The handler captures this, so the object must keep its address; it is held by pointer and
    // never copied or moved.
    SteamCallback<steam::GameOverlayActivated> overlay{
        steam::kGameOverlayActivated, [this](const steam::GameOverlayActivated& notice) {
            overlayActive = notice.active != 0;
            DebugConsole().Output(overlayActive ? "Steam overlay now active\n" : "Steam overlay now inactive\n");
        }};
};
std::unique_ptr<FriendsCallbacks> g_Friends;

struct ScreenshotCallbacks {
    // Set by the callback and cleared by Steam_IsScreenshotRequested.
    bool requested = false;
    SteamCallback<steam::ScreenshotRequested> request{steam::kScreenshotRequested,
                                                      [this](const steam::ScreenshotRequested&) { requested = true; }};
};
std::unique_ptr<ScreenshotCallbacks> g_Screenshots;

// Indexed by the number given to Steam_ActivateOverlay: 0 opens "Friends", 5 opens "Achievements".
// The range test there must follow the length of this list.
constexpr const char* kOverlayDialogs[] = {"Friends",  "Community",         "Players",
                                           "Settings", "OfficialGameGroup", "Achievements"};

SteamLibrary& SteamFriendsLib() { return Steam_Lib(); }
SteamInterfaceTable& Ifaces() { return Steam_Interfaces(); }

}  // namespace

void Steam_Friends_Init() { g_Friends = std::make_unique<FriendsCallbacks>(); }
void Steam_Friends_Shutdown() { g_Friends.reset(); }

int Steam_IsOverlayActivated() { return g_Friends && g_Friends->overlayActive ? 1 : 0; }

int Steam_IsOverlayEnabled() {
    // The false after the interface is the fallback result, not an argument for Steam; other
    // Steam_Call uses follow the same order.
    return Steam_Call(SteamFriendsLib().ISteamUtils_IsOverlayEnabled, Ifaces().utils, false) ? 1 : 0;
}

int Steam_ActivateOverlay(int32_t number) {
    if (Ifaces().friends == nullptr || number < 0 || number > 5) return 0;
    Steam_CallVoid(SteamFriendsLib().ISteamFriends_ActivateGameOverlay, Ifaces().friends, kOverlayDialogs[number]);
    return 1;
}

int Steam_ActivateOverlayBrowser(const char* url) {
    Steam_CallVoid(SteamFriendsLib().ISteamFriends_ActivateGameOverlayToWebPage, Ifaces().friends, url);
    // Returns 1 whatever Steam did, so it does not confirm that the overlay opened. The store and
    // user variants do the same.
    return 1;
}

int Steam_ActivateOverlayStore(int32_t appId) {
    Steam_CallVoid(SteamFriendsLib().ISteamFriends_ActivateGameOverlayToStore, Ifaces().friends,
                   static_cast<steam::AppId>(appId), 0);
    return 1;
}

int Steam_ActivateOverlayUser(const char* dialog, uint64_t steamId) {
    Steam_CallVoid(SteamFriendsLib().ISteamFriends_ActivateGameOverlayToUser, Ifaces().friends, dialog, steamId);
    return 1;
}

std::string Steam_GetPersonaName() {
    // No friends interface gives "Unknown", while a null name from Steam gives an empty string.
    if (Ifaces().friends == nullptr) return "Unknown";
    const char* name =
        Steam_Call(SteamFriendsLib().ISteamFriends_GetPersonaName, Ifaces().friends, static_cast<const char*>(""));
    return name ? name : "";
}

int32_t Steam_GetUserPersonaName(uint64_t steamId) {
    // The final true asks for the name only, without the avatar. A true result means that Steam
    // must fetch the data; false means that the name can be read at once.
    const bool fetching =
        Steam_Call(SteamFriendsLib().ISteamFriends_RequestUserInformation, Ifaces().friends, false, steamId, true);
    // Taken before the branch, so the caller gets an id on both paths.
    const int32_t id = Steam_TakeRequestId();
    // A name Steam has to fetch first is answered by no event.
    if (fetching) return id;
    const char* name = Steam_Call(SteamFriendsLib().ISteamFriends_GetFriendPersonaName, Ifaces().friends,
                                  static_cast<const char*>(""), steamId);
    const int map = DSMap_Create();
    DSMap_AddReal(map, "id", id);
    DSMap_AddString(map, "event_type", "user_persona_name");
    DSMap_AddString(map, "persona_name", name ? name : "");
    // Stored as a 64-bit integer because Steam ids are larger than 2^53, beyond which a double
    // cannot hold every whole number.
    DSMap_AddInt64(map, "steamid", static_cast<int64_t>(steamId));
    Steam_PostEvent(map);
    return id;
}

uint64_t Steam_GetUserSteamId() {
    return Steam_Call(SteamFriendsLib().ISteamUser_GetSteamID, Ifaces().user, steam::SteamId{0});
}

// The low 32 bits of a Steam id are the account number: 0x0110000100000005 gives 5.
uint32_t Steam_GetUserAccountId() { return static_cast<uint32_t>(Steam_GetUserSteamId() & 0xFFFFFFFFu); }

int Steam_IsUserLoggedOn() { return Steam_Call(SteamFriendsLib().ISteamUser_BLoggedOn, Ifaces().user, false) ? 1 : 0; }

uint32_t Steam_GetAppId() {
    return Steam_Call(SteamFriendsLib().ISteamUtils_GetAppID, Ifaces().utils, steam::AppId{0});
}

std::string Steam_GetCurrentGameLanguage() {
    const char* text = Steam_Call(SteamFriendsLib().ISteamApps_GetCurrentGameLanguage, Ifaces().apps,
                                  static_cast<const char*>(nullptr));
    return text ? text : "";
}

std::string Steam_GetAvailableLanguages() {
    const char* text = Steam_Call(SteamFriendsLib().ISteamApps_GetAvailableGameLanguages, Ifaces().apps,
                                  static_cast<const char*>(nullptr));
    return text ? text : "";
}

void Steam_Screenshots_Init() {
    // The listener exists before the hook is set. Once hooked, Steam no longer takes the
    // screenshot itself but sends the request that this listener records.
    g_Screenshots = std::make_unique<ScreenshotCallbacks>();
    Steam_CallVoid(SteamFriendsLib().ISteamScreenshots_HookScreenshots, Ifaces().screenshots, true);
}

void Steam_Screenshots_Shutdown() { g_Screenshots.reset(); }

int Steam_IsScreenshotRequested() {
    if (!g_Screenshots || !g_Screenshots->requested) return 0;
    // Reading consumes the flag, so several requests between two polls are reported as one.
    g_Screenshots->requested = false;
    return 1;
}

double Steam_SendScreenshot(const char* name, int32_t width, int32_t height) {
    const std::string path = Steam_FindLocalFile(name);
    // A missing file gives -1, which differs from the handle 0 that stands for no screenshot.
    if (path.empty()) {
        DebugConsole().Output("steam_send_screenshot: failed to find file %s\n", name);
        return -1;
    }
    // The null is the thumbnail path: none is supplied. The 32-bit handle fits a double exactly.
    return Steam_Call(SteamFriendsLib().ISteamScreenshots_AddScreenshotToLibrary, Ifaces().screenshots,
                      steam::ScreenshotHandle{0}, path.c_str(), static_cast<const char*>(nullptr), width, height);
}
