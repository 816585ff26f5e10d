// Steam leaderboards: a table of the names the game used with their handles,
// a find started the first time a name is used, and a queue of uploads and
// downloads waiting for their leaderboard to be found.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ds/buffer.h"
#include "ds/buffer_base64.h"
#include "ds/ds_helpers.h"
#include "net/steam/steam_internal.h"
#include "platform/console.h"
#include "platform/request_context.h"

namespace {

// Resolves leaderboard names to Steam handles and sends score uploads and downloads once the
// handle is known. A request for a found board goes out at once; otherwise it joins a queue, and
// the find result either sends it or drops it. Uploads report by an event posted from their result
// handler, while downloads fill a request context whose completion function builds the event. The
// slot table, the queue and the post counter live in g_State, which must be created before use.
// Results arrive later, so handlers carry names and ids, not pointers to slots.
constexpr size_t kNameMax = 128;
// Bounds what is kept of one download; further entries are dropped.
constexpr int32_t kMaxEntries = 100;
// 64 values of 4 bytes are the 256 bytes of kDetailBytes, so the two limits must change together.
constexpr int32_t kMaxDetails = 64;
constexpr int32_t kDetailBytes = 256;

// Names are compared over at most 128 bytes.
std::string SlotName(const char* name) { return std::string(name ? name : "", strnlen(name ? name : "", kNameMax)); }

// The handle means something only while found is true. A slot with found false marks a find still
// under way, which keeps Find from starting another for that name.
struct LeaderboardSlot {
    steam::LeaderboardHandle handle = 0;
    std::string name;
    bool found = false;
    bool findOrCreateIssued = false;
};

// Serves both kinds: uploads fill score, details and postId, downloads fill type, start, end and
// contextId.
struct LeaderboardRequest {
    std::string name;
    bool isUpload = false;
    int32_t type = 0;
    int32_t score = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t contextId = -1;
    int32_t postId = 0;
    std::vector<int32_t> details;
};

struct DownloadedEntry {
    steam::LeaderboardEntry entry{};
    int32_t detailCount = 0;
    std::array<int32_t, kMaxDetails> details{};
};

struct LeaderboardDownloadResult {
    steam::LeaderboardHandle handle = 0;
    std::string name;
    int32_t count = 0;
    std::array<DownloadedEntry, kMaxEntries> entries{};
};

// A download waiting for its answer: a request context whose record the
// answer fills before completing it.
struct LeaderboardDownloadContext final : HTTP_REQ_CONTEXT {
    LeaderboardDownloadContext(HttpProcessFn onDone) : HTTP_REQ_CONTEXT(nullptr, 0, onDone, nullptr, nullptr) {}
    // Below zero makes the completion function report failure; other values count as success.
    int32_t result = 0;
    LeaderboardDownloadResult record;
};

struct LeaderboardState {
    std::vector<LeaderboardSlot> slots;
    // Newest first: new requests go to the front.
    std::vector<LeaderboardRequest> queue;
    // Starts again at 1 with each new state, so post ids are unique only within one run of the
    // table.
    int32_t nextPostId = 1;
};
std::unique_ptr<LeaderboardState> g_State;

SteamLibrary& SteamLeaderboardsLib() { return Steam_Lib(); }
void* Stats() { return Steam_Interfaces().userStats; }

// The pointer goes stale when a slot is added or removed, so look the name up again instead of
// keeping it. Without state the answer is null, which also covers a find result that arrives after
// Leaderboard_FreeAll.
LeaderboardSlot* FindSlot(const std::string& name) {
    if (!g_State) return nullptr;
    for (LeaderboardSlot& s : g_State->slots)
        if (s.name == name) return &s;
    return nullptr;
}

// Needs g_State and does not keep the order of slots. The name must not be a reference to the
// slot's own string, since that string is overwritten during the removal.
void RemoveSlot(const std::string& name) {
    auto& slots = g_State->slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name != name) continue;
        // The last slot takes the removed one's place.
        slots[i] = std::move(slots.back());
        slots.pop_back();
        return;
    }
}

std::string BoardName(steam::LeaderboardHandle handle) {
    const char* name = Steam_Call(SteamLeaderboardsLib().ISteamUserStats_GetLeaderboardName, Stats(),
                                  static_cast<const char*>(nullptr), handle);
    return name ? std::string(name, strnlen(name, kNameMax)) : std::string();
}

bool LoggedOn() { return Steam_IsUserLoggedOn() != 0; }

