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
#include <new>

#include "object_runtime/js_convert.h"
#include "object_runtime/js_function.h"
#include "values/instance.h"
#include "values/variables.h"
#include "vm/code.h"
#include "vm/vm.h"

namespace {

// Function object wrapping a built-in variable's getter or setter.
class CAccessorFunction : public CScriptRef {
  public:
    CAccessorFunction(JSNativeGetter getter, JSNativeSetter setter)
        : CScriptRef(0, VALUE_UNSET), m_getter(getter), m_setter(setter) {}
    JSNativeGetter m_getter;
    JSNativeSetter m_setter;
};

CInstance* AsInstance(KXObjectBase* object) {
    return object && object->m_objectKind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(object) : nullptr;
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

KXObjectBase* JS_MakeAccessor(JSNativeGetter getter, JSNativeSetter setter) {
    KXObjectBase* accessor = KXObjectBase_Alloc(2, VALUE_UNSET, true);
    if (!accessor) return nullptr;
    accessor->m_objectKind = OBJECT_KIND_ACCESSOR;
    if (!accessor->m_slots) return accessor;
    if (getter) KXValue_SetObjectRaw(&accessor->m_slots[0], new (std::nothrow) CAccessorFunction(getter, nullptr));
    if (setter) KXValue_SetObjectRaw(&accessor->m_slots[1], new (std::nothrow) CAccessorFunction(nullptr, setter));
    return accessor;
}

namespace {
const KXValue* AccessorSlot(const KXValue* accessor, int slot) {
    if (KXValue_Kind(accessor) != VALUE_OBJECT || !accessor->pObj) return nullptr;
    KXObjectBase* o = accessor->pObj;
    if (o->m_objectKind != OBJECT_KIND_ACCESSOR || !o->m_slots || o->m_capacity < 2) return nullptr;
    return &o->m_slots[slot];
}

// A half of an accessor holds its function object in a value of kind
// accessor (or object, for the accessors of built-in variables).
bool IsFunctionHalf(const KXValue* f) {
    uint32_t kind = KXValue_Kind(f);
    return (kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) && JS_IsFunctionObject(f->pObj);
}
}  // namespace

void JS_CallGetter(KXObjectBase* thisObject, KXValue* result, const KXValue* accessor) {
    const KXValue* f = AccessorSlot(accessor, 0);
    if (!f || !IsFunctionHalf(f)) {
        KXValue_Free(result);
        KXValue_SetUndefined(result);
        return;
    }
    if (auto* a = dynamic_cast<CAccessorFunction*>(f->pObj); a && a->m_getter) {
        KXValue_Free(result);
        KXValue_SetReal(result, 0.0);
        a->m_getter(AsInstance(thisObject), ARRAY_INDEX_NO_INDEX, result);
        return;
    }
    KXValue function = *f;
    function.kind = VALUE_OBJECT;
    JS_CallValue(thisObject, result, &function, 0, nullptr);
}

void JS_CallSetter(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor) {
    const KXValue* f = AccessorSlot(accessor, 1);
    if (!f || !IsFunctionHalf(f)) return;
    KXValue arg;
    KXValue_CopyInto(&arg, value);
    if (auto* a = dynamic_cast<CAccessorFunction*>(f->pObj); a && a->m_setter)
        a->m_setter(AsInstance(thisObject), ARRAY_INDEX_NO_INDEX, &arg);
    else {
        KXValue function = *f;
        function.kind = VALUE_OBJECT;
        JS_CallValue(thisObject, nullptr, &function, 1, &arg);
    }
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
