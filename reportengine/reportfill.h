#pragma once

#include "reportengine/reportrows.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class GridModel;

// The engines the report rows share: plain rows into a model by a column
// map, and one totals row at a grid's foot.

// How a field of a plain row is shown.
enum class ReportCell {
    Text,       // as it came
    Whole,      // a whole number (no 32-bit limit)
    Amount,     // "0.00", halves away from zero
    Number,     // a number text of at most 15 digits
    Trimmed,    // without the spaces around it
    MonthDay,   // "mm-dd" of a "yyyy-mm-dd" date
    HourMinute, // "hh:mm" of a "hh:mm:ss" time
    Counter,    // no field: the row's number among the rows filled, from 1
    Split,      // a "key,value,key,value..." text over one column a key (keys)
    Tag,        // the field as the cell's tag; the text is left alone
    Note,       // the field as the cell's note, when not empty
    Fore,       // the cell's text colour from the field (colour)
    State,      // the row's state (GridModel::rowState) from the field (state)
};

struct ReportColumn {
    int column = 1; // the grid column the field goes to; below 0 counted from the right, -1 the last
    ReportCell kind = ReportCell::Text;
    // A key turned into its name from a cache (read on the GUI thread);
    // each key is looked up once a fill.
    std::function<QString(const QString &key)> name{};
    int field = -1; // the row's field; -1 the entry's own place in the map
    // A cell made of several of the row's fields, instead of one.
    std::function<QString(const QStringList &fields)> compose{};
    bool blankZero = false; // a cell whose value is 0 shows empty
    QStringList keys{};     // Split: one column a key, in this order
    int copies = 1;         // Split: the key columns this often side by side
    std::function<QColor(const QString &field)> colour{}; // Fore: invalid leaves the grid's own
    std::function<std::uint32_t(const QString &field)> state{}; // State
};

// Field i of a row goes to columns[i] unless the entry names its field;
// an empty map puts field i into column i + 1 as it is.
using ReportColumnMap = std::vector<ReportColumn>;

// Replaces the grid's data rows by the rows, with one layout change;
// summary rows take MarkColour. A row without a field the map names is
// left out.
void FillReportRows(GridModel &grid, const std::vector<ReportRow> &rows, const ReportColumnMap &map = {});

// A "key,value,key,value..." text spread over the keys: for each key the
// first value named for it (keys are read at even places only), or "".
QStringList SpreadKeyedValues(QStringView text, const QStringList &keys);

// How a totals row looks besides MarkColour: its text colour (invalid: the
// grid's own) and the runs of columns it merges, first to last (a run of
// no column is left out).
struct ReportTotalsLook {
    QColor fore{};
    std::vector<std::pair<int, int>> merges{};
};

// The totals row at the grid's foot: its caption in captionColumn, each
// sum column added up over the data rows in double. A totals row already
// there (the last row in MarkColour) is replaced, so there is only ever one.
void AddTotalsRow(GridModel &grid, int captionColumn, const std::vector<int> &sumColumns,
                  const QString &caption = QStringLiteral("合计"), const ReportTotalsLook &look = {});
// Whether the row is a totals or summary row (MarkColour in column 1).
bool IsSummaryRow(const GridModel &grid, int row);
