// The stock documents' line rows on 2,000-line documents, each with its
// totals and its temporary document written, beside a floor in the same
// run: the same 2,000 rows added to a bare grid and their temporary
// document written by one plain SQLite statement (goal: within 3x).
//   step     加一 on the stock-take (多行显示), stock-in and stock-out;
//   delete   删除 of 100 selected lines on stock-in, stock-out, wholesale
//            and purchase; on the stock-take, which removes the active
//            row only, of that row with its group recounted;
//   count    a count typed into a stock-take row under 多行显示 and its
//            group recounted.
// Each pair runs by turns; the best of each counts, and beside it the
// median of the turns' ratios, so that one noisy turn does not decide it.
#include "benchmarks/support/turns.h"
#include "benchmarks/support/benchhost.h"
#include "benchmarks/support/plaintempstore.h"
#include "core/clock.h"
#include "core/databasebuilder.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "documents/documenttotals.h"
#include "documents/purchasepanel.h"
#include "documents/stockinpanel.h"
#include "documents/stockoutpanel.h"
#include "documents/stocktakepanel.h"
#include "documents/tempdocumentstore.h"
#include "documents/wholesalepanel.h"
#include "platform/gridmodel.h"
#include "ui/screenhost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using DK = DocumentKind;
// BM_Delete takes a remainder by LineCount - 100, so this must stay above 100.
constexpr int LineCount = 2000;

using Pair = TurnsBesideFloor;
// Filled as the benchmarks run, so one left out by a filter has no entry and no summary line. A
// std::map keeps its elements in place, so the Pair references the benchmarks hold stay valid as
// later entries are added.
std::map<std::string, Pair> g_pairs;

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

QString n(std::int64_t v) { return NumberText(v); }

// The document's lines as the screens write them. Stock-take rows come in
// pairs counting one variant under 多行显示 (the second carries the
// result); a third of the stock-in lines come from a source document (n/m).
void fillLines(GridModel &lines, DK kind) {
    lines.setRedraw(false);
    lines.setCols(LineColumnsOf(kind).columnCount);
    // Cuts the grid back to its heading row before filling, so a document shortened by an earlier
    // turn can be filled again. Lines then run from 1 to LineCount, and rows() - 1 is their
    // number.
    lines.setRows(1);
    for (int r = 1; r <= LineCount; ++r) {
        // Rows 1 and 2 give item 1, rows 3 and 4 item 2, so a stock-take holds 1,000 items in
        // 2,000 rows. The other kinds get a new item on each row.
        const std::int64_t item = kind == DK::StockTake ? (r + 1) / 2 : r;
        QStringList cells{n(r), n(item), n(item), n(20000000 + item), QStringLiteral("A-%1").arg(item),
                          QStringLiteral("纯棉衬衫"), QStringLiteral("XL"), QStringLiteral("藏青")};
        const std::int64_t stock = 3 + r % 30;
        const std::int64_t quantity = 1 + r % 7;
        const double tag = 99.0 + r % 50;
        switch (kind) {
        case DK::StockTake: {
            const std::int64_t counted = 1 + r % 3;
            // The second row of a pair adds the first row's count, 1 + (r - 1) % 3, to its own.
            // Row 3 counts 1 and shows 1; row 4 counts 2 and shows 3. With a stock of 7 and a tag
            // of 103, row 4 then has difference -4 and amount -412.
            const std::int64_t total = r % 2 == 1 ? counted : counted + 1 + (r - 1) % 3;
            cells << n(stock) << n(counted) << n(total) << n(total - stock) << NumberText(tag)
                  << FormatNumberText(NumberText(tag * static_cast<double>(total - stock)));
            break;
        }
        case DK::StockIn:
        case DK::StockOut: {
            // Row 3 of a stock-in has quantity 4 and reads 4/9. Difference and amount still come
            // from the 4 alone: 4 - 6 = -2, and 4 times 102 = 408.
            const QString q = kind == DK::StockIn && r % 3 == 0 ? n(quantity) + QStringLiteral("/9") : n(quantity);
            cells << QString() << n(stock) << q << n(quantity - stock) << NumberText(tag)
                  << NumberText(static_cast<double>(quantity) * tag);
            break;
        }
        default: {
            const double price = 0.8 * tag;
            cells << QString() << n(stock) << n(quantity) << NumberText(tag) << QStringLiteral("0.80")
                  << NumberText(price) << NumberText(static_cast<double>(quantity) * price);
            break;
        }
        }
        lines.addItem(cells.join(u'\t'));
        // Built from the item and not the row, so both rows of a stock-take pair carry the same
        // variant key.
        lines.setTag(r, LineGrid::VariantKeyTag, n(30000000 + item));
        if (kind == DK::StockTake)
            lines.setTag(r, LineGrid::StockTakeDifference, r % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        // Repeats the 9 after the slash of the quantity text, so this condition must match the one
        // that builds that text.
        if (kind == DK::StockIn && r % 3 == 0)
            lines.setTag(r, LineColumnsOf(kind).quantity, QStringLiteral("9"));
    }
    lines.setRedraw(true);
}

// Points to the host local to main, which sets it before the benchmarks run. screenOf and BM_Count
// dereference it unchecked, and the screens they build end with each benchmark, before the host
// does.
BenchHost *g_host = nullptr;

// A stock-take counting under 多行显示.
class MultiRowStockTake : public StockTakePanel {
public:
    explicit MultiRowStockTake(ScreenHost &host) : StockTakePanel(host) {
        editHeader().method.caption = StockTakeDisplay::MultiRow;
    }
};

// A kind without a case of its own gets the purchase screen. nameOf falls back the same way, so a
// new kind must be added to both or its times land under purchase.
std::unique_ptr<StockDocumentScreen> screenOf(DK kind) {
    switch (kind) {
    case DK::StockTake: return std::make_unique<MultiRowStockTake>(*g_host);
    case DK::StockIn: return std::make_unique<StockInPanel>(*g_host);
    case DK::StockOut: return std::make_unique<StockOutPanel>(*g_host);
    case DK::Wholesale: return std::make_unique<WholesalePanel>(*g_host);
    default: return std::make_unique<PurchasePanel>(*g_host);
    }
}

const char *nameOf(DK kind) {
    switch (kind) {
    case DK::StockTake: return "stock-take";
    case DK::StockIn: return "stock-in";
    case DK::StockOut: return "stock-out";
    case DK::Wholesale: return "wholesale";
    default: return "purchase";
    }
}

// The floor's rows and document, made beforehand from the lines.
struct Floor {
    QStringList rows;
    QString packed;
    int cols = 0;
    int kind = 0;
    // Times building the bare grid, adding the rows and writing the document. Joining the cells
    // and packing the lines happened in floorOf and are not counted, nor is destroying the grid,
    // which follows the reading of the timer.
    double run(const QString &path) const {
        QElapsedTimer timer;
        timer.start();
        GridModel bare;
        bare.setCols(cols);
        bare.setRows(1);
        for (const QString &row : rows)
            bare.addItem(row);
        PlainTempDocumentWrite(path, kind, QStringLiteral("2026-12-16"), packed);
        return seconds(timer);
    }
};

// Takes a snapshot of the filled lines before the first turn. Later edits and deletions do not
// reach it, so the floor does the same work each turn: in BM_Delete it still writes 2,000 rows
// where the program keeps 1,900 or 1,999.
Floor floorOf(const GridModel &lines, DK kind) {
    Floor f;
    f.cols = lines.cols();
    f.kind = static_cast<int>(kind);
    for (int r = 1; r < lines.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < lines.cols(); ++c)
            cells << lines.text(r, c);
        f.rows << cells.join(u'\t');
    }
    f.packed = PackLines(kind, lines);
    return f;
}

