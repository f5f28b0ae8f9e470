/*
 * Passes the screen's build and opening on to the settings page, which goes with its frame, so
 * every call tests the guarded pointer first.
 */
#include "settings/settingsscreen.h"

#include "core/vocabulary.h"
#include "settings/settingspage.h"
#include "ui/screenhost.h"

// The frame is initialised first because the page creates its controls inside it.
SettingsScreen::SettingsScreen(ScreenHost &host)
    : Screen(ScreenId::Settings), m_frame(host.NewScreenFrame(QStringLiteral("FrmSZ"))),
      m_page(new SettingsPage(host, m_frame)) {}

void SettingsScreen::build(ScreenHost &, bool firstBuild) {
    if (m_page)
        m_page->Load_FrmSZ(firstBuild);
}

QString SettingsScreen::viewRight() const { return RightSettingsView; }

void SettingsScreen::opened() {
    // The page colours and enables its groups by the operator's rights.
    if (m_page)
        m_page->Open_FrmSZ();
}
