#pragma once

#include "core/toolbarbuttons.h"
#include "ui/entrypoint.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class CommandButton;
class GridModel;
class QFrame;

// The typed calls between the subsystems, one struct per subsystem, set by
// the subsystem's Register function (wired in by the program's start) and
// called by any other. Names are the procedures' own where they have one.
// Each struct lists its members in visit(), so that a test can tell which
// are still waiting for their owner and fixtures can stand in for them.

// What the code-table screen shows: whether it is open, the chosen row of
// its type grid (Grid1; 0 for none) and that row's code type, and where its
// entry grid (Grid5) begins, in pixels of the main window.
struct CodeTablesView {
    bool shown = false;
    int chosenRow = 0;
    std::int64_t chosenType = 0;
    std::optional<int> entryGridLeft;
};

// Application shell: search bar, side bar, title bar, re-login.
struct ShellEntryPoints {
    EntryPoint<void()> ResetSearchBox;  // empties and focuses the search box
    EntryPoint<void()> Init_FrmSR;      // the search bar placed for CurrentScreen
    EntryPoint<void()> RebuildSideBar;  // the side bar by the operator's rights
    EntryPoint<void()> Init_LabelTitle; // the title bar's links and shop label again
    EntryPoint<void()> ImgChkSR_Click;  // the search bar's scan/search toggle applied
    EntryPoint<void()> Frmf;            // the re-login dialog

    template <typename Visitor> void visit(Visitor &&v) {
        v("ResetSearchBox", ResetSearchBox);
        v("Init_FrmSR", Init_FrmSR);
        v("RebuildSideBar", RebuildSideBar);
        v("Init_LabelTitle", Init_LabelTitle);
        v("ImgChkSR_Click", ImgChkSR_Click);
        v("Frmf", Frmf);
    }
};

// Screen toolbars.
struct ToolbarEntryPoints {
    // Creates the toolbar's buttons inside its frame (first build).
    EntryPoint<void(QFrame *toolbar)> Load_FrmTool;
    // Every button of the toolbar, in the order it created them.
    EntryPoint<QList<CommandButton *>()> Buttons;
    // The button of that name: lists and reports read their filters from
    // it (ButtonBD's Tag, the date captions, a picker's Tag), pickers write
    // their choice into it.
    EntryPoint<CommandButton *(ToolbarButton button)> Button;
    // Lays the toolbar out for CurrentScreen.
    EntryPoint<void()> ArrangeToolbar;
    // The open report's own layout: layoutMode 0 as the report opens, 1 as
    // it is laid out again after the window was rebuilt.
    EntryPoint<void(int layoutMode)> ArrangeReportToolbar;
    // The stock-take's toolbar again after a save emptied its grid.
    EntryPoint<void()> ArrangeStockTakeToolbar;
    // The stock-take grid's copy menu at the pointer.
    EntryPoint<void()> ShowMenu_GridPDCopy;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Load_FrmTool", Load_FrmTool);
        v("Buttons", Buttons);
        v("Button", Button);
        v("ArrangeToolbar", ArrangeToolbar);
        v("ArrangeReportToolbar", ArrangeReportToolbar);
        v("ArrangeStockTakeToolbar", ArrangeStockTakeToolbar);
        v("ShowMenu_GridPDCopy", ShowMenu_GridPDCopy);
    }
};

// Settings page.
struct SettingsEntryPoints {
    // The page coloured and its groups enabled by the operator's rights, as
    // the side bar opens it.
    EntryPoint<void()> Open_FrmSZ;
    // The member classes and levels refilled after a code-table change.
    EntryPoint<void()> HuiYuanDengJi;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Open_FrmSZ", Open_FrmSZ);
        v("HuiYuanDengJi", HuiYuanDengJi);
    }
};

