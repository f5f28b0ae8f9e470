/*
 * Fills the product list from the product cache, walking it from the last entry to the first and
 * appending one tab-separated row for each product that passes the tests. There are two ways in:
 * Init_GridSP_Data shows a whole kind of products, and Filter_GridSP those that match search words
 * and category choices. Both start a row with the same head and add four cells: stock, purchase
 * price and the tag price twice. The shop, its type and the cost right come in as one value, read
 * by CurrentProductListInputs, so a fill does not ask for them again at each row.
 */
#include "masterdata/productlist.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/categoryfilter.h"
#include "platform/gridmodel.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <unordered_map>

namespace {

constexpr int FullEntryFields = 8;
// How many entries ahead a walk over the cache fetches the texts it matches.
constexpr int PrefetchDistance = 16;

bool hasShopEntry(const ProductCacheEntry &product, std::int64_t shop) {
    return ShopEntryOfUtf8(product.KCSS.utf8(), shop).has_value();
}

bool isOfKind(const ProductCacheEntry &product, ProductListKind kind) {
    switch (kind) {
    case ProductListKind::All: return true;
    case ProductListKind::NoMajorClass: return product.DLFL == 0;
    case ProductListKind::NoMinorClass: return product.XLFL == 0;
    case ProductListKind::NoPurchasePrice: return product.MRJJ == 0;
    case ProductListKind::NoTagPrice: return product.MRSJ == 0;
    }
    return false;
}

// A shop has few distinct prices: each one's text is made once per fill.
class PriceTexts {
public:
    // Keyed by the bits of the price, so equal prices share one text. The returned reference stays
    // valid while the map grows, which matters because callers ask for two prices within one call.
    const QString &of(float price) {
        const auto [at, added] = m_texts.try_emplace(std::bit_cast<std::uint32_t>(price));
        if (added)
            at->second = SingleText(price);
        return at->second;
    }

private:
    std::unordered_map<std::uint32_t, QString> m_texts;
};

void appendNumber(QString &row, std::int64_t value) {
    // The longest 64-bit number takes 20 characters with its sign, so the buffer has room to
    // spare. No terminator is written, hence the length is passed along.
    char digits[24];
    const char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    row.append(QLatin1StringView(digits, end - digits));
}

QString withoutCost(const QString &fourCells) {
    // Only the second cell is emptied and the tabs stay, so the later cells keep their columns: 5,
    // 80, 120, 120 becomes 5, blank, 120, 120. An empty text splits into one cell and comes back
    // unchanged.
    QStringList cells = fourCells.split(u'\t');
    if (cells.size() > 1)
        cells[1].clear();
    return cells.join(u'\t');
}

// The row: the cache index, the cache's list-row text, columns 9 to 12.
QString rowHead(int index, const ProductCacheEntry &product) {
    QString row;
    row.reserve(128);
    appendNumber(row, index);
    row.append(u'\t');
    AppendProductListRowText(row, product);
    row.append(u'\t');
    return row;
}

void appendRow(GridModel &list, int index, const ProductCacheEntry &product, const QString &tailCells) {
    list.addItem(rowHead(index, product) + tailCells);
}

// The full fill's row: the stock, then the prices (the cost left out
// without its right).
void appendFilledRow(GridModel &list, int index, const ProductCacheEntry &product, std::int64_t stock,
                     bool emptyAtZero, const QString &purchase, const QString &sale, bool showCost) {
    QString row = rowHead(index, product);
    // With emptyAtZero a stock of 0 leaves the cell blank, while a negative stock is still shown.
    // The tabs are written in either case, or the prices would slide into the wrong columns.
    if (stock != 0 || !emptyAtZero)
        appendNumber(row, stock);
    row.append(u'\t');
    if (showCost)
        row.append(purchase);
    row.append(u'\t');
    row.append(sale);
    row.append(u'\t');
    row.append(sale);
    list.addItem(row);
}

} // namespace

