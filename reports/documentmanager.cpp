/*
 * Carries out the commands that act on the selected row of a history or report: deleting or
 * restoring a document, deleting a sales receipt, editing an attendance note and calling a member
 * back. Each asks its right first and stops silently without it, then checks that the active row
 * is a real record and says so if not; the deletions and restorations also want a confirmation.
 * After a successful document deletion or restoration the two history grids are corrected in
 * place, whereas the receipts report is run again.
 */
#include "reports/documentmanager.h"

#include "core/documentkindrules.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/attendancehistory.h"
#include "reportengine/tickeddocuments.h"
#include "reports/reportscreen.h"
#include "reports/reportselector.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/screenhost.h"

#include <algorithm>

namespace {

const QString SpacedRowHint = QStringLiteral("||请 在 上 表 选 择 一 单 记 录");
const QString RowHint = QStringLiteral("||请在上表选择一单记录");

// A document row: not the header and not the totals row at the end.
bool documentRow(const GridModel *grid, int row) { return grid && row >= 1 && row <= grid->rows() - 2; }

// The document key of a history row: the KD in column 4 of the documents and
// in column 2 of the lines, as the history queries write them.
constexpr int DocumentKeyColumn = HistoryDocColumn::Document;
constexpr int LineDocumentKeyColumn = HistoryLineColumn::Document;
std::int64_t documentKeyOf(const GridModel &grid, int row, int column) { return ValWhole(grid.text(row, column)); }

} // namespace

QString ManagerRight(DocumentKind document, ManagerAction action) {
    const DocumentKindRules &rules = KindRulesOf(document);
    return action == ManagerAction::Delete ? rules.deleteRight : rules.restoreRight;
}

// Gives the message to show, or nothing when the row may be acted on. A missing grid counts as row
// 0 and is refused as no selection, so the grid is there for the shop test that follows.
std::optional<QString> DocumentRowRefusal(const GridModel *history, DocumentKind document, ManagerAction action,
                                          const QString &thisShopName) {
    const bool wholesale = document == DocumentKind::Wholesale;
    const int row = history ? history->activeRow() : 0;
    if (!documentRow(history, row))
        return wholesale && action == ManagerAction::Delete ? RowHint : SpacedRowHint;
    // A wholesale document belongs to the shop in the column before the last.
    if (wholesale && history->text(row, history->cols() - 2).trimmed() != thisShopName)
        return action == ManagerAction::Delete ? QStringLiteral("||本店不能删除其它店铺的单据")
                                               : QStringLiteral("||本店不能还原其它店铺的单据");
    return std::nullopt;
}

// RunDocumentManager comes here directly when one right is held. The right is asked again here, so
// the check does not depend on the caller.
void ManageDocument(DocumentKind document, ManagerAction action) {
    if (HasRight(ManagerRight(document, action)) <= 0)
        return;
    // A kind without a history screen has no row to act on.
    const std::optional<ScreenId> kept = KindRulesOf(document).historyScreen;
    if (!kept)
        return;
    const ScreenId historyId = *kept;
    ReportScreen *history = ScreenOf<ReportScreen>(historyId);
    // The history must be the active screen, so that the row acted on is the one the operator is
    // looking at.
    if (!history || !Host() || Host()->ActiveScreenId() != historyId)
        return;
    const GridModel &grid = history->Grid(1);
    if (const std::optional<QString> refusal = DocumentRowRefusal(&grid, document, action, Startup().ThisShopName)) {
        ShowMessage(*refusal, QStringLiteral("h"));
        return;
    }
    const QString question = action == ManagerAction::Delete ? QStringLiteral("||您 是 否 确 认 删 除 ？")
                                                             : QStringLiteral("||您 是 否 确 认 还 原 ？");
    // Any answer but 1 leaves everything untouched.
    if (ShowMessage(question, QStringLiteral("?")) != 1)
        return;
    // Row and key are taken before the deletion and handed on, because the key is still needed to
    // find the document's lines once its own row is gone.
    const int row = grid.activeRow();
    const std::int64_t key = documentKeyOf(grid, row, DocumentKeyColumn);
    const DocumentDeletion mode = action == ManagerAction::Delete ? DocumentDeletion::Delete : DocumentDeletion::Restore;
    // Wholesale documents have their own routine; the other kinds share one. Both take the same
    // mode and key.
    const SaveResult<> done = document == DocumentKind::Wholesale
                                  ? DocumentsEntry().DeleteOrUndo_PFLS(mode, key)
                                  : DocumentsEntry().DeleteOrUndo_CGLS(mode, key);
    // A failed or cancelled deletion leaves the history as it was.
    if (done.saved())
        DropDeletedDocument(history->Grid(1), history->Grid(2), document, row, key);
}

