#pragma once

// Wires the pickers and dialogs into the program's entry points.
void RegisterDialogs();
