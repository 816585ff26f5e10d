// Controller mappings: lines in the game-controller mapping format (GUID,
// name, then key:binding fields) that tell how a joystick's raw buttons,
// axes and hats form the standard pad, and the database of them (newest
// first: later additions win).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

inline constexpr int kMappingElements = 21;

struct GamepadBinding {
    int32_t kind = 0;  // 0 none, 1 axis, 2 button, 3 hat
    int32_t index = -1;
    int32_t hatMask = -1;
    int32_t flags = 0;  // 1 "+", 2 "-", 4 "~" (kept, never applied)
};

struct GamepadMapping {
    std::string guid;
    std::string name;
    int32_t platform = 0;  // 0 Windows, 1 Mac OS X, 4 Android, 6 Linux
    bool shared = false;
    GamepadBinding bindings[kMappingElements];
};

// One mapping string; null without a GUID and a name (two commas).
std::unique_ptr<GamepadMapping> Mapping_Parse(std::string_view text);
// Parses one binding value ("b3", "a2~", "h0.4", "+a1"...).
void Mapping_ParseBinding(GamepadBinding& binding, std::string_view value);
std::string Mapping_ToString(const GamepadMapping& mapping);

// The database.
int Mapping_ParseDatabase(std::string_view text);
// Adds one parsed mapping at the head (shared).
void Mapping_AddToDatabase(std::unique_ptr<GamepadMapping> mapping);
int Mapping_LoadFile(const char* name);
const GamepadMapping* Mapping_FindForGUID(const std::string& guidText);
// Every mapping from the head, each followed by a line feed.
std::string Mapping_DatabaseText();
// Built-in lines, then "gamecontrollerdb.txt", then SDL_GAMECONTROLLERCONFIG.
void Mapping_LoadDatabase();
void Mapping_FreeDatabase();
