// How fast the grid fills and scrolls with 100,000 rows: the list screens
// fill their grids row by row from the caches with redraw off. And how
// fast it exports them, beside libxlsxwriter writing the same cells
// directly (the floor).
#include "benchmarks/support/directworkbook.h"
#include "core/clock.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>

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

// ---- workbook export ----

constexpr int kExportCols = 20;

// A report of 20 columns: kinds as the layouts give them (numbers in the
// number columns, texts elsewhere), alternating row colours, a blue
// amount column and a merged note every 50 rows.
struct ExportColumn {
    int alignment;
    bool number;
};
const ExportColumn kExportColumns[kExportCols + 1] = {
    {GridAlign::General, false},     {GridAlign::CenterCenter, true},  {GridAlign::LeftCenter, false},
    {GridAlign::LeftCenter, false},  {GridAlign::CenterCenter, false}, {GridAlign::CenterCenter, false},
    {GridAlign::CenterCenter, true}, {GridAlign::RightCenter, true},   {GridAlign::RightCenter, true},
    {GridAlign::RightCenter, true},  {GridAlign::CenterCenter, false}, {GridAlign::RightCenter, true},
    {GridAlign::LeftCenter, false},  {GridAlign::RightCenter, true},   {GridAlign::CenterCenter, false},
    {GridAlign::LeftCenter, false},  {GridAlign::CenterCenter, true},  {GridAlign::RightCenter, false},
    {GridAlign::LeftCenter, false},  {GridAlign::RightCenter, true},   {GridAlign::LeftCenter, false},
};

QString exportRowText(int i) {
    return QStringLiteral("%1\tA%2\t衬衫%3\t均码\t红色\t%4\t45.6\t0.85\t%5.76\t69012345%6\t%7\t备注%8\t12.50\t"
                          "2026-12-16\t旗舰店\t%9\t99.90\t员工%10\t1.00\t说明")
        .arg(i)
        .arg(100000 + i)
        .arg(i % 97)
        .arg(i % 13)
        .arg(i % 1000)
        .arg(10000 + i % 89999)
        .arg(i * 7)
        .arg(i % 31)
        .arg(i % 9)
        .arg(i % 17);
}

void fillExportGrid(GridModel &grid) {
    grid.setCols(kExportCols + 1);
    grid.setRows(1);
    grid.setColumnWidth(0, 0);
    for (int c = 1; c <= kExportCols; ++c) {
        grid.setColumnWidth(c, 60 + (c % 4) * 20);
        grid.setColumnAlignment(c, kExportColumns[c].alignment);
        grid.setColumnInputKind(c, kExportColumns[c].number ? GridInput::FixedNumber : GridInput::AnyText);
        grid.setText(0, c, QStringLiteral("列%1").arg(c));
    }
    grid.setDefaultRowHeight(24);
    grid.setRedraw(false);
    for (int i = 1; i <= kRows; ++i) {
        grid.addItem(exportRowText(i));
        if (i % 3 == 0)
            grid.setBackColour(i, 1, i, kExportCols, kPink);
        else if (i % 2 == 0)
            grid.setBackColour(i, 1, i, kExportCols, kMark);
        grid.setForeColour(i, 9, kBlue);
        if (i % 50 == 0)
            grid.merge(i, 18, i, 20);
    }
    grid.setRedraw(true);
}

// Both in one run, so the ratio compares like with like on the machine's
// state of the moment.
void BM_Export100000RowsBesideDirectWrite(benchmark::State &state) {
    GridModel grid;
    fillExportGrid(grid);
    const DirectWorkbook direct = DirectWorkbookOf(grid, true);
    QTemporaryDir dir;
    const QString exportPath = dir.filePath(QStringLiteral("export.xlsx"));
    const QByteArray directPath = dir.filePath(QStringLiteral("direct.xlsx")).toLocal8Bit();
    double exportSeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!grid.exportWorkbook(exportPath, true))
            state.SkipWithError("export failed");
        exportSeconds += timer.nsecsElapsed() / 1e9;
        timer.restart();
        if (!WriteDirectWorkbook(direct, directPath.constData()))
            state.SkipWithError("direct write failed");
        directSeconds += timer.nsecsElapsed() / 1e9;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["export_s"] = exportSeconds / n;
    state.counters["direct_s"] = directSeconds / n;
    state.counters["ratio"] = directSeconds > 0 ? exportSeconds / directSeconds : 0;
}
BENCHMARK(BM_Export100000RowsBesideDirectWrite)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
