// R-tree over instance boxes (see rtree.h).
#include "world/rtree.h"

#include <algorithm>
#include <new>

// Converts before subtracting, so a box from -2000000000 to 2000000000 does not overflow int32_t.
// The extent is max - min: a box from 0 to 10 is 10 wide, and a single point has area 0.
float RTreeRect_Area(const RTreeRect& r) {
    return (static_cast<float>(r.max[0]) - static_cast<float>(r.min[0])) *
           (static_cast<float>(r.max[1]) - static_cast<float>(r.min[1]));
}

RTreeRect RTreeRect_Combine(const RTreeRect& a, const RTreeRect& b) {
    RTreeRect r;
    for (int k = 0; k < 2; ++k) {
        r.min[k] = std::min(a.min[k], b.min[k]);
        r.max[k] = std::max(a.max[k], b.max[k]);
    }
    return r;
}

// Edges count as overlap: 0 to 10 and 10 to 20 meet at 10.
bool RTreeRect_Overlap(const RTreeRect& a, const RTreeRect& b) {
    return a.min[0] <= b.max[0] && b.min[0] <= a.max[0] && a.min[1] <= b.max[1] && b.min[1] <= a.max[1];
}

namespace {

// Needs at least one entry, because slot 0 is read without a check; RootCover handles the empty
// root itself.
RTreeRect Cover(const RTreeNode* node) {
    RTreeRect r = node->entries[0].rect;
    for (int i = 1; i < node->count; ++i) r = RTreeRect_Combine(r, node->entries[i].rect);
    return r;
}

// Fills the gap with the last entry, so the order changes: removing slot 1 of 4 moves slot 3
// there. Callers return right after it instead of going on with their loop.
void RemoveSlot(RTreeNode* node, int slot) {
    node->entries[slot] = node->entries[node->count - 1];
    --node->count;
}

}  // namespace

// Even an empty tree has a root, a leaf at level 0, so the other methods never test for a null
// root.
RTree::RTree(int nodesPerPage) : nodesPerPage_(std::max(nodesPerPage, 1)) {
    pages_.push_back(std::make_unique<RTreeNode[]>(static_cast<size_t>(nodesPerPage_)));
    root_ = AllocNode();
    root_->level = 0;
}

// Takes a node from the free list first, then from the newest page, and adds a page when that one
// is full. Pages are separate arrays that do not move when the vector grows, so node pointers stay
// valid. The level comes back as -1 and the caller must set it.
RTreeNode* RTree::AllocNode() {
    RTreeNode* node;
    if (freeList_) {
        node = freeList_;
        freeList_ = node->entries[0].child;
    } else {
        if (usedInNewestPage_ == nodesPerPage_) {
            pages_.push_back(std::make_unique<RTreeNode[]>(static_cast<size_t>(nodesPerPage_)));
            usedInNewestPage_ = 0;
        }
        node = &pages_.back()[static_cast<size_t>(usedInNewestPage_++)];
    }
    node->count = 0;
    node->level = -1;
    return node;
}

void RTree::FreeNode(RTreeNode* node) {
    node->count = 0;
    node->level = -1;
    // The free list is linked through the first entry's child, so a caller that still needs that
    // pointer must read it before freeing.
    node->entries[0].child = freeList_;
    freeList_ = node;
}

RTreeRect RTree::RootCover() const {
    if (root_->count == 0) return RTreeRect{{0, 0}, {0, 0}};
    return Cover(root_);
}

// Duplicates are not looked for: inserting a datum twice gives two entries, and each Remove takes
// out one.
void RTree::Insert(const int32_t min[2], const int32_t max[2], CInstance* datum) {
    RTreeEntry e{};
    e.rect = RTreeRect{{min[0], min[1]}, {max[0], max[1]}};
    e.child = nullptr;
    e.datum = datum;
    InsertAtLevel(e, 0);
}

// Level 0 places data in a leaf; Remove passes higher levels to put whole subtrees back. When the
// root itself splits, a new root goes above both halves, and this is how the tree gains height: a
// seventh entry in a leaf root gives a root at level 1 with two leaves.
void RTree::InsertAtLevel(const RTreeEntry& entry, int level) {
    RTreeNode* sibling = nullptr;
    if (InsertRec(root_, entry, level, &sibling)) {
        RTreeNode* newRoot = AllocNode();
        newRoot->level = root_->level + 1;
        newRoot->entries[0] = RTreeEntry{Cover(root_), root_, nullptr};
        newRoot->entries[1] = RTreeEntry{Cover(sibling), sibling, nullptr};
        newRoot->count = 2;
        root_ = newRoot;
    }
}

