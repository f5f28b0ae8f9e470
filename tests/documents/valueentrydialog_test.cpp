/*
 * Runs the dialog with real mouse and key events and then reads what it left behind: the grid
 * cells, the recorded messages and the number of afterApply calls. The first tests open it
 * straight over a grid through enter(), which prepares the answering step, shows the dialog
 * modally and comes back once it is closed. The later ones start from a purchase or stock-take
 * screen and follow a change into the totals row and the temporary document read back from the
 * store.
 */
#include "caches/productcache.h"
#include "core/database.h"
#include "core/linerow.h"
#include "core/startupvalues.h"
#include "documents/documentpanel.h"
#include "core/numbers.h"
#include "documents/fsmm.h"
#include "documents/purchasepanel.h"
#include "documents/stocktakepanel.h"
#include "documents/tempdocumentstore.h"
#include "documents/valueentry.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/documents/documentgrids.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/testscreenhost.h"
#include "ui/commandbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The value entry dialog as the operator meets it, and the stock document
// screens that open it and keep their totals and temporary document.

namespace {

using DK = DocumentKind;
using VF = ValueField;

// The screen built as the window's first build builds it and shown on the
// window laid out, as its side-bar button shows it.
void showOpen(StockDocumentScreen &screen, TestScreenHost &host) {
    screen.build(host, true);
    for (QFrame *frame : screen.frames())
        frame->show();
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller still
    // runs on after the failure is recorded.
    ASSERT_TRUE(ShowLaidOut(host));
}

class ValueEntryDialogTest : public ::testing::Test {
protected:
    // The members below are constructed before this body runs, so on the first test they exist
    // before the application does; a member that is a widget could not be added there.
    ValueEntryDialogTest() { EnsureApplication(); }
    // A test may put in an opener that captures its own locals by reference. Clearing it here
    // keeps a later test from calling into a stack frame that is gone.
    ~ValueEntryDialogTest() override { ValueEntryDialogOpener() = {}; }

    // The dialog opened modally over the lines as the screens open it; the
    // step answers it as the operator would, once it is laid out.
    void enter(DK kind, VF field, const std::function<void(Fsmm &)> &step, const QString &source = {}) {
        Fsmm::Request request;
        request.kind = kind;
        request.field = field;
        request.lines = &lines;
        request.sourceCaption = source;
        request.afterApply = [this] { ++applied; };
        auto answer = AnswerUntilClosed<Fsmm>(step);
        ShowFsmm(std::move(request));
        EXPECT_TRUE(answer.answered());
    }

