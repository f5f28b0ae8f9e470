// The import wizard at shop size, beside its floor in the same run: 100,000
// products pasted as one block (50 brands, 10 major and 30 minor classes,
// four seasons, 300 suppliers repeating) and imported with the bar moving
// (events run at each whole percent), each row in its own unit of work as
// the import commits it. The floor: plain SQLite inserts of the same
// product rows (read back from the import) into a fresh working database,
// same pragmas (WAL, synchronous FULL), one transaction per row; the goal
// is within 3x. The closing line also gives the ratio to the same inserts
// in one transaction for all rows.
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/programfolder.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "exchange/importlayout.h"
#include "exchange/importrun.h"
#include "exchange/pastetext.h"
#include "platform/gridmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The row number is padded to six digits in pastedBlock, so the style numbers run from P000000 to
// P099999 and keep one width up to a million rows.
constexpr int ProductCount = 100000;

// The benchmarks leave their seconds here for the closing line in main. Zero means that one did
// not run, for example when a filter left it out, and main then prints a ratio of 0.0 instead of
// dividing by it.
double g_import = 0, g_perRow = 0, g_oneTransaction = 0;
int g_percents = 0;
ImportSummary g_summary;
// BM_Import fills the column names and the rows, and runFloor inserts them; the values of a row
// stand in the order of these names.
QStringList g_columns;
std::vector<SqlParams> g_rows;

// Builds 17 tab-separated cells a line, empty ones included so that later cells keep their
// columns. Row 123 gives P000123, brand 23, major class 3, minor class 3, the fourth season,
// prices 43 and 122.5, and supplier 123. As 10 divides 30, each minor class falls under a single
// major class: minor class 13 comes with major class 3.
QString pastedBlock() {
    const QString seasons[] = {QStringLiteral("春"), QStringLiteral("夏"), QStringLiteral("秋"), QStringLiteral("冬")};
    QString text;
    // The longest line is about 85 characters, so the text never has to grow while it is built.
    text.reserve(ProductCount * 120);
    for (int i = 0; i < ProductCount; ++i) {
        const QStringList cells{QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
                                QStringLiteral("运动衫%1号").arg(i),
                                QStringLiteral("品牌%1").arg(i % 50),
                                QStringLiteral("大类%1").arg(i % 10),
                                QStringLiteral("小类%1").arg(i % 30),
                                QStringLiteral("2026"),
                                seasons[i % 4],
                                QStringLiteral("件"),
                                QStringLiteral("总仓"),
                                QStringLiteral("2026-03-01"),
                                QStringLiteral("2026-09-01"),
                                QString(),
                                QString(),
                                QString::number(40 + i % 60),
                                QString::number(99 + i % 100) + QStringLiteral(".5"),
                                QString(),
                                QStringLiteral("供应商%1").arg(i % 300)};
        text += cells.join(u'\t');
        text += u'\n';
    }
    return text;
}

struct Folder {
    QTemporaryDir dir;
    Folder() {
        // The slash is needed because paths are made by plain joining, as runFloor does with
        // Data/demo.db.
        EditStartup().AppPath = dir.path() + QStringLiteral("/");
        LayOutProgramFolder(Startup().AppPath);
        SwitchDatabaseFile(QString(), false);
        InitGlobals();
        EditStartup().OperatorId = AdministratorId;
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
        CloseDB();
    }
};

void BM_Import(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        GridModel grid;
        // The block is pasted from row 1, so 100,000 lines need one more row for row 0 above them.
        grid.setRows(ProductCount + 1);
        grid.setCols(ImportColumnCount(ImportKind::Products));
        ApplyImportLayout(grid, PlanImportLayout(ImportKind::Products, grid.cols(), 1000));
        PasteBlock(grid, 1, 1, ParsePastedBlock(pastedBlock()), 1000000);
        g_percents = 0;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        // The callback runs inside the timed stretch, so the cost of handling events counts as
        // part of the import.
        g_summary = RunImport(grid, ImportKind::Products, [](int) {
            ++g_percents;
            QCoreApplication::processEvents();
        });
        g_import = double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        // The rows the import wrote, for the floor.
        g_rows.clear();
        if (!OpenDB())
            state.SkipWithError("no database");
        g_columns.clear();
        // The pattern picks the style numbers pastedBlock made, and the order by ID lets the floor
        // insert the rows in ID order.
        DbConnection()->forEachRow(QStringLiteral("SELECT * FROM ZLCP WHERE BAHA LIKE 'P%' ORDER BY ID"), {},
                                   [](const SqlRow &row) {
                                       // The names are taken once, from the first row. Both loops
                                       // start at 1, so names and values stay aligned and the
                                       // table's first column is left out of the floor's insert.
                                       if (g_columns.isEmpty())
                                           for (int c = 1; c < row.columnCount(); ++c)
                                               g_columns << row.columnName(c);
                                       SqlParams values;
                                       for (int c = 1; c < row.columnCount(); ++c)
                                           values.push_back(row.value(c));
                                       g_rows.push_back(std::move(values));
                                   });
        // Closed before the iteration ends, when the temporary folder is deleted.
        CloseDatabaseFile();
        state.ResumeTiming();
    }
}

// Needs the rows of an earlier BM_Import; without them the loop inserts nothing. The time goes to
// the caller's variable.
void runFloor(benchmark::State &state, bool perRow, double &seconds) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        CloseDatabaseFile();
        // Declared after the folder, so it is destroyed before the folder is removed.
        SqliteDatabase db;
        db.open(Startup().AppPath + QStringLiteral("Data/demo.db"));
        // One placeholder a column: two columns A and B give (A,B) VALUES (?,?).
        QStringList marks;
        for (int i = 0; i < g_columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString insert =
            QStringLiteral("INSERT INTO ZLCP (%1) VALUES (%2)").arg(g_columns.join(u','), marks.join(u','));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        if (!perRow)
            db.begin();
        for (const SqlParams &row : g_rows) {
            if (perRow)
                db.begin();
            db.execute(insert, row);
            if (perRow)
                db.commit();
        }
        if (!perRow)
            db.commit();
        // Read after the last commit, so both forms pay for their commits: one for each row, or
        // one for all.
        seconds = double(timer.nsecsElapsed()) / 1e9;
    }
}

void BM_FloorPerRow(benchmark::State &state) { runFloor(state, true, g_perRow); }
void BM_FloorOneTransaction(benchmark::State &state) { runFloor(state, false, g_oneTransaction); }

// The import is registered first because the floors insert the rows it leaves. Real time is used
// since waiting for the disk is not processor time.
BENCHMARK(BM_Import)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_FloorPerRow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_FloorOneTransaction)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    // Messages go to the error stream and are answered with 1 at once, so the run does not wait
    // for a user.
    SetMessagePresenter([](const QString &text, const QString &) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return 1;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("import of %d products: %.1f s (%d saved, %d refused, the bar moved %d times); floor, a transaction "
                "per row: %.1f s, ratio %.2f; one transaction for all rows: %.2f s, ratio %.1f\n",
                ProductCount, g_import, g_summary.saved, g_summary.refused, g_percents, g_perRow,
                g_perRow > 0 ? g_import / g_perRow : 0.0, g_oneTransaction,
                g_oneTransaction > 0 ? g_import / g_oneTransaction : 0.0);
    return 0;
}
