// The product rankings on the large history, each beside its floor in the
// same run: a year's 零售排行 and 销售排行 of all shops and of the busiest
// shop, the whole run (the lines read over the covering index, added up
// per product, the rows named, filled and sorted by 金额), against SQLite's
// own GROUP BY of the same lines ordered by amount, stepped through its C
// interface (goal: under 1 s and below the floor). Then 取消 during a
// year's 销售排行 of all shops while the worker reads, timed from the
// cancel to the end of the run (goal: under 100 ms), beside the whole run.
// And a year's 日营业额统计 (all shops) and 员工零售统计 (the busiest shop),
// the whole of each (read, fold, fill), beside its statement stepped
// through the C interface (goal: under 1 s each). And a year's 会员消费统计排行
// at the head office over the history's members: the whole run (the whole
// takings, the retail headers read and added up per member, the rows named
// from the member cache, filled and sorted with their shares) beside
// SQLite's own GROUP BY KH of the same headers (goal: under 1 s and below
// the GROUP BY).
//
//   statistics_benchmark                  builds the history in the temporary folder when missing or outdated
//   statistics_benchmark --history=FILE   runs on that file (its missing indexes are made first)
#include "benchmarks/reports/floorread.h"
#include "benchmarks/reports/largehistory.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/notices.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/employeestats.h"
#include "reportengine/memberanalyses.h"
#include "reportengine/memberranking.h"
#include "reportengine/productranking.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrun.h"
#include "reportengine/statistics.h"
#include "reportengine/turnover.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

struct Best {
    double mine = std::numeric_limits<double>::max();
    double floor = std::numeric_limits<double>::max();
    std::size_t products = 0;
    double read = std::numeric_limits<double>::max(); // the worker's part of mine
    void keep(double m, double f) {
        mine = std::min(mine, m);
        floor = std::min(floor, f);
    }
    bool measured() const { return floor != std::numeric_limits<double>::max(); }
};

QString g_path;
std::int64_t g_shop = 0;
const QDate YearFirst(2026, 1, 1);
const QDate YearLast(2026, 12, 31);
// By report (零售排行, 销售排行) and shop (all, one).
Best g_rankings[2][2];
Best g_cancel; // mine: cancel to the end; floor: the whole run
Best g_turnover;  // 日营业额统计, all shops
Best g_employees; // 员工零售统计, the busiest shop
Best g_members;   // 会员消费统计排行, all shops
qint64 g_cancelAfterMs = 0;

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

ScreenId reportOf(int report) { return report == 0 ? ScreenId::RetailRanking : ScreenId::SalesRanking; }

const ReportDefinition &definitionOf(ScreenId id) {
    static const std::vector<ReportDefinition> reports = [] {
        std::vector<ReportDefinition> all = StatisticsReports();
        for (ReportDefinition &d : MemberAnalysisReports())
            all.push_back(std::move(d));
        return all;
    }();
    return *std::find_if(reports.begin(), reports.end(), [id](const ReportDefinition &d) { return d.id == id; });
}

ReportFilter yearFilter(std::int64_t shop) {
    ReportFilter filter;
    filter.from = YearFirst;
    filter.to = YearLast;
    filter.shop = shop;
    return filter;
}

// SQLite's own sums of the same lines, ranked by amount.
HistoryStatement groupByFloor(ScreenId report, std::int64_t shop) {
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT K1,SUM(SL),SUM(SL*XJ) FROM KCLS WHERE %1 AND DT>=? AND DT<=?")
                .arg(report == ScreenId::SalesRanking ? QStringLiteral("(CS=5 OR CS=7)") : QStringLiteral("CS=7"));
    s.params = {HistoryDayText(YearFirst), HistoryDayText(YearLast)};
    if (shop > 0) {
        s.sql += QStringLiteral(" AND BR=?");
        s.params.push_back(BoundWhole(shop));
    }
    s.sql += QStringLiteral(" GROUP BY K1 ORDER BY 3 DESC");
    return s;
}

struct Area {
    std::array<GridModel, 6> models;
    ReportLayoutContext c;
    Area() {
        for (std::size_t i = 0; i < models.size(); ++i)
            c.grids.grids[i] = &models[i];
        c.width = 18000;
        c.height = 9000;
        c.seeCost = true;
        LayoutRankingGrid(c);
    }
};

