#pragma once

#include <QString>
#include <functional>

class GridModel;

// The value entry buttons 数量 (ButtonSL), 实收/实付 (ButtonSS) and 折扣
// (ButtonZK): on the stock documents they open the value entry dialog, at
// the till they run the till's own commands on its scan box.

enum class ValueButton { Quantity, Received, Discount };

enum class ValueAction {
    Nothing,
    NoLineHint, // "||请 选 择 一 行 记 录"
    EntryDialog, // Fsmm with the EditMode
    SetLineQuantity,
    ApplyReceivedAmount,
    SetLineDiscount,
};

struct ValueEntryPlan {
    ValueAction action = ValueAction::Nothing;
    QString editMode; // set before the dialog or SetLineQuantity
    bool operator==(const ValueEntryPlan &) const = default;
};

// lineGrid: the open document's line grid (null when there is none).
ValueEntryPlan PlanValueEntry(ValueButton button, const QString &screen,
                              const std::function<bool(const QString &right)> &holds, const GridModel *lineGrid);

// Fmin.ButtonSL_Click, ButtonSS_Click and ButtonZK_Click on CurrentScreen.
void RunValueEntry(ValueButton button);
