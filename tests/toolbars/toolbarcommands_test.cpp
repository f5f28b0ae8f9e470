#include "core/linegridcolumns.h"
#include "core/menunames.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "toolbars/filtercommands.h"
#include "toolbars/managercommands.h"
#include "toolbars/sortcommands.h"
#include "toolbars/toolbarmenus.h"
#include "toolbars/valueentry.h"

#include <gtest/gtest.h>

// The plans behind the toolbar's commands, without a window.

namespace {

std::function<bool(const QString &)> Holding(const QString &rights) {
    const QStringList held = rights.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return [held](const QString &right) { return held.contains(right); };
}

// A line grid: the header and `lines` lines, the active row as given.
std::unique_ptr<GridModel> Lines(int lines, int activeRow) {
    auto grid = std::make_unique<GridModel>();
    grid->setCols(15);
    grid->setRows(lines + 1);
    grid->setActiveCell(activeRow, 1);
    return grid;
}

struct ValueCase {
    const char *name;
    ValueButton button;
    const char16_t *screen;
    const char *rights;
    int lines;
    int activeRow;
    ValueAction action;
    const char16_t *editMode;
};

void PrintTo(const ValueCase &c, std::ostream *out) { *out << c.name; }

class ValueEntryTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueEntryTest, ChoosesTheDialogTheTillCommandOrNothing) {
    const ValueCase &c = GetParam();
    const auto grid = Lines(c.lines, c.activeRow);
    const ValueEntryPlan plan =
        PlanValueEntry(c.button, QString::fromUtf16(c.screen), Holding(QString::fromLatin1(c.rights)), grid.get());
    EXPECT_EQ(plan.action, c.action);
    EXPECT_EQ(plan.editMode, QString::fromUtf16(c.editMode));
}

using VB = ValueButton;
using VA = ValueAction;

