// Particle systems in layer mode, against a stand-in for the room layers:
// placement at creation, on a layer, by depth through the depth queue, and
// the room end and start hooks.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "graphics/particles/particle_host.h"
#include "graphics/particles/particle_internal.h"
#include "graphics/particles/particles.h"
#include "graphics/graphics.h"
#include "vm/builtin_registry.h"
#include "vm/vm_hosts.h"
#include "support/builtin_table.h"

namespace {

// A running room with layers by id and depth; elements are numbered from 1.
struct FakeRoom {
    // While this is false both placement hooks return -1; layerInfo still succeeds for a known
    // layer but reports it as not current.
    bool running = true;
    std::map<int32_t, int32_t> layers;                        // id -> depth
    std::map<int32_t, std::pair<int32_t, int32_t>> elements;  // id -> (system, depth)
    int32_t nextElement = 1;
    int32_t depthPlacements = 0;
};
// The host lambdas capture nothing, so they reach the room through this global. SetUp replaces it
// before each test of the fixture.
FakeRoom g_Room;

void InstallLayerHost() {
    ParticleHost& h = Particle_Host();
    h = ParticleHost{};
    h.layerMode = [] { return true; };
    // The name is ignored: a known id is returned as it is, an unknown one gives -1.
    h.findLayer = [](const char*, int32_t id) { return g_Room.layers.count(id) ? id : -1; };
    h.layerInfo = [](int32_t id, int32_t* depth, bool* current) {
        if (!g_Room.layers.count(id)) return false;
        *depth = g_Room.layers[id];
        *current = g_Room.running;
        return true;
    };
    // The element copies the layer's depth at this moment, so later edits of the layer map do not
    // move it. The post-increment returns the id just stored.
    h.addToLayer = [](int32_t id, int32_t system) {
        if (!g_Room.running || !g_Room.layers.count(id)) return -1;
        g_Room.elements[g_Room.nextElement] = {system, g_Room.layers[id]};
        return g_Room.nextElement++;
    };
    // Counts successful placements by depth, but not those on a layer, so a test can tell when a
    // queued depth change is really carried out.
    h.addAtDepth = [](int32_t depth, int32_t system) {
        if (!g_Room.running) return -1;
        ++g_Room.depthPlacements;
        g_Room.elements[g_Room.nextElement] = {system, depth};
        return g_Room.nextElement++;
    };
    h.removeElement = [](int32_t id) { g_Room.elements.erase(id); };
}

class ParticleLayersTest : public ::testing::Test {
  protected:
    // The room and host are set before the particle tables are freed, so a hook called while
    // freeing acts on the fresh room.
    void SetUp() override {
        g_Room = FakeRoom{};
        g_Room.layers = {{7, 300}, {8, -50}};
        InstallLayerHost();
        Particles_FreeAll();
    }
    // Systems go while the fake hooks are still there; then the default host ends layer mode for
    // later tests.
    void TearDown() override {
        Particles_FreeAll();
        Particle_Host() = ParticleHost{};
    }
    static int32_t ElementOf(int32_t system) { return ParticleSystem_Get(system)->elementId; }
};

TEST_F(ParticleLayersTest, CreationPlacesTheSystem) {
    const int32_t free = ParticleSystem_Create(-1, true);
    ASSERT_EQ(free, 0);
    EXPECT_EQ(g_Room.elements.at(ElementOf(free)), std::make_pair(0, 0));
    EXPECT_EQ(ParticleSystem_GetLayer(free), -1);

    const int32_t onLayer = ParticleSystem_Create(7, false);
    ASSERT_EQ(onLayer, 1);
    EXPECT_EQ(ParticleSystem_GetLayer(onLayer), 7);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(onLayer)->depth, 300);
    // Both the system and its element took the depth 300 from layer 7.
    EXPECT_EQ(g_Room.elements.at(ElementOf(onLayer)).second, 300);

    // A layer that is not there takes no slot.
    EXPECT_EQ(ParticleSystem_Create(99, true), -1);
    EXPECT_EQ(ParticleSystem_CountForDebug(), 2);
    EXPECT_EQ(ParticleSystem_Create(-1, true), 2);

    ParticleSystem_Destroy(onLayer);
    // Three systems were made; destroying the one on layer 7 must also take its element out of the
    // room.
    EXPECT_EQ(g_Room.elements.size(), 2u);
}

