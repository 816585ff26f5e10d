// The layer model: pools, the per-room layer sets with their id maps, and
// the elementary operations on layers and elements.
#include "world/layer.h"

#include <algorithm>
#include <strings.h>

#include "resources/room.h"
#include "values/instance.h"
#include "world/run.h"

namespace {

// A pool of records: every record it ever made stays owned here for the
// whole run; free records wait on a list. Taking from an empty pool first
// makes `grow` new records, then doubles `grow`.
template <class T>
class RecordPool {
  public:
    explicit RecordPool(int initial) : m_grow(initial) {}

    // Hands out the record given back last. It is in its default state, either newly made or reset
    // by Give, so the caller fills in all that matters.
    T* Take() {
        if (m_free.empty()) Refill();
        T* record = m_free.back();
        m_free.pop_back();
        return record;
    }
    // Resets the whole record, links and names included, before it can be taken again. It must
    // therefore be off its list by now, and anything still needed from it must have been copied.
    // Give each record back once: twice would hand it to two owners.
    void Give(T* record) {
        *record = T{};
        m_free.push_back(record);
    }

  private:
    void Refill() {
        for (int i = 0; i < m_grow; ++i) {
            // Each record is allocated on its own, so pointers to records stay valid when the
            // owning vector grows. A pool starting at 32 makes 32, then 64, then 128, for 224
            // records in all.
            m_all.push_back(std::make_unique<T>());
            m_free.push_back(m_all.back().get());
        }
        m_grow *= 2;
    }
    std::vector<std::unique_ptr<T>> m_all;
    std::vector<T*> m_free;
    int m_grow;
};

struct Pools {
    RecordPool<CLayer> layers{32};
    RecordPool<CLayerElement> backgrounds{32};
    RecordPool<CLayerElement> instances{256};
    RecordPool<CLayerElement> sprites{64};
    RecordPool<CLayerElement> tilemaps{32};
    RecordPool<CLayerElement> particles{32};
    RecordPool<CLayerElement> tiles{1024};
    bool alive = true;
    ~Pools() { alive = false; }
};

Pools& ThePools() {
    // Built on the first call, so records can be taken even before Layers_InitPools has run.
    static Pools pools;
    return pools;
}

// Used both for taking and for giving back, so the kind of an element must not change while it is
// in use, or its record would move to another pool. Kinds without a case of their own share the
// tile pool.
RecordPool<CLayerElement>& PoolFor(int32_t kind) {
    Pools& p = ThePools();
    switch (kind) {
        case kLayerElementBackground:
            return p.backgrounds;
        case kLayerElementInstance:
            return p.instances;
        case kLayerElementSprite:
            return p.sprites;
        case kLayerElementTilemap:
            return p.tilemaps;
        case kLayerElementParticle:
            return p.particles;
        default:
            return p.tiles;
    }
}

LayerGlobals g_Globals;
std::unique_ptr<CInstance> g_ScriptInstance;
// Every live layer set, so a deleted instance can be taken off all of them.
std::vector<RoomLayerSet*> g_Sets;

// False for an instance element that has no instance bound yet, as well as for a deactivated one.
// Layers_LinkElement uses it to find the end of the instances at the front of a layer.
bool InstanceBoundActive(const CLayerElement* e) {
    return e->kind == kLayerElementInstance && e->instance && !(e->instance->m_instFlags & INSTANCE_DEACTIVATED);
}

void EnterInMaps(RoomLayerSet* set, CLayerElement* e) {
    set->elementMap.Insert(e->id, e);
    // The second map is keyed by the instance's id and not the element's, so instanceId must be
    // set before the element is linked.
    if (e->kind == kLayerElementInstance) set->instanceMap.Insert(e->instanceId, e);
}

}  // namespace

// ---- sets --------------------------------------------------------------------------------

RoomLayerSet::RoomLayerSet() { g_Sets.push_back(this); }

RoomLayerSet::~RoomLayerSet() {
    // Leaves the list of live sets first, so that Layers_ForgetInstance no longer reaches a set
    // that is being taken apart.
    std::erase(g_Sets, this);
    if (!ThePools().alive) return;
    while (CLayer* layer = first) {
        while (CLayerElement* e = layer->first) {
            // The instances themselves live on. They just lose their mark and layer id, which
            // would otherwise refer to a layer that is gone.
            if (e->kind == kLayerElementInstance && e->instance) {
                e->instance->m_instFlags &= ~INSTANCE_ON_LAYER;
                e->instance->m_layerID = -1;
            }
            Layers_UnlinkElement(e);
            Layers_FreeElementRecord(e);
        }
        // The head moves on before the record is given back, because giving it back clears its
        // next link.
        first = layer->next;
        Layers_FreeLayerRecord(layer);
    }
}

