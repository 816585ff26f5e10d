// The game built-ins of motion planning and path following: the straight
// and potential steppers, the motion grids and path_start / path_end.
#include "graphics/primitives.h"
#include "resources/object.h"
#include "resources/path.h"
#include "values/getters.h"
#include "values/instance.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"
#include "world/game_builtins_internal.h"
#include "world/motion_planning.h"

namespace {

// The target passed on by the handlers whose script call names no object. Those take a checkAll
// argument instead, while the Object variants pass the script's target and a fixed true.
constexpr int32_t kAnyInstance = -3;

// Script answers are real numbers, so a planner's bool is written as 1 or 0.
void SetFlag(KXValue* result, bool value) { SetResultReal(result, value ? 1 : 0); }

// The path a planner writes into; a missing one is reported and the
// built-in then gives no result.
CPath* PlannedPath(int32_t index) {
    CPath* path = Path_Data(index);
    // Null is still returned after the report, so every caller has to test the path before using
    // it.
    if (!path) Error_ReportRuntime("Trying to assign to a non-existing path.", false);
    return path;
}

}  // namespace

GAME_HANDLER(F_PathStart) {
    (void)result;
    (void)other;
    (void)argc;
    const int32_t path = KXGI32(args, 0);
    const float speed = KXGF(args, 1);
    const int32_t endAction = KXGI32(args, 2);
    const bool absolute = KXGB(args, 3);
    // StartPath takes the opposite sense of the script's last argument: absolute = true is passed
    // on as false.
    if (self) self->StartPath(path, speed, 1.0f, 0.0f, !absolute, endAction);
}

GAME_HANDLER(F_PathEnd) {
    (void)result;
    (void)other;
    (void)argc;
    (void)args;
    // Ending a path goes through the same entry point as starting one, with path index -1 and
    // speed 0.
    if (self) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

// ---- steppers ------------------------------------------------------------------------------

GAME_HANDLER(F_MpLinearStep) {
    (void)other;
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1), step = KXGF(args, 2);
    const bool checkAll = KXGB(args, 3);
    // With no instance to move, nothing is written to the result, so a script does not get a 0
    // that would read as an ordinary answer of the planner.
    if (self) SetFlag(result, MotionPlan_LinearStep(self, x, y, step, kAnyInstance, checkAll));
}

GAME_HANDLER(F_MpLinearStepObject) {
    (void)other;
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1), step = KXGF(args, 2);
    const int32_t target = KXGI32(args, 3);
    // The fourth script argument is the target here, not a flag, so the check argument is fixed to
    // true.
    if (self) SetFlag(result, MotionPlan_LinearStep(self, x, y, step, target, true));
}

GAME_HANDLER(F_MpLinearPath) {
    (void)other;
    (void)argc;
    const int32_t index = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2), step = KXGF(args, 3);
    const bool checkAll = KXGB(args, 4);
    // The path is looked up before self is tested, so a wrong index is reported even when there is
    // no instance to plan for.
    CPath* path = PlannedPath(index);
    if (path && self) SetFlag(result, MotionPlan_LinearPath(self, path, x, y, step, kAnyInstance, checkAll));
}

GAME_HANDLER(F_MpLinearPathObject) {
    (void)other;
    (void)argc;
    const int32_t index = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2), step = KXGF(args, 3);
    const int32_t target = KXGI32(args, 4);
    CPath* path = PlannedPath(index);
    // Both path and self are needed; if either is null the planner is not called and the result
    // stays untouched.
    if (path && self) SetFlag(result, MotionPlan_LinearPath(self, path, x, y, step, target, true));
}

GAME_HANDLER(F_MpPotentialSettings) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    const float maxRotation = KXGF(args, 0), rotationStep = KXGF(args, 1), lookAhead = KXGF(args, 2);
    const bool onSpot = KXGB(args, 3);
    // The potential handlers below pass none of these four values themselves, and no instance is
    // involved, so the settings are not given per call or per instance.
    MotionPlan_PotentialSettings(maxRotation, rotationStep, lookAhead, onSpot);
}

GAME_HANDLER(F_MpPotentialStep) {
    (void)other;
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1), step = KXGF(args, 2);
    const bool checkAll = KXGB(args, 3);
    // The argument order matches the linear step, so a script can swap one stepper for the other
    // without rearranging its call.
    if (self) SetFlag(result, MotionPlan_PotentialStep(self, x, y, step, kAnyInstance, checkAll));
}

