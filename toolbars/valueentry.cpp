/*
 * Decides what a value entry button does on the current screen, then does it. PlanValueEntry turns
 * button, screen, rights and line grid into a plan and changes no state itself; RunValueEntry
 * feeds it the current values, sets EditMode and runs the plan's single action.
 */
#include "toolbars/valueentry.h"

#include "core/messagebox.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints.h"

namespace {

// The right under which the screen's toolbar shows the button; empty where
// it is not shown.
QString rightOf(ValueButton button, const QString &screen) {
    using namespace ScreenTitle;
    // Received and Discount share one right at the till; only Quantity has its own.
    if (screen == RetailSaleScreen)
        return button == ValueButton::Quantity ? RightRetailLineEdit : RightRetailPriceEdit;
    if (screen == WholesaleScreen)
        return RightWholesaleEdit;
    if (screen == PurchaseScreen)
        return RightPurchaseEdit;
    // The stock screens below offer Quantity alone, so the other two buttons get no right there
    // and end in an empty plan.
    if (button != ValueButton::Quantity)
        return {};
    if (screen == StockTakeScreen)
        return RightStockTakeEdit;
    if (screen == StockInScreen)
        return RightStockInEdit;
    if (screen == StockOutScreen)
        return RightStockOutEdit;
    return {};
}

bool hasSelectedLine(const GridModel *grid) {
    // Row 0 does not count as a line: with rows() at 3, only rows 1 and 2 qualify.
    return grid && grid->activeRow() > 0 && grid->activeRow() < grid->rows();
}

bool hasLines(const GridModel *grid) { return grid && grid->rows() > 1; }

} // namespace

ValueEntryPlan PlanValueEntry(ValueButton button, const QString &screen,
                              const std::function<bool(const QString &right)> &holds, const GridModel *lineGrid) {
    const QString right = rightOf(button, screen);
    // An empty std::function throws when called, so holds is tested before its use. An unknown
    // screen and a missing right both end in Nothing, without a message.
    if (right.isEmpty() || !holds || !holds(right))
        return {};
    // The till is settled before any grid check, so lineGrid may be null there.
    if (screen == ScreenTitle::RetailSaleScreen) {
        switch (button) {
        case ValueButton::Quantity: return {ValueAction::SetLineQuantity, EntryField::Quantity};
        case ValueButton::Received: return {ValueAction::ApplyReceivedAmount, {}};
        case ValueButton::Discount: return {ValueAction::SetLineDiscount, {}};
        }
    }
    switch (button) {
    case ValueButton::Quantity:
        if (!hasSelectedLine(lineGrid))
            return {ValueAction::NoLineHint, {}};
        return {ValueAction::EntryDialog, EntryField::Quantity};
    case ValueButton::Received:
        // Needs some line in the document but no selected one, unlike Quantity and Discount.
        if (!hasLines(lineGrid))
            return {};
        return {ValueAction::EntryDialog,
                screen == ScreenTitle::PurchaseScreen ? EntryField::Paid : EntryField::Received};
    case ValueButton::Discount:
        if (!hasSelectedLine(lineGrid))
            return {};
        return {ValueAction::EntryDialog, EntryField::Discount};
    }
    return {};
}

void RunValueEntry(ValueButton button) {
    EntryPoints &call = Subsystems();
    const ValueEntryPlan plan =
        PlanValueEntry(button, CurrentScreen, [](const QString &right) { return HasRight(right) > 0; },
                       call.documents.LineGrid(CurrentScreen));
    // Must come before the action, which may read it. Plans without an edit mode, such as the
    // till's discount, leave the previous value standing.
    if (!plan.editMode.isEmpty())
        EditMode = plan.editMode;
    switch (plan.action) {
    case ValueAction::Nothing: return;
    case ValueAction::NoLineHint: ShowMessage(QStringLiteral("||请 选 择 一 行 记 录"), QStringLiteral("h")); return;
    case ValueAction::EntryDialog: call.documents.Fsmm(); return;
    case ValueAction::SetLineQuantity: call.sales.SetLineQuantity(); return;
    case ValueAction::ApplyReceivedAmount: call.sales.ApplyReceivedAmount(); return;
    case ValueAction::SetLineDiscount: call.sales.SetLineDiscount(); return;
    }
}
