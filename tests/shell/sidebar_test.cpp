/*
 * Tests the side bar first as plain functions and then on the main window. LayoutSideBar turns
 * rights and a bar width into the place of each button, and PlanSideBarClick turns a button and
 * the shop type into an action. The window tests register probe screens that log their opening,
 * build the row from the clerk's rights, and follow a click to the current screen, its frames, the
 * toolbar, the notice and the marked button. Places are in twips, with 720 for each button.
 */
#include "shell/sidebar.h"

#include "core/settingsfile.h"
#include "shell/titlebar.h"
#include "tests/support/screenfixture.h"
#include "ui/commandbutton.h"
#include "core/optionindices.h"
#include "ui/entrypoints/shell.h"
#include "ui/screenhost.h"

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
    // Compared as a whole map, so a button that is placed but not listed here fails the case too.
    std::map<int, int> lefts; // every placed button and its left
    int separatorLeft;        // -1 when hidden
};

void PrintTo(const PlacementCase &c, std::ostream *out) { *out << c.name; }

class SideBarPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SideBarPlacementTest, PlacesTheOfferedButtonsWithoutGaps) {
    const PlacementCase &c = GetParam();
    const QString rights = QString::fromUtf16(c.rights);
    // An empty right is held even by an operator whose rights text is empty.
    const auto holds = [&rights](const QString &right) {
        return right.isEmpty() || rights == QStringLiteral("*") || rights.contains(right);
    };
    const SideBarLayout layout = LayoutSideBar(holds, c.backOfficeOnly, 15360);
    EXPECT_EQ(layout.left, c.lefts);
    EXPECT_EQ(layout.separatorShown, c.separatorLeft >= 0);
    if (c.separatorLeft >= 0) {
        EXPECT_EQ(layout.separatorLeft, c.separatorLeft);
    }
    // Shops gets no place in the row, not even in the cases that hold every right.
    EXPECT_FALSE(layout.placed(Shops));
    // These two are measured from the right end of the bar, one and two steps of 720 in, so 14640
    // and 13920 here. The buttons on the left do not affect them.
    EXPECT_EQ(layout.webLeft, 15360 - 720);
    EXPECT_EQ(layout.helpLeft, 15360 - 1440);
}

// In the first row six buttons end at 4320. The separator stands 30 further, at 4350, and the next
// group starts after a gap of 90, at 4410. With two buttons before it the same sums give 1440,
// 1470 and 1530. If the first group is empty, the separator and its gap both go and Attendance
// starts at 0. Back office only takes out Wholesale and Retail, so Receivables moves two steps
// left, from 11610 to 10170.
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
        // Shop type 0 means that no shop is confirmed.
        const SideBarClickPlan plan = PlanSideBarClick(button.index, 0);
        // Help and the web page need no shop, so they keep their own actions.
        if (button.index == Help || button.index == WebPage) {
            EXPECT_EQ(plan.action, button.index == Help ? SideBarAction::ShowHelp : SideBarAction::OpenWebPage);
            continue;
        }
        EXPECT_EQ(plan.action, SideBarAction::ShopScreen) << button.index;
        EXPECT_EQ(plan.screen, ScreenId::Shops);
        EXPECT_TRUE(plan.askForShop);
    }
    const SideBarClickPlan products = PlanSideBarClick(Products, 2);
    EXPECT_EQ(products.action, SideBarAction::OpenScreen);
    EXPECT_EQ(products.screen, ScreenId::Products);
    // Shops leads to the ShopScreen action with a confirmed shop as well; the difference is that
    // nobody is asked to confirm one.
    const SideBarClickPlan shops = PlanSideBarClick(Shops, 1);
    EXPECT_EQ(shops.action, SideBarAction::ShopScreen);
    EXPECT_FALSE(shops.askForShop);
    // The topic number forms the end of the page name, so 2 gives 00-02.htm. Topic 1 has no page
    // and gives an empty name.
    EXPECT_EQ(HelpTopicPage(0), QStringLiteral("00-00.htm"));
    EXPECT_EQ(HelpTopicPage(2), QStringLiteral("00-02.htm"));
    EXPECT_TRUE(HelpTopicPage(1).isEmpty());
}

