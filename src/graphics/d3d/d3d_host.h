// What the 3D family calls in the folders above graphics. App fills the
// table at start-up.
#pragma once

#include <string>

#include "platform/host_table.h"
#include <vector>

// clang-format off
#define DRAVIK_THREE_D_HOST_ENTRIES(ENTRY)                                   \
    /* Queues an event for the debugger's event list (texture flushes and */ \
    /* surface creation, resizing and freeing). */                           \
    ENTRY(addDebugEvent, void (*)(int kind, const char* text))
// clang-format on
struct ThreeDHost {
    DRAVIK_THREE_D_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ThreeDHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ThreeDHost, DRAVIK_THREE_D_HOST_ENTRIES)
};
ThreeDHost& ThreeD_Host();

// Queues a debugger event of `kind` (4: surfaces and textures) for games
// with the version-2 features whose header does not turn the debugger's
// events off; nothing otherwise. The text is cut at 511 bytes.
void Graphics_AddDebugEvent(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
