// The report run on the large history: how long a 取消 takes to end the
// run it cancels (the statement interrupted, the worker joined, the
// previous rows kept), which must stay under 100 ms. Then 销售历史 over the
// year of every shop (about 100,000 receipts): the longest the window goes
// without its events during the run, and how long a 取消 during the fill
// takes to end it with the previous rows back (goals: under 100 ms each),
// beside the same fill run as one call (the floor of the sliced fill).
#include "benchmarks/reports/benchreportarea.h"
#include "benchmarks/support/turns.h"
#include "core/notices.h"
#include "benchmarks/reports/largehistory.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "reportengine/receipthistories.h"
#include "reportengine/reportlayouts.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "platform/gridmodel.h"
#include "reportengine/reportrun.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

QString g_history;

// Every line's product against the year's other lines of it: a statement
// that runs for minutes on a million lines, so the cancel always lands in
// its middle.
const QString Heavy = QStringLiteral(
    "SELECT a.K1, COUNT(*), SUM(b.SL * b.XJ) FROM KCLS a JOIN KCLS b ON b.K1 = a.K1 AND b.DT <= a.DT "
    "WHERE a.DT BETWEEN ? AND ? GROUP BY a.K1 ORDER BY 3 DESC");

void BM_CancelEndsTheRun(benchmark::State &state) {
    SwitchDatabaseFile(g_history, false);
    SetMessagePresenter([](const QString &, const QString &) { return 1; });
    ReportDefinition report;
    report.id = ScreenId::SalesRanking;
    report.toolbar = ReportToolbarRow().leftBlock(ReportLeftBlock::AtMargin).opensWith(ReportDates::Today);
    report.query = [](const ReportContext &context, SqliteDatabase &db) {
        const ReportFilter &filter = context.filter;
        ReportRows rows;
        db.forEachRow(Heavy, {filter.from.toString(Qt::ISODate), filter.to.toString(Qt::ISODate)},
                      [&rows](const SqlRow &row) { rows.add({{QString::fromUtf8(row.utf8(0))}}); });
        return rows;
    };
    ReportFilter filter;
    filter.from = QDate(2026, 1, 1);
    filter.to = QDate(2026, 12, 31);
    std::array<GridModel, 6> models;
    ReportGrids grids;
    for (std::size_t i = 0; i < models.size(); ++i)
        grids.grids[i] = &models[i];
    models[0].setCols(2);
    models[0].addItem(QStringLiteral("previous"));
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 cancelledAt = -1;
        QTimer::singleShot(state.range(0), [&] {
            cancelledAt = clock.nsecsElapsed();
            CancelReportQuery();
        });
        clock.start();
        ReportState reportState;
        const ReportRunOutcome outcome =
            RunReportQuery(ReportContext{report, filter, grids, reportState, InstalledNoticeSink()}, false);
        const qint64 endedAt = clock.nsecsElapsed();
        if (outcome != ReportRunOutcome::Cancelled || cancelledAt < 0 || models[0].rows() != 2) {
            state.SkipWithError("the run was not cancelled in its middle");
            break;
        }
        state.SetIterationTime(static_cast<double>(endedAt - cancelledAt) / 1e9);
    }
    SetMessagePresenter({});
}
BENCHMARK(BM_CancelEndsTheRun)->Arg(300)->Arg(1500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 销售历史 of the year over every shop, on the report area's models.
struct YearOfSales {
    std::vector<ReportDefinition> reports = ReceiptHistoryReports();
    const ReportDefinition &report = *std::find_if(reports.begin(), reports.end(), [](const ReportDefinition &d) {
        return d.id == ScreenId::SalesHistory;
    });
    ReportFilter filter;
    BenchReportArea bench;
    ReportLayoutContext &area = bench.c;
    ReportState state;
    YearOfSales() {
        filter.from = QDate(2026, 1, 1);
        filter.to = QDate(2026, 12, 31);
    }
    ReportContext context() { return ReportContext{report, filter, area.grids, state, InstalledNoticeSink()}; }
    void layOut() {
        report.layout(context(), area);
        QThreadPool::globalInstance()->waitForDone();
    }
};

struct FillFigures {
    std::size_t receipts = 0;
    std::vector<double> stalls, fills, floors, cancels; // ms
    std::vector<double> ratios; // each run's sliced fill over its one-call fill
};
FillFigures g_fill;

// The whole run with a timer that fires at every turn of the event loop:
// the longest gap between two turns is the window's longest stall. The
// floor: the same rows filled by one call of the report's fill.
void BM_SalesYearStall(benchmark::State &state) {
    SwitchDatabaseFile(g_history, false);
    SetMessagePresenter([](const QString &, const QString &) { return 1; });
    YearOfSales sales;
    // 查询 again over the year already shown: its rows are kept first.
    sales.layOut();
    RunReportQuery(sales.context(), false);
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0, longest = 0, workerEnded = -1;
        QTimer turns;
        turns.setTimerType(Qt::PreciseTimer);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        SetReportRunEndHook([&] {
            QMetaObject::invokeMethod(qApp, [&] { workerEnded = clock.nsecsElapsed(); }, Qt::QueuedConnection);
        });
        clock.start();
        turns.start(1);
        const ReportRunOutcome outcome = RunReportQuery(sales.context(), false);
        const qint64 ended = clock.nsecsElapsed();
        longest = std::max(longest, ended - last);
        turns.stop();
        SetReportRunEndHook({});
        g_fill.receipts = static_cast<std::size_t>(std::max(0, sales.bench.models[4].rows() - 3));
        if (outcome != ReportRunOutcome::Filled || workerEnded < 0 || g_fill.receipts < 1000) {
            state.SkipWithError("the year was not filled");
            break;
        }
        const double fill = static_cast<double>(ended - workerEnded) / 1e6;
        // The floor by turns: the same rows (read again) filled in one call
        // over the same grids.
        // Read on a thread of its own, as the run's worker reads them: a
        // million texts made and freed on the GUI thread would leave its
        // heap scattered, and the next turn's first allocations would pay
        // for sorting it (150 to 400 ms charged to the run).
        const ReportQuery query = sales.report.prepare(sales.context());
        ReportRows rows;
        std::thread reader([&] {
            SqliteDatabase db;
            db.open(g_history, SqliteDatabase::OpenMode::ReadOnly);
            rows = query(sales.context(), db);
        });
        reader.join();
        QElapsedTimer floor;
        floor.start();
        sales.report.fill(sales.context(), rows);
        g_fill.floors.push_back(static_cast<double>(floor.nsecsElapsed()) / 1e6);
        QThreadPool::globalInstance()->waitForDone();
        g_fill.stalls.push_back(static_cast<double>(longest) / 1e6);
        g_fill.fills.push_back(fill);
        g_fill.ratios.push_back(fill / g_fill.floors.back());
        state.SetIterationTime(static_cast<double>(longest) / 1e9);
    }
    state.counters["receipts"] = static_cast<double>(g_fill.receipts);
    SetMessagePresenter({});
}
BENCHMARK(BM_SalesYearStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A full year in the grids, then the run again with 取消 some time into
// its fill: from the 取消 to the run's end, and the year's rows back.
void BM_SalesYearCancelInFill(benchmark::State &state) {
    SwitchDatabaseFile(g_history, false);
    SetMessagePresenter([](const QString &, const QString &) { return 1; });
    YearOfSales sales;
    sales.layOut();
    if (RunReportQuery(sales.context(), false) != ReportRunOutcome::Filled) {
        state.SkipWithError("the year was not filled");
        return;
    }
    const int receiptRows = sales.bench.models[4].rows();
    const int lineRows = sales.bench.models[5].rows();
    const QString lastLine = sales.bench.models[5].text(lineRows - 1, ReceiptLineColumn::StyleName);
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 cancelledAt = -1;
        bool filling = false;
        // Once the fill has begun (the receipts cut back to their header),
        // 取消 that long after.
        QTimer watch;
        qint64 fillFrom = -1;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (fillFrom < 0 && sales.bench.models[4].rows() != receiptRows)
                fillFrom = now;
            if (fillFrom >= 0 && now - fillFrom >= state.range(0) * 1000000) {
                watch.stop();
                filling = sales.bench.models[4].rows() != receiptRows || sales.bench.models[5].rows() != lineRows;
                cancelledAt = clock.nsecsElapsed();
                CancelReportQuery();
            }
        });
        watch.start(1);
        clock.start();
        const ReportRunOutcome outcome = RunReportQuery(sales.context(), false);
        const qint64 endedAt = clock.nsecsElapsed();
        watch.stop();
        if (outcome != ReportRunOutcome::Cancelled || cancelledAt < 0 || !filling ||
            sales.bench.models[4].rows() != receiptRows || sales.bench.models[5].rows() != lineRows ||
            sales.bench.models[5].text(lineRows - 1, ReceiptLineColumn::StyleName) != lastLine) {
            state.SkipWithError("the fill was not cancelled in its middle, or the rows did not come back");
            break;
        }
        g_fill.cancels.push_back(static_cast<double>(endedAt - cancelledAt) / 1e6);
        state.SetIterationTime(static_cast<double>(endedAt - cancelledAt) / 1e9);
    }
    SetMessagePresenter({});
}
BENCHMARK(BM_SalesYearCancelInFill)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QApplication app(argc, argv);
    g_history = UseLargeHistory(argc, argv, QDir::tempPath() + QStringLiteral("/orlinsoft-large-history.db"));
    {
        SqliteDatabase db;
        db.open(g_history);
        AddMissingWorkingIndexes(db);
    }
    EditStartup().AppPath = QFileInfo(g_history).absolutePath() + QStringLiteral("/");
    EditStartup().ConnectionString = g_history;
    EditStartup().OperatorId = AdministratorId;
    SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    Load_ZLK1Cache();
    Load_ZLYGCache();
    Load_ZLKHCache();
    Load_ZLCPCache();
    CloseDB();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_fill.stalls.empty())
        std::printf("\n销售历史, the year of every shop (%zu receipts): longest stall %.1f ms (goal under 100), fill "
                    "in slices %.0f ms   one-call fill %.0f ms   x %.2f; medians of %zu runs by turns\n",
                    g_fill.receipts, MedianOf(g_fill.stalls), MedianOf(g_fill.fills), MedianOf(g_fill.floors),
                    MedianOf(g_fill.ratios), g_fill.stalls.size());
    if (!g_fill.cancels.empty())
        std::printf("销售历史, 取消 during the fill: the run ended %.1f ms after it (goal under 100), the rows "
                    "back; median of %zu runs\n",
                    MedianOf(g_fill.cancels), g_fill.cancels.size());
    return 0;
}
