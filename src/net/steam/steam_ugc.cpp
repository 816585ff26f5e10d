// Steam workshop items: queries, item details, item creation and updates,
// subscriptions, install and download state, and shared-file downloads.
// Folders of installed items join the save area's allowed folders.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ds/ds_helpers.h"
#include "net/steam/steam_internal.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_paths.h"
#include "platform/save_area.h"

namespace {

// Longest part of a destination name that UGC_Download repeats in its event.
constexpr size_t kDestinationMax = 1023;
// Bit of the item state for a legacy item, whose install path names a file instead of a folder.
constexpr uint32_t kStateLegacy = 2;

SteamLibrary& SteamUgcLib() { return Steam_Lib(); }
void* Ugc() { return Steam_Interfaces().ugc; }

// Guards the three notice handlers, so that items of another game neither post events nor open
// folders.
bool SteamUgcForThisGame(steam::AppId appId) { return appId == Steam_GetAppId(); }

// A text field of a record the library filled, read no further than the field.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Posts an event for a notice. Unlike the events made by Request it has no "id" key, because no
// call of the game's asked for it. The item id is stored as a 64-bit integer, since a double is
// exact only up to 2^53.
void PostIdEvent(const char* type, uint64_t id) {
    const int map = DSMap_Create();
    DSMap_AddString(map, "event_type", type);
    DSMap_AddInt64(map, "published_file_id", static_cast<int64_t>(id));
    Steam_PostEvent(map);
}

// The three listeners for workshop notices, which live from Steam_UGC_Init to Steam_UGC_Shutdown.
struct UGCCallbacks {
    SteamCallback<steam::PublishedFileSubscribed> subscribed{
        steam::kPublishedFileSubscribed, [](const steam::PublishedFileSubscribed& n) {
            if (!SteamUgcForThisGame(n.appId)) return;
            // The console shows only the low 32 bits of the id: 0x100000005 prints as 5. The event
            // below carries the full value.
            DebugConsole().Output("Steam UGC - an item was subscribed (%ld)\n",
                                  static_cast<long>(static_cast<uint32_t>(n.publishedFileId)));
            PostIdEvent("ugc_item_subscribed", n.publishedFileId);
        }};
    SteamCallback<steam::PublishedFileUnsubscribed> unsubscribed{
        steam::kPublishedFileUnsubscribed, [](const steam::PublishedFileUnsubscribed& n) {
            if (!SteamUgcForThisGame(n.appId)) return;
            DebugConsole().Output("Steam UGC - an item was unsubscribed (%ld)\n",
                                  static_cast<long>(static_cast<uint32_t>(n.publishedFileId)));
            PostIdEvent("ugc_item_unsubscribed", n.publishedFileId);
        }};
    SteamCallback<steam::ItemInstalled> installed{steam::kItemInstalled, [](const steam::ItemInstalled& n) {
                                                      if (!SteamUgcForThisGame(n.appId)) return;
                                                      DebugConsole().Output("SteamUGC - an item was installed (%x)\n",
                                                                            static_cast<uint32_t>(n.publishedFileId));
                                                      // The folder is allowed before the event is posted,
                                                      // so a game that reacts by opening the item's files
                                                      // finds them permitted.
                                                      UGC_WhitelistItem(n.publishedFileId);
                                                      PostIdEvent("ugc_item_installed", n.publishedFileId);
                                                  }};
};
std::unique_ptr<UGCCallbacks> g_Callbacks;

// Adds an installed item's folder (a legacy item's: the folder of its file)
// to the allowed folders unless one already covers it.
void Whitelist(const char* folder, uint32_t state) {
    std::string path = folder;
    // A legacy path such as "/items/42/map.bin" is cut to "/items/42". Both kinds of slash count,
    // and a path without any is kept whole.
    if (state & kStateLegacy) {
        const size_t cut = path.find_last_of("/\\");
        if (cut != std::string::npos) path.resize(cut);
    }
    // The same item can arrive here from init, from the install notice and from
    // UGC_GetItemInstallInfo, so this check keeps the list from growing with repeats.
    if (PathList_HasPrefixOf(LoadSave_SaveAllowList(), path)) return;
    DebugConsole().Output("Adding Workshop Item to whitelist: %s\n", path.c_str());
    PathList_Add(LoadSave_SaveAllowList(), path.c_str(), true);
}

// Shared by query results and single item details, so both give the game the same keys. Handles
// and ids go in as 64-bit integers, other numbers as reals.
void FillDetailsMap(int map, const steam::UGCDetails& d) {
    DSMap_AddInt64(map, "published_file_id", static_cast<int64_t>(d.publishedFileId));
    DSMap_AddReal(map, "result", d.result);
    DSMap_AddReal(map, "file_type", d.fileType);
    DSMap_AddReal(map, "creator_app_id", d.creatorAppId);
    DSMap_AddReal(map, "consumer_app_id", d.consumerAppId);
    // The text fields are fixed arrays, so each is read through Field, which stops at the array's
    // end even if no zero byte was found.
    DSMap_AddString(map, "title", Field(d.title, sizeof d.title).c_str());
    DSMap_AddString(map, "description", Field(d.description, sizeof d.description).c_str());
    DSMap_AddInt64(map, "steam_id_owner", static_cast<int64_t>(d.owner));
    DSMap_AddReal(map, "time_created", d.timeCreated);
    DSMap_AddReal(map, "time_updated", d.timeUpdated);
    DSMap_AddReal(map, "time_added_to_user_list", d.timeAddedToUserList);
    DSMap_AddReal(map, "visibility", d.visibility);
    // The library's flag bytes are turned into exactly 0 or 1.
    DSMap_AddReal(map, "banned", d.banned ? 1 : 0);
    DSMap_AddReal(map, "accepted_for_use", d.acceptedForUse ? 1 : 0);
    DSMap_AddReal(map, "tags_truncated", d.tagsTruncated ? 1 : 0);
    DSMap_AddString(map, "tags", Field(d.tags, sizeof d.tags).c_str());
    DSMap_AddInt64(map, "handle_file", static_cast<int64_t>(d.file));
    DSMap_AddInt64(map, "handle_preview_file", static_cast<int64_t>(d.previewFile));
    DSMap_AddString(map, "filename", Field(d.fileName, sizeof d.fileName).c_str());
    DSMap_AddReal(map, "file_size", d.fileSize);
    DSMap_AddReal(map, "preview_file_size", d.previewFileSize);
    DSMap_AddString(map, "url", Field(d.url, sizeof d.url).c_str());
    DSMap_AddReal(map, "votes_up", d.votesUp);
    DSMap_AddReal(map, "votes_down", d.votesDown);
    DSMap_AddReal(map, "score", static_cast<double>(d.score));
    DSMap_AddReal(map, "num_children", d.numChildren);
    // Takes the low 32 bits of the owner's id and reads them as signed, so 0x80000001 is reported
    // as -2147483647.
    DSMap_AddReal(map, "account_id_owner", static_cast<int32_t>(static_cast<uint32_t>(d.owner)));
}

// A request answered by one event: the map starts with the request id and
// the event type, and the handler adds the answer's keys.
template <class T, class Fill>
int32_t Request(int32_t callbackId, steam::SteamAPICall call, const char* type, Fill fill) {
    // The id is both returned to the caller and put in the event, which is how the game matches an
    // answer to its request.
    const int32_t id = Steam_TakeRequestId();
    // The handler runs after this function has returned, so it captures by value. For type that
    // copies only the pointer, so callers must pass text that lives on, such as a literal.
    Steam_NewRequest<T>(callbackId, call, [id, type, fill](SteamCallResult<T>&, const T& r, bool io) {
        const int map = DSMap_Create();
        DSMap_AddReal(map, "id", id);
        DSMap_AddString(map, "event_type", type);
        fill(map, r, io);
        Steam_PostEvent(map);
    });
    return id;
}

// After an I/O failure the record's result cannot be relied on, so 0 is reported, which is
// distinct from the success code 1.
int ResultOf(int32_t result, bool io) { return io ? 0 : result; }

}  // namespace