void BM_Ranking(benchmark::State &state) {
    const int report = static_cast<int>(state.range(0));
    const std::int64_t shop = state.range(1) ? g_shop : 0;
    Best &best = g_rankings[report][state.range(1)];
    const ScreenId id = reportOf(report);
    const ReportDefinition &definition = definitionOf(id);
    const ReportFilter filter = yearFilter(shop);
    const HistoryStatement floorStatement = groupByFloor(id, shop);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(g_path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteDatabase db;
    db.open(g_path, SqliteDatabase::OpenMode::ReadOnly);
    Area area;
    ReportState reportState;
    const ReportContext context{definition, filter, area.c.grids, reportState, InstalledNoticeSink()};
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const ReportQuery query = QueryProductRanking(context);
        const ReportRows rows = query(context, db);
        const double read = seconds(timer);
        FillProductRanking(context, rows);
        const double mine = seconds(timer);
        best.read = std::min(best.read, read);
        timer.restart();
        const std::size_t groups = floorRead(raw, floorStatement);
        const double floor = seconds(timer);
        best.products = groups;
        if (groups == 0 || area.models[0].rows() != static_cast<int>(groups) + 1) {
            state.SkipWithError("the floor found other products");
            break;
        }
        best.keep(mine, floor);
        state.SetIterationTime(mine);
    }
    sqlite3_close(raw);
    state.counters["products"] = static_cast<double>(best.products);
    state.counters["x_floor"] = best.mine / best.floor;
    state.counters["read_ms"] = best.read * 1e3;
}
BENCHMARK(BM_Ranking)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"sales", "shop"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A year of a report whose statement the worker reads and whose fill folds
// the rows, beside the statement stepped through the C interface. With
// extraRows of 0 or more GridBG1 must hold the statement's rows and those.
void runYear(benchmark::State &state, ScreenId id, std::int64_t shop, const HistoryStatement &statement, Best &best,
             int extraRows = -1) {
    const ReportDefinition &definition = definitionOf(id);
    const ReportFilter filter = yearFilter(shop);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(g_path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteDatabase db;
    db.open(g_path, SqliteDatabase::OpenMode::ReadOnly);
    std::array<GridModel, 6> models;
    ReportLayoutContext area;
    for (std::size_t i = 0; i < models.size(); ++i)
        area.grids.grids[i] = &models[i];
    area.width = 18000;
    area.height = 9000;
    ReportState reportState;
    const ReportContext context{definition, filter, area.grids, reportState, InstalledNoticeSink()};
    definition.layout(context, area);
    for (auto _ : state) {
        // Each run fills emptied grids, as the report opens: the last run's
        // rows are let go on a pool thread, whose frees would otherwise
        // contend with this run's allocations.
        models[0].setRows(1);
        QThreadPool::globalInstance()->waitForDone();
        QElapsedTimer timer;
        timer.start();
        const ReportQuery query = definition.prepare(context);
        const ReportRows rows = query(context, db);
        const double read = seconds(timer);
        definition.fill(context, rows);
        const double mine = seconds(timer);
        best.read = std::min(best.read, read);
        timer.restart();
        best.products = floorRead(raw, statement);
        const double floor = seconds(timer);
        if (best.products == 0) {
            state.SkipWithError("the statement found nothing");
            break;
        }
        if (extraRows >= 0 && models[0].rows() != static_cast<int>(best.products) + extraRows) {
            state.SkipWithError("the report and the statement found other rows");
            break;
        }
        best.keep(mine, floor);
        state.SetIterationTime(mine);
    }
    sqlite3_close(raw);
    state.counters["rows"] = static_cast<double>(best.products);
    state.counters["x_floor"] = best.mine / best.floor;
    state.counters["read_ms"] = best.read * 1e3;
}

void BM_DailyTurnover(benchmark::State &state) {
    const TurnoverAsk ask = AskTurnover(TurnoverPeriod::Day, {RightDailyTurnover}, yearFilter(0));
    runYear(state, ScreenId::DailyTurnover, 0, *TurnoverStatement(ask), g_turnover);
}
BENCHMARK(BM_DailyTurnover)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EmployeeRetailStats(benchmark::State &state) {
    const EmployeeTakingsAsk ask = AskEmployeeTakings({RightEmployeeRetailStats}, yearFilter(g_shop));
    runYear(state, ScreenId::EmployeeRetailStats, g_shop, *EmployeeTakingsStatement(ask), g_employees);
}
BENCHMARK(BM_EmployeeRetailStats)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// SQLite's own sums per member of the same headers.
HistoryStatement memberGroupBy() {
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT KH,SUM(SL) AS SL,SUM(YS) AS YS,SUM(SS) AS SS,COUNT(*) AS NUM FROM CGLS "
                           "WHERE CS=7 AND KH>0 AND DT>=? AND DT<=? GROUP BY KH");
    s.params = {HistoryDayText(YearFirst), HistoryDayText(YearLast)};
    return s;
}

void BM_MemberRanking(benchmark::State &state) {
    // The header row and the totals row beside the members.
    runYear(state, ScreenId::MemberRanking, 0, memberGroupBy(), g_members, 2);
}
BENCHMARK(BM_MemberRanking)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One run through the report run: its outcome, the time from the cancel
// (cancelAfterMs after the start; below 0 none) to its end, and the whole.
ReportRunOutcome run(const ReportContext &context, qint64 cancelAfterMs, double &fromCancel, double &whole) {
    QElapsedTimer clock;
    qint64 cancelledAt = -1;
    if (cancelAfterMs >= 0)
        QTimer::singleShot(static_cast<int>(cancelAfterMs), [&] {
            cancelledAt = clock.nsecsElapsed();
            CancelReportQuery();
        });
    clock.start();
    const ReportRunOutcome outcome = RunReportQuery(context, false);
    const qint64 endedAt = clock.nsecsElapsed();
    whole = static_cast<double>(endedAt) / 1e9;
    fromCancel = cancelledAt < 0 ? -1 : static_cast<double>(endedAt - cancelledAt) / 1e9;
    return outcome;
}

