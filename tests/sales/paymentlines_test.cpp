/*
 * Checks the checkout's payment rows without opening a dialog: amounts go into the grid model, and
 * the totals, colours and refusals are read back. The PaymentLines tests hand a CheckoutSetup from
 * sale() to fill(), which has to come first because it lays out the rows, and then pay through
 * type() or toggle(). shown() turns the visible rows into one string to compare, and CheckPayment
 * gives the verdict on the amounts entered. The order of the methods and the row heights are
 * tested as plain functions.
 */
#include "sales/paymentlines.h"

#include "core/numbers.h"
#include "core/startupvalues.h"

#include <gtest/gtest.h>

namespace {

// The first three are cash, card and deposit, in the order the rows expect; further ones are
// numbered, so methods(5) ends in 券3 and 券4, while methods(2) stops before the deposit.
QList<PaymentMethod> methods(int count = 3) {
    const QStringList names = {QStringLiteral("现金"), QStringLiteral("银行卡"), QStringLiteral("存款")};
    QList<PaymentMethod> list;
    for (int i = 0; i < count; ++i)
        list.append({100 + i, 10 + i, 10000001 + i, i < 3 ? names[i] : QStringLiteral("券%1").arg(i)});
    return list;
}

CheckoutSetup sale(const QString &amount, std::int64_t storedValue = 500) {
    CheckoutSetup s;
    s.amount = amount;
    s.member = true;
    s.storedValue = storedValue;
    s.methods = methods();
    return s;
}

// The captions and amounts of the rows shown, "caption=amount" each.
QString shown(const PaymentLines &lines) {
    QStringList rows;
    for (int r = PaymentLines::DueRow; r <= lines.openRow(); ++r)
        if (lines.model().rowHeight(r) != 0)
            rows << lines.model().text(r, PaymentLines::CaptionColumn) + u'=' +
                        lines.model().text(r, PaymentLines::AmountColumn);
    return rows.join(u' ');
}

// Writes the cell first and reports it second, so that amountChanged finds the new text when it
// works out the paid and open rows.
void type(PaymentLines &lines, int row, const QString &amount) {
    lines.model().setText(row, PaymentLines::AmountColumn, amount);
    lines.amountChanged(row);
}

// Each step starts from the amounts the one before left: cash of 150 on 100 leaves -50 as change,
// 100 leaves the change row empty, and 40 leaves 60 open.
TEST(PaymentLinesTest, ASaleToAMemberWithStoredValue) {
    PaymentLines lines;
    lines.fill(sale(QStringLiteral("100")));
    EXPECT_EQ(shown(lines), "实  收=100 现金= 银行卡= 存款= 已  收= 未  收=100");
    EXPECT_EQ(lines.sign(), "+");
    EXPECT_EQ(lines.model().fontSize(PaymentLines::DueRow, PaymentLines::AmountColumn), 24);
    EXPECT_EQ(lines.model().activeRow(), PaymentLines::CashRow);
    EXPECT_TRUE(lines.depositShown());
    EXPECT_EQ(lines.model().columnMaxLength(PaymentLines::AmountColumn), 6);
    EXPECT_TRUE(lines.model().locked(lines.openRow(), PaymentLines::AmountColumn));
    EXPECT_FALSE(lines.model().locked(PaymentLines::CashRow, PaymentLines::AmountColumn));

    type(lines, PaymentLines::CashRow, QStringLiteral("150"));
    EXPECT_EQ(shown(lines), "实  收=100 现金=150 银行卡= 存款= 已  收=150 找  回=-50");
    type(lines, PaymentLines::CashRow, QStringLiteral("100"));
    EXPECT_EQ(shown(lines), "实  收=100 现金=100 银行卡= 存款= 已  收=100 找  回=");

    // A click on a name pays what is open with it; a second takes it back.
    type(lines, PaymentLines::CashRow, QStringLiteral("40"));
    // The card takes 100 - 40 = 60. toggle returns the row it filled, and 0 for a row that is no
    // payment method, as with the paid row below.
    EXPECT_EQ(lines.toggle(PaymentLines::CardRow), PaymentLines::CardRow);
    EXPECT_EQ(shown(lines), "实  收=100 现金=40 银行卡=60 存款= 已  收=100 找  回=");
    lines.toggle(PaymentLines::CardRow);
    EXPECT_EQ(shown(lines), "实  收=100 现金=40 银行卡= 存款= 已  收=40 未  收=60");
    EXPECT_EQ(lines.toggle(lines.paidRow()), 0);

    // Unpaid methods are listed too, with an empty amount. The card was taken back above, so 100 -
    // 40 = 60 is open again.
    const DraftPayments p = lines.payments();
    EXPECT_EQ(p.methods, (QList<PaymentLine>{{QStringLiteral("10000001"), QStringLiteral("40")},
                                            {QStringLiteral("10000002"), QString()},
                                            {QStringLiteral("10000003"), QString()}}));
    EXPECT_EQ(p.openAmount, "60");
    EXPECT_EQ(p.sign, "+");

    // The deposit above the stored value turns dark red.
    type(lines, PaymentLines::DepositRow, QStringLiteral("600"));
    EXPECT_EQ(lines.model().foreColour(PaymentLines::DepositRow, PaymentLines::AmountColumn), DarkRedColour);
    type(lines, PaymentLines::DepositRow, QStringLiteral("60"));
    EXPECT_EQ(lines.model().foreColour(PaymentLines::DepositRow, PaymentLines::AmountColumn), BlackColour);
}

// A return keeps its minus in the rows, while a withdrawal shows the due amount as positive and
// leaves the direction to sign(). Each fill() on the same object also has to clear the amounts
// typed before it.
TEST(PaymentLinesTest, ReturnsWithdrawalsAndMoneyToTheCent) {
    PaymentLines lines;
    lines.fill(sale(QStringLiteral("-80")));
    EXPECT_EQ(lines.sign(), "-");
    EXPECT_EQ(shown(lines), "实  收=-80 现金= 银行卡= 存款= 已  收= 未  收=-80");
    lines.toggle(PaymentLines::CashRow);
    EXPECT_EQ(shown(lines), "实  收=-80 现金=-80 银行卡= 存款= 已  收=-80 找  回=");

    CheckoutSetup withdrawal = sale(QStringLiteral("-200"));
    withdrawal.purpose = CheckoutPurpose::Withdrawal;
    lines.fill(withdrawal);
    EXPECT_EQ(lines.sign(), "-");
    EXPECT_EQ(shown(lines), "实  收=200 现金= 银行卡= 存款= 已  退= 未  退=200");
    type(lines, PaymentLines::CashRow, QStringLiteral("50"));
    EXPECT_EQ(shown(lines), "实  收=200 现金=50 银行卡= 存款= 已  退=50 未  收=150");

    lines.fill(sale(QStringLiteral("100")));
    type(lines, PaymentLines::CashRow, QStringLiteral("33.3"));
    EXPECT_EQ(shown(lines), "实  收=100 现金=33.3 银行卡= 存款= 已  收=33.3 未  收=66.7");
    // These amounts have no exact binary form, so subtracting them as doubles can leave a tiny
    // remainder. To the cent nothing is left, so the open cell has to be empty and the payment
    // accepted.
    lines.fill(sale(QStringLiteral("30.3")));
    type(lines, PaymentLines::CashRow, QStringLiteral("10.1"));
    type(lines, PaymentLines::CardRow, QStringLiteral("20.2"));
    EXPECT_EQ(lines.model().text(lines.openRow(), PaymentLines::AmountColumn), "");
    EXPECT_EQ(CheckPayment(lines, 500), std::nullopt);
}

TEST(PaymentLinesTest, WhenTheDepositLineIsHiddenAndNothingIsDue) {
    const struct {
        const char *name;
        CheckoutSetup setup;
        bool deposit;
    } cases[] = {
        {"a member with stored value", sale(QStringLiteral("100")), true},
        {"a recharge", [] { auto s = sale(QStringLiteral("100")); s.purpose = CheckoutPurpose::Recharge; return s; }(), false},
        {"no member", [] { auto s = sale(QStringLiteral("100")); s.member = false; return s; }(), false},
        {"no stored value", sale(QStringLiteral("100"), 0), false},
        {"gift money counted as deposit", [] { auto s = sale(QStringLiteral("100")); s.giftIntoDeposit = true; return s; }(), false},
    };
    for (const auto &c : cases) {
        PaymentLines lines;
        lines.fill(c.setup);
        EXPECT_EQ(lines.depositShown(), c.deposit) << c.name;
        // Due, three methods, paid and open make six rows; hiding the deposit must not move the
        // last two up.
        EXPECT_EQ(lines.openRow(), 6) << c.name << ": a hidden line keeps its place";
    }

    PaymentLines lines;
    lines.fill(sale(QStringLiteral("0")));
    EXPECT_TRUE(lines.readOnly());
    for (int r = PaymentLines::DueRow; r <= lines.openRow(); ++r) {
        EXPECT_TRUE(lines.model().locked(r, PaymentLines::AmountColumn)) << r;
        EXPECT_EQ(lines.model().backColour(r, PaymentLines::AmountColumn), MarkColour) << r;
    }
    EXPECT_EQ(lines.toggle(PaymentLines::CashRow), 0);
    EXPECT_EQ(CheckPayment(lines, 0), std::nullopt);

    // The amounts' size by the lines shown.
    for (const auto &[count, size] : {std::pair{6, 18.0}, std::pair{14, 10.0}}) {
        // Due, paid and open come on top of the methods, so 6 methods make 9 lines and 14 make 17;
        // the six lines of the first test get size 24.
        CheckoutSetup many = sale(QStringLiteral("100"));
        many.methods = methods(count);
        lines.fill(many);
        EXPECT_EQ(lines.model().fontSize(PaymentLines::DueRow, PaymentLines::AmountColumn), size) << count;
    }
}

// Cash may exceed the due amount, as change can be given: 120 on 100 passes, but 120 by card is
// refused. 60 by card and 60 as deposit each fit within 100 and are too much together, so that
// text names neither method.
TEST(PaymentLinesTest, TheChecksOfOk) {
    const QString card = QStringLiteral("||不能结单：您用‘银行卡’支付时，多支付了。");
    const QString deposit = QStringLiteral("||不能结单：您用‘存款’支付时，多支付了。");
    const QString both = QStringLiteral("||不能结单：您支付时，多支付了。");
    const QString open = QStringLiteral("||不能结单，有未结款。");
    const QString sign = QStringLiteral("||不能结单：支付金额与应收金额的正负不符。");
    const struct {
        QString due, cash, card, deposit;
        std::int64_t stored;
        // A wrong sign is reported ahead of an overpaid card: -20 cash and 120 card add up to 100,
        // yet the refusal is for the sign, on cash row 2. A deposit of 350 against 300 stored is
        // short by 50. 99.995 has a third decimal and is refused, while 99.50 and 0.5 make exactly
        // 100.
        std::optional<PaymentRefusal> refusal;
    } cases[] = {
        {"100", "80", "", "", 500, PaymentRefusal{open, 2}},
        {"100", "120", "", "", 500, std::nullopt},
        {"-100", "-100", "", "", 500, std::nullopt},
        {"-100", "-80", "", "", 500, PaymentRefusal{open, 2}},
        {"-100", "", "-120", "", 500, PaymentRefusal{card, 3}},
        {"100", "", "120", "", 500, PaymentRefusal{card, 3}},
        {"100", "", "", "120", 500, PaymentRefusal{deposit, 3}},
        {"100", "", "60", "60", 500, PaymentRefusal{both, 3}},
        {"400", "50", "", "350", 300, PaymentRefusal{QStringLiteral("||不能结单，会员卡余额不够。差额为 50"), 4}},
        {"100", "-20", "120", "", 500, PaymentRefusal{sign, 2}},
        {"-100", "", "20", "", 500, PaymentRefusal{sign, 3}},
        // Only plain money amounts: a lone sign or point is no amount of 0.
        {"100", "-", "", "", 500, PaymentRefusal{QStringLiteral("||‘现金’") + NotANumberHint.mid(2), 2}},
        {"100", "100", ".", "", 500, PaymentRefusal{QStringLiteral("||‘银行卡’") + NotANumberHint.mid(2), 3}},
        {"100", "99.995", "", "", 500, PaymentRefusal{MoneyDecimalsHint, 2}},
        {"100", "99.50", "0.5", "", 500, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.due + u' ' + c.cash + u' ' + c.card + u' ' + c.deposit).toStdString());
        PaymentLines lines;
        lines.fill(sale(c.due, c.stored));
        type(lines, PaymentLines::CashRow, c.cash);
        type(lines, PaymentLines::CardRow, c.card);
        type(lines, PaymentLines::DepositRow, c.deposit);
        const std::optional<PaymentRefusal> refusal = CheckPayment(lines, c.stored);
        // Ends the test on a mismatch, so that below a value in refusal means there is one in
        // c.refusal as well.
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->text, c.refusal->text);
            EXPECT_EQ(refusal->focusRow, c.refusal->focusRow);
        }
    }
}

