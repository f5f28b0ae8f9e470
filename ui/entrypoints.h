#pragma once

#include "core/documentdraft.h"
#include "core/documentheader.h"
#include "core/documentrows.h"
#include "core/retailline.h"
#include "core/savecallbacks.h"
#include "core/savecontext.h"
#include "core/toolbarbuttons.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"
#include "ui/entrypoint.h"
#include "ui/pickrequests.h"
#include "ui/productpick.h"
#include "ui/screencommands.h"
#include "ui/settlementrequest.h"
#include "ui/toolbarplan.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CaptionCounter;
class GridModel;
class Options;

// The typed calls between the subsystems, one struct per subsystem, set by
// the subsystem's Register function (wired in by the program's start) and
// called by any other. Names are the procedures' own where they have one.
// Each struct lists its members in visit(), so that a test can tell which
// are still waiting for their owner and fixtures can stand in for them.

// The page of the re-login dialog.
enum class ReLoginPage {
    ReLogin,        // switch operator
    ChangePassword, // an employee's password
    AttendanceNote, // the note of an attendance day (EditAttendanceNote gives the day)
};

// The attendance day whose note is written from 考勤历史: its schedule row
// (YGPB's ID), the shop it was worked in and its date (yyyy-MM-dd).
struct AttendanceNoteRequest {
    std::int64_t dayKey = 0;
    std::int64_t shop = 0;
    QString date;
};

// A note saved: on the clock-out or the clock-in, as the report shows it.
struct SavedAttendanceNote {
    bool clockOut = false;
    QString shown;
    bool operator==(const SavedAttendanceNote &) const = default;
};

// The one value the value entry dialog edits on a document.
enum class ValueField { Quantity, Discount, Received, Paid, DiscountPrice, PurchasePrice };

// A follow-up call to a member who stayed away, about one purchase.
struct FollowUpCallRequest {
    std::int64_t memberKey = 0;
    QString purchaseDate;          // "yyyy-mm-dd"
    std::int64_t purchaseKey = 0;  // the purchase's document key
};

// What the member money dialog opens on from the till: a member's stored
// value (recharge, withdrawal, balances as the rights allow) or points;
// None opens on no page. The till's header gives the operation's date and
// number and the points its points button shows.
enum class MemberMoneyMode { Recharge, PointsEdit, Withdrawal, BalanceEdit, None };
struct MemberMoneyRequest {
    MemberMoneyMode mode = MemberMoneyMode::Recharge;
    std::int64_t memberKey = 0;
    DocumentHeader till;
};

struct DocumentKindRules;

// What the product picker serves: the line command (LineCommand::New,
// Modify, Insert on stock-taking, Scan on the till, PickProduct for the
// tracking report), the document kind, or the tracking report, the
// document's lines (read only; Modify rewrites their active line through
// the writer) and header. Each confirmed pick runs `write`, which puts the
// lines into the caller's own model and updates its totals and temporary
// document; the tracking report has none and takes the answered pick.
struct ProductPickRequest {
    QString command;
    DocumentKind kind = DocumentKind::RetailSale;
    bool tracking = false; // for the tracking report: a product with its size and colour, no lines
    const GridModel *lines = nullptr;
    const DocumentHeader *header = nullptr;
    std::function<PickWriteResult(const ProductPick &pick)> write;
    // What the picker offers for the kind: its matrix, shops and captions.
    const DocumentKindRules &rules() const;
};

// The remark a document has now, for the remark editor, and the kind of
// the document (its presets are offered first).
struct RemarkRequest {
    QString remark;
    DocumentKind kind = DocumentKind::RetailSale;
};

// Application shell: search bar, side bar, title bar, re-login.
struct ShellEntryPoints {
    EntryPoint<void()> ResetSearchBox;  // empties and focuses the search box
    EntryPoint<void()> SelectSearchText; // selects the search box's text and focuses it
    EntryPoint<void()> Init_FrmSR;      // the search bar placed for the open screen
    EntryPoint<void()> RebuildSideBar;  // the side bar by the operator's rights
    EntryPoint<void()> Init_LabelTitle; // the title bar's links and shop label again
    EntryPoint<void()> ImgChkSR_Click;  // the search bar's scan/search toggle applied
    EntryPoint<void(ReLoginPage page)> Frmf; // the re-login dialog on a page
    // The note page for the day; the note saved, none when nothing was.
    EntryPoint<std::optional<SavedAttendanceNote>(const AttendanceNoteRequest &day)> EditAttendanceNote;

