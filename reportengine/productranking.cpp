/*
 * Ranks products by sales amount in two stages that share nothing but the ReportRows between them.
 * The first settles rights, kinds, shop and dates into an ask; the query holding a copy of it
 * reads one statement per document kind, sums the lines per product in memory and hands over three
 * text cells each, ordered as RankingField says. The second looks every product up in the cache,
 * derives average price, discount and profit from those texts and appends the rows. Sorting by
 * amount comes last, after each row has been tagged with its cache index.
 */
#include "reportengine/productranking.h"

#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/gridsetup.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/keyedsums.h"

namespace {

constexpr std::int64_t RetailKind = 7;    // DocumentKind RetailSale
constexpr std::int64_t WholesaleKind = 5; // DocumentKind Wholesale

// An empty list is the answer for any other screen: SumProductSales then runs no statement and the
// report comes out empty. The order of the kinds also decides which products are met first.
std::vector<std::int64_t> kindsOf(ScreenId report) {
    switch (report) {
    case ScreenId::RetailRanking: return {RetailKind};
    case ScreenId::WholesaleRanking: return {WholesaleKind};
    case ScreenId::SalesRanking: return {WholesaleKind, RetailKind};
    default: return {};
    }
}

// SL*XJ as SQLite multiplies: Null when either is, whole when both are
// (and it fits), else in double.
void addProduct(SqlSum &sum, const SqlRow &row, int left, int right) {
    // The types pick the path: 3 times 250 is added as the whole number 750, while 3 times 2.5 is
    // added as 7.5 and turns the whole sum into a double one.
    const SqlRow::Type a = row.type(left), b = row.type(right);
    if (a == SqlRow::Type::Null || b == SqlRow::Type::Null)
        return;
    if (a == SqlRow::Type::Integer && b == SqlRow::Type::Integer) {
        std::int64_t product = 0;
        // The builtin returns true on overflow and leaves a wrapped product, so that case falls
        // through to the double multiplication below.
        if (!__builtin_mul_overflow(row.integer(left), row.integer(right), &product)) {
            sum.addWhole(product);
            return;
        }
    }
    sum.addReal(StoredNumber(row, left) * StoredNumber(row, right));
}

} // namespace

// Both totals are kept up from the first value on, so the sum can change over to real at any point
// without adding anything again. Once approximate is set, whole is left alone; a wrapped value in
// it does no harm, as text() then reads real.
void SqlSum::addWhole(std::int64_t value) {
    any = true;
    real += static_cast<double>(value);
    if (!approximate && __builtin_add_overflow(whole, value, &whole))
        approximate = true;
}

// Whole is not updated here because approximate stays set from now on. Adding 2, 0.5 and 3 leaves
// whole at 2 and real at 5.5, and text() gives the 5.5.
void SqlSum::addReal(double value) {
    any = true;
    real += value;
    approximate = true;
}

QString SqlSum::text() const {
    // Keeps "no value" apart from a sum of zero: 5 and -5 give the text of 0, Nulls alone give an
    // empty string.
    if (!any)
        return {};
    return approximate ? NumberText(real) : NumberText(whole);
}

void AddStoredToSum(SqlSum &sum, const SqlRow &row, int column) {
    switch (row.type(column)) {
    case SqlRow::Type::Null: return;
    case SqlRow::Type::Integer: sum.addWhole(row.integer(column)); return;
    default: sum.addReal(StoredNumber(row, column)); return;
    }
}