TEST(PaymentLinesTest, TheFirstThreeMethodsMustBeCashCardAndDeposit) {
    EXPECT_TRUE(PaymentMethodsUsable(methods(3)));
    EXPECT_TRUE(PaymentMethodsUsable(methods(5)));
    EXPECT_FALSE(PaymentMethodsUsable(methods(2)));
    // The swap moves whole entries, key and name together, so the count is right and the order
    // alone is wrong.
    QList<PaymentMethod> swapped = methods(3);
    std::swap(swapped[1], swapped[2]);
    EXPECT_FALSE(PaymentMethodsUsable(swapped));
}

// The payment grid of 4005 twips (267 pixels) shared among its rows.
TEST(PaymentRowHeights, ShareTheGridHeightAndSpreadTheSurplusByRowNumber) {
    // shown[0] stands for row 1 and the last entry for the open row. The heights are in pixels, 15
    // twips each; the screen colour takes 2 pixels off the height to share, its absence 4.
    struct Case {
        const char *name;
        std::vector<bool> shown;
        bool screenColour;
        std::vector<int> heights;
    };
    const std::vector<bool> six(6, true);
    // Index 3 is row 4, the deposit. The open row gets what the other four leave: 267 - 4 * 53 - 2
    // = 53, or 51 without the screen colour.
    const std::vector<bool> noDeposit = {true, true, true, false, true, true};
    // The hidden row's pixel of the surplus is not passed on, so the heights add up to 3 * 30 + 6
    // * 29 = 264 of the 265 pixels available.
    std::vector<bool> tenNoDeposit(10, true);
    tenNoDeposit[3] = false;
    const std::vector<Case> cases = {
        // 267 - 5 * 44 - 2 = 45: one pixel over, to row 1.
        {"six rows, screen colour", six, true, {45, 44, 44, 44, 44, 44}},
        // 267 - 220 - 4 = 43: no surplus, the open row keeps 43.
        {"six rows, no screen colour", six, false, {44, 44, 44, 44, 44, 43}},
        {"deposit hidden", noDeposit, true, {53, 53, 53, 0, 53, 53}},
        {"deposit hidden, no screen colour", noDeposit, false, {53, 53, 53, 0, 53, 51}},
        // 267 - 8 * 29 - 2 = 33: four over; rows 1 to 3 take one each, the
        // hidden row 4 swallows the fourth.
        {"hidden row inside the surplus", tenNoDeposit, true, {30, 30, 30, 0, 29, 29, 29, 29, 29, 29}},
        {"open row alone", {true}, true, {267 - 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaymentRowHeights(4005, c.shown, c.screenColour), c.heights) << c.name;
}

} // namespace