// Makes the set on the first request, so the result is null only for a null room. The find
// functions read room->layers directly instead, so that a mere lookup does not create a set.
RoomLayerSet* Layers_Of(CRoom* room) {
    if (!room) return nullptr;
    if (!room->layers) room->layers = std::make_shared<RoomLayerSet>();
    return room->layers.get();
}

bool Layers_Any(const CRoom* room) { return room && room->layers && room->layers->first; }

LayerGlobals& Layers_Globals() { return g_Globals; }

CInstance* Layers_ScriptInstance() { return g_ScriptInstance.get(); }

void Layers_EnsureScriptInstance() {
    if (!g_ScriptInstance) g_ScriptInstance = std::make_unique<CInstance>(0.0f, 0.0f, 0, -1, false);
}

void Layers_DeleteScriptInstance() { g_ScriptInstance.reset(); }

void Layers_ResetGlobals() {
    Layers_DeleteScriptInstance();
    g_Globals.Reset();
}

// ---- pools ----------------------------------------------------------------------------------

void Layers_InitPools() {
    if (!g_Globals.poolsReady) {
        ThePools();
        Layers_DeleteScriptInstance();
        g_Globals.poolsReady = true;
    }
    // Set on every call, while the block above runs only as long as poolsReady is off.
    g_Globals.tilemapMask = 0x7FFFFFFF;
}

CLayer* Layers_AllocLayer() { return ThePools().layers.Take(); }

CLayerElement* Layers_AllocElement(int32_t kind) {
    CLayerElement* e = PoolFor(kind).Take();
    // Set after Take because a record in the pool has the default kind. Layers_FreeElementRecord
    // later reads it to choose the pool.
    e->kind = kind;
    return e;
}

void Layers_FreeLayerRecord(CLayer* layer) {
    if (layer) ThePools().layers.Give(layer);
}

void Layers_FreeElementRecord(CLayerElement* element) {
    if (element) PoolFor(element->kind).Give(element);
}

// ---- layers ---------------------------------------------------------------------------------

namespace {

CLayer* NewLayer(CRoom* room, int32_t depth, bool dynamic) {
    if (!room) return nullptr;
    CLayer* layer = Layers_AllocLayer();
    // The new id lies above both the ids given out so far and the highest one from the file: with
    // 7 and 12 it is 13. Storing it as the last id makes the next one 14.
    layer->id = std::max(g_Globals.lastLayerId, g_Globals.highestFileLayerId) + 1;
    g_Globals.lastLayerId = layer->id;
    layer->depth = depth;
    layer->dynamic = dynamic ? 1 : 0;
    // Comes after the id and depth are set, because the insertion sorts by depth and enters the
    // layer in the map under its id.
    Layers_InsertLayer(room, layer);
    return layer;
}

}  // namespace

CLayer* Layers_CreateDynamicLayer(CRoom* room, int32_t depth) { return NewLayer(room, depth, true); }

CLayer* Layers_CreateLayer(CRoom* room, int32_t depth, const char* name) {
    CLayer* layer = NewLayer(room, depth, false);
    // A layer made without a name keeps hasName off, so Layers_FindLayerByName passes over it.
    if (layer && name) {
        layer->name = name;
        layer->hasName = true;
    }
    return layer;
}

// Changes just the list and its count; entering the layer in layerMap is left to the callers. A
// null after puts the layer at the front, and otherwise after must already be in this set.
void Layers_LinkLayerAfter(RoomLayerSet* set, CLayer* layer, CLayer* after) {
    layer->prev = after;
    layer->next = after ? after->next : set->first;
    if (after)
        after->next = layer;
    else
        set->first = layer;
    if (layer->next)
        layer->next->prev = layer;
    else
        set->last = layer;
    ++set->count;
}

// The counterpart of Layers_LinkLayerAfter: the entry in layerMap stays and the record is not
// given back, so a caller that drops the layer for good must do both.
void Layers_UnlinkLayerFrom(RoomLayerSet* set, CLayer* layer) {
    if (layer->prev)
        layer->prev->next = layer->next;
    else if (set->first == layer)
        set->first = layer->next;
    if (layer->next)
        layer->next->prev = layer->prev;
    else if (set->last == layer)
        set->last = layer->prev;
    layer->next = layer->prev = nullptr;
    --set->count;
}

