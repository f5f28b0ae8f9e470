#pragma once

#include "platform/gridmodel.h"
#include "ui/screen.h"

#include <QString>
#include <cstdint>
#include <optional>

class ScreenHost;

// A report: the screen of one definition row. It holds its filter (dates,
// shop, the pick) and its grids; its toolbar shows the filter, its
// commands act on its grids. The layouts and queries of the reports fill
// the grids.
class ReportScreen : public Screen {
public:
    ReportScreen(ScreenHost &host, const ReportDefinition &definition);

    const ReportDefinition &definition() const { return m_definition; }

    void open() override;
    QList<QFrame *> frames() const override;
    SearchBarUse searchBarUse() const override;
    ToolbarPlan toolbarPlan() override;
    ReportFilter *filter() override { return &m_filter; }
    void filterChanged(bool rerun) override;
    bool run(ToolbarButton button) override;
    std::vector<SortRow> sortRows() const override { return m_definition.sortRows; }
    GridModel *sortGrid(SortGrid grid) override;
    std::optional<FilterPicker> filterPicker(FilterButton button) const override;
    void relayout() override;

    // GridBG1 and GridBG2.
    GridModel &Grid(int number) { return number == 2 ? m_grid2 : m_grid1; }

private:
    void resetFilter();

    ScreenHost &m_host;
    const ReportDefinition &m_definition;
    ReportFilter m_filter;
    GridModel m_grid1;
    GridModel m_grid2;
};
