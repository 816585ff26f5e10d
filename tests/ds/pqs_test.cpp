// CDS_Priority ties, CDS_Queue compaction and CDS_Stack.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "ds_test_util.h"

namespace {

using DsPqs = DsTest;

TEST_F(DsPqs, PriorityTiesGoToTheLowestEntry) {
    CDS_Priority p;
    p.Add(Val::Str("a").v(), Val::Real(5).v());
    p.Add(Val::Str("b").v(), Val::Real(5).v());
    p.Add(Val::Str("c").v(), Val::Real(1).v());
    EXPECT_TRUE(IsStr(Val(*p.FindMax()), "a"));
    Val got;
    p.DeleteMax(got.v());
    EXPECT_TRUE(IsStr(got, "a"));
    // The last entry moved into the hole: (c, 1), (b, 5).
    EXPECT_TRUE(IsStr(Val(*p.ValueAt(0)), "c"));
    EXPECT_TRUE(IsStr(Val(*p.ValueAt(1)), "b"));
    p.DeleteMax(got.v());
    EXPECT_TRUE(IsStr(got, "b"));
    EXPECT_TRUE(IsStr(Val(*p.FindMin()), "c"));
    p.DeleteMin(got.v());
    EXPECT_TRUE(IsStr(got, "c"));
    p.DeleteMax(got.v());
    EXPECT_TRUE(IsReal(got, 0));  // empty: real 0
    EXPECT_EQ(p.FindMax(), nullptr);
}

TEST_F(DsPqs, PriorityChangeFindAndDeleteByValue) {
    CDS_Priority p;
    for (int i = 0; i < 20; ++i) p.Add(Val::Real(i).v(), Val::Real(i * 10).v());
    p.ChangePriority(Val::Real(3).v(), Val::Real(1000).v());
    EXPECT_TRUE(IsReal(Val(*p.FindMax()), 3));
    EXPECT_TRUE(IsReal(Val(*p.FindPriority(Val::Real(3).v())), 1000));
    EXPECT_EQ(p.FindPriority(Val::Real(99).v()), nullptr);
    p.DeleteValue(Val::Real(3).v());
    EXPECT_EQ(p.Size(), 19);
    EXPECT_TRUE(IsReal(Val(*p.FindMax()), 19));
    CDS_Priority copy;
    copy.Copy(&p);
    EXPECT_EQ(copy.Size(), 19);
    EXPECT_TRUE(IsReal(Val(*copy.FindMin()), 0));
}

// The queue as a plain list: entries in order, a deletion moving the last
// into the hole, the best found by the scan every pair's comparison gives.
struct ScanModel {
    std::vector<double> ids;
    std::vector<Val> priorities;

    int Best(bool maximum) const {
        int best = 0;
        for (int i = 1; i < static_cast<int>(ids.size()); ++i) {
            const int c = DS_CompareValues(priorities[static_cast<size_t>(i)].v(),
                                           priorities[static_cast<size_t>(best)].v(), DS_GetPrecision());
            if (maximum ? c > 0 : c < 0) best = i;
        }
        return best;
    }
    void DeleteAt(int i) {
        ids[static_cast<size_t>(i)] = ids.back();
        priorities[static_cast<size_t>(i)] = priorities.back();
        ids.pop_back();
        priorities.pop_back();
    }
    int Find(double id) const {
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) return static_cast<int>(i);
        return -1;
    }
};

// How one run draws its priorities.
enum class Draw {
    FewIntegers,  // many exact ties
    NearReals,    // steps of half the precision: near but unequal values
    Mixed,        // now and then a text, an int64, a bool, NaN or infinity
};

Val DrawPriority(std::mt19937& random, Draw draw) {
    const int n = static_cast<int>(random() % 40);
    switch (draw) {
        case Draw::FewIntegers:
            return Val::Real(n % 7);
        case Draw::NearReals:
            return Val::Real(100.0 + n * 0.5e-8);
        case Draw::Mixed:
            switch (random() % 128) {
                case 0:
                    return Val::Str(n % 2 ? "7" : "x");
                case 1:
                    return Val::I64(n);
                case 2:
                    return Val::Bool(n % 2 == 0);
                case 3:
                    return Val::Real(std::numeric_limits<double>::quiet_NaN());
                case 4:
                    return Val::Real(n % 2 ? std::numeric_limits<double>::infinity()
                                           : -std::numeric_limits<double>::infinity());
                default:
                    return Val::Real(n * 0.25);
            }
    }
    return Val::Real(0);
}

