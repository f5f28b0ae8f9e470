#pragma once

#include "reportengine/reportrows.h"

#include <QString>
#include <functional>
#include <vector>

class GridModel;

// The engines the report rows share: plain rows into a model by a column
// map, and one totals row at a grid's foot.

// How a field of a plain row is shown.
enum class ReportCell {
    Text,   // as it came
    Whole,  // a whole number (no 32-bit limit)
    Amount, // "0.00", halves away from zero
    Number, // a number text of at most 15 digits
};

struct ReportColumn {
    int column = 1; // the grid column the field goes to
    ReportCell kind = ReportCell::Text;
    // A key turned into its name from a cache (read on the GUI thread).
    std::function<QString(const QString &key)> name;
};

// Field i of a row goes to columns[i]; an empty map puts field i into
// column i + 1 as it is.
using ReportColumnMap = std::vector<ReportColumn>;

// Replaces the grid's data rows by the rows, with one layout change;
// summary rows take MarkColour.
void FillReportRows(GridModel &grid, const std::vector<ReportRow> &rows, const ReportColumnMap &map = {});

// The totals row at the grid's foot: its caption in captionColumn, each
// sum column added up over the data rows in double. A totals row already
// there (the last row in MarkColour) is replaced, so there is only ever one.
void AddTotalsRow(GridModel &grid, int captionColumn, const std::vector<int> &sumColumns,
                  const QString &caption = QStringLiteral("合计"));
// Whether the row is a totals or summary row (MarkColour in column 1).
bool IsSummaryRow(const GridModel &grid, int row);
