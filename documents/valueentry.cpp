#include "documents/valueentry.h"

#include "core/messagebox.h"
#include "core/rights.h"
#include "platform/gridmodel.h"

namespace {

bool hasSelectedLine(const GridModel &grid) { return grid.activeRow() > 0 && grid.activeRow() < grid.rows(); }

bool hasLines(const GridModel &grid) { return grid.rows() > 1; }

// Only the purchase and wholesale documents carry prices and a payment.
bool carriesPrices(DocumentKind kind) { return kind == DocumentKind::Purchase || kind == DocumentKind::Wholesale; }

} // namespace

std::optional<ValueButton> ValueButtonOf(ToolbarButton button) {
    switch (button) {
    case ToolbarButton::SL: return ValueButton::Quantity;
    case ToolbarButton::SS: return ValueButton::Received;
    case ToolbarButton::ZK: return ValueButton::Discount;
    default: return std::nullopt;
    }
}

ValueEntryPlan PlanValueEntry(ValueButton button, DocumentKind kind, const QString &lineRight,
                              const std::function<bool(const QString &right)> &holds, const GridModel &lines) {
    if (button != ValueButton::Quantity && !carriesPrices(kind))
        return {};
    if (!holds || !holds(lineRight))
        return {};
    switch (button) {
    case ValueButton::Quantity:
        if (!hasSelectedLine(lines))
            return {ValueAction::NoLineHint};
        return {ValueAction::EntryDialog, ValueField::Quantity};
    case ValueButton::Received:
        if (!hasLines(lines))
            return {};
        return {ValueAction::EntryDialog, kind == DocumentKind::Purchase ? ValueField::Paid : ValueField::Received};
    case ValueButton::Discount:
        if (!hasSelectedLine(lines))
            return {};
        return {ValueAction::EntryDialog, ValueField::Discount};
    }
    return {};
}

void RunValueEntry(ValueButton button, DocumentKind kind, const QString &lineRight, const GridModel &lines) {
    const ValueEntryPlan plan =
        PlanValueEntry(button, kind, lineRight, [](const QString &right) { return HasRight(right) > 0; }, lines);
    switch (plan.action) {
    case ValueAction::Nothing: return;
    case ValueAction::NoLineHint: ShowMessage(QStringLiteral("||请 选 择 一 行 记 录"), QStringLiteral("h")); return;
    case ValueAction::EntryDialog: Subsystems().sales.Fsmm(kind, plan.field); return;
    }
}
