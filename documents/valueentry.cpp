/*
 * Leads from a toolbar button on a stock document to the value entry dialog. The button becomes a
 * value button, a plan is made from the document kind, the user's right and the grid's rows, and
 * the plan is then run as a hint, a dialog or nothing. Planning changes no state. After an applied
 * entry the totals are updated first and the temporary document is saved next.
 */
#include "documents/valueentry.h"

#include "core/documentkindrules.h"
#include "core/messagebox.h"
#include "core/rights.h"
#include "documents/documenttotals.h"
#include "documents/fsmm.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"

namespace {

// Row 0 is the header, so an active row of 0, or one past the end, counts as no line.
bool hasSelectedLine(const GridModel &grid) { return grid.activeRow() > 0 && grid.activeRow() < grid.rows(); }

bool hasLines(const GridModel &grid) { return grid.rows() > 1; }

// Only the purchase and wholesale documents carry prices and a payment.
bool carriesPrices(DocumentKind kind) { return KindRulesOf(kind).priced(); }

} // namespace

std::optional<ValueButton> ValueButtonOf(ToolbarButton button) {
    switch (button) {
    case ToolbarButton::SL: return ValueButton::Quantity;
    case ToolbarButton::SS: return ValueButton::Received;
    case ToolbarButton::ZK: return ValueButton::Discount;
    case ToolbarButton::ZJ: return ValueButton::Price;
    default: return std::nullopt;
    }
}

ValueEntryPlan PlanValueEntry(ValueButton button, DocumentKind kind, const QString &lineRight,
                              const std::function<bool(const QString &right)> &holds, const GridModel &lines) {
    if (button != ValueButton::Quantity && !carriesPrices(kind))
        return {};
    // A missing check function counts as a right not held, so nothing opens.
    if (!holds || !holds(lineRight))
        return {};
    switch (button) {
    case ValueButton::Quantity:
        if (!hasSelectedLine(lines))
            return {ValueAction::NoLineHint};
        return {ValueAction::EntryDialog, ValueField::Quantity};
    case ValueButton::Received:
        // The payment is spread over the whole document, so it needs at least one line but no
        // selected one.
        if (!hasLines(lines))
            return {};
        return {ValueAction::EntryDialog,
                KindRulesOf(kind).payment == PaymentKind::Paid ? ValueField::Paid : ValueField::Received};
    case ValueButton::Discount:
        if (!hasSelectedLine(lines))
            return {};
        return {ValueAction::EntryDialog, ValueField::Discount};
    case ValueButton::Price:
        // The wholesale's price after discount, the purchase's cost price.
        if (!hasSelectedLine(lines))
            return {ValueAction::NoLineHint};
        return {ValueAction::EntryDialog, KindRulesOf(kind).linePrice == LinePrice::FromTag ? ValueField::DiscountPrice
                                                                          : ValueField::PurchasePrice};
    }
    return {};
}

ValueEntryOpener &ValueEntryDialogOpener() {
    // Empty until a function is assigned through the returned reference; while it is empty,
    // RunValueEntry shows the dialog of this file.
    static ValueEntryOpener opener;
    return opener;
}

namespace {

void showDialog(const ValueEntryTarget &target) {
    Fsmm::Request request;
    request.kind = target.kind;
    request.field = target.field;
    request.lines = target.lines;
    request.sourceCaption = target.sourceCaption;
    request.method = target.method;
    // The target is copied into the callback, but only its pointers are: the grids and the header
    // must live until the callback has run. Totals and header may be null, and their step is then
    // left out.
    request.afterApply = [target] {
        if (target.totals)
            UpdateDocumentTotals(target.kind, *target.lines, *target.totals);
        if (target.header)
            SaveTempDocument(target.kind, *target.header, *target.lines, false);
    };
    ShowFsmm(std::move(request));
}

} // namespace

void RunValueEntry(ValueButton button, const QString &lineRight, ValueEntryTarget target) {
    if (!target.lines)
        return;
    const ValueEntryPlan plan = PlanValueEntry(button, target.kind, lineRight,
                                               [](const QString &right) { return HasRight(right) > 0; }, *target.lines);
    switch (plan.action) {
    case ValueAction::Nothing: return;
    case ValueAction::NoLineHint: ShowMessage(QStringLiteral("||请 选 择 一 行 记 录"), QStringLiteral("h")); return;
    case ValueAction::EntryDialog:
        // The plan's field replaces whatever the caller set, because one button can stand for two
        // fields: the price button edits the discount price or the purchase price, depending on
        // the kind.
        target.field = plan.field;
        if (const ValueEntryOpener &opener = ValueEntryDialogOpener())
            opener(target);
        else
            showDialog(target);
        return;
    }
}
