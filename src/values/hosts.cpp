#include "values/hosts.h"

namespace {

ValuesInterpreterHost g_Interpreter;
ValuesObjectRuntimeHost g_ObjectRuntime;
ValuesResourcesHost g_Resources;
ValuesWorldHost g_World;
ValuesPhysicsHost g_Physics;

void Check(std::vector<std::string>& out, const char* table, bool set, const char* entry) {
    if (!set) out.push_back(std::string(table) + "." + entry);
}

}  // namespace

ValuesInterpreterHost& Values_InterpreterHost() { return g_Interpreter; }
ValuesObjectRuntimeHost& Values_ObjectRuntimeHost() { return g_ObjectRuntime; }
ValuesResourcesHost& Values_ResourcesHost() { return g_Resources; }
ValuesWorldHost& Values_WorldHost() { return g_World; }
ValuesPhysicsHost& Values_PhysicsHost() { return g_Physics; }

void Values_ClearHosts() {
    g_Interpreter = {};
    g_ObjectRuntime = {};
    g_Resources = {};
    g_World = {};
    g_Physics = {};
}

void ValuesInterpreterHost::ListEmpty(std::vector<std::string>& out) const {
    Check(out, "ValuesInterpreterHost", builtinFunctionName != nullptr, "builtinFunctionName");
    Check(out, "ValuesInterpreterHost", builtinFunctionFind != nullptr, "builtinFunctionFind");
    Check(out, "ValuesInterpreterHost", builtinFunctionHandler != nullptr, "builtinFunctionHandler");
    Check(out, "ValuesInterpreterHost", builtinVariableCount != nullptr, "builtinVariableCount");
    Check(out, "ValuesInterpreterHost", builtinVariableName != nullptr, "builtinVariableName");
    Check(out, "ValuesInterpreterHost", builtinVariableFind != nullptr, "builtinVariableFind");
    Check(out, "ValuesInterpreterHost", builtinVariableGetter != nullptr, "builtinVariableGetter");
    Check(out, "ValuesInterpreterHost", builtinVariableSetter != nullptr, "builtinVariableSetter");
    Check(out, "ValuesInterpreterHost", reportFatal != nullptr, "reportFatal");
}

void ValuesObjectRuntimeHost::ListEmpty(std::vector<std::string>& out) const {
    Check(out, "ValuesObjectRuntimeHost", toNumber != nullptr, "toNumber");
    Check(out, "ValuesObjectRuntimeHost", isCallable != nullptr, "isCallable");
    Check(out, "ValuesObjectRuntimeHost", getProperty != nullptr, "getProperty");
    Check(out, "ValuesObjectRuntimeHost", callValue != nullptr, "callValue");
    Check(out, "ValuesObjectRuntimeHost", callGetter != nullptr, "callGetter");
    Check(out, "ValuesObjectRuntimeHost", callSetter != nullptr, "callSetter");
    Check(out, "ValuesObjectRuntimeHost", makeAccessor != nullptr, "makeAccessor");
    Check(out, "ValuesObjectRuntimeHost", builtinVariableIsGlobal != nullptr, "builtinVariableIsGlobal");
    Check(out, "ValuesObjectRuntimeHost", regexFree != nullptr, "regexFree");
}

void ValuesResourcesHost::ListEmpty(std::vector<std::string>& out) const {
    Check(out, "ValuesResourcesHost", objectFind != nullptr, "objectFind");
    Check(out, "ValuesResourcesHost", objectName != nullptr, "objectName");
    Check(out, "ValuesResourcesHost", objectAddInstance != nullptr, "objectAddInstance");
    Check(out, "ValuesResourcesHost", objectRemoveInstance != nullptr, "objectRemoveInstance");
    Check(out, "ValuesResourcesHost", objectForEachInstance != nullptr, "objectForEachInstance");
    Check(out, "ValuesResourcesHost", objectGetInfo != nullptr, "objectGetInfo");
    Check(out, "ValuesResourcesHost", spriteFrameCount != nullptr, "spriteFrameCount");
    Check(out, "ValuesResourcesHost", isVersion2 != nullptr, "isVersion2");
    Check(out, "ValuesResourcesHost", pathInfo != nullptr, "pathInfo");
    Check(out, "ValuesResourcesHost", pathPosition != nullptr, "pathPosition");
    Check(out, "ValuesResourcesHost", scriptContainerName != nullptr, "scriptContainerName");
    Check(out, "ValuesResourcesHost", spriteCollisionInfo != nullptr, "spriteCollisionInfo");
    Check(out, "ValuesResourcesHost", spritePreciseShape != nullptr, "spritePreciseShape");
    Check(out, "ValuesResourcesHost", spritePreciseSprite != nullptr, "spritePreciseSprite");
    Check(out, "ValuesResourcesHost", collisionTruncates != nullptr, "collisionTruncates");
    Check(out, "ValuesResourcesHost", skeletonFree != nullptr, "skeletonFree");
    Check(out, "ValuesResourcesHost", skeletonScaleFrame != nullptr, "skeletonScaleFrame");
    Check(out, "ValuesResourcesHost", skeletonBox != nullptr, "skeletonBox");
    Check(out, "ValuesResourcesHost", skeletonPreciseShape != nullptr, "skeletonPreciseShape");
    Check(out, "ValuesResourcesHost", skeletonPreciseInstance != nullptr, "skeletonPreciseInstance");
}

void ValuesWorldHost::ListEmpty(std::vector<std::string>& out) const {
    Check(out, "ValuesWorldHost", firstActiveInstance != nullptr, "firstActiveInstance");
    Check(out, "ValuesWorldHost", pendingObjectChangeCount != nullptr, "pendingObjectChangeCount");
    Check(out, "ValuesWorldHost", pendingObjectChange != nullptr, "pendingObjectChange");
    Check(out, "ValuesWorldHost", pendingActivationCount != nullptr, "pendingActivationCount");
    Check(out, "ValuesWorldHost", pendingActivation != nullptr, "pendingActivation");
    Check(out, "ValuesWorldHost", addPendingObjectChange != nullptr, "addPendingObjectChange");
    Check(out, "ValuesWorldHost", addDepthChange != nullptr, "addDepthChange");
    Check(out, "ValuesWorldHost", markInstanceListsChanged != nullptr, "markInstanceListsChanged");
    Check(out, "ValuesWorldHost", removeFromDeferredQueues != nullptr, "removeFromDeferredQueues");
    Check(out, "ValuesWorldHost", currentDepthList != nullptr, "currentDepthList");
    Check(out, "ValuesWorldHost", collisionMarkDirty != nullptr, "collisionMarkDirty");
    Check(out, "ValuesWorldHost", collisionUnlink != nullptr, "collisionUnlink");
    Check(out, "ValuesWorldHost", collisionQueryCounter != nullptr, "collisionQueryCounter");
    Check(out, "ValuesWorldHost", collisionUpdateInstance != nullptr, "collisionUpdateInstance");
}

void ValuesPhysicsHost::ListEmpty(std::vector<std::string>& out) const {
    Check(out, "ValuesPhysicsHost", destroyInstanceBody != nullptr, "destroyInstanceBody");
    Check(out, "ValuesPhysicsHost", createInstanceBody != nullptr, "createInstanceBody");
}
