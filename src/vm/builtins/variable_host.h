// What the built-in variables read and write in other folders: the run
// state and current room of the world, the layers, sprites, backgrounds,
// input, graphics, physics and game header. The owners install the hooks at
// start-up (VariableHost()); a hook left null means "none": getters then give
// the neutral value stated beside it and setters change nothing.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "values/value.h"

class CInstance;

inline constexpr int kRoomBackgroundCount = 8;
inline constexpr int kRoomViewCount = 8;

// The current room's fields that built-in variables act on. The slot picks
// the background (0 to kRoomBackgroundCount - 1) or view (0 to
// kRoomViewCount - 1); the room's own fields take slot 0.
enum class RoomField : uint8_t {
    Width,
    Height,
    Speed,
    Persistent,
    BackgroundColour,
    ShowColour,
    ViewsEnabled,
    BackgroundVisible,
    BackgroundForeground,
    BackgroundIndex,
    BackgroundX,
    BackgroundY,
    BackgroundHTiled,
    BackgroundVTiled,
    BackgroundHSpeed,
    BackgroundVSpeed,
    BackgroundXScale,
    BackgroundYScale,
    BackgroundBlend,
    BackgroundAlpha,
    ViewVisible,
    ViewXView,
    ViewYView,
    ViewWView,
    ViewHView,
    ViewXPort,
    ViewYPort,
    ViewWPort,
    ViewHPort,
    ViewAngle,
    ViewHBorder,
    ViewVBorder,
    ViewHSpeed,
    ViewVSpeed,
    ViewObject,
    ViewSurfaceId,
    ViewCamera,
};

// The run-state values of the game's built-in variables, kept by the world.
enum class RunField : uint8_t {
    RoomIndex,
    Score,
    Lives,
    Health,
    ShowScore,  // a write also marks that the game set it
    ShowLives,
    ShowHealth,
    TransitionKind,
    CursorSprite,
    ViewCurrent,
    Fps,
    FpsReal,
    DeltaTime,
    AsyncLoad,
    EventData,
    IapData,
    ArgumentRelative,
    FontTexturePageSize,
    ApplicationSurface,
};
enum class RunCaption : uint8_t { Score, Lives, Health };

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
    // World: the current room's fields (false between rooms: getters give 0,
    // setters change nothing). A set value is already converted for its
    // field (0 or 1 for flags, rounded for integers); the caption is null
    // when the room has none, and a null text clears it.
    bool (*roomGet)(RoomField field, int32_t slot, double* out) = nullptr;
    bool (*roomSet)(RoomField field, int32_t slot, double value) = nullptr;
    const char* (*roomCaption)() = nullptr;
    void (*setRoomCaption)(const char* text) = nullptr;
    // World: the run state. Without it getters give 0 and setters change
    // nothing. A set value is already converted for
    // its field. A caption is a counted string the world owns (null: none).
    double (*runGet)(RunField field) = nullptr;
    void (*runSet)(RunField field, double value) = nullptr;
    RefCountedString** (*runCaption)(RunCaption which) = nullptr;
    // Room switching (reports a room that does not exist itself).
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

    // Appends "BuiltinVariableHost.entry" for every entry still empty (the start-up check).
    void ListEmpty(std::vector<std::string>& out) const;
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
