// What the interpreter and its built-ins ask of the folders above it, one
// table per provider. App fills the tables at start-up (tests install fakes
// the same way). An empty entry means the provider does not offer the
// service: each caller below takes its stated "none" path. The VM_* helpers
// wrap the entries that many call sites share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "values/value.h"

class CCode;
class CInstance;
class CScript;
class KXObjectBase;

// The event type of the "other" events (no lives, no health, user events).
inline constexpr int kEventOther = 7;

// Game data: scripts, the string table, objects, the event dispatcher, the
// game header and the room order.
struct VMResourcesHost {
    CCode* (*scriptCode)(int scriptIndex) = nullptr;  // null: no such script
    bool (*scriptExists)(int scriptIndex) = nullptr;
    int (*scriptFindByName)(const char* name) = nullptr;  // -1: none
    CScript* (*scriptData)(int scriptIndex) = nullptr;    // null: no such script
    const char* (*scriptName)(const CScript* script) = nullptr;  // its name in the game data
    const char* (*stringTableEntry)(uint32_t index, uint32_t* length) = nullptr;
    // Object name, null when the index has no object.
    const char* (*objectName)(int objectIndex) = nullptr;
    // Parent object index; -1 when the object or its parent does not exist.
    int (*objectParent)(int objectIndex) = nullptr;
    // Walks the object's own instance list until fn returns true; false when
    // the object does not exist.
    bool (*forEachObjectInstance)(int objectIndex, bool (*fn)(CInstance*, void*), void* ctx) = nullptr;
    // The event being run (type, subtype, object; -1 each when none).
    void (*currentEvent)(int* type, int* subtype, int* object) = nullptr;
    void (*eventPerform)(CInstance* self, CInstance* other, int type, int subtype) = nullptr;
    void (*eventPerformAll)(int type, int subtype) = nullptr;
    void (*eventPerformAsObject)(CInstance* self, CInstance* other, int object, int type, int subtype) = nullptr;
    // The game header: version-2 flag, id, names, the debug byte.
    bool (*isVersion2)() = nullptr;
    int32_t (*gameId)() = nullptr;
    const char* (*gameDisplayName)() = nullptr;
    const char* (*gameProjectName)() = nullptr;
    uint32_t (*headerDebugByte)() = nullptr;
    // First and last room of the room order, -1 each when it is empty.
    void (*roomOrderEnds)(int32_t* first, int32_t* last) = nullptr;

    void ListEmpty(std::vector<std::string>& out) const;
};
VMResourcesHost& VM_ResourcesHost();

// The running room's instance lists.
struct VMWorldHost {
    // Instances a target selects (all, or an object and its children);
    // returns the full count even when it exceeds capacity.
    int (*gatherInstances)(int target, CInstance** out, int capacity) = nullptr;
    // The current room's active list (first, then m_pNext), null between rooms.
    CInstance* (*firstActiveInstance)() = nullptr;
    // The frame's pending activation and object-change lists.
    int32_t (*pendingActivationCount)() = nullptr;
    CInstance* (*pendingActivation)(int32_t i) = nullptr;
    int32_t (*pendingObjectChangeCount)() = nullptr;
    CInstance* (*pendingObjectChange)(int32_t i) = nullptr;
    // An instance's depth changed: the room reorders it.
    void (*addDepthChange)(CInstance* instance) = nullptr;
    // Runs beside the message pump every 4,096 branches, and every 64
    // script exceptions caught. A harness that bounds the work of a run
    // installs it: it may end the running code with VM_ReportError and then
    // returns true (the branch does not jump). The engine leaves it empty
    // (not listed as missing).
    bool (*longRunCheck)() = nullptr;

    void ListEmpty(std::vector<std::string>& out) const;
};
VMWorldHost& VM_WorldHost();

