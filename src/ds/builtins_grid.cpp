// ds_grid_* built-ins. None takes the ds lock. ds_grid_get and ds_grid_set
// exist twice: checked handlers, and release handlers that check nothing.
#include "ds/builtins_common.h"

using namespace ds_builtin;

namespace {

// Null means the bad id has already been reported, so callers just return. Built-ins that take two
// grids pass i = 1 for the second.
[[gnu::always_inline]] inline CDS_Grid* GridArg(const KXValue* args, int i = 0) {
    return Lookup(DS_GridTable(), args, i);
}

// The id is passed separately because the message needs it and the grid is used here only for its
// size.
void ReadingLine(int id, int x, int y, const CDS_Grid& g) {
    ds_internal::OutputLine("Grid %d, index out of bounds reading [%d,%d] - size is [%d,%d]\n", id, x, y, g.Width(),
                            g.Height());
}
void WritingLine(int id, int x, int y, const CDS_Grid& g) {
    ds_internal::OutputLine("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", id, x, y, g.Width(),
                            g.Height());
}

// The checked cell of ds_grid_set and its _pre/_post forms; null after the
// report (bad id or a cell outside the grid).
KXValue* WritableCell(const KXValue* args) {
    // Read again apart from GridArg, which returns only the grid, so that the out of bounds line
    // can name the id.
    const int id = KXGI32(args, 0);
    CDS_Grid* grid = GridArg(args);
    if (!grid) return nullptr;
    const int x = KXGI32(args, 1), y = KXGI32(args, 2);
    if (!grid->InBounds(x, y)) {
        WritingLine(id, x, y, *grid);
        return nullptr;
    }
    // Points at the cell itself, not a copy: callers write through it at once, before anything can
    // resize the grid.
    return &grid->Cell(x, y);
}

// Makes no bounds test of its own; the coordinates go to OpCell as given, together with the id.
void CellOp(const KXValue* args, int op) {
    const int id = KXGI32(args, 0);
    if (CDS_Grid* grid = GridArg(args)) grid->OpCell(id, op, KXGI32(args, 1), KXGI32(args, 2), args[3]);
}

// The four region integers come first and the value last, in args[5].
void RegionOp(const KXValue* args, int op) {
    if (CDS_Grid* grid = GridArg(args))
        grid->OpRegion(op, KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4), args[5]);
}

// The disk's numbers are read as reals, so 2.5 keeps its fraction where the region forms would
// truncate it to 2. With three numbers instead of four, the value moves to args[4].
void DiskOp(const KXValue* args, int op) {
    if (CDS_Grid* grid = GridArg(args)) grid->OpDisk(op, KXGR(args, 1), KXGR(args, 2), KXGR(args, 3), args[4]);
}

// Both grids are looked up before anything is changed, so a bad id on either side leaves the
// destination as it was. If both are bad, only the destination is reported, since the source is
// never looked up.
void GridRegionOp(const KXValue* args, int op) {
    CDS_Grid* dst = GridArg(args);
    if (!dst) return;
    CDS_Grid* src = GridArg(args, 1);
    if (!src) return;
    dst->OpGridRegion(op, *src, KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4), KXGI32(args, 5), KXGI32(args, 6),
                      KXGI32(args, 7));
}

using RegionStat = void (CDS_Grid::*)(KXValue&, int, int, int, int) const;
using DiskStat = void (CDS_Grid::*)(KXValue&, double, double, double) const;
using RegionSearch = void (CDS_Grid::*)(KXValue&, int, int, int, int, const KXValue&) const;
using DiskSearch = void (CDS_Grid::*)(KXValue&, double, double, double, const KXValue&) const;

