// Folder and file queries, file-name parts, the working folder, environment
// variables and the temporary folder. Paths are UTF-8; both '/' and '\' count
// as separators in names a game gives.
//
// Failures are reported through the results only; nothing is logged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

bool Directory_Exists(const std::string& path);
// Creates the folder and every missing parent; true when it exists afterwards.
bool Directory_Create(std::string path);
// Creates one folder; true on success.
bool Directory_CreateOne(const std::string& path);
// Deletes the folder with everything in it; symbolic links are removed, never
// followed.
bool Directory_DeleteTree(const std::string& path);

// Removes one trailing separator from a text of at least 2 bytes.
std::string& Path_StripTrailingBackslash(std::string& path);
bool Path_IsDotEntry(std::string_view name);
// '\' in a name a game gives becomes '/'.
std::string Path_ToSlashes(std::string_view path);

// True when the path exists and is neither a folder nor a device.
bool File_Exists(const std::string& path);

std::string Filename_Drive(std::string_view name);
std::string Filename_Ext(std::string_view name);
std::string Filename_Name(std::string_view name);
std::string Filename_Dir(std::string_view name);

std::string GetWorkingDirectory();
std::optional<std::string> Environment_GetVariable(const char* name);

void TempDirectory_Init();
std::string TempDirectory_Get();
