/*
 * Loads a CSV file into a new grid, storing each field as a string, and returns the grid's id, or
 * -1 if loading or grid creation fails.
 */
#include "ds/csv_grid.h"

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "platform/memory_stream.h"
#include "values/value.h"

int LoadCSV(const char* name) {
    std::optional<CsvTable> table = CSV_LoadFile(name);
    if (!table) return -1;
    int grid = DSGrid_Create(table->width, table->height);
    if (grid < 0) return -1;
    for (int y = 0; y < table->height; ++y) {
        for (int x = 0; x < table->width; ++x) {
            KXValue cell{};
            KXValue_MakeString(&cell, table->cells[static_cast<size_t>(y)][static_cast<size_t>(x)].c_str());
            DSGrid_SetCell(grid, x, y, cell);
            // Drops the loop's own string reference each turn.
            KXValue_Release(&cell);
        }
    }
    return grid;
}
