#pragma once

// Wires the master-data editors and list screens into the program: their
// entry points and the build steps of the shop list and the code-table
// screen.
void RegisterMasterData();
