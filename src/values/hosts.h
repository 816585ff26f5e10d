// What values, variables and instances need of the layers above them, one
// table per provider: the interpreter (built-in registries and the error
// reporter), the script object runtime, the resources' object records, the
// world's room lists and collision tree, and physics.
//
// The program's start-up fills every table; tests fill the entries they use
// with fakes. A null entry means the provider is absent, and each caller
// then takes the path written beside the entry (no objects, no rooms, no
// built-ins and so on) — the path a run with no game loaded takes.
//
// Main thread only: tables are filled before any game code runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"
#include "values/value.h"

class CInstance;
class CScriptRef;
class CObject;
struct CInstanceList;
class KXObjectBase;

// The signatures of the interpreter's built-in functions and variables.
using ValuesBuiltinHandler = void (*)(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
using ValuesVariableGetter = bool (*)(CInstance* self, int32_t index, KXValue* result);
using ValuesVariableSetter = bool (*)(CInstance* self, int32_t index, KXValue* value);

// ---- interpreter ------------------------------------------------------------------
// Absent: no built-in function or variable exists (find gives -1, names and
// handlers are null, the count is 0) and fatal reports are written to the
// output console as "ERROR!!! :: <text>".
// clang-format off
#define DRAVIK_VALUES_INTERPRETER_HOST_ENTRIES(ENTRY)                   \
    ENTRY(builtinFunctionName, const char* (*)(int32_t id))             \
    ENTRY(builtinFunctionFind, int32_t (*)(const char* name))           \
    ENTRY(builtinFunctionHandler, ValuesBuiltinHandler (*)(int32_t id)) \
    ENTRY(builtinVariableCount, int32_t (*)())                          \
    ENTRY(builtinVariableName, const char* (*)(int32_t id))             \
    ENTRY(builtinVariableFind, int32_t (*)(const char* name))           \
    ENTRY(builtinVariableGetter, ValuesVariableGetter (*)(int32_t id))  \
    ENTRY(builtinVariableSetter, ValuesVariableSetter (*)(int32_t id))  \
    /* A fatal runtime error with this text. */                         \
    ENTRY(reportFatal, void (*)(const char* text))
// clang-format on
struct ValuesInterpreterHost {
    DRAVIK_VALUES_INTERPRETER_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ValuesInterpreterHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ValuesInterpreterHost, DRAVIK_VALUES_INTERPRETER_HOST_ENTRIES)
};
ValuesInterpreterHost& Values_InterpreterHost();

// ---- script object runtime ------------------------------------------------------
// Absent: objects convert to no number (1), have no properties, nothing is
// callable, and instances get no accessor properties.
// clang-format off
#define DRAVIK_VALUES_OBJECT_RUNTIME_HOST_ENTRIES(ENTRY)                                                                   \
    /* 0 when result holds a real; 1 when source cannot be converted. */                                                   \
    ENTRY(toNumber, int (*)(KXValue* result, const KXValue* source))                                                       \
    ENTRY(isCallable, bool (*)(const KXValue* value))                                                                      \
    /* result := the property found on the object or its prototype chain; unset when absent. */                            \
    ENTRY(getProperty, void (*)(KXObjectBase* object, KXValue* result, const char* name))                                  \
    /* Calls the function value with this; 1 when it is not callable. result may be null. */                               \
    ENTRY(callValue, int (*)(KXObjectBase* thisObject, KXValue* result, const KXValue* function, int argc, KXValue* args)) \
    ENTRY(callGetter, void (*)(KXObjectBase* thisObject, KXValue* result, const KXValue* accessor))                        \
    ENTRY(callSetter, void (*)(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor))                   \
    /* An accessor object serving a built-in variable; null when none can be made. */                                      \
    ENTRY(makeAccessor, KXObjectBase* (*)(ValuesVariableGetter getter, ValuesVariableSetter setter))                       \
    /* Whether the built-in variable of that name is global (no accessor */                                                \
    /* property on instances). */                                                                                          \
    ENTRY(builtinVariableIsGlobal, bool (*)(const char* name))                                                             \
    /* Frees a compiled pattern or study word of a regular-expression object; */                                           \
    /* absent, no object holds one. */                                                                                     \
    ENTRY(regexFree, void (*)(void* word))
// clang-format on
struct ValuesObjectRuntimeHost {
    DRAVIK_VALUES_OBJECT_RUNTIME_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ValuesObjectRuntimeHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ValuesObjectRuntimeHost, DRAVIK_VALUES_OBJECT_RUNTIME_HOST_ENTRIES)
};
ValuesObjectRuntimeHost& Values_ObjectRuntimeHost();

