// The instance R-tree against brute force, and its structural edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "world/rtree.h"

namespace {

// Data are never dereferenced: small integers stand for instances.
CInstance* Datum(intptr_t i) { return reinterpret_cast<CInstance*>(i * 16); }

// Returning true keeps the search going. A multiset keeps repeats, so an entry reported twice
// fails the comparison with the expected set.
bool Collect(CInstance* datum, void* context) {
    static_cast<std::multiset<CInstance*>*>(context)->insert(datum);
    return true;
}

// Checks every node: levels, fill and that each entry covers its child.
int CheckNode(const RTreeNode* node, bool root) {
    EXPECT_LE(node->count, RTREE_MAX_ENTRIES);
    // The root is exempt from the minimum fill: a small tree may leave it with a single entry.
    if (!root) {
        EXPECT_GE(node->count, RTREE_MIN_ENTRIES);
    }
    int leaves = 0;
    for (int i = 0; i < node->count; ++i) {
        const RTreeEntry& e = node->entries[i];
        if (node->level == 0) {
            ++leaves;
            continue;
        }
        // Levels drop by exactly one per step down to 0, which puts all leaves at the same depth.
        EXPECT_EQ(e.child->level, node->level - 1);
        for (int j = 0; j < e.child->count; ++j) {
            const RTreeRect& c = e.child->entries[j].rect;
            EXPECT_TRUE(e.rect.min[0] <= c.min[0] && e.rect.min[1] <= c.min[1] && e.rect.max[0] >= c.max[0] &&
                        e.rect.max[1] >= c.max[1]);
        }
        // The sum is the number of stored data, which callers compare with the number they expect.
        leaves += CheckNode(e.child, false);
    }
    return leaves;
}

// A map of live rectangles serves as the model. Of the ten op values, 0 to 3 insert, 4 to 6 move
// and 7 to 9 delete, and an empty tree always inserts. The fixed seed makes a failure repeatable.
TEST(RTree, RandomOperationsMatchBruteForce) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pos(-200, 1200), size(0, 40), op(0, 9);
    RTree tree(8);  // small pages: the pool grows and recycles often
    std::map<intptr_t, RTreeRect> live;
    intptr_t next = 1;
    auto randomRect = [&] {
        const int x = pos(rng), y = pos(rng);
        // Sizes start at 0, so boxes that are a line or a single point occur too.
        return RTreeRect{{x, y}, {x + size(rng), y + size(rng)}};
    };
    for (int step = 0; step < 4000; ++step) {
        const int o = op(rng);
        if (o < 4 || live.empty()) {
            const RTreeRect r = randomRect();
            tree.Insert(r.min, r.max, Datum(next));
            live[next++] = r;
        } else {
            auto it = live.begin();
            // The branch above takes the empty case; otherwise size() - 1 would wrap around here.
            std::advance(it, std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng));
            // Remove returns false when it has removed the entry and true when it found none. It
            // is given the stored rectangle, so the map must follow each move.
            EXPECT_FALSE(tree.Remove(it->second.min, it->second.max, Datum(it->first)));
            if (o < 7) {
                const RTreeRect r = randomRect();  // a move: remove and insert elsewhere
                tree.Insert(r.min, r.max, Datum(it->first));
                it->second = r;
            } else {
                live.erase(it);
            }
        }
        // The full check runs on every 50th step, 80 times in all, since it walks the whole tree
        // and compares each query with every live rectangle.
        if (step % 50 != 0) continue;
        EXPECT_EQ(CheckNode(tree.Root(), true), static_cast<int>(live.size()));
        for (int q = 0; q < 10; ++q) {
            const RTreeRect r = randomRect();
            std::multiset<CInstance*> got, want;
            int found = 0;
            EXPECT_TRUE(tree.Search(r.min, r.max, Collect, &got, &found));
            for (const auto& [id, rect] : live)
                if (RTreeRect_Overlap(rect, r)) want.insert(Datum(id));
            EXPECT_EQ(got, want);
            EXPECT_EQ(found, static_cast<int>(want.size()));

            // The end points are drawn independently, so segments run in either direction along
            // both axes.
            const int x1 = pos(rng), y1 = pos(rng), x2 = pos(rng), y2 = pos(rng);
            std::multiset<CInstance*> gotLine, wantLine;
            const int lineFound = tree.LineSearch(x1, y1, x2, y2, Collect, &gotLine);
            for (const auto& [id, rect] : live)
                if (RTree_SegmentHitsRect(x1, y1, x2, y2, rect)) wantLine.insert(Datum(id));
            EXPECT_EQ(gotLine, wantLine);
            EXPECT_EQ(lineFound, static_cast<int>(wantLine.size()));
        }
    }
}

