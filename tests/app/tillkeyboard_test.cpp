/*
 * Rings up sales on the real main window by typing into the focused scan box, and follows them
 * through the checkout dialog into the saved rows. The fixture seeds one shop, two products and
 * one member, loads the caches from those rows, and opens the till with a counting checkout in
 * place of the real one; tests that need the real one put it back first. Modal dialogs are
 * answered by handlers set up before the Enter that opens them. The later tests cover a save that
 * fails for lack of stock and clicks that arrive while a save is running.
 */
#include "app/subsystems.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "documents/documentsave.h"
#include "sales/frm9.h"
#include "sales/retailcheckout.h"
#include "sales/retailtillscreen.h"
#include "shell/sidebar.h"
#include "staff/frmc.h"
#include "tests/sales/scanstandin.h"
#include "tests/support/screenfixture.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/documents.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// A sale rung up at the till of the real main window with nothing but the
// keyboard (and one toolbar button), every subsystem wired in.

namespace {

// One key serves as the shop's id and as the owner of the seeded products, stock and member, so
// that the till finds them as its own.
constexpr std::int64_t Here = 11000000;

class TillKeyboardTest : public ScreenFixture {
protected:
    void SetUp() override {
        RegisterSubsystems();
        // Line entry by barcode, until its owner sets it.
        if (!DocumentsEntry().TillLineOf.isSet())
            DocumentsEntry().TillLineOf = TillLineStandIn;
        ScreenFixture::SetUp();
        EditStartup().ThisShopId = Here;
        EditStartup().ThisShopName = QStringLiteral("本店");
        const auto sql = [](const QString &statement, const SqlParams &params = {}) {
            ExecuteSQL(statement, false, params);
        };
        // The codes of these four types are replaced by the ones inserted below, so that no
        // leftover entry competes with them.
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (100,116,117,123)"));
        sql(QStringLiteral("UPDATE ZLK1 SET N1=1 WHERE Z0=309")); // barcode scanning
        const auto code = [&sql](int type, std::int64_t key, const QString &name, const QString &t1 = {}) {
            sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,T1,PX) VALUES (0,?,?,?,?,0)"), {type, key, name, t1});
        };
        code(100, Here, QStringLiteral("南门店"));
        code(116, 11000116, QStringLiteral("M"));
        code(117, 11000117, QStringLiteral("红色"));
        code(123, 11000123, QStringLiteral("金卡"), QStringLiteral("0.85"));
        // Gives a product one variant and a stock of five. Key 12000001 becomes style A-1 (the key
        // modulo 1000) with variant key 13000001, and its KCSS entry repeats the tag price and
        // barcode that its other columns hold.
        const auto product = [&sql](std::int64_t key, const QString &name, const QString &barcode, int tag) {
            const QString variant = QStringLiteral("11000116,11000117,%1,%1,,%2").arg(barcode).arg(key + 1000000);
            sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,"
                               "KCXX,KCSS,TJSS) VALUES (?,?,1,?,'2026-12-16','09:30:00',100,10000000,?,?,'','',5,60,"
                               "0,?,?,?,'')"),
                {key, Here, Here, QStringLiteral("A-%1").arg(key % 1000), name, tag, variant,
                 QStringLiteral("%1,2026-12-01,10:00:00,5,60,%2,%3,5,%4").arg(Here).arg(tag).arg(
                     QStringLiteral("11000116,11000117,%1,%1").arg(barcode), QString::number(key + 1000000))});
        };
        product(12000001, QStringLiteral("衬衫"), QStringLiteral("6901000000011"), 200);
        product(12000002, QStringLiteral("长裤"), QStringLiteral("6901000000028"), 100);
        // The member is found by the phone number 13800138000. The level key 11000123 leads to 金卡
        // with its 0.85, which is where the member price comes from.
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,SHRI,FELE,JIFE,CZHI,"
                           "SOQU,LXRM,LXDH,DIZI,BDTY) VALUES (0,?,'2026-12-16','09:30:00',100,10000000,?,12345678,1,"
                           "11500001,'1','张三','','','',11000123,300,0,0,'13800138000','','',0)"),
            {Here, Here});
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
        // Counts the calls instead of opening the dialog. The callback holds this fixture's
        // address, so it must not outlive the fixture.
        SetRetailCheckout([this] { ++checkouts; });
        ASSERT_TRUE(buildAndShow());
        rights = QStringLiteral("300,305,30A,30C");
        ASSERT_TRUE(clickSideBar(SideBarIndex::Retail));
        till = ScreenOf<RetailTillScreen>(ScreenId::RetailSale);
        ASSERT_NE(till, nullptr);
        box = window->findChild<QLineEdit *>(QStringLiteral("txtSM_LS"));
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        // Drops the callback that captured the fixture before the fixture itself goes away.
        SetRetailCheckout({});
        ScreenFixture::TearDown();
    }

    // Typed into whatever has the keyboard, then Enter.
    void type(const QString &text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // In the checkout: a click on 现金 pays what is due, Ctrl+Enter settles.
    static void payInCash(Frm9 &checkout) {
        // Mouse events of a scrolling view belong to its viewport, so the click on the cash row is
        // sent there. The function is static so that it can be handed to AnswerModal as it is.
        GridView *grid = checkout.Grid1();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->cellRect(PaymentLines::CashRow, PaymentLines::CaptionColumn).center());
        QTest::keyClick(&checkout, Qt::Key_Return, Qt::ControlModifier);
    }
    // Joins style, quantity, discount, price and amount of one line with blanks, as in "衬衫 2 0.90
    // 180 360". Row 0 is the heading, so the first line sold is row 1.
    QString figures(int row) {
        const ConstLineRow l(till->LineModel(), DocumentKind::RetailSale, row);
        return QStringList{l.styleName(), l.quantityText(), l.discountText(), l.priceText(), l.amountText()}.join(
            u' ');
    }

    RetailTillScreen *till = nullptr;
    QLineEdit *box = nullptr;
    int checkouts = 0;
};

