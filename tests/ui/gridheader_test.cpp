/*
 * Checks the header gradient as calculated lines, as pixels on a plain image and inside a shown
 * view, then the progress bar that ConnectGridChrome() ties to the grid. Each stage takes the
 * colours of the one before as given, so a failure in the first tests explains those further down.
 */
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// The lines run from y 100 to 121, both ends and one more. Red falls by 25 over 20 pixels, 1.25 a
// line, so the extra line has 239 - 26.25 = 212.75, rounded to 213.
TEST(HeaderGradient, TwentyPixelCellRunsFromLightBlueToOneStepPastTheBottom) {
    const auto lines = HeaderGradientLines(100, 120);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines.front().y, 100);
    EXPECT_EQ(lines.front().colour, QColor(239, 249, 255));
    EXPECT_EQ(lines[20].y, 120);
    EXPECT_EQ(lines[20].colour, QColor(214, 221, 229));
    EXPECT_EQ(lines.back().y, 121);
    EXPECT_EQ(lines.back().colour, QColor(213, 220, 228));
}

// At height 1 each line takes the full step, so red goes 239, 214, 189. Height 0 leaves no step to
// work out and gives no lines.
TEST(HeaderGradient, OnePixelCellAndEmptyCell) {
    const auto lines = HeaderGradientLines(0, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].colour, QColor(239, 249, 255));
    EXPECT_EQ(lines[1].colour, QColor(214, 221, 229));
    EXPECT_EQ(lines[2].colour, QColor(189, 193, 203));
    EXPECT_TRUE(HeaderGradientLines(5, 5).empty());
}

TEST(HeaderGradient, HalvesRoundToTheEvenNeighbour) {
    // Four pixels high: at d = 2 red is 239 - 12.5 = 226.5.
    EXPECT_EQ(HeaderGradientLines(0, 4)[2].colour.red(), 226);
}

TEST(HeaderGradient, PaintsHeaderRowsOnlyAndLeavesTheFlag) {
    EnsureApplication();
    const QColor blank(1, 2, 3);
    const struct {
        int row, lastHeaderRow;
        bool painted;
    } cases[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {2, 1, false}};
    for (const auto &c : cases) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(blank);
        bool handled = false;
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            PaintHeaderGradient(c.row, 1, &painter, 5, 2, 35, 22, &handled, c.lastHeaderRow);
        }
        // The flag stays false even where the gradient was painted, so the cell is not reported as
        // finished.
        EXPECT_FALSE(handled);
        EXPECT_EQ(QColor(image.pixel(10, 2)), c.painted ? QColor(239, 249, 255) : blank) << c.row;
        EXPECT_EQ(QColor(image.pixel(35, 2)), blank); // the right end is not painted
    }
}

TEST(HeaderGradient, TheViewShowsTheGradientBehindTheCaption) {
    EnsureApplication();
    GridView view;
    view.resize(200, 100);
    view.model().setCols(2);
    view.model().setColumnWidth(0, 0);
    view.model().setColumnWidth(1, 150);
    view.model().setRowHeight(0, 20);
    ConnectGridChrome(&view);
    ASSERT_TRUE(ShowLaidOut(view));
    const QImage image = view.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(140, 0)), QColor(239, 249, 255));
    // A row 20 pixels high covers y 0 to 19, so the gradient is worked out for 19 and not 20.
    EXPECT_EQ(QColor(image.pixel(140, 10)), HeaderGradientLines(0, 19)[10].colour);
}

TEST(GridProgress, TheBarTakesValuesWithinItsRange) {
    EnsureApplication();
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(0);
    // The steps share one bar, so their order counts: once it stands at 100, neither 120 nor -5
    // moves it.
    const struct {
        int percent, value;
    } steps[] = {{40, 40}, {100, 100}, {120, 100}, {-5, 100}};
    for (const auto &s : steps) {
        ShowGridProgress(&bar, QString(), s.percent);
        EXPECT_EQ(bar.value(), s.value) << s.percent;
    }
    GridView view;
    // The bar is declared before the view and so outlives it.
    ConnectGridChrome(&view, &bar);
    view.model().reportProgress(55, "导出");
    EXPECT_EQ(bar.value(), 55);
}

} // namespace
