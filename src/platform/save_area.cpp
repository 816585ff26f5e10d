#include "platform/save_area.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_paths.h"
#include "platform/whole_file_write.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The game's folder (the bundle that reads fall back to), the save folder
// of the game that launched this one, and the paths allowed beyond the
// save area and the bundle: files the player picked in a dialog, workshop
// and async-group folders. Every start sets the first; a relaunch sets or
// clears the second for the game it starts; the allowed paths belong to
// the game that asked for them and go at its shut-down.
struct SaveAreaState {
    std::string workingDirectory;
    std::string parentSaveFolder;
    PathList bundleAllowList;
    PathList saveAllowList;
};
SaveAreaState g_saveArea;

// "/a/b/" -> "/a/b"; "/" stays.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The full path of a name, lexically: '\' -> '/', relative names against the
// current folder, "." and ".." folded, no trailing separator.
std::string FullPath(const char* name) {
    std::string path = Path_ToSlashes(name);
    if (path.empty() || path[0] != '/') path = GetWorkingDirectory() + "/" + path;
    return WithoutTrailingSlash(fs::path(path).lexically_normal().string());
}

// True when path is prefix itself or lies below it (separator boundary).
// An empty prefix contains nothing.
bool IsInside(const std::string& path, const std::string& prefix) {
    if (prefix.empty()) return false;
    if (prefix == "/") return !path.empty() && path[0] == '/';
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    return path.size() == prefix.size() || path[prefix.size()] == '/';
}

// root + the part of path after prefix (which starts with '/' or is empty).
std::string Rebase(const std::string& path, const std::string& prefix, const std::string& root) {
    std::string rest = prefix == "/" ? path : path.substr(prefix.size());
    return root + rest;
}

// Follows symbolic links of the existing part: true when the path still lies
// inside root afterwards.
bool StaysInside(const std::string& path, const std::string& root) {
    std::error_code e1, e2;
    fs::path realPath = fs::weakly_canonical(path, e1);
    fs::path realRoot = fs::weakly_canonical(root, e2);
    if (e1 || e2) return false;
    return IsInside(WithoutTrailingSlash(realPath.string()), WithoutTrailingSlash(realRoot.string()));
}

std::string Checked(std::string result) { return result.size() > kResolvedPathMax ? std::string() : result; }

std::string SaveRoot() { return WithoutTrailingSlash(GetSavePrePend()); }

std::string BundleRoot() { return WithoutTrailingSlash(GetGameDirectory()); }

bool EqualIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

// Finds a file below root whose path matches rest ignoring case, one step at
// a time; an exact match of a step is preferred.
std::string FindIgnoringCase(const std::string& root, const std::string& rest) {
    std::string current = root;
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string step = rest.substr(start, end - start);
        start = end + 1;
        if (step.empty()) continue;
        std::string exact = current + "/" + step;
        struct stat st {};
        if (::lstat(exact.c_str(), &st) == 0) {
            current = exact;
            continue;
        }
        DIR* dir = ::opendir(current.c_str());
        if (dir == nullptr) return std::string();
        std::string found;
        while (dirent* entry = ::readdir(dir)) {
            if (EqualIgnoringCase(step, entry->d_name)) {
                found = current + "/" + entry->d_name;
                break;
            }
        }
        ::closedir(dir);
        if (found.empty()) return std::string();
        current = found;
    }
    return current;
}

}  // namespace

void LoadSave_SetWorkingDirectory(const char* dir) {
    g_saveArea.workingDirectory = dir && *dir ? FullPath(dir) : std::string();
}

std::string LoadSave_GetWorkingDirectory() {
    if (g_saveArea.workingDirectory.empty()) return std::string();
    return g_saveArea.workingDirectory == "/" ? g_saveArea.workingDirectory : g_saveArea.workingDirectory + "/";
}

void LoadSave_SetParentSaveFolder(const char* dir) {
    g_saveArea.parentSaveFolder = dir && *dir ? FullPath(dir) : std::string();
}

std::string LoadSave_ResolveBundlePath(const char* name) {
    if (name == nullptr) return std::string();
    const std::string full = FullPath(name);
    const std::string cwd = WithoutTrailingSlash(GetWorkingDirectory());
    const std::string bundle = BundleRoot();
    if (bundle.empty()) return std::string();

    std::string result;
    if (!IsInside(full, cwd)) {
        if (IsInside(full, g_saveArea.workingDirectory))
            result = Rebase(full, g_saveArea.workingDirectory, bundle);
        else if (PathList_Contains(LoadSave_BundleAllowList(), full))
            return Checked(full);  // picked by the player: allowed as it is
        else
            return std::string();
    } else if (IsInside(full, bundle)) {
        result = full;
    } else {
        result = Rebase(full, cwd, bundle);
    }
    if (!StaysInside(result, bundle)) return std::string();
    return Checked(result);
}

