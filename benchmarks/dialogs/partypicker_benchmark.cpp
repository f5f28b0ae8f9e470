// The party picker at the large shop (200,000 members): its opening on the
// wholesale screen with a served-parties line of 1,000 keys, and one
// keystroke of its search. Beside each, in the same run, the floor: the
// same rows, made beforehand, added to a bare grid with redraw off (for the
// keystroke after a plain scan of the same upper-case search texts).
// Each figure is the median of seven runs, the picker's and the floor's
// taken by turns. Prints the ratios to the floor (goals: opening within 2,
// a keystroke within 3), and the first opening after the start-up worker
// has made the pickers' prepared row and search texts behind the window,
// with the time from the login (the four caches read in the program's
// order) until those texts are ready.
//
//   partypicker_benchmark                 builds the large shop in a temporary folder
//   partypicker_benchmark --shop=FILE     reads that database
#include "benchmarks/caches/largeshop.h"
#include "benchmarks/support/processmemory.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/startupload.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "core/todaymembersfile.h"
#include "dialogs/partypicker.h"
#include "platform/gridmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The rows a keystroke drops are freed on a pool thread while the list
// shows (GridModel): each timed step starts after that, as the pause
// between two keys would let it, so that neither the picker nor the floor
// pays for the other's freeing.
void settle() { QThreadPool::globalInstance()->waitForDone(); }

const LargeShopSize Size;
const QDate Day(2026, 12, 16);

// The wholesale panel's customer picker: members, today's served first.
PartyPickRequest wholesaleRequest() {
    PartyPickRequest request{PartyEditorRequest{ScreenId::Wholesale}, PartyPick::Customer, 0};
    request.list = PartyList::Members;
    request.servedFirst = true;
    request.addButton = PartyAddButton::Member;
    return request;
}
QString g_servedLine;
QString g_typed;

struct FloorEntry {
    QString search;
    QString row;
};
std::vector<FloorEntry> g_floor; // this shop's live members, newest first
std::vector<QString> g_openingRows;

constexpr int Runs = 7;

double median(std::vector<double> times) {
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Figures {
    double load = 0, textsReady = 0;
    double firstOpening = 0, opening = 0, openingFloor = 0, key = 0, keyFloor = 0;
    int openingRows = 0, keyRows = 0;
};
Figures g_figures;

void prepare() {
    const MemberCache &members = Members();
    // 1,000 served keys spread over the cache, some served twice.
    g_servedLine = Day.toString(QStringLiteral("yyyy-MM-dd")) + TodayMembersSeparator;
    for (int n = 0; n < 1000; ++n) {
        const int index = 1 + (n * 197 + (n % 7 == 0 ? 0 : 13)) % members.count();
        g_servedLine += QString::number(members[index].K1) + TodayMembersSeparator;
    }
    for (int i = members.count(); i >= 1; --i) {
        const MemberCacheEntry &e = members[i];
        if (e.CS == MemberParty && e.CB == Startup().ThisShopId && e.KD > 0 && e.BDTY == 0)
            g_floor.push_back({e.SearchText.value(), e.PickRowText.value()});
    }
    // What the picker lists at opening, made beforehand.
    PartyPicker picker(wholesaleRequest());
    QElapsedTimer timer;
    timer.start();
    picker.Init_Frm7(g_servedLine, Day);
    g_figures.firstOpening = timer.nsecsElapsed() / 1e9;
    for (int r = 1; r < picker.Grid1().rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < picker.Grid1().cols(); ++c)
            cells << picker.Grid1().text(r, c);
        g_openingRows.push_back(cells.join(QLatin1Char('\t')));
    }
    // A few digits of a mobile number, as typed at the counter.
    g_typed = QString(members[members.count() / 3].LXRM).left(5);
}

void makeBare(GridModel &grid) {
    grid.setCols(11);
    grid.setRedraw(false);
}

double openingFloor() {
    GridModel grid;
    makeBare(grid);
    settle();
    QElapsedTimer timer;
    timer.start();
    for (const QString &row : g_openingRows)
        grid.addItem(row);
    return timer.nsecsElapsed() / 1e9;
}

