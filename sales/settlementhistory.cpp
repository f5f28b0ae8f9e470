/*
 * Lists the settlements of one document from the CGLS table and runs the settle command on the
 * open items. A class text is first reduced to a kind number, which picks the rows to read and the
 * right the command needs. The command checks the row, then the right, then calls the dialog, and
 * afterwards renews the totals and the settlement lines. No state is kept here between calls: the
 * active row of the list handed in says which document is meant.
 */
#include "sales/settlementhistory.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/paymenttext.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/settlementlists.h"
#include "sales/settlement.h"

namespace {

constexpr std::int64_t AccountType = 138;
const QString NoSettleRightText = QStringLiteral("||您 没 有 权 限");

// The document kind (CGLS.CS) of a class text; 0 for none.
int kindOfClass(const QString &kindText) {
    // The class is found anywhere in the text and the first match wins, so a text holding both 采购
    // and 批发 gives 6.
    if (kindText.contains(QStringLiteral("采购")))
        return 6;
    if (kindText.contains(QStringLiteral("批发")))
        return 5;
    if (kindText.contains(QStringLiteral("日常")))
        return 8;
    return 0;
}

// A row of the open-items list that shows a document: its number cell is
// white (the summary rows are marked); the list's own contract.
bool IsOpenDocumentRow(const GridModel &openItems, int row) {
    return row > 0 && row < openItems.rows() && openItems.backColour(row, OpenItemColumn::Number) == WhiteColour;
}

} // namespace

void ShowSettlementHistory(GridModel &source, GridModel &lines, SettlementSource from) {
    namespace L = SettlementLineColumn;
    lines.setRedraw(false);
    lines.setRows(1);
    // Both lists keep these columns in the same order, so one shift serves all three: the number
    // moves from 3 to 6, the class from 4 to 7, the amount from 6 to 9.
    const int shift = from == SettlementSource::History ? 3 : 0;
    const int numberCol = OpenItemColumn::DocumentNumber + shift;
    const int kindCol = OpenItemColumn::Kind + shift;
    const int dueCol = OpenItemColumn::Due + shift;
    const int row = source.activeRow();
    // The range is tested before the cell is read. Kind 0 skips the query and leaves the list with
    // its header only.
    const int kind = row > 0 && row < source.rows() ? kindOfClass(source.text(row, kindCol)) : 0;
    if (kind != 0 && lines.cols() > L::Remark) {
        const double due = Val(source.text(row, dueCol));
        // The running totals depend on this order; ID separates rows of the same date and time.
        auto rows = OpenRecordset(QStringLiteral("SELECT ZF,BZ FROM CGLS WHERE CS=? AND FS>=3 AND DH=? "
                                                 "ORDER BY DT,TM,ID"),
                                  0, {SqlValue(kind), SqlValue(source.text(row, numberCol))});
        double settled = 0;
        int line = 0;
        for (; rows && !rows->eof(); rows->moveNext()) {
            const QString text = FieldText(rows->value(QStringLiteral("ZF")));
            // An empty or unreadable entry is passed over before the counter and the total move,
            // so the line numbers stay without gaps.
            if (text.isEmpty())
                continue;
            const std::optional<SettlementEntry> entry = ParseSettlementEntry(text);
            if (!entry)
                continue;
            ++line;
            settled += entry->amount;
            const int r = lines.rows();
            lines.setRows(r + 1);
            const int employee = Find_ZLYGIndex(entry->operatorKey);
            lines.setText(r, L::Number, NumberText(line));
            lines.setText(r, L::Due, NumberText(due));
            lines.setText(r, L::Settled, NumberText(settled));
            // With 100 due and payments of 30 and 50, the lines show 30 settled and 70 open, then
            // 80 and 20.
            lines.setText(r, L::Open, NumberText(due - settled));
            lines.setText(r, L::Paid, NumberText(entry->amount));
            lines.setText(r, L::Employee, employee > 0 ? Employees()[employee].NAME : QString());
            lines.setText(r, L::Date, entry->dateTime);
            lines.setText(r, L::Account, entry->accountKey != 0 ? Get_ZLK1Name(AccountType, entry->accountKey) : QString());
            lines.setText(r, L::Remark, FieldText(rows->value(QStringLiteral("BZ"))).trimmed());
        }
        CloseDB();
        if (lines.rows() > 1)
            lines.setFontSize(1, L::Number, lines.rows() - 1, L::Paid, 10.5);
    }
    lines.setRedraw(true);
    lines.refresh();
}

void GridSF1_Click(GridModel &openItems, GridModel &settlements) {
    const int row = openItems.activeRow();
    if (IsOpenDocumentRow(openItems, row)) {
        ShowSettlementHistory(openItems, settlements, SettlementSource::OpenItems);
        return;
    }
    settlements.setRedraw(false);
    settlements.setRows(1);
    settlements.setRedraw(true);
    settlements.refresh();
}

QString SettleRightOf(const QString &kindText) {
    switch (kindOfClass(kindText)) {
    case 5: return RightSettleWholesale;
    case 6: return RightSettlePurchase;
    case 8: return RightSettleSundry;
    default: return QString();
    }
}

void SettleSelectedRow(GridModel &openItems, GridModel &settlements, const SettlementDialog &dialog) {
    const int row = openItems.activeRow();
    // The last row is the summary: of 5 rows, only 1 to 3 can be settled.
    if (row <= 0 || row >= openItems.rows() - 1) {
        ShowMessage(ChooseRowText, QStringLiteral("h"));
        return;
    }
    // The toolbar offers 结算 for any of the three classes; the row's own
    // class decides.
    const QString right = SettleRightOf(openItems.text(row, OpenItemColumn::Kind));
    // An unknown class has an empty right and is refused before HasRight is asked.
    if (right.isEmpty() || HasRight(right) <= 0) {
        ShowMessage(NoSettleRightText, QStringLiteral("h"));
        return;
    }
    // The dialog's result is not looked at, so the totals and lines are renewed after a cancelled
    // or failed save too.
    dialog(SettlementRequestOf(openItems, settlements, row));
    AddSettlementTotals(openItems, true, true);
    GridSF1_Click(openItems, settlements);
}
