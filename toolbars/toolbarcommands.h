#pragma once

class ToolbarButtonSet;

// Connects every button to its command: the toolbar's own commands, or the
// owner's entry point for the screens whose commands live elsewhere. A
// command dispatches on CurrentScreen when it runs.
void ConnectToolbarCommands(const ToolbarButtonSet &toolbar);

// What a press at x pixels runs on the split buttons 查询 and the label
// export: the drop-down part opens their menu.
void ButtonKK_MouseDown(int x);
void ButtonSMM_MouseDown(int x);
