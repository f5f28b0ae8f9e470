#pragma once

// Wires the settings page in: its build step (FrmSZ) and its entry points
// Open_FrmSZ and HuiYuanDengJi.
void RegisterSettings();