double keyFloor(int &rows) {
    GridModel grid;
    makeBare(grid);
    settle();
    QElapsedTimer timer;
    timer.start();
    int n = 0;
    for (const FloorEntry &f : g_floor)
        if (f.search.contains(g_typed))
            grid.addItem(QString::number(++n) + QLatin1Char('\t') + f.row);
    const double seconds = timer.nsecsElapsed() / 1e9;
    rows = grid.rows() - 1;
    return seconds;
}

void BM_Opening(benchmark::State &state) {
    std::vector<double> times;
    std::vector<double> floors;
    for (auto _ : state) {
        floors.push_back(openingFloor());
        PartyPicker picker(wholesaleRequest());
        settle();
        QElapsedTimer timer;
        timer.start();
        picker.Init_Frm7(g_servedLine, Day);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        g_figures.openingRows = picker.Grid1().rows() - 1;
        if (g_figures.openingRows != static_cast<int>(g_openingRows.size()))
            state.SkipWithError("the picker lists other parties than the floor");
    }
    g_figures.opening = median(times);
    g_figures.openingFloor = median(floors);
    state.counters["x_floor"] = g_figures.opening / g_figures.openingFloor;
}

BENCHMARK(BM_Opening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs);

void BM_Keystroke(benchmark::State &state) {
    std::vector<double> times;
    std::vector<double> floors;
    for (auto _ : state) {
        int floorRows = 0;
        floors.push_back(keyFloor(floorRows));
        PartyPicker picker(wholesaleRequest());
        picker.Init_Frm7(g_servedLine, Day);
        settle();
        QElapsedTimer timer;
        timer.start();
        picker.Search(g_typed);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        g_figures.keyRows = picker.Grid1().rows() - 1;
        if (g_figures.keyRows != floorRows)
            state.SkipWithError("the search lists other parties than the floor");
    }
    g_figures.key = median(times);
    g_figures.keyFloor = median(floors);
    state.counters["x_floor"] = g_figures.key / g_figures.keyFloor;
}

BENCHMARK(BM_Keystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs);

void printSummary() {
    const Figures &f = g_figures;
    if (f.opening <= 0 || f.key <= 0)
        return;
    std::printf("\nThe party picker at the large shop (%d members, 1,000 served keys), medians of %d runs\n",
                Size.members, Runs);
    std::printf("  first opening after the load (the prepared texts made): %8.2f ms\n", f.firstOpening * 1e3);
    std::printf("  from the login until the pickers' texts are ready: %8.0f ms   (the four caches %.0f ms, then the "
                "texts behind the window; goal: within 3 s)\n",
                f.textsReady * 1e3, f.load * 1e3);
    std::printf("  opening:   %7d listed %8.2f ms   floor %8.2f ms   x %.2f (goal: within 2)\n", f.openingRows,
                f.opening * 1e3, f.openingFloor * 1e3, f.opening / f.openingFloor);
    std::printf("  \"%s\": %7d listed %8.2f ms   floor %8.2f ms   x %.2f (goal: within 3)\n",
                g_typed.toUtf8().constData(), f.keyRows, f.key * 1e3, f.keyFloor * 1e3, f.key / f.keyFloor);
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    KeepFreedMemory();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = UseLargeShop(argc, argv, dir.filePath(QStringLiteral("shop.db")), Size);
    EditStartup().ConnectionString = path;
    EditStartup().ThisShopId = LargeShopThisShop();
    // The login: the caches in the program's order, then the window shows
    // and the start-up worker makes both pickers' texts; the first opening
    // (in prepare) comes after it has finished.
    QElapsedTimer login;
    login.start();
    Load_ZLK1Cache();
    Load_ZLYGCache();
    LoadMembersAndProducts();
    g_figures.load = login.nsecsElapsed() / 1e9;
    PreparePickerTexts();
    Members().waitForPrepared();
    Products().waitForPrepared();
    g_figures.textsReady = login.nsecsElapsed() / 1e9;
    CloseDB();
    prepare();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
