/*
 * Drives a shown GridView with mouse, key and focus events and checks what reaches its GridModel
 * and which signals come out. The fixture gives the view small, fixed cell sizes, so tests can
 * work with known pixel positions or ask cellRect for them. Settings flow from the model to the
 * view as geometry, scrolling and drawing, while clicks and edits flow back as cell texts and the
 * active cell. After a change that affects scroll bars or size, tests wait for the layout before
 * measuring. The later tests attach a model the view does not own and destroy either side first,
 * once with an editor still open.
 */
#include "ui/gridview.h"
#include "ui/gridcelleditor.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A 300 x 200 view with a hidden column 0, columns of 50, 0 and 60 pixels
// and rows of 20 pixels.
class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(300, 200);
        GridModel &g = view.model();
        // Without bars the viewport keeps the full 300 x 200, which the pixel positions in the
        // tests count on.
        g.setScrollBars(GridScrollBars::None);
        g.setCols(4);
        // With columns 0 and 2 at zero width, column 1 covers x 0 to 49 and column 3 covers x 50
        // to 109. Unscrolled, row r starts at y 20 x r, with the header as row 0.
        g.setColumnWidth(0, 0);
        g.setColumnWidth(1, 50);
        g.setColumnWidth(2, 0);
        g.setColumnWidth(3, 60);
        g.setDefaultRowHeight(20);
        // Row i holds i in column 1 and i x 10 in column 3, so row 2 shows "20"; with the header
        // the model has 31 rows.
        for (int i = 1; i <= 30; ++i)
            g.addItem(QStringLiteral("%1\thidden\t%2").arg(i).arg(i * 10));
        // A fatal failure in SetUp keeps the test body from running against a window that never
        // appeared.
        ASSERT_TRUE(ShowLaidOut(view));
    }
    // The point is in viewport coordinates, so the clicks are sent to view.viewport() and not to
    // the view.
    QPoint centreOf(int row, int col) { return view.cellRect(row, col).center(); }
    // The application must exist before the first widget.
    struct Application {
        // Members are constructed in the order they are declared and before SetUp runs, so this
        // one has to stay above view.
        Application() { EnsureApplication(); }
    } application;
    GridView view;
};

TEST_F(GridViewTest, PointsMapToCellsPastHiddenColumnsAndRows) {
    // Hits come back as QPoint(column, row), the reverse of the row, column order used by cellRect
    // and the model.
    EXPECT_EQ(view.hitTest(QPoint(10, 5)), QPoint(1, 0));   // header, column 1
    EXPECT_EQ(view.hitTest(QPoint(55, 25)), QPoint(3, 1));  // column 2 is hidden
    EXPECT_EQ(view.hitTest(QPoint(200, 25)), QPoint(-1, -1)); // right of the last column
    view.model().setRowHeight(1, 0);
    // With row 1 hidden, row 2 moves up to y 20 to 39, so the same point now falls in it.
    EXPECT_EQ(view.hitTest(QPoint(10, 25)), QPoint(1, 2));
}

TEST_F(GridViewTest, TheStretchedLastColumnReachesTheRightEdge) {
    view.model().setExtendLastCol(true);
    EXPECT_EQ(view.cellRect(1, 3).right(), view.viewport()->width() - 1);
    // x 290 lies far past the 110 pixels the set widths cover; only the stretching puts a column
    // there.
    EXPECT_EQ(view.hitTest(QPoint(290, 25)), QPoint(3, 1));
    EXPECT_EQ(view.model().columnWidth(3), 60); // the model keeps the set width
}

TEST_F(GridViewTest, GeometryAndVisibilityFollowEachOther) {
    view.model().setGeometry(QRect(10, 20, 400, 150));
    EXPECT_EQ(view.geometry(), QRect(10, 20, 400, 150));
    // The other direction: a change made on the widget is written back to the model.
    view.resize(320, 100);
    EXPECT_EQ(view.model().width(), 320);
    view.hide();
    EXPECT_FALSE(view.model().visible());
    view.model().setVisible(true);
    EXPECT_TRUE(view.isVisible());
}