// True when node split; the new sibling is stored in *split.
bool RTree::InsertRec(RTreeNode* node, const RTreeEntry& entry, int level, RTreeNode** split) {
    if (node->level > level) {
        int best = 0;
        float bestIncrease = 0, bestArea = 0;
        for (int i = 0; i < node->count; ++i) {
            const float area = RTreeRect_Area(node->entries[i].rect);
            const float increase = RTreeRect_Area(RTreeRect_Combine(node->entries[i].rect, entry.rect)) - area;
            // Picks the child whose box grows least, and the smaller box on a tie. For a point at
            // (12, 5), a box of 0 to 10 on both axes grows from 100 to 120, while one of 20 to 30
            // by 0 to 10 grows from 100 to 180, so the first is taken.
            if (i == 0 || increase < bestIncrease || (increase == bestIncrease && area < bestArea)) {
                best = i;
                bestIncrease = increase;
                bestArea = area;
            }
        }
        RTreeEntry& chosen = node->entries[best];
        RTreeNode* childSplit = nullptr;
        if (!InsertRec(chosen.child, entry, level, &childSplit)) {
            // Without a split the child only gained this entry, so widening its box is enough.
            chosen.rect = RTreeRect_Combine(chosen.rect, entry.rect);
            return false;
        }
        // The split moved some entries to the sibling, so the child's box is computed afresh and
        // may be smaller. The sibling then needs a slot in this node, which can split in turn, up
        // to the root.
        chosen.rect = Cover(chosen.child);
        return AddEntry(node, RTreeEntry{Cover(childSplit), childSplit, nullptr}, split);
    }
    if (node->level == level) return AddEntry(node, entry, split);
    return false;
}

bool RTree::AddEntry(RTreeNode* node, const RTreeEntry& entry, RTreeNode** split) {
    if (node->count < RTREE_MAX_ENTRIES) {
        node->entries[node->count++] = entry;
        return false;
    }
    SplitNode(node, entry, split);
    return true;
}