// Takes one document out of both history grids and brings the totals row up to date without a new
// query. The documents go first, since their remaining count decides how the lines and the totals
// are treated.
void DropDeletedDocument(GridModel &documents, GridModel &lines, DocumentKind document, int row,
                         std::int64_t documentKey) {
    if (!documentRow(&documents, row))
        return;
    const bool purchase = document == DocumentKind::Purchase;
    documents.setRedraw(false);
    documents.removeRows(row);
    // Header and totals row are taken off: a grid of five rows holds three documents, and after
    // the removal its four rows give 2.
    const int left = documents.rows() - 2; // the documents still listed
    // A purchase history left without documents loses its totals row too and keeps the header
    // alone; the other histories keep the totals row.
    if (purchase && left == 0)
        documents.setRows(1);
    documents.setRedraw(true);

    lines.setRedraw(false);
    // The minimum keeps a line grid that has no rows from growing to one. In the other case the
    // lines are walked from the bottom up, so a removal does not shift rows still to be tested.
    if (purchase && left == 0)
        lines.setRows(std::min(lines.rows(), 1));
    else
        for (int r = lines.rows() - 1; r >= 1; --r)
            if (documentKeyOf(lines, r, LineDocumentKeyColumn) == documentKey)
                lines.removeRows(r);
    lines.setRedraw(true);
    if (documents.rows() <= 1)
        return;
    // The totals row follows the documents left as a tick change writes it,
    // and the lines left are numbered again; a wholesale history left
    // without documents keeps its totals row at nothing.
    const TickedTotals &totalled = purchase ? TickedHistory::Purchase : TickedHistory::Wholesale;
    const int totals = documents.rows() - 1;
    documents.setText(totals, HistoryDocColumn::Number, QString::number(left));
    // A purchase history has already returned at this point when nothing is left, so these resting
    // values are written for the other histories only.
    if (left == 0) {
        for (const int col : {totalled.quantity, totalled.tagAmount, totalled.amount})
            documents.setText(totals, col, QStringLiteral("0"));
        documents.setText(totals, totalled.discount, QStringLiteral("1.00"));
    }
    // Comes last, when the removed rows are gone and the count is in place.
    TotalTickedDocs(documents, lines, totalled);
}

void DeleteSalesReceipt(const ReportContext &report) {
    if (HasRight(RightSaleDelete) <= 0)
        return;
    const GridModel &receipts = report.grids[4];
    const int row = receipts.activeRow();
    // Rows 0 and 1 are headers, the last the totals.
    if (row <= 1 || row >= receipts.rows() - 1) {
        ShowMessage(RowHint, QStringLiteral("h"));
        return;
    }
    // In this grid the shop's name stands third from the end and the document key just before the
    // last column, unlike the wholesale history, where the shop is the one before the last.
    if (receipts.text(row, receipts.cols() - 3).trimmed() != Startup().ThisShopName) {
        ShowMessage(QStringLiteral("||本店不能删除其它店铺的单据"), QStringLiteral("h"));
        return;
    }
    if (ShowMessage(QStringLiteral("||您 是 否 确 认 删 除 ？"), QStringLiteral("?")) != 1)
        return;
    DocumentsEntry().DeleteRetailDocument(ValWhole(receipts.text(row, receipts.cols() - 2)));
    // Run again whether or not it was deleted.
    Command2_Click(-1);
}

// With both rights the operator chooses from a menu; with one, that action starts at once; with
// neither, nothing happens.
void RunDocumentManager(DocumentKind document) {
    const bool canDelete = HasRight(ManagerRight(document, ManagerAction::Delete)) > 0;
    const bool canRestore = HasRight(ManagerRight(document, ManagerAction::Restore)) > 0;
    if (canDelete && canRestore)
        ToolbarsEntry().ShowMenu_Manager(document);
    else if (canDelete)
        ManageDocument(document, ManagerAction::Delete);
    else if (canRestore)
        ManageDocument(document, ManagerAction::Restore);
}

void EditAttendanceNote(const ReportContext &report) {
    if (HasRight(RightAttendanceManage) <= 0)
        return;
    const GridModel &history = report.grids[1];
    const int row = history.activeRow();
    // The day rows come first; the employees' totals follow them.
    if (row < 1 || row >= report.state.dataRows || row >= history.rows()) {
        ShowMessage(QStringLiteral("||请 先 选 择 一 行 考 勤 记 录"), QStringLiteral("h"));
        return;
    }
    // A note is found by employee, shop and day. The shop's key comes from the cell's tag, the
    // other two from the cell texts.
    const AttendanceNoteRequest day{ValWhole(history.text(row, AttendanceColumn::Id)),
                                    ValWhole(history.tag(row, AttendanceColumn::Shop)),
                                    history.text(row, AttendanceColumn::Day)};
    // Without a returned note the grid stays as it is; otherwise just the edited row is rewritten
    // from the saved values.
    if (const std::optional<SavedAttendanceNote> saved = ShellEntry().EditAttendanceNote(day))
        ShowSavedAttendanceNote(report, row, saved->clockOut, saved->shown);
}

void CallMemberBack(const ReportContext &report) {
    // The report's own view right, asked again: the button can outlive it.
    if (HasRight(RightMemberAbsence) <= 0)
        return;
    const GridModel &visits = report.grids[2];
    const int row = visits.activeRow();
    // The visits end in a totals row, so the same test as for documents applies: with four rows, 1
    // and 2 can be chosen.
    if (!documentRow(&visits, row)) {
        ShowMessage(QStringLiteral("||请先在上面右表选择一行记录"), QStringLiteral("h"));
        return;
    }
    const GridModel &members = report.grids[1];
    FollowUpCallRequest request;
    // A selected visit is enough to go on; without an active member row the request keeps its
    // default member key.
    if (members.activeRow() >= 1 && members.activeRow() < members.rows())
        request.memberKey = ValWhole(members.text(members.activeRow(), 2));
    // One cell supplies both values: its text starts with the day, cut to ten characters, and its
    // tag holds the purchase key.
    request.purchaseDate = visits.text(row, 2).left(10);
    request.purchaseKey = ValWhole(visits.tag(row, 2));
    MembersEntry().Frme(request);
}
