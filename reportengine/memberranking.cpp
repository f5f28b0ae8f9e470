/*
 * Ranks members by what they paid on retail sales and shows each one's part in the takings, both
 * singly and as a running share. The worker sums the documents and hands over a row per member
 * plus a flagged row with the whole takings. The fill orders the members, works out the shares and
 * stores the whole takings in the totals row's tag. A later sort by another column reads that tag
 * and the shown total back from the grid, because the running shares depend on the row order and
 * have to be written again.
 */
#include "reportengine/memberranking.h"

#include "caches/membercache.h"
#include "core/gridsetup.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/keyedsums.h"
#include "reportengine/reportqueryframe.h"

#include <algorithm>
#include <cmath>

namespace {

namespace C = MemberRankingColumn;
namespace F = MemberRankingField;

ReportFrameAsk frameOf(const MemberRankingAsk &ask) {
    ReportFrameAsk frame;
    frame.allowed = ask.allowed;
    frame.shop = ask.shop;
    frame.from = ask.from;
    frame.to = ask.to;
    return frame;
}

std::optional<HistoryStatement> statement(const MemberRankingAsk &ask, const QString &select, const QString &kindTest) {
    if (!ask.allowed || !ask.reads)
        return std::nullopt;
    HistoryStatement s;
    s.sql = select + FrameWhere(frameOf(ask), kindTest, s.params);
    return s;
}

// The caller makes sure that whole is not 0. A part of 25 in 200 gives 12.5 percent, written with
// two decimals.
QString shareText(double part, double whole) { return FormatFixed(part / whole * 100, 2); }

} // namespace

MemberRankingAsk AskMemberRanking(const QStringList &rights, const ReportFilter &filter, int shopType,
                                  std::int64_t shopId) {
    MemberRankingAsk ask;
    // A report that lists no rights is open to everyone; otherwise holding one of them is enough.
    ask.allowed = rights.isEmpty() || HoldsAnyRight(rights);
    // A branch needs a positive key, as a shop of 0 stands for every shop and would widen the
    // ranking.
    ask.reads = shopType == MemberRankingHeadOffice || (shopType == MemberRankingBranch && shopId > 0);
    ask.shop = shopType == MemberRankingBranch ? shopId : 0;
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

std::optional<HistoryStatement> RankingHeadersStatement(const MemberRankingAsk &ask) {
    return statement(ask, QStringLiteral("SELECT CS,KH,SL,YS,SS FROM CGLS "), QStringLiteral("(CS=5 OR CS=7)"));
}

MemberRankingSums SumMemberRanking(const MemberRankingAsk &ask, SqliteDatabase &db) {
    MemberRankingSums sums;
    const std::optional<HistoryStatement> headers = RankingHeadersStatement(ask);
    if (!headers)
        return sums;
    SqlSum takings;
    KeyedSums<MemberPurchases, &MemberPurchases::member> members;
    db.forEachRow(headers->sql, headers->params, [&takings, &members](const SqlRow &r) {
        // Added before the test below, so the whole takings cover both document kinds and sales
        // without a member. Retail of 100 by member 7, retail of 50 without a member and another
        // 200 of wholesale give 350 here, but 100 for member 7.
        AddStoredToSum(takings, r, 4);
        const std::int64_t member = r.integer(1);
        if (r.integer(0) != static_cast<int>(DocumentKind::RetailSale) || member <= 0)
            return;
        MemberPurchases &purchases = members.of(member);
        AddStoredToSum(purchases.quantity, r, 2);
        AddStoredToSum(purchases.due, r, 3);
        AddStoredToSum(purchases.paid, r, 4);
        ++purchases.count;
    });
    sums.wholeTakings = Val(takings.text());
    sums.members = members.take();
    return sums;
}

ReportRows ReadMemberRanking(const MemberRankingAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    // SumMemberRanking would return empty sums in this case, and the summary row below would still
    // be added; leaving here keeps the result truly empty.
    if (!ask.allowed || !ask.reads)
        return rows;
    const MemberRankingSums sums = SumMemberRanking(ask, db);
    for (const MemberPurchases &member : sums.members) {
        ReportRow row;
        row.cells.reserve(F::Cells);
        row.cells << QString::number(member.member) << member.quantity.text() << member.due.text() << member.paid.text()
                  << QString::number(member.count);
        rows.add(std::move(row));
    }
    // The flag on this row, not its position, is how the fill tells the whole takings from a
    // member.
    rows.add({{FullNumberText(sums.wholeTakings)}, true});
    return rows;
}

QString MemberDiscountText(double due, double paid) {
    // Absolute values keep the ratio positive when returns make a sum negative. Due 200 and paid
    // 150 give 0.75; a due of 0 would divide by zero and counts as no discount.
    return due != 0 ? FormatFixed(std::abs(paid) / std::abs(due), 2) : QStringLiteral("1.00");
}

QString MemberAverageText(double paid, double count, const QString &roundingRule) {
    // A count of 0 leaves the cell empty; otherwise 100 paid over 4 documents gives 25 before the
    // rounding rule is applied.
    return count != 0 ? RoundAmount(NumberText(paid / count), roundingRule) : QString();
}

namespace {

// The three shares down the member rows in their order: paid(i) is row i's
// 实收; a total of 0 writes none of the shares that divide by it.
template <typename Paid, typename Write>
void writeShares(int members, double membersTakings, double wholeTakings, Paid paid, Write write) {
    // Accumulates in display order. Payments of 60, 30 and 10 with members' takings of 100 run 60,
    // 90, 100 percent; against whole takings of 200 they run 30, 45, 50.
    double running = 0;
    for (int i = 0; i < members; ++i) {
        const double own = paid(i);
        running += own;
        if (membersTakings != 0) {
            write(i, C::ShareOfMembers, shareText(own, membersTakings));
            write(i, C::RunningShareOfMembers, shareText(running, membersTakings));
        }
        if (wholeTakings != 0)
            write(i, C::RunningShareOfAll, shareText(running, wholeTakings));
    }
}

// M: the totals row's 实收 as shown, rounded half to even.
double membersTakingsOf(const QString &totalsPaid) { return static_cast<double>(ValWhole(totalsPaid)); }

} // namespace

void SortMemberRankingGrid(GridModel &grid, int column) {
    if (grid.rows() <= 1)
        return;
    // The totals row is last and stays out of the shares. Five rows are a header, three members
    // and the totals at index 4, hence totals - 1 members.
    const int totals = grid.rows() - 1;
    int bottom = 2;
    int marked = 0;
    SortGridColumn(grid, column, false, false, BlackColour, BlueColour, bottom, marked);
    // The rows have changed places, so the running shares written for the old order no longer
    // hold.
    writeShares(
        totals - 1, membersTakingsOf(grid.text(totals, C::Paid)), Val(grid.tag(totals, 0)),
        [&grid](int i) { return Val(grid.text(i + 1, C::Paid)); },
        [&grid](int i, int column, const QString &text) { grid.setText(i + 1, column, text); });
}

void SortMemberRanking(const ReportContext &context, int column) {
    if (HasRight(RightMemberRanking) <= 0)
        return;
    SortMemberRankingGrid(context.grids[1], column);
}

ReportQuery QueryMemberRanking(const ReportContext &context) {
    const MemberRankingAsk ask =
        AskMemberRanking(context.definition.viewRights, context.filter, Startup().ThisShopType, Startup().ThisShopId);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadMemberRanking(ask, db); };
}

