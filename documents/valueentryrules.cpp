/*
 * Turns the text typed in the value entry dialog into changed grid cells, and decides how the
 * dialog is laid out for a field. ApplyValueEntry checks the text before it touches the grid,
 * picks the rows, and hands over to a routine for the kind's line shape, which writes the typed
 * value and then the cells that depend on it. Received and paid amounts go another way: they are
 * spread over all lines. Values are kept in the grid itself, so later steps read what earlier ones
 * wrote and the order of the writes matters.
 */
#include "documents/valueentryrules.h"

#include "core/documentkindrules.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/stocktakecounting.h"
#include "platform/gridmodel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PlainSize = 10.5;
constexpr double MarkedSize = 18;

bool carriesPrices(DocumentKind kind) { return KindRulesOf(kind).priced(); }

// Quantities count pieces, the rate is a plain number, the rest is money.
const NumberBoxRule &ruleOf(ValueField field) {
    switch (field) {
    case ValueField::Quantity: return PiecesBox;
    case ValueField::Discount: return AmountBox;
    default: return MoneyBox;
    }
}

// A bare sign is accepted only for the quantity of a priced kind; elsewhere it goes through the
// number check like other text.
bool signAlone(const ValueEntry &entry, const QString &typed) {
    return (typed == QStringLiteral("+") || typed == QStringLiteral("-")) && entry.field == ValueField::Quantity &&
           carriesPrices(entry.kind);
}

struct RowRange {
    int first = 1;
    int last = 0; // empty while last < first
};

RowRange targetRows(const GridModel &lines, bool wholeDocument) {
    const int lastLine = lines.rows() - 1;
    if (wholeDocument)
        return {1, lastLine};
    // The selection may have been drawn upward and may include the header, so its ends are sorted
    // and then clipped. With three lines, a selection from row 5 to row 0 becomes rows 1 to 3. If
    // nothing remains, the active row is used, and without one the range is empty and the callers'
    // loops do not run.
    int first = std::min(lines.selectionFirstRow(), lines.selectionLastRow());
    int last = std::max(lines.selectionFirstRow(), lines.selectionLastRow());
    first = std::max(first, 1);
    last = std::min(last, lastLine);
    if (first <= last)
        return {first, last};
    const int active = lines.activeRow();
    if (active >= 1 && active <= lastLine)
        return {active, active};
    return {};
}

// A count typed on a stock-take row under 单行显示 is the row's whole
// count: its total, difference and difference amount follow as after a
// scan, so that saving books it and the next scan carries it on.
void countSingleRow(GridModel &lines, int r) {
    constexpr DocumentKind Take = DocumentKind::StockTake;
    const LineColumns &c = LineColumnsOf(Take);
    LineRow row(lines, Take, r);
    row.setCountedTotalText(row.countedText());
    // The sign tells the direction: 3 counted against a stock of 5 gives -2, and at a tag price of
    // 100 a difference amount of -200. Only an exact match gets the plain size and black.
    const double difference = Val(row.countedTotalText()) - row.stock();
    row.setDifferenceText(NumberText(difference));
    row.setGroupMarkText(QStringLiteral("1"));
    lines.setFontSize(r, c.difference, difference == 0 ? PlainSize : MarkedSize);
    lines.setForeColour(r, c.difference, difference == 0 ? BlackColour : DarkRedColour);
    row.setAmountText(FormatNumberText(NumberText(row.tagPrice() * difference)));
    if (row.addedByAllProducts())
        row.setAddedByAllProducts(false);
    // Runs after the cells above are written, so that zeros among them show as blanks, such as the
    // amount when count and stock agree.
    for (int col = c.stock; col <= c.amount; ++col)
        if (Val(lines.text(r, col)) == 0)
            lines.setText(r, col, QString());
}

void applyStockTake(const ValueEntry &entry, double v, GridModel &lines) {
    if (entry.field != ValueField::Quantity)
        return;
    // A stock-take entry goes to the active row alone, even when more rows are selected or the box
    // is ticked.
    const int r = lines.activeRow();
    if (r < 1 || r >= lines.rows())
        return;
    LineRow(lines, DocumentKind::StockTake, r).setCountedText(NumberText(std::fabs(v)));
    // The row's own total and difference have to be in place before the grid-wide step below runs.
    if (entry.method == StockTakeDisplay::SingleRow)
        countSingleRow(lines, r);
    GridPD_Shuliang(lines, entry.method);
}

