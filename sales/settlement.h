#pragma once

// The settlement dialog's logic: what it opens on, its captions and lists,
// the draft read from its boxes at OK, the two saves (a payment on an open
// document, a sundry income or expense) and what the lists of 应收应付 show
// after them. The dialog (sales/frm8) only lays out its boxes over this.

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/savecontext.h"
#include "core/unitofwork.h"
#include "reportengine/settlementcolumns.h"
#include "ui/settlementrequest.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

class GridModel;

// The edit mode the page's writers are named by; "" for none.
QString SettlementEditMode(SettlementPage page);

inline const QString SettlementFailedText = QStringLiteral("||操 作 失 败");
inline const QString NoPaymentText = QStringLiteral("||请输入本次金额。");
inline const QString NoSundryAmountText = QStringLiteral("||请输入应收金额。");
inline const QString ChooseRowText = QStringLiteral("||请先选择一行记录");

// The request for the open item at row: its amounts from the last of its
// settlement lines when there is one, else from the list row.
SettlementRequest SettlementRequestOf(GridModel &openItems, GridModel &settlements, int row);

// The settlement page's captions for the open item's class and direction:
// a known class pays out when its item is Paid, else receives. An unknown
// class keeps the design captions, "-", no colour and no direction.
struct SettlePageCaptions {
    QString kind = QStringLiteral("-"); // Label17
    MoneyDirection direction = MoneyDirection::None;
    QColor colour;      // Label17's fore colour, showing the direction; invalid: the design colour
    QStringList labels; // Label1 to Label6
};
SettlePageCaptions SettlePageCaptionsOf(const QString &kindText, MoneyDirection due);
// An amount as the page shows it: the size of the cell's leading number.
QString ShownAmount(const QString &cell);

// The items of an employee list ("CODE/NAME") and the one selected (-1 none).
struct EmployeeChoices {
    QStringList items;
    int selected = -1;
    bool operator==(const EmployeeChoices &) const = default;
};
// Settling: this shop's employees in service, the operator selected.
EmployeeChoices SettleEmployeeChoices(std::int64_t shopId, std::int64_t operatorId);
// A sundry entry: the operator's own item first and selected, this shop's
// other employees (also those who left), a blank; the blank is selected
// for an operator without an entry.
EmployeeChoices SundryEmployeeChoices(std::int64_t shopId, std::int64_t operatorId);

// The dialog's boxes as they stand at OK.
struct SettlementBoxes {
    SettlementPage page = SettlementPage::None;
    MoneyDirection direction = MoneyDirection::None; // shown by Label17 or Label22
    QString paid;           // Text1
    QString openAmount;     // Label9
    QString due;            // Text2
    QString paidNow;        // Text4
    QString account;        // Combo1 or Combo2
    QString employee;       // Combo5 or Combo4
    QString sundryKind;     // Combo3
    QString remark;         // Text3 or Text5
    QString date;           // GDTP1 or GDTP3: "yyyy-mm-dd", empty for today
    QString rowId, number, kindText; // the open item
};

// The draft of the save the page runs; the date is the box's (today when
// empty), the time now's.
DocumentDraft SettlementDraftOf(const SettlementBoxes &boxes, const QDateTime &now);

// Why OK refuses to save: the hint, or empty; box gets the number of the
// text box to go back to (1, 2 or 4). An amount that is no money amount to
// the cent is refused, and an empty or 0 one where one is needed (the
// payment on the settlement page, the due on the sundry page).
QString SettlementRefusal(const DocumentDraft &draft, int *box = nullptr);

// What a save wrote for the lists: the settled document's new payment
// history, the sundry row's ID and history.
struct SettlementWritten {
    QString history;
    std::int64_t rowId = 0;
    QString number; // the sundry entry's
    bool unitBegan = false; // false: the connection could not be opened
};

// The settled row checked and updated through documents.Update_CGLS, then
// the payment posted: the new history and whether a balance moved. Raises
// (the unit rolls back) unless exactly one row has the draft's ID and is
// still the listed document: a wholesale, purchase or sundry document (CS
// 5, 6, 8), open (FS 1, 2), of the listed number.
struct SettledRowUpdate {
    QString history;
    bool posted = false;
};
SettledRowUpdate Update_SettledRow(const SaveContext &context, const DocumentDraft &draft);

// A payment on an open document in one unit: the settled row, the account,
// the settlement row. Unchanged without a row ID (nothing written); rolled
// back with "||操 作 失 败" on any failure. The value is the settlement's key
// and the settled document's number.
SaveResult<SavedDocument> SaveSettlement(const DocumentDraft &draft, SettlementWritten *written = nullptr);

// A sundry income or expense in one unit: its row, and for an amount paid
// now the account and the settlement row, then the "ZF" series' step. The
// value is the entry's key and number.
SaveResult<SavedDocument> SaveSundryEntry(const DocumentDraft &draft, SettlementWritten *written = nullptr);

// After a payment: the open item's settled and open amounts and its history.
void ShowSettledPayment(GridModel &openItems, int row, const DocumentDraft &draft, const QString &history);
// After a sundry entry: its row at the top of the open items, its first
// payment (if any) the one settlement line; employeeText as the list showed it.
void ShowSundryEntry(GridModel &openItems, GridModel &settlements, const DocumentDraft &draft,
                     const SettlementWritten &written, const QString &employeeText);
