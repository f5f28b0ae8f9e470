#include "documents/panelrestore.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using K = DocumentKind;

constexpr double PlainSize = 10.5;
constexpr double MarkedSize = 18;

void keyField(HeaderField &field, std::int64_t key, const QString &caption) {
    field.tag = NumberText(key);
    field.caption = caption;
}

void restoreHeader(K kind, const TempDocument &d, DocumentHeader &h) {
    keyField(h.employee, d.employee, Get_ZLYGField(d.employee, QStringLiteral("NAME")));
    h.remark.caption = d.remark;
    switch (kind) {
    case K::StockTake:
        keyField(h.shop, d.shop, Get_ZLK1Name(ShopCodeType, d.shop));
        keyField(h.method, d.method, Get_ZLK1Name(StockTakeMethodCodeType, d.method));
        break;
    case K::StockIn:
        h.method.tag = d.s0;
        h.method.caption = Get_ZLK1Name(StockInMethodCodeType, ValWhole(d.s0));
        h.source.tag = d.s2;
        h.source.caption = d.s3;
        break;
    case K::StockOut: {
        const std::int64_t from = ValWhole(d.s0);
        const std::int64_t to = ValWhole(d.s1);
        const std::int64_t method = ValWhole(d.s2);
        keyField(h.shop, from, Get_ZLK1Name(ShopCodeType, from));
        keyField(h.secondShop, to, Get_ZLK1Name(ShopCodeType, to));
        keyField(h.method, method, Get_ZLK1Name(StockOutMethodCodeType, method));
        break;
    }
    case K::Wholesale: keyField(h.party, d.party, Get_ZLKHField(d.party, QStringLiteral("NAME"))); break;
    case K::Purchase:
        // Only a stored party of a kind the store writes names the supplier.
        h.party.tag = NumberText(d.party);
        if (d.partyFlag == 1 || d.partyFlag == 2)
            h.party.caption = Get_ZLKHField(d.party, QStringLiteral("NAME"));
        break;
    default: break;
    }
}

// The figures of a stock-take line's variant in the counted shop's entry:
// its size and colour, its book stock and the shop's selling price. None
// when the product has no entry of the shop listing the variant.
struct ShopFigures {
    std::int64_t sizeKey = 0;
    std::int64_t colourKey = 0;
    std::int64_t stock = 0;
    QString price;
};
std::optional<ShopFigures> shopFigures(const ProductCacheEntry &product, std::int64_t shop, std::int64_t variant) {
    for (const QString &entry : SplitShopEntries(product.KCSS.toString())) {
        if (!IsEntryOfShop(entry, shop))
            continue;
        const QStringList fields = SplitFields(entry);
        if (fields.size() <= 7)
            continue;
        const int group = FindVariantGroup(fields, 6, variant);
        if (group < 0)
            continue;
        return ShopFigures{ValWhole(fields.value(group)), ValWhole(fields.value(group + 1)), ValWhole(fields.value(group + 4)),
                           NumberText(Val(fields.value(5)))};
    }
    return std::nullopt;
}

void markRow(LineRow &row, const TempDocumentLine &line) {
    if (line.mark == 1 || line.mark == 2)
        row.setRowFlag(line.mark == 1 ? RowFlag::Mark : RowFlag::Pink);
    if (line.highlighted)
        row.setHighlighted(true);
}

QString amountText(double amount) { return FormatNumberText(NumberText(amount), 0); }

// The names of the variant's size and colour from the product's variant
// list; false when the list lacks it.
bool variantNames(int index, std::int64_t variant, QString &size, QString &colour) {
    std::int64_t sizeKey = 0;
    std::int64_t colourKey = 0;
    QString initial;
    QString current;
    if (index <= 0 || Find_ZLCPVariant(index, variant, sizeKey, colourKey, initial, current) == 0)
        return false;
    size = Get_ZLK1Name(SizeCodeType, sizeKey);
    colour = Get_ZLK1Name(ColourCodeType, colourKey);
    return true;
}

// Writes row r of a stock-take; false (nothing written) for a line whose
// product or variant is gone from the shop.
bool stockTakeRow(GridModel &lines, int r, const TempDocumentLine &line, std::int64_t shop) {
    const int index = Find_ZLCPIndex(ValWhole(line.productKey));
    if (index <= 0)
        return false;
    const ProductCacheEntry &product = Products()[index];
    const std::int64_t variant = ValWhole(line.variantKey);
    const std::optional<ShopFigures> figures = shopFigures(product, shop, variant);
    if (!figures)
        return false;
    const double total = Val(line.countedTotal);
    const double difference = total - static_cast<double>(figures->stock);
    LineRow row(lines, K::StockTake, r);
    row.setNumberText(NumberText(static_cast<std::int64_t>(r)));
    row.setProduct(product.ID, index, product.K1, product.BAHA, product.MICE);
    row.setVariant(Get_ZLK1Name(SizeCodeType, figures->sizeKey), Get_ZLK1Name(ColourCodeType, figures->colourKey),
                   NumberText(variant));
    row.setStockText(NumberText(figures->stock));
    row.setCountedText(NumberText(Val(line.counted)));
    row.setCountedTotalText(NumberText(total));
    row.setDifferenceText(NumberText(difference));
    row.setTagPriceText(figures->price);
    row.setAmountText(amountText(Val(figures->price) * difference));
    if (line.addedByAllProducts)
        row.setAddedByAllProducts(true);
    row.setGroupMarkText(NumberText(line.groupMark));
    const int d = row.columns().difference;
    const bool marked = line.groupMark == 1 && difference != 0;
    lines.setFontSize(r, d, marked ? MarkedSize : PlainSize);
    lines.setForeColour(r, d, marked ? DarkRedColour : BlackColour);
    markRow(row, line);
    // Zero figures show as empty cells.
    for (int c = row.columns().stock; c <= row.columns().amount; ++c)
        if (Val(lines.text(r, c)) == 0)
            lines.setText(r, c, QString());
    return true;
}

