/*
 * Checks where each screen's toolbar buttons land, and with which captions, tags and arrows, by
 * computing layouts without a real main window. A screen is opened on a test host, its plan and
 * filter are copied into inputs together with rights, width and search bar, and LayOutToolbar
 * turns these and an earlier button state into a new state. What a layout does not set is carried
 * over, so results depend on the state passed in; the sequence tests feed one layout's result to
 * the next. Case tables cover the geometry and the opening dates, and single tests cover rules
 * that belong to one screen.
 */
#include "app/subsystems.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "masterdata/masterdataregistration.h"
#include "reports/reportscreen.h"
#include "reports/reportsregistration.h"
#include "documents/documentsregistration.h"
#include "masterdata/productsscreen.h"
#include "sales/salesregistration.h"
#include "settings/settingsregistration.h"
#include "staff/staffregistration.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "toolbars/toolbarlayout.h"
#include "ui/commandbutton.h"

#include <gtest/gtest.h>

// The toolbar of every screen and report as the toolbar lays it out from
// what the screen asks: each screen made on a test window, opened, and its
// plan and filter laid out for an operator holding the given rights.

namespace {

using TB = ToolbarButton;

// The toolbar as the window's first build leaves it.
ToolbarState FirstBuild(const QString &today = QStringLiteral("2026-12-16")) {
    // These starting values show through wherever a layout leaves a button alone: date buttons
    // 1890 wide in many reports come from here, and so does the right arrow on KK.
    ToolbarState state;
    for (ToolbarButton b : {TB::M1, TB::M2}) {
        state[b].width = 1890;
        state[b].caption = today;
    }
    state[TB::KK].dropDownSeparator = true;
    state[TB::KK].dropDownSymbol = CommandButton::SymbolArrowRight;
    state[TB::SMM].dropDownSeparator = true;
    state[TB::TT].caption = QStringLiteral("表");
    return state;
}

// A button a layout showed.
ToolbarButtonState Shown(int left, int width, const QString &caption, const QString &tag = {}) {
    // Whatever is not passed in keeps its default, so such a button has no drop-down arrow or
    // separator unless the default has one.
    ToolbarButtonState state;
    state.left = left;
    state.width = width;
    state.caption = caption;
    state.visible = true;
    state.tag = tag;
    return state;
}

// Every button hidden, as a side-bar click or a report opening leaves it.
ToolbarState Hidden(ToolbarState state) {
    // Only visibility changes. Widths, captions, tags and arrows survive, which is what lets one
    // screen's layout influence the next. The state is taken by value, so the caller's copy still
    // shows its buttons.
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i)
        state[static_cast<ToolbarButton>(i)].visible = false;
    return state;
}

// Left edge and width. With a gap of 60 behind it, the first free place is 60 + 3330 + 60 = 3450.
// Seven product buttons on a toolbar of 15000 get (15000 - 3450 - 7 × 60) / 7 = 1590 each and
// start exactly there.
constexpr SearchFrameBox ListBar{60, 3330};
// The wider bar used in scan mode. Document screens count from 60 + 3870 = 3930 without a further
// gap: seven stock-in buttons get (15000 - 3930 - 420) / 7 = 1521.4, rounded to 1521. They are
// placed from the right edge, so the first one lands on 3933.
constexpr SearchFrameBox ScanBar{60, 3870};
// The bar without the mode switch. Six stock-out buttons on 12525 get (12525 - 3480 - 360) / 6 =
// 1447.5, which becomes 1448; document widths are not brought to a multiple of 15. The first
// button then starts at 3477, three units left of 3480.
constexpr SearchFrameBox DocumentBar{60, 3420};

// Every subsystem's screens registered on a test window of this shop; the
// entry points the openers call are recorded.
class ScreenToolbars {
public:
    // The members below are complete by the time this body runs, so the screens register with
    // folder, recorder and host in place. The shop's id and name are set here because layouts
    // write them into the tag and caption of BD.
    ScreenToolbars() {
        RegisterMasterData();
        RegisterSettings();
        RegisterDocuments();
        RegisterSales();
        RegisterStaff();
        RegisterReports();
        recorder.standIn();
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopName = QStringLiteral("本店");
    }

    // The screen opened as the side bar or the report page opens it.
    Screen &open(const QString &title) {
        // The title must be one that ScreenIdOf knows, as its result is dereferenced at once.
        // Opening sets the screen's filter to its starting range, so changes a test makes to the
        // filter belong after this call.
        Screen *screen = host.screen(*ScreenIdOf(title));
        screen->open();
        return *screen;
    }

    // The inputs of a layout of the screen as it stands.
    ToolbarInputs inputs(Screen &screen, const QString &rights, int width = 15000, SearchFrameBox search = ListBar) {
        // The filter is copied, so a test that changes it, or calls relayout(), must do so before
        // asking for inputs. The plan is fetched ahead of the copy, so that a screen which resets
        // its range while planning hands over the new range. Screens without a filter leave that
        // part at its default.
        ToolbarInputs in;
        in.plan = screen.toolbarPlan();
        if (const ReportFilter *filter = screen.filter())
            in.filter = *filter;
        in.toolbarWidth = width;
        in.searchFrame = search;
        // An empty string gives an empty list, an operator without rights. Codes are compared
        // whole, so 14 would not stand in for 14A.
        const QStringList held = rights.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The list is captured by value because the inputs are used after this function has
        // returned.
        in.holds = [held](const QString &right) { return held.contains(right); };
        return in;
    }
    // Opens the screen afresh for a single layout. Tests that alter the filter or lay out the same
    // opening twice use open() and inputs() separately.
    ToolbarInputs opened(const QString &title, const QString &rights, int width = 15000,
                         SearchFrameBox search = ListBar) {
        return inputs(open(title), rights, width, search);
    }

