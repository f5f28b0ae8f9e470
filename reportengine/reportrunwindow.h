#pragma once

#include <functional>
#include <memory>

// What a report's run asks of the window above: to hold its input while
// the query runs, and to show the progress with 取消 (answering how to hide
// it again). The screen host installs them; without them a run holds and
// shows nothing.
struct ReportRunWindow {
    std::function<std::shared_ptr<void>()> holdInput;
    std::function<std::function<void()>(std::function<void()> cancel)> showProgress;
};
void SetReportRunWindow(ReportRunWindow window);
