/*
 * Lays out the report grids on areas of known size and compares geometry, columns, captions and
 * row counts with worked numbers. The fixture owns six grid models, and each context it makes
 * points to them, so a second layout call meets what the first one left behind. Most tests use
 * this: they open with mode 0, add rows or move the splitter, then lay out again with mode 1 and
 * check what survived. Positions are given in twips, 15 to a pixel, and many grids overhang the
 * area by 15 twips to the left and the top.
 */
#include "core/gridsetup.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "reportengine/reportlayouts.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

// Six models and a context on a report area of the given size.
class ReportLayoutTest : public ::testing::Test {
protected:
    // The context starts with fresh chrome values, while the grids keep their state between calls.
    // A relayout's splitter and tab results must therefore be read from its own context. Mode 0 is
    // the opening, 1 a later layout.
    ReportLayoutContext context(ScreenId, int width, int height, int mode = 0) {
        ReportLayoutContext c;
        for (std::size_t i = 0; i < models.size(); ++i)
            c.grids.grids[i] = &models[i];
        c.width = width;
        c.height = height;
        c.mode = mode;
        c.splitterHeight = 90;
        return c;
    }
    // Grid numbers run from 1 to 6, as in the layouts: grid(1) is models[0].
    GridModel &grid(int number) { return models[static_cast<std::size_t>(number - 1)]; }
    void hideAll() {
        for (GridModel &m : models)
            m.setVisible(false);
    }
    // Column 0 is skipped, so entry i belongs to column i + 1: captions(1).at(5) is the caption of
    // column 6.
    QStringList captions(int number) {
        QStringList texts;
        for (int c = 1; c < grid(number).cols(); ++c)
            texts << grid(number).text(0, c);
        return texts;
    }
    // Shifted by one like the captions; a width of 0 means a hidden column.
    std::vector<int> widths(int number) {
        std::vector<int> result;
        for (int c = 1; c < grid(number).cols(); ++c)
            result.push_back(grid(number).columnWidth(c));
        return result;
    }

    TestProgramFolder folder;
    std::array<GridModel, 6> models;
};

TEST_F(ReportLayoutTest, TheRankingHidesItsCostColumnsWithoutTheRightAndKeepsItsColumnsOnARelayout) {
    for (const bool seeCost : {true, false}) {
        // Hidden first, so that the visible check at the end proves the layout itself shows the
        // grid.
        hideAll();
        ReportLayoutContext c = context(ScreenId::RetailRanking, 15000, 6000);
        c.seeCost = seeCost;
        grid(1).addItem(QStringLiteral("stale"));
        LayoutRankingGrid(c);
        EXPECT_EQ(grid(1).rows(), 1);
        // The area of 15000 by 6000 grows by 30 twips each way and starts at -15, which puts the
        // grid's edges just outside it.
        EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 15030, 6030));
        // The cost columns are 5 and 10. They keep their place with width 0, so the numbers of the
        // other columns don't depend on the right.
        EXPECT_EQ(widths(1), (std::vector<int>{50, 120, 280, 60, seeCost ? 80 : 0, 80, 80, 80, 80, seeCost ? 80 : 0}));
        EXPECT_EQ(captions(1).at(1), Startup().StyleNoCaption);
        EXPECT_TRUE(grid(1).visible());
    }
    // A relayout moves the grid; the columns and the rows stay, the cost
    // right was judged at the opening.
    grid(1).addItem(QStringLiteral("1\tA"));
    // The loop ended without the cost right, so column 5 is hidden by now. Granting the right here
    // shows that a relayout doesn't bring the column back.
    ReportLayoutContext relayout = context(ScreenId::RetailRanking, 18000, 7000, 1);
    relayout.seeCost = true;
    LayoutRankingGrid(relayout);
    EXPECT_EQ(grid(1).rows(), 2);
    EXPECT_EQ(grid(1).columnWidth(5), 0);
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 18030, 7030));
}

