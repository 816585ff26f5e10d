// Resource built-ins of the script, time-line, object and asset groups, and
// the registration of the whole resource family in its fixed order.
//
// An index that names no resource gives -1 (or "<undefined>" for a name)
// rather than an error, except where a deletion or a script call reports.
#include "resources/resource_builtins.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "audio/engine/audio_engine.h"
#include "audio/engine/sound_table.h"
#include "graphics/shaders/shader.h"
#include "object_runtime/js_services.h"
#include "resources/background.h"
#include "resources/font.h"
#include "resources/font_builtins.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "resources/object.h"
#include "resources/path.h"
#include "resources/room.h"
#include "resources/script.h"
#include "resources/sound_builtins.h"
#include "resources/sprite.h"
#include "resources/sprite_builtins.h"
#include "resources/timeline.h"
#include "values/getters.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtins/constants.h"
#include "vm/errors.h"

namespace {

// script_execute passes at most this many arguments after the script index.
constexpr int kScriptExecuteMaxArgs = 15;

// Keeps an old function name callable: the call leaves a line in the debug output, raises no
// script error and sets no result.
void Deprecated(const char* name) { Loader_DebugOutput("%s :: deprecated function\n", name); }

// ---- scripts ------------------------------------------------------------------

BUILTIN_FUNCTION(F_ScriptExists) { KXValue_SetReal(result, Script_Exists(KXGI32(args, 0)) ? 1 : 0); }

BUILTIN_FUNCTION(F_ScriptGetName) { KXValue_SetString(result, Script_GetName(KXGI32(args, 0))); }

// A missing script gives an empty string, so this result cannot tell it from a script whose text
// is empty; script_exists can.
BUILTIN_FUNCTION(F_ScriptGetText) {
    const CScript* script = Script_Data(KXGI32(args, 0));
    KXValue_SetString(result, script ? script->GetText() : "");
}

// Registered with an argument count of -1, so this handler checks argc itself. The first argument
// is either a callable value, accepted only under the object model, or a script index. The
// remaining arguments go to whichever is called.
BUILTIN_FUNCTION(F_ScriptExecute) {
    if (argc < 1) {
        Error_ReportRuntime("Trying to execute non-existing script.", false);
        return;
    }
    // argc counts the script argument too, hence the minus one. A call with argc 20 has 19
    // arguments to pass; 15 go through and the last 4 are dropped without a message.
    const int passed = std::min(argc - 1, kScriptExecuteMaxArgs);
    // This test has to come before the index is read, because a callable value is not a script
    // number. The call gets the caller's arguments directly, without the copies made for a script
    // below.
    if (Header().objectModel && JS_IsCallable(&args[0])) {
        JS_CallValue(self, result, &args[0], passed, args + 1);
        return;
    }
    const int index = KXGI32(args, 0);
    if (!Script_Exists(index)) {
        Error_ReportRuntime("Trying to execute non-existing script.", false);
        return;
    }
    // The script releases its argument values when it ends; the caller's
    // stay untouched, so the script gets its own referenced copies.
    std::array<KXValue, kScriptExecuteMaxArgs> local{};
    // Only the first passed slots are filled; the others stay value-initialised.
    for (int i = 0; i < passed; ++i) KXValue_CopyInto(&local[static_cast<size_t>(i)], &args[i + 1]);
    ErrorState& errors = Error_State();
    // Cleared before the call so that a flag left by earlier code is not taken for an error of
    // this script.
    errors.instructionError = false;
    Script_Execute(index, self, other, passed, result, passed > 0 ? local.data() : nullptr);
    if (errors.instructionError) {
        // The text is copied because reporting may write to lastError while it is still reading
        // the message.
        const std::string text = errors.lastError;
        Error_ReportRuntime(text.c_str(), false);
    }
}

// ---- time lines -------------------------------------------------------------------

BUILTIN_FUNCTION(F_TimelineName) { KXValue_SetString(result, TimeLine_GetName(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_TimelineExists) { KXValue_SetReal(result, TimeLine_Exists(KXGI32(args, 0)) ? 1 : 0); }

BUILTIN_FUNCTION(F_TimelineAdd) { KXValue_SetReal(result, TimeLine_Add()); }

// The deletion's own return value decides between success and the report, so there is no separate
// existence test as in object_delete.
BUILTIN_FUNCTION(F_TimelineDelete) {
    if (TimeLine_Delete(KXGI32(args, 0))) {
        KXValue_SetReal(result, 1);
        return;
    }
    Error_ReportRuntime("Trying to delete non-existing timeline.", false);
    KXValue_SetReal(result, 0);
}

// The step is read only once the time line has been found. With a missing time line the second
// argument is never looked at, so a wrong type there goes unreported.
BUILTIN_FUNCTION(F_TimelineMomentClear) {
    if (CTimeLine* t = TimeLine_Data(KXGI32(args, 0))) t->DeleteMoment(KXGI32(args, 1));
}

BUILTIN_FUNCTION(F_TimelineClear) {
    if (CTimeLine* t = TimeLine_Data(KXGI32(args, 0))) t->Clear();
}

BUILTIN_FUNCTION(F_TimelineMomentAdd) { Deprecated("timeline_moment_add"); }

// Keeps one moment per step: a step without a moment gets a new one, and a step that has one gets
// its script replaced. Calling this twice for step 30 with scripts 4 and 9 leaves a single moment
// at 30 that runs script 9. The script index is not checked here.
BUILTIN_FUNCTION(F_TimelineMomentAddScript) {
    CTimeLine* t = TimeLine_Data(KXGI32(args, 0));
    if (!t) return;
    const int step = KXGI32(args, 1);
    const int script = KXGI32(args, 2);
    if (t->FindMoment(step) < 0)
        t->AddScriptMoment(step, script);
    else
        t->SetMomentScript(step, script);
}

BUILTIN_FUNCTION(F_TimelineSize) {
    const CTimeLine* t = TimeLine_Data(KXGI32(args, 0));
    KXValue_SetReal(result, t ? t->GetMomentCount() : -1);
}

// Takes the time of the last moment as the greatest, which relies on the moments being kept in
// ascending order of time. Moments at 5, 20 and 60 give 60, where timeline_size gives 3. An empty
// time line gives 0 and a missing one -1.
BUILTIN_FUNCTION(F_TimelineMaxMoment) {
    const CTimeLine* t = TimeLine_Data(KXGI32(args, 0));
    if (!t)
        KXValue_SetReal(result, -1);
    else
        KXValue_SetReal(result, t->GetMomentCount() > 0 ? t->GetMomentTime(t->GetMomentCount() - 1) : 0);
}

// ---- objects ----------------------------------------------------------------------

CObject* ObjectArg(const KXValue* args) { return Object_Data(KXGI32(args, 0)); }

// Copies every ancestor's events that the object does not define into its
// event map. The walk is bounded so that a cycle cannot hang it.
void InheritEvents(CObject* object) {
    // The walk follows parentIndex rather than the parent pointer, so parentIndex must already
    // hold the wanted parent when this is called.
    int idx = object->parentIndex;
    for (int steps = 0; steps <= Object_Count(); ++steps) {
        CObject* ancestor = Object_Data(idx);
        // An index of -1 finds no object and ends the walk normally at the top of the family.
        // Meeting the object itself also ends it.
        if (!ancestor || ancestor == object) break;
        ancestor->events.ForEach([&](uint64_t key, CEvent* e) {
            // Nearer ancestors win: if parent and grandparent both define an event, the parent's
            // goes in first and the grandparent's then finds the key taken. The inserted pointer
            // is the ancestor's own CEvent, shared and not copied, so these entries must be taken
            // out again when the parent changes.
            if (!object->events.Find(key)) object->events.Insert(key, e);
        });
        idx = ancestor->parentIndex;
    }
}

void SetFlag(CObject* object, uint32_t bit, bool on) {
    if (on)
        object->flags |= bit;
    else
        object->flags &= ~bit;
}

BUILTIN_FUNCTION(F_ObjectName) { KXValue_SetString(result, Object_GetName(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_ObjectExists) { KXValue_SetReal(result, Object_Exists(KXGI32(args, 0)) ? 1 : 0); }

BUILTIN_FUNCTION(F_ObjectGetSprite) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o ? o->spriteIndex : -1);
}

BUILTIN_FUNCTION(F_ObjectGetMask) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o ? o->maskIndex : -1);
}

// The result -1 means either a missing object or an object without a parent, since
// object_set_parent stores -1 for none.
BUILTIN_FUNCTION(F_ObjectGetParent) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o ? o->parentIndex : -1);
}

