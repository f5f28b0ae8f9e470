#pragma once

// Starts the program: the one-instance lock, the folders, the start-up
// values and the database check, then the login form; runs until the last
// window closes. Returns the program's exit code (1 when another program
// runs on the same program folder or the database cannot be opened).
int RunProgram();
