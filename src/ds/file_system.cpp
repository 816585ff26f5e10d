// Files and folders of the save area and the bundle, file names, programs,
// command-line words and environment variables.
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ds/ds_helpers.h"
#include "ds/file_builtins.h"
#include "ds/file_state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/program_paths.h"
#include "platform/save_area.h"
#include "vm/errors.h"

namespace {

constexpr int kFaReadOnly = 1;
constexpr int kFaHidden = 2;
constexpr int kFaDirectory = 16;
constexpr int kFaArchive = 32;
// 55 is 1 + 2 + 4 + 16 + 32. Attributes() never sets the 4, so a search filter of 4 alone matches
// no file.
constexpr int kAttributeMask = 55;

FileFindState& Find() { return File_Run().find; }

// The save-area path when the save area has the name, else the bundle path
// when the bundle has it, else empty.
std::string ExistingPath(const char* name) {
    // A file in the save area hides one of the same name in the bundle.
    if (LoadSave_SaveFileExists(name)) return LoadSave_ResolveSavePath(name);
    if (LoadSave_BundleFileExists(name)) return LoadSave_FindBundleFile(name);
    return {};
}

// Builds the attribute bits from the file's mode, its write access and its name: a writable ".cfg"
// gives 32 + 2 = 34, a folder that cannot be written gives 16 + 1 = 17. lstat does not follow
// links, so a link to a folder counts as a file. A path that does not exist gives 0.
int Attributes(const std::string& path, const std::string& leaf) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    int a = 0;
    if (S_ISDIR(st.st_mode))
        a |= kFaDirectory;
    else
        a |= kFaArchive;
    if (::access(path.c_str(), W_OK) != 0) a |= kFaReadOnly;
    if (!leaf.empty() && leaf[0] == '.') a |= kFaHidden;
    return a & kAttributeMask;
}

void ListInto(const std::string& maskPath, int filter, std::vector<std::string>& names) {
    if (maskPath.empty()) return;
    const size_t slash = maskPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : maskPath.substr(0, slash);
    const std::string pattern = slash == std::string::npos ? maskPath : maskPath.substr(slash + 1);
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code takes the place of exceptions: a missing folder adds no names, and an error
    // on the way ends the listing with what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        // FNM_PERIOD makes a leading dot match only a dot in the pattern, so "*" passes over
        // ".cfg" and ".*" finds it.
        if (Path_IsDotEntry(leaf) || fnmatch(pattern.c_str(), leaf.c_str(), FNM_PERIOD) != 0) continue;
        const int attrs = Attributes(it->path().string(), leaf);
        const bool folderEntry = (attrs & kFaDirectory) != 0;
        // Folders are kept only when the filter has the 16. Files are kept when the filter has no
        // other bit, or shares one with them. For a writable file with attributes 32, filters 0,
        // 16 and 32 keep it and filter 1 drops it.
        const bool keep = folderEntry ? (filter & kFaDirectory) != 0
                                      : ((filter & ~kFaDirectory) == 0 || (filter & attrs & kAttributeMask) != 0);
        // The second listing of a search adds to the first, so a name present in both the save
        // area and the bundle is given once.
        if (keep && std::find(names.begin(), names.end(), leaf) == names.end()) names.push_back(leaf);
    }
}

