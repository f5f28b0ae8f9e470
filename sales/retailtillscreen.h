#pragma once

#include "platform/gridmodel.h"
#include "ui/documentscreen.h"

#include <QPointer>

#include <QFrame>
class ScreenHost;

// The screen 商品销售 (FrmLS): the retail till.
class RetailTillScreen : public DocumentScreen {
public:
    explicit RetailTillScreen(ScreenHost &host);
    ~RetailTillScreen() override;

    GridModel &LineModel() override { return m_lines; }

    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override;
    // The toolbar, the date, the next receipt number, the operator as
    // employee.
    void open() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    ToolbarPlan toolbarPlan() override;

private:
    QPointer<QFrame> m_frame;
    GridModel m_lines;
};
