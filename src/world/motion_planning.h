// Motion planning: cell grids with a breadth-first path search, straight-line
// stepping that stops at obstacles, and a potential-field stepper that turns
// away from them. Paths are written into the path table; obstacles are found
// with the placement tests of the instance commands. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class CPath;
struct PathPoint;

// A grid of cells over the room: 0 free, negative forbidden. Cell (column i,
// row j) covers x in [left + i * cellWidth, left + (i + 1) * cellWidth - 1]
// and y likewise from top. During a search positive values are distances.
class CGrid {
  public:
    CGrid(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight);

    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t CellWidth() const { return cellWidth_; }
    int32_t CellHeight() const { return cellHeight_; }
    bool Contains(int32_t column, int32_t row) const {
        return column >= 0 && row >= 0 && column < columns_ && row < rows_;
    }
    // No bounds check: callers check with Contains.
    int32_t& Cell(int32_t column, int32_t row) { return cells_[static_cast<size_t>(column * rows_ + row)]; }

    void ClearAll();
    // Every cell touched by the rectangle (corners in any order) becomes value.
    void FillRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value);
    void AddInstance(CInstance* instance, bool precise);
    // The breadth-first search; on success the path runs start point, cell
    // centres, goal point. The path is untouched when no path is found.
    bool FindPath(CPath* path, int32_t xStart, int32_t yStart, int32_t xGoal, int32_t yGoal, bool diagonals);

  private:
    // The column and row ranges a box covers, clamped to the grid; false
    // when it covers no cell.
    bool Range(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t* c0, int32_t* r0, int32_t* c1,
               int32_t* r1) const;
    void WalkBack(CPath* path, int32_t start, int32_t goal, const PathPoint& first, const PathPoint& last,
                  bool diagonals);

    int32_t left_, top_, columns_, rows_, cellWidth_, cellHeight_;
    std::vector<int32_t> cells_;  // column by column
};

// ---- the grid table ----------------------------------------------------------------------
// A grid needs cells of at least one pixel each way, no negative count and
// at most kMotionGridMaxCells cells (reported: the cells are allocated at
// once, four bytes each, and a path search adds more per cell); -1 when
// refused.
inline constexpr int32_t kMotionGridMaxCells = 1 << 24;
int32_t MotionGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth,
                          int32_t cellHeight);
void MotionGrid_Destroy(int32_t grid);
// Null for an index out of range or a destroyed grid.
CGrid* MotionGrid_Get(int32_t grid);
int32_t MotionGrid_CountActive();
void MotionGrid_FreeAll();
// Copies the cells into a data-structure grid of the same size; mismatches
// are reported (not fatal).
void MotionGrid_ToDsGrid(int32_t grid, int32_t dsGrid);

// ---- stepping ----------------------------------------------------------------------------
// target -3 means any instance (checkAll then chooses the place-empty test
// over the place-free test); any other target is an object or instance id.
bool MotionPlan_LinearStep(CInstance* self, float xGoal, float yGoal, float stepSize, int32_t target, bool checkAll);
bool MotionPlan_LinearPath(CInstance* self, CPath* path, float xGoal, float yGoal, float stepSize, int32_t target,
                           bool checkAll);
bool MotionPlan_PotentialStep(CInstance* self, float xGoal, float yGoal, float stepSize, int32_t target, bool checkAll);
bool MotionPlan_PotentialPath(CInstance* self, CPath* path, float xGoal, float yGoal, float stepSize, float factor,
                              int32_t target, bool checkAll);
// Each number is raised to at least 1.
void MotionPlan_PotentialSettings(float maxRotation, float rotationStep, float lookAhead, bool rotateOnSpot);
// Shut-down: the settings of process start (30, 10, 3, turning on the spot).
void MotionPlan_ResetPotentialSettings();
// Degrees in [0, 360), y growing downwards.
float MotionPlan_Direction(float x1, float y1, float x2, float y2);