// Master-data editors and list screens.
struct MasterDataEntryPoints {
    EntryPoint<void()> Fill_GridDP;        // the shop list
    EntryPoint<void()> SelectCodeType;     // the code-table screen on its chosen type
    EntryPoint<void()> ThisShopEditor;     // the shop editor on this shop's row
    EntryPoint<CodeTablesView()> CodeTables;
    EntryPoint<void()> AddShop;            // 店铺资料: 新增
    EntryPoint<void()> ModifyShop;         // 店铺资料: 修改
    EntryPoint<void()> ButtonQX_Click;     // a post's rights
    // The shop and code-table entry dialog, modal, for CurrentScreen
    // (店铺资料 or 类别资料) and EditMode ("ADD" or "UPD": the chosen row).
    EntryPoint<void()> Frm4;
    EntryPoint<void()> Frmb;               // the ordering of the open code table
    EntryPoint<void()> Fill_GridYG;        // the employee list
    EntryPoint<void()> Init_FrmFL;         // the category filter
    EntryPoint<void()> Init_GridSP_Data;   // the product list
    EntryPoint<void()> Fill_GridKH;        // the member and customer list
    EntryPoint<void()> CountMembersByLevel;
    EntryPoint<void()> Fill_GridGH;        // the supplier list
    EntryPoint<void()> Fill_GridTJ;        // the special prices
    EntryPoint<void()> ListStockByShop;    // the stock screen
    EntryPoint<void()> TextSR_Change;      // the search box's text filters the open list
    EntryPoint<void()> Load_Fzsp;          // the product editor, loaded with the window
    EntryPoint<void()> Init_FzspGrid1;     // the product editor's variant grid set up again
    EntryPoint<void()> Init_FzspGrids;     // its size and colour lists after a code-table change
    // The list grid of a list screen (GridSP, GridKH, GridTJ, GridKC1 by
    // the screen title); null on other screens.
    EntryPoint<GridModel *(const QString &screen)> ListGrid;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Fill_GridDP", Fill_GridDP);
        v("SelectCodeType", SelectCodeType);
        v("ThisShopEditor", ThisShopEditor);
        v("CodeTables", CodeTables);
        v("AddShop", AddShop);
        v("ModifyShop", ModifyShop);
        v("ButtonQX_Click", ButtonQX_Click);
        v("Frm4", Frm4);
        v("Frmb", Frmb);
        v("Fill_GridYG", Fill_GridYG);
        v("Init_FrmFL", Init_FrmFL);
        v("Init_GridSP_Data", Init_GridSP_Data);
        v("Fill_GridKH", Fill_GridKH);
        v("CountMembersByLevel", CountMembersByLevel);
        v("Fill_GridGH", Fill_GridGH);
        v("Fill_GridTJ", Fill_GridTJ);
        v("ListStockByShop", ListStockByShop);
        v("TextSR_Change", TextSR_Change);
        v("Load_Fzsp", Load_Fzsp);
        v("Init_FzspGrid1", Init_FzspGrid1);
        v("Init_FzspGrids", Init_FzspGrids);
        v("ListGrid", ListGrid);
    }
};

// Stock document screens (purchase, wholesale, stock-in, stock-out, stock-take).
struct DocumentEntryPoints {
    EntryPoint<void()> UpdateProductTotals_PD;
    // Refresh_butXX_DT: the date button of the screen with that prefix
    // ("PD", "RK", "CK", "PF", "CG").
    EntryPoint<void(const QString &prefix)> RefreshDateButton;
    // The employee button butXX_YG of the screen with that prefix.
    EntryPoint<CommandButton *(const QString &prefix)> EmployeeButton;
    // The line grid of a document screen (GridCG, GridPF, GridRK, GridCK,
    // GridPD by the screen title); null on other screens.
    EntryPoint<GridModel *(const QString &screen)> LineGrid;
    // The toolbar's record commands, each acting on CurrentScreen.
    EntryPoint<void()> ButtonOK_Click;  // 保存
    EntryPoint<void()> ButtonADD_Click; // 新增, 杂费收款
    EntryPoint<void()> ButtonUPD_Click; // 修改
    EntryPoint<void()> ButtonA2_Click;  // 插入, 杂费付款
    EntryPoint<void()> ButtonDEL_Click; // 删除
    EntryPoint<void()> ButtonZJ_Click;  // 价格, 折扣价
    EntryPoint<void()> ButtonPX_Click;  // 排序
    EntryPoint<void()> Button1_Click;   // 全部商品
    EntryPoint<void()> Button2_Click;   // 缺货商品
    EntryPoint<void()> Button3_Click;   // 无货商品
    // 查询's main action: the schedule, or the open report run again.
    EntryPoint<void()> ButtonKKClick;
    EntryPoint<void()> ButtonA1_Click;  // 加一
    EntryPoint<void()> ButtonS1_Click;  // 减一
    // The value entry dialog for EditMode on the open document.
    EntryPoint<void()> Fsmm;
    // The purchase or wholesale document of the history's selected row
    // deleted (0) or restored into its screen (1).
    EntryPoint<void(int mode)> DeleteOrUndo_CGLS;
    EntryPoint<void(int mode)> DeleteOrUndo_PFLS;

