#include "reportengine/turnover.h"

#include "core/notices.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportqueryframe.h"

#include <array>
#include <cmath>

namespace {

namespace C = TurnoverColumn;

constexpr int HeaderRows = 2;
constexpr int MonthKeyLength = 7; // yyyy-mm

namespace Field {
constexpr int Shop = 0, Day = 1, Kind = 2, State = 3, Amount = 4;
} // namespace Field

// The running totals of a run by column (4 to 17), kept to the cent.
using TurnoverSums = std::array<double, C::Profit>;

constexpr std::array IncomeColumns{C::PurchaseReceivable, C::WholesaleIncome, C::RetailIncome,
                                   C::SundryReceipt,      C::SettlementIn,    C::TopUp};
constexpr std::array ExpenseColumns{C::PurchasePayable, C::WholesaleExpense, C::RetailExpense,
                                    C::SundryPayment,   C::SettlementOut,    C::Withdrawal};

// Money to the cent, so that sums of many amounts show no binary residue;
// never -0.
double cents(double value) { return FixedValue(value, 2) + 0.0; }
QString amountText(double value) { return FullNumberText(cents(value)); }

// Where a group of a document kind and state (FS: 1 in, 2 out, 3 and 4
// settled in and out) goes; the other pairs have no column. A retail group
// goes by the sign of its sum instead.
struct GroupColumn {
    DocumentKind kind;
    std::int64_t state;
    int column;
};
constexpr GroupColumn GroupColumns[] = {
    {DocumentKind::Purchase, 1, C::PurchaseReceivable},  {DocumentKind::Purchase, 2, C::PurchasePayable},
    {DocumentKind::Wholesale, 1, C::WholesaleIncome},    {DocumentKind::Wholesale, 2, C::WholesaleExpense},
    {DocumentKind::SundryPayment, 1, C::SundryReceipt},  {DocumentKind::SundryPayment, 2, C::SundryPayment},
    {DocumentKind::Wholesale, 3, C::SettlementIn},       {DocumentKind::Purchase, 3, C::SettlementIn},
    {DocumentKind::SundryPayment, 3, C::SettlementIn},   {DocumentKind::Wholesale, 4, C::SettlementOut},
    {DocumentKind::Purchase, 4, C::SettlementOut},       {DocumentKind::SundryPayment, 4, C::SettlementOut},
    {DocumentKind::MemberAccount, 1, C::TopUp},          {DocumentKind::MemberAccount, 2, C::Withdrawal},
};

int columnOf(std::int64_t kind, std::int64_t state, double amount) {
    if (kind == static_cast<int>(DocumentKind::RetailSale))
        return amount >= 0 ? C::RetailIncome : C::RetailExpense;
    for (const GroupColumn &g : GroupColumns)
        if (static_cast<int>(g.kind) == kind && g.state == state)
            return g.column;
    return 0;
}

double cellValue(const GridModel &g, int row, int col) { return Val(g.text(row, col)); }

bool shown(const GridModel &g, int row) { return g.rowHeight(row) > 0; }

// Going upwards, each row equal in shop and period to the one above adds
// its amounts to it and is hidden; a run of such rows so collects into its
// top row. Empty cells add up to "0", blanked afterwards.
void foldRows(GridModel &g) {
    for (int r = g.rows() - 1; r > HeaderRows; --r) {
        if (!shown(g, r) || g.text(r, C::Shop) != g.text(r - 1, C::Shop) ||
            g.text(r, C::Period) != g.text(r - 1, C::Period))
            continue;
        for (int c = C::PurchaseReceivable; c <= C::Expense; ++c)
            g.setText(r - 1, c, amountText(cellValue(g, r - 1, c) + cellValue(g, r, c)));
        g.setRowHeight(r, 0);
    }
}

void blankZeros(GridModel &g) {
    for (int r = HeaderRows; r < g.rows(); ++r) {
        if (!shown(g, r))
            continue;
        for (int c = C::PurchaseReceivable; c <= C::Profit; ++c)
            if (g.text(r, c) == u"0")
                g.setText(r, c, QString());
    }
}

double columnsSum(const GridModel &g, int row, const auto &columns) {
    double sum = 0;
    for (const int c : columns)
        sum += cellValue(g, row, c);
    return cents(sum);
}

// 收入, 支出 and 净利 of a row from its own amounts, "0" included.
void writeRowTotals(GridModel &g, int row) {
    const double income = columnsSum(g, row, IncomeColumns);
    const double expense = columnsSum(g, row, ExpenseColumns);
    g.setText(row, C::Income, amountText(income));
    g.setText(row, C::Expense, amountText(expense));
    g.setText(row, C::Profit, amountText(income - expense));
}

TurnoverSums writeEveryRowTotals(GridModel &g) {
    TurnoverSums sums{};
    for (int r = HeaderRows; r < g.rows(); ++r) {
        if (!shown(g, r))
            continue;
        writeRowTotals(g, r);
        for (int c = C::PurchaseReceivable; c <= C::Expense; ++c)
            sums[c] = cents(sums[c] + cellValue(g, r, c));
    }
    return sums;
}

// The 合计 row: its 行号 counts every row below the headers (the hidden
// ones and itself included); a column whose total is 0 stays empty.
void addTotalsRow(GridModel &g, const TurnoverSums &sums) {
    const int r = g.rows();
    g.setRows(r + 1);
    g.setBackColour(r, C::Number, r, C::Profit, MarkColour);
    g.setText(r, C::Number, QString::number(g.rows() - HeaderRows));
    g.merge(r, C::Shop, r, C::Period);
    g.setText(r, C::Shop, QStringLiteral("合计 "));
    g.setAlignment(r, C::Shop, GridAlign::CenterCenter);
    for (int c = C::PurchaseReceivable; c <= C::Withdrawal; ++c)
        g.setText(r, c, sums[c] == 0 ? QString() : amountText(sums[c]));
    writeRowTotals(g, r);
}

} // namespace