INSTANTIATE_TEST_SUITE_P(
    Buttons, ValueEntryTest,
    ::testing::Values(
        ValueCase{"QuantityOnASelectedStockTakeLine", VB::Quantity, u"商品盘点", "20A", 3, 2, VA::EntryDialog, u"数量"},
        ValueCase{"QuantityWithoutALineHints", VB::Quantity, u"商品盘点", "20A", 3, 0, VA::NoLineHint, u""},
        ValueCase{"QuantityOnAnEmptyDocumentHints", VB::Quantity, u"商品入库", "21A", 0, 1, VA::NoLineHint, u""},
        ValueCase{"QuantityWithoutTheLineRight", VB::Quantity, u"商品出库", "20A,21A", 3, 2, VA::Nothing, u""},
        ValueCase{"DiscountWithoutALineSaysNothing", VB::Discount, u"商品采购", "24A", 3, 0, VA::Nothing, u""},
        ValueCase{"DiscountOnAWholesaleLine", VB::Discount, u"商品批发", "23A", 3, 1, VA::EntryDialog, u"折扣"},
        ValueCase{"ReceivedOnAnEmptyWholesale", VB::Received, u"商品批发", "23A", 0, 0, VA::Nothing, u""},
        ValueCase{"PaidOnAPurchase", VB::Received, u"商品采购", "24A", 1, 0, VA::EntryDialog, u"实付"},
        ValueCase{"ReceivedOnAWholesale", VB::Received, u"商品批发", "23A", 2, 0, VA::EntryDialog, u"实收"},
        ValueCase{"TillQuantityUnderLineRight", VB::Quantity, u"商品销售", "30A", 0, 0, VA::SetLineQuantity, u"数量"},
        ValueCase{"TillQuantityNeedsLineRightNotPriceRight", VB::Quantity, u"商品销售", "305", 0, 0, VA::Nothing, u""},
        ValueCase{"TillReceivedUnderPriceRight", VB::Received, u"商品销售", "305", 0, 0, VA::ApplyReceivedAmount, u""},
        ValueCase{"TillReceivedNeedsPriceRight", VB::Received, u"商品销售", "30A", 0, 0, VA::Nothing, u""},
        ValueCase{"TillDiscountUnderPriceRight", VB::Discount, u"商品销售", "305", 0, 0, VA::SetLineDiscount, u""},
        ValueCase{"NotOnAList", VB::Quantity, u"商品资料", "20A,21A,22A,23A,24A,30A", 3, 1, VA::Nothing, u""}),
    [](const ::testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

struct ExpectedPicker {
    PickerDialog dialog = PickerDialog::None;
    const char16_t *editMode = nullptr;
    const char16_t *subMode = nullptr;
    bool refreshAttendance = false;
};

struct PickerCase {
    const char *name;
    FilterButton button;
    const char16_t *screen;
    const char *rights;
    ExpectedPicker plan;
};

QString Text(const char16_t *text) { return text ? QString::fromUtf16(text) : QString(); }

void PrintTo(const PickerCase &c, std::ostream *out) { *out << c.name; }

class PickerPlanTest : public ::testing::TestWithParam<PickerCase> {};

TEST_P(PickerPlanTest, OpensThePickerInItsModeOnItsReportOnly) {
    const PickerCase &c = GetParam();
    const PickerPlan expected{c.plan.dialog, Text(c.plan.editMode), Text(c.plan.subMode), c.plan.refreshAttendance};
    EXPECT_EQ(PlanPicker(c.button, QString::fromUtf16(c.screen), Holding(QString::fromLatin1(c.rights))), expected);
}

using FB = FilterButton;
using PD = PickerDialog;

INSTANTIATE_TEST_SUITE_P(
    Buttons, PickerPlanTest,
    ::testing::Values(
        PickerCase{"SupplierOnPurchaseHistory", FB::Supplier, u"采购历史", "500", {PD::Parties, nullptr, u"选供货商"}},
        PickerCase{"SupplierWithoutTheViewRight", FB::Supplier, u"采购历史", "501", {}},
        PickerCase{"MemberOnWholesaleHistory", FB::Member, u"批发历史", "510", {PD::Parties, nullptr, u"会员"}},
        PickerCase{"MemberOnMemberHistory", FB::Member, u"会员消费历史", "590", {PD::Parties, nullptr, u"会员"}},
        PickerCase{"MemberOnMemberHistoryWithout590", FB::Member, u"会员消费历史", "510", {}},
        PickerCase{"MemberElsewhere", FB::Member, u"采购历史", "500,510,590", {}},
        PickerCase{"EmployeeOnCashierHistory", FB::Employee, u"员工收银历史", "580", {PD::Employees, nullptr, u"员工"}},
        PickerCase{"EmployeeOnCashierHistoryWithout580", FB::Employee, u"员工收银历史", "581", {}},
        PickerCase{"EmployeeOnAttendanceRunsItAgain", FB::Employee, u"考勤历史", "570",
                   {PD::Employees, nullptr, u"员工", true}},
        PickerCase{"ProductOnTrack", FB::Product, u"商品跟踪表", "", {PD::Products, u"选商品"}},
        PickerCase{"ProductElsewhere", FB::Product, u"商品资料", "", {}},
        PickerCase{"FromDateOnAReportHeldToThisMonth", FB::DateFrom, u"零售排行", "", {PD::Date, u"起日"}},
        PickerCase{"ToDateOnTheScheduleAnyDay", FB::DateTo, u"员工排班", "", {PD::Date, u"止日", u"日期"}}),
    [](const ::testing::TestParamInfo<PickerCase> &info) { return std::string(info.param.name); });

TEST(SortRequestTest, EachScreenSortsItsColumnsAndOthersNothing) {
    const auto request = [](const char16_t *screen, int button) {
        return SortRequestFor(QString::fromUtf16(screen), button);
    };
    ASSERT_TRUE(request(u"商品资料", 1));
    EXPECT_EQ(request(u"商品资料", 1)->column, 11);
    EXPECT_EQ(request(u"商品资料", 1)->markedColumn, 12);
    EXPECT_EQ(request(u"客户资料", 2)->column, 10);
    EXPECT_EQ(request(u"客户资料", 2)->summaryRows, 1);
    EXPECT_EQ(request(u"商品库存", 2)->markedColumn, 9);
    EXPECT_EQ(request(u"批发排行", 3)->right, RightSeeCost);
    EXPECT_EQ(request(u"商品库存金额结构", 1)->right, RightSeeCost);
    EXPECT_TRUE(request(u"商品库存金额结构", 3)->right.isEmpty());
    EXPECT_EQ(request(u"商品库存金额结构", 5)->grid, SortGrid::Report2);
    EXPECT_TRUE(request(u"会员消费排行", 2)->memberRanking);
    EXPECT_EQ(request(u"会员消费排行", 4)->column, 12);
    EXPECT_TRUE(request(u"会员消费商品统计", 3)->countedSummary);
    EXPECT_EQ(request(u"未结算统计", 3)->column, 9);
    EXPECT_FALSE(request(u"客户资料", 3));
    EXPECT_FALSE(request(u"销售历史", 1));
    EXPECT_FALSE(request(u"商品资料", 0));
}

TEST(SortRequestTest, MemberProductStatsCountsTheColouredRowsBelowTheMembers) {
    GridModel grid;
    grid.setCols(8);
    grid.setRows(7);
    grid.setBackColour(1, 2, 4, 2, QColor(255, 255, 255)); // the members
    grid.setBackColour(5, 2, 6, 2, QColor(236, 233, 216)); // two summary rows
    EXPECT_EQ(CountedBottomRows(grid), 3);
    grid.setBackColour(1, 2, 6, 2, QColor(236, 233, 216));
    EXPECT_EQ(CountedBottomRows(grid), 0);
    grid.setBackColour(6, 2, QColor(255, 255, 255));
    EXPECT_EQ(CountedBottomRows(grid), 1);
}

struct RowCase {
    const char *name;
    ManagedDocument document;
    ManagerAction action;
    int activeRow;
    const char16_t *shop;
    const char16_t *refusal; // "" when the row is taken
};

void PrintTo(const RowCase &c, std::ostream *out) { *out << c.name; }

class DocumentRowTest : public ::testing::TestWithParam<RowCase> {};

// Four documents and the totals row; 店铺 is the column before the last.
TEST_P(DocumentRowTest, TakesOnlyADocumentRowOfThisShop) {
    const RowCase &c = GetParam();
    GridModel history;
    history.setCols(9);
    history.setRows(6);
    for (int r = 1; r <= 4; ++r)
        history.setText(r, 7, QStringLiteral(" 本店 "));
    history.setText(3, 7, QString::fromUtf16(c.shop));
    history.setActiveCell(c.activeRow, 1);
    const std::optional<QString> refusal = DocumentRowRefusal(&history, c.document, c.action, QStringLiteral("本店"));
    EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf16(c.refusal));
}

using MD = ManagedDocument;
using MA = ManagerAction;

INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentRowTest,
    ::testing::Values(
        RowCase{"PurchaseDocumentRow", MD::Purchase, MA::Delete, 3, u"别店", u""},
        RowCase{"PurchaseHeader", MD::Purchase, MA::Restore, 0, u"本店", u"||请 在 上 表 选 择 一 单 记 录"},
        RowCase{"PurchaseTotalsRow", MD::Purchase, MA::Delete, 5, u"本店", u"||请 在 上 表 选 择 一 单 记 录"},
        RowCase{"WholesaleDeleteTotalsRow", MD::Wholesale, MA::Delete, 5, u"本店", u"||请在上表选择一单记录"},
        RowCase{"WholesaleRestoreHeader", MD::Wholesale, MA::Restore, 0, u"本店", u"||请 在 上 表 选 择 一 单 记 录"},
        RowCase{"WholesaleOwnShopBlanksAside", MD::Wholesale, MA::Delete, 3, u"  本店", u""},
        RowCase{"WholesaleDeleteOtherShop", MD::Wholesale, MA::Delete, 3, u"二店", u"||本店不能删除其它店铺的单据"},
        RowCase{"WholesaleRestoreOtherShop", MD::Wholesale, MA::Restore, 3, u"二店", u"||本店不能还原其它店铺的单据"}),
    [](const ::testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

TEST(DocumentRowTest, NoHistoryGridIsNoRow) {
    EXPECT_EQ(DocumentRowRefusal(nullptr, MD::Purchase, MA::Delete, QStringLiteral("本店")),
              QStringLiteral("||请 在 上 表 选 择 一 单 记 录"));
}

TEST(ToolbarMenuItemsTest, DateRangesEndWithThisMonthWithoutTheRight) {
    const QStringList basic = DateRangeMenuItems(false);
    EXPECT_EQ(basic.size(), 17);
    EXPECT_EQ(basic.first(), QStringLiteral("今天"));
    EXPECT_EQ(basic.last(), QStringLiteral("本月"));
    EXPECT_TRUE(basic[1].isEmpty());
    const QStringList all = DateRangeMenuItems(true);
    EXPECT_EQ(all.size(), 27);
    EXPECT_EQ(all[18], QStringLiteral("上月"));
    EXPECT_EQ(all.last(), QStringLiteral("全部"));
}

TEST(ToolbarMenuItemsTest, ProductFilterOffersTheKindsTheTagHolds) {
    EXPECT_EQ(ProductFilterMenuItems(QStringLiteral("D3S12")),
              (QStringList{QStringLiteral("大类"), QString(), QStringLiteral("吊牌价")}));
    EXPECT_EQ(ProductFilterMenuItems(QStringLiteral("D1X2J3S4")),
              (QStringList{QStringLiteral("大类"), QString(), QStringLiteral("小类"), QString(), QStringLiteral("进货价"),
                           QString(), QStringLiteral("吊牌价")}));
    EXPECT_EQ(ProductFilterMenuItems(QStringLiteral("J7")), QStringList{QStringLiteral("进货价")});
    EXPECT_TRUE(ProductFilterMenuItems(QString()).isEmpty());
}

TEST(ToolbarMenuItemsTest, AMenuSitsJustAboveItsButtonAndAsWide) {
    // A button at 13140 twips, 1395 wide; the window at (100, 50) pixels,
    // its toolbar 9000 twips down; a menu 120 pixels high.
    EXPECT_EQ(MenuAboveButton(13140, 75, 1395, 1500, 750, 9000, 120), (MenuPlacement{980, 534, 93}));
    // Twips go to the nearest pixel: 337 to 22, 112 to 7.
    EXPECT_EQ(MenuAboveButton(277, 0, 112, 0, 0, 0, 0), (MenuPlacement{22, -1, 7}));
}

class ToggleDiffRowsTest : public ::testing::Test {
protected:
    // Lines with their 盈亏数 text and difference mark.
    void SetUp() override {
        const std::pair<const char *, const char *> lines[] = {
            {"3", "1"}, {"", "1"}, {"-2", "0"}, {"0", "1"}, {"5", ""}, {"", ""}};
        grid.setCols(15);
        grid.setRows(7);
        grid.setRowHeight(0, 27);
        for (int r = 1; r <= 6; ++r) {
            grid.setText(r, LineGrid::StockTakeDifference, QString::fromLatin1(lines[r - 1].first));
            grid.setTag(r, LineGrid::StockTakeDifference, QString::fromLatin1(lines[r - 1].second));
        }
    }
    QList<int> heights() const {
        QList<int> list;
        for (int r = 1; r < grid.rows(); ++r)
            list << grid.rowHeight(r);
        return list;
    }
    GridModel grid;
};

TEST_F(ToggleDiffRowsTest, FirstHidesSupersededAndUnchangedLinesThenShowsAllAgain) {
    const int normal = grid.rowHeight(1);
    ToggleDiffRows(grid);
    EXPECT_EQ(heights(), (QList<int>{normal, 0, 0, 0, normal, normal}));
    ToggleDiffRows(grid);
    EXPECT_EQ(heights(), (QList<int>{27, 27, 27, 27, 27, 27}));
}

TEST_F(ToggleDiffRowsTest, LinesWithoutMarksStayShown) {
    for (int r = 1; r <= 6; ++r)
        grid.setTag(r, LineGrid::StockTakeDifference, QString());
    ToggleDiffRows(grid);
    EXPECT_FALSE(heights().contains(0));
}

} // namespace
