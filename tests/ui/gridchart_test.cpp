/*
 * Follows a chart from the cells it reads to the pixels it paints. The first test needs no window
 * and looks only at the labels and numbers taken from a range. The fixture shows a small report
 * grid and judges the chart by counting exact colours in a grabbed image, so no stored picture is
 * needed. A chart is changed by copying it out of the grid and altering the copy; the view tests
 * then hand it back with setChart(), while the series test gives it straight to the reader.
 */
#include "core/startupvalues.h"
#include "ui/gridchartpainter.h"
#include "ui/gridview.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(GridChartSeries, ARowOfLabelsOverARowOfValuesHiddenOrNot) {
    GridModel grid;
    grid.setCols(6);
    grid.setRows(3);
    const QStringList header{"", "", "2026-01", "2026-02", "2026-03", ""};
    const QStringList values{"", " A", "12500", "", "-80", "x"};
    for (int c = 0; c < 6; ++c) {
        grid.setText(0, c, header[c]);
        grid.setText(1, c, values[c]);
    }
    // Width 0 and height 0 hide column 3 and the whole value row, yet the series must still
    // contain "2026-02" and all the values.
    grid.setColumnWidth(3, 0);
    grid.setRowHeight(1, 0);
    grid.addChart(2, 1);

    // With captionColumn the first column of the range gives the caption, so columns 1 to 4 leave
    // three points and " A" is trimmed to "A". Without it all four columns 2 to 5 are points,
    // including the one with an empty label. An empty cell and the text "x" both count as 0.
    const struct {
        const char *use;
        bool captionColumn;
        int firstCol, lastCol;
        const char *caption;
        QStringList labels;
        std::vector<double> values;
    } cases[] = {
        // The report row chart: column 1 names the series, the last column stays out.
        {"row chart", true, 1, 4, "A", {"2026-01", "2026-02", "2026-03"}, {12500, 0, -80}},
        {"strip", false, 2, 5, "", {"2026-01", "2026-02", "2026-03", ""}, {12500, 0, -80, 0}},
    };
    for (const auto &c : cases) {
        // A copy, so the chart in the grid stays without a range, which the last check of this
        // test relies on.
        GridChart chart = *grid.chart(2, 1);
        chart.setDataRange(0, c.firstCol, 1, c.lastCol);
        chart.captionColumn = c.captionColumn;
        chart.seriesName = "名称";
        const GridChartSeries series = ReadGridChartSeries(grid, chart);
        EXPECT_EQ(series.caption, QString::fromUtf8(c.caption)) << c.use;
        EXPECT_EQ(series.name, "名称") << c.use;
        EXPECT_EQ(series.labels, c.labels) << c.use;
        EXPECT_EQ(series.values, c.values) << c.use;
    }
    // The number at the front of a text counts and the rest is dropped, so "3/5" gives 3.
    grid.setText(1, 2, "3/5");
    GridChart leading = *grid.chart(2, 1);
    leading.setDataRange(0, 2, 1, 2);
    EXPECT_EQ(ReadGridChartSeries(grid, leading).values, std::vector<double>{3});
    EXPECT_TRUE(ReadGridChartSeries(grid, *grid.chart(2, 1)).labels.isEmpty()); // no range yet
}

// A report grid as 会员消费统计 leaves it: the header with the months, the
// hidden row 1 that the chart plots, two category rows and the merged
// chart row last.
class GridChartViewTest : public ::testing::Test {
protected:
    // The visible rows take 24 + 24 + 24 + 180 = 252 of the 300 pixels, so the whole chart shows
    // without scrolling.
    void SetUp() override {
        view.resize(400, 300);
        GridModel &g = view.model();
        g.setScrollBars(GridScrollBars::None);
        g.setCols(6);
        g.setColumnWidth(0, 0);
        for (int c = 1; c < 6; ++c)
            g.setColumnWidth(c, 70);
        // Hidden again after the loop. The merged block spans columns 1 to 5 but is only 4 * 70 =
        // 280 pixels wide.
        g.setColumnWidth(5, 0);
        g.setDefaultRowHeight(24);
        g.setText(0, 2, "01月");
        g.setText(0, 3, "02月");
        g.setText(0, 4, "03月");
        g.addItem(" A\t500\t120\t380");
        g.setRowHeight(1, 0);
        g.addItem(" A\t500\t120\t380");
        g.addItem(" B\t0\t0\t0");
        g.addItem("");
        // Row 4: the header is row 0 and the four items follow it.
        chartRow = g.rows() - 1;
        g.merge(chartRow, 1, chartRow, 5);
        g.setRowHeight(chartRow, 180);
        g.addChart(chartRow, 1);
        GridChart chart = *g.chart(chartRow, 1);
        chart.setDataRange(0, 1, 1, 4);
        chart.captionColumn = true;
        chart.seriesName = "名称";
        // Background, plot and series each get a colour of their own, which the tests then look
        // for in the picture.
        chart.backColour = MarkColour;
        chart.plotColour = WhiteColour;
        chart.seriesColour = BlackColour;
        // Without this the settings would stay in the local copy.
        g.setChart(chart);
        ASSERT_TRUE(ShowLaidOut(view));
    }
    // Rows of the picture that show the chart's colour.
    std::pair<int, int> chartRows(const QImage &image) const {
        // Both stay at -1 when no pixel matches, which is how a test sees that the chart is gone.
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (QColor(image.pixel(x, y)) == MarkColour) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
            }
        }
        return {top, bottom};
    }
    // Only exact matches count, so blended edge pixels are left out. The area must lie inside the
    // image; QRect's right() and bottom() belong to it, hence the <= in the loops.
    int count(const QImage &image, const QRect &area, const QColor &colour) const {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += QColor(image.pixel(x, y)) == colour;
        return n;
    }
    // The application must exist before the first widget.
    struct Application {
        Application() { EnsureApplication(); }
    } application;
    int chartRow = 0;
    GridView view;
};

