#pragma once

#include "platform/gridmodel.h"
#include "ui/screen.h"

#include <QPointer>
#include <array>

class CommandButton;
#include <QFrame>
class ScreenHost;

// The report area FrmBG: the page of report buttons and, once a report is
// opened, that report's grids. One per main window; the page and every
// report show it.
class ReportArea {
public:
    explicit ReportArea(ScreenHost &host);

    QFrame *frame() const { return m_frame.data(); }
    // The button of that number (0 to 36).
    CommandButton *button(int index) const;
    // The page as the report centre shows it: every report's button, those
    // the operator may not open disabled; the area reaching down to the
    // window's bottom edge.
    void showPage(ScreenHost &host);
    // The buttons hidden and the area above the toolbar again, for a report
    // to take it.
    void showReport(ScreenHost &host);

private:
    QPointer<QFrame> m_frame;
    std::array<QPointer<CommandButton>, 37> m_buttons{};
};

// The area of that main window, made with its first use there.
ReportArea &ReportAreaOf(ScreenHost &host);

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

// A click on a report button: the report opens when the operator may.
void OpenReport(int buttonIndex);
