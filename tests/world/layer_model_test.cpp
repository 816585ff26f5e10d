// The layer model: depth order, the element map, instances on layers with
// activation and depth changes, tilemap resizing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "resources/game_header.h"
#include "resources/room.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "world/layer.h"
#include "world/run.h"

namespace {

// Checks how a room's layers and their elements are ordered, found, moved, resized and copied. The
// tests work on a local room with the header's version2 flag set, and read results back mostly as
// lists of depths or instance ids. Instances are owned by the fixture but also entered in the
// global instance table, so the two have to be emptied together. The last test goes through the
// registered built-ins instead, and therefore also borrows the current room, the function table
// and the activation queue, all of them global.
class LayerModel : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = Header();
        Header().version2 = true;
        Layers_InitPools();
    }
    void TearDown() override { Header() = saved; }

    // An instance of no object at a depth, in the instance table.
    CInstance* MakeInstance(int32_t id, float depth) {
        // The vector owns the instance and the table is only given its pointer, so an id must
        // leave the table before its instance is freed.
        instances.push_back(std::make_unique<CInstance>(0.0f, 0.0f, id, -1, false));
        CInstance* i = instances.back().get();
        i->i_depth = depth;
        InstanceHash_Add(&g_InstanceHash, id, i);
        return i;
    }

    std::vector<int32_t> Depths() {
        std::vector<int32_t> out;
        for (CLayer* l = Layers_Of(&room)->first; l; l = l->next) out.push_back(l->depth);
        return out;
    }

    // Lists the layer's elements from first to last; one that holds no instance, such as a sprite,
    // shows up as -1.
    std::vector<int32_t> ElementInstances(CLayer* l) {
        std::vector<int32_t> out;
        for (CLayerElement* e = l->first; e; e = e->next) out.push_back(e->instanceId);
        return out;
    }

    GameHeaderInfo saved;
    CRoom room;
    std::vector<std::unique_ptr<CInstance>> instances;

  public:
    // Ids are read from the instances, so the table is emptied before the vector. Clearing here,
    // in the destructor body, also deletes the instances while room still exists, which matters
    // because a deleted instance takes itself off its layer.
    ~LayerModel() override {
        for (auto& i : instances) InstanceHash_Remove(&g_InstanceHash, i->i_id);
        instances.clear();
    }
};

TEST_F(LayerModel, LayersKeepDepthThenCreationOrderAndNamesIgnoreCase) {
    CLayer* a = Layers_CreateLayer(&room, 200, "Back");
    CLayer* b = Layers_CreateLayer(&room, 100, "front");
    CLayer* c = Layers_CreateLayer(&room, 100, "FRONT");
    CLayer* d = Layers_CreateLayer(&room, 100, nullptr);
    EXPECT_EQ(Depths(), (std::vector<int32_t>{100, 100, 100, 200}));
    EXPECT_EQ(Layers_Of(&room)->first, b);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(c->next, d);
    EXPECT_EQ(Layers_Of(&room)->last, a);
    EXPECT_GT(b->id, a->id);
    EXPECT_EQ(Layers_FindLayerByName(&room, "Front"), b);
    // Layer d was made without a name, yet searching for no name does not find it.
    EXPECT_EQ(Layers_FindLayerByName(&room, nullptr), nullptr);
    EXPECT_EQ(Layers_FindLayerById(&room, c->id), c);

    // No layer lies at depth 300 and the last argument forbids making one, so the call gives -1
    // and the count stays at 4. With true, a dynamic layer is made, and being the deepest it
    // becomes the last.
    EXPECT_EQ(Layers_AddElementAtDepth(&room, 300, Layers_AllocElement(kLayerElementSprite), false, false), -1);
    EXPECT_EQ(Layers_Of(&room)->count, 4);
    EXPECT_GE(Layers_AddElementAtDepth(&room, 300, Layers_AllocElement(kLayerElementSprite), false, true), 0);
    EXPECT_TRUE(Layers_Of(&room)->last->dynamic);
}

