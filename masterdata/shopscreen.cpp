/*
 * Builds the shop list screen and links its toolbar to the shop commands. The constructor creates
 * the frame and the grid view and binds the view to the model m_list; Init_FrmDP then sizes both,
 * lays out the columns and fills them. Opening the screen fills the list again, so it shows the
 * cache as it stands at that moment.
 */
#include "masterdata/shopscreen.h"

#include "core/rights.h"
#include "core/startupvalues.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/shoplist.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

ShopListScreen::ShopListScreen(ScreenHost &host) : Screen(ScreenId::Shops) {
    m_frame = host.NewScreenFrame(QStringLiteral("FrmDP"));
    m_view = new GridView(m_frame);
    m_view->setObjectName(QStringLiteral("GridDP"));
    m_view->setModel(&m_list);
    ConnectGridChrome(m_view, host.PB1());
    // This stops typing into the cells; code still changes them through the model, as
    // WriteSavedShopRow does.
    m_list.setReadOnly(true);
}

void ShopListScreen::Init_FrmDP(ScreenHost &host) {
    const QRect area = host.ScreenArea();
    m_frame->setGeometry(area);
    // Without this Qt would not paint the frame with the Window colour set below.
    m_frame->setAutoFillBackground(true);
    QPalette colours = m_frame->palette();
    colours.setColor(QPalette::Window, PanelColour);
    m_frame->setPalette(colours);
    // The grid's border lies just outside the frame.
    m_list.setRedraw(false);
    // For an area 800 wide the grid is 802 wide and starts at -1, so one pixel is clipped on
    // either side; the height works the same way.
    m_list.setGeometry(QRect(-1, -1, area.width() + 2, area.height() + 2));
    LayOutShopList(m_list);
    Fill_GridDP();
}

void ShopListScreen::Fill_GridDP() { FillShopList(m_list); }

QString ShopListScreen::viewRight() const { return RightShopsView; }

void ShopListScreen::open() {
    ToolbarsEntry().ArrangeToolbar();
    Fill_GridDP();
}

ToolbarPlan ShopListScreen::toolbarPlan() {
    // The built-in administrator holds 110; without these two no shop
    // could be added while none is confirmed.
    ScreenToolbar plan;
    plan.rightBlock = {ToolbarItem(ToolbarButton::UPD, QStringLiteral("修改"), {RightShopsView}),
                       ToolbarItem(ToolbarButton::ADD, QStringLiteral("新增"), {RightShopsView})};
    return plan;
}

// The result tells the caller whether the button was one of this screen's own.
bool ShopListScreen::run(ToolbarButton button) {
    if (button == ToolbarButton::ADD)
        AddShop(*this);
    else if (button == ToolbarButton::UPD)
        ModifyShop(*this);
    else
        return false;
    return true;
}
