// The game as the parser reads it from the source: resources by name, code
// as encoded bodies whose variable, function and branch references are still
// symbolic. The writer (data_file_writer.cpp) lays it out as a data file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace dasm {

// Kind of name a variable reference resolves to in the variables table.
// The numbers are the scopes the table records carry.
enum class VarScope : int32_t { Global = -5, Instance = -1, Local = -7, Builtin = -6 };

struct VarKey {
    std::string name;
    VarScope scope;
    int32_t localSlot = 0;  // Local only: slot inside its code entry
    auto operator<=>(const VarKey&) const = default;
};

// One code entry of the CODE table. Entries that share a body are nested
// functions: they start at a non-zero offset inside the owner's body.
struct CodeEntry {
    std::string name;
    int body = -1;            // index into Game::bodies
    uint32_t startOffset = 0;
    uint32_t argCount = 0;    // low 13 bits
    uint32_t flags = 0;       // top 3 bits of the argument word
    std::vector<std::string> locals;  // local names in slot order
    SourcePos pos;
};

struct VarUse { uint32_t at; VarKey key; SourcePos pos; };    // at: instruction offset in body
struct FuncUse { uint32_t at; std::string name; SourcePos pos; };
struct BranchUse { uint32_t at; std::string label; SourcePos pos; };
struct ObjectUse { uint32_t at; std::string object; SourcePos pos; };  // immediate = object index

struct CodeBody {
    std::vector<uint8_t> bytes;
    std::map<std::string, uint32_t> labels;
    std::vector<VarUse> vars;
    std::vector<FuncUse> funcs;
    std::vector<BranchUse> branches;
    std::vector<ObjectUse> objectRefs;   // object names used as selectors/values
    std::vector<int> entries;            // code entries sharing this body, owner first
    std::vector<std::pair<uint32_t, int>> lines;  // instruction offset -> source line
    std::string file;
};

struct Event {
    int32_t type = 0;
    int32_t subtype = 0;
    std::string collisionObject;  // type 4 by name, resolved when writing
    int code = -1;                // code entry
    SourcePos pos;
};

struct PhysicsProps {
    bool enabled = false, sensor = false, awake = true, kinematic = false;
    uint32_t shape = 1;
    float density = 0.5f, restitution = 0.1f, linearDamping = 0.1f, angularDamping = 0.1f, friction = 0.2f;
    int32_t group = 0;
    std::vector<std::pair<float, float>> points;
};

struct Object {
    std::string name;
    std::string spriteName;   // resolved when writing; empty = spriteIndex
    int32_t spriteIndex = -1;
    std::string maskName;
    int32_t maskIndex = -1;
    bool visible = true, solid = false, persistent = false;
    int32_t depth = 0;
    std::string parentName;   // empty = none
    int32_t parentIndex = -1;
    PhysicsProps physics;
    std::vector<Event> events;
    SourcePos pos;
};

struct Script {
    std::string name;
    int code = -1;
    SourcePos pos;
};

struct Moment {
    int32_t step = 0;
    int code = -1;
    SourcePos pos;
};

struct Timeline {
    std::string name;
    std::vector<Moment> moments;
    SourcePos pos;
};

struct RoomBackground {
    bool visible = false, foreground = false, tileH = true, tileV = true, stretch = false;
    std::string backgroundName;
    int32_t background = -1;
    int32_t x = 0, y = 0, hspeed = 0, vspeed = 0;
};

struct RoomView {
    bool visible = false;
    int32_t viewX = 0, viewY = 0, viewW = 640, viewH = 480;
    int32_t portX = 0, portY = 0, portW = 640, portH = 480;
    int32_t borderH = 32, borderV = 32, speedH = -1, speedV = -1;
    std::string followName;
    int32_t follow = -1;
};

struct RoomInstance {
    std::string objectName;   // empty = objectIndex (negative: no instance)
    int32_t objectIndex = -1;
    int32_t x = 0, y = 0;
    int32_t id = 0;           // assigned when 0
    int creationCode = -1, preCreateCode = -1;
    float xscale = 1, yscale = 1, imageSpeed = 1, angle = 0;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFF;
    SourcePos pos;
};

struct RoomTile {
    std::string backgroundName;
    int32_t background = -1;
    int32_t x = 0, y = 0, left = 0, top = 0, width = 0, height = 0, depth = 0;
    int32_t id = 0;           // assigned when 0
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xFFFFFFFF;
    SourcePos pos;
};

struct Room {
    std::string name;
    std::string caption;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    uint32_t colour = 0xC0C0C0;
    bool showColour = true;
    bool viewsEnabled = false, clearWithWindowColour = false, clearDisplayBuffer = true;
    bool physicsWorld = false;
    float gravityX = 0, gravityY = 10, pixelsToMetres = 0.1f;
    int creationCode = -1;
    std::vector<RoomBackground> backgrounds;  // at most 8, by slot
    std::vector<RoomView> views;              // at most 8, by slot
    std::vector<RoomInstance> instances;
    std::vector<RoomTile> tiles;
    SourcePos pos;
};

struct Constant {
    std::string name, value;
};

struct GameHeader {
    std::string name = "game";
    std::string configName = "Default";
    std::string projectName;      // defaults to name
    std::string displayName;      // defaults to name
    uint32_t gameId = 0;
    uint8_t bytecodeVersion = 17;
    int32_t majorVersion = 1;
    bool debugBuild = false;      // writes the debug byte 0
    int32_t windowWidth = 640, windowHeight = 480;
    uint32_t infoFlags = 0x2;
    uint64_t functionMask = ~0ull;
    uint32_t steamAppId = 0;
    uint32_t debuggerPort = 6502;
    float frameRate = 60;
    std::vector<std::string> roomOrder;  // empty = every room in source order
    SourcePos roomOrderPos;
};

struct Options {
    bool newerLayout = true;
    uint32_t bits = (1u << 4) | (1u << 9);  // show cursor, Alt+Enter
    uint32_t windowColour = 0xFFFFFF;
    uint32_t colourDepth = 0, resolution = 0, frequency = 0;
    std::vector<Constant> constants;
};

// The STRG table: each distinct text once, in order of first use. Code pushes
// strings by index; every other string reference points at a text in it.
class StringTable {
public:
    uint32_t intern(const std::string& text) {
        auto [it, added] = index_.try_emplace(text, static_cast<uint32_t>(texts_.size()));
        if (added) texts_.push_back(text);
        return it->second;
    }
    const std::vector<std::string>& texts() const { return texts_; }

private:
    std::map<std::string, uint32_t> index_;
    std::vector<std::string> texts_;
};

struct Game {
    GameHeader header;
    StringTable strings;
    Options options;
    std::vector<CodeBody> bodies;
    std::vector<CodeEntry> entries;
    std::vector<Script> scripts;
    std::vector<Object> objects;
    std::vector<Timeline> timelines;
    std::vector<Room> rooms;
    std::vector<int> globalInit;   // code entries
    std::vector<int> gameEnd;      // code entries
    std::string sourceText;                // the source, for the debug symbols
    int32_t lastInstanceId = 100000;        // highest instance id the rooms use
    int32_t lastTileId = 10000000;          // highest tile id the rooms use

    std::optional<int> findScript(const std::string& n) const;
    std::optional<int> findObject(const std::string& n) const;
    std::optional<int> findRoom(const std::string& n) const;
    std::optional<int> findTimeline(const std::string& n) const;
};

}  // namespace dasm
