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

#include "platform/host_table.h"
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

// clang-format off
#define DRAVIK_BUILTIN_VARIABLE_HOST_ENTRIES(ENTRY)                                                          \
    /* World: the current room's fields (false between rooms: getters give 0, */                             \
    /* setters change nothing). A set value is already converted for its */                                  \
    /* field (0 or 1 for flags, rounded for integers); the caption is null */                                \
    /* when the room has none, and a null text clears it. */                                                 \
    ENTRY(roomGet, bool (*)(RoomField field, int32_t slot, double* out))                                     \
    ENTRY(roomSet, bool (*)(RoomField field, int32_t slot, double value))                                    \
    ENTRY(roomCaption, const char* (*)())                                                                    \
    ENTRY(setRoomCaption, void (*)(const char* text))                                                        \
    /* World: the run state. Without it getters give 0 and setters change */                                 \
    /* nothing. A set value is already converted for */                                                      \
    /* its field. A caption is a counted string the world owns (null: none). */                              \
    ENTRY(runGet, double (*)(RunField field))                                                                \
    ENTRY(runSet, void (*)(RunField field, double value))                                                    \
    ENTRY(runCaption, RefCountedString** (*)(RunCaption which))                                              \
    /* Room switching (reports a room that does not exist itself). */                                        \
    ENTRY(gotoRoom, void (*)(int32_t room))                                                                  \
    /* Layers of the current room: whether a layer of the id exists, and */                                  \
    /* whether it is one the run made for a depth; add and remove instances. */                              \
    ENTRY(layerExists, bool (*)(int32_t id, bool* madeForDepth))                                             \
    ENTRY(layerAddInstance, void (*)(int32_t id, CInstance* instance))                                       \
    ENTRY(layerRemoveInstance, void (*)(CInstance* instance))                                                \
    /* Resources: sprite size and origin (false when no such sprite), */                                     \
    /* background size (false when none). */                                                                 \
    ENTRY(spriteInfo, bool (*)(int32_t sprite, float* width, float* height, float* xorigin, float* yorigin)) \
    ENTRY(backgroundSize, bool (*)(int32_t background, int32_t* width, int32_t* height))                     \
    /* Instances: recompute a dirty bounding box. */                                                         \
    ENTRY(computeBoundingBox, void (*)(CInstance* instance))                                                 \
    /* Graphics: the view rectangles changed; the antialiasing levels offered. */                            \
    ENTRY(invalidateCullBounds, void (*)())                                                                  \
    ENTRY(displayAA, int32_t (*)())                                                                          \
    /* Input (device 0) and the mouse position in the room. App wiring fills */                              \
    /* these from the input module and the window's room conversion. */                                      \
    ENTRY(mouseRoomX, int32_t (*)())                                                                         \
    ENTRY(mouseRoomY, int32_t (*)())                                                                         \
    ENTRY(mouseButton, int32_t (*)())                                                                        \
    ENTRY(setMouseButton, void (*)(int32_t button))                                                          \
    ENTRY(mouseLastButton, int32_t (*)())                                                                    \
    ENTRY(setMouseLastButton, void (*)(int32_t button))                                                      \
    ENTRY(keyboardKey, int32_t (*)())                                                                        \
    ENTRY(setKeyboardKey, void (*)(int32_t key))                                                             \
    ENTRY(keyboardLastKey, int32_t (*)())                                                                    \
    ENTRY(setKeyboardLastKey, void (*)(int32_t key))                                                         \
    ENTRY(keyboardLastChar, uint16_t (*)())                                                                  \
    ENTRY(setKeyboardLastChar, void (*)(uint8_t c))                                                          \
    ENTRY(keyboardString, std::string (*)()) /* UTF-8 */                                                     \
    ENTRY(setKeyboardString, void (*)(const char* text))                                                     \
    /* Physics: whether the current room has a world; read a value of the */                                 \
    /* instance's body (false: undefined); write one (the caller has checked */                              \
    /* the body and, where needed, the world). */                                                            \
    ENTRY(roomHasPhysicsWorld, bool (*)())                                                                   \
    ENTRY(physicsGet, bool (*)(CInstance* instance, PhysicsVariable which, int32_t index, double* out))      \
    ENTRY(physicsSet, void (*)(CInstance* instance, PhysicsVariable which, double value))
// clang-format on
struct BuiltinVariableHost {
    DRAVIK_BUILTIN_VARIABLE_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "BuiltinVariableHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(BuiltinVariableHost, DRAVIK_BUILTIN_VARIABLE_HOST_ENTRIES)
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
// Shut-down: the next run sets its own.
void BuiltinVariable_ForgetWorkingDirectory();