void RTree::SplitNode(RTreeNode* node, const RTreeEntry& entry, RTreeNode** split) {
    constexpr int kTotal = RTREE_MAX_ENTRIES + 1;
    // With 7 entries to share and a minimum of 2, a group may take 5 at most, which leaves the
    // other its minimum.
    constexpr int kMaxGroup = kTotal - RTREE_MIN_ENTRIES;
    RTreeEntry buffer[kTotal];
    for (int i = 0; i < RTREE_MAX_ENTRIES; ++i) buffer[i] = node->entries[i];
    buffer[RTREE_MAX_ENTRIES] = entry;
    RTreeRect cover = buffer[0].rect;
    for (int i = 1; i < kTotal; ++i) cover = RTreeRect_Combine(cover, buffer[i].rect);
    const float coverArea = RTreeRect_Area(cover);

    int group[kTotal];
    std::fill(group, group + kTotal, -1);
    int count[2] = {0, 0};
    float area[2] = {0, 0};
    RTreeRect groupCover[2]{};
    int assigned = 0;
    auto assign = [&](int i, int g) {
        group[i] = g;
        groupCover[g] = count[g] == 0 ? buffer[i].rect : RTreeRect_Combine(buffer[i].rect, groupCover[g]);
        ++count[g];
        area[g] = RTreeRect_Area(groupCover[g]);
        ++assigned;
    };

    float areas[kTotal];
    for (int i = 0; i < kTotal; ++i) areas[i] = RTreeRect_Area(buffer[i].rect);
    // A pair's waste is never below minus the smaller box's area, so the search starts under that.
    // Seeds 0 and 1 are a valid pair even if no other is picked.
    float worst = -coverArea - 1;
    int seed0 = 0, seed1 = 1;
    for (int a = 0; a < kTotal - 1; ++a)
        for (int b = a + 1; b < kTotal; ++b) {
            // The space a pair would waste by sharing a node. Two 10 by 10 boxes with a gap of 10
            // between them cover 300, so the waste is 300 - 200 = 100; the pair with the most is
            // split up as the two seeds.
            const float waste = RTreeRect_Area(RTreeRect_Combine(buffer[a].rect, buffer[b].rect)) - areas[a] - areas[b];
            if (waste > worst) {
                worst = waste;
                seed0 = a;
                seed1 = b;
            }
        }
    assign(seed0, 0);
    assign(seed1, 1);

    // Each round places the entry that has the strongest preference. One that would grow group 0
    // by 20 and group 1 by 80 has a difference of 60 and goes to group 0; on equal differences,
    // the entry whose preferred group has fewer members wins.
    while (assigned < kTotal && count[0] < kMaxGroup && count[1] < kMaxGroup) {
        float biggest = -1;
        int chosen = -1, chosenGroup = 0;
        for (int i = 0; i < kTotal; ++i) {
            if (group[i] >= 0) continue;
            const float growth0 = RTreeRect_Area(RTreeRect_Combine(buffer[i].rect, groupCover[0])) - area[0];
            const float growth1 = RTreeRect_Area(RTreeRect_Combine(buffer[i].rect, groupCover[1])) - area[1];
            float diff = growth1 - growth0;
            int preferred = 0;
            if (diff < 0) {
                preferred = 1;
                diff = -diff;
            }
            if (chosen < 0 || diff > biggest || (diff == biggest && count[preferred] < count[chosenGroup])) {
                biggest = diff;
                chosen = i;
                chosenGroup = preferred;
            }
        }
        assign(chosen, chosenGroup);
    }
    if (assigned < kTotal) {
        // One group is full at 5, so the entries left over go to the other whatever they cost.
        const int rest = count[0] >= kMaxGroup ? 1 : 0;
        for (int i = 0; i < kTotal; ++i)
            if (group[i] < 0) assign(i, rest);
    }

    RTreeNode* sibling = AllocNode();
    sibling->level = node->level;
    // The node is refilled from the buffer and keeps group 0, so the parent's pointer to it stays
    // valid; only the sibling is new to the parent.
    node->count = 0;
    for (int i = 0; i < kTotal; ++i) {
        RTreeNode* target = group[i] == 0 ? node : sibling;
        target->entries[target->count++] = buffer[i];
    }
    *split = sibling;
}

// The box only steers the descent, and leaves compare the datum alone. Callers must therefore pass
// the box the entry was inserted with, not the one an instance has after moving, or the search may
// miss it.
bool RTree::Remove(const int32_t min[2], const int32_t max[2], CInstance* datum) {
    const RTreeRect rect{{min[0], min[1]}, {max[0], max[1]}};
    std::vector<RTreeNode*> reinsert;  // back = front of the list
    if (!RemoveRec(root_, rect, datum, reinsert)) return true;
    while (!reinsert.empty()) {
        RTreeNode* node = reinsert.back();
        reinsert.pop_back();
        // Entries go back at the level they came from, which keeps all leaves at level 0. The node
        // is freed only after its loop, since a split during the reinsertion could otherwise hand
        // it out while its entries are still being read.
        for (int i = 0; i < node->count; ++i) InsertAtLevel(node->entries[i], node->level);
        FreeNode(node);
    }
    // The height shrinks only after the reinsertion, so that every level an entry has to return to
    // still exists.
    if (root_->count == 1 && root_->level >= 1) {
        RTreeNode* old = root_;
        root_ = old->entries[0].child;
        FreeNode(old);
    }
    return false;
}

bool RTree::RemoveRec(RTreeNode* node, const RTreeRect& rect, CInstance* datum, std::vector<RTreeNode*>& reinsert) {
    if (node->level < 1) {
        for (int i = 0; i < node->count; ++i)
            if (node->entries[i].datum == datum) {
                RemoveSlot(node, i);
                return true;
            }
        return false;
    }
    for (int i = 0; i < node->count; ++i) {
        RTreeEntry& e = node->entries[i];
        if (!RTreeRect_Overlap(e.rect, rect)) continue;
        if (!RemoveRec(e.child, rect, datum, reinsert)) continue;
        // A child left with fewer than 2 entries is unlinked and queued instead of freed, because
        // its remaining entries are still wanted. That can leave this node short as well, which
        // its own parent checks on the way back; the root has no minimum.
        if (e.child->count >= RTREE_MIN_ENTRIES) {
            e.rect = Cover(e.child);
        } else {
            reinsert.push_back(e.child);
            RemoveSlot(node, i);
        }
        return true;
    }
    return false;
}

