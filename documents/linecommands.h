#pragma once

#include "core/toolbarbuttons.h"
#include "ui/entrypoints/dialogs.h"

class StockDocumentScreen;

// The line rows of a stock document screen's toolbar: 加一 and 减一
// (stock-take, stock-in, stock-out), 新增, 修改, 插入 (stock-take) and 删除.
// Each checks the screen's line right itself and without it does nothing;
// each ends with the search box reset. 价格 and the other value buttons
// are the value entry's (documents/valueentry.h).

// Whether the button is one of the screen's line rows (run, or refused
// for want of the right); false leaves it to the screen's other rows.
bool RunLineCommand(StockDocumentScreen &screen, ToolbarButton button);

// The product picker's request for a line command on the screen: its
// lines and header, and the writer that puts each confirmed pick into the
// lines with the totals and the temporary document after it.
ProductPickRequest LinePickRequest(StockDocumentScreen &screen, const QString &command);
