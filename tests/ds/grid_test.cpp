// CDS_Grid: cell operations, regions, disks, statistics, searches, resize,
// sort and the grid-to-grid copies.
#include "ds_test_util.h"

namespace {

using DsGrid = DsTest;

// The grid's cells as text, row after row ("1 2 3 / 4 5 6").
std::string Rows(const CDS_Grid& g) {
    // Cells are read through real() unless they hold text, so numeric cells need to be reals.
    // Fractions are cut off, which makes 2.7 print as 2.
    std::string s;
    for (int y = 0; y < g.Height(); ++y) {
        if (y) s += " /";
        for (int x = 0; x < g.Width(); ++x) {
            const Val c(g.Cell(x, y));
            s += (x || y) ? " " : "";
            s += c.kind() == VALUE_STRING ? c.str() : std::to_string(static_cast<int>(c.real()));
        }
    }
    return s;
}

// Turns the running index into a cell: with width 3, index 4 goes to column 1, row 1. The grid
// must have a width above 0, since the index is divided by it.
void SetAll(CDS_Grid& g, std::initializer_list<double> row_major) {
    int i = 0;
    for (double d : row_major) {
        g.SetCell(i % g.Width(), i / g.Width(), Val::Real(d).v());
        ++i;
    }
}

TEST_F(DsGrid, CellOperationsAddConcatenateAndMultiply) {
    CDS_Grid g(2, 1);
    g.SetCell(0, 0, Val::Str("ab").v());
    DS_GridCellOp(CDS_Grid::kOpAdd, g.Cell(0, 0), Val::Str("cd").v());
    EXPECT_TRUE(IsStr(Val(g.Cell(0, 0)), "abcd"));
    // Multiplying a text cell by a number leaves the text as it was.
    DS_GridCellOp(CDS_Grid::kOpMultiply, g.Cell(0, 0), Val::Real(3).v());
    EXPECT_TRUE(IsStr(Val(g.Cell(0, 0)), "abcd"));
    // Adding a number to a text cell replaces the text, giving 3 and not "abcd3".
    DS_GridCellOp(CDS_Grid::kOpAdd, g.Cell(0, 0), Val::Real(3).v());
    EXPECT_TRUE(IsReal(Val(g.Cell(0, 0)), 3));
    DS_GridCellOp(CDS_Grid::kOpAdd, g.Cell(0, 0), Val::Real(2).v());
    EXPECT_TRUE(IsReal(Val(g.Cell(0, 0)), 5));
    // The int32 operand is converted and the cell stays a real: 5 * 4 = 20.
    DS_GridCellOp(CDS_Grid::kOpMultiply, g.Cell(0, 0), Val::I32(4).v());
    EXPECT_TRUE(IsReal(Val(g.Cell(0, 0)), 20));
    // 9 is no known operation here, and the cell must keep its value.
    DS_GridCellOp(9, g.Cell(0, 0), Val::Real(1).v());
    EXPECT_TRUE(IsReal(Val(g.Cell(0, 0)), 20));
}

TEST_F(DsGrid, AddingTextsKeepsTheWholeText) {
    CDS_Grid g(1, 1);
    // All 1502 characters of the sum have to arrive, so no step may cut the text to a shorter
    // length.
    const std::string long_text(1500, 'x');
    g.SetCell(0, 0, Val::Str(long_text.c_str()).v());
    DS_GridCellOp(CDS_Grid::kOpAdd, g.Cell(0, 0), Val::Str("yz").v());
    EXPECT_EQ(Val(g.Cell(0, 0)).str(), long_text + "yz");
}

TEST_F(DsGrid, OutOfBoundsWriteIsReportedOnTheOutputConsole) {
    CDS_Grid g(4, 4);
    // The 7 merely labels the message, because g is a local grid that was never given an index.
    const std::string out = StdoutOf([&] { g.OpCell(7, CDS_Grid::kOpSet, -1, 0, Val::Real(1).v()); });
    EXPECT_NE(out.find("Grid 7, index out of bounds writing [-1,0] - size is [4,4]"), std::string::npos) << out;
}

TEST_F(DsGrid, RegionsTakeCornersInAnyOrderAndClip) {
    CDS_Grid a(8, 8), b(8, 8);
    // Both corners are included, so 2 to 5 is four cells each way and the sum below is 4 * 4 = 16.
    a.OpRegion(CDS_Grid::kOpSet, 5, 5, 2, 2, Val::Real(1).v());
    b.OpRegion(CDS_Grid::kOpSet, 2, 2, 5, 5, Val::Real(1).v());
    EXPECT_EQ(Rows(a), Rows(b));
    Val sum;
    a.GetSum(sum.v(), -10, -10, 100, 100);
    EXPECT_TRUE(IsReal(sum, 16));
}

TEST_F(DsGrid, DiskCoversCellsWithinTheRadius) {
    CDS_Grid g(3, 3);
    g.OpDisk(CDS_Grid::kOpSet, 1, 1, 1, Val::Real(1).v());
    // The four corners are about 1.41 away from the centre, beyond the radius of 1, so they stay
    // 0.
    EXPECT_EQ(Rows(g), "0 1 0 / 1 1 1 / 0 1 0");
}

TEST_F(DsGrid, StatisticsOverMixedCells) {
    CDS_Grid g(2, 1);
    g.SetCell(0, 0, Val::Real(2).v());
    g.SetCell(1, 0, Val::Str("3").v());
    Val sum, mean;
    g.GetSum(sum.v(), 0, 0, 1, 0);
    g.GetMean(mean.v(), 0, 0, 1, 0);
    // The text "3" counts as a number in the region sum, 2 + 3 = 5, but the mean is 2 and not 2.5.
    // The disk sum below leaves the text out, although radius 5 reaches both cells.
    EXPECT_TRUE(IsReal(sum, 5));
    EXPECT_TRUE(IsReal(mean, 2));

    Val disk_sum, disk_mean;
    g.GetDiskSum(disk_sum.v(), 0, 0, 5);
    g.GetDiskMean(disk_mean.v(), 0, 0, 5);
    EXPECT_TRUE(IsReal(disk_sum, 2));
    EXPECT_TRUE(IsReal(disk_mean, 2));

    Val untouched = Val::Real(-7);
    // The region lies wholly outside the 2 by 1 grid, so the result is not written. A caller has
    // to preset it to tell this case apart.
    g.GetMax(untouched.v(), 5, 5, 9, 9);  // empty region
    EXPECT_TRUE(IsReal(untouched, -7));
}

TEST_F(DsGrid, MaximumKeepsTheFirstEqualCellAndWarnsOnceOnMixes) {
    CDS_Grid g(3, 2);  // visiting order: (0,0) (0,1) (1,0) (1,1) (2,0) (2,1)
    g.SetCell(0, 0, Val::Real(1).v());
    g.SetCell(0, 1, Val::Real(5).v());
    // Larger than 5 by 1e-09, which is within the precision, so it must not replace the earlier
    // cell. IsReal compares exactly and would notice if it did.
    g.SetCell(1, 0, Val::Real(5.000000001).v());
    g.SetCell(1, 1, Val::Str("a").v());
    g.SetCell(2, 0, Val::Real(2).v());
    g.SetCell(2, 1, Val::Str("b").v());
    Val best;
    const std::string out = StdoutOf([&] { g.GetMax(best.v(), 0, 0, 2, 1); });
    EXPECT_TRUE(IsReal(best, 5));
    const std::string warning = "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values";
    EXPECT_NE(out.find(warning), std::string::npos);
    // The first and last occurrence are at the same place, so the warning was printed once
    // although two text cells were visited.
    EXPECT_EQ(out.find(warning), out.rfind(warning));

    Val disk_min;
    const std::string disk_out = StdoutOf([&] { g.GetDiskMin(disk_min.v(), 0, 0, 10); });
    EXPECT_NE(disk_out.find("ds_grid_get_disk_min called"), std::string::npos);

    DS_ReplaceGridAccessors(false);  // release mode: no watch
    EXPECT_EQ(StdoutOf([&] { g.GetMax(best.v(), 0, 0, 2, 1); }), "");
    DS_ReplaceGridAccessors(true);
}

// The scan goes down each column before moving right, so the 7 at (1,2) is met before the one at
// (2,0). A row by row scan would report (2,0) instead.
TEST_F(DsGrid, SearchesReportTheFirstMatchColumnAfterColumn) {
    CDS_Grid g(3, 3);
    g.SetCell(2, 0, Val::Real(7).v());
    g.SetCell(1, 2, Val::Real(7).v());
    Val found, x, y, none;
    g.ValueExists(found.v(), 0, 0, 2, 2, Val::Real(7).v());
    g.ValueX(x.v(), 0, 0, 2, 2, Val::Real(7).v());
    g.ValueY(y.v(), 0, 0, 2, 2, Val::Real(7).v());
    g.ValueX(none.v(), 0, 0, 2, 2, Val::Real(8).v());
    EXPECT_TRUE(IsReal(found, 1));
    EXPECT_TRUE(IsReal(x, 1));
    EXPECT_TRUE(IsReal(y, 2));
    EXPECT_TRUE(IsReal(none, -1));
    Val dx;
    // A radius of 0.5 covers just the centre cell (2,0), so the match at (1,2) is out of reach.
    g.DiskValueX(dx.v(), 2, 0, 0.5, Val::Real(7).v());
    EXPECT_TRUE(IsReal(dx, 2));
}

TEST_F(DsGrid, GridRegionCopiesWithinAndAcrossGrids) {
    CDS_Grid row(4, 1);
    SetAll(row, {1, 2, 3, 4});
    // Source columns 0 to 2 overlap target columns 1 to 3. Copying from left to right in place
    // would spread the first cell and give "1 1 1 1", so the old values must be read before they
    // are overwritten.
    row.OpGridRegion(CDS_Grid::kOpSet, row, 0, 0, 2, 0, 1, 0);
    EXPECT_EQ(Rows(row), "1 1 2 3");

    CDS_Grid src(10, 10), dst(10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) src.SetCell(x, y, Val::Real(1 + x).v());
    // Three source columns start at target column 8, but the grid ends at column 9, so the third
    // is clipped.
    dst.OpGridRegion(CDS_Grid::kOpSet, src, 0, 0, 2, 2, 8, 0);
    Val sum;
    dst.GetSum(sum.v(), 0, 0, 9, 9);
    EXPECT_TRUE(IsReal(sum, 3 * (1 + 2)));  // columns 0 and 1, rows 0 to 2
    EXPECT_TRUE(IsReal(Val(dst.Cell(9, 2)), 2));
    EXPECT_TRUE(IsReal(Val(dst.Cell(9, 3)), 0));

    CDS_Grid back(3, 1);
    SetAll(back, {1, 2, 3});
    // Source column 0 would land at -1 and is dropped. The others add to the cells on their left,
    // 1 + 2 = 3 and 2 + 3 = 5, and the last cell keeps its 3.
    back.OpGridRegion(CDS_Grid::kOpAdd, back, 0, 0, 2, 0, -1, 0);  // a negative target moves the start
    EXPECT_EQ(Rows(back), "3 5 3");
}

TEST_F(DsGrid, ResizeKeepsTheCellsThatFit) {
    CDS_Grid g(3, 2);
    SetAll(g, {1, 2, 3, 4, 5, 6});
    // The third column is dropped and the new row is filled with 0. Cells keep their column and
    // row instead of flowing on from the row above.
    g.Resize(2, 3);
    EXPECT_EQ(Rows(g), "1 2 / 4 5 / 0 0");
    // A grid with one side at 0 has no cells but still reports its other side; a negative size
    // counts as 0.
    CDS_Grid flat(0, 5);
    EXPECT_FALSE(flat.HasCells());
    EXPECT_EQ(flat.Width(), 0);
    EXPECT_EQ(flat.Height(), 5);
    CDS_Grid negative(-3, 4);
    EXPECT_EQ(negative.Width(), 0);
    EXPECT_FALSE(negative.HasCells());
}

TEST_F(DsGrid, SortOrdersRowsByAColumn) {
    CDS_Grid g(2, 3);
    SetAll(g, {3, 30, 1, 10, 2, 20});
    // Columns -1 and 2 are outside a grid of width 2, and sorting by them must leave the rows as
    // they are.
    g.Sort(-1, 1);
    g.Sort(2, 1);
    EXPECT_EQ(Rows(g), "3 30 / 1 10 / 2 20");
    g.Sort(0, 1);
    EXPECT_EQ(Rows(g), "1 10 / 2 20 / 3 30");
    // A second argument of -1 sorts downwards where 1 sorts upwards. Whole rows move, so 3 stays
    // beside 30.
    g.Sort(1, -1);
    EXPECT_EQ(Rows(g), "3 30 / 2 20 / 1 10");
}

TEST_F(DsGrid, ShuffleKeepsEveryCell) {
    CDS_Grid g(4, 4);
    for (int i = 0; i < 16; ++i) g.SetCell(i % 4, i / 4, Val::Real(i).v());
    // The new order is not predictable, so the test checks the sum instead: 0 + 1 + ... + 15 =
    // 120, which a lost or doubled cell would normally change.
    g.Shuffle();
    Val sum;
    g.GetSum(sum.v(), 0, 0, 3, 3);
    EXPECT_TRUE(IsReal(sum, 120));
}

}  // namespace
