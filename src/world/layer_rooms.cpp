// A room's layers as a whole: building a stored room's layers from its
// layer records, copying them into a running room, freeing them, and the
// set-up and tear-down at room start and end.
#include <algorithm>

#include "resources/game_header.h"
#include "resources/room.h"
#include "values/instance.h"
#include "world/layer.h"
#include "world/run.h"

namespace {

// Turns the layer records of stored rooms into linked layers and elements, copies those into a
// running room, and connects them to live instances at room start. Building gives elements new ids
// from a global counter, while copying keeps the ids of the source. Instance elements hold only an
// instance id until Layers_SetUpRoomLayers runs, which sets up the listed elements, then places
// the remaining instances, then sorts deactivated ones to the end. Freeing swaps in an empty layer
// set, and tear-down at room end leaves the lists themselves in place.
void SetColour(CLayerElement* e, uint32_t argb) {
    e->blend = argb & 0xFFFFFFu;
    e->alpha = static_cast<float>(argb >> 24) / 255.0f;
}

// Links a freshly made element (new id, before the elements already there).
void AddBuilt(CRoom* room, CLayer* layer, CLayerElement* e) {
    e->id = Layers_Globals().nextElementId++;
    Layers_LinkElement(room, layer, e, false);
}

// The record's type decides which elements the layer gets. An unknown type still yields a layer,
// only an empty one, so its id and depth exist in the room.
void BuildLayer(CRoom* room, const RoomLayerRecord& r) {
    LayerGlobals& g = Layers_Globals();
    CLayer* layer = Layers_AllocLayer();
    layer->name = r.name;
    layer->hasName = r.hasName;
    layer->id = r.id;
    layer->depth = r.depth;
    layer->x = r.x;
    layer->y = r.y;
    layer->hspeed = r.hspeed;
    layer->vspeed = r.vspeed;
    layer->visible = r.visible ? 1 : 0;
    switch (r.type) {
        case 1: {
            CLayerElement* e = Layers_AllocElement(kLayerElementBackground);
            e->background = std::make_unique<CLayerBackgroundData>();
            CLayerBackgroundData& d = *e->background;
            d.visible = r.bgVisible;
            d.foreground = r.bgForeground;
            d.spriteIndex = r.bgSprite;
            d.htiled = r.bgHTiled;
            d.vtiled = r.bgVTiled;
            d.stretch = r.bgStretch;
            d.blend = r.bgColour & 0xFFFFFFu;
            // The top byte of the colour is the opacity and the lower three are the blend colour:
            // 0x80FF0000 gives blend 0xFF0000 and alpha 128 / 255, about 0.5.
            d.alpha = static_cast<float>(r.bgColour >> 24) / 255.0f;
            d.imageIndex = r.bgImageIndex;
            d.imageSpeed = r.bgImageSpeed;
            d.speedType = r.bgSpeedType;
            // The record carries no scale for a background, so it starts unscaled.
            d.xscale = d.yscale = 1;
            e->name = r.name;
            AddBuilt(room, layer, e);
            break;
        }
        case 2:
            // Each element goes in front of the earlier ones, so ids 5, 6, 7 end up in the list as
            // 7, 6, 5.
            for (int32_t id : r.instances) {
                CLayerElement* e = Layers_AllocElement(kLayerElementInstance);
                // Only the id is stored, as the instance need not exist yet. Layers_AddInstance
                // finds this element through the id and fills it in.
                e->instanceId = id;
                AddBuilt(room, layer, e);
            }
            break;
        case 3:
            for (const RoomLayerTileRecord& t : r.tiles) {
                CLayerElement* e = Layers_AllocElement(kLayerElementTile);
                e->visible = 1;
                e->x = static_cast<float>(t.x);
                e->y = static_cast<float>(t.y);
                e->spriteIndex = t.sprite;
                e->sourceLeft = t.left;
                e->sourceTop = t.top;
                e->width = t.width;
                e->height = t.height;
                e->xscale = t.xscale;
                e->yscale = t.yscale;
                SetColour(e, t.colour);
                AddBuilt(room, layer, e);
            }
            // One layer of this type can hold both tiles and sprites. The sprites are added second
            // and therefore come before the tiles in the list.
            for (const RoomLayerSpriteRecord& s : r.sprites) {
                CLayerElement* e = Layers_AllocElement(kLayerElementSprite);
                e->name = s.name;
                e->spriteIndex = s.sprite;
                e->x = static_cast<float>(s.x);
                e->y = static_cast<float>(s.y);
                e->xscale = s.xscale;
                e->yscale = s.yscale;
                e->blend = s.colour;
                e->alpha = static_cast<float>(s.colour >> 24) / 255.0f;
                e->imageSpeed = s.imageSpeed;
                e->speedType = s.speedType;
                e->imageIndex = s.imageIndex;
                e->angle = s.angle;
                AddBuilt(room, layer, e);
            }
            break;
        case 4: {
            CLayerElement* e = Layers_AllocElement(kLayerElementTilemap);
            e->tileset = r.tileset;
            e->width = r.width;
            e->height = r.height;
            e->cells = r.cells;
            e->name = r.name;
            AddBuilt(room, layer, e);
            break;
        }
        default:
            break;
    }
    // The layer joins the room only once its elements are complete.
    Layers_InsertLayer(room, layer);
    // A running maximum over all layers built, across rooms: ids 3, 9 and 5 leave 9.
    g.highestFileLayerId = std::max(g.highestFileLayerId, r.id);
}

// A copy of one element, same kind and id; null for a background without data.
CLayerElement* CopyElement(const CLayerElement* s) {
    if (s->kind == kLayerElementBackground && !s->background) return nullptr;
    CLayerElement* e = Layers_AllocElement(s->kind);
    e->id = s->id;
    e->name = s->name;
    // The copy owns its own background data, so animating the running room leaves the stored
    // room's image index unchanged.
    if (s->background) e->background = std::make_unique<CLayerBackgroundData>(*s->background);
    // The instance id is copied but not the instance pointer: the copy belongs to another room and
    // is bound when that room is set up.
    e->instanceId = s->instanceId;
    e->spriteIndex = s->spriteIndex;
    e->imageIndex = s->imageIndex;
    e->imageSpeed = s->imageSpeed;
    e->speedType = s->speedType;
    e->xscale = s->xscale;
    e->yscale = s->yscale;
    e->angle = s->angle;
    e->blend = s->blend;
    e->alpha = s->alpha;
    e->x = s->x;
    e->y = s->y;
    e->tileset = s->tileset;
    e->width = s->width;
    e->height = s->height;
    e->frame = s->frame;
    e->cells = s->cells;
    e->mask = s->mask;
    e->particleSystem = s->particleSystem;
    e->visible = s->visible;
    e->spare = s->spare;
    e->sourceLeft = s->sourceLeft;
    e->sourceTop = s->sourceTop;
    return e;
}

}  // namespace

