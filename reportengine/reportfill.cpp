#include "reportengine/reportfill.h"

#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

namespace {

QString shown(const QString &field, const ReportColumn &column) {
    const QString value = column.name ? column.name(field) : field;
    switch (column.kind) {
    case ReportCell::Text: return value;
    case ReportCell::Whole: return NumberText(static_cast<std::int64_t>(RoundHalfEven(Val(value))));
    case ReportCell::Amount: return FormatFixed(value, 2);
    case ReportCell::Number: return NumberText(Val(value));
    }
    return value;
}

void markRow(GridModel &grid, int row) {
    if (grid.cols() > 1)
        grid.setBackColour(row, 1, row, grid.cols() - 1, MarkColour);
}

} // namespace

void FillReportRows(GridModel &grid, const std::vector<ReportRow> &rows, const ReportColumnMap &map) {
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    grid.setRows(grid.fixedRows());
    const int first = grid.rows();
    std::vector<QStringList> texts;
    texts.reserve(rows.size());
    for (const ReportRow &row : rows) {
        if (map.empty()) {
            texts.push_back(row.cells);
            continue;
        }
        QStringList cells(std::max(0, grid.cols() - 1));
        for (std::size_t i = 0; i < map.size() && i < static_cast<std::size_t>(row.cells.size()); ++i) {
            const int col = map[i].column;
            if (col >= 1 && col < grid.cols())
                cells[col - 1] = shown(row.cells[static_cast<qsizetype>(i)], map[i]);
        }
        texts.push_back(std::move(cells));
    }
    grid.appendRows(texts);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].summary)
            markRow(grid, first + static_cast<int>(i));
    grid.setRedraw(redraw);
    grid.refresh();
}

bool IsSummaryRow(const GridModel &grid, int row) {
    return row >= grid.fixedRows() && row < grid.rows() && grid.backColour(row, 1) == MarkColour;
}

void AddTotalsRow(GridModel &grid, int captionColumn, const std::vector<int> &sumColumns, const QString &caption) {
    if (grid.rows() > grid.fixedRows() && IsSummaryRow(grid, grid.rows() - 1))
        grid.removeRows(grid.rows() - 1);
    std::vector<double> sums(sumColumns.size(), 0.0);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        if (IsSummaryRow(grid, r))
            continue;
        for (std::size_t k = 0; k < sumColumns.size(); ++k)
            sums[k] += Val(grid.text(r, sumColumns[k]));
    }
    grid.addItem(QString());
    const int row = grid.rows() - 1;
    grid.setText(row, captionColumn, caption);
    for (std::size_t k = 0; k < sumColumns.size(); ++k)
        grid.setText(row, sumColumns[k], FullNumberText(sums[k]));
    markRow(grid, row);
}
