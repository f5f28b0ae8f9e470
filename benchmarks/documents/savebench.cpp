/*
 * Adds up the times of saves and their floors, prepares a large shop to save into, and runs the
 * registered benchmarks. A benchmark hands each round's two times to add in seconds; count then
 * reports their means in milliseconds.
 */
#include "benchmarks/documents/savebench.h"

#include "benchmarks/support/turns.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"

#include <algorithm>

double SecondsSince(SaveClock::time_point start) {
    return std::chrono::duration<double>(SaveClock::now() - start).count();
}

void SaveRounds::add(double save, double floor) {
    m_save += save;
    m_floor += floor;
    m_ratios.push_back(save / std::max(floor, 1e-9));
    ++m_rounds;
}

double SaveRounds::saveMs() const { return m_save * 1000 / std::max(m_rounds, 1); }

double SaveRounds::floorMs() const { return m_floor * 1000 / std::max(m_rounds, 1); }

// Divides the totals, so slow rounds weigh more: 10/1 and 2/1 give 6.
double SaveRounds::ratio() const { return m_save / std::max(m_floor, 1e-9); }

double SaveRounds::medianRatio() const { return MedianOf(m_ratios); }

void SaveRounds::count(benchmark::State &state) const {
    state.counters["save_ms"] = saveMs();
    state.counters["floor_ms"] = floorMs();
}

SavedLargeShop::SavedLargeShop(int argc, char **argv, const LargeShopSize &size)
    : m_file(m_dir.filePath(QStringLiteral("shop.db"))) {
    CopyOrBuildLargeShop(argc, argv, m_file, size);
    EditStartup().OperatorId = AdministratorId;
    SetOptions(&m_options);
}

// Withdraws the pointer to m_options before that member is destroyed.
SavedLargeShop::~SavedLargeShop() { SetOptions(nullptr); }

bool RunSaveBenchmarks(int &argc, char **argv, OtherArguments others) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the library's own flags, so whatever remains is unknown.
    if (others == OtherArguments::Refused && benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}
