// The operations of the Steam modules, called by the steam_* built-ins once
// Steam is ready, and the start-up and shut-down of each module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/steam/steam_library.h"

// Shared request-id counter of the asynchronous requests.
int32_t Steam_TakeRequestId();
// The resolved path of a file of the game's: in the save area when it opens
// there, else beside the game; empty when neither.
std::string Steam_FindLocalFile(const char* name);
// Posts a finished Steam event (asynchronous event 69) with the map.
void Steam_PostEvent(int mapId);
constexpr int kSteamEventSubtype = 69;

// Overlay, user and friends.
void Steam_Friends_Init();
void Steam_Friends_Shutdown();
int Steam_IsOverlayActivated();
int Steam_IsOverlayEnabled();
int Steam_ActivateOverlay(int32_t number);
int Steam_ActivateOverlayBrowser(const char* url);
int Steam_ActivateOverlayStore(int32_t appId);
int Steam_ActivateOverlayUser(const char* dialog, uint64_t steamId);
std::string Steam_GetPersonaName();
int32_t Steam_GetUserPersonaName(uint64_t steamId);
uint64_t Steam_GetUserSteamId();
uint32_t Steam_GetUserAccountId();
int Steam_IsUserLoggedOn();
uint32_t Steam_GetAppId();
std::string Steam_GetCurrentGameLanguage();
std::string Steam_GetAvailableLanguages();

// Screenshots.
void Steam_Screenshots_Init();
void Steam_Screenshots_Shutdown();
int Steam_IsScreenshotRequested();
double Steam_SendScreenshot(const char* name, int32_t width, int32_t height);

// User stats and achievements.
void Steam_UserStats_Init();
void Steam_UserStats_Update();
void Steam_UserStats_Shutdown();
int Steam_SetAchievement(const char* name);
int Steam_ClearAchievement(const char* name);
int Steam_GetAchievement(const char* name);
int Steam_SetStatInt(const char* name, int32_t value);
int Steam_SetStatFloat(const char* name, double value);
int Steam_SetStatAvgRate(const char* name, double count, double length);
double Steam_GetStatInt(const char* name);
double Steam_GetStatFloat(const char* name);
double Steam_GetStatAvgRate(const char* name);
int Steam_ResetAllStats();
int Steam_ResetAllStatsAchievements();
int Steam_StatsReady();

// Leaderboards (the table and queue live from user-stats start-up to its
// shut-down).
void Leaderboard_InitTable();
void Leaderboard_FreeAll();
int Leaderboard_Create(const char* name, int32_t sort, int32_t display);
int32_t Leaderboard_Upload(const char* name, int32_t score, int32_t bufferIndex, bool force);
int32_t Leaderboard_DownloadFriends(const char* name);
int32_t Leaderboard_DownloadGlobal(const char* name, int32_t start, int32_t end);
int32_t Leaderboard_DownloadAroundUser(const char* name, int32_t start, int32_t end);

// Cloud files and workshop file publishing.
void Steam_RemoteStorage_Init();
void Steam_RemoteStorage_Shutdown();
int Steam_FileWrite(const char* name, const char* data, int32_t size);
int Steam_FileWriteFile(const char* remoteName, const char* localName);
std::string Steam_FileRead(const char* name);
int Steam_FileDelete(const char* name);
int Steam_FileExists(const char* name);
int Steam_FilePersisted(const char* name);
int32_t Steam_FileSize(const char* name);
double Steam_GetQuotaTotal();
double Steam_GetQuotaFree();
int Steam_IsCloudEnabledForAccount();
int Steam_IsCloudEnabledForApp();
int Steam_FileShare(const char* name);
int Steam_PublishWorkshopFile(const char* file, const char* preview, const char* title, const char* description);

// Workshop items.
void Steam_UGC_Init();
void Steam_UGC_Shutdown();
int32_t UGC_CreateItem(uint32_t appId, int32_t fileType);
int32_t UGC_SubmitItemUpdate(uint64_t update, const char* note);
int32_t UGC_SendQuery(uint64_t query);
int32_t UGC_RequestItemDetails(uint64_t id, uint32_t maxAge);
int32_t UGC_SubscribeItem(uint64_t id);
int32_t UGC_UnsubscribeItem(uint64_t id);
int32_t UGC_Download(uint64_t file, const char* destination);
uint64_t UGC_CreateQueryUser(int32_t listType, int32_t matching, int32_t sort, uint32_t page);
uint64_t UGC_CreateQueryUserEx(int32_t listType, int32_t matching, int32_t sort, uint32_t page, uint32_t account,
                               uint32_t creator, uint32_t consumer);
uint64_t UGC_CreateQueryAll(int32_t queryType, int32_t matching, uint32_t page);
uint64_t UGC_CreateQueryAllEx(int32_t queryType, int32_t matching, uint32_t page, uint32_t creator, uint32_t consumer);
uint64_t UGC_StartItemUpdate(uint32_t appId, uint64_t id);
int UGC_SetItemTags(uint64_t update, const std::vector<std::string>& tags);
int UGC_SetItemContent(uint64_t update, const char* folder);
int UGC_SetItemPreview(uint64_t update, const char* file);
int UGC_GetItemUpdateProgress(uint64_t update, int32_t mapId);
uint32_t UGC_NumSubscribedItems();
int32_t UGC_GetSubscribedItems(int32_t listId);
int UGC_GetItemInstallInfo(uint64_t id, int32_t mapId);
int UGC_GetItemUpdateInfo(uint64_t id, int32_t mapId);
void UGC_WhitelistItem(uint64_t id);
