#pragma once

#include "platform/gridmodel.h"
#include "ui/screen.h"

#include <QFrame>
#include <QPointer>

class GridView;
class ScreenHost;

// The screen 店铺资料 (FrmDP) with the shop list GridDP.
class ShopListScreen : public Screen {
public:
    explicit ShopListScreen(ScreenHost &host);

    // Lays out the frame and the list, then fills it.
    void Init_FrmDP(ScreenHost &host);
    void Fill_GridDP();

    GridModel &List() { return m_list; }
    QFrame *Frame() const { return m_frame.data(); }

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmDP(host); }
    QString viewRight() const override;
    void open() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    ToolbarPlan toolbarPlan() override;
    bool run(ToolbarButton button) override;

private:
    QPointer<QFrame> m_frame;
    GridView *m_view = nullptr;
    GridModel m_list;
};