    template <typename Visitor> void visit(Visitor &&v) {
        v("ResetSearchBox", ResetSearchBox);
        v("SelectSearchText", SelectSearchText);
        v("Init_FrmSR", Init_FrmSR);
        v("RebuildSideBar", RebuildSideBar);
        v("Init_LabelTitle", Init_LabelTitle);
        v("ImgChkSR_Click", ImgChkSR_Click);
        v("Frmf", Frmf);
        v("EditAttendanceNote", EditAttendanceNote);
    }
};

// Screen toolbars.
struct ToolbarEntryPoints {
    // Makes the toolbar's buttons in the window's toolbar strip (first
    // build) and stands them on their line.
    EntryPoint<void()> CreateButtons;
    // Hides every button (a screen closes).
    EntryPoint<void()> HideButtons;
    // Lays the toolbar out for the open screen.
    EntryPoint<void()> ArrangeToolbar;
    // The product list's missing-data menu above 资料, and the stock-take
    // grid's copy menu at the pointer.
    EntryPoint<void()> ShowMenu_SP_ZILIAO;
    EntryPoint<void()> ShowMenu_GridPDCopy;
    // 管理's delete and restore menu of the purchase or wholesale history.
    EntryPoint<void(DocumentKind kind)> ShowMenu_Manager;

    template <typename Visitor> void visit(Visitor &&v) {
        v("CreateButtons", CreateButtons);
        v("HideButtons", HideButtons);
        v("ArrangeToolbar", ArrangeToolbar);
        v("ShowMenu_SP_ZILIAO", ShowMenu_SP_ZILIAO);
        v("ShowMenu_GridPDCopy", ShowMenu_GridPDCopy);
        v("ShowMenu_Manager", ShowMenu_Manager);
    }
};

// Settings page.
struct SettingsEntryPoints {
    // The member classes and levels refilled after a code-table change;
    // codeTablesType is the type the code-table screen shows, none while it
    // is closed.
    EntryPoint<void(std::optional<std::int64_t> codeTablesType)> HuiYuanDengJi;

    template <typename Visitor> void visit(Visitor &&v) { v("HuiYuanDengJi", HuiYuanDengJi); }
};

// Master-data editors and list screens.
struct MasterDataEntryPoints {
    EntryPoint<void()> ThisShopEditor;     // the shop editor on this shop's row
    EntryPoint<void()> Load_Fzsp;          // the product editor, loaded with the window
    EntryPoint<void()> Init_FzspGrid1;     // the product editor's variant grid set up again
    EntryPoint<void()> Init_FzspGrids;     // its size and colour lists after a code-table change

    template <typename Visitor> void visit(Visitor &&v) {
        v("ThisShopEditor", ThisShopEditor);
        v("Load_Fzsp", Load_Fzsp);
        v("Init_FzspGrid1", Init_FzspGrid1);
        v("Init_FzspGrids", Init_FzspGrids);
    }
};

// What a scanned code did to a document's lines.
enum class LineEntryResult {
    Written,  // a line added or its quantity raised
    Counted,  // a stock-take count row counted
    NotFound, // no product or variant carries the code; nothing written
};

// A document deleted from its history, or deleted and loaded back into its
// entry screen to be corrected and saved again.
enum class DocumentDeletion { Delete = 0, Restore = 1 };

// Stock document screens (purchase, wholesale, stock-in, stock-out, stock-take).
struct DocumentEntryPoints {
    // The date of the document screen of that kind set by its date rule.
    EntryPoint<void(DocumentKind kind)> RefreshDateButton;
    // The line model of the document screen of that kind (the till's too);
    // null before the screen exists.
    EntryPoint<GridModel *(DocumentKind kind)> LineModel;
    // The five stock document line grids laid out again by the size and
    // model options; their lines stay, the totals grids are not touched.
    EntryPoint<void()> Init_DocumentGrids;
    // A wholesale or purchase document deleted from its history, or deleted
    // and restored into its entry screen after the commit (saved); a
    // retail receipt (sale, return, recharge, withdrawal) deleted with its
    // member, account and stock postings taken back.
    EntryPoint<SaveResult<>(DocumentDeletion mode, std::int64_t documentKey)> DeleteOrUndo_PFLS;
    EntryPoint<SaveResult<>(DocumentDeletion mode, std::int64_t documentKey)> DeleteOrUndo_CGLS;
    EntryPoint<SaveResult<>(std::int64_t receiptKey)> DeleteRetailDocument;
    // A scanned code entered into the lines of a document of that kind,
    // for the shop of that key (0: this shop).
    EntryPoint<LineEntryResult(DocumentKind kind, GridModel &lines, std::int64_t shopKey,
                               const QString &code)>
        AddLineByBarcode;
    // Whether every product line has a stock record of the shop for its
    // variant: 0, or the first failing row after its message was shown.
    EntryPoint<int(std::int64_t shopKey, const GridModel &lines)> Check_KCSS;

