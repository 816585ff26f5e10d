// The particle system table: creation, clearing and destruction, the
// setters, placement on room layers, the particle-depth queue, the room
// hooks and the depth queries of depth-mode room drawing.
#include <algorithm>
#include "platform/profile_hooks.h"
#include <cmath>
#include <memory>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/particles/particle_host.h"
#include "graphics/particles/particle_internal.h"
#include "graphics/particles/particles.h"
#include "platform/console.h"

namespace {

// The particle systems by id, emptied when every system is destroyed.
struct SystemRecord {
    // The index is the system's id and a null entry is a free id. Records sit behind pointers so
    // that references to them survive growth of the table.
    std::vector<std::unique_ptr<CParticleSystem>> systems;
    // Systems whose layer placement must follow a new depth, each once.
    std::vector<int32_t> depthQueue;
};
SystemRecord g_SystemRecord;

ParticleHost& Host() { return Particle_Host(); }

// Returns the table's size when there is no gap. The slot is not reserved: Store adds it, so a
// creation that fails in between leaves the table as it was.
int32_t FirstFreeSlot() {
    size_t slot = 0;
    while (slot < g_SystemRecord.systems.size() && g_SystemRecord.systems[slot]) ++slot;
    return static_cast<int32_t>(slot);
}

// The slot must come from FirstFreeSlot with no other system stored since; it is then at most one
// past the end, and one new entry is enough.
void Store(int32_t slot, std::unique_ptr<CParticleSystem> record) {
    if (static_cast<size_t>(slot) == g_SystemRecord.systems.size()) g_SystemRecord.systems.emplace_back();
    g_SystemRecord.systems[static_cast<size_t>(slot)] = std::move(record);
}

int32_t AddAtDepth(float depth, int32_t system) {
    // The host takes whole depths, so the fraction is cut towards zero: 2.7 becomes 2 and -2.7
    // becomes -2. Without a host entry the system simply has no element.
    return Host().addAtDepth ? Host().addAtDepth(static_cast<int32_t>(depth), system) : -1;
}

int32_t AddToLayer(int32_t layerId, int32_t system) {
    return Host().addToLayer ? Host().addToLayer(layerId, system) : -1;
}

void RemoveElement(CParticleSystem& s) {
    if (s.elementId != -1 && Host().removeElement) Host().removeElement(s.elementId);
    // Forgetting the id makes a second call harmless and marks the system as unplaced, which
    // ParticleSystems_OnRoomStart looks for.
    s.elementId = -1;
}

// Particles, emitters and settings back to their defaults; in layer mode
// the system also leaves its layer.
void ClearRecord(CParticleSystem& s) {
    s.particles.clear();
    s.particles.shrink_to_fit();
    s.count = 0;
    ParticleEmitter_FreeAll(s);
    s.oldToNew = true;
    s.depth = 0;
    s.x = 0;
    s.y = 0;
    s.autoUpdate = true;
    s.autoDraw = true;
    if (Particles_LayerMode()) {
        RemoveElement(s);
        s.layerId = -1;
        // The system no longer belongs to the room, so if it stays in use after a clear, the end
        // of the room does not destroy it.
        s.roomOwned = false;
    }
}

void DestroySlot(int32_t id) {
    // The record must be cleared before it is freed: the emitter count and the layer element are
    // given back there, not by a destructor. The id must lie within the table, since the next line
    // indexes it directly.
    if (CParticleSystem* s = ParticleSystem_Get(id)) ClearRecord(*s);
    g_SystemRecord.systems[static_cast<size_t>(id)].reset();
}

template <class Fn>
void WithSystem(int32_t id, Fn fn) {
    if (CParticleSystem* s = ParticleSystem_Get(id)) fn(*s);
}

}  // namespace

bool Particles_LayerMode() { return Host().layerMode && Host().layerMode(); }

// Null for ids out of range and for destroyed systems. The pointer stays good until that system is
// destroyed, even when others are created.
CParticleSystem* ParticleSystem_Get(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= g_SystemRecord.systems.size()) return nullptr;
    return g_SystemRecord.systems[static_cast<size_t>(id)].get();
}

