#include "sales/frm9.h"
#include "sales/paymentlines.h"
#include "shell/sidebar.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"

#include <QLabel>
#include <QLineEdit>

// Sales at the practice till, rung up and paid as a cashier does: barcodes
// scanned, a member called up by mobile number, a quantity typed, then the
// checkout paid in cash, in cash and by bank card, partly from the member's
// stored value, and once more after a save that failed.

namespace {

// From the demonstration shop: a white T-shirt in S at 89 and in M at 89,
// and a diamond member (price rate 0.85) with stored value; the shop gives
// a point for every ten yuan.
const QString ShirtS = QStringLiteral("6923500000018");
const QString ShirtM = QStringLiteral("6923500000025");
const QString ShirtL = QStringLiteral("6923500000032");
const QString MemberMobile = QStringLiteral("13957108821");

class SaleJourney : public Journey {
protected:
    // The member's key in the practice shop.
    QString memberKey() { return value(QStringLiteral("SELECT K1 FROM ZLKH WHERE LXRM=?"), {MemberMobile}); }
    // The payment method's key, as the payment text names it.
    QString method(const QString &name) {
        return value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=137 AND S1=?"), {name});
    }
    QString tillNumber() { return find<CommandButton>(QStringLiteral("butLS_DH"))->caption(); }
    int tillLines() {
        GridView *lines = find<GridView>(QStringLiteral("GridLS"));
        int filled = 0;
        for (int row = lines->model().fixedRows(); row < lines->model().rows(); ++row)
            filled += lines->model().text(row, 2).isEmpty() ? 0 : 1;
        return filled;
    }
    // Whether a grid of the window shows the text in one of its cells.
    bool gridShows(const QString &text) {
        for (GridView *grid : mainWindow()->findChildren<GridView *>()) {
            if (!grid->isVisible())
                continue;
            const GridModel &g = grid->model();
            for (int row = g.fixedRows(); row < g.rows(); ++row)
                for (int col = 0; col < g.cols(); ++col)
                    if (g.text(row, col) == text)
                        return true;
        }
        return false;
    }
    QString member(const char *column) {
        return value(QStringLiteral("SELECT %1 FROM ZLKH WHERE K1=?").arg(QLatin1String(column)), {memberKey()});
    }
    QString cashAccount() { return value(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138 AND S1='现金账户'")); }
    // The sale saved under the number: its quantity, amount, payment text,
    // member and points and stored value before and after.
    QString sale(const QString &number) {
        return value(QStringLiteral("SELECT SL, SS, ZF, KH, JFY, JFG, JFX, CKY, CKX FROM CGLS WHERE CS=7 AND DH=?"),
                     {number});
    }
    QStringList saleLines(const QString &number) {
        return rows(QStringLiteral("SELECT L.SL, L.YC, L.XC FROM KCLS L JOIN CGLS H ON H.KD=L.KD "
                                   "WHERE H.CS=7 AND H.DH=? AND L.CS=7 ORDER BY L.ID"),
                    {number});
    }

    // In the checkout: the amount typed into the line with the keyboard
    // (the cash line has it first), or the open amount paid with the
    // method clicked.
    static void typeAmount(const QString &amount) { TypeKeys(amount); }
    static void clickMethod(Frm9 &dialog, int row) {
        GridView *grid = dialog.findChild<GridView *>(QStringLiteral("Grid1"));
        ASSERT_NE(grid, nullptr);
        const QRect cell = grid->cellRect(row, PaymentLines::CaptionColumn);
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Ctrl+Enter settles.
    static void settle() { PressKey(Qt::Key_Return, Qt::ControlModifier); }
};

TEST_F(SaleJourney, SalesPaidInCashByCardFromStoredValueAndAfterAFailedSave) {
    practice();
    open(SideBarIndex::Retail);
    const QString first = tillNumber();
    const std::int64_t shirtS = stockOf(ShirtS);
    const std::int64_t shirtM = stockOf(ShirtM);
    const double pointsBefore = member("JIFE").toDouble();
    const double storedBefore = member("CZHI").toDouble();
    const double cashBefore = cashAccount().toDouble();
    const int journalBefore = value(QStringLiteral("SELECT count(*) FROM DWUP")).toInt();

    // 1. Two shirts scanned, the member by mobile, the second shirt made two,
    // 结算, paid in cash.
    enter(ShirtS);
    enter(ShirtM);
    enter(MemberMobile);
    EXPECT_TRUE(find<CommandButton>(QStringLiteral("butLS_HY"))->caption().startsWith(QStringLiteral("王丽华")));
    enter(QStringLiteral("2"));
    ASSERT_EQ(tillLines(), 2);
    QString due;
    expectDialog<Frm9>([&](Frm9 &d) {
        due = d.lines().model().text(PaymentLines::DueRow, PaymentLines::AmountColumn);
        typeAmount(due);
        settle();
    });
    clickToolbar(QStringLiteral("结算"));
    ASSERT_FALSE(due.isEmpty());
    EXPECT_EQ(tillLines(), 0) << "the till starts the next sale";
    const QString second = tillNumber();
    EXPECT_NE(second, first);
    // 89 at the diamond rate 0.85 is 76 (rounded), three pieces.
    const QString firstSale = sale(first);
    ASSERT_FALSE(firstSale.isEmpty()) << "no sale saved under " << first.toStdString();
    EXPECT_EQ(firstSale.section(u'|', 0, 1), QStringLiteral("3|") + due);
    EXPECT_EQ(firstSale.section(u'|', 3, 3), memberKey());
    EXPECT_EQ(saleLines(first).size(), 2);
    EXPECT_EQ(stockOf(ShirtS), shirtS - 1);
    EXPECT_EQ(stockOf(ShirtM), shirtM - 2);
    const double earned = firstSale.section(u'|', 5, 5).toDouble();
    EXPECT_EQ(earned, 23) << "a point for every ten yuan of 228: " << firstSale.toStdString();
    EXPECT_EQ(member("JIFE").toDouble(), pointsBefore + earned);
    EXPECT_EQ(cashAccount().toDouble(), cashBefore + due.toDouble());

    // 2. One shirt, two empty Enters open the checkout: 50 in cash, the rest
    // by bank card.
    enter(ShirtS);
    enter();
    expectDialog<Frm9>([&](Frm9 &d) {
        typeAmount(QStringLiteral("50"));
        clickMethod(d, PaymentLines::CardRow);
        settle();
    });
    enter();
    const QString secondSale = sale(second);
    ASSERT_FALSE(secondSale.isEmpty()) << "no sale saved under " << second.toStdString();
    EXPECT_EQ(secondSale.section(u'|', 0, 2),
              QStringLiteral("1|89|%1,50,%2,39").arg(method(QStringLiteral("现金")), method(QStringLiteral("银行卡"))));
    EXPECT_EQ(stockOf(ShirtS), shirtS - 2);
    EXPECT_EQ(cashAccount().toDouble(), cashBefore + due.toDouble() + 50);
    const QString third = tillNumber();
    EXPECT_NE(third, second);

    // 3. The member again; 20 in cash, the rest from the stored value.
    enter(MemberMobile);
    enter(ShirtM);
    expectDialog<Frm9>([&](Frm9 &d) {
        ASSERT_TRUE(d.lines().depositShown());
        typeAmount(QStringLiteral("20"));
        clickMethod(d, PaymentLines::DepositRow);
        settle();
    });
    clickToolbar(QStringLiteral("结算"));
    const QString thirdSale = sale(third);
    ASSERT_FALSE(thirdSale.isEmpty()) << "no sale saved under " << third.toStdString();
    EXPECT_EQ(thirdSale.section(u'|', 0, 2),
              QStringLiteral("1|76|%1,20,%2,56").arg(method(QStringLiteral("现金")), method(QStringLiteral("存款"))));
    EXPECT_EQ(member("CZHI").toDouble(), storedBefore - 56);
    EXPECT_EQ(thirdSale.section(u'|', 7, 8),
              QStringLiteral("%1|%2").arg(storedBefore).arg(storedBefore - 56));
    EXPECT_EQ(stockOf(ShirtM), shirtM - 3);

    // 4. A shirt in L whose save fails (the disk refuses a write): the checkout
    // says so, shows its lines and OK again, and the second OK saves it once.
    const QString fourth = tillNumber();
    const std::int64_t shirtL = stockOf(ShirtL);
    enter(ShirtL);
    expectDialog<Frm9>([&](Frm9 &d) {
        typeAmount(d.lines().model().text(PaymentLines::DueRow, PaymentLines::AmountColumn));
        expectMessage(QStringLiteral("保存失败"));
        FailNthWrite(1);
        settle();
        FailNthWrite(0);
        ASSERT_TRUE(d.isVisible()) << "the checkout stays after the failure";
        EXPECT_TRUE(Reachable(d.Grid1()));
        EXPECT_TRUE(Reachable(d.CMD_Ok()));
        EXPECT_FALSE(d.Label1()->isVisible());
        EXPECT_EQ(d.lines().model().text(PaymentLines::CashRow, PaymentLines::AmountColumn), QStringLiteral("89"));
        EXPECT_TRUE(sale(fourth).isEmpty()) << "nothing of the failed save stays";
        click(d.CMD_Ok());
    });
    clickToolbar(QStringLiteral("结算"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=7 AND DH=?"), {fourth}), QStringLiteral("1"));
    EXPECT_EQ(sale(fourth).section(u'|', 0, 2), QStringLiteral("1|89|%1,89").arg(method(QStringLiteral("现金"))));
    EXPECT_EQ(stockOf(ShirtL), shirtL - 1) << "booked once";
    EXPECT_EQ(tillLines(), 0);

    EXPECT_GT(value(QStringLiteral("SELECT count(*) FROM DWUP")).toInt(), journalBefore) << "the sales are journalled";

    // 零售历史 lists the three sales.
    open(SideBarIndex::Reports);
    clickButton(mainWindow(), QStringLiteral("零售历史"));
    for (const QString &number : {first, second, third})
        EXPECT_TRUE(QTest::qWaitFor([&] { return gridShows(number); }, 5000)) << number.toStdString() << " is not listed";
    // Nothing else was sold: three sales, four lines.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=7 AND DH IN (?,?,?)"), {first, second, third}),
              QStringLiteral("3"));
}

} // namespace
