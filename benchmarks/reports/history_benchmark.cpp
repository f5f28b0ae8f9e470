// The histories on the large history, each beside its floor in the same
// run: the busiest month of the busiest shop's 销售历史 (both statements
// read on a connection of its own, the grids filled, the days grouped, the
// lines merged), 会员消费历史 of all members for that month, and that
// shop's busiest months of 批发历史 and 入库历史 (both statements, the
// grids filled, the totals row), against the same statements stepped
// through SQLite's C interface with every column read (goal: within 2x).
// A tick change on that 批发历史 (one document unticked: the totals and
// the lines shown again) beside the same walk over the rows held in plain
// vectors (goal: under 100 ms). That month's 结算历史, a year's 未结算统计
// of every shop and the 商品库存数量跟踪 of the year's busiest variant,
// each its whole run on emptied grids, beside its statement stepped
// through the C interface (goal: within 2x and under 1 s). Each pair runs
// by turns; the best of each counts, and the median of the runs' ratios
// follows on the same line.
//
//   history_benchmark                  builds the history in the temporary folder when missing or outdated
//   history_benchmark --history=FILE   runs on that file (its missing indexes are made first)
#include "benchmarks/reports/benchreportarea.h"
#include "benchmarks/support/turns.h"
#include "benchmarks/reports/floorread.h"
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
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/receipthistories.h"
#include "reportengine/receipthistory.h"
#include "reportengine/receiptqueries.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/stockhistories.h"
#include "reportengine/tickeddocuments.h"
#include "reportengine/tradehistories.h"
#include "reportengine/documenthistories.h"
#include "reportengine/producttrack.h"
#include "reportengine/settlementqueries.h"
#include "reportengine/settlements.h"
#include "reportengine/unsettledstats.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>
#include <unordered_set>