    // The writers a save of another subsystem runs inside its own unit (a
    // member money dialog's direct saves, the settlement dialog). Each
    // takes the unit's context and the save's draft; a failure raises and
    // rolls the caller's unit back.
    // The number every row of the save carries, taken once before the first.
    EntryPoint<QString(const SaveContext &context, const DocumentDraft &draft)> GetDocumentNumber;
    // The header row of the draft's save.
    EntryPoint<void(const SaveContext &context, const DocumentDraft &draft, const HeaderFigures &figures)> Append_CGLS;
    // A settlement's payment on the settled document's header row: its new
    // payment detail text.
    EntryPoint<QString(const SaveContext &context, const DocumentDraft &draft)> Update_CGLS;
    // The account balances the draft's payments move: whether one moved.
    EntryPoint<bool(const SaveContext &context, const DocumentDraft &draft, const QString &date, const QString &time,
                    std::int64_t documentKey)>
        Update_ZLK1_Accounts;
    // This shop's stock over every product and its value at selling prices
    // (not rounded), from the product cache.
    EntryPoint<std::int64_t()> SumShopStock;
    EntryPoint<double()> SumShopStockValue;
    // After the commit: the draft's member or customer among today's served
    // parties.
    EntryPoint<void(const DocumentDraft &draft)> AppendTodayMember;
    // A document of any kind saved from its draft in one unit: the checkout's
    // sale, recharge or withdrawal, a stock screen's document.
    EntryPoint<SaveResult<SavedDocument>(const DocumentDraft &draft, const SaveCallbacks &callbacks)> SaveDocument;

    template <typename Visitor> void visit(Visitor &&v) {
        v("RefreshDateButton", RefreshDateButton);
        v("LineModel", LineModel);
        v("Init_DocumentGrids", Init_DocumentGrids);
        v("DeleteOrUndo_PFLS", DeleteOrUndo_PFLS);
        v("DeleteOrUndo_CGLS", DeleteOrUndo_CGLS);
        v("DeleteRetailDocument", DeleteRetailDocument);
        v("AddLineByBarcode", AddLineByBarcode);
        v("Check_KCSS", Check_KCSS);
        v("GetDocumentNumber", GetDocumentNumber);
        v("Append_CGLS", Append_CGLS);
        v("Update_CGLS", Update_CGLS);
        v("Update_ZLK1_Accounts", Update_ZLK1_Accounts);
        v("SumShopStock", SumShopStock);
        v("SumShopStockValue", SumShopStockValue);
        v("AppendTodayMember", AppendTodayMember);
        v("SaveDocument", SaveDocument);
    }
};

