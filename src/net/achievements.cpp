// The achievement built-ins, the pending list and its cache file.
#include "net/achievements.h"

#include <cstring>
#include <mutex>

#include "net/net.h"
#include "net/service_builtins.h"
#include "platform/console.h"
#include "platform/save_area.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

namespace {

// Keeps a queue of posts and mirrors it to a cache file, so that posts outlast the run. Init
// empties the queue and refills it from the file, and adding a post writes the whole queue out
// again. Update works on the front entry through a small state machine, and only while the service
// is marked available. The script built-ins check or read their arguments and return plain values
// without touching the queue.
constexpr size_t kMaxPending = 2048;
// Counted in calls to Achievements_Update that reach the waiting state, not in seconds.
constexpr int32_t kRetryFrames = 600;

struct AchievementState {
    std::mutex lock;
    std::vector<PendingPost> pending;
    bool changed = false;
    int32_t serviceState = 0;  // 0 idle, 1 posting, 2 succeeded, 3 failed, 4 waiting
    int32_t wait = 0;
    bool available = false;
};

// Built on first use, so it does not depend on the order in which other files' globals are
// constructed.
AchievementState& A() {
    static AchievementState state;
    return state;
}

// Lowest byte first whatever the host's byte order: 600 is written as 88, 2, 0, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool GetU32(const uint8_t* data, size_t size, size_t& at, uint32_t* v) {
    // The first test matters because the sizes are unsigned: with at past size, the subtraction
    // would wrap to a huge number. On failure neither the position nor the output changes.
    if (at > size || size - at < 4) return false;
    *v = static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8) |
         (static_cast<uint32_t>(data[at + 2]) << 16) | (static_cast<uint32_t>(data[at + 3]) << 24);
    at += 4;
    return true;
}

void PostArgs(KXValue* result, int argc, KXValue* args, bool scoreAsInt) {
    // The result is set before the argument check, so a rejected call still returns 0.
    SetResultReal(result, 0);
    if (!Tesk_CheckArgs(argc, args, "sr")) return;
    const char* name = KXGS(args, 0);
    if (scoreAsInt)
        (void)KXGI32(args, 1);
    else
        (void)KXGF(args, 1);
    // The platform's post hooks are empty: nothing is handed on.
    (void)name;
}

}  // namespace

std::string Achievements_CacheName() { return std::string("player") + "achievementcache.dat"; }

std::vector<PendingPost> Achievements_ParseCache(const uint8_t* data, size_t size) {
    std::vector<PendingPost> out;
    size_t at = 0;
    while (at < size) {
        PendingPost post;
        uint32_t kind = 0;
        if (!GetU32(data, size, at, &kind)) break;
        // The search for the zero byte is bounded by the bytes left, so a name cut off at the end
        // of the data stops the parse instead of running past it.
        const void* end = std::memchr(data + at, 0, size - at);
        if (!end) break;
        const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(end) - (data + at));
        post.name.assign(reinterpret_cast<const char*>(data + at), length);
        at += length + 1;
        uint32_t value = 0;
        if (!GetU32(data, size, at, &value)) break;
        post.kind = static_cast<int32_t>(kind);
        post.value = static_cast<int32_t>(value);
        // A post is added only once its last field has been read. A truncated tail is dropped and
        // the complete records before it are kept.
        out.push_back(std::move(post));
    }
    return out;
}

// A post named "ab" takes 4 + 3 + 4 = 11 bytes. The zero byte is what ends a name on reading, so
// names must not contain one; those from AddPending are C strings and cannot.
std::vector<uint8_t> Achievements_EncodeCache(const std::vector<PendingPost>& posts) {
    std::vector<uint8_t> out;
    for (const PendingPost& p : posts) {
        PutU32(out, static_cast<uint32_t>(p.kind));
        out.insert(out.end(), p.name.begin(), p.name.end());
        out.push_back(0);
        PutU32(out, static_cast<uint32_t>(p.value));
    }
    return out;
}

