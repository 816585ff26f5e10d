// Steam cloud files, and publishing a stored file to the workshop: the file
// (and its preview) are shared first, and the publish call follows once
// every share has succeeded.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "net/steam/steam_internal.h"
#include "platform/console.h"
#include "platform/save_area.h"

namespace {

// Largest cloud file the engine reads back in one piece.
constexpr int32_t kMaxCloudFileRead = 100 * 1024 * 1024;

// Holds the one publish that can be under way. The workshop call is made from a later callback,
// when the caller's string pointers may be gone, so the state keeps its own copies of the texts.
struct PublishState {
    // Set once the shares are about to start, and cleared by a failed round of shares or by the
    // publish answer. A second publish is refused while it is true.
    bool inProgress = false;
    // Latched by any failed share and read only after the last answer, so a late answer cannot be
    // counted towards the next publish.
    bool shareError = false;
    int pendingShares = 0;
    std::string file, preview, title, description;
    // Made once in Steam_RemoteStorage_Init and reused: each publish points it at a new call with
    // Set.
    std::unique_ptr<SteamCallResult<steam::RemoteStoragePublishFileResult>> holder;
};
// Null before init and after shutdown. The share requests are not held in this state, so their
// handler must test the pointer before using it.
std::unique_ptr<PublishState> g_Publish;

SteamLibrary& SteamStorageLib() { return Steam_Lib(); }
void* Storage() { return Steam_Interfaces().remoteStorage; }

bool RemoteExists(const char* name) {
    return Steam_Call(SteamStorageLib().ISteamRemoteStorage_FileExists, Storage(), false, name);
}

// Only starts the upload. The returned handle identifies the answer that comes later, so it has to
// be passed on to a request object.
steam::SteamAPICall Share(const char* name) {
    return Steam_Call(SteamStorageLib().ISteamRemoteStorage_FileShare, Storage(), steam::SteamAPICall{0}, name);
}

// Forgets the file first, so the new contents are uploaded whole, and marks
// the written file for every platform.
int WriteRemote(const char* name, const void* data, int32_t size) {
    Steam_Call(SteamStorageLib().ISteamRemoteStorage_FileForget, Storage(), false, name);
    // Only the write decides the result. A failed write leaves before the platforms are set, and
    // the results of the other two calls are ignored.
    if (!Steam_Call(SteamStorageLib().ISteamRemoteStorage_FileWrite, Storage(), false, name, data, size)) return 0;
    Steam_Call(SteamStorageLib().ISteamRemoteStorage_SetSyncPlatforms, Storage(), false, name, -1);
    return 1;
}

// Last step of a publish. Result 1 is Steam's OK code, but it counts only when the call itself
// came through without an I/O failure.
void OnWorkshopPublished(const steam::RemoteStoragePublishFileResult& r, bool ioFailure) {
    if (r.result == 1 && !ioFailure)
        DebugConsole().Output("workshop publish success\n");
    else
        DebugConsole().Output("Error publishing to workshop - error code %d\n", r.result);
    // Cleared on success and on error alike, otherwise no further publish could start.
    if (g_Publish) g_Publish->inProgress = false;
}

// Runs once for each share of a publish, and the last answer decides whether the publish call is
// made. It does not know which file an answer belongs to; only the count and the error flag
// matter.
void OnPublishFileShared(const steam::RemoteStorageFileShareResult& r, bool ioFailure) {
    PublishState* p = g_Publish.get();
    if (p == nullptr) return;
    if (ioFailure) {
        DebugConsole().Output("File share failed: IO Failure\n");
        p->shareError = true;
    } else if (r.result == 1) {
        DebugConsole().Output("File share success\n");
    } else {
        DebugConsole().Output("File share failed with error: %d\n", r.result);
        p->shareError = true;
    }
    // With a preview the count goes from 2 to 1 on the first answer, which returns here, and to 0
    // on the second, which goes on. Without a preview the single answer takes it from 1 to 0.
    // Failed shares are counted down too, so the round ends either way.
    if (--p->pendingShares > 0) return;
    // One failed share drops the whole publish. Clearing the flag lets the caller try again.
    if (p->shareError) {
        p->inProgress = false;
        return;
    }
    const steam::SteamAPICall call =
        Steam_Call(SteamStorageLib().ISteamRemoteStorage_PublishWorkshopFile, Storage(), steam::SteamAPICall{0},
                   p->file.c_str(), p->preview.c_str(), Steam_GetAppId(), p->title.c_str(), p->description.c_str(), 0,
                   static_cast<const steam::ParamStringArray*>(nullptr), 0);
    // From here the answer reaches OnWorkshopPublished, and inProgress stays true until it does.
    p->holder->Set(call);
}

// Starts one share whose answer goes to OnPublishFileShared. The caller must have set
// pendingShares to cover it.
void SharePublishFile(const char* name) {
    Steam_NewRequest<steam::RemoteStorageFileShareResult>(
        steam::kRemoteStorageFileShareResult, Share(name),
        [](SteamCallResult<steam::RemoteStorageFileShareResult>&, const steam::RemoteStorageFileShareResult& r,
           bool io) { OnPublishFileShared(r, io); });
}

}  // namespace

