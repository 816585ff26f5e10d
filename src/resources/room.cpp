// The room record: defaults, reading a ROOM record, copying a stored room
// into a running one (creating its instances) and the run-time edits of a
// room definition.
#include "resources/room.h"
#include "platform/float_int.h"

#include <cstring>

#include "platform/memory_manager.h"
#include "resources/background.h"
#include "resources/code_chunks.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room_runtime_hooks.h"
#include "values/value.h"
#include "values/host_calls.h"
#include "vm/code.h"

namespace {

constexpr uint32_t kTagROOM = ChunkTag("ROOM");
constexpr uint32_t kRecordSize = 92;
// The record sizes are the bounds that LoadList checks for a whole entry, so the field reads that
// follow need no checks of their own. Each equals the last field read plus four bytes: a view's
// followed object is at 52, giving 56.
constexpr uint32_t kBackgroundRecordSize = 40;
constexpr uint32_t kViewRecordSize = 56;
constexpr uint32_t kInstanceRecordSize = 48;
constexpr uint32_t kTileRecordSize = 48;

// Null stays null, so a room without a caption stays distinct from one whose caption is empty.
// Each room holds its own copy and can free it without regard to the room it was copied from.
char* CopyText(const char* text) { return text ? String_Duplicate(text) : nullptr; }

// An object without collision events of its own whose ancestor takes part
// in them is tracked by the collision tree, so queries for the ancestor find
// its instances.
void InheritCollisionTracking(int32_t objectIndex) {
    CObject* obj = Object_Data(objectIndex);
    if (!obj) return;
    constexpr uint32_t kCollisionBits = OBJ_IN_COLLISIONS | OBJ_COLLISION_TRACKED;
    // Either bit ends the work at once, so after the first marked creation further instances of
    // the object skip the walk up its ancestors.
    if (obj->flags & kCollisionBits) return;
    for (CObject* p = obj->parent; p; p = p->parent)
        if (p->flags & kCollisionBits) {
            // The mark goes on the object itself, not on the instance, so it covers later
            // instances too. The nearest ancestor with either bit is enough, however far up it is.
            obj->flags |= OBJ_COLLISION_TRACKED;
            return;
        }
}

// Takes the pointer by reference and nulls it, so a later call for the same field no longer sees
// the freed block. The destructor relies on this: it frees both texts and then calls Reset, which
// frees them again.
void FreeText(char*& text) {
    MemFree(text);
    text = nullptr;
}

// The code object of a code entry, or none for -1 and games without code.
CCode* CodeFor(int32_t index) {
    // An index at or past the entry count gives null as well, so a bad index in a record means "no
    // code" instead of a lookup outside the table.
    if (index < 0 || !Code_HasCode() || index >= Code_EntryCount()) return nullptr;
    return CodeTable_Get(CodeTable_Add(index, false));
}

// Leaves surfaceId alone, and cameraId too unless the game is version 2. That is why the
// constructor sets both to -1 before its first Reset.
void ResetViews(RoomVariableFields& f) {
    for (CRoomView& v : f.views) {
        v.visible = 0;
        v.xview = 0;
        v.yview = 0;
        v.wview = 640;
        v.hview = 480;
        v.xport = 0;
        v.yport = 0;
        v.wport = 640;
        v.hport = 480;
        v.angle = 0;
        v.hborder = 32;
        v.vborder = 32;
        v.hspeed = -1;
        v.vspeed = -1;
        v.object = -1;
        if (Header().version2) v.cameraId = -1;
    }
}

void ResetBackgrounds(RoomVariableFields& f) {
    for (CRoomBackground& b : f.backgrounds) {
        // Assigning a fresh slot restores every field, including the scale, blend and alpha. Only
        // the two tiling flags differ from the struct's own defaults and are set afterwards.
        b = CRoomBackground{};
        b.htiled = 1;
        b.vtiled = 1;
    }
}

}  // namespace

