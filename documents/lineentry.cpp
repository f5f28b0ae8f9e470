/*
 * Turns a scanned or typed code into a line of a grid, or for the till into the values of one.
 * AddLineByBarcode cleans the code, finds product and variant in one look-up, then hands a counted
 * kind to the stock-take counting and the other kinds to addOrIncrement, which counts up a
 * matching line or appends a new one. The cleaned code, product and row stay in the members.
 * AddOrIncrementLine depends on that: it takes no code and works on the one the last scan left.
 */
#include "documents/lineentry.h"

#include "caches/codecache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/documentkindrules.h"
#include "core/linerow.h"
#include "core/messagebox.h"
#include "core/modewords.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/uppertext.h"
#include "core/voiceprompts.h"
#include "documents/stocktakecounting.h"
#include "platform/gridmodel.h"
#include "ui/notice.h"
#include "ui/screen.h"

#include <algorithm>
#include <cmath>

namespace {

const QString NoDiscount = QStringLiteral("1.00");
constexpr double PlainSize = 10.5;
constexpr double MarkedSize = 18;

// FNT: a whole value as it is, any other to at most two decimals.
QString amountOf(double value) { return FormatNumberText(NumberText(value)); }

// One more piece on a stock document's line.
void countOneMore(DocumentKind kind, GridModel &lines, int r) {
    LineRow line(lines, kind, r);
    const double q = line.quantity();
    const int quantityColumn = line.columns().quantity;
    switch (kind) {
    // The quantity cell is written first because the amount is computed from it. A return of -2
    // becomes -3, and at a price of 50 the amount becomes -150.
    case DocumentKind::Purchase:
        // A return line grows by a piece in its own direction.
        line.setQuantityText(NumberText(q >= 0 ? q + 1 : q - 1));
        line.setAmountText(amountOf(line.quantity() * line.price()));
        break;
    case DocumentKind::Wholesale:
        line.setQuantityText(NumberText(q + 1));
        // The price is worked out afresh from tag price and discount, so whatever the price cell
        // held is replaced: tag 200 at 0.85 gives 170. It must precede the amount, which reads the
        // price back.
        line.setPriceText(amountOf(line.tagPrice() * Val(line.discountText())));
        line.setAmountText(amountOf(line.quantity() * line.price()));
        break;
    case DocumentKind::StockIn: {
        // A line taken from a source document shows received/expected and
        // stands out while the two differ.
        bool differs = false;
        if (line.quantityText().contains(u'/')) {
            const double expected = Val(line.expectedQuantityText());
            // With 5 expected, "3/5" becomes "4/5" and is marked. The next scan makes it "5/5",
            // and the lines below take the mark away again.
            line.setQuantityText(NumberText(std::abs(q + 1)) + u'/' + NumberText(std::abs(expected)));
            differs = expected != line.quantity();
        } else {
            line.setQuantityText(NumberText(q + 1));
        }
        // Set on each count, not just on a difference, so that a line which now matches loses its
        // earlier colour and size.
        lines.setForeColour(r, quantityColumn, differs ? DarkRedColour : BlackColour);
        lines.setFontSize(r, quantityColumn, differs ? MarkedSize : PlainSize);
        line.setAmountText(amountOf(line.quantity() * line.tagPrice()));
        break;
    }
    case DocumentKind::StockOut:
        line.setQuantityText(NumberText(q + 1));
        line.setAmountText(amountOf(line.quantity() * line.tagPrice()));
        break;
    default: break;
    }
}

// The scanned line in view: the top visible row, its first cell active.
void bringToTop(GridModel &lines, int r) {
    lines.setTopRow(r);
    lines.setActiveCell(r, 1);
}

// The line written: the stale not-found notice goes, the done prompt plays.
void lineWritten() {
    HideNotice(ProductNotFoundNotice);
    PlayDoneSound();
}

} // namespace

void EnsureLineShape(GridModel &lines, DocumentKind kind) {
    // A kind without line columns leaves the model untouched. For the others the grid is made
    // larger where needed and never smaller, so repeated calls are harmless.
    const int columns = LineColumnsOf(kind).columnCount;
    if (columns == 0)
        return;
    if (lines.cols() < columns)
        lines.setCols(columns);
    // Row 0 is the caption row. Without it the first line would be appended as row 0, which the
    // searches from row 1 upwards pass over.
    if (lines.rows() < 1)
        lines.setRows(1);
}

