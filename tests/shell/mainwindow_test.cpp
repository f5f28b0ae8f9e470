/*
 * Drives the main window through load, build, maximise and restore, title links and closing, and
 * checks the effects from outside. The fixture hooks callbacks into the window, so a build leaves
 * its step numbers and first-build flags in a list and the search procedures leave their names in
 * another, while message boxes end up in the test folder. Tests that measure geometry first build
 * the window hidden and then show it, since widths and positions hold only once it is laid out.
 * The operator and the current screen word are program-wide state, which the fixture sets before a
 * test and resets after it.
 */
#include "tests/support/programstate.h"
#include "shell/mainwindow.h"
#include "ui/entrypoints/all.h"

#include "caches/cachelinks.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "controls/picturebutton/virauc.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "shell/titlebar.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/sales.h"
#include "ui/entrypoints/shell.h"
#include "ui/notice.h"

#include <QLabel>
#include <QFrame>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Key of the one employee row that logInClerk inserts; an operator other than the administrator,
// so the rights text in that row decides.
constexpr std::int64_t Clerk = 10000005;

// A fresh program folder, the main window hidden as before its load, and a
// record of the build steps and the procedures the window runs.
class MainWindowTest : public ::testing::Test {
protected:
    // The window is hidden before any build because Init_Fmin treats a hidden window as a first
    // build and a shown one as a rebuild. The callbacks capture the fixture, so TearDown has to
    // take them out again.
    void SetUp() override {
        window = MainWindow();
        window->hide();
        window->setWindowState(Qt::WindowNoState);
        SetBuildStepObserver([this](int step, bool firstBuild) { steps.emplace_back(step, firstBuild); });
        ShellEntry().ResetSearchBox = [this] { procedures.push_back(QStringLiteral("ResetSearchBox")); };
        SalesEntry().Focus_txtSM_LS = [this] { procedures.push_back(QStringLiteral("Focus_txtSM_LS")); };
        // The administrator is the default operator, so a test that needs a refusal must log in
        // the clerk first.
        EditStartup().OperatorId = AdministratorId;
        // A known word, so that a test can tell whether a click changed it or a dialog gave it
        // back.
        SetCurrentScreen(QStringLiteral("商品资料"));
    }
    // The observer and the entry points go first: they hold lambdas that write into this fixture's
    // vectors, and must not run while the window is being destroyed or afterwards. The rest resets
    // program-wide state, so the next test starts with a new window, no registered screens and no
    // operator rights from this one.
    void TearDown() override {
        SetBuildStepObserver({});
        ResetEntryPoints();
        SetOperatorRightsReader({});
        DestroyMainWindow();
        UnregisterScreens();
        SetCurrentScreen({});
        SetEditMode({});
    }

    // The clerk with the given rights, loaded into the employee cache.
    void logInClerk(const QString &rights) {
        // The row has to be in the table before Load_ZLYGCache reads it, and its K1 must equal
        // Clerk, the key set as operator at the end.
        ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (BR, K1, CODE, NAME, QXXX) VALUES (?, ?, ?, ?, ?)"), true,
                   {SqlValue(10000001LL), SqlValue(static_cast<long long>(Clerk)), SqlValue("007"), SqlValue("李娜"),
                    SqlValue(rights)});
        Load_ZLYGCache();
        LinkCachesToCore();
        EditStartup().OperatorId = Clerk;
    }

    // The window built hidden (first build), as the load leaves it.
    void buildHidden() {
        // Hidden first, so that Init_Fmin makes its first build. The recorded steps are dropped at
        // the end, which leaves the list to whatever the test does next.
        window->hide();
        window->Place_Fmin();
        window->Init_Fmin();
        steps.clear();
    }

    // The window built as above, then shown as the login shows it and laid out.
    [[nodiscard]] bool buildShown() {
        // False when the window was never laid out; callers assert on it, because geometry read
        // then would mean nothing.
        buildHidden();
        return ShowLaidOut(*window);
    }

    // Returns the recorded step numbers in the order they ran and checks on the way that each
    // carries the expected flag. With steps (1, true), (2, true), stepNumbers(true) gives {1, 2};
    // stepNumbers(false) gives the same numbers but fails the test twice.
    std::vector<int> stepNumbers(bool firstBuild) const {
        std::vector<int> numbers;
        for (const auto &[step, first] : steps) {
            EXPECT_EQ(first, firstBuild) << "step " << step;
            numbers.push_back(step);
        }
        return numbers;
    }

    // Steps count from 1, so the last one equals BuildStep::Count and the loop includes it.
    static std::vector<int> allSteps() {
        std::vector<int> numbers;
        for (int step = 1; step <= BuildStep::Count; ++step)
            numbers.push_back(step);
        return numbers;
    }

    TestProgramFolder folder;
    // Not owned here: MainWindow() hands it out and DestroyMainWindow() ends it.
    Fmin *window = nullptr;
    // Step number and first-build flag, in the order the window reported them.
    std::vector<std::pair<int, bool>> steps;
    // Names of the two search procedures in call order, so a test can check the sequence as well
    // as the calls.
    std::vector<QString> procedures;
};

