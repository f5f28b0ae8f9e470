#include "app/subsystems.h"

#include "masterdata/masterdataregistration.h"
#include "settings/settingsregistration.h"
#include "shell/shellentrypoints.h"
#include "toolbars/toolbarregistration.h"

void RegisterSubsystems() {
    RegisterMasterData();
    RegisterShell();
    RegisterSettings();
    RegisterToolbars();
}