ProductRankingAsk AskProductRanking(ScreenId report, const QStringList &rights, const ReportFilter &filter) {
    ProductRankingAsk ask;
    // A report with an empty rights list is open to everyone. The outcome is stored in the ask, so
    // the worker needs no rights check of its own.
    ask.allowed = rights.isEmpty() || HoldsAnyRight(rights);
    ask.kinds = kindsOf(report);
    ask.shop = filter.shop;
    // Dates go in as yyyy-mm-dd text, whose alphabetical order is also the order of the days, so
    // the statement's >= and <= work on them.
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

HistoryStatement ProductRankingStatement(const ProductRankingAsk &ask, std::int64_t kind) {
    HistoryStatement s;
    // SumProductSales reads these columns by position, K1 as 0, SL as 1 and XJ as 2, so the list
    // and those indexes change together.
    s.sql = QStringLiteral("SELECT K1,SL,XJ FROM KCLS WHERE CS=? AND DT>=? AND DT<=?");
    s.params = {BoundWhole(kind), ask.from, ask.to};
    if (ask.shop > 0) {
        // "+BR" keeps the shop out of the index choice: with a chain's
        // statistics SQLite would seek KCLS_BR_CS_DT and read every line's
        // row, three times slower than filtering the covering index.
        s.sql += QStringLiteral(" AND +BR=?");
        // The shop's placeholder is the last in the text, so its value has to be the last
        // parameter too.
        s.params.push_back(BoundWhole(ask.shop));
    }
    return s;
}

std::vector<ProductSale> SumProductSales(const ProductRankingAsk &ask, SqliteDatabase &db) {
    if (!ask.allowed)
        return {};
    // One set of sums serves all the kinds, so a product sold both wholesale and retail ends up as
    // one entry.
    KeyedSums<ProductSale, &ProductSale::product> sums;
    for (const std::int64_t kind : ask.kinds) {
        const HistoryStatement s = ProductRankingStatement(ask, kind);
        db.forEachRow(s.sql, s.params, [&sums](const SqlRow &r) {
            // GROUP BY puts every Null key into one group; K1 0 stands for it.
            ProductSale &sale = sums.of(r.type(0) == SqlRow::Type::Null ? 0 : r.integer(0));
            // Quantity and amount skip Nulls separately: a line with SL 2 and XJ Null adds 2 to
            // the quantity and nothing to the amount.
            AddStoredToSum(sale.quantity, r, 1);
            addProduct(sale.amount, r, 1, 2);
        });
    }
    return sums.take();
}

ReportRows ReadProductRanking(const ProductRankingAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    for (const ProductSale &sale : SumProductSales(ask, db)) {
        ReportRow row;
        row.cells.reserve(RankingField::Count);
        row.cells << QString::number(sale.product) << sale.quantity.text()
                  << FormatNumberText(sale.amount.text(), 0);
        rows.add(std::move(row));
    }
    return rows;
}

QStringList RankingCells(const QString &code, const QString &name, const QString &quantity, const QString &amount,
                         float tagPrice, std::optional<float> purchasePrice) {
    namespace C = RankingColumn;
    // Profit is the last column, 10, so it doubles as the size. Columns count from 1 and the list
    // from 0, hence the shift in cell(). Rank stays empty here, as do PurchasePrice and Profit
    // when no purchase price is given.
    QStringList cells(C::Profit);
    const auto cell = [&cells](int column) -> QString & { return cells[column - 1]; };
    cell(C::Code) = code;
    cell(C::Name) = name;
    cell(C::Quantity) = quantity;
    if (purchasePrice)
        cell(C::PurchasePrice) = SingleText(*purchasePrice);
    cell(C::TagPrice) = SingleText(tagPrice);
    cell(C::Amount) = amount;
    // Each figure from the text of the one before it, as the grid shows it:
    // the average price to the cent and the rate to two decimals, as every
    // price and rate is shown (a full double text would be cut in the cell
    // to its last digits).
    const double sold = Val(quantity);
    // Sales and returns can cancel out to a quantity of 0, which must not be divided by. With
    // quantity 3, amount 100 and tag price 50 the average shows 33.33, and the discount is then
    // 33.33 / 50, shown as 0.67. The average has to be written first, as the discount reads its
    // cell back.
    cell(C::AveragePrice) = sold != 0 ? HistoryAmountText(Val(amount) / sold) : QStringLiteral("0");
    cell(C::Discount) = tagPrice != 0 ? HistoryRateText(Val(cell(C::AveragePrice)) / static_cast<double>(tagPrice))
                                      : QStringLiteral("1.00");
    if (purchasePrice)
        cell(C::Profit) = NumberText(Val(amount) - Val(cell(C::PurchasePrice)) * sold);
    return cells;
}

ReportQuery QueryProductRanking(const ReportContext &context) {
    const ProductRankingAsk ask = AskProductRanking(context.definition.id, context.definition.viewRights, context.filter);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadProductRanking(ask, db); };
}

void FillProductRanking(const ReportContext &context, const ReportRows &rows) {
    GridModel &grid = context.grids[1];
    ResetHistoryGrid(grid, 1);
    const bool seeCost = HasRight(RightSeeCost) > 0;
    const std::int64_t shop = context.filter.shop;
    const std::vector<ReportRow> &sold = rows.rows();
    const std::size_t count = sold.size();
    const ProductCache &products = Products();
    // The products lie scattered in the cache: their slots and entries are
    // fetched ahead of the lookups, as the history fills do.
    constexpr std::size_t SlotAhead = 16, KeyAhead = 8, EntryAhead = 16, TextAhead = 8;
    // From here on keys, indexes and texts run parallel to sold: position i is the same product in
    // each of them.
    std::vector<std::int64_t> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = sold[i].cells.value(RankingField::Product).toLongLong();
    std::vector<int> indexes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Key 0 fills in once the look-ahead passes the last row: with 20 rows the slot look-ahead
        // does so from i = 4 on.
        products.prefetchKey(i + SlotAhead < count ? keys[i + SlotAhead] : 0,
                             i + KeyAhead < count ? keys[i + KeyAhead] : 0);
        indexes[i] = Find_ZLCPIndex(keys[i]);
    }
    std::vector<QStringList> texts;
    texts.reserve(count);
    // A second loop is needed because it looks up to 16 indexes ahead, which must all have been
    // found by then.
    for (std::size_t i = 0; i < count; ++i) {
        if (i + EntryAhead < count)
            __builtin_prefetch(&products[indexes[i + EntryAhead]]);
        // Finding the text buffers means reading the entry itself, so this looks only 8 ahead, at
        // an entry already requested eight turns earlier.
        if (i + TextAhead < count) {
            const ProductCacheEntry &ahead = products[indexes[i + TextAhead]];
            ahead.BAHA.prefetch();
            ahead.MICE.prefetch();
        }
        const QStringList &cells = sold[i].cells;
        const ProductCacheEntry &product = products[indexes[i]];
        const std::optional<float> purchasePrice =
            seeCost ? std::optional<float>(Get_ZLCPPurchasePrice(shop, indexes[i])) : std::nullopt;
        texts.push_back(RankingCells(product.BAHA, product.MICE, cells.value(RankingField::Quantity),
                                     cells.value(RankingField::Amount), product.MRSJ, purchasePrice));
    }
    const int first = grid.rows();
    grid.appendRows(std::move(texts));
    // Has to come before the sort: only until then is row first + i the product of indexes[i].
    for (std::size_t i = 0; i < indexes.size(); ++i)
        grid.setTag(first + static_cast<int>(i), RankingColumn::Code, QString::number(indexes[i]));
    context.state.dataRows = grid.rows();
    int bottom = 1;
    int marked = 0;
    SortGridColumn(grid, RankingColumn::Amount, false, false, BlackColour, BlueColour, bottom, marked);
    FinishHistoryGrid(grid);
    // A single remaining row is the header, so nothing was sold.
    if (grid.rows() <= 1)
        context.notice(NoticeNoData, NoHistoryDataText);
}