TEST_F(MainWindowTest, LoadReadsTheFourCachesAndBuildsTheWindowHidden) {
    // Nothing else in this program loads the window (the login's hand-over
    // has a test program of its own).
    ASSERT_FALSE(window->IsLoaded());
    // One employee row at least, so that the progress count below cannot match merely because the
    // caches are empty.
    ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (BR, K1, CODE, NAME) VALUES (10000001, 10000009, '009', '赵敏')"), true);
    int progress = 0;
    ASSERT_TRUE(window->LoadWindow([&progress] { ++progress; }));
    EXPECT_TRUE(window->IsLoaded());
    EXPECT_TRUE(window->isHidden());
    // Every row of the four caches stepped the login form's bar.
    EXPECT_EQ(progress, Codes().count() + Employees().count() + Members().count() + Products().count());
    EXPECT_GE(Employees().count(), 1);
    EXPECT_EQ(stepNumbers(true), allSteps());
    // A second load does nothing.
    steps.clear();
    // The empty callback is enough, as a loaded window answers true without reading or building
    // again.
    EXPECT_TRUE(window->LoadWindow({}));
    EXPECT_TRUE(steps.empty());
}

// The flag follows from the window's visibility alone: the first call finds it hidden, the second
// finds it shown.
TEST_F(MainWindowTest, BuildRunsTheTwentyEightStepsInOrderFirstHiddenThenAsRebuild) {
    window->Init_Fmin();
    EXPECT_EQ(stepNumbers(true), allSteps());

    // Cleared before showing, not after, so a build set off by the showing itself would appear as
    // extra numbers.
    steps.clear();
    ASSERT_TRUE(ShowLaidOut(*window));
    window->Init_Fmin();
    EXPECT_EQ(stepNumbers(false), allSteps());
}

// A screen that records its builds, in a frame of its own.
class BuildProbe : public Screen {
public:
    // The frame comes from the host, under the name the test later looks for. The vector belongs
    // to the test body and is held by reference, so build must not run once that body has ended.
    BuildProbe(ScreenHost &host, std::vector<bool> &builds)
        : Screen(ScreenId::RetailSale), m_frame(host.NewScreenFrame(QStringLiteral("FrmLS"))), m_builds(builds) {}
    // The geometry is set on each build, as the screen area changes with the window's size.
    void build(ScreenHost &host, bool firstBuild) override {
        m_builds.push_back(firstBuild);
        m_frame->setGeometry(host.ScreenArea());
    }
    QFrame *m_frame;
    std::vector<bool> &m_builds;
};

