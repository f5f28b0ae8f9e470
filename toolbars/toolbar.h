#pragma once

#include "toolbars/toolbarlayout.h"

class Screen;
class ToolbarButtonSet;

// The toolbar on the main window: its buttons made in the window's toolbar
// strip and connected to their commands, the inputs of a layout gathered
// from the open screen, the window and the options, and the plan applied
// to the buttons.

// The main window's toolbar, made with its first use on that window; null
// while there is no main window.
ToolbarButtonSet *Toolbar();
// Drops the toolbar of every window (tests).
void ResetToolbar();

// The inputs as the screen and the window stand now.
ToolbarInputs CurrentToolbarInputs(Screen &screen);
void ApplyToolbarLayout(const ToolbarLayout &layout);

// Lays the toolbar out for the open screen; nothing while none is open.
void ArrangeToolbar();
void HideToolbarButtons();