// The type of the member pointer picks the overload: int parameters come here, double parameters
// go to the disk form below. After a bad id the result is not written here.
void Stat(KXValue* result, const KXValue* args, RegionStat fn) {
    if (CDS_Grid* g = GridArg(args))
        (g->*fn)(*result, KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4));
}
void Stat(KXValue* result, const KXValue* args, DiskStat fn) {
    if (CDS_Grid* g = GridArg(args)) (g->*fn)(*result, KXGR(args, 1), KXGR(args, 2), KXGR(args, 3));
}
// Same overload choice as Stat, with the value to look for as an extra last argument: args[5] for
// a region, args[4] for a disk.
void Search(KXValue* result, const KXValue* args, RegionSearch fn) {
    if (CDS_Grid* g = GridArg(args))
        (g->*fn)(*result, KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4), args[5]);
}
void Search(KXValue* result, const KXValue* args, DiskSearch fn) {
    if (CDS_Grid* g = GridArg(args)) (g->*fn)(*result, KXGR(args, 1), KXGR(args, 2), KXGR(args, 3), args[4]);
}

// Checked mode is the default. DS_ReplaceGridAccessors changes it, and the DSGrid_ cell functions
// at the end read it on each call.
bool g_checks_on = true;

}  // namespace

BUILTIN_FUNCTION(F_DsGridCreate) { SetResultReal(result, DSGrid_Create(KXGI32(args, 0), KXGI32(args, 1))); }

BUILTIN_FUNCTION(F_DsGridDestroy) {
    // The lookup comes first so that a bad id is reported and never reaches Destroy.
    if (GridArg(args)) DS_GridTable().Destroy(KXGI32(args, 0));
}

BUILTIN_FUNCTION(F_DsGridCopy) {
    CDS_Grid* dst = GridArg(args);
    // The destination is checked first; nothing is copied unless both ids are good.
    if (!dst) return;
    if (CDS_Grid* src = GridArg(args, 1)) dst->Copy(*src);
}

BUILTIN_FUNCTION(F_DsGridResize) {
    if (CDS_Grid* g = GridArg(args)) g->Resize(KXGI32(args, 1), KXGI32(args, 2));
}

BUILTIN_FUNCTION(F_DsGridWidth) {
    CDS_Grid* g = GridArg(args);
    // A bad id answers 0 after its report.
    SetResultReal(result, g ? g->Width() : 0);
}

BUILTIN_FUNCTION(F_DsGridHeight) {
    CDS_Grid* g = GridArg(args);
    SetResultReal(result, g ? g->Height() : 0);
}

BUILTIN_FUNCTION(F_DsGridClear) {
    if (CDS_Grid* g = GridArg(args)) g->Clear(args[1]);
}

BUILTIN_FUNCTION(F_DsGridGet) {
    const int id = KXGI32(args, 0);
    CDS_Grid* grid = GridArg(args);
    // A bad id returns with the result untouched, while a cell outside the grid answers undefined.
    if (!grid) return;
    const int x = KXGI32(args, 1), y = KXGI32(args, 2);
    if (!grid->InBounds(x, y)) {
        ReadingLine(id, x, y, *grid);
        SetResultUndefined(result);
        return;
    }
    dsv::CopyRef(*result, grid->Cell(x, y));
}

BUILTIN_FUNCTION(F_DsGridSet) {
    if (KXValue* cell = WritableCell(args)) dsv::CopyRef(*cell, args[3]);
}

// Answers the new value: with 5 in the cell and 6 given, the cell becomes 6 and the result is 6.
// F_DsGridSetPost would answer 5.
BUILTIN_FUNCTION(F_DsGridSetPre) {
    if (KXValue* cell = WritableCell(args)) {
        dsv::CopyRef(*cell, args[3]);
        dsv::CopyRef(*result, args[3]);
    }
}

BUILTIN_FUNCTION(F_DsGridSetPost) {
    if (KXValue* cell = WritableCell(args)) {
        // The old value must be copied out before the next line overwrites the cell.
        dsv::CopyRef(*result, *cell);
        dsv::CopyRef(*cell, args[3]);
    }
}

