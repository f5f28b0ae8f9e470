/*
 * Moves a till line between the part of the grid paid in money and the part below the separator
 * paid from a balance. Both commands check the active row before they touch anything, switch
 * redraw off, shift whole rows, and finish with the numbering and a single refresh. Inserting,
 * moving or removing a row makes the row indices held so far stale, so the steps depend on their
 * order.
 */
#include "sales/retaillinekinds.h"

#include "caches/productcache.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "platform/gridmodel.h"
#include "sales/retaillines.h"

namespace {

constexpr DocumentKind Till = DocumentKind::RetailSale;

bool paidFromBalance(const GridModel &lines, int row) {
    return IsPaidFromBalance(ConstLineRow(lines, Till, row).retailKind());
}

// The grid's closing steps: redraw on with one refresh.
void redrawAgain(GridModel &lines) {
    lines.setRedraw(true);
    lines.refresh();
}

} // namespace

RetailCommandResult MarkRetailLineKind(GridModel &lines, RetailLineKind kind, bool memberChosen,
                                       const RetailLineOptions &options, const RetailPricer &price) {
    const int a = lines.activeRow();
    // Refusals come before redraw goes off, so they can return at once; keepText leaves the typed
    // text in the scan box.
    if (a < 1 || !ConstLineRow(lines, Till, a).isLine() || !IsPaidFromBalance(kind))
        return {false, true, false};
    lines.setRedraw(false);
    const RetailLineKind was = ConstLineRow(lines, Till, a).retailKind();
    bool changed = false;
    if (!IsPaidFromBalance(was)) {
        // The separator comes with the first line paid from a balance.
        if (!paidFromBalance(lines, lines.rows() - 1))
            lines.insertRows(lines.rows());
        const int n = lines.rows();
        lines.insertRows(n);
        for (int c = 1; c < lines.cols(); ++c) {
            lines.setText(n, c, lines.text(a, c));
            lines.setTag(n, c, lines.tag(a, c));
        }
        // The kind has to be set before the repricing below, which goes by it.
        LineRow(lines, Till, n).setRetailKind(kind);
        SetFonts_GridLS(lines, n);
        if (memberChosen)
            Recalc_GridLS_Line(lines, n, options, price);
        lines.removeRows(a);
        lines.setActiveCell(a, 1);
        int selected = a;
        // The separator moved up into the line's place.
        if (!ConstLineRow(lines, Till, selected).isLine()) {
            if (lines.rows() == 3 || selected <= 1)
                selected = lines.rows() - 1;
            else
                selected -= 1;
        }
        Renumber_GridLS(lines, selected);
        changed = true;
    } else if (was != kind) {
        LineRow(lines, Till, a).setRetailKind(kind);
        Recalc_GridLS_Line(lines, a, options, price);
        changed = true;
    }
    redrawAgain(lines);
    return {changed, false, false};
}

RetailCommandResult RevertRetailLineKind(GridModel &lines, const RetailPricer &price) {
    const int a = lines.activeRow();
    if (a < 1 || !ConstLineRow(lines, Till, a).isLine() || !paidFromBalance(lines, a))
        return {false, true, false};
    lines.setRedraw(false);
    int separator = 0;
    for (int r = lines.rows() - 1; r >= 1 && separator == 0; --r)
        if (!ConstLineRow(lines, Till, r).isLine())
            separator = r;
    int row = a;
    if (separator > 0) {
        // The line takes the separator's place; a fresh separator follows it.
        lines.moveRow(a, separator);
        row = separator;
        // With the separator in row 3 and the line in row 5, the line goes to row 3 and pushes the
        // old separator to row 4, where it is replaced.
        const int old = a > separator ? separator + 1 : separator - 1;
        lines.removeRows(old);
        lines.insertRows(old);
        LineRow line(lines, Till, row);
        const std::int64_t index = line.cacheIndex();
        if (index > 0 && index <= Products().count()) {
            const RetailPrice prices = price(static_cast<int>(index), line.tagPriceText());
            line.setDiscountText(prices.discount);
            line.setPriceText(prices.price);
            line.setMemberPriceText(prices.memberPrice);
            line.setSpecialPriceText(prices.specialPrice);
            // The amount comes last because it reads the price written just above.
            line.setAmountText(RoundAmount(NumberText(line.quantity() * line.price())));
        }
        // Equal texts mean that the special price is the one charged.
        line.setRetailKind(line.specialPriceText() == line.priceText() ? RetailLineKind::SpecialPrice
                                                                        : RetailLineKind::Normal);
    }
    // No line paid from a balance is left: the separator goes.
    const int last = lines.rows() - 1;
    if (last >= 1 && !ConstLineRow(lines, Till, last).isLine())
        lines.removeRows(last);
    Renumber_GridLS(lines, row);
    redrawAgain(lines);
    return {true, false, false};
}
