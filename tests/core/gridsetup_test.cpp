/*
 * Checks the helpers that lay out, number, sort and tick a GridModel. InitGrid reads a layout text
 * whose pieces, parted by "|", each give a kind letter, a width of four characters and a caption;
 * the other helpers then work on the grid it has laid out, with captions in row 0 and a hidden
 * column 0. Startup values, the current screen and the fixed clock are shared by the whole process
 * and change the results, so the fixture sets them before each test and puts them back afterwards.
 */
#include "tests/support/programstate.h"
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/vocabulary.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A grid 200 pixels (3000 twips) wide, with the shop's own variant names.
class GridSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fractional widths are shares of this geometry, so it has to be set before InitGrid is
        // called.
        grid.setGeometry(QRect(0, 0, 200, 300));
        EditStartup().SpecCaption = QStringLiteral("尺码");
        EditStartup().ModelCaption = QStringLiteral("颜色");
        SetCurrentScreen({});
        SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    }
    void TearDown() override {
        EditStartup().SpecCaption = QStringLiteral("规格");
        EditStartup().ModelCaption = QStringLiteral("型号");
        EditStartup().ScreenColourFound = 0;
        SetCurrentScreen({});
        SetFixedClock(std::nullopt);
    }
    // Tabs part the cells, and the first one lands in column 1, because column 0 is the hidden
    // one: "2\t裤子" puts 裤子 in column 2.
    void fill(std::initializer_list<const char *> rows) {
        for (const char *row : rows)
            grid.addItem(QString::fromUtf8(row));
    }
    QStringList column(int col) const {
        QStringList texts;
        for (int r = 1; r < grid.rows(); ++r)
            texts << grid.text(r, col);
        return texts;
    }
    GridModel grid;
};

// The empty text before the first "|" makes the hidden column 0, so three pieces give four
// columns. L0001 is one pixel wide, and extendLastCol lets that column take up the remaining room.
// A caption is centred whatever the alignment of its column.
TEST_F(GridSetupTest, HiddenKeyColumnsAndAOnePixelLastColumn) {
    InitGrid("| C0000 Arr | C0000 K1 | L0001 大类 ", grid, 27, true, false, false);
    ASSERT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.columnWidth(0), 0);
    EXPECT_EQ(grid.columnWidth(1), 0);
    EXPECT_EQ(grid.columnWidth(2), 0);
    EXPECT_EQ(grid.columnWidth(3), 1);
    EXPECT_EQ(grid.columnAlignment(3), GridAlign::LeftCenter);
    EXPECT_EQ(grid.text(0, 3), "大类");
    EXPECT_EQ(grid.text(0, 1), "Arr");
    EXPECT_EQ(grid.alignment(0, 3), GridAlign::CenterCenter);
    EXPECT_TRUE(grid.extendLastCol());
    EXPECT_EQ(grid.defaultRowHeight(), 27);
    EXPECT_EQ(grid.rowHeight(0), 27);
    EXPECT_FALSE(grid.redraw());
    EXPECT_TRUE(grid.visible());
}

TEST_F(GridSetupTest, SharesOfTheInnerWidthAndTheBorder) {
    InitGrid("| L0.20 款号 | D0.33 吊牌价", grid, 24, false, false, true);
    // A width with a decimal point is a share of the 200 pixels: 0.20 gives 40 and 0.33 gives 66.
    EXPECT_EQ(grid.columnWidth(1), 40);
    EXPECT_EQ(grid.columnWidth(2), 66);
    EXPECT_EQ(grid.text(0, 1), Startup().StyleNoCaption);
    EXPECT_TRUE(grid.redraw());

    grid.setBorder(true); // 199 pixels inside the border
    InitGrid("| L0.50 款号", grid, 24, false, false, true);
    EXPECT_EQ(grid.columnWidth(1), 100); // 99.5 to the even neighbour
}

