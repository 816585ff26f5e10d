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
struct ValuesInterpreterHost {
    const char* (*builtinFunctionName)(int32_t id) = nullptr;
    int32_t (*builtinFunctionFind)(const char* name) = nullptr;
    ValuesBuiltinHandler (*builtinFunctionHandler)(int32_t id) = nullptr;
    int32_t (*builtinVariableCount)() = nullptr;
    const char* (*builtinVariableName)(int32_t id) = nullptr;
    int32_t (*builtinVariableFind)(const char* name) = nullptr;
    ValuesVariableGetter (*builtinVariableGetter)(int32_t id) = nullptr;
    ValuesVariableSetter (*builtinVariableSetter)(int32_t id) = nullptr;
    // A fatal runtime error with this text.
    void (*reportFatal)(const char* text) = nullptr;
    void ListEmpty(std::vector<std::string>& out) const;
};
ValuesInterpreterHost& Values_InterpreterHost();

// ---- script object runtime ------------------------------------------------------
// Absent: objects convert to no number (1), have no properties, nothing is
// callable, and instances get no accessor properties.
struct ValuesObjectRuntimeHost {
    // 0 when result holds a real; 1 when source cannot be converted.
    int (*toNumber)(KXValue* result, const KXValue* source) = nullptr;
    bool (*isCallable)(const KXValue* value) = nullptr;
    // result := the property found on the object or its prototype chain; unset when absent.
    void (*getProperty)(KXObjectBase* object, KXValue* result, const char* name) = nullptr;
    // Calls the function value with this; 1 when it is not callable. result may be null.
    int (*callValue)(KXObjectBase* thisObject, KXValue* result, const KXValue* function, int argc,
                     KXValue* args) = nullptr;
    void (*callGetter)(KXObjectBase* thisObject, KXValue* result, const KXValue* accessor) = nullptr;
    void (*callSetter)(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor) = nullptr;
    // An accessor object serving a built-in variable; null when none can be made.
    KXObjectBase* (*makeAccessor)(ValuesVariableGetter getter, ValuesVariableSetter setter) = nullptr;
    // Whether the built-in variable of that name is global (no accessor
    // property on instances).
    bool (*builtinVariableIsGlobal)(const char* name) = nullptr;
    // Frees a compiled pattern or study word of a regular-expression object;
    // absent, no object holds one.
    void (*regexFree)(void* word) = nullptr;
    void ListEmpty(std::vector<std::string>& out) const;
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
struct ValuesResourcesHost {
    // Object record by index (the object hash), null when none.
    CObject* (*objectFind)(int32_t objectIndex) = nullptr;
    // The object's name, "<undefined>" when the index has no object.
    const char* (*objectName)(int objectIndex) = nullptr;
    void (*objectAddInstance)(CObject* object, CInstance* instance) = nullptr;
    void (*objectRemoveInstance)(CObject* object, CInstance* instance) = nullptr;
    // Walks an object's own instance list in list order, calling fn(instance)
    // until it returns true; gives true when fn stopped the walk.
    bool (*objectForEachInstance)(CObject* object, bool (*fn)(CInstance*, void*), void* ctx) = nullptr;
    bool (*objectGetInfo)(const CObject* object, ObjectInfo* info) = nullptr;
    // Sprite frame count; false when the sprite does not exist.
    bool (*spriteFrameCount)(int32_t spriteIndex, int32_t* frames) = nullptr;
    bool (*isVersion2)() = nullptr;
    // The collision data of a sprite; false when the sprite does not exist.
    bool (*spriteCollisionInfo)(int32_t spriteIndex, SpriteCollisionInfo* info) = nullptr;
    // Per-pixel tests of a placed sprite's mask against a shape or another
    // placed sprite, asked once the bounding boxes overlap; absent, the box
    // answer stands (true).
    bool (*spritePreciseShape)(const SpritePlacement* placement, int32_t shape, const int32_t* coords) = nullptr;
    bool (*spritePreciseSprite)(const SpritePlacement* a, const SpritePlacement* b) = nullptr;
    // Whether bounding boxes truncate toward zero (collision-tree option on
    // and exact-rounding option off) rather than round; absent, they round.
    bool (*collisionTruncates)() = nullptr;
    // Path queries (false when the path does not exist).
    bool (*pathInfo)(int32_t pathIndex, float* length) = nullptr;
    bool (*pathPosition)(int32_t pathIndex, float position, float* x, float* y, float* speedPercent) = nullptr;
    // Name of the script that contains a code object, null when none.
    const char* (*scriptContainerName)(const char* codeName) = nullptr;
    // Frees the instance's skeleton animation state.
    void (*skeletonFree)(CInstance* instance) = nullptr;
    // Multiplies the frame the instance's skeleton was last posed at by the
    // ratio (kept whole), as image_index is when the frame count changes.
    void (*skeletonScaleFrame)(CInstance* instance, float ratio) = nullptr;
    // Skeleton sprites: the box of the instance's posed skeleton (false when
    // its sprite is no skeleton sprite or the skeleton has no bounding
    // polygon), and the precise test of a shape (coords as
    // spritePreciseShape's, unrounded) against its bounding polygons.
    bool (*skeletonBox)(CInstance* instance, int32_t* box) = nullptr;
    bool (*skeletonPreciseShape)(CInstance* instance, int32_t shape, const float* coords) = nullptr;
    // The precise test of a skeleton instance against another instance: its
    // bounding polygons against the other's skeleton when it has one, else
    // against the other's collision sprite as placed.
    bool (*skeletonPreciseInstance)(CInstance* skeleton, CInstance* other) = nullptr;
    void ListEmpty(std::vector<std::string>& out) const;
};
ValuesResourcesHost& Values_ResourcesHost();

// ---- world ----------------------------------------------------------------------------
// Absent: no room runs (no active instances, no pending lists, no depth
// list), changes are not queued, and there is no collision tree to update.
struct ValuesWorldHost {
    // The current room's active instance list (first instance, then m_pNext), null between rooms.
    CInstance* (*firstActiveInstance)() = nullptr;
    // The pending object-change and activation lists of the frame.
    int32_t (*pendingObjectChangeCount)() = nullptr;
    CInstance* (*pendingObjectChange)(int32_t i) = nullptr;
    int32_t (*pendingActivationCount)() = nullptr;
    CInstance* (*pendingActivation)(int32_t i) = nullptr;
    void (*addPendingObjectChange)(CInstance* instance) = nullptr;
    void (*addDepthChange)(CInstance* instance) = nullptr;
    void (*markInstanceListsChanged)() = nullptr;
    void (*removeFromDeferredQueues)(CInstance* instance) = nullptr;
    CInstanceList* (*currentDepthList)() = nullptr;
    void (*collisionMarkDirty)(CInstance* instance) = nullptr;
    void (*collisionUnlink)(CInstance* instance) = nullptr;
    int64_t (*collisionQueryCounter)() = nullptr;
    // Puts the instance's fresh bounding box into the collision tree; oldBox
    // is the box it had before (left, top, right, bottom).
    void (*collisionUpdateInstance)(CInstance* instance, const int32_t* oldBox) = nullptr;
    void ListEmpty(std::vector<std::string>& out) const;
};
ValuesWorldHost& Values_WorldHost();

// ---- physics --------------------------------------------------------------------------
// Absent: instances have no physics bodies.
struct ValuesPhysicsHost {
    void (*destroyInstanceBody)(CInstance* instance) = nullptr;
    void (*createInstanceBody)(CInstance* instance) = nullptr;
    void ListEmpty(std::vector<std::string>& out) const;
};
ValuesPhysicsHost& Values_PhysicsHost();

// Every table back to empty (tests).
void Values_ClearHosts();
