#pragma once

#include "masterdata/masterdeletion.h"
#include "platform/gridmodel.h"
#include "ui/screen.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include <QFrame>
class GridView;
class ScreenHost;

// What the list screens share: their frame over the screen area, the list
// they show in a view of their own, the filter their toolbar shows (this
// shop), their view right and their sort rows.
class ListScreen : public Screen {
public:
    ListScreen(ScreenHost &host, ScreenId id, const QString &frameName, const QString &gridName, QString viewRight,
               std::vector<SortRow> sortRows = {});

    GridModel &List() { return m_list; }
    QFrame *Frame() const { return m_frame.data(); }

    // The frame over the screen area, the list filling it.
    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override { return m_viewRight; }
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    ReportFilter *filter() override { return &m_filter; }
    std::vector<SortRow> sortRows() const override { return m_sortRows; }
    GridModel *sortGrid(SortGrid grid) override { return grid == SortGrid::List ? &m_list : nullptr; }

    // The row an editor saved, written into the list: appended when added,
    // else over the active row.
    void WriteSavedRow(const QStringList &cells, bool added);

    // 资料导入 (shown only under --maintenance): the import wizard for this
    // list's records, then the list filled again.
    bool run(ToolbarButton button) override;

protected:
    // The filter on this shop, as the toolbar shows it.
    void filterThisShop();
    // The opener of the lists with a search bar: the bar placed, the
    // toolbar laid out.
    void placeSearchBarAndToolbar();
    // The frame at this place in the window (pixels), the list filling it
    // with its border just outside.
    void placeFrame(const QRect &rect);
    // Whether the frame is shown: the search bar filters only then.
    bool frameShown() const { return m_frame && !m_frame->isHidden(); }
    // A double-click on a data row runs the screen's 修改, which asks the
    // modify right itself.
    void openEditorOnDoubleClick();
    // 资料导入 as the toolbar's last button under --maintenance, under the
    // list's add right.
    static void addImportButton(ScreenToolbar &plan, const QString &addRight);
    // 删除 under its right: the list's active record deleted after the
    // guards and the question, with EditMode "DEL" meanwhile.
    void deleteRecord(const QString &right, MasterTable table);
    // 新增 (adding) or 修改 under its right: 修改 needs a record row; EditMode
    // "ADD" or "UPD" while the editor shows; the row it saved is written
    // into the list. The editor gets the active row (0 when adding).
    // Whether the editor saved.
    bool editRecord(bool adding, const QString &right,
                    const std::function<std::optional<QStringList>(int row)> &editor);
    // The rights of a party list's record rows.
    struct PartyRights {
        QString add;
        QString modify;
        QString remove;
    };
    // The toolbar of a customer or supplier list: 新增 and 修改 through the
    // party editor for the row's party (its ID in column 2), 删除 after its
    // guards, the rest (资料导入) as every list runs it.
    bool runPartyRecord(ToolbarButton button, ScreenId screen, bool supplier, const PartyRights &rights);

    QPointer<QFrame> m_frame;
    GridView *m_view = nullptr;
    GridModel m_list;
    ReportFilter m_filter;

private:
    QString m_viewRight;
    std::vector<SortRow> m_sortRows;
};
