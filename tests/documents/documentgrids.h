#pragma once

#include "core/linegridcolumns.h"
#include "platform/gridmodel.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

// A document's lines without a screen: the kind's columns and rows given
// as (column, text) cells; column 6 holds a name unless the row says "".
using RowCells = std::vector<std::pair<int, QString>>;

inline void FillLines(GridModel &lines, DocumentKind kind, std::initializer_list<RowCells> rows) {
    lines.setCols(LineColumnsOf(kind).columnCount);
    lines.setRows(1);
    for (const RowCells &cells : rows) {
        const int r = lines.rows();
        lines.setRows(r + 1);
        lines.setText(r, LineGrid::StyleName, QStringLiteral("款"));
        for (const auto &[col, text] : cells)
            lines.setText(r, col, text);
    }
}

// A totals grid of the kind's width, every cell of row 0 reading "keep".
inline void KeepTotals(GridModel &totals, DocumentKind kind) {
    totals.setCols(LineColumnsOf(kind).columnCount);
    totals.setRows(1);
    for (int c = 1; c < totals.cols(); ++c)
        totals.setText(0, c, QStringLiteral("keep"));
}

// Row 0 of the totals from column 1 on.
inline QStringList TotalsRow(const GridModel &totals) {
    QStringList out;
    for (int c = 1; c < totals.cols(); ++c)
        out << totals.text(0, c);
    return out;
}