LeaderboardDownloadContext* FindContext(int32_t id) {
    for (HTTP_REQ_CONTEXT* c = HttpContext_Head(); c; c = c->next.get())
        if (c->id == id) return dynamic_cast<LeaderboardDownloadContext*>(c);
    return nullptr;
}

void SendQueued();
void StartFind(const std::string& name, bool findOrCreate, int32_t sort, int32_t display);

// Ends in one of three ways: an IO failure repeats the search, a missing board drops its slot and
// queued requests, and a found board stores the handle and sends what was waiting.
void OnFindResult(SteamCallResult<steam::LeaderboardFindResult>& holder, const std::string& name, bool findOrCreate,
                  int32_t sort, int32_t display, const steam::LeaderboardFindResult& r, bool ioFailure) {
    tagIConsole& log = DebugConsole();
    LeaderboardSlot* slot = FindSlot(name);
    if (slot == nullptr) {
        log.Output("ERROR: failed to find entry for leaderboard: %s\n", name.c_str());
        return;
    }
    if (ioFailure) {
        log.Output("IO Error finding leaderboard \"%s\" - retrying\n", name.c_str());
        const steam::SteamAPICall call =
            findOrCreate ? Steam_Call(SteamLeaderboardsLib().ISteamUserStats_FindOrCreateLeaderboard, Stats(),
                                      steam::SteamAPICall{0}, name.c_str(), sort, display)
                         : Steam_Call(SteamLeaderboardsLib().ISteamUserStats_FindLeaderboard, Stats(),
                                      steam::SteamAPICall{0}, name.c_str());
        // Gives the new call to the same holder, so the handler and its captured arguments serve
        // again. The slot and queue stay as they are, and there is no limit on the number of
        // retries.
        holder.Set(call);
        return;
    }
    if (!r.found) {
        log.Output("Failed to find leaderboard \"%s\"\n", name.c_str());
        // Queued downloads still deliver their event, with status -1.
        auto& queue = g_State->queue;
        // Contexts are completed before the erase below, because the queued request holds the
        // context id. Queued uploads for the board are dropped without an event.
        for (const LeaderboardRequest& q : queue) {
            if (q.name != name || q.isUpload) continue;
            if (LeaderboardDownloadContext* c = FindContext(q.contextId)) {
                c->result = -1;
                c->status = kHttpComplete;
            }
        }
        std::erase_if(queue, [&](const LeaderboardRequest& q) { return q.name == name; });
        // With the slot gone, the next use of the name starts a new search.
        RemoveSlot(name);
        return;
    }
    log.Output("found leaderboard: %s\n", name.c_str());
    slot->handle = r.leaderboard;
    slot->found = true;
    // Goes over the whole queue, not just this board's requests; those for boards not yet found
    // stay in it.
    SendQueued();
}

void StartFind(const std::string& name, bool findOrCreate, int32_t sort, int32_t display) {
    const steam::SteamAPICall call = findOrCreate
                                         ? Steam_Call(SteamLeaderboardsLib().ISteamUserStats_FindOrCreateLeaderboard,
                                                      Stats(), steam::SteamAPICall{0}, name.c_str(), sort, display)
                                         : Steam_Call(SteamLeaderboardsLib().ISteamUserStats_FindLeaderboard, Stats(),
                                                      steam::SteamAPICall{0}, name.c_str());
    // The handler copies the name and options because it runs after this function has returned.
    Steam_NewRequest<steam::LeaderboardFindResult>(
        steam::kLeaderboardFindResult, call,
        [name, findOrCreate, sort, display](SteamCallResult<steam::LeaderboardFindResult>& holder,
                                            const steam::LeaderboardFindResult& r, bool io) {
            OnFindResult(holder, name, findOrCreate, sort, display, r, io);
        });
}

// The handle of a known leaderboard; starts a find for a new name.
bool Find(const std::string& name, steam::LeaderboardHandle* handle) {
    if (LeaderboardSlot* slot = FindSlot(name)) {
        // A search is already running, so the caller must queue its request. The handle is left
        // unset whenever the result is false.
        if (!slot->found) return false;
        *handle = slot->handle;
        return true;
    }
    // The slot goes in before the search starts, since OnFindResult gives up on a name without
    // one.
    g_State->slots.push_back(LeaderboardSlot{0, name, false, false});
    StartFind(name, false, 0, 0);
    return false;
}

void FindOrCreate(const std::string& name, int32_t sort, int32_t display) {
    if (LeaderboardSlot* slot = FindSlot(name)) {
        // A plain search under way does not stop a find-or-create call, but an earlier
        // find-or-create does, so repeated calls send just one.
        if (slot->found || slot->findOrCreateIssued) return;
        slot->findOrCreateIssued = true;
    } else {
        g_State->slots.push_back(LeaderboardSlot{0, name, false, true});
    }
    StartFind(name, true, sort, display);
}

