// The product editor's lookups on the large shop (100,000 styles): the
// style-number warning of one keystroke against Find_ZLCPCode alone, and
// the barcode check of a 10-variant product against ten Find_ZLCPBarcode
// lookups, all in one run. The summary prints each ratio to its floor.
//
//   editor_benchmark                 builds the shop in a temporary folder
//   editor_benchmark --shop=FILE     uses (or first builds) that database
#include "benchmarks/caches/largeshop.h"
#include "benchmarks/support/turns.h"
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "masterdata/fzsplogic.h"
#include "masterdata/productsave.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

QString g_shopPath;
constexpr int Rounds = 1000; // lookups per timed run, so a run lasts long enough to time

struct Figures {
    double codeFloor = 0;
    double warning = 0;
    double barcodeFloor = 0;
    double barcodeCheck = 0;
};
Figures g_figures;

void loadShop() {
    if (Products().count() > 0)
        return;
    CloseDB();
    EditStartup().ConnectionString = g_shopPath;
    EditStartup().ThisShopId = LargeShopThisShop();
    EditStartup().ThisShopType = 1;
    Load_ZLK1Cache();
    Load_ZLCPCache();
}

// Style numbers typed: products spread over the cache, as typed (lower case,
// a blank) and as stored.
QStringList typedStyleNumbers() {
    QStringList typed;
    for (int i = 1; i <= Rounds; ++i) {
        const int index = 1 + (i * 97) % Products().count();
        typed << QString(Products()[index].BAHA).toLower() + u' ';
    }
    return typed;
}

// The variant grid of a product being edited: its own ten variants.
QList<VariantRow> variantRows(int index) {
    QList<VariantRow> rows;
    for (const VariantEntry &v : ParseVariantList(Products()[index].KCXX)) {
        VariantRow row;
        row.sizeKey = v.sizeKey;
        row.colourKey = v.colourKey;
        row.sizeName = QStringLiteral("S");
        row.colourName = QStringLiteral("C");
        row.initialBarcode = v.initialBarcode;
        row.currentBarcode = v.currentBarcode;
        row.variantKey = v.variantKey;
        rows << row;
    }
    return rows;
}

void BM_StyleNoFloor(benchmark::State &state) {
    loadShop();
    const QStringList typed = typedStyleNumbers();
    int found = 0;
    g_figures.codeFloor = BestTime(state, [&] {
        for (const QString &t : typed)
            found += Find_ZLCPCode(t.trimmed().toUpper()) > 0;
    });
    state.counters["found"] = found;
}
BENCHMARK(BM_StyleNoFloor)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_StyleNoWarning(benchmark::State &state) {
    loadShop();
    const QStringList typed = typedStyleNumbers();
    int taken = 0;
    g_figures.warning = BestTime(state, [&] {
        for (const QString &t : typed)
            taken += Check_FzspStyleNo(t, 0).taken;
    });
    state.counters["taken"] = taken;
}
BENCHMARK(BM_StyleNoWarning)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_BarcodeFloor(benchmark::State &state) {
    loadShop();
    const int index = Products().count() / 2;
    QStringList codes;
    for (const VariantRow &row : variantRows(index))
        codes << row.initialBarcode;
    int found = 0;
    g_figures.barcodeFloor = BestTime(state, [&] {
        for (int r = 0; r < Rounds; ++r)
            for (const QString &code : codes)
                found += Find_ZLCPBarcode(code) > 0;
    });
    state.counters["codes"] = static_cast<double>(codes.size());
}
BENCHMARK(BM_BarcodeFloor)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_BarcodeCheck(benchmark::State &state) {
    loadShop();
    const int index = Products().count() / 2;
    const QList<VariantRow> rows = variantRows(index);
    const std::int64_t key = Products()[index].K1;
    int refused = 0;
    g_figures.barcodeCheck = BestTime(state, [&] {
        for (int r = 0; r < Rounds; ++r)
            refused += CheckVariantBarcodes(rows, VariantOptions{}, key).has_value();
    });
    state.counters["refused"] = refused;
    state.counters["variants"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_BarcodeCheck)->Unit(benchmark::kMicrosecond)->Iterations(20);

void printRatio(const char *name, double seconds, double floor) {
    if (seconds <= 0 || floor <= 0)
        return;
    std::printf("  %-34s %8.3f us   floor %8.3f us   ratio %5.2f   (goal: within 2x)\n", name,
                seconds * 1e6 / Rounds, floor * 1e6 / Rounds, seconds / floor);
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_shopPath = UseLargeShop(argc, argv, dir.filePath(QStringLiteral("shop.db")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nProduct editor on the large shop (%d products; per keystroke / per product, best runs)\n",
                Products().count());
    printRatio("style-number warning, keystroke", g_figures.warning, g_figures.codeFloor);
    printRatio("barcode check, 10 variants", g_figures.barcodeCheck, g_figures.barcodeFloor);
    CloseDB();
    return 0;
}
