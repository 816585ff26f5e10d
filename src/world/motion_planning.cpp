// Motion-planning grids: the grid table, obstacles, the breadth-first path
// search and the copy into a data-structure grid.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>

#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "resources/object.h"
#include "resources/path.h"
#include "values/host_calls.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/errors.h"
#include "world/motion_planning.h"

namespace {

// Obstacle cells live in grids owned by this table, and a grid's index here is the number callers
// hold. Filling rectangles or adding instances marks cells; a search then numbers free cells
// outward from the start, walks those numbers back from the goal to build the path, and wipes
// them. All searches share one queue, so two must not overlap. Destroying a grid leaves an empty
// slot, which keeps the other indexes valid until creation reuses it.
std::vector<std::unique_ptr<CGrid>> g_Grids;

// The search queue, shared by every grid and kept between searches so that
// its storage is allocated once. Every cell enters it at most once a search.
std::vector<int32_t> g_Queue;

// The searches test for any value below zero, so other negative values written by FillRectangle
// block a cell just as this one does.
constexpr int32_t kForbidden = -1;

// The cell a pixel offset falls in, truncated toward zero (offsets left of
// or above the grid clamp to its first cell).
int64_t CellOf(int64_t offset, int32_t size) { return offset / size; }

}  // namespace

// Relies on MotionGrid_Create having refused negative counts and cells of no size. Cells start at
// 0, so a new grid is entirely free.
CGrid::CGrid(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight)
    : left_(left),
      top_(top),
      columns_(columns),
      rows_(rows),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      cells_(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0) {}

void CGrid::ClearAll() { std::fill(cells_.begin(), cells_.end(), 0); }

// Takes 64-bit coordinates so that subtracting the grid origin cannot overflow. With left 0,
// 32-pixel cells and 10 columns, x from 40 to 100 gives columns 1 to 3. The outputs are written
// only when the result is true.
bool CGrid::Range(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t* c0, int32_t* r0, int32_t* c1,
                  int32_t* r1) const {
    const int64_t lowC = std::max<int64_t>(0, CellOf(std::min(x1, x2) - left_, cellWidth_));
    const int64_t highC = std::min<int64_t>(columns_ - 1, CellOf(std::max(x1, x2) - left_, cellWidth_));
    const int64_t lowR = std::max<int64_t>(0, CellOf(std::min(y1, y2) - top_, cellHeight_));
    const int64_t highR = std::min<int64_t>(rows_ - 1, CellOf(std::max(y1, y2) - top_, cellHeight_));
    // Also catches a grid with no columns or rows, whose upper limit is -1. With 10 columns of 32
    // pixels, a box starting at x 320 gives low 10 against high 9 and is rejected.
    if (lowC > highC || lowR > highR) return false;
    *c0 = static_cast<int32_t>(lowC);
    *c1 = static_cast<int32_t>(highC);
    *r0 = static_cast<int32_t>(lowR);
    *r1 = static_cast<int32_t>(highR);
    return true;
}

void CGrid::FillRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value) {
    int32_t c0, r0, c1, r1;
    if (!Range(x1, y1, x2, y2, &c0, &r0, &c1, &r1)) return;
    for (int32_t i = c0; i <= c1; ++i)
        for (int32_t j = r0; j <= r1; ++j) Cell(i, j) = value;
}

void CGrid::AddInstance(CInstance* inst, bool precise) {
    // The box read below may be stale after the instance changed, so it is recomputed first.
    if (inst->m_instFlags & INSTANCE_BBOX_DIRTY) inst->ComputeBoundingBox(true);
    const int32_t* b = inst->i_bbox;
    int32_t c0, r0, c1, r1;
    if (!Range(b[0], b[1], b[2], b[3], &c0, &r0, &c1, &r1)) return;
    // Without per-cell testing the whole bounding box is blocked. Testing each cell happens on
    // request, or when the instance has no mask of its own and its sprite reports collision kind
    // 2.
    bool perCell = precise;
    if (!perCell && inst->i_maskindex < 0) {
        SpriteCollisionInfo s{};
        perCell = Host_SpriteCollisionInfo(inst->i_spriteindex, &s) && s.kind == 2;
    }
    for (int32_t i = c0; i <= c1; ++i) {
        for (int32_t j = r0; j <= r1; ++j) {
            int32_t& cell = Cell(i, j);
            if (!perCell) {
                cell = kForbidden;
                continue;
            }
            // An already blocked cell cannot change, so the collision test is skipped.
            if (cell < 0) continue;
            const float l = static_cast<float>(int64_t(left_) + int64_t(i) * cellWidth_);
            const float t = static_cast<float>(int64_t(top_) + int64_t(j) * cellHeight_);
            // The last pixel is inclusive, hence the minus one: with left 0 and 32-pixel cells,
            // column 1 spans 32 to 63.
            const float r = static_cast<float>(int64_t(left_) + int64_t(i + 1) * cellWidth_ - 1);
            const float bottom = static_cast<float>(int64_t(top_) + int64_t(j + 1) * cellHeight_ - 1);
            if (inst->CollisionRectangle(l, t, r, bottom, true)) cell = kForbidden;
        }
    }
}

