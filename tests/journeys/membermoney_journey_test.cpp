#include "members/frma.h"
#include "sales/frm9.h"
#include "shell/sidebar.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A member's stored value topped up and drawn at the till: the recharge
// tier ticked on the settings page, then the member money dialog from the
// till's 存款 button, paid and paid out through the checkout.

namespace {

const QString MemberMobile = QStringLiteral("13805716643"); // 张敏, gold member with stored value

class MemberMoneyJourney : public Journey {
protected:
    // The member's key in the practice shop.
    QString memberKey() { return value(QStringLiteral("SELECT K1 FROM ZLKH WHERE LXRM=?"), {MemberMobile}); }
    QString member() { return value(QStringLiteral("SELECT CZHI, SOQU FROM ZLKH WHERE K1=?"), {memberKey()}); }
    double cashAccount() {
        return value(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138 AND S1='现金账户'")).toDouble();
    }
    // The checkout of the recharge or withdrawal: the whole amount in cash.
    void payInCash(const QString &sign) {
        expectDialog<Frm9>([sign](Frm9 &d) {
            EXPECT_EQ(d.LabFuHao()->text(), sign);
            TypeKeys(d.lines().model().text(PaymentLines::DueRow, PaymentLines::AmountColumn));
            PressKey(Qt::Key_Return, Qt::ControlModifier);
        });
    }
};

TEST_F(MemberMoneyJourney, ARechargeAndAWithdrawalThroughTheCheckout) {
    practice();
    // The shop's first recharge tier: 1500 with 200 given.
    open(SideBarIndex::Settings);
    click(find<QCheckBox>(QStringLiteral("Check1_33")));

    open(SideBarIndex::Retail);
    enter(MemberMobile);
    const QString before = member();
    const double stored = before.section(u'|', 0, 0).toDouble();
    const double gift = before.section(u'|', 1, 1).toDouble();
    const double cash = cashAccount();
    const QString recharges = value(QStringLiteral("SELECT count(*) FROM CGLS WHERE KH=?"), {memberKey()});

    expectDialog<Frma>([this](Frma &d) {
        EXPECT_EQ(d.box(1)->text(), QStringLiteral("张敏"));
        QComboBox *amount = d.Combo2();
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_Down);
        EXPECT_EQ(amount->currentText(), QStringLiteral("1500"));
        payInCash(QStringLiteral("+"));
        QTest::mouseClick(d.CMD_OK(), Qt::LeftButton);
    });
    click(find<CommandButton>(QStringLiteral("butLS_ZS")));
    EXPECT_EQ(member(), QStringLiteral("%1|%2").arg(stored + 1500).arg(gift + 200));
    EXPECT_EQ(cashAccount(), cash + 1500);

    // 300 drawn in cash.
    expectDialog<Frma>([this](Frma &d) {
        QTest::mouseClick(d.Tab(MemberMoneyPage::Withdrawal), Qt::LeftButton);
        d.box(18)->setFocus();
        TypeKeys(QStringLiteral("300"));
        payInCash(QStringLiteral("-"));
        QTest::mouseClick(d.CMD_OK(), Qt::LeftButton);
    });
    click(find<CommandButton>(QStringLiteral("butLS_ZS")));
    EXPECT_EQ(member(), QStringLiteral("%1|%2").arg(stored + 1500 - 300).arg(gift + 200));
    EXPECT_EQ(cashAccount(), cash + 1500 - 300);
    // One document each, with the member's stored value before and after.
    EXPECT_EQ(rows(QStringLiteral("SELECT CKY, CKX FROM CGLS WHERE KH=? ORDER BY ID DESC LIMIT 2"), {memberKey()}),
              (QStringList{QStringLiteral("%1|%2").arg(stored + 1500).arg(stored + 1200),
                           QStringLiteral("%1|%2").arg(stored).arg(stored + 1500)}));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM CGLS WHERE KH=?"), {memberKey()}).toInt(),
              recharges.toInt() + 2);
}

} // namespace