TEST_F(LayerModel, ElementMapGrowsAndIdsAreNeverReused) {
    CLayer* l = Layers_CreateLayer(&room, 0, "L");
    std::vector<int32_t> ids;
    for (int n = 0; n < 77; ++n)
        ids.push_back(Layers_AddNewElement(&room, l, Layers_AllocElement(kLayerElementTile), false));
    // The map still has 128 slots with 77 elements; the 78th doubles it to 256, and the ids
    // entered before that must survive the move.
    EXPECT_EQ(Layers_Of(&room)->elementMap.Capacity(), 128);
    ids.push_back(Layers_AddNewElement(&room, l, Layers_AllocElement(kLayerElementTile), false));
    EXPECT_EQ(Layers_Of(&room)->elementMap.Capacity(), 256);
    for (int32_t id : ids) ASSERT_NE(Layers_FindElementById(&room, id, nullptr), nullptr) << id;

    // Removing elements keeps every other id resolvable.
    for (size_t n = 0; n < ids.size(); n += 3) Layers_DestroyElementById(&room, ids[n], false, false);
    for (size_t n = 0; n < ids.size(); ++n)
        EXPECT_EQ(Layers_FindElementById(&room, ids[n], nullptr) != nullptr, n % 3 != 0) << ids[n];
    // The loop above freed 26 ids, those at places 0, 3 and so on to 75. The new element must take
    // none of them but an id above the highest given out.
    const int32_t fresh = Layers_AddNewElement(&room, l, Layers_AllocElement(kLayerElementTile), false);
    EXPECT_GT(fresh, ids.back());
}

TEST_F(LayerModel, InstancesMoveBetweenLayersAndKeepActiveOnesInFront) {
    CLayer* a = Layers_CreateLayer(&room, 10, "A");
    CLayer* b = Layers_CreateLayer(&room, 20, "B");
    CInstance* i1 = MakeInstance(100001, 0);
    CInstance* i2 = MakeInstance(100002, 0);
    Layers_AddInstance(&room, a, i1);
    Layers_AddInstance(&room, a, i2);
    Layers_AddNewElement(&room, a, Layers_AllocElement(kLayerElementSprite), true);
    EXPECT_EQ(ElementInstances(a), (std::vector<int32_t>{100002, 100001, -1}));
    EXPECT_EQ(i1->m_layerID, a->id);
    EXPECT_EQ(i1->i_depth, 10.0f);

    Layers_AddInstance(&room, b, i1);  // already on a layer: nothing changes
    EXPECT_EQ(a->count, 3);

    // An instance has to leave its layer before another will take it, as the ignored call above
    // shows.
    Layers_RemoveInstance(&room, i1);
    Layers_AddInstance(&room, b, i1);
    EXPECT_EQ(ElementInstances(a), (std::vector<int32_t>{100002, -1}));
    EXPECT_EQ(ElementInstances(b), (std::vector<int32_t>{100001}));
    EXPECT_EQ(Layers_GetInstanceLayerId(&room, 100001), b->id);

    // Deactivation moves the element to the end; activation back to the front.
    i2->m_instFlags |= INSTANCE_DEACTIVATED;
    // The place follows from the instance's flag, so the flag has to change before this call, here
    // and below.
    Layers_RepositionInstanceElement(&room, i2);
    EXPECT_EQ(ElementInstances(a), (std::vector<int32_t>{-1, 100002}));
    CLayerElement* sprite = Layers_AllocElement(kLayerElementSprite);
    Layers_AddNewElement(&room, a, sprite, true);
    EXPECT_EQ(a->last->instanceId, 100002);  // deactivated instances stay last
    i2->m_instFlags &= ~INSTANCE_DEACTIVATED;
    Layers_RepositionInstanceElement(&room, i2);
    EXPECT_EQ(a->first->instanceId, 100002);

    // A deleted instance leaves its layer.
    InstanceHash_Remove(&g_InstanceHash, 100001);
    // Erasing the owner deletes the instance, and that alone must empty layer b. The table entry
    // went first, as the destructor will no longer see this instance to remove it.
    std::erase_if(instances, [](const std::unique_ptr<CInstance>& i) { return i->i_id == 100001; });
    EXPECT_EQ(b->count, 0);
    EXPECT_EQ(Layers_GetInstanceLayerId(&room, 100001), -1);
}

