// The game as the parser reads it from the source: resources by name, code
// as encoded bodies whose variable, function and branch references are still
// symbolic. The writer (data_file_writer.cpp) lays it out as a data file.
#pragma once

#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "image.h"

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
    int body = -1;  // index into Game::bodies
    uint32_t startOffset = 0;
    uint32_t argCount = 0;            // low 13 bits
    uint32_t flags = 0;               // top 3 bits of the argument word
    std::vector<std::string> locals;  // local names in slot order
    SourcePos pos;
};

struct VarUse {
    uint32_t at;
    VarKey key;
    SourcePos pos;
};  // at: instruction offset in body
struct FuncUse {
    uint32_t at;
    std::string name;
    SourcePos pos;
};
struct BranchUse {
    uint32_t at;
    std::string label;
    SourcePos pos;
};
struct ObjectUse {
    uint32_t at;
    std::string object;
    SourcePos pos;
};  // immediate = object index

struct CodeBody {
    std::vector<uint8_t> bytes;
    std::map<std::string, uint32_t> labels;
    std::vector<VarUse> vars;
    std::vector<FuncUse> funcs;
    std::vector<BranchUse> branches;
    std::vector<BranchUse> labelValues;           // push.i @label: the label's byte offset
    std::vector<ObjectUse> objectRefs;            // object names used as selectors/values
    std::vector<int> entries;                     // code entries sharing this body, owner first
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
    int32_t spriteIndex = -1;
    int32_t maskIndex = -1;
    bool visible = true, solid = false, persistent = false;
    int32_t depth = 0;
    std::string parentName;  // empty = none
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
    int32_t background = -1;
    int32_t x = 0, y = 0, hspeed = 0, vspeed = 0;
};

struct RoomView {
    bool visible = false;
    int32_t viewX = 0, viewY = 0, viewW = 640, viewH = 480;
    int32_t portX = 0, portY = 0, portW = 640, portH = 480;
    int32_t borderH = 32, borderV = 32, speedH = -1, speedV = -1;
    int32_t follow = -1;
};

struct RoomInstance {
    int32_t objectIndex = -1;  // negative: the record creates no instance
    int32_t x = 0, y = 0;
    int32_t id = 0;  // assigned when 0
    int creationCode = -1, preCreateCode = -1;
    float xscale = 1, yscale = 1, imageSpeed = 1, angle = 0;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFF;
    SourcePos pos;
};

struct RoomTile {
    int32_t background = -1;
    int32_t x = 0, y = 0, left = 0, top = 0, width = 0, height = 0, depth = 0;
    int32_t id = 0;  // assigned when 0
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xFFFFFFFF;
    SourcePos pos;
};

struct PathPoint {
    float x = 0, y = 0, speed = 100;
};
struct Path {
    std::string name;
    bool smooth = false, closed = false;
    int32_t precision = 4;
    std::vector<PathPoint> points;
    SourcePos pos;
};

// A sound and the bytes of its file (AUDO entry).
struct Sound {
    std::string name;
    std::string fileName;   // as the record names it
    std::string extension;  // from the file name's last dot
    std::vector<uint8_t> data;
    int32_t kind = 0;      // legacy sound kind
    uint32_t flags = 101;  // new audio engine: 101 WAV image, 102 Ogg in memory, 100 streamed
    float volume = 1, pan = 0;
    bool preload = true;
    int32_t effects = 0;
    SourcePos pos;
};

// A bitmap font: glyphs cut from a grid image, one cell per character.
struct Font {
    std::string name, face;
    float size = 12;
    bool bold = false, italic = false;
    int32_t first = 32, last = 127, charset = 0, antialias = -1;  // -1: not stored
    int32_t cellWidth = 8, cellHeight = 8, shift = 0, yoffset = 0;
    float xscale = 1, yscale = 1;
    Image image;
    int region = -1;
    SourcePos pos;
};

struct Shader {
    std::string name;
    uint32_t type = 1;
    std::string vertex, fragment;  // GLSL source texts
    std::vector<std::string> attributes;
    SourcePos pos;
};

struct ExtensionFunction {
    std::string name, externalName;
    int32_t id = 0, kind = 12, returnType = 2;
    std::vector<int32_t> argTypes;  // 1 string, any other value real
};
struct ExtensionFile {
    std::string fileName, initFunction, finalFunction;
    int32_t kind = 1;
    std::vector<ExtensionFunction> functions;
};
struct Extension {
    std::string name, secondText, thirdText;
    std::vector<ExtensionFile> files;
    SourcePos pos;
};

// A language of the LANG chunk: one text per entry name.
struct Language {
    std::string name, secondText;
    std::map<std::string, std::string> texts;
};

