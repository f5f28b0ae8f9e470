#include "core/programswitches.h"

void ReadProgramSwitches(const QStringList &arguments) {
    MaintenanceMode = arguments.mid(1).contains(QStringLiteral("--maintenance"));
}
