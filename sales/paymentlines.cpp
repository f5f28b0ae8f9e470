/*
 * Holds the checkout's payment lines in a grid and decides whether they settle the amount due.
 * fill() lays out the due row, one row for each method, then the paid and open rows; after that
 * the grid's texts are the state, and due(), amount() and open() read them back. Each change of a
 * method's amount has to reach amountChanged(), which recounts the paid and open rows, since
 * CheckPayment() and payments() take the open amount from there. Rows are found by position, and a
 * height of 0 means hidden.
 */
#include "sales/paymentlines.h"

#include "caches/codecache.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridtypes.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t PaymentMethodCodeType = 137;

const QString DueCaption = QStringLiteral("实  收");
const QString OpenCaption = QStringLiteral("未  收");
const QString ChangeCaption = QStringLiteral("找  回");

// The font of the amounts by the number of lines shown.
double amountFontSize(int shown) {
    if (shown <= 8)
        return 24;
    if (shown <= 12)
        return 18;
    if (shown <= 16)
        return 10.5;
    return 10;
}

int signOf(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// What a deposit payment takes beyond the stored value, to the cent: a
// balance kept through many postings may carry a binary trace below it.
double depositShortfall(double deposit, double storedValue) {
    // A deposit of 50 on a stored 30 is short by 20. A deposit within the balance, or a negative
    // one, gives 0.
    return std::max(FixedValue(deposit - storedValue, 2), 0.0);
}

} // namespace

QList<PaymentMethod> PaymentMethodsInUse() {
    QList<PaymentMethod> methods;
    const CodeCache &codes = Codes();
    // The cache counts from 1. Its order is kept and becomes the row order in fill(), so it
    // decides which method lands on the cash, card and deposit rows.
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 == PaymentMethodCodeType && e.KD > 0 && e.TY == 0)
            methods.append({e.ID, i, e.K1, e.S1});
    }
    return methods;
}

bool PaymentMethodsUsable(const QList<PaymentMethod> &methods) {
    // The deposit has to be the third method because its row is addressed by number, not looked up
    // by name.
    return methods.size() >= 3 && methods[2].name == QStringLiteral("存款");
}

PaymentLines::PaymentLines() {
    m_grid.setCols(AmountColumn + 1);
    m_grid.setRows(1);
}

void PaymentLines::addRow(const QString &id, const QString &index, const QString &key, const QString &rate,
                          const QString &caption, const QString &amount) {
    // Rows are appended, so the order of the calls in fill() is what makes the row constants true.
    const int row = m_grid.rows();
    m_grid.setRows(row + 1);
    m_grid.setText(row, 1, QString::number(row));
    m_grid.setText(row, 2, id);
    m_grid.setText(row, 3, index);
    m_grid.setText(row, KeyColumn, key);
    m_grid.setText(row, 5, rate);
    m_grid.setText(row, CaptionColumn, caption);
    m_grid.setText(row, AmountColumn, amount);
    m_grid.setBold(row, AmountColumn, true);
    m_grid.setBackColour(row, CaptionColumn, PanelColour);
}

