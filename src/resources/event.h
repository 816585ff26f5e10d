// Events: the compiled code an object runs for its instances, how events are
// read, run and raised, the current-event state, the nesting limit and the
// numbering of event types with their display names.
//
// Event data (object event records after their subtype word, time-line
// moments): {u32 action count (not read), u32 offset of the first action
// record}; the action record's ninth word (offset 32) is the code entry index.
#pragma once

#include <cstdint>

class CCode;
class CInstance;

enum EventType : int {
    EV_CREATE = 0,
    EV_DESTROY = 1,
    EV_ALARM = 2,
    EV_STEP = 3,
    EV_COLLISION = 4,
    EV_KEYBOARD = 5,
    EV_MOUSE = 6,
    EV_OTHER = 7,
    EV_DRAW = 8,
    EV_KEYPRESS = 9,
    EV_KEYRELEASE = 10,
    EV_TRIGGER = 11,
    EV_CLEANUP = 12,
    EV_GESTURE = 13,
    EV_PRECREATE = 14,
};
// Current-event type while a time-line moment runs.
constexpr int EV_TIMELINE = 100000;

class CEvent {
  public:
    CEvent() = default;
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Reads the event data at `dataOffset`; false (with a load error naming
    // `tag`) when the data or its action record lies outside the file.
    bool LoadFromChunk(uint32_t tag, uint32_t dataOffset);
    // Runs the code for (self, other) with `argument_relative` cleared.
    bool Execute(CInstance* self, CInstance* other);

    CCode* code = nullptr;
    int codeIndex = -1;  // code entry the code object was made from
    int owner = -1;      // index of the object (or time line) that defines it
};

// The current-event state read by event_type, event_number and event_object.
struct CurrentEvent {
    int type = -1;
    int subtype = -1;
    int object = -1;
};
CurrentEvent& Event_Current();
// Sets the current-event state (and tells the error reporter).
void Event_SetCurrent(const CurrentEvent& state);
int Event_NestingDepth();

// At most this many events run nested; the next is refused with a fatal error.
constexpr int kMaxEventNesting = 32;

void PerformEvent(CInstance* self, CInstance* other, int objectIndex, int type, int subtype);
// Event_Perform for a caller that has already found the event `ev` (type,
// subtype) of self's object, e.g. once for all instances of an object in a
// pass: the same filter, nesting limit and current-event state, without the
// lookup. A null `ev` runs nothing.
void Event_PerformFound(CInstance* self, CInstance* other, CEvent* ev, int type, int subtype);
void Event_PerformAsObject(CInstance* self, CInstance* other, int objectIndex, int type, int subtype);
void Event_Perform(CInstance* self, CInstance* other, int type, int subtype);
void Event_PerformAll(int type, int subtype);

// Display name of an event (one static buffer, overwritten by each call).
const char* Event_GetName(int type, int subtype);
// Key name of a key code (one static buffer).
const char* Event_GetKeyName(int key);