TEST_F(MainWindowTest, ScreensAreBuiltOnTheirStepAndTheWindowsOwnStepsStayItsOwn) {
    std::vector<bool> tillBuilds;
    RegisterScreen(ScreenId::RetailSale, BuildStep::FrmLS, [&tillBuilds](ScreenHost &host) {
        return std::make_unique<BuildProbe>(host, tillBuilds);
    });
    std::vector<int> hookSteps;
    // Stores how many screen builds had happened when the hook ran. With the screen first, the two
    // builds give 1 and 2; with the hook first they would give 0 and 1.
    RegisterBuildStep(BuildStep::FrmLS, [&hookSteps, &tillBuilds](ScreenHost &, bool) {
        hookSteps.push_back(static_cast<int>(tillBuilds.size()));
    });
    bool borderReplaced = false;
    // The border step belongs to the window itself, so a hook registered on it is expected not to
    // run.
    RegisterBuildStep(BuildStep::Border, [&borderReplaced](ScreenHost &, bool) { borderReplaced = true; });

    ASSERT_TRUE(buildShown());
    window->Init_Fmin();
    // Takes the hook off while the local vectors it refers to still exist.
    RegisterBuildStep(BuildStep::FrmLS, {});

    EXPECT_EQ(tillBuilds, (std::vector<bool>{true, false}));
    EXPECT_EQ(hookSteps, (std::vector<int>{1, 2})); // after the step's screens
    EXPECT_FALSE(borderReplaced);
    // Out of range, value(0) gives null instead of failing, which the assertion below then
    // reports.
    QFrame *till = window->ScreenFrames().value(0);
    ASSERT_NE(till, nullptr);
    EXPECT_EQ(till->objectName(), QStringLiteral("FrmLS"));
    EXPECT_TRUE(till->isHidden());
    EXPECT_EQ(till->geometry(), window->ScreenArea());
    // The search bar sits in the toolbar.
    EXPECT_EQ(window->FrmSR()->parentWidget(), window->FrmTool());

    // A build leaves the frame hidden, so it is shown first to give HideScreenFrames something to
    // do.
    till->show();
    window->HideScreenFrames();
    EXPECT_TRUE(till->isHidden());
}

// Pieces 1, 3, 4 and 6 are the top, left, right and bottom edges, numbered as in LayoutBorder.
TEST_F(MainWindowTest, ScreenAreaLiesBetweenTitleBarEdgesAndToolbar) {
    ASSERT_TRUE(buildShown());
    const QRect area = window->ScreenArea();
    EXPECT_EQ(area.top(), window->Img_Border(1)->height());
    EXPECT_EQ(area.left(), window->Img_Border(3)->width());
    // QRect::right() and bottom() name the last pixel inside the rectangle, so one is added to
    // reach the first pixel of the neighbour.
    EXPECT_EQ(area.right() + 1, window->Img_Border(4)->x());
    EXPECT_EQ(area.bottom() + 1, window->FrmTool()->y());
    EXPECT_EQ(window->FrmTool()->y() + window->FrmTool()->height(), window->Img_Border(6)->y());
}

TEST_F(MainWindowTest, MaximiseAndRestoreRebuildAndReturnToTheSameRectangle) {
    ASSERT_TRUE(buildShown());
    const QRect before = window->geometry();
    // Needs a window that did not start at full width, for a first build at full width leaves out
    // both maximise and restore.
    ASSERT_FALSE(window->MME1(1)->isHidden());
    ASSERT_TRUE(window->MME1(2)->isHidden());

    // Restore before any maximise does nothing.
    if (window->WindowRectText().isEmpty()) {
        window->MME1_Click(2);
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(window->geometry(), before);
    }

    window->MME1_Click(1);
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    const QRect screen = window->screen()->geometry();
    // Maximised means the whole screen, with no space kept for a task bar.
    EXPECT_EQ(window->geometry(), QRect(0, 0, screen.width(), screen.height()));
    EXPECT_TRUE(window->MME1(1)->isHidden());
    EXPECT_FALSE(window->MME1(2)->isHidden());
    // The text starts with the state, 2 for maximised and 1 for restored, followed by the
    // rectangle.
    EXPECT_TRUE(window->WindowRectText().startsWith(QStringLiteral("2,")));
    EXPECT_EQ(stepNumbers(false), allSteps());
    EXPECT_EQ(procedures, (std::vector<QString>{QStringLiteral("ResetSearchBox"), QStringLiteral("Focus_txtSM_LS")}));
    // The caption buttons follow the new width.
    EXPECT_EQ(window->MME1(0)->x() + window->MME1(0)->width() + 2, window->TitleBar()->width());

    steps.clear();
    window->MME1_Click(2);
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    // The rectangle must come back exactly, so the conversion to text and back may not lose a
    // pixel.
    EXPECT_EQ(window->geometry(), before);
    EXPECT_FALSE(window->MME1(1)->isHidden());
    EXPECT_TRUE(window->MME1(2)->isHidden());
    EXPECT_TRUE(window->WindowRectText().startsWith(QStringLiteral("1,")));
    EXPECT_EQ(stepNumbers(false), allSteps());
}

