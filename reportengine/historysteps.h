#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/reportrows.h"

#include <QDate>
#include <QString>
#include <cstdint>

class GridModel;

// What every document history does the same way: its statements with
// their bound values, the stored values as the grids show them, the grids
// emptied to their header rows and finished, the no-data notice's text.

struct HistoryStatement {
    QString sql;
    SqlParams params;
};

inline const QString NoHistoryDataText = QStringLiteral("没 有 查 找 到 数 据");

// A filter date as the statements compare it ("yyyy-mm-dd").
QString HistoryDayText(const QDate &day);
// A key or count bound as a whole number.
SqlValue BoundWhole(std::int64_t value);

// A stored value as its text: a real as a number text (never "100.0"),
// Null as "".
QString StoredValueText(const SqlRow &row, int column);
// A stored number, also one stored as text; Null is 0.
double StoredNumber(const SqlRow &row, int column);
// The first count columns of a row as their texts.
ReportRow StoredRow(const SqlRow &row, int count);
// An amount as FormatNumberText (mode 0) shows NumberText(value), without
// its second and third conversions for the usual figures: a text of two
// decimals or fewer stays, a longer one is rounded on its digits.
QString HistoryAmountText(double value);
// A rate as FormatFixed(value, 2) gives it, the same way.
QString HistoryRateText(double value);

// Before a run's rows: redraw and the read-only switch off, the rows cut
// back to the header rows (the columns stay as laid out).
void ResetHistoryGrid(GridModel &grid, int headerRows);
// After them: read-only, redrawn once, shown.
void FinishHistoryGrid(GridModel &grid);
