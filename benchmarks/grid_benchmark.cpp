// How fast the grid fills and scrolls with 100,000 rows: the list screens
// fill their grids row by row from the caches with redraw off.
#include "ui/gridview.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int kRows = 100000;
const QColor kPink(255, 128, 128);
const QColor kMark(246, 244, 236);
const QColor kBlue(0, 0, 192);

void layOut(GridModel &grid) {
    grid.setCols(12);
    grid.setRows(1);
    for (int c = 1; c < 12; ++c) {
        grid.setColumnWidth(c, 80);
        grid.setText(0, c, QStringLiteral("列%1").arg(c));
    }
}

// One list row as the screens build it: a tab-separated text, a key in a
// Tag and the row's state in its colours.
void fill(GridModel &grid) {
    grid.setRedraw(false);
    grid.setRows(1);
    for (int i = 1; i <= kRows; ++i) {
        grid.addItem(QStringLiteral("%1\tA%2\t衬衫%3\t均码\t红色\t%4\t45.6\t39\t%5\t备注\t店铺")
                         .arg(i)
                         .arg(100000 + i)
                         .arg(i % 97)
                         .arg(i % 13)
                         .arg(i * 3));
        grid.setTag(i, 1, QString::number(10000000 + i));
        if (i % 3 == 0)
            grid.setBackColour(i, 1, i, 11, kPink);
        else if (i % 2 == 0)
            grid.setBackColour(i, 1, i, 11, kMark);
        grid.setForeColour(i, 6, kBlue);
    }
    grid.setRedraw(true);
    grid.refresh();
}

void BM_Fill100000RowsWithColoursAndTags(benchmark::State &state) {
    for (auto _ : state) {
        GridModel grid;
        layOut(grid);
        fill(grid);
        benchmark::DoNotOptimize(grid.rows());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Fill100000RowsWithColoursAndTags)->Unit(benchmark::kMillisecond);

void BM_SortColumnOf100000Rows(benchmark::State &state) {
    GridModel grid;
    layOut(grid);
    fill(grid);
    grid.setHeldBottomRows(1);
    bool descending = false;
    for (auto _ : state) {
        grid.sort(9, descending ? GridSortOrder::Descending : GridSortOrder::Ascending);
        descending = !descending;
    }
}
BENCHMARK(BM_SortColumnOf100000Rows)->Unit(benchmark::kMillisecond);

// One scroll step: the top row moves and the visible page is painted.
void BM_ScrollAndPaintOnePage(benchmark::State &state) {
    GridView view;
    view.resize(1000, 700);
    layOut(view.model());
    fill(view.model());
    view.model().setExtendLastCol(true);
    QImage frame(view.viewport()->size(), QImage::Format_RGB32);
    int top = 1;
    for (auto _ : state) {
        top = (top + 997) % (kRows - 40) + 1;
        view.model().setTopRow(top);
        view.viewport()->render(&frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScrollAndPaintOnePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