TEST_F(GridChartViewTest, TheChartFillsTheMergedBlockWithItsColoursAndBars) {
    const QImage image = view.grab().toImage();
    const QRect block = view.cellRect(chartRow, 1);
    EXPECT_EQ(block.width(), 280);
    EXPECT_EQ(block.height(), 180);
    // The block has 280 * 180 = 50400 pixels. These floors lie well below what is painted, so a
    // somewhat different font does no harm.
    EXPECT_GT(count(image, block, MarkColour), 2000);
    EXPECT_GT(count(image, block, WhiteColour), 10000);  // the plot
    EXPECT_GT(count(image, block, BlackColour), 500);    // the bars and texts
    const auto [top, bottom] = chartRows(image);
    EXPECT_EQ(top, block.top());
    // The chart's colour starts on the first pixel row of the block but leaves the last one free.
    EXPECT_EQ(bottom, block.bottom() - 1);
    EXPECT_EQ(count(image, QRect(0, 0, 400, block.top()), MarkColour), 0);
}

TEST_F(GridChartViewTest, TheChartFollowsScrollingAndResizingAndGoesWithItsRow) {
    // The rows need 252 pixels and now have 240.
    view.resize(400, 240); // too short for every row: the grid can scroll by one
    ASSERT_TRUE(WaitUntilLaidOut(view));
    const int before = chartRows(view.grab().toImage()).first;
    view.model().setTopRow(3); // row 2 scrolls away above
    const int scrolled = chartRows(view.grab().toImage()).first;
    // Row 2 is 24 high, so the chart moves up by exactly that much.
    EXPECT_EQ(scrolled, before - 24);

    // Right of the block until a column widens it.
    const QRect beyond(290, scrolled, 90, 170);
    EXPECT_EQ(count(view.grab().toImage(), beyond, MarkColour), 0);
    // Column 2 grows by 100, which widens the block from 280 to 380 pixels. It then reaches x 379,
    // the last column of the area checked.
    view.model().setColumnWidth(2, 170);
    EXPECT_EQ(view.cellRect(chartRow, 1).width(), 380);
    EXPECT_GT(count(view.grab().toImage(), beyond, MarkColour), 300);

    view.model().removeRows(chartRow, 1);
    EXPECT_EQ(chartRows(view.grab().toImage()).first, -1);
}

TEST_F(GridChartViewTest, ARepointedChartDrawsTheNewRow) {
    GridModel &g = view.model();
    const QImage before = view.grab().toImage();
    // The chart keeps its range; it is pointed at another category by overwriting the hidden row
    // it reads.
    for (int c = 1; c <= 4; ++c)
        g.setText(1, c, g.text(3, c)); // the clicked row B, all 0
    GridChart chart = *g.chart(chartRow, 1);
    // Black is also the colour of the texts, so a new colour lets the series be counted without
    // them.
    chart.seriesColour = QColor(0, 0, 192);
    g.setChart(chart);
    const QImage after = view.grab().toImage();
    const QRect block = view.cellRect(chartRow, 1);
    EXPECT_GT(count(before, block, BlackColour), 5000); // row A's bars
    const int blue = count(after, block, QColor(0, 0, 192));
    EXPECT_GT(blue, 50);   // the legend and row B's flat bars
    // Row A's bars alone gave more than 5000 pixels, so this limit would catch old bars redrawn in
    // the new colour.
    EXPECT_LT(blue, 1000);
}

} // namespace
