// The camera family: camera_* over the camera manager and the function
// forms of seven per-view built-in variables (view_*).
#include <cstdio>
#include <string>

#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "world/camera.h"

namespace {

using CameraArgs = KXValue*;

// The text comes out as, for example, "camera_apply() - wrong number of arguments". Showing it
// does not stop anything by itself; the caller has to return afterwards.
void CountError(const char* name) {
    const std::string text = std::string(name) + "() - wrong number of arguments";
    Error_Show(text.c_str(), false);
}

// Sets the default result, checks the count and finds the camera of
// argument 0; null (after reporting a wrong count) when the handler stops.
CCamera* CameraArg(KXValue* result, int argc, CameraArgs args, int want, const char* name) {
    // The result is set before any check, so a handler that stops early, or a setter with nothing
    // to return, answers -1.
    SetResultReal(result, -1);
    // The count must match exactly. It is tested before argument 0 is read, so a call without
    // arguments never touches args.
    if (argc != want) {
        CountError(name);
        return nullptr;
    }
    // An id no camera has also gives null, but without a report: the handler does nothing and the
    // script sees -1.
    return Camera_Manager().GetCamera(KXGI32(args, 0));
}

// Turns the result into a script array of 16 reals in the row-major order of the matrix. The value
// already in the result is released first, because its payload and kind are overwritten straight
// after.
void SetResultMatrix(KXValue* result, const float m[16]) {
    KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    result->pRefArray = RefCountedArray_Create(result);
    // Counts down from 15, so the highest index the array has to hold is written first. The stored
    // order does not change: element 12 is still m[12], the x translation.
    for (int i = 15; i >= 0; --i) {
        KXValue e;
        KXValue_SetReal(&e, m[i]);
        RefCountedArray_SetElement(result, &e, i);
    }
}

// The 16 reals of the array's first row; false (after the report) when the
// value is no array of 16 entries.
bool ReadMatrix(const KXValue* value, const char* name, float out[16]) {
    char text[128];
    // The array pointer is read only when the kind says array; any other kind becomes null and
    // takes the first error path.
    const RefCountedArray* array = KXValue_Kind(value) == VALUE_ARRAY ? value->pRefArray : nullptr;
    if (!array) {
        std::snprintf(text, sizeof text, "%s() - array invalid (has it been created properly?)", name);
        Error_ReportRuntime(text, false);
        return false;
    }
    // The tests rely on their order: the row count and the row storage are checked before row 0 is
    // looked at. Only row 0 counts, so further rows are ignored, while a first row of 15 or 17
    // entries is refused.
    if (array->length < 1 || !array->pArray || array->pArray[0].length != 16) {
        std::snprintf(text, sizeof text, "%s() - must be 16 entries in array", name);
        Error_ReportRuntime(text, false);
        return false;
    }
    for (int i = 0; i < 16; ++i) out[i] = KXGF(array->pArray[0].pArray, i);
    return true;
}

// Returns the id of the new camera, which keeps the field defaults of the class. With any argument
// it reports and returns -1 without creating a camera.
BUILTIN_FUNCTION(F_CameraCreate) {
    SetResultReal(result, -1);
    if (argc != 0) {
        Error_Show("camera_create() - doesn't take any arguments", false);
        return;
    }
    SetResultReal(result, Camera_Manager().CreateCamera()->m_id);
}

// The first four arguments are the rectangle; up to six more are optional and positional: angle,
// target, two speeds, two borders. With six arguments, say, angle and target come from the call,
// while the speeds become -1 and the borders 0. Arguments past the tenth are ignored.
BUILTIN_FUNCTION(F_CameraCreateView) {
    SetResultReal(result, -1);
    if (argc < 4) {
        Error_Show("camera_create_view() - must have at least 4 arguments", false);
        return;
    }
    CCamera* c = Camera_Manager().CreateCamera();
    SetResultReal(result, c->m_id);
    c->m_viewX = KXGF(args, 0);
    c->m_viewY = KXGF(args, 1);
    c->m_viewWidth = KXGF(args, 2);
    c->m_viewHeight = KXGF(args, 3);
    c->m_angle = argc > 4 ? KXGF(args, 4) : 0.0f;
    c->m_target = argc > 5 ? KXGI32(args, 5) : -1;
    // A negative speed means no limit when following, so a camera created without speeds catches
    // up with its target at once. The class default of 0 would instead be a limit of zero.
    c->m_speedX = argc > 6 ? KXGF(args, 6) : -1.0f;
    c->m_speedY = argc > 7 ? KXGF(args, 7) : -1.0f;
    c->m_borderX = argc > 8 ? KXGF(args, 8) : 0.0f;
    c->m_borderY = argc > 9 ? KXGF(args, 9) : 0.0f;
    // Needed because the fields were written directly: the matrices must match the new rectangle
    // and angle before anyone reads them.
    c->RebuildMatrices();
}

BUILTIN_FUNCTION(F_CameraDestroy) {
    if (CCamera* c = CameraArg(result, argc, args, 1, "camera_destroy")) Camera_Manager().DestroyCamera(c->m_id);
}

BUILTIN_FUNCTION(F_CameraApply) {
    if (CCamera* c = CameraArg(result, argc, args, 1, "camera_apply")) c->Apply();
}

// Takes no arguments and answers -1 when no camera is active.
BUILTIN_FUNCTION(F_CameraGetActive) {
    const CCamera* c = Camera_Manager().GetActiveCamera();
    SetResultReal(result, c ? c->m_id : -1);
}

// The stored default id is looked up again on each call, so once that camera has been destroyed
// the answer is -1 and not a stale id.
BUILTIN_FUNCTION(F_CameraGetDefault) {
    const CCamera* c = Camera_Manager().GetCamera(Camera_DefaultId());
    SetResultReal(result, c ? c->m_id : -1);
}

// An id that names no camera is ignored and the previous default stays. The result is not written
// here.
BUILTIN_FUNCTION(F_CameraSetDefault) {
    const int32_t id = KXGI32(args, 0);
    if (Camera_Manager().GetCamera(id)) Camera_DefaultId() = id;
}

// Shared by the two matrix setters; view picks which matrix is replaced. The camera stays as it
// was when the count, the id or the array is wrong.
void SetMatrixFrom(KXValue* result, int argc, CameraArgs args, const char* name, bool view) {
    CCamera* c = CameraArg(result, argc, args, 2, name);
    float m[16];
    // The camera test comes first on purpose: with one argument CameraArg has returned null, and
    // args[1] is not read.
    if (!c || !ReadMatrix(&args[1], name, m)) return;
    // Pending changes are worked in before the new matrix is stored. If the dirty flag stayed set,
    // the next camera_get_view_mat or camera_get_proj_mat would rebuild both matrices from the
    // fields and lose the one set here.
    if (c->IsDirty()) c->RebuildMatrices();
    if (view)
        c->SetViewMat(m);
    else
        c->SetProjMat(m);
}

BUILTIN_FUNCTION(F_CameraSetViewMat) { SetMatrixFrom(result, argc, args, "camera_set_view_mat", true); }
BUILTIN_FUNCTION(F_CameraSetProjMat) { SetMatrixFrom(result, argc, args, "camera_set_proj_mat", false); }

BUILTIN_FUNCTION(F_CameraGetViewMat) {
    if (CCamera* c = CameraArg(result, argc, args, 1, "camera_get_view_mat")) {
        // Position, size and angle setters only mark the camera dirty, so the matrices are brought
        // up to date on demand. A script that calls camera_set_view_pos and then asks for the
        // matrix gets the one for the new position.
        if (c->IsDirty()) c->RebuildMatrices();
        SetResultMatrix(result, c->ViewMat());
    }
}

BUILTIN_FUNCTION(F_CameraGetProjMat) {
    if (CCamera* c = CameraArg(result, argc, args, 1, "camera_get_proj_mat")) {
        if (c->IsDirty()) c->RebuildMatrices();
        SetResultMatrix(result, c->ProjMat());
    }
}

// Setters of one or two fields and getters of one field.
#define CAMERA_SET_INT(fn, name, field)                                                      \
    BUILTIN_FUNCTION(fn) {                                                                   \
        if (CCamera* c = CameraArg(result, argc, args, 2, name)) c->field = KXGI32(args, 1); \
    }
// Argument 1 goes to field a and argument 2 to field b. Pass true for dirty when the fields feed
// the matrices, as position and size do; speed and border only steer the following and need no
// rebuild.
#define CAMERA_SET_PAIR(fn, name, a, b, dirty)                     \
    BUILTIN_FUNCTION(fn) {                                         \
        if (CCamera* c = CameraArg(result, argc, args, 3, name)) { \
            c->a = KXGF(args, 1);                                  \
            c->b = KXGF(args, 2);                                  \
            if (dirty) c->m_dirty = true;                          \
        }                                                          \
    }
// Reads the field itself, so no rebuild is needed even when the camera is dirty. Integers such as
// script and target ids come back as reals. A -1 can be the field's own value or mean that there
// is no such camera.
#define CAMERA_GET(fn, name, field)                                                               \
    BUILTIN_FUNCTION(fn) {                                                                        \
        if (CCamera* c = CameraArg(result, argc, args, 1, name)) SetResultReal(result, c->field); \
    }

// The two scripts' setters and the target setter use the integer form, which never marks the
// camera dirty, because these fields have no part in the matrices.
CAMERA_SET_INT(F_CameraSetUpdateScript, "camera_set_update_script", m_updateScript)
CAMERA_SET_INT(F_CameraSetBeginScript, "camera_set_begin_script", m_beginScript)
CAMERA_SET_INT(F_CameraSetEndScript, "camera_set_end_script", m_endScript)
CAMERA_SET_INT(F_CameraSetViewTarget, "camera_set_view_target", m_target)
CAMERA_SET_PAIR(F_CameraSetViewPos, "camera_set_view_pos", m_viewX, m_viewY, true)
CAMERA_SET_PAIR(F_CameraSetViewSize, "camera_set_view_size", m_viewWidth, m_viewHeight, true)
CAMERA_SET_PAIR(F_CameraSetViewSpeed, "camera_set_view_speed", m_speedX, m_speedY, false)
CAMERA_SET_PAIR(F_CameraSetViewBorder, "camera_set_view_border", m_borderX, m_borderY, false)

BUILTIN_FUNCTION(F_CameraSetViewAngle) {
    if (CCamera* c = CameraArg(result, argc, args, 2, "camera_set_view_angle")) {
        c->m_angle = KXGF(args, 1);
        // The angle is an input of both matrix builders, so the matrices are out of date from here
        // until the next rebuild.
        c->m_dirty = true;
    }
}

CAMERA_GET(F_CameraGetUpdateScript, "camera_get_update_script", m_updateScript)
CAMERA_GET(F_CameraGetBeginScript, "camera_get_begin_script", m_beginScript)
CAMERA_GET(F_CameraGetEndScript, "camera_get_end_script", m_endScript)
CAMERA_GET(F_CameraGetViewX, "camera_get_view_x", m_viewX)
CAMERA_GET(F_CameraGetViewY, "camera_get_view_y", m_viewY)
CAMERA_GET(F_CameraGetViewWidth, "camera_get_view_width", m_viewWidth)
CAMERA_GET(F_CameraGetViewHeight, "camera_get_view_height", m_viewHeight)
CAMERA_GET(F_CameraGetViewSpeedX, "camera_get_view_speed_x", m_speedX)
CAMERA_GET(F_CameraGetViewSpeedY, "camera_get_view_speed_y", m_speedY)
CAMERA_GET(F_CameraGetViewBorderX, "camera_get_view_border_x", m_borderX)
CAMERA_GET(F_CameraGetViewBorderY, "camera_get_view_border_y", m_borderY)
CAMERA_GET(F_CameraGetViewAngle, "camera_get_view_angle", m_angle)
CAMERA_GET(F_CameraGetViewTarget, "camera_get_view_target", m_target)

// view_get_* and view_set_* read and write the per-view built-in variable
// of the same name, element `view`.
void ViewVariableGet(const char* variable, CInstance* self, KXValue* result, CameraArgs args) {
    // The variable is looked up by name on each call. An unknown name, or a variable without a
    // getter, leaves the result untouched.
    const int32_t id = BuiltinVariable_Find(variable);
    BuiltinVariableGetter get = id >= 0 ? BuiltinVariable_Getter(id) : nullptr;
    if (get) get(self, KXGI32(args, 0), result);
}

void ViewVariableSet(const char* variable, CInstance* self, CameraArgs args) {
    const int32_t id = BuiltinVariable_Find(variable);
    BuiltinVariableSetter set = id >= 0 ? BuiltinVariable_Setter(id) : nullptr;
    if (!set) return;
    KXValue value;
    // The argument is converted to a real first, so the setter receives a real whatever numeric
    // kind the script passed.
    KXValue_SetReal(&value, KXGR(args, 1));
    set(self, KXGI32(args, 0), &value);
}

// Makes the get and set handlers of one variable together. Argument 0 is the array element, the
// view number; for the setter argument 1 is the new value.
#define VIEW_ACCESSORS(getFn, setFn, variable)                                 \
    BUILTIN_FUNCTION(getFn) { ViewVariableGet(variable, self, result, args); } \
    BUILTIN_FUNCTION(setFn) { ViewVariableSet(variable, self, args); }

VIEW_ACCESSORS(F_ViewGetCamera, F_ViewSetCamera, "view_camera")
VIEW_ACCESSORS(F_ViewGetVisible, F_ViewSetVisible, "view_visible")
VIEW_ACCESSORS(F_ViewGetXport, F_ViewSetXport, "view_xport")
VIEW_ACCESSORS(F_ViewGetYport, F_ViewSetYport, "view_yport")
VIEW_ACCESSORS(F_ViewGetWport, F_ViewSetWport, "view_wport")
VIEW_ACCESSORS(F_ViewGetHport, F_ViewSetHport, "view_hport")
VIEW_ACCESSORS(F_ViewGetSurfaceId, F_ViewSetSurfaceId, "view_surface_id")

constexpr BuiltinTableEntry kCameraFunctions[] = {
    {"camera_create", F_CameraCreate, 0, 1},
    {"camera_create_view", F_CameraCreateView, 4, 1},
    {"camera_destroy", F_CameraDestroy, 1, 1},
    {"camera_apply", F_CameraApply, 1, 1},
    {"camera_get_active", F_CameraGetActive, 0, 1},
    {"camera_get_default", F_CameraGetDefault, 0, 1},
    {"camera_set_default", F_CameraSetDefault, 1, 1},
    {"camera_set_view_mat", F_CameraSetViewMat, 2, 1},
    {"camera_set_proj_mat", F_CameraSetProjMat, 2, 1},
    {"camera_set_update_script", F_CameraSetUpdateScript, 2, 1},
    {"camera_set_begin_script", F_CameraSetBeginScript, 2, 1},
    {"camera_set_end_script", F_CameraSetEndScript, 2, 1},
    {"camera_set_view_pos", F_CameraSetViewPos, 3, 1},
    {"camera_set_view_size", F_CameraSetViewSize, 3, 1},
    {"camera_set_view_speed", F_CameraSetViewSpeed, 3, 1},
    {"camera_set_view_border", F_CameraSetViewBorder, 3, 1},
    {"camera_set_view_angle", F_CameraSetViewAngle, 2, 1},
    {"camera_set_view_target", F_CameraSetViewTarget, 2, 1},
    {"camera_get_view_mat", F_CameraGetViewMat, 1, 1},
    {"camera_get_proj_mat", F_CameraGetProjMat, 1, 1},
    {"camera_get_update_script", F_CameraGetUpdateScript, 1, 1},
    {"camera_get_begin_script", F_CameraGetBeginScript, 1, 1},
    {"camera_get_end_script", F_CameraGetEndScript, 1, 1},
    {"camera_get_view_x", F_CameraGetViewX, 1, 1},
    {"camera_get_view_y", F_CameraGetViewY, 1, 1},
    {"camera_get_view_width", F_CameraGetViewWidth, 1, 1},
    {"camera_get_view_height", F_CameraGetViewHeight, 1, 1},
    {"camera_get_view_speed_x", F_CameraGetViewSpeedX, 1, 1},
    {"camera_get_view_speed_y", F_CameraGetViewSpeedY, 1, 1},
    {"camera_get_view_border_x", F_CameraGetViewBorderX, 1, 1},
    {"camera_get_view_border_y", F_CameraGetViewBorderY, 1, 1},
    {"camera_get_view_angle", F_CameraGetViewAngle, 1, 1},
    {"camera_get_view_target", F_CameraGetViewTarget, 1, 1},
    {"view_get_camera", F_ViewGetCamera, 1, 1},
    {"view_get_visible", F_ViewGetVisible, 1, 1},
    {"view_get_xport", F_ViewGetXport, 1, 1},
    {"view_get_yport", F_ViewGetYport, 1, 1},
    {"view_get_wport", F_ViewGetWport, 1, 1},
    {"view_get_hport", F_ViewGetHport, 1, 1},
    {"view_get_surface_id", F_ViewGetSurfaceId, 1, 1},
    {"view_set_camera", F_ViewSetCamera, 2, 1},
    {"view_set_visible", F_ViewSetVisible, 2, 1},
    {"view_set_xport", F_ViewSetXport, 2, 1},
    {"view_set_yport", F_ViewSetYport, 2, 1},
    {"view_set_wport", F_ViewSetWport, 2, 1},
    {"view_set_hport", F_ViewSetHport, 2, 1},
    {"view_set_surface_id", F_ViewSetSurfaceId, 2, 1},
};

}  // namespace

// The handlers are local to this source, so scripts reach them only through the table: a new
// handler needs an entry there as well.
void InitCameraFunctions() { BuiltinFunction_AddTable(kCameraFunctions); }
