#pragma once

#include "core/vocabulary.h"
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
// thread.

struct ReceiptHistoryAsk {
    ScreenId report = ScreenId::SalesHistory;
    bool allowed = false;     // the report's own right
    bool seeCost = false;     // 14A: without it no cost is read
    std::int64_t shop = 0;    // 0 all shops
    std::int64_t person = 0;  // the employee (员工收银历史) or member (会员消费历史); 0 none
    QString from;             // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const ReceiptHistoryAsk &) const = default;
};

// On the GUI thread: 销售历史 and 员工收银历史 take the shop whose name the
// filter shows (all shops when no shop has it), 会员消费历史 the filter's
// shop key.
ReceiptHistoryAsk AskReceiptHistory(ScreenId report, const ReportFilter &filter);

// The receipts and the lines statements; none when the ask builds none
// (no right, a person or shop key below 0).
std::optional<HistoryStatement> ReceiptsStatement(const ReceiptHistoryAsk &ask);
std::optional<HistoryStatement> LinesStatement(const ReceiptHistoryAsk &ask);

// On the worker: the receipts into grid 4's rows and the lines into grid
// 5's, as stored (numbers already as the grids show them), no cache read.
ReportRows ReadReceiptHistory(const ReceiptHistoryAsk &ask, SqliteDatabase &db);

// On the GUI thread: both grids emptied to their headers and filled from
// the rows, named from the caches, grouped and merged, the totals row; the
// no-data notice when no receipt was found.
void FillSalesHistory(ScreenId report, const ReportGrids &grids, const ReportRows &rows);
void FillMemberHistory(const ReportGrids &grids, const ReportRows &rows);

// The report rows' query: the ask settled now, read on the worker.
ReportQuery PrepareReceiptHistory(ScreenId report, const ReportFilter &filter);
