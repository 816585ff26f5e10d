// The debugger's data-structure windows and item edits.
#include "debug/debug_internal.h"
#include "ds/ds_tables.h"
#include "values/value.h"

#include <gtest/gtest.h>

namespace {

// Checks the windows the debugger writes for lists, stacks, queues, grids and maps, and the edits
// it makes to single items. A structure goes into its global table under a free id, a
// Debug_WriteDS call turns it into bytes, and a DebugReader takes them apart again. Lists, stacks
// and queues share one layout, which ReadWindow decodes; the grid and map tests read theirs by
// hand. The tables outlive a test, so the fixture empties them after each one.
KXValue Real(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}

// The window head and the reals that follow it.
struct Window {
    uint32_t size = 0;
    int32_t n = 0;
    std::vector<double> items;
    bool invalid = false;
};

// Decodes a head of size and item count, then a kind word (0 for a real) and a double per item.
// The closing checks demand that the bytes end exactly with the last item, so a wrong count fails
// here as well as in the caller.
Window ReadWindow(const DebugWriter& w, bool pairsWithPriority = false) {
    Window out;
    DebugReader r(w.Bytes().data(), w.Size());
    out.size = r.U32();
    // An invalid id is answered by this word alone. Testing that nothing follows tells it apart
    // from a head whose size happens to have the same bits.
    if (out.size == 0xFFFFFFFFu && r.Remaining() == 0) {
        out.invalid = true;
        return out;
    }
    // The count is signed because a start past the end gives a negative one, for which the loop
    // below reads no items.
    out.n = r.S32();
    for (int32_t i = 0; i < out.n && r.Ok(); ++i) {
        EXPECT_EQ(r.U32(), 0u);
        out.items.push_back(r.F64());
        if (pairsWithPriority) r.F64();
    }
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 0u);
    return out;
}

class DebugDs : public ::testing::Test {
  protected:
    void TearDown() override { DS_FreeAll(); }
    int NewList(int count) {
        const int id = DS_ListTable().FindFreeSlot();
        auto* list = new CDS_List();
        // Each item's value is its index, so the first value in a window shows where the window
        // began.
        for (int i = 0; i < count; ++i) list->Add(Real(i));
        DS_ListTable().Store(id, list);
        return id;
    }
};

TEST_F(DebugDs, ListWindows) {
    struct Case {
        int count, start;
        uint32_t size;
        int32_t n;
        double first;
    };
    // Start -1 asks for the whole list: 30 items come back in full, 300 are too many and give
    // none. Otherwise the window runs from start, at most 50 items: 300 - 280 = 20, but 290 from
    // start 10 is cut to 50. Start 7 in a list of 5 gives 5 - 7 = -2, not clamped to 0.
    const Case cases[] = {
        {30, -1, 30, 30, 0}, {300, -1, 300, 0, 0}, {300, 280, 300, 20, 280}, {300, 10, 300, 50, 10}, {5, 7, 5, -2, 0},
    };
    for (const Case& c : cases) {
        const int id = NewList(c.count);
        DebugWriter w;
        Debug_WriteDSList(w, id, c.start);
        const Window win = ReadWindow(w);
        EXPECT_EQ(win.size, c.size) << c.count << "/" << c.start;
        EXPECT_EQ(win.n, c.n) << c.count << "/" << c.start;
        if (!win.items.empty()) {
            EXPECT_EQ(win.items.front(), c.first);
        }
        DS_ListTable().Destroy(id);
    }
}

TEST_F(DebugDs, InvalidIdsAndFreedSlots) {
    const int id = NewList(3);
    DS_ListTable().Destroy(id);
    DebugWriter w;
    Debug_WriteDSList(w, id, 0);
    EXPECT_TRUE(ReadWindow(w).invalid);
    DebugWriter g;
    Debug_WriteDSGrid(g, 99, -1);
    EXPECT_TRUE(ReadWindow(g).invalid);
    EXPECT_FALSE(Debug_SetDSListItem(id, 0, Real(1)));
    EXPECT_FALSE(Debug_SetDSListItem(-1, 0, Real(1)));
}

