// Calls through the host tables of values/hosts.h, each taking the
// documented absent-provider path when its entry is null. Values, variables
// and instances call their neighbours only through these.
#pragma once

#include "platform/memory_manager.h"
#include "values/hosts.h"

// The table is read anew on each call, so an entry filled or cleared between two calls takes
// effect at once. Null must be handled by the caller even with a provider installed, since the
// provider's own answer is passed on unchanged.
inline const char* Host_BuiltinFunctionName(int32_t id) {
    auto entry = Values_InterpreterHost().builtinFunctionName;
    return entry ? entry(id) : nullptr;
}

inline int32_t Host_BuiltinFunctionFind(const char* name) {
    auto entry = Values_InterpreterHost().builtinFunctionFind;
    return entry ? entry(name) : -1;
}

// Hands back the handler without calling it, so the caller tests it for null before the call.
inline ValuesBuiltinHandler Host_BuiltinFunctionHandler(int32_t id) {
    auto entry = Values_InterpreterHost().builtinFunctionHandler;
    return entry ? entry(id) : nullptr;
}

// With 0 the loop over built-in variables in the CInstance constructor makes no pass, and no
// accessor property is added.
inline int32_t Host_BuiltinVariableCount() {
    auto entry = Values_InterpreterHost().builtinVariableCount;
    return entry ? entry() : 0;
}

inline const char* Host_BuiltinVariableName(int32_t id) {
    auto entry = Values_InterpreterHost().builtinVariableName;
    return entry ? entry(id) : nullptr;
}

// The miss value is -1 because 0 is a usable id: the CInstance constructor walks variable ids from
// 0 up to the count.
inline int32_t Host_BuiltinVariableFind(const char* name) {
    auto entry = Values_InterpreterHost().builtinVariableFind;
    return entry ? entry(name) : -1;
}

// The CInstance constructor feeds this result and that of Host_BuiltinVariableSetter straight into
// Host_MakeAccessor, null included.
inline ValuesVariableGetter Host_BuiltinVariableGetter(int32_t id) {
    auto entry = Values_InterpreterHost().builtinVariableGetter;
    return entry ? entry(id) : nullptr;
}

inline ValuesVariableSetter Host_BuiltinVariableSetter(int32_t id) {
    auto entry = Values_InterpreterHost().builtinVariableSetter;
    return entry ? entry(id) : nullptr;
}

// Follows the 0 for success convention, the reverse of the bool calls in this header. On the
// absent path nothing is written to result, so it may be read only after a 0.
inline int Host_ToNumber(KXValue* result, const KXValue* source) {
    auto entry = Values_ObjectRuntimeHost().toNumber;
    return entry ? entry(result, source) : 1;
}

inline bool Host_IsCallable(const KXValue* value) {
    auto entry = Values_ObjectRuntimeHost().isCallable;
    return entry ? entry(value) : false;
}

// Returning the void call ends the function there, so the fallback below runs only without a
// provider. The fallback frees what result held before overwriting it, which means result must
// already be an initialised value on entry.
inline void Host_GetProperty(KXObjectBase* object, KXValue* result, const char* name) {
    if (auto entry = Values_ObjectRuntimeHost().getProperty) return entry(object, result, name);
    KXValue_Free(result);
    KXValue_SetUnset(result);
}

// The absent path reports not callable and leaves result as it was; it is not reset as in
// Host_GetProperty.
inline int Host_CallValue(KXObjectBase* thisObject, KXValue* result, const KXValue* function, int argc, KXValue* args) {
    auto entry = Values_ObjectRuntimeHost().callValue;
    return entry ? entry(thisObject, result, function, argc, args) : 1;
}

// The fallback stores undefined where Host_GetProperty stores unset, so a getter that gave nothing
// stays distinct from a property that was not found. Here too result must be initialised, because
// it is freed first.
inline void Host_CallGetter(KXObjectBase* thisObject, KXValue* result, const KXValue* accessor) {
    if (auto entry = Values_ObjectRuntimeHost().callGetter) return entry(thisObject, result, accessor);
    KXValue_Free(result);
    KXValue_SetUndefined(result);
}

// Without a provider the assignment is dropped and the caller gets no sign of it.
inline void Host_CallSetter(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor) {
    if (auto entry = Values_ObjectRuntimeHost().callSetter) entry(thisObject, value, accessor);
}

inline KXObjectBase* Host_MakeAccessor(ValuesVariableGetter getter, ValuesVariableSetter setter) {
    auto entry = Values_ObjectRuntimeHost().makeAccessor;
    return entry ? entry(getter, setter) : nullptr;
}

