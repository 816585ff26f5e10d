#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fake_world.h"
#include "values/instance.h"
#include "values/object_base.h"
#include "values/variables.h"

namespace {

class Objects : public ::testing::Test {
  protected:
    void SetUp() override {
        fake::Reset();
        Variable_InitTables(4, 4);
    }
    void TearDown() override {
        KXObjectBase_PurgeFreeList();
        fake::Reset();
    }
};

TEST_F(Objects, SlotArraysTakeTheDefaultKindUnlessUndefined) {
    KXObjectBase* unsetSlots = KXObjectBase_Alloc(3, VALUE_UNSET, true);
    KXObjectBase* undefinedSlots = KXObjectBase_Alloc(3, VALUE_UNDEFINED, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(unsetSlots->m_slots[i].kind, VALUE_UNSET);
        EXPECT_EQ(undefinedSlots->m_slots[i].kind, 0u);  // left as allocated
    }
    EXPECT_EQ(unsetSlots->m_capacity, 3);
    EXPECT_TRUE(unsetSlots->IsExtensible());
    EXPECT_GE(unsetSlots->m_gcIndex, 0);
    EXPECT_EQ(GCObjectTable.entries[unsetSlots->m_gcIndex], unsetSlots);
    KXObjectBase_Free(unsetSlots);
    KXObjectBase_Free(undefinedSlots);
}

TEST_F(Objects, FreedObjectsAreReusedAndTakeTheLowestFreedIndex) {
    std::vector<KXObjectBase*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(KXObjectBase_Alloc(0, VALUE_UNSET, false));
    EXPECT_GE(GCObjectTable.capacity, 200);  // grown past 128, never refused
    KXObjectBase* a = objects[10];
    KXObjectBase* b = objects[150];
    int32_t lowIndex = a->m_gcIndex;
    KXObjectBase_Free(b);
    a->m_flags |= OBJECT_FLAG_DISPOSE_RUN;
    a->m_deleteProperty = [](KXObjectBase*, const char*, bool) { return false; };
    KXObjectBase_Free(a);
    EXPECT_EQ(a->m_gcIndex, -1);
    KXObjectBase* reused = KXObjectBase_Alloc(2, VALUE_UNSET, true);
    EXPECT_EQ(reused, a);  // head of the free list
    EXPECT_EQ(reused->m_gcIndex, lowIndex);
    EXPECT_EQ(reused->m_slotCount, 2);
    ASSERT_NE(reused->m_slots, nullptr);
    EXPECT_EQ(reused->m_slots[1].kind, VALUE_UNSET);
    // Extensible and dispose not run; the slot array it holds is noted for its release.
    EXPECT_EQ(reused->m_flags, OBJECT_FLAG_EXTENSIBLE | OBJECT_FLAG_SECOND_LINE);
    EXPECT_EQ(reused->m_deleteProperty, nullptr);
    objects[10] = reused;
    objects[150] = nullptr;
    for (KXObjectBase* o : objects)
        if (o) KXObjectBase_Free(o);
}

// The prototype epoch moves for an object a look-up up its chain was
// remembered through, whenever what it holds could answer that look-up
// otherwise: a new cell, its free, its reuse at the same address. A value
// written into a cell it has, and any change to an unmarked object, leave
// the epoch alone.
TEST_F(Objects, PrototypeEpochMovesOnlyForMarkedObjectsGainingCellsOrFreed) {
    KXObjectBase* plain = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    KXObjectBase* marked = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    marked->m_flags |= OBJECT_FLAG_PROTOTYPE_CACHED;
    const uint64_t start = g_PrototypeEpoch;
    plain->InternalGetOrCreateValue(7)->kind = VALUE_REAL;
    EXPECT_EQ(g_PrototypeEpoch, start);
    KXValue* cell = marked->InternalGetOrCreateValue(7);
    EXPECT_EQ(g_PrototypeEpoch, start + 1);  // a new cell
    cell->kind = VALUE_REAL;
    EXPECT_EQ(marked->InternalGetOrCreateValue(7), cell);
    EXPECT_EQ(g_PrototypeEpoch, start + 1);  // the cell it had
    KXObjectBase_Free(plain);
    EXPECT_EQ(g_PrototypeEpoch, start + 1);
    KXObjectBase_Free(marked);
    EXPECT_EQ(g_PrototypeEpoch, start + 2);  // freed
    // The freed object keeps its mark on the free list; taken again, it
    // moves the epoch once more (its address is another object's now) and
    // starts unmarked.
    KXObjectBase* again = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    ASSERT_EQ(again, marked);
    EXPECT_EQ(g_PrototypeEpoch, start + 3);
    EXPECT_EQ(again->m_flags & OBJECT_FLAG_PROTOTYPE_CACHED, 0);
    KXObjectBase_Free(again);
    EXPECT_EQ(g_PrototypeEpoch, start + 3);
}

TEST_F(Objects, NamedPropertiesRespectExtensibility) {
    KXObjectBase* o = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    o->AddReal("speed", 3.5, VALUE_FLAGS_ALL);
    o->AddString("name", "box", VALUE_FLAG_ENUMERABLE);
    o->AddBool("alive", true, 0);
    ASSERT_NE(o->FindValue("speed"), nullptr);
    EXPECT_EQ(o->FindValue("speed")->val, 3.5);
    EXPECT_EQ(o->FindValue("name")->flags, VALUE_FLAG_ENUMERABLE);
    EXPECT_STREQ(KXValue_GetString(o->FindValue("name")), "box");
    EXPECT_EQ(KXValue_Kind(o->FindValue("alive")), VALUE_BOOL);
    EXPECT_TRUE(o->HasVariable("speed"));
    EXPECT_FALSE(o->HasVariable("never_named"));
    EXPECT_EQ(o->FindValue("never_named"), nullptr);

    o->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    o->AddReal("speed", 9, VALUE_FLAGS_ALL);
    o->AddReal("extra", 1, VALUE_FLAGS_ALL);
    EXPECT_EQ(o->FindValue("speed")->val, 3.5);
    EXPECT_FALSE(o->HasVariable("extra"));
    KXObjectBase_Free(o);
}

TEST_F(Objects, SlotNumbersBeyondTheSlotArrayLiveInTheHash) {
    // Names added at run time get slot numbers past the array.
    KXObjectBase* o = KXObjectBase_Alloc(2, VALUE_UNSET, true);
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) o->AddReal(n, 1, VALUE_FLAGS_ALL);
    EXPECT_EQ(o->FindValue("f")->val, 1);
    EXPECT_GT(o->VariableCount(), 0);
    KXObjectBase_Free(o);
}

