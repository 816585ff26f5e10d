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

uint8_t g_RelaunchFlag = 0;

namespace {

RelaunchRequestRecord g_Request;
std::vector<std::string> g_CommandWords;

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

RelaunchRequestRecord& RelaunchRequest() { return g_Request; }
std::vector<std::string>& Main_CommandWords() { return g_CommandWords; }

void Main_PrepareRelaunch() {
    StartupSettings& s = Startup_Settings();
    if (g_Request.hasNextGame) {
        g_CommandWords = {"-game", g_Request.nextGame};
        if (g_Request.hasReturnAddress) {
            g_CommandWords.push_back("-exit");
            g_CommandWords.push_back(g_Request.returnAddress);
            PrintCommandWords(g_CommandWords);
        }
        g_LaunchedAsChild = 1;
        g_RelaunchFlag = 1;
        g_Request.hasNextGame = false;
        g_Request.nextGame.clear();
        g_Request.hasReturnAddress = false;
        g_Request.returnAddress.clear();
        ProgramPaths_ReplaceSavePrePend(g_Request.nextSavePrefix.c_str());
        LoadSave_SetParentSaveFolder(g_Request.parentSaveFolder.c_str());
        return;
    }
    if (s.hasReturnGame) {
        Error_State().aborting = false;
        g_CommandWords = {"-game", s.returnGame};
        g_LaunchedAsChild = 0;
        g_Request.parentSaveFolder.clear();
        LoadSave_SetParentSaveFolder(nullptr);
        g_RelaunchFlag = 1;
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