void PaymentLines::fill(const CheckoutSetup &setup) {
    m_storedValue = setup.storedValue;
    m_withdrawal = setup.purpose == CheckoutPurpose::Withdrawal;
    double due = 0;
    switch (setup.purpose) {
    case CheckoutPurpose::Recharge:
        // Recharge and withdrawal count with a positive due and leave the direction to m_sign: a
        // withdrawal of -50 gives 50 and "-". A retail sale keeps its sign, so a return of 50 is a
        // due of -50 and is paid with negative amounts.
        due = std::abs(Val(setup.amount));
        m_sign = QStringLiteral("+");
        break;
    case CheckoutPurpose::Withdrawal:
        due = std::abs(Val(setup.amount));
        m_sign = QStringLiteral("-");
        break;
    case CheckoutPurpose::RetailSale:
        due = Val(setup.amount);
        m_sign = due < 0 ? QStringLiteral("-") : QStringLiteral("+");
        break;
    }
    const QString dueText = NumberText(due);

    m_grid.setRows(1);
    m_grid.setCols(1);
    m_grid.setCols(AmountColumn + 1);
    m_grid.setText(0, AmountColumn, dueText);
    for (int c = 0; c < CaptionColumn; ++c)
        m_grid.setColumnWidth(c, 0);
    m_grid.setColumnWidth(CaptionColumn, 100);
    m_grid.setColumnAlignment(CaptionColumn, GridAlign::CenterCenter);
    m_grid.setColumnAlignment(AmountColumn, GridAlign::RightCenter);
    for (int c = 0; c < AmountColumn; ++c)
        m_grid.setColumnLocked(c, true);
    // Amounts take numbers only, two decimals at most, six characters.
    m_grid.setColumnInputKind(AmountColumn, GridInput::FixedNumber);
    m_grid.setColumnMaxLength(AmountColumn, AmountLength);
    m_grid.setColumnDecimals(AmountColumn, 2);
    // An amount opened for editing is typed over, never added to.
    m_grid.setColumnSelectsOnEdit(AmountColumn, true);
    m_grid.setRowHeight(0, 0);

    addRow({}, {}, {}, {}, DueCaption, dueText);
    for (const PaymentMethod &m : setup.methods)
        addRow(QString::number(m.id), QString::number(m.cacheIndex), QString::number(m.key), QStringLiteral("1.000"),
               m.name, QString());
    addRow({}, {}, {}, {}, m_withdrawal ? QStringLiteral("已  退") : QStringLiteral("已  收"), QString());
    addRow({}, {}, {}, {}, m_withdrawal ? QStringLiteral("未  退") : OpenCaption, dueText);
    for (int row : {DueRow, paidRow(), openRow()}) {
        m_grid.setLocked(row, AmountColumn, true);
        m_grid.setBackColour(row, AmountColumn, MarkColour);
    }

    // The deposit is paid from the member's stored value: never for a
    // recharge, only for a member who has one, and not while gift money
    // is counted as deposit.
    const bool depositPayable = setup.purpose != CheckoutPurpose::Recharge && setup.member &&
                                setup.storedValue > 0 && !setup.giftIntoDeposit;
    // The row is hidden, not removed, so the rows after it keep their numbers. With fewer than
    // three methods DepositRow would fall on the paid row or beyond, hence the first test.
    if (DepositRow < paidRow() && !depositPayable)
        m_grid.setRowHeight(DepositRow, 0);

    // readOnly() reads the due row, which must already be written. With nothing due no amount can
    // be typed.
    if (readOnly()) {
        for (int row = DueRow; row <= openRow(); ++row) {
            m_grid.setLocked(row, AmountColumn, true);
            m_grid.setBackColour(row, AmountColumn, MarkColour);
        }
    }
    // Counted after the deposit row may have been hidden, so the font fits the rows that really
    // show.
    int shown = 0;
    for (int row = DueRow; row <= openRow(); ++row)
        if (m_grid.rowHeight(row) != 0)
            ++shown;
    m_grid.setFontSize(DueRow, AmountColumn, openRow(), AmountColumn, amountFontSize(shown));
    m_grid.setActiveCell(CashRow, AmountColumn);
}

bool PaymentLines::depositShown() const { return DepositRow < paidRow() && m_grid.rowHeight(DepositRow) != 0; }

bool PaymentLines::readOnly() const { return due() == 0; }

double PaymentLines::due() const { return Val(m_grid.text(DueRow, AmountColumn)); }

double PaymentLines::amount(int row) const { return Val(m_grid.text(row, AmountColumn)); }

double PaymentLines::open() const { return amount(openRow()); }

void PaymentLines::amountChanged(int row) {
    // The writes below go to the paid and open rows; leaving here for those rows keeps them from
    // causing another recount.
    if (!isMethodRow(row))
        return;
    double paid = 0;
    for (int r = CashRow; r <= paidRow() - 1; ++r)
        paid += amount(r);
    const double due = this->due();
    // Money to the cent: 10.1 + 20.2 on a due of 30.3 leaves nothing open.
    const double open = Val(FormatFixed(due - paid, 2));
    m_grid.setText(paidRow(), AmountColumn, paid == 0 ? QString() : NumberText(Val(FormatFixed(paid, 2))));
    // On a due of 100, a payment of 60 leaves 40 open, while 110 leaves -10, which is change. For
    // a return the signs turn round: -30 paid on -50 leaves -20, still open. Exactly 0 takes the
    // change caption with a blank amount.
    const bool stillOpen = due >= 0 ? open > 0 : open < 0;
    m_grid.setText(openRow(), CaptionColumn, stillOpen ? OpenCaption : ChangeCaption);
    m_grid.setText(openRow(), AmountColumn, open == 0 ? QString() : NumberText(open));
    // The colour only warns; CheckPayment() does the refusing.
    if (depositShown())
        m_grid.setForeColour(DepositRow, AmountColumn,
                             depositShortfall(amount(DepositRow), m_storedValue) > 0 ? DarkRedColour : BlackColour);
}

int PaymentLines::toggle(int row) {
    if (!isMethodRow(row) || readOnly() || m_grid.rowHeight(row) == 0)
        return 0;
    // An empty line takes the whole open amount: with 100 due and 60 in cash, the card line gets
    // 40. A line that already holds an amount is cleared, and its money returns to the open row
    // with the recount.
    m_grid.setText(row, AmountColumn, amount(row) != 0 ? QString() : m_grid.text(openRow(), AmountColumn));
    amountChanged(row);
    return row;
}

