#pragma once

#include "platform/gridmodel.h"
#include "ui/screen.h"
#include "ui/settlementrequest.h"

#include <QPointer>
#include <QRect>

#include <QFrame>
class GridView;
class ScreenHost;

// Twips inside the frame: the open items GridSF1 over the top three
// quarters, their settlements GridSF2 below, borders just outside.
struct ReceivablesGeometry {
    QRect openItems;
    QRect settlements;
};
ReceivablesGeometry LayoutReceivablesScreen(int frameWidth, int frameHeight);
QString OpenItemsLayout();
QString SettlementsLayout();

// The screen 应收应付 (FrmSF): open receivables and payables (GridSF1) and
// the settlements of the chosen one (GridSF2). It owns both lists and
// hands them to the query that fills them, to 结算 and to the list click.
class ReceivablesScreen : public Screen {
public:
    explicit ReceivablesScreen(ScreenHost &host);

    void Init_FrmSF(ScreenHost &host);
    GridModel &OpenItems() { return m_openItems; }
    GridModel &Settlements() { return m_settlements; }

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmSF(host); }
    QString viewRight() const override;
    // The toolbar, then the open items.
    void open() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    ToolbarPlan toolbarPlan() override;
    // 结算 on the chosen open item; 杂费收款 and 杂费付款.
    bool run(ToolbarButton button) override;
    // A sundry receipt or payment in the settlement dialog under its own
    // right (nothing without it), then the summary row of the open items.
    void EnterSundry(SettlementPage page);

private:
    QPointer<QFrame> m_frame;
    GridView *m_openItemsView = nullptr;
    GridView *m_settlementsView = nullptr;
    GridModel m_openItems;
    GridModel m_settlements;
};
