#pragma once

#include "toolbars/toolbarlayout.h"

#include <QString>
#include <optional>

class QFrame;

// The toolbar on the main window: its buttons made in FrmTool, the inputs
// of a layout gathered from the window, the options and the caches, and
// the plan applied to the buttons.

void Load_FrmTool(QFrame *toolbar);

// The inputs as the window and the program stand now.
ToolbarInputs CurrentToolbarInputs(const QString &screen, std::optional<LayoutMode> reportMode);
void ApplyToolbarLayout(const ToolbarLayout &layout);

void ArrangeToolbar();                      // for CurrentScreen
void ArrangeReportToolbar(LayoutMode mode); // the open report's own layout
void ArrangeStockTakeToolbar();
