// The room built-ins: they read and change stored room definitions only; a
// running room keeps what it had until a new running copy is made.
#include <algorithm>

#include "platform/memory_manager.h"
#include "resources/room.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"

namespace {

using Args = KXValue*;

CRoom* RoomArg(Args args) { return Room_Data(KXGI32(args, 0)); }

CRoomView* ViewArg(CRoom* room, Args args) {
    const int32_t view = KXGI32(args, 1);
    if (!room || view < 0 || view >= kRoomViewCount) return nullptr;
    return &room->fields.views[view];
}

void ReplaceText(char*& field, const char* text) {
    MemFree(field);
    field = String_Duplicate(text ? text : "");
}

void F_RoomAdd(KXValue* r, CInstance*, CInstance*, int, Args) { KXValue_SetReal(r, Room_Add()); }

void F_RoomDuplicate(KXValue* r, CInstance*, CInstance*, int, Args a) {
    const int32_t room = KXGI32(a, 0);
    KXValue_SetReal(r, Room_Exists(room) ? Room_Duplicate(room) : -1);
}

void F_RoomAssign(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (!Room_Assign(KXGI32(a, 0), KXGI32(a, 1))) Error_ReportRuntime("Error assigning a room.", false);
}

void F_RoomExists(KXValue* r, CInstance*, CInstance*, int, Args a) {
    KXValue_SetReal(r, Room_Exists(KXGI32(a, 0)) ? 1 : 0);
}

void F_RoomGetName(KXValue* r, CInstance*, CInstance*, int, Args a) {
    KXValue_SetString(r, Room_GetName(KXGI32(a, 0)));
}

void F_RoomSetWidth(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoom* room = RoomArg(a)) room->fields.width = KXGI32(a, 1);
}

void F_RoomSetHeight(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoom* room = RoomArg(a)) room->fields.height = KXGI32(a, 1);
}

void F_RoomSetCaption(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoom* room = RoomArg(a)) ReplaceText(room->fields.caption, KXGS(a, 1));
}

void F_RoomSetPersistent(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoom* room = RoomArg(a)) room->fields.persistent = KXGB(a, 1) ? 1 : 0;
}

void F_RoomSetCode(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoom* room = RoomArg(a)) ReplaceText(room->creationCodeText, KXGS(a, 1));
}

void F_RoomSetBackgroundColour(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoom* room = RoomArg(a)) {
        room->fields.backgroundColour = static_cast<uint32_t>(KXGI32(a, 1));
        room->fields.showColour = KXGB(a, 2) ? 1 : 0;
    }
}

void F_RoomSetBackground(KXValue*, CInstance*, CInstance*, int, Args a) {
    CRoom* room = RoomArg(a);
    const int32_t slot = KXGI32(a, 1);
    if (!room || slot < 0 || slot >= kRoomBackgroundCount) return;
    CRoomBackground& b = room->fields.backgrounds[slot];
    b.visible = KXGB(a, 2);
    b.foreground = KXGB(a, 3);
    b.index = KXGI32(a, 4);
    b.x = KXGF(a, 5);
    b.y = KXGF(a, 6);
    b.htiled = KXGB(a, 7);
    b.vtiled = KXGB(a, 8);
    b.hspeed = KXGF(a, 9);
    b.vspeed = KXGF(a, 10);
    b.alpha = KXGF(a, 11);
    b.xscale = 1.0f;
    b.yscale = 1.0f;
}

void F_RoomSetViewEnabled(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoom* room = RoomArg(a)) room->fields.viewsEnabled = KXGB(a, 1) ? 1 : 0;
}

void F_RoomSetView(KXValue*, CInstance*, CInstance*, int, Args a) {
    CRoomView* v = ViewArg(RoomArg(a), a);
    if (!v) return;
    v->visible = KXGB(a, 2);
    v->xview = KXGF(a, 3);
    v->yview = KXGF(a, 4);
    v->wview = KXGF(a, 5);
    v->hview = KXGF(a, 6);
    v->xport = KXGI32(a, 7);
    v->yport = KXGI32(a, 8);
    v->wport = KXGI32(a, 9);
    v->hport = KXGI32(a, 10);
    v->hborder = KXGI32(a, 11);
    v->vborder = KXGI32(a, 12);
    v->hspeed = KXGI32(a, 13);
    v->vspeed = KXGI32(a, 14);
    v->object = KXGI32(a, 15);
}

