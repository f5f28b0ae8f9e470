/*
 * Fills a grid from query rows by a column map, and adds totals rows beneath. FillReportRows
 * resolves the map once against the grid, drops rows too short for it, and appends the texts in
 * chunks; tags, notes, colours and row states follow in a second pass, because they need rows that
 * exist. Summary rows are known only by MarkColour in column 1: markRow sets it, IsSummaryRow
 * reads it, and AddTotalsRow relies on it to leave subtotals out of its sums.
 */
#include "reportengine/reportfill.h"

#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/fillslices.h"

#include <QHash>
#include <algorithm>

namespace {

// Whole rounds halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. MonthDay and
// HourMinute merely cut the text: 2024-03-15 becomes 03-15 and 09:41:07 becomes 09:41, so the
// value must already have that form.
QString shaped(const QString &value, ReportCell kind) {
    switch (kind) {
    case ReportCell::Whole: return NumberText(static_cast<std::int64_t>(RoundHalfEven(Val(value))));
    case ReportCell::Amount: return FormatFixed(value, 2);
    case ReportCell::Number: return NumberText(Val(value));
    case ReportCell::Trimmed: return value.trimmed();
    case ReportCell::MonthDay: return value.right(5);
    case ReportCell::HourMinute: return value.left(5);
    default: return value;
    }
}

void markRow(GridModel &grid, int row) {
    if (grid.cols() > 1)
        grid.setBackColour(row, 1, row, grid.cols() - 1, MarkColour);
}

// The kinds that put nothing into the text: they follow the rows.
bool besideText(ReportCell kind) {
    return kind == ReportCell::Tag || kind == ReportCell::Note || kind == ReportCell::Fore ||
           kind == ReportCell::State;
}

// A map entry as one fill uses it: its column resolved on the grid, its
// names looked up once a key.
struct Entry {
    const ReportColumn *spec = nullptr;
    int column = 0; // 0: outside the grid
    int field = -1; // -1 none (a counter or a composed cell)
    QHash<QString, QString> names;

    // A composed cell gets the whole row and skips the shaping by kind; a named one is looked up
    // first and its name shaped. The blankZero test comes last and so covers all three ways.
    QString text(const QStringList &fields) {
        QString value;
        if (spec->compose) {
            value = spec->compose(fields);
        } else if (spec->name) {
            // The index is in range because FillReportRows has already left out rows with too few
            // fields.
            const QString &key = fields[field];
            auto found = names.constFind(key);
            if (found == names.constEnd())
                found = names.insert(key, spec->name(key));
            value = shaped(*found, spec->kind);
        } else {
            value = shaped(fields[field], spec->kind);
        }
        if (spec->blankZero && Val(value) == 0)
            value.clear();
        return value;
    }
};

std::vector<Entry> entriesOf(const GridModel &grid, const ReportColumnMap &map) {
    std::vector<Entry> entries(map.size());
    for (std::size_t i = 0; i < map.size(); ++i) {
        Entry &e = entries[i];
        e.spec = &map[i];
        // A negative column counts from the right edge: in a grid of 12 columns, -1 is column 11.
        const int col = map[i].column < 0 ? grid.cols() + map[i].column : map[i].column;
        // Column 0 is not filled from the map, so 0 can stand for an entry to be skipped.
        e.column = col >= 1 && col < grid.cols() ? col : 0;
        // An entry without a field of its own takes the field at its position in the map. Counters
        // and composed cells stay at -1 and so demand no field.
        if (map[i].kind != ReportCell::Counter && !map[i].compose)
            e.field = map[i].field >= 0 ? map[i].field : static_cast<int>(i);
    }
    return entries;
}

} // namespace

// The text alternates keys and values: "1,20,2,35" spread over the keys 2, 1, 3 gives "35", "20"
// and an empty value. The first match of a key wins, and a last key without a value gives an empty
// one.
QStringList SpreadKeyedValues(QStringView text, const QStringList &keys) {
    const QList<QStringView> items = text.split(u',');
    QStringList values;
    values.reserve(keys.size());
    for (const QString &key : keys) {
        QString value;
        for (qsizetype i = 0; i < items.size(); i += 2)
            if (items[i] == key) {
                if (i + 1 < items.size())
                    value = items[i + 1].toString();
                break;
            }
        values << value;
    }
    return values;
}