bool Layers_BuildRoomLayers(CRoom* room, uint32_t) {
    if (!room || !room->record) return true;
    // The pools must be ready before the first layer or element is allocated; this makes the
    // function usable on its own as well as from Layers_BuildAllRoomLayers.
    if (!Layers_Globals().poolsReady) Layers_InitPools();
    for (const RoomLayerRecord& r : room->record->layers) BuildLayer(room, r);
    return true;
}

bool Layers_BuildAllRoomLayers() {
    if (!Layers_Globals().poolsReady) Layers_InitPools();
    for (int32_t i = 0; i < Room_Count(); ++i)
        if (CRoom* room = Room_Data(i)) {
            // Freed first, so that building again replaces the layers instead of adding a second
            // set.
            Layers_FreeRoomLayers(room);
            Layers_BuildRoomLayers(room, room->layerList);
        }
    return true;
}

// The two rooms must be different, because the destination is emptied before the source is read. A
// source without layers leaves the destination with none.
void Layers_CopyRoomLayers(CRoom* destination, const CRoom* source) {
    if (!destination || !source) return;
    Layers_FreeRoomLayers(destination);
    RoomLayerSet* set = Layers_Of(destination);
    if (!source->layers) return;
    for (const CLayer* s = source->layers->first; s; s = s->next) {
        CLayer* layer = Layers_AllocLayer();
        layer->id = s->id;
        layer->depth = s->depth;
        layer->x = s->x;
        layer->y = s->y;
        layer->hspeed = s->hspeed;
        layer->vspeed = s->vspeed;
        layer->visible = s->visible;
        layer->beginScript = s->beginScript;
        layer->endScript = s->endScript;
        layer->shader = s->shader;
        layer->name = s->name;
        layer->hasName = s->hasName;
        // A script value of -1 means none. A layer with either script needs the shared script
        // instance, which Layers_TearDownRoomLayers deletes again.
        if (layer->beginScript != -1 || layer->endScript != -1) Layers_EnsureScriptInstance();
        // Linking at the front reverses the order once more: a built list 7, 6, 5 is copied as 5,
        // 6, 7, the order of the record.
        for (const CLayerElement* se = s->first; se; se = se->next)
            if (CLayerElement* e = CopyElement(se)) Layers_LinkElement(destination, layer, e, false);
        // Appending keeps the order of the source's layers, so no search by depth is needed.
        Layers_AppendLayer(destination, layer);
    }
    (void)set;
}

// A room that has no layer set stays without one.
void Layers_FreeRoomLayers(CRoom* room) {
    if (!room || !room->layers) return;
    // A fresh set: the old one returns its records to the pools as it goes.
    // Instances stay; they only leave their layers.
    room->layers = std::make_shared<RoomLayerSet>();
}

void Layers_SetUpRoomLayers(CRoom* room) {
    if (!Header().version2 || !room) return;
    RoomLayerSet* set = Layers_Of(room);
    for (CLayer* l = set->first; l; l = l->next)
        for (CLayerElement* e = l->first; e;) {
            // Taken before the set-up call, so the walk does not depend on where that call leaves
            // the element.
            CLayerElement* next = e->next;
            Layers_SetUpElement(room, l, e);
            e = next;
        }
    // Instances of the room that no layer lists go on the layer of their
    // depth; an instance already placed is left where it is.
    std::vector<CInstance*> all;
    // Both lists are gathered before anything is placed, so the walk along m_pNext is finished
    // when layers begin to change.
    for (CInstance* i = room->active.first; i; i = i->m_pNext) all.push_back(i);
    for (CInstance* i = room->inactive.first; i; i = i->m_pNext) all.push_back(i);
    // Runs after the elements are set up: instances bound there carry INSTANCE_ON_LAYER and are
    // skipped, so only unlisted ones are placed.
    for (CInstance* i : all) Layers_AddInstanceAuto(room, i);
    // Comes last, when every instance has its place, because Room_UpdateLayers stops at a layer's
    // first deactivated instance.
    for (CLayer* l = set->first; l; l = l->next) Layers_SortDeactivatedToEnd(l);
}

void Layers_TearDownRoomLayers(CRoom* room) {
    if (room && room->layers)
        for (CLayer* l = room->layers->first; l; l = l->next)
            for (CLayerElement* e = l->first; e; e = e->next) Layers_TearDownElement(e);
    // Runs even when the room is null or has no layers, so the script instance does not outlast
    // the room end.
    Layers_DeleteScriptInstance();
}
