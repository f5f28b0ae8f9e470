#include "sales/frm8.h"
#include "shell/sidebar.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// The month's rent paid as the shop pays it: 杂费付款 on 应收应付, the
// expense item chosen, the amount typed, paid from the cash account, saved.

namespace {

class SettlementJourney : public Journey {
protected:
    QString cashAccount(const char *column) {
        return value(QStringLiteral("SELECT %1 FROM ZLK1 WHERE Z0=138 AND S1='现金账户'").arg(QLatin1String(column)));
    }
    QString sundrySeries() { return value(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE 'ZF%'")); }
    int count(const char *table) {
        return value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // A journal line by its table and the fields named: "CGLS FS=2".
    static QString journalFields(const QString &line, const QStringList &names) {
        const QStringList fields = line.split(u'|');
        QString shown = fields.value(0).section(u'=', 0, 0);
        for (const QString &name : names)
            for (const QString &field : fields)
                if (field.startsWith(name + u'='))
                    shown += u' ' + field;
        return shown;
    }
};

TEST_F(SettlementJourney, RentPaidFromTheCashAccount) {
    practice();
    open(SideBarIndex::Receivables);
    const double cashBefore = cashAccount("N1").toDouble();
    const QString rent = value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=113 AND S1='房租'"));
    const qint64 seriesBefore = sundrySeries().toLongLong();
    const int journalBefore = count("DWUP");
    const int documentsBefore = count("CGLS");

    QString number;
    expectDialog<Frm8>([&](Frm8 &d) {
        number = d.label(19)->text();
        ChooseItem(d.combo(3), QStringLiteral("房租"));
        click(d.text(2));
        TypeKeys(QStringLiteral("300"));
        EXPECT_EQ(d.text(4)->text(), QStringLiteral("300")) << "paid now in full";
        // 本次付款 clicked and typed: the amount typed replaces the one copied.
        click(d.text(4));
        TypeKeys(QStringLiteral("300"));
        EXPECT_EQ(d.text(4)->text(), QStringLiteral("300"));
        ChooseItem(d.combo(2), QStringLiteral("现金账户"));
        click(d.CMD_Ok());
    });
    clickToolbar(QStringLiteral("杂费付款"));
    ASSERT_FALSE(number.isEmpty());

    // The expense (kind 8, money out: FS 2) for rent, settled in full, and
    // its payment from the account the one settlement row (FS 4).
    const QString account = cashAccount("K1");
    const QString paid = QStringLiteral("300,%1,2026-12-16 09:30:00,").arg(account);
    const QStringList saved =
        rows(QStringLiteral("SELECT FS, KS, YS, SD, WS, ZF FROM CGLS WHERE CS=8 AND DH=? ORDER BY ID"), {number});
    ASSERT_EQ(saved.size(), 2) << saved.join(u'\n').toStdString();
    EXPECT_TRUE(saved[0].startsWith(QStringLiteral("2|%1|300|300|0|%2").arg(rent, paid))) << saved[0].toStdString();
    EXPECT_TRUE(saved[1].startsWith(QStringLiteral("4|0|300|300|0|%1").arg(paid))) << saved[1].toStdString();
    EXPECT_EQ(count("CGLS"), documentsBefore + 2) << "nothing else saved";
    EXPECT_EQ(sundrySeries().toLongLong(), seriesBefore + 1);
    EXPECT_EQ(cashAccount("N1").toDouble(), cashBefore - 300);

    // Journalled for head office: the expense, the account, the payment.
    QStringList journal;
    for (const QString &line :
         rows(QStringLiteral("SELECT SS FROM DWUP ORDER BY rowid LIMIT -1 OFFSET ?"), {journalBefore}))
        journal << journalFields(line, {QStringLiteral("K1"), QStringLiteral("DH"), QStringLiteral("FS"),
                                        QStringLiteral("N1")});
    EXPECT_EQ(journal, (QStringList{QStringLiteral("CGLS DH=%1 FS=2").arg(number),
                                    QStringLiteral("ZLK1 K1=%1 N1=%2").arg(account).arg(cashBefore - 300),
                                    QStringLiteral("CGLS DH=%1 FS=4").arg(number)}));
}

} // namespace
