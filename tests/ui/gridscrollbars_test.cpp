#include "ui/gridview.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// A grid's scroll bars settle for any content in any box: shown in a real
// window and laid out, each bar shows exactly when the content overflows
// the view in its direction, and the view stops resizing itself.

namespace {

// Counts the resizes of the view and of its viewport.
class ResizeCounter : public QObject {
public:
    explicit ResizeCounter(GridView &view) {
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

// How far the content is from the box in one direction.
enum class Fit {
    BesideBar, // exactly the space left beside the other direction's bar
    Smaller,   // one pixel less than the box
    Equal,     // exactly the box
    Larger,    // one pixel more than the box
};

struct BarCase {
    const char *name;
    Fit width;
    Fit height;
    bool vertical;   // the bars expected
    bool horizontal;
    int fixedRows = 1;
    int frozenCols = 0;
    bool stretchLast = false;
    GridScrollBars allowed = GridScrollBars::Both;
};

std::ostream &operator<<(std::ostream &out, const BarCase &c) { return out << c.name; }

constexpr int BoxWidth = 240;
// The view's own resize, its viewport's, and one more for each bar that
// turns on or off.
constexpr int SettledResizes = 4;
constexpr int BoxHeight = 180;

class GridScrollBarsTest : public ::testing::TestWithParam<BarCase> {
protected:
    void SetUp() override {
        EnsureApplication();
        window = std::make_unique<QWidget>();
        window->resize(BoxWidth + 40, BoxHeight + 40);
        view = new GridView(window.get());
        view->model().setGeometry(QRect(10, 10, BoxWidth, BoxHeight));
        barWidth = view->verticalScrollBar()->sizeHint().width();
        barHeight = view->horizontalScrollBar()->sizeHint().height();
    }

    int offset(Fit fit, int bar) const {
        switch (fit) {
        case Fit::BesideBar:
            return -bar;
        case Fit::Smaller:
            return -1;
        case Fit::Equal:
            return 0;
        case Fit::Larger:
            return 1;
        }
        return 0;
    }

    // Columns of 40 then 50s, rows of 20, the last of each made up to the
    // content size asked for.
    void fill(const BarCase &c) {
        GridModel &g = view->model();
        g.setScrollBars(c.allowed);
        const int width = BoxWidth + offset(c.width, barWidth);
        const int height = BoxHeight + offset(c.height, barHeight);
        g.setCols(5);
        g.setFixedRows(c.fixedRows);
        g.setFrozenCols(c.frozenCols);
        g.setColumnWidth(0, 40);
        for (int col = 1; col < 4; ++col)
            g.setColumnWidth(col, 50);
        g.setColumnWidth(4, width - 40 - 150);
        g.setRows(9);
        for (int row = 0; row < 8; ++row)
            g.setRowHeight(row, 20);
        g.setRowHeight(8, height - 160);
        g.setExtendLastCol(c.stretchLast);
    }

    // Every bar shows exactly when the content overflows the viewport.
    void expectBarsFit(const char *when) {
        const GridModel &g = view->model();
        int width = 0;
        for (int col = 0; col < g.cols(); ++col)
            width += g.columnWidth(col);
        int height = 0;
        for (int row = 0; row < g.rows(); ++row)
            height += g.rowHeight(row);
        const QSize inside = view->viewport()->size();
        const bool verticalAllowed = g.scrollBars() != GridScrollBars::None &&
                                     g.scrollBars() != GridScrollBars::Horizontal;
        const bool horizontalAllowed = g.scrollBars() != GridScrollBars::None &&
                                       g.scrollBars() != GridScrollBars::Vertical;
        EXPECT_EQ(view->verticalScrollBar()->isVisible(), verticalAllowed && height > inside.height()) << when;
        EXPECT_EQ(view->horizontalScrollBar()->isVisible(), horizontalAllowed && width > inside.width()) << when;
        // What a bar scrolls to is the rest of the content.
        if (view->horizontalScrollBar()->isVisible()) {
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), width - inside.width()) << when;
        }
    }

