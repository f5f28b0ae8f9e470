/*
 * Books payments on listed documents and enters sundry receipts and payments. Grid rows and form
 * boxes are first turned into plain values, SettlementRefusal checks the amounts of a draft, and
 * SaveSettlement or SaveSundryEntry does the writing inside RunSave, where a failed check throws
 * DbError. The two saves hand back row ID, number and payment history in a SettlementWritten, and
 * the Show functions at the end bring the grids up to date from such values without a new query.
 */
#include "sales/settlement.h"

#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/employeecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/paymenttext.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints/documents.h"

#include <QDate>
#include <utility>
#include <cmath>

namespace {

// The types under which Find_ZLK1Key looks up the account and the kind of a sundry entry; a name
// is searched within its type.
constexpr std::int64_t AccountType = 138;
constexpr std::int64_t SundryKindType = 113;
const QString SundrySeries = QStringLiteral("ZF");

// Drops the sign: whether money comes in or goes out is held apart, in the direction.
double size(const QString &text) { return std::abs(Val(text)); }

// Money as the rows keep it: two decimals, so a document paid in full is
// left with exactly 0 open.
double cents(double value) { return Val(FormatFixed(value, 2)); }

// ShowSundryEntry cuts an employee text at its first slash to get the name, so a change of this
// form has to be followed there.
QString employeeItem(const EmployeeCacheEntry &e) { return e.CODE + u'/' + e.NAME; }

// The writers this save needs from documents/; a save never runs without
// them (a payment written nowhere would be reported as saved).
void requireWriters() {
    const DocumentEntryPoints &d = DocumentsEntry();
    // One missing writer is enough to stop, before either save reaches the first of them.
    if (!d.Update_CGLS.isSet() || !d.Append_CGLS.isSet() || !d.Update_ZLK1_Accounts.isSet())
        throw DbError(QStringLiteral("the document writers are not wired in"));
}

// Shared by both saves, so a failure shows the same text under the same screen title.
SaveRequest settlementRequest() {
    SaveRequest request;
    request.failure.text = SettlementFailedText;
    request.failure.type = QStringLiteral("*");
    request.screen = ScreenTitle::ReceivablesScreen;
    return request;
}

// The columns of the sundry row; the others keep the table's default.
const QStringList &sundryRowColumns() {
    // Works as a filter on HeaderRowColumns in appendSundryRow: a column added there stays out of
    // the sundry row until it is named here too.
    static const QStringList columns = {
        QStringLiteral("TX"), QStringLiteral("BR"), QStringLiteral("VE"), QStringLiteral("OP"),
        QStringLiteral("DT"), QStringLiteral("TM"), QStringLiteral("KK"), QStringLiteral("KD"),
        QStringLiteral("CS"), QStringLiteral("FS"), QStringLiteral("DH"), QStringLiteral("RQ"),
        QStringLiteral("YG"), QStringLiteral("KH"), QStringLiteral("KS"), QStringLiteral("ZT"),
        QStringLiteral("YS"), QStringLiteral("SS"), QStringLiteral("SD"), QStringLiteral("WS"),
        QStringLiteral("ZF"), QStringLiteral("BZ")};
    return columns;
}

// The sundry row, written through the header rows' column builder: its ID
// and payment history.
std::pair<std::int64_t, QString> appendSundryRow(const SaveContext &context, const DocumentDraft &draft,
                                                 std::int64_t entryKey) {
    const SettlementDraft &s = draft.settlement;
    // Stored IDs are above 0, so the condition finds no row; the recordset is opened just to add
    // one.
    auto row = OpenRecordset(QStringLiteral("SELECT * FROM CGLS WHERE ID<0"), 1);
    if (!row)
        throw DbError(QStringLiteral("the sundry row could not be opened"));
    HeaderRowValues v;
    v.documentShop = context.shopId;
    v.version = Startup().RecordVersion;
    v.operatorId = context.operatorId;
    v.date = s.date;
    v.time = s.time;
    QString noTag;
    // A key for this change, apart from entryKey, which identifies the document. The journal entry
    // below carries the same change key as the row.
    v.changeKey = NewKey(context, noTag);
    v.documentKey = entryKey;
    v.kind = static_cast<int>(DocumentKind::SundryPayment);
    v.method = s.direction == 2 ? 2 : 1;
    v.number = s.sundryNumber;
    v.writtenOn = TodayText();
    v.employee = s.employee;
    v.partyLevel = Find_ZLK1Key(SundryKindType, s.sundryKind);
    v.due = v.amount = size(s.sundryDue);
    v.settled = size(s.sundryAmount);
    // The difference is rounded because doubles leave a remainder: 0.3 - 0.1 is slightly under 0.2
    // and becomes exactly 0.2 here.
    v.open = cents(v.amount - v.settled);
    // With nothing paid yet the history stays empty. Otherwise it starts with one entry of amount,
    // account key, time and operator.
    if (Val(s.sundryAmount) > 0)
        v.payment = FormatSettlementEntry(
            {size(s.sundryAmount), Find_ZLK1Key(AccountType, s.account), s.date + u' ' + s.time, context.operatorId});
    // Trimmed before the cut, so leading blanks do not use up any of the 100 characters.
    v.remark = s.remark.trimmed().left(100);
    row->addNew();
    for (const BoundColumn &c : HeaderRowColumns(v))
        if (sundryRowColumns().contains(c.name))
            row->setValue(c.name, c.value);
    WriteJournal(context, row.get(), QStringLiteral("CGLS"), 0, v.changeKey, JournalOperation::Add);
    row->update();
    // The ID is read after update(), once the row is stored. Without a usable one the save must
    // fail, since the grid row shown later carries this ID for further settlements.
    const std::int64_t id = row->value(QStringLiteral("ID")).integer();
    if (id <= 0)
        throw DbError(QStringLiteral("the sundry row has no ID"));
    return {id, v.payment};
}

} // namespace

