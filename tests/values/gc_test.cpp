#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fake_world.h"
#include "values/gc.h"
#include "values/object_base.h"
#include "values/variables.h"

namespace {

class Collector : public ::testing::Test {
  protected:
    void SetUp() override {
        fake::Reset();
        Variable_InitTables(4, 4);
        g_IsObjectModel = true;
        GC_Reset();
        Variable_CreateGlobalObject(4);
    }
    void TearDown() override {
        GC_FreeAll();
        GC_Reset();
        GC_SetMultithreaded(true);
        KXObjectBase_PurgeFreeList();
        fake::Reset();
    }

    static KXObjectBase* NewObject() { return KXObjectBase_Alloc(0, VALUE_UNSET, false); }

    // A ring of n objects linked through "next"; gives its first object.
    static KXObjectBase* Ring(int n, std::vector<KXObjectBase*>* out) {
        std::vector<KXObjectBase*> ring;
        for (int i = 0; i < n; ++i) ring.push_back(NewObject());
        for (int i = 0; i < n; ++i) ring[i]->AddObject("next", ring[(i + 1) % n], 7);
        if (out) *out = ring;
        return ring[0];
    }

    static int CountRegistered(const std::vector<KXObjectBase*>& objects) {
        int alive = 0;
        for (KXObjectBase* o : objects)
            if (GCObjectTable.entries && o->m_gcIndex >= 0 && GCObjectTable.entries[o->m_gcIndex] == o) ++alive;
        return alive;
    }
};

TEST_F(Collector, UnreachableCycleIsFreedWhileAReachableOneSurvives) {
    for (bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "collector thread" : "main thread only");
        GC_SetMultithreaded(threaded);
        std::vector<KXObjectBase*> dead, kept;
        Ring(10000, &dead);
        g_pGlobal->AddObject("kept", Ring(10000, &kept), 7);
        GC_Collect(0, 1, true);
        GC_Sync();
        EXPECT_EQ(CountRegistered(dead), 0);
        EXPECT_EQ(CountRegistered(kept), 10000);
        EXPECT_EQ(GC_GetStats(0).lastFreed, 10000);
        EXPECT_GE(GC_GetStats(0).lastVisited, 10000);
        // The kept ring is intact: its values still point at each other.
        KXValue* next = kept[9999]->FindValue("next");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->pObj, kept[0]);
        // Stored into the (oldest) global object, the ring sits in the young
        // remembered set: young collections keep it; a full one frees it.
        g_pGlobal->AddReal("kept", 0, 7);
        GC_Collect(0, 2, true);
        GC_Sync();
        EXPECT_EQ(CountRegistered(kept), 10000);
        GC_Collect(3, 3, true);
        GC_Sync();
        EXPECT_EQ(CountRegistered(kept), 0);
    }
}

TEST_F(Collector, FreedObjectsComeBackThroughTheFreeList) {
    std::vector<KXObjectBase*> dead;
    Ring(64, &dead);
    std::vector<const void*> deadHashes;
    for (KXObjectBase* o : dead) deadHashes.push_back(o->m_vars.map.Slots());
    std::vector<KXObjectBase*> deadWithSlots;
    for (int i = 0; i < 4; ++i) deadWithSlots.push_back(KXObjectBase_Alloc(3, VALUE_UNSET, true));
    GC_Collect(0, 1, true);
    GC_Sync();
    // Emptied by the collector thread and handed back: the next allocations reuse them.
    KXObjectBase* reused = NewObject();
    EXPECT_NE(std::find(dead.begin(), dead.end(), reused), dead.end());
    EXPECT_FALSE(reused->HasVariableHash());
    EXPECT_EQ(reused->m_pPrototype, nullptr);
    // So do the slots of their variable hashes: the next hash takes one.
    reused->AddReal("x", 1, 7);
    EXPECT_NE(std::find(deadHashes.begin(), deadHashes.end(), reused->m_vars.map.Slots()), deadHashes.end());
    // An object that kept its slot array goes to one of as many slots.
    KXObjectBase* slotted = KXObjectBase_Alloc(3, VALUE_UNSET, true);
    EXPECT_NE(std::find(deadWithSlots.begin(), deadWithSlots.end(), slotted), deadWithSlots.end());
    EXPECT_EQ(slotted->m_capacity, 3);
}

