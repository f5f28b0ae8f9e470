#pragma once

#include "caches/cacherow.h"
#include "core/database.h"
#include "platform/sqlrecordset.h"
#include "platform/sqlvalue.h"

#include <QString>
#include <cstdint>
#include <functional>

// How the caches turn a column into a field, shared by every cache.

// The column's text, cut to the width or padded with blanks on the right.
QString FixedWidthText(const SqlValue &value, int width);

// One step of a cache load, after each row: the login form counts it and
// moves its progress bar at every whole percent. May be empty.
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
void CopyStampFields(Entry &e, const CacheRow &row, const Columns &c) {
    e.ID = row.whole(c.ID);
    e.BR = row.whole(c.BR);
    e.DT = row.fixed<10>(c.DT);
    e.TM = row.fixed<8>(c.TM);
    e.VE = row.fixed<3>(c.VE);
    e.OP = row.whole(c.OP);
}

// The stamp texts as every cached row keeps them.
using StampDate = FixedText<10>;
using StampTime = FixedText<8>;
using StampVersion = FixedText<3>;
