// The player built-ins: a game launches another game in the same process
// once it ends, and learns how it was itself started.
#include <string>

#include "net/service_builtins.h"
#include "platform/console.h"
#include "platform/program_paths.h"
#include "platform/save_area.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

bool IsText(const KXValue& v) { return (v.kind & KIND_MASK) == VALUE_STRING; }

// The game file as a full path: the save-area copy when there is one, else
// the bundle copy, else the name as given.
std::string ResolveGameFile(const char* name) {
    std::string path;
    if (LoadSave_SaveFileExists(name))
        path = LoadSave_ResolveSavePath(name);
    else if (LoadSave_BundleFileExists(name))
        path = LoadSave_FindBundleFile(name);
    return path.empty() ? std::string(name) : path;
}

// The save area the launched game takes. The game names a folder inside its
// own save area; anything the save rules refuse (a folder elsewhere on the
// machine) is dropped, and the launched game works its save area out for
// itself, as it does for an empty name.
std::string ResolveNextSavePrefix(const char* name) {
    if (name == nullptr || *name == '\0') return "";
    std::string path = LoadSave_ResolveSavePath(name);
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

BUILTIN_FUNCTION(F_KxgPlayerRun) {
    if (argc < 1 || !IsText(args[0])) {
        Error_ReportRuntime("Illegal argument type", false);
        return;
    }
    const std::string game = ResolveGameFile(KXGS(args, 0));
    const std::string prefix = argc > 1 && IsText(args[1]) ? ResolveNextSavePrefix(KXGS(args, 1)) : "";
    if (Service_Host().requestLaunch)
        Service_Host().requestLaunch(game.c_str(), prefix.c_str(), GetSavePrePend().c_str());
    DebugConsole().Output("Launching game from kxg_player_run..\n");
}

BUILTIN_FUNCTION(F_KxgPlayerRestarted) {
    SetResultReal(result, Service_Host().relaunched && Service_Host().relaunched() ? 1 : 0);
}

BUILTIN_FUNCTION(F_KxgPlayerLaunchArgs) {
    const char* address = Service_Host().launchAddress ? Service_Host().launchAddress() : nullptr;
    SetResultString(result, address ? address : "");
}
