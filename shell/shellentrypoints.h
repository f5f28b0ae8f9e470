#pragma once

// Wires the shell in: its entry points (search box, side bar, title bar,
// search-bar toggle, re-login dialog) and the build steps of the side bar
// and the search bar. Called once at program start, before the main window
// loads.
void RegisterShell();
