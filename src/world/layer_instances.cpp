// Instances on layers: adding and removing them, keeping active instance
// elements at the front of a layer and deactivated ones at its end, depth
// changes of instances and of whole layers, and the per-frame layer update.
#include <cmath>

#include "platform/console.h"
#include "platform/frame_timer.h"
#include "resources/background.h"
#include "resources/game_header.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "values/instance.h"
#include "world/layer.h"
#include "world/run.h"

namespace {

// Ties each instance to a layer element and moves both together. The room's instanceMap leads from
// an instance id to its element, while the instance carries INSTANCE_ON_LAYER and the id of its
// layer, so both sides have to change in step. Adding picks a layer, binds an element to the
// instance and links it; removing undoes this and drops a dynamic layer that has become empty. A
// depth change either shifts the whole layer or takes the instance off and adds it again. The
// per-frame update stops at the first deactivated instance in a layer, which is why the adding,
// merging and repositioning code keeps those at the end.
bool LayerInstancesDeactivated(const CInstance* i) { return (i->m_instFlags & INSTANCE_DEACTIVATED) != 0; }

CLayerElement* InstanceElement(CRoom* room, int32_t instanceId) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set) return nullptr;
    CLayerElement** found = set->instanceMap.Find(instanceId);
    return found ? *found : nullptr;
}

// Writes both sides of the link but does not touch the element list or the instance's depth;
// callers do that where they need it.
void Bind(CLayer* layer, CLayerElement* e, CInstance* instance) {
    e->instance = instance;
    instance->m_instFlags |= INSTANCE_ON_LAYER;
    instance->m_layerID = layer->id;
    e->setUp = true;
}

// Takes an element out of its layer and the room's maps and recycles it.
void DropElement(CRoom* room, CLayerElement* e) {
    RoomLayerSet* set = room->layers.get();
    // The ids go first, while the element's fields can still be read; after the last call the
    // record may be handed out again.
    Layers_ForgetElementId(room, e);
    if (e->kind == kLayerElementInstance) {
        CLayerElement** held = set->instanceMap.Find(e->instanceId);
        // The map entry goes only if it still names this element, so an entry that another element
        // holds under the same instance id survives.
        if (held && *held == e) set->instanceMap.Remove(e->instanceId);
    }
    Layers_UnlinkElement(e);
    Layers_FreeElementRecord(e);
}

}  // namespace

CInstance* Instance_FindById(int32_t id) {
    if (id < 0) return nullptr;
    return InstanceHash_Find(&g_InstanceHash, id);
}

// Tries the layer the instance names, then an existing layer at its depth, and creates a dynamic
// layer only when both fail.
void Layers_AddInstanceAuto(CRoom* room, CInstance* instance) {
    if (!Header().version2 || !room || !instance || (instance->m_instFlags & INSTANCE_ON_LAYER)) return;
    CLayer* layer = Layers_FindLayerById(room, instance->m_layerID);
    if (!layer) {
        // Layer depths are whole numbers, so the fraction is cut toward zero: 150.9 looks for
        // layer depth 150 and -0.5 for depth 0.
        const int32_t depth = static_cast<int32_t>(std::trunc(instance->i_depth));
        layer = Layers_FindLayerAtDepth(room, depth, true);
        if (!layer) layer = Layers_CreateDynamicLayer(room, depth);
    }
    Layers_AddInstance(room, layer, instance);
}

void Layers_AddInstance(CRoom* room, CLayer* layer, CInstance* instance) {
    if (!room || !layer || !instance || (instance->m_instFlags & INSTANCE_ON_LAYER)) return;
    CLayerElement* e = InstanceElement(room, instance->i_id);
    // An element with an instance is already taken. One without is a placeholder built from a room
    // record, which knows only the instance id, and is filled in below.
    if (e && e->instance) {
        DebugConsole().Output("Attempting to add instance %d multiple times to a layer", instance->i_id);
        return;
    }
    const bool reused = e != nullptr;
    if (!e) {
        e = Layers_AllocElement(kLayerElementInstance);
        e->id = Layers_Globals().nextElementId++;
        e->instanceId = instance->i_id;
    }
    // A placeholder keeps the layer it was built on, even when the caller passed a different one.
    CLayer* target = reused && e->layer ? e->layer : layer;
    Bind(target, e, instance);
    // The instance takes the depth of its layer, which loses any fraction;
    // Layers_ChangeInstanceDepth puts its own value back afterwards.
    instance->i_depth = static_cast<float>(target->depth);
    // Only a new element is linked, as a reused one is already in its layer's list and would
    // otherwise be linked twice. It moves only if its instance is deactivated.
    if (!reused)
        Layers_LinkElement(room, target, e, LayerInstancesDeactivated(instance));
    else if (LayerInstancesDeactivated(instance))
        Layers_RepositionInstanceElement(room, instance);
}