GAME_HANDLER(F_MpPotentialStepObject) {
    (void)other;
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1), step = KXGF(args, 2);
    const int32_t target = KXGI32(args, 3);
    if (self) SetFlag(result, MotionPlan_PotentialStep(self, x, y, step, target, true));
}

GAME_HANDLER(F_MpPotentialPath) {
    (void)other;
    (void)argc;
    const int32_t index = KXGI32(args, 0);
    // The extra factor comes before the last argument, so checkAll is argument 5 here where the
    // linear version has it at 4; the Object variant shifts its target in the same way.
    const float x = KXGF(args, 1), y = KXGF(args, 2), step = KXGF(args, 3), factor = KXGF(args, 4);
    const bool checkAll = KXGB(args, 5);
    CPath* path = PlannedPath(index);
    if (path && self) SetFlag(result, MotionPlan_PotentialPath(self, path, x, y, step, factor, kAnyInstance, checkAll));
}

GAME_HANDLER(F_MpPotentialPathObject) {
    (void)other;
    (void)argc;
    const int32_t index = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2), step = KXGF(args, 3), factor = KXGF(args, 4);
    const int32_t target = KXGI32(args, 5);
    CPath* path = PlannedPath(index);
    if (path && self) SetFlag(result, MotionPlan_PotentialPath(self, path, x, y, step, factor, target, true));
}

// ---- motion grids --------------------------------------------------------------------------

GAME_HANDLER(F_MpGridCreate) {
    (void)self;
    (void)other;
    (void)argc;
    // The cell counts come before the cell size. A call with 0, 0, 20, 15, 32, 32 describes 20 by
    // 15 cells of 32, an area of 640 by 480.
    const int32_t left = KXGI32(args, 0), top = KXGI32(args, 1);
    const int32_t columns = KXGI32(args, 2), rows = KXGI32(args, 3);
    const int32_t width = KXGI32(args, 4), height = KXGI32(args, 5);
    // Scripts hold the grid as this number, and the other grid handlers turn it back into a grid
    // on each call.
    SetResultReal(result, MotionGrid_Create(left, top, columns, rows, width, height));
}

GAME_HANDLER(F_MpGridDestroy) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    MotionGrid_Destroy(KXGI32(args, 0));
}

GAME_HANDLER(F_MpGridClearAll) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    // An index without a grid is ignored silently, unlike a missing path, which PlannedPath
    // reports.
    if (CGrid* grid = MotionGrid_Get(KXGI32(args, 0))) grid->ClearAll();
}

namespace {

// Shared by the clear and add handlers, which differ only in the value: 0 frees a cell and -1
// forbids it.
void SetGridCell(KXValue* args, int32_t value) {
    const int32_t index = KXGI32(args, 0), column = KXGI32(args, 1), row = KXGI32(args, 2);
    CGrid* grid = MotionGrid_Get(index);
    // Cell gives a reference that is written through, so Contains has to be asked first; a column
    // or row outside the grid changes nothing.
    if (grid && grid->Contains(column, row)) grid->Cell(column, row) = value;
}

void FillGridRectangle(KXValue* args, int32_t value) {
    const int32_t index = KXGI32(args, 0);
    const int32_t x1 = KXGI32(args, 1), y1 = KXGI32(args, 2), x2 = KXGI32(args, 3), y2 = KXGI32(args, 4);
    // The corners are passed on as the script gave them, neither sorted nor limited to the grid,
    // so any such handling belongs to FillRectangle.
    if (CGrid* grid = MotionGrid_Get(index)) grid->FillRectangle(x1, y1, x2, y2, value);
}

}  // namespace

GAME_HANDLER(F_MpGridClearCell) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    SetGridCell(args, 0);
}

GAME_HANDLER(F_MpGridAddCell) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    // Any negative value would be drawn as forbidden by mp_grid_draw, but -1 is also what reading
    // a cell outside the grid gives, so the two stay alike.
    SetGridCell(args, -1);
}

