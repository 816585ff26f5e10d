// Timing for the profiler and the debug overlay, both of which live above
// every library that has something to time. A timed place tests one flag and
// calls through this table, which app fills at start-up.
//
// Scopes (kind 6 engine sections, kind 1 code runs, kind 0 built-in calls)
// are opened only while a profiled frame runs (Profiler_IsOn) and are always
// closed in pairs; markers are the overlay's coloured bars and are recorded
// in every drawn frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"

// True while a profiled frame runs; only the profiler sets it.
extern bool Profiler_IsOn;

// clang-format off
#define DRAVIK_PROFILE_HOOKS_ENTRIES(ENTRY)                          \
    ENTRY(begin, void (*)(int kind, int id))                         \
    ENTRY(end, void (*)())                                           \
    ENTRY(beginMarker, void (*)(uint32_t colour, const char* label)) \
    ENTRY(endMarker, void (*)())
// clang-format on
struct ProfileHooks {
    DRAVIK_PROFILE_HOOKS_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ProfileHooks.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ProfileHooks, DRAVIK_PROFILE_HOOKS_ENTRIES)
};
ProfileHooks& Profile_Hooks();

// Scope kinds.
inline constexpr int kProfileBuiltin = 0;
inline constexpr int kProfileCode = 1;
inline constexpr int kProfileSection = 6;

// The engine's sections (kind 6), by the ids the profiler names them with.
enum class ProfileSection : int {
    HandleCollision = 0,
    CollisionInstance = 1,
    ComputeBoundingBox = 2,
    PreciseCollision = 3,
    HandleStep = 4,
    HandleInstanceMovement = 5,
    PhysicsWorldUpdate = 6,
    UpdateActiveLists = 7,
    HandleAlarm = 8,
    HandleMouse = 9,
    HandleOther = 10,
    ParticleSystemUpdateAll = 11,
    DrawRoom = 12,
    DrawTheRoom = 13,
    SpriteDraw = 15,
    SpriteDrawSimple = 16,
    SoundTick = 17,
    RoomSpeedSync = 20,
    StartFrame = 25,
    EndFrame = 26,
};

// An engine section for the lifetime of the object, when a profiled frame
// runs as it starts.
class ProfileScope {
  public:
    explicit ProfileScope(ProfileSection section) : open_(Profiler_IsOn && Profile_Hooks().begin) {
        if (open_) Profile_Hooks().begin(kProfileSection, static_cast<int>(section));
    }
    ~ProfileScope() {
        if (open_) Profile_Hooks().end();
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

  private:
    bool open_;
};

// A timing marker of the debug overlay for the lifetime of the object.
class ProfileMarker {
  public:
    ProfileMarker(uint32_t colour, const char* label) {
        if (Profile_Hooks().beginMarker) Profile_Hooks().beginMarker(colour, label);
    }
    ~ProfileMarker() {
        if (Profile_Hooks().endMarker) Profile_Hooks().endMarker();
    }
    ProfileMarker(const ProfileMarker&) = delete;
    ProfileMarker& operator=(const ProfileMarker&) = delete;
};