QString CleanScanCode(const QString &code) {
    QString cleaned = UpperText(code);
    // The search starts at the second character: "A12\rB34" is cut to "A12", while a carriage
    // return in first place is left in the code.
    const qsizetype cut = cleaned.indexOf(u'\r', 1);
    if (cut > 0)
        cleaned.truncate(cut);
    return cleaned;
}

void ShowProductNotFound() {
    ShowNotice(NoticeNoRight, ProductNotFoundNotice);
    PlayNotFoundSound();
}

LineEntry::LineEntry(std::function<QString()> stockTakeMethod) : m_stockTakeMethod(std::move(stockTakeMethod)) {}

int LineEntry::AddLineByBarcode(DocumentKind kind, GridModel &lines, std::int64_t shop, const QString &code) {
    // Lives until the method returns, so the look-up, the writing and the prompts below all run
    // inside this scope.
    const ModeWordScope scanning({std::nullopt, LineCommand::Scan, std::nullopt});
    // Cleared before any return, so that a failed scan does not leave the previous scan's product
    // and row for later commands.
    m_currentLineProduct = 0;
    m_currentLineRow = 0;
    m_scanCode = CleanScanCode(code);
    if (shop == 0)
        shop = Startup().ThisShopId;
    if (m_scanCode.isEmpty()) {
        // A notice, not a box: a scanner's extra Enter must not take the
        // next code into a message box.
        ShowProductNotFound();
        return -1;
    }
    // The variant comes with the product, from the same pass over its list.
    std::optional<VariantLineKeys> variant;
    const int index = Find_ZLCPBarcode(m_scanCode, variant);
    if (index == 0) {
        ShowProductNotFound();
        return 0;
    }
    // Remembered even when no line follows, as for a kind without lines or a code without a
    // variant.
    m_currentLineProduct = index;
    if (LineColumnsOf(kind).columnCount == 0)
        return 0;
    EnsureLineShape(lines, kind);
    if (!KindRulesOf(kind).counted())
        return addOrIncrement(kind, lines, shop, index, variant);

    const QString method = m_stockTakeMethod ? m_stockTakeMethod() : QString();
    const int counted = CountByBarcode_GridPD(lines, method, shop, index, m_scanCode);
    // Must be set before ShowCountRow_GridPD, which takes the active row from this member and just
    // the top row from its argument.
    if (counted > 0)
        m_currentLineRow = counted;
    ShowCountRow_GridPD(lines, counted);
    PromptScanResult(counted);
    return counted;
}

int LineEntry::AddOrIncrementLine(DocumentKind kind, GridModel &lines, std::int64_t shop, int productIndex) {
    // Cache indexes run from 1 to count(), with 0 for no product. An index outside that range, or
    // no earlier scan code, ends here without a notice.
    if (m_scanCode.isEmpty() || productIndex <= 0 || productIndex > Products().count())
        return 0;
    // Both barcodes count alike; the first variant that carries the code.
    const std::optional<VariantEntry> variant =
        VariantOfBarcodeUtf8(Products()[productIndex].KCXX.utf8(), m_scanCode.toUtf8());
    return addOrIncrement(kind, lines, shop, productIndex,
                          variant ? std::optional(VariantLineKeysOf(*variant)) : std::nullopt);
}

int LineEntry::addOrIncrement(DocumentKind kind, GridModel &lines, std::int64_t shop, int productIndex,
                              const std::optional<VariantLineKeys> &variant) {
    if (!variant) {
        ShowProductNotFound();
        return 0;
    }
    // The till writes its own lines (TillLineOf answers what they need).
    if (KindRulesOf(kind).retail())
        return 0;
    // AddLineByBarcode has done this already, but AddOrIncrementLine comes here with the grid as
    // it stands.
    EnsureLineShape(lines, kind);
    return addToStockDocument(kind, lines, shop, productIndex, *variant);
}