// The release pair checks nothing the script could get wrong, and still never
// touches memory outside a live grid: a bad id or cell does nothing (get
// gives undefined).
BUILTIN_FUNCTION(F_DsGridGetRelease) {
    // Goes to the table directly instead of through GridArg, which would report a bad id.
    CDS_Grid* grid = DS_GridTable().Get(KXGI32(args, 0));
    const int x = KXGI32(args, 1), y = KXGI32(args, 2);
    if (grid && grid->InBounds(x, y))
        dsv::CopyRef(*result, grid->Cell(x, y));
    else
        SetResultUndefined(result);
}

BUILTIN_FUNCTION(F_DsGridSetRelease) {
    CDS_Grid* grid = DS_GridTable().Get(KXGI32(args, 0));
    const int x = KXGI32(args, 1), y = KXGI32(args, 2);
    if (grid && grid->InBounds(x, y)) dsv::CopyRef(grid->Cell(x, y), args[3]);
}

// Cells have only add and multiply here; plain set goes through WritableCell in F_DsGridSet.
BUILTIN_FUNCTION(F_DsGridAdd) { CellOp(args, CDS_Grid::kOpAdd); }
BUILTIN_FUNCTION(F_DsGridMultiply) { CellOp(args, CDS_Grid::kOpMultiply); }
BUILTIN_FUNCTION(F_DsGridSetRegion) { RegionOp(args, CDS_Grid::kOpSet); }
BUILTIN_FUNCTION(F_DsGridAddRegion) { RegionOp(args, CDS_Grid::kOpAdd); }
BUILTIN_FUNCTION(F_DsGridMultiplyRegion) { RegionOp(args, CDS_Grid::kOpMultiply); }
BUILTIN_FUNCTION(F_DsGridSetDisk) { DiskOp(args, CDS_Grid::kOpSet); }
BUILTIN_FUNCTION(F_DsGridAddDisk) { DiskOp(args, CDS_Grid::kOpAdd); }
BUILTIN_FUNCTION(F_DsGridMultiplyDisk) { DiskOp(args, CDS_Grid::kOpMultiply); }
BUILTIN_FUNCTION(F_DsGridSetGridRegion) { GridRegionOp(args, CDS_Grid::kOpSet); }
BUILTIN_FUNCTION(F_DsGridAddGridRegion) { GridRegionOp(args, CDS_Grid::kOpAdd); }
BUILTIN_FUNCTION(F_DsGridMultiplyGridRegion) { GridRegionOp(args, CDS_Grid::kOpMultiply); }

BUILTIN_FUNCTION(F_DsGridGetSum) { Stat(result, args, &CDS_Grid::GetSum); }
BUILTIN_FUNCTION(F_DsGridGetMax) { Stat(result, args, &CDS_Grid::GetMax); }
BUILTIN_FUNCTION(F_DsGridGetMin) { Stat(result, args, &CDS_Grid::GetMin); }
BUILTIN_FUNCTION(F_DsGridGetMean) { Stat(result, args, &CDS_Grid::GetMean); }
BUILTIN_FUNCTION(F_DsGridGetDiskSum) { Stat(result, args, &CDS_Grid::GetDiskSum); }
BUILTIN_FUNCTION(F_DsGridGetDiskMax) { Stat(result, args, &CDS_Grid::GetDiskMax); }
BUILTIN_FUNCTION(F_DsGridGetDiskMin) { Stat(result, args, &CDS_Grid::GetDiskMin); }
BUILTIN_FUNCTION(F_DsGridGetDiskMean) { Stat(result, args, &CDS_Grid::GetDiskMean); }
BUILTIN_FUNCTION(F_DsGridValueExists) { Search(result, args, &CDS_Grid::ValueExists); }
BUILTIN_FUNCTION(F_DsGridValueX) { Search(result, args, &CDS_Grid::ValueX); }
BUILTIN_FUNCTION(F_DsGridValueY) { Search(result, args, &CDS_Grid::ValueY); }
BUILTIN_FUNCTION(F_DsGridValueDiskExists) { Search(result, args, &CDS_Grid::DiskValueExists); }
BUILTIN_FUNCTION(F_DsGridValueDiskX) { Search(result, args, &CDS_Grid::DiskValueX); }
BUILTIN_FUNCTION(F_DsGridValueDiskY) { Search(result, args, &CDS_Grid::DiskValueY); }