inline bool Host_BuiltinVariableIsGlobal(const char* name) {
    auto entry = Values_ObjectRuntimeHost().builtinVariableIsGlobal;
    return entry ? entry(name) : false;
}

// A null here makes CInstance::SetObjectIndex return early, leaving the instance bound to no
// object.
inline CObject* Host_ObjectFind(int32_t objectIndex) {
    auto entry = Values_ResourcesHost().objectFind;
    return entry ? entry(objectIndex) : nullptr;
}

// The fallback is a string literal, so it stays valid for the whole run and must not be freed.
inline const char* Host_ObjectName(int objectIndex) {
    auto entry = Values_ResourcesHost().objectName;
    return entry ? entry(objectIndex) : "<undefined>";
}

inline void Host_ObjectAddInstance(CObject* object, CInstance* instance) {
    if (auto entry = Values_ResourcesHost().objectAddInstance) entry(object, instance);
}

inline void Host_ObjectRemoveInstance(CObject* object, CInstance* instance) {
    if (auto entry = Values_ResourcesHost().objectRemoveInstance) entry(object, instance);
}

// False covers both a walk that reached the end of the list and a missing provider; true means
// that fn stopped the walk, so ctx holds whatever fn left there.
inline bool Host_ObjectForEachInstance(CObject* object, bool (*fn)(CInstance*, void*), void* ctx) {
    auto entry = Values_ResourcesHost().objectForEachInstance;
    return entry ? entry(object, fn, ctx) : false;
}

// On the absent path info is not written. CInstance::SetObjectIndex and ChangeObject pass an
// uninitialised ObjectInfo, so they must test the result before reading a field.
inline bool Host_ObjectGetInfo(const CObject* object, ObjectInfo* info) {
    auto entry = Values_ResourcesHost().objectGetInfo;
    return entry ? entry(object, info) : false;
}

// On the absent path frames keeps its old value; CInstance::SetSpriteIndex sets it to 0 itself on
// a false answer.
inline bool Host_SpriteFrameCount(int32_t spriteIndex, int32_t* frames) {
    auto entry = Values_ResourcesHost().spriteFrameCount;
    return entry ? entry(spriteIndex, frames) : false;
}

inline bool Host_SpriteCollisionInfo(int32_t spriteIndex, SpriteCollisionInfo* info) {
    auto entry = Values_ResourcesHost().spriteCollisionInfo;
    return entry ? entry(spriteIndex, info) : false;
}

// The fallback is true, unlike that of the lookups above, so this may be asked only after the
// bounding boxes were found to overlap. Asked earlier, it would report a hit for shapes far apart.
inline bool Host_SpritePreciseShape(const SpritePlacement* placement, int32_t shape, const int32_t* coords) {
    auto entry = Values_ResourcesHost().spritePreciseShape;
    return entry ? entry(placement, shape, coords) : true;
}

inline bool Host_SpritePreciseSprite(const SpritePlacement* a, const SpritePlacement* b) {
    auto entry = Values_ResourcesHost().spritePreciseSprite;
    return entry ? entry(a, b) : true;
}

inline bool Host_CollisionTruncates() {
    auto entry = Values_ResourcesHost().collisionTruncates;
    return entry ? entry() : false;
}

// Goes through the world table although its neighbours use the resources table, so a test that
// fakes it has to fill Values_WorldHost.
inline void Host_CollisionUpdateInstance(CInstance* instance, const int32_t* oldBox) {
    if (auto entry = Values_WorldHost().collisionUpdateInstance) entry(instance, oldBox);
}

// False selects the older depth rule in CInstance::ChangeObject, where the instance takes the new
// object's depth and a depth change is queued.
inline bool Host_IsVersion2() {
    auto entry = Values_ResourcesHost().isVersion2;
    return entry ? entry() : false;
}

inline bool Host_PathInfo(int32_t pathIndex, float* length) {
    auto entry = Values_ResourcesHost().pathInfo;
    return entry ? entry(pathIndex, length) : false;
}

// Without a provider x, y and speedPercent stay untouched. CInstance::AdvancePath therefore
// presets its percentage to 100 before asking.
inline bool Host_PathPosition(int32_t pathIndex, float position, float* x, float* y, float* speedPercent) {
    auto entry = Values_ResourcesHost().pathPosition;
    return entry ? entry(pathIndex, position, x, y, speedPercent) : false;
}

inline const char* Host_ScriptContainerName(const char* codeName) {
    auto entry = Values_ResourcesHost().scriptContainerName;
    return entry ? entry(codeName) : nullptr;
}

