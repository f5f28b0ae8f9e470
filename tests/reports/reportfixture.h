#pragma once

#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "reports/reportarea.h"
#include "reports/reportscreen.h"
#include "reports/reportselector.h"
#include "reports/reportsregistration.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "ui/notice.h"

#include <QLabel>
#include <gtest/gtest.h>

// The report centre on a test window shown and laid out: a clerk whose
// rights each test sets, the notice frame installed, the other subsystems
// recorded.
class ReportFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t Clerk = 10000005;

    void SetUp() override {
        RegisterReports();
        recorder.standIn();
        EditStartup().OperatorId = Clerk;
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopName = QStringLiteral("本店");
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
        SetOptions(&options);
        notice = new NoticeFrame(&host);
        notice->hide();
        SetNoticeFrame(notice);
        host.build(true, {BuildStep::RelayoutReport});
        host.OpenScreen(ScreenId::ReportCentre);
        ASSERT_TRUE(ShowLaidOut(host));
    }
    void TearDown() override {
        SetNoticeFrame(nullptr);
        SetOptions(nullptr);
    }

    ReportArea &area() { return ReportAreaOf(host); }
    // A page button's report opened by its index (-1 runs the open report
    // again), the window laid out with it; false when it never is.
    [[nodiscard]] bool clickReportButton(int index) {
        Command2_Click(index);
        return WaitUntilLaidOut(host);
    }
    ReportScreen *report(ScreenId id) { return ScreenOf<ReportScreen>(id); }
    bool noticeShows(const QString &text) const { return !notice->isHidden() && notice->label()->text() == text; }

    TestProgramFolder folder;
    EntryPointRecorder recorder;
    TestScreenHost host;
    PlainOptions options;
    NoticeFrame *notice = nullptr;
    QString rights;
};
