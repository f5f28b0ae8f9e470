#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <cstdint>
#include <optional>

// The queries of the receipt histories. What a run asks is settled on the
// GUI thread (the report's right, the cost right, the shop by its name or
// key, the pick); the statements read on the report's worker with every
// value bound; the rows are named from the caches and finished on the GUI
// thread (receipthistory.h).

// Which statements a receipt history reads: the sales histories' (the
// cost, amounts of at most two decimals) or 会员消费历史's (the member's
// money columns, every figure as stored, members' receipts only).
enum class ReceiptStatements { Sales, Member };

// How the ask finds the shop: by the name the filter shows (all shops when
// no shop has it) or by the filter's shop key.
enum class ReceiptShopRule { ByName, ByKey };

// What a receipt history's query is, as its report row declares it.
struct ReceiptQuerySpec {
    QString right{}; // the report's own right
    ReceiptStatements statements = ReceiptStatements::Sales;
    // The pick keeps its person's receipts: the cashier (YG) on the sales
    // statements, the member (KH) on 会员消费历史's.
    bool pickFiltersPerson = false;
    ReceiptShopRule shop = ReceiptShopRule::ByName;
};

struct ReceiptHistoryAsk {
    ReceiptStatements statements = ReceiptStatements::Sales;
    // The sales statements keep one cashier's receipts (every cashier's
    // when person is 0); without it they keep all receipts.
    bool byPerson = false;
    bool allowed = false;     // the report's own right
    bool seeCost = false;     // 14A: without it no cost is read
    std::int64_t shop = 0;    // 0 all shops
    std::int64_t person = 0;  // the cashier or member picked; 0 none
    QString from;             // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const ReceiptHistoryAsk &) const = default;
};

// On the GUI thread: the ask of a report's query for the filter.
ReceiptHistoryAsk AskReceiptHistory(const ReceiptQuerySpec &spec, const ReportFilter &filter);

// The receipts and the lines statements; none when the ask builds none
// (no right, a person or shop key below 0).
std::optional<HistoryStatement> ReceiptsStatement(const ReceiptHistoryAsk &ask);
std::optional<HistoryStatement> LinesStatement(const ReceiptHistoryAsk &ask);

// The fields of a receipt row as the worker reads them.
namespace SalesField {
constexpr int Date = 0, Time = 1, Document = 2, Kind = 3, DocNumber = 4, Employee = 5, Member = 6, Quantity = 7,
              Cost = 8, Due = 9, Paid = 10, Payment = 11, Remark = 12, Shop = 13, Count = 14;
} // namespace SalesField

namespace MemberField {
constexpr int Date = 0, Time = 1, Document = 2, Kind = 3, Op = 4, DocNumber = 5, Operator = 6, Employee = 7,
              Member = 8, Level = 9, Quantity = 10, Due = 11, Paid = 12, DepositBefore = 13, Payment = 16,
              GiftSpent = 17, Shop = 25, Remark = 26, Count = 27;
} // namespace MemberField

// The fields of a line, the same for both statements (YG or OP as Person).
namespace LineField {
constexpr int Document = 0, Date = 1, Time = 2, DocNumber = 3, Person = 4, Product = 5, Size = 6, Model = 7,
              Quantity = 8, Cost = 9, TagPrice = 10, Discount = 11, NetPrice = 12, Amount = 13, Kind = 14;
} // namespace LineField

// On the worker: the receipts into grid 4's rows and the lines into grid
// 5's, as stored (numbers already as the grids show them), no cache read.
ReportRows ReadReceiptHistory(const ReceiptHistoryAsk &ask, SqliteDatabase &db);

// The report rows' query: the ask settled now, read on the worker.
ReportQuery PrepareReceiptHistory(const ReceiptQuerySpec &spec, const ReportFilter &filter);