namespace {

// The base keeps the best times and the ratios of the turns; the two counts come from the latest
// run. What they count differs by benchmark: receipts or documents with their lines, or rows read
// and rows shown.
struct Pair : TurnsBesideFloor {
    std::size_t receipts = 0;
    std::size_t lines = 0;
};

// These values are set by main and prepare before the benchmarks start and are only read by them.
// The pairs go the other way: the benchmarks fill them and main prints them at the end.
QString g_path;
std::int64_t g_shop = 0;
QDate g_first;
QDate g_last;
Pair g_sales;
Pair g_members;
// The busiest months of g_shop's wholesale and stock-ins.
QDate g_wholesaleMonth;
QDate g_stockInMonth;
Pair g_wholesale;
Pair g_stockIn;
Pair g_tick;
Pair g_unsettled; // a year of every shop; receipts: rows read, lines: rows shown
// The busiest variant of the year: its shop and the product button's tag.
std::int64_t g_trackShop = 0;
QString g_trackTag;
Pair g_track;
Pair g_settlements; // the busiest month of the busiest shop

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

// The shop's name is looked up through the code cache's function, so this is called from the
// benchmarks, after main has loaded the caches.
ReportFilter monthFilter() {
    ReportFilter filter;
    filter.from = g_first;
    filter.to = g_last;
    filter.shop = g_shop;
    filter.shopName = Get_ZLK1Name(ShopCodeType, g_shop);
    return filter;
}

// Reads and fills a receipt history, then steps the same two statements as the floor, in each
// iteration. Taking turns this way lets a slow spell of the machine touch both sides. A run counts
// only when both sides found the same number of rows.
void runHistory(benchmark::State &state, const ReceiptHistorySpec &report, Pair &pair) {
    sqlite3 *raw = nullptr;
    // The floor has a connection of its own, apart from the report's, so neither side reads
    // through the other's page cache.
    sqlite3_open_v2(g_path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteDatabase db;
    db.open(g_path, SqliteDatabase::OpenMode::ReadOnly);
    const ReportFilter filter = monthFilter();
    const ReceiptHistoryAsk ask = AskReceiptHistory(report.query, filter);
    const HistoryStatement receipts = *ReceiptsStatement(ask);
    const HistoryStatement lines = *LinesStatement(ask);
    BenchReportArea area;
    ReportLayoutContext &c = area.c;
    // A default definition is enough to build the context, since the read and the fill are called
    // directly here and not through a definition's functions.
    const ReportDefinition definition;
    ReportState reportState;
    const ReportContext context{definition, filter, c.grids, reportState, InstalledNoticeSink()};
    for (auto _ : state) {
        // The layout is repeated before each run, ahead of the timer, so the fill starts from
        // freshly laid out grids and the layout's cost stays out of the measurement.
        LayoutReceiptHistory(c, report.layout);
        // Work that an earlier run left on the thread pool is finished before the clock starts, or
        // it would compete with this run for the processor.
        QThreadPool::globalInstance()->waitForDone();
        QElapsedTimer timer;
        timer.start();
        const ReportRows rows = ReadReceiptHistory(ask, db);
        FillReceiptHistory(context, rows, report.fill);
        const double mine = seconds(timer);
        timer.restart();
        const std::size_t floorReceipts = floorRead(raw, receipts);
        const std::size_t floorLines = floorRead(raw, lines);
        const double floor = seconds(timer);
        // Result sets are numbered from 1 and the models from 0, so the lines in rows(5) are
        // checked against models[4]. That grid has a heading row on top: 1000 lines must give 1001
        // rows.
        pair.receipts = rows.rows(4).size();
        pair.lines = rows.rows(5).size();
        if (floorReceipts != pair.receipts || floorLines != pair.lines ||
            area.models[4].rows() != static_cast<int>(pair.lines) + 1) {
            state.SkipWithError("the floor read other rows");
            break;
        }
        // Reached only after the row counts agreed, so a failed run leaves neither a best time nor
        // a ratio behind.
        pair.keep(mine, floor);
        // The benchmarks are registered with UseManualTime, so this is the time the library
        // reports. It covers the report alone; the floor shows up in the x_floor counter.
        state.SetIterationTime(mine);
    }
    sqlite3_close(raw);
    state.counters["receipts"] = static_cast<double>(pair.receipts);
    state.counters["lines"] = static_cast<double>(pair.lines);
    // Best time over best floor, which may come from different iterations. The median of the
    // ratios within each turn is printed by main.
    state.counters["x_floor"] = pair.mine / pair.floor;
}

// The report area's models laid out as 18000 × 9000 twips.
using Area = BenchReportArea;

// The month must be given by its first day. The end is found by going a month ahead and a day
// back, which suits any length: 2026-02-01 goes to 2026-03-01 and then to 2026-02-28.
ReportFilter monthOf(const QDate &first) {
    ReportFilter filter = monthFilter();
    filter.from = first;
    filter.to = first.addMonths(1).addDays(-1);
    return filter;
}

// A document history's month: its statements and fill, beside the raw read.
struct DocumentHistoryRun {
    // These two statements must be the ones that read runs for the same ask, because their row
    // counts are compared with its result sets.
    HistoryStatement documents;
    HistoryStatement lines;
    std::function<ReportRows(SqliteDatabase &)> read;
    std::function<void(Area &)> layout;
    std::function<void(const ReportContext &, const ReportRows &)> fill;
};

// Works like runHistory, but takes the layout, the read and the fill as functions, so wholesale
// and stock-in share one loop. The filter passed in has to be the one the statements were built
// from, since the fill sees it through the context.
void runDocumentHistory(benchmark::State &state, const ReportFilter &filter, const DocumentHistoryRun &run,
                        Pair &pair) {
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(g_path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteDatabase db;
    db.open(g_path, SqliteDatabase::OpenMode::ReadOnly);
    Area area;
    const ReportDefinition definition;
    ReportState reportState;
    const ReportContext context{definition, filter, area.c.grids, reportState, InstalledNoticeSink()};
    for (auto _ : state) {
        run.layout(area);
        QThreadPool::globalInstance()->waitForDone();
        QElapsedTimer timer;
        timer.start();
        const ReportRows rows = run.read(db);
        run.fill(context, rows);
        const double mine = seconds(timer);
        timer.restart();
        const std::size_t floorDocuments = floorRead(raw, run.documents);
        const std::size_t floorLines = floorRead(raw, run.lines);
        const double floor = seconds(timer);
        pair.receipts = rows.rows(1).size();
        pair.lines = rows.rows(2).size();
        // The documents grid has a heading and a totals row, so 40 documents must give 42 rows;
        // the lines grid has just the heading, so 300 lines give 301. An empty month is refused
        // too, as it would measure nothing.
        if (floorDocuments != pair.receipts || floorLines != pair.lines || pair.receipts == 0 ||
            area.models[0].rows() != static_cast<int>(pair.receipts) + 2 ||
            area.models[1].rows() != static_cast<int>(pair.lines) + 1) {
            state.SkipWithError("the floor read other rows");
            break;
        }
        pair.keep(mine, floor);
        state.SetIterationTime(mine);
    }
    sqlite3_close(raw);
    state.counters["documents"] = static_cast<double>(pair.receipts);
    state.counters["lines"] = static_cast<double>(pair.lines);
    state.counters["x_floor"] = pair.mine / pair.floor;
}

// The read function captures ask by reference. That holds because runDocumentHistory uses it only
// during the call, while ask is still alive.
void BM_WholesaleHistory(benchmark::State &state) {
    const ReportFilter filter = monthOf(g_wholesaleMonth);
    const TradeHistoryAsk ask = AskTradeHistory(TradeHistoryKind::Wholesale, {RightWholesaleHistory}, filter);
    runDocumentHistory(state, filter,
                       {*TradeDocumentsStatement(ask), *TradeLinesStatement(ask),
                        [&ask](SqliteDatabase &db) { return ReadTradeHistory(ask, db); },
                        [](Area &a) { LayoutWholesaleHistory(a.c); }, FillWholesaleHistory},
                       g_wholesale);
}
BENCHMARK(BM_WholesaleHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_StockInHistory(benchmark::State &state) {
    const ReportFilter filter = monthOf(g_stockInMonth);
    const StockHistoryAsk ask = AskStockHistory(StockHistoryKind::In, {RightStockInHistory}, filter);
    runDocumentHistory(state, filter,
                       {*StockDocumentsStatement(ask), *StockLinesStatement(ask),
                        [&ask](SqliteDatabase &db) { return ReadStockHistory(ask, db); },
                        [](Area &a) { LayoutStockMoveHistory(a.c, StockMove::In); },
                        [](const ReportContext &c, const ReportRows &rows) {
                            // The stock move fill needs the direction as a third argument, so a
                            // lambda binds it to fit the two-argument signature of
                            // DocumentHistoryRun.
                            FillStockMoveHistory(c, rows, StockMove::In);
                        }},
                       g_stockIn);
}
BENCHMARK(BM_StockInHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// A report row's whole run on emptied grids (its layout, prepare, the
// worker's read and the fill), beside the statements it reads stepped
// through SQLite's C interface; the floor's rows counted in documents.
void runReportRow(benchmark::State &state, ScreenId id, const ReportFilter &filter,
                  const std::function<std::vector<HistoryStatement>(const ReportContext &)> &statements, Pair &pair) {
    // The definitions are gathered on the first call and kept for the later ones. Being static,
    // the list also keeps the iterator found below valid for the whole benchmark.
    static const std::vector<ReportDefinition> reports = [] {
        std::vector<ReportDefinition> all = SettlementReports();
        for (ReportDefinition &d : DocumentHistoryReports())
            all.push_back(std::move(d));
        return all;
    }();
    // The id must belong to one of the two lists gathered above, since the result is used without
    // a test for the end.
    const auto found =
        std::find_if(reports.begin(), reports.end(), [id](const ReportDefinition &d) { return d.id == id; });
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(g_path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteDatabase db;
    db.open(g_path, SqliteDatabase::OpenMode::ReadOnly);
    Area area;
    ReportState reportState;
    const ReportContext context{*found, filter, area.c.grids, reportState, InstalledNoticeSink()};
    // The floor's statements are built once from the same context the report runs with, so both
    // sides ask for the same shop and dates and the building is not timed.
    const std::vector<HistoryStatement> floorStatements = statements(context);
    for (auto _ : state) {
        found->layout(context, area.c);
        QThreadPool::globalInstance()->waitForDone();
        QElapsedTimer timer;
        timer.start();
        // Prepare returns the query as a function, which is then run on this benchmark's
        // connection and its rows handed to the fill. The three are called one after the other on
        // this thread, so the time is their sum.
        const ReportQuery query = found->prepare(context);
        const ReportRows rows = query(context, db);
        found->fill(context, rows);
        const double mine = seconds(timer);
        timer.restart();
        std::size_t read = 0;
        for (const HistoryStatement &s : floorStatements)
            read += floorRead(raw, s);
        const double floor = seconds(timer);
        // The counts change meaning here: receipts takes the rows read by the floor's statements
        // together, and lines the height of the first grid with its heading included.
        pair.receipts = read;
        pair.lines = static_cast<std::size_t>(area.models[0].rows());
        // The two counts are not compared with each other, only checked for being there. A first
        // grid of two rows or fewer has at most one row below the heading, which is taken as an
        // empty report.
        if (read == 0 || area.models[0].rows() <= 2) {
            state.SkipWithError("the report or its floor found nothing");
            break;
        }
        pair.keep(mine, floor);
        state.SetIterationTime(mine);
    }
    sqlite3_close(raw);
    state.counters["read"] = static_cast<double>(pair.receipts);
    state.counters["rows"] = static_cast<double>(pair.lines);
    state.counters["x_floor"] = pair.mine / pair.floor;
}

// The year is that of the busiest retail month: a g_first of 2026-11-01 gives 2026-01-01 to
// 2026-12-31. Shop 0 stands for every shop.
ReportFilter yearOfAllShops() {
    ReportFilter filter;
    filter.from = QDate(g_first.year(), 1, 1);
    filter.to = QDate(g_first.year(), 12, 31);
    filter.shop = 0;
    return filter;
}

void BM_UnsettledStats(benchmark::State &state) {
    runReportRow(
        state, ScreenId::UnsettledStats, yearOfAllShops(),
        [](const ReportContext &c) { return std::vector<HistoryStatement>{*UnsettledStatement(AskUnsettled(c))}; },
        g_unsettled);
}
BENCHMARK(BM_UnsettledStats)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SettlementHistory(benchmark::State &state) {
    runReportRow(
        state, ScreenId::SettlementHistory, monthFilter(),
        [](const ReportContext &c) {
            // The shop and the dates are taken from the context's filter, the one the report
            // itself runs with, so the floor cannot drift from it.
            return std::vector<HistoryStatement>{*SettlementsStatement(
                AskSettlements(SettlementList::History, c.filter.shop, c.filter.from, c.filter.to))};
        },
        g_settlements);
}
BENCHMARK(BM_SettlementHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ProductTrack(benchmark::State &state) {
    ReportFilter filter = yearOfAllShops();
    // The variant was found together with its shop, so that shop replaces the 0 for every shop,
    // and the tag picks the product as its button would.
    filter.shop = g_trackShop;
    filter.pickTag = g_trackTag;
    runReportRow(
        state, ScreenId::ProductTrack, filter,
        [](const ReportContext &c) { return std::vector<HistoryStatement>{*ProductTrackStatement(AskProductTrack(c))}; },
        g_track);
}
BENCHMARK(BM_ProductTrack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The floor of a tick change: the documents and the lines as plain rows.
struct PlainDocument {
    // The key joins a document to its lines, as the document column does in the grids.
    QString key;
    bool ticked = true;
    double quantity = 0, tagAmount = 0, amount = 0;
};
struct PlainLine {
    QString key;
    // The running number among the shown lines; a hidden line keeps the number it had.
    int number = 0;
    bool shown = true;
};

// Fills the grids once and then clicks the same tick in each iteration, so the runs alternate
// between unticking and ticking again. The floor repeats the change on plain copies of the rows:
// flip the tick, sum the ticked documents, then show and number their lines.
void BM_WholesaleTickChange(benchmark::State &state) {
    const ReportFilter filter = monthOf(g_wholesaleMonth);
    const TradeHistoryAsk ask = AskTradeHistory(TradeHistoryKind::Wholesale, {RightWholesaleHistory}, filter);
    SqliteDatabase db;
    db.open(g_path, SqliteDatabase::OpenMode::ReadOnly);
    Area area;
    LayoutWholesaleHistory(area.c);
    const ReportDefinition definition;
    ReportState reportState;
    const ReportContext context{definition, filter, area.c.grids, reportState, InstalledNoticeSink()};
    FillWholesaleHistory(context, ReadTradeHistory(ask, db));
    GridModel &documents = area.models[0];
    GridModel &lines = area.models[1];
    std::vector<PlainDocument> plainDocuments;
    // Row 0 is the heading and the last row the totals, so both are left out. The lines grid below
    // has no totals row and is read to its end.
    for (int r = 1; r < documents.rows() - 1; ++r)
        plainDocuments.push_back({documents.text(r, HistoryDocColumn::Document), true,
                                  Val(documents.text(r, WholesaleDocColumn::Quantity)),
                                  Val(documents.text(r, WholesaleDocColumn::TagAmount)),
                                  Val(documents.text(r, WholesaleDocColumn::Amount))});
    std::vector<PlainLine> plainLines;
    for (int r = 1; r < lines.rows(); ++r)
        plainLines.push_back({lines.text(r, HistoryLineColumn::Document)});
    // With two documents at least, unticking one still leaves another to be summed and shown.
    if (plainDocuments.size() < 2) {
        state.SkipWithError("no documents to tick");
        return;
    }
    // A grid row near the middle, counted from 1: 41 documents give row 20, which is index 19 in
    // the plain vector.
    const int row = static_cast<int>(plainDocuments.size() / 2);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TickedDocumentsClick(documents, lines, TickedHistory::Wholesale, row, HistoryDocColumn::Tick);
        const double mine = seconds(timer);
        timer.restart();
        PlainDocument &doc = plainDocuments[static_cast<std::size_t>(row - 1)];
        doc.ticked = !doc.ticked;
        // The keys of the ticked documents are gathered first, so each line needs one hash lookup
        // and not a search through the documents.
        std::unordered_set<QString> keys;
        double quantity = 0, tagAmount = 0, amount = 0;
        for (const PlainDocument &d : plainDocuments)
            if (d.ticked) {
                keys.insert(d.key);
                quantity += d.quantity;
                tagAmount += d.tagAmount;
                amount += d.amount;
            }
        int shown = 0;
        for (PlainLine &l : plainLines) {
            l.shown = keys.count(l.key) > 0;
            l.number = l.shown ? ++shown : l.number;
        }
        benchmark::DoNotOptimize(quantity + tagAmount + amount);
        const double floor = seconds(timer);
        // A totals row reading zero while the plain sum is not zero means the click did not write
        // the totals. The amounts themselves are not compared.
        if (Val(documents.text(documents.rows() - 1, WholesaleDocColumn::Amount)) == 0 && amount != 0) {
            state.SkipWithError("the totals row was not written");
            break;
        }
        g_tick.keep(mine, floor);
        g_tick.receipts = plainDocuments.size();
        g_tick.lines = plainLines.size();
        state.SetIterationTime(mine);
    }
    state.counters["x_floor"] = g_tick.mine / g_tick.floor;
}
BENCHMARK(BM_WholesaleTickChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SalesHistory(benchmark::State &state) { runHistory(state, SalesHistorySpec(), g_sales); }
BENCHMARK(BM_SalesHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_MemberHistory(benchmark::State &state) { runHistory(state, MemberHistorySpec(), g_members); }
BENCHMARK(BM_MemberHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The indexes a start makes when they are missing, and the busiest month
// of the busiest shop by its retail lines.
void prepare() {
    // Opened for writing, unlike the benchmarks' connections, because missing indexes are added.
    // They come before the queries below and before any timing, so all the runs find them in
    // place.
    SqliteDatabase db;
    db.open(g_path);
    AddMissingWorkingIndexes(db);
    const SqlResult busiest = db.query(QStringLiteral("SELECT BR, substr(DT,1,7) AS M, count(*) AS N FROM KCLS "
                                                      "WHERE CS=7 GROUP BY BR, M ORDER BY N DESC LIMIT 1"));
    // The file must hold at least one retail line, as the first row is used without a check. A
    // month such as 2026-11 gets -01 added to make a full ISO date.
    g_shop = busiest.rows[0][0].integer();
    g_first = QDate::fromString(busiest.rows[0][1].text() + QStringLiteral("-01"), Qt::ISODate);
    g_last = g_first.addMonths(1).addDays(-1);
    // That shop's busiest months of wholesale (recorded there: RB) and of
    // stock-ins (its own: BR).
    const auto busiestMonth = [&db](const QString &sql) {
        // The shop is bound as the one parameter of either query. A shop without such lines falls
        // back to its busiest retail month, so the filter still has a valid date.
        const SqlResult month = db.query(sql, {SqlValue(static_cast<long long>(g_shop))});
        return month.rows.empty() ? g_first
                                  : QDate::fromString(month.rows[0][0].text() + QStringLiteral("-01"), Qt::ISODate);
    };
    g_wholesaleMonth = busiestMonth(QStringLiteral("SELECT substr(DT,1,7) AS M, count(*) AS N FROM KCLS WHERE CS=5 "
                                                   "AND RB=? GROUP BY M ORDER BY N DESC LIMIT 1"));
    g_stockInMonth = busiestMonth(QStringLiteral("SELECT substr(DT,1,7) AS M, count(*) AS N FROM KCLS WHERE CS=2 "
                                                 "AND BR=? GROUP BY M ORDER BY N DESC LIMIT 1"));
    const SqlResult variant = db.query(QStringLiteral("SELECT BR,K1,GG,XH,count(*) AS N FROM KCLS GROUP BY BR,K1,GG,XH "
                                                      "ORDER BY N DESC LIMIT 1"));
    g_trackShop = variant.rows[0][0].integer();
    // Column 0 is the shop; columns 1 to 3 are each padded to eight digits and joined. The values
    // 12, 3 and 4 become 000000120000000300000004.
    for (int c = 1; c <= 3; ++c)
        g_trackTag += QStringLiteral("%1").arg(variant.rows[0][c].integer(), 8, 10, QLatin1Char('0'));
    db.close();
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QApplication app(argc, argv);
    g_path = UseLargeHistory(argc, argv, QDir::tempPath() + QStringLiteral("/orlinsoft-large-history.db"));
    // Runs once the path is known and before the benchmarks, which take their shop, months and
    // variant from it.
    prepare();
    EditStartup().AppPath = QFileInfo(g_path).absolutePath() + QStringLiteral("/");
    EditStartup().ConnectionString = g_path;
    EditStartup().OperatorId = AdministratorId;
    // A message is answered with 1 straight away, so no dialog waits for a click in the middle of
    // a run.
    SetMessagePresenter([](const QString &, const QString &) { return 1; });
    // With the clock fixed, whatever asks it for the time gets the same answer in each run.
    SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    // The caches are loaded after the startup values name the database, and before the benchmarks,
    // whose filters and fills look names up in them.
    Load_ZLK1Cache();
    Load_ZLYGCache();
    Load_ZLKHCache();
    Load_ZLCPCache();
    CloseDB();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto report = [](const char *title, const Pair &p) {
        // A floor still at the largest double belongs to a benchmark that kept no run, for
        // instance one left out by a filter, and gets no line. The test for more than zero guards
        // the division.
        if (p.floor > 0 && p.floor != std::numeric_limits<double>::max())
            std::printf("%s, %s (shop %lld): %zu receipts, %zu lines: %.2f ms   floor %.2f ms   x %.2f  (goal within 2)"
                        "   median x %.2f of %zu runs by turns\n",
                        title, qPrintable(g_first.toString(QStringLiteral("yyyy-MM"))), static_cast<long long>(g_shop),
                        p.receipts, p.lines, p.mine * 1e3, p.floor * 1e3, p.mine / p.floor, p.medianRatio(),
                        p.ratios.size());
    };
    std::printf("\n");
    report("销售历史", g_sales);
    report("会员消费历史", g_members);
    // The same line for the document histories, with the month passed in, because wholesale and
    // stock-in each have a busiest month of their own.
    const auto documentReport = [](const char *title, const QDate &month, const Pair &p) {
        if (p.floor > 0 && p.floor != std::numeric_limits<double>::max())
            std::printf("%s, %s (shop %lld): %zu documents, %zu lines: %.2f ms   floor %.2f ms   x %.2f  (goal within 2)"
                        "   median x %.2f of %zu runs by turns\n",
                        title, qPrintable(month.toString(QStringLiteral("yyyy-MM"))), static_cast<long long>(g_shop),
                        p.receipts, p.lines, p.mine * 1e3, p.floor * 1e3, p.mine / p.floor, p.medianRatio(),
                        p.ratios.size());
    };
    documentReport("批发历史", g_wholesaleMonth, g_wholesale);
    documentReport("入库历史", g_stockInMonth, g_stockIn);
    const auto reportRowReport = [](const char *title, const Pair &p) {
        if (p.floor > 0 && p.floor != std::numeric_limits<double>::max())
            std::printf("%s: %zu rows read, %zu rows shown: %.2f ms (goal under 1000)   floor %.2f ms   x %.2f  (goal "
                        "within 2)   median x %.2f of %zu runs by turns\n",
                        title, p.receipts, p.lines, p.mine * 1e3, p.floor * 1e3, p.mine / p.floor, p.medianRatio(),
                        p.ratios.size());
    };
    // The title is a temporary string whose characters last until the end of this statement, which
    // is long enough because the line is printed inside the call.
    reportRowReport(qPrintable(QStringLiteral("结算历史, %1 (shop %2)")
                                   .arg(g_first.toString(QStringLiteral("yyyy-MM")))
                                   .arg(g_shop)),
                    g_settlements);
    reportRowReport("未结算统计, a year of every shop", g_unsettled);
    reportRowReport(qPrintable(QStringLiteral("商品库存数量跟踪, the year's busiest variant %1 in shop %2")
                                   .arg(g_trackTag)
                                   .arg(g_trackShop)),
                    g_track);
    // No ratio is printed here, so a floor of zero needs no guard; the goal is an absolute time.
    if (g_tick.floor != std::numeric_limits<double>::max())
        std::printf("批发历史 tick change (%zu documents, %zu lines): %.2f ms (goal under 100)   plain vectors %.3f ms\n",
                    g_tick.receipts, g_tick.lines, g_tick.mine * 1e3, g_tick.floor * 1e3);
    return 0;
}
