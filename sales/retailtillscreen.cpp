#include "sales/retailtillscreen.h"

#include "caches/docnumbers.h"
#include "core/vocabulary.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

#include <QFrame>

RetailTillScreen::RetailTillScreen(ScreenHost &host)
    : DocumentScreen(ScreenId::RetailSale, DocumentKind::RetailSale),
      m_frame(host.NewScreenFrame(QStringLiteral("FrmLS"))) {
    InstallDocNumberTarget(DocNumberTarget::TillNumberBox, [this](const QString &number) {
        editHeader().number = number;
        headerChanged();
    });
}

RetailTillScreen::~RetailTillScreen() { InstallDocNumberTarget(DocNumberTarget::TillNumberBox, {}); }

void RetailTillScreen::build(ScreenHost &host, bool) { m_frame->setGeometry(host.ScreenArea()); }

QString RetailTillScreen::viewRight() const { return RightRetailView; }

void RetailTillScreen::open() {
    Subsystems().toolbars.ArrangeToolbar();
    RefreshDateButton();
    NextDocNumber(QStringLiteral("XS"));
    SetDefaultEmployee(OperatorId, OperatorName);
}

ToolbarPlan RetailTillScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.width = ToolbarWidth::Till;
    const QStringList price = {RightRetailPriceEdit};
    const QStringList line = {RightRetailLineEdit};
    plan.rightBlock = {ToolbarItem(TB::JS, QStringLiteral("结算"), {RightRetailSettle}),
                       ToolbarItem(TB::SS, QStringLiteral("实收"), price),
                       ToolbarItem(TB::ZJ, QStringLiteral("折扣价"), price),
                       ToolbarItem(TB::ZK, QStringLiteral("折扣"), price),
                       ToolbarItem(TB::SL, QStringLiteral("数量"), line),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), line),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), line),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), line)};
    // 新增 takes all the room the others leave, from the left margin to a
    // gap before 修改.
    plan.lastTakesRoomToMargin = true;
    return plan;
}