// Posts an event for success, refusal and IO failure alike.
void OnScoreUploaded(int32_t postId, const steam::LeaderboardScoreUploaded& r, bool ioFailure) {
    tagIConsole& log = DebugConsole();
    const std::string name = BoardName(r.leaderboard);
    int success = 0;
    int updated = 0;
    if (ioFailure) {
        log.Output("IO Error uploading score %d to \"%s\"\n", r.score, name.c_str());
    } else if (r.success == 0) {
        log.Output("Failed to upload score %d to \"%s\"\n", r.score, name.c_str());
    } else {
        success = 1;
        // An accepted upload may leave the score unchanged: with keep-best, sending 50 over a
        // stored 80 on a highest-first board gives success 1 and updated 0.
        updated = r.scoreChanged ? 1 : 0;
        log.Output(updated ? "uploaded score %d to lb %s - score was updated\n"
                           : "uploaded score %d to lb %s - score was not updated\n",
                   r.score, name.c_str());
    }
    const int map = DSMap_Create();
    DSMap_AddString(map, "event_type", "leaderboard_upload");
    DSMap_AddString(map, "lb_name", name.c_str());
    DSMap_AddReal(map, "success", success);
    DSMap_AddReal(map, "updated", updated);
    // The number that Leaderboard_Upload returned, by which the game matches the event to its
    // call.
    DSMap_AddReal(map, "post_id", postId);
    DSMap_AddReal(map, "score", r.score);
    Steam_PostEvent(map);
}

void OnScoresDownloaded(int32_t id, const steam::LeaderboardScoresDownloaded& r, bool ioFailure) {
    LeaderboardDownloadContext* c = FindContext(id);
    if (c == nullptr) {
        DebugConsole().Output("ERROR: failed to identify context for leaderboard download result\n");
        return;
    }
    c->result = 1;
    if (ioFailure) {
        // A failed transfer still completes the context below, so the game gets its event.
        c->result = -1;
        DebugConsole().Output("Download leaderboard scores: IO Failure\n");
    } else {
        LeaderboardDownloadResult& rec = c->record;
        // Keeps the count within the fixed array: 250 entries become 100, and a negative count
        // becomes 0.
        rec.count = std::clamp(r.entryCount, 0, kMaxEntries);
        rec.handle = r.leaderboard;
        rec.name = BoardName(r.leaderboard);
        DebugConsole().Output("got scores for lb:%s %d entries\n", rec.name.c_str(), rec.count);
        for (int32_t i = 0; i < rec.count; ++i) {
            // Entries are copied into the record because the event text is built later, outside
            // this handler.
            DownloadedEntry& e = rec.entries[static_cast<size_t>(i)];
            Steam_Call(SteamLeaderboardsLib().ISteamUserStats_GetDownloadedLeaderboardEntry, Stats(), false, r.entries,
                       i, &e.entry, e.details.data(), kMaxDetails);
            // The count comes from Steam's entry, so it is limited to the array that the event
            // code will read.
            e.detailCount = std::clamp(e.entry.details, 0, kMaxDetails);
        }
    }
    // Set last, once the result and record are complete, because the completion function reads
    // both.
    c->status = kHttpComplete;
}

void UploadNow(steam::LeaderboardHandle handle, int32_t method, int32_t score, const std::vector<int32_t>& details,
               int32_t postId) {
    // Method 1 keeps the player's best score and 2 overwrites it. Empty details are sent as a null
    // pointer with count 0.
    const steam::SteamAPICall call = Steam_Call(
        SteamLeaderboardsLib().ISteamUserStats_UploadLeaderboardScore, Stats(), steam::SteamAPICall{0}, handle, method,
        score, details.empty() ? nullptr : details.data(), static_cast<int32_t>(details.size()));
    Steam_NewRequest<steam::LeaderboardScoreUploaded>(
        steam::kLeaderboardScoreUploaded, call,
        [postId](SteamCallResult<steam::LeaderboardScoreUploaded>&, const steam::LeaderboardScoreUploaded& r, bool io) {
            OnScoreUploaded(postId, r, io);
        });
}

