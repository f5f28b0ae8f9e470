#include "settings/settingsregistration.h"

#include "settings/settingspage.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

#include <QFrame>

void RegisterSettings() {
    RegisterBuildStep(BuildStep::FrmSZ, [](ScreenHost &host, bool firstBuild) {
        QFrame *frame = host.ScreenFrame(QStringLiteral("FrmSZ"));
        SettingsPage *page = CurrentSettingsPage();
        if (!page || page->FrmSZ() != frame)
            page = new SettingsPage(host, frame);
        page->Load_FrmSZ(firstBuild);
    });
    SettingsEntryPoints &settings = Subsystems().settings;
    settings.Open_FrmSZ = [] {
        if (SettingsPage *page = CurrentSettingsPage())
            page->Open_FrmSZ();
    };
    settings.HuiYuanDengJi = [] {
        if (SettingsPage *page = CurrentSettingsPage())
            page->HuiYuanDengJi();
    };
}