    std::unique_ptr<QWidget> window;
    GridView *view = nullptr;
    int barWidth = 0;
    int barHeight = 0;
};

TEST_P(GridScrollBarsTest, SettleShowingTheBarsTheContentNeeds) {
    const BarCase &c = GetParam();
    fill(c);
    ResizeCounter resizes(*view);
    ASSERT_TRUE(ShowLaidOut(*window));
    EXPECT_LE(resizes.count, SettledResizes) << "resize events while the window was laid out";
    EXPECT_EQ(view->verticalScrollBar()->isVisible(), c.vertical);
    EXPECT_EQ(view->horizontalScrollBar()->isVisible(), c.horizontal);
    expectBarsFit("as shown");

    // The box resized across each edge, one pixel at a time, and back.
    const QRect box = view->geometry();
    for (const QSize step : {QSize(-1, 0), QSize(1, 0), QSize(0, -1), QSize(0, 1), QSize(-1, -1), QSize(1, 1)}) {
        for (const int sign : {1, -1}) {
            resizes.count = 0;
            view->model().setGeometry(QRect(box.topLeft(), box.size() + step * sign));
            ASSERT_TRUE(WaitUntilLaidOut(*view));
            EXPECT_LE(resizes.count, SettledResizes) << "resized by " << step.width() * sign << "," << step.height() * sign;
            expectBarsFit("resized");
        }
        view->model().setGeometry(box);
        ASSERT_TRUE(WaitUntilLaidOut(*view));
    }
    EXPECT_EQ(view->verticalScrollBar()->isVisible(), c.vertical) << "back in the first box";
    EXPECT_EQ(view->horizontalScrollBar()->isVisible(), c.horizontal) << "back in the first box";
}

INSTANTIATE_TEST_SUITE_P(
    Contents, GridScrollBarsTest,
    ::testing::Values(
        BarCase{"EqualToTheBox", Fit::Equal, Fit::Equal, false, false},
        BarCase{"SmallerBothWays", Fit::Smaller, Fit::Smaller, false, false},
        BarCase{"WiderByOne", Fit::Larger, Fit::Equal, true, true},
        BarCase{"TallerByOne", Fit::Equal, Fit::Larger, true, true},
        BarCase{"LargerBothWays", Fit::Larger, Fit::Larger, true, true},
        BarCase{"NarrowerTaller", Fit::Smaller, Fit::Larger, true, true},
        BarCase{"WiderShorter", Fit::Larger, Fit::Smaller, true, true},
        BarCase{"TallerBesideTheBar", Fit::BesideBar, Fit::Larger, true, false},
        BarCase{"WiderAboveTheBar", Fit::Larger, Fit::BesideBar, false, true},
        BarCase{"FixedRowsAndFrozenColumns", Fit::Equal, Fit::Equal, false, false, 3, 2},
        BarCase{"FixedRowsAndFrozenColumnsTaller", Fit::Equal, Fit::Larger, true, true, 3, 2},
        BarCase{"StretchedLastColumn", Fit::Equal, Fit::Equal, false, false, 1, 0, true},
        BarCase{"StretchedLastColumnTaller", Fit::Smaller, Fit::Larger, true, true, 1, 0, true},
        // The checkout's payment lines: rows fill the height, one column the
        // width, only a vertical bar allowed.
        BarCase{"VerticalOnlyFilled", Fit::Equal, Fit::Equal, false, false, 1, 0, false, GridScrollBars::Vertical},
        BarCase{"VerticalOnlyTaller", Fit::Equal, Fit::Larger, true, false, 1, 0, false, GridScrollBars::Vertical},
        BarCase{"NoBarsAllowed", Fit::Larger, Fit::Larger, false, false, 1, 0, false, GridScrollBars::None}),
    [](const ::testing::TestParamInfo<BarCase> &info) { return std::string(info.param.name); });

} // namespace
