/*
 * Reads a cell's text into a key up front, so that comparing two keys parses nothing.
 */
#include "platform/gridsort.h"

#include "platform/gridtypes.h"

GridSortKey GridSortKey::of(const QString &cellText) {
    GridSortKey key;
    const QString trimmed = cellText.trimmed();
    if (trimmed.isEmpty())
        return key;
    if (IsGridNumber(trimmed, &key.number)) {
        key.kind = 1;
        return key;
    }
    key.kind = 2;
    key.text = trimmed;
    return key;
}

// Equal keys give false both ways, so two empty cells, or "1" and "1.0", tie.
bool GridSortKey::operator<(const GridSortKey &other) const {
    if (kind != other.kind)
        return kind < other.kind;
    if (kind == 1)
        return number < other.number;
    if (kind == 2)
        return text < other.text;
    return false;
}