TurnoverAsk AskTurnover(TurnoverPeriod period, const QStringList &rights, const ReportFilter &filter) {
    TurnoverAsk ask;
    ask.period = period;
    ask.allowed = rights.isEmpty() || HoldsAnyRight(rights);
    ask.shop = filter.shop;
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

std::optional<HistoryStatement> TurnoverStatement(const TurnoverAsk &ask) {
    if (!ask.allowed || ask.shop < 0)
        return std::nullopt;
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT BR,DT,CS,FS,SUM(SS) AS SS FROM CGLS ") +
            FrameWhere({ask.allowed, ask.shop, ask.from, ask.to}, QStringLiteral("CS>=5"), s.params) +
            QStringLiteral("GROUP BY BR,DT,CS,FS ORDER BY DT");
    return s;
}

ReportRows ReadTurnover(const TurnoverAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const std::optional<HistoryStatement> statement = TurnoverStatement(ask);
    if (!statement)
        return rows;
    db.forEachRow(statement->sql, statement->params, [&](const SqlRow &r) {
        QStringList cells(C::Profit);
        cells[C::Shop - 1] = StoredValueText(r, Field::Shop);
        const QString day = StoredValueText(r, Field::Day);
        cells[C::Period - 1] = ask.period == TurnoverPeriod::Month ? day.left(MonthKeyLength) : day;
        const double amount = StoredNumber(r, Field::Amount);
        const int column = columnOf(RoundHalfEven(StoredNumber(r, Field::Kind)),
                                            RoundHalfEven(StoredNumber(r, Field::State)), amount);
        if (column > 0)
            cells[column - 1] = amountText(std::fabs(amount));
        rows.add({cells});
    });
    return rows;
}

ReportQuery QueryTurnover(const ReportContext &context, TurnoverPeriod period) {
    const TurnoverAsk ask = AskTurnover(period, context.definition.viewRights, context.filter);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadTurnover(ask, db); };
}

void FillTurnover(const ReportContext &context, const ReportRows &rows) {
    GridModel &g = context.grids[4];
    ResetHistoryGrid(g, HeaderRows);
    std::vector<QStringList> cells;
    cells.reserve(rows.rows().size());
    for (const ReportRow &row : rows.rows())
        cells.push_back(row.cells);
    g.appendRows(std::move(cells));
    if (g.rows() > HeaderRows) {
        foldRows(g);
        blankZeros(g);
        addTotalsRow(g, writeEveryRowTotals(g));
    }
    FinishHistoryGrid(g);
    if (g.rows() == HeaderRows)
        context.notice(NoticeNoData, NoHistoryDataText);
}
