#pragma once

#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "reports/reportarea.h"
#include "reports/reportscreen.h"
#include "reports/reportselector.h"
#include "reports/reportsregistration.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "ui/notice.h"

#include <QLabel>
#include <gtest/gtest.h>

// The report centre on a test window: a clerk whose rights each test
// sets, the notice frame installed, the other subsystems recorded.
class ReportFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t Clerk = 10000005;

    void SetUp() override {
        RegisterReports();
        recorder.standIn();
        OperatorId = Clerk;
        ThisShopId = 11000000;
        ThisShopName = QStringLiteral("本店");
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
        SetOptions(&options);
        notice = new NoticeFrame(&host);
        notice->hide();
        SetNoticeFrame(notice);
        host.build(true, {BuildStep::RelayoutReport});
        host.OpenScreen(ScreenId::ReportCentre);
    }
    void TearDown() override {
        SetNoticeFrame(nullptr);
        SetOptions(nullptr);
    }

    ReportArea &area() { return ReportAreaOf(host); }
    ReportScreen *report(ScreenId id) { return ScreenOf<ReportScreen>(id); }
    bool noticeShows(const QString &text) const { return !notice->isHidden() && notice->label()->text() == text; }

    TestProgramFolder folder;
    EntryPointRecorder recorder;
    TestScreenHost host;
    PlainOptions options;
    NoticeFrame *notice = nullptr;
    QString rights;
};
