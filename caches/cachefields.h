#pragma once

#include "core/database.h"
#include "platform/sqlrecordset.h"
#include "platform/sqlvalue.h"

#include <QString>
#include <cstdint>
#include <functional>

// How the caches turn a column into a field, shared by every cache.

// The column's text, cut to the width or padded with blanks on the right.
QString FixedWidthText(const SqlValue &value, int width);

// One step of a cache load, after each row: the login form moves its
// progress bar and lets the window repaint. May be empty.
using CacheLoadStep = std::function<void()>;

// Cells of a prebuilt grid row, joined by one tab.
QString JoinCells(const QStringList &cells);

class SqlRecordset;

// The position of a column in a recordset; a missing column is an error
// (DbError) that reaches the caller.
int RequiredColumn(const SqlRecordset &rs, const QString &name);

// The stamp columns every cached row carries, the same way in every cache:
// ID, BR and OP as whole numbers, DT, TM and VE as fixed-width texts.
template <typename Entry, typename Columns>
void CopyStampFields(Entry &e, const SqlRecordset &rs, const Columns &c) {
    e.ID = FieldWhole(rs.value(c.ID));
    e.BR = FieldWhole(rs.value(c.BR));
    e.DT = FixedWidthText(rs.value(c.DT), 10);
    e.TM = FixedWidthText(rs.value(c.TM), 8);
    e.VE = FixedWidthText(rs.value(c.VE), 3);
    e.OP = FieldWhole(rs.value(c.OP));
}
