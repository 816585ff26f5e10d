#include "vm/vm_hosts.h"

VMResourcesHost& VM_ResourcesHost() {
    static VMResourcesHost host;
    return host;
}

VMWorldHost& VM_WorldHost() {
    static VMWorldHost host;
    return host;
}

VMObjectRuntimeHost& VM_ObjectRuntimeHost() {
    static VMObjectRuntimeHost host;
    return host;
}

VMExtensionHost& VM_ExtensionHost() {
    static VMExtensionHost host;
    return host;
}

VMDataStructuresHost& VM_DataStructuresHost() {
    static VMDataStructuresHost host;
    return host;
}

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
