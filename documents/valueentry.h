#pragma once

#include "core/toolbarbuttons.h"
#include "core/vocabulary.h"
#include "documents/valueentryrules.h"

#include <QString>
#include <functional>
#include <optional>

class GridModel;
struct DocumentHeader;

// The value entry buttons 数量 (ButtonSL), 实收/实付 (ButtonSS), 折扣
// (ButtonZK) and 价格 (ButtonZJ) on the stock documents: each opens the
// value entry dialog on the document's lines.

enum class ValueButton { Quantity, Received, Discount, Price };

enum class ValueAction {
    Nothing,
    NoLineHint,  // "||请 选 择 一 行 记 录" (数量, 价格)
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

// What the value entry dialog opens on: the document's kind and lines, the
// field, and what its layout and rules read of the header.
struct ValueEntryTarget {
    DocumentKind kind = DocumentKind::Purchase;
    ValueField field = ValueField::Quantity;
    GridModel *lines = nullptr;
    GridModel *totals = nullptr;
    const DocumentHeader *header = nullptr; // what the temporary document keeps with the lines
    QString sourceCaption; // the stock-in's source-document button
    QString method;        // the stock-take method
};
// How the dialog is opened: modally over the main window, then the totals
// and the temporary document after an applied entry. Tests stand in for it.
using ValueEntryOpener = std::function<void(const ValueEntryTarget &)>;
ValueEntryOpener &ValueEntryDialogOpener();

// The button's command on the document: its line right checked again,
// then the dialog, the hint or nothing as planned.
void RunValueEntry(ValueButton button, const QString &lineRight, ValueEntryTarget target);
