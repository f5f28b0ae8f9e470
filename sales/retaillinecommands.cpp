/*
 * Carries out the till's edits on the active line, moves the selection, and spreads a received
 * amount or new prices over the whole sale. A price, discount or quantity edit tests the typed
 * text and the line, and returns before any write if it is refused; otherwise it pauses redrawing,
 * writes the row and works out the amount again from quantity and price. The line's kind and the
 * shop's options decide whether its price is open. Repricing walks the rows and takes its prices
 * from the function the caller passes in.
 */
#include "sales/retaillinecommands.h"

#include "caches/productcache.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "platform/gridmodel.h"
#include "sales/retaillines.h"

#include <cmath>

namespace {

constexpr DocumentKind Till = DocumentKind::RetailSale;
const QString NoDiscount = QStringLiteral("1.00");

// Redraw off for the life of the scope; on again with one refresh.
class RedrawPause {
public:
    explicit RedrawPause(GridModel &lines) : m_lines(lines) { m_lines.setRedraw(false); }
    ~RedrawPause() {
        m_lines.setRedraw(true);
        m_lines.refresh();
    }
    // A copy would switch redraw on again at its own end, while the first pause is still running.
    RedrawPause(const RedrawPause &) = delete;
    RedrawPause &operator=(const RedrawPause &) = delete;

private:
    GridModel &m_lines;
};

// The amount of a quantity at a unit price, rounded by the shop's rule.
QString roundedAmount(double quantity, double price) { return RoundAmount(NumberText(quantity * price)); }

// Quantity and price are read back from the row, so both must be written before this call.
void writeAmount(LineRow &line) { line.setAmountText(roundedAmount(line.quantity(), line.price())); }

// Blanks at both ends, then an optional sign, digits and at most one
// point, with a digit somewhere: a text that reads as a number as it
// stands.
bool readsAsNumber(const QString &text) {
    // After trimming, "-.5" and "12." pass; "+", "." and "1.2.3" do not.
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digit = true;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

bool blank(const QString &text) { return text.trimmed().isEmpty(); }

bool isNormalLine(const GridModel &lines, int row) {
    const ConstLineRow line(lines, Till, row);
    return line.isLine() && line.retailKind() == RetailLineKind::Normal;
}

// Whether the kind's option lets a price be set on the line.
bool priceOpen(RetailLineKind kind, const RetailLineOptions &options) {
    switch (kind) {
    case RetailLineKind::Normal: return true;
    case RetailLineKind::SpecialPrice: return options.specialPriceEditable;
    case RetailLineKind::PointsExchange: return options.redeemedItemsDiscounted;
    case RetailLineKind::GiftMoney: return options.giftMoneyDiscounted;
    }
    return false;
}

// Reset, KeepText and OutOfRange are returned before anything is written; Changed follows the
// writes.
constexpr RetailCommandResult Reset{};
constexpr RetailCommandResult KeepText{false, true, false};
constexpr RetailCommandResult OutOfRange{false, true, true};
constexpr RetailCommandResult Changed{true, false, false};

} // namespace

RetailLineOptions RetailLineOptionsOf(const Options &options) {
    return {options.checked(OptionCheck::SpecialPriceEditable), options.checked(OptionCheck::RedeemedItemsDiscounted),
            options.checked(OptionCheck::GiftMoneyDiscounted)};
}

RetailCommandResult SetLinePrice(GridModel &lines, const QString &boxText, const RetailLineOptions &options) {
    const double v = Val(boxText);
    if (std::abs(v) > MaxLineMoney)
        return OutOfRange;
    const int r = lines.activeRow();
    if (r < 1)
        return Reset;
    LineRow line(lines, Till, r);
    if (!line.isLine())
        return KeepText;
    if (!priceOpen(line.retailKind(), options))
        return Reset;
    const RedrawPause pause(lines);
    // The sign is dropped, so -12 sets a price of 12.
    line.setPriceText(NumberText(std::abs(v)));
    const double tag = line.tagPrice();
    // The rate follows the price: 75 on a tag price of 100 gives 0.75. A tag price of 0 cannot
    // divide, so the old discount stays.
    if (tag != 0)
        line.setDiscountText(FormatFixed(line.price() / tag, 2));
    writeAmount(line);
    return Changed;
}

RetailCommandResult SetLineDiscount(GridModel &lines, const QString &boxText, const RetailLineOptions &options) {
    const int r = lines.activeRow();
    if (r < 1)
        return Reset;
    LineRow line(lines, Till, r);
    // A row without a product holds no rate: the separator stays empty.
    if (!line.isLine())
        return Reset;
    const RetailLineKind kind = line.retailKind();
    if (kind == RetailLineKind::SpecialPrice && !options.specialPriceEditable)
        return Reset;
    // The rate is a fraction of the tag price, so 0.8 passes and 80 is turned away. Lines paid
    // from points or gift money are refused even where their option opens the price.
    if (std::abs(Val(boxText)) > 1 || IsPaidFromBalance(kind))
        return Reset;
    const RedrawPause pause(lines);
    line.setDiscountText(readsAsNumber(boxText) ? FormatFixed(Val(boxText), 2) : boxText);
    // The price is rounded before the amount is worked out from it. Under a rule of whole units,
    // 99 at 0.85 would become 84 and five pieces 420, not the 421 that 420.75 rounds to.
    line.setPriceText(roundedAmount(line.tagPrice(), Val(line.discountText())));
    writeAmount(line);
    return Changed;
}

RetailCommandResult SetLineQuantity(GridModel &lines, const QString &boxText) {
    const double v = Val(boxText);
    if (std::abs(v) > MaxLineQuantity)
        return OutOfRange;
    const int r = lines.activeRow();
    // A blank box is turned away here so that it does not overwrite the quantity.
    if (r < 1 || blank(boxText))
        return Reset;
    LineRow line(lines, Till, r);
    // A row without a product takes no quantity: the separator stays empty.
    if (!line.isLine())
        return Reset;
    const RedrawPause pause(lines);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    line.setQuantityText(NumberText(RoundHalfEven(v)));
    writeAmount(line);
    return Changed;
}

QString ReceivedShareText(const QString &boxText, const QString &receivable) {
    // The box holds a share here: 0.9 of 200 gives 180 before rounding. ApplyReceivedAmount strips
    // the leading plus before it reads the number.
    return QStringLiteral("+") + RoundAmount(NumberText(Val(receivable) * Val(boxText)));
}

RetailCommandResult ApplyReceivedAmount(GridModel &lines, const QString &boxText, TillHeader &till) {
    const QString amountText = boxText.startsWith(u'+') ? boxText.mid(1) : boxText;
    const double received = Val(amountText);
    if (std::abs(received) > MaxLineMoney)
        return OutOfRange;
    if (lines.rows() <= 1 || blank(boxText))
        return Reset;

    // The header is changed only after the refusals above, so a refused text leaves both till and
    // lines as they were.
    till.received = NumberText(received);
    till.receivedDiffers = Val(till.sale) != received;

    // One rate of the tag prices for the normal lines: what is received
    // beyond the special-price lines over the tag value of the others.
    const double receivable = Val(till.receivable);
    QString rate = receivable == 0 ? NoDiscount : FormatFixed(received / receivable, 2);
    // Each special-price line takes its tag value off m and its amount off u. A receivable of 300,
    // 260 received and one such line with tag price 100 sold at 80 leave 200 and 180, so the
    // normal lines get 0.90 instead of 0.87.
    std::int64_t m = RoundHalfEven(receivable);
    std::int64_t u = RoundHalfEven(received);
    for (int r = 1; r < lines.rows(); ++r) {
        const ConstLineRow line(lines, Till, r);
        if (line.retailKind() != RetailLineKind::SpecialPrice)
            continue;
        m = RoundHalfEven(static_cast<double>(m) - line.tagPrice() * line.quantity());
        u = RoundHalfEven(static_cast<double>(u) - line.amount());
    }
    // When m still equals the receivable, the first rate stands; it also stands when m is 0, which
    // cannot divide.
    if (receivable != static_cast<double>(m) && m != 0)
        rate = FormatFixed(static_cast<double>(u) / static_cast<double>(m), 2);

    const RedrawPause pause(lines);
    const double rateValue = Val(rate);
    int first = 0;
    for (int r = 1; r < lines.rows(); ++r) {
        if (!isNormalLine(lines, r))
            continue;
        if (first == 0)
            first = r;
        LineRow line(lines, Till, r);
        line.setDiscountText(rate);
        line.setPriceText(RoundAmount(NumberText(line.tagPrice() * rateValue)));
        // The amount is worked out from the unrounded price, so the price's rounding is not
        // multiplied by the quantity.
        line.setAmountText(RoundAmount(NumberText(line.quantity() * line.tagPrice() * rateValue)));
    }
    // The lines paid in money add up to the amount received: the first
    // normal line takes the difference.
    std::int64_t sum = 0;
    for (int r = 1; r < lines.rows(); ++r) {
        const ConstLineRow line(lines, Till, r);
        if (!IsPaidFromBalance(line.retailKind()))
            sum = RoundHalfEven(static_cast<double>(sum) + line.amount());
    }
    // A rate of two decimals can miss the total: 100 received for three single pieces tagged 100
    // gives 0.33, amounts of 33 and a sum of 99. The first line then takes the missing 1, and its
    // amount and price become 34.
    const double difference = received - static_cast<double>(sum);
    if (first != 0 && difference != 0) {
        LineRow line(lines, Till, first);
        line.setAmountText(NumberText(line.amount() + difference));
        const double quantity = line.quantity();
        // The price is worked back from the corrected amount without its sign; with a quantity of
        // 0 the amount itself stands as the price.
        line.setPriceText(quantity != 0 ? NumberText(std::abs(line.amount() / quantity)) : line.amountText());
    }
    return Changed;
}

RetailCommandResult DeleteRetailLine(GridModel &lines) {
    const int r = lines.activeRow();
    if (r >= 1 && !ConstLineRow(lines, Till, r).isLine())
        return KeepText;
    if (r < 1)
        return Reset;
    const RedrawPause pause(lines);
    lines.removeRows(r);
    // The removal can leave the active cell on the empty separator. The row above is then chosen,
    // or the row below when the separator has become row 1 and another row follows.
    int selected = lines.activeRow();
    if (selected >= 1 && !ConstLineRow(lines, Till, selected).isLine()) {
        if (selected > 1)
            selected -= 1;
        else if (lines.rows() > 2)
            selected += 1;
        lines.setActiveCell(selected, 1);
    }
    const int last = lines.rows() - 1;
    // A separator with nothing after it goes too. With goods in row 1, the separator in row 2 and
    // the points line in row 3 just deleted, row 2 is removed and the selection is held within the
    // remaining rows.
    if (last >= 1 && !ConstLineRow(lines, Till, last).isLine()) {
        lines.removeRows(last);
        selected = std::min(selected, lines.rows() - 1);
    }
    // Numbering waits until both removals are done, because each can shift the rows.
    Renumber_GridLS(lines, std::max(selected, 0));
    return Changed;
}

// Answers false when the line was left as it was, which includes every special-price line. It sets
// no redraw pause of its own: RepriceRetailLines holds one over its loop, and an inner one would
// switch redraw on after the first line.
bool Recalc_GridLS_Line(GridModel &lines, int row, const RetailLineOptions &options, const RetailPricer &price) {
    LineRow line(lines, Till, row);
    const int index = line.cacheIndex();
    if (!line.isLine() || index <= 0 || index > Products().count())
        return false;
    const RetailLineKind kind = line.retailKind();
    if (kind == RetailLineKind::SpecialPrice)
        return false;
    if (priceOpen(kind, options)) {
        const RetailPrice prices = price(index, NumberText(line.tagPrice()));
        line.setDiscountText(prices.discount);
        line.setPriceText(prices.price);
        line.setMemberPriceText(prices.memberPrice);
        line.setSpecialPriceText(prices.specialPrice);
    } else {
        // A line whose price is closed goes back to the full tag price, and the member and special
        // prices left from an earlier pricing are emptied.
        line.setDiscountText(NoDiscount);
        line.setPriceText(line.tagPriceText());
        line.setMemberPriceText(QString());
        line.setSpecialPriceText(QString());
    }
    writeAmount(line);
    return true;
}

void RepriceRetailLines(GridModel &lines, const RetailLineOptions &options, const RetailPricer &price) {
    const RedrawPause pause(lines);
    for (int r = 1; r < lines.rows(); ++r) {
        const ConstLineRow line(lines, Till, r);
        if (!line.isLine())
            continue;
        if (line.retailKind() == RetailLineKind::SpecialPrice && !options.specialPriceEditable)
            continue;
        Recalc_GridLS_Line(lines, r, options, price);
    }
}

void MoveRetailSelection(GridModel &lines, bool up) {
    const int last = lines.rows() - 1;
    if (last < 1)
        return;
    const auto filled = [&lines](int row) { return ConstLineRow(lines, Till, row).isLine(); };
    const int r = lines.activeRow();
    if (up) {
        if (r == 1) {
            lines.setActiveCell(last, 1);
            return;
        }
        if (r > 1)
            lines.setActiveCell(r - 1, 1);
        else if (r == 0 && filled(last))
            lines.setActiveCell(last, 1);
        const int now = lines.activeRow();
        // The step up may have landed on the separator. From row 4 with the separator in row 3,
        // the selection goes on to row 2; from a separator in row 1 it wraps to the last row.
        if (now >= 1 && !filled(now)) {
            if (now > 1)
                lines.setActiveCell(now - 1, 6);
            else
                lines.setActiveCell(last, 1);
        }
        return;
    }
    if (r == last) {
        // Down from the last row wraps to row 1, or to row 2 when row 1 is the separator and a
        // second row exists.
        lines.setActiveCell(filled(1) || last < 2 ? 1 : 2, 1);
        return;
    }
    lines.setActiveCell(r + 1, 1);
    // The separator is skipped only if a row follows it: from row 2 with the separator in row 3,
    // the selection ends in row 4.
    if (!filled(r + 1) && r + 2 <= last)
        lines.setActiveCell(r + 2, 6);
}
