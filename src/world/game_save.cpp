// Game save and load: see game_save.h for the stream.
#include "world/game_save.h"
#include "world/render_pass.h"

#include <cstring>
#include <memory>

#include "ds/buffer.h"
#include "input/input.h"
#include "platform/console.h"
#include "platform/save_area.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/room_save.h"
#include "values/instance.h"
#include "values/save_fields.h"
#include "values/variables.h"
#include "vm/errors.h"
#include "world/camera.h"
#include "world/collision_tree.h"
#include "world/game_save_layers.h"
#include "world/layer.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_internal.h"

namespace {

// Turns the running game into one byte stream and back. Saving walks the live run state, globals,
// cameras, rooms and button table in a fixed order and gives the whole stream or an error. Loading
// reads the same order into a SavedGame: the Read functions check and stage, and the Apply
// functions then change the running game, so a failed read leaves it as it was. Loads are
// requested through g_Pending and carried out later by Run_ProcessPendingLoad. The Write and Read
// halves must match field by field, since the stream holds no field names.
constexpr size_t kCameraRecordBytes = 448;
// Two 2-byte fields and ten 4-byte ones, 44 bytes. ReadInputBlock works out the block's length
// from this, so it must match the record IO_WriteState produces.
constexpr size_t kVirtualButtonRecordBytes = 2 + 2 + 10 * 4;

// ---- staged save ------------------------------------------------------------------------

struct SavedRunState {
    // ApplyRunState leaves room out: ReadRooms checks it against the room table and ApplyRooms
    // makes it the current room.
    int32_t gameId = 0, room = -1, newRoom = kRoomNone, transitionKind = 0, score = 0;
    bool showScore = true, captionFlag = false;
    std::string scoreCaption;
    int32_t lives = -1;
    bool showLives = false;
    std::string livesCaption;
    double health = 100;
    bool showHealth = false;
    std::string healthCaption;
    int32_t cursorSprite = -1, stepCounter = 0;
    bool drawingEnabled = true;
};

// One running room between reading and applying. ApplyRooms empties its layers and instances, so
// it can be applied once.
struct SavedRoom {
    RoomSaveHead head;
    std::vector<SavedLayer> layers;
    RoomSaveInstances instances;
};

struct SavedGame {
    SavedRunState run;
    SavedGlobals globals;
    std::vector<std::unique_ptr<CCamera>> cameras;
    int32_t lastInstanceId = 0, lastTileId = 0;
    std::vector<std::unique_ptr<SavedRoom>> rooms;  // one per slot, null when absent
    // The button block is not copied: these mark where it lies in the caller's bytes, which must
    // stay valid until IO_ReadState has read them.
    size_t inputOffset = 0, inputSize = 0;
};

// The queued loads: the buffer read at the next frame step (checked by its
// serial, so a buffer deleted meanwhile is never read), and the buffer a
// file load made, deleted once the load has run.
struct PendingLoad {
    // -1 while no load is queued.
    int32_t buffer = -1;
    uint64_t serial = 0;
    // Equal to buffer when the load came from a file, otherwise -1.
    int32_t fileBuffer = -1;
};
PendingLoad g_Pending;

// ---- run state --------------------------------------------------------------------------

const char* CaptionText(RefCountedString* caption) { return caption && caption->Get() ? caption->Get() : ""; }

// The field order here is the format. ReadRunState reads by position, so a field added, dropped or
// moved must change in both and needs a new kGameSaveVersion, or existing saves would be read
// shifted.
void WriteRunState(ValueWriter& out) {
    const ScriptRunState& s = Run_GameState();
    out.WriteS32(kGameSaveVersion);
    out.WriteS32(Header().gameId);
    out.WriteS32(Run_CurrentRoomIndex());
    out.WriteS32(New_Room);
    out.WriteS32(s.transitionKind);
    out.WriteS32(s.score);
    SaveField_PutBool(out, s.showScore);
    SaveField_PutBool(out, s.scoreDisplaySet);
    SaveField_PutText(out, CaptionText(s.captionScore));
    out.WriteS32(s.lives);
    SaveField_PutBool(out, s.showLives);
    SaveField_PutText(out, CaptionText(s.captionLives));
    out.WriteF64(s.health);
    SaveField_PutBool(out, s.showHealth);
    SaveField_PutText(out, CaptionText(s.captionHealth));
    out.WriteS32(s.cursorSprite);
    out.WriteS32(Run_StepCounter);
    SaveField_PutBool(out, Run_DrawingEnabled);
}

// Stages the run state in r without touching the running game. The version is tested first,
// because the fields after it are read by position and mean nothing under another layout.
bool ReadRunState(ValueReader& in, SavedRunState& r, std::string* error) {
    int32_t version = 0;
    if (!in.ReadS32(&version) || version != kGameSaveVersion) {
        *error = "not a save of version 852";
        return false;
    }
    SaveFieldReader f{in};
    for (int32_t* v : {&r.gameId, &r.room, &r.newRoom, &r.transitionKind, &r.score}) f.S32(*v);
    // Flags of the run state are true when not 0.
    auto flag = [&f](bool& v) {
        int32_t raw = 0;
        f.S32(raw);
        v = raw != 0;
    };
    flag(r.showScore);
    flag(r.captionFlag);
    f.Text(r.scoreCaption);
    f.S32(r.lives);
    flag(r.showLives);
    f.Text(r.livesCaption);
    // The double is read straight from the stream, so the ok flag is tested and set by hand to
    // carry a failure on to Done.
    if (f.ok && !in.ReadF64(&r.health)) f.ok = false;
    flag(r.showHealth);
    f.Text(r.healthCaption);
    f.S32(r.cursorSprite);
    f.S32(r.stepCounter);
    flag(r.drawingEnabled);
    if (!f.Done("run state truncated")) {
        *error = in.Error();
        return false;
    }
    // A pending room change must name something the main loop can carry out.
    const int32_t next = r.newRoom;
    // The four codes pass without a room lookup; another value must name an existing room, because
    // New_Room takes it on apply.
    if (next != kRoomNone && next != kRoomEndGame && next != kRoomRestartGame && next != kRoomAbort &&
        !Room_Exists(next)) {
        *error = "the pending room change names no room";
        return false;
    }
    return true;
}

// Gives up the old string's reference before storing the new one; overwriting the pointer alone
// would leak it. A null caption was saved as empty text, so the two are not told apart after a
// load.
void ReplaceCaption(RefCountedString*& caption, const std::string& text) {
    caption = RefCountedString_Release(caption);
    caption = RefCountedString::Make(text.c_str());
}

// Header().gameId is replaced too, so later saves write the loaded id.
void ApplyRunState(const SavedRunState& r) {
    ScriptRunState& s = Run_GameState();
    Header().gameId = r.gameId;
    New_Room = r.newRoom;
    s.transitionKind = r.transitionKind;
    s.score = r.score;
    s.showScore = r.showScore ? 1 : 0;
    s.scoreDisplaySet = r.captionFlag ? 1 : 0;
    ReplaceCaption(s.captionScore, r.scoreCaption);
    s.lives = r.lives;
    s.showLives = r.showLives ? 1 : 0;
    ReplaceCaption(s.captionLives, r.livesCaption);
    s.health = r.health;
    s.showHealth = r.showHealth ? 1 : 0;
    ReplaceCaption(s.captionHealth, r.healthCaption);
    s.cursorSprite = r.cursorSprite;
    Run_StepCounter = r.stepCounter;
    Run_DrawingEnabled = r.drawingEnabled;
}

// ---- cameras ------------------------------------------------------------------------------

void WriteCameras(ValueWriter& out) {
    CCameraManager& manager = Camera_Manager();
    const int32_t slots = manager.Capacity();
    out.WriteS32(slots);
    for (int32_t slot = 0; slot < slots; ++slot) {
        const CCamera* c = manager.GetCamera(slot);
        // Writing a camera with a foreign id as a free slot keeps id and slot equal for the
        // records in the stream.
        if (!c || c->m_id != slot) {
            out.WriteS32(0);
            continue;
        }
        out.WriteS32(1);
        out.WriteS32(c->m_id);
        for (const float* matrix : {c->m_proj, c->m_view, c->m_viewProj, c->m_invProj, c->m_invView, c->m_invViewProj})
            for (int k = 0; k < 16; ++k) SaveField_PutF32(out, matrix[k]);
        for (float v : {c->m_viewX, c->m_viewY, c->m_viewWidth, c->m_viewHeight, c->m_speedX, c->m_speedY, c->m_borderX,
                        c->m_borderY, c->m_angle})
            SaveField_PutF32(out, v);
        for (int32_t v : {c->m_target, c->m_beginScript, c->m_endScript, c->m_updateScript}) out.WriteS32(v);
        SaveField_PutBool(out, c->m_is2D);
        SaveField_PutBool(out, c->m_dirty);
    }
}

// Free slots add no entry to cameras, so a camera's place comes from m_id and not from its index
// in the vector.
bool ReadCameras(ValueReader& in, std::vector<std::unique_ptr<CCamera>>& cameras) {
    SaveFieldReader f{in};
    int32_t slots = 0;
    f.Count(slots, 4);
    if (!f.Done("bad camera slot count")) return false;
    for (int32_t slot = 0; slot < slots; ++slot) {
        int32_t present = 0;
        f.S32(present);
        if (!f.ok) break;
        if (present < 1) continue;
        // The record is id 4, matrices 6 x 16 x 4 = 384, nine floats 36, target and scripts 16,
        // two flags 8: 448 bytes. A field added to it must be counted in the constant.
        if (in.Remaining() < kCameraRecordBytes) {
            f.ok = false;
            break;
        }
        auto c = std::make_unique<CCamera>();
        f.S32(c->m_id);
        float* m[6] = {c->m_proj, c->m_view, c->m_viewProj, c->m_invProj, c->m_invView, c->m_invViewProj};
        for (float* matrix : m)
            for (int k = 0; k < 16; ++k) f.F32(matrix[k]);
        for (float* v : {&c->m_viewX, &c->m_viewY, &c->m_viewWidth, &c->m_viewHeight, &c->m_speedX, &c->m_speedY,
                         &c->m_borderX, &c->m_borderY, &c->m_angle})
            f.F32(*v);
        for (int32_t* v : {&c->m_target, &c->m_beginScript, &c->m_endScript, &c->m_updateScript}) f.S32(*v);
        f.Bool(c->m_is2D);
        f.Bool(c->m_dirty);
        // A camera's id is its slot: one outside the saved table would make
        // the table grow to whatever the file says.
        if (f.ok && (c->m_id < 0 || c->m_id >= slots)) {
            // Fail leaves the reason in the reader, where Run_LoadSaveStream picks it up.
            in.Fail("camera id outside the camera table");
            return false;
        }
        cameras.push_back(std::move(c));
    }
    return f.Done("camera section truncated");
}

// The old cameras go first so that the saved ids are free to take. Ownership then moves to the
// manager one camera at a time.
void ApplyCameras(std::vector<std::unique_ptr<CCamera>>& cameras) {
    CCameraManager& manager = Camera_Manager();
    manager.DestroyAll();
    for (std::unique_ptr<CCamera>& c : cameras) {
        // Read before the move: inside the call below, c could already be empty when its id is
        // fetched, as the order of arguments is not fixed.
        const int32_t id = c->m_id;
        manager.AddCamera(std::move(c), id);
    }
    cameras.clear();
}

// ---- rooms --------------------------------------------------------------------------------

void WriteRooms(ValueWriter& out) {
    std::vector<CRoom*>& rooms = Run_RunningRooms();
    out.WriteS32(static_cast<int32_t>(rooms.size()));
    out.WriteS32(Room_LastInstanceId());
    out.WriteS32(Room_LastTileId());
    for (CRoom* room : rooms) {
        SaveField_PutBool(out, room != nullptr);
        if (!room) continue;
        // Tested for each room in the table, so a physics room that is not the current one raises
        // the error too.
        if (room->physicsWorld) Error_Show("ERROR: game_save unavailable for rooms using physics", true);
        Room_WriteSaveHead(room, out);
        LayerSave_WriteRoom(room, out);
        Room_WriteSaveInstances(room, out);
    }
}

// Stages the rooms and checks them against the game's own rooms and objects. ReadRunState must
// have run, since game.run.room is tested here.
bool ReadRooms(ValueReader& in, SavedGame& game, std::string* error) {
    SaveFieldReader f{in};
    int32_t slots = 0;
    f.Count(slots, 4);
    f.S32(game.lastInstanceId);
    f.S32(game.lastTileId);
    if (!f.Done("bad room table")) {
        *error = in.Error();
        return false;
    }
    // Running rooms are copies of the game's rooms: a slot past them is not
    // from this game.
    if (slots > Room_Count()) {
        *error = "the save holds more rooms than the game";
        return false;
    }
    game.rooms.resize(static_cast<size_t>(slots));
    for (std::unique_ptr<SavedRoom>& slot : game.rooms) {
        bool present = false;
        f.Bool(present);
        if (!f.Done("room table truncated")) break;
        if (!present) continue;
        slot = std::make_unique<SavedRoom>();
        if (!Room_ReadSaveHead(in, slot->head) || !LayerSave_ReadRoom(in, slot->layers) ||
            !Room_ReadSaveInstances(in, slot->instances)) {
            // The room readers work on the stream itself and do not report to f, so ok is cleared
            // by hand for the test after the loop.
            f.ok = false;
            break;
        }
        // Every instance is of an object of this game.
        for (const std::vector<InstanceSaveRecord>* list : {&slot->instances.active, &slot->instances.inactive})
            for (const InstanceSaveRecord& r : *list)
                if (!Object_Data(r.objectIndex)) {
                    *error = "an instance of an object the game does not have";
                    return false;
                }
    }
    if (!f.ok) {
        *error = in.Error().empty() ? "room state malformed" : in.Error();
        return false;
    }
    // ApplyRooms sets Run_Room from this slot, so it must be in range and filled. With 3 slots, a
    // current room of 3 is refused, and so is 1 when slot 1 is empty.
    const int32_t current = game.run.room;
    if (current < 0 || current >= slots || !game.rooms[static_cast<size_t>(current)]) {
        *error = "the current room is not in the save";
        return false;
    }
    return true;
}

void DeleteRoomInstances(CRoom* room) {
    room->DeleteActiveInstances();
    room->DeleteInactiveInstances();
}

// Builds instances from the records, links them into the room's active or inactive list and
// empties records. Those of the current room also enter the global id table and, in version 2
// games, the layers.
void AddInstances(CRoom* room, std::vector<InstanceSaveRecord>& records, bool active, bool current) {
    std::vector<CInstance*> made;
    made.reserve(records.size());
    for (InstanceSaveRecord& r : records) {
        auto* instance = new CInstance(0, 0, 0, 0, false);
        Instance_ApplySave(instance, r, current);
        made.push_back(instance);
    }
    records.clear();
    if (active) {
        // Each insertion goes before the instances of equal depth: inserting
        // from the last saved gives back the saved order, and with it the
        // order events reach the instances in.
        for (auto it = made.rbegin(); it != made.rend(); ++it) InstanceList_InsertByDepth(&room->active, *it);
    } else {
        // No depth sorting here: appending at the tail, first to last, keeps the saved order. The
        // list is linked by hand, so first, last and count must change together.
        for (CInstance* instance : made) {
            instance->m_pPrev = room->inactive.last;
            instance->m_pNext = nullptr;
            if (room->inactive.last)
                room->inactive.last->m_pNext = instance;
            else
                room->inactive.first = instance;
            room->inactive.last = instance;
            ++room->inactive.count;
        }
    }
    if (!current) return;
    for (CInstance* instance : made) {
        // An id already in the table keeps its first owner. ApplyRooms adds active instances
        // before inactive ones, so an active one wins a shared id. Negative ids are not entered.
        if (instance->i_id >= 0 && !InstanceHash_Find(&g_InstanceHash, instance->i_id))
            InstanceHash_Add(&g_InstanceHash, instance->i_id, instance);
        if (Header().version2) Layers_AddInstanceAuto(room, instance);
    }
}

// Swaps the running rooms for the staged ones: takes down old instances and global tables, frees
// the old rooms, builds the new ones, then refreshes what depends on the current room.
// ApplyCameras must have run before it.
void ApplyRooms(SavedGame& game) {
    // The running game's instances go first: the current room's, then every
    // object's lists and the global instance table.
    if (Run_Room) {
        if (Header().version2) Layers_TearDownRoomLayers(Run_Room);
        DeleteRoomInstances(Run_Room);
    }
    Run_ClearActivationQueue();
    Object_ClearAllInstanceLists();
    // Must come before AddInstances, which skips an id it finds in the table: a stale entry would
    // hide the loaded instance and point to a deleted one.
    Hash_Clear(&g_InstanceHash, 0);
    CollisionTree_Reset();
    Room_SetLastInstanceId(game.lastInstanceId);
    Room_SetLastTileId(game.lastTileId);

    std::vector<CRoom*>& rooms = Run_RunningRooms();
    // Cleared so that it does not point to a freed room; the loop over the saved rooms sets it
    // again.
    Run_Room = nullptr;
    for (CRoom*& room : rooms) {
        if (!room) continue;
        // The cameras were just loaded: clearing the old room leaves them be.
        if (Header().version2)
            for (CRoomView& view : room->fields.views) view.cameraId = -1;
        DeleteRoomInstances(room);
        delete room;
        room = nullptr;
    }
    rooms.assign(game.rooms.size(), nullptr);
    const int32_t currentIndex = game.run.room;
    for (size_t i = 0; i < game.rooms.size(); ++i) {
        SavedRoom* saved = game.rooms[i].get();
        if (!saved) continue;
        const bool current = static_cast<int32_t>(i) == currentIndex;
        auto* room = new CRoom();
        rooms[i] = room;
        // Name, record, creation code and physics world come from the game's room data; the saved
        // head is applied after them.
        if (CRoom* stored = Room_Data(static_cast<int32_t>(i))) {
            room->SetName(stored->name.c_str());
            room->record = stored->record;
            room->creationCode = stored->creationCode;
            room->physicsWorld = stored->physicsWorld;
        }
        Room_ApplySaveHead(room, saved->head);
        // Set before layers and instances go in, so code reached from those calls finds the new
        // room as Run_Room.
        if (current) Run_Room = room;
        LayerSave_ApplyRoom(room, saved->layers, current);
        AddInstances(room, saved->instances.active, true, current);
        AddInstances(room, saved->instances.inactive, false, current);
    }
    Run_GameState().roomIndex = currentIndex;
    Room_FitWindowToViews();
    if (Header().version2) Camera_Manager().PrepareForRoom(Run_Room);
    // Comes last: the tree was reset above, and the loaded instances are in place only now.
    CollisionTree_Build(true);
}

// ---- input block --------------------------------------------------------------------------

bool ReadInputBlock(ValueReader& in, SavedGame& game) {
    game.inputOffset = in.Position();
    SaveFieldReader f{in};
    int32_t marker = 0, count = 0;
    f.S32(marker);
    f.S32(count);
    // Dividing the remaining bytes avoids multiplying an unchecked count. With 100 bytes left, 100
    // / 44 allows two buttons, and a count of 3 is refused.
    if (!f.ok || marker != kInputStateMarker || count < 0 || count > IO_VirtualButtonCount() ||
        static_cast<size_t>(count) > in.Remaining() / kVirtualButtonRecordBytes) {
        in.Fail("bad input block");
        return false;
    }
    // The 8 covers marker and count: three buttons give 8 + 3 * 44 = 140 bytes.
    game.inputSize = 8 + static_cast<size_t>(count) * kVirtualButtonRecordBytes;
    return true;
}

void Report(const std::string& why) { DebugConsole().Output("WARNING: Game load failed, %s\n", why.c_str()); }

// A game whose stream could not be loaded back is not saved at all: the
// previous save stays the player's.
bool SaveRefused(const std::string& why) {
    DebugConsole().Output("WARNING: Game save failed, %s\n", why.c_str());
    return false;
}

}  // namespace

