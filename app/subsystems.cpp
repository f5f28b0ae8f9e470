#include "app/subsystems.h"

#include "settings/settingsregistration.h"
#include "shell/shellentrypoints.h"

void RegisterSubsystems() {
    RegisterShell();
    RegisterSettings();
}
