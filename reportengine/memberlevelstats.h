#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportqueryframe.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class GridModel;
struct ReportLayoutContext;

// 会员消费统计: what the shop took from sales and wholesale per month, by
// member level, other members, all members, non-members and in total, as
// a twelve-month matrix. This shop only (every shop at a key of 0).

struct MemberLevelStatsAsk {
    ReportFrameAsk frame;             // the right 607, this shop, the dates
    QStringList months;               // the labels of the filter's range
    std::vector<std::int64_t> levels; // the member levels' keys, in cache order
    bool operator==(const MemberLevelStatsAsk &) const = default;
};

// The member levels' keys (code type 123) in cache order.
std::vector<std::int64_t> MemberLevelKeys();

// On the GUI thread: the right asked now, this shop, the levels.
MemberLevelStatsAsk AskMemberLevelStats(const ReportContext &context, std::int64_t shopId);

// The wholesale and retail headers of the range, by member then ID so
// that the rounding at every addition comes out the same on every run;
// none without the right or without a level.
std::optional<HistoryStatement> MemberLevelStatsStatement(const MemberLevelStatsAsk &ask);

// On the worker: a row per level (its key, then the twelve sums), then the
// other members' and the non-members' rows (an empty first cell); no row
// when no document was read.
ReportRows ReadMemberLevelStats(const MemberLevelStatsAsk &ask, SqliteDatabase &db);

// The grid over the report area, its header laid out for the filter.
void LayOutMemberLevelStats(const ReportContext &context, ReportLayoutContext &area);
ReportQuery QueryMemberLevelStats(const ReportContext &context);
// The levels named from the code cache, the summary rows, the matrix and
// its chart; the header alone without a level; the no-data notice when no
// document fell in the range.
void FillMemberLevelStats(const ReportContext &context, const ReportRows &rows);
