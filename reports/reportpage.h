/*
 * Declares the screen of the report page, which goes without a toolbar and reaches the shared
 * report area through its host.
 */
#pragma once

#include "reports/reportarea.h"
#include "ui/screen.h"

#include <QFrame>

class ScreenHost;

// The screen 统计报表: the report page.
class ReportPage : public Screen {
public:
    explicit ReportPage(ScreenHost &host);

    void build(ScreenHost &host, bool firstBuild) override;
    void open() override;
    QList<QFrame *> frames() const override;
    bool showsToolbar() const override { return false; }

private:
    ScreenHost &m_host;
};
