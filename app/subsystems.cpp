#include "app/subsystems.h"

#include "shell/shellentrypoints.h"
#include "toolbars/toolbarregistration.h"

void RegisterSubsystems() {
    RegisterShell();
    RegisterToolbars();
}