// ---- the row on the main window ----

// A screen that records its opening, in a frame of its own.
class ProbeScreen : public Screen {
public:
    ProbeScreen(ScreenHost &host, ScreenId id, const QString &frame, QString right, bool toolbar, QStringList &log)
        : Screen(id), m_frame(host.NewScreenFrame(frame)), m_right(std::move(right)), m_toolbar(toolbar), m_log(log) {}
    // Without this right a click shows the notice, and neither open nor opened is called.
    QString viewRight() const override { return m_right; }
    // Logging CurrentScreen shows that the title is already set when open runs.
    void open() override { m_log << QStringLiteral("open ") + CurrentScreen; }
    void opened() override { m_log << QStringLiteral("opened ") + CurrentScreen; }
    QList<QFrame *> frames() const override { return {m_frame}; }
    bool showsToolbar() const override { return m_toolbar; }
    // Products alone brings the search bar along, so moving to another probe has to hide it.
    bool searchBarShownWithFrames() const override { return id() == ScreenId::Products; }

private:
    QFrame *m_frame;
    QString m_right;
    bool m_toolbar;
    QStringList &m_log;
};

class SideBarTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        probe(ScreenId::Products, "FrmSP", RightProductsView);
        probe(ScreenId::Customers, "FrmKH", RightCustomersView);
        probe(ScreenId::Employees, "FrmYG", RightEmployeesView);
        probe(ScreenId::Shops, "FrmDP", RightShopsView);
        // Settings is the one probe without a toolbar.
        probe(ScreenId::Settings, "FrmSZ", RightSettingsView, false);
    }
    void probe(ScreenId id, const char *frame, const QString &right, bool toolbar = true) {
        // The frame name is captured as a bare pointer. That holds because the callers pass string
        // literals, which live as long as the program.
        RegisterScreen(id, 0, [this, id, frame, right, toolbar](ScreenHost &host) {
            return std::make_unique<ProbeScreen>(host, id, QString::fromLatin1(frame), right, toolbar, log);
        });
    }
    QStringList log;
};

TEST_F(SideBarTest, OperatorSeesOnlyTheButtonsHisRightsAllow) {
    rights = QStringLiteral("100,120,140,170,300,550");
    ASSERT_TRUE(buildAndShow());
    // The widget's width is in pixels and the row is checked in twips, hence the factor of 15.
    const int barWidth = window->TitleBar()->width() * 15;
    std::map<int, int> shown;
    for (const SideBarButton &button : SideBarButtons())
        if (leftOf(button.index) >= 0)
            shown[button.index] = leftOf(button.index);
    // CodeTables and Products end at 1440, so Attendance follows the gap at 1530, as in the
    // placement cases. Attendance and Reports appear without a right of their own.
    EXPECT_EQ(shown, (std::map<int, int>{{CodeTables, 0}, {Products, 720}, {Attendance, 1530}, {Schedule, 2250},
                                         {Retail, 2970}, {Reports, 3690}, {Help, barWidth - 1440},
                                         {WebPage, barWidth - 720}}));
    QWidget *separator = window->TitleBar()->findChild<QWidget *>(QStringLiteral("Img_Border8"));
    ASSERT_NE(separator, nullptr);
    EXPECT_FALSE(separator->isHidden());
    EXPECT_EQ(separator->x() * 15, 1470);
    // Pictures come from the window's skin: 48 x 68 pixels.
    EXPECT_EQ(CmdBut(Products)->ImageSource(), 3);
    // 48 pixels are 720 twips, exactly one step of the row, so neighbouring buttons touch without
    // overlapping.
    EXPECT_EQ(CmdBut(Products)->size(), QSize(48, 68));

    // Back office only, and a re-login with fewer rights, rebuild the row.
    options.setChecked(OptionCheck::BackOfficeOnly, true);
    // The option and the rights have to change before the rebuild, which reads them. Retail then
    // goes although 300 is held, because of the option. CodeTables goes although 100 is held,
    // which leaves the first group empty, so the separator disappears and Attendance moves to 0.
    rights = QStringLiteral("100,170,300");
    ShellEntry().RebuildSideBar();
    // The places are read only after the layout has settled.
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    EXPECT_EQ(leftOf(CodeTables), -1);
    EXPECT_EQ(leftOf(Retail), -1);
    EXPECT_EQ(leftOf(Attendance), 0);
    EXPECT_EQ(leftOf(Schedule), 720);
    EXPECT_EQ(leftOf(Reports), 1440);
    EXPECT_TRUE(separator->isHidden());
}