TEST_F(GridSetupTest, KindLettersSetAlignmentAndInput) {
    const struct {
        const char *piece;
        int alignment, inputKind, maxLength, decimals;
    } cases[] = {
        {"L0050 名", GridAlign::LeftCenter, GridInput::AnyText, 0, 0},
        {"c0050 码", GridAlign::CenterCenter, GridInput::AnyText, 0, 0},
        {"R0050 价", GridAlign::RightCenter, GridInput::AnyText, 0, 0},
        {"00050 序号", GridAlign::CenterCenter, GridInput::Number, 0, 0},
        {"10.08 吊牌价", GridAlign::RightCenter, GridInput::Number, 0, 0},
        {"20050 序号", GridAlign::LeftCenter, GridInput::Number, 0, 0},
        {"Z0.10 数量", GridAlign::CenterCenter, GridInput::FixedNumber, 4, 0},
        {"i0050 积分", GridAlign::RightCenter, GridInput::FixedNumber, 4, 0},
        {"D0000 吊牌价", GridAlign::RightCenter, GridInput::FixedNumber, 8, 2},
    };
    for (const auto &c : cases) {
        // A fresh grid for each case keeps settings of the previous letter from showing through.
        GridModel g;
        InitGrid(QStringLiteral("|") + QString::fromUtf8(c.piece), g, 28, true, false, false);
        EXPECT_EQ(g.columnAlignment(1), c.alignment) << c.piece;
        EXPECT_EQ(g.columnInputKind(1), c.inputKind) << c.piece;
        EXPECT_EQ(g.columnMaxLength(1), c.maxLength) << c.piece;
        EXPECT_EQ(g.columnDecimals(1), c.decimals) << c.piece;
        EXPECT_EQ(g.columnCellType(1), GridCellType::TextBox) << c.piece;
    }
}

TEST_F(GridSetupTest, AnUnknownLetterKeepsTheAlignmentButResetsTheInput) {
    InitGrid("| D0050 价", grid, 28, true, false, false);
    // Lock and cell type are moved away from their defaults first, so that the second InitGrid can
    // be seen to reset them.
    grid.setColumnLocked(1, true);
    grid.setColumnCellType(1, GridCellType::CheckBox);
    InitGrid("| X0030 其他", grid, 28, true, false, false);
    EXPECT_EQ(grid.columnAlignment(1), GridAlign::RightCenter);
    EXPECT_EQ(grid.columnInputKind(1), GridInput::AnyText);
    EXPECT_EQ(grid.columnWidth(1), 30);
    EXPECT_EQ(grid.text(0, 1), "其他");
    EXPECT_FALSE(grid.columnLocked(1));
    EXPECT_EQ(grid.columnCellType(1), GridCellType::TextBox);
}

TEST_F(GridSetupTest, ProductCaptionsAreReplaced) {
    EditStartup().StyleNoCaption = QStringLiteral("款号");
    EditStartup().StyleNameCaption = QStringLiteral("款名");
    InitGrid("| C0050 编号 | L0050 名称 | C0050 名 称 | C0050 GG | C0050 型号 | C0050 XH | C0050 规格 | C0050 尺码",
             grid, 28, true, false, false);
    // GG and 规格 take the shop's SpecCaption, XH and 型号 its ModelCaption. The match is exact: 名 称
    // with a blank inside is kept, which lets a layout avoid the replacement.
    const QStringList captions = {"款号", "款名", "名 称", "尺码", "颜色", "颜色", "尺码", "尺码"};
    for (int k = 1; k <= captions.size(); ++k)
        EXPECT_EQ(grid.text(0, k), captions[k - 1]) << k;
}