// Random adds, deletions, changes and searches, the queue's entries and
// answers compared with the scan model's after every step; the precision
// changes now and then (0 makes every unequal pair apart, a large one makes
// most of them equal).
TEST_F(DsPqs, PriorityAnswersAsTheScanOnRandomChanges) {
    const double precisions[] = {1e-08, 0.0, 0.3, 1e-08};
    for (const Draw draw : {Draw::FewIntegers, Draw::NearReals, Draw::Mixed}) {
        std::mt19937 random(1234 + static_cast<unsigned>(draw));
        CDS_Priority queue;
        ScanModel model;
        double nextId = 0;
        for (int step = 0; step < 6000; ++step) {
            SCOPED_TRACE(::testing::Message() << "draw " << static_cast<int>(draw) << " step " << step);
            if (step % 1500 == 0) DS_SetPrecision(precisions[step / 1500]);
            const unsigned what = random() % 20;
            // Mostly adds while the queue is short, so that it grows past
            // the size the heaps start at and back.
            const bool grow = model.ids.size() < 40 ? what < 12 : what < 8;
            if (grow || model.ids.empty()) {
                const Val priority = DrawPriority(random, draw);
                queue.Add(Val::Real(nextId).v(), priority.v());
                model.ids.push_back(nextId++);
                model.priorities.push_back(priority);
            } else if (what < 13) {
                const bool maximum = what % 2 == 1;
                Val got;
                maximum ? queue.DeleteMax(got.v()) : queue.DeleteMin(got.v());
                const int best = model.Best(maximum);
                ASSERT_TRUE(IsReal(got, model.ids[static_cast<size_t>(best)]));
                model.DeleteAt(best);
            } else if (what < 16) {
                const bool maximum = what % 2 == 1;
                const KXValue* found = maximum ? queue.FindMax() : queue.FindMin();
                ASSERT_NE(found, nullptr);
                ASSERT_TRUE(IsReal(Val(*found), model.ids[static_cast<size_t>(model.Best(maximum))]));
            } else if (what < 18) {
                const double id = model.ids[random() % model.ids.size()];
                const Val priority = DrawPriority(random, draw);
                queue.ChangePriority(Val::Real(id).v(), priority.v());
                model.priorities[static_cast<size_t>(model.Find(id))] = priority;
            } else {
                const double id = model.ids[random() % model.ids.size()];
                queue.DeleteValue(Val::Real(id).v());
                model.DeleteAt(model.Find(id));
            }
            ASSERT_EQ(queue.Size(), static_cast<int>(model.ids.size()));
            for (int i = 0; i < queue.Size(); ++i)
                ASSERT_TRUE(IsReal(Val(*queue.ValueAt(i)), model.ids[static_cast<size_t>(i)]));
        }
        // A copy and a queue read back from its text answer alike.
        CDS_Priority copy, read;
        copy.Copy(&queue);
        ASSERT_TRUE(read.ReadFromString(queue.WriteToString().c_str(), false));
        for (CDS_Priority* other : {&copy, &read}) {
            ASSERT_NE(other->FindMin(), nullptr);
            EXPECT_TRUE(IsReal(Val(*other->FindMin()), model.ids[static_cast<size_t>(model.Best(false))]));
            EXPECT_TRUE(IsReal(Val(*other->FindMax()), model.ids[static_cast<size_t>(model.Best(true))]));
        }
    }
}

