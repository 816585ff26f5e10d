// What the interpreter and its built-ins ask of the folders above it, one
// table per provider. App fills the tables at start-up (tests install fakes
// the same way). An empty entry means the provider does not offer the
// service: each caller below takes its stated "none" path. The VM_* helpers
// wrap the entries that many call sites share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"
#include "values/value.h"

class CCode;
class CInstance;
class CScript;
class KXObjectBase;

// The event type of the "other" events (no lives, no health, user events).
inline constexpr int kEventOther = 7;

// Game data: scripts, the string table, objects, the event dispatcher, the
// game header and the room order.
// clang-format off
#define DRAVIK_VM_RESOURCES_HOST_ENTRIES(ENTRY)                                                                 \
    ENTRY(scriptCode, CCode* (*)(int scriptIndex)) /* null: no such script */                                   \
    ENTRY(scriptExists, bool (*)(int scriptIndex))                                                              \
    ENTRY(scriptFindByName, int (*)(const char* name)) /* -1: none */                                           \
    ENTRY(scriptData, CScript* (*)(int scriptIndex)) /* null: no such script */                                 \
    ENTRY(scriptName, const char* (*)(const CScript* script)) /* its name in the game data */                   \
    ENTRY(stringTableEntry, const char* (*)(uint32_t index, uint32_t* length))                                  \
    /* Object name, null when the index has no object. */                                                       \
    ENTRY(objectName, const char* (*)(int objectIndex))                                                         \
    /* Parent object index; -1 when the object or its parent does not exist. */                                 \
    ENTRY(objectParent, int (*)(int objectIndex))                                                               \
    /* Walks the object's own instance list until fn returns true; false when */                                \
    /* the object does not exist. */                                                                            \
    ENTRY(forEachObjectInstance, bool (*)(int objectIndex, bool (*fn)(CInstance*, void*), void* ctx))           \
    /* The event being run (type, subtype, object; -1 each when none). */                                       \
    ENTRY(currentEvent, void (*)(int* type, int* subtype, int* object))                                         \
    ENTRY(eventPerform, void (*)(CInstance* self, CInstance* other, int type, int subtype))                     \
    ENTRY(eventPerformAll, void (*)(int type, int subtype))                                                     \
    ENTRY(eventPerformAsObject, void (*)(CInstance* self, CInstance* other, int object, int type, int subtype)) \
    /* The game header: version-2 flag, id, names, the debug byte. */                                           \
    ENTRY(isVersion2, bool (*)())                                                                               \
    ENTRY(gameId, int32_t (*)())                                                                                \
    ENTRY(gameDisplayName, const char* (*)())                                                                   \
    ENTRY(gameProjectName, const char* (*)())                                                                   \
    ENTRY(headerDebugByte, uint32_t (*)())                                                                      \
    /* First and last room of the room order, -1 each when it is empty. */                                      \
    ENTRY(roomOrderEnds, void (*)(int32_t* first, int32_t* last))
// clang-format on
struct VMResourcesHost {
    DRAVIK_VM_RESOURCES_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "VMResourcesHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(VMResourcesHost, DRAVIK_VM_RESOURCES_HOST_ENTRIES)
};
VMResourcesHost& VM_ResourcesHost();

// The running room's instance lists.
// clang-format off
#define DRAVIK_VM_WORLD_HOST_ENTRIES(ENTRY)                                         \
    /* Instances a target selects (all, or an object and its children); */          \
    /* returns the full count even when it exceeds capacity. */                     \
    ENTRY(gatherInstances, int (*)(int target, CInstance** out, int capacity))      \
    /* The current room's active list (first, then m_pNext), null between rooms. */ \
    ENTRY(firstActiveInstance, CInstance* (*)())                                    \
    /* The frame's pending activation and object-change lists. */                   \
    ENTRY(pendingActivationCount, int32_t (*)())                                    \
    ENTRY(pendingActivation, CInstance* (*)(int32_t i))                             \
    ENTRY(pendingObjectChangeCount, int32_t (*)())                                  \
    ENTRY(pendingObjectChange, CInstance* (*)(int32_t i))                           \
    /* An instance's depth changed: the room reorders it. */                        \
    ENTRY(addDepthChange, void (*)(CInstance* instance))