TEST_F(SideBarTest, ReplacingOnlyMovesTheRightHandButtons) {
    rights = QStringLiteral("140");
    ASSERT_TRUE(buildAndShow());
    // 100 pixels are 1500 twips, so right-hand buttons that stayed where they were would fail the
    // checks below.
    window->TitleBar()->resize(window->TitleBar()->width() + 100, window->TitleBar()->height());
    rights.clear(); // mode 2 does not look at rights
    Init_CmdBut(2);
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    const int barWidth = window->TitleBar()->width() * 15;
    // Products keeps its place although its right is gone; a full rebuild would have hidden it.
    EXPECT_EQ(leftOf(Products), 0);
    EXPECT_EQ(leftOf(WebPage), barWidth - 720);
    EXPECT_EQ(leftOf(Help), barWidth - 1440);
}

TEST_F(SideBarTest, HelpOpensTheTopicPageOnlyWhenItExists) {
    rights = QStringLiteral("140");
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(Help));
    EXPECT_TRUE(opened.isEmpty()); // a missing page is ignored
    QDir().mkpath(folder.path() + QStringLiteral("Help"));
    // An empty file is enough, because the page only has to exist.
    QFile page(folder.path() + QStringLiteral("Help/00-00.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    ASSERT_TRUE(clickSideBar(Help));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(page.fileName()));
    // Topic 1 has no page name, so the count of opened addresses stays at 1.
    ShowHelpTopic(1);
    EXPECT_EQ(opened.size(), 1);
    // Help is not a screen, so CurrentScreen keeps the empty value from SetUp.
    EXPECT_TRUE(CurrentScreen.isEmpty());
}

TEST_F(SideBarTest, AClickOpensTheButtonsScreenShowsItsFramesAndMarksTheButton) {
    rights = QStringLiteral("140,150");
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(Products));
    EXPECT_EQ(CurrentScreen, ScreenTitle::ProductsScreen);
    EXPECT_EQ(window->ActiveScreenId(), ScreenId::Products);
    // open has to come before opened, and both already see the new title.
    EXPECT_EQ(log, (QStringList{"open 商品资料", "opened 商品资料"}));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSR")));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSP")));
    EXPECT_FALSE(window->FrmTool()->isHidden());
    EXPECT_EQ(MarkedMenuButton(), Products);
    // ViraMove is 0 on the marked button and back to 1 once the mark has moved on, as checked
    // after the next click.
    EXPECT_EQ(CmdBut(Products)->ViraMove(), 0);

    // The next click closes the screen and moves the mark.
    log.clear();
    ASSERT_TRUE(clickSideBar(Customers));
    EXPECT_FALSE(frameShown(QStringLiteral("FrmSP")));
    EXPECT_FALSE(frameShown(QStringLiteral("FrmSR")));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmKH")));
    EXPECT_EQ(CmdBut(Products)->ViraMove(), 1);
    EXPECT_EQ(MarkedMenuButton(), Customers);
    EXPECT_EQ(log, (QStringList{"open 客户资料", "opened 客户资料"}));

    // A screen without the toolbar hides it.
    rights = QStringLiteral("101");
    // The right is looked up at the click, so Settings opens even though the row was built without
    // that right.
    ASSERT_TRUE(clickSideBar(Settings));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSZ")));
    EXPECT_TRUE(window->FrmTool()->isHidden());
}