int LineEntry::addToStockDocument(DocumentKind kind, GridModel &lines, std::int64_t shop, int productIndex,
                                  const VariantLineKeys &variant) {
    const ProductCacheEntry &product = Products()[productIndex];
    const LineIdentity identity{product.K1, ValWhole(variant.variantKey)};
    // Searches from the last line up and stops above the caption. Where a variant stands on
    // several lines, the lowest one is counted up and the others stay as they are.
    for (int r = lines.rows() - 1; r >= 1; --r) {
        if (ConstLineRow(lines, kind, r).identity() != identity)
            continue;
        lines.setRedraw(false);
        countOneMore(kind, lines, r);
        m_currentLineRow = r;
        bringToTop(lines, r);
        lines.setRedraw(true);
        lines.refresh();
        lineWritten();
        return 1;
    }

    const QString tagPrice = SingleText(Get_ZLCPSalePrice(shop, productIndex));
    const QString stock = NumberText(Get_ZLCPVariantStock(shop, productIndex, variant.variantKey));
    const QString purchasePrice = SingleText(Get_ZLCPPurchasePrice(shop, productIndex));
    lines.setRedraw(false);
    // The row count before the append is both the new row's index and its line number: a caption
    // and three lines make 4 rows, so the new line is row 4, numbered 4.
    const int n = lines.rows();
    lines.addItem(QString());
    LineRow line(lines, kind, n);
    line.setNumberText(NumberText(n));
    line.setProduct(product.ID, productIndex, product.K1, product.BAHA, product.MICE);
    line.setVariant(Get_ZLK1Name(SizeCodeType, variant.sizeKey), Get_ZLK1Name(ColourCodeType, variant.colourKey),
                    variant.variantKey);
    line.setStockText(stock);
    line.setQuantityText(QStringLiteral("1"));
    line.setTagPriceText(tagPrice);
    const DocumentKindRules &rules = KindRulesOf(kind);
    const bool atCost = rules.linePrice == LinePrice::Cost;
    if (rules.priced()) {
        line.setDiscountText(NoDiscount);
        line.setPriceText(atCost ? purchasePrice : tagPrice);
    }
    line.setAmountText(atCost ? purchasePrice : tagPrice);
    if (atCost) {
        // The discount is the purchase price over the tag price.
        const double price = line.price();
        const double tag = line.tagPrice();
        // A purchase price of 60 on a tag of 150 gives 0.40. A price of 0 gives 0.00 whatever the
        // tag, and a price without a tag price leaves the discount cell as it was, since there is
        // nothing to divide by.
        if (price != 0 && tag != 0)
            line.setDiscountText(FormatFixed(price / tag, 2));
        else if (price == 0)
            line.setDiscountText(QStringLiteral("0.00"));
        line.setAmountText(amountOf(price * line.quantity()));
    }
    lines.setRedraw(true);
    lines.refresh();
    bringToTop(lines, lines.rows() - 1);
    lineWritten();
    return 1;
}

std::optional<RetailLineWrite> LineEntry::TillLineOf(std::int64_t shop, const QString &code) {
    m_currentLineProduct = 0;
    m_currentLineRow = 0;
    m_scanCode = CleanScanCode(code);
    if (shop == 0)
        shop = Startup().ThisShopId;
    std::optional<VariantLineKeys> variant;
    const int index = m_scanCode.isEmpty() ? 0 : Find_ZLCPBarcode(m_scanCode, variant);
    m_currentLineProduct = index;
    // Both are needed, since the line is built from the variant's keys. A product found without a
    // variant gets the notice too, but stays in m_currentLineProduct.
    if (index == 0 || !variant) {
        ShowProductNotFound();
        return std::nullopt;
    }
    RetailLineWrite line; // row 0: every scan is a line of its own
    line.productIndex = index;
    line.sizeKey = variant->sizeKey;
    line.colourKey = variant->colourKey;
    line.tagPrice = SingleText(Get_ZLCPSalePrice(shop, index));
    line.stock = variant->quantity;
    line.variantKey = variant->variantKey;
    return line;
}

void LineEntry::ShowCountRow_GridPD(GridModel &lines, int row) const {
    if (row <= 0)
        return;
    lines.refresh();
    lines.setTopRow(row);
    lines.setActiveCell(m_currentLineRow, 1);
}

// A negative result gives neither prompt nor notice.
void LineEntry::PromptScanResult(int result) const {
    if (result > 0)
        lineWritten();
    else if (result == 0)
        ShowProductNotFound();
}
