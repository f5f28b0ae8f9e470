#include "app/subsystems.h"

#include "shell/shellentrypoints.h"

void RegisterSubsystems() { RegisterShell(); }
