#include "shell/sidebar.h"

#include "core/settingsfile.h"
#include "shell/titlebar.h"
#include "tests/support/screenfixture.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints.h"

#include <QDir>
#include <QFile>
#include <map>

namespace {

using namespace SideBarIndex;

// ---- the row without a window ----

struct PlacementCase {
    const char *name;
    const char16_t *rights; // "*" holds every right
    bool backOfficeOnly;
    std::map<int, int> lefts; // every placed button and its left
    int separatorLeft;        // -1 when hidden
};

void PrintTo(const PlacementCase &c, std::ostream *out) { *out << c.name; }

class SideBarPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SideBarPlacementTest, PlacesTheOfferedButtonsWithoutGaps) {
    const PlacementCase &c = GetParam();
    const QString rights = QString::fromUtf16(c.rights);
    const auto holds = [&rights](const QString &right) {
        return right.isEmpty() || rights == QStringLiteral("*") || rights.contains(right);
    };
    const SideBarLayout layout = LayoutSideBar(holds, c.backOfficeOnly, 15360);
    EXPECT_EQ(layout.left, c.lefts);
    EXPECT_EQ(layout.separatorShown, c.separatorLeft >= 0);
    if (c.separatorLeft >= 0) {
        EXPECT_EQ(layout.separatorLeft, c.separatorLeft);
    }
    EXPECT_FALSE(layout.placed(Shops));
    EXPECT_EQ(layout.webLeft, 15360 - 720);
    EXPECT_EQ(layout.helpLeft, 15360 - 1440);
}