TEST_F(TillKeyboardTest, ASaleIsRungUpFromTheKeyboardToTheCheckoutGate) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(QApplication::focusWidget(), box);
    // What is typed decides its meaning: the barcode adds a line, the whole number 2 sets its
    // quantity and 0.9 its discount. 200 × 0.9 gives the price 180, and two pieces make 360.
    type(QStringLiteral("6901000000011"));
    type(QStringLiteral("2"));
    type(QStringLiteral("0.9"));
    EXPECT_EQ(figures(1), "衬衫 2 0.90 180 360");
    // A code nothing carries stays, selected: the next scan takes its place.
    type(QStringLiteral("6909999999999"));
    EXPECT_EQ(box->selectedText(), "6909999999999");
    type(QStringLiteral("6901000000028"));
    EXPECT_EQ(figures(2), "长裤 1 1.00 100 100");
    // The toolbar's 数量 takes what the box holds.
    QTest::keyClicks(box, QStringLiteral("3"));
    Toolbar()->button(ToolbarButton::SL)->click();
    EXPECT_EQ(figures(2), "长裤 3 1.00 100 300");
    EXPECT_EQ(QApplication::focusWidget(), box);
    type(QStringLiteral("13800138000"));
    EXPECT_EQ(till->header().party.caption, "张三 (金卡)");
    EXPECT_EQ(figures(2), "长裤 3 0.80 85 255");
    EXPECT_EQ(till->label(TillPart::Receivable)->text(), "700");
    // An empty Enter does not open the checkout at once. The first leaves the count at 0 and only
    // the second calls it, so a single stray Enter from a scanner does not end the sale.
    type(QString());
    EXPECT_EQ(checkouts, 0);
    type(QString());
    EXPECT_EQ(checkouts, 1);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(TillKeyboardTest, ASaleFromTheScanBoxThroughTheCheckoutToItsSavedRows) {
    SetRetailCheckout({}); // the real checkout
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    type(QStringLiteral("6901000000011"));
    type(QStringLiteral("13800138000"));
    // Read before the checkout, because a saved sale gives the till a new number.
    const QString number = till->header().number;
    // The handler has to be waiting before the second empty Enter, since the modal dialog holds up
    // that key press until it is closed.
    const auto checkout = AnswerModal<Frm9>(payInCash);
    type(QString());
    type(QString());
    ASSERT_TRUE(checkout.answered());
    EXPECT_EQ(ValWhole(QueryValue(QStringLiteral("SELECT count(*) FROM KCLS"), false)), 1);
    // The member pays 200 × 0.85 = 170. ZF pairs the key of 现金 with the amount paid, so cash
    // covers the whole sum.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT CS||' '||DH||' '||KH||' '||printf('%g',SD)||' '||ZF FROM CGLS"), false),
              QStringLiteral("7 %1 11500001 170 %2,170")
                  .arg(number)
                  .arg(Find_ZLK1Key(137, QStringLiteral("现金"))));
    // The till is ready for the next sale.
    EXPECT_EQ(till->LineModel().rows(), 1);
    EXPECT_EQ(till->header().party.caption, "");
    EXPECT_NE(till->header().number, number);
    EXPECT_TRUE(folder.messages().empty());
}

