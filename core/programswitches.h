#pragma once

#include "core/startupvalues.h"

#include <QStringList>

// Switches given on the program's command line.

// Reads the switches from the program's arguments (the first is the
// program) into the start-up values: "--maintenance" sets MaintenanceMode.
void ReadProgramSwitches(const QStringList &arguments);