// Retail till, checkout and settlement.
struct SalesEntryPoints {
    EntryPoint<void()> Focus_txtSM_LS;  // the till's scan box focused
    EntryPoint<void()> Init_GridLS;     // the retail grid laid out again by the options
    EntryPoint<void()> Arrange_FrmLS_MemberMoney;
    // A product (its cache index) at a tag price, priced for the till's
    // member today.
    EntryPoint<RetailPrice(int productIndex, const QString &tagPrice)> GetRetailPrice;
    // A priced line written into the till's lines (row 0: a new line).
    EntryPoint<void(GridModel &lines, const RetailLineWrite &line)> AddLine_GridLS;
    EntryPoint<void()> Frmk;             // receipt lookup (title link)
    // The remark editor on a document's remark: the edited remark, or none
    // when it was left without OK.
    EntryPoint<std::optional<QString>(const RemarkRequest &request)> Frmk_Remark;
    // The rights grid of a post: its key and name.
    EntryPoint<void(std::int64_t postKey, const QString &postName)> Frmk_PostRights;
    // 应收应付's 结算 on the chosen open item, and a click on the open items
    // showing the item's settlements: the screen's two lists.
    EntryPoint<void(GridModel &openItems, GridModel &settlements)> SettleSelectedRow;
    EntryPoint<void(GridModel &openItems, GridModel &settlements)> GridSF1_Click;
    // 结算历史's click: the settlements of the clicked item of the source
    // grid listed in the lines grid.
    EntryPoint<void(GridModel &source, GridModel &lines)> ShowSettlementHistory;
    // The settlement dialog on a page (a sundry income or expense from
    // 应收应付's toolbar, a payment on an open item): its save's answer,
    // unchanged when it was closed without one.
    EntryPoint<SaveResult<SavedDocument>(const SettlementRequest &request)> Frm8;
    // The checkout (结单) on a draft without payments (a member money
    // dialog's recharge or withdrawal): the save's answer, rolled back when
    // it was left without saving.
    EntryPoint<SaveResult<SavedDocument>(const DocumentDraft &draft)> Frm9;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Focus_txtSM_LS", Focus_txtSM_LS);
        v("Init_GridLS", Init_GridLS);
        v("Arrange_FrmLS_MemberMoney", Arrange_FrmLS_MemberMoney);
        v("GetRetailPrice", GetRetailPrice);
        v("AddLine_GridLS", AddLine_GridLS);
        v("Frmk", Frmk);
        v("Frmk_Remark", Frmk_Remark);
        v("Frmk_PostRights", Frmk_PostRights);
        v("SettleSelectedRow", SettleSelectedRow);
        v("GridSF1_Click", GridSF1_Click);
        v("ShowSettlementHistory", ShowSettlementHistory);
        v("Frm8", Frm8);
        v("Frm9", Frm9);
    }
};

// A party the editor saved: its key, name, row ID, cache index and the
// cells of its list row from column 1 (序号 left empty for the list).
struct SavedParty {
    std::int64_t key = 0;
    QString name;
    std::int64_t id = 0;
    int cacheIndex = 0;
    QStringList cells;
};

// What deleting a receipt gives back to its member: signed changes of the
// stored points, deposit and gift money, and the deletion's stamp.
struct MemberPostingReversal {
    std::int64_t memberKey = 0;
    double points = 0;
    double deposit = 0;
    double gift = 0;
    QString date; // "yyyy-mm-dd"
    QString time; // "hh:mm:ss"
};

// Members and loyalty.
struct MemberEntryPoints {
    EntryPoint<void()> Load_Frm3; // the member editor, loaded with the window
    // The member and supplier editor; the saved party, none when nothing
    // was saved.
    EntryPoint<std::optional<SavedParty>(const PartyEditorRequest &request)> Open_Frm3;
    EntryPoint<void()> Frmi;      // the daily bank deposit (title link)
    EntryPoint<void(const FollowUpCallRequest &request)> Frme; // a follow-up call
    // The member money dialog on a member; saved when it saved an operation.
    EntryPoint<SaveResult<>(const MemberMoneyRequest &request)> Frma;
    // The points the draft's sale earns its member (negative for a return).
    EntryPoint<std::int64_t(const DocumentDraft &draft, const Options &options)> CalcSalePoints;
    // Inside the save's unit: the member row after a sale, and after a
    // member money operation. Both raise when the member cannot be written.
    EntryPoint<void(const SaveContext &context, const DocumentDraft &draft, std::int64_t documentKey)>
        Update_ZLKH_AfterSale;
    EntryPoint<void(const SaveContext &context, const DocumentDraft &draft, std::int64_t documentKey)>
        Update_ZLKH_Balance;
    // Inside a deletion's unit: the member's balances moved back, none
    // below 0; nothing for a member no longer cached or without a row.
    EntryPoint<void(const SaveContext &context, const MemberPostingReversal &reversal)> Reverse_ZLKH_Postings;
    // After the commit: the sale's notice to its member, handed to a worker;
    // true at once (nothing of the notice can fail the sale).
    EntryPoint<bool(const DocumentDraft &draft)> SendMemberSms;
    // Whether the member's password was given (true for a member without one).
    EntryPoint<bool(std::int64_t memberKey)> CheckMemberPassword;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Load_Frm3", Load_Frm3);
        v("Open_Frm3", Open_Frm3);
        v("Frmi", Frmi);
        v("Frme", Frme);
        v("Frma", Frma);
        v("CalcSalePoints", CalcSalePoints);
        v("Update_ZLKH_AfterSale", Update_ZLKH_AfterSale);
        v("Update_ZLKH_Balance", Update_ZLKH_Balance);
        v("Reverse_ZLKH_Postings", Reverse_ZLKH_Postings);
        v("SendMemberSms", SendMemberSms);
        v("CheckMemberPassword", CheckMemberPassword);
    }
};

