#pragma once

#include "platform/gridmodel.h"
#include "ui/screen.h"

#include <QPointer>

#include <QFrame>
class ScreenHost;

// What the list screens share: their frame over the screen area, the list
// they show, the filter their toolbar shows (this shop), their view right
// and their sort rows.
class ListScreen : public Screen {
public:
    ListScreen(ScreenHost &host, ScreenId id, const QString &frameName, QString viewRight,
               std::vector<SortRow> sortRows = {});

    GridModel &List() { return m_list; }

    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override { return m_viewRight; }
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    ReportFilter *filter() override { return &m_filter; }
    std::vector<SortRow> sortRows() const override { return m_sortRows; }
    GridModel *sortGrid(SortGrid grid) override { return grid == SortGrid::List ? &m_list : nullptr; }

protected:
    // The filter on this shop, as the toolbar shows it.
    void filterThisShop();
    // The opener of the lists with a search bar: the bar placed, the
    // toolbar laid out.
    void placeSearchBarAndToolbar();

    QPointer<QFrame> m_frame;
    GridModel m_list;
    ReportFilter m_filter;

private:
    QString m_viewRight;
    std::vector<SortRow> m_sortRows;
};
