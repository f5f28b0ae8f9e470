/*
 * Checks the export commands of the report toolbars against one table of report, button, file and
 * right. The commands run directly on grids filled with plain figures, and the test looks at the
 * files that appear in a temporary desktop folder and at the messages shown. Further tests read a
 * written workbook back to see that awkward texts stay text, and check how a ranking's last sort
 * gets into its file name. The desktop, clock, rights reader and message presenter are global
 * settings, set up before each fixture test and taken back after it.
 */
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/notices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/productranking.h"
#include "reportengine/receipthistory.h"
#include "reportengine/reportexportsheets.h"
#include "reports/reportdefinitions.h"
#include "reports/reportexports.h"
#include "tests/support/workbookfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// An operator other than the administrator, so that the rights text decides. The reader installed
// in SetUp gives an empty text for any other id.
constexpr std::int64_t Clerk = 10000005;

// The export buttons of the report toolbars: which report answers which
// button, the file it writes and the right it runs under.
struct ExportRow {
    ScreenId report;
    ToolbarButton button;
    // Null for the SMM row as well; for a row without a file the export test checks only the
    // refusal.
    const char *file; // the name before the time stamp; none for 打印
    const char *right;
};

// Read in both directions: a command with no row here fails the toolbar test, and so does a row
// with no command. Two buttons of one report may share a right, as XLS and OFC do under 581.
const ExportRow ExportRows[] = {
    {ScreenId::PurchaseHistory, ToolbarButton::XLS, "采购历史", "501"},
    {ScreenId::StockOutHistory, ToolbarButton::XLS, "出库历史", "541"},
    {ScreenId::StockInHistory, ToolbarButton::XLS, "入库历史", "531"},
    {ScreenId::WholesaleHistory, ToolbarButton::XLS, "批发历史", "511"},
    {ScreenId::StockTakeHistory, ToolbarButton::XLS, "盘点历史", "521"},
    {ScreenId::CashierHistory, ToolbarButton::XLS, "员工收银明细", "581"},
    {ScreenId::SalesHistory, ToolbarButton::XLS, "零售明细", "551"},
    {ScreenId::MemberPurchaseHistory, ToolbarButton::XLS, "会员消费明细", "591"},
    {ScreenId::WholesaleRanking, ToolbarButton::XLS, "批发排行", "613"},
    {ScreenId::RetailRanking, ToolbarButton::XLS, "零售排行", "603"},
    {ScreenId::SalesRanking, ToolbarButton::XLS, "销售排行", "616"},
    {ScreenId::MemberRanking, ToolbarButton::XLS, "会员消费排行", "605"},
    {ScreenId::MemberAbsence, ToolbarButton::XLS, "会员疏远", "606"},
    {ScreenId::StockValueStructure, ToolbarButton::XLS, "商品库存结构", "610"},
    {ScreenId::ProductTrack, ToolbarButton::XLS, "商品跟踪表", "620"},
    {ScreenId::MonthlyTurnover, ToolbarButton::XLS, "月营业额统计", "618"},
    {ScreenId::DailyTurnover, ToolbarButton::XLS, "日营业额统计", "617"},
    {ScreenId::AttendanceHistory, ToolbarButton::XLS, "考勤历史", "570"},
    {ScreenId::PurchaseHistory, ToolbarButton::PRT, nullptr, "502"},
    {ScreenId::StockOutHistory, ToolbarButton::PRT, nullptr, "542"},
    {ScreenId::StockInHistory, ToolbarButton::PRT, nullptr, "532"},
    {ScreenId::WholesaleHistory, ToolbarButton::PRT, nullptr, "512"},
    {ScreenId::CashierHistory, ToolbarButton::OFC, "员工收银汇总", "581"},
    {ScreenId::SalesHistory, ToolbarButton::OFC, "零售汇总", "551"},
    {ScreenId::MemberPurchaseHistory, ToolbarButton::OFC, "会员消费汇总", "591"},
    {ScreenId::StockInHistory, ToolbarButton::SMM, nullptr, "533"},
};

// Only these buttons are compared with the table; a command under any other button is not looked
// at.
constexpr std::array ExportButtons = {ToolbarButton::XLS, ToolbarButton::PRT, ToolbarButton::OFC, ToolbarButton::SMM};

// The fixed clock's 2024-03-05 14:07:09 as file names carry it: a two-digit year, and dots for the
// colons, which Windows does not allow in names. With the report's name in front it gives
// 采购历史24-03-05 14.07.09.xlsx.
const char *const Stamp = "24-03-05 14.07.09.xlsx";

