/*
 * Gives the error reporter lambdas that look up names and options when an error is being reported,
 * and passes two start-up choices down to the interpreter. The lambdas capture nothing and use the
 * program's shared state, so a change made after installation is seen at the next call.
 */
#include "app/wiring_interpreter.h"

#include "app/entry.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/options.h"
#include "resources/timeline.h"
#include "vm/builtins/misc_functions.h"
#include "vm/code.h"
#include "vm/errors.h"
#include "world/run.h"

void Wiring_InstallInterpreterHosts() {
    ErrorHooks& e = Error_Hooks();
    e.objectName = [](int index) { return Object_GetName(index); };
    e.eventName = [](int type, int subtype) { return Event_GetName(type, subtype); };
    e.timeLineName = [](int index) { return TimeLine_GetName(index); };
    e.abortOnEveryError = [] { return Options().abortOnEveryError; };
    e.setNextRoom = [](int code) { New_Room = code; };
    e.setExitCode = [](int code) { g_ExitCode = code; };

    // Evaluated once, here, unlike the sandbox query below, so the start-up settings must already
    // hold their final runCode value.
    Code_SetOldExec(!Startup_Settings().runCode);
    // The header's flag counts once the header is read; the built-in
    // families and constants are chosen after that.
    Builtins_SetSandboxQuery([] {
        return Startup_Settings().sandboxMode || Main_Launch().launchedAsChild || Header().externalFunctionsOff;
    });
}
