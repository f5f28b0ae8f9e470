// The stock documents' support beside its floors, each in the same run:
//   totals     a 2,000-line purchase after one edit, against a plain loop
//              adding the amount column (goal: within 5x);
//   store      the temporary document of 500 lines packed and written,
//              against one row of the same bytes written through SQLite's C
//              interface on a file opened the same way (goal: within 3x);
//   products   the stock-take's total of the shop's stock over the large
//              shop's 100,000 styles, against a plain loop adding one 64-bit
//              field of the same entries (goal: within 3x);
//   allpass    全部商品 over the large shop's million variants with its
//              progress bar, the input held back and its closing step (the
//              totals and the stored document), against the same rows added
//              to a bare grid and their document written by one plain SQLite
//              statement (goal: within 3x).
// Each pair runs by turns; the median of each counts. The all-products
// pass also prints its peak memory: the kernel's peak mark (VmHWM, reset
// through /proc/self/clear_refs) after its first run less the resident
// set before it.
//
//   documents_benchmark                 builds the large shop in a temporary folder
//   documents_benchmark --shop=FILE     starts from a copy of that database
#include "benchmarks/support/processmemory.h"
#include "benchmarks/support/benchhost.h"
#include "benchmarks/support/plaintempstore.h"
#include "benchmarks/caches/largeshop.h"
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/documenttotals.h"
#include "documents/stocktakepanel.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"
#include "ui/screenhost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

const LargeShopSize Size;

double median(std::vector<double> times) {
    if (times.empty())
        return std::numeric_limits<double>::max();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The runs of a figure and of its floor, taken by turns; mine and floor
// are the medians so far.
struct Pair {
    double mine = std::numeric_limits<double>::max();
    double floor = std::numeric_limits<double>::max();
    std::vector<double> mines;
    std::vector<double> floors;
    void keep(double m, double f) {
        mines.push_back(m);
        floors.push_back(f);
        mine = median(mines);
        floor = median(floors);
    }
};
Pair g_totals, g_store, g_products, g_allPass;
double g_allPassPeakBytes = 0;
bool g_allPassPeakReset = false;

QString g_storePath;

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

// A purchase of n lines as the screens write them.
void purchaseLines(GridModel &lines, int n) {
    lines.setCols(LineColumnsOf(DocumentKind::Purchase).columnCount);
    lines.setRows(1);
    for (int r = 1; r <= n; ++r) {
        const QString q = NumberText(static_cast<std::int64_t>(1 + r % 7));
        const QString tag = NumberText(99.0 + r % 50);
        const QString price = NumberText(0.8 * (99.0 + r % 50));
        lines.addItem(QStringList{NumberText(static_cast<std::int64_t>(r)), NumberText(static_cast<std::int64_t>(r)),
                                  NumberText(static_cast<std::int64_t>(r)), NumberText(20000000 + r),
                                  QStringLiteral("A-%1").arg(r), QStringLiteral("纯棉衬衫"), QStringLiteral("XL"),
                                  QStringLiteral("藏青"), QString(), NumberText(static_cast<std::int64_t>(r % 30)), q,
                                  tag, QStringLiteral("0.80"), price, NumberText(Val(q) * Val(price))}
                          .join(u'\t'));
        lines.setTag(r, LineGrid::VariantKeyTag, NumberText(30000000 + r));
    }
}

// The edit before each recompute: one quantity changed and its amount.
void edit(GridModel &lines, int turn) {
    const int r = 1 + (turn * 7919) % (lines.rows() - 1);
    LineRow row(lines, DocumentKind::Purchase, r);
    row.setQuantityText(NumberText(static_cast<std::int64_t>(1 + turn % 9)));
    row.setAmountText(NumberText(row.quantity() * row.price()));
}

void BM_Totals(benchmark::State &state) {
    GridModel lines;
    purchaseLines(lines, 2000);
    GridModel totals;
    totals.setCols(16);
    totals.setRows(1);
    int turn = 0;
    double plain = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        edit(lines, ++turn);
        timer.start();
        double sum = 0;
        for (int r = 1; r < lines.rows(); ++r)
            sum += Val(lines.text(r, 15));
        benchmark::DoNotOptimize(sum);
        const double floor = seconds(timer);
        plain = sum;

        edit(lines, ++turn);
        timer.restart();
        UpdateDocumentTotals(DocumentKind::Purchase, lines, totals);
        const double mine = seconds(timer);
        state.SetIterationTime(mine);
        g_totals.keep(mine, floor);
    }
    UpdateDocumentTotals(DocumentKind::Purchase, lines, totals);
    double sum = 0;
    for (int r = 1; r < lines.rows(); ++r)
        sum += Val(lines.text(r, 15));
    if (totals.text(0, 15) != NumberText(sum) || plain == 0)
        state.SkipWithError("the totals are not the lines' sums");
    state.counters["x_floor"] = g_totals.mine / g_totals.floor;
}
BENCHMARK(BM_Totals)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Store(benchmark::State &state) {
    GridModel lines;
    purchaseLines(lines, 500);
    DocumentHeader header;
    header.date.caption = QStringLiteral("2026-12-16");
    header.employee.tag = QStringLiteral("11000007");
    header.party.tag = QStringLiteral("40000012");
    header.remark.caption = QStringLiteral(" 周末补货");
    const QString packed = PackLines(DocumentKind::Purchase, lines);
    const QString floorPath = QFileInfo(g_storePath).dir().filePath(QStringLiteral("floor.db"));
    EnsureTemporaryDatabase(floorPath);
    bool ok = true;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        PlainTempDocumentWrite(floorPath, 6, header.date.caption, packed);
        const double floor = seconds(timer);

        timer.restart();
        ok = SaveTempDocument(DocumentKind::Purchase, header, lines, false) && ok;
        const double mine = seconds(timer);
        state.SetIterationTime(mine);
        g_store.keep(mine, floor);
    }
    const std::optional<TempDocument> back = ReadTempDocument(DocumentKind::Purchase);
    if (!ok || !back || back->lines.size() != 500)
        state.SkipWithError("the document was not stored");
    state.counters["x_floor"] = g_store.mine / g_store.floor;
    state.counters["kb"] = static_cast<double>(packed.toUtf8().size()) / 1024;
}
BENCHMARK(BM_Store)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_ProductTotals(benchmark::State &state) {
    GridModel totals;
    std::int64_t answer = 0;
    std::int64_t plain = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const ProductCache &products = Products();
        std::int64_t sum = 0;
        for (int i = 1; i <= products.count(); ++i)
            sum += products[i].ShopStock;
        benchmark::DoNotOptimize(sum);
        const double floor = seconds(timer);
        plain = sum;

        timer.restart();
        std::int64_t shop = 0;
        answer = UpdateProductTotals_PD(1, shop, &totals);
        const double mine = seconds(timer);
        state.SetIterationTime(mine);
        g_products.keep(mine, floor);
    }
    if (answer != plain || totals.text(0, 5) != NumberText(plain))
        state.SkipWithError("the total is not the shop's stock");
    state.counters["x_floor"] = g_products.mine / g_products.floor;
    state.SetLabel("stock " + NumberText(answer).toStdString());
}
BENCHMARK(BM_ProductTotals)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

