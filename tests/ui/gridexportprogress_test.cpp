/*
 * Exports 100000 rows with a progress bar connected and checks that the bar moves and is painted
 * before the call returns. The test runs no event loop of its own during the export, so the paints
 * counted must come from inside exportWorkbook().
 */
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so counting does not stop the bar from being drawn.
        return false;
    }
};

TEST(GridExportProgress, AHundredThousandRowExportMovesTheBarAndPaintsMeanwhile) {
    EnsureApplication();
    QWidget window;
    window.resize(600, 400);
    auto *view = new GridView(&window);
    view->setGeometry(0, 0, 600, 360);
    auto *bar = new QProgressBar(&window);
    bar->setGeometry(0, 370, 600, 20);
    bar->setRange(0, 100);
    bar->setValue(0);
    ConnectGridChrome(view, bar);
    GridModel &grid = view->model();
    grid.setCols(5);
    // Redrawing is off while the rows go in, so the view need not follow each of them.
    grid.setRedraw(false);
    for (int i = 1; i <= 100000; ++i)
        grid.addItem(QStringLiteral("A%1\t衬衫%2\t%3\t备注").arg(i).arg(i % 97).arg(i % 13));
    grid.setRedraw(true);
    ASSERT_TRUE(ShowLaidOut(window));

    // Installed after the window is shown, which leaves its first paints out of the count.
    PaintCounter painted;
    bar->installEventFilter(&painted);
    std::vector<int> values;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) { values.push_back(value); });

    QTemporaryDir dir;
    ASSERT_TRUE(grid.exportWorkbook(dir.filePath(QStringLiteral("十万行.xlsx")), true));
    // Must hold before back() is called below, which needs a list that is not empty.
    ASSERT_GE(values.size(), 50u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), 100);
    EXPECT_GE(painted.paints, 20); // the bar was drawn while the export ran
}

} // namespace