// Outside layer mode the system is just stored. In layer mode it is placed first, and -1 comes
// back when the given layer is unknown or refuses the element; a system without a layer is stored
// even if no element could be made.
int32_t ParticleSystem_Create(int32_t layerId, bool persistent) {
    const int32_t id = FirstFreeSlot();
    auto record = std::make_unique<CParticleSystem>();
    if (!Particles_LayerMode()) {
        Store(id, std::move(record));
        return id;
    }
    int32_t layerDepth = 0;
    int32_t element = -1;
    if (layerId == -1) {
        element = AddAtDepth(0, id);
    } else {
        bool inCurrentRoom = false;
        if (!Host().layerInfo || !Host().layerInfo(layerId, &layerDepth, &inCurrentRoom)) return -1;
        if (inCurrentRoom) {
            element = AddToLayer(layerId, id);
            if (element == -1) return -1;
        } else {
            // Only the running room holds particle-system elements.
            element = AddAtDepth(0, id);
        }
    }
    // Layer and depth are recorded even when the layer is in another room and the element went to
    // depth 0 here. A persistent system can then move to that layer when a room that has it
    // starts.
    record->elementId = element;
    record->roomOwned = !persistent;
    if (layerId != -1) {
        record->layerId = layerId;
        record->depth = static_cast<float>(layerDepth);
    }
    Store(id, std::move(record));
    return id;
}

void ParticleSystem_Destroy(int32_t id) {
    if (ParticleSystem_Get(id)) DestroySlot(id);
}

bool ParticleSystem_Exists(int32_t id) { return ParticleSystem_Get(id) != nullptr; }

void ParticleSystem_Clear(int32_t id) {
    WithSystem(id, [&](CParticleSystem& s) {
        ClearRecord(s);
        // A cleared system stays in use: in layer mode it is placed again
        // at its (reset) depth so that it keeps being drawn.
        if (Particles_LayerMode()) s.elementId = AddAtDepth(s.depth, id);
    });
}

void ParticleSystem_DrawOrder(int32_t id, bool oldToNew) {
    WithSystem(id, [&](CParticleSystem& s) { s.oldToNew = oldToNew; });
}

// Only notes the new depth; the element moves at the next ParticleSystem_FlushDepthQueue. Setting
// 5 and then 8 before the flush queues the id once and places the system once, at 8.
void ParticleSystem_Depth(int32_t id, float depth) {
    WithSystem(id, [&](CParticleSystem& s) {
        s.depth = depth;
        if (std::find(g_SystemRecord.depthQueue.begin(), g_SystemRecord.depthQueue.end(), id) ==
            g_SystemRecord.depthQueue.end()) {
            if (g_SystemRecord.depthQueue.size() == g_SystemRecord.depthQueue.capacity())
                g_SystemRecord.depthQueue.reserve(std::max<size_t>(32, g_SystemRecord.depthQueue.capacity() * 2));
            g_SystemRecord.depthQueue.push_back(id);
        }
    });
}

void ParticleSystem_Position(int32_t id, float x, float y) {
    WithSystem(id, [&](CParticleSystem& s) {
        s.x = x;
        s.y = y;
    });
}

void ParticleSystem_AutomaticUpdate(int32_t id, bool on) {
    WithSystem(id, [&](CParticleSystem& s) { s.autoUpdate = on; });
}

void ParticleSystem_AutomaticDraw(int32_t id, bool on) {
    WithSystem(id, [&](CParticleSystem& s) { s.autoDraw = on; });
}

void ParticleSystem_Update(int32_t id) {
    WithSystem(id, [&](CParticleSystem& s) { ParticleSystem_UpdateRecord(s, id); });
}

void ParticleSystem_Draw(int32_t id) {
    WithSystem(id, [&](CParticleSystem& s) {
        // Live particles are stored oldest first, so direction alone decides the order. With three
        // particles the walk is 0, 1, 2 or 2, 1, 0; the end index is the one just past the last
        // drawn, hence -1 backwards.
        if (s.oldToNew)
            ParticleSystem_DrawParticles(s, 0, s.count, 1);
        else
            ParticleSystem_DrawParticles(s, s.count - 1, -1, -1);
    });
}

int32_t ParticleSystem_GetLayer(int32_t id) {
    const CParticleSystem* s = ParticleSystem_Get(id);
    return s ? s->layerId : -1;
}