// A layer of a version-2 room (record version 2).
struct LayerTile {
    int32_t sprite = -1, x = 0, y = 0, left = 0, top = 0, width = 0, height = 0;
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xFFFFFFFF;
};
struct LayerSprite {
    std::string name;
    int32_t sprite = -1, x = 0, y = 0, speedType = 0;
    float xscale = 1, yscale = 1, imageSpeed = 1, imageIndex = 0, angle = 0;
    uint32_t colour = 0xFFFFFFFF;
};
struct RoomLayer {
    enum Type : int32_t { Background = 1, Instances = 2, Assets = 3, Tilemap = 4 };
    std::string name;
    int32_t id = 0, type = Instances, depth = 0;
    float x = 0, y = 0, hspeed = 0, vspeed = 0;
    bool visible = true;
    // background
    bool bgVisible = true, foreground = false, htiled = false, vtiled = false, stretch = false;
    int32_t sprite = -1, speedType = 0;
    uint32_t colour = 0xFFFFFFFF;
    float imageIndex = 0, imageSpeed = 1;
    // instances
    std::vector<int32_t> instanceIds;
    // assets
    std::vector<LayerTile> tiles;
    std::vector<LayerSprite> sprites;
    // tilemap
    int32_t tileset = -1, mapWidth = 0, mapHeight = 0;
    std::vector<uint32_t> cells;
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
    std::vector<RoomLayer> layers;
    SourcePos pos;
};

// The files of a skeleton sprite (.skeleton): the skeleton JSON text, the
// atlas text and the atlas page images (PNG files, with their sizes).
struct SkeletonSource {
    std::vector<uint8_t> json, atlas;
    struct Page {
        int32_t width = 0, height = 0;
        std::vector<uint8_t> png;
    };
    std::vector<Page> pages;
};

// Bitmap sprite: frames of one size cut from a horizontal strip. A skeleton
// sprite has no frames and carries its skeleton files instead.
struct Sprite {
    std::string name;
    std::vector<Image> frames;
    int32_t width = 0, height = 0, xorigin = 0, yorigin = 0;
    int32_t bboxMode = 0;  // 0 automatic, 1 full image, 2 manual
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    int32_t collision = 1;  // 1 precise, 2 rotated box, 0 neither
    bool transparent = true, smooth = false, preload = true;
    float speed = 30;
    int32_t speedType = 0;
    std::vector<int> regions;  // texture region of each frame
    std::unique_ptr<SkeletonSource> skeleton;
    SourcePos pos;
};

struct Background {
    std::string name;
    Image image;
    bool transparent = false, smooth = false, preload = true;
    int32_t tileWidth = 0, tileHeight = 0, borderX = 0, borderY = 0, columns = 0, tileCount = 0;
    int32_t framesPerTile = 1;
    uint64_t frameLength = 0;         // microseconds per animation frame
    std::vector<uint32_t> tileTable;  // tileCount x framesPerTile cells
    int region = -1;
    SourcePos pos;
};

// A rectangle of a texture page, one per sprite frame or background; the
// packer places them when the file is written.
struct TextureRegion {
    const Image* image = nullptr;
    SourcePos pos;  // the sprite or background it belongs to
    int page = -1, x = 0, y = 0;
};

struct Constant {
    std::string name, value;
};

struct GameHeader {
    std::string name = "game";
    std::string configName = "Default";
    std::string projectName;  // defaults to name
    std::string displayName;  // defaults to name
    uint32_t gameId = 0;
    uint8_t bytecodeVersion = 17;
    int32_t majorVersion = 1;
    bool debugBuild = false;  // writes the debug byte 0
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
    // The one entry without a record (its offset in the table is 0): code
    // that pushes it gets a string with no text, unlike an entry of length 0.
    uint32_t internMissing() {
        if (missing_ < 0) {
            missing_ = static_cast<int64_t>(texts_.size());
            texts_.emplace_back();
        }
        return static_cast<uint32_t>(missing_);
    }
    bool isMissing(size_t index) const { return missing_ >= 0 && index == static_cast<size_t>(missing_); }
    const std::vector<std::string>& texts() const { return texts_; }

  private:
    std::map<std::string, uint32_t> index_;
    std::vector<std::string> texts_;
    int64_t missing_ = -1;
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
    std::vector<Sprite> sprites;
    std::vector<Background> backgrounds;
    std::vector<Path> paths;
    std::vector<Sound> sounds;
    std::vector<Font> fonts;
    std::vector<Shader> shaders;
    std::vector<Extension> extensions;
    std::vector<Language> languages;
    std::vector<std::string> languageEntries;  // entry names in first-use order
    std::vector<TextureRegion> regions;
    int texturePageSize = 2048;
    std::vector<int> globalInit;        // code entries
    std::vector<int> gameEnd;           // code entries
    std::string sourceText;             // the source, includes expanded, for the debug symbols
    std::vector<std::string> includes;  // every file .include read, for build dependencies
    int32_t lastInstanceId = 100000;    // highest instance id the rooms use
    int32_t lastTileId = 10000000;      // highest tile id the rooms use

    std::optional<int> findRoom(const std::string& n) const;
};

}  // namespace dasm