// Depth may itself be -1, so this value alone does not prove that the object is missing.
BUILTIN_FUNCTION(F_ObjectGetDepth) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o ? o->depth : -1);
}

BUILTIN_FUNCTION(F_ObjectGetSolid) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o && (o->flags & OBJ_SOLID) ? 1 : 0);
}

BUILTIN_FUNCTION(F_ObjectGetVisible) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o && (o->flags & OBJ_VISIBLE) ? 1 : 0);
}

BUILTIN_FUNCTION(F_ObjectGetPersistent) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o && (o->flags & OBJ_PERSISTENT) ? 1 : 0);
}

// Physics is a field of its own, not a bit in flags as solid, visible and persistent are.
BUILTIN_FUNCTION(F_ObjectGetPhysics) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o && o->usesPhysics ? 1 : 0);
}

// The first argument is the possible descendant and the second the possible ancestor. A missing
// object gives 0, and the second argument is then not read.
BUILTIN_FUNCTION(F_ObjectIsAncestor) {
    const CObject* o = ObjectArg(args);
    KXValue_SetReal(result, o && o->IsDescendantOf(KXGI32(args, 1)) ? 1 : 0);
}

// Writes the object's own record and nothing else: the sprite index is not checked, and no
// instance is touched here.
BUILTIN_FUNCTION(F_ObjectSetSprite) {
    if (CObject* o = ObjectArg(args)) o->spriteIndex = KXGI32(args, 1);
}