// The floor's rows and document: what the pass writes, made beforehand.
struct AllPassFloor {
    QStringList rows;
    QString packed;
};

AllPassFloor floorOf(const GridModel &passed) {
    AllPassFloor f;
    f.rows.reserve(passed.rows());
    for (int r = 1; r < passed.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < passed.cols(); ++c)
            cells << passed.text(r, c);
        f.rows << cells.join(u'\t');
    }
    f.packed = PackLines(DocumentKind::StockTake, passed);
    return f;
}

void BM_AllProductsPass(benchmark::State &state) {
    BenchHost host;
    AllPassFloor floor;
    std::int64_t rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        double floorTime = 0;
        if (!floor.rows.isEmpty()) {
            timer.start();
            GridModel bare;
            bare.setCols(15);
            bare.setRows(1);
            for (const QString &row : std::as_const(floor.rows))
                bare.addItem(row);
            PlainTempDocumentWrite(g_storePath, 1, QStringLiteral("2026-12-16"), floor.packed);
            floorTime = seconds(timer);
        }

        StockTakePanel panel(host);
        const bool first = floor.rows.isEmpty();
        double residentBefore = 0;
        if (first) {
            malloc_trim(0);
            residentBefore = StatusKilobytes("VmRSS") * 1024;
            g_allPassPeakReset = ResetPeakMemory();
        }
        timer.restart();
        panel.butPD_AllCP_Click();
        const double mine = seconds(timer);
        if (first)
            g_allPassPeakBytes = StatusKilobytes("VmHWM") * 1024 - (g_allPassPeakReset ? residentBefore : 0);
        state.SetIterationTime(mine);
        rows = panel.LineModel().rows() - 1;
        if (floor.rows.isEmpty()) {
            floor = floorOf(panel.LineModel()); // the first turn makes the floor's rows
            continue;
        }
        g_allPass.keep(mine, floorTime);
    }
    const std::optional<TempDocument> back = ReadTempDocument(DocumentKind::StockTake);
    if (!back || back->lines.size() != rows || rows < 1000000)
        state.SkipWithError("the pass's document was not stored");
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["x_floor"] = g_allPass.mine / g_allPass.floor;
}
BENCHMARK(BM_AllProductsPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

void printSummary() {
    std::printf("\nStock document support beside its floors (the median of each, by turns)\n");
    const auto line = [](const char *what, const Pair &p, double goal, double unit, const char *unitName) {
        if (p.floor <= 0 || p.floor == std::numeric_limits<double>::max())
            return;
        std::printf("  %-44s %10.1f %s   floor %10.1f %s   x %5.2f  (goal within %.0f)\n", what, p.mine * unit,
                    unitName, p.floor * unit, unitName, p.mine / p.floor, goal);
    };
    line("totals, 2,000-line purchase after an edit", g_totals, 5, 1e6, "us");
    line("temporary document, 500 lines", g_store, 3, 1e6, "us");
    line("stock-take product total, 100,000 styles", g_products, 3, 1e6, "us");
    line("all-products pass, 1,000,000 variants", g_allPass, 3, 1e3, "ms");
    if (g_allPassPeakBytes > 0)
        std::printf("  %-44s %10.0f MB   (%s; goal under 1 GB)\n", "all-products pass, peak memory",
                    g_allPassPeakBytes / (1024.0 * 1024.0),
                    g_allPassPeakReset ? "VmHWM after its first run less VmRSS before"
                                       : "VmHWM of the process: the peak mark could not be reset");
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    const QString path = dir.filePath(QStringLiteral("Data/shop.db"));
    CopyOrBuildLargeShop(argc, argv, path, Size);
    EditStartup().AppPath = dir.path() + QStringLiteral("/");
    g_storePath = TempDocumentPath();
    EnsureTemporaryDatabase(g_storePath);
    OpenLargeShop(path, {ShopCache::Codes, ShopCache::Products});

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