void Layers_InsertLayer(CRoom* room, CLayer* layer) {
    RoomLayerSet* set = Layers_Of(room);
    if (!set || !layer) return;
    CLayer* after = nullptr;
    // Keeps the list in ascending depth and puts a new layer behind those of equal depth. With
    // depths 0, 100, 100 and 200, another 100 goes in just before the 200.
    for (CLayer* l = set->first; l && l->depth <= layer->depth; l = l->next) after = l;
    Layers_LinkLayerAfter(set, layer, after);
    set->layerMap.Insert(layer->id, layer);
}

// Keeps the order of the calls and does not look at the depth. Layers_FindLayerAtDepth stops at
// the first greater depth, so layers added this way should come in ascending order if they are to
// be found by depth.
void Layers_AppendLayer(CRoom* room, CLayer* layer) {
    RoomLayerSet* set = Layers_Of(room);
    if (!set || !layer) return;
    Layers_LinkLayerAfter(set, layer, set->last);
    set->layerMap.Insert(layer->id, layer);
}

void Layers_UnlinkLayer(CRoom* room, CLayer* layer) {
    RoomLayerSet* set = Layers_Of(room);
    if (set && layer) Layers_UnlinkLayerFrom(set, layer);
}

// ---- elements ---------------------------------------------------------------------------------

void Layers_LinkElement(CRoom* room, CLayer* layer, CLayerElement* e, bool atEnd) {
    RoomLayerSet* set = Layers_Of(room);
    if (!set || !layer || !e) return;
    CLayerElement* after = nullptr;  // null: at the front
    if (atEnd) {
        after = layer->last;
    } else if (e->kind != kLayerElementInstance) {
        // Anything but an instance goes behind the run of bound, active instances at the front. In
        // a layer holding two such instances and a tile, a new sprite lands between the second
        // instance and the tile. A new instance element goes to the very front.
        for (CLayerElement* i = layer->first; i && InstanceBoundActive(i); i = i->next) after = i;
    }
    Layers_LinkElementAfter(layer, e, after);
    EnterInMaps(set, e);
}

// Works on the layer's list alone and leaves the id maps as they are, which Layers_LinkElement
// fills in afterwards. The element must not be in any list at this point, since its old links are
// overwritten.
void Layers_LinkElementAfter(CLayer* layer, CLayerElement* e, CLayerElement* after) {
    e->prev = after;
    e->next = after ? after->next : layer->first;
    if (after)
        after->next = e;
    else
        layer->first = e;
    if (e->next)
        e->next->prev = e;
    else
        layer->last = e;
    e->layer = layer;
    ++layer->count;
}

// The id maps keep their entries, and e->layer still names the old layer afterwards. Call it once
// per link: a second call would treat the cleared links as those of a sole element and empty the
// layer's list.
void Layers_UnlinkElement(CLayerElement* e) {
    CLayer* layer = e ? e->layer : nullptr;
    if (!layer) return;
    if (e->prev)
        e->prev->next = e->next;
    else
        layer->first = e->next;
    if (e->next)
        e->next->prev = e->prev;
    else
        layer->last = e->prev;
    e->next = e->prev = nullptr;
    --layer->count;
}

void Layers_ForgetElementId(CRoom* room, CLayerElement* e) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set || !e) return;
    CLayerElement** held = set->elementMap.Find(e->id);
    // The entry goes only if it holds this very element, so another element entered under the same
    // id stays findable.
    if (held && *held == e) set->elementMap.Remove(e->id);
    // The record will be used again for something else, so the cache must not keep pointing at it.
    if (set->elementCache == e) set->elementCache = nullptr;
}

int32_t Layers_AddNewElement(CRoom* room, CLayer* layer, CLayerElement* e, bool setUp) {
    if (!room || !layer || !e) return -1;
    // The id comes first, because linking enters the element in the map under it.
    e->id = g_Globals.nextElementId++;
    Layers_LinkElement(room, layer, e, false);
    if (setUp) Layers_SetUpElement(room, layer, e);
    return e->id;
}

int32_t Layers_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* e, bool setUp, bool dynamicOnly) {
    if (!room || !e) return -1;
    CLayer* layer = Layers_FindLayerAtDepth(room, depth, dynamicOnly);
    if (!layer) {
        // Only a search limited to dynamic layers may create one. Otherwise a missing depth gives
        // -1, and the element stays unlinked in the caller's hands.
        if (!dynamicOnly) return -1;
        layer = Layers_CreateDynamicLayer(room, depth);
    }
    return Layers_AddNewElement(room, layer, e, setUp);
}

CLayer* Layers_FindLayerById(CRoom* room, int32_t id) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set) return nullptr;
    CLayer** found = set->layerMap.Find(id);
    return found ? *found : nullptr;
}

