// The global group of built-in variables: script arguments, room and game
// state, score, lives and health, backgrounds and views of the current room,
// input, clock, events, errors and directories. Self is ignored throughout.
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/frame_timer.h"
#include "platform/program_paths.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "values/instance.h"
#include "values/neighbours.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/date_core.h"
#include "vm/builtins/utf8.h"
#include "vm/builtins/variable_common.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "vm/vm_text.h"

namespace {

BuiltinVariableHost& Host() { return VariableHost(); }

ScriptRunState& State() { return Run_GameState(); }

bool SetString(KXValue* result, const char* text) {
    KXValue_SetString(result, text != nullptr ? text : "");
    return true;
}

// ---- script arguments --------------------------------------------------------

constexpr int kNamedArguments = 16;

bool ArgumentGet(int n, int32_t index, KXValue* result) {
    if (g_CurrentArgs == nullptr || g_CurrentArgc <= n) return VarSetUndefined(result);
    KXValue_IndexGet(result, &g_CurrentArgs[n], index);
    return true;
}

// The frame holds only the arguments that were passed: a write to a slot
// beyond them is dropped (a later read of it gives undefined, as before).
bool ArgumentSet(int n, int32_t index, KXValue* value) {
    if (g_CurrentArgs == nullptr || n >= g_CurrentArgc) return true;
    KXValue_Assign(&g_CurrentArgs[n], value, index);
    return true;
}

template <int N>
bool GV_ArgumentN(CInstance*, int32_t index, KXValue* result) {
    return ArgumentGet(N, index, result);
}

template <int N>
bool SV_ArgumentN(CInstance*, int32_t index, KXValue* value) {
    return ArgumentSet(N, index, value);
}

VARIABLE_GETTER(GV_Argument) {
    if (g_CurrentArgs == nullptr || index < 0 || index >= g_CurrentArgc) {
        Error_ReportRuntime("illegal access of argument, argument is not provided to script", true);
        return VarSetUndefined(result);
    }
    KXValue_Release(result);
    KXValue_CopyInto(result, &g_CurrentArgs[index]);
    return true;
}

VARIABLE_SETTER(SV_Argument) {
    const int slot = index >= 0 && index < kNamedArguments ? index : 0;
    return ArgumentSet(slot, ARRAY_INDEX_NO_INDEX, value);
}

VARIABLE_GETTER(GV_ArgumentCount) { return VarSetReal(result, g_CurrentArgs != nullptr ? g_CurrentArgc : 0); }
VARIABLE_GETTER(GV_ArgumentRelative) { return VarSetReal(result, State().argumentRelative != 0 ? 1 : 0); }

// ---- constants ------------------------------------------------------------------

bool SetPointer(KXValue* result, void* pointer) {
    KXValue_Release(result);
    result->v64 = 0;
    result->ptr = pointer;
    result->flags = 0;
    result->kind = VALUE_PTR;
    return true;
}

VARIABLE_GETTER(GV_PointerInvalid) { return SetPointer(result, reinterpret_cast<void*>(~uintptr_t{0})); }
VARIABLE_GETTER(GV_PointerNull) { return SetPointer(result, nullptr); }
VARIABLE_GETTER(GV_Undefined) { return VarSetUndefined(result); }
VARIABLE_GETTER(GV_SecureMode) { return VarSetReal(result, 0); }
VARIABLE_GETTER(GV_GameGuid) { return SetString(result, ""); }
VARIABLE_GETTER(GV_TransitionSteps) { return VarSetReal(result, 0); }
VARIABLE_SETTER(SV_TransitionSteps) { return true; }

// ---- room and game ------------------------------------------------------------------

RoomVariableFields* Room() { return Host().currentRoom != nullptr ? Host().currentRoom() : nullptr; }

VARIABLE_GETTER(GV_Room) { return VarSetReal(result, State().roomIndex); }
VARIABLE_SETTER(SV_Room) {
    const int32_t room = VarRounded(value);
    if (Host().gotoRoom != nullptr) Host().gotoRoom(room);
    return true;
}
VARIABLE_GETTER(GV_RoomFirst) { return VarSetReal(result, Room_Order().empty() ? -1 : Room_Order().front()); }
VARIABLE_GETTER(GV_RoomLast) { return VarSetReal(result, Room_Order().empty() ? -1 : Room_Order().back()); }

VARIABLE_GETTER(GV_RoomWidth) { return VarSetReal(result, Room() != nullptr ? Room()->width : 0); }
VARIABLE_SETTER(SV_RoomWidth) {
    if (RoomVariableFields* room = Room()) room->width = VarRounded(value);
    return true;
}
VARIABLE_GETTER(GV_RoomHeight) { return VarSetReal(result, Room() != nullptr ? Room()->height : 0); }
VARIABLE_SETTER(SV_RoomHeight) {
    if (RoomVariableFields* room = Room()) room->height = VarRounded(value);
    return true;
}

VARIABLE_GETTER(GV_RoomCaption) {
    RoomVariableFields* room = Room();
    return SetString(result, room != nullptr ? room->caption : nullptr);
}
VARIABLE_SETTER(SV_RoomCaption) {
    RoomVariableFields* room = Room();
    if (room == nullptr) return true;
    MemFree(room->caption);
    room->caption = nullptr;
    if (value->kind == VALUE_STRING)
        room->caption = String_Duplicate(KXValue_GetString(value) != nullptr ? KXValue_GetString(value) : "");
    return true;
}

VARIABLE_GETTER(GV_RoomSpeed) {
    if (Game_IsVersion2()) return VarSetReal(result, GameFrameTimer().GetFPS());
    return VarSetReal(result, Room() != nullptr ? Room()->speed : 0);
}
VARIABLE_SETTER(SV_RoomSpeed) {
    const double r = VarReal(value);
    if (Math_RoundToInt32(r) <= 0) {
        Error_ReportRuntime("Trying to set the room speed to a value <= 0.", false);
        return false;
    }
    if (Game_IsVersion2())
        GameFrameTimer().SetFPS(r);
    else if (RoomVariableFields* room = Room())
        room->speed = VarTruncated(r);
    return true;
}

VARIABLE_GETTER(GV_RoomPersistent) { return VarSetReal(result, Room() != nullptr ? Room()->persistent : 0); }
VARIABLE_SETTER(SV_RoomPersistent) {
    if (RoomVariableFields* room = Room()) room->persistent = VarTest2(value) ? 1 : 0;
    return true;
}

VARIABLE_GETTER(GV_TransitionKind) { return VarSetReal(result, State().transitionKind); }
VARIABLE_SETTER(SV_TransitionKind) {
    State().transitionKind = 0;
    DebugConsole().Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
    return true;
}

VARIABLE_GETTER(GV_InstanceCount) {
    int count = 0;
    for (CInstance* instance = Run_FirstActiveInstance(); instance != nullptr; instance = instance->m_pNext) ++count;
    return VarSetReal(result, count);
}
VARIABLE_GETTER(GV_InstanceId) {
    int n = 0;
    if (index >= 0) {
        for (CInstance* instance = Run_FirstActiveInstance(); instance != nullptr; instance = instance->m_pNext, ++n) {
            if (n == index) return VarSetReal(result, instance->i_id);
        }
    }
    return VarSetReal(result, -4);
}

VARIABLE_GETTER(GV_GameId) { return VarSetReal(result, Header().gameId); }
VARIABLE_GETTER(GV_GameDisplayName) { return SetString(result, Header().displayName.c_str()); }
VARIABLE_GETTER(GV_GameProjectName) { return SetString(result, Header().projectName.c_str()); }
// Bit 0 of the header's first word: clear in a debug build of the game.
VARIABLE_GETTER(GV_DebugMode) { return VarSetReal(result, (Header().debugByte & 1u) == 0 ? 1 : 0); }
VARIABLE_GETTER(GV_Fps) { return VarSetReal(result, State().fps); }
VARIABLE_GETTER(GV_FpsReal) { return VarSetReal(result, State().fpsReal); }
VARIABLE_GETTER(GV_ApplicationSurface) { return VarSetReal(result, State().applicationSurface); }
VARIABLE_GETTER(GV_FontTexturePageSize) {
    KXValue_Release(result);
    result->v64 = State().fontTexturePageSize;
    result->flags = 0;
    result->kind = VALUE_INT64;
    return true;
}
VARIABLE_SETTER(SV_FontTexturePageSize) {
    State().fontTexturePageSize = KXGI32(value, 0);
    return true;
}

// ---- directories ------------------------------------------------------------------

// Directory texts end in a separator; this platform's is '/'.
bool SetDirectory(KXValue* result, std::string text) {
    if (text.empty() || (text.back() != '/' && text.back() != '\\')) text += '/';
    return SetString(result, text.c_str());
}

VARIABLE_GETTER(GV_WorkingDirectory) { return SetDirectory(result, BuiltinVariable_WorkingDirectory()); }
VARIABLE_GETTER(GV_ProgramDirectory) { return SetDirectory(result, Filename_Dir(GetProgramPath())); }
VARIABLE_GETTER(GV_TempDirectory) { return SetDirectory(result, TempDirectory_Get()); }
VARIABLE_GETTER(GV_GameSaveId) { return SetDirectory(result, GetSavePrePend()); }

// ---- score, lives, health, captions ----------------------------------------------

VARIABLE_GETTER(GV_Score) { return VarSetReal(result, State().score); }
VARIABLE_SETTER(SV_Score) {
    State().score = VarRounded(value);
    return true;
}
VARIABLE_GETTER(GV_Lives) { return VarSetReal(result, State().lives); }
VARIABLE_SETTER(SV_Lives) {
    const int32_t old = State().lives;
    State().lives = VarRounded(value);
    if (old >= 1 && State().lives < 1) Event_PerformAll(EV_OTHER, 6);
    return true;
}
VARIABLE_GETTER(GV_Health) { return VarSetReal(result, State().health); }
VARIABLE_SETTER(SV_Health) {
    const double old = State().health;
    State().health = VarReal(value);
    if (old > 0 && State().health <= 0) Event_PerformAll(EV_OTHER, 9);
    return true;
}
VARIABLE_GETTER(GV_ShowScore) { return VarSetReal(result, State().showScore); }
VARIABLE_SETTER(SV_ShowScore) {
    State().showScore = VarTest2(value) ? 1 : 0;
    State().scoreDisplaySet = 1;
    return true;
}
VARIABLE_GETTER(GV_ShowLives) { return VarSetReal(result, State().showLives); }
VARIABLE_SETTER(SV_ShowLives) {
    State().showLives = VarTest2(value) ? 1 : 0;
    return true;
}
VARIABLE_GETTER(GV_ShowHealth) { return VarSetReal(result, State().showHealth); }
VARIABLE_SETTER(SV_ShowHealth) {
    State().showHealth = VarTest2(value) ? 1 : 0;
    return true;
}

bool CaptionGet(const RefCountedString* caption, KXValue* result) {
    if (caption == nullptr || caption->Get() == nullptr) return SetString(result, "");
    KXValue_SetStringCopy(result, caption);
    return true;
}

// A string value becomes the caption (sharing its counted string); a value
// of any other kind leaves the caption as it was.
bool CaptionSet(RefCountedString*& caption, KXValue* value) {
    if (value->kind != VALUE_STRING) return true;
    RefCountedString* incoming = value->pRefString;
    if (incoming != nullptr) incoming->IncRef();
    RefCountedString_Release(caption);
    caption = incoming;
    return true;
}

VARIABLE_GETTER(GV_CaptionScore) { return CaptionGet(State().captionScore, result); }
VARIABLE_SETTER(SV_CaptionScore) { return CaptionSet(State().captionScore, value); }
VARIABLE_GETTER(GV_CaptionLives) { return CaptionGet(State().captionLives, result); }
VARIABLE_SETTER(SV_CaptionLives) { return CaptionSet(State().captionLives, value); }
VARIABLE_GETTER(GV_CaptionHealth) { return CaptionGet(State().captionHealth, result); }
VARIABLE_SETTER(SV_CaptionHealth) { return CaptionSet(State().captionHealth, value); }

// ---- backgrounds and views of the current room ----------------------------------

RoomBackgroundSlot* Background(int32_t index) {
    RoomVariableFields* room = Room();
    return room != nullptr ? &room->backgrounds[VarSlot(index, kRoomBackgroundCount)] : nullptr;
}

CRoomView* View(int32_t index) {
    RoomVariableFields* room = Room();
    return room != nullptr ? &room->views[VarSlot(index, kRoomViewCount)] : nullptr;
}

void InvalidateCull() {
    if (Host().invalidateCullBounds != nullptr) Host().invalidateCullBounds();
}

// One getter and setter pair per slot field: Field names the member,
// Read converts it for the getter, Write stores from the incoming value.
#define BACKGROUND_VARIABLE(Name, Field, Write)                                              \
    VARIABLE_GETTER(GV_Background##Name) {                                                   \
        const RoomBackgroundSlot* slot = Background(index);                                  \
        return VarSetReal(result, slot != nullptr ? static_cast<double>(slot->Field) : 0.0); \
    }                                                                                        \
    VARIABLE_SETTER(SV_Background##Name) {                                                   \
        if (RoomBackgroundSlot* slot = Background(index)) slot->Field = Write;               \
        return true;                                                                         \
    }

BACKGROUND_VARIABLE(Visible, visible, VarTest2(value) ? 1 : 0)
BACKGROUND_VARIABLE(Foreground, foreground, VarTest2(value) ? 1 : 0)
BACKGROUND_VARIABLE(Index, index, VarRounded(value))
BACKGROUND_VARIABLE(X, x, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(Y, y, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(HTiled, htiled, VarTest2(value) ? 1 : 0)
BACKGROUND_VARIABLE(VTiled, vtiled, VarTest2(value) ? 1 : 0)
BACKGROUND_VARIABLE(HSpeed, hspeed, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(VSpeed, vspeed, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(XScale, xscale, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(YScale, yscale, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(Alpha, alpha, static_cast<float>(VarReal(value)))

VARIABLE_GETTER(GV_BackgroundBlend) {
    const RoomBackgroundSlot* slot = Background(index);
    return VarSetReal(result, slot != nullptr ? static_cast<int32_t>(slot->blend) : 0);
}
VARIABLE_SETTER(SV_BackgroundBlend) {
    if (RoomBackgroundSlot* slot = Background(index)) slot->blend = static_cast<uint32_t>(VarRounded(value));
    return true;
}

bool BackgroundSize(int32_t index, KXValue* result, bool height) {
    const RoomBackgroundSlot* slot = Background(index);
    int32_t w = 0, h = 0;
    if (slot == nullptr || Host().backgroundSize == nullptr || !Host().backgroundSize(slot->index, &w, &h))
        return VarSetReal(result, 0);
    return VarSetReal(result, height ? h : w);
}
VARIABLE_GETTER(GV_BackgroundWidth) { return BackgroundSize(index, result, false); }
VARIABLE_GETTER(GV_BackgroundHeight) { return BackgroundSize(index, result, true); }

VARIABLE_GETTER(GV_BackgroundColour) { return VarSetReal(result, Room() != nullptr ? Room()->backgroundColour : 0); }
VARIABLE_SETTER(SV_BackgroundColour) {
    if (RoomVariableFields* room = Room()) room->backgroundColour = static_cast<uint32_t>(VarRounded(value));
    return true;
}
VARIABLE_GETTER(GV_BackgroundShowColour) { return VarSetReal(result, Room() != nullptr ? Room()->showColour : 0); }
VARIABLE_SETTER(SV_BackgroundShowColour) {
    if (RoomVariableFields* room = Room()) room->showColour = VarTest2(value) ? 1 : 0;
    return true;
}

VARIABLE_GETTER(GV_ViewEnabled) { return VarSetReal(result, Room() != nullptr ? Room()->viewsEnabled : 0); }
VARIABLE_SETTER(SV_ViewEnabled) {
    if (RoomVariableFields* room = Room()) room->viewsEnabled = VarTest2(value) ? 1 : 0;
    return true;
}
VARIABLE_GETTER(GV_ViewCurrent) { return VarSetReal(result, State().viewCurrent); }

#define VIEW_VARIABLE(Name, Field, Write, AfterWrite)                                        \
    VARIABLE_GETTER(GV_View##Name) {                                                         \
        const CRoomView* view = View(index);                                                 \
        return VarSetReal(result, view != nullptr ? static_cast<double>(view->Field) : 0.0); \
    }                                                                                        \
    VARIABLE_SETTER(SV_View##Name) {                                                         \
        if (CRoomView* view = View(index)) {                                                 \
            view->Field = Write;                                                             \
            AfterWrite;                                                                      \
        }                                                                                    \
        return true;                                                                         \
    }

VIEW_VARIABLE(Visible, visible, VarTest2(value) ? 1 : 0, (void)0)
VIEW_VARIABLE(XView, xview, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(YView, yview, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(WView, wview, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(HView, hview, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(XPort, xport, VarRounded(value), InvalidateCull())
VIEW_VARIABLE(YPort, yport, VarRounded(value), InvalidateCull())
VIEW_VARIABLE(WPort, wport, VarRounded(value), InvalidateCull())
VIEW_VARIABLE(HPort, hport, VarRounded(value), InvalidateCull())
VIEW_VARIABLE(Angle, angle, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(HBorder, hborder, VarRounded(value), (void)0)
VIEW_VARIABLE(VBorder, vborder, VarRounded(value), (void)0)
VIEW_VARIABLE(HSpeed, hspeed, VarRounded(value), (void)0)
VIEW_VARIABLE(VSpeed, vspeed, VarRounded(value), (void)0)
VIEW_VARIABLE(Object, object, VarRounded(value), (void)0)
VIEW_VARIABLE(SurfaceId, surfaceId, VarRounded(value), (void)0)
VIEW_VARIABLE(Camera, cameraId, VarRounded(value), (void)0)

// ---- mouse and keyboard --------------------------------------------------------------

template <typename Fn>
int32_t Query(Fn fn) {
    return fn != nullptr ? fn() : 0;
}

VARIABLE_GETTER(GV_MouseX) { return VarSetReal(result, Query(Host().mouseRoomX)); }
VARIABLE_GETTER(GV_MouseY) { return VarSetReal(result, Query(Host().mouseRoomY)); }
VARIABLE_GETTER(GV_MouseButton) { return VarSetReal(result, Query(Host().mouseButton)); }
VARIABLE_SETTER(SV_MouseButton) {
    if (Host().setMouseButton != nullptr) Host().setMouseButton(VarRounded(value));
    return true;
}
VARIABLE_GETTER(GV_MouseLastButton) { return VarSetReal(result, Query(Host().mouseLastButton)); }
VARIABLE_SETTER(SV_MouseLastButton) {
    if (Host().setMouseLastButton != nullptr) Host().setMouseLastButton(VarRounded(value));
    return true;
}
VARIABLE_GETTER(GV_KeyboardKey) { return VarSetReal(result, Query(Host().keyboardKey)); }
VARIABLE_SETTER(SV_KeyboardKey) {
    if (Host().setKeyboardKey != nullptr) Host().setKeyboardKey(VarRounded(value));
    return true;
}
VARIABLE_GETTER(GV_KeyboardLastKey) { return VarSetReal(result, Query(Host().keyboardLastKey)); }
VARIABLE_SETTER(SV_KeyboardLastKey) {
    if (Host().setKeyboardLastKey != nullptr) Host().setKeyboardLastKey(VarRounded(value));
    return true;
}
VARIABLE_GETTER(GV_KeyboardLastChar) {
    char text[4] = {};
    char* out = text;
    const uint16_t c = Host().keyboardLastChar != nullptr ? Host().keyboardLastChar() : 0;
    if (c != 0) UTF8_AddChar(&out, c);
    return SetString(result, text);
}
VARIABLE_SETTER(SV_KeyboardLastChar) {
    if (value->kind != VALUE_STRING || Host().setKeyboardLastChar == nullptr) return true;
    const char* text = KXValue_GetString(value);
    Host().setKeyboardLastChar(text != nullptr ? static_cast<uint8_t>(text[0]) : 0);
    return true;
}
VARIABLE_GETTER(GV_KeyboardString) {
    return SetString(result, Host().keyboardString != nullptr ? Host().keyboardString().c_str() : "");
}
VARIABLE_SETTER(SV_KeyboardString) {
    if (Host().setKeyboardString == nullptr) return true;
    const char* text = value->kind == VALUE_STRING ? KXValue_GetString(value) : nullptr;
    Host().setKeyboardString(text != nullptr ? text : "");
    return true;
}
VARIABLE_GETTER(GV_CursorSprite) { return VarSetReal(result, State().cursorSprite); }
VARIABLE_SETTER(SV_CursorSprite) {
    State().cursorSprite = VarRounded(value);
    return true;
}

// ---- clock, events, errors -------------------------------------------------------------

VARIABLE_GETTER(GV_CurrentTime) { return VarSetReal(result, static_cast<double>(Timing_Time() / 1000)); }
VARIABLE_GETTER(GV_CurrentYear) { return VarSetReal(result, Date_CurrentTime().tm_year + 1900); }
VARIABLE_GETTER(GV_CurrentMonth) { return VarSetReal(result, Date_CurrentTime().tm_mon + 1); }
VARIABLE_GETTER(GV_CurrentDay) { return VarSetReal(result, Date_CurrentTime().tm_mday); }
VARIABLE_GETTER(GV_CurrentWeekday) { return VarSetReal(result, Date_CurrentTime().tm_wday); }
VARIABLE_GETTER(GV_CurrentHour) { return VarSetReal(result, Date_CurrentTime().tm_hour); }
VARIABLE_GETTER(GV_CurrentMinute) { return VarSetReal(result, Date_CurrentTime().tm_min); }
VARIABLE_GETTER(GV_CurrentSecond) { return VarSetReal(result, Date_CurrentTime().tm_sec); }

VARIABLE_GETTER(GV_EventType) { return VarSetReal(result, Event_Current().type); }
VARIABLE_GETTER(GV_EventNumber) { return VarSetReal(result, Event_Current().subtype); }
VARIABLE_GETTER(GV_EventObject) { return VarSetReal(result, Event_Current().object); }
VARIABLE_GETTER(GV_EventAction) { return VarSetReal(result, 0); }

VARIABLE_GETTER(GV_ErrorOccurred) { return VarSetReal(result, Error_State().errorOccurred ? 1 : 0); }
VARIABLE_SETTER(SV_ErrorOccurred) {
    Error_State().errorOccurred = VarTest4(value);
    return true;
}
VARIABLE_GETTER(GV_ErrorLast) { return SetString(result, Error_State().lastError.c_str()); }
VARIABLE_SETTER(SV_ErrorLast) {
    // Only a string is taken (as for the captions); other kinds leave the
    // last error text as it was.
    if (value->kind == VALUE_STRING) {
        const char* text = KXValue_GetString(value);
        Error_State().lastError = text != nullptr ? text : "";
    }
    return true;
}

struct VariableEntry {
    const char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;
};

const VariableEntry kGlobalVariables[] = {
    {"argument_relative", GV_ArgumentRelative, nullptr},
    {"argument", GV_Argument, SV_Argument},
    {"argument0", GV_ArgumentN<0>, SV_ArgumentN<0>},
    {"argument1", GV_ArgumentN<1>, SV_ArgumentN<1>},
    {"argument2", GV_ArgumentN<2>, SV_ArgumentN<2>},
    {"argument3", GV_ArgumentN<3>, SV_ArgumentN<3>},
    {"argument4", GV_ArgumentN<4>, SV_ArgumentN<4>},
    {"argument5", GV_ArgumentN<5>, SV_ArgumentN<5>},
    {"argument6", GV_ArgumentN<6>, SV_ArgumentN<6>},
    {"argument7", GV_ArgumentN<7>, SV_ArgumentN<7>},
    {"argument8", GV_ArgumentN<8>, SV_ArgumentN<8>},
    {"argument9", GV_ArgumentN<9>, SV_ArgumentN<9>},
    {"argument10", GV_ArgumentN<10>, SV_ArgumentN<10>},
    {"argument11", GV_ArgumentN<11>, SV_ArgumentN<11>},
    {"argument12", GV_ArgumentN<12>, SV_ArgumentN<12>},
    {"argument13", GV_ArgumentN<13>, SV_ArgumentN<13>},
    {"argument14", GV_ArgumentN<14>, SV_ArgumentN<14>},
    {"argument15", GV_ArgumentN<15>, SV_ArgumentN<15>},
    {"argument_count", GV_ArgumentCount, nullptr},
    {"debug_mode", GV_DebugMode, nullptr},
    {"pointer_invalid", GV_PointerInvalid, nullptr},
    {"pointer_null", GV_PointerNull, nullptr},
    {"undefined", GV_Undefined, nullptr},
    {"room", GV_Room, SV_Room},
    {"room_first", GV_RoomFirst, nullptr},
    {"room_last", GV_RoomLast, nullptr},
    {"transition_kind", GV_TransitionKind, SV_TransitionKind},
    {"transition_steps", GV_TransitionSteps, SV_TransitionSteps},
    {"score", GV_Score, SV_Score},
    {"lives", GV_Lives, SV_Lives},
    {"health", GV_Health, SV_Health},
    {"game_id", GV_GameId, nullptr},
    {"game_guid", GV_GameGuid, nullptr},
    {"game_display_name", GV_GameDisplayName, nullptr},
    {"game_project_name", GV_GameProjectName, nullptr},
    {"game_save_id", GV_GameSaveId, nullptr},
    {"working_directory", GV_WorkingDirectory, nullptr},
    {"temp_directory", GV_TempDirectory, nullptr},
    {"program_directory", GV_ProgramDirectory, nullptr},
    {"instance_count", GV_InstanceCount, nullptr},
    {"instance_id", GV_InstanceId, nullptr},
    {"room_width", GV_RoomWidth, SV_RoomWidth},
    {"room_height", GV_RoomHeight, SV_RoomHeight},
    {"room_caption", GV_RoomCaption, SV_RoomCaption},
    {"room_speed", GV_RoomSpeed, SV_RoomSpeed},
    {"room_persistent", GV_RoomPersistent, SV_RoomPersistent},
    {"background_color", GV_BackgroundColour, SV_BackgroundColour},
    {"background_showcolor", GV_BackgroundShowColour, SV_BackgroundShowColour},
    {"background_colour", GV_BackgroundColour, SV_BackgroundColour},
    {"background_showcolour", GV_BackgroundShowColour, SV_BackgroundShowColour},
    {"background_visible", GV_BackgroundVisible, SV_BackgroundVisible},
    {"background_foreground", GV_BackgroundForeground, SV_BackgroundForeground},
    {"background_index", GV_BackgroundIndex, SV_BackgroundIndex},
    {"background_x", GV_BackgroundX, SV_BackgroundX},
    {"background_y", GV_BackgroundY, SV_BackgroundY},
    {"background_width", GV_BackgroundWidth, nullptr},
    {"background_height", GV_BackgroundHeight, nullptr},
    {"background_htiled", GV_BackgroundHTiled, SV_BackgroundHTiled},
    {"background_vtiled", GV_BackgroundVTiled, SV_BackgroundVTiled},
    {"background_xscale", GV_BackgroundXScale, SV_BackgroundXScale},
    {"background_yscale", GV_BackgroundYScale, SV_BackgroundYScale},
    {"background_hspeed", GV_BackgroundHSpeed, SV_BackgroundHSpeed},
    {"background_vspeed", GV_BackgroundVSpeed, SV_BackgroundVSpeed},
    {"background_blend", GV_BackgroundBlend, SV_BackgroundBlend},
    {"background_alpha", GV_BackgroundAlpha, SV_BackgroundAlpha},
    {"view_enabled", GV_ViewEnabled, SV_ViewEnabled},
    {"view_current", GV_ViewCurrent, nullptr},
    {"view_visible", GV_ViewVisible, SV_ViewVisible},
    {"view_xview", GV_ViewXView, SV_ViewXView},
    {"view_yview", GV_ViewYView, SV_ViewYView},
    {"view_wview", GV_ViewWView, SV_ViewWView},
    {"view_hview", GV_ViewHView, SV_ViewHView},
    {"view_xport", GV_ViewXPort, SV_ViewXPort},
    {"view_yport", GV_ViewYPort, SV_ViewYPort},
    {"view_wport", GV_ViewWPort, SV_ViewWPort},
    {"view_hport", GV_ViewHPort, SV_ViewHPort},
    {"view_angle", GV_ViewAngle, SV_ViewAngle},
    {"view_hborder", GV_ViewHBorder, SV_ViewHBorder},
    {"view_vborder", GV_ViewVBorder, SV_ViewVBorder},
    {"view_hspeed", GV_ViewHSpeed, SV_ViewHSpeed},
    {"view_vspeed", GV_ViewVSpeed, SV_ViewVSpeed},
    {"view_object", GV_ViewObject, SV_ViewObject},
    {"view_surface_id", GV_ViewSurfaceId, SV_ViewSurfaceId},
    {"view_camera", GV_ViewCamera, SV_ViewCamera},
    {"mouse_x", GV_MouseX, nullptr},
    {"mouse_y", GV_MouseY, nullptr},
    {"mouse_button", GV_MouseButton, SV_MouseButton},
    {"mouse_lastbutton", GV_MouseLastButton, SV_MouseLastButton},
    {"keyboard_key", GV_KeyboardKey, SV_KeyboardKey},
    {"keyboard_lastkey", GV_KeyboardLastKey, SV_KeyboardLastKey},
    {"keyboard_lastchar", GV_KeyboardLastChar, SV_KeyboardLastChar},
    {"keyboard_string", GV_KeyboardString, SV_KeyboardString},
    {"cursor_sprite", GV_CursorSprite, SV_CursorSprite},
    {"show_score", GV_ShowScore, SV_ShowScore},
    {"show_lives", GV_ShowLives, SV_ShowLives},
    {"show_health", GV_ShowHealth, SV_ShowHealth},
    {"caption_score", GV_CaptionScore, SV_CaptionScore},
    {"caption_lives", GV_CaptionLives, SV_CaptionLives},
    {"caption_health", GV_CaptionHealth, SV_CaptionHealth},
    {"fps", GV_Fps, nullptr},
    {"fps_real", GV_FpsReal, nullptr},
    {"current_time", GV_CurrentTime, nullptr},
    {"current_year", GV_CurrentYear, nullptr},
    {"current_month", GV_CurrentMonth, nullptr},
    {"current_day", GV_CurrentDay, nullptr},
    {"current_weekday", GV_CurrentWeekday, nullptr},
    {"current_hour", GV_CurrentHour, nullptr},
    {"current_minute", GV_CurrentMinute, nullptr},
    {"current_second", GV_CurrentSecond, nullptr},
    {"event_type", GV_EventType, nullptr},
    {"event_number", GV_EventNumber, nullptr},
    {"event_object", GV_EventObject, nullptr},
    {"event_action", GV_EventAction, nullptr},
    {"secure_mode", GV_SecureMode, nullptr},
    {"error_occurred", GV_ErrorOccurred, SV_ErrorOccurred},
    {"error_last", GV_ErrorLast, SV_ErrorLast},
    {"application_surface", GV_ApplicationSurface, nullptr},
    {"font_texture_page_size", GV_FontTexturePageSize, SV_FontTexturePageSize},
};

}  // namespace

void BuiltinVariables_RegisterGlobalGroup() {
    for (const VariableEntry& entry : kGlobalVariables) BuiltinVariable_Add(entry.name, entry.getter, entry.setter);
}
