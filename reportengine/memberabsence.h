#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <cstdint>
#include <optional>

// 会员没来消费天数: every member who ever bought retail or wholesale, with
// the day of the last purchase and the days since, the longest absence
// first (GridBG1); a click on a member lists the member's purchases by day
// with the follow-up calls of each day (GridBG2). The shop scope comes
// from this installation's role, not from the toolbar.

struct MemberAbsenceAsk {
    bool allowed = false;  // the report's view right
    int shopType = 0;      // ThisShopType: 1 head office, 2 branch, others no scope
    std::int64_t shop = 0; // ThisShopId, bound for a branch
    bool operator==(const MemberAbsenceAsk &) const = default;
};

// On the GUI thread: the right asked, this installation's role and shop.
MemberAbsenceAsk AskMemberAbsence(const ReportContext &context);

// The last purchase day per member; none without the right or for a role
// other than head office and branch (a franchise shop, an unconfirmed one).
std::optional<HistoryStatement> MemberAbsenceStatement(const MemberAbsenceAsk &ask);

namespace MemberAbsenceColumn {
constexpr int Number = 1, Key = 2, Code = 3, Name = 4, Mobile = 5, LastDay = 6, Days = 7;
} // namespace MemberAbsenceColumn

namespace MemberVisitColumn {
constexpr int Number = 1, Day = 2, Days = 3, Employee = 4, Product = 5, Quantity = 6, TagPrice = 7, Discount = 8,
              Net = 9;
} // namespace MemberVisitColumn

// On the worker: one row per member, its cells the member key and the last
// day. No cache read.
ReportRows ReadMemberAbsence(const MemberAbsenceAsk &ask, SqliteDatabase &db);

// The report's prepare: the ask settled now, read on the worker.
ReportQuery QueryMemberAbsence(const ReportContext &context);

// On the GUI thread: GridBG2 emptied to its header, GridBG1 filled with the
// members' numbers, names and mobile numbers from the member cache (the
// cache index as column 2's Tag) and the days since, sorted by the days;
// without rows the no-data notice.
void FillMemberAbsence(const ReportContext &context, const ReportRows &rows);

// Whole days from the stored day to today; negative for a later day, empty
// for a text that is no day.
QString DaysSinceText(const QString &day);

// A follow-up call as a 日期 cell's comment shows it.
QString FollowUpCallText(const QString &day, const QString &time, const QString &said, const QString &answer);

// A click on GridBG1: the clicked member's purchase lines, newest first and
// grouped by day, with every call recorded against a document of the day
// in the day's 日期 comment and a totals row, read on the shared connection
// into GridBG2. Each line row holds its date in column 2 and its document
// key as that cell's Tag (电话回访 reads them). A header click does nothing.
void ShowMemberVisits(const ReportContext &context, int row, int col);
