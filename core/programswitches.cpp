/*
 * Sets MaintenanceMode from the arguments, to false when the switch is absent.
 */
#include "core/programswitches.h"

void ReadProgramSwitches(const QStringList &arguments) {
    EditStartup().MaintenanceMode = arguments.mid(1).contains(QStringLiteral("--maintenance"));
}