TEST_F(GridViewTest, AClickActivatesTheCellAndReportsTheRowUnderThePointer) {
    QSignalSpy clicks(&view, &GridView::click);
    QSignalSpy downs(&view, &GridView::mouseDown);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(3, 3));
    EXPECT_EQ(view.model().activeRow(), 3);
    EXPECT_EQ(view.model().activeCol(), 3);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0), QVariantList({3, 3}));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(2).toInt(), centreOf(3, 3).x());

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(0, 1));
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 0); // the header row
    // The header click is reported but does not move the active cell away from row 3.
    EXPECT_EQ(view.model().activeRow(), 3);
}

TEST_F(GridViewTest, RightClickEventsCarryTheButton) {
    QSignalSpy downs(&view, &GridView::mouseDown);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, centreOf(2, 1));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

TEST_F(GridViewTest, TickBoxesToggleOnlyWhereEditable) {
    GridModel &g = view.model();
    g.setColumnCellType(1, GridCellType::CheckBox);
    g.setText(2, 1, "0");
    // Watching starts after the text is set, so only the click is counted.
    QSignalSpy changes(&g, &GridModel::cellChanged);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(2, 1));
    EXPECT_EQ(g.text(2, 1), "1");
    EXPECT_EQ(changes.count(), 1);
    g.setReadOnly(true);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(2, 1));
    EXPECT_EQ(g.text(2, 1), "1");
}

TEST_F(GridViewTest, ButtonCellsRaiseButtonClick) {
    view.model().setCellType(4, 3, GridCellType::Button);
    QSignalSpy presses(&view, &GridView::buttonClick);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(4, 3));
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0), QVariantList({4, 3}));
}

TEST_F(GridViewTest, EditingWritesTheCellAndEndsWithEditEnd) {
    GridModel &g = view.model();
    g.setColumnInputKind(3, GridInput::FixedNumber);
    g.setColumnMaxLength(3, 4);
    // "12.5", typed below, stays within these limits, so Return can commit it.
    g.setColumnDecimals(3, 2);
    QSignalSpy changes(&g, &GridModel::cellChanged);
    QSignalSpy ends(&view, &GridView::editEnd);
    view.editCell(2, 3);
    ASSERT_TRUE(view.editing());
    auto *line = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->cursorPosition(), 2); // after "20"
    line->setText("12.5");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_FALSE(view.editing());
    EXPECT_EQ(g.text(2, 3), "12.5");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(ends.count(), 1);

    // In a locked column editCell returns without opening an editor.
    g.setColumnLocked(3, true);
    view.editCell(2, 3);
    EXPECT_FALSE(view.editing());
}

TEST_F(GridViewTest, TheVerticalScrollBarShowsWhenTheRowsOverflow) {
    GridModel &g = view.model();
    g.setScrollBars(GridScrollBars::Vertical);
    // Bars appear only once the layout has settled, so each change of content is followed by a
    // wait.
    ASSERT_TRUE(WaitUntilLaidOut(view));
    EXPECT_TRUE(view.verticalScrollBar()->isVisible()); // 30 rows of 20 in 200 pixels
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    // Three rows including the header take 60 of the 200 pixels.
    g.setRows(3);
    ASSERT_TRUE(WaitUntilLaidOut(view));
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_EQ(g.topRow(), 1);
}

// Scrolling to the last line never leaves the view blank above nothing:
// the last page shows whole, and a view made taller shows more of it.
TEST_F(GridViewTest, TheTopRowStopsAtTheLastPage) {
    GridModel &g = view.model();
    g.setTopRow(30);
    // The header leaves 180 pixels, room for 9 rows, so the last page starts at 30 - 9 + 1 = 22.
    EXPECT_EQ(g.topRow(), 22); // rows 22 to 30 under the header in 200 pixels
    EXPECT_EQ(view.cellRect(30, 1).bottom(), 199);
    view.resize(300, 400);
    ASSERT_TRUE(WaitUntilLaidOut(view));
    // Growing the view moves the top row back without a call to setTopRow: 380 pixels hold 19
    // rows, and 30 - 19 + 1 = 12.
    EXPECT_EQ(g.topRow(), 12);
    g.setRows(4);
    g.setTopRow(3);
    EXPECT_EQ(g.topRow(), 1) << "three lines fit: nothing scrolls";
}

