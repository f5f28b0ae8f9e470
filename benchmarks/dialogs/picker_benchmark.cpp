// The product picker at the large shop: its opening (Init_Frm5 and
// Prepare_Frm5 on the logic, for a purchase) and each keystroke of a pinyin
// prefix typed letter by letter (the list refilled with the list already
// full). Beside each, in the same run, the floor: a plain linear scan of
// the same upper-case search texts, made beforehand, adding the same rows
// to a bare grid. Each figure is the median of seven runs, the picker's
// and the floor's taken by turns, so that a passing load on the machine
// weighs on both alike. Prints the ratios to the floor and the times.
//
//   picker_benchmark                 builds the large shop in a temporary folder
//   picker_benchmark --shop=FILE     reads that database
#include "benchmarks/caches/largeshop.h"
#include "benchmarks/support/processmemory.h"
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "dialogs/productpicker.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The rows a keystroke drops are freed on a pool thread while the list
// shows (GridModel): each timed step starts after that, as the pause
// between two keys would let it, so that neither the picker nor the floor
// pays for the other's freeing.
void settle() { QThreadPool::globalInstance()->waitForDone(); }

const LargeShopSize Size;
PlainOptions g_options;

// The floor's data: each product's upper-case search text and its list row.
struct FloorEntry {
    QString search;
    QString row;
};
std::vector<FloorEntry> g_floor;
QString g_prefix; // typed letter by letter

constexpr int Runs = 7;

double median(std::vector<double> times) {
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Figures {
    double opening = 0;
    double openingFloor = 0;
    std::vector<double> keys;      // median time of each keystroke
    std::vector<double> keyFloors; // and of its floor
    std::vector<int> listed;       // rows listed after each keystroke
};
Figures g_figures;

void prepareFloor() {
    const ProductCache &products = Products();
    for (int i = products.count(); i >= 1; --i) {
        const ProductCacheEntry &e = products[i];
        // The products the picker may list here: live, enabled, stocked.
        if (e.K1 <= 0 || e.BDTY != 0 || e.KCSS.isEmpty())
            continue;
        g_floor.push_back({e.SearchText.value(), QString::number(i) + u'\t' + e.PickRowText.value()});
    }
    // A prefix of a product's full pinyin, as a shop assistant types it.
    const QString pinyin = QString(Products()[products.count() / 3].PYFH).toLower();
    g_prefix = pinyin.left(6);
}

// The floor: the texts scanned for the words, the matching rows added.
double floorPass(const QString &typed, int &rows) {
    const QString word = typed.toUpper();
    GridModel grid;
    grid.setCols(11);
    settle();
    QElapsedTimer timer;
    timer.start();
    for (const FloorEntry &f : g_floor)
        if (f.search.contains(word))
            grid.addItem(f.row);
    const double seconds = timer.nsecsElapsed() / 1e9;
    rows = grid.rows() - 1;
    return seconds;
}

ProductPickRequest purchaseRequest() {
    ProductPickRequest request;
    request.command = LineCommand::New;
    request.kind = DocumentKind::Purchase;
    return request;
}

double opening(ProductPicker &picker) {
    settle();
    QElapsedTimer timer;
    timer.start();
    picker.setRequest(purchaseRequest());
    picker.Init_Frm5(g_options);
    picker.Prepare_Frm5(g_options);
    return timer.nsecsElapsed() / 1e9;
}

void BM_Opening(benchmark::State &state) {
    std::vector<double> times;
    std::vector<double> floors;
    for (auto _ : state) {
        int floorRows = 0;
        floors.push_back(floorPass(QString(), floorRows));
        ProductPicker picker;
        picker.setMainHeight(9000);
        const double seconds = opening(picker);
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        if (picker.Grid1().rows() - 1 != floorRows)
            state.SkipWithError("the picker lists other products than the floor");
    }
    g_figures.opening = median(times);
    g_figures.openingFloor = median(floors);
    state.counters["ms"] = g_figures.opening * 1e3;
    state.counters["x_floor"] = g_figures.opening / g_figures.openingFloor;
}

BENCHMARK(BM_Opening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs);

void BM_Keystrokes(benchmark::State &state) {
    const int letters = static_cast<int>(g_prefix.size());
    std::vector<std::vector<double>> keys(static_cast<std::size_t>(letters));
    std::vector<std::vector<double>> floors(static_cast<std::size_t>(letters));
    g_figures.listed.assign(letters, 0);
    for (auto _ : state) {
        ProductPicker picker;
        picker.setMainHeight(9000);
        opening(picker);
        picker.setVisible(true);
        double total = 0;
        for (int k = 1; k <= letters; ++k) {
            const QString typed = g_prefix.left(k);
            int floorRows = 0;
            const double floor = floorPass(typed, floorRows);
            settle();
            QElapsedTimer timer;
            timer.start();
            picker.setSearchText(typed);
            const double seconds = timer.nsecsElapsed() / 1e9;
            total += seconds;
            keys[static_cast<std::size_t>(k - 1)].push_back(seconds);
            floors[static_cast<std::size_t>(k - 1)].push_back(floor);
            g_figures.listed[static_cast<std::size_t>(k - 1)] = picker.Grid1().rows() - 1;
            if (picker.Grid1().rows() - 1 != floorRows)
                state.SkipWithError("a keystroke lists other products than the floor");
        }
        state.SetIterationTime(total);
    }
    g_figures.keys.clear();
    g_figures.keyFloors.clear();
    for (int k = 0; k < letters; ++k) {
        g_figures.keys.push_back(median(keys[static_cast<std::size_t>(k)]));
        g_figures.keyFloors.push_back(median(floors[static_cast<std::size_t>(k)]));
    }
}

BENCHMARK(BM_Keystrokes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs);

void printSummary() {
    const Figures &f = g_figures;
    if (f.opening <= 0 || f.keys.empty())
        return;
    std::printf("\nThe product picker at the large shop (%d products x %d variants), medians of %d runs\n",
                Size.products, Size.variantsPerProduct, Runs);
    std::printf("  opening: %8.2f ms   floor %8.2f ms   x %.2f\n", f.opening * 1e3, f.openingFloor * 1e3,
                f.opening / f.openingFloor);
    double worst = 0;
    double worstRatio = 0;
    for (std::size_t k = 0; k < f.keys.size(); ++k) {
        std::printf("  \"%s\": %6d listed  %8.2f ms   floor %8.2f ms   x %.2f\n",
                    g_prefix.left(static_cast<int>(k + 1)).toUtf8().constData(), f.listed[k], f.keys[k] * 1e3,
                    f.keyFloors[k] * 1e3, f.keys[k] / f.keyFloors[k]);
        worst = std::max(worst, f.keys[k]);
        worstRatio = std::max(worstRatio, f.keys[k] / f.keyFloors[k]);
    }
    std::printf("  slowest keystroke %.2f ms, largest ratio %.2f   (goals: within 2, under 50 ms a keystroke)\n",
                worst * 1e3, worstRatio);
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    KeepFreedMemory();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = UseLargeShop(argc, argv, dir.filePath(QStringLiteral("shop.db")), Size);
    EditStartup().ConnectionString = path;
    EditStartup().ThisShopId = LargeShopThisShop();
    EditStartup().ThisShopType = 1;
    g_options.setChecked(OptionCheck::UseSpec, true);
    g_options.setChecked(OptionCheck::UseModel, true);
    SetOptions(&g_options);
    Load_ZLK1Cache();
    Load_ZLCPCache();
    CloseDB();
    prepareFloor();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    SetOptions(nullptr);
    return 0;
}