// The type is 0 for global ranks, 1 for ranks around the user and 2 for friends. The context id
// travels in the handler so that the answer finds its record.
void DownloadNow(steam::LeaderboardHandle handle, int32_t type, int32_t start, int32_t end, int32_t id) {
    const steam::SteamAPICall call = Steam_Call(SteamLeaderboardsLib().ISteamUserStats_DownloadLeaderboardEntries,
                                                Stats(), steam::SteamAPICall{0}, handle, type, start, end);
    Steam_NewRequest<steam::LeaderboardScoresDownloaded>(
        steam::kLeaderboardScoresDownloaded, call,
        [id](SteamCallResult<steam::LeaderboardScoresDownloaded>&, const steam::LeaderboardScoresDownloaded& r,
             bool io) { OnScoresDownloaded(id, r, io); });
}

void SendQueued() {
    auto& queue = g_State->queue;
    std::vector<LeaderboardRequest> waiting;
    // Sent ones leave the queue; sending never adds to it.
    std::vector<LeaderboardRequest> current = std::move(queue);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    queue.clear();
    for (LeaderboardRequest& q : current) {
        const LeaderboardSlot* slot = FindSlot(q.name);
        // Still being searched for: the request is kept, in its relative order, for a later pass.
        if (slot == nullptr || !slot->found) {
            waiting.push_back(std::move(q));
            continue;
        }
        if (q.isUpload) {
            DebugConsole().Output("Sending queued LB post: %s, %d \n", BoardName(slot->handle).c_str(), q.score);
            // A queued upload always keeps the best score.
            UploadNow(slot->handle, 1, q.score, q.details, q.postId);
        } else {
            DebugConsole().Output("Sending queued LB get: %s, %d, %d, %d, %d \n", BoardName(slot->handle).c_str(),
                                  q.contextId, q.type, q.start, q.end);
            DownloadNow(slot->handle, q.type, q.start, q.end, q.contextId);
        }
    }
    // Overwrites the queue, so a request inserted during the loop would be lost.
    queue = std::move(waiting);
}

// Copies the bytes written to a buffer (at most 256) as detail values.
std::vector<int32_t> DetailsFromBuffer(int32_t bufferIndex) {
    std::vector<int32_t> details;
    // A negative index means an upload without details and is not logged.
    if (bufferIndex < 0) return details;
    Buffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) {
        DebugConsole().Output("buffer index %d does not exist - no data will be uploaded\n", bufferIndex);
        return details;
    }
    // Only bytes before the current position count, so a buffer rewound to 0 yields no details.
    int32_t n = std::min(buffer->Position(), buffer->Size());
    if (n > kDetailBytes) {
        DebugConsole().Output(
            "steam_upload_score_buffer: requested upload of %d bytes was truncated to max of 256 bytes\n", n);
        n = kDetailBytes;
    }
    if (n <= 0) return details;
    // Zero-filled so that a length not divisible by 4 is padded. Five bytes give (5 + 3) / 4 = 2
    // values, the last three bytes being zero, and a later download returns 8 bytes.
    std::array<uint8_t, kDetailBytes> block{};
    std::memcpy(block.data(), buffer->Data(), static_cast<size_t>(n));
    details.resize(static_cast<size_t>((n + 3) / 4));
    std::memcpy(details.data(), block.data(), details.size() * 4);
    return details;
}