void Steam_UGC_Init() {
    // The listeners are made before the interface check, so they exist even when init stops early
    // below.
    g_Callbacks = std::make_unique<UGCCallbacks>();
    if (Steam_IsUserLoggedOn())
        DebugConsole().Output("Logged in steam user id %ld\n", static_cast<long>(Steam_GetUserAccountId()));
    if (Ugc() == nullptr) {
        DebugConsole().Output("SteamUGC is NULL, stopping init\n");
        return;
    }
    const uint32_t n = Steam_Call(SteamUgcLib().ISteamUGC_GetNumSubscribedItems, Ugc(), uint32_t{0});
    DebugConsole().Output("Found %d subscribed items\n", static_cast<int>(n));
    if (n == 0) return;
    std::vector<steam::PublishedFileId> ids(n);
    // The count and the list come from two separate calls; taking the smaller number keeps the
    // loop inside the vector.
    const uint32_t got =
        std::min(n, Steam_Call(SteamUgcLib().ISteamUGC_GetSubscribedItems, Ugc(), uint32_t{0}, ids.data(), n));
    // Items installed in an earlier session send no new install notice, so their folders are
    // allowed here.
    for (uint32_t i = 0; i < got; ++i) UGC_WhitelistItem(ids[i]);
}

void Steam_UGC_Shutdown() { g_Callbacks.reset(); }

