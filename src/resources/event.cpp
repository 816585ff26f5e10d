/*
 * Reads an event's code index from the data file, runs that code for an instance pair, and turns
 * event numbers into display text. Event_Perform finds the object of self, Event_PerformAsObject
 * applies the room-change filter, PerformEvent looks the event up, and RunFound counts nesting,
 * swaps the current-event state and calls Execute. A caller entering at PerformEvent therefore
 * skips the filter, while Event_PerformFound skips only the lookup. The rest of the engine is
 * reached through the hooks in Loader_Services(), which are tested before use because a hook may
 * be null.
 */
#include "resources/event.h"

#include "resources/code_chunks.h"
#include "resources/game_file.h"
#include "resources/loader_services.h"
#include "resources/object.h"

#include <cstdio>

namespace {

// Describes the innermost running event; RunFound saves it on its own stack frame and puts it
// back, so no separate event stack is kept.
CurrentEvent g_Current;
// Number of RunFound calls in progress. Each path out of RunFound must undo its increment, or the
// limit would be reached by events that are no longer nested.
int g_Depth = 0;

// Without the hook no change counts as pending, so events run unrestricted.
bool RoomChangePending() {
    auto f = Loader_Services().roomChangePending;
    return f && f();
}

// Without the hook the flags read as 0, which means neither destroyed, deactivated nor persistent.
uint32_t InstanceFlags(CInstance* inst) {
    auto f = Loader_Services().instanceFlags;
    return f ? f(inst) : 0;
}

int InstanceObject(CInstance* inst) {
    auto f = Loader_Services().instanceObjectIndex;
    return f ? f(inst) : -1;
}

// Bit positions in the word returned by the instanceFlags hook (values 1, 2 and 64); they must
// agree with whatever fills that word.
constexpr uint32_t kInstDestroyed = 1u << 0;
constexpr uint32_t kInstDeactivated = 1u << 1;
constexpr uint32_t kInstPersistent = 1u << 6;

// While a room change is pending only persistent instances (or a persistent
// room) keep running their create, destroy, alarm, other and pre-create events.
bool AllowedDuringRoomChange(CInstance* self, int type) {
    auto roomPersistent = Loader_Services().currentRoomPersistent;
    bool persistent = (InstanceFlags(self) & kInstPersistent) || (roomPersistent && roomPersistent());
    // Persistence alone is not enough: a step or draw event of a persistent instance is still
    // refused here while the change is pending.
    if (!persistent) return false;
    return type == EV_CREATE || type == EV_DESTROY || type == EV_ALARM || type == EV_OTHER || type == EV_PRECREATE;
}

// Decides whether an event may run now. Clean-up is judged first and on its own terms: it ignores
// a pending room change and is held back only while an error is being reported. Other types run
// freely until a change is pending, then follow AllowedDuringRoomChange.
bool Filter(CInstance* self, int type) {
    if (type == EV_CLEANUP) {
        auto reporting = Loader_Services().errorBeingReported;
        return !(reporting && reporting());
    }
    return !RoomChangePending() || AllowedDuringRoomChange(self, type);
}

// Maps mouse subtypes by range; numbers in the gaps, such as 12 to 15 or 20, give "<unknown>".
// Joystick texts are built in a static buffer that the next such call overwrites. For example 18
// gives index 2, "Joystick 1 Up", and 38 gives 38 - 35, "Joystick 2 Button 3".
const char* MouseName(int sub) {
    static const char* const kFirst[] = {"Left Button",    "Right Button",    "Middle Button",  "No Button",
                                         "Left Pressed",   "Right Pressed",   "Middle Pressed", "Left Released",
                                         "Right Released", "Middle Released", "Mouse Enter",    "Mouse Leave"};
    static const char* const kJoyDir[] = {"Left", "Right", "Up", "Down"};
    static const char* const kGlob[] = {"Glob Left Button",   "Glob Right Button",   "Glob Middle Button",
                                        "Glob Left Pressed",  "Glob Right Pressed",  "Glob Middle Pressed",
                                        "Glob Left Released", "Glob Right Released", "Glob Middle Released"};
    static char buf[64];
    if (sub >= 0 && sub <= 11) return kFirst[sub];
    if (sub >= 16 && sub <= 19) {
        std::snprintf(buf, sizeof buf, "Joystick 1 %s", kJoyDir[sub - 16]);
        return buf;
    }
    if (sub >= 21 && sub <= 28) {
        std::snprintf(buf, sizeof buf, "Joystick 1 Button %d", sub - 20);
        return buf;
    }
    if (sub >= 31 && sub <= 34) {
        std::snprintf(buf, sizeof buf, "Joystick 2 %s", kJoyDir[sub - 31]);
        return buf;
    }
    if (sub >= 36 && sub <= 43) {
        std::snprintf(buf, sizeof buf, "Joystick 2 Button %d", sub - 35);
        return buf;
    }
    if (sub >= 50 && sub <= 58) return kGlob[sub - 50];
    if (sub == 60) return "Mouse Wheel Up";
    if (sub == 61) return "Mouse Wheel Down";
    return "<unknown>";
}

// Handles subtypes below 60; Event_GetName sends higher ones to AsyncName. User events start at
// 10, so 12 reads "User Defined 2", and view events count from 0, so 42 reads "Outside View 2".
const char* OtherName(int sub) {
    static const char* const kFirst[] = {"Outside Room", "Intersect Boundary", "Game Start",    "Game End",
                                         "Room Start",   "Room End",           "No More Lives", "Animation End",
                                         "End Of Path",  "No More Health"};
    static char buf[64];
    if (sub >= 0 && sub <= 9) return kFirst[sub];
    if (sub >= 10 && sub <= 25) {
        std::snprintf(buf, sizeof buf, "User Defined %d", sub - 10);
        return buf;
    }
    if (sub == 30) return "Close Button";
    if (sub >= 40 && sub <= 47) {
        std::snprintf(buf, sizeof buf, "Outside View %d", sub - 40);
        return buf;
    }
    if (sub >= 50 && sub <= 57) {
        std::snprintf(buf, sizeof buf, "Boundary View %d", sub - 50);
        return buf;
    }
    if (sub == 58) return "Animation Update";
    return "<unknown>";
}

const char* AsyncName(int sub) {
    switch (sub) {
        case 60:
            return "Image Loaded";
        case 61:
            return "Sound Loaded";
        case 62:
            return "HTTP";
        case 63:
            return "Dialog";
        case 66:
            return "IAP";
        case 67:
            return "Cloud";
        case 68:
            return "Networking";
        case 69:
            return "Steam";
        case 70:
            return "Social";
        case 71:
            return "Push";
        case 72:
            return "Save-Load";
        case 73:
            return "Audio Recording";
        case 74:
            return "Audio Playback";
        case 75:
            return "System Event";
        default:
            return "<unknown>";
    }
}

}  // namespace