void ParticleSystem_SetLayer(int32_t id, int32_t layerId) {
    if (!Particles_LayerMode()) return;
    WithSystem(id, [&](CParticleSystem& s) {
        // The old element goes first, otherwise the system would be on two layers at once.
        RemoveElement(s);
        s.layerId = layerId;
        int32_t depth = 0;
        bool inCurrentRoom = false;
        if (Host().layerInfo && Host().layerInfo(layerId, &depth, &inCurrentRoom) && inCurrentRoom)
            s.elementId = AddToLayer(layerId, id);
        // Covers a layer that is unknown, in another room or refusing the element: the system
        // stays drawable at its own depth, while layerId keeps the requested layer.
        if (s.elementId == -1) s.elementId = AddAtDepth(s.depth, id);
    });
}

void ParticleSystem_DestroyAll() {
    for (size_t i = 0; i < g_SystemRecord.systems.size(); ++i)
        if (g_SystemRecord.systems[i]) DestroySlot(static_cast<int32_t>(i));
    // Replacing the whole record also drops queued depth changes, whose ids could otherwise match
    // systems created later. Ids start from 0 again.
    g_SystemRecord = SystemRecord{};
    // Ids given out later must not pass for the effect systems.
    Effect_ForgetSystems();
}

int32_t ParticleSystem_CountForDebug() {
    int32_t n = 0;
    for (const auto& s : g_SystemRecord.systems)
        if (s) ++n;
    return n;
}

// ---- particles of a system -------------------------------------------------------------

namespace {

// Appends new particles behind the live ones, up to the system's limit.
void Append(CParticleSystem& s, float x, float y, int32_t type, int32_t number, const uint32_t* colour) {
    const CParticleType* t = ParticleType_Get(type);
    if (!t) return;
    for (int32_t n = 0; n < number && s.count < kParticleSystemMaxParticles; ++n) {
        // Grows by 100 records so that single creations do not reallocate each time: with 100 live
        // particles in 100 slots, the next one makes it 200. This must come before the reference
        // below is taken, as growth moves the records.
        if (static_cast<size_t>(s.count) >= s.particles.size()) s.particles.resize(static_cast<size_t>(s.count) + 100);
        CParticle& p = s.particles[static_cast<size_t>(s.count)];
        ++s.count;
        // The slot may hold a dead particle's record; the reset keeps its values out of the new
        // one.
        p = CParticle{};
        Particle_Init(x, y, type, *t, p);
        // Comes after Particle_Init so that the caller's colour is the one that stands.
        if (colour) p.colour = *colour;
    }
}

// Reports a missing system or type on the console, the system first and one message per call. A
// number below 1 is ignored silently.
void CreateChecked(int32_t system, float x, float y, int32_t type, int32_t number, const uint32_t* colour) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) {
        DebugConsole().Output("part_particles_create :: particle system does not exist!");
        return;
    }
    if (!ParticleType_Get(type)) {
        DebugConsole().Output("part_particles_create :: particle type does not exist!");
        return;
    }
    if (number < 1) return;
    Append(*s, x, y, type, number, colour);
}

}  // namespace

void Particles_Create(int32_t system, float x, float y, int32_t type, int32_t number) {
    CreateChecked(system, x, y, type, number, nullptr);
}

void Particles_CreateColour(int32_t system, float x, float y, int32_t type, uint32_t colour, int32_t number) {
    CreateChecked(system, x, y, type, number, &colour);
}

// Removes the particles only; emitters, settings and layer placement stay, unlike with
// ParticleSystem_Clear.
void Particles_Clear(int32_t system) {
    WithSystem(system, [](CParticleSystem& s) {
        s.particles.clear();
        s.particles.shrink_to_fit();
        s.count = 0;
    });
}

int32_t Particles_Count(int32_t system) {
    const CParticleSystem* s = ParticleSystem_Get(system);
    return s ? s->count : 0;
}

// ---- engine hooks ----------------------------------------------------------------------

void Particles_UpdateAll() {
    const ProfileScope profile(ProfileSection::ParticleSystemUpdateAll);
    // Walks by index and reads the table anew on each turn, so no iterator is held across an
    // update.
    for (size_t i = 0; i < g_SystemRecord.systems.size(); ++i) {
        CParticleSystem* s = g_SystemRecord.systems[i].get();
        if (s && s->autoUpdate) ParticleSystem_UpdateRecord(*s, static_cast<int32_t>(i));
    }
}

void ParticleSystem_UpdateLayerDepth(int32_t id) {
    if (!Particles_LayerMode()) return;
    WithSystem(id, [&](CParticleSystem& s) {
        RemoveElement(s);
        // A depth set by hand replaces the layer: the system is now placed by depth alone, also in
        // later rooms.
        s.layerId = -1;
        s.elementId = AddAtDepth(s.depth, id);
    });
}

