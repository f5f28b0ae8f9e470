#include "reports/reportscreen.h"

#include "core/clock.h"
#include "core/startupvalues.h"
#include "reports/documentmanager.h"
#include "reports/reportdefinitions.h"
#include "reports/reportpage.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

ReportScreen::ReportScreen(ScreenHost &host, const ReportDefinition &definition)
    : Screen(definition.id), m_host(host), m_definition(definition) {}

void ReportScreen::resetFilter() {
    if (m_definition.toolbar)
        m_filter = OpeningFilter(*m_definition.toolbar, Today(), ThisShopId, ThisShopName, m_filter);
}

void ReportScreen::open() {
    ReportAreaOf(m_host).showReport(m_host);
    resetFilter();
    Subsystems().shell.Init_FrmSR();
    Subsystems().toolbars.ArrangeToolbar();
}

QList<QFrame *> ReportScreen::frames() const { return {ReportAreaOf(m_host).frame()}; }

SearchBarUse ReportScreen::searchBarUse() const {
    return ReportUsesSearchBar(id()) ? SearchBarUse::Report : SearchBarUse::None;
}

ToolbarPlan ReportScreen::toolbarPlan() {
    if (!m_definition.toolbar)
        return std::monostate{};
    return *m_definition.toolbar;
}

void ReportScreen::filterChanged(bool) {
    // The report's query runs on the filter; the grids keep what they show
    // until a report has one.
}

bool ReportScreen::run(ToolbarButton button) {
    switch (button) {
    case ToolbarButton::GM: RunDocumentManager(*this); return true;
    case ToolbarButton::Phone: CallMemberBack(*this); return true;
    case ToolbarButton::KK: filterChanged(true); return true;
    default: return false;
    }
}

GridModel *ReportScreen::sortGrid(SortGrid grid) {
    switch (grid) {
    case SortGrid::Report1: return &m_grid1;
    case SortGrid::Report2: return &m_grid2;
    case SortGrid::List: return nullptr;
    }
    return nullptr;
}

std::optional<FilterPicker> ReportScreen::filterPicker(FilterButton button) const {
    if (!m_definition.toolbar)
        return std::nullopt;
    return ReportPickerOf(*m_definition.toolbar, button);
}

void ReportScreen::relayout() {
    // The statistics open afresh at every layout; the others keep their
    // range and shop but start their picker over.
    if (m_definition.toolbar && !m_definition.toolbar->relayoutKeepsFilter)
        resetFilter();
    else
        m_filter.pick = {};
    Subsystems().toolbars.ArrangeToolbar();
}
