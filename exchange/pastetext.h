#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class GridModel;

// Clipboard text as spreadsheets copy a block: tabs between cells, CR LF
// or LF between rows, a cell in quotes holding tabs, line breaks and
// doubled quotes; the last empty line is ignored. Every control character
// left inside a cell becomes a blank (a line break inside a quoted cell
// is one blank).
QList<QStringList> ParsePastedBlock(const QString &text);

struct PasteOutcome {
    int rows = 0;         // the block's rows written
    int droppedCols = 0;  // the block's columns past the grid's last
    int endRow = 0;       // the grid's last data row afterwards
};

// "||粘贴的数据多出 N 列，已舍去。"
QString DroppedColumnsHint(int count);

// Writes the block with its top left at the cell (row and column taken at
// least 1); a block past the last row adds rows, columns past the last
// are dropped. Each written cell loses its tag (its key was for its old
// text). At most maxRows data rows in all.
PasteOutcome PasteBlock(GridModel &grid, int row, int col, const QList<QStringList> &block, int maxRows);