// One shared set, made on first use and returned by reference so that the runtime can install its
// functions in it. A hook may be null, so the callers here test it before the call.
RoomRuntimeHooks& Room_RuntimeHooks() {
    static RoomRuntimeHooks hooks;
    return hooks;
}

CRoom::CRoom() {
    for (CRoomView& v : fields.views) {
        v.surfaceId = -1;
        v.cameraId = -1;
    }
    // Reset overrides the in-class initialisers, so a new room measures 640 by 480, not 0 by 0.
    Reset();
}

CRoom::~CRoom() {
    // The clean-up events must run before the Reset at the end of the destructor, which deletes
    // the instances they are performed on.
    if (Header().version2 && active.first) {
        // A kept persistent room goes at game end while another room (or
        // none) is current; its instances' clean-up code still sees its own
        // room.
        auto makeCurrent = Room_RuntimeHooks().makeCurrent;
        CRoom* previous = makeCurrent ? makeCurrent(this) : nullptr;
        for (CInstance* i = active.first; i;) {
            // The link is read before the event runs, since the event's code may change the list
            // around this instance.
            CInstance* next = i->m_pNext;
            if (!(i->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED | INSTANCE_PERSISTENT)))
                Event_Perform(i, i, EV_CLEANUP, 0);
            i = next;
        }
        // Hands back whatever makeCurrent returned earlier, including null when no room was
        // current, so destroying a room does not change which one is current.
        if (makeCurrent) makeCurrent(previous);
    }
    FreeText(fields.caption);
    FreeText(creationCodeText);
    Reset();
}

// Restores the defaults and empties the room, but keeps its name. Clearing ownsRecord matters to
// CopyFrom: after a Reset the room shares its source's definition again instead of taking a
// private copy.
void CRoom::Reset() {
    record.reset();
    ownsRecord = false;
    FreeText(fields.caption);
    fields.width = 640;
    fields.height = 480;
    fields.speed = 30;
    fields.persistent = 0;
    fields.backgroundColour = 0xC0C0C0;
    fields.showColour = 1;
    FreeText(creationCodeText);
    creationCodeIndex = -1;
    creationCode = nullptr;
    physicsWorld = false;
    fields.viewsEnabled = 0;
    clearWindowColour = false;
    clearDisplayBuffer = false;
    ResetBackgrounds(fields);
    ResetViews(fields);
    DeleteActiveInstances();
    DeleteInactiveInstances();
    // The instances' bodies went with them; the world goes after them.
    physics.reset();
    createdIds.clear();
    tiles.clear();
    cachedTile = -1;
    layerList = 0;
}

void CRoom::SetName(const char* text) { name = text ? text : ""; }

// Collects the file offsets of a list's records. `field` is the position of the list's offset, not
// of the list itself, and 0 there means an empty list, which is a success. On failure `out` may
// already hold the entries that passed, so callers must drop it.
bool CRoom::LoadList(uint32_t field, uint32_t recordSize, std::vector<uint32_t>& out) const {
    const FileImage& f = GameFile();
    out.clear();
    uint32_t list = f.U32(field);
    if (list == 0) return true;
    if (!f.Fits(list, 4)) {
        LoadError_Set(kTagROOM, "room list at offset %u lies outside the file", list);
        return false;
    }
    uint32_t count = f.U32(list);
    // The 64-bit arithmetic keeps a huge count from wrapping: 0x40000000 entries times 4 would be
    // 0 in 32 bits and pass the check.
    if (!f.Fits(uint64_t(list) + 4, uint64_t(count) * 4)) {
        LoadError_Set(kTagROOM, "room list of %u entries at offset %u runs past the end of the file", count, list);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The offsets follow the count directly. For a list at 1000 with three entries they are
        // read from 1004, 1008 and 1012. Unlike the list's own offset, an entry of 0 is an error.
        uint32_t at = f.U32(list + 4 + 4 * i);
        if (at == 0 || !f.Fits(at, recordSize)) {
            LoadError_Set(kTagROOM, "room list entry %u (offset %u) lies outside the file", i, at);
            return false;
        }
        out.push_back(at);
    }
    return true;
}