QString SettlementEditMode(SettlementPage page) {
    switch (page) {
    case SettlementPage::SettleDocument: return SettleCommand::SettleDocument;
    case SettlementPage::SundryReceipt: return SettleCommand::SundryReceipt;
    case SettlementPage::SundryPayment: return SettleCommand::SundryPayment;
    // The remaining pages have no edit mode and give an empty text.
    default: return QString();
    }
}

SettlementRequest SettlementRequestOf(GridModel &openItems, GridModel &settlements, int row) {
    namespace C = OpenItemColumn;
    SettlementRequest r;
    r.page = SettlementPage::SettleDocument;
    r.openItems = &openItems;
    r.settlements = &settlements;
    r.row = row;
    // A row outside the grid still gives a request with page, grids and row set, but without
    // document details.
    if (row <= 0 || row >= openItems.rows())
        return r;
    r.kindText = openItems.text(row, C::Kind);
    r.direction = MoneyDirectionOf(openItems.rowState(row));
    r.number = openItems.text(row, C::DocumentNumber);
    r.rowId = openItems.text(row, C::Id);
    r.party = openItems.text(row, C::Party);
    // Row 0 holds no settlement, so a last row of 1 or more means there is one. Its figures then
    // take precedence over those of the open item, which is why the settlement grid has to show
    // the history of this same row.
    const int last = settlements.rows() - 1;
    if (last >= 1) {
        namespace L = SettlementLineColumn;
        r.due = ShownAmount(settlements.text(last, L::Due));
        r.settled = ShownAmount(settlements.text(last, L::Settled));
        r.open = ShownAmount(settlements.text(last, L::Open));
    } else {
        r.due = ShownAmount(openItems.text(row, C::Due));
        r.settled = ShownAmount(openItems.text(row, C::Settled));
        r.open = ShownAmount(openItems.text(row, C::Open));
    }
    return r;
}

