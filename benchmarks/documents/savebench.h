#pragma once

// What the save benchmarks share: the clock, the rounds of a save beside
// its floor, the large shop a save changes, and the run of the benchmarks.

#include "benchmarks/caches/largeshop.h"
#include "core/options.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using SaveClock = std::chrono::steady_clock;
double SecondsSince(SaveClock::time_point start);

// Each round's save and its floor, added up; each round's own ratio kept so
// that one noisy round does not decide the median.
class SaveRounds {
public:
    void add(double save, double floor);
    int rounds() const { return m_rounds; }
    double saveSeconds() const { return m_save; }
    double saveMs() const;
    double floorMs() const;
    double ratio() const;
    double medianRatio() const;
    // The benchmark's save_ms and floor_ms.
    void count(benchmark::State &state) const;

private:
    double m_save = 0;
    double m_floor = 0;
    int m_rounds = 0;
    std::vector<double> m_ratios;
};

// The large shop a save benchmark writes to: a copy of the file its
// --shop=FILE argument names, else one built in a temporary folder; the
// administrator saves, with plain options, until it goes.
class SavedLargeShop {
public:
    SavedLargeShop(int argc, char **argv, const LargeShopSize &size);
    ~SavedLargeShop();
    SavedLargeShop(const SavedLargeShop &) = delete;
    SavedLargeShop &operator=(const SavedLargeShop &) = delete;

    const QString &file() const { return m_file; }

private:
    QTemporaryDir m_dir;
    QString m_file;
    PlainOptions m_options;
};

// Runs the benchmarks the arguments select; with Refused, an argument
// that is no benchmark flag stops the program (false) before any runs.
enum class OtherArguments { Allowed, Refused };
bool RunSaveBenchmarks(int &argc, char **argv, OtherArguments others);
