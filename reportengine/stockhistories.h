#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/documenthistoryfill.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportlayouts.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The stock documents' histories (盘点历史, 入库历史, 出库历史): documents
// in GridBG1, every one ticked, their lines in GridBG2. The right and the
// filter are settled on the GUI thread, the statements read on the
// report's worker with every value bound, the names come from the caches
// as the rows are filled.

enum class StockHistoryKind { Take, In, Out };

struct StockHistoryAsk {
    StockHistoryKind kind = StockHistoryKind::Take;
    bool allowed = false;  // the report's view right
    std::int64_t shop = 0; // 0 all shops
    QString from;          // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const StockHistoryAsk &) const = default;
};

// On the GUI thread: the ask for the filter; allowed when the operator
// holds any of the rights (the report row's view rights).
StockHistoryAsk AskStockHistory(StockHistoryKind kind, const QStringList &rights, const ReportFilter &filter);

// The documents' and the lines' statements; none without the right or
// with a shop key below 0.
std::optional<HistoryStatement> StockDocumentsStatement(const StockHistoryAsk &ask);
std::optional<HistoryStatement> StockLinesStatement(const StockHistoryAsk &ask);

// The fields of a stock-take's document and line as the worker hands them.
namespace TakeDocField {
constexpr int Id = 0, Document = 1, Date = 2, Time = 3, Operator = 4, Employee = 5, DocNumber = 6, Before = 7,
              Difference = 8, After = 9, Value = 10, Method = 11, Shop = 12, Remark = 13, Count = 14;
} // namespace TakeDocField
namespace TakeLineField {
constexpr int Document = 0, Date = 1, Product = 2, Size = 3, Model = 4, Before = 5, Counted = 6, Difference = 7,
              TagPrice = 8, Value = 9, Count = 10;
} // namespace TakeLineField

// The same for a stock-in or stock-out.
namespace MoveDocField {
constexpr int Id = 0, Document = 1, Date = 2, Time = 3, Operator = 4, Employee = 5, DocNumber = 6, Before = 7,
              Quantity = 8, After = 9, Amount = 10, FromShop = 11, ToShop = 12, Method = 13, Remark = 14,
              Purchased = 15, Supplier = 16, Count = 17;
} // namespace MoveDocField
namespace MoveLineField {
constexpr int Document = 0, Date = 1, Product = 2, Size = 3, Model = 4, Before = 5, Quantity = 6, After = 7,
              TagPrice = 8, Amount = 9, Count = 10;
} // namespace MoveLineField

// On the worker: the documents into grid 1's rows and, when there are
// any, the lines into grid 2's; stored values as their texts, no cache read.
ReportRows ReadStockHistory(const StockHistoryAsk &ask, SqliteDatabase &db);

// The report rows' prepare: the ask settled now, read on the worker.
ReportQuery QueryStockTakeHistory(const ReportContext &context);
ReportQuery QueryStockMoveHistory(const ReportContext &context, StockMove move);

// On the GUI thread: both grids emptied to their header rows and filled
// from the rows, named from the caches; with documents, the tick column
// and the totals row (盘点历史's hidden and empty), else the no-data
// notice. Both grids end read-only: a tick changes only by a click.
void FillStockTakeHistory(const ReportContext &context, const ReportRows &rows);
void FillStockMoveHistory(const ReportContext &context, const ReportRows &rows, StockMove move);

// The columns the ticks, the line display and the exports read.
namespace StockDocColumn {
constexpr int MoveQuantity = 11, MoveAmount = 13, MoveMethod = 16;
} // namespace StockDocColumn
