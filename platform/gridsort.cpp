#include "platform/gridsort.h"

#include <cmath>

GridSortKey GridSortKey::of(const QString &cellText) {
    GridSortKey key;
    const QString trimmed = cellText.trimmed();
    if (trimmed.isEmpty())
        return key;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // "nan" and "inf" read as numbers but are names and codes here; a NaN
    // would also compare with no other number.
    if (ok && std::isfinite(value)) {
        key.kind = 1;
        key.number = value;
        return key;
    }
    key.kind = 2;
    key.text = trimmed;
    return key;
}

bool GridSortKey::operator<(const GridSortKey &other) const {
    if (kind != other.kind)
        return kind < other.kind;
    if (kind == 1)
        return number < other.number;
    if (kind == 2)
        return text < other.text;
    return false;
}
