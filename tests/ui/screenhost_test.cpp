#include "ui/screenhost.h"

#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(BuildStepsTest, SubsystemsClaimTheirStepsButNeverTheWindowsOwn) {
    int runs = 0;
    const BuildStepHook hook = [&runs](ScreenHost &, bool) { ++runs; };
    for (int step = 1; step <= BuildStep::Count; ++step)
        RegisterBuildStep(step, hook);
    for (int step = 1; step <= BuildStep::Count; ++step)
        EXPECT_EQ(static_cast<bool>(FindBuildStep(step)), !BuildStep::IsWindowsOwn(step)) << step;
    RegisterBuildStep(0, hook);
    RegisterBuildStep(BuildStep::Count + 1, hook);
    EXPECT_FALSE(FindBuildStep(0));
    for (int step = 1; step <= BuildStep::Count; ++step)
        RegisterBuildStep(step, {});
    EXPECT_FALSE(FindBuildStep(BuildStep::FrmLS));
    EXPECT_EQ(BuildStepFrameName(BuildStep::FrmLS), QStringLiteral("FrmLS"));
    EXPECT_EQ(BuildStepFrameName(BuildStep::RelayoutReport), QStringLiteral("FrmBG"));
    EXPECT_TRUE(BuildStepFrameName(BuildStep::ArrangeToolbar).isEmpty());
}

// Each screen installs only the number target it owns; a number reaches the
// owner of the open screen's target and nobody else.
TEST(DocNumberTargetsTest, EachNumberGoesToTheScreenThatOwnsItsTarget) {
    TestProgramFolder folder;
    ThisShopId = 11000000;
    Codes().load();
    QStringList till;
    QStringList stockIn;
    InstallDocNumberTarget(DocNumberTarget::TillNumberBox, [&till](const QString &n) { till << n; });
    InstallDocNumberTarget(DocNumberTarget::StockInButton, [&stockIn](const QString &n) { stockIn << n; });

    CurrentScreen = ScreenTitle::RetailSaleScreen;
    const QString sale = NextDocNumber(QStringLiteral("XS"));
    CurrentScreen = ScreenTitle::StockInScreen;
    const QString receipt = NextDocNumber(QStringLiteral("RK"));
    CurrentScreen = ScreenTitle::StockOutScreen; // nobody owns this target yet
    NextDocNumber(QStringLiteral("CK"));
    EXPECT_EQ(till, QStringList{sale});
    EXPECT_EQ(stockIn, QStringList{receipt});

    InstallDocNumberTarget(DocNumberTarget::TillNumberBox, {});
    CurrentScreen = ScreenTitle::RetailSaleScreen;
    NextDocNumber(QStringLiteral("XS"));
    EXPECT_EQ(till.size(), 1);
    InstallDocNumberTarget(DocNumberTarget::StockInButton, {});
    SetDocNumberDisplay({});
}

} // namespace
