// load_csv's grid: a CSV file of the save area or the bundle read into a new
// ds_grid of string cells.
#pragma once

// The new grid's id, or -1 when the file is missing, has no cell in its first
// line, or no grid can be made.
int LoadCSV(const char* name);
