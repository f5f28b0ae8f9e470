#pragma once

#include "core/vocabulary.h"

#include <QMetaObject>
#include <functional>

class GridModel;
class GridView;

// What a stock document's line grid does on its own: the selected
// quantities summed into the totals row as the selection changes, and on
// the stock-take the grid that the copy menu copies from. Held by the
// screen beside its models, for as long as they live.
class LineGridEvents {
public:
    LineGridEvents(GridModel &lines, GridModel &totals, DocumentKind kind);
    ~LineGridEvents();
    LineGridEvents(const LineGridEvents &) = delete;
    LineGridEvents &operator=(const LineGridEvents &) = delete;

private:
    QMetaObject::Connection m_selection;
    bool m_stockTake;
};

// A view showing a stock document's lines: a double-click marks or flags
// the line, then runs marked; on the stock-take the right button on a line
// offers to copy its 款号 or 款名.
void ConnectLineGridView(GridView &view, DocumentKind kind, std::function<void()> marked = {});
