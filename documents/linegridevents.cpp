/*
 * Connects the signals of a stock document's grid model and view to the steps that sum a
 * selection, mark a line or open the copy menu. Model connections last as long as the
 * LineGridEvents object, view connections as long as the view.
 */
#include "documents/linegridevents.h"

#include "core/documentkindrules.h"
#include "core/popupcommands.h"
#include "documents/linesteps.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/gridview.h"

LineGridEvents::LineGridEvents(GridModel &lines, GridModel &totals, DocumentKind kind)
    : m_stockTake(KindRulesOf(kind).counted()) {
    m_selection = QObject::connect(&lines, &GridModel::selectionChanged, &lines,
                                   [&lines, &totals, kind] { ShowSelectionSum(lines, kind, totals); });
    // The stored function refers to this grid, so the destructor has to clear it before the grid
    // goes.
    if (m_stockTake)
        PopupTargets().stockTakeGrid = [&lines] { return &lines; };
}

LineGridEvents::~LineGridEvents() {
    QObject::disconnect(m_selection);
    if (m_stockTake)
        PopupTargets().stockTakeGrid = {};
}

void ConnectLineGridView(GridView &view, DocumentKind kind, std::function<void()> marked) {
    QObject::connect(&view, &GridView::doubleClick, &view, [&view, marked = std::move(marked)](int row, int col) {
        // MarkLine refuses the caption row and cells outside the lines, and marked is then not
        // run.
        if (MarkLine(view.model(), row, col) && marked)
            marked();
    });
    if (!KindRulesOf(kind).counted())
        return;
    QObject::connect(&view, &GridView::mouseDown, &view, [&view](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton && HasActiveDataRow(view.model()))
            ToolbarsEntry().ShowMenu_GridPDCopy();
    });
}