// Pickers and dialogs. Each picker answers its pick, or none when the user
// chose nothing.
struct DialogEntryPoints {
    EntryPoint<void()> Load_Frm5; // the product picker, loaded with the window
    // The tracking report's product, no line added.
    EntryPoint<std::optional<FilterPick>()> Frm5;
    // The product picker serving a request; returns when it has closed,
    // with the last confirmed pick (none when nothing was confirmed).
    EntryPoint<std::optional<ProductPick>(const ProductPickRequest &request)> Open_Frm5;
    EntryPoint<std::optional<EmployeePick>(const EmployeePickRequest &request)> Frm6; // an employee
    // A member, customer or supplier; a pick of key 0 and no name is the
    // choice taken away ("取消选择").
    EntryPoint<std::optional<PickedParty>(const PartyPickRequest &request)> Frm7;
    // A document screen's method (none when left), or the product's
    // features, each reported to the request as it is added or removed.
    EntryPoint<std::optional<ListPick>(const ListPickRequest &request)> Frm1;
    // A barcode for a cell holding that text: the confirmed text, trimmed
    // and cut before a carriage return; none when left.
    EntryPoint<std::optional<QString>(const QString &current)> Frm2;
    EntryPoint<std::optional<QDate>(const DatePickRequest &request)> Frmd; // a date

    template <typename Visitor> void visit(Visitor &&v) {
        v("Load_Frm5", Load_Frm5);
        v("Frm5", Frm5);
        v("Open_Frm5", Open_Frm5);
        v("Frm6", Frm6);
        v("Frm7", Frm7);
        v("Frm1", Frm1);
        v("Frm2", Frm2);
        v("Frmd", Frmd);
    }
};

// The employee editor on a new employee, or on the employee of the list's
// chosen row (its ID, cache index and key).
struct EmployeeEditorRequest {
    bool adding = true;
    std::int64_t id = 0;
    int cacheIndex = 0;
    std::int64_t key = 0;
};

// An employee the editor saved: its key, cache index and the cells of its
// list row from column 1 (序号 left empty for the list to number).
struct SavedEmployee {
    std::int64_t key = 0;
    int cacheIndex = 0;
    QStringList cells;
};

// Employees and attendance.
struct StaffEntryPoints {
    // The clock-in terminal, modal until it closes.
    EntryPoint<void()> Frmc;
    // The employee editor; the saved employee, none when nothing was saved.
    EntryPoint<std::optional<SavedEmployee>(const EmployeeEditorRequest &request)> Fzyg;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Frmc", Frmc);
        v("Fzyg", Fzyg);
    }
};

// Report centre, histories and statistics.
struct ReportEntryPoints {
    // A report button: opens its report (-1 runs the open report again).
    EntryPoint<void(int index)> Command2_Click;
    // The report area hidden with every report grid (another screen opens).
    EntryPoint<void()> HideReportArea;
    // The report area placed again and the open report laid out for it.
    EntryPoint<void()> RelayoutReport;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Command2_Click", Command2_Click);
        v("HideReportArea", HideReportArea);
        v("RelayoutReport", RelayoutReport);
    }
};

// Data import tools.
struct ExchangeEntryPoints {
    // The import wizard for the list screen's records (员工资料, 商品资料,
    // 客户资料, 供货资料), modal; the rows it saved, 0 when it did not open.
    EntryPoint<int(ScreenId screen)> Frmg;
    // The login form's maintenance tools (复制数据, 删除商品名称换行,
    // KCXX扩展GX, ZLK1.Z0<300 补PY), each counting on the caption given:
    // rolled back after its failure message, unchanged after a No, saved.
    EntryPoint<SaveResult<>(CaptionCounter &caption)> Command5_Click;
    EntryPoint<SaveResult<>(CaptionCounter &caption)> Command4_Click;
    EntryPoint<SaveResult<>(CaptionCounter &caption)> Command7_Click;
    EntryPoint<SaveResult<>(CaptionCounter &caption)> Command1_Click;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Frmg", Frmg);
        v("Command5_Click", Command5_Click);
        v("Command4_Click", Command4_Click);
        v("Command7_Click", Command7_Click);
        v("Command1_Click", Command1_Click);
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
    ExchangeEntryPoints exchange;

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
        exchange.visit(in("exchange"));
    }
};

// The program's entry points.
EntryPoints &Subsystems();