bool CGrid::FindPath(CPath* path, int32_t xStart, int32_t yStart, int32_t xGoal, int32_t yGoal, bool diagonals) {
    g_Queue.clear();
    // The right and bottom edges are exclusive, and the sums are 64-bit so a far-off grid cannot
    // overflow. A grid without cells contains no point, which keeps the divisions by rows_ further
    // down from ever seeing zero.
    auto inside = [&](int32_t x, int32_t y) {
        return x >= left_ && int64_t(x) < int64_t(left_) + int64_t(columns_) * cellWidth_ && y >= top_ &&
               int64_t(y) < int64_t(top_) + int64_t(rows_) * cellHeight_;
    };
    if (!path || !inside(xStart, yStart) || !inside(xGoal, yGoal)) return false;
    const int32_t sc = static_cast<int32_t>((int64_t(xStart) - left_) / cellWidth_);
    const int32_t sr = static_cast<int32_t>((int64_t(yStart) - top_) / cellHeight_);
    const int32_t gc = static_cast<int32_t>((int64_t(xGoal) - left_) / cellWidth_);
    const int32_t gr = static_cast<int32_t>((int64_t(yGoal) - top_) / cellHeight_);
    if (Cell(sc, sr) < 0 || Cell(gc, gr) < 0) return false;

    // Cells are numbered column by column, matching Cell(). With 10 rows, column 2, row 3 is 23;
    // dividing by rows_ gives the column back and the remainder the row.
    const int32_t start = sc * rows_ + sr;
    const int32_t goal = gc * rows_ + gr;
    // The start counts as 1 because 0 means unreached. A cell n moves away therefore holds n + 1.
    cells_[static_cast<size_t>(start)] = 1;
    g_Queue.push_back(start);
    bool found = false;
    for (size_t head = 0; head < g_Queue.size(); ++head) {
        // Copied by value, since pushing neighbours may reallocate the queue.
        const int32_t at = g_Queue[head];
        if (at == goal) {
            found = true;
            break;
        }
        const int32_t c = at / rows_, r = at % rows_;
        const int32_t v = cells_[static_cast<size_t>(at)] + 1;
        auto open = [&](int32_t dc, int32_t dr) { return Contains(c + dc, r + dr) && Cell(c + dc, r + dr) == 0; };
        // Every neighbour is judged before any is written, so a diagonal is
        // taken only when both cells beside it were unreached before this
        // cell was expanded: a squeeze between forbidden cells never is.
        const bool left = open(-1, 0), right = open(1, 0), up = open(0, -1), down = open(0, 1);
        const bool downLeft = open(-1, 1), upLeft = open(-1, -1), downRight = open(1, 1), upRight = open(1, -1);
        // Numbering a cell as it is queued makes it fail the open test afterwards, so it cannot be
        // queued twice.
        auto take = [&](int32_t dc, int32_t dr) {
            Cell(c + dc, r + dr) = v;
            g_Queue.push_back((c + dc) * rows_ + (r + dr));
        };
        if (left) take(-1, 0);
        if (right) take(1, 0);
        if (up) take(0, -1);
        if (down) take(0, 1);
        if (diagonals) {
            if (downLeft && down && left) take(-1, 1);
            if (upLeft && up && left) take(-1, -1);
            if (downRight && down && right) take(1, 1);
            if (upRight && up && right) take(1, -1);
        }
    }
    // Must run before the reset below, because the walk back reads the distances still in the
    // cells.
    if (found)
        WalkBack(path, start, goal, PathPoint{float(xStart), float(yStart), 100},
                 PathPoint{float(xGoal), float(yGoal), 100}, diagonals);
    // Leftover distances would look like reached cells to the next search. Negative cells are
    // obstacles and stay.
    for (int32_t& cell : cells_)
        if (cell > 0) cell = 0;
    return found;
}