TEST_F(ReportLayoutTest, TheTurnoverGridHasTwoHeaderRowsWithItsGroupsMerged) {
    // Rows left from before, so that the count of 2 below shows the opening cut the grid down to
    // its header.
    grid(4).setRows(5);
    ReportLayoutContext c = context(ScreenId::DailyTurnover, 15000, 6000);
    LayoutTurnoverGrid(c);
    GridModel &g = grid(4);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.cols(), 19);
    EXPECT_EQ(g.columnWidth(1), 0);
    EXPECT_EQ(g.columnWidth(2), 0);
    // The rectangles read column, row, columns, rows. Column 3 spans both header rows, while the
    // group at column 4 spans two columns of the upper one. Asking for column 17 gives the whole
    // block that starts at 16 and ends at 18, the last of the 19 columns.
    EXPECT_EQ(g.mergedBlock(0, 3), QRect(3, 0, 1, 2));
    EXPECT_EQ(g.mergedBlock(0, 4), QRect(4, 0, 2, 1));
    EXPECT_EQ(g.mergedBlock(0, 17), QRect(16, 0, 3, 1));
    const QStringList sub = {"应收", "应付", "收入", "支出", "收入", "支出", "收款", "付款",
                             "收款", "付款", "充值", "取款", "收入", "支出", "净利"};
    // Fifteen captions fill columns 4 to 18 of the lower header row.
    for (int k = 0; k < sub.size(); ++k)
        EXPECT_EQ(g.text(1, 4 + k), sub[k]) << 4 + k;
    EXPECT_EQ(g.text(0, 16), QStringLiteral("合计"));
    // Shares of the grid's width: a relayout to a wider area widens them
    // and keeps the data rows and a single set of merges.
    const int narrow = g.columnWidth(3);
    g.addItem(QStringLiteral("1\t\t2026-12-01"));
    const std::size_t merges = g.merges().size();
    ReportLayoutContext wider = context(ScreenId::DailyTurnover, 22500, 6000, 1);
    LayoutTurnoverGrid(wider);
    EXPECT_GT(g.columnWidth(3), narrow);
    // Two header rows and the one added data row.
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.merges().size(), merges);
}

TEST_F(ReportLayoutTest, MemberGoodsSharesTheAreaBetweenThreeGridsAndHidesItsWorkGrid) {
    ReportLayoutContext c = context(ScreenId::MemberProductStats, 15000, 6000);
    LayoutMemberGoodsGrid(c);
    // Of 15000 twips the first grid takes 40 per cent (6000) and the second 30 per cent (4500).
    // Each neighbour starts 15 twips before the previous grid ends: -15 + 6000 = 5985, so the
    // second begins at 5970. The third begins at 10455 and is 4575 wide, which takes it to 15030.
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 6000, 6030));
    EXPECT_EQ(grid(3).geometry(), TwipsRect(5970, -15, 4500, 6030));
    EXPECT_EQ(grid(5).geometry(), TwipsRect(10455, -15, 4575, 6030));
    EXPECT_EQ(grid(1).text(0, 3), QStringLiteral("编号"));
    EXPECT_EQ(grid(1).columnWidth(2), 0);
    EXPECT_EQ(grid(3).text(0, 2), QStringLiteral("商品大类"));
    EXPECT_EQ(grid(5).text(0, 2), QStringLiteral("商品小类"));
    // The work grid gets its columns although it stays hidden.
    EXPECT_EQ(grid(2).cols(), 4);
    EXPECT_FALSE(grid(2).visible());
    EXPECT_TRUE(grid(5).visible());
}

TEST_F(ReportLayoutTest, MemberAbsenceSplitsAtFortyFourPerCentToTheTwip) {
    ReportLayoutContext c = context(ScreenId::MemberAbsence, 15010, 6000);
    LayoutMemberAbsenceGrid(c);
    // 44 per cent of 15010 is 6604.4, cut to 6604. The second grid starts 30 twips before that
    // figure, at 6574, and so overlaps the first, which ends at 6589, by 15.
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 6604, 6030));
    EXPECT_EQ(grid(2).geometry(), TwipsRect(6574, -15, 15010 - 6574 + 30, 6030));
    EXPECT_EQ(grid(1).text(0, 3), QStringLiteral("编号"));
    EXPECT_EQ(grid(2).columnWidth(4), 0); // 员工
    EXPECT_FALSE(grid(3).visible());
    EXPECT_FALSE(grid(5).visible());
}

