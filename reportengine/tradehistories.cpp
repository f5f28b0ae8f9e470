/*
 * Reads wholesale and purchase histories through one shared path, with the kind deciding filters,
 * columns and formats. AskTradeHistory fixes right, shop, party and dates in a plain value; the
 * statements are built from that value alone, and ReadTradeHistory puts documents in row set 1 and
 * lines in row set 2. The fill maps fields to grid columns by position, so the select lists, the
 * field numbers and the column maps have to change together. Names are looked up during the fill,
 * which keeps cache access out of the worker's reading.
 */
#include "reportengine/tradehistories.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/documenthistoryfill.h"
#include "reportengine/tickeddocuments.h"

#include <cmath>

namespace {

using C = ReportCell;

// The shop kinds whose purchases 采购历史 shows: a head office every
// shop's, a branch its own.
constexpr int HeadOfficeShop = 1;
constexpr int BranchShop = 2;
// Saved documents (FS 1) and returns (FS 2); the sundry kinds above.
constexpr std::int64_t LastTradeDocumentState = 2;

// The CS value that selects the kind, in the documents' table and in the lines' table alike.
std::int64_t documentKind(TradeHistoryKind kind) { return kind == TradeHistoryKind::Wholesale ? 5 : 6; }

// The one gate for both statements and for the reading. A shop of 0 passes and means no shop
// filter, while a negative key stops the query instead of widening it to all shops.
bool buildsStatements(const TradeHistoryAsk &ask) { return ask.allowed && ask.shopSees && ask.shop >= 0; }

// 批发历史 filters by the shop that recorded the document (RB) before the
// customer and the dates; 采购历史 by the supplier and the dates, then a
// branch's own shop (BR).
HistoryStatement statement(const TradeHistoryAsk &ask, const QString &columnsAndTable, bool lines) {
    // Each placeholder is appended together with its parameter, so the two orders cannot drift
    // apart. Wholesale documents of shop 3 and customer 12 bind 5, 2, 3, 12, from, to; a branch 3
    // buying from supplier 12 binds 6, 2, 12, from, to, 3.
    const bool wholesale = ask.kind == TradeHistoryKind::Wholesale;
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT %1 WHERE CS=?").arg(columnsAndTable);
    s.params.push_back(BoundWhole(documentKind(ask.kind)));
    // The state condition belongs to the documents' statement; the lines are selected without it.
    if (!lines) {
        s.sql += QStringLiteral(" AND FS<=?");
        s.params.push_back(BoundWhole(LastTradeDocumentState));
    }
    if (wholesale && ask.shop > 0) {
        s.sql += QStringLiteral(" AND RB=?");
        s.params.push_back(BoundWhole(ask.shop));
    }
    if (ask.party > 0) {
        s.sql += QStringLiteral(" AND KH=?");
        s.params.push_back(BoundWhole(ask.party));
    }
    s.sql += QStringLiteral(" AND DT>=? AND DT<=?");
    s.params.push_back(ask.from);
    s.params.push_back(ask.to);
    if (!wholesale && ask.shop > 0) {
        s.sql += QStringLiteral(" AND BR=?");
        s.params.push_back(BoundWhole(ask.shop));
    }
    // Lines of one document that share its date come out next to each other, which matters because
    // ShowDocLines marks everything between a document's first and last line. ID settles the order
    // within a document.
    s.sql += QStringLiteral(" ORDER BY DT,KD,ID");
    return s;
}

bool isNull(const SqlRow &r, int column) { return r.type(column) == SqlRow::Type::Null; }

// |SS ÷ YS| as "0.00"; "1.00" without a tag amount.
QString documentDiscount(const SqlRow &r) {
    // A missing or zero tag amount is caught before the division.
    const double tagAmount = StoredNumber(r, TradeDocField::TagAmount);
    if (isNull(r, TradeDocField::TagAmount) || tagAmount == 0)
        return QStringLiteral("1.00");
    // The sign is dropped, so 80 over -100 gives 0.8 and not -0.8.
    return HistoryRateText(std::fabs(StoredNumber(r, TradeDocField::Amount) / tagAmount));
}

void read(const TradeHistoryAsk &ask, SqliteDatabase &db, ReportRows &rows) {
    // Dereferenced without a check: the caller must have passed buildsStatements, as
    // ReadTradeHistory does. The same holds for the lines' statement below.
    const HistoryStatement docs = *TradeDocumentsStatement(ask);
    db.forEachRow(docs.sql, docs.params, [&](const SqlRow &r) {
        // The select has 16 columns, 0 to 15, and Discount is 16. It serves here as the number of
        // stored fields, and the value appended next lands at exactly that index.
        ReportRow row = StoredRow(r, TradeDocField::Discount);
        row.cells << documentDiscount(r);
        rows.add(std::move(row), 1);
    });
    // Without documents the lines are not queried, and row set 2 stays empty.
    if (rows.rows(1).empty())
        return;
    const bool wholesale = ask.kind == TradeHistoryKind::Wholesale;
    const HistoryStatement lines = *TradeLinesStatement(ask);
    db.forEachRow(lines.sql, lines.params, [&](const SqlRow &r) {
        namespace F = TradeLineField;
        // Amount is 9, the number of columns selected, so the computed amount appended at the end
        // takes field 9.
        ReportRow row = StoredRow(r, F::Amount);
        if (!isNull(r, F::Rate))
            row.cells[F::Rate] = NumberText(std::fabs(StoredNumber(r, F::Rate)));
        // Stays empty when quantity or price is null, so that an unknown amount is not shown as
        // zero. It is appended even then, to keep the field in its place.
        QString amount;
        if (!isNull(r, F::Quantity) && !isNull(r, F::Price)) {
            const double value = StoredNumber(r, F::Quantity) * StoredNumber(r, F::Price);
            // The product is the same for both kinds, 3 × 12.5 = 37.5 for example; only the
            // function that turns it into text differs.
            amount = wholesale ? NumberText(value) : HistoryAmountText(value);
        }
        row.cells << amount;
        rows.add(std::move(row), 2);
    });
}

ReportQuery prepared(TradeHistoryKind kind, const ReportContext &context) {
    // Rights, shop and filter are settled here, when the query is prepared. The returned function
    // holds its own copy and ignores the context it is given.
    const TradeHistoryAsk ask = AskTradeHistory(kind, context.definition.viewRights, context.filter);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadTradeHistory(ask, db); };
}

