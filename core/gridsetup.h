#pragma once

#include "core/startupvalues.h" // the product captions and the screen colour InitGrid applies
#include "platform/gridmodel.h"

#include <QColor>
#include <QString>

// One "|"-separated piece of a ColumnLayout text, read.
struct ColumnLayoutPiece {
    bool hidden = true;  // an empty piece: width 0 and nothing else
    QChar kind;          // the kind letter, upper case
    bool fraction = false; // the width is a share of the grid's inner width
    double width = 0;    // pixels, or the share
    QString caption;     // after replacement of the product captions
};

// The pieces of a layout for columns 1 onward (the piece before the first
// "|" belongs to column 0 and is skipped). An empty text gives none.
QList<ColumnLayoutPiece> ReadColumnLayout(const QString &layout);
// The header text a caption shows: 款号/编号, 款名/名称, 规格/GG and 型号/XH
// become the configured captions; anything else stays.
QString ReplaceProductCaption(const QString &caption);
// The grid's inner width in pixels, from which shares are taken.
int GridInnerWidth(const GridModel &grid);

// Lays the grid out from a ColumnLayout text: look, row heights, stretched
// last column, one column per piece with its kind, width, alignment and
// header caption. The rows already in the grid stay. An empty layout only
// applies the grid-wide settings. Redraw is set to `redrawAtStart` first
// and switched on with a refresh at the end only when `redrawAtEnd`.
void InitGrid(const QString &layout, GridModel &grid, int rowHeight, bool extendLastCol, bool redrawAtStart,
              bool redrawAtEnd);

// Makes the grid a one-cell date box filling the control: today plus the
// day offset as "yyyy-mm-dd" (offsets of -366 or less, and a set blank
// switch, leave it empty); alignment "Left", "Center" or "Right" in any case.
void InitDateGrid(GridModel &grid, int dayOffset, int blank, int keepLook, const QString &alignment);

// Removes the row (1 to 1000000) and numbers column 1 of the data rows
// again; row 0 or less only numbers the last row.
void RemoveGridRow(GridModel &grid, int row);
// Gives every row below the header the header's height again.
void ShowAllGridRows(GridModel &grid);
// Writes 1, 2, ... into column 1 of rows 1 to rows() - 1.
void NumberGridRows(GridModel &grid);

// Sorts the data rows by the column, largest first, numbers column 1 of
// rows 1 to rows() - bottomOffset (except on the screens that keep their
// numbers) and colours them: every column `normal`, the colour column
// `marked`. A colour column of 0 becomes the sorted column. The last
// bottomOffset - 1 rows (totals) stay where they are. The header row's
// state (GridModel::rowState) keeps the colour column once rows are
// coloured, for the logic that names the order.
void SortGridColumn(GridModel &grid, int col, bool redrawDuring, bool redrawAtEnd, const QColor &normal,
                    const QColor &marked, int &bottomOffset, int &colourColumn);

// The schedule's tick-all ("全选") and tick-none ("全不选") commands: the
// employee column's ticks of the rows dated after today.
void TickScheduleColumn(const QString &command, GridModel &schedule, int scheduleColumn);
