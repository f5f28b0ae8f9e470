#pragma once

#include "controls/picturebutton/virauc.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "shell/mainwindow.h"
#include "shell/shellentrypoints.h"
#include "shell/sidebar.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "ui/notice.h"

#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

// The main window built hidden with the side bar and search bar installed
// (shown and laid out by buildAndShow),
// a clerk whose rights text each test sets, a confirmed shop, and a record
// of the other subsystems' entry points the openers run and of the addresses
// handed to the desktop.
class ScreenFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t Clerk = 10000005;

    void SetUp() override {
        DestroyMainWindow(); // one an earlier test left, as the login's does
        window = MainWindow();
        window->hide();
        RegisterShell();
        recorder.standIn();
        SetUrlOpener([this](const QUrl &url) { opened << url; });
        SetOptions(&options);
        EditStartup().OperatorId = Clerk;
        EditStartup().OperatorName = QStringLiteral("李娜");
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
        EditStartup().ThisShopType = 1;
    }

    // Every test starts on a window of its own: nothing an earlier one
    // opened, laid out or left in a frame stays.
    void TearDown() override {
        SetUrlOpener({});
        DestroyMainWindow();
        window = nullptr;
    }

    // The first build, as the load leaves the window, then shown as the
    // login shows it and laid out; false when it never is.
    [[nodiscard]] bool buildAndShow() {
        window->hide();
        window->Place_Fmin();
        window->Init_Fmin();
        const bool laidOut = ShowLaidOut(*window);
        procedures.clear();
        return laidOut;
    }

    // A side-bar button clicked, then the window laid out with the screen
    // it opened; false when it never is.
    [[nodiscard]] bool clickSideBar(int index) {
        CmdBut_Click(index);
        return WaitUntilLaidOut(*window);
    }

    // The left of a side-bar button in twips, or -1 while it is hidden.
    int leftOf(int index) const {
        ViraUC *button = CmdBut(index);
        return button->isHidden() ? -1 : button->x() * 15;
    }

    bool frameShown(const QString &name) const {
        if (name == QStringLiteral("FrmSR"))
            return !window->FrmSR()->isHidden();
        for (const QFrame *frame : window->ScreenFrames())
            if (frame->objectName() == name && !frame->isHidden())
                return true;
        return false;
    }

    bool noticeShows(const QString &text) const {
        return window->Notice() && !window->Notice()->isHidden() && window->Notice()->label()->text() == text;
    }

    TestProgramFolder folder;
    PlainOptions options;
    Fmin *window = nullptr;
    QString rights;
    EntryPointRecorder recorder;
    // The other subsystems' entry points the screen ran, as "name screen".
    QStringList &procedures = recorder.calls;
    QList<QUrl> opened;
};
