// 考勤历史's query beside its floor, in the same run: a month of the large
// shop's 300 employees on two shifts a day (18,000 schedule rows, most of
// them clocked, some late or early, a few noted) read into the report's day
// rows, against the same statement stepped through SQLite's C interface
// with every column read (goal: within 2x). The pair runs by turns; the
// best of each counts, and the median of the runs' ratios follows on the
// same line.
//
//   attendance_benchmark                 builds the large shop in a temporary folder
//   attendance_benchmark --shop=FILE     starts from a copy of that database
#include "benchmarks/support/turns.h"
#include "benchmarks/caches/largeshop.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "reportengine/attendancehistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

const QDate First(2026, 11, 1);
const QDate Last(2026, 11, 30);

using Pair = TurnsBesideFloor;
Pair g_history;
QString g_path;
std::size_t g_rows = 0;

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

SqlValue whole(std::int64_t v) { return SqlValue(static_cast<long long>(v)); }

// Two shift types and a month of schedule rows for every employee of the
// shop, clocked as a month goes: mostly in time, some late or early, some
// days missed, a few notes.
void addMonthOfShifts() {
    const std::int64_t shop = LargeShopThisShop();
    std::int64_t shifts[2] = {shop + 900001, shop + 900002};
    SaveInTransaction([&] {
        const char *names[2] = {"早班", "晚班"};
        const char *starts[2] = {"09:00", "14:00"};
        const char *ends[2] = {"14:00", "21:00"};
        for (int s = 0; s < 2; ++s)
            ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                                      "VALUES (0,?,'2026-01-01','08:00:00',100,10000000,?,115,?,0,0,?,?,?,'','',0,?)"),
                       false,
                       {whole(shop), whole(shifts[s]), whole(shifts[s]), QString::fromUtf8(names[s]),
                        QString::fromUtf8(starts[s]), QString::fromUtf8(ends[s]), whole(s)});
        std::vector<std::int64_t> employees;
        ForEachRow(QStringLiteral("SELECT K1 FROM ZLYG ORDER BY CODE"),
                   [&](const SqlRow &row) { employees.push_back(row.integer(0)); });
        std::int64_t kk = shop + 500000;
        int n = 0;
        for (QDate day = First; day <= Last; day = day.addDays(1)) {
            const QString rq = day.toString(QStringLiteral("yyyy-MM-dd"));
            const QString md = day.toString(QStringLiteral("MM-dd "));
            for (const std::int64_t employee : employees) {
                for (int s = 0; s < 2; ++s) {
                    ++n;
                    const int in = n % 11 == 0 ? 0 : (n % 7 == 0 ? 1 : 3);
                    const int out = n % 13 == 0 ? 0 : (n % 5 == 0 ? 2 : 3);
                    const QString inAt = in == 0 ? QString() : md + (in == 1 ? QStringLiteral("09:12") : QStringLiteral("08:55"));
                    const QString outAt = out == 0 ? QString() : md + (out == 2 ? QStringLiteral("13:40") : QStringLiteral("14:05"));
                    ExecuteSQL(QStringLiteral("INSERT INTO YGPB (RB,BR,DT,TM,VE,OP,KK,CS,SB,XB,K1,K2,RQ,SSTA,SEND,SBSJ,"
                                              "XBSJ,SBBZ,XBBZ) VALUES (0,?,?,'09:00:00',100,10000000,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                               false,
                               {whole(shop), rq, whole(++kk), whole((in != 0) + (out != 0)), whole(in), whole(out),
                                whole(employee), whole(shifts[s]), rq, QString::fromUtf8(starts[s]),
                                QString::fromUtf8(ends[s]), inAt, outAt,
                                n % 17 == 0 ? QStringLiteral("1病假") : QString(), QString()});
                }
            }
        }
        return true;
    });
    CloseDB();
}

ReportFilter monthFilter() {
    ReportFilter filter;
    filter.from = First;
    filter.to = Last;
    filter.shop = LargeShopThisShop();
    return filter;
}

// The same statement stepped through SQLite's C interface, every column read.
std::size_t floorQuery(sqlite3 *db) {
    static const char *sql =
        "SELECT ID,RQ,K1,K2,BR,SB,XB,SBSJ,XBSJ,SBBZ,XBBZ FROM YGPB WHERE RQ>=? AND RQ<=? AND BR=? ORDER BY RQ,ID";
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "2026-11-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "2026-11-30", -1, SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 3, LargeShopThisShop());
    std::size_t n = 0, bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 11; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
        ++n;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(bytes);
    return n;
}

void BM_AttendanceHistory(benchmark::State &state) {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const ReportFilter filter = monthFilter();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<AttendanceDayRow> rows = RefreshAttendanceHistory(filter);
        const double mine = seconds(timer);
        timer.restart();
        const std::size_t floorRows = floorQuery(db);
        const double floor = seconds(timer);
        g_rows = rows.size();
        if (floorRows != rows.size())
            state.SkipWithError("the floor read another number of rows");
        g_history.keep(mine, floor);
        state.SetIterationTime(mine);
    }
    sqlite3_close(db);
    state.counters["rows"] = static_cast<double>(g_rows);
    state.counters["x_floor"] = g_history.mine / g_history.floor;
}
BENCHMARK(BM_AttendanceHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    g_path = dir.filePath(QStringLiteral("Data/shop.db"));
    CopyOrBuildLargeShop(argc, argv, g_path, LargeShopSize{});
    EditStartup().AppPath = dir.path() + QStringLiteral("/");
    EditStartup().ConnectionString = g_path;
    EditStartup().ThisShopId = LargeShopThisShop();
    SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    addMonthOfShifts();
    Load_ZLK1Cache();
    Load_ZLYGCache();
    CloseDB();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_history.floor > 0 && g_history.floor != std::numeric_limits<double>::max())
        std::printf("\n考勤历史, a month of %zu schedule rows: %.2f ms   floor %.2f ms   x %.2f  (goal within 2)"
                    "   median x %.2f of %zu runs by turns\n",
                    g_rows, g_history.mine * 1e3, g_history.floor * 1e3, g_history.mine / g_history.floor,
                    g_history.medianRatio(), g_history.ratios.size());
    return 0;
}
