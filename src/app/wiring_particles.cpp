/*
 * Lets the particle engine place its systems in room layers, draw sprites and read rates without
 * knowing the room or layer types. Lookups go through the layer code's target room, while adding
 * and removing elements works on the current room, so a layer found by the first may not exist for
 * the second. Missing layers and sprites are reported as -1 or false.
 */
#include "app/wiring_particles.h"

#include "graphics/particles/particle_host.h"
#include "platform/frame_timer.h"
#include "resources/game_header.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "world/layer.h"
#include "world/run.h"
#include "world/run_state.h"

namespace {

// A new particle-system element recording the system.
CLayerElement* NewElement(int32_t system) {
    CLayerElement* e = Layers_AllocElement(kLayerElementParticle);
    e->particleSystem = system;
    return e;
}

}  // namespace

void Wiring_InstallParticleHost() {
    ParticleHost& h = Particle_Host();
    h.layerMode = [] { return Header().version2; };
    h.findLayer = [](const char* name, int32_t id) -> int32_t {
        CRoom* room = Layers_GetTargetRoom();
        // A name, when given, decides alone and the id is ignored, even if no layer has that name.
        const CLayer* layer = name ? Layers_FindLayerByName(room, name) : Layers_FindLayerById(room, id);
        return layer ? layer->id : -1;
    };
    h.layerInfo = [](int32_t layerId, int32_t* depth, bool* inCurrentRoom) {
        CRoom* room = Layers_GetTargetRoom();
        const CLayer* layer = Layers_FindLayerById(room, layerId);
        // Depth and room flag are written only when the layer is found; on false the caller's
        // variables keep their old values.
        if (!layer) return false;
        *depth = layer->depth;
        *inCurrentRoom = room == Run_Room;
        return true;
    };
    h.addToLayer = [](int32_t layerId, int32_t system) -> int32_t {
        CLayer* layer = Layers_FindLayerById(Run_Room, layerId);
        // Checked before NewElement allocates, since an element made without a layer to take it
        // would have no owner.
        if (!Run_Room || !layer) return -1;
        return Layers_AddNewElement(Run_Room, layer, NewElement(system), true);
    };
    h.addAtDepth = [](int32_t depth, int32_t system) -> int32_t {
        if (!Run_Room || !Header().version2) return -1;
        return Layers_AddElementAtDepth(Run_Room, depth, NewElement(system), true, true);
    };
    h.removeElement = [](int32_t elementId) {
        if (Run_Room) Layers_DestroyElementById(Run_Room, elementId, true, false);
    };
    h.spriteFrames = [](int32_t sprite) -> int32_t {
        const CSprite* s = Sprite_Data(sprite);
        return s ? s->frames : -1;
    };
    h.drawSprite = [](int32_t sprite, int32_t frame, float x, float y, float xscale, float yscale, float angle,
                      uint32_t colour, float alpha) {
        if (CSprite* s = Sprite_Data(sprite))
            s->Draw(static_cast<float>(frame), x, y, xscale, yscale, angle, colour, alpha);
    };
    h.roomSize = [](int32_t* width, int32_t* height) {
        if (!Run_Room) return false;
        *width = Run_Room->fields.width;
        *height = Run_Room->fields.height;
        return true;
    };
    h.stepRate = []() -> double {
        // Newer games take the frame timer's rate; older ones use the current room's speed, or 30
        // when there is no room.
        if (Header().version2) return GameFrameTimer().GetFPS();
        return Run_Room ? Run_Room->fields.speed : 30;
    };
    h.framesPerSecond = [] { return Run_GameState().fps; };
}

void Wiring_ListEmptyParticleHost(std::vector<std::string>& out) { Particle_Host().ListEmpty(out); }
