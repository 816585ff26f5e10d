// Asynchronous buffer saves and loads: requests in the request-context list,
// performed whole by the next asynchronous-event pass and reported in the
// save/load event (other event 72) with "id", "status" and "error".
//
// A load finds its buffer again by index and serial when it is performed: a
// buffer deleted (or its index reused) in the meantime is never written; the
// file then counts as failed.
#include <filesystem>
#include <string>
#include <vector>

#include "ds/buffer.h"
#include "ds/buffer_builtins.h"
#include "ds/ds_helpers.h"
#include "ds/file_builtins.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/request_context.h"
#include "platform/save_area.h"
#include "vm/errors.h"

namespace {

// The number Process hands back, which picks the event that reports the finished request.
constexpr int kSaveLoadEvent = 72;

// Saves and loads share this record. A save fills bytes and leaves bufferIndex and serial at their
// defaults. A load fills those two, leaves bytes empty, and has size and offset used as the copy
// count and destination offset when it is performed.
struct AsyncEntry {
    int bufferIndex = -1;
    uint64_t serial = 0;
    std::string name;
    // False when File_NameArg gave no name; Perform then fails the entry without trying a file.
    bool hasName = false;
    std::vector<uint8_t> bytes;  // saves: the bytes copied at the call
    int32_t size = -1;
    int32_t offset = 0;
};

struct GroupOptions {
    std::string subtitle;
    std::string slotTitle;
    bool showDialog = true;
    int32_t savePadIndex = -1;
    int32_t saveSlotSize = -1;
    int32_t outOfSpaceMessage = 0;
    int32_t accountIndex = -1;
};

// What the built-ins share between calls. At most one of the two lists holds entries, since each
// queueing built-in refuses while the other list is filled. Outside a group a list is filled and
// emptied within one call.
struct AsyncState {
    bool groupOpen = false;
    std::string group;
    std::vector<AsyncEntry> saves;  // oldest first; performed newest first
    std::vector<AsyncEntry> loads;
    GroupOptions options;
};

AsyncState& State() {
    static AsyncState state;
    return state;
}

// Declared ahead because the context's constructor passes Process, while the bodies need the
// complete context type.
int Process(HTTP_REQ_CONTEXT* context, void*, int* outMapId);
void Perform(HTTP_REQ_CONTEXT* context);

struct AsyncSaveLoadContext : HTTP_REQ_CONTEXT {
    AsyncSaveLoadContext() : HTTP_REQ_CONTEXT(nullptr, 0, Process, nullptr, nullptr) {}
    std::vector<AsyncEntry> entries;
    std::string folder;
    bool save = false;
    // One status for the whole group: it starts at 1, a failed entry sets it to 0 and nothing
    // raises it again.
    int32_t result = 1;
};

// The save area wins over the bundle. A save file that exists but cannot be read gives an empty
// result, with no second try in the bundle.
std::optional<FileBytes> ReadEither(const std::string& name) {
    if (LoadSave_SaveFileExists(name.c_str())) return LoadSave_ReadSaveFile(name.c_str());
    return LoadSave_ReadBundleFile(name.c_str());
}

void Perform(HTTP_REQ_CONTEXT* base) {
    auto* context = static_cast<AsyncSaveLoadContext*>(base);
    // Makes a repeated call harmless: once complete, no file is written or loaded again.
    if (context->status.load() == kHttpComplete) return;
    // With a, b and c queued the order is c, b, a, so where two loads fill the same bytes of a
    // buffer, the one queued first has the last word.
    for (auto it = context->entries.rbegin(); it != context->entries.rend(); ++it) {
        AsyncEntry& e = *it;
        if (!e.hasName) {
            context->result = 0;
            // A failed entry does not stop the rest; the remaining files are still handled.
            continue;
        }
        const std::string path = context->folder + "/" + e.name;
        if (context->save) {
            if (!LoadSave_WriteFile(path.c_str(), e.bytes.data(), e.bytes.size())) context->result = 0;
            continue;
        }
        std::optional<FileBytes> bytes = ReadEither(path);
        // Loads try the group folder first and the bare name second. For "a.bin" in group "slot1"
        // that is slot1/a.bin, then a.bin, each in the save area before the bundle.
        if (!bytes) bytes = ReadEither(e.name);
        Buffer* target = Buffer_GetSame(e.bufferIndex, e.serial);
        if (!bytes || target == nullptr) {
            context->result = 0;
            continue;
        }
        // Growing is asked for whatever the buffer's kind, so the copy never wraps: 100 bytes at
        // offset 10 need a size of 110. A file of zero bytes leaves the buffer alone and does not
        // count as failed.
        if (!bytes->empty())
            Buffer_CopyMemoryIn(target, bytes->data(), static_cast<int64_t>(bytes->size()), 0, e.size, e.offset, true,
                                false, false);
    }
    // Set last, when result is final, because this status marks the work as done.
    context->status = kHttpComplete;
}

// Failure shows only in "status"; "error" is 0 in either case.
int Process(HTTP_REQ_CONTEXT* base, void*, int* outMapId) {
    auto* context = static_cast<AsyncSaveLoadContext*>(base);
    *outMapId =
        DSMap_CreateWithPairs(3, "id", context->id, nullptr, "status", context->result, nullptr, "error", 0, nullptr);
    return kSaveLoadEvent;
}

// Turns the queued entries into one request and returns its id, the same number the event later
// carries, or -1 when the load group is refused. The queue is emptied in both cases.
int StartGroup(bool save, std::vector<AsyncEntry>& list, const std::string& folder) {
    // Must come before the clears: list refers to one of the two vectors emptied below.
    std::vector<AsyncEntry> entries = std::move(list);
    AsyncState& s = State();
    s.saves.clear();
    s.loads.clear();
    if (!save) {
        int bundled = 0;
        // A single load cannot be a mix, so it is not checked and is logged with 0 bundle files.
        // With three loads, 0 or 3 found in the bundle pass, while 1 or 2 are refused.
        if (entries.size() >= 2) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                DebugConsole().Output("LOAD: checking file %s\n", it->name.c_str());
                if (it->hasName && LoadSave_BundleFileExists(it->name.c_str())) ++bundled;
            }
        }
        DebugConsole().Output("LOAD: numFiles %d, numBundleFiles %d\n", static_cast<int>(entries.size()), bundled);
        if (bundled != 0 && bundled != static_cast<int>(entries.size())) {
            Error_Fatal("Do not mix buffer loads from bundle and savedata in one group.");
            return -1;
        }
    }
    auto* context = HttpContext_New<AsyncSaveLoadContext>(false);
    // The request owns its entries from here on, so another group can be queued while this one
    // waits.
    context->entries = std::move(entries);
    context->folder = folder;
    context->save = save;
    context->perFrame = Perform;
    return context->id;
}