void BM_CancelSalesRanking(benchmark::State &state) {
    SwitchDatabaseFile(g_path, false);
    const ReportDefinition &definition = definitionOf(ScreenId::SalesRanking);
    const ReportFilter filter = yearFilter(0);
    Area area;
    ReportState reportState;
    const ReportContext context{definition, filter, area.c.grids, reportState, InstalledNoticeSink()};
    double fromCancel = 0, whole = 0;
    // The whole run first: the cancel lands at a third of it, while the
    // worker reads.
    if (run(context, -1, fromCancel, whole) != ReportRunOutcome::Filled) {
        state.SkipWithError("the run did not fill");
        return;
    }
    g_cancelAfterMs = std::max<qint64>(1, static_cast<qint64>(whole * 1e3 / 3));
    for (auto _ : state) {
        double full = 0;
        run(context, -1, fromCancel, full);
        const ReportRunOutcome outcome = run(context, g_cancelAfterMs, fromCancel, whole);
        if (outcome != ReportRunOutcome::Cancelled || fromCancel < 0) {
            state.SkipWithError("the run was not cancelled in its middle");
            break;
        }
        g_cancel.keep(fromCancel, full);
        state.SetIterationTime(fromCancel);
    }
    state.counters["whole_run_ms"] = g_cancel.floor * 1e3;
}
BENCHMARK(BM_CancelSalesRanking)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The indexes a start makes when they are missing, and the busiest shop
// by its retail lines.
void prepare() {
    SqliteDatabase db;
    db.open(g_path);
    AddMissingWorkingIndexes(db);
    const SqlResult busiest = db.query(
        QStringLiteral("SELECT BR, count(*) AS N FROM KCLS WHERE CS=7 GROUP BY BR ORDER BY N DESC LIMIT 1"));
    g_shop = busiest.rows[0][0].integer();
    db.close();
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QApplication app(argc, argv);
    g_path = UseLargeHistory(argc, argv, QDir::tempPath() + QStringLiteral("/orlinsoft-large-history.db"));
    prepare();
    EditStartup().AppPath = QFileInfo(g_path).absolutePath() + QStringLiteral("/");
    EditStartup().ConnectionString = g_path;
    EditStartup().OperatorId = AdministratorId;
    SetMessagePresenter([](const QString &, const QString &) { return 1; });
    SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    Load_ZLK1Cache();
    Load_ZLYGCache();
    Load_ZLCPCache();
    Load_ZLKHCache();
    CloseDB();
    EditStartup().ThisShopType = MemberRankingHeadOffice;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    const char *titles[2] = {"零售排行", "销售排行"};
    for (int report = 0; report < 2; ++report)
        for (int shop = 0; shop < 2; ++shop) {
            const Best &b = g_rankings[report][shop];
            if (!b.measured())
                continue;
            std::printf("%s, 2026, %s: %zu products: %.2f ms (goal under 1000)   GROUP BY floor %.2f ms   x %.2f  "
                        "(goal below 1)\n",
                        titles[report],
                        shop ? qPrintable(QStringLiteral("shop %1").arg(g_shop)) : "all shops", b.products,
                        b.mine * 1e3, b.floor * 1e3, b.mine / b.floor);
        }
    if (g_cancel.measured())
        std::printf("销售排行 2026, all shops: 取消 after %lld ms ends the run in %.2f ms (goal under 100)   whole run "
                    "%.2f ms\n",
                    static_cast<long long>(g_cancelAfterMs), g_cancel.mine * 1e3, g_cancel.floor * 1e3);
    const auto year = [](const char *title, const Best &b) {
        if (b.measured())
            std::printf("%s, 2026: %zu rows read: %.2f ms (goal under 1000)   statement alone %.2f ms   x %.2f\n", title,
                        b.products, b.mine * 1e3, b.floor * 1e3, b.mine / b.floor);
    };
    year("日营业额统计, all shops", g_turnover);
    year(qPrintable(QStringLiteral("员工零售统计, shop %1").arg(g_shop)), g_employees);
    if (g_members.measured())
        std::printf("会员消费统计排行, 2026, all shops: %zu members of %d: %.2f ms (goal under 1000)   GROUP BY floor "
                    "%.2f ms   x %.2f  (goal below 1)\n",
                    g_members.products, Members().count(), g_members.mine * 1e3, g_members.floor * 1e3,
                    g_members.mine / g_members.floor);
    SetMessagePresenter({});
    return 0;
}
