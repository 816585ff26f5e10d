// Room layers: a version-2 room organises everything it draws in layers
// kept in ascending depth (first = front, last = back); each layer holds a
// list of elements of six kinds. Each room has three id maps (layer id,
// element id, instance id) and a one-entry cache of the element last found.
//
// Records come from pools that live for the whole run; ids are never
// reused. Layer names are private copies.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hash_map.h"

class CInstance;
class CRoom;

enum LayerElementType : int32_t {
    kLayerElementBackground = 1,
    kLayerElementInstance = 2,
    kLayerElementSprite = 4,
    kLayerElementTilemap = 5,
    kLayerElementParticle = 6,
    kLayerElementTile = 7,
};

struct CLayer;

struct CLayerBackgroundData {
    uint8_t visible = 0;
    uint8_t foreground = 0;
    int32_t spriteIndex = 0;
    uint8_t htiled = 0, vtiled = 0;
    float xscale = 0, yscale = 0;
    uint8_t stretch = 0;
    uint32_t blend = 0;
    float alpha = 0;
    float imageIndex = 0, imageSpeed = 0;
    int32_t speedType = 0;
};

// One element; the fields of its kind are used, the others stay at their
// defaults.
struct CLayerElement {
    int32_t kind = 0;
    int32_t id = -1;
    bool setUp = false;
    std::string name;
    CLayer* layer = nullptr;
    CLayerElement* next = nullptr;
    CLayerElement* prev = nullptr;

    // Background (kind 1).
    std::unique_ptr<CLayerBackgroundData> background;
    // Instance (kind 2).
    int32_t instanceId = -1;
    CInstance* instance = nullptr;
    // Sprite (4), tile (7), tilemap (5): shared position and look.
    int32_t spriteIndex = -1;
    float imageIndex = 0, imageSpeed = 1;
    int32_t speedType = 0;
    float xscale = 1, yscale = 1, angle = 0;
    uint32_t blend = 0xFFFFFFFF;
    float alpha = 1;
    float x = 0, y = 0;
    // Tilemap (5).
    int32_t tileset = -1;
    int32_t width = 0, height = 0;  // cells for a tilemap, pixels for a tile
    float frame = 0;
    std::vector<uint32_t> cells;  // empty: a tilemap without cells
    uint32_t mask = 0x7FFFFFFF;
    // Particle system (6).
    int32_t particleSystem = -1;
    // Tile (7).
    uint8_t visible = 1;
    float spare = 0;
    int32_t sourceLeft = 0, sourceTop = 0;
};

struct CLayer {
    int32_t id = -1;
    int32_t depth = 0;
    float x = 0, y = 0;
    float hspeed = 0, vspeed = 0;
    uint8_t visible = 1;
    uint8_t destroying = 0;
    uint8_t dynamic = 0;
    std::string name;
    bool hasName = false;
    int32_t beginScript = -1, endScript = -1;
    int32_t shader = -1;
    CLayerElement* first = nullptr;
    CLayerElement* last = nullptr;
    int32_t count = 0;
    CLayer* next = nullptr;
    CLayer* prev = nullptr;
};

using LayerIdMap = CHashMap<int64_t, CLayer*>;
using ElementIdMap = CHashMap<int64_t, CLayerElement*>;

// The layers of one room. Destroying the set returns its records to the pools.
struct RoomLayerSet {
    RoomLayerSet();
    ~RoomLayerSet();
    RoomLayerSet(const RoomLayerSet&) = delete;
    RoomLayerSet& operator=(const RoomLayerSet&) = delete;

    CLayer* first = nullptr;
    CLayer* last = nullptr;
    int32_t count = 0;
    LayerIdMap layerMap{128};
    ElementIdMap elementMap{128};
    ElementIdMap instanceMap{128};
    CLayerElement* elementCache = nullptr;
};

// The room's layer set, made empty when the room has none yet; null for a
// null room.
RoomLayerSet* Layers_Of(CRoom* room);
// Whether the room has at least one layer.
bool Layers_Any(const CRoom* room);

// ---- program-wide values -----------------------------------------------------------
struct LayerGlobals {
    int32_t lastLayerId = 0;
    int32_t highestFileLayerId = 0;
    int32_t nextElementId = 0;
    int32_t targetRoom = -1;
    uint32_t tilemapMask = 0x7FFFFFFF;
    bool forcedDepthOn = false;
    float forcedDepth = 0;
    bool poolsReady = false;

    // The ids and switches back to their state at process start; the pools
    // stay ready (their memory is kept for the process).
    void Reset() { *this = LayerGlobals{.poolsReady = poolsReady}; }
};
LayerGlobals& Layers_Globals();
// Shut-down, once the rooms and their layers are gone: the next run numbers
// its layers and elements from the start again, and its layer scripts run
// as a new instance.
void Layers_ResetGlobals();
// The instance layer begin and end scripts run as; null until a layer with
// a script is made.
CInstance* Layers_ScriptInstance();
void Layers_EnsureScriptInstance();
void Layers_DeleteScriptInstance();