CLayer* Layers_FindLayerByName(CRoom* room, const char* name) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set || !name) return nullptr;
    // Case is ignored, and if several layers share a name the first in list order is returned.
    for (CLayer* l = set->first; l; l = l->next)
        if (l->hasName && strcasecmp(l->name.c_str(), name) == 0) return l;
    return nullptr;
}

CLayer* Layers_FindLayerAtDepth(CRoom* room, int32_t depth, bool dynamicOnly) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set) return nullptr;
    // The list ascends by depth, so the search can stop at the first deeper layer. Among layers of
    // equal depth the first one that qualifies is taken.
    for (CLayer* l = set->first; l && l->depth <= depth; l = l->next)
        if (l->depth == depth && (!dynamicOnly || l->dynamic)) return l;
    return nullptr;
}

CLayerElement* Layers_FindElementById(CRoom* room, int32_t id, CLayer** outLayer) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set) return nullptr;
    // The last element found is kept, so repeated requests for the same id skip the map. Code that
    // frees an element has to clear this pointer, as Layers_ForgetElementId does.
    CLayerElement* e = set->elementCache && set->elementCache->id == id ? set->elementCache : nullptr;
    if (!e) {
        CLayerElement** found = set->elementMap.Find(id);
        e = found ? *found : nullptr;
    }
    if (e) {
        set->elementCache = e;
        // Written only on a hit; after a miss the caller's variable keeps its old value.
        if (outLayer) *outLayer = e->layer;
    }
    return e;
}

CLayerElement* Layers_FindElementInLayer(CLayer* layer, int32_t id) {
    for (CLayerElement* e = layer ? layer->first : nullptr; e; e = e->next)
        if (e->id == id) return e;
    return nullptr;
}

CLayerElement* Layers_FindElementByName(CLayer* layer, const char* name) {
    if (!name) return nullptr;
    for (CLayerElement* e = layer ? layer->first : nullptr; e; e = e->next)
        if (strcasecmp(e->name.c_str(), name) == 0) return e;
    return nullptr;
}

int32_t Layers_GetInstanceLayerId(CRoom* room, int32_t instanceId) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set) return -1;
    CLayerElement** found = set->instanceMap.Find(instanceId);
    return found && (*found)->layer ? (*found)->layer->id : -1;
}

CRoom* Layers_GetTargetRoom() {
    // With no target set, or one whose room cannot be found, the running room is used, so the
    // result can be null when there is none.
    if (g_Globals.targetRoom != -1)
        if (CRoom* room = Room_Data(g_Globals.targetRoom)) return room;
    return Run_Room;
}

void Layers_SetUpElement(CRoom* room, CLayer* layer, CLayerElement* e) {
    if (!e || e->setUp) return;
    // For an instance element the setUp mark is not set here but left to the binding, so this
    // function does not claim that an instance was bound.
    if (e->kind == kLayerElementInstance)
        Layers_BindInstanceElement(room, layer, e);
    else
        e->setUp = true;
}

void Layers_TearDownElement(CLayerElement* e) {
    if (!e) return;
    if (e->kind == kLayerElementInstance && e->instance) {
        e->instance->m_instFlags &= ~INSTANCE_ON_LAYER;
        e->instance->m_layerID = -1;
        // The link to the instance is gone after this, so a caller that still needs the instance
        // must copy the pointer first.
        e->instance = nullptr;
    }
    e->setUp = false;
}

void Layers_DestroyElement(CRoom* room, CLayer* layer, CLayerElement* e, bool destroyInstances) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set || !layer || !e) return;
    Layers_ForgetElementId(room, e);
    // Taken before the teardown below, which clears the pointer in the element.
    CInstance* instance = e->kind == kLayerElementInstance ? e->instance : nullptr;
    Layers_TearDownElement(e);
    if (e->kind == kLayerElementInstance) {
        CLayerElement** held = set->instanceMap.Find(e->instanceId);
        if (held && *held == e) set->instanceMap.Remove(e->instanceId);
        // An element that was never bound can still name an instance by id. The lookup is made
        // only for the running room.
        if (!instance) instance = room == Run_Room ? Instance_FindById(e->instanceId) : nullptr;
        if (instance) {
            instance->m_instFlags &= ~INSTANCE_ON_LAYER;
            instance->m_layerID = -1;
        }
    }
    // Copied because the record is reset when it is given back, and the id is still needed below.
    const int32_t instanceId = e->instanceId;
    Layers_UnlinkElement(e);
    Layers_FreeElementRecord(e);
    // The instance is destroyed last, when the element has left the maps, the list and its record.
    // Its layer mark is already cleared, so Layers_ForgetInstance returns at once for it.
    // Instances already destroyed or deactivated just lose their layer.
    if (instance && destroyInstances && instanceId != -14 &&
        !(instance->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED)))
        Command_DestroyInstance(instance, true);
}

