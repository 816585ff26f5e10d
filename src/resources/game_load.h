// Finding and reading the game data file, the pre-pass before the window
// exists, the chunk walk, and the release of the file at shut-down.
//
// Container: "FORM", u32 size of everything after it (file size - 8), then
// chunks back to back: u32 tag, u32 payload length, payload. A chunk whose
// length is 0 is announced and skipped.
#pragma once

#include "resources/game_file.h"

#include <cstdint>
#include <string>

// Locates and reads the game file, the options INI and the debug-symbols
// file. Gives false (as its caller ignores); a missing game leaves no block.
bool DravikLoadGame();
// Reads `path` whole into the game file block; false when it cannot be read.
bool GameFile_ReadFromPath(const std::string& path);

// The pre-pass over the loaded file: strings, the general header, the code
// table and the variables. False when the file is malformed (the load error
// says why).
bool Code_Load(uint8_t* base, uint32_t size);
// Writes "LoadGameData()" and walks the chunks of the kept file.
bool LoadGameData();
// Resets every resource module and walks the chunks. True when every chunk
// had a known tag and no chunk was malformed.
bool ProcessChunks(uint8_t* base, uint32_t size);

// Debug-symbols file ("FORM" with DBGI, SCPT and INST chunks).
bool DebugFile_Load(std::vector<uint8_t> block);
struct DebugSymbols {
    std::vector<uint8_t> block;
    uint32_t lineTable = 0;  // DBGI payload after its count (offset in block)
    uint32_t lineCount = 0;
    uint32_t sourceTable = 0;  // SCPT payload after its count
    uint32_t sourceCount = 0;
    uint32_t instRecords = 0;  // INST records (offset in block)
    uint32_t instCount = 0;
};
const DebugSymbols& Debug_Symbols();
// Line information of code entry i: n words at *words; false when absent.
bool DebugSymbols_Lines(int codeIndex, const uint32_t** words, uint32_t* count);
// Source text of code entry i, null when absent.
const char* DebugSymbols_Source(int codeIndex);

// Options INI beside the game: a key lookup over the loaded file (exact
// section and key names; null when absent).
using IniLookup = const char* (*)(void* ini, const char* section, const char* key);
struct IniSettings {
    int vertexBufferMethod = -1;
    bool alternateSync = false;
    int sleepMargin = -1;
    int orientLandscape = 1, orientLandscapeFlipped = 1, orientPortrait = 1, orientPortraitFlipped = 1;
    bool debug = false;
    bool trace = false;
    bool newDebugger = false;
    std::string debugHost;
    int debugPort = 0;
};
IniSettings& Ini_Settings();
void Dravik_ReadIniOptions(IniLookup lookup, void* ini);
void Dravik_ReadWindowsIniOptions(IniLookup lookup, void* ini);
// Where the options INI for a game path lies ("" when the path has no
// folder separator) and where its debug-symbols file lies ("" without a dot).
std::string OptionsIniPathFor(const std::string& gamePath);
std::string DebugSymbolsPathFor(const std::string& gamePath);
// True when path is a regular file whose real location (links followed) lies
// inside the folder of gamePath: the rule for every file read beside the game.
bool FileBesideGame(const std::string& path, const std::string& gamePath);

// Frees the file block, the debug-symbols block and the tables that live
// until shut-down; the loader's options, paths and INI settings are those
// of process start again (the first game's path stays).
void GameData_FreeTables();
// The game file path of this run, and the one kept from the process's first load.
const std::string& GameFile_Path();
const std::string& GameFile_FirstPath();
