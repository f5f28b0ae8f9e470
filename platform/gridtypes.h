#pragma once

#include <QString>
#include <Qt>

// Codes of the grid's settings. The numeric values are the ones the
// screens pass and compare, so they are fixed here once.

enum class GridCellType {
    TextBox = 0,
    ComboBox = 1, // drop-down list of the column's items
    CheckBox = 2, // text "1" ticked, anything else not
    Calendar = 3, // date "yyyy-mm-dd"
    Button = 4,   // a press raises the view's buttonClick
};

enum class GridSelectionMode {
    Free = 0,     // single cells and blocks
    ByRow = 1,    // whole rows
    ByColumn = 2, // whole columns
    None = 3,     // no highlight; the active cell still moves
};

enum class GridScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

enum class GridSortOrder { Ascending = 0, Descending = 1 };

// The edges of a cell range that a border is set on: the four sides of the
// range, and the lines between its columns and between its rows. A single
// cell has the four sides only. So a row ruled above and below takes Top
// and Bottom (2 and 3).
enum class GridEdge {
    Left = 1,
    Top = 2,
    Bottom = 3,
    Right = 4,
    InsideVertical = 5,
    InsideHorizontal = 6,
};

enum class GridLineStyle { None = 0, Thin = 1, Thick = 2, Dotted = 3 };

// What typing may put into an editable cell of a column.
namespace GridInput {
constexpr int Number = 1;      // digits, one sign and one point
constexpr int FixedNumber = 5; // a number within the length limit and decimal places
constexpr int AnyText = 6;
} // namespace GridInput

// Alignment codes: the horizontal part in steps of 4 (4 left, 8 centre,
// 12 right, 0 general), the vertical part below it (1 top, 2 centre,
// 3 bottom, 0 general). So 6 is left, 10 centred and 14 right, each
// vertically centred.
namespace GridAlign {
constexpr int General = 0;
constexpr int LeftTop = 5;
constexpr int LeftCenter = 6;
constexpr int LeftBottom = 7;
constexpr int CenterGeneral = 8;
constexpr int CenterTop = 9;
constexpr int CenterCenter = 10;
constexpr int CenterBottom = 11;
constexpr int RightGeneral = 12;
constexpr int RightTop = 13;
constexpr int RightCenter = 14;
constexpr int RightBottom = 15;
} // namespace GridAlign

// Whether a cell's text reads whole as a number (blanks around it allowed;
// "nan" and "inf" are names, not numbers); the number goes to *value. The
// one rule for a general alignment and for sorting.
bool IsGridNumber(const QString &text, double *value = nullptr);

// The Qt flags that draw an alignment code. A general horizontal part
// puts numbers right and texts left; a general vertical part is the middle.
Qt::Alignment GridAlignmentFlags(int code, bool numericText);
