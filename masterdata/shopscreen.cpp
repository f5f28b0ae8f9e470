#include "masterdata/shopscreen.h"

#include "core/startupvalues.h"
#include "masterdata/shoplist.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <memory>

namespace {

std::unique_ptr<ShopListScreen> &theScreen() {
    static std::unique_ptr<ShopListScreen> screen;
    return screen;
}

} // namespace

ShopListScreen *ShopListScreen::instance() { return theScreen().get(); }

ShopListScreen::ShopListScreen(ScreenHost &host) {
    m_frame = host.ScreenFrame(QStringLiteral("FrmDP"));
    m_view = new GridView(m_frame);
    m_view->setObjectName(QStringLiteral("GridDP"));
    m_view->setModel(&m_list);
    ConnectGridChrome(m_view, host.PB1());
    m_list.setReadOnly(true);
}

void ShopListScreen::Init_FrmDP(ScreenHost &host) {
    const QRect area = host.ScreenArea();
    m_frame->setGeometry(area);
    m_frame->setAutoFillBackground(true);
    QPalette colours = m_frame->palette();
    colours.setColor(QPalette::Window, PanelColour);
    m_frame->setPalette(colours);
    // The grid's border lies just outside the frame.
    m_list.setRedraw(false);
    m_list.setGeometry(QRect(-1, -1, area.width() + 2, area.height() + 2));
    LayOutShopList(m_list);
    Fill_GridDP();
}

void ShopListScreen::Fill_GridDP() { FillShopList(m_list); }

void BuildShopListScreen(ScreenHost &host, bool) {
    std::unique_ptr<ShopListScreen> &screen = theScreen();
    if (!screen || screen->m_frame != host.ScreenFrame(QStringLiteral("FrmDP")))
        screen.reset(new ShopListScreen(host));
    screen->Init_FrmDP(host);
}