// Looks up where an item is installed and allows that folder. The state is fetched as well because
// only it tells whether the path is a legacy one.
void UGC_WhitelistItem(uint64_t id) {
    const uint32_t state = Steam_Call(SteamUgcLib().ISteamUGC_GetItemState, Ugc(), uint32_t{0}, id);
    uint64_t size = 0;
    uint32_t stamp = 0;
    char folder[1024] = {};
    // An item with no install information is skipped quietly. If it is installed later, the
    // install notice brings it back here.
    if (!Steam_Call(SteamUgcLib().ISteamUGC_GetItemInstallInfo, Ugc(), false, id, &size, folder,
                    uint32_t{sizeof folder}, &stamp))
        return;
    // Makes sure the text ends inside the buffer whatever the library wrote.
    folder[sizeof folder - 1] = '\0';
    Whitelist(folder, state);
}

// Returns the request id at once; the new item's id arrives in the "ugc_create_item" event.
int32_t UGC_CreateItem(uint32_t appId, int32_t fileType) {
    return Request<steam::CreateItemResult>(
        steam::kCreateItemResult,
        Steam_Call(SteamUgcLib().ISteamUGC_CreateItem, Ugc(), steam::SteamAPICall{0}, appId, fileType),
        "ugc_create_item", [](int map, const steam::CreateItemResult& r, bool io) {
            // The other keys are added whatever the outcome, so the event's reader has to check
            // "result" before using them.
            DSMap_AddReal(map, "result", ResultOf(r.result, io));
            DSMap_AddReal(map, "legal_agreement_required", r.userNeedsToAcceptAgreement ? 1 : 0);
            DSMap_AddInt64(map, "published_file_id", static_cast<int64_t>(r.publishedFileId));
        });
}

// Sends the changes collected on an update handle from UGC_StartItemUpdate, so the UGC_SetItem
// calls must come before it.
int32_t UGC_SubmitItemUpdate(uint64_t update, const char* note) {
    return Request<steam::SubmitItemUpdateResult>(
        steam::kSubmitItemUpdateResult,
        Steam_Call(SteamUgcLib().ISteamUGC_SubmitItemUpdate, Ugc(), steam::SteamAPICall{0}, update, note),
        "ugc_update_item", [](int map, const steam::SubmitItemUpdateResult& r, bool io) {
            DSMap_AddReal(map, "result", ResultOf(r.result, io));
            DSMap_AddReal(map, "legal_agreement_required", r.userNeedsToAcceptAgreement ? 1 : 0);
        });
}

