#pragma once

#include "core/vocabulary.h"
#include "platform/gridtypes.h"
#include "reportengine/receiptqueries.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportfill.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CodeCache;
class GridModel;
struct ReportLayoutContext;

// The receipt histories (销售历史, 员工收银历史, 会员消费历史): receipts in
// GridBG4 under two header rows, their lines in GridBG5, and the steps
// that finish them after the query (days, subtotals, merged line cells,
// totals) and the clicks between the two grids. Each works on the report
// screen's own models. What tells the three apart is data of their rows
// (receipthistories.cpp): the specs below.

// A payment method's column: the code row's key and name.
struct PaymentMethodColumn {
    std::int64_t key = 0;
    QString name;
    bool operator==(const PaymentMethodColumn &) const = default;
};

// The payment methods in the code cache's order (type 137, KD above 0).
std::vector<PaymentMethodColumn> PaymentMethodsOf(const CodeCache &codes);

// The lines grid, the same in the three reports.
namespace ReceiptLineColumn {
constexpr int Number = 1;
constexpr int Document = 2; // KD
constexpr int Date = 3;     // "mm-dd", the full date as Tag
constexpr int Time = 4;
constexpr int DocNumber = 5;
constexpr int Employee = 6;
constexpr int Member = 7;
constexpr int StyleNo = 8; // the product key as Tag
constexpr int StyleName = 9;
constexpr int Spec = 10;
constexpr int Model = 11;
constexpr int Quantity = 12;
constexpr int Cost = 13;
constexpr int TagPrice = 14;
constexpr int Discount = 15;
constexpr int NetPrice = 16;
constexpr int Amount = 17;
constexpr int Count = 18;
} // namespace ReceiptLineColumn

// GridBG4 of 销售历史 and 员工收银历史: 18 + 2n columns.
namespace SalesReceiptColumn {
constexpr int Number = 1;
constexpr int Date = 2; // "mm-dd", the full date as Tag
constexpr int Time = 3;
constexpr int DocNumber = 4;
constexpr int Employee = 5;
constexpr int Member = 6;
constexpr int Quantity = 7;
constexpr int Cost = 8;
constexpr int Due = 9;
constexpr int Discount = 10;
constexpr int Paid = 11;
constexpr int FirstMethod = 12;
} // namespace SalesReceiptColumn

// GridBG4 of 会员消费历史: 27 + n columns.
namespace MemberReceiptColumn {
constexpr int Number = 1;
constexpr int Date = 2;
constexpr int Kind = 3;
constexpr int DocNumber = 4;
constexpr int Operator = 5;
constexpr int Employee = 6;
constexpr int Member = 7;
constexpr int Level = 8;
constexpr int Quantity = 9;
constexpr int Due = 10;
constexpr int Discount = 11;
constexpr int Paid = 12;
constexpr int FirstMethod = 16;
} // namespace MemberReceiptColumn

// The header tags of GridBG4 that describe its payment-method columns.
int PaymentMethodCount(const GridModel &receipts);
QString PaymentMethodKeys(const GridModel &receipts);

// A column of the receipts grid: counted from the left (at 1 on) or from
// the right (at -1 the last), then perMethod columns further right for
// each payment method.
struct ReceiptColumnAt {
    int at = 1;
    int perMethod = 0;
    int on(int cols, int methods) const { return (at > 0 ? at : cols + at) + perMethod * methods; }
};

// A step of the receipts' two header rows; the steps run in their order.
struct ReceiptHeaderStep {
    enum class Kind {
        Tall,     // each column's caption over both rows
        Group,    // each caption moved down (alignment), the caption over them; none over no column
        TwoLines, // the caption ("upper\r\nlower") over both rows of column first, wrapped
    };
    Kind kind = Kind::Tall;
    ReceiptColumnAt first;
    ReceiptColumnAt last;
    QString caption{};
    int alignment = GridAlign::CenterCenter;
};

// The receipts grid of a receipt history: its columns as InitGrid reads
// them, the methods' between head and tail.
struct ReceiptLayoutSpec {
    QString head{};
    QString methodColumn{};  // a method's kind and width ("10047"); the method's name is its caption
    int methodBlocks = 1;  // the method columns this often side by side
    QString tail{};
    std::vector<ReceiptColumnAt> hidden{}; // hidden whatever the rights
    int costColumn = 0;                  // hidden without the cost right; 0 none
    std::vector<ReceiptHeaderStep> headers{};
};