// ---- resources ----------------------------------------------------------------------
// Object fields read by instances.
struct ObjectInfo {
    int32_t index;
    int32_t parentIndex;
    int32_t spriteIndex;
    int32_t maskIndex;
    int32_t depth;
    bool solid;
    bool visible;
    bool persistent;
    bool usesPhysics;
};
// What the collision tests read of an instance's collision sprite: frame
// count, collision box (left, top, right, bottom in sprite pixels), origin
// and collision kind (0 axis-aligned box, 1 precise, 2 rotated rectangle).
struct SpriteCollisionInfo {
    int32_t frames;
    int32_t left, top, right, bottom;
    int32_t originX, originY;
    int32_t kind;
};
// One instance's placement of its collision sprite for the per-pixel tests:
// the frame (integer part of image_index), the instance's inclusive bounding
// box, its position in whole pixels, its scales and its angle in degrees.
struct SpritePlacement {
    int32_t sprite;
    int32_t frame;
    int32_t box[4];
    int32_t x, y;
    float xscale, yscale, angle;
};
// The shapes of spritePreciseShape; coords hold whole room pixels: a point
// (x, y), a rectangle or the rectangle bounding an ellipse (left, top, right,
// bottom), a segment (x1, y1, x2, y2).
enum SpritePreciseShapeKind : int32_t {
    PRECISE_POINT = 0,
    PRECISE_RECTANGLE = 1,
    PRECISE_ELLIPSE = 2,
    PRECISE_LINE = 3,
};
// Absent: there are no objects, sprites, paths or scripts, object names read
// "<undefined>", the game is not a version-2 game and skeletons hold nothing.
// clang-format off
#define DRAVIK_VALUES_RESOURCES_HOST_ENTRIES(ENTRY)                                                             \
    /* Object record by index (the object hash), null when none. */                                             \
    ENTRY(objectFind, CObject* (*)(int32_t objectIndex))                                                        \
    /* The object's name, "<undefined>" when the index has no object. */                                        \
    ENTRY(objectName, const char* (*)(int objectIndex))                                                         \
    ENTRY(objectAddInstance, void (*)(CObject* object, CInstance* instance))                                    \
    ENTRY(objectRemoveInstance, void (*)(CObject* object, CInstance* instance))                                 \
    /* Walks an object's own instance list in list order, calling fn(instance) */                               \
    /* until it returns true; gives true when fn stopped the walk. */                                           \
    ENTRY(objectForEachInstance, bool (*)(CObject* object, bool (*fn)(CInstance*, void*), void* ctx))           \
    ENTRY(objectGetInfo, bool (*)(const CObject* object, ObjectInfo* info))                                     \
    /* Sprite frame count; false when the sprite does not exist. */                                             \
    ENTRY(spriteFrameCount, bool (*)(int32_t spriteIndex, int32_t* frames))                                     \
    ENTRY(isVersion2, bool (*)())                                                                               \
    /* The collision data of a sprite; false when the sprite does not exist. */                                 \
    ENTRY(spriteCollisionInfo, bool (*)(int32_t spriteIndex, SpriteCollisionInfo* info))                        \
    /* Per-pixel tests of a placed sprite's mask against a shape or another */                                  \
    /* placed sprite, asked once the bounding boxes overlap; absent, the box */                                 \
    /* answer stands (true). */                                                                                 \
    ENTRY(spritePreciseShape, bool (*)(const SpritePlacement* placement, int32_t shape, const int32_t* coords)) \
    ENTRY(spritePreciseSprite, bool (*)(const SpritePlacement* a, const SpritePlacement* b))                    \
    /* Whether bounding boxes truncate toward zero (collision-tree option on */                                 \
    /* and exact-rounding option off) rather than round; absent, they round. */                                 \
    ENTRY(collisionTruncates, bool (*)())                                                                       \
    /* Path queries (false when the path does not exist). */                                                    \
    ENTRY(pathInfo, bool (*)(int32_t pathIndex, float* length))                                                 \
    ENTRY(pathPosition, bool (*)(int32_t pathIndex, float position, float* x, float* y, float* speedPercent))   \
    /* Name of the script that contains a code object, null when none. */                                       \
    ENTRY(scriptContainerName, const char* (*)(const char* codeName))                                           \
    /* Skeleton sprites: the frame count of the animation on track 0 of the */                                  \
    /* instance's skeleton state (made on first need; 0 when the skeleton */                                    \
    /* did not load); false when its sprite is no skeleton sprite. */                                           \
    ENTRY(skeletonFrameCount, bool (*)(CInstance* instance, float* frames))                                     \
    /* Frees the instance's skeleton animation state. */                                                        \
    ENTRY(skeletonFree, void (*)(CInstance* instance))                                                          \
    /* Multiplies the frame the instance's skeleton was last posed at by the */                                 \
    /* ratio (kept whole), as image_index is when the frame count changes. */                                   \
    ENTRY(skeletonScaleFrame, void (*)(CInstance* instance, float ratio))                                       \
    /* Skeleton sprites: the box of the instance's posed skeleton (false when */                                \
    /* its sprite is no skeleton sprite or the skeleton has no bounding */                                      \
    /* polygon), and the precise test of a shape (coords as */                                                  \
    /* spritePreciseShape's, unrounded) against its bounding polygons. */                                       \
    ENTRY(skeletonBox, bool (*)(CInstance* instance, int32_t* box))                                             \
    ENTRY(skeletonPreciseShape, bool (*)(CInstance* instance, int32_t shape, const float* coords))              \
    /* The precise test of a skeleton instance against another instance: its */                                 \
    /* bounding polygons against the other's skeleton when it has one, else */                                  \
    /* against the other's collision sprite as placed. */                                                       \
    ENTRY(skeletonPreciseInstance, bool (*)(CInstance* skeleton, CInstance* other))
