#include "app/subsystems.h"
#include "tests/support/entrypointrecorder.h"
#include "ui/entrypoints.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Every entry point that no subsystem sets yet, with the work it waits for.
// The list only shrinks: an owner that lands takes its names off.
const std::map<QString, const char *> &waitingEntryPoints() {
    static const char *const lists = "List screens and search";
    static const char *const productEditor = "Master-data editors I";
    static const char *const stockScreens = "Stock document screens";
    static const char *const till = "Retail till I";
    static const char *const settlement = "Settlement";
    static const char *const receipts = "Receipt lookup, long remark and the rights grid of a post";
    static const char *const members = "Members and loyalty I";
    static const char *const pickers = "Pickers I";
    static const char *const staff = "Employees and attendance";
    static const char *const reports = "Report centre";
    static const char *const recordCommands = "Document saving III";
    static const char *const documentDeletion = "Document saving: deleting and restoring documents";
    static const char *const entryDialog = "Stock document support";
    static const char *const tillValues = "Retail till II";
    static const char *const followUps = "Members and loyalty II";
    static const char *const pickersTwo = "Pickers II";
    static const char *const statistics = "Statistics";
    static const char *const exports = "Export and printing";
    static const std::map<QString, const char *> waiting = {
        {"masterData.Fill_GridYG", lists},
        {"masterData.Init_FrmFL", lists},
        {"masterData.Init_GridSP_Data", lists},
        {"masterData.Fill_GridKH", lists},
        {"masterData.CountMembersByLevel", lists},
        {"masterData.Fill_GridGH", lists},
        {"masterData.Fill_GridTJ", lists},
        {"masterData.ListStockByShop", lists},
        {"masterData.TextSR_Change", lists},
        {"masterData.Load_Fzsp", productEditor},
        {"masterData.Init_FzspGrid1", productEditor},
        {"masterData.Init_FzspGrids", productEditor},
        {"masterData.ListGrid", lists},
        {"documents.UpdateProductTotals_PD", stockScreens},
        {"documents.RefreshDateButton", stockScreens},
        {"documents.EmployeeButton", stockScreens},
        {"documents.LineGrid", stockScreens},
        {"documents.ButtonOK_Click", recordCommands},
        {"documents.ButtonADD_Click", recordCommands},
        {"documents.ButtonUPD_Click", recordCommands},
        {"documents.ButtonA2_Click", recordCommands},
        {"documents.ButtonDEL_Click", recordCommands},
        {"documents.ButtonZJ_Click", recordCommands},
        {"documents.ButtonPX_Click", recordCommands},
        {"documents.Button1_Click", recordCommands},
        {"documents.Button2_Click", recordCommands},
        {"documents.Button3_Click", recordCommands},
        {"documents.ButtonKKClick", stockScreens},
        {"documents.ButtonA1_Click", stockScreens},
        {"documents.ButtonS1_Click", stockScreens},
        {"documents.Fsmm", entryDialog},
        {"documents.DeleteOrUndo_CGLS", documentDeletion},
        {"documents.DeleteOrUndo_PFLS", documentDeletion},
        {"sales.Refresh_butLS_DT", till},
        {"sales.Reset_txtSM_LS", till},
        {"sales.Focus_txtSM_LS", till},
        {"sales.TillEmployeeButton", till},
        {"sales.Init_GridLS", till},
        {"sales.Arrange_FrmLS_MemberMoney", till},
        {"sales.QuerySettlements", settlement},
        {"sales.Frmk", receipts},
        {"sales.Frmk_PostRights", receipts},
        {"sales.SetLineQuantity", tillValues},
        {"sales.ApplyReceivedAmount", tillValues},
        {"sales.SetLineDiscount", tillValues},
        {"sales.ButtonJS_Click", settlement},
        {"members.Load_Frm3", members},
        {"members.Frmi", members},
        {"members.Frme", followUps},
        {"dialogs.Load_Frm5", pickers},
        {"dialogs.Open_Frm5", pickers},
        {"dialogs.Frm6", pickersTwo},
        {"dialogs.Frm7", pickersTwo},
        {"dialogs.Frmd", pickersTwo},
        {"staff.ShowShiftSchedule", staff},
        {"staff.Frmc", staff},
        {"staff.RefreshAttendanceHistory", staff},
        {"reports.Command2_Click", reports},
        {"reports.HideReportArea", reports},
        {"reports.RelayoutReport", reports},
        {"reports.ReportGrid", reports},
        {"reports.SortMemberRanking", statistics},
        {"reports.ButtonXLS_Click", exports},
        {"reports.ButtonOFC_Click", exports},
        {"reports.ButtonPRT_Click", exports},
        {"reports.Export_LabelSheet", exports},
    };
    return waiting;
}

TEST(EntryPointsTest, EveryEntryPointIsWiredInOrWaitsForANamedOwner) {
    EntryPointRecorder cleanUp; // takes every entry point away afterwards
    RegisterSubsystems();
    std::map<QString, bool> seen;
    Subsystems().visit([&seen](const QString &name, auto &entry) { seen[name] = entry.isSet(); });
    for (const auto &[name, set] : seen) {
        const bool waiting = waitingEntryPoints().count(name) > 0;
        if (set)
            EXPECT_FALSE(waiting) << name.toStdString() << " is wired in: take it off the waiting list";
        else
            EXPECT_TRUE(waiting) << name.toStdString() << " is set by nobody and waits for nothing";
    }
    for (const auto &[name, owner] : waitingEntryPoints())
        EXPECT_TRUE(seen.count(name)) << name.toStdString() << " (" << owner << ") is no entry point";
}

TEST(EntryPointsTest, AnEntryPointWithoutItsOwnerDoesNothing) {
    EntryPoints entryPoints;
    entryPoints.sales.Focus_txtSM_LS();
    EXPECT_EQ(entryPoints.toolbars.Buttons(), QList<CommandButton *>());
    EXPECT_EQ(entryPoints.documents.LineGrid(QStringLiteral("商品入库")), nullptr);
    EXPECT_FALSE(entryPoints.masterData.CodeTables().shown);
    int calls = 0;
    entryPoints.sales.Focus_txtSM_LS = [&calls] { ++calls; };
    entryPoints.sales.Focus_txtSM_LS();
    EXPECT_EQ(calls, 1);
}

} // namespace
