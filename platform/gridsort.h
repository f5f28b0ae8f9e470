#pragma once

#include <QString>

// How the grid orders the texts of a column when it sorts: empty cells
// first, then texts that read whole as numbers by their value, then the
// other texts by their characters.
struct GridSortKey {
    int kind = 0; // 0 empty, 1 number, 2 text
    double number = 0;
    QString text;

    static GridSortKey of(const QString &cellText);
    bool operator<(const GridSortKey &other) const;
};