    TestProgramFolder folder;
    GridModel lines;
    // Counts the afterApply calls. It runs on over several enter() calls in one test, so a final 0
    // covers all of them.
    int applied = 0;
};

TEST_F(ValueEntryDialogTest, ANonNumberKeepsTheDialogOpenWithTheEntrySelected) {
    FillLines(lines, DK::Purchase, {{{11, "3"}, {14, "2"}}});
    lines.setActiveCell(1, 5);
    enter(DK::Purchase, VF::Quantity, [this](Fsmm &d) {
        EXPECT_TRUE(d.Text1()->hasFocus());
        EXPECT_TRUE(AllControlsReachable(d));
        QTest::mouseClick(d.Check1(), Qt::LeftButton); // the whole document
        EXPECT_TRUE(d.Check1()->isChecked());
        QTest::keyClicks(d.Text1(), QStringLiteral("1x"));
        QTest::keyClick(d.Text1(), Qt::Key_Return);
        // Messages shown to the operator are collected by the folder as pairs, so a refusal can be
        // checked without a message box to close.
        EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{{"||请输入数字", "h"}}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.Text1()->hasFocus());
        EXPECT_EQ(d.Text1()->selectedText(), QStringLiteral("1x"));
        EXPECT_EQ(lines.text(1, 11), QStringLiteral("3"));
        EXPECT_EQ(applied, 0);

        // This works only because the refusal left "1x" selected; without the selection the keys
        // would be added to the old text.
        QTest::keyClicks(d.Text1(), QStringLiteral("-2")); // replaces the selected entry
        QTest::keyClick(d.Text1(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("-2"));
    // The amount follows the new quantity: -2 pieces at the price of 2 in cell 14 make -4.
    EXPECT_EQ(lines.text(1, 15), QStringLiteral("-4"));
    EXPECT_EQ(applied, 1) << "the totals and the temporary document follow";
}

// Half a piece, or money beyond the cent, is refused with what is wrong;
// the line keeps what it had and the dialog its entry.
TEST_F(ValueEntryDialogTest, AFractionOfAPieceOrOfACentIsRefused) {
    const struct {
        DK kind;
        VF field;
        const char *typed;
        const QString &hint;
        int col; // the cell the entry would change
    } cases[] = {
        {DK::StockOut, VF::Quantity, "2.5", WholePiecesHint, 11},
        {DK::Wholesale, VF::Quantity, "0.5", WholePiecesHint, 11},
        {DK::Purchase, VF::PurchasePrice, "9.999", MoneyDecimalsHint, 14},
        {DK::Wholesale, VF::Received, "10.001", MoneyDecimalsHint, 14},
    };
    // The dialog, the lines and the messages are set up anew for each case, so that one refusal
    // cannot be mistaken for the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        folder.clearMessages();
        FillLines(lines, c.kind, {{{11, "3"}, {12, "10"}, {13, "10"}, {14, "5"}}});
        lines.setActiveCell(1, 5);
        enter(c.kind, c.field, [&](Fsmm &d) {
            QTest::keyClicks(d.Text1(), QString::fromUtf8(c.typed));
            QTest::keyClick(d.Text1(), Qt::Key_Return);
            EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{{c.hint, "h"}}));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Text1()->selectedText(), QString::fromUtf8(c.typed));
            // The refusal leaves the dialog open, so the step must close it itself or the modal
            // call in enter() would not return.
            QTest::mouseClick(d.CMD_End(), Qt::LeftButton);
        });
        // Quantity cases must still show the 3 in cell 11, price and receipt cases the 5 in cell
        // 14.
        EXPECT_EQ(lines.text(1, c.col), c.col == 11 ? QStringLiteral("3") : QStringLiteral("5"));
    }
    EXPECT_EQ(applied, 0);
}

