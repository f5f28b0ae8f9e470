#include "reports/documentmanager.h"

#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reports/reportscreen.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

namespace {

const QString SpacedRowHint = QStringLiteral("||请 在 上 表 选 择 一 单 记 录");
const QString RowHint = QStringLiteral("||请在上表选择一单记录");

// A document row: not the header and not the totals row at the end.
bool documentRow(const GridModel *grid, int row) { return grid && row >= 1 && row <= grid->rows() - 2; }

// The document key of a history row: the number in the Tag of its number
// cell (column 2).
std::int64_t documentKeyOf(const GridModel &history, int row) { return ValWhole(history.tag(row, 2)); }

std::optional<DocumentKind> managedKind(ScreenId report) {
    if (report == ScreenId::PurchaseHistory)
        return DocumentKind::Purchase;
    if (report == ScreenId::WholesaleHistory)
        return DocumentKind::Wholesale;
    return std::nullopt;
}

void attendanceNote(ReportScreen &report) {
    if (HasRight(RightAttendanceManage) <= 0)
        return;
    const GridModel &history = report.Grid(1);
    const int row = history.activeRow();
    // Day rows are white in column 1; the employees' totals are not.
    if (row >= 1 && row < history.rows() && history.backColour(row, 1) == WhiteColour) {
        Subsystems().shell.Frmf(ReLoginPage::AttendanceNote);
        return;
    }
    ShowMessage(QStringLiteral("||请 先 选 择 一 行 考 勤 记 录"), QStringLiteral("h"));
}

} // namespace

QString ManagerRight(DocumentKind document, ManagerAction action) {
    if (document == DocumentKind::Purchase)
        return action == ManagerAction::Delete ? RightPurchaseDocDelete : RightPurchaseDocRestore;
    return action == ManagerAction::Delete ? RightWholesaleDocDelete : RightWholesaleDocRestore;
}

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

void ManageDocument(DocumentKind document, ManagerAction action) {
    if (HasRight(ManagerRight(document, action)) <= 0)
        return;
    const ScreenId historyId = document == DocumentKind::Purchase ? ScreenId::PurchaseHistory : ScreenId::WholesaleHistory;
    ReportScreen *history = ScreenOf<ReportScreen>(historyId);
    if (!history || !Host() || Host()->ActiveScreenId() != historyId)
        return;
    const GridModel &grid = history->Grid(1);
    if (const std::optional<QString> refusal = DocumentRowRefusal(&grid, document, action, ThisShopName)) {
        ShowMessage(*refusal, QStringLiteral("h"));
        return;
    }
    const QString question = action == ManagerAction::Delete ? QStringLiteral("||您 是 否 确 认 删 除 ？")
                                                             : QStringLiteral("||您 是 否 确 认 还 原 ？");
    if (ShowMessage(question, QStringLiteral("?")) != 1)
        return;
    const std::int64_t key = documentKeyOf(grid, grid.activeRow());
    if (action == ManagerAction::Delete)
        Subsystems().documents.DeleteDocument(document, key);
    else
        Subsystems().documents.RestoreDocument(document, key);
}

void RunDocumentManager(ReportScreen &report) {
    const std::optional<DocumentKind> kind = managedKind(report.id());
    if (!kind) {
        if (report.id() == ScreenId::AttendanceHistory)
            attendanceNote(report);
        return;
    }
    const bool canDelete = HasRight(ManagerRight(*kind, ManagerAction::Delete)) > 0;
    const bool canRestore = HasRight(ManagerRight(*kind, ManagerAction::Restore)) > 0;
    if (canDelete && canRestore)
        Subsystems().toolbars.ShowMenu_Manager(*kind);
    else if (canDelete)
        ManageDocument(*kind, ManagerAction::Delete);
    else if (canRestore)
        ManageDocument(*kind, ManagerAction::Restore);
}

void CallMemberBack(ReportScreen &report) {
    if (report.id() != ScreenId::MemberAbsence)
        return;
    const GridModel &visits = report.Grid(2);
    const int row = visits.activeRow();
    if (!documentRow(&visits, row)) {
        ShowMessage(QStringLiteral("||请先在上面右表选择一行记录"), QStringLiteral("h"));
        return;
    }
    const GridModel &members = report.Grid(1);
    FollowUpCallRequest request;
    if (members.activeRow() >= 1 && members.activeRow() < members.rows())
        request.memberKey = ValWhole(members.text(members.activeRow(), 2));
    request.purchaseDate = visits.text(row, 2).left(10);
    request.purchaseKey = ValWhole(visits.tag(row, 2));
    Subsystems().members.Frme(request);
}
