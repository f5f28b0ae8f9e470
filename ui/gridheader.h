#pragma once

#include <QColor>
#include <QString>
#include <vector>

class GridView;
class QPainter;
class QProgressBar;

// The header look of the data grids: a vertical gradient from light blue
// at a header cell's top to grey-blue at its bottom, drawn line by line
// behind the caption; and the progress frame's bar moved by a grid's long
// operations (exports, printing).

struct HeaderGradientLine {
    int y;
    QColor colour;
};

// The lines of one header cell from its top down to one line past its
// bottom; none for a cell without height.
std::vector<HeaderGradientLine> HeaderGradientLines(int top, int bottom);

// The owner-draw handler body: paints header rows 0 to lastHeaderRow
// (1 on the receipts grid with its two header rows), leaves other rows and
// the handled flag alone.
void PaintHeaderGradient(int row, int col, QPainter *painter, int left, int top, int right, int bottom,
                         bool *handled, int lastHeaderRow = 0);

// The progress handler body: the bar takes the percent when it lies within
// the bar's range; any other value is ignored.
void ShowGridProgress(QProgressBar *bar, const QString &text, int percent);

// Connects a grid to both handlers: its header cells paint the gradient
// and, when a bar is given, its progress moves the bar.
void ConnectGridChrome(GridView *grid, QProgressBar *bar = nullptr, int lastHeaderRow = 0);
