// The maker-prefixed platform-service family: handlers shared between the
// family's files and its registration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"
#include "vm/builtin_registry.h"

// Registers the family (and the in-app purchase family it carries), after
// emptying the achievement list and loading the achievement cache.
void InitTeskFunctions();

// Appends the family's constants to the constant table; the constant table
// runs it at the end of its built-in list.
void RegisterOSConstants();

// Argument checks shared by the family: "Illegal argument count" when the
// count differs, "Illegal argument type" when an argument has the wrong kind
// ('s' string, 'r' number). False after a report.
bool Tesk_CheckArgs(int argc, const KXValue* args, const char* kinds);

// What the family needs of the program above it. App installs it.
// clang-format off
#define DRAVIK_SERVICE_HOST_ENTRIES(ENTRY)                                                                   \
    /* pwl_release_mode: the release-mode switch, given 1 when the game's */                                 \
    /* argument is below 0.5 (the checked built-ins), else 0. */                                             \
    ENTRY(setReleaseMode, void (*)(uint8_t flag))                                                            \
    /* The GUI transform and bounds follow a changed GUI size while a room runs. */                          \
    ENTRY(updateGuiBounds, void (*)())                                                                       \
    /* kxg_player_run: records the next game to launch once this one ends */                                 \
    /* (its full path, the save-area prefix it takes, this game's save */                                    \
    /* folder). The program's launch address goes with the request. */                                       \
    ENTRY(requestLaunch, void (*)(const char* gameFile, const char* nextSavePrefix, const char* saveFolder)) \
    /* The launch address the program was started with ("" when none). */                                    \
    ENTRY(launchAddress, const char* (*)())                                                                  \
    /* True when this run was started by a relaunch, not by the process start. */                            \
    ENTRY(relaunched, bool (*)())
// clang-format on
struct ServiceHost {
    DRAVIK_SERVICE_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ServiceHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ServiceHost, DRAVIK_SERVICE_HOST_ENTRIES)
};
ServiceHost& Service_Host();

BUILTIN_FUNCTION(F_ConsolePlatformStub);
BUILTIN_FUNCTION(F_ReturnZero);
BUILTIN_FUNCTION(F_ReturnEmptyString);
BUILTIN_FUNCTION(F_PlatformHook);
BUILTIN_FUNCTION(F_AdsDisable);
BUILTIN_FUNCTION(F_AdsGetDisplaySize);
BUILTIN_FUNCTION(F_AdsMove);
BUILTIN_FUNCTION(F_AnalyticsEventExt);
BUILTIN_FUNCTION(F_CloudFileSave);
BUILTIN_FUNCTION(F_CloudStringSave);
BUILTIN_FUNCTION(F_CloudSynchronise);
BUILTIN_FUNCTION(F_WinphoneTile);
BUILTIN_FUNCTION(F_UrlGetDomain);
BUILTIN_FUNCTION(F_GetTimer);
BUILTIN_FUNCTION(F_TeskGetDevice);
BUILTIN_FUNCTION(F_OsGetConfig);
BUILTIN_FUNCTION(F_PwlReleaseMode);
BUILTIN_FUNCTION(F_ApplicationSurfaceEnable);
BUILTIN_FUNCTION(F_ApplicationSurfaceIsEnabled);
BUILTIN_FUNCTION(F_ApplicationSurfaceDrawEnable);
BUILTIN_FUNCTION(F_ApplicationGetPosition);

// Achievements (achievements.cpp).
BUILTIN_FUNCTION(F_AchievementNothing);
BUILTIN_FUNCTION(F_AchievementPost);
BUILTIN_FUNCTION(F_AchievementPostScore);
BUILTIN_FUNCTION(F_AchievementAvailable);
BUILTIN_FUNCTION(F_AchievementEvent);
BUILTIN_FUNCTION(F_AchievementPlatformCall);

// URL opening (url_open.cpp).
BUILTIN_FUNCTION(F_UrlOpen);

// Platform information, device input and GUI size (service_platform.cpp).
BUILTIN_FUNCTION(F_OsGetLanguage);
BUILTIN_FUNCTION(F_OsGetRegion);
BUILTIN_FUNCTION(F_OsIsNetworkConnected);
BUILTIN_FUNCTION(F_OsPowersaveEnable);
BUILTIN_FUNCTION(F_OsLockOrientation);
BUILTIN_FUNCTION(F_DisplayGetDpiX);
BUILTIN_FUNCTION(F_DisplayGetDpiY);
BUILTIN_FUNCTION(F_DisplayGetGuiWidth);
BUILTIN_FUNCTION(F_DisplayGetGuiHeight);
BUILTIN_FUNCTION(F_DisplaySetGuiSize);
BUILTIN_FUNCTION(F_DisplaySetGuiMaximise);
BUILTIN_FUNCTION(F_VirtualKeyAdd);
BUILTIN_FUNCTION(F_VirtualKeyDelete);
BUILTIN_FUNCTION(F_VirtualKeyShow);
BUILTIN_FUNCTION(F_VirtualKeyHide);
BUILTIN_FUNCTION(F_DeviceMouseCheckButton);
BUILTIN_FUNCTION(F_DeviceMouseCheckButtonPressed);
BUILTIN_FUNCTION(F_DeviceMouseCheckButtonReleased);
BUILTIN_FUNCTION(F_DeviceMouseX);
BUILTIN_FUNCTION(F_DeviceMouseY);
BUILTIN_FUNCTION(F_DeviceMouseRawX);
BUILTIN_FUNCTION(F_DeviceMouseRawY);
BUILTIN_FUNCTION(F_DeviceMouseXToGui);
BUILTIN_FUNCTION(F_DeviceMouseYToGui);
BUILTIN_FUNCTION(F_WindowHasFocus);
BUILTIN_FUNCTION(F_OsIsPaused);

// The adapter and machine information map (service_info.cpp).
BUILTIN_FUNCTION(F_OsGetInfo);

// Launching another game (service_player.cpp).
BUILTIN_FUNCTION(F_KxgPlayerRun);
BUILTIN_FUNCTION(F_KxgPlayerRestarted);
BUILTIN_FUNCTION(F_KxgPlayerLaunchArgs);

// Digests and Base64 (service_digest.cpp).
BUILTIN_FUNCTION(F_Base64Encode);
BUILTIN_FUNCTION(F_Base64Decode);
BUILTIN_FUNCTION(F_Md5StringUnicode);
BUILTIN_FUNCTION(F_Md5StringUtf8);
BUILTIN_FUNCTION(F_Md5File);
BUILTIN_FUNCTION(F_Sha1StringUnicode);
BUILTIN_FUNCTION(F_Sha1StringUtf8);
BUILTIN_FUNCTION(F_Sha1File);
