/*
 * Holds the 3D host table and passes formatted debugger events through it.
 */
#include "graphics/d3d/d3d_host.h"

#include <cstdarg>
#include <cstdio>

#include "graphics/graphics.h"
#include "vm/vm_hosts.h"

ThreeDHost& ThreeD_Host() {
    static ThreeDHost host;
    return host;
}

void Graphics_AddDebugEvent(int kind, const char* format, ...) {
    // Tested before any formatting, since the host entry may still be empty.
    if (!Graphics_Version2() || !ThreeD_Host().addDebugEvent) return;
    const VMResourcesHost& resources = VM_ResourcesHost();
    // When no header reader is set, events still go out; a nonzero byte stops them.
    if (resources.headerDebugByte != nullptr && resources.headerDebugByte() != 0) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ThreeD_Host().addDebugEvent(kind, text);
}
