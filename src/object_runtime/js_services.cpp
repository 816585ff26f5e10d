// The script object runtime's services for values and the interpreter:
// ToNumber of primitives and of objects through valueOf/toString,
// own-or-inherited property reads, calls of function objects (native
// handlers and compiled script functions) and of the accessors made for
// built-in variables.
#include "object_runtime/js_services.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_function.h"
#include "values/instance.h"
#include "values/variables.h"
#include "vm/code.h"
#include "vm/vm.h"

namespace {

CInstance* AsInstance(KXObjectBase* object) {
    return object && object->m_objectKind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(object) : nullptr;
}

// Slot 0 (getter) or 1 (setter) of an accessor value; null when the value
// holds no accessor object.
const KXValue* AccessorSlot(const KXValue* accessor, int slot) {
    if (KXValue_Kind(accessor) != VALUE_OBJECT || !accessor->pObj) return nullptr;
    KXObjectBase* o = accessor->pObj;
    if (o->m_objectKind != OBJECT_KIND_ACCESSOR || !o->m_slots || o->m_capacity < 2) return nullptr;
    return &o->m_slots[slot];
}

// The function object of an accessor half (held as a value of kind
// accessor, or object); null when the half holds none.
KXObjectBase* HalfFunction(const KXValue* half) {
    const uint32_t kind = KXValue_Kind(half);
    if ((kind != VALUE_OBJECT && kind != VALUE_ACCESSOR) || !JS_IsFunctionObject(half->pObj)) return nullptr;
    return half->pObj;
}

// The built-in variable getter or setter that a native function object
// made for a built-in variable carries; null for other functions.
void* VariableAccessorOf(KXObjectBase* function) {
    const KXValue* held = JS_OwnCell(function, "[[Call_Cpp_Builtin]]");
    return (held && KXValue_Kind(held) == VALUE_PTR) ? held->ptr : nullptr;
}

// Runs an accessor half: a built-in variable's getter or setter with the
// instance as self (none when this is no instance), else the function with
// this and the arguments.
void CallHalf(KXObjectBase* thisObject, KXValue* result, KXObjectBase* function, int argc, KXValue* args, bool setter) {
    auto* f = static_cast<CScriptRef*>(function);
    if (!f->m_pCode && !f->m_pNativeHandler) {
        void* accessor = VariableAccessorOf(function);
        if (!accessor) return;
        GCRootPush(thisObject);
        if (setter)
            reinterpret_cast<JSNativeSetter>(accessor)(AsInstance(thisObject), 0, args);
        else
            reinterpret_cast<JSNativeGetter>(accessor)(AsInstance(thisObject), 0, result);
        GCRootPop();
        return;
    }
    JS_Call(thisObject, result, function, argc, args);
}

}  // namespace

int JS_CallValue(KXObjectBase* thisObject, KXValue* result, const KXValue* function, int argc, KXValue* args) {
    if (!JS_IsCallable(function)) return 1;
    KXValue scratch;
    KXValue* out = result ? result : &scratch;
    if (result) KXValue_Free(result);
    KXValue_SetReal(out, 0.0);
    const int status = JS_Call(thisObject, out, function->pObj, argc, args);
    if (!result) KXValue_Free(&scratch);
    return status;
}

void JS_CallGetter(KXObjectBase* thisObject, KXValue* result, const KXValue* accessor) {
    const KXValue* half = AccessorSlot(accessor, 0);
    if (!half) return;
    if (KXValue_Kind(half) == VALUE_UNSET) {
        KXValue_Free(result);
        KXValue_SetUndefined(result);
        return;
    }
    KXObjectBase* function = HalfFunction(half);
    if (!function) return;
    KXValue_Free(result);
    KXValue_SetReal(result, 0.0);
    CallHalf(thisObject, result, function, 0, nullptr, false);
}

void JS_CallSetter(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor) {
    const KXValue* half = AccessorSlot(accessor, 1);
    KXObjectBase* function = half ? HalfFunction(half) : nullptr;
    if (!function) return;
    KXValue arg, discarded;
    KXValue_CopyInto(&arg, value);
    KXValue_SetReal(&discarded, 0.0);
    CallHalf(thisObject, &discarded, function, 1, &arg, true);
    KXValue_Free(&discarded);
    KXValue_Free(&arg);
}

bool BuiltinVariable_IsGlobal(const char* name) {
    // The global built-ins (less game_guid, working_directory and
    // font_texture_page_size), four instance-group variables that are global
    // in nature, and the platform-service variables.
    static const char* const kGlobal[] = {
        "argument_relative",
        "argument",
        "argument0",
        "argument1",
        "argument2",
        "argument3",
        "argument4",
        "argument5",
        "argument6",
        "argument7",
        "argument8",
        "argument9",
        "argument10",
        "argument11",
        "argument12",
        "argument13",
        "argument14",
        "argument15",
        "argument_count",
        "debug_mode",
        "pointer_invalid",
        "pointer_null",
        "undefined",
        "room",
        "room_first",
        "room_last",
        "transition_kind",
        "transition_steps",
        "score",
        "lives",
        "health",
        "game_id",
        "game_display_name",
        "game_project_name",
        "game_save_id",
        "temp_directory",
        "program_directory",
        "instance_count",
        "instance_id",
        "room_width",
        "room_height",
        "room_caption",
        "room_speed",
        "room_persistent",
        "background_color",
        "background_showcolor",
        "background_colour",
        "background_showcolour",
        "background_visible",
        "background_foreground",
        "background_index",
        "background_x",
        "background_y",
        "background_width",
        "background_height",
        "background_htiled",
        "background_vtiled",
        "background_xscale",
        "background_yscale",
        "background_hspeed",
        "background_vspeed",
        "background_blend",
        "background_alpha",
        "view_enabled",
        "view_current",
        "view_visible",
        "view_xview",
        "view_yview",
        "view_wview",
        "view_hview",
        "view_xport",
        "view_yport",
        "view_wport",
        "view_hport",
        "view_angle",
        "view_hborder",
        "view_vborder",
        "view_hspeed",
        "view_vspeed",
        "view_object",
        "view_surface_id",
        "view_camera",
        "mouse_x",
        "mouse_y",
        "mouse_button",
        "mouse_lastbutton",
        "keyboard_key",
        "keyboard_lastkey",
        "keyboard_lastchar",
        "keyboard_string",
        "cursor_sprite",
        "show_score",
        "show_lives",
        "show_health",
        "caption_score",
        "caption_lives",
        "caption_health",
        "fps",
        "fps_real",
        "current_time",
        "current_year",
        "current_month",
        "current_day",
        "current_weekday",
        "current_hour",
        "current_minute",
        "current_second",
        "event_type",
        "event_number",
        "event_object",
        "event_action",
        "secure_mode",
        "error_occurred",
        "error_last",
        "application_surface",
        "async_load",
        "iap_data",
        "display_aa",
        "delta_time",
        "os_type",
        "os_device",
        "os_version",
        "os_browser",
        "browser_width",
        "browser_height",
    };
    if (!name) return false;
    for (const char* g : kGlobal)
        if (std::strcmp(g, name) == 0) return true;
    return false;
}