TEST_F(GridViewTest, MakingACellActiveScrollsItsColumnIntoView) {
    GridModel &g = view.model();
    g.setScrollBars(GridScrollBars::Both);
    g.setCols(10);
    for (int c = 4; c < 10; ++c)
        g.setColumnWidth(c, 80); // 590 pixels of columns in a 300-pixel view
    ASSERT_TRUE(WaitUntilLaidOut(view));
    // Measured after the layout, because the overflowing rows bring up a vertical bar that takes
    // part of the 300 pixels.
    const int viewWidth = view.viewport()->width();
    // The order forces scrolling both ways: far right, back in two steps to the first column, then
    // right again.
    for (const int col : {9, 5, 1, 8}) {
        g.setActiveCell(2, col);
        const QRect cell = view.cellRect(2, col);
        EXPECT_GE(cell.left(), 0) << col;
        EXPECT_LE(cell.right(), viewWidth - 1) << col;
    }
}

TEST_F(GridViewTest, AnEditorLeftWithoutAChoiceKeepsTheCell) {
    // A value no longer in the drop-down list, and an empty date cell: a
    // click into the cell and away must not wipe the one or date the other.
    GridModel &g = view.model();
    g.setColumnCellType(1, GridCellType::ComboBox);
    // The list leaves out the text the cell is given next, so the drop-down has no entry to match
    // it.
    g.setColumnItems(1, {QStringLiteral("红"), QStringLiteral("蓝")});
    g.setText(2, 1, QStringLiteral("绿"));
    g.setColumnCellType(3, GridCellType::Calendar);
    g.setText(2, 3, QString());
    for (const int col : {1, 3}) {
        const QString before = g.text(2, col);
        view.editCell(2, col);
        ASSERT_TRUE(view.editing()) << col;
        auto *editor = view.viewport()->findChild<GridCellEditor *>();
        ASSERT_NE(editor, nullptr);
        // The focus proxy is the widget inside the editor that really takes the keyboard, so the
        // focus loss is sent to it.
        QWidget *inner = editor->focusProxy();
        QFocusEvent away(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(inner, &away);
        EXPECT_FALSE(view.editing()) << col;
        EXPECT_EQ(g.text(2, col), before) << col;
        // Carries out pending deleteLater calls at once, so that findChild in the next pass cannot
        // return an editor that was already closed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Enter in the empty date cell's editor takes the date it shows.
    SetGridToday([] { return QDate(2026, 3, 5); });
    view.editCell(2, 3);
    auto *editor = view.viewport()->findChild<GridCellEditor *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor->focusProxy(), Qt::Key_Return);
    EXPECT_EQ(g.text(2, 3), QStringLiteral("2026-03-05"));
    // Takes the fixed date out again; it was set through a free function, not on the fixture, and
    // would otherwise carry over to later tests.
    SetGridToday({});
}

TEST_F(GridViewTest, NumberColumnsRefuseWhatTheirKindForbids) {
    // Zero places forbids decimals for FixedNumber, which refuses "1.5", but does not limit
    // Number, which takes "-3.75".
    const struct {
        int kind, length, places;
        const char *text;
        bool accepted;
    } cases[] = {
        {GridInput::FixedNumber, 4, 0, "1234", true},   {GridInput::FixedNumber, 4, 0, "12345", false},
        {GridInput::FixedNumber, 4, 0, "1.5", false},   {GridInput::FixedNumber, 8, 2, "12.34", true},
        {GridInput::FixedNumber, 8, 2, "12.345", false}, {GridInput::Number, 0, 0, "-3.75", true},
        {GridInput::Number, 0, 0, "3a", false},
    };
    for (const auto &c : cases) {
        // Anchoring makes the pattern cover the whole text; otherwise "12345" could pass on its
        // first four digits.
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(GridInputPattern(c.kind, c.length, c.places)));
        EXPECT_EQ(pattern.match(QString::fromLatin1(c.text)).hasMatch(), c.accepted) << c.text;
    }
    // An empty pattern stands for no restriction, even when a length is given.
    EXPECT_TRUE(GridInputPattern(GridInput::AnyText, 4, 0).isEmpty());
}