// Connects an element already in a layer to the live instance with its id. If the instance still
// sits on a layer through a different element, that older element is removed first, so that it is
// not listed twice. Without a live instance the element stays unbound.
void Layers_BindInstanceElement(CRoom* room, CLayer* layer, CLayerElement* e) {
    if (!room || !layer || !e) return;
    CInstance* instance = Instance_FindById(e->instanceId);
    if (!instance) return;
    if (instance->m_layerID != -1 && (instance->m_instFlags & INSTANCE_ON_LAYER)) {
        if (CLayer* old = Layers_FindLayerById(room, instance->m_layerID))
            for (CLayerElement* o = old->first; o; o = o->next)
                if (o != e && o->kind == kLayerElementInstance && o->instance == instance) {
                    Layers_ForgetElementId(room, o);
                    Layers_UnlinkElement(o);
                    Layers_FreeElementRecord(o);
                    // Leaving here matters: the loop step would read o->next from a record that
                    // has just been recycled.
                    break;
                }
    }
    Bind(layer, e, instance);
}

void Layers_RemoveInstance(CRoom* room, CInstance* instance) {
    if (!instance || !(instance->m_instFlags & INSTANCE_ON_LAYER)) return;
    // Without a layer to match the stored id there is no element to unlink, so only the instance's
    // own marks are cleared.
    if (CLayer* layer = Layers_FindLayerById(room, instance->m_layerID)) {
        Layers_RemoveInstanceElement(room, layer, instance);
    } else {
        instance->m_instFlags &= ~INSTANCE_ON_LAYER;
        instance->m_layerID = -1;
    }
}

void Layers_RemoveInstanceElement(CRoom* room, CLayer* layer, CInstance* instance) {
    if (!room || !layer || !instance || !(instance->m_instFlags & INSTANCE_ON_LAYER)) return;
    CLayerElement* e = InstanceElement(room, instance->i_id);
    if (!e || !e->layer) return;
    // The element must be on the layer the caller names. On a mismatch this is reported and
    // neither the element nor the instance changes.
    if (e->layer != layer) {
        DebugConsole().Output("Layer system integrity compromised, instance %d not on layer %d\n", instance->i_id,
                              layer->id);
        return;
    }
    DropElement(room, e);
    instance->m_instFlags &= ~INSTANCE_ON_LAYER;
    instance->m_layerID = -1;
    // Dynamic layers last only as long as they hold something. The layer may be gone after this,
    // so callers must not use their pointer to it again.
    if (layer->dynamic && layer->count == 0) Layers_DestroyLayer(room, layer->id);
}

// Works from the id alone, so it also removes elements that have no instance bound. It writes
// nothing to an instance: the flag and layer id are cleared only by Layers_RemoveInstanceElement.
void Layers_RemoveInstanceElementById(CRoom* room, CLayer* layer, int32_t instanceId) {
    if (!room || !layer || instanceId == -1) return;
    CLayerElement* e = InstanceElement(room, instanceId);
    if (!e || !e->layer) return;
    if (e->layer != layer) {
        DebugConsole().Output("Layer system integrity compromised, instance %d not on layer %d\n", instanceId,
                              layer->id);
        return;
    }
    DropElement(room, e);
    if (layer->dynamic && layer->count == 0) Layers_DestroyLayer(room, layer->id);
}

