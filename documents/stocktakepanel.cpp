#include "documents/stocktakepanel.h"

#include "core/linegridcolumns.h"
#include "core/numbers.h"
#include "core/vocabulary.h"

StockTakePanel::StockTakePanel(ScreenHost &host)
    : StockDocumentScreen(host, {ScreenId::StockTake, DocumentKind::StockTake, QStringLiteral("FrmPD"), RightStockTakeView, RightStockTakeSave,
                                 RightStockTakeEdit, QStringLiteral("PD"), DocNumberTarget::StockTakeButton}) {}

ToolbarPlan StockTakePanel::toolbarPlan() { return LineCommandsToolbar(facts(), true); }

void StockTakePanel::open() {
    showNextNumber();
    defaultEmployee();
    RefreshDateButton();
    placeSearchBarAndToolbar();
}

bool StockTakePanel::run(ToolbarButton button) {
    if (button != ToolbarButton::JG)
        return StockDocumentScreen::run(button);
    ToggleDiffRows(m_lines);
    return true;
}

void ToggleDiffRows(GridModel &grid) {
    grid.setRedraw(false);
    const int height = grid.rowHeight(0);
    bool someHidden = false;
    for (int r = 1; r < grid.rows() && !someHidden; ++r)
        someHidden = grid.rowHeight(r) == 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (someHidden) {
            grid.setRowHeight(r, height);
            continue;
        }
        const QString mark = grid.tag(r, LineGrid::StockTakeDifference);
        const bool superseded = mark == QStringLiteral("0");
        const bool noDifference = mark == QStringLiteral("1") && Val(grid.text(r, LineGrid::StockTakeDifference)) == 0;
        if (superseded || noDifference)
            grid.setRowHeight(r, 0);
    }
    grid.setRedraw(true);
    grid.refresh();
}