    // The declaration order counts: members are destroyed in reverse, so the host goes first,
    // while the recorder and the program folder still exist.
    TestProgramFolder folder; // today is 2026-12-16
    EntryPointRecorder recorder;
    TestScreenHost host;
};

// One layout of a freshly opened screen: its visible buttons, left to
// right, as "name caption left width".
struct GeometryCase {
    // Becomes the last part of the test's name, for which GoogleTest accepts only letters, digits
    // and underscores.
    const char *name;
    const char16_t *screen;
    // Right codes separated by commas. A missing right usually takes its buttons out of the count,
    // which makes the remaining ones wider, up to the limit of 1800.
    const char *rights;
    // Total toolbar width in the same unit as the positions. Right-hand blocks end 60 before it:
    // on 15000 a last button of 1800 stands at 13140, and the one before it 1860 further left.
    int width;
    SearchFrameBox search;
    // One button per line. On the till's toolbar the full set of eight shares (15000 - 60 - 480) /
    // 8 = 1807.5, brought to 1815. Seven of them are placed from the right back to 1875, and ADD
    // gets the 1755 left between 60 and the gap.
    const char16_t *expected;
    // Switches the report printer on. It matters only together with the print right: cases that
    // leave it off show no PRT button even when 502 is held.
    bool printer = false;
};

// GoogleTest finds this function by its name and prints the case as its short name instead of
// dumping the struct's bytes.
void PrintTo(const GeometryCase &c, std::ostream *out) { *out << c.name; }

class ToolbarGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// Each case starts from a new host and from FirstBuild(), so cases don't influence one another.
// The text compared holds the visible buttons only, which means that an unexpected extra button
// fails a case just as a missing one does.
TEST_P(ToolbarGeometryTest, PlacesTheButtonsTheOperatorMayUse) {
    const GeometryCase &c = GetParam();
    ScreenToolbars screens;
    ToolbarInputs in = screens.opened(QString::fromUtf16(c.screen), QString::fromLatin1(c.rights), c.width, c.search);
    // With the printer, 采购历史 shares the room from 9210 among four buttons: (15000 - 9210 - 240) /
    // 4 = 1387.5, brought to 1395. Without it PRT is not counted, and (15000 - 9210 - 180) / 3 =
    // 1870 is cut to 1800.
    in.useReportPrinter = c.printer;
    const ToolbarLayout layout = LayOutToolbar(in, FirstBuild());
    EXPECT_EQ(layout.buttons.describeVisible(), QString::fromUtf16(c.expected));
}

// On these screens a shared width becomes a multiple of 15. Two customer buttons on 6465 get (6465
// - 3450 - 120) / 2 = 1447.5, which becomes 1455. Placed from the right, they stand at 4950 and
// 3435, so the first reaches 15 units into the gap behind the search bar. Three buttons on 15000
// would get 3790 each and are cut to 1800, which leaves the free room on their left.
INSTANTIATE_TEST_SUITE_P(
    DataScreens, ToolbarGeometryTest,
    ::testing::Values(
        GeometryCase{"ProductsAllRightsShareTheRoom", u"商品资料", "141,142,143,147", 15000, ListBar,
                     u"PX3 款号 3450 1590\nPX2 款名 5100 1590\nPX1 吊牌价 6750 1590\nADD 新增 8400 1590\n"
                     u"UPD 修改 10050 1590\nDEL 删除 11700 1590\nXLS 导出 13350 1590"},
        GeometryCase{"CustomersWithoutRightsRoundToMultipleOf15", u"客户资料", "", 6465, ListBar,
                     u"PX2 积分 3435 1455\nPX1 存款 4950 1455"},
        GeometryCase{"CustomersWideToolbarCutTo1800", u"客户资料", "151", 15000, ListBar,
                     u"PX2 积分 9420 1800\nPX1 存款 11280 1800\nADD 新增 13140 1800"},
        GeometryCase{"StockAlwaysFiveButtons", u"商品库存", "", 15000, ListBar,
                     u"B1 全部商品 5700 1800\nB2 缺货商品 7560 1800\nB3 无货商品 9420 1800\n"
                     u"PX1 数量 11280 1800\nPX2 吊牌价 13140 1800"},
        GeometryCase{"EmployeesAddAndModify", u"员工资料", "131,132", 15000, ListBar,
                     u"ADD 新增 11280 1800\nUPD 修改 13140 1800"},
        GeometryCase{"SuppliersAllRights", u"供货资料", "161,162,163,167", 15000, ListBar,
                     u"ADD 新增 7560 1800\nUPD 修改 9420 1800\nDEL 删除 11280 1800\nXLS 导出 13140 1800"},
        GeometryCase{"SpecialPricesSaveOnly", u"商品特价", "189", 15000, ScanBar,
                     u"PX3 款号 7560 1800\nPX2 款名 9420 1800\nPX1 吊牌价 11280 1800\nOK 保存 13140 1800"},
        GeometryCase{"ScheduleDatesQueryAndRecordCommands", u"员工排班", "177,179", 15000, ListBar,
                     u"M1 2026-12-01 60 1800\nM2 2026-12-16 1920 1800\nKK 查询 3780 1800\n"
                     u"XLS 导出 11280 1800\nOK 保存 13140 1800"},
        GeometryCase{"ShopsAddAndModifyUnder110", u"店铺资料", "110", 15000, ListBar,
                     u"ADD 新增 11280 1800\nUPD 修改 13140 1800"},
        GeometryCase{"ShopsEmptyWithout110", u"店铺资料", "111,121", 15000, ListBar, u""},
        GeometryCase{"SettingsLaysOutNothing", u"系统设置", "101,102", 15000, ListBar, u""},
        GeometryCase{"ReceivablesSettleAndSundryReceipt", u"应收应付", "25D,25A", 15000, ListBar,
                     u"ADD 杂费收款 11280 1800\nJS 结算 13140 1800"}),
    [](const ::testing::TestParamInfo<GeometryCase> &info) { return std::string(info.param.name); });

