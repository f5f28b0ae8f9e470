#pragma once

#include "core/vocabulary.h"
#include "ui/entrypoints.h"

#include <QString>
#include <functional>
#include <optional>

class GridModel;

// The value entry buttons 数量 (ButtonSL), 实收/实付 (ButtonSS) and 折扣
// (ButtonZK) on the stock documents: each opens the value entry dialog on
// the document's lines.

enum class ValueButton { Quantity, Received, Discount };

enum class ValueAction {
    Nothing,
    NoLineHint,  // "||请 选 择 一 行 记 录"
    EntryDialog, // the value entry dialog on the field
};

struct ValueEntryPlan {
    ValueAction action = ValueAction::Nothing;
    ValueField field = ValueField::Quantity;
    bool operator==(const ValueEntryPlan &) const = default;
};

// The value button of a toolbar button; none for the others.
std::optional<ValueButton> ValueButtonOf(ToolbarButton button);

// lineRight: the document's right to edit its lines; lines: its line model.
ValueEntryPlan PlanValueEntry(ValueButton button, DocumentKind kind, const QString &lineRight,
                              const std::function<bool(const QString &right)> &holds, const GridModel &lines);

// The button's command on the document.
void RunValueEntry(ValueButton button, DocumentKind kind, const QString &lineRight, const GridModel &lines);