GAME_HANDLER(F_MpGridGetCell) {
    (void)self;
    (void)other;
    (void)argc;
    const int32_t index = KXGI32(args, 0), column = KXGI32(args, 1), row = KXGI32(args, 2);
    CGrid* grid = MotionGrid_Get(index);
    // A missing grid or a cell outside it reads as -1, the value of a forbidden cell, so a script
    // probing past the border finds it blocked.
    SetResultReal(result, grid && grid->Contains(column, row) ? grid->Cell(column, row) : -1);
}

GAME_HANDLER(F_MpGridClearRectangle) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    FillGridRectangle(args, 0);
}

GAME_HANDLER(F_MpGridAddRectangle) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    FillGridRectangle(args, -1);
}

GAME_HANDLER(F_MpGridAddInstances) {
    (void)result;
    (void)argc;
    const int32_t index = KXGI32(args, 0), target = KXGI32(args, 1);
    const bool precise = KXGB(args, 2);
    CGrid* grid = MotionGrid_Get(index);
    if (!grid) return;
    CInstanceIterator it;
    // self and other are handed over because the target is resolved relative to the calling
    // instance.
    it.Init(target, self, other, false);
    // Instances that are no longer live must not block cells. Self is not skipped as it is in
    // distance_to_object, so a caller matching the target marks its own cells too.
    for (CInstance* inst; (inst = it.Next()) != nullptr; it.Advance())
        if (inst->IsLive()) grid->AddInstance(inst, precise);
}

GAME_HANDLER(F_MpGridPath) {
    (void)self;
    (void)other;
    (void)argc;
    // The grid index comes first and the path second, while the planners above take the path as
    // their first argument.
    const int32_t index = KXGI32(args, 0), pathIndex = KXGI32(args, 1);
    const int32_t xs = KXGI32(args, 2), ys = KXGI32(args, 3), xg = KXGI32(args, 4), yg = KXGI32(args, 5);
    const bool diagonals = KXGB(args, 6);
    // The two failures differ: a missing path is reported and leaves the result unset, whereas a
    // missing grid gives 0, the same as no route found. The path is checked first, so it is
    // reported even when the grid is missing too.
    CPath* path = PlannedPath(pathIndex);
    if (!path) return;
    CGrid* grid = MotionGrid_Get(index);
    SetFlag(result, grid && grid->FindPath(path, xs, ys, xg, yg, diagonals));
}

// Every cell as a filled rectangle reaching to the next cell's corner:
// red when forbidden, green when free.
GAME_HANDLER(F_MpGridDraw) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    CGrid* grid = MotionGrid_Get(KXGI32(args, 0));
    if (!grid) return;
    // Red is in the lowest byte, so 255 is full red, and 32768 is 128 * 256, a half-bright green
    // in the next byte.
    constexpr uint32_t kForbidden = 255, kFree = 32768;
    // The 64-bit types make the products below 64-bit as well; 70000 * 70000, for instance, would
    // not fit in 32 bits.
    const int64_t w = grid->CellWidth(), h = grid->CellHeight();
    for (int32_t i = 0; i < grid->Columns(); ++i) {
        // Neighbouring cells share an edge, so no gap shows between them. With Left 16 and a cell
        // width of 32, column 2 runs from 80 to 112.
        const auto x1 = static_cast<float>(grid->Left() + i * w), x2 = static_cast<float>(grid->Left() + (i + 1) * w);
        for (int32_t j = 0; j < grid->Rows(); ++j) {
            const auto y1 = static_cast<float>(grid->Top() + j * h), y2 = static_cast<float>(grid->Top() + (j + 1) * h);
            // Only the sign counts, so every value from 0 up is drawn as free.
            const uint32_t c = grid->Cell(i, j) < 0 ? kForbidden : kFree;
            Draw_RectangleColour(x1, y1, x2, y2, c, c, c, c, false);
        }
    }
}

// Registered with one argument although it needs two: a call that names no
// data-structure grid has no destination and is reported as such.
GAME_HANDLER(F_MpGridToDsGrid) {
    (void)result;
    (void)self;
    (void)other;
    const int32_t index = KXGI32(args, 0);
    // argc decides whether args[1] may be read at all; with a single argument there is no second
    // value, and -1 is passed on instead.
    const int32_t dsGrid = argc > 1 ? KXGI32(args, 1) : -1;
    MotionGrid_ToDsGrid(index, dsGrid);
}