void Layers_RepositionInstanceElement(CRoom* room, CInstance* instance) {
    if (!Header().version2 || !room || !instance || !(instance->m_instFlags & INSTANCE_ON_LAYER)) return;
    CLayer* layer = Layers_FindLayerById(room, instance->m_layerID);
    CLayerElement* e = InstanceElement(room, instance->i_id);
    if (!layer || !e || e->layer != layer) return;
    // Unlinking comes first so that layer->last, read on the next line, cannot be the element
    // itself. A null predecessor puts an active instance at the front.
    Layers_UnlinkElement(e);
    Layers_LinkElementAfter(layer, e, LayerInstancesDeactivated(instance) ? layer->last : nullptr);
}

// Walks from the last element to the first and moves each deactivated instance behind the current
// last one. With A, d1, B, d2, where d1 and d2 are deactivated, d2 stays, d1 moves behind it, and
// the result is A, B, d2, d1. Active elements keep their order.
void Layers_SortDeactivatedToEnd(CLayer* layer) {
    if (!layer) return;
    for (CLayerElement* e = layer->last; e;) {
        // Read before the move, because relinking gives the element a new predecessor and the walk
        // would lose its place.
        CLayerElement* prev = e->prev;
        if (e->kind == kLayerElementInstance && e->instance && LayerInstancesDeactivated(e->instance) &&
            e != layer->last) {
            Layers_UnlinkElement(e);
            Layers_LinkElementAfter(layer, e, layer->last);
        }
        if (e == layer->first) break;
        e = prev;
    }
}

void Layers_ChangeInstanceDepth(CRoom* room, CInstance* instance) {
    if (!room || !instance || !(instance->m_instFlags & INSTANCE_ON_LAYER)) return;
    CLayer* layer = Layers_FindLayerById(room, instance->m_layerID);
    if (!layer) return;
    const float d = instance->i_depth;
    const int32_t target = static_cast<int32_t>(std::trunc(d));
    // A change within the same whole number needs no move: depth 100.7 on layer 100 stays there
    // and keeps its fraction.
    if (layer->depth == target) return;
    const bool near = std::fabs(static_cast<double>(d) - static_cast<double>(layer->depth)) < 20.0;
    // An instance alone on a dynamic layer takes the layer along for moves of less than 20. From
    // 100 to 110 the layer itself becomes 110; from 100 to 120 the instance leaves it and is
    // placed anew.
    if (near && layer->dynamic && layer->count == 1) {
        if (layer->first->instance == instance) Layers_SetLayerDepth(room, layer, target, true);
        return;
    }
    Layers_RemoveInstance(room, instance);
    // With no layer id left, Layers_AddInstanceAuto has to choose by depth instead of returning to
    // the old layer.
    instance->m_layerID = -1;
    Layers_AddInstanceAuto(room, instance);
    instance->i_depth = d;
}

// Keeps the layer list in ascending depth by relinking only when a neighbour is passed. A merge is
// looked for only when the depth grows and needs both layers to be dynamic; it frees the layer
// passed in, so callers must not use it afterwards.
void Layers_SetLayerDepth(CRoom* room, CLayer* layer, int32_t depth, bool merge) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    if (!set || !layer || layer->depth == depth) return;
    const int32_t old = layer->depth;
    layer->depth = depth;
    if (depth > old) {
        for (CLayer* n = layer->next; n; n = n->next) {
            if (n->depth == depth && merge && n->dynamic && layer->dynamic) {
                // Merge: the layer's elements follow the target's.
                for (CLayerElement* e = layer->first; e; e = e->next) {
                    // Elements and instances must name the surviving layer, since the old id is
                    // removed from layerMap below.
                    e->layer = n;
                    if (e->kind == kLayerElementInstance && e->instance) e->instance->m_layerID = n->id;
                }
                if (layer->first) {
                    // Splices the whole chain behind the target's last element: A, B and a moved C
                    // become A, B, C with a count of 3.
                    layer->first->prev = n->last;
                    if (n->last)
                        n->last->next = layer->first;
                    else
                        n->first = layer->first;
                    n->last = layer->last;
                    n->count += layer->count;
                }
                // Emptied before it is recycled, so the old record no longer refers to elements
                // that now belong to the target.
                layer->first = layer->last = nullptr;
                layer->count = 0;
                // Active elements may now stand behind the target's deactivated ones, so the order
                // has to be restored.
                Layers_SortDeactivatedToEnd(n);
                Layers_UnlinkLayer(room, layer);
                set->layerMap.Remove(layer->id);
                Layers_FreeLayerRecord(layer);
                return;
            }
            if (n->depth > depth) {
                // The next layer is already deeper, so the place is right. With layers 100, 200
                // and 300, changing 100 to 150 stops here, while 250 relinks it behind 200.
                if (n == layer->next) return;
                Layers_UnlinkLayerFrom(set, layer);
                Layers_LinkLayerAfter(set, layer, n->prev);
                return;
            }
        }
        Layers_UnlinkLayerFrom(set, layer);
        // No deeper layer exists. The last layer is read after unlinking, as this layer may have
        // been the last itself.
        Layers_LinkLayerAfter(set, layer, set->last);
    } else {
        for (CLayer* p = layer->prev; p; p = p->prev) {
            // Layers of equal depth are passed over, so a lowered layer lands in front of them,
            // while a raised one lands behind.
            if (p->depth < depth) {
                if (p == layer->prev) return;
                Layers_UnlinkLayerFrom(set, layer);
                Layers_LinkLayerAfter(set, layer, p);
                return;
            }
        }
        Layers_UnlinkLayerFrom(set, layer);
        Layers_LinkLayerAfter(set, layer, nullptr);
    }
}