// Six report grids with two ticked rows of plain figures, a report's
// context over them, the desktop a folder of the test's own, the clock
// fixed and the messages recorded.
class ReportExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditStartup().ThisShopName = QStringLiteral("本店");
        SetOptions(&options);
        // On from the start, so that the 打印 rows depend on their right alone; the printer test
        // turns it off itself.
        options.setChecked(OptionCheck::UseReportPrinter, true);
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
        // Messages are collected and answered with 0 at once, so no dialog can hold up the run.
        SetMessagePresenter([this](const QString &text, const QString &) {
            messages << text;
            return 0;
        });
        EditStartup().DesktopPath = desktop.path();
        qputenv("ORLINSOFT_NOW", "2024-03-05 14:07:09");
        // The grids hold pointers into models, so both belong to the fixture and live equally
        // long.
        for (std::size_t i = 0; i < models.size(); ++i) {
            grids.grids[i] = &models[i];
            models[i].setCols(20);
            models[i].setRows(3);
            // Row 0 stays free as the caption row. Column 2 holds the tick "1", and other cells
            // hold row * 100 + column, so row 2, column 7 reads 207 and a misplaced value can be
            // traced to its cell.
            for (int row = 1; row < 3; ++row)
                for (int col = 1; col < 20; ++col)
                    models[i].setText(row, col, col == 2 ? QStringLiteral("1") : QString::number(row * 100 + col));
        }
    }
    void TearDown() override {
        qunsetenv("ORLINSOFT_NOW");
        EditStartup().DesktopPath.clear();
        SetMessagePresenter({});
        SetOperatorRightsReader({});
        SetOptions(nullptr);
        // The tests choose the operator themselves, so it is cleared here and the next test starts
        // with nobody logged in.
        EditStartup().OperatorId = 0;
    }
    // Calls the command straight from the report's map, past the toolbar, so a refusal seen by the
    // tests is the command's own. A button without a command makes at() throw. The filter and
    // state are new for each call, and notices are swallowed.
    void run(const ReportDefinition &report, ToolbarButton button) {
        ReportFilter filter;
        ReportState state;
        const NoticeSink sink{[](int, const QString &) {}, [](const QString &) {}};
        report.commands.at(button)(ReportContext{report, filter, grids, state, sink});
    }
    QStringList files() const { return QDir(desktop.path()).entryList(QDir::Files); }

    QTemporaryDir desktop;
    PlainOptions options;
    QString rights;
    QStringList messages;
    std::array<GridModel, 6> models;
    ReportGrids grids;
};

// Every rights code the reports' rows name, as one clerk's rights text.
QString everyReportRight() {
    QStringList codes;
    for (const ExportRow &row : ExportRows)
        codes << QString::fromLatin1(row.right);
    codes << RightSeeCost;
    // The view rights are included so that, once a button's right is taken out, that right is the
    // only one missing.
    for (const ReportDefinition &report : ReportDefinitions())
        codes << report.viewRights;
    codes.removeDuplicates();
    return codes.join(u',');
}

TEST_F(ReportExportsTest, EachReportAnswersExactlyTheExportButtonsOfItsToolbar) {
    for (const ReportDefinition &report : ReportDefinitions())
        for (const ToolbarButton button : ExportButtons) {
            SCOPED_TRACE(report.title().toStdString() + " " + ToolbarButtonName(button));
            const bool listed = std::any_of(std::begin(ExportRows), std::end(ExportRows), [&](const ExportRow &row) {
                return row.report == report.id && row.button == button;
            });
            const auto command = report.commands.find(button);
            // An entry holding an empty function counts as no command, just like a missing entry.
            EXPECT_EQ(listed, command != report.commands.end() && command->second);
        }
}

TEST_F(ReportExportsTest, EachExportWritesItsFileUnderItsRightAndNothingWithoutIt) {
    for (const ExportRow &row : ExportRows) {
        SCOPED_TRACE(ScreenTitleOf(row.report).toStdString() + " " + ToolbarButtonName(row.button));
        const ReportDefinition &report = *FindReportDefinition(row.report);
        // Every right but the button's own: nothing is written, nothing shown.
        EditStartup().OperatorId = Clerk;
        // The full set less one code: a command that asked for some other right would go through
        // here and leave a file or a message.
        QStringList held = everyReportRight().split(u',');
        held.removeAll(QString::fromLatin1(row.right));
        rights = held.join(u',');
        run(report, row.button);
        EXPECT_TRUE(files().isEmpty());
        // A refusal is silent, so even a message saying that the right is missing would fail this.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u' ').toStdString();
        if (!row.file)
            continue;
        // With it, the file named by the report and the time.
        rights = everyReportRight();
        run(report, row.button);
        // The whole folder listing is compared, so a second file or a different stamp fails as
        // well.
        EXPECT_EQ(files(), QStringList{QString::fromUtf8(row.file) + QString::fromLatin1(Stamp)})
            << messages.join(u' ').toStdString();
        // The folder and the messages are emptied because the next row's first check expects both
        // to be empty.
        for (const QString &file : files())
            QFile::remove(QDir(desktop.path()).filePath(file));
        messages.clear();
    }
}