// A database apart from TempDocumentPath(), so the floor's document cannot stand in for the
// program's when stored() reads it back. AppPath must already end in a slash.
QString floorPath() { return Startup().AppPath + QStringLiteral("Data/floor.db"); }

// Compares the number of lines only, not their contents. No document to read back counts as not
// stored.
bool stored(DK kind, qsizetype lineCount) {
    const std::optional<TempDocument> back = ReadTempDocument(kind);
    return back && back->lines.size() == lineCount;
}

void BM_Step(benchmark::State &state) {
    const auto kind = static_cast<DK>(state.range(0));
    const auto screen = screenOf(kind);
    GridModel &lines = screen->LineModel();
    fillLines(lines, kind);
    const Floor floor = floorOf(lines, kind);
    Pair &pair = g_pairs[std::string("+1 step, ") + nameOf(kind)];
    int turn = 0;
    for (auto _ : state) {
        const double floorTime = floor.run(floorPath());
        // 7919 shares no factor with 2,000, so the 60 turns step 60 different rows across the
        // document: row 1920 first, then 1839. The lines are not refilled between turns, so the
        // steps add up.
        lines.setActiveCell(1 + (++turn * 7919) % LineCount, 5);
        QElapsedTimer timer;
        timer.start();
        screen->run(ToolbarButton::A1);
        const double mine = seconds(timer);
        // Under UseManualTime this is the time reported, so the floor and the choice of the row
        // stay out of it.
        state.SetIterationTime(mine);
        pair.keep(mine, floorTime);
    }
    if (!stored(kind, LineCount))
        state.SkipWithError("the document was not stored");
    state.counters["x_floor"] = pair.mine / pair.floor;
}
BENCHMARK(BM_Step)
    ->Arg(static_cast<int>(DK::StockTake))
    ->Arg(static_cast<int>(DK::StockIn))
    ->Arg(static_cast<int>(DK::StockOut))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

