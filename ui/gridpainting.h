#pragma once

#include <QFont>
#include <QRect>

class GridModel;
class QPainter;

// What the screen and the printout draw alike for a cell, so a printed
// sheet looks as the grid does.

// The cell's content inside its rectangle: its text in its font, colour,
// alignment and word wrap, or the face of its check box or button. A
// header cell shows its text whatever its type. fontScale multiplies the
// point sizes (a printer whose painter is scaled from grid pixels needs
// 96 / its dots per inch); a printout asks for the font's plain glyphs
// (QFont::PreferNoShaping), which a PDF can name. Background and selection
// are the caller's.
void PaintGridCellContent(QPainter &painter, const GridModel &grid, int row, int col, const QRect &rect,
                          bool header, double fontScale = 1.0,
                          QFont::StyleStrategy strategy = QFont::PreferDefault);

// The border lines of a block of cells (a cell, or a merged block with
// columns as x and rows as y) drawn on its rectangle: the left and top
// lines of its top-left cell, the bottom line of its bottom-left cell and
// the right line of its top-right cell.
void PaintGridBorders(QPainter &painter, const GridModel &grid, const QRect &block, const QRect &rect);
