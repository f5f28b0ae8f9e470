/*
 * Reads settlement documents and fills them into a report's two grids, for both the open items and
 * the settled history. AskSettlements turns rights, shop and period into a plain request,
 * SettlementsStatement turns that into bound SQL, ReadSettlements runs it on the worker, and
 * FillSettlements writes the rows and their totals. The field order of the SELECT, the
 * SettlementField constants and the column map must agree.
 */
#include "reportengine/settlementqueries.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/moneydirection.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/documenthistoryfill.h"
#include "reportengine/reportfill.h"
#include "reportengine/settlementcolumns.h"
#include "reportengine/settlementlists.h"

#include <array>

namespace {

namespace F = SettlementField;
using C = ReportCell;

constexpr std::int64_t SundryKindCodeType = 113;

// The rights are held by reference, so an entry must name a QString that outlives the static
// table, never a temporary.
struct KindRight {
    std::int64_t kind;
    const QString &openItems;
    const QString &history;
};

// Which right admits which kind on each list.
const std::array<KindRight, 3> &kindRights() {
    static const std::array<KindRight, 3> rights{{
        {5, RightSettleWholesale, RightSettlementHistoryWholesale},
        {6, RightSettlePurchase, RightSettlementHistoryPurchase},
        {8, RightSettleSundry, RightSettlementHistorySundry},
    }};
    return rights;
}

bool holds(const QString &right) { return HasRight(right) > 0; }

// Drops the sign as text rather than through a number, so the stored digits stay exactly as they
// are: -12.50 shows as 12.50. Direction is told by colour and row state instead.
QString absoluteText(const QString &stored) { return stored.startsWith(u'-') ? stored.mid(1) : stored; }

// Kind 5 with direction 1 reads 批发 收款. An unknown kind or direction falls back to the stored kind,
// so the cell still shows what the document holds.
QString kindText(const QStringList &fields) {
    const QString &kind = fields[F::Kind];
    const std::int64_t direction = ValWhole(fields[F::Direction]);
    if (direction != 1 && direction != 2)
        return kind;
    QString text;
    switch (ValWhole(kind)) {
    case 5: text = QStringLiteral("批发"); break;
    case 6: text = QStringLiteral("采购"); break;
    case 8: text = QStringLiteral("日常"); break;
    default: return kind;
    }
    return text + (direction == 1 ? QStringLiteral(" 收款") : QStringLiteral(" 付款"));
}

QString partyAndKind(const QStringList &fields) {
    return Get_ZLKHField(ValWhole(fields[F::Party]), QStringLiteral("NAME")) +
           Get_ZLK1Name(SundryKindCodeType, ValWhole(fields[F::Sort]));
}

// AddSettlementTotals reads this state back through MoneyDirectionOf to decide which of its two
// sums a row joins.
std::uint32_t directionState(const QString &direction) {
    return static_cast<std::uint32_t>(MoneyDirectionOf(ValWhole(direction)));
}

// Any other direction gives an invalid QColor, which names no colour.
QColor directionColour(const QString &direction) {
    switch (ValWhole(direction)) {
    case 1: return BlueColour;
    case 2: return MagentaColour;
    default: return {};
    }
}

// The list's columns: the history's carry 显示, ID and KD ahead of 日期, so
// its columns from there lie three to the right of the open items'.
ReportColumnMap columns(SettlementList list) {
    const bool history = list == SettlementList::History;
    // Due is column 6 among the open items and 6 + 3 = 9 in the history, matching
    // SettlementHistoryColumn::Due. The shift holds only while both column lists keep the same
    // order from the date on.
    const int shift = history ? 3 : 0;
    ReportColumnMap map{{.column = OpenItemColumn::Number, .kind = C::Counter}};
    const auto add = [&map](ReportColumn column) { map.push_back(std::move(column)); };
    if (history) {
        add({.column = SettlementHistoryColumn::Shown, .compose = [](const QStringList &) {
                 return QStringLiteral("1");
             }});
        add({.column = SettlementHistoryColumn::Id, .field = F::Id});
        add({.column = SettlementHistoryColumn::Document, .field = F::Document});
    }
    const auto amount = [](int field) {
        return [field](const QStringList &fields) { return absoluteText(fields[field]); };
    };
    add({.column = OpenItemColumn::Date + shift, .field = F::Date});
    add({.column = OpenItemColumn::DocumentNumber + shift, .field = F::DocNumber});
    add({.column = OpenItemColumn::Kind + shift, .compose = kindText});
    add({.column = OpenItemColumn::Party + shift, .compose = partyAndKind});
    add({.column = OpenItemColumn::Due + shift, .compose = amount(F::Due)});
    add({.column = OpenItemColumn::Settled + shift, .compose = amount(F::Settled)});
    add({.column = OpenItemColumn::Open + shift, .compose = amount(F::Open)});
    add({.column = OpenItemColumn::History + shift, .field = F::History});
    add({.column = OpenItemColumn::Id + shift, .field = F::Id});
    add({.column = OpenItemColumn::Remark + shift, .kind = C::Trimmed, .field = F::Remark});
    // The row keeps the direction; the three amounts and the payment detail show it.
    add({.column = OpenItemColumn::Due + shift, .kind = C::State, .field = F::Direction, .state = directionState});
    for (int col = OpenItemColumn::Due; col <= OpenItemColumn::History; ++col)
        add({.column = col + shift, .kind = C::Fore, .field = F::Direction, .colour = directionColour});
    // Every field read, so a row short of one is never taken.
    add({.column = 0, .field = F::Count - 1});
    return map;
}

} // namespace

