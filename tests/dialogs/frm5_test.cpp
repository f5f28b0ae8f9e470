/*
 * Drives the product picker window with real key presses and clicks, and checks what reaches the
 * document or till lines. Frm5 is a single shared instance: a test fills a ProductPickRequest,
 * sets up its steps with AnswerUntilClosed and then calls Open_Frm5, during which the steps run.
 * The request carries pointers to the lines and header of the fixture and, where a pick is
 * expected, a write function that puts it into the lines. The fixture unloads the window after
 * each test, so none inherits another's state.
 */
#include "dialogs/frm5.h"

#include "core/clock.h"
#include "documents/pickedlines.h"
#include "sales/retaillines.h"
#include "sales/retailpickedline.h"
#include "sales/retailpricing.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/dialogs/pickerfixture.h"
#include "platform/twips.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/gridview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The picker's window on a bare frame: typed into, clicked and confirmed
// as a user does, its picks written by the documents' and the till's own
// writers. ORLINSOFT_PICKER_PAUSE_MS holds the matrix on screen that long
// before the confirmation (a look at it under a real display).
class Frm5Test : public PickerFixture {
protected:
    Frm5Test() {
        EnsureApplication();
        // A run that the test's clicks fail to end is ended, so that the
        // failure shows instead of a hang.
        guard.setSingleShot(true);
        // Ten seconds, counted from the construction of the fixture. The timer fires only while
        // events are processed, which is the case while the window is open and waiting.
        guard.setInterval(10000);
        QObject::connect(&guard, &QTimer::timeout, [] { Frm5::instance().CMD_End_Click(); });
        guard.start();
    }
    // Drops the shared window, so that its search text, lists and width do not reach the next
    // test.
    ~Frm5Test() override { Frm5::unload(); }

    QTimer guard;

    // The list row of the style in the window's list; 0 for none.
    static int rowIn(Frm5 &form, const QString &style) {
        // Compares column 7, the style, from row 1 on. Row 0 is the header, which is why 0 can
        // stand for not found.
        GridModel &list = form.picker().Grid1();
        for (int r = 1; r < list.rows(); ++r)
            if (list.text(r, 7) == style)
                return r;
        return 0;
    }
    // An unset variable or one that is not a number reads as 0 and skips the wait. qWait keeps
    // processing events, so the guard timer goes on counting: a pause has to stay well below its
    // ten seconds.
    static void pause() {
        if (const int ms = qEnvironmentVariableIntValue("ORLINSOFT_PICKER_PAUSE_MS"); ms > 0)
            QTest::qWait(ms);
    }
};