TEST_F(ParticleLayersTest, DepthChangesAreFlushedOncePerSystem) {
    const int32_t s = ParticleSystem_Create(7, true);
    const int32_t before = g_Room.depthPlacements;
    ParticleSystem_Depth(s, 40);
    ParticleSystem_Depth(s, 60);
    // Both changes are only queued. The flush then makes one placement with the last value, 60,
    // and the old element on layer 7 goes away.
    EXPECT_EQ(g_Room.depthPlacements, before);
    ParticleSystem_FlushDepthQueue();
    EXPECT_EQ(g_Room.depthPlacements, before + 1);
    EXPECT_EQ(g_Room.elements.size(), 1u);
    EXPECT_EQ(g_Room.elements.at(ElementOf(s)).second, 60);
    EXPECT_EQ(ParticleSystem_GetLayer(s), -1);
    ParticleSystem_FlushDepthQueue();
    EXPECT_EQ(g_Room.depthPlacements, before + 1);

    // Moving to a layer keeps the depth; a missing layer falls back to it.
    ParticleSystem_SetLayer(s, 8);
    EXPECT_EQ(g_Room.elements.at(ElementOf(s)).second, -50);
    // The element sits at the layer's -50 while the system keeps its own 60. That value is what
    // places it again when layer 99 is not found, although GetLayer still reports 99.
    EXPECT_FLOAT_EQ(ParticleSystem_Get(s)->depth, 60);
    ParticleSystem_SetLayer(s, 99);
    EXPECT_EQ(g_Room.elements.at(ElementOf(s)).second, 60);
    EXPECT_EQ(ParticleSystem_GetLayer(s), 99);
    EXPECT_EQ(g_Room.elements.size(), 1u);
}

TEST_F(ParticleLayersTest, RoomEndDropsRoomOwnedSystems) {
    const int32_t kept = ParticleSystem_Create(7, true);
    const int32_t owned = ParticleSystem_Create(7, false);
    const int32_t free = ParticleSystem_Create(-1, true);
    ParticleSystem_Depth(free, 25);
    ParticleSystem_FlushDepthQueue();
    ParticleSystems_OnRoomEnd();
    // Elements belong to the room, so even surviving systems lose theirs and hold -1 until the
    // room start hook places them again.
    EXPECT_TRUE(g_Room.elements.empty());
    EXPECT_TRUE(ParticleSystem_Exists(kept));
    EXPECT_FALSE(ParticleSystem_Exists(owned));
    EXPECT_EQ(ElementOf(kept), -1);

    // The next room has layer 7 but not at the same depth; systems without
    // their layer go by depth.
    g_Room.layers = {{7, 10}};
    ParticleSystems_OnRoomStart();
    EXPECT_EQ(g_Room.elements.at(ElementOf(kept)).second, 10);
    EXPECT_EQ(g_Room.elements.at(ElementOf(free)).second, 25);
    ParticleSystems_OnRoomEnd();
    g_Room.layers.clear();
    ParticleSystems_OnRoomStart();
    // With no layer 7 the system returns to 300, the depth taken at creation, not to the 10 its
    // element had in the last room.
    EXPECT_EQ(g_Room.elements.at(ElementOf(kept)).second, 300);
}

TEST_F(ParticleLayersTest, ClearingKeepsTheSystemPlaced) {
    const int32_t s = ParticleSystem_Create(7, false);
    ParticleSystem_Clear(s);
    ASSERT_NE(ElementOf(s), -1);
    EXPECT_EQ(g_Room.elements.size(), 1u);
    // Clearing drops the layer and the depth 300 taken from it, so the element is now at the
    // default depth 0.
    EXPECT_EQ(g_Room.elements.at(ElementOf(s)).second, 0);
    EXPECT_EQ(ParticleSystem_GetLayer(s), -1);
}

TEST_F(ParticleLayersTest, EffectSystemsPlaceByTheirDepths) {
    // One effect is enough to create both effect systems, whichever of them receives the
    // particles.
    Effect_Create(true, kEfRing, 0, 0, 0, 0);
    ParticleSystem_FlushDepthQueue();
    EXPECT_EQ(g_Room.elements.at(ElementOf(Effect_BelowSystem())).second, 50);
    EXPECT_EQ(g_Room.elements.at(ElementOf(Effect_AboveSystem())).second, -15000);
    ParticleSystems_OnRoomEnd();
    EXPECT_TRUE(ParticleSystem_Exists(Effect_BelowSystem()));
}

// ---- registration ----

bool g_Version2 = false;

TEST(ParticleRegistry, FamilyFollowsTheTable) {
    VMResourcesHost& host = VM_ResourcesHost();
    // The host is shared by reference, so a copy is kept and put back at the end.
    const VMResourcesHost saved = host;
    host.isVersion2 = [] { return g_Version2; };
    for (bool version2 : {true, false}) {
        g_Version2 = version2;
        BuiltinFunction_FreeTable();
        InitParticleFunctions();
        const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("particle");
        EXPECT_EQ(names.size(), version2 ? 64u : 61u);
        EXPECT_EQ(builtin_table::Contains(names, "part_system_create_layer"), version2);
        EXPECT_TRUE(builtin_table::Contains(names, "part_type_colour"));
    }
    BuiltinFunction_FreeTable();
    host = saved;
}

}  // namespace