TEST_F(GridViewTest, ArrowKeysSkipHiddenRows) {
    GridModel &g = view.model();
    g.setActiveCell(1, 1);
    g.setRowHeight(2, 0);
    // Keys go to the view itself, as no editor is open. Row 2 has no height, so Down moves from
    // row 1 to row 3.
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(g.activeRow(), 3);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(g.activeCol(), 3); // past the hidden column 2
}

TEST_F(GridViewTest, HeaderCellsAreOwnerDrawnBeforeTheirCaption) {
    view.model().setText(0, 1, "序号");
    int headerCalls = 0;
    int dataCalls = 0;
    QObject::connect(&view, &GridView::ownerDrawCell, &view, [&](int row, int, QPainter *painter, const QRect &, bool *) {
        EXPECT_NE(painter, nullptr);
        (row == 0 ? headerCalls : dataCalls)++;
    });
    // grab() paints the view before it returns, so the counts can be read straight away.
    view.grab();
    // A lower bound, because the view may be painted more than once.
    EXPECT_GE(headerCalls, 2); // columns 1 and 3 of row 0
    EXPECT_EQ(dataCalls, 0);
}

TEST_F(GridViewTest, UserSortRaisesAfterSort) {
    GridModel &g = view.model();
    g.setAllowUserSort(true);
    QSignalSpy sorted(&view, &GridView::afterSort);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(0, 3));
    ASSERT_EQ(sorted.count(), 1);
    EXPECT_EQ(g.text(1, 3), "10");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(0, 3));
    // The second click reverses the order. "300" on top shows that the values are compared as
    // numbers; as text, "90" would come first.
    EXPECT_EQ(g.text(1, 3), "300");
}

} // namespace

namespace {

// ---- a model the screen's logic owns ----

TEST_F(GridViewTest, ShowsAModelItDoesNotOwnAndFallsBackWhenItGoes) {
    auto logic = std::make_unique<GridModel>();
    logic->setCols(3);
    logic->addItem(QStringLiteral("甲\t乙"));
    logic->setGeometry(QRect(5, 6, 250, 120));
    // Attaching the model also moves the view to the geometry the model already holds.
    view.setModel(logic.get());
    EXPECT_EQ(&view.model(), logic.get());
    EXPECT_EQ(view.geometry(), QRect(5, 6, 250, 120));
    EXPECT_TRUE(logic->visible());
    // The logic moves its grid; the view follows.
    logic->setGeometry(QRect(0, 0, 200, 100));
    EXPECT_EQ(view.geometry(), QRect(0, 0, 200, 100));

    GridView *viewPointer = &view;
    logic.reset(); // the logic's model goes first: the view is left with its own
    EXPECT_NE(&viewPointer->model(), nullptr);
    // The header and the 30 lines from SetUp: the view's own model was kept unchanged while the
    // other one was shown.
    EXPECT_EQ(view.model().rows(), 31);
}

TEST_F(GridViewTest, AModelOutlivesItsView) {
    // Declared outside the inner block so that the view is destroyed first and the model lives on.
    GridModel logic;
    logic.setCols(2);
    {
        GridView other;
        other.setModel(&logic);
        logic.addItem(QStringLiteral("1"));
    }
    logic.setText(1, 1, QStringLiteral("2")); // no view left to tell
    EXPECT_EQ(logic.text(1, 1), QStringLiteral("2"));
}

// ---- the user's changes apart from the code's ----

TEST_F(GridViewTest, UserChangedRaisesForTheUsersEditsOnly) {
    GridModel &g = view.model();
    g.setColumnCellType(1, GridCellType::CheckBox);
    g.setText(2, 1, QStringLiteral("0"));
    QSignalSpy user(&view, &GridView::userChanged);

    g.setText(2, 1, QStringLiteral("1")); // the code's own change
    g.setText(3, 3, QStringLiteral("77"));
    EXPECT_EQ(user.count(), 0);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(2, 1)); // ticked by mouse
    g.setActiveCell(4, 1);
    QTest::keyClick(&view, Qt::Key_Space); // and by Space
    view.editCell(5, 3);
    auto *line = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("12"));
    QTest::keyClick(line, Qt::Key_Return);
    view.editCell(6, 3); // committed unchanged: no change to tell
    // The key goes to whichever widget has the keyboard, which is the editor just opened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(view.editing());

    // Stops here on a wrong count, since the lines below read entries 0 to 2.
    ASSERT_EQ(user.count(), 3);
    EXPECT_EQ(user.at(0), QVariantList({2, 1}));
    EXPECT_EQ(user.at(1), QVariantList({4, 1}));
    EXPECT_EQ(user.at(2), QVariantList({5, 3}));
}