TEST_F(Frm5Test, ASizedAndColouredProductIsPickedThroughTheMatrixIntoAPurchase) {
    shape(lines, DocumentKind::Purchase);
    // A totals grid of one row and 16 columns, 0 to 15, since the sum of the quantities is read
    // from column 11 of row 0 at the end.
    GridModel totals;
    totals.setRows(1);
    totals.setCols(16);
    ProductPickRequest request;
    request.command = LineCommand::New;
    request.kind = DocumentKind::Purchase;
    request.lines = &lines;
    request.header = &header;
    // The function refers to totals, a local of this test, and the request points at lines and
    // header, so all of them must live until Open_Frm5 has returned.
    request.write = [&](const ProductPick &pick) { return WritePickedLines(pick, lines, totals, header); };
    EXPECT_FALSE(Frm5::instance().plusPicture().isNull()); // the program folder's icons
    auto answer = AnswerUntilClosed<Frm5>([&](Frm5 &form) {
        EXPECT_TRUE(form.Text1()->hasFocus());
        EXPECT_TRUE(Reachable(form.Check1()));
        EXPECT_TRUE(AllControlsWhole(form));
        for (QWidget *control : std::initializer_list<QWidget *>{form.Text1(), form.CMD_Ok(), form.CMD_End()})
            EXPECT_TRUE(Reachable(control));
        // Typed in lower case, while the style is stored as S-1. Two rows are the header and the
        // single match.
        QTest::keyClicks(form.Text1(), QStringLiteral("s-1"));
        ASSERT_EQ(form.picker().Grid1().rows(), 2);
        ClickCell(*form.Grid1View(), 1, 7);
        // The header and the two sizes, M in row 1 and L in row 2. The clicks on column 6 below
        // rely on this order.
        ASSERT_EQ(form.picker().Grid2().rows(), 3);
        EXPECT_TRUE(ColumnsFit(*form.Grid1View()));
        EXPECT_TRUE(ColumnsFit(*form.Grid2View()));
        ClickCell(*form.Grid2View(), 1, 6); // ＋ twice on M, once on L
        ClickCell(*form.Grid2View(), 1, 6);
        ClickCell(*form.Grid2View(), 2, 6);
        pause();
        QTest::mouseClick(form.CMD_Ok(), Qt::LeftButton);
    });
    const std::optional<ProductPick> pick = Frm5::instance().Open_Frm5(request);
    EXPECT_TRUE(answer.answered());
    EXPECT_FALSE(Frm5::instance().isVisible());
    ASSERT_TRUE(pick.has_value());
    // The header and one line for each size with a quantity: 2 of M and 1 of L, which makes the 3
    // in the totals.
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(texts(lines, 1, 5, 8), (QStringList{"S-1", "衬衫", "M", "红色"}));
    EXPECT_EQ(lines.text(1, 11), "2");
    EXPECT_EQ(texts(lines, 2, 7, 8), (QStringList{"L", "红色"}));
    EXPECT_EQ(lines.text(2, 11), "1");
    EXPECT_EQ(totals.text(0, 11), "3");
    EXPECT_EQ(prompts, QStringList{"done"});
}

TEST_F(Frm5Test, TheTillTakesTheChosenVariant) {
    shape(lines, DocumentKind::RetailSale);
    header.shop.tag = QString::number(Here);
    ProductPickRequest request;
    request.command = LineCommand::New;
    request.kind = DocumentKind::RetailSale;
    request.lines = &lines;
    request.header = &header;
    // The till's writer is made of two functions, one that finds the price and one that adds the
    // line. The test passes the real ones, with today as the date of the price.
    const RetailLineWriter writer{
        [](int index, const QString &tag) { return GetRetailPrice(index, tag, 0, Today()); },
        [](GridModel &grid, const RetailLineWrite &line) { AddLine_GridLS(grid, line); }};
    request.write = [&](const ProductPick &pick) { return AddPickedLine_GridLS(pick, lines, header, writer); };
    auto answer = AnswerUntilClosed<Frm5>([&](Frm5 &form) {
        // Nothing is typed here, so the list is not narrowed to one product and the row has to be
        // looked up by its style.
        form.picker().chooseProductRow(rowIn(form, QStringLiteral("S-1")));
        ASSERT_EQ(form.picker().Grid2().rows(), 3);
        QTest::mouseClick(form.CMD_Ok(), Qt::LeftButton); // no variant chosen: it stays
        EXPECT_TRUE(form.isVisible());
        // A click on column 2 chooses the variant without counting it up, unlike the clicks on
        // column 6 in the purchase test. Row 2 is size L, which the line must show afterwards.
        ClickCell(*form.Grid2View(), 2, 2);
        EXPECT_EQ(form.picker().Grid2().activeRow(), 2);
        pause();
        QTest::mouseClick(form.CMD_Ok(), Qt::LeftButton);
    });
    Frm5::instance().Open_Frm5(request);
    EXPECT_TRUE(answer.answered());
    // Exactly one message, from the first OK. The second one had a row and must add none.
    EXPECT_EQ(folder.messageTexts(), QStringList{"||请 选 择 一 行 记 录"});
    const ConstLineRow line(lines, DocumentKind::RetailSale, 1);
    ASSERT_TRUE(line.isLine());
    EXPECT_EQ(line.sizeName(), "L");
    EXPECT_EQ(line.tagPriceText(), "200");
}

