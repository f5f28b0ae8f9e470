/*
 * Checks how a notice is laid out and shown in the main window, and how a refresh rewrites the
 * stock column of a sales grid. The layout is tested first as a plain calculation on sizes, then
 * through the one frame registered with SetNoticeFrame. The grid tests also lean on shared state,
 * the registered options and CurrentScreen, which the fixture resets afterwards.
 */
#include "core/notice.h"
#include "core/options.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"

#include <QLabel>
#include <QMap>
#include <gtest/gtest.h>

namespace {

TEST(NoticeLayout, NoDataIsWhiteBorderlessAndTheLabelsSize) {
    const NoticeLayout layout = LayoutNotice(NoticeNoData, "", QSize(200, 20), QSize(1000, 700));
    EXPECT_EQ(layout.text, "没 有 查 询 到 数 据");
    EXPECT_TRUE(layout.white);
    EXPECT_FALSE(layout.border);
    EXPECT_EQ(layout.labelPos, QPoint(0, 0));
    // Across the window the frame is centred, (1000 - 200) / 2 = 400, while its top stays at 160
    // whatever the window's height.
    EXPECT_EQ(layout.frame, QRect(400, 160, 200, 20)); // 2400 twips from the top
}

TEST(NoticeLayout, NoRightLeavesTheSameMarginWhateverTheText) {
    // Two widths show that the 18 pixels on either side hold: a label of 333 gives a frame of 369,
    // whose left edge is 631 / 2 = 315 in whole numbers.
    for (int labelWidth : {100, 333}) {
        const NoticeLayout layout = LayoutNotice(NoticeNoRight, "", QSize(labelWidth, 20), QSize(1000, 700));
        EXPECT_EQ(layout.text, "您 没 有 权 限    无 法 使 用 此 功 能");
        EXPECT_TRUE(layout.border);
        EXPECT_EQ(layout.labelPos, QPoint(18, 49));
        EXPECT_EQ(layout.frame.width(), labelWidth + 36);
        EXPECT_EQ(layout.frame.left(), (1000 - layout.frame.width()) / 2);
        EXPECT_EQ(layout.frame.top(), (700 - layout.frame.height()) / 2);
    }
    EXPECT_EQ(LayoutNotice(NoticeNoRight, "自己的话", {}, {}).text, "自己的话");
}

TEST(ShowNotice, ASecondNoticeReplacesTheFirstInTheOneFrame) {
    EnsureApplication();
    QWidget mainWindow;
    mainWindow.resize(1000, 700);
    // The main window owns the frame as its parent and deletes it when the test ends.
    auto *frame = new NoticeFrame(&mainWindow);
    SetNoticeFrame(frame);
    // A child widget is visible only once its window is shown, which the isVisible check depends
    // on.
    mainWindow.show();

    ShowNotice(NoticeNoRight, "您没有‘浏览’权限。若需要此功能，可让店领导开通‘浏览’权。");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    EXPECT_EQ(frame->width(), frame->label()->width() + 36);

    ShowNotice(NoticeNoData, "");
    EXPECT_EQ(frame->label()->text(), "没 有 查 询 到 数 据");
    EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(frame->y(), 160);
    EXPECT_EQ(frame->size(), frame->label()->size());
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(mainWindow.findChildren<NoticeFrame *>().size(), 1);
    // The registered pointer must be cleared while the frame still exists.
    SetNoticeFrame(nullptr);
}

// Stock by shop and variant key.
class MapStock : public StockReader {
public:
    std::int64_t variantStock(std::int64_t shop, std::int64_t index, const QString &key) const override {
        // A key without an entry reads as 0, which is how 20/7/V9 comes to write "0" over the 3.
        return stock.value(QStringLiteral("%1/%2/%3").arg(shop).arg(index).arg(key), 0);
    }
    QMap<QString, std::int64_t> stock;
};

class RefreshGridStockTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetOptions(&options);
        grid.setCols(11);
        // The text has ten fields and its last is read back from column 10, so the fields start at
        // column 1.
        grid.addItem("1\t\t5\t\t\t\t\t\t8\t8"); // product 5, stock cells 9 and 10 hold 8
        grid.setTag(1, 7, "V1");
        grid.addItem("2\t\t7\t\t\t\t\t\t3\t3");
        grid.setTag(1 + 1, 7, "V9");
        grid.addItem("\t\t\t\t\t\t\t\t4\t4"); // an empty line
        stock.stock.insert("20/5/V1", 12);
    }
    void TearDown() override {
        SetOptions(nullptr);
        CurrentScreen.clear();
    }
    PlainOptions options;
    MapStock stock;
    GridModel grid;
};

TEST_F(RefreshGridStockTest, EachScreenWritesItsStockColumn) {
    const struct {
        QString screen;
        int column;
    } cases[] = {{ScreenTitle::RetailSaleScreen, 9},
                 {ScreenTitle::WholesaleScreen, 10},
                 {ScreenTitle::StockOutScreen, 10}};
    for (const auto &c : cases) {
        GridModel g;
        g.setCols(11);
        g.addItem("1\t\t5\t\t\t\t\t\t8\t8");
        g.setTag(1, 7, "V1");
        g.addItem("2\t\t7\t\t\t\t\t\t3\t3"); // a variant the shop does not stock
        g.setTag(2, 7, "V9");
        g.addItem("\t\t\t\t\t\t\t\t4\t4");
        CurrentScreen = c.screen;
        RefreshGridStock(20, g, stock);
        EXPECT_EQ(g.text(1, c.column), "12") << c.screen.toStdString();
        EXPECT_EQ(g.text(2, c.column), "0");
        EXPECT_EQ(g.text(3, c.column), "4");       // no cache index: left alone
        // 19 - column swaps 9 and 10, the two stock columns.
        EXPECT_EQ(g.text(1, 19 - c.column), "8");  // the other stock column stays
        EXPECT_TRUE(g.redraw());
    }
}

TEST_F(RefreshGridStockTest, NothingWhileZeroStockIssuesAreAllowedOrOnOtherScreens) {
    CurrentScreen = ScreenTitle::WholesaleScreen;
    // Each half blocks the refresh with one condition alone: first option 16 on a screen that
    // would write 12, then a screen without a stock column while the option is off.
    options.setChecked(16, true);
    RefreshGridStock(20, grid, stock);
    EXPECT_EQ(grid.text(1, 10), "8");
    options.setChecked(16, false);
    CurrentScreen = ScreenTitle::PurchaseScreen;
    RefreshGridStock(20, grid, stock);
    EXPECT_EQ(grid.text(1, 10), "8");
}

} // namespace
