#include "vm/vm_hosts.h"

namespace {

// Appends "Table.entry" when the entry is empty.
template <typename Fn>
void Note(std::vector<std::string>& out, const char* table, const char* entry, Fn fn) {
    if (fn == nullptr) out.push_back(std::string(table) + "." + entry);
}

}  // namespace

#define NOTE(table, entry) Note(out, #table, #entry, entry)

VMResourcesHost& VM_ResourcesHost() {
    static VMResourcesHost host;
    return host;
}

void VMResourcesHost::ListEmpty(std::vector<std::string>& out) const {
    NOTE(VMResourcesHost, scriptCode);
    NOTE(VMResourcesHost, scriptExists);
    NOTE(VMResourcesHost, scriptFindByName);
    NOTE(VMResourcesHost, scriptData);
    NOTE(VMResourcesHost, scriptName);
    NOTE(VMResourcesHost, stringTableEntry);
    NOTE(VMResourcesHost, objectName);
    NOTE(VMResourcesHost, objectParent);
    NOTE(VMResourcesHost, forEachObjectInstance);
    NOTE(VMResourcesHost, currentEvent);
    NOTE(VMResourcesHost, eventPerform);
    NOTE(VMResourcesHost, eventPerformAll);
    NOTE(VMResourcesHost, eventPerformAsObject);
    NOTE(VMResourcesHost, isVersion2);
    NOTE(VMResourcesHost, gameId);
    NOTE(VMResourcesHost, gameDisplayName);
    NOTE(VMResourcesHost, gameProjectName);
    NOTE(VMResourcesHost, headerDebugByte);
    NOTE(VMResourcesHost, roomOrderEnds);
}

VMWorldHost& VM_WorldHost() {
    static VMWorldHost host;
    return host;
}

void VMWorldHost::ListEmpty(std::vector<std::string>& out) const {
    NOTE(VMWorldHost, gatherInstances);
    NOTE(VMWorldHost, firstActiveInstance);
    NOTE(VMWorldHost, pendingActivationCount);
    NOTE(VMWorldHost, pendingActivation);
    NOTE(VMWorldHost, pendingObjectChangeCount);
    NOTE(VMWorldHost, pendingObjectChange);
    NOTE(VMWorldHost, addDepthChange);
}

VMObjectRuntimeHost& VM_ObjectRuntimeHost() {
    static VMObjectRuntimeHost host;
    return host;
}

void VMObjectRuntimeHost::ListEmpty(std::vector<std::string>& out) const {
    NOTE(VMObjectRuntimeHost, freeTryRecord);
    NOTE(VMObjectRuntimeHost, toObject);
    NOTE(VMObjectRuntimeHost, throwTypeError);
    NOTE(VMObjectRuntimeHost, throwReferenceError);
    NOTE(VMObjectRuntimeHost, createArgumentsObject);
    NOTE(VMObjectRuntimeHost, toNumber);
    NOTE(VMObjectRuntimeHost, toPrimitive);
    NOTE(VMObjectRuntimeHost, toString);
    NOTE(VMObjectRuntimeHost, toBoolean);
    NOTE(VMObjectRuntimeHost, toInt32);
    NOTE(VMObjectRuntimeHost, toUint32);
    NOTE(VMObjectRuntimeHost, relationalCompare);
    NOTE(VMObjectRuntimeHost, abstractEquals);
    NOTE(VMObjectRuntimeHost, strictEquals);
    NOTE(VMObjectRuntimeHost, hasProperty);
    NOTE(VMObjectRuntimeHost, keyGet);
    NOTE(VMObjectRuntimeHost, keyPut);
    NOTE(VMObjectRuntimeHost, keyDelete);
    NOTE(VMObjectRuntimeHost, callGetter);
    NOTE(VMObjectRuntimeHost, callSetter);
    NOTE(VMObjectRuntimeHost, canPut);
    NOTE(VMObjectRuntimeHost, deleteProperty);
}

VMExtensionHost& VM_ExtensionHost() {
    static VMExtensionHost host;
    return host;
}

void VMExtensionHost::ListEmpty(std::vector<std::string>& out) const {
    NOTE(VMExtensionHost, findFunction);
    NOTE(VMExtensionHost, call);
}

VMDataStructuresHost& VM_DataStructuresHost() {
    static VMDataStructuresHost host;
    return host;
}

void VMDataStructuresHost::ListEmpty(std::vector<std::string>& out) const { NOTE(VMDataStructuresHost, compareValues); }

#undef NOTE

bool VM_GameIsVersion2() {
    const VMResourcesHost& host = VM_ResourcesHost();
    return host.isVersion2 != nullptr && host.isVersion2();
}

CInstance* VM_FirstActiveInstance() {
    const VMWorldHost& host = VM_WorldHost();
    return host.firstActiveInstance != nullptr ? host.firstActiveInstance() : nullptr;
}

const char* VM_ObjectName(int objectIndex) {
    const VMResourcesHost& host = VM_ResourcesHost();
    return host.objectName != nullptr ? host.objectName(objectIndex) : nullptr;
}