// clang-format on
struct ValuesResourcesHost {
    DRAVIK_VALUES_RESOURCES_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ValuesResourcesHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ValuesResourcesHost, DRAVIK_VALUES_RESOURCES_HOST_ENTRIES)
};
ValuesResourcesHost& Values_ResourcesHost();

// ---- world ----------------------------------------------------------------------------
// Absent: no room runs (no active instances, no pending lists, no depth
// list), changes are not queued, and there is no collision tree to update.
// clang-format off
#define DRAVIK_VALUES_WORLD_HOST_ENTRIES(ENTRY)                                                       \
    /* The current room's active instance list (first instance, then m_pNext), null between rooms. */ \
    ENTRY(firstActiveInstance, CInstance* (*)())                                                      \
    /* The pending object-change and activation lists of the frame. */                                \
    ENTRY(pendingObjectChangeCount, int32_t (*)())                                                    \
    ENTRY(pendingObjectChange, CInstance* (*)(int32_t i))                                             \
    ENTRY(pendingActivationCount, int32_t (*)())                                                      \
    ENTRY(pendingActivation, CInstance* (*)(int32_t i))                                               \
    ENTRY(addPendingObjectChange, void (*)(CInstance* instance))                                      \
    ENTRY(addDepthChange, void (*)(CInstance* instance))                                              \
    ENTRY(markInstanceListsChanged, void (*)())                                                       \
    ENTRY(removeFromDeferredQueues, void (*)(CInstance* instance))                                    \
    ENTRY(currentDepthList, CInstanceList* (*)())                                                     \
    ENTRY(collisionMarkDirty, void (*)(CInstance* instance))                                          \
    ENTRY(collisionUnlink, void (*)(CInstance* instance))                                             \
    ENTRY(collisionQueryCounter, int64_t (*)())                                                       \
    /* Puts the instance's fresh bounding box into the collision tree; oldBox */                      \
    /* is the box it had before (left, top, right, bottom). */                                        \
    ENTRY(collisionUpdateInstance, void (*)(CInstance* instance, const int32_t* oldBox))
// clang-format on
struct ValuesWorldHost {
    DRAVIK_VALUES_WORLD_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ValuesWorldHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ValuesWorldHost, DRAVIK_VALUES_WORLD_HOST_ENTRIES)
};
ValuesWorldHost& Values_WorldHost();

// ---- physics --------------------------------------------------------------------------
// Absent: instances have no physics bodies.
// clang-format off
#define DRAVIK_VALUES_PHYSICS_HOST_ENTRIES(ENTRY)                          \
    ENTRY(destroyInstanceBody, void (*)(CInstance* instance))              \
    ENTRY(createInstanceBody, void (*)(CInstance* instance))               \
    /* The position, angle or life of an instance with a body changed   */ \
    /* outside the physics step: the next frame step visits its body    */ \
    /* even if it sleeps.                                               */ \
    ENTRY(instanceChanged, void (*)(CInstance* instance))
// clang-format on
struct ValuesPhysicsHost {
    DRAVIK_VALUES_PHYSICS_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ValuesPhysicsHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ValuesPhysicsHost, DRAVIK_VALUES_PHYSICS_HOST_ENTRIES)
};
ValuesPhysicsHost& Values_PhysicsHost();

// Every table back to empty (tests).
void Values_ClearHosts();
