/*
 * Checks the till page's layout as plain data, without opening a window. The column layout string
 * from RetailGridLayout is compared as text, split by ReadColumnLayout and laid out in a real
 * GridModel by InitGrid. PlanTillLayout is given one made-up frame, and the positions of its parts
 * are checked in twips, partly as fixed sums and partly against one another. The tests share no
 * state, so each builds its own grid or plan.
 */
#include "sales/tilllayout.h"

#include "core/gridsetup.h"
#include "platform/gridmodel.h"

#include <gtest/gtest.h>

namespace {

// The pieces of a layout as "kind width caption" for columns 1 to 16.
QStringList pieces(const QString &layout) {
    // Trimming lets a column without a caption come out as kind and width alone.
    QStringList out;
    for (const ColumnLayoutPiece &p : ReadColumnLayout(layout))
        out << QStringLiteral("%1%2 %3").arg(p.kind).arg(p.width).arg(p.caption).trimmed();
    return out;
}

// When the style number, specification or model column is hidden, the name column and the figures
// take over some of its width. The shares shown add up to between 0.87 and 0.90 in all eight rows:
// with everything on, 0.06 + 0.11 + 0.19 + 0.09 + 0.09 + 4 x 0.09 = 0.90.
TEST(RetailGridLayoutTest, EightOptionStatesEightRows) {
    const struct {
        bool styleNo, spec, model;
        const char *styleNoCell, *nameCell, *specCell, *modelCell;
        // The share of each of the four figure columns, 10 to 13.
        double figures;
    } rows[] = {
        {true, true, true, "L0.11", "L0.19", "C0.09", "C0.09", 0.09},
        {true, true, false, "L0.11", "L0.22", "C0.10", "C0000", 0.10},
        {true, false, true, "L0.11", "L0.22", "C0000", "C0.10", 0.10},
        {true, false, false, "L0.11", "L0.27", "C0000", "C0000", 0.11},
        {false, true, true, "L0000", "L0.30", "C0.09", "C0.09", 0.09},
        {false, true, false, "L0000", "L0.33", "C0.10", "C0000", 0.10},
        {false, false, true, "L0000", "L0.33", "C0000", "C0.10", 0.10},
        {false, false, false, "L0000", "L0.33", "C0000", "C0000", 0.12},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(row.styleNo).arg(row.spec).arg(row.model).toStdString());
        const QString layout = RetailGridLayout(row.styleNo, row.spec, row.model);
        const QString cell = QStringLiteral("%1 %2");
        // Two fixed decimals, so that 0.10 is not shortened to 0.1 and the text comparison holds.
        const QString figures = QString::number(row.figures, 'f', 2);
        // The closing arg applies to the last literal only and fills all four of its %1 places
        // with the same width.
        const QString expected =
            QStringLiteral("| 00.06 序号 | C0000 ID | C0000 Rcp | C0000 K1 | ") + cell.arg(row.styleNoCell, "款号") +
            QStringLiteral(" | ") + cell.arg(row.nameCell, "款名") + QStringLiteral(" | ") +
            cell.arg(row.specCell, "规格") + QStringLiteral(" | ") + cell.arg(row.modelCell, "型号") +
            QStringLiteral(" | R0000 | C%1 数量 | R%1 吊牌价 | R%1 折扣 | R%1 折扣价 | R0000 会员价 | R0000 特价 | R0000 金额")
                .arg(figures);
        EXPECT_EQ(layout, expected);
        EXPECT_EQ(ReadColumnLayout(layout).size(), 16);

        // Laid out, the hidden columns take no width and the shown ones share it.
        GridModel grid;
        // A width of 1000 turns a share directly into pixels, so 0.09 has to come out as a column
        // of 90.
        grid.setGeometry(QRect(0, 0, 1000, 300));
        InitGrid(layout, grid, 38, false, false, true);
        // One more than the 16 pieces, because the grid has a column 0 of its own in front of
        // them.
        EXPECT_EQ(grid.cols(), 17);
        EXPECT_EQ(grid.columnWidth(5) > 0, row.styleNo);
        EXPECT_EQ(grid.columnWidth(7) > 0, row.spec);
        EXPECT_EQ(grid.columnWidth(8) > 0, row.model);
        for (const int hidden : {2, 3, 4, 9, 14, 15, 16})
            EXPECT_EQ(grid.columnWidth(hidden), 0) << hidden;
        for (const int figure : {10, 11, 12, 13})
            EXPECT_EQ(grid.columnWidth(figure), qRound(row.figures * 1000)) << figure;
        // Column 9 is a piece without a caption; it still takes up a number, which keeps the
        // figures at 10 to 13.
        EXPECT_EQ(grid.text(0, 9), "");
        EXPECT_EQ(grid.text(0, 13), "折扣价");
    }
    EXPECT_EQ(pieces(RetailGridLayout(true, true, true)).first(), "00.06 序号");
}

