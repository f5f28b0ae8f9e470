/*
 * Tests which report buttons exist, which of them the held rights enable, and how the report page
 * shows them. The first two tests work on the button table alone and pass the rights in as a
 * function. The page tests use the window from ScreenFixture and open the page with a side-bar
 * click, so rights are set first and the buttons are read after the click.
 */
#include "shell/reportmenu.h"

#include "tests/support/screenfixture.h"
#include "ui/commandbutton.h"

#include <set>

namespace {

TEST(ReportButtonsTest, ThirtyReportsAndTheSevenUnusedMembersCoverTheArray) {
    std::set<int> indices;
    for (const ReportButton &button : ReportButtons()) {
        EXPECT_FALSE(IsUnusedReportButton(button.index)) << button.index;
        // insert returns false in second for an index already in the set, so a duplicate table
        // entry fails here with its number.
        EXPECT_TRUE(indices.insert(button.index).second) << button.index;
    }
    EXPECT_EQ(indices.size(), 30u);
    // Each index must be either listed or unused. If it is both or neither, the two sides are
    // equal and the check fails.
    for (int index = 0; index < ReportButtonCount; ++index)
        EXPECT_NE(indices.count(index) > 0, IsUnusedReportButton(index)) << index;
}

struct EnablingCase {
    const char *name;
    const char16_t *rights;
    std::set<int> enabled;
};

void PrintTo(const EnablingCase &c, std::ostream *out) { *out << c.name; }

class ReportEnablingTest : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(ReportEnablingTest, EnablesTheReportsOfTheHeldRights) {
    const QString rights = QString::fromUtf16(GetParam().rights);
    // Compares whole entries between commas, so holding "561" does not count as holding "56", as a
    // plain text search would have it.
    const auto holds = [&rights](const QString &right) { return rights.split(QLatin1Char(',')).contains(right); };
    std::set<int> enabled;
    for (const ReportButton &button : ReportButtons())
        if (ReportButtonEnabled(button, holds))
            enabled.insert(button.index);
    EXPECT_EQ(enabled, GetParam().enabled);
}

// Button 17 is in every row, the one without rights included, so it depends on none. "561" adds
// button 6, and the ten rights of the third row add ten buttons. View rights such as 140 add
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Rights, ReportEnablingTest,
    ::testing::Values(EnablingCase{"None", u"", {17}},
                      EnablingCase{"SettledWholesaleOnly", u"561", {6, 17}},
                      EnablingCase{"SomeOfEachColumn", u"500,550,590,570,609,620,617,616,611,603",
                                   {7, 3, 13, 4, 17, 35, 28, 30, 34, 27, 12}},
                      EnablingCase{"ViewRightsOfScreensOpenNoReport", u"140,150,190,619", {17}}),
    [](const ::testing::TestParamInfo<EnablingCase> &info) { return std::string(info.param.name); });

class ReportPageTest : public ScreenFixture {
protected:
    // A hidden button is left out even if it is enabled, because the operator could not press it.
    std::set<int> enabledButtons() const {
        std::set<int> enabled;
        for (int index = 0; index < ReportButtonCount; ++index)
            if (Command2(index)->isEnabled() && !Command2(index)->isHidden())
                enabled.insert(index);
        return enabled;
    }
};

TEST_F(ReportPageTest, EveryReportButtonShowsAndTheHeldOnesAreEnabled) {
    rights = QStringLiteral("500,561,617");
    buildAndShow();
    CmdBut_Click(SideBarIndex::Reports);
    EXPECT_EQ(CurrentScreen, ScreenTitle::ReportCentreScreen);
    EXPECT_TRUE(frameShown(QStringLiteral("FrmBG")));
    EXPECT_TRUE(window->FrmTool()->isHidden());
    int shown = 0;
    for (int index = 0; index < ReportButtonCount; ++index) {
        EXPECT_EQ(Command2(index)->isHidden(), IsUnusedReportButton(index)) << index;
        shown += Command2(index)->isHidden() ? 0 : 1;
    }
    EXPECT_EQ(shown, 30);
    // 561 accounts for button 6, the other two rights for 7 and 30, and 17 needs no right.
    EXPECT_EQ(enabledButtons(), (std::set<int>{7, 6, 30, 17}));
    // The page reaches down to the window's bottom edge.
    const QFrame *area = window->FindScreenFrame(QStringLiteral("FrmBG"));
    EXPECT_EQ(area->y() + area->height(), window->Img_Border(6)->y());
    // Places in twips as the page lays them out.
    EXPECT_EQ(Command2(34)->geometry(), QRect(13020 / 15, 5490 / 15, 2055 / 15, 600 / 15));
    EXPECT_EQ(Command2(7)->caption(), QStringLiteral("采购历史"));
}

TEST_F(ReportPageTest, ReopeningHidesAnOpenReportAndTakesTheNewRights) {
    rights.clear();
    buildAndShow();
    // The report centre's grid and tab on the page, and its two entry points.
    QFrame *area = window->ScreenFrame(QStringLiteral("FrmBG"));
    auto *grid = new QWidget(area);
    auto *tab = new QWidget(area);
    std::vector<int> clicks;
    // Hiding all buttons here means the second visit has to show them again as well as enable
    // them.
    Subsystems().reports.Command2_Click = [&clicks](int index) {
        clicks.push_back(index);
        for (int i = 0; i < ReportButtonCount; ++i)
            Command2(i)->hide(); // the report takes the page's place
    };
    Subsystems().reports.HideReportArea = [grid, tab] {
        grid->hide();
        tab->hide();
    };
    CmdBut_Click(SideBarIndex::Reports);
    EXPECT_EQ(enabledButtons(), std::set<int>{17});
    Command2(17)->click();
    EXPECT_EQ(clicks, std::vector<int>{17});
    grid->show();
    tab->show();

    // Changed while the page is still open, so the second click has to look the rights up again;
    // the enabled buttons go from 1 to 30.
    OperatorId = AdministratorId; // every report
    CmdBut_Click(SideBarIndex::Reports);
    EXPECT_TRUE(grid->isHidden());
    EXPECT_TRUE(tab->isHidden());
    EXPECT_EQ(enabledButtons().size(), 30u);
    // Both are children of a frame in the window, which the fixture hides but does not destroy, so
    // they would otherwise stay there for later tests.
    delete grid;
    delete tab;
}

} // namespace
