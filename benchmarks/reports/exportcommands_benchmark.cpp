// 销售历史's 导明细 over a lines grid of 100,000 lines, through the whole
// command: the copy of the report's lines, the temporary totals row, the
// file name on the desktop, the progress and the workbook. Beside it, the
// floor: libxlsxwriter writing the same cells alone.
#include "benchmarks/support/directworkbook.h"
#include "benchmarks/support/turns.h"
#include "core/clock.h"
#include "core/notices.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/receipthistory.h"
#include "reportengine/reportopen.h"
#include "reportengine/reportexportsheets.h"
#include "reports/reportdefinitions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLines = 100000;

// The report's lines as its query fills them: a receipt every four lines
// over a month, sizes and colours, prices with cents.
void fillLines(GridModel &lines, GridModel &receipts) {
    namespace L = ReceiptLineColumn;
    namespace R = SalesReceiptColumn;
    lines.setRows(1);
    std::vector<QStringList> rows;
    rows.reserve(kLines);
    for (int i = 1; i <= kLines; ++i) {
        // The column constants count from 1 and the list from 0, hence the - 1 on each index
        // below. Columns that are not set stay null strings.
        QStringList row(L::Count);
        row[L::Number - 1] = QString::number(i);
        row[L::Document - 1] = QString::number(30000000 + i / 4);
        row[L::Date - 1] = QStringLiteral("12-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        row[L::Time - 1] = QStringLiteral("14:%1:09").arg(i % 60, 2, 10, QLatin1Char('0'));
        row[L::DocNumber - 1] = QStringLiteral("LS%1").arg(202612000000LL + i / 4);
        row[L::Employee - 1] = QStringLiteral("陈静");
        row[L::Member - 1] = i % 3 ? QStringLiteral("王丽") : QString();
        row[L::StyleNo - 1] = QStringLiteral("A%1").arg(10000 + i % 5000);
        row[L::StyleName - 1] = QStringLiteral("纯棉衬衫%1").arg(i % 97);
        row[L::Spec - 1] = QStringLiteral("XL");
        row[L::Model - 1] = QStringLiteral("红色");
        row[L::Quantity - 1] = QString::number(1 + i % 3);
        row[L::Cost - 1] = QStringLiteral("87.5");
        row[L::TagPrice - 1] = QStringLiteral("199");
        row[L::Discount - 1] = QStringLiteral("0.85");
        row[L::NetPrice - 1] = QStringLiteral("169.15");
        // Amount follows from the quantity and the net price set above: i = 2 gives quantity 3 and
        // 169.15 * 3 = 507.45.
        row[L::Amount - 1] = QString::number(169.15 * (1 + i % 3), 'f', 2);
        rows.push_back(std::move(row));
    }
    lines.appendRows(std::move(rows));
    // The receipts' totals row, which the export copies.
    receipts.setRows(2);
    receipts.setText(1, R::Quantity, QStringLiteral("199999"));
    receipts.setText(1, R::Cost, QStringLiteral("8749912.5"));
    receipts.setText(1, R::Due, QStringLiteral("19899801"));
    receipts.setText(1, R::Discount, QStringLiteral("0.85"));
    receipts.setText(1, R::Paid, QStringLiteral("16914830.85"));
}

// The set-up is done once, before the loop. Each iteration times the command and then the direct
// write with its own timer, so the counters leave out the directory listing and the clean-up that
// the benchmark's own time includes.
void BM_HistoryLinesExportBesideDirectWrite(benchmark::State &state) {
    PlainOptions options;
    // The options are a local object handed over by address, so the pointer is taken back with
    // SetOptions(nullptr) before this function returns.
    SetOptions(&options);
    EditStartup().OperatorId = AdministratorId;
    QTemporaryDir desktop;
    EditStartup().DesktopPath = desktop.path();
    const ReportDefinition &report = *FindReportDefinition(ScreenId::SalesHistory);
    std::array<GridModel, 6> models;
    ReportGrids grids;
    for (std::size_t i = 0; i < models.size(); ++i)
        grids.grids[i] = &models[i];
    ReportFilter filter;
    ReportState reportState;
    // Both callbacks drop what they are given, so progress and notices are still sent but cost
    // next to nothing here.
    const NoticeSink sink{[](int, const QString &) {}, [](const QString &) {}};
    const ReportContext context{report, filter, grids, reportState, sink};
    LayOutReport(context, 0, ReportAreaMeasures{14880, 7650, 90});
    // The layout has to come first, because fillLines sets rows and cells but no columns.
    fillLines(grids[5], grids[4]);

    // The floor's cells: the lines with the same totals row, read beforehand.
    GridModel withTotals;
    // The totals row goes into a copy, so grids[5] still holds the bare lines when the command
    // runs and adds its own.
    withTotals.copyFrom(grids[5]);
    AppendReceiptLinesTotals(withTotals, grids[4], SalesReceiptTotals(), true);
    const DirectWorkbook direct = DirectWorkbookOf(withTotals, true);
    const QByteArray directPath = QDir(desktop.path()).filePath(QStringLiteral("direct.xlsx")).toLocal8Bit();

    std::vector<double> command;
    std::vector<double> floor;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        report.commands.at(ToolbarButton::XLS)(context);
        command.push_back(timer.nsecsElapsed() / 1e9);
        timer.restart();
        if (!WriteDirectWorkbook(direct, directPath.constData()))
            state.SkipWithError("direct write failed");
        floor.push_back(timer.nsecsElapsed() / 1e9);
        // The pattern matches the command's workbook and passes over direct.xlsx in the same
        // folder. The match is deleted after each run, otherwise the next run could find two files
        // and fail the check for exactly one.
        const QStringList written = QDir(desktop.path()).entryList({QStringLiteral("零售明细*.xlsx")}, QDir::Files);
        if (written.size() != 1)
            state.SkipWithError("the command wrote no workbook");
        for (const QString &file : written)
            QFile::remove(QDir(desktop.path()).filePath(file));
    }
    const double commandMedian = MedianOf(command);
    const double floorMedian = MedianOf(floor);
    state.counters["command_s"] = commandMedian;
    state.counters["direct_s"] = floorMedian;
    state.counters["ratio"] = floorMedian > 0 ? commandMedian / floorMedian : 0;
    // The folder is removed when this function returns, so the startup values must not go on
    // pointing at it.
    EditStartup().DesktopPath.clear();
    SetOptions(nullptr);
}
BENCHMARK(BM_HistoryLinesExportBesideDirectWrite)->Unit(benchmark::kSecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    // Qt picks its platform plugin while QApplication is constructed, so the variable is set
    // before that. A value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so what remains besides the program name is a
    // mistyped or foreign argument and ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
