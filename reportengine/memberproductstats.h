#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class GridModel;

// 会员消费商品统计: per member the documents, pieces and amount of the
// wholesale and retail headers in the period, then a summary row per member
// level, for the members of no known level, all members, the sales without
// a member and everything, held at the bottom. A click on a row breaks its
// buyers' lines down by major class (GridBG3), a click there by minor class
// (GridBG5). The shop follows this installation's kind, not the toolbar.

struct MemberProductStatsAsk {
    bool allowed = false;  // the report's view right
    bool reads = false;    // a head office, or a branch with its key
    std::int64_t shop = 0; // BR of a branch; 0 every shop
    QString from;          // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const MemberProductStatsAsk &) const = default;
};

// On the GUI thread: the right asked now, the shop from the shop kind and
// key, the dates from the filter.
MemberProductStatsAsk AskMemberProductStats(const ReportContext &context, int shopType, std::int64_t shopId);

// The headers grouped by member; none without the right or for a shop kind
// other than head office and branch.
std::optional<HistoryStatement> MemberProductStatsStatement(const MemberProductStatsAsk &ask);

namespace MemberProductStatsColumn {
constexpr int Number = 1, Key = 2, Code = 3, Name = 4, Documents = 5, Quantity = 6, Amount = 7;
} // namespace MemberProductStatsColumn

// A figure of a summary text: right-aligned in eight characters; a longer
// one whole.
QString SummaryFigure(std::int64_t value);

// The report's prepare: the ask settled now, the grouped rows read whole on
// the worker (KH, DS, SL and SS rounded half to even).
ReportQuery QueryMemberProductStats(const ReportContext &context);

// On the GUI thread: the member rows (column 2 white, its Tag the member's
// cache index) and the summary rows (merged, MarkColourLight, held at the
// bottom). Without a member level the grid stays as it was.
void FillMemberProductStats(const ReportContext &context, const ReportRows &rows);

// Whose lines a row of GridBG1 breaks down.
enum class GoodsBuyers { Member, All, NonMembers, AllMembers, OtherMembers, Level };

struct GoodsRowKind {
    GoodsBuyers buyers = GoodsBuyers::All;
    std::int64_t key = 0; // the member's KH, or the level's K1
    bool operator==(const GoodsRowKind &) const = default;
};

// The kind of a data row of GridBG1, by column 2's back colour and text.
GoodsRowKind GoodsRowKindOf(const GridModel &members, int row);

// The lines (K1, KH, SL, XJ) of wholesale and retail documents in the
// period, newest first, narrowed by KH as the kind reads them.
HistoryStatement MemberGoodsLinesStatement(const GoodsRowKind &kind, const QString &from, const QString &to);

// One line of the last breakdown: the product's cache index, SL and XJ.
struct MemberGoodsLine {
    int product = 0;
    double quantity = 0;
    double net = 0;
};
using MemberGoodsLines = std::vector<MemberGoodsLine>;

// The lines the last click on GridBG1 read, kept in the report's state.
const MemberGoodsLines &HeldMemberGoodsLines(const ReportState &state);

namespace MemberGoodsClassColumn {
constexpr int Key = 1, Name = 2, Quantity = 3, Amount = 4, Share = 5;
} // namespace MemberGoodsClassColumn

// A click on GridBG1: the row's lines read through the report run
// (progress, 取消), kept as the line buffer and broken down by major class
// into GridBG3, sorted by 金额; GridBG5 emptied. The header row empties the
// three grids and the buffer.
void ShowMemberGoodsClasses(const ReportContext &context, int row, int col);

// A click on GridBG3: the buffer's lines of the row's major class broken
// down by minor class into GridBG5, sorted by 金额. Nothing for the header
// or without lines.
void ShowMemberGoodsMinorClasses(const ReportContext &context, int row, int col);