void FillReportRows(GridModel &grid, const std::vector<ReportRow> &rows, const ReportColumnMap &map) {
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    // Earlier rows go first, so the new ones start right below the fixed rows.
    grid.setRows(grid.fixedRows());
    const int first = grid.rows();
    std::vector<Entry> entries = entriesOf(grid, map);
    // The highest field used, plus one, is the least length a row needs; an empty map needs none
    // and keeps every row.
    int fields = 0;
    for (const Entry &e : entries)
        fields = std::max(fields, e.field + 1);
    std::vector<const ReportRow *> kept;
    kept.reserve(rows.size());
    for (const ReportRow &row : rows)
        if (row.cells.size() >= fields)
            kept.push_back(&row);
    grid.reserveRows(first + static_cast<int>(kept.size()));
    // The rows go in by chunks, each a slice's worth at most.
    constexpr std::size_t Chunk = 4096;
    std::vector<QStringList> texts;
    texts.reserve(std::min(kept.size(), Chunk));
    std::size_t counted = 0;
    for (const ReportRow *row : kept) {
        FillSlicePoint();
        // Only kept rows are counted, and the count runs on across chunks, so the numbering has no
        // gaps.
        ++counted;
        if (map.empty()) {
            texts.push_back(row->cells);
        } else {
            // The texts start at grid column 1, hence one cell fewer than the grid has columns and
            // the index shifted by one.
            QStringList cells(std::max(0, grid.cols() - 1));
            for (Entry &e : entries) {
                if (!e.column || besideText(e.spec->kind))
                    continue;
                if (e.spec->kind == ReportCell::Counter) {
                    cells[e.column - 1] = QString::number(counted);
                } else if (e.spec->kind == ReportCell::Split) {
                    const QStringList values = SpreadKeyedValues(row->cells[e.field], e.spec->keys);
                    const int width = static_cast<int>(values.size());
                    for (int copy = 0; copy < e.spec->copies; ++copy)
                        for (int k = 0; k < width; ++k) {
                            // Copies of the block stand side by side: from column 5 with three
                            // keys, the third value of the second copy lands in 5 + 3 + 2 = 10.
                            // Values past the right edge are dropped.
                            const int col = e.column + copy * width + k;
                            if (col < grid.cols())
                                cells[col - 1] =
                                    e.spec->blankZero && Val(values[k]) == 0 ? QString() : values[k];
                        }
                } else {
                    cells[e.column - 1] = e.text(row->cells);
                }
            }
            texts.push_back(std::move(cells));
        }
        if (texts.size() == Chunk) {
            grid.appendRows(std::move(texts));
            // The vector was moved from, so it is cleared to a known empty state before reuse.
            texts.clear();
        }
    }
    grid.appendRows(std::move(texts));
    for (const Entry &e : entries) {
        if (!e.column || !besideText(e.spec->kind))
            continue;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            FillSlicePoint();
            const QString &field = kept[i]->cells[e.field];
            // Kept rows were appended in order, so position i in kept is grid row first + i.
            const int row = first + static_cast<int>(i);
            if (e.spec->kind == ReportCell::Tag) {
                grid.setTag(row, e.column, field);
            } else if (e.spec->kind == ReportCell::Note) {
                if (!field.isEmpty())
                    grid.setNote(row, e.column, field);
            } else if (e.spec->kind == ReportCell::State) {
                if (e.spec->state)
                    grid.setRowState(row, e.spec->state(field));
            } else if (e.spec->colour) {
                const QColor colour = e.spec->colour(field);
                if (colour.isValid())
                    grid.setForeColour(row, e.column, colour);
            }
        }
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        FillSlicePoint();
        if (kept[i]->summary)
            markRow(grid, first + static_cast<int>(i));
    }
    // The caller's redraw setting is put back, so a fill inside a larger update does not switch
    // drawing on early.
    grid.setRedraw(redraw);
    grid.refresh();
}

bool IsSummaryRow(const GridModel &grid, int row) {
    return row >= grid.fixedRows() && row < grid.rows() && grid.backColour(row, 1) == MarkColour;
}

void AddTotalsRow(GridModel &grid, int captionColumn, const std::vector<int> &sumColumns, const QString &caption,
                  const ReportTotalsLook &look) {
    // A summary row at the end is removed first, so calling this again replaces the totals instead
    // of stacking them.
    if (grid.rows() > grid.fixedRows() && IsSummaryRow(grid, grid.rows() - 1))
        grid.removeRows(grid.rows() - 1);
    std::vector<double> sums(sumColumns.size(), 0.0);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        FillSlicePoint();
        // Subtotals already hold the rows above them and would be counted twice.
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
    // A pair that spans a single column, or runs backwards, is ignored.
    for (const auto &[firstCol, lastCol] : look.merges)
        if (lastCol > firstCol)
            grid.merge(row, firstCol, row, lastCol);
    if (look.fore.isValid() && grid.cols() > 1)
        grid.setForeColour(row, 1, row, grid.cols() - 1, look.fore);
    // The colour is also what lets the next call recognise this row as totals.
    markRow(grid, row);
}