void Achievements_SaveCache() {
    const std::vector<uint8_t> bytes = Achievements_EncodeCache(A().pending);
    // With nothing pending the file is left as it was.
    if (bytes.empty()) return;
    LoadSave_WriteFile(Achievements_CacheName().c_str(), bytes.data(), bytes.size());
}

void Achievements_AddPending(int32_t kind, const char* name, int32_t value) {
    // When the list is full the new post is dropped without a message, and the cache file is not
    // touched.
    if (A().pending.size() > kMaxPending) return;
    A().pending.push_back(PendingPost{kind, name ? name : "", value});
    A().changed = true;
    Achievements_SaveCache();
}

void Achievements_LoadCache() {
    const std::optional<FileBytes> file = LoadSave_ReadSaveFile(Achievements_CacheName().c_str());
    if (!file) return;
    // Records are appended through AddPending, so the size limit holds here too and the file is
    // rewritten after each one. That does not disturb the loop, since the contents are already in
    // memory.
    for (const PendingPost& p : Achievements_ParseCache(file->data(), file->size()))
        Achievements_AddPending(p.kind, p.name.c_str(), p.value);
}

void Achievements_Init() {
    // Loading appends, so without this a second Init would hold the cached posts twice.
    A().pending.clear();
    A().serviceState = 0;
    A().wait = 0;
    Achievements_LoadCache();
    Achievements_SetAvailable(false);
}

void Achievements_SetAvailable(bool available) { A().available = available; }
bool Achievements_IsAvailable() { return A().available; }

void Achievements_Update() {
    AchievementState& a = A();
    if (!a.available || a.pending.empty()) return;
    std::lock_guard<std::mutex> guard(a.lock);
    switch (a.serviceState) {
        case 0: {
            const PendingPost& head = a.pending.front();
            if (head.kind >= 1 && head.kind <= 3) {
                // The platform's post hooks are empty; it reports the outcome.
                a.serviceState = 1;
            } else {
                // A head of any other kind can never be posted; it is removed so it does not block
                // the queue, and the next post waits out the delay.
                a.pending.erase(a.pending.begin());
                a.wait = kRetryFrames;
                a.serviceState = 4;
            }
            break;
        }
        case 2:
            a.pending.erase(a.pending.begin());
            a.serviceState = 0;
            break;
        case 3: {
            a.wait = kRetryFrames;
            a.serviceState = 4;
            // The failed post moves to the back so that the others get their turn. It is copied
            // out before the erase, which destroys the front element.
            PendingPost head = a.pending.front();
            a.pending.erase(a.pending.begin());
            a.pending.push_back(std::move(head));
            // Runs with the lock held, so Achievements_SaveCache must not take that mutex itself;
            // std::mutex is not recursive.
            Achievements_SaveCache();
            break;
        }
        case 4:
            // The call that brings the count to 0 only returns to idle; the next head is looked at
            // one call later.
            if (--a.wait <= 0) a.serviceState = 0;
            break;
        default:
            break;
    }
}

void Achievements_ShutDown() { Achievements_SaveCache(); }

BUILTIN_FUNCTION(F_AchievementNothing) {}
BUILTIN_FUNCTION(F_AchievementPost) { PostArgs(result, argc, args, false); }
BUILTIN_FUNCTION(F_AchievementPostScore) { PostArgs(result, argc, args, true); }
BUILTIN_FUNCTION(F_AchievementAvailable) { SetResultReal(result, Achievements_IsAvailable() ? 1 : 0); }

BUILTIN_FUNCTION(F_AchievementEvent) {
    SetResultReal(result, 0);
    OutputConsole().Output("Calling F_Tesk_AchievementEvent\n");
    if (argc >= 1) (void)KXGS(args, 0);
}

BUILTIN_FUNCTION(F_AchievementPlatformCall) { SetResultReal(result, 0); }
