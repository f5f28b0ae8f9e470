/*
 * Checks how screens and build steps are registered and how a window builds and opens its screens.
 * Registration is global and stores a factory; each host makes its own screen from it when the
 * screen is first needed and keeps it. Opening a screen goes through the input block, the mode
 * words, the view right, open(), the showing of frames and opened(), and ProbeScreen writes down
 * what it sees at each call so that the order can be checked. The last test follows new document
 * numbers to the receiver that owns the open screen's target.
 */
#include "ui/screenhost.h"

#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/programstate.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"

#include <gtest/gtest.h>

namespace {

TEST(BuildStepsTest, SubsystemsClaimTheirStepsButNeverTheWindowsOwn) {
    int runs = 0;
    const BuildStepHook hook = [&runs](ScreenHost &, bool) { ++runs; };
    for (int step = 1; step <= BuildStep::Count; ++step)
        RegisterBuildStep(step, hook);
    // Every step was offered the hook above, but those the window keeps for itself must have
    // refused it.
    for (int step = 1; step <= BuildStep::Count; ++step)
        EXPECT_EQ(static_cast<bool>(FindBuildStep(step)), !BuildStep::IsWindowsOwn(step)) << step;
    // Numbers just outside 1 to Count are ignored, not stored.
    RegisterBuildStep(0, hook);
    RegisterBuildStep(BuildStep::Count + 1, hook);
    EXPECT_FALSE(FindBuildStep(0));
    // Registering an empty hook takes the old one out. The table is global, and these hooks hold a
    // reference to a local.
    for (int step = 1; step <= BuildStep::Count; ++step)
        RegisterBuildStep(step, {});
    EXPECT_FALSE(FindBuildStep(BuildStep::FrmLS));
}

// A screen that records what is asked of it.
class ProbeScreen : public Screen {
public:
    // The frame is made in the host by the constructor, so it exists before build() runs. The log
    // belongs to the fixture and outlives the screen.
    ProbeScreen(ScreenHost &host, ScreenId id, QString right, QStringList &log)
        : Screen(id), m_frame(host.NewScreenFrame(QStringLiteral("Probe"))), m_right(std::move(right)), m_log(log) {}
    void build(ScreenHost &, bool firstBuild) override { m_log << (firstBuild ? "build first" : "build"); }
    QString viewRight() const override { return m_right; }
    // Records the screen's name and whether the frame is still hidden, which shows what OpenScreen
    // has done by this point.
    void open() override { m_log << "open " + CurrentScreen + (m_frame->isHidden() ? " hidden" : " shown"); }
    void opened() override { m_log << (m_frame->isHidden() ? "opened hidden" : "opened shown"); }
    QList<QFrame *> frames() const override { return {m_frame}; }

private:
    QFrame *m_frame;
    QString m_right;
    QStringList &m_log;
};

class ScreenRegistryTest : public ::testing::Test {
protected:
    // Gives the fixture's string for whichever operator is asked about, so a test changes the
    // rights by assigning to it.
    void SetUp() override { SetOperatorRightsReader([this](std::int64_t) { return rights; }); }
    void TearDown() override {
        // The factories hold this fixture and have to go before it does.
        UnregisterScreens();
        ResetProgramState();
    }
    void registerProbe(ScreenId id, int step, const QString &right) {
        // Runs once for each host that needs the screen, and made counts the runs.
        RegisterScreen(id, step, [this, id, right](ScreenHost &host) {
            ++made;
            return std::make_unique<ProbeScreen>(host, id, right, log);
        });
    }

    QString rights;
    QStringList log;
    int made = 0;
};

TEST_F(ScreenRegistryTest, EachWindowGetsItsOwnScreenMadeOnce) {
    registerProbe(ScreenId::Stock, BuildStep::FrmKC, {});
    EXPECT_TRUE(IsScreenRegistered(ScreenId::Stock));
    EXPECT_EQ(ScreensOfBuildStep(BuildStep::FrmKC), QList<ScreenId>{ScreenId::Stock});
    EXPECT_TRUE(ScreensOfBuildStep(0).isEmpty());
    {
        TestScreenHost first;
        first.build(true, {BuildStep::FrmKC});
        // A second build reaches the same screen with firstBuild false; it does not make another.
        first.build(false, {BuildStep::FrmKC});
        Screen *screen = first.screen(ScreenId::Stock);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen, first.screen(ScreenId::Stock));
        EXPECT_EQ(made, 1);
        EXPECT_EQ(log, (QStringList{"build first", "build"}));
        EXPECT_EQ(first.screen(ScreenId::Products), nullptr); // nobody registered it
        // No host is passed, yet the screen found is the one this window made.
        EXPECT_EQ(ScreenOf<ProbeScreen>(ScreenId::Stock), screen);
    }
    // A new window, even at the same address, makes its own.
    TestScreenHost second;
    // Asking for the screen is enough to make it, without a build.
    EXPECT_NE(second.screen(ScreenId::Stock), nullptr);
    EXPECT_EQ(made, 2);
}