// An instance keeps the game's instance variables in its slot array and a
// name made later in its hash; listing, naming and copying see both, and a
// copy ends with exactly the source's variables.
TEST_F(Objects, InstanceVariablesInSlotsAndHashAreSeenAndCopiedTogether) {
    Variable_Register("speed", VARIABLE_SCOPE_INSTANCE, 1);
    CInstance a(0, 0, 100001, -1, false), b(0, 0, 100002, -1, false);
    ASSERT_NE(a.m_slots, nullptr);
    ASSERT_EQ(a.m_capacity, Variable_InstanceNameCount());
    int32_t late = -1;
    for (int n = 0; late < a.m_capacity; ++n) late = Variable_FindOrAdd(&a, ("late" + std::to_string(n)).c_str());
    KXValue v{};
    KXValue_SetReal(&v, 5);
    Variable_SetOnInstance(&a, VARIABLE_USER_BASE + 1, ARRAY_INDEX_NO_INDEX, &v);
    Variable_SetOnInstance(&b, VARIABLE_USER_BASE + 2, ARRAY_INDEX_NO_INDEX, &v);  // gone after the copy
    KXValue_MakeString(&v, "text");
    Variable_SetOnInstance(&a, VARIABLE_USER_BASE + late, ARRAY_INDEX_NO_INDEX, &v);
    KXValue_Free(&v);
    EXPECT_EQ(a.FindCell(1), nullptr);  // in the slot array, not the hash
    EXPECT_TRUE(a.HasVariable("speed"));
    EXPECT_FALSE(b.HasVariable("speed"));

    b.CopyVariablesFrom(&a);
    for (const CInstance* i : {&a, &b}) {
        std::vector<int32_t> set;
        i->ForEachVariable([&](int32_t slot, KXValue* cell) {
            if (KXValue_Kind(cell) != VALUE_UNSET) set.push_back(slot);
        });
        EXPECT_EQ(set, (std::vector<int32_t>{1, late})) << i->i_id;
    }
    KXValue got{};
    KXValue_SetUnset(&got);
    ASSERT_TRUE(Variable_GetOnInstance(&b, VARIABLE_USER_BASE + late, ARRAY_INDEX_NO_INDEX, &got));
    EXPECT_STREQ(KXValue_GetString(&got), "text");
    KXValue_Free(&got);
    EXPECT_TRUE(b.HasVariable("speed"));
}