QString ProductListLayout() {
    return QStringLiteral("| 00050 序号     | C0000 ID       | C0000 Arr    | C0000 K1     "
                          "| C0000 创建日期 | L0000 修改日期 | L0.20 款号   | L0.48 款名   "
                          "| Z0.10 数量     | D0000 进货价   | D0000 吊牌价 | 10.08 吊牌价 ");
}

void LayOutProductList(GridModel &list) {
    list.setRedraw(false);
    list.setReadOnly(true);
    InitGrid(ProductListLayout(), list, 28, true, false, false);
    list.setRedraw(true);
    list.refresh();
}

ProductListInputs CurrentProductListInputs(std::int64_t shop) {
    ProductListInputs inputs;
    // A shop the code table does not know is this shop.
    inputs.shop = shop > 0 && Find_ZLK1Index(ShopCodeType, shop) > 0 ? shop : Startup().ThisShopId;
    inputs.shopType = Startup().ThisShopType;
    inputs.backOfficeOnly = CurrentOptions().checked(OptionCheck::BackOfficeOnly);
    inputs.showCost = HasRight(RightSeeCost) > 0;
    return inputs;
}

// Blue marks a product of the other side. One with ZB 3 is blue for shop types 0 to 2 and black
// for type 3; other products are the reverse. Any other shop type gets plain black.
QColor Get_GridSPColour(int index, int shopType) {
    const bool byFranchise = Products()[index].ZB == 3;
    if (shopType >= 0 && shopType <= 2)
        return byFranchise ? BlueColour : BlackColour;
    if (shopType == 3)
        return byFranchise ? BlackColour : BlueColour;
    return QColor(0, 0, 0);
}

void Init_GridSP_Data(GridModel &list, ProductListKind kind, const ProductListInputs &in) {
    list.setRedraw(false);
    list.setRows(1);
    const ProductCache &products = Products();
    const QColor normal = list.defaultForeColour();
    PriceTexts prices;
    for (int i = products.count(); i >= 1; --i) {
        const ProductCacheEntry &e = products[i];
        if (e.K1 <= 0)
            continue;
        // Outside back-office-only use, a shop whose type is not 1 sees just the products whose
        // ShopKey is that shop.
        if (!in.backOfficeOnly && e.ShopKey != in.shop && in.shopType != 1)
            continue;
        if (!isOfKind(e, kind))
            continue;
        // Back-office-only rows look up the shop's stock, show a zero and take the product's own
        // prices. Otherwise the shop figures held in the cache entry are used, and a zero stock
        // stays blank.
        if (in.backOfficeOnly)
            appendFilledRow(list, i, e, Get_ZLCPShopStock(in.shop, i), false, prices.of(e.MRJJ), prices.of(e.MRSJ),
                            in.showCost);
        else
            appendFilledRow(list, i, e, e.ShopStock, true, prices.of(e.ShopPurchasePrice), prices.of(e.ShopSalePrice),
                            in.showCost);
        // Black is the grid's own colour: only the marked products are painted.
        const QColor colour = Get_GridSPColour(i, in.shopType);
        if (colour != normal) {
            const int row = list.rows() - 1;
            list.setForeColour(row, ProductListColumn::StyleNo, row, ProductListColumn::StyleName, colour);
        }
    }
    list.setRedraw(true);
    list.refresh();
}

