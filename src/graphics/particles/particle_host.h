// What the particle engine calls in the folders above graphics: the room
// layers a system is placed on, sprites, and the room and frame rates the
// effects follow. App fills the table at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"

// clang-format off
#define DRAVIK_PARTICLE_HOST_ENTRIES(ENTRY)                                                                                                             \
    /* Whether rooms are made of layers (fixed for the run). */                                                                                         \
    ENTRY(layerMode, bool (*)())                                                                                                                        \
    /* ---- layers (of the room layer operations act on, or the current room) ---- */                                                                   \
    /* The id of the layer named `name` (when not null) or with id `id` in the */                                                                       \
    /* room layer operations act on; -1 when there is no such room or layer. */                                                                         \
    ENTRY(findLayer, int32_t (*)(const char* name, int32_t id))                                                                                         \
    /* Whether the layer exists in that room, with its depth and whether that */                                                                        \
    /* room is the current room. */                                                                                                                     \
    ENTRY(layerInfo, bool (*)(int32_t layerId, int32_t* depth, bool* inCurrentRoom))                                                                    \
    /* A new particle-system element for the system on the current room's */                                                                            \
    /* layer: its element id, or -1 (nothing is left behind) when the room */                                                                           \
    /* has no such layer. */                                                                                                                            \
    ENTRY(addToLayer, int32_t (*)(int32_t layerId, int32_t system))                                                                                     \
    /* A new particle-system element for the system in the current room at */                                                                           \
    /* the depth, on a layer made for it when none has that depth: its */                                                                               \
    /* element id, or -1 when there is no current room. */                                                                                              \
    ENTRY(addAtDepth, int32_t (*)(int32_t depth, int32_t system))                                                                                       \
    /* Destroys the element in the current room, removing a dynamic layer */                                                                            \
    /* that became empty. */                                                                                                                            \
    ENTRY(removeElement, void (*)(int32_t elementId))                                                                                                   \
    /* ---- sprites ---- */                                                                                                                             \
    /* Frame count of the sprite; -1 when it does not exist. */                                                                                         \
    ENTRY(spriteFrames, int32_t (*)(int32_t sprite))                                                                                                    \
    /* Angle in degrees; the sprite wraps the frame number. */                                                                                          \
    ENTRY(drawSprite, void (*)(int32_t sprite, int32_t frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha)) \
    /* ---- room and rates ---- */                                                                                                                      \
    /* The current room's width and height; false without a room. */                                                                                    \
    ENTRY(roomSize, bool (*)(int32_t* width, int32_t* height))                                                                                          \
    /* Steps per second the game runs at (the frame timer's rate in */                                                                                  \
    /* layer-mode games, else the room speed). */                                                                                                       \
    ENTRY(stepRate, double (*)())                                                                                                                       \
    /* Frames drawn in the last whole second. */                                                                                                        \
    ENTRY(framesPerSecond, int32_t (*)())
// clang-format on
struct ParticleHost {
    DRAVIK_PARTICLE_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ParticleHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ParticleHost, DRAVIK_PARTICLE_HOST_ENTRIES)
};
ParticleHost& Particle_Host();