// The && keeps a null entry from being called; box is then left as it was.
inline bool Host_SkeletonBox(CInstance* instance, int32_t* box) {
    auto entry = Values_ResourcesHost().skeletonBox;
    return entry && entry(instance, box);
}
// False (hit untouched) when no provider is installed; the caller checks that
// the instance holds skeleton state.
inline bool Host_SkeletonPreciseShape(CInstance* instance, int32_t shape, const float* coords, bool* hit) {
    auto entry = Values_ResourcesHost().skeletonPreciseShape;
    if (!entry) return false;
    *hit = entry(instance, shape, coords);
    return true;
}
// Without a provider the boxes' answer stands (true).
inline bool Host_SkeletonPreciseInstance(CInstance* skeleton, CInstance* other) {
    auto entry = Values_ResourcesHost().skeletonPreciseInstance;
    return entry ? entry(skeleton, other) : true;
}
inline bool Host_SkeletonFrameCount(CInstance* instance, float* frames) {
    auto entry = Values_ResourcesHost().skeletonFrameCount;
    return entry ? entry(instance, frames) : false;
}
inline void Host_SkeletonScaleFrame(CInstance* instance, float ratio) {
    if (auto entry = Values_ResourcesHost().skeletonScaleFrame) entry(instance, ratio);
}
// Takes the instance by pointer and cannot clear its field: the caller sets m_pSkeleton to null
// afterwards, as CInstance::LeaveTheGame does.
inline void Host_SkeletonFree(CInstance* instance) {
    if (auto entry = Values_ResourcesHost().skeletonFree) entry(instance);
}

inline CInstance* Host_FirstActiveInstance() {
    auto entry = Values_WorldHost().firstActiveInstance;
    return entry ? entry() : nullptr;
}

inline int32_t Host_PendingObjectChangeCount() {
    auto entry = Values_WorldHost().pendingObjectChangeCount;
    return entry ? entry() : 0;
}

// The index is passed on unchecked, so i has to lie from 0 to Host_PendingObjectChangeCount() - 1.
// Without a provider that count is 0 and an index loop never gets here.
inline CInstance* Host_PendingObjectChange(int32_t i) {
    auto entry = Values_WorldHost().pendingObjectChange;
    return entry ? entry(i) : nullptr;
}

inline int32_t Host_PendingActivationCount() {
    auto entry = Values_WorldHost().pendingActivationCount;
    return entry ? entry() : 0;
}

inline CInstance* Host_PendingActivation(int32_t i) {
    auto entry = Values_WorldHost().pendingActivation;
    return entry ? entry(i) : nullptr;
}

inline void Host_AddPendingObjectChange(CInstance* instance) {
    if (auto entry = Values_WorldHost().addPendingObjectChange) entry(instance);
}

inline void Host_AddDepthChange(CInstance* instance) {
    if (auto entry = Values_WorldHost().addDepthChange) entry(instance);
}

inline void Host_MarkInstanceListsChanged() {
    if (auto entry = Values_WorldHost().markInstanceListsChanged) entry();
}

inline void Host_RemoveFromDeferredQueues(CInstance* instance) {
    if (auto entry = Values_WorldHost().removeFromDeferredQueues) entry(instance);
}

// Null is a normal answer between rooms, and CInstance::RelinkToObject then skips the depth
// relink.
inline CInstanceList* Host_CurrentDepthList() {
    auto entry = Values_WorldHost().currentDepthList;
    return entry ? entry() : nullptr;
}

inline void Host_CollisionMarkDirty(CInstance* instance) {
    if (auto entry = Values_WorldHost().collisionMarkDirty) entry(instance);
}

inline void Host_CollisionUnlink(CInstance* instance) {
    if (auto entry = Values_WorldHost().collisionUnlink) entry(instance);
}

inline int64_t Host_CollisionQueryCounter() {
    auto entry = Values_WorldHost().collisionQueryCounter;
    return entry ? entry() : 0;
}

// Leaves m_pPhysicsObject for the caller to clear; both callers in CInstance set it to null right
// after.
inline void Host_DestroyInstanceBody(CInstance* instance) {
    if (auto entry = Values_PhysicsHost().destroyInstanceBody) entry(instance);
}

inline void Host_CreateInstanceBody(CInstance* instance) {
    if (auto entry = Values_PhysicsHost().createInstanceBody) entry(instance);
}

inline void Host_InstanceBodyChanged(CInstance* instance) {
    if (auto entry = Values_PhysicsHost().instanceChanged) entry(instance);
}