INSTANTIATE_TEST_SUITE_P(
    Rights, SideBarPlacementTest,
    ::testing::Values(
        PlacementCase{"EveryRight", u"*", false,
                      {{CodeTables, 0}, {Settings, 720}, {Employees, 1440}, {Products, 2160}, {Customers, 2880},
                       {Suppliers, 3600}, {Attendance, 4410}, {Schedule, 5130}, {SpecialPrices, 5850},
                       {Stock, 6570}, {Purchase, 7290}, {StockTake, 8010}, {StockIn, 8730}, {StockOut, 9450},
                       {Wholesale, 10170}, {Retail, 10890}, {Receivables, 11610}, {Reports, 12330}},
                      4350},
        PlacementCase{"NoRight", u"", false, {{Attendance, 0}, {Reports, 720}}, -1},
        PlacementCase{"SecondGroupOnly", u"170,190,300", false,
                      {{Attendance, 0}, {Schedule, 720}, {Stock, 1440}, {Retail, 2160}, {Reports, 2880}}, -1},
        PlacementCase{"BackOfficeOnly", u"*", true,
                      {{CodeTables, 0}, {Settings, 720}, {Employees, 1440}, {Products, 2160}, {Customers, 2880},
                       {Suppliers, 3600}, {Attendance, 4410}, {Schedule, 5130}, {SpecialPrices, 5850},
                       {Stock, 6570}, {Purchase, 7290}, {StockTake, 8010}, {StockIn, 8730}, {StockOut, 9450},
                       {Receivables, 10170}, {Reports, 10890}},
                      4350},
        PlacementCase{"ProductsWithoutMembers", u"140,160,250", false,
                      {{Products, 0}, {Suppliers, 720}, {Attendance, 1530}, {Receivables, 2250}, {Reports, 2970}},
                      1470}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

TEST(SideBarClickTest, NoConfirmedShopTurnsEveryScreenButtonIntoTheShopScreen) {
    for (const SideBarButton &button : SideBarButtons()) {
        const SideBarClickPlan plan = PlanSideBarClick(button.index, 0);
        if (button.index == Help || button.index == WebPage) {
            EXPECT_EQ(plan.action, button.index == Help ? SideBarAction::ShowHelp : SideBarAction::OpenWebPage);
            continue;
        }
        EXPECT_EQ(plan.action, SideBarAction::ShopScreen) << button.index;
        EXPECT_EQ(plan.screen, ScreenTitle::ShopsScreen);
        EXPECT_TRUE(plan.askForShop);
    }
    const SideBarClickPlan products = PlanSideBarClick(Products, 2);
    EXPECT_EQ(products.action, SideBarAction::OpenScreen);
    EXPECT_EQ(products.screen, ScreenTitle::ProductsScreen);
    const SideBarClickPlan shops = PlanSideBarClick(Shops, 1);
    EXPECT_EQ(shops.action, SideBarAction::ShopScreen);
    EXPECT_FALSE(shops.askForShop);
}

TEST(SideBarClickTest, FramesAndToolbarFollowTheScreen) {
    EXPECT_EQ(FramesOfScreen(ScreenTitle::ProductsScreen),
              (QStringList{QStringLiteral("FrmSR"), QStringLiteral("FrmSP"), QStringLiteral("FrmFL")}));
    EXPECT_EQ(FramesOfScreen(ScreenTitle::ReportCentreScreen), QStringList{QStringLiteral("FrmBG")});
    EXPECT_TRUE(FramesOfScreen(QStringLiteral("商品")).isEmpty());
    EXPECT_FALSE(ToolbarShownOn(ScreenTitle::ReportCentreScreen));
    EXPECT_FALSE(ToolbarShownOn(ScreenTitle::SettingsScreen));
    EXPECT_TRUE(ToolbarShownOn(QString()));
    EXPECT_EQ(HelpTopicPage(0), QStringLiteral("00-00.htm"));
    EXPECT_EQ(HelpTopicPage(2), QStringLiteral("00-02.htm"));
    EXPECT_TRUE(HelpTopicPage(1).isEmpty());
}

// ---- the row on the main window ----

class SideBarTest : public ScreenFixture {};

TEST_F(SideBarTest, OperatorSeesOnlyTheButtonsHisRightsAllow) {
    rights = QStringLiteral("100,120,140,170,300,550");
    buildAndShow();
    const int barWidth = window->TitleBar()->width() * 15;
    std::map<int, int> shown;
    for (const SideBarButton &button : SideBarButtons())
        if (leftOf(button.index) >= 0)
            shown[button.index] = leftOf(button.index);
    EXPECT_EQ(shown, (std::map<int, int>{{CodeTables, 0}, {Products, 720}, {Attendance, 1530}, {Schedule, 2250},
                                         {Retail, 2970}, {Reports, 3690}, {Help, barWidth - 1440},
                                         {WebPage, barWidth - 720}}));
    QWidget *separator = window->TitleBar()->findChild<QWidget *>(QStringLiteral("Img_Border8"));
    ASSERT_NE(separator, nullptr);
    EXPECT_FALSE(separator->isHidden());
    EXPECT_EQ(separator->x() * 15, 1470);
    // Pictures come from the window's skin: 48 x 68 pixels.
    EXPECT_EQ(CmdBut(Products)->ImageSource(), 3);
    EXPECT_EQ(CmdBut(Products)->size(), QSize(48, 68));

    // Back office only, and a re-login with fewer rights, rebuild the row.
    options.setChecked(OptionCheck::BackOfficeOnly, true);
    rights = QStringLiteral("100,170,300");
    Subsystems().shell.RebuildSideBar();
    EXPECT_EQ(leftOf(CodeTables), -1);
    EXPECT_EQ(leftOf(Retail), -1);
    EXPECT_EQ(leftOf(Attendance), 0);
    EXPECT_EQ(leftOf(Schedule), 720);
    EXPECT_EQ(leftOf(Reports), 1440);
    EXPECT_TRUE(separator->isHidden());
}

TEST_F(SideBarTest, ReplacingOnlyMovesTheRightHandButtons) {
    rights = QStringLiteral("140");
    buildAndShow();
    window->TitleBar()->resize(window->TitleBar()->width() + 100, window->TitleBar()->height());
    rights.clear(); // mode 2 does not look at rights
    Init_CmdBut(2);
    const int barWidth = window->TitleBar()->width() * 15;
    EXPECT_EQ(leftOf(Products), 0);
    EXPECT_EQ(leftOf(WebPage), barWidth - 720);
    EXPECT_EQ(leftOf(Help), barWidth - 1440);
}

TEST_F(SideBarTest, OpenerRunsItsStepsShowsItsFramesAndMarksTheButton) {
    rights = QStringLiteral("140,150");
    buildAndShow();
    CmdBut_Click(Products);
    EXPECT_EQ(CurrentScreen, ScreenTitle::ProductsScreen);
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("Init_FrmFL 商品资料"), QStringLiteral("ArrangeToolbar 商品资料"),
                                       QStringLiteral("Init_GridSP_Data 商品资料")}));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSR")));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSP")));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmFL")));
    EXPECT_FALSE(window->FrmTool()->isHidden());
    EXPECT_EQ(MarkedMenuButton, Products);
    EXPECT_EQ(CmdBut(Products)->ViraMove(), 0);

    // The next click closes the screen and moves the mark.
    procedures.clear();
    CmdBut_Click(Customers);
    EXPECT_FALSE(frameShown(QStringLiteral("FrmSP")));
    EXPECT_FALSE(frameShown(QStringLiteral("FrmFL")));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmKH")));
    EXPECT_EQ(CmdBut(Products)->ViraMove(), 1);
    EXPECT_EQ(MarkedMenuButton, Customers);
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("ArrangeToolbar 客户资料"), QStringLiteral("Fill_GridKH 客户资料"),
                                       QStringLiteral("CountMembersByLevel 客户资料")}));
}

TEST_F(SideBarTest, WithdrawnViewRightShowsTheNoticeAndNoFrame) {
    rights = QStringLiteral("130");
    buildAndShow();
    rights = QStringLiteral("140"); // withdrawn since the row was built
    CmdBut_Click(Employees);
    EXPECT_TRUE(noticeShows(NoViewRightNotice));
    EXPECT_EQ(CurrentScreen, ScreenTitle::EmployeesScreen);
    EXPECT_FALSE(frameShown(QStringLiteral("FrmYG")));
    EXPECT_TRUE(window->FrmTool()->isHidden());
    EXPECT_TRUE(procedures.isEmpty());
    EXPECT_TRUE(folder.messages().empty());

    // The next screen takes the notice away.
    CmdBut_Click(Products);
    EXPECT_TRUE(window->Notice()->isHidden());
}

