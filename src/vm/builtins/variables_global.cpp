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
#include "values/instance.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/date_core.h"
#include "vm/builtins/utf8.h"
#include "vm/builtins/variable_common.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"
#include "vm/vm_text.h"

namespace {

// Returns the host table by reference, so each call sees the hooks as they are at that moment. An
// entry may be null, and calling through a null pointer would crash, so each use in this group
// tests the hook first.
BuiltinVariableHost& Host() { return VariableHost(); }

// A run-state value; 0 without the world.
double RunGet(RunField field) { return Host().runGet != nullptr ? Host().runGet(field) : 0; }
// Takes a value the caller has already converted for the field (rounded, or 0 or 1 for flags). It
// returns nothing, so a setter that must know what was really stored reads it back with RunGet, as
// SV_Lives and SV_Health do.
void RunSet(RunField field, double value) {
    if (Host().runSet != nullptr) Host().runSet(field, value);
}

// Runs an event for every instance (the game-state variables' events).
void PerformAll(int type, int subtype) {
    if (const auto perform = VM_ResourcesHost().eventPerformAll) perform(type, subtype);
}

// A null text becomes the empty string, so a getter can pass on a hook's "none" unchanged and the
// script still receives a string rather than undefined.
bool SetString(KXValue* result, const char* text) {
    KXValue_SetString(result, text != nullptr ? text : "");
    return true;
}

// ---- script arguments --------------------------------------------------------

constexpr int kNamedArguments = 16;

// Reads argument n of the running script, n being 0-based. With two arguments passed, n = 1 is
// read and n = 2 gives undefined without an error. The index is the script's array index into that
// argument and goes on to KXValue_IndexGet.
bool ArgumentGet(int n, int32_t index, KXValue* result) {
    const VMArguments args = VM_CurrentArguments();
    if (args.count <= n) return VarSetUndefined(result);
    KXValue_IndexGet(result, &args.values[n], index);
    return true;
}

// The frame holds only the arguments that were passed: a write to a slot
// beyond them is dropped (a later read of it gives undefined, as before).
bool ArgumentSet(int n, int32_t index, KXValue* value) {
    // args is a local copy, but its values pointer leads to the frame's own slots, so the
    // assignment below changes the argument that later reads see.
    const VMArguments args = VM_CurrentArguments();
    // A dropped write still returns true, so to the caller it looks like any other write.
    if (n >= args.count) return true;
    KXValue_Assign(&args.values[n], value, index);
    return true;
}

// The getter signature has no room for an argument number, so the number is a template parameter.
// The table instantiates 0 to 15, one function for each named argument.
template <int N>
bool GV_ArgumentN(CInstance*, int32_t index, KXValue* result) {
    return ArgumentGet(N, index, result);
}

// The writing half of the pair, instantiated for the same 0 to 15. The index again addresses an
// element inside the argument, not the argument itself.
template <int N>
bool SV_ArgumentN(CInstance*, int32_t index, KXValue* value) {
    return ArgumentSet(N, index, value);
}

// Here the index picks the argument itself: argument[1] is the second one passed. With three
// arguments, 2 is the last valid index; 3, or a negative index, is reported as an error, whereas
// the numbered getters quietly give undefined.
VARIABLE_GETTER(GV_Argument) {
    const VMArguments args = VM_CurrentArguments();
    if (index < 0 || index >= args.count) {
        // After the report the result is still set to undefined, so whoever reads it finds a
        // definite value rather than what it held before.
        Error_ReportRuntime("illegal access of argument, argument is not provided to script", true);
        return VarSetUndefined(result);
    }
    // Whatever the result still holds is let go before the copy overwrites it.
    KXValue_Release(result);
    KXValue_CopyInto(result, &args.values[index]);
    return true;
}

// Unlike the getter, a bad index is not reported here: anything outside 0 to 15 falls back to
// argument 0, so argument[20] = x writes argument 0. An index inside that range but beyond the
// arguments passed, such as 5 when three were given, is dropped by ArgumentSet.
VARIABLE_SETTER(SV_Argument) {
    const int slot = index >= 0 && index < kNamedArguments ? index : 0;
    // The script's index has been used up in choosing the slot, so ARRAY_INDEX_NO_INDEX is passed
    // in its place. Passing the index on would address an element within the argument instead of
    // the argument.
    return ArgumentSet(slot, ARRAY_INDEX_NO_INDEX, value);
}

// The number actually passed, not capped at kNamedArguments. Arguments past the sixteenth have no
// numbered variable and are read through argument[n].
VARIABLE_GETTER(GV_ArgumentCount) { return VarSetReal(result, VM_CurrentArguments().count); }
// Any nonzero run value is reported as exactly 1.
VARIABLE_GETTER(GV_ArgumentRelative) { return VarSetReal(result, RunGet(RunField::ArgumentRelative) != 0 ? 1 : 0); }

// ---- constants ------------------------------------------------------------------

bool SetPointer(KXValue* result, void* pointer) {
    // The fields below are written directly rather than through a KXValue setter, so the old
    // content has to be released here. Otherwise a counted string held by the result would lose
    // its owner without being released.
    KXValue_Release(result);
    result->v64 = 0;
    result->ptr = pointer;
    result->flags = 0;
    result->kind = VALUE_PTR;
    return true;
}

// A pointer with every bit set, which serves as a marker to compare with and must not be
// dereferenced.
VARIABLE_GETTER(GV_PointerInvalid) { return SetPointer(result, reinterpret_cast<void*>(~uintptr_t{0})); }
// Null is a value of kind VALUE_PTR here, so it is distinct from undefined, which goes through
// VarSetUndefined.
VARIABLE_GETTER(GV_PointerNull) { return SetPointer(result, nullptr); }
VARIABLE_GETTER(GV_Undefined) { return VarSetUndefined(result); }
VARIABLE_GETTER(GV_SecureMode) { return VarSetReal(result, 0); }
VARIABLE_GETTER(GV_GameGuid) { return SetString(result, ""); }
VARIABLE_GETTER(GV_TransitionSteps) { return VarSetReal(result, 0); }
// Accepts the write and drops it, so a script that assigns the variable carries on, and reads go
// on giving 0.
VARIABLE_SETTER(SV_TransitionSteps) { return true; }

// ---- room and game ------------------------------------------------------------------

// A field of the current room; 0 between rooms.
double RoomGet(RoomField field, int32_t slot = 0) {
    // Both a missing hook and a hook that returns false lead to a literal 0, so anything the hook
    // may have put in out before failing is not passed on.
    double out = 0;
    if (Host().roomGet == nullptr || !Host().roomGet(field, slot, &out)) return 0;
    return out;
}
// Stores a converted value; false between rooms.
bool RoomSet(RoomField field, double value, int32_t slot = 0) {
    // The result tells whether a room took the value. The view setters use it to decide whether to
    // refresh the cull bounds; the other callers ignore it.
    return Host().roomSet != nullptr && Host().roomSet(field, slot, value);
}

VARIABLE_GETTER(GV_Room) { return VarSetReal(result, RunGet(RunField::RoomIndex)); }
// Assigning the room asks for a switch through gotoRoom; RunField::RoomIndex is not written here.
// The number is rounded with halves to even, so 2.5 asks for room 2 and 3.5 for room 4, while NaN
// asks for room 0. No check that the room exists is made at this point.
VARIABLE_SETTER(SV_Room) {
    const int32_t room = VarRounded(value);
    if (Host().gotoRoom != nullptr) Host().gotoRoom(room);
    return true;
}
// The ends of the room order; -1 each when it is empty or unknown.
void RoomOrderEnds(int32_t* first, int32_t* last) {
    *first = -1;
    *last = -1;
    // The -1 defaults are stored before the hook runs, so both outputs are set even without a
    // hook, and the callers can leave their locals uninitialised.
    if (const auto ends = VM_ResourcesHost().roomOrderEnds) ends(first, last);
}

// The hook reports both ends together, so this getter and the next each ask for the pair and use
// one half.
VARIABLE_GETTER(GV_RoomFirst) {
    int32_t first, last;
    RoomOrderEnds(&first, &last);
    return VarSetReal(result, first);
}
VARIABLE_GETTER(GV_RoomLast) {
    int32_t first, last;
    RoomOrderEnds(&first, &last);
    return VarSetReal(result, last);
}

// A variable that is one run or room field: read as a real, written as
// `write` makes the value.
#define FIELD_VARIABLE(Name, Group, Member, write)                                              \
    VARIABLE_GETTER(GV_##Name) { return VarSetReal(result, Group##Get(Group##Field::Member)); } \
    VARIABLE_SETTER(SV_##Name) {                                                                \
        Group##Set(Group##Field::Member, write);                                                \
        return true;                                                                            \
    }
// Expands to GV_RoomWidth, which calls RoomGet(RoomField::Width), and SV_RoomWidth, which calls
// RoomSet with the rounded value. The last macro argument is pasted into the setter's body, which
// is why it can name the setter's parameter, value. Halves go to even: 640.5 is stored as 640 and
// 641.5 as 642.
FIELD_VARIABLE(RoomWidth, Room, Width, VarRounded(value))
FIELD_VARIABLE(RoomHeight, Room, Height, VarRounded(value))

VARIABLE_GETTER(GV_RoomCaption) {
    // A missing hook and a room without a caption both arrive at SetString as null and read as the
    // empty string.
    return SetString(result, Host().roomCaption != nullptr ? Host().roomCaption() : nullptr);
}
// A value that is not a string clears the caption, unlike the score, lives and health captions,
// which such a value leaves alone.
VARIABLE_SETTER(SV_RoomCaption) {
    if (Host().setRoomCaption == nullptr) return true;
    const char* text = value->kind == VALUE_STRING ? KXValue_GetString(value) : nullptr;
    // Null is the hook's signal to clear, so a string value that has no text is passed as "" to
    // keep the two cases apart.
    Host().setRoomCaption(value->kind == VALUE_STRING ? (text != nullptr ? text : "") : nullptr);
    return true;
}

// The speed lives in one of two places: the frame timer for version 2 games, the current room for
// the others. The setter branches on the same test, so a write goes to the place that is read. The
// two must change together.
VARIABLE_GETTER(GV_RoomSpeed) {
    if (VM_GameIsVersion2()) return VarSetReal(result, GameFrameTimer().GetFPS());
    return VarSetReal(result, RoomGet(RoomField::Speed));
}
VARIABLE_SETTER(SV_RoomSpeed) {
    const double r = VarReal(value);
    // The limit is tested on the rounded value, so 0.5 rounds to 0 and is refused. NaN, infinities
    // and values outside int32 also round to 0 and are refused by the same test.
    if (Math_RoundToInt32(r) <= 0) {
        Error_ReportRuntime("Trying to set the room speed to a value <= 0.", false);
        // The refused speed is not stored, and false is returned. This is the one setter in the
        // group that reports failure; the others return true even when they drop a write.
        return false;
    }
    // The frame timer receives the real as it is, while a room gets a whole number: 30.9 reaches
    // the timer as 30.9 but is stored in a room as 30.
    if (VM_GameIsVersion2())
        GameFrameTimer().SetFPS(r);
    else
        RoomSet(RoomField::Speed, VarTruncated(r));
    return true;
}

FIELD_VARIABLE(RoomPersistent, Room, Persistent, VarTest2(value) ? 1 : 0)

VARIABLE_GETTER(GV_TransitionKind) { return VarSetReal(result, RunGet(RunField::TransitionKind)); }
// The incoming value is not looked at: any write stores 0 and prints a line to the debug console.
VARIABLE_SETTER(SV_TransitionKind) {
    RunSet(RunField::TransitionKind, 0);
    DebugConsole().Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
    return true;
}

// The active list is walked afresh on each read, so the cost grows with the number of instances. A
// script loop that tests instance_count on every pass repeats the whole walk each time.
VARIABLE_GETTER(GV_InstanceCount) {
    int count = 0;
    for (CInstance* instance = VM_FirstActiveInstance(); instance != nullptr; instance = instance->m_pNext) ++count;
    return VarSetReal(result, count);
}
// instance_id[n] is the id of the instance n places along the active list, counted from 0. Finding
// it walks the list, so reading all ids in a loop takes quadratic time. A position holds good only
// while the list stays unchanged between reads.
VARIABLE_GETTER(GV_InstanceId) {
    int n = 0;
    if (index >= 0) {
        for (CInstance* instance = VM_FirstActiveInstance(); instance != nullptr; instance = instance->m_pNext, ++n) {
            if (n == index) return VarSetReal(result, instance->i_id);
        }
    }
    // Reached for a negative index, which includes a read without an index, and for one at or past
    // the end of the list.
    return VarSetReal(result, -4);
}

VARIABLE_GETTER(GV_GameId) {
    const auto id = VM_ResourcesHost().gameId;
    return VarSetReal(result, id != nullptr ? id() : 0);
}
// The name is empty both when the hook is missing and when it returns null, since SetString turns
// null into "".
VARIABLE_GETTER(GV_GameDisplayName) {
    const auto name = VM_ResourcesHost().gameDisplayName;
    return SetString(result, name != nullptr ? name() : "");
}
VARIABLE_GETTER(GV_GameProjectName) {
    const auto name = VM_ResourcesHost().gameProjectName;
    return SetString(result, name != nullptr ? name() : "");
}
// Bit 0 of the header's first word: clear in a debug build of the game.
VARIABLE_GETTER(GV_DebugMode) {
    // The sense is inverted: a byte of 2 has bit 0 clear and gives 1, a byte of 3 gives 0. Without
    // the hook the answer is 0, so an unknown header counts as not debug.
    const auto debugByte = VM_ResourcesHost().headerDebugByte;
    return VarSetReal(result, debugByte != nullptr && (debugByte() & 1u) == 0 ? 1 : 0);
}
VARIABLE_GETTER(GV_Fps) { return VarSetReal(result, RunGet(RunField::Fps)); }
VARIABLE_GETTER(GV_FpsReal) { return VarSetReal(result, RunGet(RunField::FpsReal)); }
VARIABLE_GETTER(GV_ApplicationSurface) { return VarSetReal(result, RunGet(RunField::ApplicationSurface)); }
// Gives an int64, unlike the other run values, which are read as reals. The fields are set by
// hand, so the old content is released first, as in SetPointer.
VARIABLE_GETTER(GV_FontTexturePageSize) {
    KXValue_Release(result);
    // RunGet returns a double; the cast drops any fraction.
    result->v64 = static_cast<int64_t>(RunGet(RunField::FontTexturePageSize));
    result->flags = 0;
    result->kind = VALUE_INT64;
    return true;
}
VARIABLE_SETTER(SV_FontTexturePageSize) {
    RunSet(RunField::FontTexturePageSize, KXGI32(value, 0));
    return true;
}

// ---- directories ------------------------------------------------------------------

// Directory texts end in a separator; this platform's is '/'.
bool SetDirectory(KXValue* result, std::string text) {
    // The emptiness test must come first, because back() on an empty string is undefined
    // behaviour. A text ending in either separator is left alone, so "/tmp" becomes "/tmp/",
    // "/tmp/" stays as it is, and an empty text becomes "/".
    if (text.empty() || (text.back() != '/' && text.back() != '\\')) text += '/';
    return SetString(result, text.c_str());
}

// The stored directory keeps the separator it was cut at, so a game file "games/demo/data" gives
// "games/demo/" and no second slash is added.
VARIABLE_GETTER(GV_WorkingDirectory) { return SetDirectory(result, BuiltinVariable_WorkingDirectory()); }
VARIABLE_GETTER(GV_ProgramDirectory) { return SetDirectory(result, Filename_Dir(GetProgramPath())); }
VARIABLE_GETTER(GV_TempDirectory) { return SetDirectory(result, TempDirectory_Get()); }
VARIABLE_GETTER(GV_GameSaveId) { return SetDirectory(result, GetSavePrePend()); }

// ---- score, lives, health, captions ----------------------------------------------

FIELD_VARIABLE(Score, Run, Score, VarRounded(value))
VARIABLE_GETTER(GV_Lives) { return VarSetReal(result, RunGet(RunField::Lives)); }
VARIABLE_SETTER(SV_Lives) {
    // The old value has to be read before the write, since the event below depends on the change
    // and not on the new value alone.
    const double old = RunGet(RunField::Lives);
    RunSet(RunField::Lives, VarRounded(value));
    // The event runs when lives cross from at least 1 to below 1: 3 to 0 triggers it, 0 to -1 does
    // not. The new value is read back, so the test sees what the world stored. Without the world
    // both reads give 0 and no event runs.
    if (old >= 1 && RunGet(RunField::Lives) < 1) PerformAll(kEventOther, 6);
    return true;
}
VARIABLE_GETTER(GV_Health) { return VarSetReal(result, RunGet(RunField::Health)); }
// Health keeps its fraction, so the limits differ from those for lives: going from 100 to 0.5 runs
// no event, and going from 0.5 to 0 or below does.
VARIABLE_SETTER(SV_Health) {
    const double old = RunGet(RunField::Health);
    RunSet(RunField::Health, VarReal(value));
    if (old > 0 && RunGet(RunField::Health) <= 0) PerformAll(kEventOther, 9);
    return true;
}
// Goes through RunSet even when the flag already has this value, so the world also sees such a
// write as the game's own choice.
FIELD_VARIABLE(ShowScore, Run, ShowScore, VarTest2(value) ? 1 : 0)
FIELD_VARIABLE(ShowLives, Run, ShowLives, VarTest2(value) ? 1 : 0)
FIELD_VARIABLE(ShowHealth, Run, ShowHealth, VarTest2(value) ? 1 : 0)

RefCountedString** CaptionSlot(RunCaption which) {
    // Returns the address of the world's own caption pointer, so that CaptionSet can replace the
    // string in place. Null means there is no world to hold one.
    return Host().runCaption != nullptr ? Host().runCaption(which) : nullptr;
}

bool CaptionGet(RunCaption which, KXValue* result) {
    RefCountedString** slot = CaptionSlot(which);
    const RefCountedString* caption = slot != nullptr ? *slot : nullptr;
    // Three cases read as an empty caption: no slot, a slot with no string in it, and a counted
    // string without text.
    if (caption == nullptr || caption->Get() == nullptr) return SetString(result, "");
    KXValue_SetStringCopy(result, caption);
    return true;
}

// A string value becomes the caption (sharing its counted string); a value
// of any other kind leaves the caption as it was.
bool CaptionSet(RunCaption which, KXValue* value) {
    RefCountedString** slot = CaptionSlot(which);
    // A dropped write still counts as success. A string value whose counted string is null does
    // pass this test: it empties the slot, and CaptionGet then reads "".
    if (slot == nullptr || value->kind != VALUE_STRING) return true;
    RefCountedString*& caption = *slot;
    RefCountedString* incoming = value->pRefString;
    // The new string gains its reference before the old one is released. When a caption is
    // assigned to itself both are the same string, and releasing first could free it while it is
    // still needed.
    if (incoming != nullptr) incoming->IncRef();
    RefCountedString_Release(caption);
    // caption is a reference to the world's slot, so this assignment changes the world's pointer,
    // and the reference taken above now belongs to that slot.
    caption = incoming;
    return true;
}

VARIABLE_GETTER(GV_CaptionScore) { return CaptionGet(RunCaption::Score, result); }
VARIABLE_SETTER(SV_CaptionScore) { return CaptionSet(RunCaption::Score, value); }
VARIABLE_GETTER(GV_CaptionLives) { return CaptionGet(RunCaption::Lives, result); }
VARIABLE_SETTER(SV_CaptionLives) { return CaptionSet(RunCaption::Lives, value); }
VARIABLE_GETTER(GV_CaptionHealth) { return CaptionGet(RunCaption::Health, result); }
VARIABLE_SETTER(SV_CaptionHealth) { return CaptionSet(RunCaption::Health, value); }

// ---- backgrounds and views of the current room ----------------------------------

int32_t BackgroundSlot(int32_t index) { return VarSlot(index, kRoomBackgroundCount); }
// An index outside 0 to 7 acts on view 0 instead of the nearest view: view_xview[8] and view_xview
// without an index both mean view 0.
int32_t ViewSlot(int32_t index) { return VarSlot(index, kRoomViewCount); }

void InvalidateCull() {
    if (Host().invalidateCullBounds != nullptr) Host().invalidateCullBounds();
}

// One getter and setter pair per slot field: Field names it, Write
// converts the incoming value for it.
#define BACKGROUND_VARIABLE(Name, Field, Write)                                                  \
    VARIABLE_GETTER(GV_Background##Name) {                                                       \
        return VarSetReal(result, RoomGet(RoomField::Background##Field, BackgroundSlot(index))); \
    }                                                                                            \
    VARIABLE_SETTER(SV_Background##Name) {                                                       \
        RoomSet(RoomField::Background##Field, Write, BackgroundSlot(index));                     \
        return true;                                                                             \
    }

// Each line makes a getter and setter pair for one field, so background_visible[3] = 1 becomes
// RoomSet(RoomField::BackgroundVisible, 1, 3). Positions, speeds, scales and alpha are narrowed to
// float before they reach the room, so 0.1 is handed over as about 0.1000000015.
BACKGROUND_VARIABLE(Visible, Visible, VarTest2(value) ? 1 : 0)
BACKGROUND_VARIABLE(Foreground, Foreground, VarTest2(value) ? 1 : 0)
BACKGROUND_VARIABLE(Index, Index, VarRounded(value))
BACKGROUND_VARIABLE(X, X, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(Y, Y, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(HTiled, HTiled, VarTest2(value) ? 1 : 0)
BACKGROUND_VARIABLE(VTiled, VTiled, VarTest2(value) ? 1 : 0)
BACKGROUND_VARIABLE(HSpeed, HSpeed, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(VSpeed, VSpeed, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(XScale, XScale, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(YScale, YScale, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(Alpha, Alpha, static_cast<float>(VarReal(value)))
BACKGROUND_VARIABLE(Blend, Blend, VarRounded(value))

bool BackgroundSize(int32_t index, KXValue* result, bool height) {
    double background = 0;
    int32_t w = 0, h = 0;
    // Two lookups in order: the slot gives the number of the background it shows, and that number
    // gives the size. The || chain stops at the first failure, so the number is not used unless
    // the room supplied it. Between rooms, or when no such background exists, the size is 0.
    if (Host().roomGet == nullptr || !Host().roomGet(RoomField::BackgroundIndex, BackgroundSlot(index), &background) ||
        Host().backgroundSize == nullptr || !Host().backgroundSize(static_cast<int32_t>(background), &w, &h))
        return VarSetReal(result, 0);
    // The size is the one reported for the background itself; the slot's x and y scale are not
    // applied.
    return VarSetReal(result, height ? h : w);
}
VARIABLE_GETTER(GV_BackgroundWidth) { return BackgroundSize(index, result, false); }
VARIABLE_GETTER(GV_BackgroundHeight) { return BackgroundSize(index, result, true); }

// The table registers this pair and the next under both spellings, color and colour, so the two
// names read and write the same field.
FIELD_VARIABLE(BackgroundColour, Room, BackgroundColour, VarRounded(value))
FIELD_VARIABLE(BackgroundShowColour, Room, ShowColour, VarTest2(value) ? 1 : 0)

FIELD_VARIABLE(ViewEnabled, Room, ViewsEnabled, VarTest2(value) ? 1 : 0)
VARIABLE_GETTER(GV_ViewCurrent) { return VarSetReal(result, RunGet(RunField::ViewCurrent)); }

// Name selects both the function names and the RoomField member, so the two must match. AfterWrite
// runs only if the room took the value, which spares a cull refresh for a write made between
// rooms; (void)0 stands for no follow-up.
#define VIEW_VARIABLE(Name, Write, AfterWrite)                                                                     \
    VARIABLE_GETTER(GV_View##Name) { return VarSetReal(result, RoomGet(RoomField::View##Name, ViewSlot(index))); } \
    VARIABLE_SETTER(SV_View##Name) {                                                                               \
        if (RoomSet(RoomField::View##Name, Write, ViewSlot(index))) AfterWrite;                                    \
        return true;                                                                                               \
    }

// Fields that move, size or turn a view pass InvalidateCull(), because cull bounds worked out from
// the old rectangle no longer fit. Visibility, borders, speeds, object, surface and camera need no
// refresh here. A new field that changes the rectangle must ask for it too.
VIEW_VARIABLE(Visible, VarTest2(value) ? 1 : 0, (void)0)
VIEW_VARIABLE(XView, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(YView, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(WView, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(HView, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(XPort, VarRounded(value), InvalidateCull())
VIEW_VARIABLE(YPort, VarRounded(value), InvalidateCull())
VIEW_VARIABLE(WPort, VarRounded(value), InvalidateCull())
VIEW_VARIABLE(HPort, VarRounded(value), InvalidateCull())
VIEW_VARIABLE(Angle, static_cast<float>(VarReal(value)), InvalidateCull())
VIEW_VARIABLE(HBorder, VarRounded(value), (void)0)
VIEW_VARIABLE(VBorder, VarRounded(value), (void)0)
VIEW_VARIABLE(HSpeed, VarRounded(value), (void)0)
VIEW_VARIABLE(VSpeed, VarRounded(value), (void)0)
VIEW_VARIABLE(Object, VarRounded(value), (void)0)
VIEW_VARIABLE(SurfaceId, VarRounded(value), (void)0)
VIEW_VARIABLE(Camera, VarRounded(value), (void)0)

// ---- mouse and keyboard --------------------------------------------------------------

template <typename Fn>
int32_t Query(Fn fn) {
    // The hook arrives as a copy of its pointer, so the one that was tested is the one called. Its
    // result is returned as int32_t.
    return fn != nullptr ? fn() : 0;
}

VARIABLE_GETTER(GV_MouseX) { return VarSetReal(result, Query(Host().mouseRoomX)); }
VARIABLE_GETTER(GV_MouseY) { return VarSetReal(result, Query(Host().mouseRoomY)); }
// A variable the input host keeps: read by `get`, written (rounded) by
// `set`; 0 and no write without them.
#define HOST_VARIABLE(Name, get, set)                                            \
    VARIABLE_GETTER(GV_##Name) { return VarSetReal(result, Query(Host().get)); } \
    VARIABLE_SETTER(SV_##Name) {                                                 \
        if (Host().set != nullptr) Host().set(VarRounded(value));                \
        return true;                                                             \
    }
// The two lower-case arguments are member names of the host table, pasted after Host(). Values are
// rounded with halves to even, so writing 1.5 passes 2 to the hook. Each direction tests its own
// hook, so reading can work where writing has no effect.
HOST_VARIABLE(MouseButton, mouseButton, setMouseButton)
HOST_VARIABLE(MouseLastButton, mouseLastButton, setMouseLastButton)
HOST_VARIABLE(KeyboardKey, keyboardKey, setKeyboardKey)
HOST_VARIABLE(KeyboardLastKey, keyboardLastKey, setKeyboardLastKey)
VARIABLE_GETTER(GV_KeyboardLastChar) {
    // Room for the longest character, 3 bytes, and a terminator. UTF8_AddChar writes no
    // terminator, so the zero fill provides it: 0x20AC becomes E2 82 AC, followed by the remaining
    // 0.
    char text[4] = {};
    char* out = text;
    const uint16_t c = Host().keyboardLastChar != nullptr ? Host().keyboardLastChar() : 0;
    if (c != 0) UTF8_AddChar(&out, c);
    return SetString(result, text);
}
VARIABLE_SETTER(SV_KeyboardLastChar) {
    if (value->kind != VALUE_STRING || Host().setKeyboardLastChar == nullptr) return true;
    const char* text = KXValue_GetString(value);
    // The hook takes a single byte, so the first byte of the text is passed. An empty string
    // passes its terminator, which is 0, the same as a string without text.
    Host().setKeyboardLastChar(text != nullptr ? static_cast<uint8_t>(text[0]) : 0);
    return true;
}
VARIABLE_GETTER(GV_KeyboardString) {
    // The hook returns its string by value. That temporary lives until the end of the full
    // expression, so the pointer is valid during the SetString call; keeping it in a variable for
    // a later statement would leave it dangling.
    return SetString(result, Host().keyboardString != nullptr ? Host().keyboardString().c_str() : "");
}
VARIABLE_SETTER(SV_KeyboardString) {
    if (Host().setKeyboardString == nullptr) return true;
    // A value of another kind is treated as an empty text and so replaces the typed string,
    // whereas the last-character setter ignores such a value.
    const char* text = value->kind == VALUE_STRING ? KXValue_GetString(value) : nullptr;
    Host().setKeyboardString(text != nullptr ? text : "");
    return true;
}
FIELD_VARIABLE(CursorSprite, Run, CursorSprite, VarRounded(value))

// ---- clock, events, errors -------------------------------------------------------------

VARIABLE_GETTER(GV_CurrentTime) { return VarSetReal(result, static_cast<double>(Timing_Time() / 1000)); }
// tm_year counts from 1900, so 124 gives 2024. Each date getter makes its own Date_CurrentTime
// call, and nothing here ties several reads to one moment: an hour read just before the full hour
// may be paired with a minute read just after it.
VARIABLE_GETTER(GV_CurrentYear) { return VarSetReal(result, Date_CurrentTime().tm_year + 1900); }
// tm_mon runs from 0 to 11, so January is given as 1.
VARIABLE_GETTER(GV_CurrentMonth) { return VarSetReal(result, Date_CurrentTime().tm_mon + 1); }
VARIABLE_GETTER(GV_CurrentDay) { return VarSetReal(result, Date_CurrentTime().tm_mday); }
// Passed on as tm_wday counts it: Sunday is 0 and Saturday 6.
VARIABLE_GETTER(GV_CurrentWeekday) { return VarSetReal(result, Date_CurrentTime().tm_wday); }
VARIABLE_GETTER(GV_CurrentHour) { return VarSetReal(result, Date_CurrentTime().tm_hour); }
VARIABLE_GETTER(GV_CurrentMinute) { return VarSetReal(result, Date_CurrentTime().tm_min); }
VARIABLE_GETTER(GV_CurrentSecond) { return VarSetReal(result, Date_CurrentTime().tm_sec); }

// The event being run: 0 type, 1 subtype, 2 object; -1 when none.
int32_t CurrentEventPart(int part) {
    // All three parts start at -1, which is what a script reads when the hook is missing. The hook
    // fills them together and one is picked, so part must be 0, 1 or 2; it is not checked.
    int parts[3] = {-1, -1, -1};
    if (const auto current = VM_ResourcesHost().currentEvent) current(&parts[0], &parts[1], &parts[2]);
    return parts[part];
}

VARIABLE_GETTER(GV_EventType) { return VarSetReal(result, CurrentEventPart(0)); }
VARIABLE_GETTER(GV_EventNumber) { return VarSetReal(result, CurrentEventPart(1)); }
VARIABLE_GETTER(GV_EventObject) { return VarSetReal(result, CurrentEventPart(2)); }
VARIABLE_GETTER(GV_EventAction) { return VarSetReal(result, 0); }

VARIABLE_GETTER(GV_ErrorOccurred) { return VarSetReal(result, Error_State().errorOccurred ? 1 : 0); }
VARIABLE_SETTER(SV_ErrorOccurred) {
    // The limit is 0.5 on the unrounded value, so 0.5 sets this flag, though it would clear the
    // room flags tested with VarTest2. NaN clears it. The last error text is not touched.
    Error_State().errorOccurred = VarTest4(value);
    return true;
}
VARIABLE_GETTER(GV_ErrorLast) { return SetString(result, Error_State().lastError.c_str()); }
VARIABLE_SETTER(SV_ErrorLast) {
    // Only a string is taken (as for the captions); other kinds leave the
    // last error text as it was.
    if (value->kind == VALUE_STRING) {
        const char* text = KXValue_GetString(value);
        // A null text is replaced by "" because assigning a null pointer to a std::string is
        // undefined behaviour.
        Error_State().lastError = text != nullptr ? text : "";
    }
    return true;
}

// Three of the global group are held by each instance instead of the global
// object (their getters ignore the instance).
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
    {"game_guid", GV_GameGuid, nullptr, BuiltinVariableHolder::kInstances},
    {"game_display_name", GV_GameDisplayName, nullptr},
    {"game_project_name", GV_GameProjectName, nullptr},
    {"game_save_id", GV_GameSaveId, nullptr},
    {"working_directory", GV_WorkingDirectory, nullptr, BuiltinVariableHolder::kInstances},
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
    {"font_texture_page_size", GV_FontTexturePageSize, SV_FontTexturePageSize, BuiltinVariableHolder::kInstances},
};

}  // namespace

// The table is private to this translation unit, and this call is how its rows get out. The row
// count is deduced from the array, so a new row needs no number changed here, but its place in the
// table decides its place in the registration order. Rows with a null setter are passed on as they
// are.
void BuiltinVariables_RegisterGlobalGroup() { RegisterVariables(kGlobalVariables); }

#undef FIELD_VARIABLE
#undef HOST_VARIABLE
