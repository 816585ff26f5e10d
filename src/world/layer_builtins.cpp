// The layer family: layers (find, create, destroy, fields), instances on
// layers, elements of any kind, the target room and the forced depth; and
// InitLayerFunctions, which registers the whole family of 156 built-ins.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "resources/object.h"
#include "resources/room.h"
#include "values/instance.h"
#include "world/layer_builtins_internal.h"
#include "world/run.h"

using namespace layer_builtins;

namespace {

// Reads a field of the layer of argument 0 (default `missing`).
template <class Get>
void LayerGetter(KXValue* result, int argc, Args args, const char* name, double missing, Get get) {
    // Two different misses are told apart: a wrong argument count leaves -1, while an unknown
    // layer gives `missing`. So layer_get_x on an unknown layer gives 0, and layer_get_shader
    // gives -1.
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, name)) return;
    SetResultReal(result, missing);
    if (CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0)) SetResultReal(result, get(l));
}

// Runs `set` on the layer of argument 0. The callback may read args[1] freely, because it runs
// only once the count is known to be 2. The result stays -1 even when the field was written, and
// an unknown layer is passed over without a message.
template <class Set>
void LayerSetter(KXValue* result, int argc, Args args, const char* name, Set set) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, name)) return;
    if (CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0)) set(l);
}

BUILTIN_FUNCTION(F_LayerGetId) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "layer_get_id")) return;
    // Argument 0 is read as a string and matched against layer names alone; the other layer calls
    // go through LayerArg instead.
    if (CLayer* l = Layers_FindLayerByName(Layers_GetTargetRoom(), KXGS(args, 0))) SetResultReal(result, l->id);
}

// The answer is an array on every path, even after a wrong argument count, so the -1 set first is
// replaced at the end. Several layers may share a depth: with two matching layers at depth 100
// both ids come back, front to back in list order. Dynamic layers are left out.
BUILTIN_FUNCTION(F_LayerGetIdAtDepth) {
    SetResultReal(result, -1);
    std::vector<int32_t> ids;
    CRoom* room = argc == 1 ? Layers_GetTargetRoom() : nullptr;
    if (argc != 1) ShowError("layer_get_id_at_depth() - takes a single argument");
    if (room && room->layers) {
        const int32_t depth = KXGI32(args, 0);
        for (CLayer* l = room->layers->first; l; l = l->next)
            if (!l->dynamic && l->depth == depth) ids.push_back(l->id);
    }
    // No match, no room and a wrong count all end as the one-entry array [-1], so a script can
    // read entry 0 without checking the length.
    if (ids.empty()) ids.push_back(-1);
    SetResultArray(result, ids.data(), ids.size());
}

BUILTIN_FUNCTION(F_LayerGetDepth) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "layer_get_depth")) return;
    if (CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0))
        SetResultReal(result, l->depth);
    else
        Trace("layer_get_depth() - layer not found in current room\n");
}

// The default here is 0 rather than -1, so a call with the wrong count reads as "no such layer".
BUILTIN_FUNCTION(F_LayerExists) {
    SetResultReal(result, 0);
    if (!CountIs(argc, 1, "layer_exists")) return;
    SetResultReal(result, LayerArg(Layers_GetTargetRoom(), args, 0) ? 1 : 0);
}

BUILTIN_FUNCTION(F_LayerCreate) {
    SetResultReal(result, -1);
    if (argc < 1) {
        ShowError("layer_create() - must have at least 1 argument");
        return;
    }
    // The name is optional. Without a second argument a null name is handed on, and args[1] is not
    // touched.
    CLayer* l = Layers_CreateLayer(Layers_GetTargetRoom(), KXGI32(args, 0), argc > 1 ? KXGS(args, 1) : nullptr);
    if (!l) {
        ShowError("layer_create() - can't create layer");
        return;
    }
    SetResultReal(result, l->id);
}

BUILTIN_FUNCTION(F_LayerDestroy) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "layer_destroy")) return;
    CRoom* room = Layers_GetTargetRoom();
    if (CLayer* l = LayerArg(room, args, 0))
        Layers_DestroyLayer(room, l->id);
    else
        Trace("layer_destroy() - layer not found in current room\n");
}