TEST_F(GridSetupTest, LayoutEdgesKeepRowsAndColumns) {
    InitGrid("| C0050 序号 | L0080 名称", grid, 28, true, false, false);
    fill({"1\t衬衫", "2\t裤子"});
    InitGrid("| C0050 序号 | L0080 名称", grid, 28, true, false, false);
    EXPECT_EQ(grid.rows(), 3); // a second call keeps the rows
    EXPECT_EQ(grid.text(2, 2), "裤子");

    InitGrid("", grid, 30, false, false, false); // columns unchanged
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.columnWidth(2), 80);
    EXPECT_EQ(grid.defaultRowHeight(), 30);

    // A lone "|" has an empty piece on each side, and each becomes a hidden column.
    InitGrid("|", grid, 28, true, false, false);
    ASSERT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.columnWidth(0), 0);
    EXPECT_EQ(grid.columnWidth(1), 0);

    InitGrid("| C0050 a |", grid, 28, true, false, false); // a trailing "|" adds a hidden column
    ASSERT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.columnWidth(2), 0);
}

TEST_F(GridSetupTest, TheScreenColourBecomesTheBackground) {
    EditStartup().ScreenColourFound = 1;
    EditStartup().ScreenColour = QColor(185, 207, 217);
    InitGrid("| C0050 a", grid, 28, true, false, false);
    EXPECT_EQ(grid.backgroundColour(), QColor(185, 207, 217));
}

// Offsets count days from the fixed 2026-12-16. One of -365 still gives a date, but -366 leaves
// the box empty, as does a blank flag of 1. Row 0 and column 0 have no size, so the one calendar
// cell at (1, 1) fills the whole 120 by 22 pixels.
TEST_F(GridSetupTest, DateBoxesShowTodayPlusTheOffset) {
    const struct {
        int offset, blank;
        const char *shown;
    } cases[] = {{0, 0, "2026-12-16"}, {7, 0, "2026-12-23"},  {-365, 0, "2025-12-16"},
                 {-366, 0, ""},         {-1, 0, "2026-12-15"}, {0, 1, ""}};
    for (const auto &c : cases) {
        GridModel g;
        g.setGeometry(QRect(0, 0, 120, 22));
        InitDateGrid(g, c.offset, c.blank, 0, "LEFT");
        EXPECT_EQ(g.text(1, 1), QString::fromLatin1(c.shown)) << c.offset;
        EXPECT_EQ(g.rows(), 2);
        EXPECT_EQ(g.cols(), 2);
        EXPECT_EQ(g.cellType(1, 1), GridCellType::Calendar);
        EXPECT_EQ(g.alignment(1, 1), GridAlign::LeftCenter);
        EXPECT_EQ(g.columnWidth(0), 0);
        EXPECT_EQ(g.columnWidth(1), 120);
        EXPECT_EQ(g.rowHeight(0), 0);
        EXPECT_EQ(g.rowHeight(1), 22);
        EXPECT_TRUE(g.redraw());
    }
    GridModel right;
    InitDateGrid(right, 0, 0, 1, "right");
    EXPECT_EQ(right.alignment(1, 1), GridAlign::RightCenter);
}

TEST_F(GridSetupTest, RemovingARowNumbersTheRestAgain) {
    InitGrid("| C0050 序号 | L0080 名称", grid, 28, true, false, false);
    fill({"1\ta", "2\tb", "3\tc", "4\td", "5\te"});
    RemoveGridRow(grid, 2);
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(2), QStringList({"a", "c", "d", "e"}));
    EXPECT_TRUE(grid.redraw());

    // The last number is emptied so that the next call can be seen to write it; row 0 is the
    // header and is not removed.
    grid.setText(4, 1, "");
    RemoveGridRow(grid, 0); // only the last row's number
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(4, 1), "4");

    grid.setText(1, 1, "x");
    RemoveGridRow(grid, 1000001); // nothing removed, numbers written
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(1, 1), "1");
}

// Here the last row is the header itself, so writing the last row's number would overwrite its
// caption.
TEST_F(GridSetupTest, RemovingRowZeroFromAnEmptyGridKeepsTheHeader) {
    InitGrid("| C0050 序号", grid, 28, true, false, false);
    RemoveGridRow(grid, 0);
    EXPECT_EQ(grid.text(0, 1), "序号");
}

