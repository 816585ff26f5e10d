#include "vm/vm_hosts.h"

namespace {

// Each table made on first use, so that a filler at start-up never meets
// one that is not there yet.
template <class Host>
Host& TheHost() {
    static Host host;
    return host;
}

}  // namespace

VMResourcesHost& VM_ResourcesHost() { return TheHost<VMResourcesHost>(); }
VMWorldHost& VM_WorldHost() { return TheHost<VMWorldHost>(); }
VMObjectRuntimeHost& VM_ObjectRuntimeHost() { return TheHost<VMObjectRuntimeHost>(); }
VMExtensionHost& VM_ExtensionHost() { return TheHost<VMExtensionHost>(); }
VMDataStructuresHost& VM_DataStructuresHost() { return TheHost<VMDataStructuresHost>(); }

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