QString partyName(const QString &key) { return Get_ZLKHField(ValWhole(key), QStringLiteral("NAME")); }

// The documents' columns from 批发单号 or 采购单号 on.
ReportColumnMap documentColumns(TradeHistoryKind kind) {
    namespace F = TradeDocField;
    // Both kinds share the head columns and the document number in column 9. From column 10 on
    // they part, because a purchase has no stock before and after, and its figures move to the
    // left.
    ReportColumnMap map = DocumentHeadColumns(F::Id, F::Document, F::Date, F::Time, F::Operator, F::Employee);
    const auto add = [&map](ReportColumn column) { map.push_back(std::move(column)); };
    add({.column = 9, .field = F::DocNumber});
    if (kind == TradeHistoryKind::Wholesale) {
        using namespace WholesaleDocColumn;
        add({.column = 10, .field = F::Before});
        add({.column = Quantity, .field = F::Quantity});
        add({.column = 12, .field = F::After});
        add({.column = TagAmount, .field = F::TagAmount});
        add({.column = Discount, .field = F::Discount});
        add({.column = Amount, .field = F::Amount});
        add({.column = 16, .field = F::Supplying});
        add({.column = 17, .name = partyName, .field = F::Party});
        add({.column = 18, .name = HistoryCodeName(ShopCodeType), .field = F::Shop});
        add({.column = 19, .kind = C::Trimmed, .field = F::Remark});
    } else {
        using namespace PurchaseDocColumn;
        add({.column = Quantity, .field = F::Quantity});
        add({.column = TagAmount, .field = F::TagAmount});
        add({.column = Discount, .field = F::Discount});
        add({.column = Amount, .field = F::Amount});
        add({.column = 15, .name = partyName, .field = F::Party});
        add({.column = 16, .name = HistoryCodeName(ShopCodeType), .field = F::Shop});
        add({.column = 17, .kind = C::Trimmed, .field = F::Remark});
    }
    return map;
}

ReportColumnMap lineColumns() {
    namespace F = TradeLineField;
    // Columns 4 and 5 are left out on purpose: FillProductColumns fills them from the product
    // field after this map has been applied.
    return {{.column = 1, .kind = C::Counter},
            {.column = 2, .field = F::Document},
            {.column = 3, .field = F::Date},
            {.column = 6, .name = HistoryCodeName(SizeCodeType), .field = F::Size},
            {.column = 7, .name = HistoryCodeName(ColourCodeType), .field = F::Model},
            {.column = 8, .field = F::Product},
            {.column = 9, .field = F::Quantity},
            {.column = 10, .field = F::TagPrice},
            {.column = 11, .field = F::Rate},
            {.column = 12, .field = F::Price},
            {.column = 13, .field = F::Amount}};
}