TEST_F(ReportLayoutTest, TheMemberRankingIsSetUpAgainOnEveryLayout) {
    ReportLayoutContext c = context(ScreenId::MemberRanking, 15000, 6000);
    LayoutMemberRankingGrid(c);
    EXPECT_EQ(grid(1).cols(), 14);
    EXPECT_EQ(grid(1).text(0, 3), QStringLiteral("编号"));
    EXPECT_EQ(grid(1).text(0, 13), QStringLiteral("平均金额/次"));
    // Thirteen widths for 14 columns, since column 0 isn't listed. The second entry, column 2, is
    // hidden.
    EXPECT_EQ(widths(1), (std::vector<int>{60, 0, 80, 80, 60, 80, 80, 80, 80, 100, 100, 80, 90}));
}

// One option setting of a history with the shares expected for its two variant columns. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct LinesCase {
    const char *name;
    ScreenId report;
    bool useSpec;
    bool useModel;
    int specShare; // per cent of the inner width; 0 hidden
    int modelShare;
};

class HistoryLinesTest : public ReportLayoutTest, public ::testing::WithParamInterface<LinesCase> {};

// Column 3 keeps its 9 per cent in each case: the share of a hidden variant column isn't handed to
// the others.
TEST_P(HistoryLinesTest, TheVariantColumnsFollowTheOptionsAndTheOtherSharesStay) {
    const LinesCase &p = GetParam();
    ReportLayoutContext c = context(p.report, 15000, 6000);
    c.useSpec = p.useSpec;
    c.useModel = p.useModel;
    // Stock in and stock out share one layout and differ by the move passed; the stock-take has
    // its own.
    if (p.report == ScreenId::StockTakeHistory)
        LayoutStockTakeHistory(c);
    else
        LayoutStockMoveHistory(c, p.report == ScreenId::StockOutHistory ? StockMove::Out : StockMove::In);
    GridModel &lines = grid(2);
    // Read after the layout, because the layout sets the width of the grid that the shares refer
    // to.
    const int inner = GridInnerWidth(lines);
    const auto share = [inner](int percent) { return static_cast<int>(std::lround(percent / 100.0 * inner)); };
    // One pixel of tolerance covers a difference in rounding between this calculation and the
    // layout.
    EXPECT_NEAR(lines.columnWidth(6), share(p.specShare), 1);
    EXPECT_NEAR(lines.columnWidth(7), share(p.modelShare), 1);
    EXPECT_NEAR(lines.columnWidth(3), share(9), 1);
    EXPECT_EQ(lines.columnWidth(2), 0);
    // The captions are set even when the column is hidden.
    EXPECT_EQ(lines.text(0, 6), Startup().SpecCaption);
    EXPECT_EQ(lines.text(0, 7), Startup().ModelCaption);
}

// The variant columns take 6 per cent each in the stock-take and 8 per cent in the stock moves.
INSTANTIATE_TEST_SUITE_P(
    Options, HistoryLinesTest,
    ::testing::Values(LinesCase{"TakeBoth", ScreenId::StockTakeHistory, true, true, 6, 6},
                      LinesCase{"TakeSpecOnly", ScreenId::StockTakeHistory, true, false, 6, 0},
                      LinesCase{"TakeModelOnly", ScreenId::StockTakeHistory, false, true, 0, 6},
                      LinesCase{"TakeNeither", ScreenId::StockTakeHistory, false, false, 0, 0},
                      LinesCase{"InBoth", ScreenId::StockInHistory, true, true, 8, 8},
                      LinesCase{"InNeither", ScreenId::StockInHistory, false, false, 0, 0},
                      LinesCase{"OutSpecOnly", ScreenId::StockOutHistory, true, false, 8, 0}),
    [](const ::testing::TestParamInfo<LinesCase> &info) { return std::string(info.param.name); });