BUILTIN_FUNCTION(F_ObjectSetMask) {
    if (CObject* o = ObjectArg(args)) o->maskIndex = KXGI32(args, 1);
}

BUILTIN_FUNCTION(F_ObjectSetDepth) {
    if (CObject* o = ObjectArg(args)) o->depth = KXGI32(args, 1);
}

BUILTIN_FUNCTION(F_ObjectSetSolid) {
    if (CObject* o = ObjectArg(args)) SetFlag(o, OBJ_SOLID, KXGB(args, 1));
}

BUILTIN_FUNCTION(F_ObjectSetVisible) {
    if (CObject* o = ObjectArg(args)) SetFlag(o, OBJ_VISIBLE, KXGB(args, 1));
}

BUILTIN_FUNCTION(F_ObjectSetPersistent) {
    if (CObject* o = ObjectArg(args)) SetFlag(o, OBJ_PERSISTENT, KXGB(args, 1));
}

// This flag can be set from script, but the tables below hold no matching getter.
BUILTIN_FUNCTION(F_ObjectSetCollisions) {
    if (CObject* o = ObjectArg(args)) SetFlag(o, OBJ_COLLISIONS_ON, KXGB(args, 1));
}

// Moves an object under another parent in a strict order: remove the events inherited through the
// old link, check the new parent, set the link, inherit again, then rebuild the lists. The
// object's own events stay in its map throughout.
BUILTIN_FUNCTION(F_ObjectSetParent) {
    const int index = KXGI32(args, 0);
    const int parent = KXGI32(args, 1);
    CObject* o = Object_Data(index);
    // An object made its own parent, or a missing object, leaves everything as it was; both cases
    // return before any event is removed.
    if (index == parent || !o) return;
    // Has to happen before new events are inherited. InheritEvents skips keys that are already
    // present, so events left over from the old parent would block those of the new one.
    o->RemoveInheritedEvents();
    // Any negative number means no parent and is stored as -1.
    if (parent < 0) {
        o->parentIndex = -1;
        o->parent = nullptr;
        return;
    }
    CObject* p = Object_Data(parent);
    if (!p) {
        Error_ReportRuntime("Setting a non-existing parent.", false);
        // parentIndex still names the old parent at this point, so inheriting again puts back the
        // events removed above and the refused call leaves the object's map as it was.
        InheritEvents(o);
        return;
    }
    // If object 2 already descends from object 1, making 2 the parent of 1 would close a loop, and
    // walks up the parents would not reach a top. Such a call is refused and the old events are
    // restored.
    if (p->IsDescendantOf(index)) {
        Error_ReportRuntime("Creating a cycle in the parent relation.", false);
        InheritEvents(o);
        return;
    }
    // Child sets keep their members; only the link and the events change.
    o->parentIndex = parent;
    // Only indexes below one million are linked: larger values are markers,
    // never table entries.
    o->parent = parent <= 999999 ? p : nullptr;
    // Must follow the change of parentIndex, where the walk begins.
    InheritEvents(o);
    Object_RebuildEventLists();
}