void fill(const ReportContext &context, const ReportRows &rows, TradeHistoryKind kind) {
    GridModel &documents = context.grids[1];
    GridModel &lines = context.grids[2];
    // Both grids are emptied even if the run finds nothing, so no rows of an earlier run remain.
    ResetHistoryGrid(documents, 1);
    ResetHistoryGrid(lines, 1);
    FillReportRows(documents, rows.rows(1), documentColumns(kind));
    NoteDocumentRemarks(documents);
    const bool wholesale = kind == TradeHistoryKind::Wholesale;
    const int count = FinishDocumentRows(documents, wholesale);
    if (count > 0) {
        // The query's totals are those of every document ticked.
        AddDocumentTotalsRow(documents, count, {});
        // Needs the totals row to be in place already, since it treats the grid's last row as the
        // totals. The column set must match the kind, or sums would land in other columns.
        WriteTickedTotals(documents, wholesale ? TickedHistory::Wholesale : TickedHistory::Purchase);
        FillReportRows(lines, rows.rows(2), lineColumns());
        FillProductColumns(lines, rows.rows(2), TradeLineField::Product, 4, 5);
    }
    // Runs with a count of 0 as well, so an empty result also passes through the common ending.
    EndDocumentHistoryRun(context, documents, lines, count);
}

} // namespace

TradeHistoryAsk AskTradeHistory(TradeHistoryKind kind, const QStringList &rights, const ReportFilter &filter) {
    TradeHistoryAsk ask;
    ask.kind = kind;
    ask.allowed = HoldsAnyRight(rights);
    if (kind == TradeHistoryKind::Wholesale) {
        // The shopSees flag keeps its default of true here; only purchases depend on the kind of
        // this shop.
        ask.shop = filter.shop;
    } else {
        // A branch needs a shop key above 0. Without one the next line would set the shop to 0,
        // which means all shops, so this flag is what keeps such a branch from seeing every
        // purchase.
        ask.shopSees = Startup().ThisShopType == HeadOfficeShop || (Startup().ThisShopType == BranchShop && Startup().ThisShopId > 0);
        ask.shop = Startup().ThisShopType == BranchShop ? Startup().ThisShopId : 0;
    }
    // A negative pick becomes 0, which leaves the party condition out.
    ask.party = std::max<std::int64_t>(0, filter.pick.key);
    // Dates in the form yyyy-mm-dd sort as text in calendar order, so the statement can compare
    // them as strings.
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

std::optional<HistoryStatement> TradeDocumentsStatement(const TradeHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    // The NULLs in the purchase list hold the places of fields a purchase lacks, so one set of
    // field numbers serves both kinds. Field 14, for example, is CF for wholesale and BR for
    // purchases.
    return statement(ask,
                     ask.kind == TradeHistoryKind::Wholesale
                         ? QStringLiteral("ID,KD,DT,TM,OP,YG,DH,YC,SL,XC,YS,SS,YK,KH,CF,BZ FROM CGLS")
                         : QStringLiteral("ID,KD,DT,TM,OP,YG,DH,NULL,SL,NULL,YS,SS,NULL,KH,BR,BZ FROM CGLS"),
                     false);
}

std::optional<HistoryStatement> TradeLinesStatement(const TradeHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    // The order must follow TradeLineField, from the document at 0 to the price at 8.
    return statement(ask, QStringLiteral("KD,DT,K1,GG,XH,SL,SJ,ZK,XJ FROM KCLS"), true);
}

ReportRows ReadTradeHistory(const TradeHistoryAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    // When the gate is closed the result has no rows, which the fill treats just like a period
    // without documents.
    if (buildsStatements(ask))
        read(ask, db, rows);
    return rows;
}

ReportQuery QueryWholesaleHistory(const ReportContext &context) {
    return prepared(TradeHistoryKind::Wholesale, context);
}

ReportQuery QueryPurchaseHistory(const ReportContext &context) { return prepared(TradeHistoryKind::Purchase, context); }

void FillWholesaleHistory(const ReportContext &context, const ReportRows &rows) {
    fill(context, rows, TradeHistoryKind::Wholesale);
}

void FillPurchaseHistory(const ReportContext &context, const ReportRows &rows) {
    fill(context, rows, TradeHistoryKind::Purchase);
}
