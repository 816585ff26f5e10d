// Game options (OPTN) and languages (LANG).
//
// OPTN, older layout (first word >= 0): 36 u32 words, word 35 the constant
//   count n, then n pairs {name, value} of string references.
// OPTN, newer layout (first word < 0): word 1 the layout version (must be 2),
//   word 2 the option bits, word 15 the constant count, then the pairs.
// LANG: {u32 (not read), u32 languages L, u32 entries E, E entry names,
//   L x {name, second text, E strings}}.
#pragma once

#include "resources/game_file.h"

#include <cstdint>
#include <string>
#include <vector>

struct GameOptions {
    bool fullScreen = false;
    bool showCursor = true;
    uint32_t windowColour = 0xFFFFFF;  // RGB; the window keeps it with alpha 0xFF
    bool changeDisplayMode = false;
    int colourDepthCode = 0, resolutionCode = 0, frequencyCode = 0;
    bool altEnterToggles = true;
    bool freezeOnLostFocus = false;
    bool abortOnEveryError = false;
    // Kept across Option_Init:
    bool newAudioEngine = false;
    bool collisionTree = false;
    bool secondCollision = false;
    int versionMajor = 0, versionMinor = 0;
    int sleepMargin = 0;
    uint32_t drawColour = 0;
    bool drawColourSet = false;
    bool sleepMarginSet = false;
    // The constant list.
    std::vector<std::string> constantNames;
    std::vector<std::string> constantValues;
};

GameOptions& Options();
void Option_Init();
// Shut-down: the options and languages of process start.
void Option_Reset();
// False only for a newer-layout chunk whose version is not 2, or a chunk that
// does not fit the file (that also sets a load error).
bool Option_Load(const ChunkView& chunk);

struct LanguageTable {
    int languageCount = 0;
    int entryCount = 0;
    int current = -1;
    std::vector<const char*> entryNames;
    struct Language {
        const char* name = nullptr;
        const char* secondText = nullptr;
        std::vector<const char*> strings;
    };
    std::vector<Language> languages;
};
LanguageTable& Languages();
bool Language_Load(const ChunkView& chunk);