// QDate counts Sunday as day 7, not 0, so the 13th is the edge case for names that begin with
// Sunday; the 19th checks the other end of the week.
TEST(TillDateCaptionTest, TheWeekdayFollowsTheDateSundayFirst) {
    const struct {
        QDate date;
        const char *caption;
    } cases[] = {{QDate(2026, 12, 13), "2026-12-13  星期日"}, {QDate(2026, 12, 14), "2026-12-14  星期一"},
                 {QDate(2026, 12, 16), "2026-12-16  星期三"}, {QDate(2026, 12, 19), "2026-12-19  星期六"}};
    for (const auto &c : cases)
        EXPECT_EQ(TillDateCaption(c.date), QString::fromUtf8(c.caption));
}

// A frame of 1000 x 500 pixels; every caption 45 x 210 twips.
TillLayoutInput frame(bool giftIntoDeposit) {
    // At 15 twips to the pixel the frame is 15000 by 7500, and the expected sums below start from
    // these two numbers.
    TillLayoutInput in;
    in.width = 15000;
    in.height = 7500;
    in.captionSize.fill(QSize(450, 210));
    in.amountHeight = 480;
    in.giftIntoDeposit = giftIntoDeposit;
    return in;
}

TEST(TillLayoutTest, TheScanBoxStandsBottomRightWithTheTotalsAboveIt) {
    const TillLayout plan = PlanTillLayout(frame(false));
    using P = TillPart;
    // Left 10740 plus width 4200 and top 6660 plus height 780 both end 60 twips short of the
    // frame's edges.
    EXPECT_EQ(plan.at(P::ScanFrame), (TwipsBox{15000 - 4260, 7500 - 840, 4200, 780}));
    EXPECT_EQ(plan.at(P::ScanBox), (TwipsBox{10740 + 90, 6660 + 120, 4020, 600}));
    const TwipsBox receivableCaption = plan.at(P::ReceivableCaption);
    EXPECT_EQ(receivableCaption.left, 10830);
    EXPECT_EQ(receivableCaption.top, 6660 - 210 - 120);
    EXPECT_EQ(plan.at(P::Receivable).left, receivableCaption.right() + 60);
    // The amount starts at 6330 - 150 = 6180, and with its height of 480 it ends at 6660, exactly
    // on the upper edge of the scan frame.
    EXPECT_EQ(plan.at(P::Receivable).top, receivableCaption.top - 150);
    // Measured back from the right end of the scan box, 14850 - 1980 = 12870, so it does not
    // depend on how wide the receivable amount is.
    EXPECT_EQ(plan.at(P::ReceivedCaption).left, 10830 + 4020 - 1980);
    EXPECT_EQ(plan.at(P::Received).left, plan.at(P::ReceivedCaption).right() + 60);
    EXPECT_EQ(plan.at(P::Received).top, plan.at(P::Receivable).top);
}

