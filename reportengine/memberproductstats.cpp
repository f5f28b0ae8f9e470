/*
 * Sums sale documents per member, lists the members above a block of summary rows, and breaks a
 * clicked row's goods down by class in two steps. The first query is read on the worker; its fill
 * writes row states, texts and tags that GoodsRowKindOf later turns back into a group of buyers. A
 * click on the member grid runs a second query and keeps its lines in the report state, from which
 * the major classes are summed. A click on a major class sums those kept lines again without
 * touching the database, so it has nothing to show until the first drill-down has run.
 */
#include "reportengine/memberproductstats.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/optionrows.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/memberlevelstats.h"
#include "reportengine/reportqueryframe.h"
#include "reportengine/reportrun.h"
#include "reportengine/reportsearch.h"

#include <algorithm>
#include <any>

namespace {

namespace C = MemberProductStatsColumn;
namespace K = MemberGoodsClassColumn;

constexpr int HeadOffice = 1;
constexpr int Branch = 2;
constexpr std::int64_t MajorClassCodeType = 121;
constexpr std::int64_t MinorClassCodeType = 122;
constexpr int SummaryFigureWidth = 8;

namespace Field {
// Cell order of a grouped row as QueryMemberProductStats writes it. It differs from the SELECT,
// where the document count comes last.
constexpr int Member = 0, Documents = 1, Quantity = 2, Amount = 3;
} // namespace Field

namespace LineField {
// Follows the column order of MemberGoodsLinesStatement. Cells is both the number of columns read
// and the least a row needs to be used.
constexpr int Product = 0, Member = 1, Quantity = 2, Net = 3, Cells = 4;
} // namespace LineField

// These prefixes are shown in the summary rows and matched again by GoodsRowKindOf to learn what
// was clicked, so their wording is part of the logic, not just a caption.
const QString AllPrefix = QStringLiteral("【全部】");
const QString NonMembersPrefix = QStringLiteral("【非 会 员】");
const QString AllMembersPrefix = QStringLiteral("【全部会员】");
const QString OtherPrefix = QStringLiteral("（其它）");
const QString LevelPrefix = QStringLiteral("（");
const QString UnclassifiedName = QStringLiteral("（未分类）");

struct Level {
    std::int64_t key = 0;
    QString name;
};

// The member levels in the code cache's order.
std::vector<Level> memberLevels() {
    std::vector<Level> levels;
    for (const std::int64_t key : MemberLevelKeys())
        levels.push_back({key, Get_ZLK1Name(MemberClassCodeType, key)});
    return levels;
}

struct Sums {
    std::int64_t documents = 0, quantity = 0, amount = 0;
    void add(const Sums &s) {
        documents += s.documents;
        quantity += s.quantity;
        amount += s.amount;
    }
};

QString summaryText(const QString &label, const Sums &s) {
    return label + QStringLiteral("单数: ") + SummaryFigure(s.documents) + QStringLiteral("  数量: ") +
           SummaryFigure(s.quantity) + QStringLiteral("  金额: ") + SummaryFigure(s.amount);
}

// Yields 0 for a member that is not in the cache; the callers then treat the level like any other
// key they look up.
std::int64_t levelOf(std::int64_t member) {
    const int index = Find_ZLKHIndex(member);
    return index > 0 ? Members()[index].FELE : 0;
}

bool knownLevel(std::int64_t level) { return Find_ZLK1Index(MemberClassCodeType, level) >= 1; }

void emptyToHeader(GridModel &grid) {
    grid.setRedraw(false);
    grid.setRows(1);
    grid.setRedraw(true);
    grid.refresh();
}

// The lines of a breakdown summed by class, "（未分类）" first; shares of
// the positive amounts in double; an empty "（未分类）" row dropped.
template <typename Keep, typename ClassKey>
void breakDown(GridModel &grid, const MemberGoodsLines &lines, std::int64_t codeType, Keep keep, ClassKey classKey) {
    // touched records that at least one line reached the class, which tells a sum that came out as
    // zero from a class without lines.
    struct ClassSum {
        QString key;
        QString name;
        double quantity = 0;
        double amount = 0;
        bool touched = false;
    };
    // The unclassified entry holds the front position throughout; the search below starts one past
    // it, so its empty key never takes part in a comparison.
    std::vector<ClassSum> classes{{QString(), UnclassifiedName}};
    const ProductCache &products = Products();
    const CodeCache &codes = Codes();
    for (const MemberGoodsLine &line : lines) {
        // A line whose product is not in the cache is left out altogether, whereas a cached
        // product with an unknown class is counted as unclassified.
        if (line.product <= 0)
            continue;
        const ProductCacheEntry &product = products[line.product];
        if (!keep(product))
            continue;
        // This pointer is set again after a push_back, because growing the vector may move its
        // elements and leave an earlier pointer dangling.
        ClassSum *to = &classes.front();
        if (const int c = Find_ZLK1Index(codeType, classKey(product)); c >= 1) {
            const QString key = QString::number(codes[c].K1);
            auto found = std::find_if(classes.begin() + 1, classes.end(),
                                      [&key](const ClassSum &s) { return s.key == key; });
            if (found == classes.end()) {
                classes.push_back({key, codes[c].S1});
                found = classes.end() - 1;
            }
            to = &*found;
        }
        to->quantity += line.quantity;
        to->amount += line.quantity * line.net;
        to->touched = true;
    }
    // Negative sums stay out of the divisor. Amounts of 300, 100 and -50 give a total of 400, so
    // the shares are 75 and 25 percent, and the class at -50 shows its amount with a blank share.
    double total = 0;
    for (const ClassSum &s : classes)
        if (s.amount > 0)
            total += s.amount;
    std::vector<QStringList> texts;
    for (const ClassSum &s : classes) {
        QString quantity = s.touched ? NumberText(s.quantity) : QString();
        // Money to the cent: a chain's lines added in double leave noise
        // in the last digits.
        QString amount = s.touched ? NumberText(FixedValue(s.amount, 2)) : QString();
        QString share;
        // Without a positive total there is nothing to divide by: the shares stay empty and zero
        // figures are left as written instead of being blanked.
        if (total > 0) {
            share = FormatFixed(s.amount / total * 100, 2);
            if (Val(quantity) == 0)
                quantity.clear();
            if (Val(amount) == 0)
                amount.clear();
            if (!(Val(share) > 0))
                share.clear();
            else if (Val(share) > 100)
                share = QStringLiteral("100");
        }
        texts.push_back({s.key, s.name, quantity, amount, share});
    }
    // Grid columns count from 1 and the text list from 0, hence the subtraction. The row goes when
    // both figures read as zero, whether or not lines reached it.
    if (Val(texts.front()[K::Quantity - 1]) == 0 && Val(texts.front()[K::Amount - 1]) == 0)
        texts.erase(texts.begin());
    grid.setRedraw(false);
    grid.setRows(1);
    grid.appendRows(std::move(texts));
    grid.setRedraw(true);
    grid.refresh();
}

// 金额 largest first; the class grids have no totals row.
void sortByAmount(GridModel &grid) {
    int bottom = 1;
    int marked = 0;
    SortGridColumn(grid, K::Amount, false, true, BlackColour, BlackColour, bottom, marked);
}

// The drill-down's fill: the lines the kind keeps into the buffer, the
// major classes into GridBG3, GridBG5 emptied.
void fillMemberGoodsClasses(const ReportContext &context, const ReportRows &rows, const GoodsRowKind &kind) {
    MemberGoodsLines lines;
    lines.reserve(rows.rows().size());
    for (const ReportRow &row : rows.rows()) {
        // The cells are indexed directly below, so a shorter row has to be passed over first.
        if (row.cells.size() < LineField::Cells)
            continue;
        // The statement narrows these two kinds no further than KH>0, because a member's level
        // comes from the member cache and not from the lines. For a click on level 3, a member of
        // level 5 is dropped here; for the other members, anyone whose level is known is dropped.
        if (kind.buyers == GoodsBuyers::OtherMembers || kind.buyers == GoodsBuyers::Level) {
            const std::int64_t level = levelOf(ValWhole(row.cells[LineField::Member]));
            const bool known = knownLevel(level);
            if (kind.buyers == GoodsBuyers::OtherMembers ? known : (!known || level != kind.key))
                continue;
        }
        // The product key is exchanged for its cache index once, so both breakdowns can index the
        // product cache directly.
        lines.push_back({Find_ZLCPIndex(ValWhole(row.cells[LineField::Product])), Val(row.cells[LineField::Quantity]),
                         Val(row.cells[LineField::Net])});
    }
    // Replaces the lines of the previous click. The stored type must stay exactly
    // MemberGoodsLines, since HeldMemberGoodsLines asks std::any for that type. The local vector
    // is moved from, so the breakdown reads the lines back from the state.
    context.state.own = std::move(lines);
    breakDown(
        context.grids[3], HeldMemberGoodsLines(context.state), MajorClassCodeType,
        [](const ProductCacheEntry &) { return true; }, [](const ProductCacheEntry &p) { return p.DLFL; });
    // The minor classes on show belong to an earlier selection and would not match the new lines.
    emptyToHeader(context.grids[5]);
}

} // namespace