BUILTIN_FUNCTION(F_LayerDestroyInstances) {
    SetResultReal(result, -1);
    if (argc != 1) {
        ShowError("layer_destroy_instances() - takes one argument");
        return;
    }
    CRoom* room = Layers_GetTargetRoom();
    if (!room) return;
    CLayer* l = LayerArg(room, args, 0);
    if (!l) {
        Trace("layer_destroy_instances() - can't find specified layer\n");
        return;
    }
    // Destroys the instances of one layer and leaves its elements of other kinds, and the layer
    // itself, in place. The successor is read first because e's links cannot be relied on once it
    // has been destroyed.
    for (CLayerElement* e = l->first; e;) {
        CLayerElement* next = e->next;
        if (e->kind == kLayerElementInstance) {
            CLayer* holder = nullptr;
            // The element is looked up again by its id so that the room's own records supply the
            // layer holding it. An element the room cannot find is skipped.
            if (CLayerElement* found = Layers_FindElementById(room, e->id, &holder))
                Layers_DestroyElement(room, holder, found, true);
        }
        e = next;
    }
}

// Without a room the result is -1, but a room that has no layers, or only dynamic ones, gives an
// empty array. That differs from layer_get_id_at_depth, which puts a -1 in the array.
BUILTIN_FUNCTION(F_LayerGetAll) {
    SetResultReal(result, -1);
    if (argc != 0) {
        ShowError("layer_get_all() - doesn't take any arguments");
        return;
    }
    CRoom* room = Layers_GetTargetRoom();
    if (!room) return;
    std::vector<int32_t> ids;
    // A room may have no layer set yet, since Layers_Of makes it on demand; this call only reads
    // and does not create one.
    for (CLayer* l = room->layers ? room->layers->first : nullptr; l; l = l->next)
        if (!l->dynamic) ids.push_back(l->id);
    SetResultArray(result, ids.data(), ids.size());
}

BUILTIN_FUNCTION(F_LayerGetName) {
    SetResultReal(result, -1);
    if (argc != 1) {
        ShowError("layer_get_name() - takes a layer name or ID");
        return;
    }
    // Success gives a string, every miss the number -1. The name is passed on as stored, without a
    // look at hasName.
    if (CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0)) SetResultString(result, l->name.c_str());
}

// Like the three setters after it, this writes the layer's own field and leaves the x and y of the
// elements on it as they are.
BUILTIN_FUNCTION(F_LayerX) {
    LayerSetter(result, argc, args, "layer_x", [&](CLayer* l) { l->x = KXGF(args, 1); });
}
BUILTIN_FUNCTION(F_LayerY) {
    LayerSetter(result, argc, args, "layer_y", [&](CLayer* l) { l->y = KXGF(args, 1); });
}
BUILTIN_FUNCTION(F_LayerHSpeed) {
    LayerSetter(result, argc, args, "layer_hspeed", [&](CLayer* l) { l->hspeed = KXGF(args, 1); });
}
BUILTIN_FUNCTION(F_LayerVSpeed) {
    LayerSetter(result, argc, args, "layer_vspeed", [&](CLayer* l) { l->vspeed = KXGF(args, 1); });
}
BUILTIN_FUNCTION(F_LayerGetX) {
    LayerGetter(result, argc, args, "layer_get_x", 0, [](CLayer* l) { return l->x; });
}
BUILTIN_FUNCTION(F_LayerGetY) {
    LayerGetter(result, argc, args, "layer_get_y", 0, [](CLayer* l) { return l->y; });
}
BUILTIN_FUNCTION(F_LayerGetHSpeed) {
    LayerGetter(result, argc, args, "layer_get_hspeed", 0, [](CLayer* l) { return l->hspeed; });
}
BUILTIN_FUNCTION(F_LayerGetVSpeed) {
    LayerGetter(result, argc, args, "layer_get_vspeed", 0, [](CLayer* l) { return l->vspeed; });
}

BUILTIN_FUNCTION(F_LayerSetVisible) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "layer_set_visible")) return;
    // Stored as exactly 0 or 1, whatever value the script passed.
    if (CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0))
        l->visible = KXGB(args, 1) ? 1 : 0;
    else
        Trace("layer_set_visible() - could not find specified layer in current room\n");
}