TEST(TillLayoutTest, TheHeaderRowsStandAboveTheRemarkAndTheGridAboveThem) {
    using P = TillPart;
    const TillLayout plan = PlanTillLayout(frame(false));
    const TwipsBox remark = plan.at(P::Remark);
    EXPECT_EQ(remark.top, 7500 - 360 - 60);
    EXPECT_EQ(remark.left, 60 + 450 + 60);
    // 10110 twips, which takes the remark to 10680, 60 short of the scan frame.
    const int fullRemarkWidth = 10740 - 60 - 570;
    const TwipsBox member = plan.at(P::Member);
    EXPECT_EQ(member.top, remark.top - 60 - 360);
    // A third of the row including its captions, less a gap, a caption and another gap: 10620 / 3
    // - 30 - 450 - 60 = 3000.
    EXPECT_EQ(member.width, (fullRemarkWidth + 450 + 60) / 3 - 30 - 450 - 60);
    EXPECT_EQ(plan.at(P::Points).left, member.right() + 60 + 450 + 60);
    EXPECT_EQ(plan.at(P::Points).width, member.width);
    const TwipsBox date = plan.at(P::Date);
    // The rows are 420 apart, a height of 360 and a gap of 60: the remark at 7080, the member at
    // 6660, the date at 6240.
    EXPECT_EQ(date.top, member.top - 60 - 360);
    EXPECT_EQ(date.left, plan.at(P::Points).left);
    EXPECT_EQ(plan.at(P::Number).top, date.top);
    EXPECT_EQ(plan.at(P::Number).left, plan.at(P::NumberBox).left);
    EXPECT_EQ(plan.at(P::Employee).right(), 570 + fullRemarkWidth);
    // The grid reaches 15 twips, one pixel, past the frame at the left, top and right. Its height
    // follows the date row, so moving the header rows resizes it.
    EXPECT_EQ(plan.at(P::Grid), (TwipsBox{-15, -15, 15030, date.top - 75}));
    for (const TillPart part : {P::Date, P::Member, P::Points, P::Gift, P::Remark, P::Employee, P::Number})
        EXPECT_EQ(plan.at(part).height, TillButtonHeight);
}

TEST(TillLayoutTest, GiftMoneyAsDepositOrApartMovesTheMoneyButtons) {
    using P = TillPart;
    // The two plans differ only in the gift flag, so any difference between them comes from it.
    const TillLayout apart = PlanTillLayout(frame(false));
    const TillLayout together = PlanTillLayout(frame(true));
    // Apart: 存款 on the member row (butLS_ZS), 赠款 on the remark row.
    EXPECT_TRUE(apart.isShown(P::Deposit));
    EXPECT_TRUE(apart.isShown(P::GiftCaption));
    EXPECT_EQ(apart.at(P::Deposit).top, apart.at(P::Points).top);
    EXPECT_EQ(apart.at(P::Gift).top, apart.at(P::Remark).top);
    EXPECT_EQ(apart.at(P::Deposit).left, apart.at(P::Gift).left);
    EXPECT_EQ(apart.at(P::GiftCaption).top, apart.at(P::RemarkCaption).top);
    // The remark stops at the end of the points button to leave the last third of its row to the
    // gift money.
    EXPECT_EQ(apart.at(P::Remark).right(), apart.at(P::Points).right());
    // Together: the gift-money button holds the deposit on the member row.
    EXPECT_FALSE(together.isShown(P::Deposit));
    EXPECT_FALSE(together.isShown(P::GiftCaption));
    EXPECT_EQ(together.at(P::Gift).top, together.at(P::Points).top);
    EXPECT_EQ(together.at(P::Gift).left, together.at(P::Employee).left);
    // With the gift money moved up to the member row, the remark runs on to the right end of that
    // last third.
    EXPECT_EQ(together.at(P::Remark).right(), together.at(P::Gift).right());
    // Everything else stands where it stood.
    for (const TillPart part : {P::Member, P::Points, P::Date, P::Employee, P::ScanBox, P::Grid})
        EXPECT_EQ(apart.at(part), together.at(part));
}

} // namespace