TEST_F(DsPqs, QueueCompactsOnlyWhenTheDeadPrefixIsLarge) {
    CDS_Queue q;
    for (int i = 0; i < 40; ++i) q.Enqueue(Val::Real(i).v());
    for (int i = 0; i < 17; ++i) EXPECT_TRUE(IsReal(Val(*q.Dequeue()), i));
    EXPECT_EQ(q.HeadPosition(), 17);  // 17 is not above 40 / 2
    EXPECT_EQ(q.TailPosition(), 40);
    for (int i = 17; i < 20; ++i) q.Dequeue();
    KXValue* left = q.Dequeue();          // the 21st: head 21 > 20
    EXPECT_TRUE(IsReal(Val(*left), 20));  // the item that left is never overwritten
    EXPECT_EQ(q.HeadPosition(), 0);
    EXPECT_EQ(q.TailPosition(), 19);
    EXPECT_EQ(q.Size(), 19);
    EXPECT_TRUE(IsReal(Val(*q.Head()), 21));
    EXPECT_TRUE(IsReal(Val(*q.Tail()), 39));
}

TEST_F(DsPqs, QueueClearAndEmptyReads) {
    CDS_Queue q;
    for (int i = 0; i < 20; ++i) q.Enqueue(Val::Str("s").v());
    EXPECT_EQ(q.Capacity(), 32);
    q.Clear();
    EXPECT_EQ(q.Capacity(), 0);
    EXPECT_EQ(q.HeadPosition(), 0);
    EXPECT_EQ(q.TailPosition(), 0);
    EXPECT_EQ(q.Dequeue(), nullptr);
    EXPECT_EQ(q.Head(), nullptr);
    EXPECT_EQ(q.Tail(), nullptr);
}

TEST_F(DsPqs, StackPopsTheLastPushed) {
    CDS_Stack s;
    EXPECT_EQ(s.Pop(), nullptr);
    for (int i = 1; i <= 3; ++i) s.Push(Val::Real(i).v());
    EXPECT_TRUE(IsReal(Val(*s.Pop()), 3));
    EXPECT_TRUE(IsReal(Val(*s.Top()), 2));
    s.Push(Val::Str("x").v());  // over the popped slot
    EXPECT_TRUE(IsStr(Val(*s.Top()), "x"));
    CDS_Stack copy;
    copy.Copy(&s);
    EXPECT_EQ(copy.Size(), 3);
    copy.Copy(nullptr);
    EXPECT_TRUE(copy.Empty());
}

// The entry a scan for the best priority finds, by the comparison table
// alone (ties to the lowest index).
int ReferenceBest(const std::vector<Val>& priorities, bool maximum, double precision) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(priorities.size()); ++i) {
        const int c = DS_CompareValues(priorities[i].v(), priorities[best].v(), precision);
        if (maximum ? c > 0 : c < 0) best = i;
    }
    return best;
}

TEST_F(DsPqs, BestPriorityFollowsTheComparisonTableOnMixedKinds) {
    // Reals within and beyond the precision, NaN, int32s, bools and texts
    // in random orders: the in-line scan must pick the entry the table does.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (double precision : {1e-08, 0.5, 0.0}) {
        DS_SetPrecision(precision);
        for (int round = 0; round < 200; ++round) {
            CDS_Priority p;
            std::vector<Val> priorities;
            const int n = 1 + static_cast<int>(next() % 12);
            for (int i = 0; i < n; ++i) {
                const uint32_t k = next() % 10;
                const double d = static_cast<double>(next() % 7) - 3;
                priorities.push_back(k < 4    ? Val::Real(d + (next() % 2) * 0.25)
                                     : k == 4 ? Val::Real(std::nan(""))
                                     : k < 7  ? Val::I32(static_cast<int32_t>(d))
                                     : k == 7 ? Val::Bool(d > 0)
                                     : k == 8 ? Val::Real(d + 1e-09)
                                              : Val::Str(d > 0 ? "2" : "x"));
                p.Add(Val::Real(i).v(), priorities.back().v());
            }
            for (bool maximum : {false, true}) {
                const KXValue* found = maximum ? p.FindMax() : p.FindMin();
                EXPECT_EQ(found, p.ValueAt(ReferenceBest(priorities, maximum, precision)))
                    << "round " << round << " precision " << precision << (maximum ? " max" : " min");
            }
        }
    }
    DS_SetPrecision(1e-08);
}

}  // namespace
