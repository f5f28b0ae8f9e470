/*
 * Fills the stock-in grid from the stored lines of chosen documents. An answer without a source
 * kind empties the lines, the totals and the source fields; otherwise the header is set, the old
 * lines go and each row read from the database passes through addLine. Product, variant and stock
 * come from the caches, quantity and tag price from the stored row. The import counts no totals,
 * so the caller has to do that afterwards.
 */
#include "documents/sourceimport.h"

#include "caches/codecache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/database.h"
#include "core/documentkindrules.h"
#include "core/linegridcolumns.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/totalsrow.h"
#include "documents/valueentryrules.h"
#include "platform/gridmodel.h"

namespace {

constexpr std::int64_t StockInMethodType = 104;

void clearSource(GridModel &lines, DocumentHeader &header, GridModel &totals) {
    for (HeaderField *field : {&header.shop, &header.secondShop, &header.method}) {
        field->tag.clear();
        field->caption.clear();
    }
    header.source.tag = QStringLiteral("0");
    header.source.caption = NoSourceCaption;
    lines.setRows(1);
    ClearTotalsRow(totals);
}

// One line of a source document as a stock-in line, counted 0 of its quantity.
void addLine(GridModel &lines, std::int64_t productKey, std::int64_t variantKey, const QString &quantity,
             const QString &tagPrice) {
    const int r = lines.rows();
    lines.setRows(r + 1);
    LineRow line(lines, DocumentKind::StockIn, r);
    line.setNumberText(QString::number(r));
    const int index = Find_ZLCPIndex(productKey);
    // A product missing from the cache still gets a row, with key 0 and no names, so the grid
    // shows as many lines as the source holds.
    if (index > 0) {
        const ProductCacheEntry &p = Products()[index];
        line.setProduct(p.ID, index, p.K1, p.BAHA, p.MICE);
    } else {
        line.setProduct(0, 0, 0, QString(), QString());
    }
    std::int64_t size = 0;
    std::int64_t colour = 0;
    QString initialBarcode;
    QString currentBarcode;
    // The lookup fills size and colour through its arguments, so it has to run before their names
    // are fetched. Without a product there is nothing to search and the variant is 0.
    const std::int64_t variant =
        index > 0 ? Find_ZLCPVariant(index, variantKey, size, colour, initialBarcode, currentBarcode) : 0;
    if (variant > 0)
        line.setVariant(Get_ZLK1Name(SizeCodeType, size), Get_ZLK1Name(ColourCodeType, colour), NumberText(variant));
    else
        line.setVariant(QString(), QString(), QStringLiteral("0"));
    const std::int64_t stock = variant > 0 ? Get_ZLCPVariantStock(Startup().ThisShopId, index, NumberText(variant)) : 0;
    line.setStockText(NumberText(stock));
    // A source quantity of 12 reads 0/12. AddPickedLines_Document looks for this slash to tell a
    // line with a source from a plain one.
    line.setQuantityText(QStringLiteral("0/") + quantity);
    line.setExpectedQuantityText(quantity);
    line.setTagPriceText(tagPrice);
    line.setAmountText(QStringLiteral("0"));
    // Nothing is counted yet, so a positive quantity already differs from the count and is marked
    // at once.
    if (Val(quantity) > 0) {
        const int col = LineColumnsOf(DocumentKind::StockIn).quantity;
        lines.setForeColour(r, col, DarkRedColour);
        lines.setFontSize(r, col, 18);
    }
}

} // namespace

void Import_KCLS_GridRK(const ListPick &answer, GridModel &lines, DocumentHeader &header, GridModel &totals) {
    if (!answer.sourceKind) {
        clearSource(lines, header, totals);
        return;
    }
    const DocumentKind kind = *answer.sourceKind;
    const DocumentKindRules &source = KindRulesOf(kind);
    // A kind that names no stock-in method cannot be a source; lines and header stay as they were.
    if (source.stockInMethod.isEmpty())
        return;
    // Tried before the header and the lines are changed, so a database that does not open leaves
    // the present document whole.
    if (!OpenDB())
        return;
    const QString &method = source.stockInMethod;
    if (source.boughtIn) {
        for (HeaderField *shop : {&header.shop, &header.secondShop}) {
            shop->tag = NumberText(Startup().ThisShopId);
            shop->caption = Startup().ThisShopName;
        }
    }
    header.method.tag = NumberText(Find_ZLK1Key(StockInMethodType, method));
    header.method.caption = method;
    header.source.tag = NumberText(answer.sourceKey);
    header.source.caption = answer.caption;
    lines.setRedraw(false);
    lines.setRows(1);
    // Lines of several documents run on below each other, in the order of the answer's keys and by
    // ID within each document.
    for (const std::int64_t document : answer.documentKeys) {
        ForEachRow(
            QStringLiteral("SELECT K1, GX, SL, SJ FROM KCLS WHERE CS=? AND KD=? ORDER BY ID"),
            [&](const SqlRow &row) {
                // The tag price is kept in single precision.
                addLine(lines, row.integer(0), row.integer(1), NumberText(Val(QString::fromUtf8(row.utf8(2)))),
                        SingleText(static_cast<float>(row.real(3))));
            },
            {SqlValue(static_cast<long long>(kind)), SqlValue(static_cast<long long>(document))});
    }
    lines.setRedraw(true);
    lines.refresh();
    CloseDB();
}
