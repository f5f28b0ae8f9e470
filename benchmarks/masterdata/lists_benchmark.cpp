// The list screens on the large shop: the product list's full fill at a head
// office (100,000 styles) against filling a bare grid model with the same
// row texts, and a keystroke in the search box narrowing the product list
// and the member list (200,000 members) against a plain scan of the caches'
// search texts with the same words. Floors and lists run in one run; the
// summary prints each ratio to its floor and the keystrokes' times.
//
//   lists_benchmark                 builds the shop in a temporary folder
//   lists_benchmark --shop=FILE     uses (or first builds) that database
#include "benchmarks/caches/largeshop.h"
#include "benchmarks/support/turns.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "masterdata/categoryfilter.h"
#include "masterdata/peoplelists.h"
#include "masterdata/productlist.h"
#include "platform/gridmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <vector>

namespace {

QString g_shopPath;

// Typed into the search box: a fabric and an item of the product names,
// and a member's pinyin.
const QString ProductWords = QStringLiteral("zhensi weiyi");
const QString MemberWords = QStringLiteral("wangxiu");

struct Figures {
    double fillFloor = 0;
    double fill = 0;
    double productFloor = 0;
    double productKeystroke = 0;
    double memberFloor = 0;
    double memberKeystroke = 0;
    int filledRows = 0;
    int productRows = 0;
    int memberRows = 0;
};
Figures g_figures;

void loadShop() {
    if (Products().count() > 0)
        return;
    CloseDB();
    EditStartup().ConnectionString = g_shopPath;
    EditStartup().ThisShopId = LargeShopThisShop();
    EditStartup().ThisShopType = 1; // the head office lists every product
    Load_ZLK1Cache();
    Load_ZLYGCache();
    Load_ZLKHCache();
    Load_ZLCPCache();
}

ProductListInputs headOffice() {
    ProductListInputs inputs;
    inputs.shop = Startup().ThisShopId;
    inputs.shopType = 1;
    inputs.showCost = true;
    return inputs;
}

// The best of the runs, in seconds.
void BM_FillFloor(benchmark::State &state) {
    loadShop();
    // The texts the fill writes, read back row by row; the filled list is
    // gone before the floor runs.
    std::vector<QString> texts;
    int cols = 0;
    {
        GridModel filled;
        LayOutProductList(filled);
        Init_GridSP_Data(filled, ProductListKind::All, headOffice());
        cols = filled.cols();
        texts.reserve(static_cast<std::size_t>(filled.rows()));
        for (int r = 1; r < filled.rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < filled.cols(); ++c)
                cells << filled.text(r, c);
            texts.push_back(cells.join(u'\t'));
        }
    }
    malloc_trim(0);
    g_figures.fillFloor = BestTime(state, [&] {
        GridModel grid;
        grid.setCols(cols);
        grid.setRedraw(false);
        for (const QString &text : texts)
            grid.addItem(text);
        benchmark::DoNotOptimize(grid.rows());
    });
    state.counters["rows"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_FillFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Init_GridSP_Data(benchmark::State &state) {
    loadShop();
    int rows = 0;
    g_figures.fill = BestTime(state, [&] {
        GridModel list;
        LayOutProductList(list);
        Init_GridSP_Data(list, ProductListKind::All, headOffice());
        rows = list.rows() - 1;
    });
    g_figures.filledRows = rows;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Init_GridSP_Data)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor of a keystroke: every search text of the cache, as the cache
// makes it, tested for the words.
template <typename Cache> int scanSearchTexts(const Cache &cache, const SearchWords &words) {
    int found = 0;
    for (int i = 1; i <= cache.count(); ++i)
        found += words.matches(cache[i].SearchText.value());
    return found;
}

void BM_ProductScanFloor(benchmark::State &state) {
    loadShop();
    const SearchWords words(ProductWords);
    int found = 0;
    g_figures.productFloor = BestTime(state, [&] { found = scanSearchTexts(Products(), words); });
    state.counters["found"] = found;
}
BENCHMARK(BM_ProductScanFloor)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProductKeystroke(benchmark::State &state) {
    loadShop();
    GridModel list;
    LayOutProductList(list);
    g_figures.productKeystroke =
        BestTime(state, [&] { Filter_GridSP(list, SearchWords(ProductWords), CategoryChoice(), headOffice()); });
    g_figures.productRows = list.rows() - 1;
    state.counters["rows"] = g_figures.productRows;
}
BENCHMARK(BM_ProductKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MemberScanFloor(benchmark::State &state) {
    loadShop();
    const SearchWords words(MemberWords);
    int found = 0;
    g_figures.memberFloor = BestTime(state, [&] { found = scanSearchTexts(Members(), words); });
    state.counters["found"] = found;
}
BENCHMARK(BM_MemberScanFloor)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MemberKeystroke(benchmark::State &state) {
    loadShop();
    GridModel list;
    LayOutPeopleList(list, MemberListLayout(), true);
    g_figures.memberKeystroke = BestTime(state, [&] { FillPartyList(list, MemberParty, SearchWords(MemberWords)); });
    g_figures.memberRows = list.rows() - 1;
    state.counters["rows"] = g_figures.memberRows;
}
BENCHMARK(BM_MemberKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

void printRatio(const char *name, double seconds, double floor, const char *goal) {
    if (seconds <= 0 || floor <= 0)
        return;
    std::printf("  %-28s %8.1f ms   floor %8.1f ms   ratio %5.2f   (%s)\n", name, seconds * 1e3, floor * 1e3,
                seconds / floor, goal);
}

void printSummary() {
    const Figures &f = g_figures;
    std::printf("\nList screens on the large shop (%d products, %d parties; best runs)\n", Products().count(),
                Members().count());
    printRatio("Init_GridSP_Data, head office", f.fill, f.fillFloor, "goal: within 2x of the bare grid fill");
    std::printf("    %d rows\n", f.filledRows);
    printRatio("keystroke, product list", f.productKeystroke, f.productFloor, "goal: within 2x, under 50 ms");
    std::printf("    \"%s\": %d rows\n", qPrintable(ProductWords), f.productRows);
    printRatio("keystroke, member list", f.memberKeystroke, f.memberFloor, "goal: within 2x, under 50 ms");
    std::printf("    \"%s\": %d rows\n", qPrintable(MemberWords), f.memberRows);
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_shopPath = UseLargeShop(argc, argv, dir.filePath(QStringLiteral("shop.db")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    CloseDB();
    return 0;
}
