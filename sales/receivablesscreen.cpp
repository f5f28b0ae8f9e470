/*
 * Lays out two stacked grids in one frame, fills them when the screen opens and passes toolbar
 * presses and list clicks on to the sales entry points. Both grid models are members and the views
 * only show them; the query, the click, the settlement and the sundry entry are handed the same
 * pair, so they all work on one state. Building measures the frame in twips and sets up the
 * columns, and opening then has the rows queried into them. A sundry entry ends with new totals
 * for the open items.
 */
#include "sales/receivablesscreen.h"

#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "reportengine/settlementlists.h"
#include "ui/entrypoints/sales.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <QFrame>

namespace {

const QColor ListColour{185, 207, 217};

QRect pixels(const QRect &twips) { return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

// The rectangle arrives in twips and is set in pixels before the column layout is applied. Redraw
// stays off until columns and colour are in, so the closing refresh paints the grid in its final
// state.
void layOut(GridModel &grid, const QRect &twips, const QString &layout) {
    grid.setRedraw(false);
    grid.setGeometry(pixels(twips));
    InitGrid(layout, grid, 28, true, false, false);
    grid.setBackgroundColour(ListColour);
    grid.setRedraw(true);
    grid.refresh();
}

} // namespace

ReceivablesGeometry LayoutReceivablesScreen(int frameWidth, int frameHeight) {
    ReceivablesGeometry g;
    const int left = -15;
    g.openItems = QRect(left, -15, frameWidth + 30 - 2 * left, static_cast<int>(RoundHalfEven(frameHeight * 0.75)));
    // The lower grid starts 15 twips above the bottom of the upper one, so their borders overlap.
    // With a frame height of 8000 the upper grid is 6000 high and ends at 5985; the lower starts
    // at 5970 and gets 8000 - 5970 + 30 = 2060, which takes it 30 twips below the frame.
    const int top = g.openItems.y() + g.openItems.height() - 15;
    g.settlements = QRect(-15, top, g.openItems.width(), frameHeight - top + 30);
    return g;
}

QString OpenItemsLayout() {
    return QStringLiteral("| 00050 序号                 | C0090 日期 | C0080 单号 | C0080 分类 "
                          "| L0160 会员/供货商/费用分类 | R0100 应结 | R0100 已结 | R0100 未结 "
                          "| L0000 支付历史             | L0000 ID   | L0080 说明 ");
}

QString SettlementsLayout() {
    return QStringLiteral("| 00050 序号     | R0080 应结 | R0080 已结 | R0080 未结 "
                          "| R0080 本次结算 | C0080 员工 | C0160 日期 | L0080 账户 "
                          "| L0080 备注     ");
}

ReceivablesScreen::ReceivablesScreen(ScreenHost &host)
    : Screen(ScreenId::Receivables), m_frame(host.NewScreenFrame(QStringLiteral("FrmSF"))) {
    m_openItemsView = new GridView(m_frame);
    m_openItemsView->setObjectName(QStringLiteral("GridSF1"));
    m_openItemsView->setModel(&m_openItems);
    m_settlementsView = new GridView(m_frame);
    m_settlementsView->setObjectName(QStringLiteral("GridSF2"));
    m_settlementsView->setModel(&m_settlements);
    for (GridView *view : {m_openItemsView, m_settlementsView})
        ConnectGridChrome(view, host.PB1());
    m_openItems.setReadOnly(true);
    m_settlements.setReadOnly(true);
    // The view is also the connection's context object, so the connection ends with it. A click
    // while input is blocked is dropped.
    QObject::connect(m_openItemsView, &GridView::click, m_openItemsView, [this](int, int) {
        if (!InputBlocked())
            SalesEntry().GridSF1_Click(m_openItems, m_settlements);
    });
}

void ReceivablesScreen::Init_FrmSF(ScreenHost &host) {
    const QRect area = host.ScreenArea();
    m_frame->setGeometry(area);
    const ReceivablesGeometry g = LayoutReceivablesScreen(PixelsToTwips(area.width()), PixelsToTwips(area.height()));
    layOut(m_openItems, g.openItems, OpenItemsLayout());
    layOut(m_settlements, g.settlements, SettlementsLayout());
}

QString ReceivablesScreen::viewRight() const { return RightReceivablesView; }

void ReceivablesScreen::open() {
    ToolbarsEntry().ArrangeToolbar();
    QuerySettlements(m_openItems, m_settlements);
}

ToolbarPlan ReceivablesScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.rightBlock = {ToolbarItem(TB::JS, QStringLiteral("结算"),
                                   {RightSettlePurchase, RightSettleWholesale, RightSettleSundry}),
                       ToolbarItem(TB::A2, QStringLiteral("杂费付款"), {RightSundryPayment}),
                       ToolbarItem(TB::ADD, QStringLiteral("杂费收款"), {RightSundryReceipt})};
    return plan;
}

bool ReceivablesScreen::run(ToolbarButton button) {
    switch (button) {
    case ToolbarButton::JS: SalesEntry().SettleSelectedRow(m_openItems, m_settlements); return true;
    case ToolbarButton::ADD: EnterSundry(SettlementPage::SundryReceipt); return true;
    case ToolbarButton::A2: EnterSundry(SettlementPage::SundryPayment); return true;
    default: return false;
    }
}

void ReceivablesScreen::EnterSundry(SettlementPage page) {
    // The right is tested here for the page asked for, before the dialog opens; a value of 0 or
    // below ends the call with the lists untouched.
    if (HasRight(page == SettlementPage::SundryReceipt ? RightSundryReceipt : RightSundryPayment) <= 0)
        return;
    SettlementRequest request;
    request.page = page;
    request.openItems = &m_openItems;
    request.settlements = &m_settlements;
    SalesEntry().Frm8(request);
    // The dialog writes a saved entry into the open items; their summary
    // row follows.
    AddSettlementTotals(m_openItems, true, true);
}