TEST_F(SideBarTest, WithdrawnViewRightShowsTheNoticeAndNoFrame) {
    rights = QStringLiteral("130");
    ASSERT_TRUE(buildAndShow());
    rights = QStringLiteral("140"); // withdrawn since the row was built
    ASSERT_TRUE(clickSideBar(Employees));
    EXPECT_TRUE(noticeShows(NoViewRightNotice));
    // The refused screen still becomes the current one, although its frame and the toolbar stay
    // hidden and the probe is not opened.
    EXPECT_EQ(CurrentScreen, ScreenTitle::EmployeesScreen);
    EXPECT_FALSE(frameShown(QStringLiteral("FrmYG")));
    EXPECT_TRUE(window->FrmTool()->isHidden());
    EXPECT_TRUE(log.isEmpty());
    // The refusal appears as a notice in the window and not as a message box.
    EXPECT_TRUE(folder.messages().empty());

    // The next screen takes the notice away.
    ASSERT_TRUE(clickSideBar(Products));
    EXPECT_TRUE(window->Notice()->isHidden());
}

TEST_F(SideBarTest, WithoutAConfirmedShopEveryScreenButtonOpensTheShopScreen) {
    rights = QStringLiteral("110,140");
    ASSERT_TRUE(buildAndShow());
    // Changed after the build, so the click itself has to read the shop type.
    EditStartup().ThisShopType = 0;
    ASSERT_TRUE(clickSideBar(Products));
    EXPECT_EQ(CurrentScreen, ScreenTitle::ShopsScreen);
    EXPECT_EQ(log, (QStringList{"open 店铺资料", "opened 店铺资料"}));
    // Stops the test if no message came, since the next lines read the first entry.
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].first, QStringLiteral("||请先“确认本店”。"));
    EXPECT_EQ(folder.messages()[0].second, QStringLiteral("h"));
    EXPECT_FALSE(window->Frame2()->isHidden());
    EXPECT_TRUE(frameShown(QStringLiteral("FrmDP")));
    EXPECT_FALSE(window->FrmTool()->isHidden());
    // The mark goes to the button that was clicked and not to Shops, which has no place in the
    // row.
    EXPECT_EQ(MarkedMenuButton(), Products);

    // Help and the web page still work and change no screen.
    WriteSetting(QStringLiteral("WEB"), QStringLiteral("address"), QStringLiteral("www.example.com"));
    ASSERT_TRUE(clickSideBar(WebPage));
    EXPECT_EQ(CurrentScreen, ScreenTitle::ShopsScreen);
    EXPECT_TRUE(frameShown(QStringLiteral("FrmDP")));
    ASSERT_EQ(opened.size(), 1);
    // The setting holds no scheme. QUrl would read such text as a path with an empty host, so a
    // filled host shows that the address was completed before it was opened.
    EXPECT_EQ(opened[0].host(), QStringLiteral("www.example.com"));
    // The web page button does not take the mark, since no screen was opened by it.
    EXPECT_EQ(CmdBut(WebPage)->ViraMove(), 1);
    EXPECT_EQ(MarkedMenuButton(), Products);
}

TEST_F(SideBarTest, AClickWhileInputIsBlockedDoesNothing) {
    rights = QStringLiteral("140,150");
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(Products));
    log.clear();
    {
        // The block ends at the closing brace and the log is read after that, so a click that was
        // only put off until then would show up as well.
        const InputBlock block;
        CmdBut_Click(Customers);
    }
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(MarkedMenuButton(), Products);
    // The screen from before the block stays open and marked, so the blocked click did not even
    // close it.
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSP")));
}

} // namespace
