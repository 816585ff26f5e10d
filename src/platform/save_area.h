// The save area and the bundle: every file name a game gives maps to one of
// two places. Reads look in the bundle (the folder of the game data file) or
// the save area (GetSavePrePend); writes go only to the save area.
//
// Resolution is lexical (the file need not exist): '\' becomes '/', a relative
// name is taken against the current folder, "." and ".." steps are folded.
// Prefix tests stop at a separator ("/a/save" is not inside "/a/sav"). A name
// that leaves the save area or the bundle, by "..", by an absolute path or
// through a symbolic link, is refused (the empty text) unless the player
// picked it in a file dialog or it lies in an allowed folder (allow-lists).
//
// Save resolution, in order: a path inside the save area is itself; inside
// the current folder or the game working directory it moves into the save
// area (the rest of the path kept); inside the parent game's save folder it
// is itself; a picked or allowed path is itself; anything else is refused
// with "Error! not allowing save with filename '%s'." on the debug-output
// console. Without a save-folder name there is no save area and every save
// path is refused.
//
// Bundle resolution: outside the current folder, a path in the game working
// directory moves into the game folder and a picked path is itself (else
// refused); inside the current folder, a path already in the game folder is
// itself and any other moves into the game folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Longest resolved path; longer ones are refused.
constexpr size_t kResolvedPathMax = 2047;

std::string LoadSave_ResolveBundlePath(const char* name);
std::string LoadSave_ResolveSavePath(const char* name);

using FileBytes = std::vector<uint8_t>;

// Whole-file reads after resolution; nullopt when the file does not open. A
// bundle file not found with its exact case is looked up ignoring case.
std::optional<FileBytes> LoadSave_ReadBundleFile(const char* name);
std::optional<FileBytes> LoadSave_ReadSaveFile(const char* name);
// The save-area copy when there is one, else the bundle copy: what the INI,
// stream, CSV and file-handle readers open, so a rewritten file reads back.
std::optional<FileBytes> LoadSave_ReadSaveOrBundleFile(const char* name);
bool LoadSave_BundleFileExists(const char* name);
bool LoadSave_SaveFileExists(const char* name);
int64_t LoadSave_BundleFileSize(const char* name);
int64_t LoadSave_SaveFileSize(const char* name);
// The bundle path a read would open (after the case-insensitive look-up), or
// the empty text when refused or missing.
std::string LoadSave_FindBundleFile(const char* name);

// Writes into the save area, creating the missing folders; false when refused
// or when the write fails. The file is replaced whole or not at all
// (File_ReplaceWhole): a failed write leaves the previous file untouched.
bool LoadSave_WriteFile(const char* name, const void* data, size_t size);
bool LoadSave_DeleteFile(const char* name);

// The same on full paths (no resolution).
std::optional<FileBytes> LoadSave_ReadFile(const std::string& path);
bool LoadSave_FileOpens(const std::string& path);
int64_t LoadSave_FileSize(const std::string& path);
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
FilePtr LoadSave_fopen(const std::string& path, const char* mode);

// The game working directory (working_directory), set at start-up from the
// game file's folder; and the parent game's save folder while this game runs
// as a child of another. Null or empty clears them. The getter gives the full
// path with a trailing '/' (empty when unset), as working_directory shows it.
void LoadSave_SetWorkingDirectory(const char* dir);
std::string LoadSave_GetWorkingDirectory();
void LoadSave_SetParentSaveFolder(const char* dir);

// Allow-lists: paths the player picked in file dialogs, and allowed folders
// (prefix entries: every file under the folder).
struct PathList {
    struct Node {
        std::string path;
        bool prefix;
    };
    std::vector<Node> nodes;  // newest first
};
PathList& LoadSave_BundleAllowList();  // open-file dialogs
PathList& LoadSave_SaveAllowList();    // save-file dialogs, workshop and async-group folders
// Shut-down: a relaunched game is allowed none of the paths the last one was.
void LoadSave_ForgetAllowedPaths();
const std::string& PathList_Add(PathList& list, const char* path, bool prefix);
bool PathList_Contains(const PathList& list, const std::string& path);
bool PathList_HasPrefixOf(const PathList& list, const std::string& path);
void PathList_Clear(PathList& list);