// The receipt layout, with the methods given; LayoutReceiptHistory takes
// them from the code cache. Mode 1 re-fits the grids to the area and keeps
// rows, columns, headers and the receipts' height. The lines grid is the
// same in every receipt history.
void LayoutReceiptHistoryWith(ReportLayoutContext &c, const std::vector<PaymentMethodColumn> &methods,
                              const ReceiptLayoutSpec &spec);
void LayoutReceiptHistory(ReportLayoutContext &c, const ReceiptLayoutSpec &spec);

// A receipt's payment text ("key,amount,key,amount...") spread over the
// method keys ("k1|k2|..."): one cell per key, each followed by a tab; the
// first amount named for a key, as stored, or an empty cell.
QString SplitPaymentColumns(const QString &paymentText, const QString &methodKeys);

// The row of the receipts grid whose KD cell (the second-last column)
// holds the key, from start to the last receipt (the totals row skipped);
// 0 when none. A found row becomes the new start.
int FindHistoryDocRow(const GridModel &receipts, const QString &key, int &start);

// A daily deposit: the amount banked and the balance after it, money with
// its cents.
struct DailyDeposit {
    double amount = 0;
    double balance = 0;
};
// The deposit of a full date ("yyyy-mm-dd"), nullptr when none.
using DepositLookup = std::function<const DailyDeposit *(const QString &date)>;
// The code cache's deposits (type 197), the first entry of each date.
DepositLookup DepositsOf(const CodeCache &codes);

// 销售历史 and 员工收银历史: the receipts (rows 2 on, the totals row last)
// become days: one date cell, the day's subtotals per method and its
// total paid in its first row (covered cells empty), withDeposits the
// day's deposit and balance; "0" cells of the receipts emptied; the totals row
// summed in double. Days are told apart by the full date (the date cell's
// Tag). Without seeCost the totals row's 成本 stays empty.
void GroupSalesHistoryDays(GridModel &receipts, bool withDeposits, const DepositLookup &deposits, bool seeCost);

// The lines take their receipt's 单号 and 会员 (from memberColumn; a line
// whose receipt is not listed keeps its own), and the cells a receipt's
// lines repeat are merged; with mergeDays the dates too, by full date.
void MergeHistoryLines(const GridModel &receipts, GridModel &lines, int memberColumn, bool mergeDays);

// 会员消费历史's totals row (the last row): 数量, 应收 and 实收 summed in
// double over the receipts, and 折扣 from them.
void SumMemberHistory(GridModel &receipts);

// The receipts' step after their totals row: it groups and sums them.
using ReceiptGrouping = std::function<void(GridModel &receipts)>;
// GroupSalesHistoryDays with the code cache's deposits (when the days show
// them) and the cost right, both read as the step runs.
ReceiptGrouping SalesDays(bool withDeposits);

// Names from the caches, for the column maps.
QString EmployeeNameOf(const QString &key);
QString MemberNameOf(const QString &key);
std::function<QString(const QString &key)> CodeNameOf(std::int64_t type);

// How a receipt history's rows become its grids.
struct ReceiptFillSpec {
    // GridBG4's cells from a receipt's fields; a Split entry takes the
    // method keys the layout left in the header tags.
    ReportColumnMap receipts{};
    // The runs the totals row merges; its 序号 holds the receipts' count.
    std::vector<std::pair<ReceiptColumnAt, ReceiptColumnAt>> totalsMerges{};
    ReceiptGrouping group{}; // after the totals row
    int memberColumn = SalesReceiptColumn::Member; // the 会员 the lines take
    bool mergeLineDays = true;                      // a day's lines share one date cell
};

// On the GUI thread: both grids emptied to their headers and filled from
// the rows, named from the caches; with receipts, the totals row, the
// grouping, the lines merged; else the no-data notice.
void FillReceiptHistory(const ReportContext &context, const ReportRows &rows, const ReceiptFillSpec &spec);

// A receipt history as its report row declares it.
struct ReceiptHistorySpec {
    ReceiptQuerySpec query{};
    ReceiptLayoutSpec layout{};
    ReceiptFillSpec fill{};
};

// The clicks: a receipt brings its first line into view (a date cell the
// first line of its day); a line puts its receipt at the top.
void ReceiptGridClick(const ReportGrids &grids, int row, int col);
void ReceiptLineClick(const ReportGrids &grids);
