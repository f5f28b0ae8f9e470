#pragma once

#include "platform/gridmodel.h"

#include <QFrame>
#include <QPointer>

class GridView;
class ScreenHost;

// The screen 店铺资料 (FrmDP) with the shop list GridDP. Created by its
// build step.
class ShopListScreen {
public:
    // The screen once its build step has run; null before.
    static ShopListScreen *instance();

    // Lays out the frame and the list, then fills it.
    void Init_FrmDP(ScreenHost &host);
    void Fill_GridDP();

    GridModel &List() { return m_list; }
    QFrame *Frame() const { return m_frame.data(); }

private:
    explicit ShopListScreen(ScreenHost &host);
    friend void BuildShopListScreen(ScreenHost &host, bool firstBuild);

    QPointer<QFrame> m_frame;
    GridView *m_view = nullptr;
    GridModel m_list;
};

// The build step of the screen (BuildStep::FrmDP).
void BuildShopListScreen(ScreenHost &host, bool firstBuild);
