/*
 * Turns stored SQLite values and computed figures into the texts the histories show, and brackets
 * the filling of a grid. A row's cells go through StoredValueText one by one, which keeps a Null
 * apart from a 0. Amounts lose their trailing zeros, while rates are padded to two decimals.
 * ResetHistoryGrid leaves redraw off and the grid writable, so a run has to end with
 * FinishHistoryGrid.
 */
#include "reportengine/historysteps.h"

#include "core/numbers.h"
#include "platform/gridmodel.h"

QString HistoryDayText(const QDate &day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

SqlValue BoundWhole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

QString StoredValueText(const SqlRow &row, int column) {
    switch (row.type(column)) {
    case SqlRow::Type::Null: return {};
    case SqlRow::Type::Integer: return QString::number(row.integer(column));
    case SqlRow::Type::Float: return NumberText(row.real(column));
    case SqlRow::Type::Text: break;
    }
    const QByteArrayView bytes = row.utf8(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

double StoredNumber(const SqlRow &row, int column) {
    return row.type(column) == SqlRow::Type::Text ? Val(StoredValueText(row, column)) : row.real(column);
}

ReportRow StoredRow(const SqlRow &row, int count) {
    ReportRow stored;
    stored.cells.reserve(count + 2);
    for (int c = 0; c < count; ++c)
        stored.cells << StoredValueText(row, c);
    return stored;
}

QString HistoryAmountText(double value) {
    QString text = NumberText(value);
    // An exponent text such as "1.5E+20" has no decimals to count after its point, so it leaves
    // before the checks below.
    if (text.contains(u'e') || text.contains(u'E'))
        return FormatNumberText(text, 0);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0 || text.size() - point - 1 <= 2)
        return text;
    text = FormatFixed(text, 2);
    // Zeros go only as far as the point: 100.001 becomes "100.00", then "100.", then "100", its
    // whole part untouched.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString HistoryRateText(double value) {
    QString text = NumberText(value);
    if (text.contains(u'e') || text.contains(u'E'))
        return FormatFixed(value, 2);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.size() - point - 1 > 2)
        return FormatFixed(text, 2);
    if (point < 0)
        return text + QStringLiteral(".00");
    // One decimal gets one zero, 12.5 giving "12.50"; with two already there nothing is added.
    text.append(QString(2 - (text.size() - point - 1), u'0'));
    return text;
}

void ResetHistoryGrid(GridModel &grid, int headerRows) {
    grid.setRedraw(false);
    grid.setReadOnly(false);
    grid.setRows(headerRows);
}

void FinishHistoryGrid(GridModel &grid) {
    grid.setReadOnly(true);
    grid.setRedraw(true);
    grid.refresh();
    grid.setVisible(true);
}