// Resets the room, checks the fixed part of the record once, then reads fields and lists in turn.
// After a failure the plain fields may be partly filled but `record` is still null, because the
// definition is attached only at the very end.
bool CRoom::LoadFromChunk(uint32_t at) {
    const FileImage& f = GameFile();
    Reset();
    if (!f.Fits(at, kRecordSize)) {
        LoadError_Set(kTagROOM, "room record at offset %u lies outside the file", at);
        return false;
    }
    const char* text = nullptr;
    if (!ReadStringField(kTagROOM, at, "room name", &text)) return false;
    SetName(text);
    if (!ReadStringField(kTagROOM, at + 4, "room caption", &text)) return false;
    fields.caption = CopyText(text);
    fields.width = f.I32(at + 8);
    fields.height = f.I32(at + 12);
    fields.speed = f.I32(at + 16);
    fields.persistent = f.U32(at + 20) != 0;
    fields.backgroundColour = f.U32(at + 24);
    fields.showColour = f.U32(at + 28) != 0;
    if (Code_HasCode()) {
        creationCodeText = String_Duplicate("");
        creationCodeIndex = f.I32(at + 32);
    }
    uint16_t flags = f.U16(at + 36);
    fields.viewsEnabled = (flags & 1) != 0;
    clearWindowColour = (flags & 2) != 0;
    // This bit is inverted, unlike the two before it. Flags of 3 turn on views and both kinds of
    // clearing; flags of 7 leave the display buffer uncleared.
    clearDisplayBuffer = (flags & 4) == 0;
    int16_t version = static_cast<int16_t>(f.U16(at + 38));
    if (Header().bytecodeVersion >= 6) {
        physicsWorld = f.U32(at + 56) != 0;
        gravityX = FloatToInt32(f.F32(at + 76));
        gravityY = FloatToInt32(f.F32(at + 80));
        pixelsToMetres = f.F32(at + 84);
    }

    std::vector<uint32_t> list;
    if (!LoadList(at + 40, kBackgroundRecordSize, list)) return false;
    // Entries beyond the fixed number of slots are ignored, and slots without an entry keep the
    // defaults from Reset. The views below follow the same rule.
    for (size_t i = 0; i < list.size() && i < kRoomBackgroundCount; ++i) {
        uint32_t b = list[i];
        CRoomBackground& s = fields.backgrounds[i];
        s.visible = f.U32(b) != 0;
        s.foreground = f.U32(b + 4) != 0;
        s.index = f.I32(b + 8);
        s.x = static_cast<float>(f.I32(b + 12));
        s.y = static_cast<float>(f.I32(b + 16));
        s.htiled = f.U32(b + 20) != 0;
        s.vtiled = f.U32(b + 24) != 0;
        s.hspeed = static_cast<float>(f.I32(b + 28));
        s.vspeed = static_cast<float>(f.I32(b + 32));
        s.blend = 0xFFFFFF;
        s.alpha = 1.0f;
        // A stretched slot is scaled to cover the room. Backgrounds come
        // before rooms in the file; one that is missing, or has no size,
        // leaves the scale at 1.
        if (f.U32(b + 36) != 0) {
            if (const CBackground* image = Background_Data(s.index)) {
                // Needs the room size read above. A room 640 wide with an image 256 wide gets an
                // xscale of 2.5.
                if (image->width > 0) s.xscale = static_cast<float>(fields.width) / static_cast<float>(image->width);
                if (image->height > 0) s.yscale = static_cast<float>(fields.height) / static_cast<float>(image->height);
            }
        }
    }
    if (!LoadList(at + 44, kViewRecordSize, list)) return false;
    for (size_t i = 0; i < list.size() && i < kRoomViewCount; ++i) {
        uint32_t v = list[i];
        CRoomView& s = fields.views[i];
        s.visible = f.U32(v) != 0;
        s.xview = static_cast<float>(f.I32(v + 4));
        s.yview = static_cast<float>(f.I32(v + 8));
        s.wview = static_cast<float>(f.I32(v + 12));
        s.hview = static_cast<float>(f.I32(v + 16));
        s.xport = f.I32(v + 20);
        s.yport = f.I32(v + 24);
        s.wport = f.I32(v + 28);
        s.hport = f.I32(v + 32);
        s.angle = 0;
        s.hborder = f.I32(v + 36);
        s.vborder = f.I32(v + 40);
        s.hspeed = f.I32(v + 44);
        s.vspeed = f.I32(v + 48);
        s.object = f.I32(v + 52);
    }

    auto def = std::make_shared<RoomDefinition>();
    if (!LoadList(at + 48, kInstanceRecordSize, list)) return false;
    // An empty list counts as no list, and CopyFrom then leaves createdIds as it was.
    def->hasInstanceList = !list.empty();
    for (uint32_t r : list) {
        RoomInstanceRecord ir;
        ir.x = f.I32(r);
        ir.y = f.I32(r + 4);
        ir.objectIndex = f.I32(r + 8);
        ir.id = f.I32(r + 12);
        ir.creationCodeIndex = f.I32(r + 16);
        ir.xscale = f.F32(r + 20);
        ir.yscale = f.F32(r + 24);
        ir.imageSpeed = f.F32(r + 28);
        ir.imageIndex = f.I32(r + 32);
        ir.colour = f.U32(r + 36);
        ir.angle = f.F32(r + 40);
        ir.preCreateCodeIndex = f.I32(r + 44);
        def->instances.push_back(ir);
    }
    if (!LoadList(at + 52, kTileRecordSize, list)) return false;
    for (uint32_t r : list) {
        RoomTileRecord tr;
        tr.x = f.I32(r);
        tr.y = f.I32(r + 4);
        tr.background = f.I32(r + 8);
        tr.left = f.I32(r + 12);
        tr.top = f.I32(r + 16);
        tr.width = f.I32(r + 20);
        tr.height = f.I32(r + 24);
        tr.depth = f.I32(r + 28);
        tr.id = f.I32(r + 32);
        tr.xscale = f.F32(r + 36);
        tr.yscale = f.F32(r + 40);
        tr.colour = f.U32(r + 44);
        def->tiles.push_back(tr);
    }
    if (version >= 2 && f.Fits(at, kRecordSize + 4)) layerList = f.U32(at + 88);
    if (Header().version2 && !RoomLayers_Load(layerList, def->layers)) return false;
    record = std::move(def);
    return true;
}

