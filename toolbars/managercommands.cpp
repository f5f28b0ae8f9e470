/*
 * Runs the manage button on the three history screens and the follow-up call button on the member
 * absence screen. CurrentScreen decides which path a click takes. For documents, ShowMenu_Manager
 * picks a menu or a direct action by the operator's rights, and ManageDocument then goes through
 * right, row and question before any document work starts. The attendance and call paths check the
 * selected row and set EditMode before they open their form.
 */
#include "toolbars/managercommands.h"

#include "core/menunames.h"
#include "core/messagebox.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "toolbars/toolbarmenus.h"
#include "ui/entrypoints.h"

namespace {

// The spaced wording answers a missing row in every case but the wholesale delete, which uses the
// unspaced one.
const QString SpacedRowHint = QStringLiteral("||请 在 上 表 选 择 一 单 记 录");
const QString RowHint = QStringLiteral("||请在上表选择一单记录");

// A document row: not the header and not the totals row at the end.
bool documentRow(const GridModel *grid, int row) { return grid && row >= 1 && row <= grid->rows() - 2; }

} // namespace

// Tests the right itself, whichever way it was reached, and stops silently without it. The row is
// checked before the question, so the operator is not asked to confirm something that would then
// be refused.
void ManageDocument(ManagedDocument document, ManagerAction action) {
    if (HasRight(ManagerRight(document, action)) <= 0)
        return;
    const GridModel *history = Subsystems().reports.ReportGrid(1);
    if (const std::optional<QString> refusal = DocumentRowRefusal(history, document, action, ThisShopName)) {
        ShowMessage(*refusal, QStringLiteral("h"));
        return;
    }
    const QString question = action == ManagerAction::Delete ? QStringLiteral("||您 是 否 确 认 删 除 ？")
                                                             : QStringLiteral("||您 是 否 确 认 还 原 ？");
    // Only the answer 1 goes on; any other result leaves the document untouched.
    if (ShowMessage(question, QStringLiteral("?")) != 1)
        return;
    // Both document calls take the same mode: 0 deletes, 1 restores.
    const int mode = action == ManagerAction::Delete ? 0 : 1;
    if (document == ManagedDocument::Purchase)
        Subsystems().documents.DeleteOrUndo_CGLS(mode);
    else
        Subsystems().documents.DeleteOrUndo_PFLS(mode);
}

namespace {

void attendanceNote() {
    if (HasRight(RightAttendanceManage) <= 0)
        return;
    const GridModel *history = Subsystems().reports.ReportGrid(1);
    // Without a grid the row becomes 0, which fails the test below and ends in the hint.
    const int row = history ? history->activeRow() : 0;
    // Day rows are white in column 1; the employees' totals are not.
    if (history && row >= 1 && row < history->rows() && history->backColour(row, 1) == WhiteColour) {
        // Set before the form is opened, so that the mode is already in place when Frmf runs.
        EditMode = DialogCommand::AttendanceManage;
        Subsystems().shell.Frmf();
        return;
    }
    ShowMessage(QStringLiteral("||请 先 选 择 一 行 考 勤 记 录"), QStringLiteral("h"));
}

} // namespace

QString ManagerRight(ManagedDocument document, ManagerAction action) {
    if (document == ManagedDocument::Purchase)
        return action == ManagerAction::Delete ? RightPurchaseDocDelete : RightPurchaseDocRestore;
    return action == ManagerAction::Delete ? RightWholesaleDocDelete : RightWholesaleDocRestore;
}

std::optional<QString> DocumentRowRefusal(const GridModel *history, ManagedDocument document, ManagerAction action,
                                          const QString &thisShopName) {
    const bool wholesale = document == ManagedDocument::Wholesale;
    // A missing grid gives row 0, which documentRow rejects, so the text lookup below never meets
    // a null grid. With 10 rows, rows 1 to 8 pass; 0 is the header and 9 the totals.
    const int row = history ? history->activeRow() : 0;
    if (!documentRow(history, row))
        return wholesale && action == ManagerAction::Delete ? RowHint : SpacedRowHint;
    // A wholesale document belongs to the shop in the column before the last.
    if (wholesale && history->text(row, history->cols() - 2).trimmed() != thisShopName)
        return action == ManagerAction::Delete ? QStringLiteral("||本店不能删除其它店铺的单据")
                                               : QStringLiteral("||本店不能还原其它店铺的单据");
    return std::nullopt;
}

// With both rights the choice is left to the menu; with one, ManageDocument runs at once; with
// neither, nothing happens. This must agree with LayoutSteps::managerCaption, which words the
// button by the same two cases.
void ShowMenu_Manager(ManagedDocument document) {
    const bool canDelete = HasRight(ManagerRight(document, ManagerAction::Delete)) > 0;
    const bool canRestore = HasRight(ManagerRight(document, ManagerAction::Restore)) > 0;
    if (canDelete && canRestore) {
        const bool purchase = document == ManagedDocument::Purchase;
        ShowMenuAbove(MenuName::Manager,
                      {purchase ? MenuItem::DeletePurchaseDoc : MenuItem::DeleteWholesaleDoc, QString(),
                       purchase ? MenuItem::RestorePurchaseDoc : MenuItem::RestoreWholesaleDoc},
                      ToolbarButton::GM);
    } else if (canDelete) {
        ManageDocument(document, ManagerAction::Delete);
    } else if (canRestore) {
        ManageDocument(document, ManagerAction::Restore);
    }
}

void ButtonGM_Click() {
    if (CurrentScreen == ScreenTitle::PurchaseHistoryScreen)
        ShowMenu_Manager(ManagedDocument::Purchase);
    else if (CurrentScreen == ScreenTitle::WholesaleHistoryScreen)
        ShowMenu_Manager(ManagedDocument::Wholesale);
    else if (CurrentScreen == ScreenTitle::AttendanceHistoryScreen)
        attendanceNote();
}

void ButtonPhone_Click() {
    if (CurrentScreen != ScreenTitle::MemberAbsenceScreen)
        return;
    const GridModel *visits = Subsystems().reports.ReportGrid(2);
    // The same row rule as for documents: the header, the totals row and a missing grid all lead
    // to the hint.
    if (!documentRow(visits, visits ? visits->activeRow() : 0)) {
        ShowMessage(QStringLiteral("||请先在上面右表选择一行记录"), QStringLiteral("h"));
        return;
    }
    EditMode = DialogCommand::FollowUpCall;
    Subsystems().members.Frme();
}