SettlementAsk AskSettlements(SettlementList list, std::int64_t shop, const QDate &from, const QDate &to) {
    SettlementAsk ask;
    ask.list = list;
    // A negative shop becomes 0, so every shop is asked for in one form and equal requests compare
    // equal.
    ask.shop = std::max<std::int64_t>(0, shop);
    const bool history = list == SettlementList::History;
    // Returning before any kind is added leaves the request empty, which later means no statement,
    // no rows and no notice.
    if (!history && !holds(RightReceivablesView))
        return ask;
    for (const KindRight &k : kindRights())
        if (holds(history ? k.history : k.openItems))
            ask.kinds.push_back(k.kind);
    if (history) {
        ask.from = HistoryDayText(from);
        ask.to = HistoryDayText(to);
    }
    return ask;
}

// Parameters are pushed in the order their marks appear: shop, kinds, then the period. Open items
// for shop 3 with kinds 5 and 8 give BR=? AND FS<=2 AND CS IN (?,?) AND WS<>0, bound to 3, 5, 8.
std::optional<HistoryStatement> SettlementsStatement(const SettlementAsk &ask) {
    if (ask.kinds.empty())
        return std::nullopt;
    HistoryStatement s;
    // These thirteen columns stand in the order of SettlementField, which reads them by position;
    // a column added or moved here must be changed there too.
    s.sql = QStringLiteral("SELECT ID,KD,DT,DH,CS,FS,KH,KS,SS,SD,WS,ZF,BZ FROM CGLS WHERE ");
    if (ask.shop > 0) {
        s.sql += QStringLiteral("BR=? AND ");
        s.params.push_back(BoundWhole(ask.shop));
    }
    // The kinds as a list, not a chain of ORs: the open items' partial
    // index serves it.
    QStringList marks;
    for (const std::int64_t kind : ask.kinds) {
        marks << QStringLiteral("?");
        s.params.push_back(BoundWhole(kind));
    }
    s.sql += QStringLiteral("FS<=2 AND CS IN (%1) AND ").arg(marks.join(u','));
    if (ask.list == SettlementList::OpenItems) {
        s.sql += QStringLiteral("WS<>0");
    } else {
        // The dates are compared as yyyy-mm-dd text, which sorts in calendar order.
        s.sql += QStringLiteral("DT>=? AND DT<=? AND WS=0");
        s.params.push_back(ask.from);
        s.params.push_back(ask.to);
    }
    // The ID settles the order of documents with the same date, so repeated runs list them alike.
    s.sql += QStringLiteral(" ORDER BY DT DESC,ID DESC");
    return s;
}

ReportRows ReadSettlements(const SettlementAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const std::optional<HistoryStatement> s = SettlementsStatement(ask);
    if (!s)
        return rows;
    // The rows are added under number 1, the number FillSettlements asks for.
    db.forEachRow(s->sql, s->params, [&rows](const SqlRow &r) { rows.add(StoredRow(r, F::Count), 1); });
    return rows;
}

void FillSettlements(const ReportContext &context, SettlementList list, const ReportRows &rows) {
    GridModel &documents = context.grids[1];
    GridModel &lines = context.grids[2];
    ResetHistoryGrid(documents, 1);
    ResetHistoryGrid(lines, 1);
    FillReportRows(documents, rows.rows(1), columns(list));
    NoteDocumentRemarks(documents);
    // Counted before the totals row is added, so dataRows holds documents only and an empty result
    // gets no totals.
    const int count = documents.rows() - documents.fixedRows();
    context.state.dataRows = count;
    if (count > 0) {
        if (list == SettlementList::History) {
            namespace H = SettlementHistoryColumn;
            documents.setTopRow(1);
            AddTotalsRow(documents, H::Number, {H::Due, H::Settled, H::Open}, QString(),
                         {.fore = {}, .merges = {{H::Number, H::Party}}});
        } else {
            // Both flags are false, so the grid is not repainted here; FinishHistoryGrid still
            // follows. The sums need the row states that FillReportRows has just set.
            AddSettlementTotals(documents, false, false);
        }
    }
    FinishHistoryGrid(documents);
    FinishHistoryGrid(lines);
    // Asked again only to learn which kinds the rights admit; shop and period play no part, so 0
    // and no dates will do. Someone with no kind gets an empty list without the notice.
    const SettlementAsk ask = AskSettlements(list, 0);
    if (count == 0 && !ask.kinds.empty())
        context.notice(NoticeNoData, NoHistoryDataText);
}

ReportQuery QuerySettlementHistory(const ReportContext &context) {
    const SettlementAsk ask =
        AskSettlements(SettlementList::History, context.filter.shop, context.filter.from, context.filter.to);
    // The request is captured by value, so the worker needs neither the filter nor the rights,
    // which were read when the query was prepared.
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadSettlements(ask, db); };
}

void FillSettlementHistory(const ReportContext &context, const ReportRows &rows) {
    FillSettlements(context, SettlementList::History, rows);
}
