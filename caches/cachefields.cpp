/*
 * Small field helpers for the caches: fixed-width text, tab-joined cells and a column lookup that
 * throws instead of returning a negative index.
 */
#include "caches/cachefields.h"

#include "core/database.h"

#include <QStringList>

QString FixedWidthText(const SqlValue &value, int width) {
    QString text = FieldText(value);
    // leftJustified only pads here and would leave a longer text whole.
    if (text.size() > width)
        text.truncate(width);
    return text.leftJustified(width, u' ');
}

QString JoinCells(const QStringList &cells) { return cells.join(u'\t'); }

int RequiredColumn(const SqlRecordset &rs, const QString &name) {
    const int index = rs.fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("no column %1 in %2").arg(name, rs.tableName()));
    return index;
}
