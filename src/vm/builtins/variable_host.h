// What the built-in variables read and write in other folders: the run
// state and current room of the world, the layers, sprites, backgrounds,
// input, graphics, physics and game header. The owners install the hooks at
// start-up (VariableHost()); a hook left null means "none": getters then give
// the neutral value stated beside it and setters change nothing.
//
// The run-state record (ScriptRunState) is kept here until the world's main
// loop owns it: the world resets it at game start and writes the per-frame
// values (fps, delta_time, async_load, ...); the variables only read and
// write it. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "values/value.h"

class CInstance;

inline constexpr int kRoomBackgroundCount = 8;
inline constexpr int kRoomViewCount = 8;

struct RoomBackgroundSlot {
    uint8_t visible = 0;
    uint8_t foreground = 0;
    int32_t index = -1;
    float x = 0, y = 0;
    uint8_t htiled = 0, vtiled = 0;
    float hspeed = 0, vspeed = 0;
    float xscale = 1, yscale = 1;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1;
};

struct CRoomView {
    uint8_t visible = 0;
    float xview = 0, yview = 0, wview = 0, hview = 0;
    int32_t xport = 0, yport = 0, wport = 0, hport = 0;
    float angle = 0;
    int32_t hborder = 0, vborder = 0, hspeed = 0, vspeed = 0;
    int32_t object = -1;
    int32_t surfaceId = -1;
    int32_t cameraId = -1;
};

// The fields of the current room that built-in variables act on.
struct RoomVariableFields {
    char* caption = nullptr;  // owned heap copy (MemAlloc), may be null
    int32_t speed = 30;
    int32_t width = 0, height = 0;
    uint8_t persistent = 0;
    uint32_t backgroundColour = 0;
    uint8_t showColour = 0;
    RoomBackgroundSlot backgrounds[kRoomBackgroundCount];
    uint8_t viewsEnabled = 0;
    CRoomView views[kRoomViewCount];
};

// Run-state values of the script variables (defaults at game start).
struct ScriptRunState {
    int32_t roomIndex = -1;
    int32_t score = 0;
    int32_t lives = -1;
    double health = 100;
    uint8_t showScore = 1, showLives = 0, showHealth = 0;
    uint8_t scoreDisplaySet = 0;  // the game set show_score (kept by game saves)
    RefCountedString* captionScore = nullptr;
    RefCountedString* captionLives = nullptr;
    RefCountedString* captionHealth = nullptr;
    int32_t transitionKind = 0;
    int32_t cursorSprite = -1;
    int32_t viewCurrent = 0;
    int32_t fps = 0;
    double fpsReal = 0;
    int64_t deltaTime = 0;
    int32_t asyncLoad = -1;
    int32_t eventData = -1;
    int32_t iapData = -1;
    uint8_t argumentRelative = 0;
    int64_t fontTexturePageSize = 1024;
    int32_t applicationSurface = static_cast<int32_t>(0xFEEEDEADu);
};
ScriptRunState& Run_GameState();
// Back to the defaults above (captions released).
void Run_ResetScriptState();

// Physics values of the instance group, in registration order.
enum class PhysicsVariable {
    Rotation,
    PositionX,
    PositionY,
    AngularVelocity,
    LinearVelocityX,
    LinearVelocityY,
    SpeedX,
    SpeedY,
    AngularDamping,
    LinearDamping,
    Bullet,
    FixedRotation,
    Active,
    Mass,
    Inertia,
    ComX,
    ComY,
    Speed,
    Dynamic,
    Kinematic,
    Sleeping,
    PositionXPrevious,
    PositionYPrevious,
    CollisionPoints,
    CollisionX,
    CollisionY,
    ColNormalX,
    ColNormalY,
};

struct BuiltinVariableHost {
    // World: the current room's fields (null between rooms), room switching
    // (reports a room that does not exist itself), the room order.
    RoomVariableFields* (*currentRoom)() = nullptr;
    void (*gotoRoom)(int32_t room) = nullptr;
    // Layers of the current room: whether a layer of the id exists, and
    // whether it is one the run made for a depth; add and remove instances.
    bool (*layerExists)(int32_t id, bool* madeForDepth) = nullptr;
    void (*layerAddInstance)(int32_t id, CInstance* instance) = nullptr;
    void (*layerRemoveInstance)(CInstance* instance) = nullptr;
    // Resources: sprite size and origin (false when no such sprite),
    // background size (false when none).
    bool (*spriteInfo)(int32_t sprite, float* width, float* height, float* xorigin, float* yorigin) = nullptr;
    bool (*backgroundSize)(int32_t background, int32_t* width, int32_t* height) = nullptr;
    // Instances: recompute a dirty bounding box.
    void (*computeBoundingBox)(CInstance* instance) = nullptr;
    // Graphics: the view rectangles changed; the antialiasing levels offered.
    void (*invalidateCullBounds)() = nullptr;
    int32_t (*displayAA)() = nullptr;
    // Input (device 0) and the mouse position in the room. App wiring fills
    // these from the input module and the window's room conversion.
    int32_t (*mouseRoomX)() = nullptr;
    int32_t (*mouseRoomY)() = nullptr;
    int32_t (*mouseButton)() = nullptr;
    void (*setMouseButton)(int32_t button) = nullptr;
    int32_t (*mouseLastButton)() = nullptr;
    void (*setMouseLastButton)(int32_t button) = nullptr;
    int32_t (*keyboardKey)() = nullptr;
    void (*setKeyboardKey)(int32_t key) = nullptr;
    int32_t (*keyboardLastKey)() = nullptr;
    void (*setKeyboardLastKey)(int32_t key) = nullptr;
    uint16_t (*keyboardLastChar)() = nullptr;
    void (*setKeyboardLastChar)(uint8_t c) = nullptr;
    std::string (*keyboardString)() = nullptr;  // UTF-8
    void (*setKeyboardString)(const char* text) = nullptr;
    // Physics: whether the current room has a world; read a value of the
    // instance's body (false: undefined); write one (the caller has checked
    // the body and, where needed, the world).
    bool (*roomHasPhysicsWorld)() = nullptr;
    bool (*physicsGet)(CInstance* instance, PhysicsVariable which, int32_t index, double* out) = nullptr;
    void (*physicsSet)(CInstance* instance, PhysicsVariable which, double value) = nullptr;
};
BuiltinVariableHost& VariableHost();

// Registers the instance group (87 variables, x first, layer last), the
// global group (118, argument_relative first, font_texture_page_size last)
// and the six read-only platform-service variables (os_type, os_device,
// os_version, os_browser, browser_width, browser_height). BuiltinVariable_Init
// runs them through BuiltinVariable_SetRegistrars.
void BuiltinVariables_RegisterInstanceGroup();
void BuiltinVariables_RegisterGlobalGroup();
void InitTeskVariables();

// Sets the working directory once from the game data file's path (the folder
// up to its last '/', else its last '\'; empty without either).
void BuiltinVariable_InitWorkingDirectory(const char* gameFilePath);
const char* BuiltinVariable_WorkingDirectory();
