// The room built-ins: they read and change stored room definitions only; a
// running room keeps what it had until a new running copy is made.
#include <algorithm>

#include "platform/memory_manager.h"
#include "resources/background.h"
#include "resources/game_header.h"
#include "resources/room.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/builtins/builtins_internal.h"
#include "vm/errors.h"

namespace {

using Args = KXValue*;

// Picks the stored room named by the first argument. Callers treat a null result as "no such
// room": the setters then do nothing, while built-ins that return a number give their own
// fallback, such as -1.
CRoom* RoomArg(Args args) { return Room_Data(KXGI32(args, 0)); }

// Resolves the view slot in argument 1 of the room that RoomArg found. A null room, a negative
// slot or a slot equal to kRoomViewCount gives null, so callers need this one test before they
// touch the view. The pointer leads into the room's own fields, so writes through it change the
// stored definition directly.
CRoomView* ViewArg(CRoom* room, Args args) {
    const int32_t view = KXGI32(args, 1);
    if (!room || view < 0 || view >= kRoomViewCount) return nullptr;
    return &room->fields.views[view];
}

// Replaces a text that the room owns. The old buffer goes back through MemFree and the field gets
// its own duplicate, so it does not depend on the argument's storage. A null text is stored as an
// empty string, not as a null pointer.
void ReplaceText(char*& field, const char* text) {
    MemFree(field);
    field = String_Duplicate(text ? text : "");
}

BUILTIN_FUNCTION(F_RoomAdd) { SetResultReal(result, Room_Add()); }

// The source is checked first, so an unknown room gives -1 without Room_Duplicate being called.
BUILTIN_FUNCTION(F_RoomDuplicate) {
    const int32_t room = KXGI32(args, 0);
    SetResultReal(result, Room_Exists(room) ? Room_Duplicate(room) : -1);
}

// Unlike the setters here, which ignore an unknown room silently, a refused assignment is reported
// as a runtime error. Nothing is written to the result in either case.
BUILTIN_FUNCTION(F_RoomAssign) {
    if (!Room_Assign(KXGI32(args, 0), KXGI32(args, 1))) Error_ReportRuntime("Error assigning a room.", false);
}

BUILTIN_FUNCTION(F_RoomExists) { SetResultReal(result, Room_Exists(KXGI32(args, 0)) ? 1 : 0); }

BUILTIN_FUNCTION(F_RoomGetName) { SetResultString(result, Room_GetName(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_RoomSetWidth) {
    if (CRoom* room = RoomArg(args)) room->fields.width = KXGI32(args, 1);
}

BUILTIN_FUNCTION(F_RoomSetHeight) {
    if (CRoom* room = RoomArg(args)) room->fields.height = KXGI32(args, 1);
}

BUILTIN_FUNCTION(F_RoomSetCaption) {
    if (CRoom* room = RoomArg(args)) ReplaceText(room->fields.caption, KXGS(args, 1));
}

// The flag is stored as exactly 1 or 0, whatever value counted as true in the argument.
BUILTIN_FUNCTION(F_RoomSetPersistent) {
    if (CRoom* room = RoomArg(args)) room->fields.persistent = KXGB(args, 1) ? 1 : 0;
}

BUILTIN_FUNCTION(F_RoomSetCode) {
    if (CRoom* room = RoomArg(args)) ReplaceText(room->creationCodeText, KXGS(args, 1));
}

BUILTIN_FUNCTION(F_RoomSetBackgroundColour) {
    if (CRoom* room = RoomArg(args)) {
        // The argument is read as a signed integer and keeps its bits when made unsigned: -1 is
        // stored as 0xFFFFFFFF.
        room->fields.backgroundColour = static_cast<uint32_t>(KXGI32(args, 1));
        room->fields.showColour = KXGB(args, 2) ? 1 : 0;
    }
}

// Overwrites one background slot from arguments 2 to 11. A missing room or a slot outside 0 to
// kRoomBackgroundCount - 1 leaves everything as it was. The blend colour is not among the
// arguments and keeps its stored value.
BUILTIN_FUNCTION(F_RoomSetBackground) {
    CRoom* room = RoomArg(args);
    const int32_t slot = KXGI32(args, 1);
    if (!room || slot < 0 || slot >= kRoomBackgroundCount) return;
    CRoomBackground& b = room->fields.backgrounds[slot];
    b.visible = KXGB(args, 2);
    b.foreground = KXGB(args, 3);
    b.index = KXGI32(args, 4);
    b.x = KXGF(args, 5);
    b.y = KXGF(args, 6);
    b.htiled = KXGB(args, 7);
    b.vtiled = KXGB(args, 8);
    b.hspeed = KXGF(args, 9);
    b.vspeed = KXGF(args, 10);
    b.alpha = KXGF(args, 11);
    // No argument carries a scale, so a scale left in the slot by earlier data is reset to the
    // natural size and does not carry over to the new background.
    b.xscale = 1.0f;
    b.yscale = 1.0f;
}

BUILTIN_FUNCTION(F_RoomSetViewEnabled) {
    if (CRoom* room = RoomArg(args)) room->fields.viewsEnabled = KXGB(args, 1) ? 1 : 0;
}

// Fills one view from arguments 2 to 15: the view rectangle is taken as floats, while the port,
// borders, speeds and followed object are taken as integers. The view's angle, surface and camera
// are not touched.
BUILTIN_FUNCTION(F_RoomSetView) {
    CRoomView* v = ViewArg(RoomArg(args), args);
    if (!v) return;
    v->visible = KXGB(args, 2);
    v->xview = KXGF(args, 3);
    v->yview = KXGF(args, 4);
    v->wview = KXGF(args, 5);
    v->hview = KXGF(args, 6);
    v->xport = KXGI32(args, 7);
    v->yport = KXGI32(args, 8);
    v->wport = KXGI32(args, 9);
    v->hport = KXGI32(args, 10);
    v->hborder = KXGI32(args, 11);
    v->vborder = KXGI32(args, 12);
    v->hspeed = KXGI32(args, 13);
    v->vspeed = KXGI32(args, 14);
    v->object = KXGI32(args, 15);
}

// Changes only the visibility and the port rectangle of a view. The argument positions differ from
// those of F_RoomSetView, where the port starts at argument 7 and not at 3, because the view
// rectangle is absent here.
BUILTIN_FUNCTION(F_RoomSetViewport) {
    CRoomView* v = ViewArg(RoomArg(args), args);
    if (!v) return;
    v->visible = KXGB(args, 2);
    v->xport = KXGI32(args, 3);
    v->yport = KXGI32(args, 4);
    v->wport = KXGI32(args, 5);
    v->hport = KXGI32(args, 6);
}

// Returns an array of five numbers: visible, x, y, width and height of the port. A missing room or
// view still gives five elements, all 0, so a script can index the result without checking its
// length, but it cannot tell that case from a hidden view with an empty port.
BUILTIN_FUNCTION(F_RoomGetViewport) {
    const CRoomView* v = ViewArg(RoomArg(args), args);
    const double values[5] = {v ? (v->visible ? 1.0 : 0.0) : 0.0, v ? double(v->xport) : 0.0,
                              v ? double(v->yport) : 0.0, v ? double(v->wport) : 0.0, v ? double(v->hport) : 0.0};
    // Whatever the result held is released before its fields are overwritten, since the old
    // reference would otherwise be lost. The kind is set to array before the elements go in,
    // because RefCountedArray_SetElement works on the result value itself.
    KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    result->pRefArray = RefCountedArray_Create(result);
    // Index 4 is stored first, so the array is needed at its full length from the first store on,
    // and the remaining four land below it.
    for (int i = 4; i >= 0; --i) {
        KXValue e;
        KXValue_SetReal(&e, values[i]);
        RefCountedArray_SetElement(result, &e, i);
    }
}

BUILTIN_FUNCTION(F_RoomSetCamera) {
    if (CRoomView* v = ViewArg(RoomArg(args), args)) v->cameraId = KXGI32(args, 2);
}

// Gives -1 when the room or the view slot does not exist. A view whose stored camera id is -1
// reads the same.
BUILTIN_FUNCTION(F_RoomGetCamera) {
    const CRoomView* v = ViewArg(RoomArg(args), args);
    SetResultReal(result, v ? v->cameraId : -1);
}

// Appends an instance record to the definition through AddInstanceRecord and returns what that
// gives, or -1 for an unknown room. The object index is passed on without a check here.
BUILTIN_FUNCTION(F_RoomInstanceAdd) {
    CRoom* room = RoomArg(args);
    const float x = KXGF(args, 1);
    const float y = KXGF(args, 2);
    const int32_t object = KXGI32(args, 3);
    SetResultReal(result, room ? room->AddInstanceRecord(x, y, object) : -1);
}

// The definition keeps its instance records: the operation behind this
// built-in has no effect on stored rooms.
BUILTIN_FUNCTION(F_RoomInstanceClear) { (void)RoomArg(args); }

// room_tile_add (9 arguments) and room_tile_add_ext (12: then x scale, y
// scale and alpha): the new tile's id, -1 when the room does not exist or
// the background does not (reported).
void RoomTileAdd(KXValue* result, KXValue* args, bool extended) {
    // The failure value is set before anything else, so the early return below and a missing room
    // both leave -1 in the result.
    SetResultReal(result, -1);
    CRoom* room = RoomArg(args);
    const int32_t background = KXGI32(args, 1);
    const int32_t left = KXGI32(args, 2), top = KXGI32(args, 3), width = KXGI32(args, 4), height = KXGI32(args, 5);
    const int32_t x = KXGI32(args, 6), y = KXGI32(args, 7), depth = KXGI32(args, 8);
    // These defaults serve the short form: natural size, white and fully opaque. Arguments 9 to 11
    // are read only in the extended form, because the short one is called with nine arguments, 0
    // to 8.
    float xscale = 1.0f, yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    if (extended) {
        xscale = KXGF(args, 9);
        yscale = KXGF(args, 10);
        // Alpha is clamped before the conversion so that it fits the top byte. The fraction is
        // then cut off: 0.5 gives 127.5, so 127 (0x7F) and the colour 0x7FFFFFFF. An alpha of 2 is
        // held to 1 and gives 0xFFFFFFFF.
        const double alpha = std::clamp(KXGR(args, 11), 0.0, 1.0);
        colour = 0xFFFFFFu | (static_cast<uint32_t>(alpha * 255.0) << 24);
    }
    // The background is tested before the room, so an unknown background is reported even when the
    // room is missing too. A missing room alone gives -1 without a report.
    if (!Background_Exists(background)) {
        Error_ReportRuntime("Background does not exist.", false);
        return;
    }
    if (room)
        SetResultReal(result,
                      room->AddTileRecord(background, left, top, width, height, x, y, depth, xscale, yscale, colour));
}

BUILTIN_FUNCTION(F_RoomTileAdd) { RoomTileAdd(result, args, false); }
BUILTIN_FUNCTION(F_RoomTileAddExt) { RoomTileAdd(result, args, true); }

BUILTIN_FUNCTION(F_RoomTileClear) {
    if (CRoom* room = RoomArg(args)) room->ClearTileRecords();
}

// The room group of the resource family, in its fixed order: room_set_view
// exists only in games without the version-2 flag, the viewport and camera
// built-ins only in games with it.
constexpr BuiltinTableEntry kRoomFunctionsHead[] = {
    {"room_name", F_RoomGetName, 1},
    {"room_exists", F_RoomExists, 1},
    {"room_get_name", F_RoomGetName, 1},
    {"room_set_width", F_RoomSetWidth, 2},
    {"room_set_height", F_RoomSetHeight, 2},
    {"room_set_caption", F_RoomSetCaption, 2},
    {"room_set_persistent", F_RoomSetPersistent, 2},
    {"room_set_code", F_RoomSetCode, 2},
    {"room_set_background_color", F_RoomSetBackgroundColour, 3},
    {"room_set_background_colour", F_RoomSetBackgroundColour, 3},
    {"room_set_background", F_RoomSetBackground, 12},
};

// Sixteen arguments match F_RoomSetView, which reads positions 0 to 15. Each count in these tables
// has to cover the highest position its function reads.
constexpr BuiltinTableEntry kRoomViewFunctions[] = {
    {"room_set_view", F_RoomSetView, 16},
};

constexpr BuiltinTableEntry kRoomViewportFunctions[] = {
    {"room_set_viewport", F_RoomSetViewport, 7},
    {"room_get_viewport", F_RoomGetViewport, 2},
};

// These entries are registered with or without the version-2 flag, so room_set_view_enabled is
// available in both kinds of game.
constexpr BuiltinTableEntry kRoomFunctionsTail[] = {
    {"room_set_view_enabled", F_RoomSetViewEnabled, 2},
    {"room_add", F_RoomAdd, 0},
    {"room_duplicate", F_RoomDuplicate, 1},
    {"room_assign", F_RoomAssign, 2},
    {"room_instance_add", F_RoomInstanceAdd, 4},
    {"room_instance_clear", F_RoomInstanceClear, 1},
    {"room_tile_add", WithArguments<F_RoomTileAdd, 9>, 9},
    {"room_tile_add_ext", WithArguments<F_RoomTileAddExt, 12>, 12},
    {"room_tile_clear", F_RoomTileClear, 1},
};

constexpr BuiltinTableEntry kRoomCameraFunctions[] = {
    {"room_get_camera", F_RoomGetCamera, 2},
    {"room_set_camera", F_RoomSetCamera, 3},
};

}  // namespace

// Needs the game header loaded, since the version flag decides which tables are added. The order
// of the calls is the registration order: head, then view or viewport functions, then tail, then
// cameras.
void InitRoomFunctions() {
    const bool version2 = Header().version2;
    BuiltinFunction_AddTable(kRoomFunctionsHead);
    // The two tables have different lengths and therefore different array types. Turning both into
    // spans gives the conditional expression one common type.
    BuiltinFunction_AddTable(version2 ? std::span<const BuiltinTableEntry>(kRoomViewportFunctions)
                                      : std::span<const BuiltinTableEntry>(kRoomViewFunctions));
    BuiltinFunction_AddTable(kRoomFunctionsTail);
    if (version2) BuiltinFunction_AddTable(kRoomCameraFunctions);
}
