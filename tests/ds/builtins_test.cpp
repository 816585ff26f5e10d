// The ds_* built-ins through their handlers: ids and their errors, release
// mode and the helpers other subsystems use.
#include <algorithm>

#include "ds_test_util.h"

namespace {

using DsBuiltins = DsTest;

// Built-ins hand out ids as reals; the tables are indexed by int.
int Id(const Val& v) { return static_cast<int>(v.real()); }

// FindFreeSlot gives the lowest free slot and enlarges the table itself when none is left, even if
// nothing is stored afterwards. Slot 3, once destroyed, is therefore preferred to the slots from
// the second block.
TEST_F(DsBuiltins, IdsAreReusedAndTablesGrowBySixteen) {
    DsTable<CDS_Stack> t;
    for (int i = 0; i < 16; ++i) t.Store(t.FindFreeSlot(), new CDS_Stack);
    EXPECT_EQ(t.Capacity(), 16);
    EXPECT_EQ(t.FindFreeSlot(), 16);
    EXPECT_EQ(t.Capacity(), 32);
    t.Destroy(3);
    EXPECT_EQ(t.FindFreeSlot(), 3);
    // Only 15 structures are stored now, 16 less the destroyed one, because slots 16 and 3 were
    // handed out without a Store. Count() follows the slots handed out, so it is not the number of
    // stored structures.
    EXPECT_EQ(t.Count(), 17);

    const int a = Id(Call(F_DsMapCreate, {}));
    Id(Call(F_DsMapCreate, {}));
    Id(Call(F_DsMapCreate, {}));
    const int count = DS_MapTable().Count();
    Call(F_DsMapDestroy, {Val::Real(a)});
    // The first of three maps was destroyed, so its id is the lowest free one and comes back for
    // the new map. Scripts that keep an old id would reach the new structure.
    EXPECT_EQ(Id(Call(F_DsMapCreate, {})), a);
    EXPECT_EQ(DS_MapTable().Count(), count);
}

TEST_F(DsBuiltins, DestroyOfAnEmptySlotIsSilentOnlyForListsAndMaps) {
    const int l = Id(Call(F_DsListCreate, {}));
    const int g = Id(Call(F_DsGridCreate, {Val::Real(2), Val::Real(2)}));
    Call(F_DsListDestroy, {Val::Real(l)});
    // A second destroy finds an id inside the table whose slot is empty, which lists accept
    // silently. Grids report it below, and a negative id is reported even for a list.
    Call(F_DsListDestroy, {Val::Real(l)});
    EXPECT_TRUE(errors.empty()) << errors.all();
    Call(F_DsGridDestroy, {Val::Real(g)});
    Call(F_DsGridDestroy, {Val::Real(g)});
    EXPECT_TRUE(errors.saw(kNoSuch));
    // A new capture starts empty, so the grid's report cannot satisfy the check that follows.
    ErrorCapture again;
    Call(F_DsListDestroy, {Val::Real(-1)});
    EXPECT_TRUE(again.saw(kNoSuch));
}

// The second argument is the kind: 2 asks for a list and 1 for a map, and the same id number may
// exist in one table and not in another. Kinds 0 and 7 give 0 without an error. A fractional id is
// cut, so l2 + 0.9 still names l2.
TEST_F(DsBuiltins, DsExistsChecksKindAndId) {
    const int l = Id(Call(F_DsListCreate, {}));
    Call(F_DsListCreate, {});
    const int l2 = Id(Call(F_DsListCreate, {}));
    EXPECT_TRUE(IsReal(Call(F_DsExists, {Val::Real(l), Val::Real(2)}), 1));
    EXPECT_TRUE(IsReal(Call(F_DsExists, {Val::Real(l), Val::Real(7)}), 0));
    EXPECT_TRUE(IsReal(Call(F_DsExists, {Val::Real(l), Val::Real(0)}), 0));
    EXPECT_TRUE(IsReal(Call(F_DsExists, {Val::Real(l2 + 0.9), Val::Real(2)}), 1));
    EXPECT_TRUE(IsReal(Call(F_DsExists, {Val::Real(l), Val::Real(1)}), 0));
    // The sign is dropped: -0.5 is kept as 0.5.
    Call(F_DsSetPrecision, {Val::Real(-0.5)});
    EXPECT_EQ(DS_GetPrecision(), 0.5);
    EXPECT_TRUE(errors.empty());
}

// A crafted game may call the built-ins that take any number of arguments
// with none: there is no id to read, and the bad-id error is reported.
TEST_F(DsBuiltins, CallsWithoutAnyArgumentReadNoId) {
    for (BuiltinHandler h : {&F_DsListAdd, &F_DsStackPush, &F_DsQueueEnqueue}) {
        // The capture is made anew in each round, so every handler has to produce its own report.
        ErrorCapture e;
        Call(h, {});
        EXPECT_TRUE(e.saw(kNoSuch)) << e.all();
    }
}

TEST_F(DsBuiltins, ListBuiltinsFollowTheirRows) {
    const Val l = Call(F_DsListCreate, {});
    // A call with just the id has nothing to append and gets the same error text as a bad id,
    // although the list exists.
    Call(F_DsListAdd, {l});
    EXPECT_TRUE(errors.saw(kNoSuch));  // only the id
    Call(F_DsListAdd, {l, Val::Real(1), Val::Str("s"), Val::Real(3)});
    EXPECT_TRUE(IsReal(Call(F_DsListSize, {l}), 3));
    EXPECT_TRUE(Call(F_DsListFindValue, {l, Val::Real(3)}).isUndefined());
    EXPECT_TRUE(IsReal(Call(F_DsListFindIndex, {l, Val::Str("s")}), 1));

    // A negative index is only noted on standard output and leaves the list at 3 items; it does
    // not reach the error reports. ds_list_set_pre, further down, does raise an error for one.
    const std::string out = StdoutOf([&] { Call(F_DsListSet, {l, Val::Real(-1), Val::Real(5)}); });
    EXPECT_NE(out.find("LIST " + std::to_string(Id(l)) + " index is negative (-1)"), std::string::npos);
    EXPECT_TRUE(IsReal(Call(F_DsListSize, {l}), 3));
    // Setting past the end extends the list up to that index: 3 items become 11, with indexes 0 to
    // 10.
    Call(F_DsListSet, {l, Val::Real(10), Val::Real(5)});
    EXPECT_TRUE(IsReal(Call(F_DsListSize, {l}), 11));
    // The post form returns the value that was there before, the pre form the value just stored.
    EXPECT_TRUE(IsStr(Call(F_DsListSetPost, {l, Val::Real(1), Val::Real(2)}), "s"));
    EXPECT_TRUE(IsStr(Call(F_DsListSetPre, {l, Val::Real(1), Val::Str("p")}), "p"));

    ErrorCapture fatal;
    Call(F_DsListSetPre, {l, Val::Real(-2), Val::Real(0)});
    EXPECT_TRUE(fatal.saw("DS_LIST index is negative (-2)"));
}

// Adding a map's id stores a plain number. Marking that item makes the list the owner of the map,
// so destroying the list destroys the map as well. Reading the item still gives the bare id, and
// marking a position outside the list gives undefined.
TEST_F(DsBuiltins, MarkedListItemsReachTheScriptPlainAndOwnTheirStructure) {
    const Val l = Call(F_DsListCreate, {});
    const Val m = Call(F_DsMapCreate, {});
    Call(F_DsListAdd, {l, m});
    EXPECT_TRUE(Call(F_DsListMarkAsMap, {l, Val::Real(99)}).isUndefined());
    EXPECT_TRUE(IsReal(Call(F_DsListMarkAsMap, {l, Val::Real(0)}), m.real()));
    EXPECT_TRUE(IsReal(Call(F_DsListFindValue, {l, Val::Real(0)}), m.real()));
    Call(F_DsListDestroy, {l});
    EXPECT_EQ(DS_MapTable().Get(Id(m)), nullptr);
}

TEST_F(DsBuiltins, MapBuiltinsFollowTheirRows) {
    const Val m = Call(F_DsMapCreate, {});
    const Val k = Val::Str("k"), n = Val::Str("n"), t = Val::Str("t");
    EXPECT_TRUE(IsReal(Call(F_DsMapAdd, {m, k, Val::Real(1)}), 1));
    // Adding never overwrites: the key exists, so the result is 0 and the value stays 1. Replace
    // is the opposite, changing an existing key and refusing an absent one.
    EXPECT_TRUE(IsReal(Call(F_DsMapAdd, {m, k, Val::Real(2)}), 0));
    EXPECT_TRUE(IsReal(Call(F_DsMapFindValue, {m, k}), 1));
    EXPECT_TRUE(IsReal(Call(F_DsMapReplace, {m, k, Val::Real(2)}), 1));
    EXPECT_TRUE(IsReal(Call(F_DsMapReplace, {m, n, Val::Real(3)}), 0));
    EXPECT_TRUE(IsReal(Call(F_DsMapFindValue, {m, k}), 2));
    EXPECT_TRUE(IsReal(Call(F_DsMapSetPost, {m, k, Val::Real(4)}), 2));
    // With no earlier value to return, the post form gives back the new one.
    EXPECT_TRUE(IsReal(Call(F_DsMapSetPost, {m, Val::Str("q"), Val::Real(5)}), 5));
    EXPECT_TRUE(Call(F_DsMapFindValue, {m, Val::Str("absent")}).isUndefined());
    EXPECT_TRUE(errors.empty()) << errors.all();

    const Val l = Call(F_DsListCreate, {});
    // Besides storing the id, this makes the map own the list, which matters when the map is
    // destroyed at the end.
    EXPECT_TRUE(IsReal(Call(F_DsMapAddList, {m, t, l}), 1));
    EXPECT_TRUE(IsReal(Call(F_DsMapFindValue, {m, t}), l.real()));
    EXPECT_TRUE(IsReal(Call(F_DsMapAddList, {m, Val::Str("u"), Val::Real(999)}), 0));
    EXPECT_TRUE(errors.saw("Invalid list index for value"));

    ErrorCapture kinds;
    Call(F_DsMapAddList, {m, Val::Str("v"), Val::I32(Id(l))});  // add_list wants a plain real
    EXPECT_TRUE(kinds.saw("Invalid list index for value"));
    ErrorCapture same;
    // Unlike add_list, replace_list takes an int32 id without an error. The 0 comes from the key:
    // "v" is absent, since the add before it was refused.
    EXPECT_TRUE(IsReal(Call(F_DsMapReplaceList, {m, Val::Str("v"), Val::I32(Id(l))}), 0));
    EXPECT_TRUE(same.empty()) << same.all();
    // A map may not become its own child. The refusal leaves the list under "t" in place, so
    // destroying the map below still destroys that list.
    EXPECT_TRUE(IsReal(Call(F_DsMapReplaceMap, {m, t, m}), 0));
    EXPECT_TRUE(same.saw("Unable to use same map for replace"));

    Call(F_DsMapDestroy, {m});
    EXPECT_EQ(DS_ListTable().Get(Id(l)), nullptr);
    ErrorCapture bad;
    // The map is gone, yet the pre form still returns the value it was given, along with the
    // error.
    EXPECT_TRUE(IsStr(Call(F_DsMapSetPre, {m, k, Val::Str("v")}), "v"));
    EXPECT_TRUE(bad.saw(kNoSuch));
}

TEST_F(DsBuiltins, MapIterationBuiltinsGiveKeys) {
    const Val m = Call(F_DsMapCreate, {Val::Real(16)});
    // The optional argument of ds_map_create sets the number of buckets.
    EXPECT_EQ(DS_MapTable().Get(Id(m))->BucketCount(), 16);
    EXPECT_TRUE(Call(F_DsMapFindFirst, {m}).isUndefined());
    Call(F_DsMapAdd, {m, Val::Str("only"), Val::Real(1)});
    const Val first = Call(F_DsMapFindFirst, {m});
    EXPECT_TRUE(IsStr(first, "only"));
    // The only key is both first and last, so there is none after it and the walk ends with
    // undefined.
    EXPECT_TRUE(Call(F_DsMapFindNext, {m, first}).isUndefined());
    EXPECT_TRUE(IsStr(Call(F_DsMapFindLast, {m}), "only"));
}

TEST_F(DsBuiltins, GridAccessorsCheckedAndReleased) {
    const Val g = Call(F_DsGridCreate, {Val::Real(4), Val::Real(4)});
    // A cell outside the grid is noted on standard output and read as undefined, without an error
    // report. In a 4x4 grid, index 4 is already outside.
    std::string out = StdoutOf([&] { EXPECT_TRUE(Call(F_DsGridGet, {g, Val::Real(-1), Val::Real(0)}).isUndefined()); });
    EXPECT_NE(out.find("Grid " + std::to_string(Id(g)) + ", index out of bounds reading [-1,0] - size is [4,4]"),
              std::string::npos);
    out = StdoutOf([&] { Call(F_DsGridSet, {g, Val::Real(4), Val::Real(0), Val::Real(1)}); });
    EXPECT_NE(out.find("index out of bounds writing [4,0]"), std::string::npos);
    EXPECT_TRUE(errors.empty()) << errors.all();

    Call(F_DsGridSet, {g, Val::Real(1), Val::Real(1), Val::Real(7)});
    const Val s = Val::Str("s");
    EXPECT_TRUE(IsReal(Call(F_DsGridSetPost, {g, Val::Real(1), Val::Real(1), s}), 7));
    // One reference belongs to s and one to the cell. Were the cell to store the text without
    // counting it, the cell would be left with freed memory once s went away.
    EXPECT_EQ(s.v().pRefString->m_refCount.load(), 2);  // the cell holds it too
    EXPECT_TRUE(IsStr(Call(F_DsGridSetPre, {g, Val::Real(2), Val::Real(2), s}), "s"));

    // The switch holds for the grid accessors as a whole, not for one grid. With the checked ones
    // off, reading (9, 9) prints nothing. They are switched on again below, so later tests find
    // them checked.
    DS_ReplaceGridAccessors(false);
    EXPECT_TRUE(IsStr(Call(F_DsGridGetRelease, {g, Val::Real(1), Val::Real(1)}), "s"));
    Val cell;
    const std::string quiet = StdoutOf([&] { DSGrid_GetCell(&cell.v(), Id(g), 9, 9); });
    EXPECT_EQ(quiet, "");
    DS_ReplaceGridAccessors(true);
    out = StdoutOf([&] { DSGrid_GetCell(&cell.v(), Id(g), 4, 0); });
    EXPECT_NE(out.find("reading [4,0]"), std::string::npos);
    EXPECT_TRUE(IsReal(cell, 0));  // cell (0, 0) stands in

    Call(F_DsGridDestroy, {g});
    // A destroyed grid gives real 0 and an error, where a bad cell in a live grid gave undefined
    // and a printed note.
    EXPECT_TRUE(IsReal(Call(F_DsGridGet, {g, Val::Real(0), Val::Real(0)}), 0));
    EXPECT_TRUE(errors.saw(kNoSuch));
}

TEST_F(DsBuiltins, ReadFlagsAndSortDirection) {
    const Val l = Call(F_DsListCreate, {});
    const std::string legacy = "2E01000001000000000000000000000000002240020000006869";  // 9, "hi"
    // The same text is loaded twice. With the flag set the items end up in reverse order, "hi"
    // first; with it clear, 9 is first. The second read replaces what the first one loaded.
    Call(F_DsListRead, {l, Val::Str(legacy.c_str()), Val::Real(1)});
    EXPECT_TRUE(IsStr(Call(F_DsListFindValue, {l, Val::Real(0)}), "hi"));
    Call(F_DsListRead, {l, Val::Str(legacy.c_str()), Val::Real(0.5)});  // 0.5 truncates to 0
    EXPECT_TRUE(IsReal(Call(F_DsListFindValue, {l, Val::Real(0)}), 9));

    const Val p = Call(F_DsPriorityCreate, {});
    const std::string plegacy =
        "F601000001000000000000000000000000002240020000006869"
        "000000000000000000002240020000006869";
    // This flag is converted differently from the list's: 0.7 would truncate to 0, yet it counts
    // as true here.
    Call(F_DsPriorityRead, {p, Val::Str(plegacy.c_str()), Val::Real(0.7)});  // 0.7 reads true
    EXPECT_TRUE(IsStr(Call(F_DsPriorityFindMax, {p}), "hi"));

    const Val g = Call(F_DsGridCreate, {Val::Real(1), Val::Real(3)});
    for (int y = 0; y < 3; ++y) Call(F_DsGridSet, {g, Val::Real(0), Val::Real(y), Val::Real(y)});
    // False sorts downwards, so rows holding 0, 1, 2 become 2, 1, 0.
    Call(F_DsGridSort, {g, Val::Real(0), Val::Bool(false)});
    EXPECT_TRUE(IsReal(Call(F_DsGridGet, {g, Val::Real(0), Val::Real(0)}), 2));
    // 5 is nowhere in the region, and -1 stands for not found.
    EXPECT_TRUE(
        IsReal(Call(F_DsGridValueX, {g, Val::Real(0), Val::Real(0), Val::Real(0), Val::Real(2), Val::Real(5)}), -1));
}

TEST_F(DsBuiltins, QueueStackAndPriorityBuiltins) {
    const Val s = Call(F_DsStackCreate, {});
    Call(F_DsStackPush, {s, Val::Real(1), Val::Real(2), Val::Real(3)});
    EXPECT_TRUE(IsReal(Call(F_DsStackPop, {s}), 3));
    // Pushing with only an id is an error for a stack; the same call on a queue, below, is silent.
    Call(F_DsStackPush, {s});
    EXPECT_TRUE(errors.saw(kNoSuch));

    ErrorCapture quiet;
    const Val q = Call(F_DsQueueCreate, {});
    Call(F_DsQueueEnqueue, {q});
    EXPECT_TRUE(quiet.empty());
    Call(F_DsQueueEnqueue, {q, Val::Real(1), Val::Real(2)});
    EXPECT_TRUE(IsReal(Call(F_DsQueueHead, {q}), 1));
    EXPECT_TRUE(IsReal(Call(F_DsQueueTail, {q}), 2));
    Call(F_DsQueueDequeue, {q});
    Call(F_DsQueueDequeue, {q});
    // Two items went in and two came out, so this third dequeue meets an empty queue and gives
    // undefined.
    EXPECT_TRUE(Call(F_DsQueueDequeue, {q}).isUndefined());

    const Val p = Call(F_DsPriorityCreate, {});
    // On an empty priority queue deleting gives real 0 while finding gives undefined, both without
    // an error.
    EXPECT_TRUE(IsReal(Call(F_DsPriorityDeleteMax, {p}), 0));
    EXPECT_TRUE(Call(F_DsPriorityFindMax, {p}).isUndefined());
    EXPECT_TRUE(quiet.empty()) << quiet.all();
    Call(F_DsQueueDestroy, {q});
    Call(F_DsQueueDestroy, {q});
    EXPECT_TRUE(quiet.saw(kNoSuch));
}

TEST_F(DsBuiltins, HelpersForOtherSubsystems) {
    const int m = DSMap_Create();
    DSMap_AddString(m, "k", "first");
    // The helper adds like ds_map_add: a key already present keeps its first value.
    DSMap_AddString(m, "k", "second");
    EXPECT_TRUE(IsStr(Val(DS_MapTable().Get(m)->Find(Val::Str("k").v())->value), "first"));
    // 2^40 does not fit 32 bits, so the value must be kept whole as an int64.
    DSMap_AddInt64(m, "big", int64_t{1} << 40);
    EXPECT_EQ(DS_MapTable().Get(m)->Find(Val::Str("big").v())->value.v64, int64_t{1} << 40);

    const int l = DSList_Create();
    // The helper also marks the item, so the list owns the map and takes it along when it is
    // destroyed.
    DSList_AddMap(l, m);
    DSList_AddString(l, "s");
    EXPECT_EQ(DSList_GetReal(l, 0), m);
    EXPECT_STREQ(DSList_GetString(l, 1), "s");
    EXPECT_EQ(DSList_GetString(l, 0), nullptr);
    DSList_Destroy(l);
    EXPECT_EQ(DS_MapTable().Get(m), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.all();

    EXPECT_EQ(DSQueue_Size(-1), 0);
    const int q = DSQueue_Create();
    // The second field decides: with a null text the number is queued, otherwise the text is. The
    // pointer items below work the same way, and everything comes out in the order it went in.
    const DSQueueItem items[] = {{1, nullptr}, {0, "t"}};
    DSQueue_EnqueueItems(q, items);
    EXPECT_EQ(DSQueue_Size(q), 2);
    int marker = 0;
    const DSQueuePtrItem ptrs[] = {{2, nullptr}, {0, &marker}};
    DSQueue_EnqueuePtrItems(q, ptrs);
    EXPECT_EQ(DSQueue_Size(q), 4);
    Val got;
    DSQueue_Dequeue(q, &got.v());
    EXPECT_TRUE(IsReal(got, 1));
    DSQueue_Dequeue(q, &got.v());
    EXPECT_TRUE(IsStr(got, "t"));
    DSQueue_Dequeue(q, &got.v());
    EXPECT_TRUE(IsReal(got, 2));
    DSQueue_Dequeue(q, &got.v());
    EXPECT_EQ(got.v().kind, VALUE_PTR);
    EXPECT_EQ(got.v().ptr, &marker);

    const int s = DSStack_Create();
    const Val sid = Val::Real(s), a = Val::Real(4), b = Val::Str("top");
    // The first value is the stack's id and is included in the count, so 3 values push two items.
    const KXValue* values[] = {&sid.v(), &a.v(), &b.v()};
    DSStack_PushValues(3, values);
    EXPECT_TRUE(IsStr(Val(*DSStack_PopByIndex(s)), "top"));
    DSStack_PopByIndex(s);
    EXPECT_TRUE(IsReal(Val(*DSStack_PopByIndex(s)), 0));  // empty: the shared real 0

    FindNameSet set;
    FindNameSet_Init(&set);
    for (const char* n : {".", "..", "a", "A", "a"}) FindNameSet_Add(&set, n);
    // The dot names are left out, "a" and "A" count as two names, and the repeated "a" adds
    // nothing.
    EXPECT_EQ(set.count, 2);
    FindNameSet_Free(&set);
}

TEST_F(DsBuiltins, FreeAllEmptiesEveryTable) {
    Call(F_DsMapCreate, {});
    Call(F_DsListCreate, {});
    Call(F_DsStackCreate, {});
    Call(F_DsQueueCreate, {});
    Call(F_DsGridCreate, {Val::Real(1), Val::Real(1)});
    Call(F_DsPriorityCreate, {});
    DS_FreeAll();
    // No count is negative, so a sum of zero means that each of the six tables is empty.
    EXPECT_EQ(DSMap_CountAlive() + DSList_CountAlive() + DSStack_CountAlive() + DSQueue_CountAlive() +
                  DSGrid_CountAlive() + DSPriority_CountAlive(),
              0);
}

}  // namespace

namespace {

// A copy that emptied the destination before reading the source would lose everything when both
// are the same structure. Text values are used in the grid and the list, so content released too
// early would show as well.
TEST_F(DsBuiltins, CopyingAStructureOntoItselfKeepsItsContent) {
    const Val g = Call(F_DsGridCreate, {Val::Real(2), Val::Real(2)});
    Call(F_DsGridSet, {g, Val::Real(1), Val::Real(1), Val::Str("kept")});
    Call(F_DsGridCopy, {g, g});
    EXPECT_TRUE(IsStr(Call(F_DsGridGet, {g, Val::Real(1), Val::Real(1)}), "kept"));
    const Val m = Call(F_DsMapCreate, {});
    Call(F_DsMapAdd, {m, Val::Str("k"), Val::Real(1)});
    Call(F_DsMapCopy, {m, m});
    EXPECT_TRUE(IsReal(Call(F_DsMapFindValue, {m, Val::Str("k")}), 1));
    const Val l = Call(F_DsListCreate, {});
    Call(F_DsListAdd, {l, Val::Str("a")});
    Call(F_DsListCopy, {l, l});
    EXPECT_TRUE(IsStr(Call(F_DsListFindValue, {l, Val::Real(0)}), "a"));
    EXPECT_TRUE(errors.empty()) << errors.all();
}

}  // namespace

namespace {

// One call of a script, made as the run loop makes it: with `fast`, the
// fast entry is tried first where the arguments lie (its result in the
// last argument's place), and the handler runs when it declines. Returns
// the result and counts answers. The stack holds a reference of its own
// to each argument, as the loop's pushes give it: a fast entry that
// answers lets go the texts' and must decline any call with an argument
// that holds another counted thing (the loop would not release it).
Val CallAsTheLoop(bool fast, const BuiltinTableEntry& row, std::vector<Val> args, int* answered) {
    // With `fast` false, or for a row without a fast entry, the call goes straight to the handler.
    if (fast && row.fast) {
        bool counted = false;
        std::vector<KXValue> stack;
        for (Val& a : args) {
            // Texts need releasing too but are left out, since a fast entry may answer calls that
            // hold them.
            counted = counted || (KXValue_NeedsRelease(&a.v()) && a.kind() != VALUE_STRING);
            KXValue item;
            // The item gets a plain real first, so the counted copy is made over a known value and
            // not over raw memory.
            KXValue_SetReal(&item, 0);
            KXValue_CopyInto(&item, &a.v());
            stack.push_back(item);
        }
        stack.emplace_back();  // the slot below the arguments, for a call without any
        // The slot and argument pointers are taken after the last growth of the vector, which
        // could otherwise move its storage and leave them dangling.
        KXValue* const slot = args.empty() ? &stack.back() : &stack[args.size() - 1];
        const KXValue* const at = args.empty() ? nullptr : stack.data();
        if (row.fast(slot, static_cast<int>(args.size()), at)) {
            EXPECT_FALSE(counted) << row.name << " answered a call with a counted argument";
            ++*answered;
            // The order matters: the result takes its own reference before the slot's is released,
            // or a text answer could be freed in between.
            Val result(*slot);
            KXValue_Release(slot);  // the answer's own reference
            return result;
        }
        // A declined call must leave its arguments byte for byte as they were, because the handler
        // is going to need them. Their references are then still held by the stack and are
        // released here.
        for (size_t i = 0; i < args.size(); ++i) {
            EXPECT_EQ(std::memcmp(&stack[i], &args[i].v(), sizeof(KXValue)), 0) << row.name << " changed an argument";
            KXValue_Release(&stack[i]);
        }
    }
    // The handler, with the arguments a short call lacks handed over as
    // undefined (as the interpreter does) and the call's own count.
    Val result;
    // These are plain copies without references of their own; args keeps the values alive until
    // the handler returns.
    std::vector<KXValue> raw;
    for (Val& a : args) raw.push_back(a.v());
    // The padding reaches at least one argument even for a variadic row, where argc is -1, so the
    // handler can look at the first one. The count passed on is still the real one, which is how a
    // short call is recognised.
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    while (static_cast<int>(raw.size()) < std::max(row.argc, 1)) raw.push_back(undefined);
    row.handler(&result.v(), nullptr, nullptr, static_cast<int>(args.size()), raw.data());
    return result;
}

// Kind word and content: the text of a string, the payload of a number (a
// real's exact bits, an int32's or int64's number); other kinds (an array's
// record differs between runs) by their kind word alone.
std::string Describe(const Val& v) {
    // The kind word comes first, so int32 7 and real 7 give different texts although their numbers
    // are equal.
    const std::string kind = std::to_string(v.kindWord()) + ":";
    switch (v.kind()) {
        case VALUE_STRING:
            return kind + v.str();
        case VALUE_REAL:
        case VALUE_BOOL:
        case VALUE_INT64:
            // A real is printed through its 64 bits instead of as a decimal, so rounding cannot
            // hide a difference and 0.0 and -0.0 stay distinct.
            return kind + std::to_string(static_cast<int64_t>(v.v().v64));
        case VALUE_INT32:
            return kind + std::to_string(v.v().v32);
        default:
            return kind;
    }
}

// The results and reports of a script of list and map calls.
std::string RunScript(bool fast, int* answered) {
    // Each call's result, the final structures and the error texts are gathered in one string, so
    // two runs can be compared whole and the order of calls and reports counts too.
    std::string out;
    ErrorCapture errors;
    const auto row = [](const char* name) {
        static const BuiltinTableEntry rows[] = {
            {"ds_list_add", F_DsListAdd, -1, 1, FastDsListAdd},
            {"ds_list_find_value", F_DsListFindValue, 2, 1, FastDsListFindValue},
            {"ds_map_add", F_DsMapAdd, 3, 1, FastDsMapAdd},
            {"ds_map_find_value", F_DsMapFindValue, 2, 1, FastDsMapFindValue},
            {"ds_map_set", F_DsMapSet, 3, 1, FastDsMapSet},
        };
        for (const BuiltinTableEntry& r : rows)
            if (std::strcmp(r.name, name) == 0) return r;
        // Each name used below must be in the table: this row has no handler, and CallAsTheLoop
        // would call it.
        return BuiltinTableEntry{name, nullptr, 0};
    };
    const auto call = [&](const char* name, std::vector<Val> args) {
        out += std::string(name) + "=" + Describe(CallAsTheLoop(fast, row(name), std::move(args), answered)) + " ";
    };
    // The set-up uses the handlers directly in both runs, so the structures begin alike and these
    // calls are not counted as answers.
    const Val l = Call(F_DsListCreate, {}), m = Call(F_DsMapCreate, {}), inner = Call(F_DsMapCreate, {});
    const Val bad = Val::Real(999);
    // Values of every plain kind and of counted ones; an added list; wrong
    // ids and argument counts.
    call("ds_list_add", {l, Val::Real(1.5)});
    call("ds_list_add", {l, Val::I32(7), Val::Bool(true), Val::Undef()});
    call("ds_list_add", {l, Val::Str("text")});
    call("ds_list_add", {l, Val::I64(1LL << 40)});
    call("ds_list_add", {l, Val::Array({Val::Real(1)})});
    call("ds_list_add", {l});
    call("ds_list_add", {bad, Val::Real(1)});
    // Items 0 and 7 carry the map mark, so reading them shows whether a fast entry hands out a
    // marked item as the handler does. The inner map lands at index 7 because 1 + 3 + 1 + 1 + 1
    // items were added before it.
    Call(F_DsListMarkAsMap, {l, Val::Real(0)});
    Call(F_DsListAdd, {l, inner});
    Call(F_DsListMarkAsMap, {l, Val::Real(7)});
    // The list has 8 items, so 8 is the first position past the end; -1 is below the start and 2.7
    // has a fraction to drop.
    for (double at : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, -1.0, 2.7})
        call("ds_list_find_value", {l, Val::Real(at)});
    call("ds_list_find_value", {bad, Val::Real(0)});
    call("ds_list_find_value", {l});
    // Ids and positions pushed as int32 and int64: inside and outside the
    // list, negative, and an int64 whose low word names an item.
    const Val l32 = Val::I32(static_cast<int32_t>(l.real())), l64 = Val::I64(static_cast<int64_t>(l.real()));
    // These two calls bring the list to ten items, so 9 is the last index they fill.
    call("ds_list_add", {l32, Val::Real(2.5)});
    call("ds_list_add", {l64, Val::I32(-3)});
    call("ds_list_add", {Val::I32(999), Val::Real(1)});
    // The low 32 bits of this id equal the list's id. A fast entry that cut it differently from
    // the handler would add to the list in one run and not in the other.
    call("ds_list_add", {Val::I64((1LL << 32) + static_cast<int64_t>(l.real())), Val::Real(4)});
    for (const Val& at : {Val::I32(1), Val::I32(0), Val::I32(9), Val::I32(10), Val::I32(11), Val::I32(-1), Val::I64(2),
                          Val::I64(10), Val::I64(-1), Val::I64((1LL << 32) + 1)}) {
        call("ds_list_find_value", {l32, at});
        call("ds_list_find_value", {l64, at});
        call("ds_list_find_value", {l, at});
    }
    // Here the ids and positions are of less usual kinds: a negative int32 id, a text position and
    // a bool as id.
    call("ds_list_find_value", {Val::I32(-1), Val::I32(0)});
    call("ds_list_find_value", {l, Val::Str("1")});
    call("ds_list_find_value", {Val::Bool(true), Val::Real(0)});
    call("ds_map_add", {m, Val::Real(1), Val::Real(10)});
    // Key 1 is taken, so this call must answer 0 and leave the value at 10.
    call("ds_map_add", {m, Val::Real(1), Val::Real(11)});
    call("ds_map_add", {m, Val::Real(0.5), Val::I64(3)});
    call("ds_map_add", {m, Val::I32(2), Val::Real(4)});
    call("ds_map_add", {m, Val::Str("k"), Val::Real(5)});
    call("ds_map_add", {m, Val::Real(3), Val::Str("v")});
    call("ds_map_add", {m, Val::Real(-0.0), Val::Bool(false)});
    call("ds_map_add", {bad, Val::Real(1), Val::Real(1)});
    call("ds_map_add", {m, Val::Real(6)});
    // Covers keys that are present, the absent 4, both signs of zero, and a number so near 1 that
    // a lookup with another notion of equality than the handler's would give itself away.
    for (double key : {1.0, 0.5, 2.0, 3.0, 4.0, -0.0, 0.0, 1.0 + 1e-9}) call("ds_map_find_value", {m, Val::Real(key)});
    call("ds_map_find_value", {m, Val::Str("k")});
    call("ds_map_find_value", {bad, Val::Real(1)});
    call("ds_map_find_value", {m});
    // Keys of every plain kind: an int32 or int64 key and a real key of the
    // same number are one key, and the map keeps the kind added first.
    const Val m32 = Val::I32(static_cast<int32_t>(m.real())), m64 = Val::I64(static_cast<int64_t>(m.real()));
    // The key equals real 1, added earlier, so nothing is stored; in the same way int64 2 meets
    // the int32 key 2.
    call("ds_map_add", {m32, Val::I32(1), Val::Real(12)});
    call("ds_map_add", {m64, Val::I64(2), Val::Real(13)});
    call("ds_map_add", {m32, Val::I32(7), Val::I32(70)});
    call("ds_map_add", {m, Val::Real(7), Val::Real(71)});
    call("ds_map_add", {m, Val::I64(1LL << 40), Val::Real(72)});
    call("ds_map_add", {m, Val::I32(-5), Val::Real(73)});
    call("ds_map_add", {m, Val::Bool(true), Val::Real(74)});
    call("ds_map_add", {m, Val::Undef(), Val::Real(75)});
    call("ds_map_add", {m, Val::Undef(), Val::Real(76)});
    call("ds_map_add", {m32, Val::I32(8), Val::Str("s")});
    call("ds_map_add", {Val::I32(999), Val::I32(1), Val::Real(1)});
    // Each number is looked up in kinds other than the one it was stored with: 7 was added as
    // int32 and 2^40 as int64, and 1099511627776.0 is that same 2^40 as a real. Each key is tried
    // with the map's id as real, int32 and int64.
    for (const Val& key : {Val::I32(7), Val::Real(7), Val::I64(7), Val::I32(1), Val::I32(2), Val::I64(2), Val::I32(3),
                           Val::I32(-5), Val::Real(-5), Val::I64(1LL << 40), Val::Real(1099511627776.0),
                           Val::Bool(true), Val::Undef(), Val::I32(8), Val::I32(99), Val::I64(-99)}) {
        call("ds_map_find_value", {m, key});
        call("ds_map_find_value", {m32, key});
        call("ds_map_find_value", {m64, key});
    }
    call("ds_map_find_value", {Val::I64(-1), Val::I32(1)});
    // Text keys and values set, set again, added and found; a value the
    // entries decline; a bad id and a short call. (An array key's place in
    // the map follows its record's address, which differs between runs.)
    call("ds_map_set", {m, Val::Str("t"), Val::Str("text value")});
    // Setting the key again replaces a text with a number, so the map has to let go of the old
    // text.
    call("ds_map_set", {m, Val::Str("t"), Val::Real(2)});
    call("ds_map_set", {m, Val::Real(9), Val::Str("nine")});
    call("ds_map_set", {m, Val::Str("9"), Val::Str("text nine")});
    // Int32 9 and real 9 are one key, so this replaces "nine" and adds no entry.
    call("ds_map_set", {m, Val::I32(9), Val::Str("nine again")});
    call("ds_map_set", {m, Val::Str(""), Val::Undef()});
    // An array is counted but is not a text, so the fast entry has to decline this call;
    // CallAsTheLoop fails it otherwise.
    call("ds_map_set", {m, Val::Str("a"), Val::Array({Val::Real(1)})});
    call("ds_map_set", {bad, Val::Str("t"), Val::Real(1)});
    call("ds_map_set", {m, Val::Str("short")});
    // Both arguments are texts and the key exists, so the value must stay 2. If the fast entry
    // answers, it still has to release both texts even though it stores neither.
    call("ds_map_add", {m, Val::Str("t"), Val::Str("refused")});
    call("ds_map_add", {m, Val::Str("new"), Val::Str("added")});
    for (const Val& key : {Val::Str("t"), Val::Real(9), Val::Str("9"), Val::Str("new"), Val::Str(""), Val::Str("a"),
                           Val::Str("short"), Val::Str("missing")})
        call("ds_map_find_value", {m, key});
    // The structures as both left them, every item's and key's kind in order.
    out += "| " + Describe(Call(F_DsListWrite, {l})) + " " + Describe(Call(F_DsMapWrite, {m})) + " ";
    // The error texts belong to the comparison: a bad id has to give the same report in both runs.
    out += "| " + errors.all();
    Call(F_DsListDestroy, {l});
    Call(F_DsMapDestroy, {m});
    return out;
}

// The fast entries answer what the handlers answer, leave what they do not
// answer as it was, and the structures end as the handlers leave them.
TEST_F(DsBuiltins, FastEntriesAnswerAsTheHandlers) {
    int handlersAnswered = 0, fastAnswered = 0;
    const std::string handlers = RunScript(false, &handlersAnswered);
    // Emptying the tables lets the second run get the same ids as the first. The ids are part of
    // the results compared, so leftovers would make the runs differ.
    DS_FreeAll();
    const std::string fast = RunScript(true, &fastAnswered);
    EXPECT_EQ(fast, handlers);
    // Shows that the reference run went through the handlers alone and was not compared with
    // itself.
    EXPECT_EQ(handlersAnswered, 0);
    // Fast entries that declined everything would pass the comparison too, since the handlers
    // would then do all the work; this minimum rules that out.
    EXPECT_GE(fastAnswered, 90);
    // Confirms that the script did reach the bad-id reports, so their equality means something.
    EXPECT_NE(handlers.find(kNoSuch), std::string::npos);
}

}  // namespace