// Returns the four cells after the row head, cost included; a caller without the cost right must
// blank it itself. A product with an entry for the shop takes stock and prices from that entry,
// any other the product's total stock and own prices.
QString BuildProductRow(std::int64_t shop, int index) {
    const ProductCacheEntry &e = Products()[index];
    if (shop > 0 && hasShopEntry(e, shop)) {
        // The fields below are views into this string, so it has to live until the cells are put
        // together.
        const QString kcss = e.KCSS.toString();
        const std::optional<QStringView> entry = ShopEntryOf(kcss, shop, FullEntryFields);
        if (!entry)
            return QString();
        const QString stock = FieldOf(*entry, 3).toString();
        const QString sale = FieldOf(*entry, 5).toString();
        return (Val(stock) <= 0 ? QString() : stock) + u'\t' + FieldOf(*entry, 4).toString() + u'\t' + sale + u'\t' +
               sale;
    }
    const QString sale = SingleText(e.MRSJ);
    return (e.KCSL < 1 ? QString() : NumberText(e.KCSL)) + u'\t' + SingleText(e.MRJJ) + u'\t' + sale + u'\t' + sale;
}

// A choice of 0 or an empty group sets no limit, and all the limits that are set must hold. The
// colour group is searched with its commas, so group 3 does not match a list holding only ",13,".
bool MatchesCategoryChoice(const ProductCacheEntry &e, const CategoryChoice &choice) {
    if (choice.majorClass != 0 && e.DLFL != choice.majorClass)
        return false;
    if (choice.minorClass != 0 && e.XLFL != choice.minorClass)
        return false;
    if (!choice.colourGroup.isEmpty() &&
        !e.ColourGroupList.value().contains(u',' + choice.colourGroup + u','))
        return false;
    if (choice.colour != 0 && !e.ColourList.value().contains(NumberText(choice.colour)))
        return false;
    // Each chosen feature must be found, either by its key in the product's feature text or by its
    // name in the product's name; one that is missing rejects the product.
    for (const CategoryChoice::Feature &feature : choice.features) {
        if (feature.key <= 0)
            continue;
        if (e.TEZE.utf8().contains(NumberText(feature.key).toUtf8()))
            continue;
        if (e.MICE.utf8().contains(feature.name.toUtf8()))
            continue;
        return false;
    }
    return true;
}

void Filter_GridSP(GridModel &list, const SearchWords &words, const CategoryChoice &choice,
                   const ProductListInputs &in) {
    const ProductCache &products = Products();
    const std::int64_t shop = Startup().ThisShopId;
    // Shared by the barcode hit and the normal walk, so both leave out the cost in the same way.
    const auto rowTail = [&](int index) {
        const QString cells = BuildProductRow(shop, index);
        return in.showCost ? cells : withoutCost(cells);
    };
    // A whole barcode: that product alone, the newest one that carries it.
    if (!words.text().isEmpty()) {
        // A hit ends the search here with one active row; the category choice and the shop's
        // entries are not tested for it. Without a hit the text goes on as ordinary search words.
        if (const int hit = products.findBarcode(words.text())) {
            list.setRedraw(false);
            list.setRows(1);
            appendRow(list, hit, products[hit], rowTail(hit));
            list.setActiveCell(1, 1);
            list.setRedraw(true);
            list.refresh();
            return;
        }
    }
    list.setRedraw(false);
    list.setRows(1);
    // The tests are all of them to hold; the cheap ones come first.
    for (int i = products.count(); i >= 1; --i) {
        PrefetchProductSearch(products[i - PrefetchDistance]);
        const ProductCacheEntry &e = products[i];
        if (e.K1 <= 0)
            continue;
        // MatchesCategoryChoice tests these two again; they stand here because comparing two
        // numbers spares the text search for most products once a class is chosen.
        if ((choice.majorClass != 0 && e.DLFL != choice.majorClass) ||
            (choice.minorClass != 0 && e.XLFL != choice.minorClass))
            continue;
        if (!ProductMatchesSearch(words, e))
            continue;
        // Shop type 1 sees products of every shop; other types need an entry for this shop in the
        // product.
        if (in.shopType != 1 && !hasShopEntry(e, shop))
            continue;
        if (!MatchesCategoryChoice(e, choice))
            continue;
        appendRow(list, i, e, rowTail(i));
    }
    list.setRedraw(true);
    list.refresh();
}
