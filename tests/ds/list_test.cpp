// CDS_List: growth, positions, sorting and the nested-structure marks.
#include "ds_test_util.h"

#include <random>

#include "ds/ds_list_sort.h"

namespace {

std::vector<double> Reals(CDS_List& l) {
    std::vector<double> out;
    for (int i = 0; i < l.Size(); ++i) out.push_back(l.Get(i)->val);
    return out;
}

void Fill(CDS_List& l, std::initializer_list<Val> items) {
    for (const Val& v : items) l.Add(v.v());
}

using DsList = DsTest;

TEST_F(DsList, AppendGrowthRunsThroughTheListCapacities) {
    CDS_List l;
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        l.Add(Val::Real(i).v());
        if (seen.empty() || seen.back() != l.Capacity()) seen.push_back(l.Capacity());
    }
    EXPECT_EQ(seen, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144, 162, 182, 204}));
}

TEST_F(DsList, InsertSetReplaceAndDeleteByPosition) {
    CDS_List l;
    Fill(l, {Val::Str("a"), Val::Str("b"), Val::Str("c")});
    l.Insert(3, Val::Str("d").v());  // at count: appends
    l.Insert(5, Val::Str("x").v());  // beyond count: nothing
    ASSERT_EQ(l.Size(), 4);
    EXPECT_TRUE(IsStr(*l.Get(3), "d"));
    l.Delete(0);
    EXPECT_TRUE(IsStr(*l.Get(0), "b"));
    EXPECT_EQ(l.Size(), 3);
    l.Replace(7, Val::Real(1).v());  // outside: nothing
    l.Replace(0, Val::Real(1).v());
    EXPECT_TRUE(IsReal(*l.Get(0), 1));
    EXPECT_EQ(l.Get(3), nullptr);

    CDS_List e;
    e.Set(5, Val::Real(9).v(), nullptr);
    EXPECT_EQ(Reals(e), (std::vector<double>{0, 0, 0, 0, 0, 9}));

    CDS_List full;
    for (int i = 0; i < 16; ++i) full.Add(Val::Real(i).v());
    ASSERT_EQ(full.Capacity(), 16);
    Val old;
    full.Set(15, Val::Real(99).v(), &old.v());
    EXPECT_EQ(full.Capacity(), 32);
    EXPECT_TRUE(IsReal(old, 15));
}

TEST_F(DsList, DeleteLeavesTheVacatedSlotReadingRealZero) {
    CDS_List m;
    Fill(m, {Val::Str("a"), Val::Str("b"), Val::Str("c")});
    m.Delete(0);
    Val vacated;
    m.Set(2, Val::Real(5).v(), &vacated.v());
    EXPECT_TRUE(IsReal(vacated, 0));
}

TEST_F(DsList, SortIsStableAscendingAndReversesEqualsDescending) {
    CDS_List l;
    Val two_a = Val::Real(2), two_b = Val::Real(2.0000000001);  // equal within the precision
    Fill(l, {two_a, Val::Real(1), two_b});
    l.Sort(false);
    EXPECT_EQ(l.Get(0)->val, two_b.real());
    EXPECT_EQ(l.Get(1)->val, two_a.real());
    EXPECT_EQ(l.Get(2)->val, 1);
    l.Sort(true);
    EXPECT_EQ(Reals(l), (std::vector<double>{1, two_b.real(), two_a.real()}));
}

TEST_F(DsList, SortOfMixedKindsDependsOnTheStartingOrder) {
    // A text against a real compares as its number; two texts compare as bytes:
    // the mixed order is not consistent, and the sort keeps every item.
    CDS_List l;
    Fill(l, {Val::Str("b"), Val::Real(1), Val::Str("a"), Val::Real(-1)});
    l.Sort(true);
    ASSERT_EQ(l.Size(), 4);
    EXPECT_TRUE(IsReal(*l.Get(0), -1));
    EXPECT_TRUE(IsStr(*l.Get(1), "a"));
    EXPECT_TRUE(IsStr(*l.Get(2), "b"));
    EXPECT_TRUE(IsReal(*l.Get(3), 1));
}