namespace {

// The frames an element's image index runs over: 0 without a sprite.
int32_t FrameCount(int32_t spriteIndex) {
    const CSprite* s = Sprite_Data(spriteIndex);
    if (!s) return 0;
    return s->kind == SPRITE_SKELETON ? 1 : s->frames;
}

// Corrects by one length at most: with 4 frames, 4.5 becomes 0.5 but 9 becomes 5. With 0 frames
// the index is unchanged.
void WrapOnce(float* index, int32_t frames) {
    const auto n = static_cast<float>(frames);
    if (*index >= n)
        *index -= n;
    else if (*index < 0)
        *index += n;
}

// A tileset without a frame time, or a stopped frame timer, leaves the
// animation where it is rather than dividing by zero.
void AdvanceTilemap(CLayerElement* e, double rate) {
    const CBackground* tileset = Background_Data(e->tileset);
    if (!tileset || tileset->frameLength == 0 || rate == 0 || tileset->framesPerTile <= 0) return;
    // Frames to advance in one update: a frameLength of 100000 at 60 updates per second gives 10 /
    // 60, about 0.167.
    const double step = 1000000.0 / static_cast<double>(tileset->frameLength) / rate;
    e->frame = static_cast<float>(
        std::fmod(static_cast<double>(e->frame) + step, static_cast<double>(tileset->framesPerTile)));
}

}  // namespace

void Room_UpdateLayers(CRoom* room) {
    if (!Header().version2 || !room || !room->layers) return;
    for (CLayer* l = room->layers->first; l; l = l->next) {
        const double rate = GameFrameTimer().GetFPS();
        l->x += l->hspeed;
        l->y += l->vspeed;
        for (CLayerElement* e = l->first; e; e = e->next) {
            if (e->kind == kLayerElementInstance) {
                // Everything behind the first deactivated instance is skipped, so this relies on
                // the order that Layers_SortDeactivatedToEnd sets up.
                if (e->instance && LayerInstancesDeactivated(e->instance)) break;
                continue;
            }
            if (e->kind == kLayerElementTilemap) {
                AdvanceTilemap(e, rate);
                continue;
            }
            float* index = nullptr;
            float speed = 0;
            int32_t speedType = 0;
            int32_t sprite = -1;
            if (e->kind == kLayerElementBackground && e->background) {
                index = &e->background->imageIndex;
                speed = e->background->imageSpeed;
                speedType = e->background->speedType;
                sprite = e->background->spriteIndex;
            } else if (e->kind == kLayerElementSprite) {
                index = &e->imageIndex;
                speed = e->imageSpeed;
                speedType = e->speedType;
                sprite = e->spriteIndex;
            } else {
                continue;
            }
            // Type 1 counts frames per update; otherwise the speed is per second, so 15 at a rate
            // of 60 adds 0.25. A rate of 0 leaves the index alone.
            if (speedType == 1)
                *index += speed;
            else if (rate != 0)
                *index += static_cast<float>(speed / rate);
            WrapOnce(index, FrameCount(sprite));
        }
    }
}