// Must run before CopyFrom makes running rooms, because that copies the resolved pointers into the
// room and its instances. The results are written into the definition, so rooms sharing it see
// them too.
void CRoom::ResolveCode() {
    creationCode = CodeFor(creationCodeIndex);
    if (record)
        for (RoomInstanceRecord& r : record->instances) {
            r.creationCode = CodeFor(r.creationCodeIndex);
            r.preCreateCode = CodeFor(r.preCreateCodeIndex);
        }
}

// The last step for a new active instance: it enters the depth-ordered list and the id hash
// together. Its id and depth must be set by then, as both are used to file it.
void CRoom::InsertCreated(CInstance* instance) {
    InstanceList_InsertByDepth(&active, instance);
    InstanceHash_Add(&g_InstanceHash, instance->i_id, instance);
}

// Copies the plain fields, then the layers, the definition, and last the instances and tiles. With
// a null source and clearFirst set, the result is simply an empty default room.
void CRoom::CopyFrom(const CRoom* source, bool clearFirst, bool createInstances) {
    if (clearFirst) Reset();
    if (!source) return;
    FreeText(fields.caption);
    fields.caption = CopyText(source->fields.caption);
    fields.width = source->fields.width;
    fields.height = source->fields.height;
    fields.speed = source->fields.speed;
    fields.persistent = source->fields.persistent;
    fields.backgroundColour = source->fields.backgroundColour;
    fields.showColour = source->fields.showColour;
    FreeText(creationCodeText);
    creationCodeText = CopyText(source->creationCodeText);
    creationCodeIndex = source->creationCodeIndex;
    creationCode = source->creationCode;
    physicsWorld = source->physicsWorld;
    gravityX = source->gravityX;
    gravityY = source->gravityY;
    pixelsToMetres = source->pixelsToMetres;
    for (int i = 0; i < kRoomBackgroundCount; ++i) fields.backgrounds[i] = source->fields.backgrounds[i];
    fields.viewsEnabled = source->fields.viewsEnabled;
    clearWindowColour = source->clearWindowColour;
    clearDisplayBuffer = source->clearDisplayBuffer;
    for (int i = 0; i < kRoomViewCount; ++i) {
        // The surface and camera ids belong to this room, not to the source, so they are saved
        // across the assignment of the whole view.
        int32_t surface = fields.views[i].surfaceId;
        int32_t camera = fields.views[i].cameraId;
        fields.views[i] = source->fields.views[i];
        fields.views[i].surfaceId = surface;
        fields.views[i].cameraId = camera;
    }
    layerList = source->layerList;
    // The layers come first: the record's instances go on them as they are
    // made.
    if (Header().version2)
        if (auto copyLayers = Room_RuntimeHooks().copyLayers) copyLayers(this, source);

    // A room that owns its record gets a deep copy, so later edits to it do not reach the source.
    // Other rooms share the source's definition through the pointer.
    if (ownsRecord)
        record =
            source->record ? std::make_shared<RoomDefinition>(*source->record) : std::make_shared<RoomDefinition>();
    else
        record = source->record;

    // Without instance creation the live tiles are taken over as they stand, but a room that owns
    // its record keeps its present tiles.
    if (!createInstances || !source->record) {
        if (!ownsRecord) {
            tiles = source->tiles;
        }
    } else {
        const RoomDefinition& def = *source->record;
        tiles.clear();
        if (def.hasInstanceList) {
            createdIds.clear();
            createdIds.reserve(def.instances.size());
            for (const RoomInstanceRecord& r : def.instances) {
                // A record with no object yields no instance, and its id is not listed in
                // createdIds.
                if (r.objectIndex < 0) continue;
                auto* inst = new CInstance(static_cast<float>(r.x), static_cast<float>(r.y), r.id, r.objectIndex, true);
                inst->m_pCreationCode = r.creationCode;
                inst->m_pPreCreateCode = r.preCreateCode;
                inst->SetImageXScale(r.xscale);
                inst->SetImageYScale(r.yscale);
                inst->i_imagespeed = r.imageSpeed;
                inst->i_imageindex = static_cast<float>(r.imageIndex);
                inst->SetImageBlend(r.colour & 0xFFFFFF);
                // The record packs alpha above the colour: 0x80FF0000 gives a blend of 0xFF0000
                // and an alpha of 128 / 255, about 0.5.
                inst->SetImageAlpha(static_cast<float>(r.colour >> 24) / 255.0f);
                inst->SetImageAngle(r.angle);
                // Only the object of the current event is replaced, before the body is created;
                // its other fields keep their values.
                CurrentEvent ev = Event_Current();
                ev.object = r.objectIndex;
                Event_SetCurrent(ev);
                Host_CreateInstanceBody(inst);
                if (Header().version2)
                    if (auto place = Room_RuntimeHooks().placeRecordInstance) place(this, inst);
                InsertCreated(inst);
                createdIds.push_back(r.id);
            }
        }
        for (const RoomTileRecord& r : def.tiles) {
            CRoomTile t;
            t.x = static_cast<float>(r.x);
            t.y = static_cast<float>(r.y);
            t.depth = static_cast<float>(r.depth);
            t.background = r.background;
            t.left = r.left;
            t.top = r.top;
            t.width = r.width;
            t.height = r.height;
            t.id = r.id;
            t.xscale = r.xscale;
            t.yscale = r.yscale;
            t.blend = r.colour & 0xFFFFFF;
            t.alpha = static_cast<float>(r.colour >> 24) / 255.0f;
            t.visible = true;
            tiles.push_back(t);
        }
    }

    // Live instances of the source are copied as well (a stored room that
    // holds live instances after room_assign).
    for (CInstance* s = source->active.first; s; s = s->m_pNext) {
        // The constructor arguments are placeholders. CopyFrom must come before InsertCreated,
        // which files the instance by its id and depth.
        auto* inst = new CInstance(0, 0, 0, 0, false);
        inst->CopyFrom(s, true);
        InsertCreated(inst);
    }
    for (CInstance* s = source->inactive.first; s; s = s->m_pNext) {
        auto* inst = new CInstance(0, 0, 0, 0, false);
        inst->CopyFrom(s, false);
        // Inactive instances are appended at the tail, not sorted by depth, so they keep the
        // source's order. They still enter the id hash.
        inst->m_pPrev = inactive.last;
        inst->m_pNext = nullptr;
        if (inactive.last)
            inactive.last->m_pNext = inst;
        else
            inactive.first = inst;
        inactive.last = inst;
        ++inactive.count;
        InstanceHash_Add(&g_InstanceHash, inst->i_id, inst);
    }
}

