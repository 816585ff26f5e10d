/*
 * Writes a small CSV file, loads it with LoadCSV and reads cells back from the grid, checking that
 * numbers stay text and a missing file gives -1.
 */
#include "ds/csv_grid.h"

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "platform/temp_save_area.h"
#include "values/value.h"

namespace {

using CsvGridTest = TempSaveArea;

std::string Cell(int grid, int x, int y) {
    KXValue v{};
    DSGrid_GetCell(&v, grid, x, y);
    std::string text = KXValue_Kind(&v) == VALUE_STRING ? KXValue_GetString(&v) : "<not a string>";
    KXValue_Release(&v);
    return text;
}

TEST_F(CsvGridTest, EveryCellBecomesAStringAndMissingFilesGiveMinusOne) {
    WriteText(game_ / "table.csv", "name,score\nann,12\n");
    int grid = LoadCSV("table.csv");
    // Fatal on failure, because the cell reads below need a valid grid index.
    ASSERT_GE(grid, 0);
    EXPECT_EQ(Cell(grid, 0, 0), "name");
    EXPECT_EQ(Cell(grid, 1, 1), "12");  // numbers stay text
    EXPECT_EQ(LoadCSV("missing.csv"), -1);
    DS_FreeAll();
}

}  // namespace
