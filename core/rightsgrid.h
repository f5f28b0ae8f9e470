#pragma once

#include <QString>
#include <array>

class GridModel;

// The rights grid, shared by the post's rights dialog and the employee
// editor's rights page: the rights template Res/Cel/YGQX.CEL loaded into a
// grid model, its ticks set from a rights text and read back as one.
//
// The template holds a header row, then rows of up to three rights, each a
// group of four columns: two captions, the right's code and its tick ("1"
// held, "0" not). A rights text is the codes of the ticked groups joined
// by ",", in template order (row by row, groups left to right).

namespace RightsGrid {
constexpr int Groups = 3;
constexpr int Columns = 1 + 4 * Groups; // column 0 is the grid's fixed column
constexpr int CodeColumn(int group) { return 3 + 4 * group; }
constexpr int TickColumn(int group) { return 4 + 4 * group; }
} // namespace RightsGrid

// The template's place under the program folder.
QString RightsTemplatePath();

// Loads the template into the grid. False when the file is missing,
// malformed or lacks the three groups' columns; the grid then holds no
// rights (its header row only), so nothing can be ticked or read from it
// and a caller must not store what it reads.
bool LoadRightsTemplate(GridModel &grid, const QString &path = RightsTemplatePath());

// Each user's own look: the widths of columns 1 to 12 (codes are hidden by
// a width 0) and the height of the shown rows. Row 0 and column 0 are
// hidden, and so is the row before the last, which the template keeps as
// a spacer; a hidden row still takes part in the ticks. Only the tick
// boxes are left open to the user: every other cell is locked.
void LayOutRightsGrid(GridModel &grid, const std::array<int, 12> &columnWidths, int rowHeight = 24);

// Ticks every group whose code occurs in the text (the substring test of
// HasRight, so the grid shows what the check grants) and unticks every
// other; an empty text unticks them all. A group without a code, or with
// a comma in it, is no right: it is left as it is.
void SetRightsTicks(GridModel &grid, const QString &rightsText);

// The codes of the ticked groups (the tick read as a number is 1) joined
// by ",", in template order; "" when none is ticked.
QString RightsTextOfTicks(const GridModel &grid);
