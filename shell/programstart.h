#pragma once

// Starts the program: sets the folders and the start-up values, then
// shows the first form. Returns the program's exit code.
int RunProgram();
