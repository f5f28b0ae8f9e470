#pragma once

#include <QString>

class GridModel;

// What the report exports change on their working copy of a report grid
// before it is written: the report on screen keeps its texts, Tags and
// rows meanwhile.

// 盘点历史's lines: the figures of the hidden lines (unticked documents,
// lines the search left out), 原库存 to 盈亏金额, read "0" in the copy.
void BlankHiddenStockTakeLines(GridModel &lines);

// The receipts' columns the lines' export reads: 销售历史 and 员工收银历史
// have a 成本 column, 会员消费历史 none.
struct ReceiptTotalsColumns {
    int quantity = 0;
    int cost = 0; // 0: no such column
    int due = 0;
    int discount = 0;
    int paid = 0;
};
ReceiptTotalsColumns SalesReceiptTotals();
ReceiptTotalsColumns MemberReceiptTotals();

// The receipt lines' copy made ready: without the cost right the lines'
// 进货价 are emptied; then a totals row in MarkColour is appended, its
// figures copied from the receipts' totals row (the receipts' last row).
// Where the receipts have no cost column, 进货价 is the sum of the lines'
// purchase prices ("0" without the right).
void AppendReceiptLinesTotals(GridModel &lines, const GridModel &receipts, const ReceiptTotalsColumns &columns,
                              bool seesCost);

// The receipts' copy for the summary: without the cost right their 成本
// column (when there is one) is written empty.
void EmptyReceiptCosts(GridModel &receipts, const ReceiptTotalsColumns &columns, bool seesCost);

// A product ranking's file name: the first two characters of its title,
// then the order its first row shows by the marking colour of the sorted
// column: 数量, 金额 or 毛利, else none.
QString RankingExportName(const QString &title, const GridModel &ranking);