    template <typename Visitor> void visit(Visitor &&v) {
        v("UpdateProductTotals_PD", UpdateProductTotals_PD);
        v("RefreshDateButton", RefreshDateButton);
        v("EmployeeButton", EmployeeButton);
        v("LineGrid", LineGrid);
        v("ButtonOK_Click", ButtonOK_Click);
        v("ButtonADD_Click", ButtonADD_Click);
        v("ButtonUPD_Click", ButtonUPD_Click);
        v("ButtonA2_Click", ButtonA2_Click);
        v("ButtonDEL_Click", ButtonDEL_Click);
        v("ButtonZJ_Click", ButtonZJ_Click);
        v("ButtonPX_Click", ButtonPX_Click);
        v("Button1_Click", Button1_Click);
        v("Button2_Click", Button2_Click);
        v("Button3_Click", Button3_Click);
        v("ButtonKKClick", ButtonKKClick);
        v("ButtonA1_Click", ButtonA1_Click);
        v("ButtonS1_Click", ButtonS1_Click);
        v("Fsmm", Fsmm);
        v("DeleteOrUndo_CGLS", DeleteOrUndo_CGLS);
        v("DeleteOrUndo_PFLS", DeleteOrUndo_PFLS);
    }
};

// Retail till, checkout and settlement.
struct SalesEntryPoints {
    EntryPoint<void()> Refresh_butLS_DT;
    EntryPoint<void()> Reset_txtSM_LS;  // the till's scan box emptied
    EntryPoint<void()> Focus_txtSM_LS;  // and focused
    EntryPoint<CommandButton *()> TillEmployeeButton; // butLS_YG
    EntryPoint<void()> Init_GridLS;
    EntryPoint<void()> Arrange_FrmLS_MemberMoney;
    EntryPoint<void()> QuerySettlements; // receivables and payables
    EntryPoint<void()> Frmk;             // receipt lookup (title link)
    // The rights grid of a post (Frmk with EditMode "权限"): its key and name.
    EntryPoint<void(std::int64_t postKey, const QString &postName)> Frmk_PostRights;
    // The till's value commands, each taking the number typed into its
    // scan box.
    EntryPoint<void()> SetLineQuantity;
    EntryPoint<void()> ApplyReceivedAmount;
    EntryPoint<void()> SetLineDiscount;
    EntryPoint<void()> ButtonJS_Click; // 结算 at the till and on 应收应付

    template <typename Visitor> void visit(Visitor &&v) {
        v("Refresh_butLS_DT", Refresh_butLS_DT);
        v("Reset_txtSM_LS", Reset_txtSM_LS);
        v("Focus_txtSM_LS", Focus_txtSM_LS);
        v("TillEmployeeButton", TillEmployeeButton);
        v("Init_GridLS", Init_GridLS);
        v("Arrange_FrmLS_MemberMoney", Arrange_FrmLS_MemberMoney);
        v("QuerySettlements", QuerySettlements);
        v("Frmk", Frmk);
        v("Frmk_PostRights", Frmk_PostRights);
        v("SetLineQuantity", SetLineQuantity);
        v("ApplyReceivedAmount", ApplyReceivedAmount);
        v("SetLineDiscount", SetLineDiscount);
        v("ButtonJS_Click", ButtonJS_Click);
    }
};

// Members and loyalty.
struct MemberEntryPoints {
    EntryPoint<void()> Load_Frm3; // the member editor, loaded with the window
    EntryPoint<void()> Frmi;      // the daily bank deposit (title link)
    EntryPoint<void()> Frme;      // the remark dialog: a follow-up call for EditMode 电话回访

    template <typename Visitor> void visit(Visitor &&v) {
        v("Load_Frm3", Load_Frm3);
        v("Frmi", Frmi);
        v("Frme", Frme);
    }
};