TEST(RTree, SeventhEntrySplitsTheLeaf) {
    RTree tree;
    for (int i = 0; i < 7; ++i) {
        const int32_t min[2] = {i * 10, 0}, max[2] = {i * 10 + 5, 5};
        tree.Insert(min, max, Datum(i + 1));
    }
    // Seven entries no longer fit one leaf: the root rises to level 1 over two leaves, and the
    // count below shows that the split lost none.
    EXPECT_EQ(tree.RootLevel(), 1);
    EXPECT_EQ(tree.Root()->count, 2);
    EXPECT_EQ(CheckNode(tree.Root(), true), 7);
}

TEST(RTree, RemovalEdgeCases) {
    RTree tree;
    const int32_t min[2] = {0, 0}, max[2] = {10, 10};
    const int32_t farMin[2] = {500, 500}, farMax[2] = {510, 510};
    tree.Insert(min, max, Datum(1));
    tree.Insert(min, max, Datum(1));  // the same datum twice: two entries
    for (int i = 2; i < 12; ++i) {
        // The boxes step along the diagonal from 40 to 225, clear of both the box at 0 to 10 and
        // the far one at 500.
        const int32_t a[2] = {i * 20, i * 20}, b[2] = {i * 20 + 5, i * 20 + 5};
        tree.Insert(a, b, Datum(i));
    }
    EXPECT_TRUE(tree.Remove(min, max, Datum(99)));  // never inserted
    // A box that does not overlap the stored one finds nothing at level 1 or more.
    ASSERT_GE(tree.RootLevel(), 1);
    EXPECT_TRUE(tree.Remove(farMin, farMax, Datum(2)));
    // The root's cover overlaps every child, so the descent reaches the leaf holding datum 2
    // although its own box is only 40 to 45. The datum picks the entry; the box only guides the
    // way.
    const RTreeRect cover = tree.RootCover();
    EXPECT_FALSE(tree.Remove(cover.min, cover.max, Datum(2)));  // the cover finds it
    EXPECT_FALSE(tree.Remove(min, max, Datum(1)));
    std::multiset<CInstance*> got;
    int found = 0;
    tree.Search(min, max, Collect, &got, &found);
    EXPECT_EQ(got.count(Datum(1)), 1u);  // one of the two entries is left
    // Removing down to one entry collapses the root to a leaf.
    for (int i = 3; i < 12; ++i) {
        const int32_t a[2] = {i * 20, i * 20}, b[2] = {i * 20 + 5, i * 20 + 5};
        EXPECT_FALSE(tree.Remove(a, b, Datum(i)));
        // Checking after each removal catches a node left below the minimum fill or a parent that
        // no longer covers its child.
        CheckNode(tree.Root(), true);
    }
    // Twelve entries went in and eleven came out: datum 2, one copy of datum 1, then 3 to 11.
    EXPECT_EQ(tree.RootLevel(), 0);
    EXPECT_EQ(tree.Root()->count, 1);
}

TEST(RTree, SearchStopsAndLineEdgeCases) {
    RTree tree;
    for (int i = 0; i < 20; ++i) {
        // Boxes 0 to 2, 3 to 5, 6 to 8 and so on leave no shared x, so x = 4 meets only datum 2
        // and x = 7 only datum 3.
        const int32_t a[2] = {i * 3, 0}, b[2] = {i * 3 + 2, 2};
        tree.Insert(a, b, Datum(i + 1));
    }
    int found = 0;
    const int32_t qa[2] = {0, 0}, qb[2] = {100, 100};
    EXPECT_FALSE(tree.Search(
        qa, qb, [](CInstance*, void*) { return false; }, nullptr, &found));
    // The hit that stopped the search is counted, though all 20 boxes overlap the query.
    EXPECT_EQ(found, 1);
    // A vertical segment and a single point are valid.
    std::multiset<CInstance*> got;
    EXPECT_EQ(tree.LineSearch(4, -10, 4, 10, Collect, &got), 1);
    EXPECT_EQ(got.count(Datum(2)), 1u);
    got.clear();
    EXPECT_EQ(tree.LineSearch(7, 1, 7, 1, Collect, &got), 1);
    EXPECT_EQ(got.count(Datum(3)), 1u);
    // The line at y = 50 passes above every box, so the null callback is never reached.
    EXPECT_EQ(tree.LineSearch(0, 50, 60, 50, nullptr, nullptr), 0);
}

}  // namespace
