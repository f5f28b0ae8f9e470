// The restore of an unsaved 2,000-line document of each stock document kind
// (read from the temporary store, its lines rebuilt from the caches, its
// totals), beside its floor in the same run: the same 2,000 rows added to a
// bare grid and their temporary document written by one plain SQLite
// statement (goal: within 3x). Each pair runs by turns; the best of each
// counts, and beside it the median of the turns' ratios, so that one noisy
// turn does not decide it.
//
//   documentrestore_benchmark                 builds a shop of 2,000 styles in a temporary folder
//   documentrestore_benchmark --shop=FILE     starts from a copy of that database
#include "benchmarks/support/turns.h"
#include "benchmarks/support/plaintempstore.h"
#include "benchmarks/caches/largeshop.h"
#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/linegridcolumns.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/documenttotals.h"
#include "documents/panelrestore.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr int LineCount = 2000;
// The first number is the style count. It has to reach LineCount because storedDocument takes at
// most one line from a product, and a shorter document would fail the row check at the end of
// BM_Restore.
const LargeShopSize Size{LineCount, 2, 200, 20, 20};

using Pair = TurnsBesideFloor;
std::map<DocumentKind, Pair> g_pairs;
// Seconds spent in each step of a restore, the smallest of each kept on its own. The three may
// come from different turns, so they need not add up to the best whole time. They start at the
// maximum so that the first turn replaces them.
struct Parts {
    double read = std::numeric_limits<double>::max();
    double fill = std::numeric_limits<double>::max();
    double totals = std::numeric_limits<double>::max();
};
std::map<DocumentKind, Parts> g_parts;
// Set in main before any benchmark runs. It is a file apart from the store under test, so the
// floor's writes cannot replace the document that ReadTempDocument reads.
QString g_floorPath;

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

// A stored document of the kind: one line for the first variant of each of
// the first 2,000 products, counted, marked now and then.
TempDocument storedDocument(DocumentKind kind) {
    TempDocument d;
    d.date = QStringLiteral("2026-12-16");
    d.employee = 10000000;
    d.shop = Startup().ThisShopId;
    d.remark = QStringLiteral(" 月末");
    d.s0 = NumberText(Startup().ThisShopId);
    const ProductCache &products = Products();
    // Entries count from 1. One with a zero K1 or fewer than six fields in KCXX is passed over,
    // because the sixth field becomes the variant key below. A cache with too few usable entries
    // gives a shorter document, not an error here.
    for (int i = 1; i <= products.count() && d.lines.size() < LineCount; ++i) {
        const QStringList fields = SplitFields(products[i].KCXX.toString());
        if (products[i].K1 == 0 || fields.size() < 6)
            continue;
        TempDocumentLine line;
        // The remainders go by cache position, not by line number: entry 17 gets mark 2, entry 13
        // is highlighted, and entry 221 (13 x 17) gets both.
        line.mark = i % 17 == 0 ? 2 : 0;
        line.highlighted = i % 13 == 0;
        line.productKey = NumberText(products[i].K1);
        line.variantKey = fields[5];
        // Only a stock-in varies its quantities: entries 3, 6, 9 and so on hold "2/5", the others
        // "3". The other kinds hold "3" throughout.
        line.quantity = kind == DocumentKind::StockIn && i % 3 == 0 ? QStringLiteral("2/5") : QStringLiteral("3");
        line.price = QStringLiteral("79.5");
        line.counted = QStringLiteral("2");
        line.countedTotal = QStringLiteral("2");
        line.groupMark = 1;
        line.addedByAllProducts = i % 11 == 0;
        d.lines << line;
    }
    return d;
}

