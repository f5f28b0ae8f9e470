#include "reportengine/receiptqueries.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "core/optionrows.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/historysteps.h"
#include "reportengine/receipthistory.h"

#include <QHash>
#include <cmath>

namespace {

bool memberHistory(const ReceiptHistoryAsk &ask) { return ask.report == ScreenId::MemberPurchaseHistory; }

const QString &viewRight(ScreenId report) {
    switch (report) {
    case ScreenId::CashierHistory: return RightCashierHistory;
    case ScreenId::MemberPurchaseHistory: return RightMemberPurchaseHistory;
    default: return RightSalesHistory;
    }
}

// A stored amount shown with at most two decimals; empty counts as 0.
QString amountText(const SqlRow &row, int column) {
    return HistoryAmountText(row.type(column) == SqlRow::Type::Text ? Val(StoredValueText(row, column))
                                                                     : row.real(column));
}

QString discountText(const SqlRow &row, int column) { return HistoryRateText(std::fabs(row.real(column))); }

// The columns each statement reads; the cost column is read only with 14A.
QString costColumn(const ReceiptHistoryAsk &ask) { return ask.seeCost ? QStringLiteral("CB") : QStringLiteral("NULL"); }

// A statement of 销售历史 or 员工收银历史 over one table: its columns (the
// cost one filled in), the shop, the kind test, the cashier, the dates.
HistoryStatement salesStatement(const ReceiptHistoryAsk &ask, const QString &columnsAndTable, const QString &kinds) {
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT %1 WHERE ").arg(columnsAndTable.arg(costColumn(ask)));
    if (ask.shop > 0) {
        s.sql += QStringLiteral("BR=? AND ");
        s.params.push_back(BoundWhole(ask.shop));
    }
    s.sql += kinds + QStringLiteral(" AND ");
    if (ask.report == ScreenId::CashierHistory) {
        if (ask.person > 0) {
            s.sql += QStringLiteral("YG=? AND ");
            s.params.push_back(BoundWhole(ask.person));
        } else {
            s.sql += QStringLiteral("YG>0 AND ");
        }
    }
    s.sql += QStringLiteral("DT>=? AND DT<=? ORDER BY DT,KD,ID");
    s.params.push_back(ask.from);
    s.params.push_back(ask.to);
    return s;
}

std::optional<HistoryStatement> salesReceipts(const ReceiptHistoryAsk &ask) {
    return salesStatement(ask, QStringLiteral("DT,TM,KD,CS,DH,YG,KH,SL,%1,YS,SS,ZF,BZ,BR FROM CGLS"),
                          QStringLiteral("(CS=7 OR (CS=9 AND FS<=2))"));
}

std::optional<HistoryStatement> salesLines(const ReceiptHistoryAsk &ask) {
    return salesStatement(ask, QStringLiteral("KD,DT,TM,DH,YG,K1,GG,XH,SL,%1,SJ,ZK,XJ,ZF FROM KCLS"),
                          QStringLiteral("CS=7"));
}

// Both of 会员消费历史's statements: the kind test, the shop, the member.
void memberConditions(HistoryStatement &s, const ReceiptHistoryAsk &ask) {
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

bool buildsStatements(const ReceiptHistoryAsk &ask) { return ask.allowed && ask.person >= 0 && ask.shop >= 0; }

// The fields of a line as both reports read them (KD, DT, TM, DH, YG or
// OP, K1, GG, XH, SL, CB, SJ, ZK, XJ, ZF): the sales histories round the
// prices to two decimals, 会员消费历史 shows them as stored.
ReportRow lineRow(const SqlRow &r, bool asStored, bool seeCost) {
    ReportRow row;
    row.cells.reserve(15);
    for (int c = 0; c <= 8; ++c)
        row.cells << StoredValueText(r, c);
    row.cells << (seeCost ? amountText(r, 9) : QString());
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

namespace LineField {
constexpr int Document = 0, Date = 1, Time = 2, DocNumber = 3, Person = 4, Product = 5, Size = 6, Model = 7,
              Quantity = 8, Cost = 9, TagPrice = 10, Discount = 11, NetPrice = 12, Amount = 13, Kind = 14;
} // namespace LineField

// Names of keys, each looked up once per run.
class Names {
public:
    const QString &employee(const QString &key) {
        return lookup(m_employees, key, [](std::int64_t k) { return Get_ZLYGField(k, QStringLiteral("NAME")); });
    }
    const QString &member(const QString &key) {
        return lookup(m_members, key, [](std::int64_t k) { return Get_ZLKHField(k, QStringLiteral("NAME")); });
    }
    const QString &code(std::int64_t type, const QString &key) {
        return lookup(m_codes[type], key, [type](std::int64_t k) { return Get_ZLK1Name(type, k); });
    }
    // A run's lines name many products once each: they are looked up
    // directly, not kept; the texts decoded by the cache's own fast path.
    struct Product {
        QString number;
        QString name;
    };
    static Product product(const QString &key) {
        const ProductCacheEntry &e = Products()[Find_ZLCPIndex(ValWhole(key))];
        Product p;
        e.BAHA.appendTo(p.number);
        e.MICE.appendTo(p.name);
        return p;
    }

private:
    template <typename Find>
    const QString &lookup(QHash<QString, QString> &names, const QString &key, const Find &find) {
        auto found = names.constFind(key);
        if (found == names.constEnd())
            found = names.insert(key, find(ValWhole(key)));
        return *found;
    }
    QHash<QString, QString> m_employees;
    QHash<QString, QString> m_members;
    QHash<std::int64_t, QHash<QString, QString>> m_codes;
};



// The lines of either report, from row 1 on: 单号 the line's own, 会员
// empty until MergeHistoryLines finds its receipt.
void fillLines(GridModel &lines, const std::vector<ReportRow> &rows, Names &names) {
    using namespace ReceiptLineColumn;
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    int number = 0;
    for (const ReportRow &row : rows) {
        const QStringList &f = row.cells;
        if (f.size() <= LineField::Kind)
            continue;
        const Names::Product product = Names::product(f[LineField::Product]);
        QStringList c;
        c.reserve(Amount);
        c << QString::number(++number) << f[LineField::Document] << f[LineField::Date].right(5)
          << f[LineField::Time].left(5) << f[LineField::DocNumber] << names.employee(f[LineField::Person]) << QString()
          << product.number << product.name << names.code(SizeCodeType, f[LineField::Size])
          << names.code(ColourCodeType, f[LineField::Model]) << f[LineField::Quantity] << f[LineField::Cost]
          << f[LineField::TagPrice] << f[LineField::Discount] << f[LineField::NetPrice] << f[LineField::Amount];
        cells.push_back(std::move(c));
    }
    const int first = lines.rows();
    lines.appendRows(cells);
    int r = first;
    for (const ReportRow &row : rows) {
        const QStringList &f = row.cells;
        if (f.size() <= LineField::Kind)
            continue;
        lines.setTag(r, Date, f[LineField::Date]);
        lines.setTag(r, StyleNo, f[LineField::Product]);
        const std::int64_t kind = ValWhole(f[LineField::Kind]);
        if (kind == 1)
            lines.setForeColour(r, TagPrice, MagentaColour);
        else if (kind == 2)
            lines.setForeColour(r, TagPrice, DarkRedColour);
        ++r;
    }
}

namespace SalesField {
constexpr int Date = 0, Time = 1, Document = 2, Kind = 3, DocNumber = 4, Employee = 5, Member = 6, Quantity = 7,
              Cost = 8, Due = 9, Paid = 10, Payment = 11, Remark = 12, Shop = 13, Count = 14;
} // namespace SalesField

namespace MemberField {
constexpr int Date = 0, Time = 1, Document = 2, Kind = 3, Op = 4, DocNumber = 5, Operator = 6, Employee = 7,
              Member = 8, Level = 9, Quantity = 10, Due = 11, Paid = 12, DepositBefore = 13, Payment = 16,
              GiftSpent = 17, Shop = 25, Remark = 26, Count = 27;
} // namespace MemberField

QString receiptDiscount(const QString &due, const QString &paid) {
    const double d = Val(due);
    return d != 0 ? HistoryRateText(std::fabs(Val(paid) / d)) : QStringLiteral("1.00");
}

void paintTotals(GridModel &receipts, int row) {
    const int last = receipts.cols() - 1;
    receipts.setForeColour(row, 1, row, last, DarkRedColour);
    receipts.setBackColour(row, 1, row, last, MarkColour);
}

QString memberOperation(std::int64_t kind, std::int64_t op, const QString &time) {
    if (kind == 7)
        return QStringLiteral("消费");
    if (kind == 9) {
        switch (op) {
        case 1: return QStringLiteral("充值");
        case 2: return QStringLiteral("取款");
        case 3: return QStringLiteral("改余额");
        case 4: return QStringLiteral("改积分");
        default: break;
        }
    }
    return time;
}

} // namespace

ReceiptHistoryAsk AskReceiptHistory(ScreenId report, const ReportFilter &filter) {
    ReceiptHistoryAsk ask;
    ask.report = report;
    ask.allowed = HasRight(viewRight(report)) > 0;
    ask.seeCost = HasRight(RightSeeCost) > 0;
    ask.shop = report == ScreenId::MemberPurchaseHistory ? filter.shop
                                                          : Find_ZLK1Key(ShopCodeType, filter.shopName.trimmed());
    ask.person = report == ScreenId::SalesHistory ? 0 : filter.pick.key;
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

std::optional<HistoryStatement> ReceiptsStatement(const ReceiptHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    return memberHistory(ask) ? memberReceipts(ask) : salesReceipts(ask);
}

std::optional<HistoryStatement> LinesStatement(const ReceiptHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    return memberHistory(ask) ? memberLines(ask) : salesLines(ask);
}

ReportRows ReadReceiptHistory(const ReceiptHistoryAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const bool member = memberHistory(ask);
    if (const std::optional<HistoryStatement> s = ReceiptsStatement(ask)) {
        const int count = member ? MemberField::Count : SalesField::Count;
        db.forEachRow(s->sql, s->params, [&](const SqlRow &r) {
            ReportRow row;
            row.cells.reserve(count);
            for (int c = 0; c < count; ++c) {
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
    if (const std::optional<HistoryStatement> s = LinesStatement(ask))
        db.forEachRow(s->sql, s->params, [&](const SqlRow &r) { rows.add(lineRow(r, member, ask.seeCost), 5); });
    return rows;
}

void FillSalesHistory(ScreenId report, const ReportGrids &grids, const ReportRows &rows) {
    using namespace SalesReceiptColumn;
    GridModel &receipts = grids[4];
    GridModel &lines = grids[5];
    ResetHistoryGrid(receipts, 2);
    ResetHistoryGrid(lines, 1);
    Names names;
    const QString keys = PaymentMethodKeys(receipts);
    const int n = PaymentMethodCount(receipts);
    const std::vector<ReportRow> &stored = rows.rows(4);
    std::vector<QStringList> cells;
    cells.reserve(stored.size());
    for (const ReportRow &row : stored) {
        const QStringList &f = row.cells;
        if (f.size() < SalesField::Count)
            continue;
        const bool sale = ValWhole(f[SalesField::Kind]) == 7;
        QStringList methods = SplitPaymentColumns(f[SalesField::Payment], keys).split(u'\t');
        methods.resize(n);
        QStringList c;
        c.reserve(17 + 2 * n);
        c << QString::number(cells.size() + 1) << f[SalesField::Date].right(5) << f[SalesField::Time].left(5)
          << f[SalesField::DocNumber] << names.employee(f[SalesField::Employee])
          << names.member(f[SalesField::Member]) << (sale ? f[SalesField::Quantity] : QStringLiteral("充值"))
          << f[SalesField::Cost] << f[SalesField::Due] << receiptDiscount(f[SalesField::Due], f[SalesField::Paid])
          << f[SalesField::Paid] << methods << methods << QString() << QString() << QString()
          << names.code(ShopCodeType, f[SalesField::Shop]) << f[SalesField::Document]
          << f[SalesField::Remark].trimmed();
        cells.push_back(std::move(c));
    }
    receipts.appendRows(cells);
    const int remark = receipts.cols() - 1;
    int r = 2;
    for (const ReportRow &row : stored) {
        if (row.cells.size() < SalesField::Count)
            continue;
        receipts.setTag(r, Date, row.cells[SalesField::Date]);
        if (!row.cells[SalesField::Remark].isEmpty())
            receipts.setNote(r, remark, row.cells[SalesField::Remark]);
        ++r;
    }
    if (receipts.rows() > 2) {
        receipts.setTopRow(1);
        const int totals = receipts.rows();
        receipts.setRows(totals + 1);
        receipts.setText(totals, Number, receipts.text(totals - 1, Number));
        receipts.merge(totals, Date, totals, Member);
        if (n > 0)
            receipts.merge(totals, FirstMethod, totals, FirstMethod + n - 1);
        paintTotals(receipts, totals);
        GroupSalesHistoryDays(receipts, report == ScreenId::SalesHistory, DepositsOf(Codes()),
                              HasRight(RightSeeCost) > 0);
    }
    fillLines(lines, rows.rows(5), names);
    if (lines.rows() > 1)
        MergeHistoryLines(receipts, lines, false);
    FinishHistoryGrid(receipts);
    FinishHistoryGrid(lines);
    if (receipts.rows() <= 2)
        ShowNoHistoryData();
}

void FillMemberHistory(const ReportGrids &grids, const ReportRows &rows) {
    using namespace MemberReceiptColumn;
    GridModel &receipts = grids[4];
    GridModel &lines = grids[5];
    ResetHistoryGrid(receipts, 2);
    ResetHistoryGrid(lines, 1);
    Names names;
    const QString keys = PaymentMethodKeys(receipts);
    const int n = PaymentMethodCount(receipts);
    const std::vector<ReportRow> &stored = rows.rows(4);
    std::vector<QStringList> cells;
    cells.reserve(stored.size());
    for (const ReportRow &row : stored) {
        const QStringList &f = row.cells;
        if (f.size() < MemberField::Count)
            continue;
        QStringList c;
        c.reserve(26 + n);
        c << QString::number(cells.size() + 1) << f[MemberField::Date].right(5)
          << memberOperation(ValWhole(f[MemberField::Kind]), ValWhole(f[MemberField::Op]),
                             f[MemberField::Time].left(5))
          << f[MemberField::DocNumber] << names.employee(f[MemberField::Operator])
          << names.employee(f[MemberField::Employee]) << names.member(f[MemberField::Member])
          << names.code(MemberClassCodeType, f[MemberField::Level]) << f[MemberField::Quantity] << f[MemberField::Due]
          << receiptDiscount(f[MemberField::Due], f[MemberField::Paid]) << f[MemberField::Paid];
        for (int k = MemberField::DepositBefore; k < MemberField::Payment; ++k)
            c << f[k];
        QStringList methods = SplitPaymentColumns(f[MemberField::Payment], keys).split(u'\t');
        methods.resize(n);
        c << methods;
        for (int k = MemberField::GiftSpent; k < MemberField::Shop; ++k)
            c << f[k];
        c << names.code(ShopCodeType, f[MemberField::Shop]) << f[MemberField::Document]
          << u' ' + f[MemberField::Remark];
        // Numeric cells of 0 show empty: a 折扣 of 应收 0 too.
        if (Val(c[Due - 1]) == 0)
            c[Discount - 1].clear();
        for (int col = Quantity; col <= 23 + n; ++col)
            if (Val(c[col - 1]) == 0)
                c[col - 1].clear();
        cells.push_back(std::move(c));
    }
    receipts.appendRows(cells);
    const int remark = receipts.cols() - 1;
    int r = 2;
    for (const ReportRow &row : stored) {
        if (row.cells.size() < MemberField::Count)
            continue;
        receipts.setTag(r, Date, row.cells[MemberField::Date]);
        if (!row.cells[MemberField::Remark].isEmpty())
            receipts.setNote(r, remark, row.cells[MemberField::Remark]);
        ++r;
    }
    if (receipts.rows() > 2) {
        const int totals = receipts.rows();
        receipts.setRows(totals + 1);
        receipts.setTopRow(1);
        receipts.setText(totals, Number, receipts.text(totals - 1, Number));
        paintTotals(receipts, totals);
        SumMemberHistory(receipts);
    }
    fillLines(lines, rows.rows(5), names);
    if (lines.rows() > 1)
        MergeHistoryLines(receipts, lines, true);
    FinishHistoryGrid(receipts);
    FinishHistoryGrid(lines);
    if (receipts.rows() <= 2)
        ShowNoHistoryData();
}

ReportQuery PrepareReceiptHistory(ScreenId report, const ReportFilter &filter) {
    const ReceiptHistoryAsk ask = AskReceiptHistory(report, filter);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadReceiptHistory(ask, db); };
}