// Document screens and the till: groups under one right each, sharing the
// room right of the search bar (the till: the whole toolbar).
INSTANTIATE_TEST_SUITE_P(
    DocumentScreens, ToolbarGeometryTest,
    ::testing::Values(
        GeometryCase{"StockInBothRightsNoMultipleOf15", u"商品入库", "219,21A", 15000, ScanBar,
                     u"ADD 新增 3933 1521\nUPD 修改 5514 1521\nDEL 删除 7095 1521\nA1 加一 8676 1521\n"
                     u"S1 减一 10257 1521\nSL 数量 11838 1521\nOK 保存 13419 1521"},
        GeometryCase{"StockOutLineRightOnlyHalfToEven", u"商品出库", "22A", 12525, DocumentBar,
                     u"ADD 新增 3477 1448\nUPD 修改 4985 1448\nDEL 删除 6493 1448\nA1 加一 8001 1448\n"
                     u"S1 减一 9509 1448\nSL 数量 11017 1448"},
        GeometryCase{"WholesaleBothRightsWideToolbar", u"商品批发", "239,23A", 20000, ScanBar,
                     u"ADD 新增 5120 1800\nUPD 修改 6980 1800\nDEL 删除 8840 1800\nSL 数量 10700 1800\n"
                     u"ZK 折扣 12560 1800\nZJ 价格 14420 1800\nSS 实收 16280 1800\nOK 保存 18140 1800"},
        GeometryCase{"WholesaleLineRightOnly", u"商品批发", "23A", 15000, ScanBar,
                     u"ADD 新增 3933 1521\nUPD 修改 5514 1521\nDEL 删除 7095 1521\nSL 数量 8676 1521\n"
                     u"ZK 折扣 10257 1521\nZJ 价格 11838 1521\nSS 实收 13419 1521"},
        GeometryCase{"PurchasePaysInsteadOfReceives", u"商品采购", "249", 15000, ScanBar,
                     u"OK 保存 13140 1800"},
        GeometryCase{"StockTakeAllRights", u"商品盘点", "209,20A", 15000, ScanBar,
                     u"JG 盈亏 3930 1170\nADD 新增 5160 1170\nUPD 修改 6390 1170\nDEL 删除 7620 1170\n"
                     u"A1 加一 8850 1170\nS1 减一 10080 1170\nSL 数量 11310 1170\nA2 插入 12540 1170\n"
                     u"OK 保存 13770 1170"},
        GeometryCase{"StockTakeWithoutRightsShowsItsDifferenceButton", u"商品盘点", "", 15000, ScanBar,
                     u"JG 盈亏 13140 1800"},
        GeometryCase{"StockTakeNarrowToolbar", u"商品盘点", "", 5000, DocumentBar, u"JG 盈亏 3480 1460"},
        GeometryCase{"TillLineRightOnlyAddFillsTheRest", u"商品销售", "30A", 15000, ScanBar,
                     u"ADD 新增 60 3675\nUPD 修改 3795 3675\nDEL 删除 7530 3675\nSL 数量 11265 3675"},
        GeometryCase{"TillAllRights", u"商品销售", "30A,305,30C", 15000, ScanBar,
                     u"ADD 新增 60 1755\nUPD 修改 1875 1815\nDEL 删除 3750 1815\nSL 数量 5625 1815\n"
                     u"ZK 折扣 7500 1815\nZJ 折扣价 9375 1815\nSS 实收 11250 1815\nJS 结算 13125 1815"},
        GeometryCase{"TillWithoutRightsStaysEmpty", u"商品销售", "300", 15000, ScanBar, u""}),
    [](const ::testing::TestParamInfo<GeometryCase> &info) { return std::string(info.param.name); });