// The event owns its code object and hands it back through the hook. A copied event would release
// the same object twice, which is why copying is deleted.
CEvent::~CEvent() {
    if (code)
        if (auto destroy = Loader_Services().codeDestroy) destroy(code);
}

// Follows the event data to its action record and creates the code object from the index found
// there. Success does not imply that code is set: it stays null without a CODE chunk, with a
// negative index or without a codeCreate hook.
bool CEvent::LoadFromChunk(uint32_t tag, uint32_t data) {
    const FileImage& f = GameFile();
    if (!f.Fits(data, 8)) {
        LoadError_Set(tag, "event data at offset %u lies outside the file", data);
        return false;
    }
    if (!Code_HasCode()) return true;  // without compiled code events keep no code
    uint32_t action = f.U32(data + 4);
    // The record must hold nine words, 36 bytes, for the index at offset 32 to be readable; an
    // action at 1000 needs bytes 1000 to 1035. Offsets below 8, including 0, are refused outright.
    if (action < 8 || !f.Fits(action, 36)) {
        LoadError_Set(tag, "event action record at offset %u lies outside the file", action);
        return false;
    }
    codeIndex = f.I32(action + 32);
    if (codeIndex < 0) {
        // Any negative index is stored as -1, so later code has a single value for "no code".
        codeIndex = -1;  // an event without code
        return true;
    }
    // Valid indices run from 0 to the count minus 1, so an index equal to the count already fails.
    if (codeIndex >= Code_EntryCount()) {
        LoadError_Set(tag, "event names code entry %d of %d", codeIndex, Code_EntryCount());
        return false;
    }
    if (auto create = Loader_Services().codeCreate) code = create(codeIndex, 0);
    return true;
}

