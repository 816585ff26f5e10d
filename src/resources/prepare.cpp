/*
 * Runs the loaded game's preparation steps in sequence: extensions, constants, scripts, time
 * lines, objects, rooms and sounds. Several steps are optional callbacks from the loader services,
 * and a missing one counts as success. A step whose failure is checked stops the sequence, and its
 * message goes to the error display or, without one, to the debug output.
 */
#include "resources/prepare.h"

#include "resources/loader_services.h"
#include "resources/object.h"
#include "resources/script.h"
#include "resources/timeline.h"

namespace {

bool Run(bool (*step)()) { return step ? step() : true; }

bool Fail(const char* message) {
    if (auto show = Loader_Services().showErrorMessage)
        show(message);
    else
        Loader_DebugOutput("%s\n", message);
    return false;
}

}  // namespace

bool PrepareGame() {
    const LoaderServices& s = Loader_Services();
    Loader_Trace("Extension_Prepare() \n");
    if (!Run(s.extensionPrepare)) return Fail("Failed to prepare extension packages.");
    Loader_Trace("Code_Constant_Prepare() \n");
    if (!Run(s.codeConstantPrepare)) return Fail("Failed to define the constants.");
    Loader_Trace("Script_Prepare() \n");
    if (!Script_Prepare()) return Fail("Failed to compile the scripts.");
    Loader_Trace("TimeLine_Prepare() \n");
    if (!TimeLine_Prepare()) return Fail("Failed to compile the actions in the time lines.");
    Loader_Trace("Object_Prepare() \n");
    Object_Prepare();
    Loader_Trace("Room_Prepare() \n");
    // The room step's result is ignored, so its failure does not stop the preparation.
    Run(s.roomPrepare);
    Loader_Trace("Sound_Prepare() \n");
    // Audio starts before the sounds are prepared, and the groups follow only once that has
    // succeeded.
    if (s.audioStartUp) s.audioStartUp();
    if (!Run(s.soundPrepare)) return Fail("Failed to prepare the sounds.");
    if (s.audioPrepareGroups) s.audioPrepareGroups();
    Loader_Trace("InitGraphics() \n");
    Loader_Trace("Finished PrepareGame() \n");
    return true;
}
