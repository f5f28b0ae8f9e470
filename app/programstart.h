#pragma once

// Starts the program: the folders, the start-up values and the database
// check, then the login form; runs until the last window closes. Returns
// the program's exit code (1 when the database cannot be opened).
int RunProgram();