TEST_F(ScreenRegistryTest, OpeningNamesTheScreenAsksItsRightRunsItsOpenerAndShowsItsFrames) {
    registerProbe(ScreenId::Stock, BuildStep::FrmKC, RightStockView);
    TestScreenHost host;
    ASSERT_TRUE(ShowLaidOut(host));
    // Leftovers of another screen, set so that the empty EditMode and SubMode below prove that
    // opening clears them.
    SetModeWords(ScreenTitle::ProductsScreen, RecordCommand::Add, PickerKind::Shop);
    EditStartup().OperatorId = 10000005;
    rights = QStringLiteral("190");
    host.OpenScreen(ScreenId::Stock);
    EXPECT_EQ(CurrentScreen, ScreenTitle::StockScreen);
    EXPECT_TRUE(EditMode.isEmpty());
    EXPECT_TRUE(SubMode.isEmpty());
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::Stock);
    // The frame is hidden during open() and visible by opened(), so a screen can fill itself
    // before it is seen.
    EXPECT_EQ(log, (QStringList{"open 商品库存 hidden", "opened shown"}));
    EXPECT_TRUE(host.frame(QStringLiteral("Probe"))->isVisible());

    // Without the view right: the screen is named but stays closed.
    log.clear();
    // The first opening left the frame visible; hidden by hand, it shows whether the refused one
    // brings it back.
    host.frame(QStringLiteral("Probe"))->hide();
    rights.clear();
    host.OpenScreen(ScreenId::Stock);
    EXPECT_EQ(CurrentScreen, ScreenTitle::StockScreen);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(host.frame(QStringLiteral("Probe"))->isHidden());
}

TEST_F(ScreenRegistryTest, AnInputBlockKeepsEveryScreenClosed) {
    registerProbe(ScreenId::Stock, BuildStep::FrmKC, {});
    TestScreenHost host;
    ASSERT_TRUE(ShowLaidOut(host));
    {
        // The block lasts as long as this object, so the closing brace below lifts it.
        const InputBlock block;
        EXPECT_TRUE(InputBlocked());
        host.OpenScreen(ScreenId::Stock);
        // Unlike a missing right, the block stops the opening before the screen becomes the active
        // one.
        EXPECT_FALSE(host.ActiveScreenId().has_value());
        EXPECT_TRUE(log.isEmpty());
    }
    EXPECT_FALSE(InputBlocked());
    host.OpenScreen(ScreenId::Stock);
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::Stock);
}

// Each screen installs only the number target it owns; a number reaches the
// owner of the open screen's target and nobody else.
TEST(DocNumberTargetsTest, EachNumberGoesToTheScreenThatOwnsItsTarget) {
    TestProgramFolder folder;
    EditStartup().ThisShopId = 11000000;
    Codes().load();
    QStringList till;
    QStringList stockIn;
    InstallDocNumberTarget(DocNumberTarget::TillNumberBox, [&till](const QString &n) { till << n; });
    InstallDocNumberTarget(DocNumberTarget::StockInButton, [&stockIn](const QString &n) { stockIn << n; });

    // The open screen chooses the receiver, so the mode words must be set before each number is
    // drawn.
    SetModeWords(ScreenTitle::RetailSaleScreen);
    const QString sale = NextDocNumber(QStringLiteral("XS"));
    SetModeWords(ScreenTitle::StockInScreen);
    const QString receipt = NextDocNumber(QStringLiteral("RK"));
    SetModeWords(ScreenTitle::StockOutScreen); // nobody owns this target yet
    // With no receiver the number is still drawn, and neither list gets it.
    NextDocNumber(QStringLiteral("CK"));
    EXPECT_EQ(till, QStringList{sale});
    EXPECT_EQ(stockIn, QStringList{receipt});

    // An empty receiver uninstalls the target, so the next sale number leaves the list at one. The
    // receivers refer to local lists and must not stay behind.
    InstallDocNumberTarget(DocNumberTarget::TillNumberBox, {});
    SetModeWords(ScreenTitle::RetailSaleScreen);
    NextDocNumber(QStringLiteral("XS"));
    EXPECT_EQ(till.size(), 1);
    InstallDocNumberTarget(DocNumberTarget::StockInButton, {});
    SetDocNumberDisplay({});
}

} // namespace
