/*
 * Turns a report's filter into two SQL statements, one for receipts and one for their lines, and
 * reads both into one set of rows. AskReceiptHistory settles rights, shop, person and dates into a
 * plain ask; the statement builders depend on that ask alone, and ReadReceiptHistory runs what
 * they build. The order of the selected columns is a contract with the header's field numbers, and
 * values must be bound in the order of their question marks.
 */
#include "reportengine/receiptqueries.h"

#include "caches/codecache.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "reportengine/historysteps.h"

#include <cmath>

namespace {

bool memberStatements(const ReceiptHistoryAsk &ask) { return ask.statements == ReceiptStatements::Member; }

// A stored amount shown with at most two decimals; empty counts as 0.
QString amountText(const SqlRow &row, int column) {
    return HistoryAmountText(row.type(column) == SqlRow::Type::Text ? Val(StoredValueText(row, column))
                                                                     : row.real(column));
}

// The sign is dropped, so a stored -0.8 reads the same as 0.8.
QString discountText(const SqlRow &row, int column) { return HistoryRateText(std::fabs(row.real(column))); }

// The columns each statement reads; the cost column is read only with 14A.
QString costColumn(const ReceiptHistoryAsk &ask) { return ask.seeCost ? QStringLiteral("CB") : QStringLiteral("NULL"); }

// A sales statement over one table: its columns (the cost one filled in),
// the shop, the kind test, the cashier, the dates.
HistoryStatement salesStatement(const ReceiptHistoryAsk &ask, const QString &columnsAndTable, const QString &kinds) {
    HistoryStatement s;
    // The inner arg puts the cost column into the list, the outer one puts the finished list into
    // the SELECT.
    s.sql = QStringLiteral("SELECT %1 WHERE ").arg(columnsAndTable.arg(costColumn(ask)));
    if (ask.shop > 0) {
        s.sql += QStringLiteral("BR=? AND ");
        s.params.push_back(BoundWhole(ask.shop));
    }
    s.sql += kinds + QStringLiteral(" AND ");
    if (ask.byPerson) {
        if (ask.person > 0) {
            s.sql += QStringLiteral("YG=? AND ");
            s.params.push_back(BoundWhole(ask.person));
        } else {
            // With no cashier picked, receipts whose YG is 0 or NULL are still left out; only an
            // ask without byPerson keeps them.
            s.sql += QStringLiteral("YG>0 AND ");
        }
    }
    s.sql += QStringLiteral("DT>=? AND DT<=? ORDER BY DT,KD,ID");
    s.params.push_back(ask.from);
    s.params.push_back(ask.to);
    return s;
}

std::optional<HistoryStatement> salesReceipts(const ReceiptHistoryAsk &ask) {
    // The fourteen columns stand in SalesField's order, and NULL in place of CB keeps the later
    // ones from shifting. The kind test needs its outer brackets, since AND binds tighter than OR.
    return salesStatement(ask, QStringLiteral("DT,TM,KD,CS,DH,YG,KH,SL,%1,YS,SS,ZF,BZ,BR FROM CGLS"),
                          QStringLiteral("(CS=7 OR (CS=9 AND FS<=2))"));
}

std::optional<HistoryStatement> salesLines(const ReceiptHistoryAsk &ask) {
    return salesStatement(ask, QStringLiteral("KD,DT,TM,DH,YG,K1,GG,XH,SL,%1,SJ,ZK,XJ,ZF FROM KCLS"),
                          QStringLiteral("CS=7"));
}

// Both of 会员消费历史's statements: the kind test, the shop, the member.
void memberConditions(HistoryStatement &s, const ReceiptHistoryAsk &ask) {
    // Each piece starts with AND, so the caller's statement must already hold a WHERE condition.
    if (ask.shop > 0) {
        s.sql += QStringLiteral(" AND BR=?");
        s.params.push_back(BoundWhole(ask.shop));
    }
    if (ask.person > 0) {
        s.sql += QStringLiteral(" AND KH=?");
        s.params.push_back(BoundWhole(ask.person));
    } else {
        s.sql += QStringLiteral(" AND KH>0");
    }
    s.sql += QStringLiteral(" AND DT>=? AND DT<=? ORDER BY DT,ID");
    s.params.push_back(ask.from);
    s.params.push_back(ask.to);
}

std::optional<HistoryStatement> memberReceipts(const ReceiptHistoryAsk &ask) {
    HistoryStatement s;
    // The list follows MemberField, which names only some of its 27 positions.
    s.sql = QStringLiteral("SELECT DT,TM,KD,CS,FS,DH,OP,YG,KH,KS,SL,YS,SS,CKY,ZKY,JFY,ZF,ZKK,JFK,ZKB,JFB,JFG,CKX,ZKX,"
                           "JFX,BR,BZ FROM CGLS WHERE (CS=7 OR CS=9)");
    memberConditions(s, ask);
    return s;
}

std::optional<HistoryStatement> memberLines(const ReceiptHistoryAsk &ask) {
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT KD,DT,TM,DH,OP,K1,GG,XH,SL,%1,SJ,ZK,XJ,ZF FROM KCLS WHERE CS=7").arg(costColumn(ask));
    memberConditions(s, ask);
    return s;
}

// Negative keys must stop here: the builders test for above 0, so a shop of -1 would otherwise
// read as all shops.
bool buildsStatements(const ReceiptHistoryAsk &ask) { return ask.allowed && ask.person >= 0 && ask.shop >= 0; }

// The fields of a line as both reports read them (KD, DT, TM, DH, YG or
// OP, K1, GG, XH, SL, CB, SJ, ZK, XJ, ZF): the sales histories round the
// prices to two decimals, 会员消费历史 shows them as stored.
ReportRow lineRow(const SqlRow &r, bool asStored, bool seeCost) {
    ReportRow row;
    // Fourteen columns become fifteen cells: the computed amount goes in at 13, so the stored
    // column 13 moves to 14, as LineField expects.
    row.cells.reserve(15);
    for (int c = 0; c <= 8; ++c)
        row.cells << StoredValueText(r, c);
    row.cells << (seeCost ? amountText(r, 9) : QString());
    // The product uses the unrounded price: 100 pieces at 1.234 give 123.4, though the sales
    // histories show the price as 1.23.
    const double quantity = Val(row.cells[8]);
    const double net = r.real(12);
    if (asStored) {
        row.cells << StoredValueText(r, 10) << discountText(r, 11) << StoredValueText(r, 12) << NumberText(quantity * net);
    } else {
        row.cells << amountText(r, 10) << discountText(r, 11) << amountText(r, 12) << HistoryAmountText(quantity * net);
    }
    row.cells << StoredValueText(r, 13);
    return row;
}

} // namespace