bool InGroup() { return State().groupOpen; }

// The save-area or temporary folder a "temprloc" text names, or empty.
std::string ConfinedLocation(const char* text) {
    if (text == nullptr || *text == '\0') return {};
    const std::string save = LoadSave_ResolveSavePath(text);
    if (!save.empty()) return save;
    const std::string temp = TempDirectory_Get();
    if (temp.empty()) return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    // Links and dot-dot parts are resolved, even when the tail of the path does not exist yet, so
    // the prefix test below compares real locations.
    const fs::path wanted = fs::weakly_canonical(fs::path(Path_ToSlashes(text)), ec);
    if (ec || !wanted.is_absolute()) return {};
    const fs::path root = fs::weakly_canonical(fs::path(temp), ec);
    if (ec) return {};
    const std::string w = wanted.lexically_normal().string();
    std::string r = root.lexically_normal().string();
    // The closing slash on both sides makes the test stop at whole folder names: with root
    // /tmp/game/, the folders /tmp/game and /tmp/game/a match but /tmp/game2 does not.
    if (!r.empty() && r.back() != '/') r.push_back('/');
    return (w + "/").compare(0, r.size(), r) == 0 ? w : std::string();
}

// The buffer of argument 0 (null after the fatal index report) and the
// entry's file name from argument 1.
Buffer* EntryFor(const KXValue* args, AsyncEntry& e) {
    const int index = KXGI32(args, 0);
    Buffer* b = Buffer_Get(index);
    if (b == nullptr) {
        Error_Fatal("Illegal Buffer Index %d", index);
        return nullptr;
    }
    // A name a file may not have counts as a failed file.
    const char* name = File_NameArg(args, 1);
    e.hasName = name != nullptr;
    if (name) e.name = name;
    return b;
}

}  // namespace

BUILTIN_FUNCTION(F_BufferAsyncGroupBegin) {
    AsyncState& s = State();
    if (s.groupOpen) {
        Error_Fatal("only one buffer group at a time");
        return;
    }
    const char* name = KXGS(args, 0);
    if (name == nullptr) return;
    // The name becomes the folder part of each path in Perform, where a slash would add further
    // levels. It is checked before any state changes, so a refused name opens no group.
    for (const char* p = name; *p; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\\' || *p == '/') {
            Error_Fatal("Group name should not contain whitespace or slash characters.");
            return;
        }
    }
    s.groupOpen = true;
    s.group = name;
}

