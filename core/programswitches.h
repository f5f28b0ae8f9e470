#pragma once

#include <QStringList>

// Switches given on the program's command line.

// "--maintenance": the login form widens to show its maintenance tools and
// the four list screens offer the import wizard. Off unless given.
extern bool MaintenanceMode;

// Reads the switches from the program's arguments (the first is the program).
void ReadProgramSwitches(const QStringList &arguments);
