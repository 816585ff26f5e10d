// What the engine and the Steam client library exchange: the handle types,
// the callback objects the library calls back into, and the notice and
// answer records the engine reads. Only the fields the engine uses are
// declared; the records follow the order in which the library fills them.
#pragma once

#include <cstdint>

namespace steam {

using HSteamUser = int32_t;
using HSteamPipe = int32_t;
using SteamAPICall = uint64_t;
using SteamId = uint64_t;
using LeaderboardHandle = uint64_t;
using LeaderboardEntriesHandle = uint64_t;
using UGCHandle = uint64_t;
using PublishedFileId = uint64_t;
using UGCQueryHandle = uint64_t;
using UGCUpdateHandle = uint64_t;
using ScreenshotHandle = uint32_t;
using AppId = uint32_t;

// Callback ids of the notices and answers the engine receives.
enum CallbackId : int32_t {
    // The ids must equal those the library sends. The hundreds group them by area: 11xx for user
    // statistics, 13xx for remote storage and 34xx for workshop items.
    kGameOverlayActivated = 331,
    kUserStatsReceived = 1101,
    kUserStatsStored = 1102,
    kUserAchievementStored = 1103,
    kLeaderboardFindResult = 1104,
    kLeaderboardScoresDownloaded = 1105,
    kLeaderboardScoreUploaded = 1106,
    kRemoteStorageFileShareResult = 1307,
    kRemoteStoragePublishFileResult = 1309,
    // Subscribing through the UGC interface is also answered under this remote storage id, and
    // unsubscribing under 1315.
    kRemoteStorageSubscribeResult = 1313,
    kRemoteStorageUnsubscribeResult = 1315,
    kRemoteStorageDownloadUGCResult = 1317,
    kPublishedFileSubscribed = 1321,
    kPublishedFileUnsubscribed = 1322,
    kScreenshotRequested = 2302,
    kUGCQueryCompleted = 3401,
    kUGCRequestDetailsResult = 3402,
    kCreateItemResult = 3403,
    kSubmitItemUpdateResult = 3404,
    kItemInstalled = 3405,
};

// The object the library calls during its callback run: a broadcast notice
// arrives through the first Run, the answer to one call through the second.
class CallbackBase {
  public:
    CallbackBase() = default;
    // The library keeps the address of a registered object, so a copy would carry the flags and id
    // without being known to it.
    CallbackBase(const CallbackBase&) = delete;
    CallbackBase& operator=(const CallbackBase&) = delete;
    // The library calls through the virtual table, so the order and signatures of these three
    // functions are part of the binary interface. Adding or moving a virtual function breaks it.
    virtual void Run(void* param) = 0;
    virtual void Run(void* param, bool ioFailure, SteamAPICall call) = 0;
    virtual int GetCallbackSizeBytes() = 0;

    // Bit in callbackFlags that marks an object as registered with the library.
    static constexpr uint8_t kRegistered = 0x01;
    uint8_t callbackFlags = 0;
    int32_t callbackId = 0;

  protected:
    // Protected and not virtual: nobody can delete through the base, and the destructor takes no
    // slot in the virtual table.
    ~CallbackBase() = default;
};

// Records of the notices and answers.
struct GameOverlayActivated {
    uint8_t active;
};
struct UserStatsReceived {
    uint64_t gameId;
    int32_t result;
    SteamId user;
};
struct UserStatsStored {
    uint64_t gameId;
    int32_t result;
};
struct UserAchievementStored {
    uint64_t gameId;
};
struct LeaderboardFindResult {
    LeaderboardHandle leaderboard;
    uint8_t found;
};
struct LeaderboardScoresDownloaded {
    LeaderboardHandle leaderboard;
    LeaderboardEntriesHandle entries;
    int32_t entryCount;
};
struct LeaderboardScoreUploaded {
    uint8_t success;
    LeaderboardHandle leaderboard;
    int32_t score;
    uint8_t scoreChanged;
    int32_t globalRankNew;
    int32_t globalRankPrevious;
};
struct LeaderboardEntry {
    SteamId user;
    int32_t globalRank;
    int32_t score;
    int32_t details;
    UGCHandle ugc;
};
struct RemoteStorageFileShareResult {
    int32_t result;
    UGCHandle file;
};
struct RemoteStoragePublishFileResult {
    int32_t result;
    PublishedFileId publishedFileId;
    uint8_t userNeedsToAcceptAgreement;
};
struct ScreenshotRequested {
    uint8_t unused;
};
// The app id lets a handler ignore notices meant for another game.
struct PublishedFileSubscribed {
    PublishedFileId publishedFileId;
    AppId appId;
};
struct PublishedFileUnsubscribed {
    PublishedFileId publishedFileId;
    AppId appId;
};
// Here the app id comes first, the reverse of the two records above. The order is the library's
// and must not be evened out.
struct ItemInstalled {
    AppId appId;
    PublishedFileId publishedFileId;
};
struct CreateItemResult {
    int32_t result;
    PublishedFileId publishedFileId;
    uint8_t userNeedsToAcceptAgreement;
};
struct SubmitItemUpdateResult {
    int32_t result;
    uint8_t userNeedsToAcceptAgreement;
};
struct SubscribePublishedFileResult {
    int32_t result;
    PublishedFileId publishedFileId;
};
struct UnsubscribePublishedFileResult {
    int32_t result;
    PublishedFileId publishedFileId;
};
// The answer names the file as its owner stored it, not the place it was downloaded to.
struct DownloadUGCResult {
    int32_t result;
    UGCHandle file;
    AppId appId;
    int32_t sizeInBytes;
    char fileName[260];
    SteamId owner;
};
// The text fields alone take 129 + 8000 + 1025 + 260 + 256 = 9670 bytes, so this record is better
// kept off the stack.
struct UGCDetails {
    PublishedFileId publishedFileId;
    int32_t result;
    int32_t fileType;
    AppId creatorAppId;
    AppId consumerAppId;
    char title[129];
    char description[8000];
    // The low 32 bits are the owner's account id, which FillDetailsMap also reports on its own.
    SteamId owner;
    uint32_t timeCreated;
    uint32_t timeUpdated;
    uint32_t timeAddedToUserList;
    int32_t visibility;
    uint8_t banned;
    uint8_t acceptedForUse;
    uint8_t tagsTruncated;
    char tags[1025];
    UGCHandle file;
    UGCHandle previewFile;
    char fileName[260];
    int32_t fileSize;
    int32_t previewFileSize;
    char url[256];
    uint32_t votesUp;
    uint32_t votesDown;
    float score;
    uint32_t numChildren;
};
// Describes one page of a query: numResultsReturned counts the items that can be fetched through
// the handle, while totalMatchingResults counts matches over all pages.
struct UGCQueryCompleted {
    UGCQueryHandle handle;
    int32_t result;
    uint32_t numResultsReturned;
    uint32_t totalMatchingResults;
    uint8_t cachedData;
};
// Has no result field of its own; success is read from details.result.
struct UGCRequestDetailsResult {
    UGCDetails details;
    uint8_t cachedData;
};
// Borrows its strings: the array and every text in it must outlive the call that receives it.
struct ParamStringArray {
    const char** strings;
    int32_t count;
};

using WarningHook = void (*)(int severity, const char* text);

}  // namespace steam