BUILTIN_FUNCTION(F_ObjectAdd) { KXValue_SetReal(result, Object_Add()); }

// Existence is tested first because the result of Object_Delete is not used; the test alone
// decides between the report with 0 and the deletion with 1.
BUILTIN_FUNCTION(F_ObjectDelete) {
    const int index = KXGI32(args, 0);
    if (!Object_Exists(index)) {
        Error_ReportRuntime("Trying to delete non-existing object.", false);
        KXValue_SetReal(result, 0);
        return;
    }
    Object_Delete(index);
    KXValue_SetReal(result, 1);
}

// The event stays in the object's map; the lists the frame step walks are
// rebuilt from the maps.
BUILTIN_FUNCTION(F_ObjectEventClear) {
    const CObject* o = ObjectArg(args);
    if (o && o->GetOwnEvent(KXGI32(args, 1), KXGI32(args, 2))) Object_RebuildEventLists();
}

BUILTIN_FUNCTION(F_ObjectEventAdd) { Deprecated("object_event_add"); }

// ---- assets --------------------------------------------------------------------------

BUILTIN_FUNCTION(F_AssetGetIndex) {
    const char* name = KXGS(args, 0);
    KXValue found;
    KXValue_SetReal(&found, -1);
    // Names are looked up through the constants, not through each resource table in turn as
    // asset_get_type does. A null name skips the lookup and gives -1.
    if (name && Constant_ResolveName(name, &found)) {
        // The copy must come before the release, since found may hold a reference that the result
        // needs as well.
        KXValue_CopyInto(result, &found);
        KXValue_Release(&found);
        return;
    }
    // The value is released on the failing path too, in case the lookup stored something in it.
    KXValue_Release(&found);
    KXValue_SetReal(result, -1);
}

// Type numbers of the kinds that hold resources here, in the order they are
// searched: object 0, sprite 1, legacy sound and audio asset 2, background
// 4, path 5, font 7, time line 8, script 6, room 3, shader 10.
BUILTIN_FUNCTION(F_AssetGetType) {
    const char* name = KXGS(args, 0);
    int type = -1;
    if (name) {
        // The first match ends the chain, so a name shared by a path and a script gives 5 and the
        // script is not reached. Changing the order of the tests would change the answer for
        // shared names.
        if (Object_FindByName(name) >= 0)
            type = 0;
        else if (Sprite_FindByName(name) >= 0)
            type = 1;
        else if (Sound_Find(name) >= 0 || Audio_Find(name) >= 0)
            type = 2;
        else if (Background_FindByName(name) >= 0)
            type = 4;
        else if (Path_FindByName(name) >= 0)
            type = 5;
        else if (Font_FindByName(name) >= 0)
            type = 7;
        else if (TimeLine_FindByName(name) >= 0)
            type = 8;
        else if (Script_FindByName(name) >= 0)
            type = 6;
        else if (Room_FindByName(name) >= 0)
            type = 3;
        else if (Shader_FindByName(name) >= 0)
            type = 10;
    }
    KXValue_SetReal(result, type);
}

// ---- registration tables ---------------------------------------------------------------

constexpr BuiltinTableEntry kScriptFunctions[] = {
    {"script_exists", F_ScriptExists, 1},
    {"script_get_name", F_ScriptGetName, 1},
    {"script_get_text", F_ScriptGetText, 1},
    {"script_execute", F_ScriptExecute, -1},
};

