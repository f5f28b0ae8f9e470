/*
 * Fills, filters and edits the special-price grid out of the product cache. Each row carries its
 * product's cache index, and both the filter and the edit step find the cache entry through it, so
 * a row's position means nothing. Typed values travel the other way: the edited row becomes one
 * text entry, left pending in the cache, and nothing here writes to the database. The grid must be
 * laid out before it is filled, because the other functions address columns by fixed numbers.
 */
#include "masterdata/specialpricelist.h"

#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/searchwords.h"
#include "masterdata/categoryfilter.h"
#include "masterdata/productlist.h"
#include "platform/gridmodel.h"

#include <QDate>

namespace {

bool isListed(const ProductCacheEntry &e, int shopType, std::int64_t shop) {
    // This test comes before the shop type, so it rules a product out everywhere. After it, a
    // product with ZB 1 is listed at a shop of type 2 only if its KCSS has an entry for that shop.
    if (e.K1 <= 0 || e.BDTY != 0)
        return false;
    if (shopType == 1)
        return e.ZB == 1;
    if (shopType == 2)
        return e.ZB == 2 || ShopEntryOfUtf8(e.KCSS.utf8(), shop).has_value();
    return false;
}

int cacheIndexOf(const GridModel &list, int row) {
    return static_cast<int>(ValWhole(list.text(row, SpecialPriceColumn::CacheIndex)));
}

} // namespace

// Position decides the column: the 22 entries, counted from 1, are the SpecialPriceColumn numbers,
// so 开始日期 is 17 and the last 特价 is 22. Moving one means changing the constants and the row texts
// too.
QString SpecialPriceListLayout() {
    return QStringLiteral("| 00050 序号 | C0000 ID | C0000 Arr | C0000 K1 | L0.20 款号 | L0.48 款名 | C0000 上市日期 "
                          "| I0000 已过天数 | C0000 过季日期 | R0000 剩余天数 | R0000 | R0000 | R0000 | R0000 "
                          "| Z0000 数量 | I0.10 吊牌价 | R0000 开始日期 | C0000 开始日 | R0000 截止日期 "
                          "| C0000 截止日 | R0.10 特价 | R0000 特价 ");
}

void LayOutSpecialPriceList(GridModel &list) {
    using namespace SpecialPriceColumn;
    list.setRedraw(false);
    InitGrid(SpecialPriceListLayout(), list, 28, true, false, false);
    list.setReadOnly(false);
    for (int c = 1; c <= LastLocked; ++c)
        list.setColumnLocked(c, true);
    list.setColumnCellType(From, GridCellType::Calendar);
    list.setColumnCellType(To, GridCellType::Calendar);
    list.setColumnInputKind(Price, GridInput::Number);
    list.setColumnInputKind(PriceCopy, GridInput::Number);
    list.setScrollBars(GridScrollBars::Both);
    list.setFrozenCols(StyleName);
    list.setExtendLastCol(true);
    list.setRedraw(true);
    list.refresh();
}

QString Build_GridTJTail(int index) {
    const ProductCacheEntry &e = Products()[index];
    // A product with TJSS but no SpecialPrice passes this test and still gets six tab-separated
    // fields, with blank prices.
    if (e.TJSS.isEmpty())
        return QString();
    const QString from = e.SpecialFrom;
    const QString to = e.SpecialTo;
    const QString price = e.SpecialPrice;
    return QStringList{from, from, to, to, price, price}.join(u'\t');
}

void Fill_GridTJ(GridModel &list, int shopType, std::int64_t shop) {
    list.setRedraw(false);
    list.setRows(1);
    const ProductCache &products = Products();
    // Those with a special price here first, then the others; newest first.
    for (const bool special : {true, false}) {
        // Each pass runs from the highest cache index down. With three listed products of which
        // only number 2 has a special price, rows 1, 2 and 3 hold the indices 2, 3 and 1.
        for (int i = products.count(); i >= 1; --i) {
            const ProductCacheEntry &e = products[i];
            if (!isListed(e, shopType, shop) || e.SpecialPrice.isEmpty() == special)
                continue;
            list.addItem(NumberText(i) + u'\t' + e.SpecialListRowText + u'\t' + Build_GridTJTail(i));
        }
    }
    list.setRedraw(true);
    list.refresh();
}

bool Filter_GridTJ(GridModel &list, int mode, const SearchWords &words, bool scanning, const CategoryChoice &choice) {
    const ProductCache &products = Products();
    const QString &code = words.text();
    // A whole barcode of a listed product, hidden rows too.
    if (!code.isEmpty() && products.findBarcode(code) != 0) {
        for (int r = 1; r < list.rows(); ++r) {
            if (products.holdsBarcode(cacheIndexOf(list, r), code)) {
                list.setTopRow(r);
                list.setActiveCell(r, SpecialPriceColumn::Price);
                return true;
            }
        }
    }
    // While scanning, text that matched no listed barcode leaves the rows as they are; a category
    // change still filters them.
    if (scanning && mode != 1)
        return false;
    const int shown = list.rowHeight(0);
    list.setRedraw(false);
    int first = 0;
    for (int r = 1; r < list.rows(); ++r) {
        const ProductCacheEntry &e = products[cacheIndexOf(list, r)];
        const bool matches = MatchesCategoryChoice(e, choice) && ProductMatchesSearch(words, e);
        // Hidden rows get height 0 and stay in the grid, so their typed cells survive and a later
        // filter can show them again.
        list.setRowHeight(r, matches ? shown : 0);
        if (matches && first == 0)
            first = r;
    }
    if (list.rows() > 1)
        list.setActiveCell(first, 1);
    list.setRedraw(true);
    list.refresh();
    return false;
}

QString SpecialPriceDate(const QString &cell) {
    const QString text = cell.trimmed();
    // The first pattern that fits wins. For 2024/3/5 the two dash patterns fail, the slash pattern
    // fits, and the result is 2024-03-05.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
                                  QStringLiteral("yyyy.M.d")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return QString();
}

void SetPendingSpecialPrice(GridModel &list, int row, int col, std::int64_t shop) {
    using namespace SpecialPriceColumn;
    if (row < 1 || row >= list.rows() || (col != From && col != To && col != Price))
        return;
    const int index = cacheIndexOf(list, row);
    if (index < 1 || index > Products().count())
        return;
    // Only dates reach the entry: its fields are joined by ",".
    QString dates[2];
    const int dateColumns[2] = {From, To};
    for (int k = 0; k < 2; ++k) {
        dates[k] = SpecialPriceDate(list.text(row, dateColumns[k]));
        if (dates[k].isEmpty() && !list.text(row, dateColumns[k]).isEmpty())
            list.setText(row, dateColumns[k], QString());
    }
    const QString price = SpecialPriceValueText(list.text(row, Price), Val(list.text(row, TagPrice)));
    // The whole entry is rebuilt from the row's three cells on every edit, so changing one keeps
    // the other two, and an earlier pending entry is replaced.
    Products().setPendingSpecialPrice(index, FormatSpecialPrice({KeyText(shop), dates[0], dates[1], price}));
}