TEST_F(GridSetupTest, NumberingCoversEveryRowBelowTheHeader) {
    InitGrid("| C0050 序号", grid, 28, true, false, false);
    fill({"", "", ""});
    NumberGridRows(grid);
    EXPECT_EQ(column(1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(grid.text(0, 1), "序号");
}

TEST_F(GridSetupTest, SortingNumbersAndColoursAboveTheTotals) {
    InitGrid("| C0050 序号 | L0080 名称 | I0050 数量", grid, 24, true, false, false);
    fill({"1\ta\t5", "2\tb\t30", "3\tc\t12", "\t合计\t47"});
    grid.setForeColour(4, 1, 4, 3, QColor(192, 0, 0));
    // Sorting ends at the row count less this value: 5 - 2 = 3, so the totals in row 4 stay at the
    // bottom. With 3 rows and 1 in the next test, both data rows take part.
    int bottom = 2;
    int colourColumn = 0;
    SortGridColumn(grid, 3, false, true, QColor(0, 0, 0), QColor(0, 0, 192), bottom, colourColumn);
    EXPECT_EQ(colourColumn, 3);
    // The figures are compared as numbers; as text, 5 would come before 30 in falling order.
    EXPECT_EQ(column(3), QStringList({"30", "12", "5", "47"}));
    EXPECT_EQ(column(2), QStringList({"b", "c", "a", "合计"}));
    // Numbers are written anew after the sort, and the totals row stays without one.
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(grid.foreColour(2, 2), QColor(0, 0, 0));
    EXPECT_EQ(grid.foreColour(2, 3), QColor(0, 0, 192));
    EXPECT_EQ(grid.foreColour(4, 3), QColor(192, 0, 0)); // the totals row keeps its colour
    EXPECT_TRUE(grid.redraw());
}

// On this screen the numbers travel with their rows, so they read 2, 1 afterwards. The colour
// column passed in stays 1, and that column gets the second colour although column 2 was sorted.
TEST_F(GridSetupTest, SortingOnTheProductListKeepsTheOldNumbers) {
    SetCurrentScreen(ScreenTitle::ProductsScreen);
    InitGrid("| C0050 序号 | I0050 数量", grid, 24, true, false, false);
    fill({"1\t5", "2\t30"});
    int bottom = 1;
    int colourColumn = 1;
    SortGridColumn(grid, 2, false, false, QColor(0, 0, 0), QColor(0, 0, 192), bottom, colourColumn);
    EXPECT_EQ(column(1), QStringList({"2", "1"}));
    EXPECT_EQ(colourColumn, 1);
    EXPECT_EQ(grid.foreColour(1, 1), QColor(0, 0, 192));
    EXPECT_FALSE(grid.redraw());
}

// The rows lie on both sides of the fixed today, 2026-12-16. Ticking all reaches only the rows
// dated the 17th and the 23rd; the 15th and today itself keep their 0.
TEST_F(GridSetupTest, TickingTheScheduleLeavesTodayAndEarlier) {
    InitGrid("| C0050 序号 | C0080 日期 | C0000 班次 | C0040 张三", grid, 24, true, false, false);
    fill({"1\t2026-12-15\t1\t0", "2\t2026-12-16\t1\t0", "3\t2026-12-17\t1\t0", "4\t2026-12-23\t1\t1"});
    TickScheduleColumn("全选", grid, 4);
    EXPECT_EQ(column(4), QStringList({"0", "0", "1", "1"}));
    TickScheduleColumn("全不选", grid, 4);
    EXPECT_EQ(column(4), QStringList({"0", "0", "0", "0"}));
    TickScheduleColumn("反选", grid, 4);
    EXPECT_EQ(column(4), QStringList({"0", "0", "0", "0"}));
}

} // namespace