TEST_F(MainWindowTest, CloseNeedsTheExitRightAndARefusalResetsTheSearch) {
    ASSERT_TRUE(buildShown());
    logInClerk(QStringLiteral("402"));
    // Without the exit right the click ends silently: no question, and the search procedures are
    // not run either.
    window->MME1_Click(0);
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_TRUE(procedures.empty());

    EditStartup().OperatorId = AdministratorId;
    // Answer 0 declines the question, so the window stays and the search box is reset and focused
    // again.
    folder.setAnswer(0);
    window->MME1_Click(0);
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].first, ExitQuestion);
    EXPECT_EQ(folder.messages()[0].second, QStringLiteral("?"));
    EXPECT_EQ(procedures, (std::vector<QString>{QStringLiteral("ResetSearchBox"), QStringLiteral("Focus_txtSM_LS")}));
}

TEST_F(MainWindowTest, TitleLinksShowByRightsRightToLeftFromMinimise) {
    ASSERT_TRUE(buildShown());
    logInClerk(QStringLiteral("402,405"));
    // The window was built for the administrator, so the links have to be laid out again after the
    // operator changed.
    window->Init_LabelTitle();
    EXPECT_TRUE(window->LabelTitleOP()->isHidden());
    EXPECT_TRUE(window->LabelTitleXP()->isHidden());
    EXPECT_TRUE(window->LabelTitleTM()->isHidden());
    QLabel *deposit = window->LabelTitleCK();
    QLabel *feedback = window->LabelTitleFK();
    ASSERT_FALSE(deposit->isHidden());
    ASSERT_FALSE(feedback->isHidden());
    // The first shown link stands 16 pixels left of the minimise button and the next one 16 pixels
    // left of that. Links without their right leave no gap.
    EXPECT_EQ(deposit->x() + deposit->width() + 16, window->MME1(3)->x());
    EXPECT_EQ(feedback->x() + feedback->width() + 16, deposit->x());
    EXPECT_FALSE(window->LabelTitleBR()->isHidden());

    EditStartup().OperatorId = AdministratorId;
    window->Init_LabelTitle();
    for (QLabel *link : {window->LabelTitleOP(), window->LabelTitleCK(), window->LabelTitleXP(),
                         window->LabelTitleTM(), window->LabelTitleFK()})
        EXPECT_FALSE(link->isHidden()) << link->objectName().toStdString();
    EXPECT_EQ(window->LabelTitleOP()->text(), QStringLiteral("管理员"));
}

TEST_F(MainWindowTest, LinksClickedWithoutTheirRightAnswerWithNotices) {
    ASSERT_TRUE(buildShown());
    logInClerk(QStringLiteral("405"));
    // The handlers are called directly, so they have to check the right themselves whatever the
    // link shows.
    window->LabelTitleCK_Click();
    EXPECT_EQ(window->Notice()->label()->text(), NoViewRightNotice);
    window->LabelTitleOP_Click();
    EXPECT_EQ(window->Notice()->label()->text(), NoRightNotice);
    EXPECT_EQ(CurrentScreen, QStringLiteral("商品资料"));

    window->LabelTitleBR_Click();
    ASSERT_EQ(folder.messages().size(), 1u);
    // Here the refusal is a message box of kind "h", where the two links above use the notice
    // label.
    EXPECT_EQ(folder.messages()[0], std::make_pair(ShopLabelNoRightText, QStringLiteral("h")));
    EXPECT_EQ(CurrentScreen, QStringLiteral("商品资料"));
}