TEST_F(ReportLayoutTest, AHistoryOpensFortyPerCentHighAndARelayoutKeepsTheDraggedHeight) {
    ReportLayoutContext c = context(ScreenId::StockTakeHistory, 15000, 6010);
    grid(1).addItem(QStringLiteral("old"));
    grid(2).addItem(QStringLiteral("old"));
    LayoutStockTakeHistory(c);
    // 40 % of 6010 is 2404 twips, whole pixels: 160.27 -> 160 -> 2400.
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 15030, 2400));
    EXPECT_TRUE(c.chrome.splitterShown);
    // The splitter starts where the documents end: -15 + 2400 = 2385. With its height of 90 the
    // lines begin at 2475.
    EXPECT_EQ(c.chrome.splitterTop, 2385);
    EXPECT_EQ(grid(2).geometry(), TwipsRect(-15, 2475, 15030, 6010 - 2475 + 30));
    EXPECT_EQ(grid(1).rows(), 1);
    EXPECT_EQ(grid(2).rows(), 1);
    EXPECT_EQ(grid(1).cols(), 17);
    EXPECT_EQ(grid(2).cols(), 13);

    // The splitter gave the documents 3000 twips; the window grows.
    grid(1).setGeometry(TwipsRect(-15, -15, 15030, 3000));
    grid(1).addItem(QStringLiteral("1\t1"));
    ReportLayoutContext relayout = context(ScreenId::StockTakeHistory, 18000, 7000, 1);
    LayoutStockTakeHistory(relayout);
    // The width follows the window, the height stays at 3000. A fresh share would be 40 per cent
    // of 7000, or 2800.
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 18030, 3000));
    EXPECT_EQ(relayout.chrome.splitterTop, 2985);
    // 2985 + 90 = 3075. A relayout adds 15 twips to the remaining height where the opening added
    // 30.
    EXPECT_EQ(grid(2).geometry(), TwipsRect(-15, 3075, 18030, 7000 - 3075 + 15));
    EXPECT_EQ(grid(1).rows(), 2);
}

// Half of 9000 is 4500. After the drag to 3000 the relayout must not go back to half of the new
// height, which would be 5000.
TEST_F(ReportLayoutTest, UnsettledOpensHalfHighAndARelayoutKeepsTheDraggedHeight) {
    ReportLayoutContext c = context(ScreenId::UnsettledStats, 15000, 9000);
    grid(1).addItem(QStringLiteral("old"));
    grid(2).addItem(QStringLiteral("old"));
    LayoutUnsettled(c);
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 15030, 4500));
    EXPECT_EQ(c.chrome.splitterTop, 4485);
    EXPECT_EQ(grid(2).geometry(), TwipsRect(-15, 4575, 15030, 9000 - 4575 + 15));
    EXPECT_EQ(grid(1).rows(), 1);
    EXPECT_EQ(grid(2).rows(), 1);
    // Column 5 of the documents is hidden; the wide column 6 after it carries the party's caption.
    EXPECT_EQ(widths(1), (std::vector<int>{50, 100, 100, 80, 0, 200, 100, 100, 100}));
    EXPECT_EQ(widths(2), (std::vector<int>{50, 80, 80, 60, 80, 80, 80, 80}));
    EXPECT_EQ(captions(1).at(5), QStringLiteral("供货商/会员/杂费"));
    EXPECT_EQ(captions(2).at(6), QStringLiteral("未结"));
    // Only the parties keep their last column as wide as laid out.
    EXPECT_FALSE(grid(1).extendLastCol());
    EXPECT_TRUE(grid(2).extendLastCol());

    // The splitter gave the parties 3000 twips; the window grows.
    grid(1).setGeometry(TwipsRect(-15, -15, 15030, 3000));
    grid(1).addItem(QStringLiteral("1\t2026-01-01"));
    grid(2).addItem(QStringLiteral("1\t2026-01-01"));
    ReportLayoutContext relayout = context(ScreenId::UnsettledStats, 18000, 10000, 1);
    LayoutUnsettled(relayout);
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 18030, 3000));
    EXPECT_EQ(relayout.chrome.splitterTop, 2985);
    EXPECT_EQ(grid(2).geometry(), TwipsRect(-15, 3075, 18030, 10000 - 3075 + 15));
    EXPECT_EQ(grid(1).rows(), 2);
    EXPECT_EQ(grid(2).rows(), 2);
    // The row count alone wouldn't show that the row kept its text.
    EXPECT_EQ(grid(1).text(1, 2), QStringLiteral("2026-01-01"));
}

