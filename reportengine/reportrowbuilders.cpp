/*
 * Assembles report definitions by value: report() starts one with its identity and view rights,
 * with() takes it over and returns it with toolbar and sort rows added, so the calls can be
 * nested. The item helpers make toolbar items together with the rights and flags they depend on.
 */
#include "reportengine/reportrowbuilders.h"

#include <utility>

namespace reportrow {

ToolbarItem always(ToolbarButton button, const QString &caption) { return ToolbarItem(button, caption); }

ToolbarItem withRight(ToolbarButton button, const QString &caption, const QString &right) {
    return ToolbarItem(button, caption, {right});
}

ToolbarItem print(const QString &right) {
    ToolbarItem item(ToolbarButton::PRT, QStringLiteral("打印"), {right});
    item.needsReportPrinter = true;
    return item;
}

ToolbarItem manager(const QString &deleteRight, const QString &restoreRight) {
    ToolbarItem item(ToolbarButton::GM, QStringLiteral("管理"), {deleteRight, restoreRight});
    item.managerMenu = true;
    return item;
}

ReportDefinition report(ScreenId id, ReportPageButton button, QStringList rights) {
    ReportDefinition d;
    d.id = id;
    d.pageButton = std::move(button);
    d.viewRights = std::move(rights);
    d.relayout = {1, false};
    return d;
}

// Both lists are replaced, not extended: a second call without sorts empties those set earlier.
ReportDefinition with(ReportDefinition d, ReportToolbarRow row, std::vector<SortRow> sorts) {
    d.toolbar = std::move(row);
    d.sortRows = std::move(sorts);
    return d;
}

} // namespace reportrow
