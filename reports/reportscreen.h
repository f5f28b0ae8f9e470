#pragma once

#include "platform/gridmodel.h"
#include "reportengine/reportdefinition.h"
#include "ui/screen.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class ScreenHost;

// A report: the screen of one definition row. It holds its filter (dates,
// shop, the pick) and its six grids; the report area's views show them
// while it is open. Its toolbar shows the filter, its commands act on its
// grids; its definition's layout places them and its query fills them.
class ReportScreen : public Screen {
public:
    ReportScreen(ScreenHost &host, const ReportDefinition &definition);

    const ReportDefinition &definition() const { return m_definition; }

    void open() override;
    void opened() override;
    QList<QFrame *> frames() const override;
    bool showsToolbar() const override { return !m_definition.fullHeight; }
    SearchBarUse searchBarUse() const override;
    ToolbarPlan toolbarPlan() override;
    ReportFilter *filter() override { return &m_filter; }
    void filterChanged(bool rerun) override;
    bool run(ToolbarButton button) override;
    std::vector<SortRow> sortRows() const override { return m_definition.sortRows; }
    GridModel *sortGrid(SortGrid grid) override;
    void sortByOwnRule(int column) override;
    void searchTextChanged(const QString &text, SearchMode mode) override;
    std::optional<FilterPicker> filterPicker(FilterButton button) const override;
    void relayout() override;

    // GridBG1 to GridBG6 (any other number: GridBG1).
    GridModel &Grid(int number);
    const ReportGrids &grids() const { return m_grids; }
    // What its handlers are given: the definition, the filter, the grids and
    // its state, the notices going to the window.
    ReportContext context();

    // Its layout with the mode, on the area's present size.
    void layOut(int mode);
    // The query again (查询, a date preset, its button once more): the
    // right is asked again; without it the grids go back to their headers
    // and the no-right notice shows.
    void rerun();
    // The grids back to their header rows.
    void clearToHeaders();

private:
    void resetFilter();
    void runQuery();

    ScreenHost &m_host;
    const ReportDefinition &m_definition;
    ReportFilter m_filter;
    std::array<GridModel, 6> m_models;
    ReportGrids m_grids;
    ReportState m_state;
    bool m_denied = false;
};
