/*
 * Builds the stock list of one shop and the size and colour matrix of one product, both from
 * cached texts. The shop's kind decides where the figures come from: kind 1 uses the product's own
 * variant list in KCXX, kind 2 the shop's entry inside KCSS. Each list row keeps its product's
 * cache index, which is the link from a chosen row to its matrix. Refilling the list empties the
 * matrix, and a search rebuilds it for the active row if that row is still shown.
 */
#include "masterdata/stocklist.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"

namespace {

constexpr int RowHeight = 28;
// An entry of KCSS starts with six fields of its own, and the variant groups follow from field 6,
// counted from 0. An entry with fewer than 8 fields is treated as having no variants.
constexpr int FullEntryFields = 8;
constexpr int FirstVariantField = 6;

QRect pixels(const QRect &twips) { return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

bool hasShopEntry(const ProductCacheEntry &product, std::int64_t shop) {
    return ShopEntryOfUtf8(product.KCSS.utf8(), shop).has_value();
}

// Under 全部商品 the shop's kind decides; the other two filters ignore it and need an entry for the
// shop. A total below 0 falls under neither: 无货商品 wants exactly 0 and 缺货商品 a total above 0.
bool isTaken(const ProductCacheEntry &product, int index, StockListMode mode, std::int64_t shop, std::int64_t kind) {
    if (mode == StockListMode::AllProducts)
        return kind == 1 || (kind == 2 && hasShopEntry(product, shop));
    const std::optional<QByteArrayView> entry = ShopEntryOfUtf8(product.KCSS.utf8(), shop);
    if (!entry)
        return false;
    if (mode == StockListMode::MissingSizes)
        return ShopHasSoldOutVariant(shop, index) == 1;
    // 无货商品 reads the entry's total, whatever its variants hold.
    return Val(QString::fromUtf8(FieldOfUtf8(*entry, 3))) == 0;
}

int cacheIndexOf(const GridModel &list, int row) {
    return static_cast<int>(ValWhole(list.text(row, StockListColumn::CacheIndex)));
}

} // namespace

QString StockListLayout() {
    return QStringLiteral("| 00050 序号 | C0000 ID | C0000 Arr | C0000 K1 | L0.20 款号 | L0.48 款名 | Z0.10 数量 "
                          "| D0000 吊牌价 | 10000 吊牌价 ");
}

// With both options each column is 0.27 wide; with one alone it gets 0.40 and the other 0000. All
// four columns stay in the text in every case, so the StockMatrixColumn numbers hold.
QString StockMatrixLayout(bool useSpec, bool useModel) {
    const QString spec = useSpec && useModel ? QStringLiteral("C0.27") : useSpec ? QStringLiteral("C0.40") : QStringLiteral("C0000");
    const QString model = useSpec && useModel ? QStringLiteral("C0.27") : useModel ? QStringLiteral("C0.40") : QStringLiteral("C0000");
    return QStringLiteral("| C0.17 行号 | ") + spec + QStringLiteral(" 规格 | ") + model + QStringLiteral(" 型号 | C0000 数量 ");
}

// With a frame of 15000 by 9000 and filterLeft 12000, matrixLeft is 11940. The matrix spans 11940
// to 15015 and the list -15 to 11955, so they overlap by 15 and the outer edges lie 15 outside the
// frame. Without a matrix the list runs from -15 to 15015.
StockScreenGeometry LayoutStockScreen(int frameWidth, int frameHeight, int filterLeft, bool useSpec, bool useModel) {
    StockScreenGeometry g;
    g.matrixShown = useSpec || useModel;
    const int matrixLeft = filterLeft - 60;
    g.matrix = QRect(matrixLeft, -15, frameWidth - matrixLeft + 15, frameHeight + 30);
    g.list = QRect(-15, -15, g.matrixShown ? matrixLeft + 30 : frameWidth + 30, frameHeight + 30);
    return g;
}

void LayOutStockGrids(GridModel &list, GridModel &matrix, const StockScreenGeometry &g, bool useSpec, bool useModel) {
    matrix.setRedraw(false);
    matrix.setRows(1);
    matrix.setGeometry(pixels(g.matrix));
    InitGrid(StockMatrixLayout(useSpec, useModel), matrix, RowHeight, true, false, false);
    matrix.setScrollBars(GridScrollBars::Vertical);
    matrix.setReadOnly(true);
    matrix.setRedraw(true);
    matrix.refresh();
    // The matrix is laid out even when it is not shown, so the functions that fill or clear it
    // need not ask.
    matrix.setVisible(g.matrixShown);

    list.setRedraw(false);
    list.setGeometry(pixels(g.list));
    InitGrid(StockListLayout(), list, RowHeight, true, false, false);
    list.setScrollBars(GridScrollBars::Vertical);
    list.setReadOnly(true);
    list.setRedraw(true);
    list.refresh();
    list.setVisible(true);
}

std::int64_t StockShopKind(std::int64_t shop) { return RoundHalfEven(Get_ZLK1N1(ShopCodeType, shop)); }

void ListStockByShop(GridModel &list, GridModel &matrix, StockListMode mode, std::int64_t shop) {
    if (shop < 1)
        shop = Startup().ThisShopId;
    const std::int64_t kind = StockShopKind(shop);
    list.setRedraw(false);
    list.setRows(1);
    const ProductCache &products = Products();
    for (int i = products.count(); i >= 1; --i) {
        const ProductCacheEntry &e = products[i];
        if (e.K1 <= 0 || !isTaken(e, i, mode, shop, kind))
            continue;
        const QString index = NumberText(i);
        // The first six fields fill columns 1 to 6, with the cache index in both 1 and 3. The
        // three values asked for here fill 7 to 9, MRSJ twice because TagPrice and ShownTagPrice
        // both hold it.
        list.addItem(index + u'\t' + NumberText(e.ID) + u'\t' + index + u'\t' + NumberText(e.K1) + u'\t' +
                     e.BAHA.toString() + u'\t' + e.MICE.toString() + u'\t' +
                     Get_ZLCPValues(shop, i, QStringLiteral("KCSL,MRSJ,MRSJ")));
    }
    list.setReadOnly(true);
    list.setRedraw(true);
    list.refresh();
    // The matrix still shows a product chosen in the old list, so it is emptied along with the
    // refill.
    ClearStockMatrix(matrix);
}

int ShopHasSoldOutVariant(std::int64_t shop, int index) {
    const QString kcss = Products()[index].KCSS;
    if (kcss.isEmpty())
        return 0;
    const int group = VariantGroupSize();
    for (const QString &entry : SplitShopEntries(kcss)) {
        if (!IsEntryOfShop(entry, shop))
            continue;
        const QStringList fields = SplitFields(entry);
        if (fields.size() < FullEntryFields)
            continue;
        const double total = Val(fields[3]);
        // The first group starts at field 6, so its quantity is field 10. With a total of 5 and a
        // 0 there the answer is 1; with a total of 0 it is 0 whatever the variants hold. The loop
        // condition leaves out an incomplete last group.
        for (int p = FirstVariantField; p + group <= fields.size(); p += group)
            if (Val(fields[p + 4]) <= 0 && total > 0)
                return 1;
    }
    return 0;
}

void ShowProductStock(GridModel &matrix, int index, std::int64_t shop) {
    if (shop < 1)
        shop = Startup().ThisShopId;
    const std::int64_t kind = StockShopKind(shop);
    matrix.setRedraw(false);
    matrix.setRows(1);
    const ProductCacheEntry &product = Products()[index];
    QStringList fields;
    int first = 0;
    // KCXX holds variant groups from its first field on, so first stays 0 here, while a shop entry
    // is read from field 6. For any other kind, or a branch without an entry, fields stays empty
    // and only the header row remains.
    if (kind == 1) {
        fields = SplitFields(product.KCXX);
    } else if (kind == 2) {
        const QStringList entries = SplitShopEntries(product.KCSS);
        const int at = FindShopEntry(entries, shop);
        if (at >= 0) {
            fields = SplitFields(entries[at]);
            first = FirstVariantField;
            if (fields.size() < FullEntryFields)
                fields.clear();
        }
    }
    const int group = VariantGroupSize();
    int n = 0;
    for (int p = first; p + group <= fields.size(); p += group) {
        // The fields only name the variant; its quantity is looked up by the key in the group's
        // sixth field. The group size must therefore be at least 6 for this index to stay in
        // range.
        const std::int64_t quantity = Get_ZLCPVariantStock(shop, index, KeyText(ValWhole(fields[p + 5])));
        // A variant with no stock keeps its numbered row and shows a blank quantity.
        matrix.addItem(NumberText(++n) + u'\t' + Get_ZLK1Name(SizeCodeType, ValWhole(fields[p])) + u'\t' +
                       Get_ZLK1Name(ColourCodeType, ValWhole(fields[p + 1])) + u'\t' +
                       (quantity > 0 ? NumberText(quantity) : QString()));
    }
    matrix.setReadOnly(true);
    matrix.setRedraw(true);
    matrix.refresh();
}

void FilterSearch_Stock(GridModel &list, GridModel &matrix, const SearchWords &words, std::int64_t shop) {
    const ProductCache &products = Products();
    ShowMatchingRows(list, [&](int row) { return ProductMatchesSearch(words, products[cacheIndexOf(list, row)]); });
    // The matrix is cut back before the active row is tested, so a hidden row or none leaves it
    // empty instead of showing the previous product.
    matrix.setRedraw(false);
    matrix.setRows(1);
    const int row = list.activeRow();
    // Every data row counts, the last one too.
    if (row > 0 && row < list.rows() && list.rowHeight(row) == list.rowHeight(0))
        ShowProductStock(matrix, cacheIndexOf(list, row), shop);
    matrix.setRedraw(true);
    matrix.refresh();
}

void ToggleStockRowMark(GridModel &list) {
    const int row = list.activeRow();
    if (row < 1 || row >= list.rows())
        return;
    // The mark is the row's state; the row's back colour shows it.
    const bool mark = list.rowState(row) == 0;
    list.setRowState(row, mark ? 1 : 0);
    // The colour runs from column 1 to the last one; column 0 keeps its own.
    list.setBackColour(row, 1, row, list.cols() - 1, mark ? MarkColour : WhiteColour);
}

void ClearStockMatrix(GridModel &matrix) {
    matrix.setRedraw(false);
    matrix.setRows(1);
    matrix.setRedraw(true);
    matrix.refresh();
}
