// The report run on the large history: how long a 取消 takes to end the
// run it cancels (the statement interrupted, the worker joined, the
// previous rows kept), which must stay under 100 ms.
#include "core/notices.h"
#include "benchmarks/reports/largehistory.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "platform/gridmodel.h"
#include "reportengine/reportrun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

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

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    g_history = UseLargeHistory(argc, argv, QDir::tempPath() + QStringLiteral("/orlinsoft-large-history.db"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
