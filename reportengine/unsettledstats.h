#pragma once

#include "core/vocabulary.h"
#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportqueryframe.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// 未结算统计: the open receivables and payables stamped in the period, one
// row per party and kind (per sundry kind for sundry documents), closed by
// a totals row. The party rows' columns are UnsettledColumn's.

struct UnsettledAsk {
    ReportFrameAsk frame;            // the view right, the shop, the period
    std::vector<DocumentKind> kinds; // the kinds the operator may settle, ascending
    bool operator==(const UnsettledAsk &) const = default;
};

// On the GUI thread: the right, the filter and the kinds the rights admit.
UnsettledAsk AskUnsettled(const ReportContext &context);

// The open documents of the admitted kinds, every value bound; none
// without the right or without a kind.
std::optional<HistoryStatement> UnsettledStatement(const UnsettledAsk &ask);

// What a party row of the query holds, before the names and ages.
namespace UnsettledField {
constexpr int Oldest = 0, Newest = 1, Kind = 2, Key = 3, Receivable = 4, Payable = 5, Balance = 6;
} // namespace UnsettledField

// On the worker: one row per kind and group key (the party; the sundry
// kind for sundry documents), placed where its last document comes in
// the statement's order. Each amount is rounded to a whole number, halves
// to even, before it is added; a document whose state or sundry kind is no
// number counts nowhere.
ReportRows ReadUnsettled(const UnsettledAsk &ask, SqliteDatabase &db);

// The report's prepare: the ask settled now, read on the worker.
ReportQuery QueryUnsettled(const ReportContext &context);

// A day as a party row shows it: a blank, the day and its age in days
// right-aligned in four characters, with at least one blank before it.
QString UnsettledDayText(const QString &day, const QDate &today);

// On the GUI thread: GridBG2 emptied, GridBG1 filled with the rows, the
// names from the caches, the ages from today, the totals row; without rows
// the no-data notice.
void FillUnsettled(const ReportContext &context, const ReportRows &rows);
