#pragma once

#include "toolbars/toolbarstate.h"
#include "ui/toolbarplan.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The toolbar's one layout: from what the open screen asks (its plan and
// the filter it holds), the toolbar's room, the operator's rights, the
// options and the buttons as they stand, the buttons as they must stand
// afterwards. Lengths are twips; every computed length goes to the nearest
// whole number, a half to the even neighbour.

// The room the search bar FrmSR takes at the toolbar's left end.
struct SearchFrameBox {
    int left = 0;
    int width = 0;
};

struct ToolbarInputs {
    ToolbarPlan plan;
    std::optional<ReportFilter> filter; // the filter the screen holds
    int toolbarWidth = 0;
    SearchFrameBox searchFrame;
    std::function<bool(const QString &right)> holds;
    bool useReportPrinter = false;
};

struct ToolbarLayout {
    ToolbarState buttons;
    // The search bar moves into the toolbar itself (Left 60, Top 75) and
    // shows.
    bool placeSearchFrame = false;
};

ToolbarLayout LayOutToolbar(const ToolbarInputs &inputs, const ToolbarState &current);

// "yyyy-mm-dd", the date buttons' captions.
QString DateCaption(const QDate &date);
