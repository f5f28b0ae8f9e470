#pragma once

// Figures taken by turns beside their floor: one noisy run does not decide
// a ratio, the median of the turns does.

#include <QElapsedTimer>

#include <algorithm>
#include <limits>
#include <vector>

// The middle figure; the mean of the two middle ones for an even count; 0
// for none.
inline double MedianOf(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A figure and its floor: the best of each and each turn's ratio beside
// the floor of the same turn.
struct TurnsBesideFloor {
    double mine = std::numeric_limits<double>::max();
    double floor = std::numeric_limits<double>::max();
    std::vector<double> ratios;
    void keep(double m, double f) {
        mine = std::min(mine, m);
        floor = std::min(floor, f);
        if (f > 0)
            ratios.push_back(m / f);
    }
    double medianRatio() const { return MedianOf(ratios); }
};

// The fastest of the benchmark's runs of the work, in seconds.
template <typename State, typename Work> double BestTime(State &state, Work work) {
    double fastest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e9);
    }
    return fastest;
}
