// Rooms: the room record CRoom, the ROOM chunk reader, the room table with
// its names and the room order, and the operations on a room's instance
// lists and legacy tiles.
//
// Two kinds of CRoom live side by side: stored rooms (one per slot of the
// room table, read from the data file or made by the room built-ins) and
// running rooms, which the room runtime of the world makes with CopyFrom
// when a room starts. A stored room keeps its parsed definition (instance
// and tile records); running rooms share it.
//
// ROOM chunk: u32 count, count u32 record offsets (0 = empty slot).
// ROOM record (offsets from the record, every offset a file offset):
//    0 name          4 caption        8 width         12 height
//   16 speed        20 persistent    24 colour        28 show colour
//   32 i32 creation code index (-1 none)
//   36 u16 flags (bit 0 views, bit 1 clear with window colour,
//                 bit 2 do not clear the display buffer)
//   38 i16 record version (2+: layer list at 88)
//   40 background list  44 view list  48 instance list  52 tile list
//   56 physics (bytecode 6+)  60 four unread words
//   76 f32 gravity x  80 f32 gravity y  84 f32 pixels to metres
//   88 layer list offset
// Lists: {u32 count, count u32 record offsets}.
// Background record (40 bytes): visible, foreground, index, x, y, htiled,
//   vtiled, hspeed, vspeed, stretch.
// View record (56 bytes): visible, x, y, w, h, port x, y, w, h, hborder,
//   vborder, hspeed, vspeed, followed object.
// Instance record (48 bytes): x, y, object, id, creation code, f32 xscale,
//   f32 yscale, f32 image speed, image index, colour (alpha in the top byte),
//   f32 angle, pre-create code.
// Tile record (48 bytes): x, y, background, left, top, width, height, depth,
//   id, f32 xscale, f32 yscale, colour.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/game_file.h"
#include "values/instance.h"
#include "vm/builtins/variable_host.h"

class CCode;
// The physics world of a running room (the physics library makes and frees it).
class CPhysicsWorld;
// The layers of a room (version-2 games); the world's layer code makes,
// fills and frees them.
struct RoomLayerSet;

struct RoomBackgroundSlot {
    uint8_t visible = 0;
    uint8_t foreground = 0;
    int32_t index = -1;
    float x = 0, y = 0;
    uint8_t htiled = 0, vtiled = 0;
    float hspeed = 0, vspeed = 0;
    float xscale = 1, yscale = 1;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1;
};

struct CRoomView {
    uint8_t visible = 0;
    float xview = 0, yview = 0, wview = 0, hview = 0;
    int32_t xport = 0, yport = 0, wport = 0, hport = 0;
    float angle = 0;
    int32_t hborder = 0, vborder = 0, hspeed = 0, vspeed = 0;
    int32_t object = -1;
    int32_t surfaceId = -1;
    int32_t cameraId = -1;
};

// The fields of the current room that built-in variables act on.
struct RoomVariableFields {
    char* caption = nullptr;  // owned heap copy (MemAlloc), may be null
    int32_t speed = 30;
    int32_t width = 0, height = 0;
    uint8_t persistent = 0;
    uint32_t backgroundColour = 0;
    uint8_t showColour = 0;
    RoomBackgroundSlot backgrounds[kRoomBackgroundCount];
    uint8_t viewsEnabled = 0;
    CRoomView views[kRoomViewCount];
};

// The field of a room that a built-in variable names, as a real (flags 0 or
// 1, integers as they are); false for a field the enum does not hold.
bool RoomFields_Get(const RoomVariableFields& room, RoomField field, int32_t slot, double* out);
// Stores a value already converted for the field (see BuiltinVariableHost).
bool RoomFields_Set(RoomVariableFields& room, RoomField field, int32_t slot, double value);
// Replaces the caption with a copy of text; null clears it.
void RoomFields_SetCaption(RoomVariableFields& room, const char* text);

using CRoomBackground = RoomBackgroundSlot;

struct CRoomTile {
    float x = 0, y = 0;
    int32_t background = -1;
    int32_t left = 0, top = 0, width = 0, height = 0;
    float depth = 0;
    int32_t id = 0;
    float xscale = 1, yscale = 1;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1;
    bool visible = true;
};

