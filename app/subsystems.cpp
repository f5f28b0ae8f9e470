#include "app/subsystems.h"

#include "settings/settingsregistration.h"
#include "shell/shellentrypoints.h"
#include "toolbars/toolbarregistration.h"

void RegisterSubsystems() {
    RegisterShell();
    RegisterSettings();
    RegisterToolbars();
}
