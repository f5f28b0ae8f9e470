#pragma once

// Wires the screen toolbars in: their entry points, their build step, the
// popup menu commands and date range they serve, the journal's schedule
// shop and the commands behind every button.
void RegisterToolbars();