BUILTIN_FUNCTION(F_LayerGetVisible) {
    // A wrong count or an unknown layer reads as not visible, since the default is 0.
    SetResultReal(result, 0);
    if (!CountIs(argc, 1, "layer_get_visible")) return;
    if (CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0))
        SetResultReal(result, l->visible ? 1 : 0);
    else
        Trace("layer_get_visible() - could not find specified layer in current room\n");
}

// Changes the depth of the layer first and then brings its instances into line, as each instance
// carries a depth of its own in i_depth.
BUILTIN_FUNCTION(F_LayerDepth) {
    SetResultReal(result, -1);
    if (argc != 2) {
        ShowError("layer_depth() - wrong number of parameters");
        return;
    }
    CRoom* room = Layers_GetTargetRoom();
    if (!room) return;
    CLayer* l = LayerArg(room, args, 0);
    if (!l) {
        Trace("layer_depth() - can't find specified layer\n");
        return;
    }
    const int32_t depth = KXGI32(args, 1);
    // An unchanged depth ends the call here, so the layer is not moved in the list and no instance
    // is queued for a depth change.
    if (depth == l->depth) return;
    // The list is kept in ascending depth, so the depth goes through this call rather than being
    // assigned to the field. Merging is switched off; the loop below goes on using `l`.
    Layers_SetLayerDepth(room, l, depth, false);
    // Elements with a null instance are skipped: layer_add_instance makes such elements for a room
    // that is not running, with just an instance id.
    for (CLayerElement* e = l->first; e; e = e->next)
        if (e->kind == kLayerElementInstance && e->instance) {
            e->instance->i_depth = static_cast<float>(depth);
            Run_AddDepthChangeUnique(e->instance);
        }
}

// Shared by the begin and end setters; `begin` picks the field that is written. Layer scripts run
// as one common instance, which is asked for only when a real script is set. Passing -1 clears the
// field without creating that instance.
void SetScript(KXValue* result, int argc, Args args, const char* name, bool begin) {
    LayerSetter(result, argc, args, name, [&](CLayer* l) {
        const int32_t script = KXGI32(args, 1);
        (begin ? l->beginScript : l->endScript) = script;
        if (script != -1) Layers_EnsureScriptInstance();
    });
}
BUILTIN_FUNCTION(F_LayerScriptBegin) { SetScript(result, argc, args, "layer_script_begin", true); }
BUILTIN_FUNCTION(F_LayerScriptEnd) { SetScript(result, argc, args, "layer_script_end", false); }
BUILTIN_FUNCTION(F_LayerShader) {
    LayerSetter(result, argc, args, "layer_shader", [&](CLayer* l) { l->shader = KXGI32(args, 1); });
}
// An unknown layer and a layer without a script both give -1, the default of the field. The same
// holds for the end script and the shader below.
BUILTIN_FUNCTION(F_LayerGetScriptBegin) {
    LayerGetter(result, argc, args, "layer_get_script_begin", -1, [](CLayer* l) { return l->beginScript; });
}
BUILTIN_FUNCTION(F_LayerGetScriptEnd) {
    LayerGetter(result, argc, args, "layer_get_script_end", -1, [](CLayer* l) { return l->endScript; });
}
BUILTIN_FUNCTION(F_LayerGetShader) {
    LayerGetter(result, argc, args, "layer_get_shader", -1, [](CLayer* l) { return l->shader; });
}

// Puts an instance on a layer, taking it off its previous one. The running room works with live
// instances; any other room has just ids to work with, so the element is built by hand. Success
// leaves the result at -1 in both cases.
BUILTIN_FUNCTION(F_LayerAddInstance) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "layer_add_instance")) return;
    CRoom* room = Layers_GetTargetRoom();
    CLayer* l = LayerArg(room, args, 0);
    if (!l) {
        ShowError("layer_add_instance() - could not find specified layer in current room");
        return;
    }
    const int32_t id = KXGI32(args, 1);
    if (room == Run_Room) {
        CInstance* instance = Instance_FindById(id);
        if (!instance) {
            ShowError("layer_add_instance() - could not find specified instance");
            return;
        }
        // Removal comes before adding, so the instance does not stand on two layers at once.
        Layers_RemoveInstance(room, instance);
        Layers_AddInstance(room, l, instance);
        return;
    }
    // The same rule by id: an element already standing for this instance in the room is removed
    // before the new one is linked.
    const int32_t current = Layers_GetInstanceLayerId(room, id);
    if (current != -1) Layers_RemoveInstanceElementById(room, Layers_FindLayerById(room, current), id);
    // The new element carries the instance id while its instance pointer is not set here, so code
    // walking the list has to test that pointer. The element id comes from a program-wide counter:
    // with nextElementId at 12 the element gets 12 and the next one 13.
    CLayerElement* e = Layers_AllocElement(kLayerElementInstance);
    e->instanceId = id;
    e->id = Layers_Globals().nextElementId++;
    Layers_LinkElement(room, l, e, false);
}