// Clears the relative flag for the run and then restores the saved value, so an event raised from
// inside other code leaves its caller's setting unchanged. An event without code, or a missing
// execute hook, counts as success.
bool CEvent::Execute(CInstance* self, CInstance* other) {
    const LoaderServices& s = Loader_Services();
    uint8_t* const relative = s.argumentRelativeFlag ? s.argumentRelativeFlag() : nullptr;
    const uint8_t saved = relative ? *relative : 0;
    if (relative) *relative = 0;
    bool ok = true;
    if (code && s.codeExecuteReportErrors) ok = s.codeExecuteReportErrors(self, other, code, nullptr, 0);
    if (relative) *relative = saved;
    return ok;
}

CurrentEvent& Event_Current() { return g_Current; }

// Use this rather than writing through Event_Current(), since only this way is the
// currentEventChanged hook told of the new state.
void Event_SetCurrent(const CurrentEvent& state) {
    g_Current = state;
    if (auto tell = Loader_Services().currentEventChanged) tell(state.type, state.subtype, state.object);
}
int Event_NestingDepth() { return g_Depth; }

namespace {

// Common end of the paths that run an event. The state is saved before and restored after Execute,
// so code that raises another event sees its own type and subtype again afterwards. The recorded
// object is ev->owner, the definer of the event, which need not be the object index the caller
// asked for. The result of Execute is not passed on.
void RunFound(CInstance* self, CInstance* other, CEvent* ev, int type, int subtype) {
    // With a limit of 32, the 32nd nested event still runs; the next raises the depth to 33, is
    // reported and leaves the depth at 32 again.
    if (++g_Depth > kMaxEventNesting) {
        if (auto report = Loader_Services().errorReportRuntime)
            report(
                "PerformEvent recursion depth failure - check for infinite loops, check "
                "objects for parenting",
                true);
        --g_Depth;
        return;
    }
    // Event_SetCurrent's work, with the reporter's hook looked up once for
    // both changes (this runs for every event).
    const auto tell = Loader_Services().currentEventChanged;
    const CurrentEvent saved = g_Current;
    g_Current = CurrentEvent{type, subtype, ev->owner};
    if (tell) tell(type, subtype, ev->owner);
    ev->Execute(self, other);
    g_Current = saved;
    if (tell) tell(saved.type, saved.subtype, saved.object);
    --g_Depth;
}

}  // namespace

// Does the lookup without any filter, so callers must have applied Filter themselves where it
// matters. An unknown object or an event it lacks is silently ignored.
void PerformEvent(CInstance* self, CInstance* other, int objectIndex, int type, int subtype) {
    CObject* obj = Object_Data(objectIndex);
    if (!obj) return;
    if (CEvent* ev = obj->GetEvent(type, subtype)) RunFound(self, other, ev, type, subtype);
}

void Event_PerformFound(CInstance* self, CInstance* other, CEvent* ev, int type, int subtype) {
    if (ev && self && Filter(self, type)) RunFound(self, other, ev, type, subtype);
}

// The event comes from objectIndex, while the filter still judges self, the instance it runs on.
void Event_PerformAsObject(CInstance* self, CInstance* other, int objectIndex, int type, int subtype) {
    if (Filter(self, type)) PerformEvent(self, other, objectIndex, type, subtype);
}

void Event_Perform(CInstance* self, CInstance* other, int type, int subtype) {
    if (!self) return;
    Event_PerformAsObject(self, other, InstanceObject(self), type, subtype);
}

// Raises the event on the active instances of the room, each as both self and other. Nothing
// starts if a room change is already pending.
void Event_PerformAll(int type, int subtype) {
    if (RoomChangePending()) return;
    const LoaderServices& s = Loader_Services();
    if (!s.roomFirstActive || !s.instanceNext) return;
    for (CInstance* inst = s.roomFirstActive(); inst;) {
        CInstance* next = s.instanceNext(inst);  // taken before the event may unlink it
        // Flags and filter are tested per instance, not once before the loop, because an earlier
        // event in the same pass may have destroyed or deactivated this one or started a room
        // change.
        if (!(InstanceFlags(inst) & (kInstDestroyed | kInstDeactivated)) && Filter(inst, type))
            PerformEvent(inst, inst, InstanceObject(inst), type, subtype);
        inst = next;
    }
}