MemberProductStatsAsk AskMemberProductStats(const ReportContext &context, int shopType, std::int64_t shopId) {
    const ReportFrameAsk frame = AskReportFrame(context);
    MemberProductStatsAsk ask;
    ask.allowed = frame.allowed;
    // A branch without a positive key must not read: its shop would be 0, which stands for every
    // shop. A branch with key 4 reads shop 4, a head office reads with shop 0, and another shop
    // kind reads nothing.
    ask.reads = shopType == HeadOffice || (shopType == Branch && shopId > 0);
    ask.shop = shopType == Branch ? shopId : 0;
    ask.from = frame.from;
    ask.to = frame.to;
    return ask;
}

std::optional<HistoryStatement> MemberProductStatsStatement(const MemberProductStatsAsk &ask) {
    if (!ask.allowed || !ask.reads)
        return std::nullopt;
    ReportFrameAsk frame;
    frame.allowed = true;
    frame.shop = ask.shop;
    frame.from = ask.from;
    frame.to = ask.to;
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT KH,SUM(SL) AS SL,SUM(SS) AS SS,COUNT(*) AS DS FROM CGLS ") +
            FrameWhere(frame, QStringLiteral("(CS=5 OR CS=7)"), s.params) + QStringLiteral("GROUP BY KH");
    return s;
}

