#pragma once

#include <QString>

class GridModel;

// The row window of the import wizard: the end row and the start row as
// typed, and the click on a column-1 cell that reads 1.

// The most data rows the grid takes.
constexpr int MostImportRows = 1000000;

// Rows := the end row's number + 1 (at most MostImportRows): rows past it
// go with their contents, added rows are empty and visible. The end row
// taken, as the box shows it afterwards.
int ApplyEndRow(GridModel &grid, const QString &typed);
// Hides rows 1 to n − 1 for the start row n; later rows stay as they are.
void ApplyStartRow(GridModel &grid, const QString &typed);
// A click on a column-1 cell of a data row whose number is exactly 1
// hides that row; true when it did.
bool HideRowOnClick(GridModel &grid, int row, int col);