void Steam_RemoteStorage_Init() {
    g_Publish = std::make_unique<PublishState>();
    // The holder is bound to its handler here but waits for no call until OnPublishFileShared sets
    // one.
    g_Publish->holder = std::make_unique<SteamCallResult<steam::RemoteStoragePublishFileResult>>(
        steam::kRemoteStoragePublishFileResult,
        [](SteamCallResult<steam::RemoteStoragePublishFileResult>&, const steam::RemoteStoragePublishFileResult& r,
           bool io) { OnWorkshopPublished(r, io); });
}

// Drops the holder along with the state. Later share answers then return early, and
// Steam_PublishWorkshopFile returns 0.
void Steam_RemoteStorage_Shutdown() { g_Publish.reset(); }

// Writes text, so data must end in a zero byte.
int Steam_FileWrite(const char* name, const char* data, int32_t size) {
    // The text and its ending zero are all there is to write.
    const int32_t length = static_cast<int32_t>(std::min<size_t>(std::strlen(data) + 1, INT32_MAX));
    // Keeps size between 0 and the text with its ending zero. For "hello" the length is 6: a size
    // of 100 writes 6 bytes, 3 writes 3, and -1 writes none.
    return WriteRemote(name, data, std::clamp(size, 0, length));
}

// Copies a local file to the cloud byte for byte; unlike Steam_FileWrite it neither stops at a
// zero byte nor adds one.
int Steam_FileWriteFile(const char* remoteName, const char* localName) {
    const std::string path = Steam_FindLocalFile(localName);
    if (path.empty()) {
        DebugConsole().Output("Failed to find local file %s\n", localName);
        return 0;
    }
    std::optional<FileBytes> bytes = LoadSave_ReadFile(path);
    // The size must fit the int32_t that the write call takes, so larger files are refused instead
    // of being cut by the cast.
    if (!bytes || bytes->size() > static_cast<size_t>(INT32_MAX - 1)) {
        DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return 0;
    }
    return WriteRemote(remoteName, bytes->data(), static_cast<int32_t>(bytes->size()));
}

// Returns an empty string for every failure and also for an empty file; Steam_FileExists and
// Steam_FileSize tell these cases apart.
std::string Steam_FileRead(const char* name) {
    if (!RemoteExists(name)) {
        DebugConsole().Output("File read failed: file does not exist\n");
        return {};
    }
    const int32_t size = Steam_Call(SteamStorageLib().ISteamRemoteStorage_GetFileSize, Storage(), int32_t{0}, name);
    if (size <= 0 || size > kMaxCloudFileRead) return {};
    // The extra zero byte ends the text even when the file has none, which the string constructor
    // below relies on.
    std::vector<char> buffer(static_cast<size_t>(size) + 1, 0);
    const int32_t got = Steam_Call(SteamStorageLib().ISteamRemoteStorage_FileRead, Storage(), int32_t{0}, name,
                                   static_cast<void*>(buffer.data()), size);
    // A short read is dropped whole, so callers never get part of a file.
    if (got != size) return {};
    // A zero byte inside the file ends the text there.
    return std::string(buffer.data());
}

