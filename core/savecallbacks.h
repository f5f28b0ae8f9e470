#pragma once

#include <functional>

// What a save tells the screen or dialog that started it, without knowing
// its widgets: the progress of its lines, the line that stopped it, and the
// screen's reset after the commit (false when it failed).
struct SaveCallbacks {
    std::function<void(int linesDone)> progress;
    std::function<void(int row)> focusShortageRow;
    std::function<bool()> afterSave;
};