int g_disposeCalls = 0;
void Dispose(KXValue*, CInstance*, CInstance*, int, KXValue*) { ++g_disposeCalls; }

TEST_F(Objects, DisposeRunsOnlyForACallableProperty) {
    g_disposeCalls = 0;
    KXObjectBase* plain = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    plain->AddReal("dispose", 1, VALUE_FLAGS_ALL);
    KXObjectBase_Free(plain);
    EXPECT_EQ(g_disposeCalls, 0);

    KXValue fn{};
    KXValue_MakeScriptRef(&fn);
    static_cast<CScriptRef*>(fn.pObj)->m_pNativeHandler = Dispose;
    KXObjectBase* withDispose = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    withDispose->AddValue("dispose", &fn, VALUE_FLAGS_ALL);
    KXValue method = KXObjectBase_GetDisposeMethod(withDispose);
    EXPECT_EQ(method.pObj, fn.pObj);
    KXValue_Free(&method);
    KXObjectBase_Free(withDispose);
    EXPECT_EQ(g_disposeCalls, 1);

    // A function object is deleted outright and never asked for dispose.
    fn.pObj->AddValue("dispose", &fn, VALUE_FLAGS_ALL);
    KXObjectBase* function = fn.pObj;
    KXValue_Free(&fn);
    KXObjectBase_Free(function);
    EXPECT_EQ(g_disposeCalls, 1);
}