int Steam_FileDelete(const char* name) {
    return Steam_Call(SteamStorageLib().ISteamRemoteStorage_FileDelete, Storage(), false, name) ? 1 : 0;
}
int Steam_FileExists(const char* name) { return RemoteExists(name) ? 1 : 0; }
int Steam_FilePersisted(const char* name) {
    return Steam_Call(SteamStorageLib().ISteamRemoteStorage_FilePersisted, Storage(), false, name) ? 1 : 0;
}
int32_t Steam_FileSize(const char* name) {
    return Steam_Call(SteamStorageLib().ISteamRemoteStorage_GetFileSize, Storage(), int32_t{0}, name);
}

// Counts Steam leaves unset when it cannot answer read as 0.
double Steam_GetQuotaTotal() {
    // One call fills both numbers; this function returns the first and Steam_GetQuotaFree the
    // second.
    uint64_t total = 0, available = 0;
    if (!Steam_Call(SteamStorageLib().ISteamRemoteStorage_GetQuota, Storage(), false, &total, &available)) return 0;
    return static_cast<double>(total);
}
double Steam_GetQuotaFree() {
    uint64_t total = 0, available = 0;
    if (!Steam_Call(SteamStorageLib().ISteamRemoteStorage_GetQuota, Storage(), false, &total, &available)) return 0;
    return static_cast<double>(available);
}

int Steam_IsCloudEnabledForAccount() {
    return Steam_Call(SteamStorageLib().ISteamRemoteStorage_IsCloudEnabledForAccount, Storage(), false) ? 1 : 0;
}
int Steam_IsCloudEnabledForApp() {
    return Steam_Call(SteamStorageLib().ISteamRemoteStorage_IsCloudEnabledForApp, Storage(), false) ? 1 : 0;
}

// Returning 1 means that the upload was started. Its outcome goes only to the console, and
// g_Publish is not touched, so a share can run beside a publish.
int Steam_FileShare(const char* name) {
    if (!Steam_IsUserLoggedOn()) {
        DebugConsole().Output("File share failed: must be logged on\n");
        return 0;
    }
    if (!RemoteExists(name)) {
        DebugConsole().Output("File share failed: \"%s\" does not exist, must write first\n", name);
        return 0;
    }
    DebugConsole().Output("Uploading %s to cloud...\n", name);
    Steam_NewRequest<steam::RemoteStorageFileShareResult>(
        steam::kRemoteStorageFileShareResult, Share(name),
        [](SteamCallResult<steam::RemoteStorageFileShareResult>&, const steam::RemoteStorageFileShareResult& r,
           bool io) {
            if (io)
                DebugConsole().Output("File share failed : IO Failure\n");
            else if (r.result != 1)
                DebugConsole().Output("File share failed with error: %d\n", r.result);
            else
                DebugConsole().Output("File share success\n");
        });
    return 1;
}

// All checks come before the state is changed, so a refused call leaves it as it was. Returning 1
// means that the shares were started, not that the item is published.
int Steam_PublishWorkshopFile(const char* file, const char* preview, const char* title, const char* description) {
    PublishState* p = g_Publish.get();
    if (p == nullptr) return 0;
    if (p->inProgress) {
        DebugConsole().Output("Workshop publish already in progress...\n");
        return 0;
    }
    if (!RemoteExists(file)) {
        DebugConsole().Output("Write file \"%s\" to remote storage first\n", file);
        return 0;
    }
    // An empty preview name means no preview; the pointer itself must not be null.
    const bool withPreview = preview[0] != '\0';
    if (withPreview && !RemoteExists(preview)) {
        DebugConsole().Output("Write file \"%s\" to remote storage first\n", preview);
        return 0;
    }
    if (!Steam_IsUserLoggedOn()) {
        DebugConsole().Output("Workshop publish error - user must be logged on\n");
        return 0;
    }
    DebugConsole().Output("workshop publish - uploading to cloud...\n");
    // The count is set before either share can answer.
    p->pendingShares = withPreview ? 2 : 1;
    p->inProgress = true;
    p->shareError = false;
    p->file = file;
    p->preview = preview;
    p->title = title;
    p->description = description;
    SharePublishFile(file);
    if (withPreview) SharePublishFile(preview);
    return 1;
}