// The second argument is read in two ways: from 100000 up it is an instance id, below that an
// object index. So 100000 asks for one instance and 99999 for an object. The result is 1 for a hit
// and -1, not 0, otherwise.
BUILTIN_FUNCTION(F_LayerHasInstance) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "layer_has_instance")) return;
    CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0);
    if (!l) {
        Trace("layer_has_instance() - could not find specified layer in current room\n");
        return;
    }
    const int32_t value = KXGI32(args, 1);
    if (value >= 100000) {
        CInstance* i = Instance_FindById(value);
        if (!i) {
            Trace("layer_has_instance() - could not find specified instance\n");
            return;
        }
        // An instance knows its layer, so no list is walked. Its m_layerID counts only while
        // INSTANCE_ON_LAYER is set, hence both tests.
        if ((i->m_instFlags & INSTANCE_ON_LAYER) && i->m_layerID == l->id) SetResultReal(result, 1);
        return;
    }
    for (CLayerElement* e = l->first; e; e = e->next) {
        if (e->kind != kLayerElementInstance || !e->instance) continue;
        const CObject* object = Object_Data(e->instance->i_objindex);
        // Descendants count as well: if object 7 descends from object 3, an instance of 7 answers
        // to both 7 and 3. The object data may be null, in which case only the exact index can
        // match.
        if (e->instance->i_objindex == value || (object && object->IsDescendantOf(value))) {
            SetResultReal(result, 1);
            return;
        }
    }
}

BUILTIN_FUNCTION(F_LayerInstanceGetInstance) {
    SetResultReal(result, -4);
    if (!CountIs(argc, 1, "layer_instance_get_instance")) return;
    // Reads the id stored in the element, not the instance pointer, so it also works for an
    // element whose pointer is null. A miss gives -4 here, unlike the -1 used by its neighbours.
    if (CLayerElement* e = ElementOfKind(args, 0, kLayerElementInstance)) SetResultReal(result, e->instanceId);
}

// Walks the layer's instances from one end, changing those not yet in the
// wanted state; the first one already in it ends the walk.
void ChangeLayerActivation(KXValue* result, int argc, Args args, const char* name, bool activate) {
    SetResultReal(result, 0);
    if (!CountIs(argc, 1, name)) return;
    CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0);
    if (!l) return;
    // The early stop counts on deactivated instances standing together at the end of the list.
    // With A and B active and C and D deactivated, in the order A B C D, activating visits D and C
    // and stops at B; deactivating visits A and B and stops at C.
    for (CLayerElement* e = activate ? l->last : l->first; e; e = activate ? e->prev : e->next) {
        if (e->kind != kLayerElementInstance || !e->instance) continue;
        const bool deactivated = (e->instance->m_instFlags & INSTANCE_DEACTIVATED) != 0;
        // When activating, this stops at the first instance that is not deactivated; when
        // deactivating, at the first that already is. Elements of other kinds were skipped above
        // and do not end the walk.
        if (deactivated != activate) break;
        e->instance->SetDeactivated(!activate);
        Run_AddActivation(e->instance);
    }
}
BUILTIN_FUNCTION(F_InstanceActivateLayer) {
    ChangeLayerActivation(result, argc, args, "instance_activate_layer", true);
}
BUILTIN_FUNCTION(F_InstanceDeactivateLayer) {
    ChangeLayerActivation(result, argc, args, "instance_deactivate_layer", false);
}