// Writes row r of the other four kinds.
bool documentRow(K kind, GridModel &lines, int r, const TempDocumentLine &line, std::int64_t stockShop) {
    const int index = Find_ZLCPIndex(ValWhole(line.productKey));
    const std::int64_t variant = ValWhole(line.variantKey);
    QString size;
    QString colour;
    if (!variantNames(index, variant, size, colour))
        return false;
    const ProductCacheEntry &product = Products()[index];
    const std::int64_t stock = Get_ZLCPVariantStock(stockShop, index, NumberText(variant));
    const QString tagPrice = SingleText(product.MRSJ);
    LineRow row(lines, kind, r);
    row.setNumberText(NumberText(static_cast<std::int64_t>(r)));
    row.setProduct(product.ID, index, product.K1, product.BAHA, product.MICE);
    row.setVariant(size, colour, NumberText(variant));
    row.setStockText(stock > 0 ? NumberText(stock) : QString());
    row.setQuantityText(line.quantity);
    row.setTagPriceText(tagPrice);
    if (kind == K::Wholesale || kind == K::Purchase) {
        const double tag = Val(tagPrice);
        const double price = Val(line.price);
        row.setDiscountText(tag == 0     ? QStringLiteral("1.00")
                            : price == 0 ? QStringLiteral("0.00")
                                         : NumberText(std::fabs(Val(FormatFixed(price / tag, 2)))));
        row.setPriceText(line.price);
        row.setAmountText(amountText(Val(line.quantity) * price));
    } else {
        row.setAmountText(amountText(Val(line.quantity) * Val(tagPrice)));
    }
    const int slash = static_cast<int>(line.quantity.indexOf(u'/'));
    if (kind == K::StockIn && slash >= 0) {
        // received/expected: the expected part in the Tag, standing out
        // while the two differ.
        const QString expected = line.quantity.mid(slash + 1);
        row.setExpectedQuantityText(expected);
        const bool differs = Val(expected) != Val(line.quantity);
        const int q = row.columns().quantity;
        lines.setForeColour(r, q, differs ? DarkRedColour : BlackColour);
        lines.setFontSize(r, q, differs ? MarkedSize : PlainSize);
    }
    markRow(row, line);
    return true;
}

} // namespace

std::optional<DocumentKind> RestoreKindOf(const QString &currentScreen, const QString &title) {
    const struct {
        const QString &title;
        DocumentKind kind;
    } order[] = {{ScreenTitle::PurchaseScreen, K::Purchase},
                 {ScreenTitle::StockTakeScreen, K::StockTake},
                 {ScreenTitle::StockInScreen, K::StockIn},
                 {ScreenTitle::StockOutScreen, K::StockOut},
                 {ScreenTitle::WholesaleScreen, K::Wholesale}};
    for (const auto &o : order)
        if (currentScreen == o.title || title == o.title)
            return o.kind;
    return std::nullopt;
}

bool RestorePanelDocument(DocumentKind kind, const TempDocument &stored, GridModel &lines, DocumentHeader &header) {
    if (lines.rows() > 1 || stored.lines.isEmpty())
        return false;
    restoreHeader(kind, stored, header);
    // The stock-out's stock is the issuing shop's when it names a shop.
    std::int64_t stockShop = ThisShopId;
    if (kind == K::StockOut && Find_ZLK1Index(ShopCodeType, header.shop.key()) != 0)
        stockShop = header.shop.key();
    const std::int64_t countedShop = header.shop.key();

    const bool redraw = lines.redraw();
    lines.setRedraw(false);
    lines.setCols(std::max(lines.cols(), LineColumnsOf(kind).columnCount));
    lines.setRows(1 + static_cast<int>(stored.lines.size()));
    int r = 0;
    for (const TempDocumentLine &line : stored.lines) {
        const bool written = kind == K::StockTake ? stockTakeRow(lines, r + 1, line, countedShop)
                                                  : documentRow(kind, lines, r + 1, line, stockShop);
        // A dropped line writes nothing; the next takes its row.
        if (written)
            ++r;
    }
    lines.setRows(1 + r);
    lines.setRedraw(redraw);
    if (redraw)
        lines.refresh();
    return true;
}
