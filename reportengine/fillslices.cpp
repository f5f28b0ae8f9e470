#include "reportengine/fillslices.h"

#include <QElapsedTimer>

namespace {

struct Slicing {
    std::function<void()> between;
    QElapsedTimer slice;
    unsigned points = 0;
    bool inBetween = false;
};
Slicing *g_slicing = nullptr;

// The clock is read every so many points: a point is a row's worth of work.
constexpr unsigned PointsPerLook = 64;

} // namespace

void FillSlicePoint() {
    Slicing *s = g_slicing;
    if (!s || ++s->points % PointsPerLook != 0 || s->inBetween || s->slice.elapsed() < FillSliceMs)
        return;
    // A point reached from inside the step (a fill run by an event) waits.
    s->inBetween = true;
    try {
        s->between();
    } catch (...) {
        s->inBetween = false;
        s->slice.start();
        throw;
    }
    s->inBetween = false;
    s->slice.start();
}

FillSlicing::FillSlicing(std::function<void()> between) {
    if (g_slicing)
        return;
    g_slicing = new Slicing{std::move(between), {}, 0, false};
    g_slicing->slice.start();
    m_on = true;
}

FillSlicing::~FillSlicing() {
    if (!m_on)
        return;
    delete g_slicing;
    g_slicing = nullptr;
}