// Fixed names are returned as literals; only the ranges after the switch use the static buffer.
const char* Event_GetKeyName(int key) {
    static char buf[64];
    switch (key) {
        case 0:
            return "<no key>";
        case 1:
            return "<any key>";
        case 8:
            return "<Backspace>";
        case 9:
            return "<Tab>";
        case 13:
            return "<Enter>";
        case 16:
            return "<Shift>";
        case 17:
            return "<Ctrl>";
        case 18:
            return "<Alt>";
        case 27:
            return "<Escape>";
        case 32:
            return "<Space>";
        case 33:
            return "<Page Up>";
        case 34:
            return "<Page Down>";
        case 35:
            return "<End>";
        case 36:
            return "<Home>";
        case 37:
            return "<Left>";
        case 38:
            return "<Up>";
        case 39:
            return "<Right>";
        case 40:
            return "<Down>";
        case 45:
            return "<Insert>";
        case 46:
            return "<Delete>";
        case 106:
            return "Keypad *";
        case 107:
            return "Keypad +";
        case 109:
            return "Keypad -";
        case 110:
            return "Keypad .";
        case 111:
            return "Keypad /";
        default:
            break;
    }
    // Codes 48 to 57 and 65 to 90 equal the ASCII digits and capitals, so they print directly: 65
    // gives "A-key". The other ranges subtract a base: 98 gives "Keypad-2" and 112 gives "F1".
    if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90))
        std::snprintf(buf, sizeof buf, "%c-key", key);
    else if (key >= 96 && key <= 105)
        std::snprintf(buf, sizeof buf, "Keypad-%d", key - 96);
    else if (key >= 112 && key <= 123)
        std::snprintf(buf, sizeof buf, "F%d", key - 111);
    else
        return "<unknown>";
    return buf;
}

// Builds the text from the type and, where it matters, the subtype, whose meaning changes with the
// type: an alarm number, an object index for collisions, a key code or a mouse number. Types
// without a case, such as EV_CLEANUP, give "<Unknown Event>".
const char* Event_GetName(int type, int subtype) {
    static char buf[512];
    switch (type) {
        case EV_CREATE:
            return "Create Event";
        case EV_DESTROY:
            return "Destroy Event";
        case EV_ALARM:
            std::snprintf(buf, sizeof buf, "Alarm Event for alarm %d", subtype);
            break;
        case EV_STEP:
            std::snprintf(buf, sizeof buf, " Step Event%d", subtype);
            break;
        case EV_COLLISION:
            std::snprintf(buf, sizeof buf, " Step Event%s", Object_GetName(subtype));
            break;
        case EV_KEYBOARD:
            // The key name sits in Event_GetKeyName's own buffer, separate from this one, so
            // formatting never reads and writes the same memory.
            std::snprintf(buf, sizeof buf, "%s%s%s", "Keyboard Event for ", Event_GetKeyName(subtype), " Key");
            break;
        case EV_KEYPRESS:
            std::snprintf(buf, sizeof buf, "%s%s%s", "Key Press Event for ", Event_GetKeyName(subtype), " Key");
            break;
        case EV_KEYRELEASE:
            std::snprintf(buf, sizeof buf, "%s%s%s", "Key Release Event for ", Event_GetKeyName(subtype), " Key");
            break;
        case EV_MOUSE:
            std::snprintf(buf, sizeof buf, "%s%s", "Mouse Event for ", MouseName(subtype));
            break;
        case EV_OTHER:
            // Subtypes from 60 up share the EV_OTHER type but are asynchronous events: 62 gives
            // "Async Event: HTTP", while 4 gives "Other Event: Room Start".
            if (subtype >= 60)
                std::snprintf(buf, sizeof buf, "Async Event: %s", AsyncName(subtype));
            else
                std::snprintf(buf, sizeof buf, "%s%s", "Other Event: ", OtherName(subtype));
            break;
        case EV_DRAW:
            return "Draw Event";
        case EV_PRECREATE:
            return "PreCreate Event";
        default:
            return "<Unknown Event>";
    }
    return buf;
}