// clang-format on
struct VMWorldHost {
    DRAVIK_VM_WORLD_HOST_ENTRIES(DRAVIK_HOST_ENTRY)
    // Runs beside the message pump every 4,096 branches, and every 64
    // script exceptions caught. A harness that bounds the work of a run
    // installs it: it may end the running code with VM_ReportError and then
    // returns true (the branch does not jump). The engine leaves it empty
    // (not listed as missing).
    bool (*longRunCheck)() = nullptr;

    // Appends "VMWorldHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(VMWorldHost, DRAVIK_VM_WORLD_HOST_ENTRIES)
};
VMWorldHost& VM_WorldHost();

// The script-object runtime: try records, conversions and exceptions of the
// script-object modes. Unset conversions fall back to the plain conversions
// of reals, integers, bools and texts; an unset throw leaves no exception.
// clang-format off
#define DRAVIK_VM_OBJECT_RUNTIME_HOST_ENTRIES(ENTRY)                                                     \
    ENTRY(freeTryRecord, void (*)(void* record))                                                         \
    /* Converts a value to an object (0 ok, 1 failed, other: exception pending). */                      \
    ENTRY(toObject, int (*)(KXValue* out, const KXValue* in))                                            \
    ENTRY(throwTypeError, void (*)(const char* message))                                                 \
    ENTRY(throwReferenceError, void (*)(const char* message))                                            \
    ENTRY(createArgumentsObject, KXObjectBase* (*)(KXObjectBase* function, int argc, KXValue* args))     \
    /* new of a script function, which the run loop opens as a frame of its */                           \
    /* own: the built-in compiled code calls for new, the construct hook of */                           \
    /* script functions, and the object that hook makes before it runs the */                            \
    /* function (its prototype the function's). Absent: new is the handler's. */                         \
    ENTRY(newOperator, void (*)(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args)) \
    ENTRY(scriptConstruct, void (*)(KXValue* result, KXObjectBase* function, int argc, KXValue* args))   \
    ENTRY(constructedObject, KXObjectBase* (*)(KXObjectBase* function))                                  \
    /* The built-in compiled code calls for an object literal, and the */                                \
    /* object it makes of no properties, which the run loop makes itself. */                             \
    ENTRY(newObject, void (*)(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args)) \
    ENTRY(plainObject, KXObjectBase* (*)())                                                              \
    /* Each returns 0 on success, 1 when the value cannot be converted, any */                           \
    /* other value when a script exception is already pending. */                                        \
    ENTRY(toNumber, int (*)(const KXValue* in, double* out))                                             \
    ENTRY(toPrimitive, int (*)(const KXValue* in, KXValue* out))                                         \
    ENTRY(toString, int (*)(const KXValue* in, KXValue* out)) /* out: a string value */                  \
    ENTRY(toBoolean, int (*)(const KXValue* in, bool* out))                                              \
    ENTRY(toInt32, int (*)(const KXValue* in, int32_t* out))                                             \
    ENTRY(toUint32, int (*)(const KXValue* in, uint32_t* out))                                           \
    /* 1 true, 0 false, -1 undefined (NaN); leftFirst as in ECMAScript. */                               \
    ENTRY(relationalCompare, int (*)(const KXValue* x, const KXValue* y, bool leftFirst))                \
    ENTRY(abstractEquals, bool (*)(const KXValue* x, const KXValue* y))                                  \
    ENTRY(strictEquals, bool (*)(const KXValue* x, const KXValue* y))                                    \
    /* Whether the object or its prototypes hold a property of that name. */                             \
    ENTRY(hasProperty, bool (*)(KXObjectBase* object, const char* name))                                 \
    /* Key access (object[key]) on a script object: read into out (undefined */                          \
    /* when absent), write, or delete (*removed: the delete's answer). Each */                           \
    /* returns 0 on success, 1 when the key has no text form, any other value */                         \
    /* when a script exception is pending. Absent: key access on objects */                              \
    /* cannot be resolved. */                                                                            \
    ENTRY(keyGet, int (*)(KXObjectBase* object, const KXValue* key, KXValue* out))                       \
    ENTRY(keyPut, int (*)(KXObjectBase* object, const KXValue* key, const KXValue* value))               \
    ENTRY(keyDelete, int (*)(KXObjectBase* object, const KXValue* key, bool* removed))                   \
    /* A property of a text (by slot and name) read without converting the */                            \
    /* text to an object: true with out written, or false (nothing written) */                           \
    /* when the text must be converted for the read. */                                                  \
    ENTRY(textProperty, bool (*)(const KXValue* text, int32_t slot, const char* name, KXValue* out))     \
    /* Whether the native function may be called with the text as this */                                \
    /* (VM_TakeTextThis) rather than the object the text converts to. */                                  \
    ENTRY(textThis, bool (*)(const KXValue* text, KXObjectBase* function))                               \
    /* A text's "length" (its UTF-16 units) into out, as the String object */                           \
    /* the text converts to would give it, without making that object. */                                 \
    ENTRY(textLength, void (*)(const KXValue* text, KXValue* out))                                       \
    /* Named property access through the object selector: an accessor */                                 \
    /* property's getter into out (its old content released) or its setter */                            \
    /* with the value, run with the object as this; [[CanPut]]; [[Delete]] */                            \
    /* without throwing (false when the property stays). Absent: accessor */                             \
    /* properties read as the accessor object and take no writes, every put */                           \
    /* is allowed and deletes remove configurable own properties. */                                     \
    ENTRY(callGetter, void (*)(KXObjectBase* thisObject, KXValue* out, const KXValue* accessor))         \
    ENTRY(callSetter, void (*)(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor)) \
    ENTRY(canPut, bool (*)(KXObjectBase* object, const char* name))                                      \
    ENTRY(deleteProperty, bool (*)(KXObjectBase* object, const char* name))
