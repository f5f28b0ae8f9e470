// The receipt histories on the large history, each beside its floor in
// the same run: the busiest month of the busiest shop's 销售历史 (both
// statements read on a connection of its own, the grids filled, the days
// grouped, the lines merged) and 会员消费历史 of all members for that
// month, against the same statements stepped through SQLite's C interface
// with every column read (goal: within 2x). Each pair runs by turns; the
// best of each counts.
//
//   history_benchmark                  builds the history in the temporary folder when missing or outdated
//   history_benchmark --history=FILE   runs on that file (its missing indexes are made first)
#include "benchmarks/reports/largehistory.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/notices.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/receipthistories.h"
#include "reportengine/receipthistory.h"
#include "reportengine/receiptqueries.h"
#include "reportengine/reportlayouts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

struct Pair {
    double mine = std::numeric_limits<double>::max();
    double floor = std::numeric_limits<double>::max();
    std::size_t receipts = 0;
    std::size_t lines = 0;
    void keep(double m, double f) {
        mine = std::min(mine, m);
        floor = std::min(floor, f);
    }
};

QString g_path;
std::int64_t g_shop = 0;
QDate g_first;
QDate g_last;
Pair g_sales;
Pair g_members;

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

// The statement stepped with every column read; its row count.
std::size_t floorRead(sqlite3 *db, const HistoryStatement &s) {
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = s.sql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    std::vector<QByteArray> texts;
    for (std::size_t i = 0; i < s.params.size(); ++i) {
        const SqlValue &v = s.params[i];
        if (v.isText()) {
            texts.push_back(v.text().toUtf8());
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), texts.back().constData(), -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, static_cast<int>(i + 1), v.integer());
        }
    }
    const int columns = sqlite3_column_count(stmt);
    std::size_t n = 0, bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
        ++n;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(bytes);
    return n;
}

ReportFilter monthFilter() {
    ReportFilter filter;
    filter.from = g_first;
    filter.to = g_last;
    filter.shop = g_shop;
    filter.shopName = Get_ZLK1Name(ShopCodeType, g_shop);
    return filter;
}

void runHistory(benchmark::State &state, const ReceiptHistorySpec &report, Pair &pair) {
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(g_path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteDatabase db;
    db.open(g_path, SqliteDatabase::OpenMode::ReadOnly);
    const ReportFilter filter = monthFilter();
    const ReceiptHistoryAsk ask = AskReceiptHistory(report.query, filter);
    const HistoryStatement receipts = *ReceiptsStatement(ask);
    const HistoryStatement lines = *LinesStatement(ask);
    std::array<GridModel, 6> models;
    ReportLayoutContext c;
    for (std::size_t i = 0; i < models.size(); ++i)
        c.grids.grids[i] = &models[i];
    c.width = 18000;
    c.height = 9000;
    c.splitterHeight = 90;
    c.seeCost = true;
    c.useSpec = true;
    c.useModel = true;
    const ReportDefinition definition;
    ReportState reportState;
    const ReportContext context{definition, filter, c.grids, reportState, InstalledNoticeSink()};
    for (auto _ : state) {
        LayoutReceiptHistory(c, report.layout);
        QElapsedTimer timer;
        timer.start();
        const ReportRows rows = ReadReceiptHistory(ask, db);
        FillReceiptHistory(context, rows, report.fill);
        const double mine = seconds(timer);
        timer.restart();
        const std::size_t floorReceipts = floorRead(raw, receipts);
        const std::size_t floorLines = floorRead(raw, lines);
        const double floor = seconds(timer);
        pair.receipts = rows.rows(4).size();
        pair.lines = rows.rows(5).size();
        if (floorReceipts != pair.receipts || floorLines != pair.lines ||
            models[4].rows() != static_cast<int>(pair.lines) + 1) {
            state.SkipWithError("the floor read other rows");
            break;
        }
        pair.keep(mine, floor);
        state.SetIterationTime(mine);
    }
    sqlite3_close(raw);
    state.counters["receipts"] = static_cast<double>(pair.receipts);
    state.counters["lines"] = static_cast<double>(pair.lines);
    state.counters["x_floor"] = pair.mine / pair.floor;
}

void BM_SalesHistory(benchmark::State &state) { runHistory(state, SalesHistorySpec(), g_sales); }
BENCHMARK(BM_SalesHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_MemberHistory(benchmark::State &state) { runHistory(state, MemberHistorySpec(), g_members); }
BENCHMARK(BM_MemberHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The indexes a start makes when they are missing, and the busiest month
// of the busiest shop by its retail lines.
void prepare() {
    SqliteDatabase db;
    db.open(g_path);
    const SqlResult before = db.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'"));
    for (const QString &statement : WorkingIndexSql())
        db.execute(statement);
    const SqlResult after = db.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'"));
    if (after.rows[0][0].integer() != before.rows[0][0].integer())
        db.execute(QStringLiteral("ANALYZE"));
    const SqlResult busiest = db.query(QStringLiteral("SELECT BR, substr(DT,1,7) AS M, count(*) AS N FROM KCLS "
                                                      "WHERE CS=7 GROUP BY BR, M ORDER BY N DESC LIMIT 1"));
    g_shop = busiest.rows[0][0].integer();
    g_first = QDate::fromString(busiest.rows[0][1].text() + QStringLiteral("-01"), Qt::ISODate);
    g_last = g_first.addMonths(1).addDays(-1);
    db.close();
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    g_path = UseLargeHistory(argc, argv, QDir::tempPath() + QStringLiteral("/orlinsoft-large-history.db"));
    prepare();
    AppPath = QFileInfo(g_path).absolutePath() + QStringLiteral("/");
    ConnectionString = g_path;
    OperatorId = AdministratorId;
    SetMessagePresenter([](const QString &, const QString &) { return 1; });
    SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    Load_ZLK1Cache();
    Load_ZLYGCache();
    Load_ZLKHCache();
    Load_ZLCPCache();
    CloseDB();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto report = [](const char *title, const Pair &p) {
        if (p.floor > 0 && p.floor != std::numeric_limits<double>::max())
            std::printf("%s, %s (shop %lld): %zu receipts, %zu lines: %.2f ms   floor %.2f ms   x %.2f  (goal within 2)\n",
                        title, qPrintable(g_first.toString(QStringLiteral("yyyy-MM"))), static_cast<long long>(g_shop),
                        p.receipts, p.lines, p.mine * 1e3, p.floor * 1e3, p.mine / p.floor);
    };
    std::printf("\n");
    report("销售历史", g_sales);
    report("会员消费历史", g_members);
    return 0;
}