// Reports as their opener lays them out: the left block from 60 or behind
// the search bar, the right block from the right edge, fixed or shared.
INSTANTIATE_TEST_SUITE_P(
    Reports, ToolbarGeometryTest,
    ::testing::Values(
        GeometryCase{"MemberRankingLastButtonTakesTheRoundingRest", u"会员消费排行", "", 15100, ListBar,
                     u"M1 2010-01-01 3450 1800\nM2 2026-12-16 5310 1800\nKK 查询 7170 1260\nPX1 按数量 8490 1270\n"
                     u"PX2 按金额 9820 1260\nPX4 按次数 11140 1260\nPX3 按均额 12460 1260\nXLS 导出 13780 1260"},
        GeometryCase{"MemberRankingExactShare", u"会员消费排行", "", 15000, ListBar,
                     u"M1 2010-01-01 3450 1800\nM2 2026-12-16 5310 1800\nKK 查询 7170 1245\nPX1 按数量 8475 1245\n"
                     u"PX2 按金额 9780 1245\nPX4 按次数 11085 1245\nPX3 按均额 12390 1245\nXLS 导出 13695 1245"},
        GeometryCase{"MemberRankingCutTo1800", u"会员消费排行", "", 30000, ListBar,
                     u"M1 2010-01-01 3450 1800\nM2 2026-12-16 5310 1800\nKK 查询 7170 1800\n"
                     u"PX1 按数量 20700 1800\nPX2 按金额 22560 1800\nPX4 按次数 24420 1800\n"
                     u"PX3 按均额 26280 1800\nXLS 导出 28140 1800"},
        GeometryCase{"PurchaseHistoryViewRightOnly", u"采购历史", "500", 15000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nGH 选供货商 7350 1800\n"
                     u"KK 查询 9210 1800"},
        GeometryCase{"PurchaseHistoryEveryRightAndPrinter", u"采购历史", "500,501,502,503,504", 15000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nGH 选供货商 7350 1800\n"
                     u"KK 查询 9210 1395\nXLS 导出 10635 1395\nPRT 打印 12090 1395\nGM 管理 13545 1395",
                     true},
        GeometryCase{"PrintRightWithoutThePrinterIsNotCounted", u"采购历史", "500,501,502,504", 15000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nGH 选供货商 7350 1800\n"
                     u"KK 查询 9210 1800\nXLS 导出 11280 1800\nGM 还原 13140 1800"},
        GeometryCase{"WholesaleHistoryPickerShares", u"批发历史", "510,511,513", 14000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nHY 选会员 7350 1605\n"
                     u"KK 查询 9015 1605\nXLS 导出 10670 1605\nGM 删除 12335 1605"},
        GeometryCase{"SalesHistorySummaryLeftOfLines", u"销售历史", "550,551,553", 13000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nKK 查询 7350 1350\n"
                     u"OFC 导汇总 8770 1350\nXLS 导明细 10180 1350\nDEL 删除 11590 1350"},
        GeometryCase{"StockInTwoExports", u"入库历史", "530,531,533", 15000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nKK 查询 7350 1800\n"
                     u"XLS 导出 11280 1800\nSMM 导出 13140 1800"},
        GeometryCase{"StockOutStaysFixedOnAWideToolbar", u"出库历史", "540,541,542", 30000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nKK 查询 7350 1800\n"
                     u"XLS 导出 26280 1800\nPRT 打印 28140 1800",
                     true},
        GeometryCase{"StockTakeHistoryQueryAlone", u"盘点历史", "520", 9000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nKK 查询 7350 1590"},
        GeometryCase{"SettlementHistoryAnyOfThree", u"结算历史", "561", 15000, ListBar,
                     u"M1 2026-12-16 60 1890\nM2 2026-12-16 2010 1890\nKK 查询 3960 1800"},
        GeometryCase{"UnsettledWithASettlingRight", u"未结算统计", "25D", 15000, ListBar,
                     u"M1 2026-12-16 60 1890\nM2 2026-12-16 2010 1890\nKK 查询 3960 1800\n"
                     u"PX1 应收 9420 1800\nPX2 应付 11280 1800\nPX3 合计 13140 1800"},
        GeometryCase{"AttendanceHistoryPickerAndManager", u"考勤历史", "570,571", 15000, ListBar,
                     u"M1 2026-12-16 60 1890\nM2 2026-12-16 2010 1890\nYG 选员工 3960 1800\n"
                     u"KK 查询 5820 1800\nXLS 导出 11280 1800\nGM 管理 13140 1800"},
        GeometryCase{"StockValueStructureWithoutCost", u"商品库存金额结构", "", 15000, ListBar,
                     u"PX3 数量 7560 1800\nPX5 吊牌金额 9420 1800\nPX4 百分比 11280 1800\nXLS 导出 13140 1800"},
        GeometryCase{"StockValueStructureWithCost", u"商品库存金额结构", "14A", 15000, ListBar,
                     u"PX3 数量 3840 1800\nPX2 进货金额 5700 1800\nPX1 百分比 7560 1800\n"
                     u"PX5 吊牌金额 9420 1800\nPX4 百分比 11280 1800\nXLS 导出 13140 1800"},
        GeometryCase{"RankingWithoutCostFourShare", u"零售排行", "", 12000, ListBar,
                     u"M1 2026-12-01 3450 1890\nM2 2026-12-16 5400 1890\nKK 查询 7350 1095\n"
                     u"PX1 数量 8535 1095\nPX2 金额 9690 1095\nXLS 导出 10845 1095"},
        GeometryCase{"RankingWithCostFiveShare", u"销售排行", "14A", 12000, ListBar,
                     u"M1 2026-12-01 3450 1890\nM2 2026-12-16 5400 1890\nKK 查询 7350 870\n"
                     u"PX1 数量 8280 870\nPX2 金额 9210 870\nPX3 毛利 10140 870\nXLS 导出 11070 870"},
        GeometryCase{"MemberProductStatsFixed", u"会员消费商品统计", "", 15000, ListBar,
                     u"M1 2010-01-01 3450 1890\nM2 2026-12-16 5400 1890\nKK 查询 7350 1800\n"
                     u"PX1 按单数 9420 1800\nPX2 按数量 11280 1800\nPX3 按金额 13140 1800"},
        GeometryCase{"MemberAbsenceNoDates", u"会员没来消费天数", "", 15000, ListBar,
                     u"XLS 导出 11280 1800\nPhone 电话回访 13140 1800"},
        GeometryCase{"ProductTrackPickerFirst", u"商品跟踪表", "", 15000, ListBar,
                     u"SP 选商品 60 3600\nM1 2026-12-16 3720 1890\nM2 2026-12-16 5670 1890\n"
                     u"KK 查询 7620 1800\nXLS 导出 13140 1800"},
        GeometryCase{"TurnoverMonthly", u"月营业额统计", "", 15000, ListBar,
                     u"M1 2026-01-01 60 1890\nM2 2026-12-16 2010 1890\nKK 查询 3960 1800\nXLS 导出 13140 1800"},
        GeometryCase{"CashierHistoryViewOnly", u"员工收银历史", "580", 15000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nYG 选员工 7350 1800\n"
                     u"KK 查询 9210 1800"},
        GeometryCase{"CashierHistoryWithExports", u"员工收银历史", "580,581", 15000, ListBar,
                     u"M1 2026-12-16 3450 1890\nM2 2026-12-16 5400 1890\nYG 选员工 7350 1800\n"
                     u"KK 查询 9210 1800\nOFC 导汇总 11280 1800\nXLS 导明细 13140 1800"},
        GeometryCase{"MemberHistoryWithoutViewRightKeepsItsExports", u"会员消费历史", "591", 15000, ListBar, u"OFC 导汇总 11280 1800\nXLS 导明细 13140 1800"},
        GeometryCase{"SundryStatsHasNoToolbar", u"日常费用收付统计", "609", 15000, ListBar, u""}),
    [](const ::testing::TestParamInfo<GeometryCase> &info) { return std::string(info.param.name); });

// ---- rules of single screens ----

TEST(ProductsToolbarTest, TheMissingDataButtonCarriesTheTagAndCounts) {
    ScreenToolbars screens;
    // Three products without a major class: D3.
    for (int i = 1; i <= 3; ++i)
        ExecuteSQL(QStringLiteral("INSERT INTO ZLCP (K1,BAHA,MICE,KCXX,KCSS,TJSS) VALUES (?,?,'衬衫','','','')"), true,
                   {SqlValue(static_cast<long long>(11000000 + i)), QStringLiteral("K%1").arg(i)});
    // The cache is loaded after the inserts and before the screen opens, since the missing-data
    // tag is built from cached products.
    Products().load();
    const ToolbarLayout layout = LayOutToolbar(screens.opened(ScreenTitle::ProductsScreen, QString()), FirstBuild());
    // n = 3 + 1: (15000 - 3450 - 240) / 4 is cut to 1800.
    EXPECT_EQ(layout.buttons.describeVisible(),
              QStringLiteral("JG 资料 7560 1800\nPX3 款号 9420 1800\nPX2 款名 11280 1800\nPX1 吊牌价 13140 1800"));
    EXPECT_EQ(layout.buttons[TB::JG].tag, QStringLiteral("D3"));
}

// With an empty tag the layout doesn't touch JG at all: position, caption, visibility and even the
// old tag X2 stay. The comparison covers the whole button state, not just the tag.
TEST(ProductsToolbarTest, AnEmptyTagLeavesTheMissingDataButtonAsItStood) {
    ScreenToolbars screens;
    ToolbarState before = FirstBuild();
    before[TB::JG] = Shown(7560, 1800, QStringLiteral("资料"), QStringLiteral("X2"));
    const ToolbarLayout layout =
        LayOutToolbar(screens.opened(ScreenTitle::ProductsScreen, QStringLiteral("141"), 20000), before);
    EXPECT_EQ(layout.buttons[TB::JG], before[TB::JG]);
    EXPECT_EQ(layout.buttons[TB::PX3].width, 1800);
}

TEST(ProductsToolbarTest, ShowsTheShopFilterAndKeepsItsButtonHidden) {
    ScreenToolbars screens;
    ToolbarState before = FirstBuild();
    // BD starts visible here to prove that the layout hides it. The button only carries the shop
    // filter, the key in its tag and the name in its caption.
    before[TB::BD].visible = true;
    const ToolbarLayout layout = LayOutToolbar(screens.opened(ScreenTitle::ProductsScreen, QString()), before);
    EXPECT_EQ(layout.buttons[TB::BD].tag, QStringLiteral("11000000"));
    EXPECT_EQ(layout.buttons[TB::BD].caption, QStringLiteral("本店"));
    EXPECT_FALSE(layout.buttons[TB::BD].visible);
}

// The lacks are looked at in a fixed order: major class (D), minor class (X), purchase price (J),
// sale price (S). A product counts under the first that applies, so the letters add up to the
// number of incomplete products.
TEST(MissingDataTest, EachProductCountsUnderItsFirstLackOnly) {
    const auto product = [](std::int64_t major, std::int64_t minor, float cost, float price) {
        ProductCacheEntry e;
        // Key and shop key are both set, because an entry with either of them at 0 is passed over.
        // The two cases further down clear one each.
        e.K1 = 10000001;
        e.ShopKey = 11000000;
        e.DLFL = major;
        e.XLFL = minor;
        e.ShopPurchasePrice = cost;
        e.ShopSalePrice = price;
        return e;
    };
    MissingDataCounts counts;
    // These two have a minor class but no major one and count in D. The product without any class
    // then makes D3, and the twelve with a cost of 0 make J12.
    for (int i = 0; i < 2; ++i)
        CountMissingData(counts, product(0, 20000001, 10, 20));
    CountMissingData(counts, product(0, 0, 0, 0)); // no class at all: counted in D only
    for (int i = 0; i < 12; ++i)
        CountMissingData(counts, product(20000001, 20000002, 0, 20));
    CountMissingData(counts, product(20000001, 20000002, 10, 20)); // complete
    ProductCacheEntry removed = product(0, 0, 0, 0);
    removed.K1 = 0;
    CountMissingData(counts, removed);
    ProductCacheEntry noShopEntry = product(0, 0, 0, 0);
    noShopEntry.ShopKey = 0;
    CountMissingData(counts, noShopEntry);
    // Letters whose count is 0 are left out of the tag, so X and S do not appear yet.
    EXPECT_EQ(MissingDataTag(counts), QStringLiteral("D3J12"));

    CountMissingData(counts, product(20000001, 0, 10, 20));
    // A sale price below zero counts as missing just like 0, which gives S1.
    CountMissingData(counts, product(20000001, 20000002, 10, -1));
    EXPECT_EQ(MissingDataTag(counts), QStringLiteral("D3X1J12S1"));
    EXPECT_EQ(MissingDataTag({}), QString());
}

TEST(SuppliersToolbarTest, PlacesTheSearchBarItselfAndNoShopFilter) {
    ScreenToolbars screens;
    const ToolbarLayout suppliers =
        LayOutToolbar(screens.opened(ScreenTitle::SuppliersScreen, QString()), FirstBuild());
    // The supplier layout asks for the search bar to be placed, while the customer layout, checked
    // last, does not. BD has no tag in FirstBuild(), so an empty one shows that no shop filter was
    // written.
    EXPECT_TRUE(suppliers.placeSearchFrame);
    EXPECT_TRUE(suppliers.buttons[TB::BD].tag.isEmpty());
    EXPECT_FALSE(LayOutToolbar(screens.opened(ScreenTitle::CustomersScreen, QString()), FirstBuild()).placeSearchFrame);
}

// Unlike the history reports, the schedule does not keep a chosen range: January to February goes
// in, and the first of this month up to today comes out, in the captions and in the screen's own
// filter. No relayout() is needed for that.
TEST(ScheduleToolbarTest, EveryLayoutPutsTheRangeBackOnThisMonthWithoutDatePresets) {
    ScreenToolbars screens;
    Screen &schedule = screens.open(ScreenTitle::ShiftScheduleScreen);
    schedule.filter()->from = QDate(2026, 1, 5);
    schedule.filter()->to = QDate(2026, 2, 5);
    const ToolbarLayout layout = LayOutToolbar(screens.inputs(schedule, QString(), 20000), FirstBuild());
    EXPECT_EQ(layout.buttons[TB::M1].caption, QStringLiteral("2026-12-01"));
    EXPECT_EQ(layout.buttons[TB::M2].caption, QStringLiteral("2026-12-16"));
    EXPECT_EQ(schedule.filter()->from, QDate(2026, 12, 1));
    EXPECT_EQ(layout.buttons[TB::BD].tag, QStringLiteral("11000000"));
    // FirstBuild() gives KK a separator, and this layout takes it away because there are no date
    // presets to drop down. The arrow symbol itself is not reset.
    EXPECT_FALSE(layout.buttons[TB::KK].dropDownSeparator);
    EXPECT_EQ(layout.buttons[TB::KK].dropDownSymbol, CommandButton::SymbolArrowRight);
}

// ---- reports: dates, filters, pickers and buttons that outlive them ----

struct OpeningDatesCase {
    const char *name;
    const char16_t *screen;
    // The day the fixed clock is set to; the expected range is derived from it.
    QDate today;
    // Both ends of the range are compared as the captions of M1 and M2, in the form 2024-05-01.
    const char *from;
    const char *to;
};

void PrintTo(const OpeningDatesCase &c, std::ostream *out) { *out << c.name; }

class OpeningDatesTest : public ::testing::TestWithParam<OpeningDatesCase> {};

TEST_P(OpeningDatesTest, OpensWithTheReportsRange) {
    const OpeningDatesCase &c = GetParam();
    ScreenToolbars screens;
    // The program folder has already fixed today as 2026-12-16, so the clock is moved after it is
    // built and before the screen opens and works out its range.
    SetFixedClock(QDateTime(c.today, QTime(9, 0)));
    // The rights cover the cases that need one before their dates are placed. FirstBuild() carries
    // a day of 2026 in both buttons, so a layout that wrote nothing could not pass.
    const ToolbarLayout layout =
        LayOutToolbar(screens.opened(QString::fromUtf16(c.screen), QStringLiteral("580,590,604")), FirstBuild());
    EXPECT_EQ(layout.buttons[TB::M1].caption, QString::fromLatin1(c.from));
    EXPECT_EQ(layout.buttons[TB::M2].caption, QString::fromLatin1(c.to));
}

// Monthly reports start on 1 January and daily ones on the first of the month. 员工零售统计 goes back
// five months and has to cross the year: from May 2024 to December 2023, from January 2024 to
// August 2023.
INSTANTIATE_TEST_SUITE_P(
    Reports, OpeningDatesTest,
    ::testing::Values(OpeningDatesCase{"RetailMonthly", u"零售统计月", QDate(2024, 5, 20), "2024-01-01", "2024-05-20"},
                      OpeningDatesCase{"RetailDaily", u"零售统计日", QDate(2024, 5, 20), "2024-05-01", "2024-05-20"},
                      OpeningDatesCase{"SalesMonthly", u"销售统计月", QDate(2024, 5, 20), "2024-01-01", "2024-05-20"},
                      OpeningDatesCase{"EmployeeRetailMay", u"员工零售统计", QDate(2024, 5, 20), "2023-12-01",
                                       "2024-05-20"},
                      OpeningDatesCase{"EmployeeRetailFebruary", u"员工零售统计", QDate(2024, 2, 10), "2023-09-01",
                                       "2024-02-10"},
                      OpeningDatesCase{"EmployeeRetailJanuary", u"员工零售统计", QDate(2024, 1, 5), "2023-08-01",
                                       "2024-01-05"},
                      OpeningDatesCase{"DailyTurnover", u"日营业额统计", QDate(2024, 5, 20), "2024-05-01",
                                       "2024-05-20"},
                      OpeningDatesCase{"MemberProducts", u"会员消费商品统计", QDate(2024, 5, 20), "2010-01-01",
                                       "2024-05-20"},
                      OpeningDatesCase{"CashierHistory", u"员工收银历史", QDate(2024, 5, 20), "2024-05-20",
                                       "2024-05-20"}),
    [](const ::testing::TestParamInfo<OpeningDatesCase> &info) { return std::string(info.param.name); });

// Dates and shop belong to the operator's query and survive a relayout, while the picked member is
// dropped: HY returns to its prompt, and its tag to 0, which stands for no choice.
TEST(ReportToolbarTest, ARelayoutKeepsDatesAndShopButStartsThePickerOver) {
    ScreenToolbars screens;
    Screen &history = screens.open(ScreenTitle::WholesaleHistoryScreen);
    // The operator picks dates and a member, then maximises the window.
    history.filter()->from = QDate(2026, 11, 1);
    history.filter()->pick = {30000012, QStringLiteral("王芳")};
    const ToolbarState picked =
        LayOutToolbar(screens.inputs(history, QStringLiteral("510")), FirstBuild()).buttons;
    EXPECT_EQ(picked[TB::HY].caption, QStringLiteral("王芳"));
    EXPECT_EQ(picked[TB::HY].tag, QStringLiteral("30000012"));
    // The picker is cleared here, in the screen's own filter. The inputs are taken afterwards
    // because they hold a copy.
    history.relayout();
    const ToolbarInputs wider = screens.inputs(history, QStringLiteral("510"), 20000);
    // Starts from the state that still shows 王芳, so the old caption would stay visible if the
    // layout failed to write the button.
    const ToolbarState relaid = LayOutToolbar(wider, picked).buttons;
    EXPECT_EQ(relaid[TB::M1].caption, QStringLiteral("2026-11-01"));
    EXPECT_EQ(relaid[TB::BD].tag, QStringLiteral("11000000"));
    EXPECT_EQ(relaid[TB::HY].caption, QStringLiteral("选会员"));
    EXPECT_EQ(relaid[TB::HY].tag, QStringLiteral("0"));
    // And laid out twice in a row, it reads the same.
    EXPECT_EQ(LayOutToolbar(wider, relaid).buttons, relaid);
}

// Statistics differ from the histories: a relayout throws the chosen start date away and goes back
// to the opening range, here the first of December.
TEST(ReportToolbarTest, StatisticsOpenAgainAtEveryLayout) {
    ScreenToolbars screens;
    Screen &daily = screens.open(ScreenTitle::RetailDailyStatsScreen);
    daily.filter()->from = QDate(2026, 10, 10);
    daily.relayout();
    EXPECT_EQ(daily.filter()->from, QDate(2026, 12, 1));
    // 员工收银统计 charts this month and the five before it.
    Screen &employees = screens.open(ScreenTitle::EmployeeRetailStatsScreen);
    // Five months before December 2026 is July, so six months are covered with the current one.
    EXPECT_EQ(employees.filter()->from, QDate(2026, 7, 1));
}

TEST(ReportToolbarTest, OpeningFiltersThisShopExceptOnPurchaseAndMemberReports) {
    ScreenToolbars screens;
    ToolbarState before = FirstBuild();
    // A foreign shop key is put in beforehand. Reports without a shop filter must leave it as it
    // is, while 销售历史 must replace it with this shop's own key.
    before[TB::BD].tag = QStringLiteral("12000000");
    for (const QString &screen : {ScreenTitle::PurchaseHistoryScreen, ScreenTitle::MemberRankingScreen,
                                  ScreenTitle::MemberAbsenceScreen}) {
        const ToolbarState after = LayOutToolbar(screens.opened(screen, QStringLiteral("500")), before).buttons;
        EXPECT_EQ(after[TB::BD].tag, QStringLiteral("12000000")) << screen.toStdString();
        EXPECT_FALSE(after[TB::BD].visible);
    }
    const ToolbarState sales =
        LayOutToolbar(screens.opened(ScreenTitle::SalesHistoryScreen, QStringLiteral("550")), before).buttons;
    EXPECT_EQ(sales[TB::BD].tag, QStringLiteral("11000000"));
    EXPECT_EQ(sales[TB::BD].caption, QStringLiteral("本店"));
}

// One right makes GM a plain button: 503 deletes, 504 restores. Both together turn it into 管理 with
// a menu, shown by the upward arrow and the separator.
TEST(ReportToolbarTest, TheManagerCaptionAndArrowFollowTheRights) {
    struct Case {
        const char *rights;
        const char16_t *caption;
        bool arrow;
    };
    ScreenToolbars screens;
    for (const Case &c : {Case{"503,504", u"管理", true}, Case{"503", u"删除", false}, Case{"504", u"还原", false}}) {
        // Each round starts from FirstBuild(), so the arrow of the first case cannot carry over
        // into the two cases without a menu.
        const ToolbarState after =
            LayOutToolbar(screens.opened(ScreenTitle::PurchaseHistoryScreen, QString::fromLatin1(c.rights)),
                          FirstBuild())
                .buttons;
        EXPECT_EQ(after[TB::GM].caption, QString::fromUtf16(c.caption)) << c.rights;
        EXPECT_EQ(after[TB::GM].dropDownSymbol, c.arrow ? CommandButton::SymbolArrowUp : CommandButton::SymbolNone)
            << c.rights;
        EXPECT_EQ(after[TB::GM].dropDownSeparator, c.arrow) << c.rights;
    }
}

// Both screens caption GM as 管理, but on attendance it has no menu. Hiding the buttons keeps their
// arrows, so the attendance layout itself has to clear the symbol and separator left by the
// purchase report.
TEST(ReportToolbarTest, AttendanceManagerActsAtOnceEvenAfterThePurchaseMenu) {
    ScreenToolbars screens;
    const QString rights = QStringLiteral("500,503,504,570,571");
    const ToolbarState purchase =
        LayOutToolbar(screens.opened(ScreenTitle::PurchaseHistoryScreen, rights), FirstBuild()).buttons;
    // Without the arrow in place first, the checks at the end would prove nothing.
    ASSERT_EQ(purchase[TB::GM].dropDownSymbol, CommandButton::SymbolArrowUp);
    const ToolbarState attendance =
        LayOutToolbar(screens.opened(ScreenTitle::AttendanceHistoryScreen, rights), Hidden(purchase)).buttons;
    EXPECT_EQ(attendance[TB::GM].caption, QStringLiteral("管理"));
    EXPECT_EQ(attendance[TB::GM].dropDownSymbol, CommandButton::SymbolNone);
    EXPECT_FALSE(attendance[TB::GM].dropDownSeparator);
}

// Ranking reports leave the symbol of KK alone, and employee statistics set it to point up. As
// nothing turns it back, the ranking opened afterwards shows the upward arrow too, unlike the
// first time.
TEST(ReportToolbarTest, QuerySplitButtonKeepsItsArrowAndEmployeeStatsTurnsItUpForGood) {
    ScreenToolbars screens;
    const ToolbarState ranking =
        LayOutToolbar(screens.opened(ScreenTitle::RetailRankingScreen, QString()), FirstBuild()).buttons;
    EXPECT_TRUE(ranking[TB::KK].dropDownSeparator);
    EXPECT_EQ(ranking[TB::KK].dropDownSymbol, CommandButton::SymbolArrowRight);
    const ToolbarState employees =
        LayOutToolbar(screens.opened(ScreenTitle::EmployeeRetailStatsScreen, QString()), Hidden(ranking)).buttons;
    // It opens on this month and the five before it, the months it charts.
    EXPECT_EQ(employees.describeVisible(),
              QStringLiteral("M1 2026-07-01 60 1890\nM2 2026-12-16 2010 1890\nKK 查询 3960 1890"));
    EXPECT_EQ(employees[TB::KK].dropDownSymbol, CommandButton::SymbolArrowUp);
    const ToolbarState again =
        LayOutToolbar(screens.opened(ScreenTitle::RetailRankingScreen, QString()), Hidden(employees)).buttons;
    EXPECT_EQ(again[TB::KK].dropDownSymbol, CommandButton::SymbolArrowUp);
}

// The picked product is dropped by the relayout, as the member is in the histories. SP then shows
// its prompt again with the tag 0.
TEST(ReportToolbarTest, ProductTrackStartsWithoutAProductAtEveryLayout) {
    ScreenToolbars screens;
    Screen &track = screens.open(ScreenTitle::ProductTrackScreen);
    track.filter()->pick = {10000001, QStringLiteral("长袖衬衫")};
    track.relayout();
    const ToolbarState after = LayOutToolbar(screens.inputs(track, QString()), FirstBuild()).buttons;
    EXPECT_EQ(after[TB::SP].tag, QStringLiteral("0"));
    EXPECT_EQ(after[TB::SP].caption, QStringLiteral("选商品"));
}

// ---- sequences: what one layout leaves, the next one finds ----

TEST(ToolbarSequenceTest, ARelayoutHidesNothingAndShowsNothingNew) {
    ScreenToolbars screens;
    ToolbarState before = FirstBuild();
    before[TB::PX1].caption = QStringLiteral("吊牌价"); // left from an earlier screen, hidden
    const ToolbarState open =
        LayOutToolbar(screens.opened(ScreenTitle::PurchaseScreen, QStringLiteral("249,24A"), 15000, ScanBar), before)
            .buttons;
    ToolbarState shownBefore = open;
    // XLS is not part of the purchase screen's plan, so it must come through at 500 and head the
    // list, which runs from left to right.
    shownBefore[TB::XLS] = Shown(500, 1800, QStringLiteral("导出")); // shown by a layout before the rebuild
    const ToolbarState maximised =
        LayOutToolbar(screens.opened(ScreenTitle::PurchaseScreen, QStringLiteral("249,24A"), 20000, ScanBar),
                      shownBefore)
            .buttons;
    // Eight buttons on 20000 would get (20000 - 3930 - 480) / 8 = 1948.75 and are cut to 1800, so
    // the first stands at 20000 - 8 × 1860 = 5120.
    EXPECT_EQ(maximised.describeVisible(),
              QStringLiteral("XLS 导出 500 1800\nADD 新增 5120 1800\nUPD 修改 6980 1800\nDEL 删除 8840 1800\n"
                             "SL 数量 10700 1800\nZK 折扣 12560 1800\nZJ 价格 14420 1800\nSS 实付 16280 1800\n"
                             "OK 保存 18140 1800"));
    EXPECT_FALSE(maximised[TB::PX1].visible);
}

// The member ranking sets the date buttons to 1800, while 销售历史 takes their width as it finds it.
// M2 therefore stands at 3450 + 1860 = 5310 and KK at 7170, where a start from FirstBuild() with
// 1890 would give 5400 and 7350. The export and delete buttons are placed from the right edge and
// do not move.
TEST(ToolbarSequenceTest, MemberRankingThenSalesHistoryFollowsTheNarrowedDateButtons) {
    ScreenToolbars screens;
    const ToolbarState ranking =
        LayOutToolbar(screens.opened(ScreenTitle::MemberRankingScreen, QString()), FirstBuild()).buttons;
    const ToolbarState sales =
        LayOutToolbar(screens.opened(ScreenTitle::SalesHistoryScreen, QStringLiteral("550,551,553")), Hidden(ranking))
            .buttons;
    EXPECT_EQ(sales.describeVisible(),
              QStringLiteral("M1 2026-12-16 3450 1800\nM2 2026-12-16 5310 1800\nKK 查询 7170 1800\n"
                             "OFC 导汇总 9420 1800\nXLS 导明细 11280 1800\nDEL 删除 13140 1800"));
}

TEST(ToolbarSequenceTest, AReloginThenAMaximiseOnAReportTheNewOperatorMayNotSee) {
    ScreenToolbars screens;
    Screen &history = screens.open(ScreenTitle::PurchaseHistoryScreen);
    ToolbarInputs first = screens.inputs(history, QStringLiteral("500,501,502,503,504"));
    // With the printer on and all five rights held, the first layout shows the report's full set
    // of buttons, so there is something that could wrongly move or vanish.
    first.useReportPrinter = true;
    const ToolbarState open = LayOutToolbar(first, FirstBuild()).buttons;
    // Another operator logs in without any purchase right; the window is
    // maximised and the report laid out again: n is 0, nothing is placed.
    history.relayout();
    const ToolbarState relaid =
        LayOutToolbar(screens.inputs(history, QStringLiteral("100"), 20000), open).buttons;
    // Comparing the whole description proves that positions and widths stay too, although the
    // toolbar has grown from 15000 to 20000.
    EXPECT_EQ(relaid.describeVisible(), open.describeVisible());
}

} // namespace
