#pragma once

// Wires every subsystem into the program: each sets its entry points and
// build steps through its one Register function. Called once at start,
// before the main window loads.
void RegisterSubsystems();
