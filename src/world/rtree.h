// The spatial index over instance bounding boxes: a Guttman R-tree with the
// quadratic split and condense-and-reinsert deletion, nodes of at most 6 and
// (below the root) at least 2 entries, integer boxes, float areas, and a
// line-segment search besides the rectangle search. Nodes come from pages of
// a pool and are recycled through a free list, so steady remove-and-insert
// traffic allocates nothing. The tree validates nothing: boxes are expected
// normalised (min <= max).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CInstance;

struct RTreeRect {
    int32_t min[2];
    int32_t max[2];
};

struct RTreeNode;
struct RTreeEntry {
    RTreeRect rect;
    RTreeNode* child;  // internal nodes
    CInstance* datum;  // leaves
};

inline constexpr int RTREE_MAX_ENTRIES = 6;
inline constexpr int RTREE_MIN_ENTRIES = 2;

struct RTreeNode {
    int32_t count;
    int32_t level;  // 0 leaf; -1 fresh from the pool or free
    RTreeEntry entries[RTREE_MAX_ENTRIES];
};

// A search callback: true to go on, false to stop the whole search.
using RTreeCallback = bool (*)(CInstance* datum, void* context);

class RTree {
  public:
    explicit RTree(int nodesPerPage = 1024);
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    void Insert(const int32_t min[2], const int32_t max[2], CInstance* datum);
    // True when nothing was found (tree unchanged), false when one entry was removed.
    bool Remove(const int32_t min[2], const int32_t max[2], CInstance* datum);
    RTreeRect RootCover() const;
    // Counts every overlapping leaf entry into *found; false when a callback stopped it.
    bool Search(const int32_t min[2], const int32_t max[2], RTreeCallback callback, void* context, int* found);
    // Returns the number of leaf entries visited along the segment.
    int LineSearch(int32_t x1, int32_t y1, int32_t x2, int32_t y2, RTreeCallback callback, void* context);

    const RTreeNode* Root() const { return root_; }
    int RootLevel() const { return root_->level; }

  private:
    RTreeNode* AllocNode();
    void FreeNode(RTreeNode* node);
    void InsertAtLevel(const RTreeEntry& entry, int level);
    bool InsertRec(RTreeNode* node, const RTreeEntry& entry, int level, RTreeNode** split);
    bool AddEntry(RTreeNode* node, const RTreeEntry& entry, RTreeNode** split);
    void SplitNode(RTreeNode* node, const RTreeEntry& entry, RTreeNode** split);
    bool RemoveRec(RTreeNode* node, const RTreeRect& rect, CInstance* datum, std::vector<RTreeNode*>& reinsert);
    bool SearchRec(RTreeNode* node, const RTreeRect& rect, RTreeCallback callback, void* context, int* found);
    struct Segment;
    bool LineRec(RTreeNode* node, const Segment& seg, RTreeCallback callback, void* context, int* found);

    int nodesPerPage_;
    std::vector<std::unique_ptr<RTreeNode[]>> pages_;
    int usedInNewestPage_ = 0;
    RTreeNode* freeList_ = nullptr;
    RTreeNode* root_ = nullptr;
};

// Helpers shared with the tests.
float RTreeRect_Area(const RTreeRect& r);
RTreeRect RTreeRect_Combine(const RTreeRect& a, const RTreeRect& b);
bool RTreeRect_Overlap(const RTreeRect& a, const RTreeRect& b);
// The segment test of the line search, on one rectangle.
bool RTree_SegmentHitsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RTreeRect& r);