// Sends a query made by one of the UGC_CreateQuery functions. The answer handler releases the
// handle, so each query can be sent only once and the handle is dead once the event is posted.
int32_t UGC_SendQuery(uint64_t query) {
    return Request<steam::UGCQueryCompleted>(
        steam::kUGCQueryCompleted,
        Steam_Call(SteamUgcLib().ISteamUGC_SendQueryUGCRequest, Ugc(), steam::SteamAPICall{0}, query), "ugc_query",
        [query](int map, const steam::UGCQueryCompleted& r, bool io) {
            const int result = ResultOf(r.result, io);
            DSMap_AddReal(map, "result", result);
            DSMap_AddReal(map, "num_results", r.numResultsReturned);
            DSMap_AddReal(map, "total_matching", r.totalMatchingResults);
            DSMap_AddInt64(map, "ugc_query_handle", static_cast<int64_t>(r.handle));
            DSMap_AddReal(map, "cached_data", r.cachedData ? 1 : 0);
            // "results_list" exists only for a successful answer with at least one item, so a
            // reader must test for the key.
            if (result == 1 && r.numResultsReturned > 0) {
                const int list = DSList_Create();
                DSMap_AddList(map, "results_list", list);
                for (uint32_t i = 0; i < r.numResultsReturned; ++i) {
                    // The record takes nearly 10 KB, so it is allocated on the heap. A fresh one
                    // per item also keeps fields of the previous item from showing through.
                    auto details = std::make_unique<steam::UGCDetails>();
                    // An item that cannot be fetched is left out, so the list can be shorter than
                    // "num_results".
                    if (!Steam_Call(SteamUgcLib().ISteamUGC_GetQueryUGCResult, Ugc(), false, r.handle, i,
                                    details.get()))
                        continue;
                    const int item = DSMap_Create();
                    FillDetailsMap(item, *details);
                    DSList_AddMap(list, item);
                }
            }
            // The handle is released whatever the answer, also the one the
            // request was made with when the answer names none.
            Steam_Call(SteamUgcLib().ISteamUGC_ReleaseQueryUGCRequest, Ugc(), false, r.handle ? r.handle : query);
        });
}

int32_t UGC_RequestItemDetails(uint64_t id, uint32_t maxAge) {
    return Request<steam::UGCRequestDetailsResult>(
        steam::kUGCRequestDetailsResult,
        Steam_Call(SteamUgcLib().ISteamUGC_RequestUGCDetails, Ugc(), steam::SteamAPICall{0}, id, maxAge),
        "ugc_item_details", [](int map, const steam::UGCRequestDetailsResult& r, bool io) {
            // The answer has no result of its own, so the one inside the details record is used.
            const int result = ResultOf(r.details.result, io);
            DSMap_AddReal(map, "result", result);
            DSMap_AddReal(map, "cached_data", r.cachedData ? 1 : 0);
            // On success this adds "result" a second time, with the same value; on failure the map
            // holds no item keys.
            if (result == 1) FillDetailsMap(map, r.details);
        });
}

// The answer to this call is the "ugc_subscribe_item" event with the request id. The
// "ugc_item_subscribed" event comes from the separate notice and has no request id.
int32_t UGC_SubscribeItem(uint64_t id) {
    return Request<steam::SubscribePublishedFileResult>(
        steam::kRemoteStorageSubscribeResult,
        Steam_Call(SteamUgcLib().ISteamUGC_SubscribeItem, Ugc(), steam::SteamAPICall{0}, id), "ugc_subscribe_item",
        [](int map, const steam::SubscribePublishedFileResult& r, bool io) {
            DSMap_AddReal(map, "result", ResultOf(r.result, io));
            DSMap_AddInt64(map, "published_file_id", static_cast<int64_t>(r.publishedFileId));
        });
}