// The writer holds on to an error, so one test after the rooms covers the parts before it. The
// button block is built apart and added as raw bytes at the end.
std::vector<uint8_t> Run_WriteSaveStream(std::string* error) {
    ValueWriter out;
    WriteRunState(out);
    Variable_SaveGlobals(out);
    WriteCameras(out);
    WriteRooms(out);
    if (!out.Error().empty()) {
        *error = out.Error();
        return {};
    }
    std::vector<uint8_t> input;
    IO_WriteState(input);
    out.Bytes().insert(out.Bytes().end(), input.begin(), input.end());
    return std::move(out.Bytes());
}

// error must not be null and should be empty on entry, because fail keeps text it finds there;
// consumed may be null.
bool Run_LoadSaveStream(const uint8_t* data, size_t size, size_t* consumed, std::string* error) {
    ValueReader in(data, size);
    in.SetSavedGameKinds(true);
    SavedGame game;
    // Picks the most exact reason: one set by the part itself, then the reader's, then the part's
    // name.
    auto fail = [&](const char* part) {
        if (error->empty()) *error = in.Error().empty() ? std::string(part) : in.Error();
        return false;
    };
    if (!ReadRunState(in, game.run, error)) return fail("run state");
    if (!Variable_ReadSavedGlobals(in, game.globals)) return fail("global variables");
    if (!ReadCameras(in, game.cameras)) return fail("cameras");
    if (!ReadRooms(in, game, error)) return fail("rooms");
    if (!ReadInputBlock(in, game)) return fail("input");
    if (consumed) *consumed = game.inputOffset + game.inputSize;

    // Every part is sound: from here on the saved game replaces the running one.
    ApplyRunState(game.run);
    Variable_ApplySavedGlobals(game.globals);
    ApplyCameras(game.cameras);
    ApplyRooms(game);
    IO_ReadState(std::span<const uint8_t>(data + game.inputOffset, game.inputSize));
    IO_Clear();
    return true;
}

