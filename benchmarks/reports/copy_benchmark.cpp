// 复制数据 at chain size, beside its floor in the same run: the large
// history (a million lines on the large shop) as Data/1.db, copied by the
// login form's copy tool into a fresh working database (the check, the six
// tables, the three passes, one unit of work), against INSERT ... SELECT of
// the same six tables through ATTACH into another fresh working database in
// one transaction, same pragmas (WAL, synchronous FULL). Goal: within 3x.
// Each runs once (a run takes its minute); the closing lines give both
// times, the ratio and the peak memory of each (VmHWM after the run less
// VmRSS before it, the kernel's peak mark reset first).
//
//   copy_benchmark                  builds the history in the temporary folder when missing or outdated
//   copy_benchmark --history=FILE   copies that file (only read; an outdated one is built anew first)
//   copy_benchmark --walk           the passes walked row by row, not in bulk
#include "benchmarks/reports/largehistory.h"
#include "core/captioncounter.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/programfolder.h"
#include "core/startupvalues.h"
#include "exchange/copycolumns.h"
#include "exchange/copytool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <malloc.h>

namespace {

QString g_history;
bool g_walk = false;
double g_mine = 0, g_floor = 0, g_minePeak = 0, g_floorPeak = 0;
std::int64_t g_caption = 0;

double statusKilobytes(const char *key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key)) + 1).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Resets the kernel's peak mark; the resident set it starts from.
double startPeak() {
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
    return reset ? statusKilobytes("VmRSS") * 1024 : 0;
}
double peakSince(double resident) { return statusKilobytes("VmHWM") * 1024 - resident; }

// A fresh program folder whose Data/1.db is the history.
struct Folder {
    QTemporaryDir dir;
    Folder() {
        EditStartup().AppPath = dir.path() + QStringLiteral("/");
        LayOutProgramFolder(Startup().AppPath);
        SwitchDatabaseFile(QString(), false);
        InitGlobals();
        CloseDB();
        QFile::link(QFileInfo(g_history).absoluteFilePath(), Startup().AppPath + QStringLiteral("Data/1.db"));
    }
};

void BM_CopyTool(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        const double resident = startPeak();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        CaptionCounter caption(QStringLiteral("复制数据"));
        const SaveResult<> result = CopyDatabase(caption, g_walk ? CopyPasses::Walk : CopyPasses::Bulk);
        g_mine = double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        g_minePeak = peakSince(resident);
        g_caption = caption.value();
        if (!result.saved())
            state.SkipWithError("the copy did not commit");
        CloseDatabaseFile();
        state.ResumeTiming();
    }
}

void BM_CopyFloor(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        const double resident = startPeak();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        SqliteDatabase db;
        db.open(Startup().AppPath + QStringLiteral("Data/demo.db"));
        db.execute(QStringLiteral("ATTACH DATABASE ? AS src"), {SqlValue(QFileInfo(g_history).absoluteFilePath())});
        db.begin();
        for (const CopyTable &table : CopyTables()) {
            const QString columns = table.writtenColumns().join(u',');
            db.execute(QStringLiteral("DELETE FROM main.") + table.name);
            db.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1 ORDER BY ID").arg(table.name, columns));
        }
        db.commit();
        db.close();
        g_floor = double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        g_floorPeak = peakSince(resident);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_CopyFloor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_CopyTool)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    g_history = UseLargeHistory(argc, argv, QDir::tempPath() + QStringLiteral("/orlinsoft-large-history.db"));
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--walk") == 0)
            g_walk = true;
        else if (std::strncmp(argv[i], "--history=", 10) != 0)
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    SetMessagePresenter([](const QString &text, const QString &) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return 1;
    });
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("copy (%s passes): %.1f s, peak %.0f MB; floor (INSERT ... SELECT through ATTACH): %.1f s, peak %.0f MB; "
                "ratio %.2f; caption %lld\n",
                g_walk ? "walked" : "bulk", g_mine, g_minePeak / 1048576.0, g_floor, g_floorPeak / 1048576.0,
                g_floor > 0 ? g_mine / g_floor : 0.0, static_cast<long long>(g_caption));
    return 0;
}
