#pragma once

#include "core/vocabulary.h"

#include <QString>

class GridModel;

// The corrections of a stock document's lines that need no dialog, as
// plain functions on the line grid (and its totals): one piece more or
// less on the active line, removing lines, the sum of the selected
// quantities and the marks a double-click puts on a line. The caller runs
// the totals and the temporary document after a step or a deletion.

// Whether the active row is a line of the grid (not the caption row).
bool HasActiveDataRow(const GridModel &lines);

// One piece more or less on the active line of the stock-take (GridPD):
// 盘点数 and 合计, then 盈亏数 and 盈亏金额, zeros shown empty and the
// count never below an empty cell; under 多行显示 the variant's group is
// recounted. method: the stock-take method's caption.
void AddOne_GridPD(GridModel &lines, const QString &method);
void SubtractOne_GridPD(GridModel &lines, const QString &method);
// The same on the stock-in (GridRK): a line from a source document keeps
// its received/expected form n/m (m in the quantity's Tag), shown dark red
// and large while n differs from m; a step down never goes below 0 or 0/m.
void AddOne_GridRK(GridModel &lines);
void SubtractOne_GridRK(GridModel &lines);
// The same on the stock-out (GridCK), never below 0.
void AddOne_GridCK(GridModel &lines);
void SubtractOne_GridCK(GridModel &lines);

// The kind's step (+1 when up, else -1) on its active line; false for the
// kinds without steps (nothing is written). Redraw is off while it writes.
bool StepActiveLine(DocumentKind kind, GridModel &lines, bool up, const QString &method);

// Removes the active stock-take row only and recounts what is left of its
// variant's group.
void DeleteRow_GridPD(GridModel &lines, const QString &method);
// Removes the selected rows (the active row when the selection holds no
// line; a selection reaching the caption row removes lines only) and
// numbers the rest 1, 2, 3, ... (GridRK, GridCK, GridPF, GridCG).
void DeleteSelectedRows(GridModel &lines);
// The kind's deletion; the stock-take's totals number its rows.
void DeleteLines(DocumentKind kind, GridModel &lines, const QString &method);

// The quantities of the selected lines (either direction) added up beside
// the total in the totals row: "120(15)"; a single row selected shows the
// total alone again.
void ShowSelectionSum(const GridModel &lines, DocumentKind kind, GridModel &totals);

// A double-click on a line: column 1 flags it pink or gives the flag back
// to the line's mark; a column further right toggles the mark of columns 2
// to the last (and a flag that follows it). Nothing on the caption row or
// column 0. True when the line changed.
bool MarkLine(GridModel &lines, int row, int col);
