#pragma once

#include "core/vocabulary.h"
#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The product rankings (零售排行, 批发排行, 销售排行): every product sold in
// the period with its quantity and amount, ranked by amount. The right and
// the filter are settled on the GUI thread; the worker reads the lines of
// each document kind over the covering index and adds them up per product
// in memory; names, prices and the ranking's figures come from the caches
// as the rows are filled.

struct ProductRankingAsk {
    bool allowed = false;            // the report's view right
    std::vector<std::int64_t> kinds; // KCLS.CS: 7 retail, 5 wholesale
    std::int64_t shop = 0;           // 0 or below: every shop
    QString from;                    // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const ProductRankingAsk &) const = default;
};

// On the GUI thread: the kinds the report counts (none for another screen).
ProductRankingAsk AskProductRanking(ScreenId report, const QStringList &rights, const ReportFilter &filter);

// The lines of one kind, read from the covering index KCLS_CS_DT_BR alone
// (also for one shop).
HistoryStatement ProductRankingStatement(const ProductRankingAsk &ask, std::int64_t kind);

// SQLite's SUM() over one group, value by value as it adds them: whole
// numbers while every value is one, else the double sum; no value, Null.
struct SqlSum {
    std::int64_t whole = 0;
    double real = 0;
    bool approximate = false;
    bool any = false;
    void addWhole(std::int64_t value);
    void addReal(double value);
    // The sum as the statement returns it: "" for Null.
    QString text() const;
};

// A stored value added as SUM() adds it: Null left out, a whole number as
// one, anything else as its double.
void AddStoredToSum(SqlSum &sum, const SqlRow &row, int column);

struct ProductSale {
    std::int64_t product = 0; // K1
    SqlSum quantity;          // SUM(SL)
    SqlSum amount;            // SUM(SL*XJ)
};

// On the worker: the sums per product of the period's lines of the ask's
// kinds, in the order the products were first met; nothing without the right.
std::vector<ProductSale> SumProductSales(const ProductRankingAsk &ask, SqliteDatabase &db);

namespace RankingField {
constexpr int Product = 0, Quantity = 1, Amount = 2, Count = 3;
} // namespace RankingField

// On the worker: a row per product, its amount as FormatNumberText (mode 0).
ReportRows ReadProductRanking(const ProductRankingAsk &ask, SqliteDatabase &db);

// One product's cells, columns 1 to 10: purchasePrice only with RightSeeCost.
QStringList RankingCells(const QString &code, const QString &name, const QString &quantity, const QString &amount,
                         float tagPrice, std::optional<float> purchasePrice);

namespace RankingColumn {
constexpr int Rank = 1, Code = 2, Name = 3, Quantity = 4, PurchasePrice = 5, TagPrice = 6, Discount = 7,
              AveragePrice = 8, Amount = 9, Profit = 10;
} // namespace RankingColumn

// The three reports' prepare: the ask settled now, read on the worker.
ReportQuery QueryProductRanking(const ReportContext &context);

// On the GUI thread: GridBG1 emptied to its header, a row per product
// named from the product cache, ranked by 金额; else the no-data notice.
void FillProductRanking(const ReportContext &context, const ReportRows &rows);
