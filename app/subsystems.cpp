#include "app/subsystems.h"

#include "masterdata/masterdataregistration.h"
#include "shell/shellentrypoints.h"

void RegisterSubsystems() {
    RegisterMasterData();
    RegisterShell();
}