void ParticleSystem_FlushDepthQueue() {
    if (g_SystemRecord.depthQueue.empty()) return;
    // Placement may queue nothing new, but a copy keeps the walk safe.
    std::vector<int32_t> queued;
    // Takes the queue over whole, so an id queued during the walk waits for the next flush. Ids
    // destroyed since they were queued are passed over by the lookup.
    queued.swap(g_SystemRecord.depthQueue);
    for (int32_t id : queued) ParticleSystem_UpdateLayerDepth(id);
    queued.clear();
    // Hands the emptied buffer back to spare the next ParticleSystem_Depth an allocation, unless
    // new ids were queued meanwhile.
    if (g_SystemRecord.depthQueue.empty()) g_SystemRecord.depthQueue.swap(queued);
}

void ParticleSystems_OnRoomEnd() {
    if (!Particles_LayerMode()) return;
    for (size_t i = 0; i < g_SystemRecord.systems.size(); ++i) {
        CParticleSystem* s = g_SystemRecord.systems[i].get();
        if (!s) continue;
        // Persistent systems lose their element too but keep layerId and depth, from which
        // ParticleSystems_OnRoomStart places them in the next room.
        RemoveElement(*s);
        if (s->roomOwned) DestroySlot(static_cast<int32_t>(i));
    }
}

void ParticleSystems_OnRoomStart() {
    if (!Particles_LayerMode()) return;
    for (size_t i = 0; i < g_SystemRecord.systems.size(); ++i) {
        CParticleSystem* s = g_SystemRecord.systems[i].get();
        // Systems that already have an element, such as those created since the last room ended,
        // are left where they are.
        if (!s || s->elementId != -1) continue;
        const auto id = static_cast<int32_t>(i);
        // The remembered layer is tried first; if this room does not have it, the next line falls
        // back to the depth.
        if (s->layerId != -1) s->elementId = AddToLayer(s->layerId, id);
        if (s->elementId == -1) s->elementId = AddAtDepth(s->depth, id);
    }
}

void ParticleSystem_DrawIfAutomatic(int32_t id) {
    const CParticleSystem* s = ParticleSystem_Get(id);
    if (s && s->autoDraw) ParticleSystem_Draw(id);
}

// Starts the walk over depths for room drawing: with systems at 100, 50, 50 and -10 this gives
// 100, then ParticleSystem_NextDepthBelow gives 50, -10 and finally kParticleNoDepth as the end
// mark.
float ParticleSystem_MaxDepth() {
    float best = kParticleNoDepth;
    for (const auto& s : g_SystemRecord.systems)
        if (s && s->autoDraw && s->depth > best) best = s->depth;
    return best;
}

float ParticleSystem_NextDepthBelow(float depth) {
    float best = kParticleNoDepth;
    // The strict comparison with depth moves the walk on, and systems sharing a depth yield it
    // once.
    for (const auto& s : g_SystemRecord.systems)
        if (s && s->autoDraw && s->depth < depth && s->depth > best) best = s->depth;
    return best;
}

// Systems at the same depth are drawn in order of id.
void ParticleSystem_DrawAtDepth(float depth) {
    for (size_t i = 0; i < g_SystemRecord.systems.size(); ++i) {
        const CParticleSystem* s = g_SystemRecord.systems[i].get();
        if (s && s->autoDraw && std::fabs(s->depth - depth) < 0.01f) ParticleSystem_Draw(static_cast<int32_t>(i));
    }
}

// Empties both tables but keeps the shape textures, which go only in Particles_Shutdown.
void Particles_FreeAll() {
    ParticleType_DestroyAll();
    ParticleSystem_DestroyAll();
}

void Particles_Shutdown() {
    for (size_t i = 0; i < g_SystemRecord.systems.size(); ++i)
        if (CParticleSystem* s = g_SystemRecord.systems[i].get()) {
            s->particles.clear();
            s->count = 0;
            // ParticleSystem_DestroyAll frees emitters again below, but finds the list empty, so
            // the live count drops once.
            ParticleEmitter_FreeAll(*s);
            // The rooms are gone by now: nothing is left to take elements from.
            s->elementId = -1;
        }
    ParticleType_DestroyAll();
    ParticleSystem_DestroyAll();
    Particle_FreeShapeTextures();
}