// One instance record of a room definition, with its code objects resolved.
struct RoomInstanceRecord {
    int32_t x = 0, y = 0;
    int32_t objectIndex = -1;
    int32_t id = 0;
    int32_t creationCodeIndex = -1;
    CCode* creationCode = nullptr;
    float xscale = 1, yscale = 1;
    float imageSpeed = 1;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFF;
    float angle = 0;
    int32_t preCreateCodeIndex = -1;
    CCode* preCreateCode = nullptr;
};

struct RoomTileRecord {
    int32_t x = 0, y = 0;
    int32_t background = -1;
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t depth = 0;
    int32_t id = 0;
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xFFFFFFFF;
};

// The layer records of a version-2 ROOM record (layer list at record
// offset 88: u32 count, count u32 layer record offsets). A layer record is
// a 36-byte header {name, id, type, depth, f32 x, f32 y, f32 hspeed,
// f32 vspeed, visible} followed by its type's data: 1 background {visible,
// foreground, sprite, htiled, vtiled, stretch, ARGB colour, f32 image index,
// f32 image speed, speed type}; 2 instances {count, ids}; 3 assets {tile
// list, sprite list} with 48-byte tile records {x, y, sprite, left, top,
// width, height, depth, id, f32 xscale, f32 yscale, colour} and 44-byte
// sprite records {name, sprite, x, y, f32 xscale, f32 yscale, colour,
// f32 image speed, speed type, f32 image index, f32 angle}; 4 tilemap
// {tileset, width, height, width x height tile words}.
struct RoomLayerTileRecord {
    int32_t x = 0, y = 0, sprite = -1, left = 0, top = 0, width = 0, height = 0;
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xFFFFFFFF;
};
struct RoomLayerSpriteRecord {
    std::string name;
    int32_t sprite = -1, x = 0, y = 0;
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xFFFFFFFF;
    float imageSpeed = 1;
    int32_t speedType = 0;
    float imageIndex = 0, angle = 0;
};
struct RoomLayerRecord {
    std::string name;
    bool hasName = false;
    int32_t id = 0, type = 0, depth = 0;
    float x = 0, y = 0, hspeed = 0, vspeed = 0;
    bool visible = true;
    // Background layer.
    bool bgVisible = false, bgForeground = false, bgHTiled = false, bgVTiled = false, bgStretch = false;
    int32_t bgSprite = -1;
    uint32_t bgColour = 0;
    float bgImageIndex = 0, bgImageSpeed = 0;
    int32_t bgSpeedType = 0;
    // Instance layer.
    std::vector<int32_t> instances;
    // Asset layer.
    std::vector<RoomLayerTileRecord> tiles;
    std::vector<RoomLayerSpriteRecord> sprites;
    // Tilemap layer.
    int32_t tileset = -1, width = 0, height = 0;
    std::vector<uint32_t> cells;
};
// Reads the layer list at file offset `list`; false (with a load error)
// when the list, a record, a name or a tilemap lies outside the file or a
// count or size cannot be right.
bool RoomLayers_Load(uint32_t list, std::vector<RoomLayerRecord>& out);

// The instance and tile records of a room definition. Rooms read from the
// data file and the running copies made from them share one definition;
// rooms made by room_duplicate own a private copy.
struct RoomDefinition {
    bool hasInstanceList = false;
    std::vector<RoomInstanceRecord> instances;
    std::vector<RoomTileRecord> tiles;
    std::vector<RoomLayerRecord> layers;
};

class CRoom {
  public:
    CRoom();
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // Back to the defaults; deletes every instance and tile of the room.
    void Reset();
    // Reads one ROOM record at `record` (a file offset). False (with a load
    // error) when the record or one of its lists lies outside the file.
    bool LoadFromChunk(uint32_t record);
    void SetName(const char* name);
    // Makes this room a copy of `source`. With createInstances the source's
    // instance records become live instances of this room (their ids listed
    // in createdIds); otherwise the live tiles are copied.
    void CopyFrom(const CRoom* source, bool clearFirst, bool createInstances);

    // Instance creation at run time; the new id is the counter plus one.
    CInstance* CreateInstance(float x, float y, int32_t objectIndex);
    CInstance* CreateInstanceDepth(float x, float y, float depth, int32_t objectIndex);
    void AddCopiedInstance(CInstance* instance);