void BM_Delete(benchmark::State &state) {
    const auto kind = static_cast<DK>(state.range(0));
    const auto screen = screenOf(kind);
    GridModel &lines = screen->LineModel();
    fillLines(lines, kind);
    const Floor floor = floorOf(lines, kind);
    // Must agree with what DEL removes for each kind, since the check after the loop is built on
    // it.
    const int removed = kind == DK::StockTake ? 1 : 100;
    Pair &pair = g_pairs[std::string(kind == DK::StockTake ? "delete the active row, " : "delete 100 lines, ") +
                         nameOf(kind)];
    int turn = 0;
    for (auto _ : state) {
        const double floorTime = floor.run(floorPath());
        // Each turn needs the full document again, or the lines would run out after 20 deletions
        // of 100. The refill is done before the timer starts.
        fillLines(lines, kind);
        // Gives 1 to 1900, so the last selected row, first + 99, is at most 1999. Turn 1 selects
        // rows 380 to 479 with 479 active, and a stock-take removes just that one.
        const int first = 1 + (++turn * 379) % (LineCount - 100);
        lines.setActiveCell(first + 99, 5);
        lines.selectRange(first + 99, 1, first, 5); // dragged upwards
        QElapsedTimer timer;
        timer.start();
        screen->run(ToolbarButton::DEL);
        const double mine = seconds(timer);
        state.SetIterationTime(mine);
        pair.keep(mine, floorTime);
    }
    // Because of the refill this sees the last turn only: 1,900 lines must remain in the grid and
    // in the stored document, or 1,999 for the stock-take.
    if (lines.rows() - 1 != LineCount - removed || !stored(kind, LineCount - removed))
        state.SkipWithError("the lines were not deleted and stored");
    state.counters["x_floor"] = pair.mine / pair.floor;
}
BENCHMARK(BM_Delete)
    ->Arg(static_cast<int>(DK::StockTake))
    ->Arg(static_cast<int>(DK::StockIn))
    ->Arg(static_cast<int>(DK::StockOut))
    ->Arg(static_cast<int>(DK::Wholesale))
    ->Arg(static_cast<int>(DK::Purchase))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// Makes the calls that follow a typed count itself instead of going through run(), so the timed
// part is the new text, the recount, the totals and the save.
void BM_Count(benchmark::State &state) {
    MultiRowStockTake screen(*g_host);
    GridModel &lines = screen.LineModel();
    fillLines(lines, DK::StockTake);
    const Floor floor = floorOf(lines, DK::StockTake);
    Pair &pair = g_pairs["multi-row count, stock-take"];
    int turn = 0;
    for (auto _ : state) {
        const double floorTime = floor.run(floorPath());
        // The row alternates between the second and the first of a pair, as 7919 is odd: turn 1
        // gives row 1920, turn 2 row 1839. Both places in a group are thus recounted.
        const int r = 1 + (++turn * 7919) % LineCount;
        lines.setActiveCell(r, LineColumnsOf(DK::StockTake).counted);
        QElapsedTimer timer;
        timer.start();
        // As a count typed into the cell ends.
        lines.setText(r, LineColumnsOf(DK::StockTake).counted, n(1 + turn % 9));
        // Takes no row, so the active cell and its new text have to be set before it. Totals and
        // save come after, so that they work from the recounted rows.
        screen.GridPD_Shuliang();
        UpdateDocumentTotals(DK::StockTake, lines, screen.TotalsModel());
        SaveTempDocument(DK::StockTake, screen.header(), lines, false);
        const double mine = seconds(timer);
        state.SetIterationTime(mine);
        pair.keep(mine, floorTime);
    }
    if (!stored(DK::StockTake, LineCount))
        state.SkipWithError("the document was not stored");
    state.counters["x_floor"] = pair.mine / pair.floor;
}
BENCHMARK(BM_Count)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void printSummary() {
    std::printf("\nLine rows on 2,000-line documents beside their floor (best of each, by turns; goal within 3x)\n");
    for (const auto &[what, p] : g_pairs) {
        // Leaves out pairs without a usable floor time, which would make the ratio below
        // meaningless.
        if (p.floor <= 0 || p.floor == std::numeric_limits<double>::max())
            continue;
        std::printf("  %-40s %8.2f ms   floor %8.2f ms   x %5.2f   median x %5.2f of %zu turns\n", what.c_str(),
                    p.mine * 1e3, p.floor * 1e3, p.mine / p.floor, p.medianRatio(), p.ratios.size());
    }
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    // Qt chooses its platform plugin while QApplication is constructed, so this has to come first.
    // The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // SQLite does not create missing folders, so Data must exist before the databases are made in
    // it. AppPath likewise has to be set before floorPath() is called.
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    EditStartup().AppPath = dir.path() + QStringLiteral("/");
    EnsureTemporaryDatabase(TempDocumentPath());
    EnsureTemporaryDatabase(floorPath());
    EditStartup().OperatorId = AdministratorId; // every line right
    BenchHost host;
    g_host = &host;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    g_host = nullptr;
    return 0;
}
