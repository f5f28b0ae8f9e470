#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// 营业(日)统计 and 营业(月)统计: what each shop took in and paid out per
// day or month through the documents of kinds 5 to 9, one column for each
// kind and direction, in GridBG4 below its two header rows. The right and
// the filter are settled on the GUI thread, the groups read on the
// report's worker with every value bound; the fill folds the groups of one
// shop and day (or month) into one shown row and adds the totals.

enum class TurnoverPeriod { Day = 1, Month = 2 };

struct TurnoverAsk {
    TurnoverPeriod period = TurnoverPeriod::Day;
    bool allowed = false;  // the report's view right
    std::int64_t shop = 0; // 0 every shop
    QString from;          // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const TurnoverAsk &) const = default;
};

// On the GUI thread: the right asked, the toolbar's shop and dates read.
TurnoverAsk AskTurnover(TurnoverPeriod period, const QStringList &rights, const ReportFilter &filter);

// The groups' statement; none without the right or with a shop key below 0.
std::optional<HistoryStatement> TurnoverStatement(const TurnoverAsk &ask);

namespace TurnoverColumn {
constexpr int Number = 1, Shop = 2, Period = 3, PurchaseReceivable = 4, PurchasePayable = 5, WholesaleIncome = 6,
              WholesaleExpense = 7, RetailIncome = 8, RetailExpense = 9, SundryReceipt = 10, SundryPayment = 11,
              SettlementIn = 12, SettlementOut = 13, TopUp = 14, Withdrawal = 15, Income = 16, Expense = 17,
              Profit = 18;
} // namespace TurnoverColumn

// On the worker: one row per group, cells from column 1 on up to 净利: an
// empty 行号, the shop key, the day (or yyyy-mm) and the group's absolute
// amount in its column. No cache read.
ReportRows ReadTurnover(const TurnoverAsk &ask, SqliteDatabase &db);

// The report rows' prepare: the ask settled now, read on the worker.
ReportQuery QueryTurnover(const ReportContext &context, TurnoverPeriod period);

// On the GUI thread: GridBG4 emptied to its two header rows and filled
// from the rows, the adjacent rows of one shop and period folded into the
// upper one (the lower hidden), zero amounts blanked, each shown row's
// 收入, 支出 and 净利 and a 合计 row added; without rows the no-data notice.
void FillTurnover(const ReportContext &context, const ReportRows &rows);