QString SummaryFigure(std::int64_t value) { return QString::number(value).rightJustified(SummaryFigureWidth, u' '); }

ReportQuery QueryMemberProductStats(const ReportContext &context) {
    std::optional<HistoryStatement> statement =
        MemberProductStatsStatement(AskMemberProductStats(context, Startup().ThisShopType, Startup().ThisShopId));
    // Without a member level nothing is read and the grid keeps its rows.
    if (memberLevels().empty())
        statement.reset();
    return [statement](const ReportContext &, SqliteDatabase &db) {
        ReportRows rows;
        if (!statement)
            return rows;
        db.forEachRow(statement->sql, statement->params, [&rows](const SqlRow &r) {
            // Rounding happens before the figures become text, so the whole-number sums in the
            // fill add up to exactly what the member rows show.
            const auto whole = [&r](int column) { return QString::number(RoundHalfEven(StoredNumber(r, column))); };
            ReportRow row;
            row.cells << whole(0) << whole(3) << whole(1) << whole(2);
            rows.add(std::move(row));
        });
        return rows;
    };
}

void FillMemberProductStats(const ReportContext &context, const ReportRows &rows) {
    GridModel &grid = context.grids[1];
    const std::vector<Level> levels = memberLevels();
    if (levels.empty()) {
        NoticeWhenNoData(context, grid);
        return;
    }
    ResetHistoryGrid(grid, 1);
    grid.setHeldBottomRows(0);
    // levelSums[i] belongs to levels[i]; members whose level is not in the list are gathered in
    // other.
    std::vector<Sums> levelSums(levels.size());
    Sums other, nonMembers;
    std::vector<QStringList> texts;
    std::vector<int> indexes;
    const MemberCache &members = Members();
    int position = 0;
    for (const ReportRow &row : rows.rows()) {
        // Advances for every row read, including the non-members and members absent from the
        // cache. With keys 0, 7 and 9 read in that order, member 7 is numbered 2.
        ++position;
        const std::int64_t key = ValWhole(row.cells.value(Field::Member));
        const Sums sums{ValWhole(row.cells.value(Field::Documents)), ValWhole(row.cells.value(Field::Quantity)),
                        ValWhole(row.cells.value(Field::Amount))};
        if (key == 0) {
            nonMembers.add(sums);
            continue;
        }
        const int index = Find_ZLKHIndex(key);
        const std::int64_t level = index > 0 ? members[index].FELE : 0;
        const auto found =
            std::find_if(levels.begin(), levels.end(), [level](const Level &l) { return l.key == level; });
        (found != levels.end() ? levelSums[static_cast<std::size_t>(found - levels.begin())] : other).add(sums);
        // A member missing from the cache has already been added to the other members, so the
        // totals stay complete although no row is shown for it.
        if (index <= 0)
            continue;
        const MemberCacheEntry &member = members[index];
        texts.push_back({QString::number(position), QString::number(key), member.BAHA, member.MICE,
                         row.cells.value(Field::Documents), row.cells.value(Field::Quantity),
                         row.cells.value(Field::Amount)});
        // Pushed together with the text row, so that indexes[i] matches member row i when the tags
        // are set.
        indexes.push_back(index);
    }
    if (!rows.rows().empty()) {
        const int memberRows = static_cast<int>(texts.size());
        // Accumulates down the block, so the order of these steps matters. Levels with 5 and 3
        // documents and others with 1 give 9 for all members; 4 of non-members then make 13 for
        // everything.
        Sums running;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            running.add(levelSums[i]);
            texts.push_back(
                {QString(), summaryText(LevelPrefix + levels[i].name + QStringLiteral("）  "), levelSums[i])});
        }
        running.add(other);
        texts.push_back({QString(), summaryText(OtherPrefix + QStringLiteral("  "), other)});
        texts.push_back({QString(), summaryText(AllMembersPrefix + QStringLiteral("    "), running)});
        running.add(nonMembers);
        texts.push_back({QString(), summaryText(NonMembersPrefix + QStringLiteral("    "), nonMembers)});
        texts.push_back({QString(), summaryText(AllPrefix + QStringLiteral("        "), running)});
        // Summary rows start with just two cells and are padded to the full width of seven before
        // they are appended.
        for (QStringList &t : texts)
            while (t.size() < C::Amount)
                t << QString();
        grid.appendRows(std::move(texts));
        // Row 0 is the header, so member i sits in grid row 1 + i.
        for (int i = 0; i < memberRows; ++i) {
            grid.setTag(1 + i, C::Key, QString::number(indexes[static_cast<std::size_t>(i)]));
            grid.setBackColour(1 + i, C::Key, WhiteColour);
        }
        const int firstSummary = 1 + memberRows;
        const int last = grid.cols() - 1;
        // The row's text holds only the level's name, so the key a click needs is kept in the tag.
        // In member rows the tag of the same column holds a cache index instead.
        for (std::size_t i = 0; i < levels.size(); ++i)
            grid.setTag(firstSummary + static_cast<int>(i), C::Key, QString::number(levels[i].key));
        for (int r = firstSummary; r < grid.rows(); ++r) {
            // The row state is what GoodsRowKindOf checks first to tell a summary row from a
            // member row; the text would not do, since a member row has its key there.
            grid.setRowState(r, SummaryRowState);
            grid.merge(r, C::Key, r, last);
            grid.setAlignment(r, C::Key, GridAlign::LeftCenter);
        }
        grid.setBackColour(firstSummary, C::Key, grid.rows() - 1, last, MarkColourLight);
        grid.setHeldBottomRows(grid.rows() - firstSummary);
    }
    // The summary rows are left out of the count. With a header, 10 members and 6 summary rows the
    // grid has 17 rows and this is 11.
    context.state.dataRows = grid.rows() - grid.heldBottomRows();
    FinishStatisticsGrid(grid);
    NoticeWhenNoData(context, grid);
}

