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
    // Built-in variables that belong to the global object; every other one
    // belongs to instances.
    static const char* const kGlobal[] = {
        "application_surface",
        "argument",
        "argument0",
        "argument1",
        "argument10",
        "argument11",
        "argument12",
        "argument13",
        "argument14",
        "argument15",
        "argument2",
        "argument3",
        "argument4",
        "argument5",
        "argument6",
        "argument7",
        "argument8",
        "argument9",
        "argument_count",
        "argument_relative",
        "async_load",
        "background_alpha",
        "background_blend",
        "background_color",
        "background_colour",
        "background_foreground",
        "background_height",
        "background_hspeed",
        "background_htiled",
        "background_index",
        "background_showcolor",
        "background_showcolour",
        "background_visible",
        "background_vspeed",
        "background_vtiled",
        "background_width",
        "background_x",
        "background_xscale",
        "background_y",
        "background_yscale",
        "browser_height",
        "browser_width",
        "caption_health",
        "caption_lives",
        "caption_score",
        "current_day",
        "current_hour",
        "current_minute",
        "current_month",
        "current_second",
        "current_time",
        "current_weekday",
        "current_year",
        "cursor_sprite",
        "debug_mode",
        "delta_time",
        "display_aa",
        "error_last",
        "error_occurred",
        "event_action",
        "event_number",
        "event_object",
        "event_type",
        "fps",
        "fps_real",
        "game_display_name",
        "game_id",
        "game_project_name",
        "game_save_id",
        "plotwick_version",
        "health",
        "iap_data",
        "instance_count",
        "instance_id",
        "keyboard_key",
        "keyboard_lastchar",
        "keyboard_lastkey",
        "keyboard_string",
        "lives",
        "mouse_button",
        "mouse_lastbutton",
        "mouse_x",
        "mouse_y",
        "os_browser",
        "os_device",
        "os_type",
        "os_version",
        "pointer_invalid",
        "pointer_null",
        "program_directory",
        "room",
        "room_caption",
        "room_first",
        "room_height",
        "room_last",
        "room_persistent",
        "room_speed",
        "room_width",
        "score",
        "secure_mode",
        "show_health",
        "show_lives",
        "show_score",
        "temp_directory",
        "transition_color",
        "transition_kind",
        "transition_steps",
        "undefined",
        "view_angle",
        "view_current",
        "view_enabled",
        "view_hborder",
        "view_hport",
        "view_hspeed",
        "view_hview",
        "view_object",
        "view_surface_id",
        "view_camera",
        "view_vborder",
        "view_visible",
        "view_vspeed",
        "view_wport",
        "view_wview",
        "view_xport",
        "view_xview",
        "view_yport",
        "view_yview",
    };
    if (!name) return false;
    for (const char* g : kGlobal)
        if (std::strcmp(g, name) == 0) return true;
    return false;
}
