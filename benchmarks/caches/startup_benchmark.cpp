// The start-up load of a large shop: the four caches read in the program's
// order (codes, employees, then members and products at once), beside the
// floor of the same queries stepped one after the other through SQLite's C
// interface reading every column, in one run; and the same load on one
// thread, cache after cache. Each load runs by turns with a run of its
// floor, and the ratios are the medians of those turns. Prints the load
// times, the floor, their ratios, the peak memory of the load (and after
// the start-up worker has made both pickers' texts) and the caches' bytes
// per variant and per party.
//
// Memory: the resident set is read from /proc/self/status. Before the load
// the caches are emptied, the heap is trimmed and the kernel's peak mark
// (VmHWM) is reset through /proc/self/clear_refs; the peak of the load is
// VmHWM after it less VmRSS before it. What the caches hold is the heap in
// use (mallinfo2) and the caches' own mapped blocks after each cache less
// before it.
//
//   startup_benchmark                 builds the shop in a temporary folder
//   startup_benchmark --shop=FILE     uses (or first builds) that database
#include "benchmarks/support/processmemory.h"
#include "benchmarks/caches/largeshop.h"
#include "caches/cachememory.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/startupload.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/startupvalues.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

const LargeShopSize Size;
QString g_shopPath;

// The four queries of the load, in the program's order. The members come
// in table order and the cache sorts them by number; until it did, the
// database sorted them (the second floor, for comparison).
const std::vector<const char *> LoadQueries = {
    "SELECT * FROM ZLK1 WHERE TDX>=0 ORDER BY Z0,PX,ID,N2,N1",
    "SELECT * FROM ZLYG ORDER BY CODE",
    "SELECT * FROM ZLKH",
    "SELECT * FROM ZLCP ORDER BY ID",
};
const std::vector<const char *> SortingQueries = {
    "SELECT * FROM ZLK1 WHERE TDX>=0 ORDER BY Z0,PX,ID,N2,N1",
    "SELECT * FROM ZLYG ORDER BY CODE",
    "SELECT * FROM ZLKH ORDER BY BAHA",
    "SELECT * FROM ZLCP ORDER BY ID",
};

// The heap in use and the caches' blocks mapped beside it.
double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd + CacheMemoryMapped());
}

constexpr double MB = 1024.0 * 1024.0;
constexpr int LoadRuns = 5;

struct Figures {
    double floorSeconds = 0;
    double floorMedianSeconds = 0; // of the runs by turns with the load
    double oneThreadFloorMedianSeconds = 0;
    double loadMedianSeconds = 0;
    double oneThreadMedianSeconds = 0;
    double peakWithTextsBytes = 0;
    double sortingFloorSeconds = 0;
    // In the program's order, the members and products at once.
    double loadSeconds = 0;
    double firstLoadSeconds = 0;
    double peakBytes = 0;
    bool peakReset = false;
    // One cache after the other, on one thread: the split by cache.
    double oneThreadSeconds = 0;
    double oneThreadPeakBytes = 0;
    double heldBytes = 0;
    double productBytes = 0;
    double memberBytes = 0;
    double stageSeconds[4] = {};
    int rows[4] = {};
    double barcodeNanoseconds = 0;
};
Figures g_figures;

void useShop() {
    CloseDB();
    EditStartup().ConnectionString = g_shopPath;
    EditStartup().ThisShopId = LargeShopThisShop();
}

void clearCaches() {
    Products().clear();
    Members().clear();
    Employees().clear();
    Codes().clear();
    malloc_trim(0);
}

