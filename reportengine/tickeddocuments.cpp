/*
 * Keeps the documents grid and the lines grid in step with the tick column, using the cell texts
 * themselves as the only state. A click changes a tick first; the totals row is then rewritten
 * from the ticked rows, and the resulting set of document keys decides which lines stay visible.
 * Marking works from the active row, so the clicked row has to become active before the other
 * steps run. The code takes row 0 as the caption and the last row as totals, which must already
 * exist.
 */
#include "reportengine/tickeddocuments.h"

#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

#include <QSet>
#include <algorithm>
#include <cstdint>

namespace {

bool ticked(const GridModel &documents, int row) { return Val(documents.text(row, HistoryDocColumn::Tick)) == 1; }

// The documents between the caption row and the totals row.
int lastDocumentRow(const GridModel &documents) { return documents.rows() - 2; }

// Row 0 and column 0 keep their colours; the guard avoids an inverted range when the grid has
// nothing but its header.
void whitenLines(GridModel &lines) {
    if (lines.rows() > 1 && lines.cols() > 1)
        lines.setBackColour(1, 1, lines.rows() - 1, lines.cols() - 1, WhiteColour);
}

// What the ticked documents add up to; amounts in double, written once.
struct TickedSums {
    std::int64_t quantity = 0;
    double tagAmount = 0;
    double amount = 0;
};

// Column 0 stands for a column left out and row 0 for no ticked document found; both read as 0
// instead of touching the caption.
double columnValue(const GridModel &documents, int row, int col) {
    return col > 0 && row > 0 ? Val(documents.text(row, col)) : 0.0;
}

void writeTotals(GridModel &documents, const TickedTotals &totals, const TickedSums &sums, int first, int last) {
    const int row = documents.rows() - 1;
    const auto write = [&](int col, const QString &text) {
        if (col > 0)
            documents.setText(row, col, text);
    };
    write(totals.firstDocument, FullNumberText(columnValue(documents, first, totals.firstDocument)));
    write(totals.quantity, NumberText(sums.quantity));
    write(totals.lastDocument, FullNumberText(columnValue(documents, last, totals.lastDocument)));
    write(totals.tagAmount, FullNumberText(sums.tagAmount));
    write(totals.discount, TotalsDiscountText(sums.amount, sums.tagAmount));
    write(totals.amount, FullNumberText(sums.amount));
}

// Shows the lines of the ticked documents, numbered 1.. in grid order;
// hides the rest.
void showTickedLines(GridModel &lines, const QSet<QString> &tickedKeys) {
    // Hiding is a row height of 0, so hidden lines keep their texts and can come back later. Shown
    // lines take the caption row's height.
    const int height = lines.rowHeight(0);
    int shown = 0;
    for (int r = 1; r < lines.rows(); ++r) {
        if (tickedKeys.contains(lines.text(r, HistoryLineColumn::Document))) {
            // The number advances on shown lines only: if rows 1, 2 and 5 are shown, they are
            // numbered 1, 2 and 3.
            lines.setText(r, HistoryLineColumn::Number, QString::number(++shown));
            lines.setRowHeight(r, height);
        } else {
            lines.setRowHeight(r, 0);
        }
    }
}

} // namespace

QSet<QString> TickedDocumentKeys(const GridModel &documents) {
    QSet<QString> keys;
    for (int r = 1; r <= lastDocumentRow(documents); ++r)
        if (ticked(documents, r))
            keys.insert(documents.text(r, HistoryDocColumn::Document));
    return keys;
}

QSet<QString> WriteTickedTotals(GridModel &documents, const TickedTotals &totals) {
    const int lastDocument = lastDocumentRow(documents);
    int first = 0;
    for (int r = 1; r <= documents.rows() - 1 && first == 0; ++r)
        if (ticked(documents, r))
            first = r;
    int last = 0;
    for (int r = lastDocument; r >= 1 && last == 0; --r)
        if (ticked(documents, r))
            last = r;
    TickedSums sums;
    for (int r = 1; r <= lastDocument; ++r) {
        if (!ticked(documents, r))
            continue;
        // Each quantity is rounded before it is added, so two documents of 1.5 count as 2 + 2 = 4,
        // not 3.
        sums.quantity += RoundHalfEven(columnValue(documents, r, totals.quantity));
        sums.tagAmount += columnValue(documents, r, totals.tagAmount);
        sums.amount += columnValue(documents, r, totals.amount);
    }
    // On a grid with the caption row alone, the last row is row 0, and writing totals there would
    // overwrite the captions.
    if (lastDocument >= 1)
        writeTotals(documents, totals, sums, first, last);
    return TickedDocumentKeys(documents);
}