// The bytes are copied here, so later writes to the buffer, or its deletion, do not change what is
// saved. Outside a group the request starts at once and its id is returned; inside one the result
// stays -1 and the id comes from the group's end.
BUILTIN_FUNCTION(F_BufferSaveAsync) {
    SetResultReal(result, -1);
    AsyncState& s = State();
    if (!s.loads.empty()) {
        Error_Fatal("mixing async save and loads in the same group");
        return;
    }
    AsyncEntry e;
    Buffer* b = EntryFor(args, e);
    if (b == nullptr) return;
    // The range is cut to the buffer's full size. For a size of 100, offset 90 with size 50 gives
    // 10 bytes, and a negative size takes everything from the offset on.
    const int64_t offset = std::clamp<int64_t>(KXGI32(args, 2), 0, b->Size());
    int64_t size = KXGI32(args, 3);
    if (size < 0 || size > b->Size() - offset) size = b->Size() - offset;
    e.bytes.assign(b->Data() + offset, b->Data() + offset + size);
    e.size = static_cast<int32_t>(size);
    e.offset = static_cast<int32_t>(offset);
    s.saves.push_back(std::move(e));
    if (!InGroup()) SetResultReal(result, StartGroup(true, s.saves, "default"));
}

BUILTIN_FUNCTION(F_BufferLoadAsync) {
    SetResultReal(result, -1);
    AsyncState& s = State();
    if (!s.saves.empty()) {
        Error_Fatal("mixing async save and loads in the same group");
        return;
    }
    AsyncEntry e;
    Buffer* b = EntryFor(args, e);
    if (b == nullptr) return;
    e.bufferIndex = KXGI32(args, 0);
    e.serial = b->Serial();
    // Kept as given: the file's length is not known yet, so Buffer_CopyMemoryIn applies the limits
    // when the load is performed.
    e.offset = KXGI32(args, 2);
    e.size = KXGI32(args, 3);
    s.loads.push_back(std::move(e));
    if (!InGroup()) SetResultReal(result, StartGroup(false, s.loads, "default"));
}

BUILTIN_FUNCTION(F_BufferAsyncGroupEnd) {
    SetResultReal(result, -1);
    AsyncState& s = State();
    if (!s.groupOpen) {
        Error_Fatal("no matching buffer_group_begin");
        return;
    }
    // Copied because the shared name is cleared before StartGroup needs it. The group is closed
    // first, so a refused or empty group does not stay open.
    const std::string group = s.group;
    // The other options keep their values into the next group.
    s.options.accountIndex = -1;
    s.groupOpen = false;
    s.group.clear();
    if (!s.loads.empty())
        SetResultReal(result, StartGroup(false, s.loads, group));
    else if (!s.saves.empty())
        SetResultReal(result, StartGroup(true, s.saves, group));
    else
        Error_Fatal("no content in group to save");
}

// Works with or without an open group. The result is 1 for the two titles and showdialog, and 0
// for the other names, even where their value is stored.
BUILTIN_FUNCTION(F_BufferAsyncGroupOption) {
    SetResultReal(result, 0);
    const char* option = KXGS(args, 0);
    if (option == nullptr) return;
    GroupOptions& o = State().options;
    const std::string name = option;
    auto text = [args] {
        const char* t = KXGS(args, 1);
        return std::string(t ? t : "");
    };
    if (name == "subtitle") {
        o.subtitle = text();
        SetResultReal(result, 1);
    } else if (name == "slottitle") {
        o.slotTitle = text();
        SetResultReal(result, 1);
    } else if (name == "showdialog") {
        o.showDialog = KXGB(args, 1);
        SetResultReal(result, 1);
    } else if (name == "temprloc") {
        // Only folders inside the save area or the temporary folder may be
        // added to the places saves are allowed to go.
        const std::string location = ConfinedLocation(KXGS(args, 1));
        if (location.empty())
            DebugConsole().Output("Error! not allowing save location '%s'.\n", text().c_str());
        else
            PathList_Add(LoadSave_SaveAllowList(), location.c_str(), true);
    } else if (name == "savepadindex") {
        o.savePadIndex = KXGI32(args, 1);
    } else if (name == "saveslotsize") {
        o.saveSlotSize = KXGI32(args, 1);
    } else if (name == "vita_outofspace_msg") {
        o.outOfSpaceMessage = KXGI32(args, 1);
    } else if (name == "accountindex") {
        o.accountIndex = KXGI32(args, 1);
    } else {
        DebugConsole().Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", option);
    }
}

// Drops the open group, its queued entries and all options. Requests already started hold their
// own entries and are not affected.
void BufferAsync_ForgetGroup() { State() = AsyncState{}; }