void applyStockIn(const ValueEntry &entry, double v, GridModel &lines, RowRange rows) {
    if (entry.field != ValueField::Quantity)
        return;
    const LineColumns &c = LineColumnsOf(DocumentKind::StockIn);
    for (int r = rows.first; r <= rows.last; ++r) {
        LineRow row(lines, DocumentKind::StockIn, r);
        const double expected = std::fabs(Val(row.expectedQuantityText()));
        const QString e = NumberText(expected);
        QString quantity = NumberText(std::fabs(v));
        // A quantity with a slash is counted over expected, and only such a row keeps the expected
        // part. On a row expecting 5, typing 4 gives 4/5, while a ticked entry gives 5/5 whatever
        // was typed. A row without a slash takes the plain number and is not marked as differing.
        if (row.quantityText().contains(u'/'))
            quantity = (entry.ticked ? e : quantity) + u'/' + e;
        row.setQuantityText(quantity);
        const bool differs = quantity.contains(u'/') && expected != std::fabs(Val(quantity));
        lines.setForeColour(r, c.quantity, differs ? DarkRedColour : BlackColour);
        lines.setFontSize(r, c.quantity, differs ? MarkedSize : PlainSize);
        row.setAmountText(NumberText(std::fabs(Val(quantity)) * std::fabs(row.tagPrice())));
    }
}

void applyStockOut(const ValueEntry &entry, double v, GridModel &lines, RowRange rows) {
    if (entry.field != ValueField::Quantity)
        return;
    const LineColumns &c = LineColumnsOf(DocumentKind::StockOut);
    for (int r = rows.first; r <= rows.last; ++r) {
        LineRow row(lines, DocumentKind::StockOut, r);
        row.setQuantityText(NumberText(std::fabs(v)));
        row.setAmountText(NumberText(row.quantity() * row.tagPrice()));
        lines.setFontSize(r, c.quantity, PlainSize);
    }
}

void applyPriced(const ValueEntry &entry, const QString &typed, double v, GridModel &lines, RowRange rows) {
    const DocumentKind kind = entry.kind;
    const DocumentKindRules &rules = KindRulesOf(kind);
    const bool fromTag = rules.linePrice == LinePrice::FromTag;
    // The price and money fields follow from the same two rules that PlanValueEntry uses to choose
    // the field. If the choices drift apart, the dialog offers a field that falls through to the
    // skip below.
    const ValueField priceField = fromTag ? ValueField::DiscountPrice : ValueField::PurchasePrice;
    const ValueField moneyField = rules.payment == PaymentKind::Paid ? ValueField::Paid : ValueField::Received;
    // The payment ignores the row range and recalculates each line of the document.
    if (entry.field == moneyField) {
        SpreadReceivedAmount(lines, kind, v);
        return;
    }
    const bool signOnly = typed == QStringLiteral("+") || typed == QStringLiteral("-");
    for (int r = rows.first; r <= rows.last; ++r) {
        LineRow row(lines, kind, r);
        if (entry.field == ValueField::Quantity) {
            // The sign is put before the absolute quantity, so it sets the direction instead of
            // flipping it: "-" turns 5 into -5 and leaves -5 as it is, and "+" brings back 5.
            const QString quantity = signOnly ? NumberText(Val(typed + NumberText(std::fabs(row.quantity()))))
                                              : NumberText(v);
            row.setQuantityText(quantity == QStringLiteral("0") ? QString() : quantity);
        } else if (entry.field == ValueField::Discount) {
            row.setDiscountText(FormatFixed(NumberText(v), 2));
            // The price is taken from the discount text just stored, not from the typed number, so
            // the two shown values agree: a tag price of 200 at 0.85 gives 170.
            row.setPriceText(NumberText(row.tagPrice() * Val(row.discountText())));
        } else if (entry.field == priceField) {
            row.setPriceText(NumberText(v));
            const double tag = row.tagPrice();
            // A wholesale tag price of 0 or less gives no rate; a purchase
            // one only at 0.
            const bool noRate = fromTag ? tag <= 0 : tag == 0;
            // Guards the division: a price of 80 on a tag price of 100 gives 0.80, and without a
            // usable tag price the rate is 1.00.
            row.setDiscountText(noRate ? QStringLiteral("1.00") : FormatFixed(row.price() / tag, 2));
        } else {
            // A field that does not belong to the kind leaves the row as it was, its amount
            // included.
            continue;
        }
        row.setAmountText(NumberText(row.quantity() * row.price()));
    }
}

} // namespace

QString EntryFieldWord(ValueField field) {
    switch (field) {
    case ValueField::Quantity: return EntryField::Quantity;
    case ValueField::Discount: return EntryField::Discount;
    case ValueField::Received: return EntryField::Received;
    case ValueField::Paid: return EntryField::Paid;
    case ValueField::DiscountPrice: return EntryField::DiscountPrice;
    case ValueField::PurchasePrice: return EntryField::PurchasePrice;
    }
    return {};
}