double median(std::vector<double> times) {
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The floor: each query prepared, stepped to its end and every column of
// every row read as the type SQLite holds it. The seconds of one run.
double floorOnce(sqlite3 *db, const std::vector<const char *> &queries, std::int64_t &rows) {
    QElapsedTimer timer;
    timer.start();
    std::int64_t sum = 0;
    rows = 0;
    for (const char *sql : queries) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    sum += static_cast<std::int64_t>(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sum += sqlite3_column_bytes(stmt, c);
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(sum);
    return timer.nsecsElapsed() / 1e9;
}

sqlite3 *openFloor() {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(g_shopPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void runFloor(benchmark::State &state, const std::vector<const char *> &queries, double &bestSeconds) {
    sqlite3 *db = openFloor();
    if (!db) {
        state.SkipWithError("cannot open the shop");
        return;
    }
    double best = std::numeric_limits<double>::max();
    std::int64_t rows = 0;
    for (auto _ : state)
        best = std::min(best, floorOnce(db, queries, rows));
    sqlite3_close(db);
    bestSeconds = best;
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_Floor(benchmark::State &state) { runFloor(state, LoadQueries, g_figures.floorSeconds); }
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FloorMembersSortedByDatabase(benchmark::State &state) {
    runFloor(state, SortingQueries, g_figures.sortingFloorSeconds);
}
BENCHMARK(BM_FloorMembersSortedByDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

// The four caches loaded, the login form's step after every row (here it
// only counts): at once as the main window loads the members and products,
// or one after the other on this thread, which splits the time and the
// memory by cache. Before each load its floor runs once, so that the two
// take turns. After the first load at once the start-up worker makes both
// pickers' texts, and the peak is read again.
void runLoad(benchmark::State &state, bool atOnce) {
    useShop();
    sqlite3 *floorDb = openFloor();
    if (!floorDb) {
        state.SkipWithError("cannot open the shop");
        return;
    }
    double best = std::numeric_limits<double>::max();
    std::vector<double> loads;
    std::vector<double> floors;
    bool first = true;
    std::int64_t steps = 0;
    const CacheLoadStep step = [&steps] { ++steps; };
    for (auto _ : state) {
        state.PauseTiming();
        clearCaches();
        CloseDB();
        std::int64_t floorRows = 0;
        floors.push_back(floorOnce(floorDb, LoadQueries, floorRows));
        const double residentBefore = StatusKilobytes("VmRSS") * 1024;
        const bool reset = first && ResetPeakMemory();
        double heap[5] = {heapBytes()};
        steps = 0;
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        qint64 marks[5] = {0};
        const auto mark = [&](int stage) {
            marks[stage] = timer.nsecsElapsed();
            if (first)
                heap[stage] = heapBytes();
        };
        Load_ZLK1Cache(step);
        mark(1);
        Load_ZLYGCache(step);
        mark(2);
        if (atOnce) {
            LoadMembersAndProducts(step);
            mark(3);
            mark(4);
        } else {
            Load_ZLKHCache(step);
            mark(3);
            Load_ZLCPCache(step);
            mark(4);
        }
        const double seconds = marks[4] / 1e9;
        best = std::min(best, seconds);
        loads.push_back(seconds);

        state.PauseTiming();
        const std::int64_t rows = Codes().count() + Employees().count() + Members().count() + Products().count();
        if (steps != rows)
            state.SkipWithError("the load did not step once for every row");
        if (first) {
            const double peak = StatusKilobytes("VmHWM") * 1024 - (reset ? residentBefore : 0);
            if (atOnce) {
                g_figures.firstLoadSeconds = seconds;
                g_figures.peakReset = reset;
                g_figures.peakBytes = peak;
                PreparePickerTexts();
                Members().waitForPrepared();
                Products().waitForPrepared();
                g_figures.peakWithTextsBytes = StatusKilobytes("VmHWM") * 1024 - (reset ? residentBefore : 0);
            } else {
                g_figures.oneThreadPeakBytes = peak;
                g_figures.heldBytes = heap[4] - heap[0];
                g_figures.memberBytes = heap[3] - heap[2];
                g_figures.productBytes = heap[4] - heap[3];
                for (int i = 0; i < 4; ++i)
                    g_figures.stageSeconds[i] = (marks[i + 1] - marks[i]) / 1e9;
            }
            g_figures.rows[0] = Codes().count();
            g_figures.rows[1] = Employees().count();
            g_figures.rows[2] = Members().count();
            g_figures.rows[3] = Products().count();
            first = false;
        }
        state.ResumeTiming();
    }
    sqlite3_close(floorDb);
    (atOnce ? g_figures.loadSeconds : g_figures.oneThreadSeconds) = best;
    (atOnce ? g_figures.loadMedianSeconds : g_figures.oneThreadMedianSeconds) = median(loads);
    (atOnce ? g_figures.floorMedianSeconds : g_figures.oneThreadFloorMedianSeconds) = median(floors);
    state.counters["products"] = Products().count();
    state.counters["members"] = Members().count();
    if (!floors.empty())
        state.counters["x_floor"] = median(loads) / median(floors);
}

void BM_StartupLoad(benchmark::State &state) { runLoad(state, true); }
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->Iterations(LoadRuns);

void BM_StartupLoadOneThread(benchmark::State &state) { runLoad(state, false); }
BENCHMARK(BM_StartupLoadOneThread)->Unit(benchmark::kMillisecond)->Iterations(LoadRuns);

// A scan at the till on the loaded large shop.
void BM_FindBarcodeLargeShop(benchmark::State &state) {
    if (Products().count() == 0) {
        useShop();
        Load_ZLK1Cache();
        Load_ZLCPCache();
    }
    QStringList codes;
    for (int i = 0; i < 4096; ++i)
        codes.append(LargeShopBarcode(1 + (i * 7919) % Size.products, i % Size.variantsPerProduct, Size.variantsPerProduct));
    int i = 0;
    int found = 0;
    for (auto _ : state)
        found += Find_ZLCPBarcode(codes[i++ & 4095]) > 0;
    if (found != state.iterations())
        state.SkipWithError("a barcode was not found");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindBarcodeLargeShop);

// Picks up the barcode time from the reporter's run.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.benchmark_name() == "BM_FindBarcodeLargeShop" && run.iterations > 0)
                g_figures.barcodeNanoseconds = run.GetAdjustedRealTime() * 1e9 /
                                               benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

void printSummary() {
    const Figures &f = g_figures;
    if (f.loadSeconds <= 0 && f.oneThreadSeconds <= 0)
        return;
    const double variants = static_cast<double>(f.rows[3]) * Size.variantsPerProduct;
    std::printf("\nStart-up load of the large shop (%d codes, %d employees, %d parties, %d products x %d variants)\n",
                f.rows[0], f.rows[1], f.rows[2], f.rows[3], Size.variantsPerProduct);
    if (f.floorSeconds > 0)
        std::printf("  floor, C interface       %8.0f ms   (the four queries one after the other; members in table order)\n",
                    f.floorSeconds * 1e3);
    if (f.loadSeconds > 0) {
        std::printf("  load, four caches        %8.0f ms   (the program's order: members and products at once; first run "
                    "%.0f ms)\n",
                    f.loadSeconds * 1e3, f.firstLoadSeconds * 1e3);
        if (f.floorSeconds > 0)
            std::printf("  load / floor             %8.2f   (medians of %d runs by turns: load %.0f ms, floor %.0f ms; "
                        "best of each %.2f; goal: at most 1)\n",
                        f.loadMedianSeconds / f.floorMedianSeconds, LoadRuns, f.loadMedianSeconds * 1e3,
                        f.floorMedianSeconds * 1e3, f.loadSeconds / f.floorSeconds);
        std::printf("  peak memory of the load  %8.0f MB   (%s)\n", f.peakBytes / MB,
                    f.peakReset ? "VmHWM after less VmRSS before"
                                : "VmHWM of the process: the peak mark could not be reset");
        std::printf("  peak with pickers' texts %8.0f MB   (after the start-up worker made both pickers' texts)\n",
                    f.peakWithTextsBytes / MB);
    }
    if (f.oneThreadSeconds > 0) {
        std::printf("  load, one thread         %8.0f ms   (codes %.0f, employees %.0f, members %.0f, products %.0f; first "
                    "run)\n",
                    f.oneThreadSeconds * 1e3, f.stageSeconds[0] * 1e3, f.stageSeconds[1] * 1e3, f.stageSeconds[2] * 1e3,
                    f.stageSeconds[3] * 1e3);
        if (f.floorSeconds > 0)
            std::printf("  one thread / floor       %8.2f   (medians of %d runs by turns; best of each %.2f)\n",
                        f.oneThreadMedianSeconds / f.oneThreadFloorMedianSeconds, LoadRuns,
                        f.oneThreadSeconds / f.floorSeconds);
        if (f.sortingFloorSeconds > 0)
            std::printf("  floor, members sorted    %8.0f ms   (ZLKH ORDER BY BAHA, sorted by the database)\n"
                        "  one thread / that floor  %8.2f\n",
                        f.sortingFloorSeconds * 1e3, f.oneThreadSeconds / f.sortingFloorSeconds);
        std::printf("  peak memory, one thread  %8.0f MB\n", f.oneThreadPeakBytes / MB);
        std::printf("  held by the caches       %8.0f MB   (members %.0f MB, products %.0f MB)\n", f.heldBytes / MB,
                    f.memberBytes / MB, f.productBytes / MB);
        std::printf("  product cache            %8.0f bytes per variant\n", f.productBytes / variants);
        std::printf("  member cache             %8.0f bytes per party\n", f.memberBytes / std::max(1, f.rows[2]));
    }
    if (f.barcodeNanoseconds > 0)
        std::printf("  barcode lookup           %8.0f ns\n", f.barcodeNanoseconds);
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_shopPath = UseLargeShop(argc, argv, dir.filePath(QStringLiteral("shop.db")), Size);
    malloc_trim(0);
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary();
    clearCaches();
    CloseDB();
    return 0;
}