// The opening height is a fixed 6000 twips, not a share: 40 per cent of 9000 would be 3600 and
// half of it 4500. The splitter then stands at 5985 and the second grid at 6075.
TEST_F(ReportLayoutTest, TheSettlementHistoryOpensSixThousandTwipsHighAndARelayoutKeepsTheDraggedHeight) {
    ReportLayoutContext c = context(ScreenId::SettlementHistory, 15000, 9000);
    grid(1).addItem(QStringLiteral("old"));
    grid(2).addItem(QStringLiteral("old"));
    LayoutSettlementHistory(c);
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 15030, 6000));
    EXPECT_EQ(c.chrome.splitterTop, 5985);
    EXPECT_EQ(grid(2).geometry(), TwipsRect(-15, 6075, 15030, 9000 - 6075 + 30));
    EXPECT_EQ(grid(1).rows(), 1);
    EXPECT_EQ(grid(2).rows(), 1);
    // ID occurs twice, in columns 3 and 13, so the columns must be told apart by number and not by
    // caption. Both are among the hidden ones below.
    EXPECT_EQ(captions(1), (QStringList{"序号", "显示", "ID", "KD", "日期", "单号", "分类", "会员/供货商", "应结",
                                        "已结", "未结", "历史", "ID", "说明"}));
    EXPECT_EQ(captions(2).size(), 9);
    for (const int hidden : {2, 3, 4, 12, 13})
        EXPECT_EQ(grid(1).columnWidth(hidden), 0) << hidden;
    // Both grids stretch their last column over the area.
    EXPECT_TRUE(grid(1).extendLastCol());
    EXPECT_TRUE(grid(2).extendLastCol());

    // The splitter gave the documents 4500 twips; the window grows.
    grid(1).setGeometry(TwipsRect(-15, -15, 15030, 4500));
    grid(1).addItem(QStringLiteral("1\t1"));
    grid(2).addItem(QStringLiteral("1\t1"));
    ReportLayoutContext relayout = context(ScreenId::SettlementHistory, 18000, 9600, 1);
    LayoutSettlementHistory(relayout);
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 18030, 4500));
    EXPECT_EQ(relayout.chrome.splitterTop, 4485);
    // The dragged 4500 puts the splitter at 4485, and 90 more gives 4575.
    EXPECT_EQ(grid(2).geometry(), TwipsRect(-15, 4575, 18030, 9600 - 4575 + 15));
    EXPECT_EQ(grid(1).rows(), 2);
    EXPECT_EQ(grid(2).rows(), 2);
}

// The same layout function serves stock in; the move passed decides the captions, so these columns
// would show a mix-up of the two.
TEST_F(ReportLayoutTest, StockOutShowsItsOwnCaptions) {
    ReportLayoutContext c = context(ScreenId::StockOutHistory, 15000, 6000);
    LayoutStockMoveHistory(c, StockMove::Out);
    EXPECT_EQ(grid(1).text(0, 9), QStringLiteral("出库单号"));
    EXPECT_EQ(grid(1).text(0, 16), QStringLiteral("出库方式"));
    EXPECT_EQ(grid(2).text(0, 10), QStringLiteral("出库数"));
    EXPECT_EQ(grid(2).text(0, 13), QStringLiteral("出库金额"));
    EXPECT_EQ(grid(2).columnWidth(9), 0);
    EXPECT_EQ(grid(2).columnWidth(11), 0);
    for (const int hidden : {3, 4, 6, 7, 14, 15})
        EXPECT_EQ(grid(1).columnWidth(hidden), 0) << hidden;
}

TEST_F(ReportLayoutTest, PeriodStatisticsDropTheEarlierReportAndPutTheStripAtTheBottom) {
    // An earlier report with more columns, two header rows and a text outside the new table; the
    // opening must drop it.
    grid(1).setCols(30);
    grid(1).setFixedRows(2);
    grid(1).setRows(9);
    grid(1).setText(5, 20, QStringLiteral("earlier"));
    ReportLayoutContext c = context(ScreenId::RetailDailyStats, 15000, 9000);
    LayoutPeriodStatistics(c);
    EXPECT_EQ(grid(1).rows(), 1);
    EXPECT_EQ(grid(1).fixedRows(), 1);
    EXPECT_EQ(grid(1).cols(), 9);
    // The strip is 3300 twips high and starts at 9000 - 3300 + 15 = 5715. The table ends at -15 +
    // 5745 = 5730, which lets it overlap the strip's upper edge by 15.
    EXPECT_EQ(grid(6).geometry(), TwipsRect(-15, 9000 - 3300 + 15, 15030, 3300));
    EXPECT_EQ(grid(1).geometry(), TwipsRect(-15, -15, 15030, 9000 - 3300 + 45));
    EXPECT_EQ(grid(6).rows(), 3);
    // A re-fit keeps the rows; an area lower than the strip gives the
    // table no height instead of a negative one.
    grid(1).addItem(QStringLiteral("1\t2026-12-01"));
    ReportLayoutContext low = context(ScreenId::RetailDailyStats, 15000, 3000, 1);
    LayoutPeriodStatistics(low);
    EXPECT_EQ(grid(1).rows(), 2);
    // The formula of the opening would give 3000 - 3300 + 45 = -255 here. The strip keeps its 3300
    // twips, 220 pixels.
    EXPECT_EQ(grid(1).height(), 0);
    EXPECT_EQ(grid(6).height(), 220);
}

