#pragma once

#include "core/toolbarbuttons.h"

class ToolbarButtonSet;

// Connects every button to the toolbar's one dispatch: while input is
// blocked nothing runs; otherwise the open screen runs the command, and
// where it has none the toolbar's shared command does (sorting, the filter
// pickers).
void ConnectToolbarCommands(const ToolbarButtonSet &toolbar);

// A click on a button, as the dispatch runs it.
void ToolbarClick(ToolbarButton button);
// What a press at x pixels runs on the split buttons 查询 and the label
// export: the drop-down part opens their menu, the body their command.
void ButtonKK_MouseDown(int x);
void ButtonSMM_MouseDown(int x);