// A name with a folder part is answered from its text alone. One without is looked up, and the
// folder of the file found is given, or "" when there is none. A null name is reported and clears
// ok, which tells the callers to leave the result alone.
std::string FolderOf(const char* name, const char* nullMessage, bool* ok) {
    *ok = name != nullptr;
    if (name == nullptr) {
        Error_ReportRuntime(nullMessage, true);
        return {};
    }
    std::string dir = Filename_Dir(name);
    if (dir.empty()) {
        const std::string path = File_NameAcceptable(name) ? ExistingPath(name) : std::string();
        if (path.empty()) return {};
        dir = Filename_Dir(path);
    }
    // Cuts one trailing separator but keeps a lone "/", which would otherwise become empty.
    if (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

}  // namespace

bool File_NameAcceptable(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    size_t n = 0;
    // The bytes are compared as unsigned, so those from 0x80 up, as in UTF-8 names, pass. As
    // signed characters they could be negative and fall below 0x20.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p, ++n)
        if (*p < 0x20 || *p == 0x7F) return false;
    return n <= kResolvedPathMax;
}

const char* File_NameArg(const KXValue* args, int i) {
    const char* name = KXGS(args, i);
    return File_NameAcceptable(name) ? name : nullptr;
}

FileFamilyHost& File_Host() {
    // Built on the first call, so it can be filled in from any start-up code whatever the order.
    static FileFamilyHost host;
    return host;
}

BUILTIN_FUNCTION(F_FileExists) {
    const char* name = File_NameArg(args, 0);
    SetResultReal(result, name && (LoadSave_BundleFileExists(name) || LoadSave_SaveFileExists(name)) ? 1 : 0);
}

// Only the save area is touched: a name found just in the bundle gives 0.
BUILTIN_FUNCTION(F_FileDelete) {
    const char* name = File_NameArg(args, 0);
    SetResultReal(result, name && LoadSave_SaveFileExists(name) && LoadSave_DeleteFile(name) ? 1 : 0);
}

// Both names are resolved in the save area, so a bundle file cannot be renamed. The result is set
// only on success. An existing file at the new name is replaced, as rename does on POSIX systems.
BUILTIN_FUNCTION(F_FileRename) {
    const char* from = File_NameArg(args, 0);
    const char* to = File_NameArg(args, 1);
    if (!from || !to || !LoadSave_SaveFileExists(from)) return;
    const std::string a = LoadSave_ResolveSavePath(from);
    const std::string b = LoadSave_ResolveSavePath(to);
    if (!a.empty() && !b.empty() && std::rename(a.c_str(), b.c_str()) == 0) SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_FileCopy) {
    SetResultReal(result, -1);
    const char* from = File_NameArg(args, 0);
    const char* to = File_NameArg(args, 1);
    if (!from || !to) return;
    // The whole source is in memory before the destination is written, so copying a file onto
    // itself does not lose its content.
    const std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(from);
    if (!bytes) {
        DebugConsole().Output("Unable to open source file %s\n", from);
        return;
    }
    if (!LoadSave_WriteFile(to, bytes->data(), bytes->size())) {
        DebugConsole().Output("Unable to open destination file %s\n", to);
        return;
    }
    SetResultReal(result, 0);
}

BUILTIN_FUNCTION(F_DirectoryExists) {
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) return;
    // Either place is enough. An empty path means that the name did not resolve there.
    const std::string save = LoadSave_ResolveSavePath(name);
    const std::string bundle = LoadSave_ResolveBundlePath(name);
    SetResultReal(result, (!save.empty() && Directory_Exists(save)) || (!bundle.empty() && Directory_Exists(bundle)));
}

BUILTIN_FUNCTION(F_DirectoryCreate) {
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) return;
    const std::string path = LoadSave_ResolveSavePath(name);
    SetResultReal(result, !path.empty() && Directory_Create(path) ? 1 : 0);
}

BUILTIN_FUNCTION(F_DirectoryDestroy) {
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) return;
    const std::string path = LoadSave_ResolveSavePath(name);
    // Trailing slashes are removed from both paths so that "/s/area/" and "/s/area" compare equal.
    // The test below then includes the slash after the root: "/s/area/x" passes, while
    // "/s/area2/x" does not, although it begins with the same letters.
    std::string root = GetSavePrePend();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    std::string target = path;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    // Only folders strictly inside the save area; never the area itself.
    if (target.empty() || root.empty() || target.size() <= root.size() + 1 ||
        target.compare(0, root.size() + 1, root + "/") != 0) {
        DebugConsole().Output("Error! not allowing directory_destroy of '%s'.\n", name);
        return;
    }
    // Removes the folder with everything in it.
    Directory_DeleteTree(target);
}

BUILTIN_FUNCTION(F_FileFindFirst) {
    SetResultString(result, "");
    FileFindState& f = Find();
    // The earlier search ends here, even when the new mask is refused or matches nothing.
    f = FileFindState{};
    const char* mask = File_NameArg(args, 0);
    if (mask == nullptr) return;
    const int filter = KXGI32(args, 1);
    // The save area is listed first, so its names come before those found only in the bundle.
    ListInto(LoadSave_ResolveSavePath(mask), filter, f.names);
    ListInto(LoadSave_ResolveBundlePath(mask), filter, f.names);
    if (f.names.empty()) return;
    f.active = true;
    SetResultString(result, f.names[0]);
}

BUILTIN_FUNCTION(F_FileFindNext) {
    SetResultString(result, "");
    FileFindState& f = Find();
    if (!f.active) return;
    // Index 0 was already given by file_find_first, so the index moves before it is used. With
    // names a and b, this gives b and then "" from there on.
    if (++f.index < f.names.size()) SetResultString(result, f.names[f.index]);
}

