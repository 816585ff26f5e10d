/*
 * Answers path queries and does folder work through POSIX calls and std::filesystem. The Filename_
 * and Path_ helpers only work on text, without touching the disk. Directory_Create and File_Exists
 * turn '\' into '/' themselves, while the other folder functions take the path as given.
 * TempDirectory_Get gives an empty string until TempDirectory_Init has run.
 */
#include "platform/files.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

size_t LastSeparator(std::string_view name) { return name.find_last_of("/\\"); }

std::mutex g_tempLock;
std::string g_tempDirectory;

}  // namespace

bool Directory_Exists(const std::string& path) {
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Fails when the folder already exists, which is why Directory_Create checks again after it. The
// process umask may narrow the 0755.
bool Directory_CreateOne(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }

// Works up to the nearest existing parent, then creates downwards: for "a/b/c" with only "a"
// present it makes "a/b", then "a/b/c".
bool Directory_Create(std::string path) {
    if (path.empty()) return false;
    path = Path_ToSlashes(path);
    Path_StripTrailingBackslash(path);
    if (path == "/" || Directory_Exists(path)) return true;
    std::string parent = Filename_Dir(path);
    // Filename_Dir gives an empty parent for both "a" and "/a", which ends the recursion.
    if (parent.empty() || parent == path) return Directory_CreateOne(path) || Directory_Exists(path);
    if (!Directory_Create(parent)) return false;
    // Another process may have made it in between; that still counts.
    return Directory_CreateOne(path) || Directory_Exists(path);
}

bool Directory_DeleteTree(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow links, so a path that is itself a link to a folder is
    // refused.
    if (!fs::is_directory(fs::symlink_status(path, error))) return false;
    fs::remove_all(path, error);
    return !error;
}

std::string& Path_StripTrailingBackslash(std::string& path) {
    // The length test keeps a lone "/" from becoming empty.
    if (path.size() >= 2 && IsSeparator(path.back())) path.pop_back();
    return path;
}

bool Path_IsDotEntry(std::string_view name) { return name == "." || name == ".."; }

std::string Path_ToSlashes(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

bool File_Exists(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(Path_ToSlashes(path).c_str(), &st) != 0) return false;
    // Pipes and sockets pass as files too.
    return !S_ISDIR(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISBLK(st.st_mode);
}

std::string Filename_Drive(std::string_view name) {
    // Only names written for a drive-letter file system have one.
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return std::string(name.substr(0, 2));
    return std::string();
}

std::string Filename_Ext(std::string_view name) {
    // The last dot counts and stays in the result: "a.tar.gz" gives ".gz".
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string Filename_Name(std::string_view name) {
    size_t sep = LastSeparator(name);
    // A name ending in a separator gives an empty string.
    return sep == std::string_view::npos ? std::string(name) : std::string(name.substr(sep + 1));
}

std::string Filename_Dir(std::string_view name) {
    size_t sep = LastSeparator(name);
    if (sep == std::string_view::npos || sep == 0) return std::string();
    return std::string(name.substr(0, sep));
}

std::string GetWorkingDirectory() {
    std::error_code error;
    fs::path cwd = fs::current_path(error);
    return error ? std::string() : cwd.string();
}

std::optional<std::string> Environment_GetVariable(const char* name) {
    if (name == nullptr) return std::nullopt;
    const char* value = std::getenv(name);
    // An unset variable gives nullopt, one set to nothing an empty string.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void TempDirectory_Init() {
    std::string dir;
    if (auto tmp = Environment_GetVariable("TMPDIR"); tmp && !tmp->empty())
        dir = *tmp;
    else
        dir = "/tmp";
    std::lock_guard<std::mutex> guard(g_tempLock);
    g_tempDirectory = dir;
}

std::string TempDirectory_Get() {
    // The copy returned is made while the lock is held.
    std::lock_guard<std::mutex> guard(g_tempLock);
    return g_tempDirectory;
}
