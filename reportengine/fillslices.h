#pragma once

#include <functional>

// A long fill on the GUI thread goes in slices. The loops that build or
// finish a report's rows call FillSlicePoint(); while a run has slicing on,
// once a slice's time has passed the run's step between slices runs there
// (the window paints, 取消 is heard), and a step that ends the fill throws
// ReportFillCancelled out of the fill. Without slicing on the points cost a
// count and do nothing, so a fill run alone (tests, cases) is one call.

struct ReportFillCancelled {};

// The longest a slice runs before the window gets its events.
constexpr int FillSliceMs = 25;

void FillSlicePoint();

// Slicing on while it lives (not nested: an inner one is off).
class FillSlicing {
public:
    explicit FillSlicing(std::function<void()> between);
    ~FillSlicing();
    FillSlicing(const FillSlicing &) = delete;
    FillSlicing &operator=(const FillSlicing &) = delete;

private:
    bool m_on = false;
};