// The quick sort of a list must give the insertion sort's order exactly,
// whatever the list holds: lists drawn from pools of one kind (where the
// comparison is an order, and where near reals, not-a-number or a null text
// break it) and of mixed kinds, both directions, compared item by item.
TEST_F(DsList, SortGivesTheInsertionSortsOrderOnRandomLists) {
    KXValue nullText;
    nullText.v64 = 0;
    nullText.pRefString = nullptr;
    nullText.flags = 0;
    nullText.kind = VALUE_STRING;
    const std::vector<Val> reals = {Val::Real(-3),     Val::Real(0),    Val::Real(-0.0),
                                    Val::Real(1),      Val::Real(2.5),  Val::Real(1e300),
                                    Val::Real(-1e300), Val::Bool(true), Val::Bool(false)};
    const std::vector<Val> nearReals = {Val::Real(1), Val::Real(1 + 6e-9), Val::Real(1 + 1.2e-8), Val::Real(7)};
    const std::vector<Val> oddReals = {Val::Real(2), Val::Real(std::nan("")), Val::Real(INFINITY),
                                       Val::Real(-INFINITY)};
    const std::vector<Val> integers = {Val::I32(-2), Val::I32(5), Val::I64(5), Val::I64(-1LL << 40), Val::I32(0)};
    const std::vector<Val> texts = {Val::Str(""),   Val::Str("a"), Val::Str("b"),
                                    Val::Str("10"), Val::Str("9"), Val::Str("\xc3\xa9")};
    const std::vector<Val> withNull = {Val::Str("a"), Val::Str(""), Val(nullText)};
    std::vector<Val> mixedPool;
    for (const auto* pool : {&reals, &nearReals, &integers, &texts, &withNull})
        mixedPool.insert(mixedPool.end(), pool->begin(), pool->end());
    mixedPool.push_back(Val::Undef());
    mixedPool.push_back(Val::Str("1"));
    const std::vector<Val>& mixed = mixedPool;
    std::mt19937 random(75);
    for (const auto* pool : {&reals, &nearReals, &oddReals, &integers, &texts, &withNull, &mixed}) {
        for (int round = 0; round < 300; ++round) {
            std::vector<KXValue> items(random() % 40);
            for (KXValue& item : items) item = (*pool)[random() % pool->size()].v();
            for (bool ascending : {true, false}) {
                std::vector<KXValue> quick = items, reference = items;
                DS_SortItems(quick.data(), static_cast<int>(quick.size()), ascending, DS_GetPrecision());
                DS_InsertionSortItems(reference.data(), static_cast<int>(reference.size()), ascending,
                                      DS_GetPrecision());
                for (size_t i = 0; i < items.size(); ++i) {
                    ASSERT_EQ(quick[i].kind, reference[i].kind) << "item " << i;
                    ASSERT_EQ(quick[i].v64, reference[i].v64) << "item " << i;
                }
            }
        }
    }
}

TEST_F(DsList, CopyTakesCountAndCapacity) {
    CDS_List a, b;
    Fill(a, {Val::Real(1), Val::Str("s"), Val::Real(3)});
    Fill(b, {Val::Real(9)});
    b.Copy(&a);
    EXPECT_EQ(b.Size(), 3);
    EXPECT_EQ(b.Capacity(), 16);
    EXPECT_TRUE(IsStr(*b.Get(1), "s"));
    b.Copy(nullptr);
    EXPECT_EQ(b.Size(), 0);
}

TEST_F(DsList, ClearDestroysMarkedStructuresOnly) {
    const int map = DSMap_Create();
    const int list = DSList_Create();
    CDS_List holder;
    Val as_map = Val::Real(map), as_list = Val::Real(list), stale = Val::Real(-1);
    as_map.v().kind |= 0x80000000u;
    as_list.v().kind |= 0x40000000u | 0x80000000u;  // both marks: a map id
    stale.v().kind |= 0x80000000u;
    holder.Add(as_map.v());
    holder.Add(stale.v());
    holder.Clear();
    EXPECT_EQ(DS_MapTable().Get(map), nullptr);
    EXPECT_NE(DS_ListTable().Get(list), nullptr);

    const int other = DSMap_Create();  // takes the freed slot
    ASSERT_EQ(other, map);
    holder.Add(as_list.v());  // marked as a map: destroys map `other`, not list `list`
    holder.Clear();
    EXPECT_EQ(DS_MapTable().Get(other), nullptr);
    EXPECT_NE(DS_ListTable().Get(list), nullptr);
}

TEST_F(DsList, StructuresThatHoldThemselvesClearAndDestroyOnce) {
    // List a holds itself and map m; map m holds list a.
    const int a = DSList_Create();
    const int m = DSMap_Create();
    DSList_AddReal(a, a);
    DS_ListTable().Get(a)->Get(0)->kind |= 0x40000000u;
    DSList_AddMap(a, m);
    DSMap_AddList(m, "back", a);
    ASSERT_TRUE(errors.empty()) << errors.all();

    DS_ListTable().Get(a)->Clear();  // the clear destroys m, which leads back to a
    const CDS_List* cleared = DS_ListTable().Get(a);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->Size(), 0);
    EXPECT_EQ(DS_MapTable().Get(m), nullptr);

    DSList_AddReal(a, a);
    DS_ListTable().Get(a)->Get(0)->kind |= 0x40000000u;
    DSList_Destroy(a);
    EXPECT_EQ(DS_ListTable().Get(a), nullptr);
}

}  // namespace
