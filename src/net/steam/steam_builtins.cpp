// The steam_* built-ins. Each asks whether Steam is ready first; when it is
// not, it gives its not-ready answer without reading its arguments.
#include <string>
#include <vector>

#include "net/steam/steam.h"
#include "net/steam/steam_internal.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"

namespace {

// Exposes Steam to game scripts as a table of built-in functions, each a thin adapter that reads
// script arguments, calls a Steam_, Leaderboard_ or UGC_ function and stores the answer in the
// result. Most adapters come from three macros, for real, text and 64-bit answers, which differ in
// how the result is stored and what is given while Steam is off. The others are written out
// because they treat the result or the arguments differently. InitSteamFunctions starts Steam and
// then registers the table, so the functions exist for scripts even if Steam did not start.
bool Ready() { return Steam_IsInitialised(); }

// A text argument; an empty string may come as no text at all.
const char* Str(KXValue* args, int i) {
    const char* text = KXGS(args, i);
    return text ? text : "";
}

// Real answers, with the not-ready value when Steam is off.
#define STEAM_REAL(fn, notReady, expr)       \
    BUILTIN_FUNCTION(fn) {                   \
        if (!Ready()) {                      \
            SetResultReal(result, notReady); \
            return;                          \
        }                                    \
        SetResultReal(result, (expr));       \
    }

// A macro, not a function, because expr must be evaluated only after the Ready test; as a function
// argument it would read the script arguments and call Steam first. The expression uses the names
// args and result that BUILTIN_FUNCTION provides. A script cannot tell the not-ready answer from a
// genuinely empty text, so it should ask steam_initialised when that matters.
#define STEAM_TEXT(fn, expr)             \
    BUILTIN_FUNCTION(fn) {               \
        if (!Ready()) {                  \
            SetResultString(result, ""); \
            return;                      \
        }                                \
        SetResultString(result, (expr)); \
    }

BUILTIN_FUNCTION(F_SteamActivateOverlay) {
    // Read before the Ready test, unlike in the macro-built functions, so whatever KXGI32 does
    // with an unsuitable argument happens even while Steam is off.
    const int32_t number = KXGI32(args, 0);
    SetResultReal(result, Ready() ? Steam_ActivateOverlay(number) : -1);
}

// The second macro argument is the answer while Steam is off. It is mostly -1, which keeps "no
// Steam" apart from a 0 or 1 answer: steam_file_exists gives -1 without calling Str or
// Steam_FileExists. F_SteamInitialised has nothing to ask beyond Ready itself, so it gives 0 when
// off and the constant 1 when on.
STEAM_REAL(F_SteamIsOverlayEnabled, -1, Steam_IsOverlayEnabled())
STEAM_REAL(F_SteamIsOverlayActivated, -1, Steam_IsOverlayActivated())
STEAM_TEXT(F_SteamGetPersonaName, Steam_GetPersonaName())
STEAM_REAL(F_SteamInitialised, 0, 1)
STEAM_REAL(F_SteamIsCloudEnabledForApp, -1, Steam_IsCloudEnabledForApp())
STEAM_REAL(F_SteamIsCloudEnabledForAccount, -1, Steam_IsCloudEnabledForAccount())
STEAM_REAL(F_SteamFilePersisted, -1, Steam_FilePersisted(Str(args, 0)))
STEAM_REAL(F_SteamGetQuotaTotal, -1, Steam_GetQuotaTotal())
STEAM_REAL(F_SteamGetQuotaFree, -1, Steam_GetQuotaFree())
STEAM_REAL(F_SteamFileWrite, -1, Steam_FileWrite(Str(args, 0), Str(args, 1), KXGI32(args, 2)))
STEAM_REAL(F_SteamFileWriteFile, -1, Steam_FileWriteFile(Str(args, 0), Str(args, 1)))
STEAM_TEXT(F_SteamFileRead, Steam_FileRead(Str(args, 0)))
STEAM_REAL(F_SteamFileDelete, -1, Steam_FileDelete(Str(args, 0)))
STEAM_REAL(F_SteamFileExists, -1, Steam_FileExists(Str(args, 0)))
STEAM_REAL(F_SteamFileSize, -1, Steam_FileSize(Str(args, 0)))
STEAM_REAL(F_SteamFileShare, -1, Steam_FileShare(Str(args, 0)))
STEAM_REAL(F_SteamPublishWorkshopFile, -1,
           Steam_PublishWorkshopFile(Str(args, 0), Str(args, 1), Str(args, 2), Str(args, 3)))
STEAM_REAL(F_SteamIsScreenshotRequested, -1, Steam_IsScreenshotRequested())
STEAM_REAL(F_SteamSendScreenshot, -1, Steam_SendScreenshot(Str(args, 0), KXGI32(args, 1), KXGI32(args, 2)))
STEAM_REAL(F_SteamIsUserLoggedOn, -1, Steam_IsUserLoggedOn())

BUILTIN_FUNCTION(F_SteamGetUserSteamId) {
    // Stored as a 64-bit integer because a double holds every whole number exactly only up to
    // 2^53, and Steam ids are larger; a rounded id would name another user. The cast keeps the
    // bits, and callers that take an id back, such as steam_activate_overlay_user, cast it to
    // unsigned again.
    SetResultInt64(result, Ready() ? static_cast<int64_t>(Steam_GetUserSteamId()) : -1);
}

// The not-ready answer changes within this group: the overlay and user-name functions give 0,
// while achievements and stats give -1. Scripts may compare against these values, so keep them
// when editing. A stat can itself hold -1, so for the stat getters that answer alone does not show
// that Steam is off.
STEAM_TEXT(F_SteamCurrentGameLanguage, Steam_GetCurrentGameLanguage())
STEAM_TEXT(F_SteamAvailableLanguages, Steam_GetAvailableLanguages())
STEAM_REAL(F_SteamActivateOverlayBrowser, 0, Steam_ActivateOverlayBrowser(Str(args, 0)))
STEAM_REAL(F_SteamActivateOverlayUser, 0,
           Steam_ActivateOverlayUser(Str(args, 0), static_cast<uint64_t>(KXGI64(args, 1))))
STEAM_REAL(F_SteamActivateOverlayStore, 0, Steam_ActivateOverlayStore(KXGI32(args, 0)))
STEAM_REAL(F_SteamGetUserPersonaName, 0, Steam_GetUserPersonaName(static_cast<uint64_t>(KXGI64(args, 0))))
STEAM_REAL(F_SteamSetAchievement, -1, Steam_SetAchievement(Str(args, 0)))
STEAM_REAL(F_SteamGetAchievement, -1, Steam_GetAchievement(Str(args, 0)))
STEAM_REAL(F_SteamClearAchievement, -1, Steam_ClearAchievement(Str(args, 0)))
STEAM_REAL(F_SteamSetStatInt, -1, Steam_SetStatInt(Str(args, 0), KXGI32(args, 1)))
STEAM_REAL(F_SteamSetStatFloat, -1, Steam_SetStatFloat(Str(args, 0), KXGR(args, 1)))
STEAM_REAL(F_SteamSetStatAvgRate, -1, Steam_SetStatAvgRate(Str(args, 0), KXGR(args, 1), KXGR(args, 2)))
STEAM_REAL(F_SteamGetStatInt, -1, Steam_GetStatInt(Str(args, 0)))
STEAM_REAL(F_SteamGetStatFloat, -1, Steam_GetStatFloat(Str(args, 0)))
STEAM_REAL(F_SteamGetStatAvgRate, -1, Steam_GetStatAvgRate(Str(args, 0)))

// These two set no result: the game receives the prepared 0.
BUILTIN_FUNCTION(F_SteamResetAllStats) {
    // With no result set, a script gets the same 0 whether the reset was requested or skipped
    // because Steam is off.
    if (Ready()) Steam_ResetAllStats();
}
BUILTIN_FUNCTION(F_SteamResetAllStatsAchievements) {
    if (Ready()) Steam_ResetAllStatsAchievements();
}

// The four upload built-ins share Leaderboard_Upload and differ only in which of its last two
// arguments the script supplies; -1 and false fill the gaps. With name "x" and score 50,
// steam_upload_score passes ("x", 50, -1, false), steam_upload_score_buffer with 7 passes ("x",
// 50, 7, false), steam_upload_score_ext with true passes ("x", 50, -1, true), and
// steam_upload_score_buffer_ext with 7 and true passes ("x", 50, 7, true).
STEAM_REAL(F_SteamStatsReady, -1, Steam_StatsReady())
STEAM_REAL(F_SteamCreateLeaderboard, -1, Leaderboard_Create(Str(args, 0), KXGI32(args, 1), KXGI32(args, 2)))
STEAM_REAL(F_SteamUploadScore, -1, Leaderboard_Upload(Str(args, 0), KXGI32(args, 1), -1, false))
STEAM_REAL(F_SteamDownloadScoresAroundUser, -1,
           Leaderboard_DownloadAroundUser(Str(args, 0), KXGI32(args, 1), KXGI32(args, 2)))
STEAM_REAL(F_SteamDownloadScores, -1, Leaderboard_DownloadGlobal(Str(args, 0), KXGI32(args, 1), KXGI32(args, 2)))
STEAM_REAL(F_SteamDownloadFriendsScores, -1, Leaderboard_DownloadFriends(Str(args, 0)))
STEAM_REAL(F_SteamUploadScoreBuffer, -1, Leaderboard_Upload(Str(args, 0), KXGI32(args, 1), KXGI32(args, 2), false))
STEAM_REAL(F_SteamUploadScoreExt, -1, Leaderboard_Upload(Str(args, 0), KXGI32(args, 1), -1, KXGB(args, 2)))
STEAM_REAL(F_SteamUploadScoreBufferExt, -1,
           Leaderboard_Upload(Str(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGB(args, 3)))
STEAM_REAL(F_SteamGetAppId, -1, Steam_GetAppId())
STEAM_REAL(F_SteamGetUserAccountId, -1, Steam_GetUserAccountId())

uint64_t Handle(KXValue* args, int i) { return static_cast<uint64_t>(KXGI64(args, i)); }

// Scripts hold handles as signed 64-bit values, and Handle turns them back into unsigned ones with
// the same bits. A handle above 2^63 - 1 therefore looks negative in a script but still reaches
// Steam unchanged, as long as the script passes it back without arithmetic.
STEAM_REAL(F_SteamUgcDownload, -1, UGC_Download(Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcCreateItem, -1, UGC_CreateItem(static_cast<uint32_t>(KXGI32(args, 0)), KXGI32(args, 1)))

BUILTIN_FUNCTION(F_SteamUgcStartItemUpdate) {
    // Leaves the prepared result in place, so a script sees 0 here while Steam is off, not the -1
    // that STEAM_INT64 gives. A script that tests for failure has to allow for this difference.
    if (!Ready()) return;
    // The handle returned here is the first argument of the steam_ugc_set_item_ functions and of
    // steam_ugc_submit_item_update. A handle with all 64 bits set shows up in the script as -1.
    SetResultInt64(result,
                   static_cast<int64_t>(UGC_StartItemUpdate(static_cast<uint32_t>(KXGI32(args, 0)), Handle(args, 1))));
}

// A (handle, value) setting of a query or an item update: 1 when Steam says
// true.
template <class V>
int Setting(bool (*fn)(void*, uint64_t, V), uint64_t handle, V value) {
    // V is deduced from both the function pointer and the value, and the two must agree exactly or
    // the call does not compile. That is why callers shape the value first: KXGI32(args, 1) != 0
    // for a bool parameter, U32 for an unsigned one and Str for text. Passing a plain KXGI32
    // result to a bool setter would be rejected, not converted.
    return Steam_Call(fn, Steam_Interfaces().ugc, false, handle, value) ? 1 : 0;
}

// The macros use this inside expr, so the function pointers are read from the library only once
// Ready has returned true.
SteamLibrary& Lib() { return Steam_Lib(); }

// A script sees three outcomes from these setters: -1 while Steam is off, 0 when the call yields
// false and 1 when it yields true. Testing the answer as a plain truth value would therefore mix
// up -1 and 1.
STEAM_REAL(F_SteamUgcSetItemTitle, -1, Setting(Lib().ISteamUGC_SetItemTitle, Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcSetItemDescription, -1, Setting(Lib().ISteamUGC_SetItemDescription, Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcSetItemVisibility, -1,
           Setting(Lib().ISteamUGC_SetItemVisibility, Handle(args, 0), KXGI32(args, 1)))

BUILTIN_FUNCTION(F_SteamUgcSetItemTags) {
    // Written out because the tag list has to be gathered from a script array before the call,
    // which does not fit in a single macro expression.
    if (!Ready()) {
        SetResultReal(result, -1);
        return;
    }
    const uint64_t update = Handle(args, 0);
    // Holds copies of the texts, so the list does not depend on the script array once it is built.
    std::vector<std::string> tags;
    // Indexed directly, not through a getter, because the array itself is needed; the caller must
    // supply two arguments, as the table entry for this function states.
    const KXValue& array = args[1];
    // The string elements of the first row; anything but an array has none.
    if ((array.kind & KIND_MASK) == VALUE_ARRAY && array.pRefArray && array.pRefArray->length > 0 &&
        array.pRefArray->pArray) {
        // Only row 0 is read, so the further rows of a two-dimensional array are ignored.
        const RefCountedArrayRow& row = array.pRefArray->pArray[0];
        // Testing row.pArray in the condition covers a row that has a length but no storage.
        // Elements of other kinds are skipped without an error and the order is kept: ["a", 5,
        // "b"] gives the tags "a" and "b". The mask removes any extra bits from kind before the
        // comparison. Str is given the element's address and index 0, treating that element as a
        // one-entry argument list.
        for (int32_t i = 0; i < row.length && row.pArray; ++i)
            if ((row.pArray[i].kind & KIND_MASK) == VALUE_STRING)
                tags.emplace_back(Str(&row.pArray[i], 0));  // an empty literal has no text
    }
    // With no tags the answer is 0 and Steam is not called, so an empty array, an array without
    // strings and a non-array argument all leave the update's tags as they were. An empty string
    // does count as a tag, so [""] still reaches UGC_SetItemTags.
    SetResultReal(result, tags.empty() ? 0 : UGC_SetItemTags(update, tags));
}

// These go to UGC_ functions instead of Setting, so a script receives whatever number those
// return, not a forced 0 or 1. For content, preview and submit, the first argument must be the
// handle from steam_ugc_start_item_update; the subscribe and install functions take an item's id
// in the same position.
STEAM_REAL(F_SteamUgcSetItemContent, -1, UGC_SetItemContent(Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcSetItemPreview, -1, UGC_SetItemPreview(Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcSubmitItemUpdate, -1, UGC_SubmitItemUpdate(Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcGetItemUpdateProgress, -1, UGC_GetItemUpdateProgress(Handle(args, 0), KXGI32(args, 1)))
STEAM_REAL(F_SteamUgcSubscribeItem, -1, UGC_SubscribeItem(Handle(args, 0)))
STEAM_REAL(F_SteamUgcUnsubscribeItem, -1, UGC_UnsubscribeItem(Handle(args, 0)))
STEAM_REAL(F_SteamUgcNumSubscribedItems, -1, UGC_NumSubscribedItems())
STEAM_REAL(F_SteamUgcGetSubscribedItems, -1, UGC_GetSubscribedItems(KXGI32(args, 0)))
STEAM_REAL(F_SteamUgcGetItemInstallInfo, -1, UGC_GetItemInstallInfo(Handle(args, 0), KXGI32(args, 1)))
STEAM_REAL(F_SteamUgcGetItemUpdateInfo, -1, UGC_GetItemUpdateInfo(Handle(args, 0), KXGI32(args, 1)))
STEAM_REAL(F_SteamUgcRequestItemDetails, -1,
           UGC_RequestItemDetails(Handle(args, 0), static_cast<uint32_t>(KXGI32(args, 1))))

#define STEAM_INT64(fn, expr)                               \
    BUILTIN_FUNCTION(fn) {                                  \
        if (!Ready()) {                                     \
            SetResultInt64(result, -1);                     \
            return;                                         \
        }                                                   \
        SetResultInt64(result, static_cast<int64_t>(expr)); \
    }

uint32_t U32(KXValue* args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }

// A query is built in steps: one of these create functions returns a handle, the steam_ugc_query_
// functions adjust it, and steam_ugc_send_query sends it, so adjustments have to come before
// sending. The handle is a 64-bit integer for the same reason as a Steam id. The Ex forms take the
// plain form's arguments first and then more unsigned ones, 7 against 4 for user queries and 5
// against 3 for the others. U32 wraps negative input, so -1 arrives as 4294967295.
STEAM_INT64(F_SteamUgcCreateQueryUser,
            UGC_CreateQueryUser(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), U32(args, 3)))
STEAM_INT64(F_SteamUgcCreateQueryUserEx, UGC_CreateQueryUserEx(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2),
                                                               U32(args, 3), U32(args, 4), U32(args, 5), U32(args, 6)))
STEAM_INT64(F_SteamUgcCreateQueryAll, UGC_CreateQueryAll(KXGI32(args, 0), KXGI32(args, 1), U32(args, 2)))
STEAM_INT64(F_SteamUgcCreateQueryAllEx,
            UGC_CreateQueryAllEx(KXGI32(args, 0), KXGI32(args, 1), U32(args, 2), U32(args, 3), U32(args, 4)))

STEAM_REAL(F_SteamUgcQuerySetCloudFilenameFilter, -1,
           Setting(Lib().ISteamUGC_SetCloudFileNameFilter, Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcQuerySetMatchAnyTag, -1,
           Setting(Lib().ISteamUGC_SetMatchAnyTag, Handle(args, 0), KXGI32(args, 1) != 0))
STEAM_REAL(F_SteamUgcQuerySetSearchText, -1, Setting(Lib().ISteamUGC_SetSearchText, Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcQuerySetRankedByTrendDays, -1,
           Setting(Lib().ISteamUGC_SetRankedByTrendDays, Handle(args, 0), U32(args, 1)))
STEAM_REAL(F_SteamUgcQueryAddRequiredTag, -1, Setting(Lib().ISteamUGC_AddRequiredTag, Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcQueryAddExcludedTag, -1, Setting(Lib().ISteamUGC_AddExcludedTag, Handle(args, 0), Str(args, 1)))
STEAM_REAL(F_SteamUgcQuerySetReturnLongDescription, -1,
           Setting(Lib().ISteamUGC_SetReturnLongDescription, Handle(args, 0), KXGI32(args, 1) != 0))
STEAM_REAL(F_SteamUgcQuerySetReturnTotalOnly, -1,
           Setting(Lib().ISteamUGC_SetReturnTotalOnly, Handle(args, 0), KXGI32(args, 1) != 0))
STEAM_REAL(F_SteamUgcQuerySetAllowCachedResponse, -1,
           Setting(Lib().ISteamUGC_SetAllowCachedResponse, Handle(args, 0), U32(args, 1)))
STEAM_REAL(F_SteamUgcSendQuery, -1, UGC_SendQuery(Handle(args, 0)))

constexpr BuiltinTableEntry kSteamFunctions[] = {
    {"steam_activate_overlay", F_SteamActivateOverlay, 1, 0},
    {"steam_is_overlay_enabled", F_SteamIsOverlayEnabled, 0, 0},
    {"steam_is_overlay_activated", F_SteamIsOverlayActivated, 0, 0},
    {"steam_get_persona_name", F_SteamGetPersonaName, 0, 0},
    {"steam_initialised", F_SteamInitialised, 0, 0},
    {"steam_is_cloud_enabled_for_app", F_SteamIsCloudEnabledForApp, 0, 0},
    {"steam_is_cloud_enabled_for_account", F_SteamIsCloudEnabledForAccount, 0, 0},
    {"steam_file_persisted", F_SteamFilePersisted, 1, 0},
    {"steam_get_quota_total", F_SteamGetQuotaTotal, 0, 0},
    {"steam_get_quota_free", F_SteamGetQuotaFree, 0, 0},
    {"steam_file_write", F_SteamFileWrite, 3, 0},
    {"steam_file_write_file", F_SteamFileWriteFile, 2, 0},
    {"steam_file_read", F_SteamFileRead, 1, 0},
    {"steam_file_delete", F_SteamFileDelete, 1, 0},
    {"steam_file_exists", F_SteamFileExists, 1, 0},
    {"steam_file_size", F_SteamFileSize, 1, 0},
    {"steam_file_share", F_SteamFileShare, 1, 0},
    {"steam_publish_workshop_file", F_SteamPublishWorkshopFile, 4, 0},
    {"steam_is_screenshot_requested", F_SteamIsScreenshotRequested, 0, 0},
    {"steam_send_screenshot", F_SteamSendScreenshot, 3, 0},
    {"steam_is_user_logged_on", F_SteamIsUserLoggedOn, 0, 0},
    {"steam_get_user_steam_id", F_SteamGetUserSteamId, 0, 0},
    {"steam_current_game_language", F_SteamCurrentGameLanguage, 1, 0},
    {"steam_available_languages", F_SteamAvailableLanguages, 1, 0},
    {"steam_activate_overlay_browser", F_SteamActivateOverlayBrowser, 1, 0},
    {"steam_activate_overlay_user", F_SteamActivateOverlayUser, 2, 0},
    {"steam_activate_overlay_store", F_SteamActivateOverlayStore, 1, 0},
    {"steam_get_user_persona_name", F_SteamGetUserPersonaName, 1, 0},
    {"steam_set_achievement", F_SteamSetAchievement, 1, 0},
    {"steam_get_achievement", F_SteamGetAchievement, 1, 0},
    {"steam_clear_achievement", F_SteamClearAchievement, 1, 0},
    {"steam_set_stat_int", F_SteamSetStatInt, 2, 0},
    {"steam_set_stat_float", F_SteamSetStatFloat, 2, 0},
    {"steam_set_stat_avg_rate", F_SteamSetStatAvgRate, 3, 0},
    {"steam_get_stat_int", F_SteamGetStatInt, 1, 0},
    {"steam_get_stat_float", F_SteamGetStatFloat, 1, 0},
    {"steam_get_stat_avg_rate", F_SteamGetStatAvgRate, 1, 0},
    {"steam_reset_all_stats", F_SteamResetAllStats, 0, 0},
    {"steam_reset_all_stats_achievements", F_SteamResetAllStatsAchievements, 0, 0},
    {"steam_stats_ready", F_SteamStatsReady, 0, 0},
    {"steam_create_leaderboard", F_SteamCreateLeaderboard, 3, 0},
    {"steam_upload_score", F_SteamUploadScore, 2, 0},
    {"steam_download_scores_around_user", F_SteamDownloadScoresAroundUser, 3, 0},
    {"steam_download_scores", F_SteamDownloadScores, 3, 0},
    {"steam_download_friends_scores", F_SteamDownloadFriendsScores, 1, 0},
    {"steam_upload_score_buffer", F_SteamUploadScoreBuffer, 3, 0},
    {"steam_upload_score_ext", F_SteamUploadScoreExt, 3, 0},
    {"steam_upload_score_buffer_ext", F_SteamUploadScoreBufferExt, 4, 0},
    {"steam_get_app_id", F_SteamGetAppId, 0, 0},
    {"steam_get_user_account_id", F_SteamGetUserAccountId, 0, 0},
    {"steam_ugc_download", F_SteamUgcDownload, 2, 0},
    {"steam_ugc_create_item", F_SteamUgcCreateItem, 2, 0},
    {"steam_ugc_start_item_update", F_SteamUgcStartItemUpdate, 2, 0},
    {"steam_ugc_set_item_title", F_SteamUgcSetItemTitle, 2, 0},
    {"steam_ugc_set_item_description", F_SteamUgcSetItemDescription, 2, 0},
    {"steam_ugc_set_item_visibility", F_SteamUgcSetItemVisibility, 2, 0},
    {"steam_ugc_set_item_tags", F_SteamUgcSetItemTags, 2, 0},
    {"steam_ugc_set_item_content", F_SteamUgcSetItemContent, 2, 0},
    {"steam_ugc_set_item_preview", F_SteamUgcSetItemPreview, 2, 0},
    {"steam_ugc_submit_item_update", F_SteamUgcSubmitItemUpdate, 2, 0},
    {"steam_ugc_get_item_update_progress", F_SteamUgcGetItemUpdateProgress, 2, 0},
    {"steam_ugc_subscribe_item", F_SteamUgcSubscribeItem, 1, 0},
    {"steam_ugc_unsubscribe_item", F_SteamUgcUnsubscribeItem, 1, 0},
    {"steam_ugc_num_subscribed_items", F_SteamUgcNumSubscribedItems, 0, 0},
    {"steam_ugc_get_subscribed_items", F_SteamUgcGetSubscribedItems, 1, 0},
    {"steam_ugc_get_item_install_info", F_SteamUgcGetItemInstallInfo, 2, 0},
    {"steam_ugc_get_item_update_info", F_SteamUgcGetItemUpdateInfo, 2, 0},
    {"steam_ugc_request_item_details", F_SteamUgcRequestItemDetails, 2, 0},
    {"steam_ugc_create_query_user", F_SteamUgcCreateQueryUser, 4, 0},
    {"steam_ugc_create_query_user_ex", F_SteamUgcCreateQueryUserEx, 7, 0},
    {"steam_ugc_create_query_all", F_SteamUgcCreateQueryAll, 3, 0},
    {"steam_ugc_create_query_all_ex", F_SteamUgcCreateQueryAllEx, 5, 0},
    {"steam_ugc_query_set_cloud_filename_filter", F_SteamUgcQuerySetCloudFilenameFilter, 2, 0},
    {"steam_ugc_query_set_match_any_tag", F_SteamUgcQuerySetMatchAnyTag, 2, 0},
    {"steam_ugc_query_set_search_text", F_SteamUgcQuerySetSearchText, 2, 0},
    {"steam_ugc_query_set_ranked_by_trend_days", F_SteamUgcQuerySetRankedByTrendDays, 2, 0},
    {"steam_ugc_query_add_required_tag", F_SteamUgcQueryAddRequiredTag, 2, 0},
    {"steam_ugc_query_add_excluded_tag", F_SteamUgcQueryAddExcludedTag, 2, 0},
    {"steam_ugc_query_set_return_long_description", F_SteamUgcQuerySetReturnLongDescription, 2, 0},
    {"steam_ugc_query_set_return_total_only", F_SteamUgcQuerySetReturnTotalOnly, 2, 0},
    {"steam_ugc_query_set_allow_cached_response", F_SteamUgcQuerySetAllowCachedResponse, 2, 0},
    {"steam_ugc_send_query", F_SteamUgcSendQuery, 1, 0},
};

}  // namespace

void InitSteamFunctions() {
    // Its outcome is not checked: each built-in asks Ready at the moment it is called, so nothing
    // here depends on Steam having started.
    Steam_Init();
    // Registered in either case, so a game that names these functions finds them and gets the
    // not-ready answers. A new built-in is unreachable from scripts until it has an entry in this
    // table.
    BuiltinFunction_AddTable(kSteamFunctions);
}