TEST_F(ReportExportsTest, PrintNeedsTheReportPrinterOptionBesideItsRight) {
    options.setChecked(OptionCheck::UseReportPrinter, false);
    // The administrator is used so that rights cannot be the reason for the refusal, and the
    // option alone decides.
    EditStartup().OperatorId = AdministratorId;
    for (const ScreenId id : {ScreenId::PurchaseHistory, ScreenId::StockInHistory, ScreenId::StockOutHistory,
                              ScreenId::WholesaleHistory})
        EXPECT_FALSE(ReportButtonAllowed(*FindReportDefinition(id), ToolbarButton::PRT));
    options.setChecked(OptionCheck::UseReportPrinter, true);
    EXPECT_TRUE(ReportButtonAllowed(*FindReportDefinition(ScreenId::PurchaseHistory), ToolbarButton::PRT));
}

TEST_F(ReportExportsTest, HostileProductTextsReachTheLinesWorkbookAsTextAndTheReportKeepsItsRows) {
    namespace L = ReceiptLineColumn;
    EditStartup().OperatorId = AdministratorId;
    // Index 4 is the fifth grid, the one this report's XLS button takes its lines from.
    GridModel &lines = models[4];
    const QString long10000(10000, QChar(u'款'));
    // A leading =, +, - or @ can make a spreadsheet take a text for a formula, and "-2" could also
    // pass for a number. The rest try line breaks, tabs, quotes and sheer length; 10000 characters
    // are still under Excel's limit of 32767 for a cell.
    const QStringList names = {QStringLiteral("=1+1"), QStringLiteral("+SUM(A1)"), QStringLiteral("-2"),
                               QStringLiteral("@A1"), QStringLiteral("行一\n行二\t\"引号\""), long10000};
    // One caption row and six names make seven rows.
    lines.setRows(1 + static_cast<int>(names.size()));
    for (int i = 0; i < names.size(); ++i)
        lines.setText(i + 1, L::StyleName, names[i]);
    // Taken after the names are set and before the export, so the comparison at the end shows only
    // what the export changed.
    const QString before = lines.describe();
    run(*FindReportDefinition(ScreenId::SalesHistory), ToolbarButton::XLS);
    ASSERT_EQ(files().size(), 1);
    const WorkbookSheet sheet = ReadWorkbook(QDir(desktop.path()).filePath(files().first()));
    // Ends the test if the workbook cannot be read, since the checks on its cells would then mean
    // nothing.
    ASSERT_TRUE(sheet.read);
    for (int i = 0; i < names.size(); ++i) {
        // The header row is the sheet's first; hidden column 0 is not written.
        const QString ref = WorkbookRef(i + 1, L::StyleName - 1);
        EXPECT_EQ(sheet.text(ref), names[i]) << ref.toStdString();
        // The text alone would not tell: "-2" written as a number could read the same, so the
        // cell's type is checked too.
        EXPECT_FALSE(sheet.isNumber(ref)) << ref.toStdString();
    }
    // The copy took the totals row; the report's own lines are as they were.
    EXPECT_EQ(lines.describe(), before);
}

TEST(RankingExportName, TheColumnTheLastSortMarkedNamesTheOrder) {
    const struct {
        // An empty list stands for a ranking that was never sorted by column.
        std::vector<int> sorts; // the columns sorted by, in turn
        // The order goes in brackets before 排行: 零售排行 sorted by quantity becomes 零售(数量)排行.
        const char *name;
    } cases[] = {
        {{}, "零售排行"},
        {{RankingColumn::Quantity}, "零售(数量)排行"},
        {{RankingColumn::Amount}, "零售(金额)排行"},
        {{RankingColumn::Profit}, "零售(利润)排行"},
        {{RankingColumn::Amount, RankingColumn::Quantity}, "零售(数量)排行"},
        {{RankingColumn::Profit, RankingColumn::Code}, "零售排行"},
    };
    // With two sorts the later one decides: amount then quantity names the quantity. Profit then
    // code gives the plain name, because the code column has no order name and the profit mark no
    // longer counts.
    for (const auto &c : cases) {
        GridModel ranking;
        ranking.setCols(11);
        ranking.setRows(3);
        for (const int col : c.sorts) {
            int bottom = 1;
            int marked = 0;
            // RankingExportName receives only the title and the grid, so the sort has to leave its
            // mark in the grid itself; the two locals are not passed on.
            SortGridColumn(ranking, col, false, false, BlackColour, BlueColour, bottom, marked);
        }
        // A colour painted on the cells names nothing.
        ranking.setForeColour(1, RankingColumn::Profit, BlueColour);
        // The blue painted on a profit cell is the colour the sort was given, so this shows that
        // the name does not come from cell colours.
        EXPECT_EQ(RankingExportName(QStringLiteral("零售排行"), ranking), QString::fromUtf8(c.name));
        // Emptied by a fill that found nothing, it names no order.
        ranking.setRows(1);
        // With one row only the caption is left, and the plain title comes back although a sort
        // had marked a column before.
        EXPECT_EQ(RankingExportName(QStringLiteral("零售排行"), ranking), QStringLiteral("零售排行"));
    }
    // A grid that was given columns but never filled or sorted must also give the plain title.
    GridModel empty;
    empty.setCols(11);
    EXPECT_EQ(RankingExportName(QStringLiteral("批发排行"), empty), QStringLiteral("批发排行"));
}

} // namespace