void FillMemberRanking(const ReportContext &context, const ReportRows &rows) {
    GridModel &grid = context.grids[1];
    ResetHistoryGrid(grid, 1);
    grid.setHeldBottomRows(0);
    QString wholeTakings;
    // The members ranked by 实收 before they reach the grid, as
    // SortMemberRankingGrid would rank them: a grid sort of the texts
    // would take longer than the whole read.
    std::vector<const ReportRow *> ranked;
    // paidOf runs parallel to ranked, in the order read. Parsing the amounts once spares the sort
    // from converting texts at every comparison.
    std::vector<double> paidOf;
    for (const ReportRow &row : rows.rows()) {
        if (row.summary)
            wholeTakings = row.cells.value(0);
        else
            ranked.push_back(&row);
    }
    paidOf.reserve(ranked.size());
    for (const ReportRow *row : ranked)
        paidOf.push_back(Val(row->cells.value(F::Paid)));
    // The sort moves indexes, not rows: payments of 20, 50 and 30 give the order 1, 2, 0.
    std::vector<std::size_t> order(ranked.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so members who paid the same keep the order in which they were read.
    std::stable_sort(order.begin(), order.end(),
                     [&paidOf](std::size_t a, std::size_t b) { return paidOf[a] > paidOf[b]; });

    const MemberCache &members = Members();
    const QString rule = CurrentOptions().roundingText();
    // The totals in double: a single-precision sum would lose the cents.
    double quantity = 0, due = 0, paid = 0, count = 0;
    std::vector<QStringList> texts;
    texts.reserve(order.size() + 1);
    // The members lie scattered in the cache: their slots, entries and
    // texts are fetched ahead of their use, as the history fills do.
    const std::size_t memberCount = order.size();
    std::vector<std::int64_t> keys(memberCount);
    // keys and indexes follow the rank j, while ranked and paidOf follow the read order i;
    // order[j] leads from one to the other.
    for (std::size_t j = 0; j < memberCount; ++j)
        keys[j] = ranked[order[j]]->cells.value(F::Member).toLongLong();
    std::vector<int> indexes(memberCount, 0);
    constexpr std::size_t SlotAhead = 16;
    constexpr std::size_t KeyAhead = 8;
    for (std::size_t j = 0; j < memberCount; ++j) {
        // Beyond the end of the list 0 is passed in place of a key.
        members.prefetchKey(j + SlotAhead < memberCount ? keys[j + SlotAhead] : 0,
                            j + KeyAhead < memberCount ? keys[j + KeyAhead] : 0);
        indexes[j] = Find_ZLKHIndex(keys[j]);
    }
    for (std::size_t j = 0; j < memberCount; ++j) {
        // Looking ahead works here because the previous loop has already resolved every index.
        if (j + KeyAhead < memberCount) {
            const MemberCacheEntry &ahead = members[indexes[j + KeyAhead]];
            ahead.BAHA.prefetch();
            ahead.MICE.prefetch();
        }
        const std::size_t i = order[j];
        const QStringList &cells = ranked[i]->cells;
        const int index = indexes[j];
        const MemberCacheEntry &member = members[index];
        const double rowDue = Val(cells.value(F::Due)), rowCount = Val(cells.value(F::Count));
        quantity += Val(cells.value(F::Quantity));
        due += rowDue;
        paid += paidOf[i];
        count += rowCount;
        // The three empty strings hold the places of the share columns, which can be written only
        // once the totals are known.
        texts.push_back({QString::number(texts.size() + 1), QString::number(member.K1), member.BAHA, member.MICE,
                         cells.value(F::Quantity), cells.value(F::Due), MemberDiscountText(rowDue, paidOf[i]),
                         cells.value(F::Paid), QString(), QString(), QString(), cells.value(F::Count),
                         MemberAverageText(paidOf[i], rowCount, rule)});
    }
    if (!texts.empty()) {
        const int memberRows = static_cast<int>(texts.size());
        // Added up in double over a chain's members, the totals carry noise
        // in their last digits: shown to the cent.
        const auto toTheCent = [](double sum) { return FullNumberText(FixedValue(sum, 2)); };
        // The shares divide by this shown text rounded to a whole number: 1234.56 becomes 1235.
        const QString totalsPaid = toTheCent(paid);
        // The lambda maps a grid column, counted from 1, to its place in the text list, counted
        // from 0. It runs before the totals row is appended, so texts holds just the members.
        writeShares(
            memberRows, membersTakingsOf(totalsPaid), Val(wholeTakings), [&](int i) { return paidOf[order[i]]; },
            [&texts](int i, int column, const QString &text) { texts[i][column - 1] = text; });
        texts.push_back({QString::number(memberRows), QString(), QString(), QString(), toTheCent(quantity),
                         toTheCent(due), MemberDiscountText(due, paid), totalsPaid, QString(), QString(),
                         QString(), FullNumberText(count), MemberAverageText(paid, count, rule)});
        grid.appendRows(std::move(texts));
        const int totals = grid.rows() - 1;
        for (int i = 0; i < memberRows; ++i)
            grid.setTag(1 + i, C::Key, QString::number(indexes[static_cast<std::size_t>(i)]));
        grid.setHeldBottomRows(1);
        // SortMemberRankingGrid takes the whole takings from here; without the tag it could not
        // work out the running share of all sales.
        grid.setTag(totals, 0, wholeTakings);
        grid.merge(totals, C::Number, totals, C::Name);
        grid.setAlignment(totals, C::Number, GridAlign::CenterCenter);
        // Black covers the whole member block first, and the paid column is then painted over in
        // blue; the other way round the blue would be lost.
        grid.setForeColour(1, 1, memberRows, grid.cols() - 1, BlackColour);
        grid.setForeColour(1, C::Paid, memberRows, C::Paid, BlueColour);
        grid.setForeColour(totals, 1, totals, grid.cols() - 1, DarkRedColour);
        grid.setBackColour(totals, 1, totals, grid.cols() - 1, MarkColour);
    }
    // Counts every grid row, the header and the totals row included.
    context.state.dataRows = grid.rows();
    FinishStatisticsGrid(grid);
    NoticeWhenNoData(context, grid);
}