TEST_F(GridViewTest, AnEditCanBeRefusedBeforeItStarts) {
    GridModel &g = view.model();
    g.setColumnCellType(1, GridCellType::CheckBox);
    g.setText(2, 1, QStringLiteral("0"));
    QList<QPoint> asked;
    QObject::connect(&view, &GridView::beforeEdit, [&asked](int row, int col, bool *cancel) {
        asked << QPoint(col, row);
        *cancel = row == 2;
    });
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(2, 1));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("0"));
    view.editCell(2, 3);
    EXPECT_FALSE(view.editing());
    view.editCell(3, 3);
    EXPECT_TRUE(view.editing());
    // A tick by mouse asks through the same signal as editCell, and refused attempts are listed
    // too.
    EXPECT_EQ(asked, (QList<QPoint>{QPoint(1, 2), QPoint(3, 2), QPoint(3, 3)}));
}

TEST_F(GridViewTest, BorderLinesAreDrawnOnTheirSidesAndMergedBlocksTakeTheirEdgeCells) {
    GridModel &g = view.model();
    g.setBorderEdge(2, 1, 2, 3, GridEdge::Top, GridLineStyle::Thin);    // row 2 spans y 40 to 59
    g.setBorderEdge(4, 1, 5, 1, GridEdge::Left, GridLineStyle::Thin);   // rows 4 and 5, column 1
    g.setBorderEdge(5, 1, 5, 3, GridEdge::Bottom, GridLineStyle::Thin); // y 119
    // Merged after the borders are set: the bottom line belongs to row 5, a cell the block now
    // covers, and must still be drawn.
    g.merge(4, 1, 5, 1);
    const QImage image = view.grab().toImage();
    const QColor black(0, 0, 0);
    EXPECT_EQ(QColor(image.pixel(25, 40)), black);
    EXPECT_EQ(QColor(image.pixel(80, 40)), black); // column 3 too
    // A thin line is one pixel high, so y 41 is already clear, and y 60 is the first pixel of row
    // 3.
    EXPECT_NE(QColor(image.pixel(25, 41)), black);
    EXPECT_NE(QColor(image.pixel(25, 60)), black);
    // The block of rows 4 and 5 shows the left line of its top-left cell and
    // the bottom line of its bottom-left cell.
    EXPECT_EQ(QColor(image.pixel(0, 85)), black);
    // y 115 lies in row 5, so the left line runs down the whole block and not just beside row 4.
    EXPECT_EQ(QColor(image.pixel(0, 115)), black);
    EXPECT_EQ(QColor(image.pixel(25, 119)), black);
    EXPECT_NE(QColor(image.pixel(25, 99)), black); // no line inside the block
}

} // namespace

namespace {

// A shown grid taken down while one of its cells is edited: the editor
// loses the keyboard as the window goes, and what was typed reaches
// nobody, least of all the model that outlives the grid.
TEST(GridViewTakenDown, AnEditOpenWhenTheGridGoesLeavesTheModelAlone) {
    EnsureApplication();
    GridModel logic;
    logic.setCols(3);
    logic.setDefaultRowHeight(20);
    logic.setColumnWidth(1, 80);
    logic.addItem(QStringLiteral("甲\t1"));
    logic.setGeometry(QRect(0, 0, 300, 200));
    // Created after the line is added, so any change counted comes from the edit.
    QSignalSpy changes(&logic, &GridModel::cellChanged);
    // Held by pointer so that the test can destroy the view while the model and the spy are still
    // alive.
    auto view = std::make_unique<GridView>();
    view->setModel(&logic);
    ASSERT_TRUE(ShowLaidOut(*view));
    view->editCell(1, 2);
    ASSERT_TRUE(view->editing());
    ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget())) << "the editor has the keyboard";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
    // Destroying the view takes the focus from the open editor, the same event that ends an edit
    // in normal use. Here it must neither write "77" nor raise cellChanged.
    view.reset();
    EXPECT_EQ(logic.text(1, 2), QStringLiteral("1"));
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