// The stream is built in full before the buffer is written, so a refused save leaves the buffer as
// it was. An unknown id returns without a message.
void Run_SaveGameToBuffer(int32_t bufferId) {
    Buffer* buffer = Buffer_Get(bufferId);
    if (!buffer) return;
    std::string error;
    const std::vector<uint8_t> bytes = Run_WriteSaveStream(&error);
    if (!error.empty()) {
        SaveRefused(error);
        return;
    }
    buffer->WriteBytes(bytes.data(), 1, bytes.size());
    World_PostDebugEvent("Save game");
}

// The event is posted once the stream is built, before the write is tried. A null name ends like a
// failed write.
bool Run_SaveGameToFile(const char* name) {
    std::string error;
    const std::vector<uint8_t> bytes = Run_WriteSaveStream(&error);
    if (!error.empty()) return SaveRefused(error);
    World_PostDebugEvent("Save game");
    if (name && LoadSave_WriteFile(name, bytes.data(), bytes.size())) return true;
    DebugConsole().Output("WARNING: Game save failed, %s could not be written\n", name ? name : "");
    return false;
}

// A queued file load blocks further requests until it has run, since replacing it would lose the
// index of the buffer to delete. A load from a caller's buffer is replaced: after requests for
// buffers 3 and 5, 5 is read.
bool Run_QueueLoadFromBuffer(int32_t bufferId) {
    if (g_Pending.fileBuffer != -1) {
        DebugConsole().Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    Buffer* buffer = Buffer_Get(bufferId);
    if (!buffer) {
        DebugConsole().Output("WARNING: No buffer available for %d\n", bufferId);
        return false;
    }
    g_Pending.buffer = bufferId;
    g_Pending.serial = buffer->Serial();
    World_PostDebugEvent("Load game");
    return true;
}

void Run_LoadGameFromFile(const char* name) {
    if (!name) {
        DebugConsole().Output("WARNING: Game load failed, null filename passed\n");
        return;
    }
    std::string path;
    if (LoadSave_SaveFileExists(name))
        path = LoadSave_ResolveSavePath(name);
    else if (LoadSave_BundleFileExists(name))
        path = LoadSave_FindBundleFile(name);
    std::optional<FileBytes> bytes = path.empty() ? std::nullopt : LoadSave_ReadFile(path);
    if (!bytes) {
        DebugConsole().Output("WARNING: Game load failed, %s not found\n", path.c_str());
        return;
    }
    const int index = Buffer_Store(Buffer::FromBytes(std::move(*bytes)));
    // fileBuffer is set after queueing, because Run_QueueLoadFromBuffer refuses while it is set
    // and would block this very load. A refused buffer has no other owner and is deleted here.
    if (Run_QueueLoadFromBuffer(index))
        g_Pending.fileBuffer = index;
    else
        Buffer_Delete(index);
}

void Run_ProcessPendingLoad() {
    if (g_Pending.buffer < 0) return;
    const PendingLoad pending = g_Pending;
    // Emptied before the load runs, so a request made during it is kept for a later call.
    g_Pending = PendingLoad{};
    if (Buffer* buffer = Buffer_GetSame(pending.buffer, pending.serial)) {
        const int32_t at = buffer->Position();
        const int32_t end = buffer->UsedSize();
        // With position 16 and used size 1016, 1000 bytes are offered; a stream of 900 moves the
        // position to 916. At or past the end 0 bytes are offered, and the load fails on the
        // version. A failed load leaves the position alone.
        const size_t available = at < end ? static_cast<size_t>(end - at) : 0;
        std::string error;
        size_t consumed = 0;
        if (Run_LoadSaveStream(buffer->Data() + (available ? at : 0), available, &consumed, &error))
            buffer->Seek(0, at + static_cast<int32_t>(consumed));
        else
            Report(error);
    } else {
        DebugConsole().Output("WARNING: No buffer available for %d\n", pending.buffer);
    }
    if (pending.fileBuffer != -1) Buffer_Delete(pending.fileBuffer);
}

// A buffer made for a file load has no other owner once the request is gone, so it is deleted; a
// caller's own buffer is left alone.
void Run_ForgetPendingLoad() {
    if (g_Pending.fileBuffer != -1) Buffer_Delete(g_Pending.fileBuffer);
    g_Pending = PendingLoad{};
}