// Adds to *found without setting it to 0 first, so the caller does that. Both found and callback
// may be null; with no callback the search just counts.
bool RTree::Search(const int32_t min[2], const int32_t max[2], RTreeCallback callback, void* context, int* found) {
    const RTreeRect rect{{min[0], min[1]}, {max[0], max[1]}};
    return SearchRec(root_, rect, callback, context, found);
}

bool RTree::SearchRec(RTreeNode* node, const RTreeRect& rect, RTreeCallback callback, void* context, int* found) {
    for (int i = 0; i < node->count; ++i) {
        const RTreeEntry& e = node->entries[i];
        if (!RTreeRect_Overlap(e.rect, rect)) continue;
        if (node->level > 0) {
            if (!SearchRec(e.child, rect, callback, context, found)) return false;
        } else {
            // Counted before the callback, so the entry that stops the search is included. The
            // callback must not insert or remove, as that would shift the entries being walked.
            if (found) ++*found;
            if (callback && !callback(e.datum, context)) return false;
        }
    }
    return true;
}

// Stored from the left end, so dx is never negative; SegmentPasses depends on that.
struct RTree::Segment {
    float x1, y1, dx, dy;
};

namespace {

// Rejects segments wholly outside the box, cuts the rest to the box's x range and then compares
// the heights at the two cuts. The far edges lie at max + 1, so a box with max 6 reaches up to,
// but not including, 7.
bool SegmentPasses(float x1, float y1, float dx, float dy, const RTreeRect& r) {
    float x2 = x1 + dx, y2 = y1 + dy;
    const float minX = static_cast<float>(r.min[0]), maxX = static_cast<float>(r.max[0]);
    const float minY = static_cast<float>(r.min[1]), maxY = static_cast<float>(r.max[1]);
    if (x1 >= maxX + 1 || minX > x2 || std::min(y1, y2) >= maxY + 1 || minY > std::max(y1, y2)) return false;
    // The plus-one terms keep the divisor positive for a vertical segment.
    if (minX > x1) {
        y1 += (y2 - y1 + 1) / (x2 - x1 + 1) * (minX - x1);
        x1 = minX;
    }
    // Works on the start point as already cut. For (0, 0) to (9, 9) and x from 4 to 6, the first
    // cut gives (4, 4) and this one (6, 6): a box with y from 4 to 6 passes, one with y from 0 to
    // 2 fails because both heights are at or above 3.
    if (x2 > maxX) {
        y2 += (y2 - y1 + 1) / (x2 - x1 + 1) * (maxX - x2);
        x2 = maxX;
    }
    if (minY > y1 && minY > y2) return false;
    if (y1 >= maxY + 1 && y2 >= maxY + 1) return false;
    return true;
}

}  // namespace

bool RTree_SegmentHitsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RTreeRect& r) {
    if (x1 >= x2)
        return SegmentPasses(static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(x1 - x2),
                             static_cast<float>(y1 - y2), r);
    return SegmentPasses(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                         static_cast<float>(y2 - y1), r);
}

// Swaps the ends if needed so that the segment runs left to right. The result includes the entry
// whose callback stopped the search, and does not tell whether one did.
int RTree::LineSearch(int32_t x1, int32_t y1, int32_t x2, int32_t y2, RTreeCallback callback, void* context) {
    Segment seg{};
    if (x1 >= x2)
        seg = {static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(x1) - static_cast<float>(x2),
               static_cast<float>(y1) - static_cast<float>(y2)};
    else
        seg = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2) - static_cast<float>(x1),
               static_cast<float>(y2) - static_cast<float>(y1)};
    int found = 0;
    LineRec(root_, seg, callback, context, &found);
    return found;
}

bool RTree::LineRec(RTreeNode* node, const Segment& seg, RTreeCallback callback, void* context, int* found) {
    for (int i = 0; i < node->count; ++i) {
        const RTreeEntry& e = node->entries[i];
        // On an inner node this skips the whole subtree when the segment misses its covering box.
        if (!SegmentPasses(seg.x1, seg.y1, seg.dx, seg.dy, e.rect)) continue;
        if (node->level > 0) {
            if (!LineRec(e.child, seg, callback, context, found)) return false;
        } else {
            ++*found;
            if (callback && !callback(e.datum, context)) return false;
        }
    }
    return true;
}