// Pickers and dialogs.
struct DialogEntryPoints {
    EntryPoint<void()> Load_Frm5; // the product picker, loaded with the window
    // The modal pickers; each writes its choice where CurrentScreen,
    // EditMode and SubMode say.
    EntryPoint<void()> Open_Frm5; // products
    EntryPoint<void()> Frm6;      // employees
    EntryPoint<void()> Frm7;      // members, customers, suppliers
    EntryPoint<void()> Frmd;      // a date

    template <typename Visitor> void visit(Visitor &&v) {
        v("Load_Frm5", Load_Frm5);
        v("Open_Frm5", Open_Frm5);
        v("Frm6", Frm6);
        v("Frm7", Frm7);
        v("Frmd", Frmd);
    }
};

// Employees and attendance.
struct StaffEntryPoints {
    EntryPoint<void()> ShowShiftSchedule;
    EntryPoint<void()> Frmc; // clock-in and clock-out
    // 考勤历史 run again for the toolbar's dates and employee.
    EntryPoint<void()> RefreshAttendanceHistory;

    template <typename Visitor> void visit(Visitor &&v) {
        v("ShowShiftSchedule", ShowShiftSchedule);
        v("Frmc", Frmc);
        v("RefreshAttendanceHistory", RefreshAttendanceHistory);
    }
};

// Report centre, histories and statistics.
struct ReportEntryPoints {
    // A report button of the report page; it gets the button's index.
    EntryPoint<void(int index)> Command2_Click;
    // The report area emptied before the page shows its buttons: report
    // grids, tabs, pictures and the splitter hidden.
    EntryPoint<void()> HideReportArea;
    EntryPoint<void()> RelayoutReport; // the open report after a resize
    // A report grid GridBG1 to GridBG6 by its number; null before it exists.
    EntryPoint<GridModel *(int number)> ReportGrid;
    // 会员消费排行 sorted by that column (5 or 8), its shares recomputed.
    EntryPoint<void(int column)> SortMemberRanking;
    // The toolbar's export and print commands, by CurrentScreen.
    EntryPoint<void()> ButtonXLS_Click; // 导出, 导明细
    EntryPoint<void()> ButtonOFC_Click; // 导汇总
    EntryPoint<void()> ButtonPRT_Click; // 打印
    EntryPoint<void()> Export_LabelSheet; // the label data workbook of 入库历史

    template <typename Visitor> void visit(Visitor &&v) {
        v("Command2_Click", Command2_Click);
        v("HideReportArea", HideReportArea);
        v("RelayoutReport", RelayoutReport);
        v("ReportGrid", ReportGrid);
        v("SortMemberRanking", SortMemberRanking);
        v("ButtonXLS_Click", ButtonXLS_Click);
        v("ButtonOFC_Click", ButtonOFC_Click);
        v("ButtonPRT_Click", ButtonPRT_Click);
        v("Export_LabelSheet", Export_LabelSheet);
    }
};

// The one set of entry points of the program.
struct EntryPoints {
    ShellEntryPoints shell;
    ToolbarEntryPoints toolbars;
    SettingsEntryPoints settings;
    MasterDataEntryPoints masterData;
    DocumentEntryPoints documents;
    SalesEntryPoints sales;
    MemberEntryPoints members;
    DialogEntryPoints dialogs;
    StaffEntryPoints staff;
    ReportEntryPoints reports;

    // Every member as ("subsystem.name", the entry point).
    template <typename Visitor> void visit(Visitor &&v) {
        const auto in = [&v](const char *subsystem) {
            return [&v, subsystem](const char *name, auto &entry) {
                v(QString::fromLatin1(subsystem) + QLatin1Char('.') + QLatin1String(name), entry);
            };
        };
        shell.visit(in("shell"));
        toolbars.visit(in("toolbars"));
        settings.visit(in("settings"));
        masterData.visit(in("masterData"));
        documents.visit(in("documents"));
        sales.visit(in("sales"));
        members.visit(in("members"));
        dialogs.visit(in("dialogs"));
        staff.visit(in("staff"));
        reports.visit(in("reports"));
    }
};

// The program's entry points.
EntryPoints &Subsystems();