TEST_F(SideBarTest, WithoutAConfirmedShopEveryScreenButtonOpensTheShopScreen) {
    rights = QStringLiteral("110,140");
    buildAndShow();
    ThisShopType = 0;
    CmdBut_Click(Products);
    EXPECT_EQ(CurrentScreen, ScreenTitle::ShopsScreen);
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("ArrangeToolbar 店铺资料"), QStringLiteral("ArrangeToolbar 店铺资料"),
                                       QStringLiteral("Fill_GridDP 店铺资料")}));
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].first, QStringLiteral("||请先“确认本店”。"));
    EXPECT_EQ(folder.messages()[0].second, QStringLiteral("h"));
    EXPECT_FALSE(window->Frame2()->isHidden());
    EXPECT_TRUE(frameShown(QStringLiteral("FrmDP")));
    EXPECT_FALSE(window->FrmTool()->isHidden());
    EXPECT_EQ(MarkedMenuButton, Products);

    // Help and the web page still work and change no screen.
    WriteSetting(QStringLiteral("WEB"), QStringLiteral("address"), QStringLiteral("www.example.com"));
    CmdBut_Click(WebPage);
    EXPECT_EQ(CurrentScreen, ScreenTitle::ShopsScreen);
    EXPECT_TRUE(frameShown(QStringLiteral("FrmDP")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].host(), QStringLiteral("www.example.com"));
    EXPECT_EQ(CmdBut(WebPage)->ViraMove(), 1);
    EXPECT_EQ(MarkedMenuButton, Products);
}

TEST_F(SideBarTest, HelpOpensTheTopicPageOnlyWhenItExists) {
    rights = QStringLiteral("140");
    buildAndShow();
    CmdBut_Click(Help);
    EXPECT_TRUE(opened.isEmpty()); // a missing page is ignored
    QDir().mkpath(folder.path() + QStringLiteral("Help"));
    QFile page(folder.path() + QStringLiteral("Help/00-00.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    CmdBut_Click(Help);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(page.fileName()));
    ShowHelpTopic(1);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(CurrentScreen.isEmpty());
}

TEST_F(SideBarTest, DocumentOpenerFillsAnEmptyEmployeeButtonOnly) {
    rights = QStringLiteral("200,210");
    buildAndShow();
    auto *stockTake = new CommandButton(window->ScreenFrame(QStringLiteral("FrmPD")));
    auto *stockIn = new CommandButton(window->ScreenFrame(QStringLiteral("FrmRK")));
    stockIn->setCaption(QStringLiteral("王强"));
    stockIn->setTag(QStringLiteral("10000009"));
    Subsystems().documents.EmployeeButton = [&](const QString &prefix) -> CommandButton * {
        if (prefix == QStringLiteral("PD"))
            return stockTake;
        return prefix == QStringLiteral("RK") ? stockIn : nullptr;
    };

    CmdBut_Click(StockTake);
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("UpdateProductTotals_PD 商品盘点"),
                                       QStringLiteral("RefreshDateButton 商品盘点"), QStringLiteral("ArrangeToolbar 商品盘点")}));
    EXPECT_EQ(stockTake->caption(), QStringLiteral("李娜"));
    EXPECT_EQ(stockTake->tag(), QStringLiteral("10000005"));
    CmdBut_Click(StockIn);
    EXPECT_EQ(stockIn->caption(), QStringLiteral("王强"));
    EXPECT_EQ(stockIn->tag(), QStringLiteral("10000009"));
    delete stockTake;
    delete stockIn;
}

TEST_F(SideBarTest, SettingsPageShowsWithoutToolbarUnderItsViewRight) {
    rights = QStringLiteral("101");
    buildAndShow();
    CmdBut_Click(Settings);
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSZ")));
    EXPECT_TRUE(window->FrmTool()->isHidden());
    // The page itself colours and enables its groups by the rights.
    EXPECT_EQ(procedures, QStringList{QStringLiteral("Open_FrmSZ 系统设置")});

    procedures.clear();
    rights = QStringLiteral("102");
    CmdBut_Click(Settings);
    EXPECT_FALSE(frameShown(QStringLiteral("FrmSZ")));
    EXPECT_TRUE(noticeShows(NoViewRightNotice));
    EXPECT_TRUE(procedures.isEmpty());
}

TEST_F(SideBarTest, AttendanceShowsTheClockInDialogUnderItsScreenWord) {
    rights.clear();
    buildAndShow();
    CmdBut_Click(Attendance);
    EXPECT_EQ(procedures, QStringList{QStringLiteral("Frmc 员工考勤")});
}

} // namespace
