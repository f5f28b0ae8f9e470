#include "app/subsystems.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "members/frm3.h"
#include "members/frma.h"
#include "sales/frm9.h"
#include "sales/retailtillscreen.h"
#include "shell/sidebar.h"
#include "tests/sales/scanstandin.h"
#include "tests/support/screenfixture.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <optional>

// A member added at the till through the member editor (the party picker's
// 新增会员 stood in for: it opens the editor with the till's quick-add
// request and answers its pick), recharged through the member money dialog
// and the checkout, and a sale paid in part from the new deposit; every
// subsystem wired in, the dialogs driven as a user would. With
// ORL_SHOTS_DIR set the editor and the money dialog are photographed there.

namespace {

constexpr std::int64_t Here = 11000000;

void shoot(QWidget &widget, const QString &name) {
    const QString dir = qEnvironmentVariable("ORL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget.grab().save(QDir(dir).filePath(name));
}

class MemberFlowTest : public ScreenFixture {
protected:
    void SetUp() override {
        RegisterSubsystems();
        if (!DocumentsEntry().TillLineOf.isSet())
            DocumentsEntry().TillLineOf = TillLineStandIn;
        // The party picker's 新增会员, until Pickers II brings the picker.
        DialogsEntry().Frm7 = [](const PartyPickRequest &) -> std::optional<PickedParty> {
            PartyEditorRequest request;
            request.screen = ScreenId::RetailSale;
            const std::optional<SavedParty> saved = MembersEntry().Open_Frm3(request);
            if (!saved)
                return std::nullopt;
            return PickedParty{saved->key, saved->name};
        };
        ScreenFixture::SetUp();
        EditStartup().ThisShopId = Here;
        EditStartup().ThisShopName = QStringLiteral("本店");
        const auto sql = [](const QString &statement, const SqlParams &params = {}) {
            ExecuteSQL(statement, false, params);
        };
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (100,116,117,123)"));
        sql(QStringLiteral("UPDATE ZLK1 SET N1=1 WHERE Z0=309")); // barcode scanning
        const auto code = [&sql](int type, std::int64_t key, const QString &name) {
            sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX) VALUES (0,?,?,?,0)"), {type, key, name});
        };
        code(100, Here, QStringLiteral("南门店"));
        code(116, 11000116, QStringLiteral("M"));
        code(117, 11000117, QStringLiteral("红色"));
        code(123, 11000123, QStringLiteral("金卡"));
        const QString variant = QStringLiteral("11000116,11000117,6901000000011,6901000000011,,13000001");
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,"
                           "KCXX,KCSS,TJSS) VALUES (12000001,?,1,?,'2026-12-16','09:30:00',100,10000000,'A-1','衬衫',"
                           "'','',5,60,0,200,?,?,'')"),
            {Here, Here, variant,
             QStringLiteral("%1,2026-12-01,10:00:00,5,60,200,11000116,11000117,6901000000011,6901000000011,5,13000001")
                 .arg(Here)});
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
        ASSERT_TRUE(buildAndShow());
        // One recharge tier: 500 with 50 as a gift.
        options.setChecked(RechargeTiers[0].check, true);
        options.setText(RechargeTiers[0].amount, QStringLiteral("500"));
        options.setText(RechargeTiers[0].gift, QStringLiteral("50"));
        options.setRoundingText(QStringLiteral("四舍五入"));
        options.setChecked(OptionCheck::BarcodeScanning, true);
        SetOptions(&options);
        rights = QStringLiteral("300,305,30A,30B,30C,151");
        ASSERT_TRUE(clickSideBar(SideBarIndex::Retail));
        till = ScreenOf<RetailTillScreen>(ScreenId::RetailSale);
        ASSERT_NE(till, nullptr);
        box = window->findChild<QLineEdit *>(QStringLiteral("txtSM_LS"));
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        SetOptions(nullptr);
        ScreenFixture::TearDown();
    }

    // Typed into the scan box, then Enter.
    void type(const QString &text) {
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    PlainOptions options;
    RetailTillScreen *till = nullptr;
    QLineEdit *box = nullptr;
};

TEST_F(MemberFlowTest, ANewMemberAddedAtTheTillIsRechargedAndPaysFromTheDeposit) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // 新增会员: the editor on the till's quick add.
    const auto added = AnswerModal<Frm3>([](Frm3 &editor) {
        editor.Text11()->insert(QStringLiteral("韩梅梅")); // typed through an input method
        QTest::keyClicks(editor.Text2(), QStringLiteral("13912340000"));
        shoot(editor, QStringLiteral("frm3-quick-add.png"));
        editor.CMD_Save()->click();
    });
    till->butLS_HY_Click();
    ASSERT_TRUE(added.answered());
    const int index = Find_ZLKHMobile(QStringLiteral("13912340000"));
    ASSERT_GT(index, 0);
    const std::int64_t member = Members()[index].K1;
    EXPECT_EQ(till->header().party.tag, QString::number(member));
    EXPECT_EQ(till->header().party.caption, "韩梅梅");

    // 存款: a recharge of 500 paid in cash.
    const QString number = till->header().number;
    std::optional<ModalAnswer> paid;
    const auto recharged = AnswerModal<Frma>([&paid](Frma &dialog) {
        dialog.Combo2()->setCurrentIndex(0);
        dialog.Combo2_Click();
        shoot(dialog, QStringLiteral("frma-recharge.png"));
        paid = AnswerModal<Frm9>([](Frm9 &checkout) {
            checkout.lines().model().setActiveCell(PaymentLines::CashRow, PaymentLines::CaptionColumn);
            QTest::keyClick(&checkout, Qt::Key_Return, Qt::ControlModifier);
        });
        dialog.CMD_Ok_Click();
    });
    till->butLS_ZS_Click();
    ASSERT_TRUE(recharged.answered());
    ASSERT_TRUE(paid && paid->answered());
    EXPECT_EQ(Members()[Find_ZLKHIndex(member)].CZHI, 500);
    EXPECT_EQ(Members()[Find_ZLKHIndex(member)].SOQU, 50);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT CS||' '||FS||' '||DH||' '||KH FROM CGLS"), false),
              QStringLiteral("9 1 %1 %2").arg(number).arg(member));
    EXPECT_EQ(till->header().till.deposit.tag, "500");
    EXPECT_NE(till->header().number, number); // the till shows the next number

    // A sale of 200, 150 of it from the deposit and the rest in cash.
    type(QStringLiteral("6901000000011"));
    const auto settled = AnswerModal<Frm9>([](Frm9 &checkout) {
        GridModel &grid = checkout.lines().model();
        grid.setText(PaymentLines::DepositRow, PaymentLines::AmountColumn, QStringLiteral("150"));
        checkout.lines().amountChanged(PaymentLines::DepositRow);
        grid.setText(PaymentLines::CashRow, PaymentLines::AmountColumn, QStringLiteral("50"));
        checkout.lines().amountChanged(PaymentLines::CashRow);
        grid.setActiveCell(PaymentLines::CashRow, PaymentLines::AmountColumn);
        QTest::keyClick(&checkout, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(till->LineModel().rows(), 2);
    type(QString());
    type(QString());
    ASSERT_TRUE(settled.answered()) << folder.messageTexts().join(u' ').toStdString();
    EXPECT_EQ(Members()[Find_ZLKHIndex(member)].CZHI, 350);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=7 AND KH=?"), false, {member}), "1");
    EXPECT_EQ(till->LineModel().rows(), 1); // the till is ready for the next sale
    EXPECT_TRUE(folder.messages().empty()) << folder.messageTexts().join(u' ').toStdString();
}

} // namespace
