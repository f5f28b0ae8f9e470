#include "sales/retaillines.h"

#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/gridsetup.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "platform/gridmodel.h"

#include <algorithm>

namespace {

constexpr DocumentKind Till = DocumentKind::RetailSale;
const QString NoDiscount = QStringLiteral("1.00");

// The height the grid leaves for its rows.
int usableHeight(const GridModel &lines) { return lines.height() - (Startup().ScreenColourFound == 0 ? 4 : 2); }

void fitSeparator(GridModel &lines, int separator, int filledRows) {
    lines.setRowHeight(separator, std::max(usableHeight(lines) - filledRows * RetailRowHeight, 0));
    lines.merge(separator, 1, separator, lines.cols() - 1);
}

void selectRow(GridModel &lines, int row) {
    lines.setActiveCell(1, 1);
    lines.setActiveCell(row, 1);
}

// The row a new line goes to: appended while the last row is no points or
// gift-money line; otherwise inserted above the separator. 0 when there is
// no separator to go above.
int newLineRow(GridModel &lines) {
    const int last = lines.rows() - 1;
    if (!IsPaidFromBalance(LineRow(lines, Till, last).retailKind())) {
        const int row = lines.rows();
        lines.insertRows(row);
        lines.setText(row, LineGrid::Number, NumberText(row)); // until the numbering
        return row;
    }
    for (int r = last; r >= 1; --r) {
        if (!LineRow(lines, Till, r).isLine()) {
            lines.insertRows(r);
            return r;
        }
    }
    return 0;
}

// The numbering of a new line at the row, gone on from the shape a full
// numbering left: the lines from the row down take their numbers, the
// separator the space left. Only for a grid whose rows above the new one
// are all lines.
RetailRowsShape renumberFrom(GridModel &lines, int row, RetailRowsShape shape) {
    if (shape.separator >= row)
        ++shape.separator;
    ++shape.filledRows;
    lines.setRowHeight(row, RetailRowHeight);
    int number = row - 1;
    for (int r = row; r < lines.rows(); ++r)
        lines.setText(r, 1, LineRow(lines, Till, r).isLine() ? NumberText(++number) : QString());
    if (shape.separator > 0)
        fitSeparator(lines, shape.separator, shape.filledRows);
    selectRow(lines, row);
    return shape;
}

} // namespace

RetailRowsShape Renumber_GridLS(GridModel &lines, int row) {
    RetailRowsShape shape;
    if (lines.rows() <= 1)
        return shape;
    int number = 0;
    for (int r = 0; r < lines.rows(); ++r) {
        if (!lines.text(r, LineGrid::StyleName).isEmpty()) {
            lines.setRowHeight(r, RetailRowHeight);
            ++shape.filledRows;
            if (r == 0)
                shape.captionFilled = true;
            else
                lines.setText(r, LineGrid::Number, NumberText(++number));
        } else if (r > 0) { // the caption row keeps its caption
            lines.setText(r, LineGrid::Number, QString());
            ++shape.emptyRows;
            shape.separator = r;
        }
    }
    if (shape.separator > 0)
        fitSeparator(lines, shape.separator, shape.filledRows);
    selectRow(lines, row);
    return shape;
}

void SetFonts_GridLS(GridModel &lines, int row) {
    if (row == 0)
        row = lines.activeRow();
    if (row <= 0)
        return;
    lines.setFontSize(row, 1, 10.5);
    lines.setFontSize(row, 5, row, 8, 10.5);
    lines.setFontSize(row, 10, row, 13, 14);
    lines.setFontSize(row, 16, 14);
}

void AddLine_GridLS(GridModel &lines, const RetailLineWrite &line, RetailLedger *ledger) {
    if (line.productIndex <= 0 || line.productIndex > Products().count())
        return;
    if (line.row < 0 || line.row >= lines.rows() || (line.row == 0 && lines.rows() < 1))
        return;
    const bool numberingKept = ledger && ledger->numberingInStep(lines);
    const bool sumsKept = ledger && ledger->sumsInStep(lines);
    const RetailRowsShape before = ledger ? ledger->shape() : RetailRowsShape();

    lines.setRedraw(false);
    const bool newLine = line.row == 0;
    const int row = newLine ? newLineRow(lines) : line.row;
    if (row == 0) {
        lines.setRedraw(true);
        lines.refresh();
        return;
    }

    const ProductCacheEntry &product = Products()[line.productIndex];
    LineRow target(lines, Till, row);
    const bool paidFromBalance = !newLine && IsPaidFromBalance(target.retailKind());
    target.setProduct(product.ID, line.productIndex, product.K1, product.BAHA, product.MICE);
    target.setVariant(Get_ZLK1Name(SizeCodeType, line.sizeKey), Get_ZLK1Name(ColourCodeType, line.colourKey),
                      line.variantKey);
    target.setStockText(line.stock);
    QString quantity = target.quantityText();
    if (quantity.isEmpty()) {
        quantity = QStringLiteral("1");
        target.setQuantityText(quantity);
    }
    target.setTagPriceText(line.tagPrice);
    const QString &price = paidFromBalance ? line.tagPrice : line.prices.price;
    if (paidFromBalance) {
        target.setDiscountText(NoDiscount);
        target.setPriceText(line.tagPrice);
        target.setMemberPriceText(line.tagPrice);
        target.setSpecialPriceText(line.tagPrice);
    } else {
        target.setDiscountText(line.prices.discount);
        target.setPriceText(price);
        target.setMemberPriceText(line.prices.memberPrice);
        target.setSpecialPriceText(line.prices.specialPrice);
    }
    // The prices are whole already; the amount is not rounded again.
    const QString amount = NumberText(Val(quantity) * Val(price));
    target.setAmountText(amount);
    RetailLineKind kind = paidFromBalance ? target.retailKind() : RetailLineKind::Normal;
    if (!paidFromBalance) {
        kind = line.prices.specialPrice == price ? RetailLineKind::SpecialPrice : RetailLineKind::Normal;
        target.setRetailKind(kind);
    }

    // A new line below lines only goes on from the last numbering.
    const bool goesOn = numberingKept && newLine && target.isLine() && before.captionFilled &&
                        (before.emptyRows == 0 || (before.emptyRows == 1 && before.separator >= row));
    const RetailRowsShape shape = goesOn ? renumberFrom(lines, row, before) : Renumber_GridLS(lines, row);
    SetFonts_GridLS(lines, row);
    lines.setRedraw(true);
    lines.refresh();

    if (!ledger)
        return;
    ledger->keepNumbering(lines, shape);
    if (sumsKept && newLine && target.isLine())
        ledger->addLine(lines, RetailShareOf(kind, quantity, line.tagPrice, amount));
    else
        ledger->forgetSums();
}