void CGrid::WalkBack(CPath* path, int32_t start, int32_t goal, const PathPoint& first, const PathPoint& last,
                     bool diagonals) {
    // Collected goal first, then reversed: each step back moves to the first
    // neighbour one nearer the start (orthogonal ones before diagonal ones).
    std::vector<PathPoint> points{last};
    struct Step {
        int32_t dc, dr;
    };
    constexpr Step kOrder[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    // The first four entries are the orthogonal moves, so a limit of 4 leaves the diagonals out.
    const int32_t steps = diagonals ? 8 : 4;
    for (int32_t at = goal; at != start;) {
        const int32_t c = at / rows_, r = at % rows_;
        const int32_t want = cells_[static_cast<size_t>(at)] - 1;
        int32_t next = -1;
        for (int32_t k = 0; k < steps && next < 0; ++k) {
            const int32_t nc = c + kOrder[k].dc, nr = r + kOrder[k].dr;
            if (!Contains(nc, nr) || Cell(nc, nr) != want) continue;
            // A diagonal between two forbidden cells was never searched, so
            // it is never walked either.
            if (k >= 4 && (Cell(nc, r) < 0 || Cell(c, nr) < 0)) continue;
            next = nc * rows_ + nr;
        }
        // The start cell's centre is not added, as the exact start point follows. Cells numbered
        // 1, 2, 3 in a row give the start point, the centre of cell 2 and the goal point; a start
        // and goal in one cell give just the two points.
        if (next < 0 || next == start) break;
        const int32_t nc = next / rows_, nr = next % rows_;
        points.push_back(PathPoint{static_cast<float>(int64_t(left_) + int64_t(nc) * cellWidth_ + cellWidth_ / 2),
                                   static_cast<float>(int64_t(top_) + int64_t(nr) * cellHeight_ + cellHeight_ / 2),
                                   100});
        at = next;
    }
    points.push_back(first);
    std::reverse(points.begin(), points.end());
    path->Clear();
    path->SetKind(CPath::kStraight);
    path->SetClosed(false);
    path->ReplacePoints(std::move(points));
}

// ---- the grid table ----------------------------------------------------------------------

int32_t MotionGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth,
                          int32_t cellHeight) {
    // A cell of no size would divide every coordinate by zero, and a
    // negative count has no cells to store.
    if (cellWidth <= 0 || cellHeight <= 0 || columns < 0 || rows < 0) return -1;
    // Multiplied in 64 bits so the product cannot wrap. 4096 by 4096 is exactly the limit and
    // passes, while 5000 by 5000 is refused. The limit also keeps every cell index within 32 bits.
    if (int64_t(columns) * rows > kMotionGridMaxCells) {
        char text[160];
        std::snprintf(text, sizeof text, "mp_grid_create: %d x %d cells is more than the %d cells a grid may have",
                      columns, rows, kMotionGridMaxCells);
        Error_ReportRuntime(text, false);
        return -1;
    }
    std::unique_ptr<CGrid> grid;
    try {
        grid = std::make_unique<CGrid>(left, top, columns, rows, cellWidth, cellHeight);
    } catch (const std::bad_alloc&) {
        // The table has not been touched yet, so a failed allocation leaves it as it was.
        return -1;
    }
    // The first empty slot is reused, so an index kept after its grid was destroyed may later name
    // a different grid.
    for (size_t i = 0; i < g_Grids.size(); ++i)
        if (!g_Grids[i]) {
            g_Grids[i] = std::move(grid);
            return static_cast<int32_t>(i);
        }
    g_Grids.push_back(std::move(grid));
    return static_cast<int32_t>(g_Grids.size() - 1);
}

// The table keeps ownership. The pointer survives table growth but dangles once the grid is
// destroyed or the table is freed.
CGrid* MotionGrid_Get(int32_t grid) {
    if (grid < 0 || static_cast<size_t>(grid) >= g_Grids.size()) return nullptr;
    return g_Grids[static_cast<size_t>(grid)].get();
}

void MotionGrid_Destroy(int32_t grid) {
    // The slot is emptied rather than erased, which would shift later indexes. Unknown or already
    // destroyed grids are ignored.
    if (MotionGrid_Get(grid)) g_Grids[static_cast<size_t>(grid)].reset();
}

int32_t MotionGrid_CountActive() {
    return static_cast<int32_t>(
        std::count_if(g_Grids.begin(), g_Grids.end(), [](const auto& g) { return g != nullptr; }));
}

// Invalidates every index and grid pointer; numbering starts again from 0.
void MotionGrid_FreeAll() {
    g_Grids.clear();
    g_Grids.shrink_to_fit();
    g_Queue.clear();
    g_Queue.shrink_to_fit();
}

void MotionGrid_ToDsGrid(int32_t grid, int32_t dsGrid) {
    CGrid* from = MotionGrid_Get(grid);
    // Constructed before the table lookup and alive until return, so it spans both the lookup and
    // the writes through the pointer.
    DsLockGuard lock;
    CDS_Grid* to = DS_GridTable().Get(dsGrid);
    if (!from || !to) {
        Error_ReportRuntime("Invalid source or destination grid", false);
        return;
    }
    // Sizes must match exactly, because the copy neither clips nor resizes.
    if (to->Width() != from->Columns() || to->Height() != from->Rows()) {
        Error_ReportRuntime("Error, grid sizes do not match (mp_grid_to_ds_grid) ", false);
        return;
    }
    for (int32_t j = 0; j < from->Rows(); ++j)
        for (int32_t i = 0; i < from->Columns(); ++i) {
            KXValue v;
            // Cell values are copied unchanged as reals: free cells arrive as 0 and blocked ones
            // as their negative value.
            KXValue_SetReal(&v, from->Cell(i, j));
            to->SetCell(i, j, v);
        }
}