ValueEntryLayout LayOutValueEntry(ValueField field, DocumentKind kind, const QString &sourceCaption) {
    ValueEntryLayout layout;
    const QString word = EntryFieldWord(field);
    layout.title = QStringLiteral("录入 ") + word;
    // The two characters of a word spread apart.
    layout.label = word.size() == 2 ? word.left(1) + u' ' + word.right(1) : word;
    switch (field) {
    case ValueField::Quantity:
        if (KindRulesOf(kind).counted()) {
            layout.box = EntryBoxPlace::AfterLabelToEdge;
            layout.checkShown = false;
        } else if (KindRulesOf(kind).sourceDocuments) {
            layout.box = EntryBoxPlace::UpToCheck;
            // This caption does more than label the box: ApplyValueEntry compares it to decide
            // whether an empty entry is allowed.
            if (!sourceCaption.isEmpty() && sourceCaption != NoSourceCaption)
                layout.checkCaption = AllCorrectCaption;
        }
        break;
    case ValueField::PurchasePrice:
        layout.label = QStringLiteral("采购价");
        layout.box = EntryBoxPlace::AfterLabelToCheck;
        break;
    case ValueField::Received:
    case ValueField::Paid:
        layout.box = EntryBoxPlace::AfterLabelToEdge;
        layout.checkShown = false;
        break;
    case ValueField::Discount:
    case ValueField::DiscountPrice: break;
    }
    return layout;
}

QString ValueEntryRefusal(const ValueEntry &entry) {
    const QString typed = entry.text.trimmed();
    // Empty text is no refusal here; ApplyValueEntry decides whether it closes the dialog or is
    // applied.
    if (typed.isEmpty() || signAlone(entry, typed))
        return QString();
    const TypedNumber number = ReadNumberBox(typed, ruleOf(entry.field));
    if (number.ok)
        return QString();
    return number.hint == NotANumberHint ? EnterANumberHint : number.hint;
}

ValueEntryOutcome ApplyValueEntry(const ValueEntry &entry, GridModel &lines) {
    const QString typed = entry.text.trimmed();
    double v = 0;
    // For an accepted empty entry v stays 0, and the stock-in routine puts the expected quantity
    // in its place on rows with a slash.
    if (typed.isEmpty()) {
        // Only "全部正确" takes an empty entry: every line as expected.
        if (!(entry.ticked && entry.checkCaption == AllCorrectCaption))
            return ValueEntryOutcome::Closed;
    } else if (!ValueEntryRefusal(entry).isEmpty()) {
        return ValueEntryOutcome::Refused;
    } else if (!signAlone(entry, typed)) {
        // Uses the same box rule as the refusal check, so the text is known to be readable. A bare
        // sign skips this and reaches the priced routine as text.
        v = ReadNumberBox(typed, ruleOf(entry.field)).value;
    }
    // The early returns lie above this line, so redrawing is not left switched off by them.
    lines.setRedraw(false);
    const RowRange rows = targetRows(lines, entry.ticked);
    const DocumentKindRules &rules = KindRulesOf(entry.kind);
    switch (rules.lines) {
    case LineShape::Counted: applyStockTake(entry, v, lines); break;
    case LineShape::Movement:
        if (rules.sourceDocuments)
            applyStockIn(entry, v, lines, rows);
        else
            applyStockOut(entry, v, lines, rows);
        break;
    case LineShape::Priced: applyPriced(entry, typed, v, lines, rows); break;
    case LineShape::Retail:
    case LineShape::None: break;
    }
    lines.setRedraw(true);
    lines.refresh();
    return ValueEntryOutcome::Applied;
}

void SpreadReceivedAmount(GridModel &lines, DocumentKind kind, double amount) {
    const int lastRow = lines.rows() - 1;
    double atTagPrice = 0;
    for (int r = 1; r <= lastRow; ++r) {
        const ConstLineRow row(lines, kind, r);
        atTagPrice += row.tagPrice() * row.quantity();
    }
    // Without a value at tag price there is no rate, and the lines stay unchanged. This also
    // covers a grid with only its header, so a last line exists further down.
    if (atTagPrice == 0)
        return;
    const double rate = amount / atTagPrice;
    double remainder = amount;
    for (int r = 1; r < lastRow; ++r) {
        LineRow row(lines, kind, r);
        row.setDiscountText(FormatFixed(rate, 2));
        // The unrounded rate is used here; the two-decimal discount would give 6.70 instead of
        // 6.67 in the example above.
        row.setPriceText(FormatNumberText(FormatFixed(rate * row.tagPrice(), 2)));
        row.setAmountText(FormatNumberText(FormatFixed(row.price() * row.quantity(), 2)));
        remainder -= row.amount();
    }
    LineRow last(lines, kind, lastRow);
    // The last line is worked backwards: the amount is fixed first, the price follows from it, and
    // the discount from the price. A zero quantity or tag price gets a set value instead of a
    // division.
    last.setAmountText(FormatNumberText(NumberText(remainder)));
    last.setPriceText(last.quantity() == 0 ? QStringLiteral("0")
                                           : FormatNumberText(NumberText(last.amount() / last.quantity())));
    last.setDiscountText(last.tagPrice() == 0 ? QStringLiteral("1.00") : FormatFixed(last.price() / last.tagPrice(), 2));
}