// Mirrors UGC_SubscribeItem. Nothing here takes the item's folder off the allowed list.
int32_t UGC_UnsubscribeItem(uint64_t id) {
    return Request<steam::UnsubscribePublishedFileResult>(
        steam::kRemoteStorageUnsubscribeResult,
        Steam_Call(SteamUgcLib().ISteamUGC_UnsubscribeItem, Ugc(), steam::SteamAPICall{0}, id), "ugc_unsubscribe_item",
        [](int map, const steam::UnsubscribePublishedFileResult& r, bool io) {
            DSMap_AddReal(map, "result", ResultOf(r.result, io));
            DSMap_AddInt64(map, "published_file_id", static_cast<int64_t>(r.publishedFileId));
        });
}

// Downloads a shared file to a path below the save prefix. The file handle is the kind reported as
// "handle_file" and "handle_preview_file" in item details.
int32_t UGC_Download(uint64_t file, const char* destination) {
    // A copy is needed because the event is posted long after the caller's pointer was passed in.
    // It holds the name as the game gave it, without the save prefix, up to 1023 characters.
    const std::string dest(destination, strnlen(destination, kDestinationMax));
    std::string target = GetSavePrePend() + destination;
    // The full path is limited to 2047 characters, and a longer one is cut at its end.
    if (target.size() > 2047) target.resize(2047);
    const steam::SteamAPICall call =
        Steam_Call(SteamUgcLib().ISteamRemoteStorage_UGCDownloadToLocation, Steam_Interfaces().remoteStorage,
                   steam::SteamAPICall{0}, file, target.c_str(), uint32_t{0});
    return Request<steam::DownloadUGCResult>(steam::kRemoteStorageDownloadUGCResult, call, "ugc_download",
                                             [dest](int map, const steam::DownloadUGCResult& r, bool io) {
                                                 DSMap_AddReal(map, "result", ResultOf(r.result, io));
                                                 // This is the name stored with the shared file,
                                                 // while "dest_filename" repeats the name the caller
                                                 // asked for.
                                                 DSMap_AddString(map, "original_filename",
                                                                 Field(r.fileName, sizeof r.fileName).c_str());
                                                 DSMap_AddString(map, "dest_filename", dest.c_str());
                                                 DSMap_AddInt64(map, "ugc_handle", static_cast<int64_t>(r.file));
                                             });
}

// Short form for the signed-in user's own lists in this game: it fills in the account, a creator
// app of 0 and this game as the consumer app.
uint64_t UGC_CreateQueryUser(int32_t listType, int32_t matching, int32_t sort, uint32_t page) {
    return UGC_CreateQueryUserEx(listType, matching, sort, page, Steam_GetUserAccountId(), 0, Steam_GetAppId());
}

uint64_t UGC_CreateQueryUserEx(int32_t listType, int32_t matching, int32_t sort, uint32_t page, uint32_t account,
                               uint32_t creator, uint32_t consumer) {
    // The library wants the account first and the page last, unlike the parameter order here. All
    // are plain integers, so the compiler would not notice a swap.
    return Steam_Call(SteamUgcLib().ISteamUGC_CreateQueryUserUGCRequest, Ugc(), steam::UGCQueryHandle{0}, account,
                      listType, matching, sort, creator, consumer, page);
}

// Like UGC_CreateQueryUser but not tied to an account; it also uses a creator app of 0 and this
// game as the consumer.
uint64_t UGC_CreateQueryAll(int32_t queryType, int32_t matching, uint32_t page) {
    return UGC_CreateQueryAllEx(queryType, matching, page, 0, Steam_GetAppId());
}

