#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/productranking.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class GridModel;

// 会员消费排行: every member who bought at the till in the period with the
// quantity, the amounts, the number of purchases and the shares of the
// takings, ranked by 实收 under a totals row. The shop follows this
// installation's kind, not the toolbar: a head office reads every shop, a
// branch its own; any other kind reads nothing. The worker reads the
// retail headers row by row and adds them up per member in memory.

// The shop kinds of ThisShopType that see the ranking.
constexpr int MemberRankingHeadOffice = 1;
constexpr int MemberRankingBranch = 2;

struct MemberRankingAsk {
    bool allowed = false;  // right 605
    bool reads = false;    // a head office, or a branch with its key
    std::int64_t shop = 0; // BR of a branch; 0 every shop
    QString from;          // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const MemberRankingAsk &) const = default;
};

// On the GUI thread: the right asked now, the shop from the shop kind and
// key, the dates from the filter.
MemberRankingAsk AskMemberRanking(const QStringList &rights, const ReportFilter &filter, int shopType,
                                  std::int64_t shopId);

// The wholesale and retail headers (CS 5 and 7), one row each (CS, KH, SL,
// YS, SS): all their SS make the whole takings, the retail ones with a
// member (CS 7, KH > 0) the members' sums, so one pass reads both. None
// when the ask reads nothing.
std::optional<HistoryStatement> RankingHeadersStatement(const MemberRankingAsk &ask);

// One member's headers as the GROUP BY KH would sum them.
struct MemberPurchases {
    std::int64_t member = 0; // KH
    SqlSum quantity;         // SUM(SL)
    SqlSum due;              // SUM(YS)
    SqlSum paid;             // SUM(SS)
    std::int64_t count = 0;  // COUNT(*)
};

struct MemberRankingSums {
    double wholeTakings = 0;              // W
    std::vector<MemberPurchases> members; // in the order they were first met
};

// On the worker: the headers read once; nothing without the right or a shop.
MemberRankingSums SumMemberRanking(const MemberRankingAsk &ask, SqliteDatabase &db);

namespace MemberRankingField {
constexpr int Member = 0, Quantity = 1, Due = 2, Paid = 3, Count = 4, Cells = 5;
} // namespace MemberRankingField

// On the worker: a row per member (KH, SL, YS, SS, NUM as the statement
// would return them), then a summary row holding W; no row when nothing
// was read.
ReportRows ReadMemberRanking(const MemberRankingAsk &ask, SqliteDatabase &db);

namespace MemberRankingColumn {
constexpr int Rank = 1, Key = 2, Number = 3, Name = 4, Quantity = 5, Due = 6, Discount = 7, Paid = 8,
              ShareOfMembers = 9, RunningShareOfMembers = 10, RunningShareOfAll = 11, Count = 12, AveragePaid = 13;
} // namespace MemberRankingColumn

// 折扣: abs(实收) ÷ abs(应收) to two decimals; "1.00" when 应收 is 0.
QString MemberDiscountText(double due, double paid);
// 平均金额/次: 实收 ÷ 消费次数 rounded by the rule (no valid rule:
// 四舍五入); empty when there is no purchase.
QString MemberAverageText(double paid, double count, const QString &roundingRule);

// Sorts the member rows of a filled ranking by the column (5 数量 or 8
// 实收), largest first, numbers and colours them, and writes the three
// shares down the new order from the totals row's 实收 rounded half to
// even (M) and W in its column-0 tag. A total of 0 leaves its shares as
// they were. A grid with only its header is left alone.
void SortMemberRankingGrid(GridModel &grid, int column);

// The sort buttons 按数量 and 按金额: the same on GridBG1, with right 605.
void SortMemberRanking(const ReportContext &context, int column);

// The report's prepare: the ask settled now, read on the worker.
ReportQuery QueryMemberRanking(const ReportContext &context);

// On the GUI thread: GridBG1 emptied to its header, a row per member named
// from the member cache, the totals row held last, ranked by 实收; else the
// no-data notice.
void FillMemberRanking(const ReportContext &context, const ReportRows &rows);
