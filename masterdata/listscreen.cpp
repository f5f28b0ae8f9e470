#include "masterdata/listscreen.h"

#include "core/startupvalues.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

#include <QFrame>

ListScreen::ListScreen(ScreenHost &host, ScreenId id, const QString &frameName, QString viewRight,
                       std::vector<SortRow> sortRows)
    : Screen(id), m_frame(host.NewScreenFrame(frameName)), m_viewRight(std::move(viewRight)),
      m_sortRows(std::move(sortRows)) {
    m_list.setReadOnly(true);
}

void ListScreen::build(ScreenHost &host, bool) { m_frame->setGeometry(host.ScreenArea()); }

void ListScreen::filterThisShop() {
    m_filter.shop = ThisShopId;
    m_filter.shopName = ThisShopName;
}

void ListScreen::placeSearchBarAndToolbar() {
    Subsystems().shell.Init_FrmSR();
    Subsystems().toolbars.ArrangeToolbar();
}