TEST_F(ReportLayoutTest, AttendanceShowsEightColumnsAndKeepsItsRowsOnARelayout) {
    ReportLayoutContext c = context(ScreenId::AttendanceHistory, 15000, 6000);
    LayoutAttendanceHistory(c);
    // This grid fills the area exactly, without the overhang of 15 twips.
    EXPECT_EQ(grid(1).geometry(), TwipsRect(0, 0, 15000, 6000));
    // Collects the captions of the columns with a width, so hidden ones may exist without breaking
    // the test. The caption 管理 appears twice, once after 上班 and once after 下班.
    QStringList shown;
    for (int col = 1; col < grid(1).cols(); ++col)
        if (grid(1).columnWidth(col) > 0)
            shown << grid(1).text(0, col);
    EXPECT_EQ(shown, (QStringList{"序号", "系统日期", "员工", "班次", "上班", "管理", "下班", "管理"}));
    grid(1).addItem(QStringLiteral("1\t7\t2026-12-16"));
    ReportLayoutContext relayout = context(ScreenId::AttendanceHistory, 12000, 5000, 1);
    LayoutAttendanceHistory(relayout);
    EXPECT_EQ(grid(1).rows(), 2);
    EXPECT_EQ(grid(1).geometry(), TwipsRect(0, 0, 12000, 5000));
}

TEST_F(ReportLayoutTest, TheProductTrackStartsFromItsHeaderWithTheRemarkStretched) {
    grid(1).setCols(20);
    grid(1).setRows(4);
    // Mode 1 is passed on purpose: unlike the other grids in these tests, this one goes back to
    // its header row on a relayout too.
    ReportLayoutContext c = context(ScreenId::ProductTrack, 15000, 6000, 1);
    LayoutProductTrack(c);
    EXPECT_EQ(grid(1).rows(), 1);
    EXPECT_EQ(grid(1).cols(), 13);
    EXPECT_TRUE(grid(1).extendLastCol());
    EXPECT_EQ(grid(1).text(0, 12), QStringLiteral("备注"));
}

TEST_F(ReportLayoutTest, TheStockStructurePlacesItsTabsOnOpeningAndHidesCostWithoutTheRight) {
    for (const bool seeCost : {true, false}) {
        ReportLayoutContext c = context(ScreenId::StockValueStructure, 15000, 6000);
        c.seeCost = seeCost;
        c.tabWidth = 1200;
        c.tabHeight = 375;
        LayoutStockStructure(c);
        EXPECT_TRUE(c.chrome.placeTabs);
        // Each tab starts one tab width and a gap of 45 after the previous one: 60 + 1200 + 45 =
        // 1305, then 2550 and so on.
        EXPECT_EQ(c.chrome.tabLeft, (std::array<int, 5>{60, 1305, 2550, 3795, 5040}));
        EXPECT_TRUE(c.chrome.imageBandShown);
        EXPECT_EQ(grid(2).geometry(), TwipsRect(-15, 495, 15030, 6000 - 495 + 15));
        // The comparison works both ways: columns 4 and 5 must show with the right and be hidden
        // without it.
        EXPECT_EQ(grid(2).columnWidth(4) > 0, seeCost);
        EXPECT_EQ(grid(2).columnWidth(5) > 0, seeCost);
        EXPECT_GT(grid(2).columnWidth(6), 0);
    }
    grid(2).addItem(QStringLiteral("1\t品牌A"));
    ReportLayoutContext relayout = context(ScreenId::StockValueStructure, 15000, 6000, 1);
    LayoutStockStructure(relayout);
    EXPECT_FALSE(relayout.chrome.placeTabs); // the tabs stay as the operator left them
    EXPECT_EQ(grid(2).rows(), 2);
}

} // namespace
