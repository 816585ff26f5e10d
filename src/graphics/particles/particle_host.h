// What the particle engine calls in the folders above graphics: the room
// layers a system is placed on, sprites, and the room and frame rates the
// effects follow. App fills the table at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ParticleHost {
    // Whether rooms are made of layers (fixed for the run).
    bool (*layerMode)() = nullptr;

    // ---- layers (of the room layer operations act on, or the current room) ----
    // The id of the layer named `name` (when not null) or with id `id` in the
    // room layer operations act on; -1 when there is no such room or layer.
    int32_t (*findLayer)(const char* name, int32_t id) = nullptr;
    // Whether the layer exists in that room, with its depth and whether that
    // room is the current room.
    bool (*layerInfo)(int32_t layerId, int32_t* depth, bool* inCurrentRoom) = nullptr;
    // A new particle-system element for the system on the current room's
    // layer: its element id, or -1 (nothing is left behind) when the room
    // has no such layer.
    int32_t (*addToLayer)(int32_t layerId, int32_t system) = nullptr;
    // A new particle-system element for the system in the current room at
    // the depth, on a layer made for it when none has that depth: its
    // element id, or -1 when there is no current room.
    int32_t (*addAtDepth)(int32_t depth, int32_t system) = nullptr;
    // Destroys the element in the current room, removing a dynamic layer
    // that became empty.
    void (*removeElement)(int32_t elementId) = nullptr;

    // ---- sprites ----
    // Frame count of the sprite; -1 when it does not exist.
    int32_t (*spriteFrames)(int32_t sprite) = nullptr;
    // Angle in degrees; the sprite wraps the frame number.
    void (*drawSprite)(int32_t sprite, int32_t frame, float x, float y, float xscale, float yscale, float angle,
                       uint32_t colour, float alpha) = nullptr;

    // ---- room and rates ----
    // The current room's width and height; false without a room.
    bool (*roomSize)(int32_t* width, int32_t* height) = nullptr;
    // Steps per second the game runs at (the frame timer's rate in
    // layer-mode games, else the room speed).
    double (*stepRate)() = nullptr;
    // Frames drawn in the last whole second.
    int32_t (*framesPerSecond)() = nullptr;

    // Appends "ParticleHost.<entry>" for each empty entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
ParticleHost& Particle_Host();