    // Definitions changed at run time (room built-ins).
    void CreateEmptyRecord();
    int32_t AddInstanceRecord(float x, float y, int32_t objectIndex);
    int32_t AddTileRecord(int32_t background, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                          int32_t y, int32_t depth, float xscale, float yscale, uint32_t colour);
    void ClearTileRecords();

    // Instance lists.
    void DeleteInstance(CInstance* instance);
    void DeleteActiveInstances();
    void DeleteInactiveInstances();
    void UnlinkInstance(CInstance* instance);
    void UnlinkInactiveInstance(CInstance* instance);
    void RemoveDestroyedInstances();
    void CleanUpFlaggedInstances();
    void ScrollBackgrounds();

    // Legacy tiles.
    int AddTile(const CRoomTile& tile);
    int FindTile(int32_t id);
    int FindTileAt(float depth, float x, float y) const;
    void DeleteTile(int index);
    void DeleteTileLayer(float depth);
    void DeleteTileLayerAt(float depth, float x, float y);
    void HideTileLayer(float depth);
    void ShowTileLayer(float depth);
    void ShiftTileLayer(float depth, float dx, float dy);
    void SetTileLayerDepth(float depth, float newDepth);

    // The fields the built-in variables act on (caption, speed, size,
    // persistent, colour, background slots, views).
    RoomVariableFields fields;
    bool clearWindowColour = false;
    bool clearDisplayBuffer = true;
    char* creationCodeText = nullptr;  // MemAlloc'd, may be null
    // Code objects are made once the whole file is read (Room_Prepare): the
    // function operands of the code are patched by a later chunk.
    int32_t creationCodeIndex = -1;
    CCode* creationCode = nullptr;  // shared by every copy of the room
    bool physicsWorld = false;
    int32_t gravityX = 0, gravityY = 0;
    float pixelsToMetres = 0.1f;
    std::shared_ptr<CPhysicsWorld> physics;  // null: no physics world
    CInstanceList active{nullptr, nullptr, 0};
    CInstanceList inactive{nullptr, nullptr, 0};
    std::vector<int32_t> createdIds;
    std::shared_ptr<RoomDefinition> record;
    bool ownsRecord = false;
    std::vector<CRoomTile> tiles;
    int cachedTile = -1;
    std::string name;
    uint32_t layerList = 0;                // file offset of the layer list (version-2 records)
    std::shared_ptr<RoomLayerSet> layers;  // null until the room has layers

    // Makes the code objects of the room and its instance records.
    void ResolveCode();

  private:
    bool LoadList(uint32_t field, uint32_t recordSize, std::vector<uint32_t>& out) const;
    void InsertCreated(CInstance* instance);
};

// ---- the room table -------------------------------------------------------
// Forgets the rooms, names and order (before a data load).
void Room_Init();
// The ROOM chunk reader.
bool Room_Load(const ChunkView& chunk);
bool Room_Prepare();
// Frees every stored room (shut-down).
void Room_FreeAll();
int32_t Room_CountActive();

CRoom* Room_Data(int32_t index);
bool Room_Exists(int32_t index);
const char* Room_GetName(int32_t index);
int32_t Room_FindByName(const char* name);
int32_t Room_Count();
int32_t Room_First();  // -1 for an empty order
int32_t Room_Last();   // -1 for an empty order
int32_t Room_Next(int32_t room);
int32_t Room_Previous(int32_t room);
int32_t Room_Add();
int32_t Room_Duplicate(int32_t source);
bool Room_Assign(int32_t destination, int32_t source);

// Id counters: every new instance (tile) id is the counter plus one.
void Room_SetLastInstanceId(int32_t value);
void Room_SetLastTileId(int32_t value);
int32_t Room_LastInstanceId();
int32_t Room_LastTileId();
int32_t Room_NextInstanceId();
int32_t Room_NextTileId();

// What the room records need of the room runtime (the world installs them):
// the count of destroyed instances awaiting removal, instance hash removal
// of a room's instance, the current-event object.
int32_t& Room_DestroyedInstanceCount();

// Registers the room built-ins (room_name, room_exists, room_get_name ...), the
// room group of the resource family, in their fixed order. The header must be
// read first: its version-2 flag decides the view, viewport and camera ones.
void InitRoomFunctions();