TEST_F(DebugDs, StackAndQueueOrder) {
    const int s = DS_StackTable().FindFreeSlot();
    auto* stack = new CDS_Stack();
    DS_StackTable().Store(s, stack);
    const int q = DS_QueueTable().FindFreeSlot();
    auto* queue = new CDS_Queue();
    DS_QueueTable().Store(q, queue);
    // Both get the same values in the same order, so the stack's window must come out reversed,
    // top first, and the queue's head first.
    for (double d : {1.0, 2.0, 3.0}) {
        stack->Push(Real(d));
        queue->Enqueue(Real(d));
    }
    DebugWriter ws, wq;
    Debug_WriteDSStack(ws, s, -1);
    Debug_WriteDSQueue(wq, q, -1);
    EXPECT_EQ(ReadWindow(ws).items, (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(ReadWindow(wq).items, (std::vector<double>{1, 2, 3}));

    // Position 0 of a stack is its top; a queue edit at its size fails.
    EXPECT_TRUE(Debug_SetDSStackItem(s, 0, Real(9)));
    EXPECT_EQ(stack->Top()->val, 9);
    EXPECT_FALSE(Debug_SetDSQueueItem(q, 3, Real(9)));
    EXPECT_TRUE(Debug_SetDSQueueItem(q, 0, Real(7)));
    EXPECT_EQ(queue->Head()->val, 7);
}

TEST_F(DebugDs, GridWindows) {
    struct Case {
        int w, h, column;
        uint32_t columns, cells;
    };
    // Start -1 wants every column: 20 x 20 = 400 cells are sent, 21 x 20 = 420 are not. One column
    // of that larger grid still comes, with its 20 cells. Column 9 of a 4-wide grid gives none,
    // yet width and height are written in all four cases.
    const Case cases[] = {{20, 20, -1, 20, 400}, {21, 20, -1, 0, 0}, {21, 20, 3, 1, 20}, {4, 4, 9, 0, 0}};
    for (const Case& c : cases) {
        const int id = DS_GridTable().FindFreeSlot();
        DS_GridTable().Store(id, new CDS_Grid(c.w, c.h));
        DebugWriter w;
        Debug_WriteDSGrid(w, id, c.column);
        DebugReader r(w.Bytes().data(), w.Size());
        EXPECT_EQ(r.U32(), static_cast<uint32_t>(c.w));
        EXPECT_EQ(r.U32(), static_cast<uint32_t>(c.h));
        EXPECT_EQ(r.U32(), c.columns) << c.w << "x" << c.h << " column " << c.column;
        for (uint32_t i = 0; i < c.cells; ++i) {
            r.U32();
            r.F64();
        }
        EXPECT_TRUE(r.Ok());
        EXPECT_EQ(r.Remaining(), 0u);
        // Column w is one past the last and must be refused; (w - 1, h - 1) is the far corner and
        // must be accepted.
        EXPECT_FALSE(Debug_SetDSGridCell(id, c.w, 0, Real(1)));
        EXPECT_TRUE(Debug_SetDSGridCell(id, c.w - 1, c.h - 1, Real(1)));
        DS_GridTable().Destroy(id);
    }
}

TEST_F(DebugDs, StringEditSharesTheText) {
    const int id = NewList(2);
    KXValue text{};
    KXValue_SetString(&text, "shared");
    RefCountedString* record = text.pRefString;
    ASSERT_NE(record, nullptr);
    const int32_t before = record->m_refCount.load();
    EXPECT_TRUE(Debug_SetDSListItem(id, 1, text));
    // The edit adds one reference to the same record instead of copying the text, so releasing the
    // local value at the end leaves the list's reference in place.
    EXPECT_EQ(record->m_refCount.load(), before + 1);
    EXPECT_EQ(DS_ListTable().Get(id)->Get(1)->pRefString, record);
    EXPECT_FALSE(Debug_SetDSListItem(id, 2, text));
    KXValue_Release(&text);
}

TEST_F(DebugDs, MapEditKeepsTheKey) {
    const int id = DS_MapTable().FindFreeSlot();
    auto* map = new CDS_Map();
    DS_MapTable().Store(id, map);
    map->Add(Real(5), Real(50));
    map->Add(Real(6), Real(60));
    DebugWriter before;
    Debug_WriteDSMap(before, id, 0);
    DebugReader r(before.Bytes().data(), before.Size());
    ASSERT_EQ(r.U32(), 2u);
    ASSERT_EQ(r.U32(), 2u);
    r.U32();
    // The map's order is not assumed: the key at position 0 is taken from the window, and the edit
    // at position 0 must then change that key's value.
    const double firstKey = r.F64();
    EXPECT_TRUE(Debug_SetDSMapValue(id, 0, Real(-1)));
    KXValue key = Real(firstKey);
    ASSERT_NE(map->Find(key), nullptr);
    EXPECT_EQ(map->Find(key)->value.val, -1);
    EXPECT_FALSE(Debug_SetDSMapValue(id, 2, Real(0)));
}

}  // namespace
