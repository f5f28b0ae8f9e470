/*
 * Runs one report inside the shared report area. open() clears the area, resets the filter and
 * asks StartReport for permission; only then do the views get this screen's grids and the layout
 * place them, and opened() runs the first query. Layout, query, command, click, sort and search
 * handlers come from the definition and are given a context made afresh over the same filter,
 * grids and state. A refusal stays in m_denied until the next opening and holds back the later
 * steps that would fill or search the grids.
 */
#include "reports/reportscreen.h"

#include "core/clock.h"
#include "core/notices.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "reports/documentmanager.h"
#include "reports/reportarea.h"
#include "reports/reportdefinitions.h"
#include "reportengine/reportopen.h"
#include "reportengine/reportqueryframe.h"
#include "reportengine/reportrun.h"
#include "reports/reportselector.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/notice.h"
#include "ui/screenhost.h"

#include <QFrame>

ReportScreen::ReportScreen(ScreenHost &host, const ReportDefinition &definition)
    : Screen(definition.id), m_host(host), m_definition(definition) {
    // The grid set stores pointers into m_models, so the screen must stay at one address for as
    // long as a view or handler uses them.
    for (std::size_t i = 0; i < m_models.size(); ++i)
        m_grids.grids[i] = &m_models[i];
}

ReportContext ReportScreen::context() {
    return ReportContext{m_definition, m_filter, m_grids, m_state, InstalledNoticeSink()};
}

GridModel &ReportScreen::Grid(int number) { return number >= 1 && number <= 6 ? m_grids[number] : m_grids[1]; }

void ReportScreen::resetFilter() {
    m_filter = ReportOpeningFilter(m_definition, Today(), Startup().ThisShopId, Startup().ThisShopName, m_filter);
}

void ReportScreen::open() {
    ReportArea &area = ReportAreaOf(m_host);
    area.hideButtons();
    area.hideReportWidgets();
    FitReportFrame(nullptr);
    // Every opening starts afresh: the filter as the report opens, the
    // grids hidden and empty, as the page leaves them. Opened by another
    // route than the page, its rights hold here as there.
    resetFilter();
    // The answer is kept because opened(), relayout(), sorting and searching arrive later as
    // separate calls and must stop on a refusal too.
    m_denied = !StartReport(context());
    if (m_denied)
        return;
    if (m_definition.searchBar)
        ShellEntry().Init_FrmSR();
    if (m_definition.toolbar)
        ToolbarsEntry().ArrangeToolbar();
    area.showModels(&m_grids);
    layOut(0);
}

void ReportScreen::opened() {
    if (!m_denied)
        runQuery();
}

void ReportScreen::layOut(int mode) {
    if (!m_definition.layout)
        return;
    ReportArea &area = ReportAreaOf(m_host);
    // The measures are read again at each layout, so a call after a resize places the grids for
    // the new size.
    const ReportAreaMeasures measures{area.widthTwips(), area.heightTwips(), area.splitterHeightTwips(),
                                      area.tabWidthTwips(), area.tabHeightTwips()};
    area.applyChrome(LayOutReport(context(), mode, measures));
}

void ReportScreen::runQuery() { NoticeAfterReportRun(context(), RunReportQuery(context(), false)); }

void ReportScreen::rerun() { NoticeAfterReportRun(context(), RunReportQuery(context(), true)); }

// Each grid shrinks to its own fixed rows: one with 1 fixed row and 40 lines is left with 1 row.
void ReportScreen::clearToHeaders() {
    for (GridModel &model : m_models)
        model.setRows(model.fixedRows());
}

QList<QFrame *> ReportScreen::frames() const { return {ReportAreaOf(m_host).frame()}; }

SearchBarUse ReportScreen::searchBarUse() const {
    return m_definition.searchBar ? SearchBarUse::Report : SearchBarUse::None;
}

ToolbarPlan ReportScreen::toolbarPlan() {
    if (!m_definition.toolbar)
        return std::monostate{};
    return *m_definition.toolbar;
}

void ReportScreen::filterChanged(bool rerunNow) {
    if (rerunNow)
        rerun();
}

bool ReportScreen::run(ToolbarButton button) {
    // The query button takes the selector's path, so a blocked input stops it there; it counts as
    // handled even then.
    if (button == ToolbarButton::KK) {
        Command2_Click(-1);
        return true;
    }
    const auto command = m_definition.commands.find(button);
    // An entry holding an empty function is treated like a missing one; false tells the caller
    // that the report did not handle the button.
    if (command == m_definition.commands.end() || !command->second)
        return false;
    command->second(context());
    return true;
}

GridModel *ReportScreen::sortGrid(SortGrid grid) {
    switch (grid) {
    case SortGrid::Report1: return &Grid(1);
    case SortGrid::Report2: return &Grid(2);
    case SortGrid::List: return nullptr;
    }
    return nullptr;
}

void ReportScreen::sortByOwnRule(int column) {
    if (m_definition.ownRuleSort && !m_denied)
        m_definition.ownRuleSort(context(), column);
}

void ReportScreen::searchTextChanged(const QString &text, SearchMode mode) {
    // The text is kept before the checks, so it is remembered even when the report has no search
    // or was refused.
    keepSearch(text, mode);
    if (m_definition.search && !m_denied)
        m_definition.search(context(), SearchWords(text));
}

std::optional<FilterPicker> ReportScreen::filterPicker(FilterButton button) const {
    if (!m_definition.toolbar)
        return std::nullopt;
    return ReportPickerOf(*m_definition.toolbar, button);
}

// The filter is settled before the toolbar is arranged, since the toolbar shows it. A refused
// report still gets its toolbar but neither layout nor query. A negative layoutMode means no
// layout, while 0 is a real mode.
void ReportScreen::relayout() {
    const ReportRelayout &steps = m_definition.relayout;
    if (m_definition.toolbar) {
        // The statistics open afresh at every layout; the others keep their
        // range and shop but start their picker over.
        if (!m_definition.toolbar->relayoutKeepsFilter)
            resetFilter();
        else
            m_filter.pick = {};
        ToolbarsEntry().ArrangeToolbar();
    }
    if (m_denied)
        return;
    if (steps.layoutMode >= 0)
        layOut(steps.layoutMode);
    if (steps.query)
        rerun();
}
