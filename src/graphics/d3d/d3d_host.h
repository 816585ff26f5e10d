// What the 3D family calls in the folders above graphics. App fills the
// table at start-up.
#pragma once

#include <string>
#include <vector>

struct ThreeDHost {
    // Queues an event for the debugger's event list (texture flushes and
    // surface creation, resizing and freeing).
    void (*addDebugEvent)(int kind, const char* text) = nullptr;

    // Appends "ThreeDHost.<entry>" for each empty entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
ThreeDHost& ThreeD_Host();

// Queues a debugger event of `kind` (4: surfaces and textures) for games
// with the version-2 features whose header does not turn the debugger's
// events off; nothing otherwise. The text is cut at 511 bytes.
void Graphics_AddDebugEvent(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