// A batch far larger than what the collector thread hands back at a time:
// every object comes back once, emptied, with what it counted released, and
// the objects that kept a slot array come back on their own list.
TEST_F(Collector, LargeBatchComesBackWholeThroughTheFreeLists) {
    constexpr int kObjects = 3000;
    KXValue text;
    KXValue_MakeString(&text, "held by every dead object");
    std::vector<KXObjectBase*> dead;
    Ring(kObjects, &dead);
    for (KXObjectBase* o : dead) o->AddValue("text", &text, 7);
    std::vector<KXObjectBase*> deadWithSlots;
    for (int i = 0; i < 300; ++i) {
        deadWithSlots.push_back(KXObjectBase_Alloc(2, VALUE_UNSET, true));
        KXValue_CopyInto(&deadWithSlots.back()->m_slots[0], &text);
    }
    EXPECT_EQ(text.pRefString->m_refCount.load(), 1 + kObjects + 300);
    GC_Collect(0, 1, true);
    GC_Sync();
    EXPECT_EQ(text.pRefString->m_refCount.load(), 1);
    std::vector<KXObjectBase*> reused;
    for (int i = 0; i < kObjects; ++i) {
        reused.push_back(NewObject());
        EXPECT_FALSE(reused.back()->HasVariableHash());
    }
    std::vector<KXObjectBase*> expected = dead;
    std::sort(expected.begin(), expected.end());
    std::sort(reused.begin(), reused.end());
    EXPECT_EQ(reused, expected);
    std::vector<KXObjectBase*> slotted;
    for (size_t i = 0; i < deadWithSlots.size(); ++i) slotted.push_back(KXObjectBase_Alloc(2, VALUE_UNSET, true));
    std::sort(deadWithSlots.begin(), deadWithSlots.end());
    std::sort(slotted.begin(), slotted.end());
    EXPECT_EQ(slotted, deadWithSlots);
    KXValue_Free(&text);
}

TEST_F(Collector, LongChainIsMarkedWithoutRecursion) {
    // Deep enough that a recursive marker overflows the native stack
    // (especially under the address sanitizer).
    constexpr int kLength = 200000;
    KXObjectBase* head = NewObject();
    KXObjectBase* tail = head;
    for (int i = 1; i < kLength; ++i) {
        KXObjectBase* next = NewObject();
        tail->AddObject("next", next, 7);
        tail = next;
    }
    KXObjectBase* prototypeEnd = NewObject();
    tail->m_pPrototype = prototypeEnd;
    g_pGlobal->AddObject("chain", head, 7);
    GC_Collect(0, 1, true);
    GC_Sync();
    EXPECT_EQ(GC_GetStats(0).lastFreed, 0);
    EXPECT_GE(prototypeEnd->m_gcIndex, 0);
    EXPECT_EQ(GCObjectTable.entries[prototypeEnd->m_gcIndex], prototypeEnd);
}

TEST_F(Collector, WriteBarrierKeepsAYoungObjectStoredInAnOldOne) {
    // Reachable from the global object, but too old for a young collection
    // to look inside.
    KXObjectBase* old = NewObject();
    old->m_generation = 2;
    g_pGlobal->AddObject("old", old, 7);
    KXObjectBase* recorded = NewObject();
    KXObjectBase* unrecorded = NewObject();
    old->AddObject("young", recorded, 7);  // through the barrier
    KXValue* raw = old->GetOrCreateValueByName("sneaky");
    KXValue_SetObjectRaw(raw, unrecorded);  // no barrier: the collector is not told
    EXPECT_EQ(GC_GetStats(0).rememberedCount, 1);
    EXPECT_EQ(GC_GetStats(1).rememberedCount, 1);  // the owner, between the generations
    GC_Collect(0, 1, true);
    GC_Sync();
    EXPECT_GE(recorded->m_gcIndex, 0);
    EXPECT_EQ(unrecorded->m_gcIndex, -1);
    KXValue_SetUndefined(raw);
}

TEST_F(Collector, OlderCollectionPromotesAndMovesRememberedEntries) {
    KXObjectBase* owner = NewObject();
    owner->m_generation = 3;
    GC_AddRoot(owner);
    KXObjectBase* young = NewObject();
    owner->AddObject("young", young, 7);
    KXObjectBase* loose = NewObject();
    g_pGlobal->AddObject("loose", loose, 7);
    GC_Collect(2, 1, true);
    GC_Sync();
    EXPECT_EQ(young->m_generation, 1);
    EXPECT_EQ(loose->m_generation, 1);
    EXPECT_EQ(GC_GetStats(0).rememberedCount, 0);
    EXPECT_GE(GC_GetStats(1).rememberedCount, 1);
    // The table is packed in order: live objects take the lowest indexes.
    EXPECT_LT(young->m_gcIndex, GCObjectTable.count);
    EXPECT_LT(loose->m_gcIndex, GCObjectTable.count);
    GC_RemoveRoot(owner);
}

TEST_F(Collector, FreeingARememberedObjectDirectlyLeavesNoStaleEntry) {
    KXObjectBase* old = NewObject();
    old->m_generation = 2;
    g_pGlobal->AddObject("old", old, 7);
    KXObjectBase* locals = NewObject();
    old->AddObject("young", locals, 7);
    old->AddReal("young", 0, 7);
    GC_ForgetObject(locals);
    KXObjectBase_Free(locals);
    EXPECT_EQ(GC_GetStats(0).rememberedCount, 0);
    // A later young collection walks the set without touching the freed object.
    GC_Collect(0, 1, true);
    GC_Sync();
}

TEST_F(Collector, NothingIsCollectedWithoutTheObjectModel) {
    g_IsObjectModel = false;
    std::vector<KXObjectBase*> ring;
    Ring(100, &ring);
    GC_FrameUpdate();
    GC_Collect(0, 1, true);
    GC_CollectAll();
    EXPECT_EQ(CountRegistered(ring), 100);
    g_IsObjectModel = true;
}