GoodsRowKind GoodsRowKindOf(const GridModel &members, int row) {
    const QString text = members.text(row, C::Key);
    if (members.rowState(row) != SummaryRowState)
        return {GoodsBuyers::Member, ValWhole(text)};
    if (text.startsWith(AllPrefix))
        return {GoodsBuyers::All};
    if (text.startsWith(NonMembersPrefix))
        return {GoodsBuyers::NonMembers};
    if (text.startsWith(AllMembersPrefix))
        return {GoodsBuyers::AllMembers};
    // Must come before the level test, because this prefix begins with the same bracket that alone
    // marks a level row.
    if (text.startsWith(OtherPrefix))
        return {GoodsBuyers::OtherMembers};
    if (text.startsWith(LevelPrefix))
        return {GoodsBuyers::Level, ValWhole(members.tag(row, C::Key))};
    return {GoodsBuyers::All};
}

// Builds the filter from the kind of buyers. The parameters are pushed in the order of their
// question marks: the member's key first when there is one, then the two dates.
HistoryStatement MemberGoodsLinesStatement(const GoodsRowKind &kind, const QString &from, const QString &to) {
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT K1,KH,SL,XJ FROM KCLS WHERE (CS=5 OR CS=7) ");
    switch (kind.buyers) {
    case GoodsBuyers::Member:
        s.sql += QStringLiteral("AND KH=? ");
        s.params.push_back(BoundWhole(kind.key));
        break;
    case GoodsBuyers::NonMembers: s.sql += QStringLiteral("AND KH=0 "); break;
    case GoodsBuyers::AllMembers:
    case GoodsBuyers::OtherMembers:
    // Three kinds share one condition; fillMemberGoodsClasses separates levels and other members
    // afterwards.
    case GoodsBuyers::Level: s.sql += QStringLiteral("AND KH>0 "); break;
    case GoodsBuyers::All: break;
    }
    s.sql += QStringLiteral("AND DT>=? AND DT<=? ORDER BY DT DESC");
    s.params.push_back(from);
    s.params.push_back(to);
    return s;
}

