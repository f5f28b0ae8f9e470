#pragma once

#include "ui/screen.h"

#include <QPointer>

#include <QFrame>
class ScreenHost;

// The screen 应收应付 (FrmSF): open receivables and payables.
class ReceivablesScreen : public Screen {
public:
    explicit ReceivablesScreen(ScreenHost &host);

    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override;
    void open() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    ToolbarPlan toolbarPlan() override;

private:
    QPointer<QFrame> m_frame;
};