void Layers_DestroyElementById(CRoom* room, int32_t id, bool removeEmptyDynamicLayer, bool destroyInstances) {
    CLayer* layer = nullptr;
    CLayerElement* e = Layers_FindElementById(room, id, &layer);
    if (!e || !layer) return;
    Layers_DestroyElement(room, layer, e, destroyInstances);
    if (removeEmptyDynamicLayer && layer->dynamic && layer->count == 0) Layers_DestroyLayer(room, layer->id);
}

void Layers_DestroyLayer(CRoom* room, int32_t id) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    CLayer* layer = Layers_FindLayerById(room, id);
    if (!set || !layer || layer->destroying) return;
    // Destroying the instances below can run code that asks for the same layer to be destroyed
    // again. The mark makes such a call return at once, and also keeps Layers_ForgetInstance from
    // freeing the layer when it becomes empty.
    layer->destroying = 1;
    while (layer->first) Layers_DestroyElement(room, layer, layer->first, true);
    Layers_UnlinkLayer(room, layer);
    // Must come before the record is given back, which resets the id used as the key.
    set->layerMap.Remove(layer->id);
    Layers_FreeLayerRecord(layer);
}

void Layers_MoveElement(CRoom* room, CLayerElement* e, CLayer* target) {
    if (!room || !e || !target || e->layer == target) return;
    Layers_UnlinkElement(e);
    // Linking deals with lists and maps only, so the instance's own layer id and mark are brought
    // up to date here.
    if (e->kind == kLayerElementInstance && e->instance) {
        e->instance->m_layerID = target->id;
        e->instance->m_instFlags |= INSTANCE_ON_LAYER;
    }
    Layers_LinkElement(room, target, e, false);
    // Linking puts an instance element at the front of the target layer, so its place among the
    // others is settled afterwards.
    if (e->kind == kLayerElementInstance && e->instance) Layers_RepositionInstanceElement(room, e->instance);
}

void Layers_ResizeTilemap(CLayerElement* t, int32_t width, int32_t height) {
    if (!t || (width == t->width && height == t->height)) return;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // New cells start at 0, and the part that both sizes share is copied row by row, since a
    // cell's index depends on the width. Going from 3 x 2 to 2 x 4, the cell at column 1, row 1
    // moves from index 4 to index 3; the third column is dropped and two rows of zeros are added.
    std::vector<uint32_t> cells(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    if (!t->cells.empty()) {
        const int32_t rows = std::min(height, t->height), columns = std::min(width, t->width);
        for (int32_t y = 0; y < rows; ++y)
            for (int32_t x = 0; x < columns; ++x)
                cells[static_cast<size_t>(y) * width + x] = t->cells[static_cast<size_t>(y) * t->width + x];
    }
    t->cells = std::move(cells);
    t->width = width;
    t->height = height;
}

// ---- instances leaving the program ---------------------------------------------------------------

void Layers_ForgetInstance(CInstance* instance) {
    if (!instance || !(instance->m_instFlags & INSTANCE_ON_LAYER)) return;
    // Every live set is searched, not just that of the running room, because a pointer to the
    // instance may be held by any of them.
    for (RoomLayerSet* set : g_Sets) {
        CLayerElement** found = set->instanceMap.Find(instance->i_id);
        // The same id can be entered in a set without being bound to this instance, so the pointer
        // is compared too and such an element is left alone.
        if (!found || (*found)->instance != instance) continue;
        CLayerElement* e = *found;
        // Read before the element's record is given back, as the layer is still needed for the
        // check below.
        CLayer* layer = e->layer;
        set->instanceMap.Remove(e->instanceId);
        CLayerElement** held = set->elementMap.Find(e->id);
        if (held && *held == e) set->elementMap.Remove(e->id);
        if (set->elementCache == e) set->elementCache = nullptr;
        Layers_UnlinkElement(e);
        Layers_FreeElementRecord(e);
        // An emptied layer made for a depth goes with its last instance.
        if (layer && layer->dynamic && layer->count == 0 && !layer->destroying) {
            // Works on the set directly, because the loop knows the sets but not the rooms they
            // belong to.
            Layers_UnlinkLayerFrom(set, layer);
            set->layerMap.Remove(layer->id);
            Layers_FreeLayerRecord(layer);
        }
    }
    instance->m_instFlags &= ~INSTANCE_ON_LAYER;
    instance->m_layerID = -1;
}
