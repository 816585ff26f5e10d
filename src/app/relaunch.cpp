// Starting another game in the same process, and the '@'-name fix-up of the
// game's bundle folder.
//
// A relaunch hands the next run its words directly: the file names a game
// gives are never quoted into a command-line text and parsed again, so no
// character in them can turn into an option.
#include "app/entry.h"

#include "platform/program_paths.h"
#include "platform/save_area.h"
#include "vm/errors.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

AppLaunchState g_Launch;

void PrintCommandWords(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty()) line += ' ';
        line += w.rfind('-', 0) == 0 ? w : "\"" + w + "\"";
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A folder name that a file name may create: not empty and not a step out
// of the folder it lies in.
bool IsPlainFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

AppLaunchState& Main_Launch() { return g_Launch; }

void Main_PrepareRelaunch() {
    AppLaunchState& launch = g_Launch;
    RelaunchRequestRecord& request = launch.request;
    StartupSettings& s = Startup_Settings();
    launch.relaunch = false;
    if (request.hasNextGame) {
        launch.commandWords = {"-game", request.nextGame};
        if (request.hasReturnAddress) {
            launch.commandWords.push_back("-exit");
            launch.commandWords.push_back(request.returnAddress);
            PrintCommandWords(launch.commandWords);
        }
        launch.launchedAsChild = true;
        launch.relaunch = true;
        request.hasNextGame = false;
        request.nextGame.clear();
        request.hasReturnAddress = false;
        request.returnAddress.clear();
        ProgramPaths_ReplaceSavePrePend(request.nextSavePrefix.c_str());
        LoadSave_SetParentSaveFolder(request.parentSaveFolder.c_str());
        return;
    }
    if (s.hasReturnGame) {
        Error_State().aborting = false;
        launch.commandWords = {"-game", s.returnGame};
        launch.launchedAsChild = false;
        request.parentSaveFolder.clear();
        LoadSave_SetParentSaveFolder(nullptr);
        launch.relaunch = true;
        s.hasReturnGame = false;
        s.returnGame.clear();
        ProgramPaths_ReplaceSavePrePend("");
        ProgramPaths_SetSaveFolderName("");
    }
}

bool FixAtPathFile(const std::string& folder, const std::string& name) {
    if (name.find('@') == std::string::npos) return false;
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = name.find('@', start)) != std::string::npos; start = at + 1)
        parts.push_back(name.substr(start, at - start));
    std::string leaf = name.substr(start);
    // Every piece must stay inside the bundle folder.
    for (const std::string& p : parts)
        if (!IsPlainFolderName(p)) return false;
    if (!IsPlainFolderName(leaf)) return false;
    std::error_code ec;
    fs::path target = fs::path(folder);
    for (const std::string& p : parts) {
        target /= p;
        fs::create_directory(target, ec);
        if (!fs::is_directory(target, ec)) return false;
    }
    target /= leaf;
    if (fs::exists(target, ec)) return false;
    fs::rename(fs::path(folder) / name, target, ec);
    return !ec;
}

void FixAtPathFiles(const std::string& bundleFolder) {
    if (bundleFolder.empty()) return;
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(bundleFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // Regular files only: folders, links and hidden files stay as they are.
        if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        names.push_back(std::move(name));
    }
    for (const std::string& name : names) FixAtPathFile(bundleFolder, name);
}