TEST_F(Objects, AKeptSlotArrayIsReleasedClearedAndGoesToAnObjectOfItsSize) {
    KXObjectBase* three = KXObjectBase_Alloc(3, VALUE_UNSET, true);
    KXObjectBase* two = KXObjectBase_Alloc(2, VALUE_UNSET, true);
    auto* record = RefCountedString::Make("held");
    record->IncRef();  // the test's own reference
    three->m_slots[1].pRefString = record;
    three->m_slots[1].kind = VALUE_STRING;
    three->m_slots[2].val = 7.0;
    three->m_slots[2].kind = VALUE_REAL;
    KXObjectBase_Free(three);
    EXPECT_EQ(record->m_refCount.load(), 1);  // the slot's reference went with the free
    KXObjectBase_Free(two);

    // The free list starts with `two`; an object of three slots finds the
    // array of that length behind it, as a new array would look.
    KXObjectBase* again = KXObjectBase_Alloc(3, VALUE_UNSET, true);
    EXPECT_EQ(again, three);
    ASSERT_NE(again->m_slots, nullptr);
    EXPECT_EQ(again->m_capacity, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(again->m_slots[i].kind, VALUE_UNSET);
        EXPECT_EQ(again->m_slots[i].v64, 0u);
    }
    // A short free list of arrays of other sizes grows rather than trade
    // them away; a longer one gives its first object a new array.
    KXObjectBase* plain = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    EXPECT_NE(plain, two);
    EXPECT_EQ(plain->m_slots, nullptr);
    std::vector<KXObjectBase*> pairs;
    for (int i = 0; i < 4; ++i) pairs.push_back(KXObjectBase_Alloc(2, VALUE_UNSET, true));
    EXPECT_EQ(pairs[0], two);
    // (New objects come in batches: the free objects without an array go,
    // so that only those with arrays are left to choose from.)
    KXObjectBase_PurgeFreeList();
    for (KXObjectBase* o : pairs) KXObjectBase_Free(o);  // four arrays of 2
    KXObjectBase* five = KXObjectBase_Alloc(5, VALUE_UNSET, true);
    EXPECT_EQ(five, pairs.back());
    ASSERT_NE(five->m_slots, nullptr);
    EXPECT_EQ(five->m_capacity, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(five->m_slots[i].kind, VALUE_UNSET);
    KXObjectBase_Free(five);
    KXObjectBase_Free(again);
    KXObjectBase_Free(plain);
    record->DecRef();
}

// Hash values live in the hash's slots, so making one may move the others
// (a growth, a displacement): each keeps its contents, and an array keeps
// writing in place through the value that owns it, not through a sharer.
TEST_F(Objects, HashValuesKeepContentsAndArrayOwnerWhenTheHashMoves) {
    KXObjectBase* o = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    EXPECT_FALSE(o->HasVariableHash());
    KXValue* owner = o->InternalGetOrCreateValue(3);
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(o->HasVariableHash());
    owner->kind = VALUE_ARRAY;
    owner->pRefArray = RefCountedArray_Create(owner);
    KXValue* sharer = o->InternalGetOrCreateValue(7);
    ASSERT_NE(sharer, nullptr);
    KXValue_CopyInto(sharer, o->FindCell(3));
    for (int32_t slot = 10; slot < 200; ++slot) {
        KXValue* v = o->InternalGetOrCreateValue(slot);
        ASSERT_NE(v, nullptr);
        KXValue_SetReal(v, slot);
        const KXValue* a = o->FindCell(3);
        ASSERT_EQ(a->pRefArray->pOwner, a) << "after slot " << slot;
        EXPECT_EQ(o->FindCell(7)->pRefArray, a->pRefArray);
    }
    EXPECT_EQ(o->VariableCount(), 192);
    for (int32_t slot = 10; slot < 200; ++slot) EXPECT_EQ(o->FindCell(slot)->val, slot);
    KXValue element{};
    KXValue_SetReal(&element, 42.0);
    KXValue_Assign(o->FindCell(3), &element, 0);
    KXValue seen{};
    KXValue_SetUndefined(&seen);
    ASSERT_TRUE(KXValue_IndexGet(&seen, o->FindCell(7), 0));
    EXPECT_EQ(seen.val, 42.0);
    KXObjectBase_Free(o);
    EXPECT_FALSE(o->HasVariableHash());
}

TEST(OwnerStack, PushesCountOnlyInObjectModel) {
    KXObjectBase* o = reinterpret_cast<KXObjectBase*>(0x1000);
    g_IsObjectModel = false;
    GCRootPush(o);
    EXPECT_EQ(GCRootTop(), nullptr);
    GCRootPop();  // popping an empty stack does nothing
    g_IsObjectModel = true;
    GCRootPush(o);
    EXPECT_EQ(GCRootTop(), o);
    GCRootPop();
    EXPECT_EQ(GCRootTop(), nullptr);
    g_IsObjectModel = false;
}

}  // namespace

// The slots of a first-size hash (the compact 4 slots, then 8, of 24 bytes
// each) lie on as few cache lines as their bytes can, two or three,
// however many are taken: arrays that started mid-line cost every walk over
// an object's properties one line more.
TEST(VariableSlotStore, FirstSizeArraysSpanTheFewestLinesAndNeverOverlap) {
    for (const int slots : {VariableHash::kCompactSlots, VariableHash::kFirstSlots}) {
        const std::size_t bytes = sizeof(VariableHash::Slot) * static_cast<std::size_t>(slots);
        const std::size_t lines = (bytes + 63) / 64;
        std::vector<char*> arrays;
        for (int i = 0; i < 5000; ++i) {
            auto* array = static_cast<char*>(VariableSlots_Alloc(bytes));
            ASSERT_NE(array, nullptr);
            EXPECT_LE(reinterpret_cast<std::uintptr_t>(array) % 64 + bytes, lines * 64) << slots << " " << i;
            std::memset(array, 0x5A, bytes);
            arrays.push_back(array);
        }
        std::sort(arrays.begin(), arrays.end());
        for (std::size_t i = 1; i < arrays.size(); ++i)
            EXPECT_GE(arrays[i] - arrays[i - 1], static_cast<std::ptrdiff_t>(bytes));
        for (char* array : arrays) VariableSlots_Free(array, bytes);
    }
}