CInstance* CRoom::CreateInstance(float x, float y, int32_t objectIndex) {
    auto* inst = new CInstance(x, y, Room_NextInstanceId(), objectIndex, true);
    Host_CreateInstanceBody(inst);
    InsertCreated(inst);
    InheritCollisionTracking(objectIndex);
    return inst;
}

CInstance* CRoom::CreateInstanceDepth(float x, float y, float depth, int32_t objectIndex) {
    auto* inst = new CInstance(x, y, Room_NextInstanceId(), objectIndex, true);
    // The depth is set before the body is created and before InsertCreated places the instance in
    // the list by depth.
    inst->i_depth = depth;
    Host_CreateInstanceBody(inst);
    InsertCreated(inst);
    InheritCollisionTracking(objectIndex);
    return inst;
}

// Takes in an instance made elsewhere, which must already carry its id, depth and object index. No
// new id is drawn and no body is created here.
void CRoom::AddCopiedInstance(CInstance* instance) {
    InsertCreated(instance);
    InheritCollisionTracking(instance->i_objindex);
}

// Installs a new definition instead of emptying the old one, so rooms that share the old one keep
// their records.
void CRoom::CreateEmptyRecord() { record = std::make_shared<RoomDefinition>(); }

int32_t CRoom::AddInstanceRecord(float x, float y, int32_t objectIndex) {
    if (!record) record = std::make_shared<RoomDefinition>();
    RoomInstanceRecord r;
    // The cast drops the fraction towards zero: 10.9 becomes 10 and -3.7 becomes -3.
    r.x = static_cast<int32_t>(x);
    r.y = static_cast<int32_t>(y);
    r.objectIndex = objectIndex;
    r.id = Room_NextInstanceId();
    record->instances.push_back(r);
    // Without this flag CopyFrom would pass over the new record. The live instance appears only
    // when a room is next made from this definition with createInstances.
    record->hasInstanceList = true;
    return r.id;
}

// Changes the definition only; the live `tiles` stay as they are. The top byte of `colour` is the
// alpha that CopyFrom later splits off, so 0x00FFFFFF makes a fully transparent tile.
int32_t CRoom::AddTileRecord(int32_t background, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                             int32_t y, int32_t depth, float xscale, float yscale, uint32_t colour) {
    if (!record) record = std::make_shared<RoomDefinition>();
    RoomTileRecord r;
    r.x = x;
    r.y = y;
    r.background = background;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    r.depth = depth;
    r.id = Room_NextTileId();
    r.xscale = xscale;
    r.yscale = yscale;
    r.colour = colour;
    record->tiles.push_back(r);
    return r.id;
}

void CRoom::ClearTileRecords() {
    // Empties the shared definition in place, so other rooms that hold it lose these records too,
    // while tiles already live remain.
    if (record) record->tiles.clear();
}
