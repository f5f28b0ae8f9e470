#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The settlement lists of 应收应付 and 结算历史: wholesale, purchase and
// sundry documents, newest first. 应收应付 lists those still open whatever
// their date, 结算历史 those settled within the period. Which kinds show
// follows the operator's rights; the statement reads on the run's worker
// with every value bound, the names come from the caches as it is filled.

enum class SettlementList { OpenItems, History };

struct SettlementAsk {
    SettlementList list = SettlementList::OpenItems;
    std::vector<std::int64_t> kinds; // CS; none: nothing is read, no notice
    std::int64_t shop = 0;           // 0 or below: every shop
    QString from;                    // 结算历史 only, yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const SettlementAsk &) const = default;
};

// On the GUI thread: the kinds the rights admit (应收应付 also needs 250).
SettlementAsk AskSettlements(SettlementList list, std::int64_t shop, const QDate &from = {}, const QDate &to = {});

// None without a kind.
std::optional<HistoryStatement> SettlementsStatement(const SettlementAsk &ask);

// The fields of a document as the worker hands them.
namespace SettlementField {
constexpr int Id = 0, Document = 1, Date = 2, DocNumber = 3, Kind = 4, Direction = 5, Party = 6, Sort = 7, Due = 8,
              Settled = 9, Open = 10, History = 11, Remark = 12, Count = 13;
} // namespace SettlementField

ReportRows ReadSettlements(const SettlementAsk &ask, SqliteDatabase &db);

// The rows into the context's first grid (GridSF1 or GridBG1), its second
// emptied; the open items end with their summary row, 结算历史 with its
// totals row. The no-data notice only for an operator who may see some kind.
void FillSettlements(const ReportContext &context, SettlementList list, const ReportRows &rows);

// 结算历史's prepare and fill, on the report screen's GridBG1 and GridBG2.
ReportQuery QuerySettlementHistory(const ReportContext &context);
void FillSettlementHistory(const ReportContext &context, const ReportRows &rows);

// 结算历史's columns (GridBG1).
namespace SettlementHistoryColumn {
constexpr int Number = 1, Shown = 2, Id = 3, Document = 4, Date = 5, DocNumber = 6, Kind = 7, Party = 8, Due = 9,
              Settled = 10, Open = 11, History = 12, Id2 = 13, Remark = 14;
} // namespace SettlementHistoryColumn