void BM_Restore(benchmark::State &state, DocumentKind kind) {
    // Stored once, outside the loop, so every turn reads the same document. SkipWithError only
    // marks the run as failed, hence the return.
    if (!WriteTempDocument(kind, storedDocument(kind), false)) {
        state.SkipWithError("the document was not stored");
        return;
    }
    const int columns = LineColumnsOf(kind).columnCount;
    QStringList floorRows;
    QString packed;
    int restored = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        double floorTime = 0;
        // No floor can run until the first turn has made its rows. The time is read before the
        // bare grid is destroyed, and it goes to the pair alone, not to the iteration time.
        if (!floorRows.isEmpty()) {
            timer.start();
            GridModel bare;
            bare.setCols(columns);
            bare.setRows(1);
            for (const QString &row : std::as_const(floorRows))
                bare.addItem(row);
            PlainTempDocumentWrite(g_floorPath, static_cast<int>(kind), QStringLiteral("2026-12-16"), packed);
            floorTime = seconds(timer);
        }
        GridModel lines;
        lines.setCols(columns);
        lines.setRows(1);
        GridModel totals;
        totals.setCols(columns);
        totals.setRows(1);
        DocumentHeader header;
        timer.restart();
        const std::optional<TempDocument> stored = ReadTempDocument(kind);
        // The three readings run on from one start, so the parts are differences: readings of 4,
        // 10 and 12 ms mean read 4, fill 6 and totals 2.
        const double read = seconds(timer);
        // When nothing was read the grid keeps only its heading row, so restored becomes 0 and the
        // check after the loop reports it.
        if (stored)
            RestorePanelDocument(kind, *stored, lines, header);
        const double filled = seconds(timer);
        UpdateDocumentTotals(kind, lines, totals);
        const double mine = seconds(timer);
        // Where the time goes, for the record.
        g_parts[kind].read = std::min(g_parts[kind].read, read);
        g_parts[kind].fill = std::min(g_parts[kind].fill, filled - read);
        g_parts[kind].totals = std::min(g_parts[kind].totals, mine - filled);
        state.SetIterationTime(mine);
        restored = lines.rows() - 1;
        // The floor's rows are copied from the restored grid, so both sides add the same cells;
        // column 0 is left out of the join. The continue keeps this turn out of the pairs, since
        // it had no floor, though its time still counts in the parts and the reported mean. 21
        // iterations thus give 20 pairs.
        if (floorRows.isEmpty()) {
            // The first turn makes the floor's rows.
            for (int r = 1; r < lines.rows(); ++r) {
                QStringList cells;
                for (int c = 1; c < lines.cols(); ++c)
                    cells << lines.text(r, c);
                floorRows << cells.join(u'\t');
            }
            packed = PackLines(kind, lines);
            continue;
        }
        g_pairs[kind].keep(mine, floorTime);
    }
    // Looks at the last turn's row count only.
    if (restored != LineCount)
        state.SkipWithError("not every line came back");
    state.counters["lines"] = restored;
    state.counters["x_floor"] = g_pairs[kind].mine / g_pairs[kind].floor;
}
BENCHMARK_CAPTURE(BM_Restore, stock_take, DocumentKind::StockTake)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_Restore, stock_in, DocumentKind::StockIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_Restore, stock_out, DocumentKind::StockOut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_Restore, wholesale, DocumentKind::Wholesale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_Restore, purchase, DocumentKind::Purchase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

void printSummary() {
    std::printf("\nRestore of a 2,000-line unsaved document beside its floor (best of each, by turns)\n");
    const std::pair<DocumentKind, const char *> kinds[] = {{DocumentKind::StockTake, "stock-take"},
                                                            {DocumentKind::StockIn, "stock-in"},
                                                            {DocumentKind::StockOut, "stock-out"},
                                                            {DocumentKind::Wholesale, "wholesale"},
                                                            {DocumentKind::Purchase, "purchase"}};
    for (const auto &[kind, name] : kinds) {
        const Pair &p = g_pairs[kind];
        // The map makes an empty entry for a kind whose benchmark did not run, as under a filter.
        // The test drops it and also keeps the division below away from a zero floor.
        if (p.floor <= 0 || p.floor == std::numeric_limits<double>::max())
            continue;
        const Parts &parts = g_parts[kind];
        // Times are kept in seconds and printed in milliseconds. The first ratio divides the two
        // bests, which may be from different turns: turns of 2/1, 3/1 and 4/1 ms print x 2.00 but
        // a median of 3.00.
        std::printf("  %-12s %8.2f ms   floor %8.2f ms   x %5.2f  (goal within 3)   read %.2f fill %.2f totals %.2f"
                    "   median x %5.2f of %zu turns\n",
                    name, p.mine * 1e3, p.floor * 1e3, p.mine / p.floor, parts.read * 1e3, parts.fill * 1e3,
                    parts.totals * 1e3, p.medianRatio(), p.ratios.size());
    }
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    // Must precede QApplication, which picks its platform plugin when constructed; offscreen lets
    // the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    const QString path = dir.filePath(QStringLiteral("Data/shop.db"));
    CopyOrBuildLargeShop(argc, argv, path, Size);
    EditStartup().AppPath = dir.path() + QStringLiteral("/");
    EnsureTemporaryDatabase(TempDocumentPath());
    // In the same folder as the real temporary store, so both sides write to the same disk.
    g_floorPath = QFileInfo(TempDocumentPath()).dir().filePath(QStringLiteral("floor.db"));
    EnsureTemporaryDatabase(g_floorPath);
    // The product cache has to be loaded before the benchmarks run, since storedDocument picks its
    // lines from it.
    OpenLargeShop(path, {ShopCache::Codes, ShopCache::Products});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