BUILTIN_FUNCTION(F_FileFindClose) { Find() = FileFindState{}; }

BUILTIN_FUNCTION(F_FileAttributes) {
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) return;
    const std::string path = ExistingPath(name);
    // The leaf comes from the resolved path, so the leading-dot test sees the file's own name.
    if (!path.empty()) SetResultReal(result, Attributes(path, Filename_Name(path)));
}

BUILTIN_FUNCTION(F_FilenameName) {
    const char* name = KXGS(args, 0);
    SetResultString(result, name ? Filename_Name(name) : std::string());
}

BUILTIN_FUNCTION(F_FilenameExt) {
    const char* name = KXGS(args, 0);
    SetResultString(result, name ? Filename_Ext(name) : std::string());
}

BUILTIN_FUNCTION(F_FilenameDrive) {
    const char* name = KXGS(args, 0);
    SetResultString(result, name ? Filename_Drive(name) : std::string());
}

BUILTIN_FUNCTION(F_FilenameDir) {
    bool ok = false;
    const std::string dir = FolderOf(KXGS(args, 0), "null string passed to filename_dir", &ok);
    if (ok) SetResultString(result, dir);
}

BUILTIN_FUNCTION(F_FilenamePath) {
    bool ok = false;
    const std::string dir = FolderOf(KXGS(args, 0), "null string passed to filename_path", &ok);
    // FolderOf has cut the trailing separator, so exactly one is put back. An empty folder stays
    // empty and does not become a lone "\".
    if (ok) SetResultString(result, dir.empty() ? dir : dir + "\\");
}

BUILTIN_FUNCTION(F_FilenameChangeExt) {
    const char* name = KXGS(args, 0);
    const char* ext = KXGS(args, 1);
    if (name == nullptr) {
        SetResultString(result, "");
        return;
    }
    const std::string n = name;
    const std::string e = ext ? ext : "";
    // Everything from the last dot on is replaced: "a.b.txt" with ".ini" gives "a.b.ini", and an
    // empty or null extension gives "a.b". Only a name without any dot gets one added, so "save"
    // with "ini" gives "save.ini".
    const size_t dot = n.find_last_of('.');
    if (dot != std::string::npos)
        SetResultString(result, n.substr(0, dot) + e);
    else if (!e.empty() && e[0] != '.')
        SetResultString(result, n + "." + e);
    else
        SetResultString(result, n + e);
}

// The result is set only on failure, to -1. The program starts in the folder from
// GetWorkingDirectory().
BUILTIN_FUNCTION(F_ExecuteProgram) {
    const char* program = KXGS(args, 0);
    const char* arguments = KXGS(args, 1);
    const bool wait = KXGB(args, 2);
    if (!ExecuteProgram(program, arguments, GetWorkingDirectory().c_str(), wait)) {
        DebugConsole().Output("Cannot execute %s\n", program ? program : "");
        SetResultReal(result, -1);
    }
}

BUILTIN_FUNCTION(F_ExecuteShell) {
    const char* file = KXGS(args, 0);
    // A null file name returns before anything is started, with no message.
    if (file == nullptr) return;
    if (!ExecuteShell(file, KXGS(args, 1), GetWorkingDirectory().c_str())) {
        DebugConsole().Output("Cannot execute %s\n", file);
        SetResultReal(result, -1);
    }
}

BUILTIN_FUNCTION(F_ParameterCount) {
    // Both the host entry and the list it gives may be null; either way the count is 0.
    const auto* words = File_Host().arguments ? File_Host().arguments() : nullptr;
    SetResultReal(result, words ? static_cast<double>(words->size()) : 0.0);
}

BUILTIN_FUNCTION(F_ParameterString) {
    const auto* words = File_Host().arguments ? File_Host().arguments() : nullptr;
    const int n = KXGI32(args, 0);
    // Index 0 is the first word and the count includes it: with 3 words, 0 to 2 give a word and 3
    // gives "". The test for a negative index comes before the cast, which would turn it into a
    // huge number.
    SetResultString(result, words && n >= 0 && static_cast<size_t>(n) < words->size() ? (*words)[static_cast<size_t>(n)]
                                                                                      : std::string());
}

BUILTIN_FUNCTION(F_EnvironmentGetVariable) {
    const char* name = KXGS(args, 0);
    // A null name and a variable that is not set both end up as the empty text.
    const std::optional<std::string> value = name ? Environment_GetVariable(name) : std::nullopt;
    SetResultString(result, value.value_or(""));
}