uint64_t UGC_CreateQueryAllEx(int32_t queryType, int32_t matching, uint32_t page, uint32_t creator, uint32_t consumer) {
    return Steam_Call(SteamUgcLib().ISteamUGC_CreateQueryAllUGCRequest, Ugc(), steam::UGCQueryHandle{0}, queryType,
                      matching, creator, consumer, page);
}

// Returns the handle that the UGC_SetItem functions, UGC_GetItemUpdateProgress and
// UGC_SubmitItemUpdate take.
uint64_t UGC_StartItemUpdate(uint32_t appId, uint64_t id) {
    return Steam_Call(SteamUgcLib().ISteamUGC_StartItemUpdate, Ugc(), steam::UGCUpdateHandle{0}, appId, id);
}

int UGC_SetItemTags(uint64_t update, const std::vector<std::string>& tags) {
    // Holds pointers into the caller's strings, which stay valid for the length of the call. The
    // tags "map" and "coop" give an array with a count of 2.
    std::vector<const char*> texts;
    for (const std::string& t : tags) texts.push_back(t.c_str());
    const steam::ParamStringArray array{texts.data(), static_cast<int32_t>(texts.size())};
    return Steam_Call(SteamUgcLib().ISteamUGC_SetItemTags, Ugc(), false, update, &array) ? 1 : 0;
}

// Tries the save area first and the game's bundle second, so a folder in the save area hides a
// bundled one of the same name.
int UGC_SetItemContent(uint64_t update, const char* folder) {
    std::string path = LoadSave_ResolveSavePath(folder);
    if (path.empty() || !Directory_Exists(path)) path = LoadSave_ResolveBundlePath(folder);
    // Checked again because the bundle path may be missing too; only then is the call given up,
    // with 0.
    if (path.empty() || !Directory_Exists(path)) {
        DebugConsole().Output("ERROR:failed to find content directory %s\n", folder);
        return 0;
    }
    DebugConsole().Output("Found content directory: %s\n", path.c_str());
    const int ok = Steam_Call(SteamUgcLib().ISteamUGC_SetItemContent, Ugc(), false, update, path.c_str()) ? 1 : 0;
    DebugConsole().Output("SetItemContent result=%d\n", ok);
    return ok;
}

// Finds the image through Steam_FindLocalFile, the same lookup that Steam_FileWriteFile uses. A
// file that is not found returns 0 and leaves the update unchanged.
int UGC_SetItemPreview(uint64_t update, const char* file) {
    const std::string path = Steam_FindLocalFile(file);
    if (path.empty()) {
        DebugConsole().Output("ERROR:failed to find preview file %s\n", file);
        return 0;
    }
    DebugConsole().Output("found preview file: %s\n", path.c_str());
    const int ok = Steam_Call(SteamUgcLib().ISteamUGC_SetItemPreview, Ugc(), false, update, path.c_str()) ? 1 : 0;
    DebugConsole().Output("SetItemPreview result=%d\n", ok);
    return ok;
}

// Returns 1 whatever the status; the real answer is in the map. A negative mapId means there is no
// map to fill.
int UGC_GetItemUpdateProgress(uint64_t update, int32_t mapId) {
    uint64_t processed = 0, total = 0;
    const int32_t status =
        Steam_Call(SteamUgcLib().ISteamUGC_GetItemUpdateProgress, Ugc(), int32_t{0}, update, &processed, &total);
    if (mapId >= 0) {
        // Indexed by the status code, so the order matters: status 3 gives "UploadingContent".
        static constexpr const char* kNames[] = {"Invalid",          "PreparingConfig",      "PreparingContent",
                                                 "UploadingContent", "UploadingPreviewFile", "CommittingChanges"};
        DSMap_Clear(mapId);
        DSMap_AddReal(mapId, "status_code", status);
        // The range test keeps an unlisted status from reading past the table; it is reported as
        // "unknown" beside its raw code.
        DSMap_AddString(mapId, "status_string", status >= 0 && status <= 5 ? kNames[status] : "unknown");
        DSMap_AddReal(mapId, "bytes_processed", static_cast<double>(processed));
        DSMap_AddReal(mapId, "bytes_total", static_cast<double>(total));
    }
    return 1;
}