BUILTIN_FUNCTION(F_DsGridShuffle) {
    if (CDS_Grid* g = GridArg(args)) g->Shuffle();
}

BUILTIN_FUNCTION(F_DsGridWrite) {
    // After a bad id the result is left as it was.
    if (CDS_Grid* g = GridArg(args)) SetResultString(result, g->WriteToString());
}

BUILTIN_FUNCTION(F_DsGridRead) {
    CDS_Grid* g = GridArg(args);
    if (!g) return;
    // A null text leaves the grid unchanged. The legacy flag is off when the third argument is
    // absent or truncates to 0, as 0.5 does.
    if (const char* text = KXGS(args, 1)) g->ReadFromString(text, LegacyFlagI32(argc, args));
}

BUILTIN_FUNCTION(F_DsGridSort) {
    // The boolean becomes a direction, 1 for true and -1 for false.
    if (CDS_Grid* g = GridArg(args)) g->Sort(KXGI32(args, 1), KXGB(args, 2) ? 1 : -1);
}

// ---------------------------------------------------------------------------

void DS_ReplaceGridAccessors(bool checked) {
    // The flag and the two handlers have to change together: script calls by name reach the
    // replaced handlers, while DSGrid_GetCell and DSGrid_SetCell consult the flag. The other grid
    // built-ins, the _pre and _post forms included, keep reporting in either mode.
    g_checks_on = checked;
    BuiltinFunction_Replace("ds_grid_set", checked ? F_DsGridSet : F_DsGridSetRelease, BuiltinReach::OwnDataOnly);
    BuiltinFunction_Replace("ds_grid_get", checked ? F_DsGridGet : F_DsGridGetRelease, BuiltinReach::OwnDataOnly);
}

bool DS_GetChecksOn() { return g_checks_on; }

// Returns the result pointer it was given, on every path. With checks off, a bad id or cell
// silently gives undefined, like F_DsGridGetRelease; with checks on, it is reported first.
KXValue* DSGrid_GetCell(KXValue* result, int id, int x, int y) {
    CDS_Grid* grid = DS_GridTable().Get(id);
    if (!g_checks_on) {
        if (grid && grid->InBounds(x, y))
            dsv::CopyRef(*result, grid->Cell(x, y));
        else
            SetResultUndefined(result);
        return result;
    }
    if (!grid) {
        NoSuchStructure();
        SetResultUndefined(result);
        return result;
    }
    // The casts let one comparison cover both ends: x = -1 becomes 4294967295, which is at least
    // any width.
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(grid->Width()) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(grid->Height())) {
        ReadingLine(id, x, y, *grid);
        // A read outside the grid answers cell (0, 0) here, where ds_grid_get answers undefined.
        // An empty grid has no such cell, hence the test.
        if (grid->HasCells())
            dsv::CopyRef(*result, grid->Cell(0, 0));
        else
            SetResultUndefined(result);
        return result;
    }
    dsv::CopyRef(*result, grid->Cell(x, y));
    return result;
}

// The flag decides only whether a bad id or cell is reported; the write is dropped in both modes.
void DSGrid_SetCell(int id, int x, int y, const KXValue& value) {
    CDS_Grid* grid = DS_GridTable().Get(id);
    if (!grid) {
        if (g_checks_on) NoSuchStructure();
        return;
    }
    if (!grid->InBounds(x, y)) {
        if (g_checks_on) WritingLine(id, x, y, *grid);
        return;
    }
    grid->SetCell(x, y, value);
}
