#include "core/programswitches.h"

bool MaintenanceMode = false;

void ReadProgramSwitches(const QStringList &arguments) {
    MaintenanceMode = arguments.mid(1).contains(QStringLiteral("--maintenance"));
}
