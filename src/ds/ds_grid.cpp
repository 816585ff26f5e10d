/*
 * Implements a two-dimensional grid of values kept row by row in one flat array. Region and disk
 * calls first reduce their shape to cells inside the grid, then hand each cell to a small function
 * that writes, sums, compares or searches. Writes with an operation all end in one cell function,
 * whether they target a cell, a region, a disk or a copy from another grid. The cell array holds
 * references, so changes of size go through a release of the old cells, while sorting moves values
 * without touching their references.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ds/ds_compare.h"
#include "ds/ds_internal.h"
#include "ds/ds_structures.h"

namespace {

// The rectangle between two corners (any order), clipped to the grid.
struct Region {
    int x1, y1, x2, y2;  // inclusive; empty when x1 > x2 or y1 > y2
};
// Corners (5,1) and (2,9) on a 4 x 4 grid give x 2..3 and y 1..3. A rectangle wholly outside comes
// out with its start past its end, for example x 6..3, which ForRegion takes as empty.
Region Clip(int x1, int y1, int x2, int y2, int width, int height) {
    return {std::max(0, std::min(x1, x2)), std::max(0, std::min(y1, y2)), std::min(width - 1, std::max(x1, x2)),
            std::min(height - 1, std::max(y1, y2))};
}

// Visits the cells of a region column after column (x outer, y inner).
template <class Fn>
void ForRegion(const Region& r, Fn&& fn) {
    // A grid may have a huge width and no rows; without this test the outer loop would still count
    // through every column.
    if (r.x1 > r.x2 || r.y1 > r.y2) return;  // empty: not even its columns are walked
    for (int x = r.x1; x <= r.x2; ++x)
        for (int y = r.y1; y <= r.y2; ++y) fn(x, y);
}

// Visits the cells of a disk in the same order: r*r >= dx*dx + dy*dy.
template <class Fn>
void ForDisk(int width, int height, double xm, double ym, double r, Fn&& fn) {
    // The bounding box is clipped while still in doubles, so the casts below only see values that
    // fit the grid. With centre (2.5,2.5) and radius 1 on a large grid the box is 1..4 each way,
    // and the distance test keeps the four cells with x and y in 2..3.
    const double lx = std::max(0.0, std::floor(xm - r)), hx = std::min(width - 1.0, std::ceil(xm + r));
    const double ly = std::max(0.0, std::floor(ym - r)), hy = std::min(height - 1.0, std::ceil(ym + r));
    if (!(lx <= hx) || !(ly <= hy)) return;  // also refuses NaN bounds
    const int x1 = static_cast<int>(lx), x2 = static_cast<int>(hx);
    const int y1 = static_cast<int>(ly), y2 = static_cast<int>(hy);
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (r * r >= (x - xm) * (x - xm) + (y - ym) * (y - ym)) fn(x, y);
}

// Visitors of a region's or a disk's cells: visit(fn) calls fn(x, y, cell).
auto RegionCells(const CDS_Grid& g, const Region& r) {
    // The region is captured by value because the parameter ends with this call; the grid is
    // captured by reference and must outlive the visitor.
    return [&g, r](auto&& fn) { ForRegion(r, [&](int x, int y) { fn(x, y, g.Cell(x, y)); }); };
}
auto DiskCells(const CDS_Grid& g, double xm, double ym, double r) {
    return [&g, xm, ym, r](auto&& fn) {
        ForDisk(g.Width(), g.Height(), xm, ym, r, [&](int x, int y) { fn(x, y, g.Cell(x, y)); });
    };
}

double AsNumber(const KXValue& v) { return dsv::KindOf(v) == dsv::kReal ? dsv::RealOf(v) : dsv::ToReal(v); }

// These two test the whole kind word, not just the kind, so a value with a mark bit set in that
// word counts as neither.
bool IsExactlyString(const KXValue& v) { return dsv::KindWord(v) == dsv::kString; }
bool IsExactlyReal(const KXValue& v) { return dsv::KindWord(v) == dsv::kReal; }

}  // namespace

// Changes one cell in place by the chosen operation; the value may be the cell itself when a grid
// is copied onto itself.
void DS_GridCellOp(int op, KXValue& cell, const KXValue& value) {
    switch (op) {
        case CDS_Grid::kOpSet:
            dsv::CopyRef(cell, value);
            return;
        case CDS_Grid::kOpAdd: {
            const bool cs = IsExactlyString(cell), vs = IsExactlyString(value);
            if (cs && vs) {
                const char* a = dsv::TextOf(cell);
                const char* b = dsv::TextOf(value);
                // The joined text is built in its own buffer because both sources are still being
                // read; only then is the cell overwritten.
                std::string joined = std::string(a ? a : "") + (b ? b : "");
                dsv::SetString(cell, joined.c_str());
            } else if (cs || vs) {
                // A string and a non-string cannot be added, so the new value simply replaces the
                // cell: 3 plus "a" leaves "a", and "a" plus 3 leaves 3.
                dsv::CopyRef(cell, value);
            } else {
                dsv::SetReal(cell, AsNumber(cell) + AsNumber(value));
            }
            return;
        }
        case CDS_Grid::kOpMultiply:
            // Multiplying with a string on either side leaves the cell as it was.
            if (IsExactlyString(cell) || IsExactlyString(value)) return;
            dsv::SetReal(cell, AsNumber(cell) * AsNumber(value));
            return;
        default:
            return;
    }
}

CDS_Grid::CDS_Grid(int width, int height) { SetSize(width, height); }

// Going to 0 x 0 releases what every cell holds and then frees the array.
CDS_Grid::~CDS_Grid() { SetSize(0, 0); }

// Discards the old contents and leaves every cell at 0; Resize is the call that keeps them.
// Negative sides count as 0.
void CDS_Grid::SetSize(int width, int height) {
    for (int i = 0; i < cells_.capacity(); ++i) dsv::Release(cells_[i]);
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Multiplied in 64 bits so that the limit test sees the true count: 65536 x 65536 is
    // 4294967296 cells, which is over the limit and gives a 0 x 0 grid.
    const int64_t cells = int64_t{width} * height;
    if (cells == 0 || cells > 0x7FFFFFFF || !cells_.Resize(static_cast<int>(cells))) {
        // No cells: an empty side, or a size that cannot be held, which becomes 0 x 0.
        // A grid with an empty side keeps its other side, but every walk below
        // checks for cells first: 2^31 - 1 columns of no rows are never visited.
        cells_.Free();
        if (cells != 0) width = height = 0;
        width_ = width;
        height_ = height;
        return;
    }
    width_ = width;
    height_ = height;
    // A value of all zero bytes reads as the real 0, so the new cells are valid values at once.
    std::memset(static_cast<void*>(cells_.data()), 0, static_cast<size_t>(cells) * sizeof(KXValue));
}

void CDS_Grid::Copy(const CDS_Grid& source) {
    // Copying onto itself must stop here, since SetSize would release the source cells before they
    // were read.
    if (&source == this) return;
    SetSize(source.width_, source.height_);
    for (int i = 0; i < cells_.capacity(); ++i) dsv::CopyRef(cells_[i], source.cells_[i]);
}

// Tests no bounds of its own, unlike OpCell; Clear and Resize pass only coordinates inside the
// grid.
void CDS_Grid::SetCell(int x, int y, const KXValue& value) { dsv::CopyRef(Cell(x, y), value); }

// The grid does not know its own id; grid_id serves only the message.
void CDS_Grid::OpCell(int grid_id, int op, int x, int y, const KXValue& value) {
    if (!InBounds(x, y)) {
        ds_internal::OutputLine("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", grid_id, x, y,
                                width_, height_);
        return;
    }
    DS_GridCellOp(op, Cell(x, y), value);
}

void CDS_Grid::OpRegion(int op, int x1, int y1, int x2, int y2, const KXValue& value) {
    ForRegion(Clip(x1, y1, x2, y2, width_, height_), [&](int x, int y) { DS_GridCellOp(op, Cell(x, y), value); });
}

void CDS_Grid::OpDisk(int op, double xm, double ym, double r, const KXValue& value) {
    ForDisk(width_, height_, xm, ym, r, [&](int x, int y) { DS_GridCellOp(op, Cell(x, y), value); });
}

// Applies the operation from a source rectangle to cells starting at (xpos, ypos). The rectangle
// is clipped to the source first, then trimmed to what lands inside this grid, so source and
// target cells stay paired.
void CDS_Grid::OpGridRegion(int op, const CDS_Grid& source, int x1, int y1, int x2, int y2, int xpos, int ypos) {
    int sx1 = std::max(0, std::min(x1, x2)), sx2 = std::min(source.width_ - 1, std::max(x1, x2));
    int sy1 = std::max(0, std::min(y1, y2)), sy2 = std::min(source.height_ - 1, std::max(y1, y2));
    // Work in 64 bits: script coordinates may sit at the ends of the int range.
    int64_t ax1 = sx1, ax2 = sx2, ay1 = sy1, ay2 = sy2, px = xpos, py = ypos;
    // A target left of or above the grid drops the source cells that would fall outside: with xpos
    // -2 and source columns from 0, copying starts at source column 2 and target column 0.
    if (px < 0) ax1 -= px, px = 0;
    if (py < 0) ay1 -= py, py = 0;
    // This relies on the start having been moved already. With width 5, source columns 0..3 and
    // target 3, the last column would be 6, so ax2 becomes 1 and columns 0..1 land on 3..4.
    if (ax2 - ax1 + px > width_ - 1) ax2 = width_ - px - 1 + ax1;
    if (ay2 - ay1 + py > height_ - 1) ay2 = height_ - py - 1 + ay1;
    if (ax1 > ax2 || ay1 > ay2) return;
    // Overlapping copies within one grid read every source cell before it is overwritten.
    const bool x_down = ax1 < px, y_down = ay1 < py;
    for (int64_t i = 0; i <= ax2 - ax1; ++i) {
        const int64_t x = x_down ? ax2 - i : ax1 + i;
        for (int64_t j = 0; j <= ay2 - ay1; ++j) {
            const int64_t y = y_down ? ay2 - j : ay1 + j;
            const int64_t dx = x - ax1 + px, dy = y - ay1 + py;
            if (x < 0 || y < 0 || x >= source.width_ || y >= source.height_) continue;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            DS_GridCellOp(op, Cell(static_cast<int>(dx), static_cast<int>(dy)),
                          source.Cell(static_cast<int>(x), static_cast<int>(y)));
        }
    }
}

void CDS_Grid::Clear(const KXValue& value) {
    if (!HasCells()) return;
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) SetCell(x, y, value);
}

namespace {

// Maximum (sign +1) or minimum (sign -1) over visited cells; the first of equal
// candidates wins. Warns once when strings mix with other values.
template <class Visit>
void Extreme(KXValue& receiver, int sign, const char* warning, Visit&& visit) {
    // Points into the grid during the walk, so only the winner is copied, once, at the end.
    const KXValue* best = nullptr;
    bool mixed = false;
    const bool watch = ds_internal::ChecksOn();
    const double precision = DS_GetPrecision();
    visit([&](int, int, const KXValue& cell) {
        if (!best) {
            best = &cell;
            return;
        }
        // Checking against the best so far is enough: until the first cell of the other sort
        // appears, the best is of the first sort, so that cell sets the flag.
        if (watch && (IsExactlyString(*best) != IsExactlyString(cell))) mixed = true;
        // The sign turns the test round for a minimum: best 5 against cell 3 compares as 1, times
        // -1 is below 0, and 3 becomes the best. An equal cell gives 0 and changes nothing.
        if (DS_CompareValues(*best, cell, precision) * sign < 0) best = &cell;
    });
    // When no cell was visited the receiver keeps what it held.
    if (!best) return;
    if (mixed) ds_internal::OutputLine("%s", warning);
    dsv::CopyRef(receiver, *best);
}

constexpr char kMaxWarning[] = "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n";
constexpr char kMinWarning[] = "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n";
constexpr char kDiskMinWarning[] =
    "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n";

}  // namespace

void CDS_Grid::GetMax(KXValue& receiver, int x1, int y1, int x2, int y2) const {
    const Region rg = Clip(x1, y1, x2, y2, width_, height_);
    Extreme(receiver, 1, kMaxWarning, RegionCells(*this, rg));
}
void CDS_Grid::GetMin(KXValue& receiver, int x1, int y1, int x2, int y2) const {
    const Region rg = Clip(x1, y1, x2, y2, width_, height_);
    Extreme(receiver, -1, kMinWarning, RegionCells(*this, rg));
}
void CDS_Grid::GetDiskMax(KXValue& receiver, double xm, double ym, double r) const {
    Extreme(receiver, 1, kMaxWarning, DiskCells(*this, xm, ym, r));
}
void CDS_Grid::GetDiskMin(KXValue& receiver, double xm, double ym, double r) const {
    Extreme(receiver, -1, kDiskMinWarning, DiskCells(*this, xm, ym, r));
}

void CDS_Grid::GetSum(KXValue& receiver, int x1, int y1, int x2, int y2) const {
    double sum = 0;
    ForRegion(Clip(x1, y1, x2, y2, width_, height_),
              [&](int x, int y) { sum += ds_internal::CellAsNumber(Cell(x, y)); });
    dsv::SetReal(receiver, sum);
}

// Only exact reals enter both the sum and the count: cells 2, "a" and 4 give 3, not 2. With no
// such cell the mean is 0.
void CDS_Grid::GetMean(KXValue& receiver, int x1, int y1, int x2, int y2) const {
    double sum = 0;
    int n = 0;
    ForRegion(Clip(x1, y1, x2, y2, width_, height_), [&](int x, int y) {
        if (IsExactlyReal(Cell(x, y))) sum += dsv::RealOf(Cell(x, y)), ++n;
    });
    dsv::SetReal(receiver, n ? sum / n : 0.0);
}

// Cells that are not exact reals are left out, so a disk without reals sums to 0.
void CDS_Grid::GetDiskSum(KXValue& receiver, double xm, double ym, double r) const {
    double sum = 0;
    ForDisk(width_, height_, xm, ym, r, [&](int x, int y) {
        if (IsExactlyReal(Cell(x, y))) sum += dsv::RealOf(Cell(x, y));
    });
    dsv::SetReal(receiver, sum);
}

void CDS_Grid::GetDiskMean(KXValue& receiver, double xm, double ym, double r) const {
    double sum = 0;
    int n = 0;
    ForDisk(width_, height_, xm, ym, r, [&](int x, int y) {
        if (IsExactlyReal(Cell(x, y))) sum += dsv::RealOf(Cell(x, y)), ++n;
    });
    dsv::SetReal(receiver, n ? sum / n : 0.0);
}

namespace {
// First match in visiting order; what = 0 exists, 1 x, 2 y.
template <class Visit>
void DsGridSearch(KXValue& receiver, int what, const KXValue& value, Visit&& visit) {
    const double precision = DS_GetPrecision();
    int fx = -1, fy = -1;
    visit([&](int x, int y, const KXValue& cell) {
        // A visitor cannot stop the walk, so after a hit this test skips the comparisons. Cell
        // coordinates are never negative, which makes -1 free to mean not found; the x and y
        // searches return it as it is. The first match is the one with the lowest x, then the
        // lowest y.
        if (fx < 0 && DS_CompareValues(cell, value, precision) == 0) fx = x, fy = y;
    });
    if (what == 0)
        dsv::SetReal(receiver, fx >= 0 ? 1.0 : 0.0);
    else
        dsv::SetReal(receiver, what == 1 ? fx : fy);
}
}  // namespace

void CDS_Grid::ValueExists(KXValue& rc, int x1, int y1, int x2, int y2, const KXValue& v) const {
    DsGridSearch(rc, 0, v, RegionCells(*this, Clip(x1, y1, x2, y2, width_, height_)));
}
void CDS_Grid::ValueX(KXValue& rc, int x1, int y1, int x2, int y2, const KXValue& v) const {
    DsGridSearch(rc, 1, v, RegionCells(*this, Clip(x1, y1, x2, y2, width_, height_)));
}
void CDS_Grid::ValueY(KXValue& rc, int x1, int y1, int x2, int y2, const KXValue& v) const {
    DsGridSearch(rc, 2, v, RegionCells(*this, Clip(x1, y1, x2, y2, width_, height_)));
}
void CDS_Grid::DiskValueExists(KXValue& rc, double xm, double ym, double r, const KXValue& v) const {
    DsGridSearch(rc, 0, v, DiskCells(*this, xm, ym, r));
}
void CDS_Grid::DiskValueX(KXValue& rc, double xm, double ym, double r, const KXValue& v) const {
    DsGridSearch(rc, 1, v, DiskCells(*this, xm, ym, r));
}
void CDS_Grid::DiskValueY(KXValue& rc, double xm, double ym, double r, const KXValue& v) const {
    DsGridSearch(rc, 2, v, DiskCells(*this, xm, ym, r));
}

// Keeps each cell that fits at its own coordinates and sets the rest to 0. The flat index changes
// with the width: going from 3 to 2 columns, cell (1,1) moves from index 4 to 3.
void CDS_Grid::Resize(int width, int height) {
    // Moved out first, so the release in SetSize does not reach the old values while they are
    // still needed.
    DsValueArray old = std::move(cells_);
    const int old_width = width_, old_height = height_;
    width_ = height_ = 0;
    SetSize(width, height);
    if (HasCells() && old.data() != nullptr)
        for (int y = 0; y < std::min(height_, old_height); ++y)
            for (int x = 0; x < std::min(width_, old_width); ++x) SetCell(x, y, old[y * old_width + x]);
    // The copies took their own references, so the old ones are dropped here, also for cells cut
    // off or when the new size could not be held.
    for (int i = 0; i < old.capacity(); ++i) dsv::Release(old[i]);
}

// Orders whole rows by the cell in one column. Row numbers are sorted first and the rows
// themselves move once, at the end.
void CDS_Grid::Sort(int column, int direction) {
    if (column < 0 || column >= width_ || height_ < 2) return;
    std::vector<int> rows(static_cast<size_t>(height_));
    for (int i = 0; i < height_; ++i) rows[static_cast<size_t>(i)] = i;
    const double precision = DS_GetPrecision();
    // A merge sort: the comparison is not a consistent order across kinds, and
    // a merge never reads outside its ranges whatever the comparison says.
    std::vector<int> scratch(rows.size());
    for (size_t width = 1; width < rows.size(); width *= 2) {
        for (size_t lo = 0; lo < rows.size(); lo += 2 * width) {
            const size_t mid = std::min(lo + width, rows.size()), hi = std::min(lo + 2 * width, rows.size());
            size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) {
                // The later run wins only when it is strictly ahead, so equal rows keep their
                // order. A positive direction sorts upwards: 3 against 5 compares as -1, and the
                // row with 3 goes first.
                const bool take_b =
                    direction * DS_CompareValues(Cell(column, rows[b]), Cell(column, rows[a]), precision) < 0;
                scratch[out++] = take_b ? rows[b++] : rows[a++];
            }
            while (a < mid) scratch[out++] = rows[a++];
            while (b < hi) scratch[out++] = rows[b++];
        }
        // After a pass scratch holds every row number, in sorted runs twice as long; it becomes
        // the input of the next pass.
        rows.swap(scratch);
    }
    // Rows move as they are: no reference changes.
    DsValueArray sorted;
    // Without memory for a second array the grid keeps its old order.
    if (!sorted.Resize(width_ * height_)) return;
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<void*>(&sorted[y * width_]), &cells_[rows[static_cast<size_t>(y)] * width_],
                    static_cast<size_t>(width_) * sizeof(KXValue));
    cells_ = std::move(sorted);
}

void CDS_Grid::Shuffle() {
    if (width_ <= 0 || height_ <= 0) return;
    // Eight random swaps per cell, 800 for a 10 x 10 grid; counted in 64 bits because eight times
    // the largest cell count does not fit an int.
    const int64_t total = int64_t{8} * width_ * height_;
    for (int64_t n = 0; n < total; ++n) {
        // Each round draws x1, x2, y1, y2 in that order, even when both places turn out to be the
        // same cell and nothing is swapped.
        const int x1 = ds_internal::RandomInt(width_), x2 = ds_internal::RandomInt(width_);
        const int y1 = ds_internal::RandomInt(height_), y2 = ds_internal::RandomInt(height_);
        if (x1 != x2 || y1 != y2) std::swap(Cell(x1, y1), Cell(x2, y2));
    }
}

// The collector walks go over the flat array rather than by width and height, so a grid with an
// empty side costs nothing.
void CDS_Grid::GCGatherObjects(void* list) const {
    for (int i = 0; i < cells_.capacity(); ++i) dsv::GCGather(cells_[i], list);
}
void CDS_Grid::GCMarkObjects(void* a, void* b) const {
    for (int i = 0; i < cells_.capacity(); ++i) dsv::GCMark(cells_[i], a, b);
}
void CDS_Grid::GCMarkBits(void* bitmap, int limit) const {
    for (int i = 0; i < cells_.capacity(); ++i) dsv::GCMarkShallow(cells_[i], bitmap, limit);
}