TEST_F(Collector, RootsFromTheHostAndLegacyArraysKeepObjects) {
    static KXObjectBase* hostRoot = nullptr;
    hostRoot = NewObject();
    GC_RootsHost().gatherRoots = [](void* list) { GCRootList_Add(list, hostRoot); };
    KXObjectBase* inArray = NewObject();
    KXValue array{};
    array.v64 = 0;
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    array.pRefArray = RefCountedArray_Create(&array);
    KXValue element{};
    KXValue_SetObjectRaw(&element, inArray);
    RefCountedArray_SetElement(&array, &element, 3);
    hostRoot->AddValue("list", &array, 7);
    KXValue_Release(&array);
    GC_Collect(0, 1, true);
    GC_Sync();
    EXPECT_GE(hostRoot->m_gcIndex, 0);
    EXPECT_GE(inArray->m_gcIndex, 0);
    GC_RootsHost().gatherRoots = nullptr;
    GC_CollectAll();
    EXPECT_EQ(hostRoot->m_gcIndex, -1);
    EXPECT_EQ(inArray->m_gcIndex, -1);
}

TEST_F(Collector, ClosureScopesAndBoundThisStayAlive) {
    KXValue fn{};
    KXValue_MakeScriptRef(&fn);
    auto* function = static_cast<CScriptRef*>(fn.pObj);
    KXObjectBase* scope = NewObject();
    KXObjectBase* outer = NewObject();
    scope->SetParentScope(outer);
    KXValue_SetObjectRaw(&function->m_scope, scope);
    KXObjectBase* bound = NewObject();
    KXValue_SetObjectRaw(&function->m_boundThis, bound);
    g_pGlobal->AddObject("f", function, 7);
    KXObjectBase* dead = NewObject();
    GC_CollectAll();
    EXPECT_GE(scope->m_gcIndex, 0);
    EXPECT_GE(outer->m_gcIndex, 0);
    EXPECT_GE(bound->m_gcIndex, 0);
    EXPECT_EQ(dead->m_gcIndex, -1);
}

// A collection while code runs is due only once many objects were made since
// the last collection; it keeps what the running code holds (its objects and
// argument values) besides the usual roots, and leaves the statistics that
// choose later generations as the last collection between frames set them.
TEST_F(Collector, CollectionWhileCodeRunsKeepsWhatTheCodeHolds) {
    GC_Collect(0, 1, true);
    GC_Sync();
    const GCGenerationStats before = GC_GetStats(0);
    const int32_t generation = GC_CurrentGeneration();
    std::vector<KXObjectBase*> locals, self, argument, dead;
    KXObjectBase* const objects[] = {Ring(10, &locals), Ring(10, &self), nullptr};
    KXValue argumentValue{};
    KXValue_SetObjectRaw(&argumentValue, Ring(10, &argument));
    const GCRunningRoots running{objects, 3, &argumentValue, 1};
    Ring(kGCRunningCollectionObjects - 31, &dead);
    EXPECT_FALSE(GC_YoungCollectionDue());
    GC_CollectWhileRunning(running);  // not due: nothing happens
    GC_Sync();
    EXPECT_EQ(CountRegistered(dead), kGCRunningCollectionObjects - 31);
    dead.push_back(NewObject());
    EXPECT_TRUE(GC_YoungCollectionDue());
    GC_CollectWhileRunning(running);
    GC_Sync();
    EXPECT_FALSE(GC_YoungCollectionDue());
    EXPECT_EQ(CountRegistered(dead), 0);
    EXPECT_EQ(CountRegistered(locals), 10);
    EXPECT_EQ(CountRegistered(self), 10);
    EXPECT_EQ(CountRegistered(argument), 10);
    const GCGenerationStats after = GC_GetStats(0);
    EXPECT_EQ(after.lastCollectionFrame, before.lastCollectionFrame);
    EXPECT_EQ(after.lastFreed, before.lastFreed);
    EXPECT_EQ(after.lastVisited, before.lastVisited);
    EXPECT_EQ(GC_CurrentGeneration(), generation);
}

TEST_F(Collector, SchedulerEscalatesWhenYoungCollectionsStopFreeing) {
    // Objects that survive many young collections age past the threshold and
    // send the next frame to an older generation.
    std::vector<KXObjectBase*> kept;
    KXObjectBase* old = NewObject();
    old->m_generation = 2;
    g_pGlobal->AddObject("old", old, 7);
    for (int i = 0; i < 300; ++i) {
        KXObjectBase* o = NewObject();
        old->AddObject(("k" + std::to_string(i % 8)).c_str(), o, 7);
        kept.push_back(o);
    }
    bool escalated = false;
    for (int frame = 0; frame < 40 && !escalated; ++frame) {
        GC_FrameUpdate();
        escalated = GC_CurrentGeneration() != 0;
    }
    EXPECT_TRUE(escalated);
}

}  // namespace
