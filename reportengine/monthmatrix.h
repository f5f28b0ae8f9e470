#pragma once

#include "reportengine/reportfilter.h"
#include "reportengine/reportrows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

class GridModel;

// The twelve-month matrix of the monthly statistics: categories down, one
// column per month labelled "yyyy-mm" across, a hidden row 1 holding the
// row being charted and a chart filling the grid's foot. The reports give
// their categories; the range, the labels, the month of a date, the sums
// and the grid are shared.

constexpr int MatrixMonths = 12;
using MonthSums = std::array<std::int64_t, MatrixMonths>;

// What the matrix reports open with: the first day of the month eleven
// months back to today, this shop.
ReportFilter MonthMatrixOpeningFilter(const QDate &today, std::int64_t shop, const QString &shopName);

// The keys of a code type's entries, the matrix's categories, in cache
// order.
std::vector<std::int64_t> MatrixCategoryKeys(std::int64_t codeType);

// The labels "yyyy-mm" from the from-date's month to the to-date's, never
// more than twelve; none when the range runs backwards or a date is none.
QStringList MatrixMonthLabels(const QDate &from, const QDate &to);
// The month of a stored date text ("yyyy-mm-dd") among the labels; -1 when
// it is none of them.
int MatrixMonthOf(const QStringList &labels, QStringView day);
// The amount added to the month, the sum rounded to a whole number (halves
// to even) at every addition.
void AddToMonth(MonthSums &sums, int month, double amount);

// Sums added month by month into a total.
void AddMonthSums(MonthSums &total, const MonthSums &part);
// A category's sums as the worker hands them on: its first cell (a key),
// then the twelve sums; and back.
ReportRow MatrixSumsRow(const QString &first, const MonthSums &sums);
MonthSums MatrixSumsOf(const ReportRow &row);

// One category row: its name in column 1, then its months.
struct MatrixRow {
    QString name;
    MonthSums sums{};
    QString tag;                 // column 1's Tag; empty: none
    int nameAlignment = -1;      // column 1's own alignment (GridAlign); -1: the column's
    bool hiddenWhenZero = false; // height 0 when every shown month is 0
};

// How a report draws its matrix.
struct MatrixShape {
    QString nameColumn;  // column 1's layout piece, e.g. "L0.12"
    QString monthColumn; // every month column's layout piece
    // The row (index into the rows) that, with the last row, decides a
    // month: a month that is 0 in both is taken out.
    int decidingRow = 0;
    int chartHeight = 0; // pixels; 0: the chart row takes the rest of the grid
};

// The grid as a run starts: the header with every label over the hidden
// row 1, redraw off.
void LayOutMonthMatrix(GridModel &grid, const MatrixShape &shape, const QStringList &labels);

// The category rows into the grid: months that are 0 in the deciding row
// and the last row taken out, rows hidden that ask for it, the last row
// (the total) marked and selected, then the chart row charting it.
void FillMonthMatrix(GridModel &grid, const MatrixShape &shape, const QStringList &labels,
                     const std::vector<MatrixRow> &rows);

// The active row (not the header, not the chart row) copied into row 1 and
// charted in the chart row.
void ChartActiveMatrixRow(GridModel &grid);
