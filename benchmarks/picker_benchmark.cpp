// The product picker at the large shop: its opening (Init_Frm5 and
// Prepare_Frm5 on the logic, for a purchase) and each keystroke of a pinyin
// prefix typed letter by letter (the list refilled with the list already
// full). Beside each, in the same run, the floor: a plain linear scan of
// the same upper-case search texts, made beforehand, adding the same rows
// to a bare grid. Prints the ratios to the floor and the times.
//
//   picker_benchmark                 builds the large shop in a temporary folder
//   picker_benchmark --shop=FILE     reads that database
#include "benchmarks/caches/largeshop.h"
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "dialogs/productpicker.h"
#include "platform/gridmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

const LargeShopSize Size;
PlainOptions g_options;

// The floor's data: each product's upper-case search text and its list row.
struct FloorEntry {
    QString search;
    QString row;
};
std::vector<FloorEntry> g_floor;
QString g_prefix; // typed letter by letter

struct Figures {
    double opening = 0;
    double openingFloor = 0;
    std::vector<double> keys;      // best time of each keystroke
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
    QElapsedTimer timer;
    timer.start();
    picker.setRequest(purchaseRequest());
    picker.Init_Frm5(g_options);
    picker.Prepare_Frm5(g_options);
    return timer.nsecsElapsed() / 1e9;
}

void BM_Opening(benchmark::State &state) {
    double best = std::numeric_limits<double>::max();
    double bestFloor = best;
    for (auto _ : state) {
        int floorRows = 0;
        bestFloor = std::min(bestFloor, floorPass(QString(), floorRows));
        ProductPicker picker;
        picker.setMainHeight(9000);
        const double seconds = opening(picker);
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
        if (picker.Grid1().rows() - 1 != floorRows)
            state.SkipWithError("the picker lists other products than the floor");
    }
    g_figures.opening = best;
    g_figures.openingFloor = bestFloor;
    state.counters["ms"] = best * 1e3;
    state.counters["x_floor"] = best / bestFloor;
}

BENCHMARK(BM_Opening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Keystrokes(benchmark::State &state) {
    const int letters = static_cast<int>(g_prefix.size());
    g_figures.keys.assign(letters, std::numeric_limits<double>::max());
    g_figures.keyFloors.assign(letters, std::numeric_limits<double>::max());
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
            QElapsedTimer timer;
            timer.start();
            picker.setSearchText(typed);
            const double seconds = timer.nsecsElapsed() / 1e9;
            total += seconds;
            auto &key = g_figures.keys[static_cast<std::size_t>(k - 1)];
            auto &keyFloor = g_figures.keyFloors[static_cast<std::size_t>(k - 1)];
            key = std::min(key, seconds);
            keyFloor = std::min(keyFloor, floor);
            g_figures.listed[static_cast<std::size_t>(k - 1)] = picker.Grid1().rows() - 1;
            if (picker.Grid1().rows() - 1 != floorRows)
                state.SkipWithError("a keystroke lists other products than the floor");
        }
        state.SetIterationTime(total);
    }
}

BENCHMARK(BM_Keystrokes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void printSummary() {
    const Figures &f = g_figures;
    if (f.opening <= 0 || f.keys.empty())
        return;
    std::printf("\nThe product picker at the large shop (%d products x %d variants)\n", Size.products,
                Size.variantsPerProduct);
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
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = UseLargeShop(argc, argv, dir.filePath(QStringLiteral("shop.db")), Size);
    ConnectionString = path;
    ThisShopId = LargeShopThisShop();
    ThisShopType = 1;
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
