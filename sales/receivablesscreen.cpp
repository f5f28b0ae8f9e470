#include "sales/receivablesscreen.h"

#include "core/vocabulary.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

#include <QFrame>

ReceivablesScreen::ReceivablesScreen(ScreenHost &host)
    : Screen(ScreenId::Receivables), m_frame(host.NewScreenFrame(QStringLiteral("FrmSF"))) {}

void ReceivablesScreen::build(ScreenHost &host, bool) { m_frame->setGeometry(host.ScreenArea()); }

QString ReceivablesScreen::viewRight() const { return RightReceivablesView; }

void ReceivablesScreen::open() { Subsystems().toolbars.ArrangeToolbar(); }

ToolbarPlan ReceivablesScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.rightBlock = {ToolbarItem(TB::JS, QStringLiteral("结算"),
                                   {RightSettlePurchase, RightSettleWholesale, RightSettleSundry}),
                       ToolbarItem(TB::A2, QStringLiteral("杂费付款"), {RightSundryPayment}),
                       ToolbarItem(TB::ADD, QStringLiteral("杂费收款"), {RightSundryReceipt})};
    return plan;
}
