/*
 * Tests what the mouse does on a report: dragging the bar between two grids and clicking a grid's
 * rows. The split arithmetic is checked on plain numbers first, then through a real splitter in
 * the window. Clicks are checked by calling the dispatcher directly and again through a grid view,
 * with a counter in place of the settlement entry point. The row chart's handler is tested alone
 * on a bare grid.
 */
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportsplit.h"
#include "reports/reportdefinitions.h"
#include "tests/reports/reportfixture.h"
#include "ui/entrypoints/sales.h"
#include "ui/gridview.h"

#include <QMouseEvent>
#include <QTest>

namespace {

// One drop of the bar, in twips. The expected values are, in order, the upper grid's height, the
// bar's top, the lower grid's top and the lower grid's height.
struct SplitCase {
    const char *name;
    // Chooses the function under test: the receipt split keeps a larger minimum for the upper grid
    // than the document split.
    bool receipts;
    int barTop;
    ReportSplit expected;
};

// gtest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const SplitCase &c, std::ostream *out) { *out << c.name; }

class ReportSplitTest : public ::testing::TestWithParam<SplitCase> {};

// The upper grid starts at -15 in an area 6000 twips high; the bar is 90.
TEST_P(ReportSplitTest, TheDropSharesTheHeightWithTheMinimaKept) {
    const SplitCase &c = GetParam();
    // In order: bar top, bar height, upper grid's top, area height. A drop at 2985 gives an upper
    // height of 2985 + 15 = 3000, a lower top of 2985 + 90 = 3075 and a lower height of 6000 -
    // 2985 = 3015.
    const ReportSplitInput input{c.barTop, 90, -15, 6000};
    EXPECT_EQ(c.receipts ? SplitReceiptGrids(input) : SplitDocumentGrids(input), c.expected);
}

// A drop at 85 would leave the upper grid 100 high, so documents go to 525 with the bar at 525 -
// 15 = 510, and receipts to 900 with the bar at 885. A drop at 5990 is drawn back to 6000 - 600 =
// 5400 for both. The names become parts of test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Drops, ReportSplitTest,
    ::testing::Values(
        // 100 twips below the documents' top: the minimum of 525.
        SplitCase{"DocumentsNearTheTop", false, 85, {525, 510, 600, 5490}},
        // Above the grid's top: the minimum as well.
        SplitCase{"DocumentsAboveTheTop", false, -500, {525, 510, 600, 5490}},
        SplitCase{"DocumentsInTheMiddle", false, 2985, {3000, 2985, 3075, 3015}},
        // At the bottom: the lines keep their 600.
        SplitCase{"DocumentsAtTheBottom", false, 5990, {5415, 5400, 5490, 600}},
        SplitCase{"ReceiptsNearTheTop", true, 85, {900, 885, 975, 5115}},
        SplitCase{"ReceiptsAtTheBottom", true, 5990, {5415, 5400, 5490, 600}}),
    [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

// The counts are over all definitions, so giving a further report a split pair means changing them
// here.
TEST(ReportSplitPairTest, TheTenTwoGridReportsHaveABarAndNoOtherHas) {
    int receipts = 0;
    int documents = 0;
    for (const ReportDefinition &d : ReportDefinitions()) {
        receipts += d.split == ReportSplitPair::Receipts ? 1 : 0;
        documents += d.split == ReportSplitPair::Documents ? 1 : 0;
    }
    EXPECT_EQ(receipts, 3);
    EXPECT_EQ(documents, 7);
    EXPECT_EQ(FindReportDefinition(ScreenId::PurchaseHistory)->split, ReportSplitPair::Documents);
    EXPECT_EQ(FindReportDefinition(ScreenId::CashierHistory)->split, ReportSplitPair::Receipts);
    EXPECT_EQ(FindReportDefinition(ScreenId::RetailRanking)->split, ReportSplitPair::None);
}

using ReportAreaTest = ReportFixture;

TEST_F(ReportAreaTest, DraggingTheSplitterResharesTheGridsOnceOnTheDrop) {
    // Set before the click, since opening the report depends on the clerk's rights.
    rights = QStringLiteral("520");
    ASSERT_TRUE(clickReportButton(0)); // 盘点历史: documents over lines
    ReportScreen *history = report(ScreenId::StockTakeHistory);
    GridModel &upper = history->Grid(1);
    GridModel &lower = history->Grid(2);
    QLabel *image = area().splitterImage();
    ASSERT_FALSE(area().splitter()->isHidden());
    // QRect::bottom() is the last pixel row inside the rectangle, so one more is the first row
    // below the grid.
    EXPECT_EQ(area().splitter()->y(), upper.geometry().bottom() + 1);
    const int heightBefore = upper.height();

    // Down by 60 pixels: the grids change only when the button is released.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(10, 2));
    // Built by hand to say that the left button is held during the move while no button changed,
    // as in a real drag. From y 2 to y 62 makes the 60 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 62), image->mapToGlobal(QPointF(10, 62)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(image, &move);
    EXPECT_EQ(upper.height(), heightBefore);
    // The release is given at the press's own local point, so the 60 pixels come from the move
    // before it.
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(10, 2));
    EXPECT_EQ(upper.height(), heightBefore + 60);
    EXPECT_EQ(area().splitter()->y(), upper.geometry().bottom() + 1);
    EXPECT_EQ(lower.geometry().top(), area().splitter()->y() + area().splitter()->height());
}

TEST_F(ReportAreaTest, TheUpperGridsClickRunsTheOpenReportsHandler) {
    EditStartup().OperatorId = AdministratorId;
    ASSERT_TRUE(clickReportButton(6)); // 结算历史: the settlements of the clicked item
    int shown = 0;
    // Counts the calls in place of showing a settlement history, so the test sees exactly when the
    // click handler got through.
    SalesEntry().ShowSettlementHistory = [&shown](GridModel &, GridModel &) { ++shown; };
    GridModel &items = report(ScreenId::SettlementHistory)->Grid(1);
    items.setCols(4);
    items.setRows(3);
    // ReportGridClick is called directly, with no view to move the active cell, so the test sets
    // the cell along with the row it passes.
    items.setActiveCell(0, 1);
    ReportGridClick(1, 0, 1); // the caption row
    EXPECT_EQ(shown, 0);
    items.setActiveCell(2, 1);
    ReportGridClick(1, 2, 1);
    EXPECT_EQ(shown, 1);
    ReportGridClick(2, 2, 1); // the lines grid takes no click
    EXPECT_EQ(shown, 1);

    ASSERT_TRUE(clickReportButton(17)); // 未结算统计: the totals row empties the detail grid
    ReportScreen *unsettled = report(ScreenId::UnsettledStats);
    GridModel &parties = unsettled->Grid(1);
    GridModel &documents = unsettled->Grid(2);
    parties.setCols(4);
    parties.setRows(4);
    // Filled to five rows so that a fall to the caption row alone can be seen.
    documents.setRows(5);
    parties.setActiveCell(1, 1);
    ReportGridClick(1, 1, 1); // a party row rebuilds it: this one names no kind, so lists nothing
    EXPECT_EQ(documents.rows(), 1);
    // Filled again, as otherwise the next check would hold before the click. Row 3 is the last of
    // the four party rows set above, the totals row.
    documents.setRows(5);
    parties.setActiveCell(3, 1);
    ReportGridClick(1, 3, 1);
    EXPECT_EQ(documents.rows(), 1);

    ASSERT_TRUE(clickReportButton(12)); // 零售排行: no handler, nothing happens
    ReportGridClick(1, 1, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(ReportAreaTest, AViewsClickAndDoubleClickReachTheHandler) {
    EditStartup().OperatorId = AdministratorId;
    ASSERT_TRUE(clickReportButton(6));
    int shown = 0;
    SalesEntry().ShowSettlementHistory = [&shown](GridModel &, GridModel &) { ++shown; };
    GridModel &items = report(ScreenId::SettlementHistory)->Grid(1);
    items.setCols(3);
    items.setRows(3);
    // The grid needs a size and must be shown, or the cell would have no place in the view to
    // click on.
    items.setGeometry(QRect(0, 0, 300, 200));
    items.setVisible(true);
    ASSERT_TRUE(WaitUntilLaidOut(host));
    GridView *view = area().view(1);
    const QPoint cell = view->cellRect(2, 1).center();
    // The click goes to the viewport, the child widget that receives the mouse in a scrolling
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(shown, 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    // A lower bound, so the check leaves open how often one double-click runs the handler.
    EXPECT_GE(shown, 2); // the double-click is one more click
}

// 会员消费统计's row chart: the grid as its query leaves it, the chart in
// the last row.
class RowChartTest : public ::testing::Test {
protected:
    // Row 0 is the caption row and the first text of an item lands in column 1. So 合计 is row 1,
    // the three cards are rows 2 to 4 and the chart row is row 5.
    void SetUp() override {
        grid.setCols(5);
        grid.addItem(QStringLiteral("合计\t10\t20\t-"));
        grid.addItem(QStringLiteral("金卡\t1\t2\t-"));
        grid.addItem(QStringLiteral("银卡\t3\t4\t-"));
        grid.addItem(QStringLiteral("铜卡\t5\t6\tlast"));
        grid.addItem(QString()); // the chart row
        grid.addChart(grid.rows() - 1, 1);
    }
    GridModel grid;
};

// Row 4 is copied over the totals in row 1, but only columns 1 to 3: column 4 keeps its "-" and
// does not take "last". The chart goes on reading row 1, so a click changes what is charted by
// changing that row.
TEST_F(RowChartTest, TheClickedRowIsCopiedIntoRowOneAndCharted) {
    grid.setActiveCell(4, 2);
    GridBG1_Click_35(grid);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("铜卡"));
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("6"));
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("-")); // the last column stays
    const std::optional<GridChart> chart = grid.chart(grid.rows() - 1, 1);
    ASSERT_TRUE(chart.has_value());
    EXPECT_EQ(chart->labelsRow, 0);
    EXPECT_EQ(chart->valuesRow, 1);
    EXPECT_EQ(chart->firstCol, 1);
    EXPECT_EQ(chart->lastCol, 3);
    EXPECT_EQ(chart->seriesName, QStringLiteral("名称"));
}

TEST_F(RowChartTest, TheCaptionRowAndTheChartRowChangeNothing) {
    // The grid's whole description is kept, so a copy into row 1 would show. For the chart row
    // such a copy would put blanks over the totals.
    const QString before = grid.describe();
    for (const int row : {0, 5}) {
        grid.setActiveCell(row, 1);
        GridBG1_Click_35(grid);
        EXPECT_EQ(grid.describe(), before) << row;
    }
}

} // namespace