TEST_F(LayerModel, DepthChangesMoveLonelyDynamicLayersAndMergeThem) {
    CInstance* i1 = MakeInstance(100011, 100);
    CInstance* i2 = MakeInstance(100012, 100);
    // The first call finds no layer at depth 100 and makes a dynamic one; the second instance
    // joins it.
    Layers_AddInstanceAuto(&room, i1);
    Layers_AddInstanceAuto(&room, i2);
    ASSERT_EQ(Layers_Of(&room)->count, 1);
    CLayer* shared = Layers_Of(&room)->first;
    EXPECT_TRUE(shared->dynamic);
    EXPECT_EQ(shared->count, 2);

    // Two elements on the layer: the instance gets a layer of its own.
    i2->i_depth = 110;
    Layers_ChangeInstanceDepth(&room, i2);
    EXPECT_EQ(Depths(), (std::vector<int32_t>{100, 110}));
    CLayer* own = Layers_FindLayerById(&room, i2->m_layerID);
    EXPECT_EQ(own->count, 1);

    // Alone and less than 20 away: the layer itself moves.
    i2->i_depth = 115;
    Layers_ChangeInstanceDepth(&room, i2);
    EXPECT_EQ(Layers_FindLayerById(&room, i2->m_layerID), own);
    EXPECT_EQ(Depths(), (std::vector<int32_t>{100, 115}));

    // Moving toward the front never merges: the layer goes before the
    // other layer of its depth.
    i2->i_depth = 100;
    // From 115 to 100 is 15, under the limit of 20, so the layer moves with its instance and keeps
    // its identity.
    Layers_ChangeInstanceDepth(&room, i2);
    EXPECT_EQ(Depths(), (std::vector<int32_t>{100, 100}));
    EXPECT_EQ(Layers_Of(&room)->first, own);

    // Moving back joins the other lone dynamic layer of that depth.
    i2->i_depth = 110;
    Layers_ChangeInstanceDepth(&room, i2);
    // Taken now because the coming depth change removes this layer; afterwards the pointer may not
    // be followed, only the id looked up.
    const int32_t sharedId = shared->id;
    i1->i_depth = 110;
    Layers_ChangeInstanceDepth(&room, i1);
    EXPECT_EQ(Depths(), (std::vector<int32_t>{110}));
    EXPECT_EQ(Layers_FindLayerById(&room, sharedId), nullptr);
    // The instance that arrives by merging goes behind the one already there.
    EXPECT_EQ(ElementInstances(own), (std::vector<int32_t>{100012, 100011}));
    EXPECT_EQ(i1->m_layerID, own->id);

    // Truncation toward zero: -0.5 is depth 0.
    CInstance* i3 = MakeInstance(100013, -0.5f);
    Layers_AddInstanceAuto(&room, i3);
    // Rounding down would have given -1.
    EXPECT_EQ(Layers_FindLayerById(&room, i3->m_layerID)->depth, 0);
}

TEST_F(LayerModel, ResizingATilemapKeepsTheOverlap) {
    CLayerElement* t = Layers_AllocElement(kLayerElementTilemap);
    t->width = 4;
    t->height = 3;
    for (uint32_t n = 0; n < 12; ++n) t->cells.push_back(n + 1);
    // Cells lie row by row, so four columns cut to two keep 1, 2 from the first row, 5, 6 from the
    // second and 9, 10 from the third; the two added rows are zero.
    Layers_ResizeTilemap(t, 2, 5);
    ASSERT_EQ(t->cells.size(), 10u);
    EXPECT_EQ(t->cells, (std::vector<uint32_t>{1, 2, 5, 6, 9, 10, 0, 0, 0, 0}));
    // Sizes below 1 are raised to 1, which leaves the top left cell.
    Layers_ResizeTilemap(t, 0, 0);
    EXPECT_EQ(t->width, 1);
    EXPECT_EQ(t->height, 1);
    EXPECT_EQ(t->cells, (std::vector<uint32_t>{1}));
    // This element never joined a layer, so the test frees it itself.
    Layers_FreeElementRecord(t);
}