std::string LoadSave_ResolveSavePath(const char* name) {
    if (name == nullptr) return std::string();
    const std::string full = FullPath(name);
    const std::string save = SaveRoot();
    const bool listed = PathList_Contains(LoadSave_SaveAllowList(), full);
    const std::string cwd = WithoutTrailingSlash(GetWorkingDirectory());

    std::string result;
    std::string root = save;
    // A path already inside the save area is taken as it is, also when the
    // save area lies below the current folder or the working directory.
    if (IsInside(full, save))
        result = full;
    else if (!save.empty() && IsInside(full, cwd))
        result = Rebase(full, cwd, save);
    else if (!save.empty() && IsInside(full, g_saveArea.workingDirectory))
        result = Rebase(full, g_saveArea.workingDirectory, save);

    if (!result.empty()) {
        if (listed) DebugConsole().Output("Warning! Save location - redirected to: '%s'\n", result.c_str());
    } else if (IsInside(full, g_saveArea.parentSaveFolder)) {
        result = full;
        root = g_saveArea.parentSaveFolder;
        if (listed)
            DebugConsole().Output("Warning! Save location - redirected to  parent app working dir: '%s'\n",
                                  GetSavePrePend().c_str());
    } else if (listed) {
        return Checked(full);  // picked by the player or an allowed folder
    }

    if (result.empty() || !StaysInside(result, root)) {
        DebugConsole().Output("Error! not allowing save with filename '%s'.\n", full.c_str());
        return std::string();
    }
    return Checked(result);
}

std::string LoadSave_FindBundleFile(const char* name) {
    std::string path = LoadSave_ResolveBundlePath(name);
    if (path.empty() || LoadSave_FileOpens(path)) return path;
    const std::string bundle = BundleRoot();
    if (!IsInside(path, bundle) || path == bundle) return std::string();
    std::string found = FindIgnoringCase(bundle, path.substr(bundle.size() + (bundle == "/" ? 0 : 1)));
    if (found.empty() || !StaysInside(found, bundle)) return std::string();
    return found;
}

std::optional<FileBytes> LoadSave_ReadBundleFile(const char* name) {
    std::string path = LoadSave_FindBundleFile(name);
    if (path.empty()) return std::nullopt;
    return LoadSave_ReadFile(path);
}

std::optional<FileBytes> LoadSave_ReadSaveFile(const char* name) {
    std::string path = LoadSave_ResolveSavePath(name);
    if (path.empty()) return std::nullopt;
    return LoadSave_ReadFile(path);
}

std::optional<FileBytes> LoadSave_ReadSaveOrBundleFile(const char* name) {
    std::optional<FileBytes> bytes;
    if (LoadSave_SaveFileExists(name)) bytes = LoadSave_ReadSaveFile(name);
    if (!bytes) bytes = LoadSave_ReadBundleFile(name);
    return bytes;
}

bool LoadSave_BundleFileExists(const char* name) { return !LoadSave_FindBundleFile(name).empty(); }

bool LoadSave_SaveFileExists(const char* name) {
    std::string path = LoadSave_ResolveSavePath(name);
    return !path.empty() && LoadSave_FileOpens(path);
}

int64_t LoadSave_BundleFileSize(const char* name) {
    std::string path = LoadSave_FindBundleFile(name);
    return path.empty() ? -1 : LoadSave_FileSize(path);
}

int64_t LoadSave_SaveFileSize(const char* name) {
    std::string path = LoadSave_ResolveSavePath(name);
    return path.empty() ? -1 : LoadSave_FileSize(path);
}

bool LoadSave_WriteFile(const char* name, const void* data, size_t size) {
    std::string path = LoadSave_ResolveSavePath(name);
    if (path.empty()) return false;
    std::string dir = Filename_Dir(path);
    if (!dir.empty()) Directory_Create(dir);
    // Written whole or not at all: a failed or interrupted write keeps the
    // player's previous file.
    return File_ReplaceWhole(Path_ToSlashes(path), data, size);
}

bool LoadSave_DeleteFile(const char* name) {
    std::string path = LoadSave_ResolveSavePath(name);
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

std::optional<FileBytes> LoadSave_ReadFile(const std::string& path) {
    FilePtr file = LoadSave_fopen(path, "rb");
    if (!file) return std::nullopt;
    FileBytes bytes;
    char chunk[32768];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

bool LoadSave_FileOpens(const std::string& path) { return static_cast<bool>(LoadSave_fopen(path, "rb")); }

int64_t LoadSave_FileSize(const std::string& path) {
    FilePtr file = LoadSave_fopen(path, "rb");
    if (!file) return -1;
    struct stat st {};
    if (::fstat(::fileno(file.get()), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

FilePtr LoadSave_fopen(const std::string& path, const char* mode) {
    if (path.empty() || mode == nullptr) return nullptr;
    std::string p = Path_ToSlashes(path);
    // A folder opens for reading on this system; the engine's callers want
    // files only.
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
    return FilePtr(std::fopen(p.c_str(), mode));
}

PathList& LoadSave_BundleAllowList() { return g_saveArea.bundleAllowList; }

PathList& LoadSave_SaveAllowList() { return g_saveArea.saveAllowList; }

void LoadSave_ForgetAllowedPaths() {
    g_saveArea.bundleAllowList = PathList{};
    g_saveArea.saveAllowList = PathList{};
}

const std::string& PathList_Add(PathList& list, const char* path, bool prefix) {
    // Newest first: added at the end and turned to the front (an insert at the
    // front trips gcc's null-dereference analysis of the string's move).
    list.nodes.push_back(PathList::Node{path && *path ? FullPath(path) : std::string(), prefix});
    std::rotate(list.nodes.begin(), list.nodes.end() - 1, list.nodes.end());
    return list.nodes.front().path;
}

bool PathList_Contains(const PathList& list, const std::string& path) {
    for (const PathList::Node& node : list.nodes) {
        if (node.prefix ? IsInside(path, node.path) : node.path == path) return true;
    }
    return false;
}

bool PathList_HasPrefixOf(const PathList& list, const std::string& path) {
    for (const PathList::Node& node : list.nodes)
        if (node.prefix && IsInside(path, node.path)) return true;
    return false;
}

void PathList_Clear(PathList& list) { list.nodes.clear(); }
