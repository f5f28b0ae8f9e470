/*
 * Prepares grid copies for export: it blanks figures the operator may not see or has hidden, adds
 * a totals row under the receipt lines, and builds a ranking's file name. ReceiptTotalsColumns
 * tells the two receipt functions where each figure stands, so one routine serves layouts with and
 * without a cost column.
 */
#include "reportengine/reportexportsheets.h"

#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/productranking.h"
#include "reportengine/receipthistory.h"

namespace {

// 原库存, 盘点数, 盈亏数, 吊牌价 and 盈亏金额 of a stock-take line.
constexpr int FirstStockTakeFigure = 8;
constexpr int LastStockTakeFigure = 12;

} // namespace

void BlankHiddenStockTakeLines(GridModel &lines) {
    for (int row = lines.fixedRows(); row < lines.rows(); ++row) {
        // A row height of 0 is what marks a line as hidden; visible lines keep their figures.
        if (lines.rowHeight(row) > 0)
            continue;
        for (int col = FirstStockTakeFigure; col <= LastStockTakeFigure && col < lines.cols(); ++col)
            lines.setText(row, col, QStringLiteral("0"));
    }
}

ReceiptTotalsColumns SalesReceiptTotals() {
    using namespace SalesReceiptColumn;
    return {Quantity, Cost, Due, Discount, Paid};
}

ReceiptTotalsColumns MemberReceiptTotals() {
    using namespace MemberReceiptColumn;
    // The cost of 0 makes AppendReceiptLinesTotals sum the lines' own costs and EmptyReceiptCosts
    // do nothing.
    return {Quantity, 0, Due, Discount, Paid};
}

void AppendReceiptLinesTotals(GridModel &lines, const GridModel &receipts, const ReceiptTotalsColumns &columns,
                              bool seesCost) {
    namespace L = ReceiptLineColumn;
    const int firstLine = lines.fixedRows();
    // The purchase prices are added as they stand, not by the quantities.
    double costSum = 0;
    // This must run before the totals row is added, while the grid holds lines only.
    for (int row = firstLine; row < lines.rows(); ++row) {
        if (seesCost)
            costSum += Val(lines.text(row, L::Cost));
        else
            lines.setText(row, L::Cost, QString());
    }
    // The old row count is the index of the row about to be added.
    const int totals = lines.rows();
    lines.setRows(totals + 1);
    if (lines.cols() > 1)
        lines.setBackColour(totals, 1, totals, lines.cols() - 1, MarkColour);
    // With no receipts there is no totals row to copy from, so the new row stays coloured but
    // without figures.
    const int last = receipts.rows() - 1;
    if (last < receipts.fixedRows())
        return;
    lines.setText(totals, L::Quantity, receipts.text(last, columns.quantity));
    if (columns.cost > 0) {
        // Without the right nothing is written here, whereas the branch for receipts without a
        // cost column writes "0".
        if (seesCost)
            lines.setText(totals, L::Cost, receipts.text(last, columns.cost));
    } else {
        lines.setText(totals, L::Cost, seesCost ? FullNumberText(costSum) : QStringLiteral("0"));
    }
    lines.setText(totals, L::TagPrice, receipts.text(last, columns.due));
    lines.setText(totals, L::Discount, receipts.text(last, columns.discount));
    lines.setText(totals, L::Amount, receipts.text(last, columns.paid));
}

void EmptyReceiptCosts(GridModel &receipts, const ReceiptTotalsColumns &columns, bool seesCost) {
    if (seesCost || columns.cost <= 0)
        return;
    // The loop reaches the last row, so the total of the costs is emptied along with the single
    // ones.
    for (int row = receipts.fixedRows(); row < receipts.rows(); ++row)
        receipts.setText(row, columns.cost, QString());
}

QString RankingExportName(const QString &title, const GridModel &ranking) {
    struct Order {
        int column;
        const char16_t *suffix;
    };
    static const Order orders[] = {{RankingColumn::Quantity, u"(数量)排行"},
                                   {RankingColumn::Amount, u"(金额)排行"},
                                   {RankingColumn::Profit, u"(利润)排行"}};
    const int first = ranking.fixedRows();
    QString suffix = QStringLiteral("排行");
    // The column the last sort marked, which SortGridColumn keeps.
    const std::uint32_t marked = ranking.rowState(0);
    // An empty ranking keeps the plain suffix, whatever column is marked.
    if (first < ranking.rows())
        for (const Order &order : orders)
            if (marked == static_cast<std::uint32_t>(order.column)) {
                suffix = QString::fromUtf16(order.suffix);
                break;
            }
    // A title starting with 商品 and sorted by amount gives 商品(金额)排行.
    return title.left(2) + suffix;
}