uint32_t UGC_NumSubscribedItems() {
    return Steam_Call(SteamUgcLib().ISteamUGC_GetNumSubscribedItems, Ugc(), uint32_t{0});
}

// Fills the game's list with item ids and returns how many were added. A negative listId returns 0
// even when there are subscriptions.
int32_t UGC_GetSubscribedItems(int32_t listId) {
    const uint32_t n = UGC_NumSubscribedItems();
    if (listId < 0) return 0;
    // Cleared before the count is tested, so with no subscriptions the list ends up empty instead
    // of keeping old ids.
    DSList_Clear(listId);
    if (n == 0) return 0;
    std::vector<steam::PublishedFileId> ids(n);
    const uint32_t got =
        std::min(n, Steam_Call(SteamUgcLib().ISteamUGC_GetSubscribedItems, Ugc(), uint32_t{0}, ids.data(), n));
    for (uint32_t i = 0; i < got; ++i) DSList_AddInt64(listId, static_cast<int64_t>(ids[i]));
    return static_cast<int32_t>(got);
}

// Besides reporting, this allows the item's folder, as the install notice does, and it does so
// even when no map was passed.
int UGC_GetItemInstallInfo(uint64_t id, int32_t mapId) {
    const uint32_t state = Steam_Call(SteamUgcLib().ISteamUGC_GetItemState, Ugc(), uint32_t{0}, id);
    uint64_t size = 0;
    uint32_t stamp = 0;
    char folder[512] = {};
    const bool ok = Steam_Call(SteamUgcLib().ISteamUGC_GetItemInstallInfo, Ugc(), false, id, &size, folder,
                               uint32_t{sizeof folder}, &stamp);
    folder[sizeof folder - 1] = '\0';
    if (mapId >= 0) {
        // The map is emptied even on failure, so keys of an earlier item cannot be taken for this
        // one's.
        DSMap_Clear(mapId);
        if (ok) {
            DSMap_AddReal(mapId, "size_on_disk", static_cast<double>(size));
            DSMap_AddReal(mapId, "legacy_item", (state & kStateLegacy) ? 1 : 0);
            DSMap_AddString(mapId, "folder", folder);
        }
    }
    if (ok) Whitelist(folder, state);
    return ok ? 1 : 0;
}

// Combines the download counters with the state bits. Everything hangs on the counters' call: if
// it fails, the map stays empty and the state is not reported either.
int UGC_GetItemUpdateInfo(uint64_t id, int32_t mapId) {
    uint64_t downloaded = 0, total = 0;
    const bool ok = Steam_Call(SteamUgcLib().ISteamUGC_GetItemDownloadInfo, Ugc(), false, id, &downloaded, &total);
    const uint32_t state = Steam_Call(SteamUgcLib().ISteamUGC_GetItemState, Ugc(), uint32_t{0}, id);
    if (mapId >= 0) {
        DSMap_Clear(mapId);
        if (ok) {
            // Each flag is one bit of the state, and several can be set together: 12 is 8 + 4, so
            // "needs_update" and "is_installed" are 1 and the other flags 0.
            DSMap_AddReal(mapId, "needs_update", (state & 8) ? 1 : 0);
            DSMap_AddReal(mapId, "is_downloading", (state & 16) ? 1 : 0);
            DSMap_AddReal(mapId, "bytes_downloaded", static_cast<double>(downloaded));
            DSMap_AddReal(mapId, "bytes_total", static_cast<double>(total));
            DSMap_AddReal(mapId, "is_legacy", (state & kStateLegacy) ? 1 : 0);
            DSMap_AddReal(mapId, "is_download_pending", (state & 32) ? 1 : 0);
            DSMap_AddReal(mapId, "is_installed", (state & 4) ? 1 : 0);
        }
    }
    return ok ? 1 : 0;
}
