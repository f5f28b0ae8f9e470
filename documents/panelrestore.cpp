#include "documents/panelrestore.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/variantgroups.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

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
    const std::optional<QByteArrayView> entry = ShopEntryOfUtf8(product.KCSS.utf8(), shop);
    if (!entry)
        return std::nullopt;
    const std::optional<VariantGroupNumbers> group = VariantGroupOfKeyUtf8(*entry, 6, variant);
    if (!group)
        return std::nullopt;
    return ShopFigures{group->sizeKey, group->colourKey, group->quantity,
                       NumberText(Val(QString::fromUtf8(FieldOfUtf8(*entry, 5))))};
}

void markRow(LineRow &row, const TempDocumentLine &line) {
    if (line.mark == 1 || line.mark == 2)
        row.setRowFlag(line.mark == 1 ? RowFlag::Mark : RowFlag::Pink);
    if (line.highlighted)
        row.setHighlighted(true);
}

QString amountText(double amount) { return FormatNumberValue(amount); }

// The figures' texts of one restore, each made once: a document's lines
// share their prices, discounts and amounts, and the cells then share the
// texts. Keyed by the value's bits, so that 0 and -0 keep texts of their own.
class FigureTexts {
public:
    struct TagPrice {
        QString text;
        double value = 0; // as the grid's text reads back
    };
    const TagPrice &tagPrice(float price) {
        auto [at, made] = m_tagPrices.try_emplace(std::bit_cast<std::uint32_t>(price));
        if (made) {
            at->second.text = SingleText(price);
            at->second.value = Val(at->second.text);
        }
        return at->second;
    }
    // The discount of a price to a tag price, neither of them 0.
    const QString &discount(double ratio) {
        return textOf(m_discounts, ratio, [ratio] { return NumberText(std::fabs(FixedValue(ratio, 2))); });
    }
    const QString &amount(double value) {
        return textOf(m_amounts, value, [value] { return amountText(value); });
    }
    const QString &number(double value) {
        return textOf(m_numbers, value, [value] { return NumberText(value); });
    }

private:
    using Texts = std::unordered_map<std::uint64_t, QString>;
    template <typename Make>
    static const QString &textOf(Texts &texts, double value, Make make) {
        auto [at, made] = texts.try_emplace(std::bit_cast<std::uint64_t>(value));
        if (made)
            at->second = make();
        return at->second;
    }
    std::unordered_map<std::uint32_t, TagPrice> m_tagPrices;
    Texts m_discounts;
    Texts m_amounts;
    Texts m_numbers;
};

// The names of the variant's size and colour from the product's variant
// list; false when the list lacks it.
bool variantNames(int index, std::int64_t variant, QString &size, QString &colour) {
    if (index <= 0)
        return false;
    const std::optional<VariantGroupNumbers> group = VariantGroupOfKeyUtf8(Products()[index].KCXX.utf8(), 0, variant);
    if (!group)
        return false;
    size = Get_ZLK1Name(SizeCodeType, group->sizeKey);
    colour = Get_ZLK1Name(ColourCodeType, group->colourKey);
    return true;
}

// A restored line: its cells from column 1, then what goes on them once
// the rows are in the grid.
struct RestoredRow {
    QStringList cells;
    QString variantKey;
    const TempDocumentLine *stored = nullptr;
    bool resultMarked = false;  // stock-take: a result with a difference
    bool hasExpected = false;   // stock-in: a received/expected quantity
    QString expected;
    bool quantityDiffers = false;
};

// The empty cells of a kind's row, written by column.
class RowCells {
public:
    explicit RowCells(DocumentKind kind) : m_cells(LineColumnsOf(kind).columnCount - 1), m_data(m_cells.data()) {}
    void put(int col, QString text) {
        if (col >= 1 && col <= m_cells.size())
            m_data[col - 1] = std::move(text);
    }
    QStringList take() { return std::move(m_cells); }

private:
    QStringList m_cells;
    QString *m_data; // the cells, written without a check for sharing
};

void putProduct(RowCells &cells, int number, const ProductCacheEntry &product, int index, QString size,
                QString colour) {
    cells.put(LineGrid::Number, NumberText(static_cast<std::int64_t>(number)));
    cells.put(LineGrid::ProductId, NumberText(product.ID));
    cells.put(LineGrid::CacheIndex, NumberText(static_cast<std::int64_t>(index)));
    cells.put(LineGrid::ProductKey, NumberText(product.K1));
    cells.put(LineGrid::StyleNo, product.BAHA);
    cells.put(LineGrid::StyleName, product.MICE);
    cells.put(LineGrid::Size, std::move(size));
    cells.put(LineGrid::Colour, std::move(colour));
}

// A stock-take line; none for a line whose product or variant is gone
// from the counted shop. Zero figures show as empty cells.
std::optional<RestoredRow> stockTakeRow(int number, const TempDocumentLine &line, std::int64_t shop,
                                        FigureTexts &texts) {
    const int index = Find_ZLCPIndex(ValWhole(line.productKey));
    if (index <= 0)
        return std::nullopt;
    const ProductCacheEntry &product = Products()[index];
    const std::int64_t variant = ValWhole(line.variantKey);
    const std::optional<ShopFigures> figures = shopFigures(product, shop, variant);
    if (!figures)
        return std::nullopt;
    const LineColumns &c = LineColumnsOf(K::StockTake);
    const double total = Val(line.countedTotal);
    const double difference = total - static_cast<double>(figures->stock);
    const auto figure = [&texts](double value) { return value == 0 ? QString() : texts.number(value); };
    RowCells cells(K::StockTake);
    putProduct(cells, number, product, index, Get_ZLK1Name(SizeCodeType, figures->sizeKey),
               Get_ZLK1Name(ColourCodeType, figures->colourKey));
    cells.put(c.stock, figure(static_cast<double>(figures->stock)));
    cells.put(c.counted, figure(Val(line.counted)));
    cells.put(c.countedTotal, figure(total));
    cells.put(c.difference, figure(difference));
    cells.put(c.tagPrice, figure(Val(figures->price)));
    const QString &amount = texts.amount(Val(figures->price) * difference);
    cells.put(c.amount, Val(amount) == 0 ? QString() : amount);
    RestoredRow row;
    row.cells = cells.take();
    row.variantKey = NumberText(variant);
    row.stored = &line;
    row.resultMarked = line.groupMark == 1 && difference != 0;
    return row;
}