// Returns the context id, which the event repeats as "id", or -1 when not logged on or without
// state. The context is made before the name is looked up, so sent and queued requests both have
// somewhere to put their answer.
int32_t Download(const char* board, int32_t type, int32_t start, int32_t end) {
    if (!LoggedOn()) {
        DebugConsole().Output("Download scores failed: must be logged on\n");
        return -1;
    }
    if (!g_State) return -1;
    auto* context =
        HttpContext_New<LeaderboardDownloadContext>(false, [](HTTP_REQ_CONTEXT* c, void*, int* outMapId) -> int {
            auto* d = static_cast<LeaderboardDownloadContext*>(c);
            const int map = DSMap_Create();
            DSMap_AddString(map, "event_type", "leaderboard_download");
            DSMap_AddReal(map, "id", d->id);
            // On failure "lb_name" and "entries" are the number 0 instead of strings, so a reader
            // has to test "status" first.
            if (d->result < 0) {
                DSMap_AddReal(map, "status", -1);
                DSMap_AddReal(map, "lb_name", 0);
                DSMap_AddReal(map, "num_entries", 0);
                DSMap_AddReal(map, "entries", 0);
            } else {
                DSMap_AddReal(map, "status", 0);
                DSMap_AddString(map, "lb_name", d->record.name.c_str());
                DSMap_AddReal(map, "num_entries", d->record.count);
                std::string text = "{\n\"entries\": [\n";
                for (int32_t i = 0; i < d->record.count; ++i) {
                    const DownloadedEntry& e = d->record.entries[static_cast<size_t>(i)];
                    // Names are looked up while the event is built; they are not part of the
                    // stored record.
                    const char* persona =
                        Steam_Call(SteamLeaderboardsLib().ISteamFriends_GetFriendPersonaName,
                                   Steam_Interfaces().friends, static_cast<const char*>(""), e.entry.user);
                    std::string name;
                    for (const char* p = persona ? persona : ""; *p; ++p) {
                        // A quote or backslash gets a backslash in front so that it cannot end the
                        // string early: a"b becomes a\"b.
                        if (*p == '"' || *p == '\\') name += '\\';
                        name += *p;
                    }
                    text += "{ \"name\":\"" + name + "\" , \"score\":" + std::to_string(e.entry.score) +
                            " , \"rank\":" + std::to_string(e.entry.globalRank);
                    if (e.detailCount > 0) {
                        uint8_t bytes[kMaxDetails * 4];
                        for (int32_t k = 0; k < e.detailCount; ++k) {
                            const uint32_t v = static_cast<uint32_t>(e.details[static_cast<size_t>(k)]);
                            // Writes the low byte first on any host: 0x04030201 becomes 01 02 03
                            // 04.
                            for (int b = 0; b < 4; ++b) bytes[k * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
                        }
                        text +=
                            ", \"data\":\"" + Base64_EncodeBytes(bytes, static_cast<size_t>(e.detailCount) * 4) + "\"";
                    }
                    text += " }";
                    // A comma follows each entry but the last, as JSON allows no trailing one.
                    text += i + 1 < d->record.count ? ",\n" : "\n";
                }
                text += "]}";
                DSMap_AddString(map, "entries", text.c_str());
            }
            *outMapId = map;
            return kSteamEventSubtype;
        });
    const int32_t id = context->id;
    const std::string name = SlotName(board);
    steam::LeaderboardHandle handle = 0;
    if (Find(name, &handle)) {
        DownloadNow(handle, type, start, end, id);
    } else {
        LeaderboardRequest q;
        q.name = name;
        q.type = type;
        q.start = start;
        q.end = end;
        q.contextId = id;
        // Put in front to keep the queue newest first, as uploads are.
        g_State->queue.insert(g_State->queue.begin(), std::move(q));
    }
    return id;
}

}  // namespace

void Leaderboard_InitTable() {
    g_State = std::make_unique<LeaderboardState>();
    // Room for 64 boards without moving the slots; the table can still grow past that.
    g_State->slots.reserve(64);
}

void Leaderboard_FreeAll() { g_State.reset(); }

int Leaderboard_Create(const char* name, int32_t sort, int32_t display) {
    if (!LoggedOn()) {
        DebugConsole().Output("Create leaderboard failed: must be logged on\n");
        return 0;
    }
    // The 1 returned below says that the request was accepted, not that the board exists.
    if (g_State) FindOrCreate(SlotName(name), sort, display);
    return 1;
}

int32_t Leaderboard_Upload(const char* board, int32_t score, int32_t bufferIndex, bool force) {
    if (!LoggedOn()) {
        DebugConsole().Output("Upload score failed: must be logged on\n");
        return -1;
    }
    if (!g_State) return -1;
    // Copied now, so later changes to the buffer do not affect an upload that has to wait.
    std::vector<int32_t> details = DetailsFromBuffer(bufferIndex);
    const std::string name = SlotName(board);
    const int32_t postId = g_State->nextPostId;
    steam::LeaderboardHandle handle = 0;
    if (Find(name, &handle)) {
        UploadNow(handle, force ? 2 : 1, score, details, postId);
    } else {
        LeaderboardRequest q;
        q.name = name;
        q.isUpload = true;
        q.score = score;
        q.postId = postId;
        q.details = std::move(details);
        g_State->queue.insert(g_State->queue.begin(), std::move(q));
    }
    // Advanced only here, so a refused upload uses up no id.
    ++g_State->nextPostId;
    return postId;
}

// The friends list is not a range request, so both bounds are 0.
int32_t Leaderboard_DownloadFriends(const char* name) { return Download(name, 2, 0, 0); }
// Bounds are ranks counted from 1: 1 and 10 ask for the top ten.
int32_t Leaderboard_DownloadGlobal(const char* name, int32_t start, int32_t end) {
    return Download(name, 0, start, end);
}
// Bounds are offsets from the user's own rank: -4 and 5 ask for four entries above, the user and
// five below.
int32_t Leaderboard_DownloadAroundUser(const char* name, int32_t start, int32_t end) {
    return Download(name, 1, start, end);
}