SettlePageCaptions SettlePageCaptionsOf(const QString &kindText, MoneyDirection due) {
    SettlePageCaptions c;
    c.labels = {QStringLiteral("应    收:"), QStringLiteral("已    收:"), QStringLiteral("未    收:"),
                QStringLiteral("本次收款:"), QStringLiteral("日    期:"), QStringLiteral("账    户:")};
    // The first two characters decide. Other kinds return early with the general labels set above
    // and leave kind, direction and colour at their defaults.
    const QString kind = kindText.left(2);
    if (kind != QStringLiteral("采购") && kind != QStringLiteral("批发") && kind != QStringLiteral("日常"))
        return c;
    // Anything but Paid counts as a receipt: 采购 with Paid gives "采购 (付款)", with any other
    // direction "采购 (收款)".
    const bool payment = due == MoneyDirection::Paid;
    c.kind = kind + (payment ? QStringLiteral(" (付款)") : QStringLiteral(" (收款)"));
    c.direction = payment ? MoneyDirection::Paid : MoneyDirection::Received;
    c.colour = payment ? MagentaColour : BlueColour;
    if (payment)
        c.labels = {QStringLiteral("应    付"), QStringLiteral("已    付"), QStringLiteral("未    付"),
                    QStringLiteral("本次付款"), QStringLiteral("付款日期"), QStringLiteral("付款账户")};
    else
        c.labels = {QStringLiteral("应    收"), QStringLiteral("已    收"), QStringLiteral("未    收"),
                    QStringLiteral("本次收款"), QStringLiteral("收款日期"), QStringLiteral("收款账户")};
    return c;
}

// A cell of -120 is shown as 120.
QString ShownAmount(const QString &cell) { return NumberText(size(cell)); }

EmployeeChoices SettleEmployeeChoices(std::int64_t shopId, std::int64_t operatorId) {
    EmployeeChoices choices;
    const EmployeeCache &employees = Employees();
    for (int i = 1; i <= employees.count(); ++i) {
        const EmployeeCacheEntry &e = employees[i];
        // SundryEmployeeChoices tests SSBR and KD as well but not BDTY, so the two lists can
        // differ.
        if (e.SSBR != shopId || e.KD <= 0 || e.BDTY != 0)
            continue;
        // Taken before the item is appended, so the current size is the index it will get. The
        // first match stays selected; an operator who is not listed leaves selected as it was.
        if (e.K1 == operatorId && choices.selected < 0)
            choices.selected = static_cast<int>(choices.items.size());
        choices.items << employeeItem(e);
    }
    return choices;
}

// Builds the list as the operator's own item, the others of the shop, then a blank one. The own
// item is added whatever its shop.
EmployeeChoices SundryEmployeeChoices(std::int64_t shopId, std::int64_t operatorId) {
    EmployeeChoices choices;
    const EmployeeCache &employees = Employees();
    const int own = Find_ZLYGIndex(operatorId);
    // An operator without an entry (the built-in administrator) has no item
    // of his own: the blank one is chosen, never a bare "/".
    const QString first = own > 0 ? employeeItem(employees[own]) : QString();
    if (own > 0)
        choices.items << first;
    for (int i = 1; i <= employees.count(); ++i) {
        const EmployeeCacheEntry &e = employees[i];
        // Compared by text, so the operator is not listed twice. Without an own entry first is
        // empty and excludes nobody, as an item holds at least the slash.
        if (e.SSBR == shopId && e.KD > 0 && employeeItem(e) != first)
            choices.items << employeeItem(e);
    }
    choices.items << QString();
    // The blank item is the last one: with three employees and no own entry there are four items
    // and index 3 is selected.
    choices.selected = own > 0 ? 0 : static_cast<int>(choices.items.size()) - 1;
    return choices;
}