// A line of the other four kinds; none when its product or variant is gone.
std::optional<RestoredRow> documentRow(K kind, int number, const TempDocumentLine &line, std::int64_t stockShop,
                                       FigureTexts &texts) {
    const int index = Find_ZLCPIndex(ValWhole(line.productKey));
    const std::int64_t variant = ValWhole(line.variantKey);
    QString size;
    QString colour;
    if (!variantNames(index, variant, size, colour))
        return std::nullopt;
    const ProductCacheEntry &product = Products()[index];
    const LineColumns &c = LineColumnsOf(kind);
    const QString variantText = NumberText(variant);
    const std::int64_t stock = Get_ZLCPVariantStock(stockShop, index, variantText);
    const FigureTexts::TagPrice &tagPrice = texts.tagPrice(product.MRSJ);
    RowCells cells(kind);
    putProduct(cells, number, product, index, std::move(size), std::move(colour));
    cells.put(c.stock, stock > 0 ? NumberText(stock) : QString());
    cells.put(c.quantity, line.quantity);
    cells.put(c.tagPrice, tagPrice.text);
    const double tag = tagPrice.value;
    if (kind == K::Wholesale || kind == K::Purchase) {
        const double price = Val(line.price);
        cells.put(c.discount, tag == 0     ? QStringLiteral("1.00")
                              : price == 0 ? QStringLiteral("0.00")
                                           : texts.discount(price / tag));
        cells.put(c.price, line.price);
        cells.put(c.amount, texts.amount(Val(line.quantity) * price));
    } else {
        cells.put(c.amount, texts.amount(Val(line.quantity) * tag));
    }
    RestoredRow row;
    row.cells = cells.take();
    row.variantKey = variantText;
    row.stored = &line;
    const qsizetype slash = line.quantity.indexOf(u'/');
    if (kind == K::StockIn && slash >= 0) {
        // received/expected: the expected part in the Tag, standing out
        // while the two differ.
        row.hasExpected = true;
        row.expected = line.quantity.mid(slash + 1);
        row.quantityDiffers = Val(row.expected) != Val(line.quantity);
    }
    return row;
}

// The Tags and looks of a restored row once it is in the grid.
void finishRow(K kind, GridModel &lines, int r, const RestoredRow &restored) {
    const LineColumns &c = LineColumnsOf(kind);
    lines.setTag(r, LineGrid::VariantKeyTag, restored.variantKey);
    LineRow row(lines, kind, r);
    if (kind == K::StockTake) {
        if (restored.stored->addedByAllProducts)
            row.setAddedByAllProducts(true);
        row.setGroupMarkText(NumberText(restored.stored->groupMark));
        lines.setFontSize(r, c.difference, restored.resultMarked ? MarkedSize : PlainSize);
        lines.setForeColour(r, c.difference, restored.resultMarked ? DarkRedColour : BlackColour);
        lines.setBold(r, c.difference, restored.resultMarked);
    }
    if (restored.hasExpected) {
        row.setExpectedQuantityText(restored.expected);
        lines.setForeColour(r, c.quantity, restored.quantityDiffers ? DarkRedColour : BlackColour);
        lines.setFontSize(r, c.quantity, restored.quantityDiffers ? MarkedSize : PlainSize);
    }
    markRow(row, *restored.stored);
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
    std::int64_t stockShop = Startup().ThisShopId;
    if (kind == K::StockOut && Find_ZLK1Index(ShopCodeType, header.shop.key()) != 0)
        stockShop = header.shop.key();
    const std::int64_t countedShop = header.shop.key();

    const bool redraw = lines.redraw();
    lines.setRedraw(false);
    lines.setCols(std::max(lines.cols(), LineColumnsOf(kind).columnCount));
    std::vector<RestoredRow> restored;
    restored.reserve(static_cast<std::size_t>(stored.lines.size()));
    FigureTexts texts;
    for (const TempDocumentLine &line : stored.lines) {
        // A dropped line leaves no gap in the numbers.
        const int number = static_cast<int>(restored.size()) + 1;
        std::optional<RestoredRow> row = kind == K::StockTake ? stockTakeRow(number, line, countedShop, texts)
                                                              : documentRow(kind, number, line, stockShop, texts);
        if (row)
            restored.push_back(std::move(*row));
    }
    std::vector<QStringList> cells;
    cells.reserve(restored.size());
    for (RestoredRow &row : restored)
        cells.push_back(std::move(row.cells));
    lines.setRows(1);
    lines.appendRows(std::move(cells));
    for (std::size_t i = 0; i < restored.size(); ++i)
        finishRow(kind, lines, static_cast<int>(i) + 1, restored[i]);
    lines.setRedraw(redraw);
    if (redraw)
        lines.refresh();
    return true;
}
