/*
 * Registers the settings screen under its build step and gives the rest of the program a refill
 * call that reaches the page only while one lives.
 */
#include "settings/settingsregistration.h"

#include "core/journal.h"
#include "settings/settingspage.h"
#include "settings/settingsscreen.h"
#include "ui/entrypoints/settings.h"
#include "ui/screenhost.h"

void RegisterSettings() {
    RegisterScreen<SettingsScreen>(ScreenId::Settings, BuildStep::FrmSZ);
    SettingsEntry().HuiYuanDengJi = [](std::optional<std::int64_t> codeTablesType) {
        // The refilled boxes store nothing meanwhile.
        const ReloadScope reload;
        if (SettingsPage *page = CurrentSettingsPage())
            page->HuiYuanDengJi(codeTablesType);
    };
}
