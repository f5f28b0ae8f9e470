/*
 * Turns clipboard text into rows of cells in one pass over the characters, then writes such rows
 * into a grid. The parser holds the cell and the row being built, with one flag for whether a
 * quote would open a quoted cell and one for whether the current line has begun. Writing clips the
 * block to the row limit and the grid's width, and the outcome reports what went in and how many
 * columns fell off.
 */
#include "exchange/pastetext.h"

#include "platform/gridmodel.h"

#include <algorithm>

namespace {

// A control character (C0, DEL, C1, the line and paragraph separators)
// as one blank.
QChar cellChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029)
        return QChar(u' ');
    return c;
}

} // namespace

QList<QStringList> ParsePastedBlock(const QString &text) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool atCellStart = true;
    bool rowOpen = false;
    const auto endCell = [&] {
        row << cell;
        cell.clear();
        atCellStart = true;
    };
    while (i < n) {
        const QChar c = text[i];
        if (atCellStart && c == u'"') {
            // A quoted cell: up to the lone closing quote.
            ++i;
            rowOpen = true;
            while (i < n) {
                const QChar q = text[i];
                if (q == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        cell += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (q == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i; // one line break, one blank
                cell += cellChar(q);
                ++i;
            }
            // Text after the closing quote joins the same cell, so "ab"c gives abc, and a further
            // quote there is kept as a character.
            atCellStart = false;
            continue;
        }
        atCellStart = false;
        if (c == u'\t') {
            endCell();
            rowOpen = true;
            ++i;
            continue;
        }
        if (c == u'\n' || (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')) {
            endCell();
            rows << row;
            row.clear();
            rowOpen = false;
            i += c == u'\r' ? 2 : 1;
            continue;
        }
        cell += cellChar(c);
        rowOpen = true;
        ++i;
    }
    // The last line without a line break; an empty last line is ignored.
    if (rowOpen || !cell.isEmpty() || !row.isEmpty()) {
        // A tab leaves the row open, so a last line of "a" and a tab yields two cells, the second
        // empty.
        row << cell;
        rows << row;
    }
    return rows;
}

QString DroppedColumnsHint(int count) {
    return QStringLiteral("||粘贴的数据多出 %1 列，已舍去。").arg(count);
}

PasteOutcome PasteBlock(GridModel &grid, int row, int col, const QList<QStringList> &block, int maxRows) {
    PasteOutcome outcome;
    row = std::max(1, row);
    col = std::max(1, col);
    int height = static_cast<int>(block.size());
    // Row 0 is outside the count, so maxRows is also the last row that may be written: with
    // maxRows 10 and row 8, 10 − 8 + 1 = 3 rows fit. A start past the limit writes nothing.
    height = std::clamp(maxRows - row + 1, 0, height);
    if (row + height > grid.rows())
        grid.setRows(row + height);
    const int room = std::max(0, grid.cols() - col);
    for (int r = 0; r < height; ++r) {
        const QStringList &cells = block[r];
        const int width = static_cast<int>(cells.size());
        // With 5 columns and a start at column 3, room is 2, so a row of 4 cells drops 2. The
        // widest written row decides.
        outcome.droppedCols = std::max(outcome.droppedCols, width - room);
        for (int c = 0; c < std::min(width, room); ++c) {
            grid.setText(row + r, col + c, cells[c]);
            grid.setTag(row + r, col + c, QString());
        }
    }
    outcome.rows = height;
    outcome.endRow = grid.rows() - 1;
    return outcome;
}
