// Loader services for programs that read game files without the engine
// around them: nothing is printed or shown, and a code object only keeps
// its CODE entry index.
#pragma once

#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_runtime.h"
#include "resources/game_header.h"
#include "resources/game_load.h"
#include "resources/loader_services.h"
#include "resources/object.h"
#include "resources/script.h"
#include "resources/timeline.h"
#include "values/gc.h"

namespace fuzzsupport {

struct FakeCode {
    int index;
};

inline void Quiet(const char*) {}

// Resets the services and installs the quiet ones; the caller adds the
// name look-ups it needs.
inline LoaderServices& InstallQuietLoader() {
    Loader_ResetServices();
    LoaderServices& s = Loader_Services();
    s.traceOutput = Quiet;
    s.debugOutput = Quiet;
    s.output = Quiet;
    s.errorShow = [](const char*, bool) {};
    s.errorReportRuntime = [](const char*, bool) {};
    s.showErrorMessage = Quiet;
    s.codeCreate = [](int index, int) { return reinterpret_cast<CCode*>(new FakeCode{index}); };
    s.codeDestroy = [](CCode* c) { delete reinterpret_cast<FakeCode*>(c); };
    return s;
}

// Frees what a loaded game made, ready for the next file: the resources
// and, for a game with the object model, the standard objects its header
// made (in the order of the engine's shut-down), so a long run of files
// keeps the memory of one.
inline void FreeLoadedGame() {
    GC_FreeAll();
    GC_Reset();
    JS_ForgetGlobalObjects();
    JS_ResetExceptions();
    Object_FreeEventLists();
    Object_FreeAll();
    Script_FreeAll();
    TimeLine_FreeAll();
    GameData_FreeTables();
    Header_Reset();
}

}  // namespace fuzzsupport