DraftPayments PaymentLines::payments() const {
    DraftPayments p;
    // Every method row is passed on, blank and hidden ones included, and as the text in the cell.
    for (int r = CashRow; r < paidRow(); ++r)
        p.methods.append({m_grid.text(r, KeyColumn), m_grid.text(r, AmountColumn)});
    p.openAmount = m_grid.text(openRow(), AmountColumn);
    p.sign = m_sign;
    return p;
}

std::optional<PaymentRefusal> CheckOverpayment(const PaymentLines &lines) {
    const double due = std::abs(lines.due());
    const double card = std::abs(lines.amount(PaymentLines::CardRow));
    const double deposit = lines.depositShown() ? std::abs(lines.amount(PaymentLines::DepositRow)) : 0;
    // Only card and deposit are held to the due; cash may exceed it, and the excess becomes
    // change. Absolute values let the same test serve returns.
    if (due >= card + deposit)
        return std::nullopt;
    const int focus = lines.model().rowHeight(PaymentLines::CardRow) != 0 ? PaymentLines::CardRow : PaymentLines::CashRow;
    if (due < card)
        return PaymentRefusal{QStringLiteral("||不能结单：您用‘银行卡’支付时，多支付了。"), focus};
    if (due < deposit)
        return PaymentRefusal{QStringLiteral("||不能结单：您用‘存款’支付时，多支付了。"), focus};
    // Neither is too much alone, but together they are: 80 by card and 40 from the deposit on a
    // due of 100.
    return PaymentRefusal{QStringLiteral("||不能结单：您支付时，多支付了。"), focus};
}

// Returns the first refusal found, with the row to correct, or nothing when the payment stands.
// The order matters: the sums mean something only once every text is a proper number and every
// sign agrees with the due.
std::optional<PaymentRefusal> CheckPayment(const PaymentLines &lines, double storedValue) {
    // Each amount a plain money amount: a lone sign or point reads as 0 and
    // would settle nothing the cashier meant.
    for (int r = PaymentLines::CashRow; r < lines.paidRow(); ++r) {
        const GridModel &g = lines.model();
        const TypedNumber typed = ReadNumberBox(g.text(r, PaymentLines::AmountColumn), MoneyBox);
        if (!typed.ok)
            return PaymentRefusal{NamedNumberHint(g.text(r, PaymentLines::CaptionColumn), typed), r};
    }
    const double due = lines.due();
    for (int r = PaymentLines::CashRow; r < lines.paidRow(); ++r) {
        const double a = lines.amount(r);
        if (a != 0 && due != 0 && signOf(a) != signOf(due))
            return PaymentRefusal{QStringLiteral("||不能结单：支付金额与应收金额的正负不符。"), r};
    }
    const double open = lines.open();
    // Relies on amountChanged() having run after the last edit. An amount still in the cell's
    // editor must be committed first, or the old open amount is judged.
    if ((due > 0 && open > 0) || (due < 0 && open < 0))
        return PaymentRefusal{QStringLiteral("||不能结单，有未结款。"), PaymentLines::CashRow};
    if (lines.depositShown()) {
        // The balance tested is the caller's, not the m_storedValue by which amountChanged()
        // colours the row.
        const double shortfall = depositShortfall(lines.amount(PaymentLines::DepositRow), storedValue);
        if (shortfall > 0)
            return PaymentRefusal{QStringLiteral("||不能结单，会员卡余额不够。差额为 ") + NumberText(shortfall),
                                  PaymentLines::DepositRow};
    }
    return CheckOverpayment(lines);
}

// Shares the grid's height among the shown rows and returns pixels, with 0 for hidden rows. The
// last entry is the open row, which takes the remainder of the division. An empty list returns
// early because there is no last entry to write.
std::vector<int> PaymentRowHeights(int gridTwips, const std::vector<bool> &shown, bool screenColourFound) {
    std::vector<int> heights(shown.size(), 0);
    if (shown.empty())
        return heights;
    const int open = int(shown.size()) - 1;
    // At least 1, so that a list with nothing shown does not divide by zero.
    const int n = std::max<int>(int(std::count(shown.begin(), shown.end(), true)), 1);
    const int h = gridTwips / n / TwipsPerPixel;
    int total = 0;
    for (int i = 0; i < open; ++i)
        if (shown[i]) {
            heights[i] = h;
            total += h;
        }
    heights[open] = gridTwips / TwipsPerPixel - total - (screenColourFound ? 2 : 4);
    // Example at 15 twips to the pixel, ten rows in 4005 twips and no screen colour found: h is
    // 26, nine rows take 234, and the last is left 267 - 234 - 4 = 29. The surplus of 3 gives the
    // first three rows 27 each and the last goes back to 26. A hidden row among those first
    // entries gets nothing, and its pixel stays unused.
    if (heights[open] > h) {
        // Row numbers 1..surplus, i.e. entries 0..surplus-1.
        const int surplus = heights[open] - h;
        for (int i = 0; i < std::min(surplus, open); ++i)
            if (shown[i])
                ++heights[i];
        heights[open] = h;
    }
    return heights;
}