// timeline_name and timeline_get_name are two names for one handler. timeline_moment_add stays
// registered although it only writes the deprecation line.
constexpr BuiltinTableEntry kTimelineFunctions[] = {
    {"timeline_name", F_TimelineName, 1},
    {"timeline_exists", F_TimelineExists, 1},
    {"timeline_get_name", F_TimelineName, 1},
    {"timeline_add", F_TimelineAdd, 0},
    {"timeline_delete", F_TimelineDelete, 1},
    {"timeline_moment_clear", F_TimelineMomentClear, 2},
    {"timeline_clear", F_TimelineClear, 1},
    {"timeline_moment_add", F_TimelineMomentAdd, 3},
    {"timeline_moment_add_script", F_TimelineMomentAddScript, 3},
    {"timeline_size", F_TimelineSize, 1},
    {"timeline_max_moment", F_TimelineMaxMoment, 1},
};

// The object functions are split into a head and a tail so that the depth functions can be
// registered between them, or left out, without disturbing the order of the rest.
constexpr BuiltinTableEntry kObjectFunctionsHead[] = {
    {"object_name", F_ObjectName, 1},          {"object_exists", F_ObjectExists, 1},
    {"object_get_name", F_ObjectName, 1},      {"object_get_sprite", F_ObjectGetSprite, 1},
    {"object_get_solid", F_ObjectGetSolid, 1}, {"object_get_visible", F_ObjectGetVisible, 1},
};

// Depth belongs to objects only in games without layers.
constexpr BuiltinTableEntry kObjectDepthFunctions[] = {
    {"object_get_depth", F_ObjectGetDepth, 1},
    {"object_set_depth", F_ObjectSetDepth, 2},
};

constexpr BuiltinTableEntry kObjectFunctionsTail[] = {
    {"object_get_persistent", F_ObjectGetPersistent, 1},
    {"object_get_mask", F_ObjectGetMask, 1},
    {"object_get_parent", F_ObjectGetParent, 1},
    {"object_get_physics", F_ObjectGetPhysics, 1},
    {"object_is_ancestor", F_ObjectIsAncestor, 2},
    {"object_set_sprite", F_ObjectSetSprite, 2},
    {"object_set_solid", F_ObjectSetSolid, 2},
    {"object_set_visible", F_ObjectSetVisible, 2},
    {"object_set_persistent", F_ObjectSetPersistent, 2},
    {"object_set_mask", F_ObjectSetMask, 2},
    {"object_set_parent", F_ObjectSetParent, 2},
    {"object_set_collisions", F_ObjectSetCollisions, 2},
    {"object_add", F_ObjectAdd, 0},
    {"object_delete", F_ObjectDelete, 1},
    {"object_event_clear", F_ObjectEventClear, 3},
    {"object_event_add", F_ObjectEventAdd, 4},
};

constexpr BuiltinTableEntry kAssetFunctions[] = {
    {"asset_get_index", F_AssetGetIndex, 1},
    {"asset_get_type", F_AssetGetType, 1},
};

}  // namespace

// The game header must be loaded before this runs, because it decides which tables are added.
void InitResourceFunctions() {
    // The sprite functions come in two halves so that the font cache size function can be
    // registered between them.
    InitSpriteFunctionsHead();
    InitFontCacheSizeFunction();
    InitSpriteFunctionsTail();
    InitBackgroundFunctions();
    if (Header().version2) InitTextureGroupFunctions();
    InitSoundResourceFunctions();
    InitFontFunctions();
    BuiltinFunction_AddTable(kScriptFunctions);
    InitPathFunctions();
    BuiltinFunction_AddTable(kTimelineFunctions);
    BuiltinFunction_AddTable(kObjectFunctionsHead);
    // The opposite of the texture group test above: a game gets either the texture group functions
    // or the object depth functions, never both.
    if (!Header().version2) BuiltinFunction_AddTable(kObjectDepthFunctions);
    BuiltinFunction_AddTable(kObjectFunctionsTail);
    InitRoomFunctions();
    BuiltinFunction_AddTable(kAssetFunctions);
}