const MemberGoodsLines &HeldMemberGoodsLines(const ReportState &state) {
    // Static so that the returned reference stays valid when nothing is held. The pointer form of
    // any_cast gives null for an empty or differently typed value instead of throwing.
    static const MemberGoodsLines none;
    const MemberGoodsLines *held = std::any_cast<MemberGoodsLines>(&state.own);
    return held ? *held : none;
}

void ShowMemberGoodsClasses(const ReportContext &context, int row, int) {
    const GridModel &members = context.grids[1];
    if (row < 0 || row >= members.rows())
        return;
    // The header row stands for no selection, so the kept lines go together with what was derived
    // from them.
    if (row == 0) {
        context.state.own.reset();
        for (const int n : {2, 3, 5})
            emptyToHeader(context.grids[n]);
        return;
    }
    const GoodsRowKind kind = GoodsRowKindOf(members, row);
    // The drill-down is a report of its own on the same grids, so that a
    // chain's lines read with the run's progress and 取消.
    ReportDefinition drill = context.definition;
    drill.query = {};
    drill.prepare = [kind](const ReportContext &c) -> ReportQuery {
        // The right and the dates are asked anew for each drill-down. Without the right no
        // statement is built and the query returns no rows.
        const ReportFrameAsk ask = AskReportFrame(c);
        std::optional<HistoryStatement> statement;
        if (ask.allowed)
            statement = MemberGoodsLinesStatement(kind, ask.from, ask.to);
        return [statement](const ReportContext &, SqliteDatabase &db) {
            ReportRows rows;
            if (statement)
                db.forEachRow(statement->sql, statement->params,
                              [&rows](const SqlRow &r) { rows.add(StoredRow(r, LineField::Cells)); });
            return rows;
        };
    };
    drill.fill = [kind](const ReportContext &c, const ReportRows &rows) { fillMemberGoodsClasses(c, rows, kind); };
    // Made from the calling report's filter, grids, state and notices, so the fill leaves its
    // lines where ShowMemberGoodsMinorClasses looks for them.
    const ReportContext drillContext{drill, context.filter, context.grids, context.state, context.notices};
    // Sorted only after a completed fill; any other outcome leaves the order of the major classes
    // alone.
    if (RunReportQuery(drillContext, false) == ReportRunOutcome::Filled)
        sortByAmount(context.grids[3]);
}

void ShowMemberGoodsMinorClasses(const ReportContext &context, int row, int) {
    const GridModel &major = context.grids[3];
    const MemberGoodsLines &lines = HeldMemberGoodsLines(context.state);
    if (lines.empty() || row < 1 || row >= major.rows())
        return;
    const std::int64_t majorKey = ValWhole(major.text(row, K::Key));
    // Only lines of the chosen major class are summed, so the shares are relative to that class:
    // minor classes of 300 and 100 show 75 and 25 percent, whatever the other major classes sold.
    breakDown(
        context.grids[5], lines, MinorClassCodeType,
        [majorKey](const ProductCacheEntry &p) { return p.DLFL == majorKey; },
        [](const ProductCacheEntry &p) { return p.XLFL; });
    sortByAmount(context.grids[5]);
}
