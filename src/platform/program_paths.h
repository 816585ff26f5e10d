// The program's own path, the game's folder, the save-area prefix, platform
// start and stop, and the table of images built into the program.
//
// The cached paths are computed on first use on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Full path of the running executable.
const std::string& GetProgramPath();

// Folder of the game data file followed by '/'. The entry tells it the game
// file; the end of every run forgets the cached folder.
void ProgramPaths_SetGameFileName(const char* gameFile);
const std::string& GetGameDirectory();
void ProgramPaths_ForgetGameDirectory();

// The save area: $XDG_DATA_HOME (default ~/.local/share), '/', the game's
// save-folder name, '/'. Empty while the game has no save-folder name. Logs
// "SavePrePend = %s" on the trace console when first worked out, and then
// (as when a relaunch replaces it) removes the temporaries killed saves left
// there (File_RemoveStaleTemporaries).
const std::string& GetSavePrePend();
// The general header gives the save-folder name (and the roaming flag, which
// makes no difference here: both live under the data home).
void ProgramPaths_SetSaveFolderName(const char* name);
// The save-folder name made from a game's name: always one folder inside the
// data home. Path separators and control characters become '_'; a name that
// is empty, "." or ".." becomes as many '_' as it has characters (at least one).
std::string SaveFolder_SafeName(const char* gameName);
const std::string& ProgramPaths_GetSaveFolderName();
// A relaunch replaces the prefix (an empty text makes the next use work it
// out again).
void ProgramPaths_ReplaceSavePrePend(const char* prefix);

// Nothing to start or stop on this platform (no common controls, no GDI+).
void InitCommonControlsAndGdiplus();
void ShutdownGdiplus();

// Built-in images. The table: image count (u32), then per image its size
// (u32) and offset (u32, from the table's start). An image is a raw block
// ("RAW ", width, height, flags, width*height RGBA pixels) or a PNG file.
// Images 0..14 are 64x64 (the particle shapes use 1..14), image 15 is the
// 256x128 debug overlay font.
struct EmbeddedImage {
    const uint8_t* data = nullptr;
    size_t size = 0;
};
// Keeps the table (not copied: it must outlive its use). Entries that do not
// lie inside tableSize bytes are treated as missing.
void EmbeddedImages_SetTable(const uint8_t* table, size_t tableSize);
EmbeddedImage EmbeddedImages_Get(uint32_t index);
bool EmbeddedImages_Contains(const void* address);