BUILTIN_FUNCTION(F_LayerGetAllElements) {
    SetResultReal(result, -1);
    if (argc != 1) {
        ShowError("layer_get_all_elements() - takes one argument");
        return;
    }
    CRoom* room = Layers_GetTargetRoom();
    if (!room) return;
    CLayer* l = LayerArg(room, args, 0);
    if (!l) {
        Trace("layer_get_all_elements() - can't find specified layer\n");
        return;
    }
    std::vector<int32_t> ids;
    // Bounded twice, by the end of the list and by the layer's own count: a layer with a count of
    // 3 yields at most three ids. Elements of every kind are included.
    for (CLayerElement* e = l->first; e && static_cast<int32_t>(ids.size()) < l->count; e = e->next)
        ids.push_back(e->id);
    SetResultArray(result, ids.data(), ids.size());
}

BUILTIN_FUNCTION(F_LayerGetElementLayer) {
    SetResultReal(result, -1);
    if (argc != 1) {
        ShowError("layer_get_element_layer() - takes a single parameter");
        return;
    }
    CRoom* room = Layers_GetTargetRoom();
    if (!room) {
        Trace("layer_get_element_layer() - room is invalid\n");
        return;
    }
    CLayer* layer = nullptr;
    // The lookup also fills in the holding layer. An element that is found but has no layer is
    // reported separately below.
    if (!ElementArg(room, args, 0, &layer)) {
        Trace("layer_get_element_layer() - can't find specified element\n");
        return;
    }
    if (!layer) {
        Trace("layer_get_element_layer() - element is not on a valid layer\n");
        return;
    }
    SetResultReal(result, layer->id);
}

BUILTIN_FUNCTION(F_LayerGetElementType) {
    SetResultReal(result, -1);
    if (argc != 1) {
        ShowError("layer_get_element_type() - takes a single parameter");
        return;
    }
    CRoom* room = Layers_GetTargetRoom();
    if (!room) {
        Trace("layer_get_element_type() - room is invalid\n");
        return;
    }
    // The number returned is the stored LayerElementType value, so it can be 1, 2 or 4 to 7; there
    // is no kind 3.
    if (CLayerElement* e = ElementArg(room, args, 0))
        SetResultReal(result, e->kind);
    else
        Trace("layer_get_element_type() - can't find specified element\n");
}

BUILTIN_FUNCTION(F_LayerElementMove) {
    SetResultReal(result, -1);
    if (argc != 2) {
        ShowError("layer_element_move() - takes two parameters");
        return;
    }
    CRoom* room = Layers_GetTargetRoom();
    if (!room) {
        Trace("layer_element_move() - room is invalid\n");
        return;
    }
    CLayerElement* e = ElementArg(room, args, 0);
    if (!e) {
        Trace("layer_element_move() - can't find specified element\n");
        return;
    }
    // The target is read as a numeric id and looked up in the same room as the element, so a move
    // does not cross rooms.
    CLayer* target = Layers_FindLayerById(room, KXGI32(args, 1));
    if (!target) {
        Trace("layer_element_move() - can't find target layer\n");
        return;
    }
    Layers_MoveElement(room, e, target);
}

// The index is read only when it is there: a call without an argument
// leaves the target room as it was.
BUILTIN_FUNCTION(F_LayerSetTargetRoom) {
    // The index is stored as given. It redirects the calls in this file that ask
    // Layers_GetTargetRoom, and stays in force until it is set again or reset to -1.
    if (argc >= 1) Layers_Globals().targetRoom = KXGI32(args, 0);
}
// Gives back the stored index itself, so after a reset a script sees -1 and not the index of a
// room.
BUILTIN_FUNCTION(F_LayerGetTargetRoom) { SetResultReal(result, Layers_Globals().targetRoom); }
BUILTIN_FUNCTION(F_LayerResetTargetRoom) { Layers_Globals().targetRoom = -1; }

BUILTIN_FUNCTION(F_LayerForceDrawDepth) {
    if (argc != 2) {
        ShowError("layer_force_draw_depth() - takes two parameters");
        return;
    }
    LayerGlobals& g = Layers_Globals();
    g.forcedDepthOn = KXGB(args, 0);
    // The depth is read as a whole number and held within -16000 to 16000, so 20000 is stored as
    // 16000. It is stored even when the switch is being turned off.
    g.forcedDepth = std::clamp(static_cast<float>(KXGI32(args, 1)), -16000.0f, 16000.0f);
}
BUILTIN_FUNCTION(F_LayerIsDrawDepthForced) { SetResultReal(result, Layers_Globals().forcedDepthOn ? 1 : 0); }
BUILTIN_FUNCTION(F_LayerGetForcedDepth) { SetResultReal(result, Layers_Globals().forcedDepth); }