// clang-format on
struct VMObjectRuntimeHost {
    DRAVIK_VM_OBJECT_RUNTIME_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "VMObjectRuntimeHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(VMObjectRuntimeHost, DRAVIK_VM_OBJECT_RUNTIME_HOST_ENTRIES)
};
VMObjectRuntimeHost& VM_ObjectRuntimeHost();

// Extension functions of the game data.
// clang-format off
#define DRAVIK_VM_EXTENSION_HOST_ENTRIES(ENTRY)                             \
    ENTRY(findFunction, int (*)(const char* name)) /* -1: none */           \
    ENTRY(call, void (*)(int id, int argc, KXValue* args, KXValue* result))
// clang-format on
struct VMExtensionHost {
    DRAVIK_VM_EXTENSION_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "VMExtensionHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(VMExtensionHost, DRAVIK_VM_EXTENSION_HOST_ENTRIES)
};
VMExtensionHost& VM_ExtensionHost();

// The data structures' value comparison (array_equals uses the ds order).
// clang-format off
#define DRAVIK_VM_DATA_STRUCTURES_HOST_ENTRIES(ENTRY)                                 \
    /* <0, 0, >0 as for sorting; reals equal within epsilon. */                       \
    ENTRY(compareValues, int (*)(const KXValue& a, const KXValue& b, double epsilon))
// clang-format on
struct VMDataStructuresHost {
    DRAVIK_VM_DATA_STRUCTURES_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "VMDataStructuresHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(VMDataStructuresHost, DRAVIK_VM_DATA_STRUCTURES_HOST_ENTRIES)
};
VMDataStructuresHost& VM_DataStructuresHost();

// Shared wrappers: the "none" answer when the provider is absent.
bool VM_GameIsVersion2();
CInstance* VM_FirstActiveInstance();
const char* VM_ObjectName(int objectIndex);  // null when none