TEST_F(LayerModel, CopiesKeepLayerOrderAndTheFileOrderOfElements) {
    CRoom stored;
    CLayer* l = Layers_CreateLayer(&stored, 5, "Assets");
    for (int n = 0; n < 3; ++n) {
        CLayerElement* e = Layers_AllocElement(kLayerElementTile);
        e->spriteIndex = n;
        Layers_AddNewElement(&stored, l, e, false);  // each goes before the last
    }
    CLayer* dyn = Layers_CreateDynamicLayer(&stored, 9);
    Layers_CopyRoomLayers(&room, &stored);
    ASSERT_EQ(Depths(), (std::vector<int32_t>{5, 9}));
    CLayer* copy = Layers_Of(&room)->first;
    EXPECT_EQ(copy->id, l->id);
    std::vector<int32_t> sprites;
    for (CLayerElement* e = copy->first; e; e = e->next) sprites.push_back(e->spriteIndex);
    // The stored layer runs 2, 1, 0 from first to last, and the copy turns that round to the order
    // of adding.
    EXPECT_EQ(sprites, (std::vector<int32_t>{0, 1, 2}));
    // Ids carry over to the copy but the dynamic mark does not.
    EXPECT_FALSE(copy->next->dynamic);
    EXPECT_EQ(copy->next->id, dyn->id);
}

}  // namespace

namespace {

// instance_deactivate_layer and instance_activate_layer walk the layer from
// its ends and stop at the first instance already in the wanted state; the
// elements move only when the frame step applies the activation queue.
TEST_F(LayerModel, LayerActivationWalksFromTheEndsAndStopsAtTheFirstSettledInstance) {
    CLayer* l = Layers_CreateLayer(&room, 0, "L");
    CInstance* a = MakeInstance(100021, 0);
    CInstance* b = MakeInstance(100022, 0);
    CInstance* c = MakeInstance(100023, 0);
    for (CInstance* i : {a, b, c}) Layers_AddInstance(&room, l, i);  // order c, b, a
    Layers_AddNewElement(&room, l, Layers_AllocElement(kLayerElementSprite), true);
    b->m_instFlags |= INSTANCE_DEACTIVATED;  // deactivated earlier in this step, not yet moved

    CRoom* const savedRoom = Run_Room;
    // The handlers get just a layer id, so the room they search has to be the current one.
    Run_Room = &room;
    BuiltinFunction_FreeTable();
    InitLayerFunctions();
    auto call = [](const char* name, double layer) {
        KXValue arg, result;
        KXValue_SetReal(&arg, layer);
        KXValue_SetReal(&result, 0);
        BuiltinFunction_GetHandler(BuiltinFunction_Find(name))(&result, nullptr, nullptr, 1, &arg);
    };
    // The queue is global and may already hold entries, so only the increase is checked.
    const int32_t queued = Run_PendingActivationCount();
    // Starting at the front, c is deactivated and queued; b is already deactivated, which ends the
    // walk before a.
    call("instance_deactivate_layer", l->id);
    EXPECT_TRUE(c->m_instFlags & INSTANCE_DEACTIVATED);
    EXPECT_FALSE(a->m_instFlags & INSTANCE_DEACTIVATED) << "the walk ends at b";
    EXPECT_EQ(Run_PendingActivationCount(), queued + 1);
    EXPECT_EQ(ElementInstances(l), (std::vector<int32_t>{100023, 100022, 100021, -1})) << "nothing moves yet";

    // Activation walks from the end: the sprite is passed over, a is active.
    call("instance_activate_layer", l->id);
    EXPECT_TRUE(c->m_instFlags & INSTANCE_DEACTIVATED);
    BuiltinFunction_FreeTable();
    // Put back before the flush, so that the queued change is not applied to this test's room.
    Run_Room = savedRoom;
    Run_FlushDeferredQueues();
}

}  // namespace