constexpr BuiltinTableEntry kLayerFunctions[] = {
    {"layer_get_id", F_LayerGetId, 1, 1},
    {"layer_get_id_at_depth", F_LayerGetIdAtDepth, 1, 1},
    {"layer_get_depth", F_LayerGetDepth, 1, 1},
    {"layer_create", F_LayerCreate, 2, 1},
    {"layer_destroy", F_LayerDestroy, 1, 1},
    {"layer_destroy_instances", F_LayerDestroyInstances, 1, 1},
    {"layer_add_instance", F_LayerAddInstance, 2, 1},
    {"layer_has_instance", F_LayerHasInstance, 2, 1},
    {"layer_set_visible", F_LayerSetVisible, 2, 1},
    {"layer_get_visible", F_LayerGetVisible, 1, 1},
    {"layer_exists", F_LayerExists, 1, 1},
    {"layer_x", F_LayerX, 2, 1},
    {"layer_y", F_LayerY, 2, 1},
    {"layer_get_x", F_LayerGetX, 1, 1},
    {"layer_get_y", F_LayerGetY, 1, 1},
    {"layer_hspeed", F_LayerHSpeed, 2, 1},
    {"layer_vspeed", F_LayerVSpeed, 2, 1},
    {"layer_get_hspeed", F_LayerGetHSpeed, 1, 1},
    {"layer_get_vspeed", F_LayerGetVSpeed, 1, 1},
    {"layer_script_begin", F_LayerScriptBegin, 2, 1},
    {"layer_script_end", F_LayerScriptEnd, 2, 1},
    {"layer_shader", F_LayerShader, 2, 1},
    {"layer_get_script_begin", F_LayerGetScriptBegin, 1, 1},
    {"layer_get_script_end", F_LayerGetScriptEnd, 1, 1},
    {"layer_get_shader", F_LayerGetShader, 1, 1},
    {"layer_set_target_room", F_LayerSetTargetRoom, 1, 1},
    {"layer_get_target_room", F_LayerGetTargetRoom, 0, 1},
    {"layer_reset_target_room", F_LayerResetTargetRoom, 0, 1},
    {"layer_get_all", F_LayerGetAll, 0, 1},
    {"layer_get_all_elements", F_LayerGetAllElements, 1, 1},
    {"layer_get_name", F_LayerGetName, 1, 1},
    {"layer_depth", F_LayerDepth, 2, 1},
    {"layer_get_element_layer", F_LayerGetElementLayer, 1, 1},
    {"layer_get_element_type", F_LayerGetElementType, 1, 1},
    {"layer_element_move", F_LayerElementMove, 2, 1},
    {"layer_force_draw_depth", F_LayerForceDrawDepth, 2, 1},
    {"layer_is_draw_depth_forced", F_LayerIsDrawDepthForced, 0, 1},
    {"layer_get_forced_depth", F_LayerGetForcedDepth, 0, 1},
};

// Kept apart from the table above because these two are registered between the background and
// sprite functions and the tilemap functions.
constexpr BuiltinTableEntry kLayerActivationFunctions[] = {
    {"instance_activate_layer", F_InstanceActivateLayer, 1, 1},
    {"instance_deactivate_layer", F_InstanceDeactivateLayer, 1, 1},
};

constexpr BuiltinTableEntry kLayerInstanceElementFunctions[] = {
    {"layer_instance_get_instance", F_LayerInstanceGetInstance, 1, 1},
};

}  // namespace

// The order of these calls, and of the entries inside each table, is the family's fixed order; a
// new entry in the middle shifts everything after it. The three tables here hold 38, 2 and 1
// entries, which leaves 115 of the 156 to the background and sprite, tilemap and tile tables.
void InitLayerFunctions() {
    BuiltinFunction_AddTable(kLayerFunctions);
    BuiltinFunction_AddTable(LayerBackgroundSpriteFunctions());
    BuiltinFunction_AddTable(kLayerActivationFunctions);
    BuiltinFunction_AddTable(LayerTilemapFunctions());
    BuiltinFunction_AddTable(LayerTileFunctions());
    BuiltinFunction_AddTable(kLayerInstanceElementFunctions);
}
