/*
 * Prepares the main window and the program's global state for a screen test and resets them
 * afterwards. SetUp points the procedures, URL opener, options and rights reader at members of the
 * fixture, and TearDown detaches them before those members are destroyed. In between, a test sets
 * its rights and options, calls buildAndShow, and reads the window through the query helpers.
 */
#pragma once

#include "controls/picturebutton/virauc.h"
#include "core/notice.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "shell/mainwindow.h"
#include "shell/sidebar.h"
#include "tests/support/testfolder.h"

#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

// The main window built hidden with the side bar and search bar installed,
// a clerk whose rights text each test sets, a confirmed shop, and a record
// of the other subsystems' procedures the openers run and of the addresses
// handed to the desktop.
class ScreenFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t Clerk = 10000005;

    // SetUp and TearDown both walk this list, so a name added here is recorded and also
    // unregistered.
    static QStringList recordedProcedures() {
        return {QStringLiteral("ArrangeToolbar"),   QStringLiteral("Fill_GridDP"),
                QStringLiteral("SelectCodeType"),   QStringLiteral("Fill_GridYG"),
                QStringLiteral("Init_FrmFL"),       QStringLiteral("Init_GridSP_Data"),
                QStringLiteral("Fill_GridKH"),      QStringLiteral("CountMembersByLevel"),
                QStringLiteral("Fill_GridGH"),      QStringLiteral("Fill_GridTJ"),
                QStringLiteral("ShowShiftSchedule"), QStringLiteral("ListStockByShop"),
                QStringLiteral("UpdateProductTotals_PD"), QStringLiteral("Refresh_butPD_DT"),
                QStringLiteral("Refresh_butRK_DT"), QStringLiteral("Refresh_butCK_DT"),
                QStringLiteral("Refresh_butPF_DT"), QStringLiteral("Refresh_butCG_DT"),
                QStringLiteral("Refresh_butLS_DT"), QStringLiteral("QuerySettlements"),
                QStringLiteral("Reset_txtSM_LS"),   QStringLiteral("Frmc"),
                QStringLiteral("TextSR_Change")};
    }

    void SetUp() override {
        window = MainWindow();
        window->hide();
        RegisterSideBar();
        // The name is captured by copy because the loop variable is gone when the procedure runs.
        // CurrentScreen is read at the call, so each entry tells which screen was current then.
        for (const QString &name : recordedProcedures())
            RegisterProcedure(name, [this, name] { procedures << name + QStringLiteral(" ") + CurrentScreen; });
        SetUrlOpener([this](const QUrl &url) { opened << url; });
        SetOptions(&options);
        OperatorId = Clerk;
        OperatorName = QStringLiteral("李娜");
        // Reads the member at each call, so a test can change rights after the build and the next
        // lookup sees it. An id other than Clerk gets an empty text.
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
        ThisShopType = 1;
        CurrentScreen.clear();
        MarkedMenuButton = 0;
    }

    void TearDown() override {
        // The recorders hold a pointer to this fixture, so a call after its end would write to a
        // destroyed list.
        for (const QString &name : recordedProcedures())
            RegisterProcedure(name, {});
        // These two are not in recordedProcedures and need their own removal.
        RegisterProcedure(QStringLiteral("RebuildSideBar"), {});
        RegisterProcedure(QStringLiteral("ResetSearchBox"), {});
        RegisterLayoutStep(BuildStep::CmdBut, {});
        RegisterLayoutStep(BuildStep::FrmSR, {});
        SetUrlOpener({});
        SetOptions(nullptr);
        SetOperatorRightsReader({});
        OperatorId = 0;
        OperatorName.clear();
        ThisShopType = 0;
        window->hide();
        window->HideScreenFrames();
        if (window->Notice())
            window->Notice()->hide();
        CurrentScreen.clear();
        EditMode.clear();
        SubMode.clear();
    }

    // The first build, as the load leaves the window, then shown as the
    // login shows it.
    void buildAndShow() {
        window->hide();
        window->Place_Fmin();
        window->Init_Fmin();
        window->show();
        // Drops what the build itself recorded, so the list starts with the test's own actions.
        procedures.clear();
    }

    // The left of a side-bar button in twips, or -1 while it is hidden.
    int leftOf(int index) const {
        ViraUC *button = CmdBut(index);
        // A pixel is 15 twips, so x 48 gives 720. Hidden has to be -1, since 0 is the place of the
        // first button.
        return button->isHidden() ? -1 : button->x() * 15;
    }

    bool frameShown(const QString &name) const {
        // The lookup can give null for a frame that was not created, which counts as not shown.
        const QFrame *frame = window->FindScreenFrame(name);
        return frame && !frame->isHidden();
    }

    bool noticeShows(const QString &text) const {
        return window->Notice() && !window->Notice()->isHidden() && window->Notice()->label()->text() == text;
    }

    TestProgramFolder folder;
    PlainOptions options;
    Fmin *window = nullptr;
    QString rights;
    QStringList procedures;
    QList<QUrl> opened;
};