// ---- pools and elementary operations -------------------------------------------------
void Layers_InitPools();
CLayer* Layers_AllocLayer();
CLayerElement* Layers_AllocElement(int32_t kind);
void Layers_FreeLayerRecord(CLayer* layer);
void Layers_FreeElementRecord(CLayerElement* element);

CLayer* Layers_CreateDynamicLayer(CRoom* room, int32_t depth);
CLayer* Layers_CreateLayer(CRoom* room, int32_t depth, const char* name);
void Layers_InsertLayer(CRoom* room, CLayer* layer);
void Layers_AppendLayer(CRoom* room, CLayer* layer);
void Layers_UnlinkLayer(CRoom* room, CLayer* layer);
// List links only (no maps): after null puts the record at the front.
void Layers_LinkLayerAfter(RoomLayerSet* set, CLayer* layer, CLayer* after);
void Layers_UnlinkLayerFrom(RoomLayerSet* set, CLayer* layer);
void Layers_LinkElementAfter(CLayer* layer, CLayerElement* element, CLayerElement* after);
void Layers_LinkElement(CRoom* room, CLayer* layer, CLayerElement* element, bool atEnd);
// Takes an element out of its layer's list (maps untouched).
void Layers_UnlinkElement(CLayerElement* element);
void Layers_ForgetElementId(CRoom* room, CLayerElement* element);
int32_t Layers_AddNewElement(CRoom* room, CLayer* layer, CLayerElement* element, bool setUp);
int32_t Layers_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool setUp, bool dynamicOnly);
CLayer* Layers_FindLayerById(CRoom* room, int32_t id);
CLayer* Layers_FindLayerByName(CRoom* room, const char* name);
CLayer* Layers_FindLayerAtDepth(CRoom* room, int32_t depth, bool dynamicOnly);
CLayerElement* Layers_FindElementById(CRoom* room, int32_t id, CLayer** outLayer);
CLayerElement* Layers_FindElementInLayer(CLayer* layer, int32_t id);
CLayerElement* Layers_FindElementByName(CLayer* layer, const char* name);
int32_t Layers_GetInstanceLayerId(CRoom* room, int32_t instanceId);
CRoom* Layers_GetTargetRoom();
void Layers_SetUpElement(CRoom* room, CLayer* layer, CLayerElement* element);
void Layers_TearDownElement(CLayerElement* element);
void Layers_DestroyElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstances);
void Layers_DestroyElementById(CRoom* room, int32_t id, bool removeEmptyDynamicLayer, bool destroyInstances);
void Layers_DestroyLayer(CRoom* room, int32_t id);
void Layers_MoveElement(CRoom* room, CLayerElement* element, CLayer* target);
void Layers_ResizeTilemap(CLayerElement* tilemap, int32_t width, int32_t height);

// ---- rooms (building, copying, freeing, room start and end) ----------------------------
// Fills a stored room's layers from its ROOM record's layer list; false
// (with a load error) when a list, record or tilemap lies outside the file.
bool Layers_BuildRoomLayers(CRoom* room, uint32_t layerList);
// Builds the layers of every stored room (game start of a version-2 game).
bool Layers_BuildAllRoomLayers();
void Layers_CopyRoomLayers(CRoom* destination, const CRoom* source);
void Layers_FreeRoomLayers(CRoom* room);
void Layers_SetUpRoomLayers(CRoom* room);
void Layers_TearDownRoomLayers(CRoom* room);

// ---- instances on layers -----------------------------------------------------------------
CInstance* Instance_FindById(int32_t id);
void Layers_AddInstanceAuto(CRoom* room, CInstance* instance);
void Layers_AddInstance(CRoom* room, CLayer* layer, CInstance* instance);
void Layers_BindInstanceElement(CRoom* room, CLayer* layer, CLayerElement* element);
void Layers_RemoveInstance(CRoom* room, CInstance* instance);
void Layers_RemoveInstanceElement(CRoom* room, CLayer* layer, CInstance* instance);
void Layers_RemoveInstanceElementById(CRoom* room, CLayer* layer, int32_t instanceId);
void Layers_RepositionInstanceElement(CRoom* room, CInstance* instance);
void Layers_SortDeactivatedToEnd(CLayer* layer);
void Layers_ChangeInstanceDepth(CRoom* room, CInstance* instance);
void Layers_SetLayerDepth(CRoom* room, CLayer* layer, int32_t depth, bool merge);
// An instance is being deleted: no layer of any room keeps pointing at it.
void Layers_ForgetInstance(CInstance* instance);

// ---- per-frame update ------------------------------------------------------------------------
void Room_UpdateLayers(CRoom* room);

// Registers the layer family (156 built-ins) in its fixed order.
void InitLayerFunctions();