// There are two ways out without a change: Esc drops a valid 5 that was already typed, and OK on
// an entry of blanks closes as Rejected instead of asking for a number.
TEST_F(ValueEntryDialogTest, EscAndAnEmptyEntryCloseWithoutAChange) {
    FillLines(lines, DK::StockOut, {{{11, "3"}}});
    lines.setActiveCell(1, 5);
    enter(DK::StockOut, VF::Quantity, [](Fsmm &d) {
        QTest::keyClicks(d.Text1(), QStringLiteral("5"));
        QTest::keyClick(d.Text1(), Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    enter(DK::StockOut, VF::Quantity, [](Fsmm &d) {
        QTest::keyClicks(d.Text1(), QStringLiteral("  "));
        QTest::mouseClick(d.CMD_OK(), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("3"));
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(ValueEntryDialogTest, TheBoxOfSixCharactersAndTheLayoutOfTheField) {
    // One row without any cells set is enough here, as this part only looks at the layout and
    // closes without applying.
    FillLines(lines, DK::StockTake, {{}});
    enter(DK::StockTake, VF::Quantity, [](Fsmm &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("录入 数量"));
        EXPECT_EQ(d.Label1()->text(), QStringLiteral("数 量"));
        EXPECT_FALSE(d.Check1()->isVisible());
        for (QWidget *control : std::initializer_list<QWidget *>{d.Label1(), d.Text1(), d.CMD_OK(), d.CMD_End()})
            EXPECT_TRUE(Reachable(control));
        EXPECT_TRUE(AllControlsReachable(d));
        EXPECT_EQ(d.Text1()->x(), d.Label1()->x() + d.Label1()->width() + 4) << "after the label";
        // QRect::right() is the last pixel inside, x + width - 1, hence the extra 1 beside the
        // margin of 4. In a dialog 200 wide the box would end at pixel 195.
        EXPECT_EQ(d.Text1()->geometry().right(), d.width() - 4 - 1) << "to the right edge";
        EXPECT_EQ(d.Text1()->maxLength(), 6);
        // Seven keys are sent; the length limit of 6 drops the last one.
        QTest::keyClicks(d.Text1(), QStringLiteral("1234567"));
        EXPECT_EQ(d.Text1()->text(), QStringLiteral("123456"));
        QTest::mouseClick(d.CMD_End(), Qt::LeftButton);
    });

    FillLines(lines, DK::StockIn, {{{11, "0/5"}, {13, "2"}}});
    // The expected quantity is kept in the cell's tag, apart from the shown "0/5". Ticking the
    // all-correct box takes the 5 from there and gives "5/5".
    lines.setTag(1, 11, QStringLiteral("5"));
    // The source caption passed at the end is what turns the check box into the all-correct one.
    // Only with that caption does OK accept an empty entry.
    enter(
        DK::StockIn, VF::Quantity,
        [](Fsmm &d) {
            EXPECT_EQ(d.Check1()->text(), QStringLiteral("全部正确"));
            EXPECT_TRUE(Reachable(d.Check1()));
            EXPECT_GE(d.Check1()->width(), d.Check1()->sizeHint().width()) << "its caption wholly shows";
            EXPECT_TRUE(Reachable(d.Text1()));
            EXPECT_TRUE(AllControlsReachable(d));
            EXPECT_EQ(d.Text1()->geometry().right(), d.Check1()->x() - 4 - 1) << "up to the box";
            QTest::mouseClick(d.Check1(), Qt::LeftButton);
            EXPECT_TRUE(d.Check1()->isChecked());
            QTest::mouseClick(d.CMD_OK(), Qt::LeftButton); // every line as expected, without an entry
            EXPECT_EQ(d.result(), QDialog::Accepted);
        },
        QStringLiteral("CG0042"));
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("5/5"));
}

// A purchase screen holding two lines, and its temporary document.
class PurchaseWithLines : public PurchasePanel {
public:
    using PurchasePanel::PurchasePanel;
    // Sets the party directly in the header, so that the stored document can be checked for it
    // without going through a party selection.
    void supplier(const QString &key) { editHeader().party.tag = key; }
};

TEST_F(ValueEntryDialogTest, TheScreensQuantityButtonAppliesThenKeepsTotalsAndTheTemporaryDocument) {
    EntryPointRecorder recorder;
    TestScreenHost host;
    EditStartup().OperatorId = AdministratorId;
    PurchaseWithLines purchase(host);
    showOpen(purchase, host);
    purchase.supplier(QStringLiteral("40000012"));
    FillLines(purchase.LineModel(), DK::Purchase, {{{4, "20000001"}, {11, "1"}, {12, "10"}, {14, "8"}, {15, "8"}},
                                                   {{4, "20000002"}, {11, "1"}, {12, "10"}, {14, "8"}, {15, "8"}}});
    purchase.LineModel().setActiveCell(2, 5);
    // Only row 2 is selected and the box stays unticked, so row 1 must keep its quantity of 1.
    purchase.LineModel().selectRange(2, 1, 2, 1);

    // The modal dialog answered as the operator would.
    auto answer = AnswerUntilClosed<Fsmm>([](Fsmm &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("录入 数量"));
        QTest::keyClicks(d.Text1(), QStringLiteral("3"));
        QTest::keyClick(d.Text1(), Qt::Key_Return);
    });
    // run() opens the modal dialog and returns after it has closed, so the answer above must
    // already be waiting.
    EXPECT_TRUE(purchase.run(ToolbarButton::SL));
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(purchase.LineModel().text(2, 11), QStringLiteral("3"));
    // Row 1 gives 1 piece, 10 at tag price and 8 in amount; row 2 now gives 3, 30 and 24. Together
    // that is 4, 40 and 32, and 32 / 40 is the discount of 0.80.
    EXPECT_EQ(TotalsRow(purchase.TotalsModel()).mid(9, 6),
              (QStringList{"0", "4", "40", "0.80", "", "32"})); // stock, quantity, at tag price, discount, -, amount
    const std::optional<TempDocument> stored = ReadTempDocument(DK::Purchase);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->party, 40000012);
    EXPECT_EQ(stored->partyFlag, 1);
    ASSERT_EQ(stored->lines.size(), 2);
    // Stored lines count from 0 while grid row 0 is the heading, so index 1 is grid row 2.
    EXPECT_EQ(stored->lines[1].quantity, QStringLiteral("3"));

    // Where the dialog opens: the screen's own lines and header.
    ValueEntryTarget seen;
    // With this opener in place the button shows no dialog but hands over its target. The
    // addresses compared below prove that the dialog would work on the screen's own models and
    // header, not on copies.
    ValueEntryDialogOpener() = [&seen](const ValueEntryTarget &target) { seen = target; };
    EXPECT_TRUE(purchase.run(ToolbarButton::SS));
    EXPECT_EQ(seen.lines, &purchase.LineModel());
    EXPECT_EQ(seen.totals, &purchase.TotalsModel());
    EXPECT_EQ(seen.header, &purchase.header());
    EXPECT_EQ(seen.field, VF::Paid);
    EXPECT_EQ(seen.kind, DK::Purchase);
}

// The stock-take counting every stocked variant of this shop.
class StockTakeScreenTest : public ValueEntryDialogTest {
protected:
    // The order matters: the table is cut down to one product with two variants first, and the
    // product cache is loaded from it afterwards. The shop id set here is the same as the one that
    // starts the stock text.
    void SetUp() override {
        ExecuteSQL(QStringLiteral("DELETE FROM ZLCP"), false);
        ExecuteSQL(QStringLiteral("INSERT INTO ZLCP (K1,BAHA,MICE,KCXX,KCSS) VALUES (20000001,'A-1','衬衫','',"
                                  "'11000000,2026-12-01,10:00:00,5,40,90,1,2,6901,6901,3,30000001,1,3,6902,6902,2,30000002')"),
                   false);
        EditStartup().ThisShopId = 11000000;
        Load_ZLCPCache();
        CloseDB();
    }
};

TEST_F(StockTakeScreenTest, TheAllProductsPassEndsWithTheTotalsAndTheStoredDocument) {
    EntryPointRecorder recorder;
    TestScreenHost host;
    StockTakePanel panel(host);
    showOpen(panel, host);
    ASSERT_TRUE(Reachable(panel.panel().button(PanelPart::AllProducts)));
    QTest::mouseClick(panel.panel().button(PanelPart::AllProducts), Qt::LeftButton);
    // The heading row and one row for each of the two variants.
    ASSERT_EQ(panel.LineModel().rows(), 3);
    EXPECT_EQ(TotalsRow(panel.TotalsModel()).mid(0, 1), QStringList{"2"});
    EXPECT_EQ(panel.TotalsModel().text(0, 9), QStringLiteral("5")) << "the book stock";
    // Nothing has been counted yet, so the difference is the whole book stock of 5 taken negative;
    // -450 in cell 14 is that difference at 90 a piece.
    EXPECT_EQ(panel.TotalsModel().text(0, 12), QStringLiteral("-5"));
    EXPECT_EQ(panel.TotalsModel().text(0, 14), QStringLiteral("-450"));
    // The document is read back from the store, which shows that the pass saved it without a
    // further step by the operator.
    const std::optional<TempDocument> stored = ReadTempDocument(DK::StockTake);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->lines.size(), 2);
    EXPECT_TRUE(stored->lines[0].addedByAllProducts);
    EXPECT_EQ(stored->lines[1].variantKey, QStringLiteral("30000002"));
    EXPECT_EQ(stored->lines[1].groupMark, 1);

    panel.open(); // the shop's stock of every product under the totals
    EXPECT_EQ(panel.TotalsModel().text(0, 5), QStringLiteral("5"));
}

} // namespace