void TotalTickedDocs(GridModel &documents, GridModel &lines, const TickedTotals &totals) {
    documents.setRedraw(false);
    // The keys come from the same ticks as the totals, so the visible lines and the figures cover
    // the same documents.
    const QSet<QString> tickedKeys = WriteTickedTotals(documents, totals);
    documents.setRedraw(true);
    documents.refresh();

    lines.setRedraw(false);
    showTickedLines(lines, tickedKeys);
    if (Val(documents.text(documents.activeRow(), HistoryDocColumn::Tick)) == 0)
        whitenLines(lines);
    lines.setRedraw(true);
    lines.refresh();
}

void ShowDocLines(const GridModel &documents, GridModel &lines) {
    const int row = documents.activeRow();
    if (row <= 0 || row >= documents.rows())
        return;
    lines.setRedraw(false);
    whitenLines(lines);
    int first = 0;
    int last = 0;
    if (ticked(documents, row)) {
        const QString key = documents.text(row, HistoryDocColumn::Document);
        // The zero in the condition doubles as "not found yet" and ends the search at the first
        // hit. The backward loop below works the same way; a document with a single line gives
        // first equal to last.
        for (int r = 1; r < lines.rows() && first == 0; ++r)
            if (lines.text(r, HistoryLineColumn::Document) == key)
                first = r;
        for (int r = lines.rows() - 1; r >= 1 && last == 0; --r)
            if (lines.text(r, HistoryLineColumn::Document) == key)
                last = r;
    }
    if (first > 0 && last > 0) {
        lines.setTopRow(first);
        // Lines of other documents between them are marked with them.
        lines.setBackColour(first, 1, last, lines.cols() - 1, MarkColour);
    } else {
        lines.setTopRow(1);
    }
    lines.setRedraw(true);
    lines.refresh();
}

// The row is activated before anything else because TotalTickedDocs and ShowDocLines both look at
// the active row, not at the pointer. A click in column 0 activates column 1 instead.
void TickedDocumentsClick(GridModel &documents, GridModel &lines, const TickedTotals &totals, int row, int col) {
    // As a grid view does on a press: a data row becomes the active one.
    if (row >= documents.fixedRows() && row < documents.rows() && documents.activeRow() != row)
        documents.setActiveCell(row, std::max(col, 1));
    const int lastDocument = lastDocumentRow(documents);
    const bool onDocument = row >= 1 && row <= lastDocument;
    if (onDocument && col == HistoryDocColumn::Tick) {
        // The tick must be turned over before the totals run, since they read it back from the
        // cell.
        documents.setText(row, col, ticked(documents, row) ? QStringLiteral("0") : QStringLiteral("1"));
        TotalTickedDocs(documents, lines, totals);
    } else if (row == 0 && col == HistoryDocColumn::Tick) {
        for (int r = 1; r <= lastDocument; ++r)
            documents.setText(r, HistoryDocColumn::Tick, QStringLiteral("0"));
        TotalTickedDocs(documents, lines, totals);
    }
    if (lines.rows() <= 1 || documents.rows() <= 1)
        return;
    // The tick is read again here, after a possible change. A document just ticked, or one already
    // ticked and clicked in another column, gets its lines marked; one just unticked had the marks
    // cleared while totalling.
    if (onDocument) {
        if (ticked(documents, row))
            ShowDocLines(documents, lines);
    } else if (row == documents.rows() - 1) {
        lines.setTopRow(1);
        whitenLines(lines);
    }
}

ReportClick TickedDocumentsClick(const TickedTotals &totals) {
    // The column set is copied into the handler, which can then outlive the argument.
    return [totals](const ReportContext &context, int row, int col) {
        TickedDocumentsClick(context.grids[1], context.grids[2], totals, row, col);
    };
}