ReceiptHistoryAsk AskReceiptHistory(const ReceiptQuerySpec &spec, const ReportFilter &filter) {
    ReceiptHistoryAsk ask;
    ask.statements = spec.statements;
    ask.byPerson = spec.pickFiltersPerson;
    ask.allowed = HasRight(spec.right) > 0;
    ask.seeCost = HasRight(RightSeeCost) > 0;
    ask.shop = spec.shop == ReceiptShopRule::ByKey ? filter.shop
                                                   : Find_ZLK1Key(ShopCodeType, filter.shopName.trimmed());
    // A pick that does not filter by person is dropped here, so the statements see 0.
    ask.person = spec.pickFiltersPerson ? filter.pick.key : 0;
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

std::optional<HistoryStatement> ReceiptsStatement(const ReceiptHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    return memberStatements(ask) ? memberReceipts(ask) : salesReceipts(ask);
}

std::optional<HistoryStatement> LinesStatement(const ReceiptHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    return memberStatements(ask) ? memberLines(ask) : salesLines(ask);
}

ReportRows ReadReceiptHistory(const ReceiptHistoryAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const bool member = memberStatements(ask);
    if (const std::optional<HistoryStatement> s = ReceiptsStatement(ask)) {
        const int count = member ? MemberField::Count : SalesField::Count;
        db.forEachRow(s->sql, s->params, [&](const SqlRow &r) {
            ReportRow row;
            row.cells.reserve(count);
            for (int c = 0; c < count; ++c) {
                // Positions 8, 9 and 10 are member, level and quantity in a member row, so the
                // cost and amount shaping must be kept to the sales statements.
                if (!member && c == SalesField::Cost)
                    row.cells << (ask.seeCost ? amountText(r, c) : QString());
                else if (!member && (c == SalesField::Due || c == SalesField::Paid))
                    row.cells << amountText(r, c);
                else
                    row.cells << StoredValueText(r, c);
            }
            rows.add(std::move(row), 4);
        });
    }
    // Both statements pass the same gate, so a refused ask gives neither and the rows stay empty.
    if (const std::optional<HistoryStatement> s = LinesStatement(ask))
        db.forEachRow(s->sql, s->params, [&](const SqlRow &r) { rows.add(lineRow(r, member, ask.seeCost), 5); });
    return rows;
}

ReportQuery PrepareReceiptHistory(const ReceiptQuerySpec &spec, const ReportFilter &filter) {
    const ReceiptHistoryAsk ask = AskReceiptHistory(spec, filter);
    // The ask is captured by value because the query runs after this function has returned; rights
    // changed in between do not alter that run.
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadReceiptHistory(ask, db); };
}
