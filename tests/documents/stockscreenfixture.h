#pragma once

#include "core/startupvalues.h"
#include "documents/documentsearch.h"
#include "documents/documentsregistration.h"
#include "documents/panelrestore.h"
#include "documents/stockdocumentscreen.h"
#include "documents/tempdocumentstore.h"
#include "tests/documents/linefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testscreenhost.h"
#include "ui/notice.h"

#include <memory>

// The stock document screens wired in as the program wires them, on a
// window reduced to what they need, with the shop of LineFixture and the
// administrator at work; the other subsystems stand in.
class StockScreenFixture : public LineFixture {
protected:
    StockScreenFixture() {
        code(StockTakeMethodCodeType, 11000132, StockTakeDisplay::MultiRow);
        Load_ZLK1Cache();
        EditStartup().OperatorId = AdministratorId;
    }
    ~StockScreenFixture() override {
        SetTempDocumentWriteHook({});
        host.reset();
        SetNoticeFrame(nullptr);
        DocumentSearchCodeSteps() = SearchCodeSteps();
    }

    // The program's screens built as its start builds them, the kind's
    // opened on the shown window.
    StockDocumentScreen &start(DocumentKind kind) {
        host.reset();
        RegisterDocuments();
        recorder.standIn();
        host = std::make_unique<TestScreenHost>();
        host->build(true, {BuildStep::FrmPD, BuildStep::FrmRK, BuildStep::FrmCK, BuildStep::FrmPF, BuildStep::FrmCG});
        notice = new NoticeFrame(host.get());
        SetNoticeFrame(notice);
        host->OpenScreen(*DocumentScreenOf(kind));
        EXPECT_TRUE(ShowLaidOut(*host));
        return *ScreenOf<StockDocumentScreen>(*DocumentScreenOf(kind));
    }

    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;
    NoticeFrame *notice = nullptr;
};