// The script-object runtime: try records, conversions and exceptions of the
// script-object modes. Unset conversions fall back to the plain conversions
// of reals, integers, bools and texts; an unset throw leaves no exception.
struct VMObjectRuntimeHost {
    void (*freeTryRecord)(void* record) = nullptr;
    // Converts a value to an object (0 ok, 1 failed, other: exception pending).
    int (*toObject)(KXValue* out, const KXValue* in) = nullptr;
    void (*throwTypeError)(const char* message) = nullptr;
    void (*throwReferenceError)(const char* message) = nullptr;
    KXObjectBase* (*createArgumentsObject)(KXObjectBase* function, int argc, KXValue* args) = nullptr;
    // Each returns 0 on success, 1 when the value cannot be converted, any
    // other value when a script exception is already pending.
    int (*toNumber)(const KXValue* in, double* out) = nullptr;
    int (*toPrimitive)(const KXValue* in, KXValue* out) = nullptr;
    int (*toString)(const KXValue* in, KXValue* out) = nullptr;  // out: a string value
    int (*toBoolean)(const KXValue* in, bool* out) = nullptr;
    int (*toInt32)(const KXValue* in, int32_t* out) = nullptr;
    int (*toUint32)(const KXValue* in, uint32_t* out) = nullptr;
    // 1 true, 0 false, -1 undefined (NaN); leftFirst as in ECMAScript.
    int (*relationalCompare)(const KXValue* x, const KXValue* y, bool leftFirst) = nullptr;
    bool (*abstractEquals)(const KXValue* x, const KXValue* y) = nullptr;
    bool (*strictEquals)(const KXValue* x, const KXValue* y) = nullptr;
    // Whether the object or its prototypes hold a property of that name.
    bool (*hasProperty)(KXObjectBase* object, const char* name) = nullptr;
    // Key access (object[key]) on a script object: read into out (undefined
    // when absent), write, or delete (*removed: the delete's answer). Each
    // returns 0 on success, 1 when the key has no text form, any other value
    // when a script exception is pending. Absent: key access on objects
    // cannot be resolved.
    int (*keyGet)(KXObjectBase* object, const KXValue* key, KXValue* out) = nullptr;
    int (*keyPut)(KXObjectBase* object, const KXValue* key, const KXValue* value) = nullptr;
    int (*keyDelete)(KXObjectBase* object, const KXValue* key, bool* removed) = nullptr;
    // Named property access through the object selector: an accessor
    // property's getter into out (its old content released) or its setter
    // with the value, run with the object as this; [[CanPut]]; [[Delete]]
    // without throwing (false when the property stays). Absent: accessor
    // properties read as the accessor object and take no writes, every put
    // is allowed and deletes remove configurable own properties.
    void (*callGetter)(KXObjectBase* thisObject, KXValue* out, const KXValue* accessor) = nullptr;
    void (*callSetter)(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor) = nullptr;
    bool (*canPut)(KXObjectBase* object, const char* name) = nullptr;
    bool (*deleteProperty)(KXObjectBase* object, const char* name) = nullptr;

    void ListEmpty(std::vector<std::string>& out) const;
};
VMObjectRuntimeHost& VM_ObjectRuntimeHost();

// Extension functions of the game data.
struct VMExtensionHost {
    int (*findFunction)(const char* name) = nullptr;  // -1: none
    void (*call)(int id, int argc, KXValue* args, KXValue* result) = nullptr;

    void ListEmpty(std::vector<std::string>& out) const;
};
VMExtensionHost& VM_ExtensionHost();

// The data structures' value comparison (array_equals uses the ds order).
struct VMDataStructuresHost {
    // <0, 0, >0 as for sorting; reals equal within epsilon.
    int (*compareValues)(const KXValue& a, const KXValue& b, double epsilon) = nullptr;

    void ListEmpty(std::vector<std::string>& out) const;
};
VMDataStructuresHost& VM_DataStructuresHost();

// Shared wrappers: the "none" answer when the provider is absent.
bool VM_GameIsVersion2();
CInstance* VM_FirstActiveInstance();
const char* VM_ObjectName(int objectIndex);  // null when none