TEST_F(MainWindowTest, TitleDialogsBorrowTheScreenWordAndGiveItBack) {
    ASSERT_TRUE(buildShown());
    QString seen;
    // Stands in for the dialog and notes the screen word at the moment it would open.
    MembersEntry().Frmi = [&seen] { seen = CurrentScreen; };
    window->LabelTitleCK_Click();
    // Removed at once, as the lambda refers to a local variable; the word itself must be back by
    // now.
    MembersEntry().Frmi = nullptr;
    EXPECT_EQ(seen, DialogPurpose::DailyDepositMode);
    EXPECT_EQ(CurrentScreen, QStringLiteral("商品资料"));

    // A dialog not yet installed answers with a hint, never a crash.
    window->LabelTitleXP_Click();
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].second, QStringLiteral("h"));
    EXPECT_EQ(CurrentScreen, QStringLiteral("商品资料"));
}

TEST_F(MainWindowTest, LabelProgramNotConfiguredNamesTheWorkbook) {
    ASSERT_TRUE(buildShown());
    folder.setAnswer(0);
    window->LabelTitleTM_Click();
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].first, LabelProgramQuestion);

    // Emptied so that the count below covers the second click alone: the question, then the hint.
    folder.clearMessages();
    folder.setAnswer(1);
    window->LabelTitleTM_Click();
    ASSERT_EQ(folder.messages().size(), 2u);
    EXPECT_EQ(folder.messages()[1].second, QStringLiteral("h"));
    EXPECT_TRUE(folder.messages()[1].first.endsWith(QStringLiteral("|") + folder.path() +
                                                   QStringLiteral("Excel/条码打印表.xlsx")));
}

TEST_F(MainWindowTest, CaptionButtonsTakeTheirSkinPicturesFromTheWindow) {
    ASSERT_TRUE(buildShown());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window->MME1(i)->ImageSource(), 3);
        EXPECT_EQ(window->MME1(i)->size(), QSize(40, 19)) << i;
        EXPECT_EQ(window->MME1(i)->y(), 1) << i;
    }
    // The same number is found in one picture set and not in the other, so the set name is part of
    // the lookup.
    EXPECT_FALSE(window->HostPicture(QStringLiteral("ImageButton"), 126).isNull());
    EXPECT_TRUE(window->HostPicture(QStringLiteral("Images"), 126).isNull());
}

TEST_F(MainWindowTest, ArrowHintStandsAboveTheRightEndOfTheToolbar) {
    ASSERT_TRUE(buildShown());
    EXPECT_TRUE(window->Frame2()->isHidden());
    // The hint's bottom edge keeps 8 pixels to the toolbar: its top plus 82 for the height plus 8
    // gives the toolbar's top.
    window->Init_Frame2(1);
    EXPECT_FALSE(window->Frame2()->isHidden());
    EXPECT_EQ(window->Frame2()->size(), QSize(27, 82));
    EXPECT_EQ(window->Frame2()->y() + 82 + 8, window->FrmTool()->y());
    EXPECT_EQ(window->Frame2()->x(), window->width() - 66);
}

TEST_F(MainWindowTest, ProgressFrameIsCentredAndHidden) {
    ASSERT_TRUE(buildShown());
    const QRect frame = window->FrmPB()->geometry();
    EXPECT_TRUE(window->FrmPB()->isHidden());
    EXPECT_EQ(frame.size(), window->PB1()->size());
    // QRect::center() rounds to whole pixels, so a difference of one is allowed.
    EXPECT_NEAR(frame.center().x(), window->rect().center().x(), 1);
    EXPECT_NEAR(frame.center().y(), window->rect().center().y(), 1);
}

} // namespace