// Both operations share one draft type. Fields that belong to the other page are emptied, so
// leftovers in hidden boxes do not reach the save.
DocumentDraft SettlementDraftOf(const SettlementBoxes &boxes, const QDateTime &now) {
    DocumentDraft draft;
    const bool settling = boxes.page == SettlementPage::SettleDocument;
    draft.operation = settling ? SaveOperation::Settlement : SaveOperation::SundryEntry;
    draft.kind = DocumentKind::SundryPayment;
    SettlementDraft &s = draft.settlement;
    s.page = static_cast<int>(boxes.page);
    s.direction = static_cast<int>(boxes.direction);
    s.paid = boxes.paid;
    s.openAmount = boxes.openAmount;
    s.sundryDue = boxes.due;
    s.sundryAmount = boxes.paidNow;
    s.account = boxes.account;
    s.sundryKind = settling ? QString() : boxes.sundryKind;
    s.employee = Find_ZLYGKey(boxes.employee);
    s.remark = boxes.remark;
    // A sundry entry gets row ID 0, which SaveSettlement answers with Unchanged.
    s.settledRowId = settling ? ValWhole(boxes.rowId) : 0;
    s.settledNumber = settling ? boxes.number : QString();
    s.settledKindText = settling ? boxes.kindText : QString();
    // A text that is no real date, such as 2023-02-30 or an empty box, falls back to the day of
    // now. The time comes from now even when the date typed is an earlier one.
    const QDate date = QDate::fromString(boxes.date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    s.date = (date.isValid() ? date : now.date()).toString(QStringLiteral("yyyy-MM-dd"));
    s.time = now.time().toString(QStringLiteral("HH:mm:ss"));
    draft.date = s.date;
    draft.time = s.time;
    return draft;
}

// An empty answer means the draft may be saved. The number format of the page's boxes is checked
// first, then whether the main amount is 0.
QString SettlementRefusal(const DocumentDraft &draft, int *box) {
    const SettlementDraft &s = draft.settlement;
    const bool settling = draft.operation == SaveOperation::Settlement;
    // The text member is a reference into the draft, so the table must not outlive it.
    const struct {
        const QString &text;
        const char *caption;
        int box;
        bool ofPage;
    } amounts[] = {{s.paid, "本次金额", 1, settling}, {s.sundryDue, "应收", 2, !settling},
                   {s.sundryAmount, "本次金额", 4, !settling}};
    for (const auto &a : amounts) {
        if (!a.ofPage)
            continue;
        const TypedNumber typed = ReadNumberBox(a.text, MoneyBox);
        if (!typed.ok) {
            if (box)
                *box = a.box;
            return NamedNumberHint(QString::fromUtf8(a.caption), typed);
        }
    }
    // Set even when nothing is refused, so callers have to go by the returned text and not by the
    // box.
    if (box)
        *box = settling ? 1 : 2;
    if (settling)
        return Val(s.paid) == 0 ? NoPaymentText : QString();
    // Just the due amount must differ from 0; a sundry entry with nothing paid yet is accepted.
    return Val(s.sundryDue) == 0 ? NoSundryAmountText : QString();
}

SettledRowUpdate Update_SettledRow(const SaveContext &context, const DocumentDraft &draft) {
    requireWriters();
    const SettlementDraft &s = draft.settlement;
    // The row is read again inside the save, because the grid may have been filled before someone
    // else changed the document.
    auto row = OpenRecordset(QStringLiteral("SELECT CS,FS,DH FROM CGLS WHERE ID=?"), 0,
                             {SqlValue(static_cast<long long>(s.settledRowId))});
    if (!row)
        throw DbError(QStringLiteral("the settled row could not be read"));
    if (row->recordCount() != 1)
        throw DbError(QStringLiteral("the settled row %1 is not there").arg(s.settledRowId));
    const std::int64_t kind = FieldWhole(row->value(QStringLiteral("CS")));
    const std::int64_t state = FieldWhole(row->value(QStringLiteral("FS")));
    const bool listedKind = kind == 5 || kind == 6 || kind == 8;
    // Kind, state and number must still fit what was listed. Throwing here, ahead of the writers,
    // keeps the payment off a different document.
    if (!listedKind || (state != 1 && state != 2) || FieldText(row->value(QStringLiteral("DH"))) != s.settledNumber)
        throw DbError(QStringLiteral("the row %1 is no longer the listed document").arg(s.settledRowId));
    SettledRowUpdate update;
    const DocumentEntryPoints &documents = DocumentsEntry();
    // The history that Update_CGLS answers is handed on for the grid, and the posted result goes
    // into the figures for Append_CGLS.
    update.history = documents.Update_CGLS(context, draft);
    update.posted = documents.Update_ZLK1_Accounts(context, draft, s.date, s.time, 0);
    return update;
}

SaveResult<SavedDocument> SaveSettlement(const DocumentDraft &draft, SettlementWritten *written) {
    SettlementWritten local;
    SettlementWritten &w = written ? *written : local;
    // Reset first, so a reused object does not carry the row or history of an earlier save.
    w = {};
    const SettlementDraft &s = draft.settlement;
    // Answered before RunSave, so unitBegan is not set for a draft without a row.
    if (s.settledRowId <= 0)
        return SaveOutcome::Unchanged;
    return RunSave(settlementRequest(), [&](const SaveContext &context) -> SaveResult<SavedDocument> {
        // Set ahead of any work, so the caller can tell a save that failed midway from one whose
        // body did not run.
        w.unitBegan = true;
        QString noTag;
        const std::int64_t key = NewKey(context, noTag);
        const SettledRowUpdate update = Update_SettledRow(context, draft);
        HeaderFigures figures;
        figures.document = {key, s.settledNumber};
        figures.date = s.date;
        figures.time = s.time;
        figures.posted = update.posted;
        // Has to follow Update_SettledRow, whose posted result is part of the figures.
        DocumentsEntry().Append_CGLS(context, draft, figures);
        // Filled after the last writer; an exception before this leaves them as reset.
        w.history = update.history;
        w.rowId = s.settledRowId;
        return {SaveOutcome::Saved, figures.document};
    });
}

SaveResult<SavedDocument> SaveSundryEntry(const DocumentDraft &draft, SettlementWritten *written) {
    SettlementWritten local;
    SettlementWritten &w = written ? *written : local;
    w = {};
    return RunSave(settlementRequest(), [&](const SaveContext &context) -> SaveResult<SavedDocument> {
        w.unitBegan = true;
        requireWriters();
        QString noTag;
        const std::int64_t entryKey = NewKey(context, noTag);
        // The draft is const and the number is drawn only now, so a copy takes it and goes to the
        // writers.
        DocumentDraft entry = draft;
        SettlementDraft &s = entry.settlement;
        s.sundryNumber = NextDocNumber(context, SundrySeries);
        if (s.sundryNumber.isEmpty())
            throw DbError(QStringLiteral("the ZF series has no row"));
        const auto [id, history] = appendSundryRow(context, entry, entryKey);
        const SavedDocument document{entryKey, s.sundryNumber};
        // An entry with nothing paid consists of the sundry row alone; no account is posted and no
        // payment row appended.
        if (Val(s.sundryAmount) != 0) {
            const DocumentEntryPoints &documents = DocumentsEntry();
            HeaderFigures figures;
            figures.document = document;
            figures.date = s.date;
            figures.time = s.time;
            figures.posted = documents.Update_ZLK1_Accounts(context, entry, s.date, s.time, 0);
            documents.Append_CGLS(context, entry, figures);
        }
        // Reached when the writes above have gone through; an exception before it skips the
        // advance.
        AdvanceDocNumber(SundrySeries, QString());
        w.rowId = id;
        w.number = s.sundryNumber;
        w.history = history;
        return {SaveOutcome::Saved, document};
    });
}

void ShowSettledPayment(GridModel &openItems, int row, const DocumentDraft &draft, const QString &history) {
    namespace C = OpenItemColumn;
    if (row <= 0 || row >= openItems.rows())
        return;
    // Added to what the cell shows, so this must run once per payment. Due 300 and settled 100
    // with 50 paid give settled 150 and open 150.
    const double settled = Val(openItems.text(row, C::Settled)) + size(draft.settlement.paid);
    openItems.setText(row, C::Settled, NumberText(settled));
    openItems.setText(row, C::Open, NumberText(cents(Val(openItems.text(row, C::Due)) - settled)));
    openItems.setText(row, C::History, history);
}

void ShowSundryEntry(GridModel &openItems, GridModel &settlements, const DocumentDraft &draft,
                     const SettlementWritten &written, const QString &employeeText) {
    namespace C = OpenItemColumn;
    const SettlementDraft &s = draft.settlement;
    const double due = size(s.sundryDue);
    const double paid = size(s.sundryAmount);
    const QString open = NumberText(cents(due - paid));
    const MoneyDirection direction = MoneyDirectionOf(s.direction);
    const QColor colour = direction == MoneyDirection::Paid       ? MagentaColour
                          : direction == MoneyDirection::Received ? BlueColour
                                                                   : QColor();

    openItems.setRedraw(false);
    // With no row below row 0 the grid is set to two rows; otherwise a row is inserted at 1.
    // Either way the new entry is written to row 1, on top of the list.
    if (openItems.rows() <= 1)
        openItems.setRows(2);
    else
        openItems.insertRows(1);
    // cells[c] goes to column c + 1, so this order must follow the grid's columns. The first cell
    // is the new number of entries: with four listed before, it is 5.
    const QStringList cells = {NumberText(openItems.rows() - 1),
                               s.date,
                               written.number,
                               QStringLiteral("日常 ") + SettlementEditMode(static_cast<SettlementPage>(s.page)).right(2),
                               s.sundryKind,
                               NumberText(due),
                               NumberText(paid),
                               open,
                               written.history,
                               NumberText(written.rowId),
                               s.remark.trimmed()};
    for (int c = 0; c < cells.size() && c + 1 < openItems.cols(); ++c)
        openItems.setText(1, c + 1, cells[c]);
    if (openItems.cols() > C::Open) {
        // SettlementRequestOf reads the direction back from this row state when the entry is
        // settled later.
        openItems.setRowState(1, static_cast<std::uint32_t>(direction));
        if (colour.isValid())
            openItems.setForeColour(1, C::Due, 1, C::Open, colour);
        openItems.setFontSize(1, C::Due, 1, C::Open, 10.5);
    }
    openItems.setRedraw(true);
    openItems.refresh();

    namespace L = SettlementLineColumn;
    settlements.setRedraw(false);
    // Drops the lines of the document shown before, so that an entry without payment leaves no
    // foreign settlements standing.
    settlements.setRows(1);
    if (Val(s.sundryAmount) > 0 && settlements.cols() > L::Account) {
        settlements.setRows(2);
        // "A1/Name" gives "Name"; a text without a slash is taken whole.
        const qsizetype slash = employeeText.indexOf(u'/');
        settlements.setText(1, L::Number, QStringLiteral("1"));
        settlements.setText(1, L::Due, NumberText(due));
        settlements.setText(1, L::Settled, NumberText(paid));
        settlements.setText(1, L::Open, open);
        settlements.setText(1, L::Paid, NumberText(paid));
        settlements.setText(1, L::Employee, slash < 0 ? employeeText : employeeText.mid(slash + 1));
        settlements.setText(1, L::Date, s.date + u' ' + s.time);
        settlements.setText(1, L::Account, s.account);
    }
    settlements.setRedraw(true);
    settlements.refresh();
}