// A sale whose first line asks more than the stock holds: the save stops
// with the shortage message and that line, scrolled away by the lines
// after it, is the till's current line again, in view.
TEST_F(TillKeyboardTest, AShortLineStopsTheSaleAndIsShownOnTheTill) {
    SetRetailCheckout({}); // the real checkout
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    type(QStringLiteral("6901000000011"));
    type(QStringLiteral("9")); // five in stock
    // Each scan adds a line of its own, which gives 32 rows with the heading and the first line.
    // These thirty pieces also exceed their stock of five, yet one message is expected and row 1
    // is the line shown.
    for (int i = 0; i < 30; ++i)
        type(QStringLiteral("6901000000028"));
    auto *view = window->findChild<GridView *>(QStringLiteral("GridLS"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    // Row 1 must be out of view at this point, or the check after the failed save would pass
    // without any scrolling.
    ASSERT_FALSE(view->viewport()->rect().contains(view->cellRect(1, 1)));

    const auto checkout = AnswerModal<Frm9>([](Frm9 &dialog) {
        payInCash(dialog);
        // After the failed save the dialog may still be open; Escape closes it so that the key
        // press waiting on it can return.
        if (dialog.isVisible())
            QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    type(QString());
    type(QString());
    ASSERT_TRUE(checkout.answered());
    EXPECT_EQ(folder.messageTexts(), QStringList{ShortageFailureText});
    EXPECT_EQ(ValWhole(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS"), false)), 0);
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    EXPECT_EQ(till->LineModel().activeRow(), 1);
    EXPECT_TRUE(view->viewport()->rect().contains(view->cellRect(1, 1))) << "scrolled into view";
    EXPECT_EQ(till->LineModel().rows(), 32) << "the sale keeps its lines";
}

// While the checkout saves, the main window's side bar, toolbar and close
// are clicked: none gets through, and the sale is saved once.
TEST_F(TillKeyboardTest, TheSideBarTheToolbarAndTheCloseWaitWhileTheSaveRuns) {
    SetRetailCheckout({}); // the real checkout
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    type(QStringLiteral("6901000000011"));
    // 考勤: its button opens the clock-in terminal over the window.
    QWidget *other = CmdBut(SideBarIndex::Attendance);
    ASSERT_TRUE(other->isVisible());

    const auto realSave = DocumentsEntry().SaveDocument;
    int saves = 0;
    bool closeRefused = false;
    QString figuresDuring;
    // The wrapper does its clicking inside the save and then passes the draft on to the real
    // function, copied beforehand. It refers to locals of this test, so it has to be taken out
    // again before they go.
    DocumentsEntry().SaveDocument = [&](const DocumentDraft &draft, const SaveCallbacks &callbacks) {
        ++saves;
        {
            // Waits for a dialog that must not come. If the click does get through, the handler
            // reports it and closes the terminal so that the test can go on.
            const auto gotThrough = AnswerModal<Frmc>([](Frmc &clock) {
                ADD_FAILURE() << "考勤 opened during the save";
                clock.CMD_End()->click();
            });
            QTest::mouseClick(other, Qt::LeftButton);
        }
        box->setText(QStringLiteral("3"));
        Toolbar()->button(ToolbarButton::SL)->click();
        // A close event starts out accepted, so finding it not accepted means that the window
        // refused it.
        QCloseEvent close;
        QApplication::sendEvent(window, &close);
        closeRefused = !close.isAccepted();
        // Lets queued events run first, so that a click which was merely delayed would still show
        // in the figures.
        QApplication::processEvents();
        figuresDuring = figures(1);
        return realSave(draft, callbacks);
    };
    const auto checkout = AnswerModal<Frm9>(payInCash);
    type(QString());
    type(QString());
    // Restored ahead of the assertion below, which would leave the test early if it failed.
    DocumentsEntry().SaveDocument = realSave;
    ASSERT_TRUE(checkout.answered());
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(figuresDuring, "衬衫 1 1.00 200 200") << "数量 waited";
    EXPECT_EQ(window->ActiveScreenId(), ScreenId::RetailSale);
    EXPECT_EQ(CurrentScreen, ScreenTitle::RetailSaleScreen);
    EXPECT_EQ(ValWhole(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS"), false)), 1);
    EXPECT_TRUE(folder.messages().empty());
    // Once saved, the same click opens the clock-in terminal, left by 退出.
    const auto clock = AnswerModal<Frmc>([](Frmc &terminal) { terminal.CMD_End()->click(); });
    // The same button works now, so it was the running save that held it back and not a missing
    // right or a dead button.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(clock.answered());
    EXPECT_NE(window->ActiveScreenId(), ScreenId::RetailSale);
}

} // namespace
