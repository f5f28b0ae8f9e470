#pragma once

#include "ui/screen.h"

#include <QPointer>

#include <QFrame>
class ScreenHost;
class SettingsPage;

// The screen 系统设置: the settings page in its frame FrmSZ, without the
// toolbar.
class SettingsScreen : public Screen {
public:
    explicit SettingsScreen(ScreenHost &host);

    SettingsPage *page() const { return m_page.data(); }

    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override;
    void opened() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    bool showsToolbar() const override { return false; }

private:
    QPointer<QFrame> m_frame;
    QPointer<SettingsPage> m_page;
};