void F_RoomSetViewport(KXValue*, CInstance*, CInstance*, int, Args a) {
    CRoomView* v = ViewArg(RoomArg(a), a);
    if (!v) return;
    v->visible = KXGB(a, 2);
    v->xport = KXGI32(a, 3);
    v->yport = KXGI32(a, 4);
    v->wport = KXGI32(a, 5);
    v->hport = KXGI32(a, 6);
}

void F_RoomGetViewport(KXValue* r, CInstance*, CInstance*, int, Args a) {
    const CRoomView* v = ViewArg(RoomArg(a), a);
    const double values[5] = {v ? (v->visible ? 1.0 : 0.0) : 0.0, v ? double(v->xport) : 0.0,
                              v ? double(v->yport) : 0.0, v ? double(v->wport) : 0.0, v ? double(v->hport) : 0.0};
    KXValue_Release(r);
    r->v64 = 0;
    r->flags = 0;
    r->kind = VALUE_ARRAY;
    r->pRefArray = RefCountedArray_Create(r);
    for (int i = 4; i >= 0; --i) {
        KXValue e;
        KXValue_SetReal(&e, values[i]);
        RefCountedArray_SetElement(r, &e, i);
    }
}

void F_RoomSetCamera(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoomView* v = ViewArg(RoomArg(a), a)) v->cameraId = KXGI32(a, 2);
}

void F_RoomGetCamera(KXValue* r, CInstance*, CInstance*, int, Args a) {
    const CRoomView* v = ViewArg(RoomArg(a), a);
    KXValue_SetReal(r, v ? v->cameraId : -1);
}

void F_RoomInstanceAdd(KXValue* r, CInstance*, CInstance*, int, Args a) {
    CRoom* room = RoomArg(a);
    const float x = KXGF(a, 1);
    const float y = KXGF(a, 2);
    const int32_t object = KXGI32(a, 3);
    KXValue_SetReal(r, room ? room->AddInstanceRecord(x, y, object) : -1);
}

// The definition keeps its instance records: the operation behind this
// built-in has no effect on stored rooms.
void F_RoomInstanceClear(KXValue*, CInstance*, CInstance*, int, Args a) { (void)RoomArg(a); }

void F_RoomTileClear(KXValue*, CInstance*, CInstance*, int, Args a) {
    if (CRoom* room = RoomArg(a)) room->ClearTileRecords();
}

}  // namespace

void InitRoomFunctions() {
    BuiltinFunction_Add("room_add", F_RoomAdd, 0);
    BuiltinFunction_Add("room_duplicate", F_RoomDuplicate, 1);
    BuiltinFunction_Add("room_assign", F_RoomAssign, 2);
    BuiltinFunction_Add("room_exists", F_RoomExists, 1);
    BuiltinFunction_Add("room_get_name", F_RoomGetName, 1);
    BuiltinFunction_Add("room_name", F_RoomGetName, 1);
    BuiltinFunction_Add("room_set_width", F_RoomSetWidth, 2);
    BuiltinFunction_Add("room_set_height", F_RoomSetHeight, 2);
    BuiltinFunction_Add("room_set_caption", F_RoomSetCaption, 2);
    BuiltinFunction_Add("room_set_persistent", F_RoomSetPersistent, 2);
    BuiltinFunction_Add("room_set_code", F_RoomSetCode, 2);
    BuiltinFunction_Add("room_set_background_color", F_RoomSetBackgroundColour, 3);
    BuiltinFunction_Add("room_set_background_colour", F_RoomSetBackgroundColour, 3);
    BuiltinFunction_Add("room_set_background", F_RoomSetBackground, 12);
    BuiltinFunction_Add("room_set_view_enabled", F_RoomSetViewEnabled, 2);
    BuiltinFunction_Add("room_set_view", F_RoomSetView, 16);
    BuiltinFunction_Add("room_set_viewport", F_RoomSetViewport, 7);
    BuiltinFunction_Add("room_get_viewport", F_RoomGetViewport, 2);
    BuiltinFunction_Add("room_set_camera", F_RoomSetCamera, 3);
    BuiltinFunction_Add("room_get_camera", F_RoomGetCamera, 2);
    BuiltinFunction_Add("room_instance_add", F_RoomInstanceAdd, 4);
    BuiltinFunction_Add("room_instance_clear", F_RoomInstanceClear, 1);
    // room_tile_add and room_tile_add_ext check their background, and this
    // program has no backgrounds: they stay unregistered.
    BuiltinFunction_Add("room_tile_clear", F_RoomTileClear, 1);
}
