#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/documenthistoryfill.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The trade histories (批发历史, 采购历史): the documents of the period in
// GridBG1, every one ticked, their lines in GridBG2. The right, the shop
// and the party are settled on the GUI thread, the statements read on the
// report's worker with every value bound, names come from the caches as
// the rows are filled.

enum class TradeHistoryKind { Wholesale, Purchase };

struct TradeHistoryAsk {
    TradeHistoryKind kind = TradeHistoryKind::Wholesale;
    bool allowed = false;   // the report's view right
    bool shopSees = true;   // false: a franchise or unconfirmed shop sees no purchases
    std::int64_t shop = 0;  // 0 all shops (批发历史: the recording shop RB; 采购历史: BR)
    std::int64_t party = 0; // the customer or supplier; 0 or below: any
    QString from;           // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const TradeHistoryAsk &) const = default;
};

// On the GUI thread: 批发历史 filters by the toolbar's shop, 采购历史 by
// this shop's kind (a head office sees every shop, a branch its own).
TradeHistoryAsk AskTradeHistory(TradeHistoryKind kind, const QStringList &rights, const ReportFilter &filter);

// The documents' and lines' statements; none without the right, for a shop
// that sees none or with a shop key below 0.
std::optional<HistoryStatement> TradeDocumentsStatement(const TradeHistoryAsk &ask);
std::optional<HistoryStatement> TradeLinesStatement(const TradeHistoryAsk &ask);

// The fields of a document as the worker hands them; a purchase has no
// stock quantities and no supplying shop (empty fields).
namespace TradeDocField {
constexpr int Id = 0, Document = 1, Date = 2, Time = 3, Operator = 4, Employee = 5, DocNumber = 6, Before = 7,
              Quantity = 8, After = 9, TagAmount = 10, Amount = 11, Supplying = 12, Party = 13, Shop = 14,
              Remark = 15, Discount = 16, Count = 17;
} // namespace TradeDocField
namespace TradeLineField {
constexpr int Document = 0, Date = 1, Product = 2, Size = 3, Model = 4, Quantity = 5, TagPrice = 6, Rate = 7,
              Price = 8, Amount = 9, Count = 10;
} // namespace TradeLineField

// On the worker: the documents into grid 1's rows and, when there are
// any, the lines into grid 2's; stored values as their texts, no cache read.
ReportRows ReadTradeHistory(const TradeHistoryAsk &ask, SqliteDatabase &db);

// The report rows' prepare: the ask settled now, read on the worker.
ReportQuery QueryWholesaleHistory(const ReportContext &context);
ReportQuery QueryPurchaseHistory(const ReportContext &context);

// On the GUI thread: both grids emptied to their header rows and filled
// from the rows, named from the caches; with documents, the tick column
// and the totals row, else the no-data notice. Both grids end read-only.
void FillWholesaleHistory(const ReportContext &context, const ReportRows &rows);
void FillPurchaseHistory(const ReportContext &context, const ReportRows &rows);

// The documents' columns the ticks, the totals and 管理 read.
namespace WholesaleDocColumn {
constexpr int Quantity = 11, TagAmount = 13, Discount = 14, Amount = 15;
} // namespace WholesaleDocColumn
namespace PurchaseDocColumn {
constexpr int Quantity = 10, TagAmount = 11, Discount = 12, Amount = 13;
} // namespace PurchaseDocColumn