TEST_F(Frm5Test, ClosingTheWindowOnlyHidesItAndAnswersNothing) {
    Frm5 &form = Frm5::instance();
    // A QPointer turns null when its object is deleted, so it tells a window that was hidden from
    // one that was destroyed. The plain reference could not show this.
    QPointer<Frm5> alive(&form);
    ProductPickRequest request;
    request.command = LineCommand::New;
    request.kind = DocumentKind::Purchase;
    shape(lines, DocumentKind::Purchase);
    // No write function is set, as neither opening in this test ends with a pick.
    request.lines = &lines;
    auto closed = AnswerUntilClosed<Frm5>([](Frm5 &shown) {
        // Leaves text in the search box, so that the empty box at the next opening proves it was
        // reset.
        QTest::keyClicks(shown.Text1(), QStringLiteral("abc"));
        shown.close();
    });
    EXPECT_FALSE(form.Open_Frm5(request).has_value());
    EXPECT_TRUE(closed.answered());
    EXPECT_TRUE(alive);
    EXPECT_FALSE(form.isVisible());
    // The next opening starts with an empty search box.
    auto again = AnswerUntilClosed<Frm5>([](Frm5 &shown) {
        EXPECT_EQ(shown.Text1()->text(), "");
        QTest::mouseClick(shown.CMD_End(), Qt::LeftButton);
    });
    form.Open_Frm5(request);
    EXPECT_TRUE(again.answered());
}

TEST_F(Frm5Test, TheWidthButtonsSwapAndTheFilterListsFollow) {
    ProductPickRequest request;
    // With Modify the check box is hidden, whereas the purchase test, which opens with New,
    // expects it within reach.
    request.command = LineCommand::Modify;
    request.kind = DocumentKind::Purchase;
    shape(lines, DocumentKind::Purchase);
    request.lines = &lines;
    auto answer = AnswerUntilClosed<Frm5>([](Frm5 &form) {
        EXPECT_FALSE(form.Check1()->isVisible());
        EXPECT_TRUE(Reachable(form.CMD_WidLeft()));
        EXPECT_FALSE(form.CMD_WidRight()->isVisible());
        QTest::mouseClick(form.CMD_WidLeft(), Qt::LeftButton);
        // The new width takes effect through layout events, so positions and sizes are read only
        // after the form has settled.
        ASSERT_TRUE(WaitUntilLaidOut(form));
        EXPECT_TRUE(Reachable(form.CMD_WidRight()));
        EXPECT_FALSE(form.GridTZView()->isVisible());
        // At 15 twips to the pixel, 7515 twips are 501 pixels, and the full width of 12405 below
        // is 827. The narrow form also hides the filter lists, which come back with the full
        // width.
        EXPECT_EQ(form.width(), TwipsToPixels(7515));
        EXPECT_TRUE(ColumnsFit(*form.Grid1View()));
        EXPECT_TRUE(AllControlsWhole(form));
        for (QWidget *control : std::initializer_list<QWidget *>{form.Text1(), form.CMD_Ok(), form.CMD_End()})
            EXPECT_TRUE(Reachable(control));
        QTest::mouseClick(form.CMD_WidRight(), Qt::LeftButton);
        ASSERT_TRUE(WaitUntilLaidOut(form));
        EXPECT_TRUE(form.GridTZView()->isVisible());
        EXPECT_EQ(form.width(), TwipsToPixels(12405));
        EXPECT_TRUE(ColumnsFit(*form.Grid1View()));
        EXPECT_TRUE(AllControlsWhole(form));
        for (QWidget *control : std::initializer_list<QWidget *>{form.Text1(), form.CMD_Ok(), form.CMD_End()})
            EXPECT_TRUE(Reachable(control));
        QTest::mouseClick(form.CMD_End(), Qt::LeftButton);
    });
    Frm5::instance().Open_Frm5(request);
    EXPECT_TRUE(answer.answered());
}

} // namespace
