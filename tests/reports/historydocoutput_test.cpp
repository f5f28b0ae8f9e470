/*
 * Runs the export and print commands of the document histories and checks what comes out: the
 * workbook, the PDF pages, the hints, or nothing at all. Most tests share a fixture without a
 * window: open() fills the grids through a case's query, press() looks up the button's command in
 * the report definition and runs it, and the test then looks at the desktop folder and the
 * recorded messages. Shop, captions, options, rights and clock are global to the program, so SetUp
 * replaces them and TearDown puts them back or clears them. The last test goes through a real
 * report screen instead, to show that its buttons reach the same commands.
 */
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "reportengine/historydocsheet.h"
#include "reports/reportdefinitions.h"
#include "tests/reports/reportcases.h"
#include "tests/reports/reportfixture.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "tests/support/workbookfile.h"
#include "ui/gridprinting.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

// The document histories' 导出 and 打印 on grids the histories' own
// queries filled. Each case is a folder of docsheets/ (case.txt as the
// golden cases read it, a fixture of its own or a golden case's); the
// workbook a case exports, read back, is its expected.txt there.
// ORLINSOFT_UPDATE_CASES writes them.

namespace {

// The folder lies beside the golden cases' one, whose path comes in as the ORL_REPORT_CASES macro.
QString docsheetsFolder(const QString &name) {
    return QDir(QStringLiteral(ORL_REPORT_CASES)).filePath(QStringLiteral("../docsheets/") + name);
}

// Escapes tabs and line breaks, so that a cell with a break in it still takes one line of
// expected.txt.
QString shown(QString text) {
    return text.replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n"));
}

// The workbook as text: each row's cells ("#" before a number), then the
// merged blocks and the hidden columns.
QString workbookText(const WorkbookSheet &sheet) {
    static const QRegularExpression reference(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    // Keyed by row and column number, so the text runs in sheet order. Sorted by reference, A10
    // would come before A2 and AA1 before B1.
    std::map<std::pair<int, int>, QString> cells;
    for (auto cell = sheet.cells.begin(); cell != sheet.cells.end(); ++cell) {
        const auto m = reference.match(cell.key());
        int column = 0;
        // Reads the letters as digits of base 26 with A as 1: AB gives 1 * 26 + 2 = 28.
        for (const QChar letter : m.captured(1))
            column = column * 26 + (letter.unicode() - u'A' + 1);
        const QString text = sheet.text(cell.key());
        // A cell without text leaves no trace in the result, so blank cells cannot make two
        // workbooks differ.
        if (text.isEmpty())
            continue;
        // A number 12 in C5 becomes "C5=#12" and the same text "C5=12", so a cell that changes its
        // type shows as a difference.
        cells[{m.captured(2).toInt(), column}] =
            m.captured(1) + u'=' + (sheet.isNumber(cell.key()) ? QStringLiteral("#") : QString()) + shown(text);
    }
    QString out;
    // Sheet rows count from 1, so 0 stands for no row begun and keeps a line break from opening
    // the text.
    int row = 0;
    for (const auto &[at, text] : cells) {
        if (at.first != row) {
            if (row != 0)
                out += u'\n';
            row = at.first;
            out += QString::number(row) + u':';
        }
        out += u' ' + text;
    }
    out += u'\n';
    for (const QString &merge : sheet.merges)
        out += QStringLiteral("merge ") + merge + u'\n';
    QStringList hidden;
    // Looks at columns 1 to 10; one hidden further right would not be reported.
    for (int c = 1; c <= 10; ++c)
        if (sheet.columnHidden(c))
            hidden << QString::number(c);
    // Written even when the list is empty, so a column that becomes hidden or shown changes this
    // line.
    out += QStringLiteral("hidden columns ") + hidden.join(u',') + u'\n';
    return out;
}

// The program without a window: this shop, the desktop a folder of the
// test's own, the clock fixed by the environment, plain options.
class HistoryDocOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopName = QStringLiteral("本店");
        EditStartup().ThisShopType = 1;
        // Taken before the captions are overwritten below, in the order in which TearDown puts
        // them back.
        captions = {Startup().StyleNoCaption, Startup().StyleNameCaption, Startup().SpecCaption, Startup().ModelCaption};
        EditStartup().StyleNoCaption = QStringLiteral("款号");
        EditStartup().StyleNameCaption = QStringLiteral("款名");
        EditStartup().SpecCaption = QStringLiteral("尺码");
        EditStartup().ModelCaption = QStringLiteral("颜色");
        options.setChecked(OptionCheck::UseSpec, true);
        options.setChecked(OptionCheck::UseModel, true);
        options.setChecked(OptionCheck::UseReportPrinter, true);
        SetOptions(&options);
        // The reader looks at the rights member at each call, so a test changes the clerk's rights
        // by assigning it. Any operator but CaseClerk gets an empty text.
        SetOperatorRightsReader([this](std::int64_t id) { return id == CaseClerk ? rights : QString(); });
        EditStartup().DesktopPath = desktop.path();
        // A clock fixed in code is dropped first, so that the variable set next gives the time. It
        // appears in the exported names as 24-03-05 14.07.09.
        SetFixedClock(std::nullopt);
        qputenv("ORLINSOFT_NOW", "2024-03-05 14:07:09");
    }
    // The options pointer and the rights reader both refer to members of this fixture, so they
    // must be taken out of the program before it is destroyed.
    void TearDown() override {
        qunsetenv("ORLINSOFT_NOW");
        EditStartup().DesktopPath.clear();
        SetOperatorRightsReader({});
        SetOptions(nullptr);
        EditStartup().ThisShopType = 0;
        EditStartup().StyleNoCaption = captions[0];
        EditStartup().StyleNameCaption = captions[1];
        EditStartup().SpecCaption = captions[2];
        EditStartup().ModelCaption = captions[3];
    }

    // The case's history filled by its query as the administrator.
    void open(const QString &name) {
        // Reads the case anew each time, which also resets a definition that a test has swapped in
        // reportCase.
        reportCase = ReadReportCase(docsheetsFolder(name));
        ASSERT_TRUE(reportCase.error.isEmpty()) << reportCase.error.toStdString();
        const QString text = history.run(reportCase, folder.dataFile(QStringLiteral("demoLX.db")), rights);
        // The grid's heading in the run's text shows that the history was filled before a command
        // works on it.
        ASSERT_TRUE(text.contains(QStringLiteral("== GridBG1 =="))) << text.toStdString();
        // Drops what the run itself reported, so later checks count the messages of the pressed
        // command alone.
        folder.clearMessages();
    }
    // Built afresh for each call, so it follows a definition swapped after open(). The method is
    // const yet hands out a state that commands may change, hence the mutable member.
    ReportContext context() const { return {*reportCase.definition, filter, history.grids(), state, notices}; }
    // Runs the command straight from the definition. A history without that command fails here,
    // before the iterator is used.
    void press(ToolbarButton button) {
        const auto command = reportCase.definition->commands.find(button);
        ASSERT_NE(command, reportCase.definition->commands.end());
        command->second(context());
    }
    // Operator and rights go together: the reader answers for CaseClerk, so rights set without the
    // operator would have no effect.
    void asClerk(const QString &rightCodes) {
        EditStartup().OperatorId = CaseClerk;
        rights = rightCodes;
    }
    QStringList files() const { return QDir(desktop.path()).entryList(QDir::Files); }
    // The clock stands still, so a second export of the same history would get the same file name.
    // Tests that compare the whole file list empty the folder between exports.
    void removeFiles() {
        for (const QString &file : files())
            QFile::remove(desktop.filePath(file));
    }

    TestProgramFolder folder;
    // Stands in for the desktop and is deleted with the fixture, along with any file a test leaves
    // in it.
    QTemporaryDir desktop;
    PlainOptions options;
    QString rights;
    std::array<QString, 4> captions;
    ReportCase reportCase;
    PlainCaseRun history;
    ReportFilter filter;
    mutable ReportState state;
    NoticeSink notices;
};

// A PDF's pages read back by pdftotext (poppler-utils).
QString pdfPage(const QString &pdf, int page) {
    // An empty answer means that the tool is missing, which lets the caller skip instead of fail.
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (reader.isEmpty())
        return {};
    QProcess process;
    // First and last page are the same number, so one page is read; the closing "-" sends the text
    // to standard output.
    process.start(reader, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                           QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Takes out all white space, because the layout mode pads the text with blanks. Expected
    // strings must therefore be written without any.
    return QString::fromUtf8(process.readAllStandardOutput()).replace(space, QString());
}

// A case folder and the one file its export must leave on the desktop: the history's title
// followed by the fixed time.
struct ExportCase {
    const char *folder;
    const char *file;
};

TEST_F(HistoryDocOutputTest, EachHistorysExportIsItsExpectedWorkbook) {
    const ExportCase cases[] = {
        {"purchase-unticked", "采购历史24-03-05 14.07.09.xlsx"},
        {"wholesale", "批发历史24-03-05 14.07.09.xlsx"},
        {"stock-in", "入库历史24-03-05 14.07.09.xlsx"},
        {"purchase-42-lines", "采购历史24-03-05 14.07.09.xlsx"},
    };
    // With the variable set the files are rewritten and nothing is compared, so such a run passes
    // whatever the workbook holds.
    const bool update = qEnvironmentVariableIsSet("ORLINSOFT_UPDATE_CASES");
    // Switched on so that the merged blocks are part of the expected text.
    options.setChecked(OptionCheck::MergeOnExport, true);
    for (const ExportCase &c : cases) {
        SCOPED_TRACE(c.folder);
        open(QString::fromUtf8(c.folder));
        press(ToolbarButton::XLS);
        // The whole list is compared, so an extra file fails too; that is why each round ends with
        // removeFiles().
        ASSERT_EQ(files(), QStringList{QString::fromUtf8(c.file)});
        EXPECT_TRUE(folder.messages().empty());
        const WorkbookSheet sheet = ReadWorkbook(desktop.filePath(QString::fromUtf8(c.file)));
        ASSERT_TRUE(sheet.read);
        const QString actual = workbookText(sheet);
        QFile expected(docsheetsFolder(QString::fromUtf8(c.folder)) + QStringLiteral("/expected.txt"));
        if (update) {
            ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
            expected.write(actual.toUtf8());
        } else {
            ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
            // Compared as std::string, which gtest prints as readable text with a line diff.
            EXPECT_EQ(actual.toStdString(), QString::fromUtf8(expected.readAll()).toStdString());
        }
        removeFiles();
    }
}

TEST_F(HistoryDocOutputTest, AFormulaLikeNameAndALargeTotalArriveAsWritten) {
    open(QStringLiteral("purchase-42-lines"));
    press(ToolbarButton::XLS);
    ASSERT_EQ(files().size(), 1);
    const WorkbookSheet sheet = ReadWorkbook(desktop.filePath(files().value(0)));
    ASSERT_TRUE(sheet.read);
    // The header row is not written: the sheet's caption row is the third.
    EXPECT_EQ(sheet.text(QStringLiteral("A1")), QStringLiteral("商品采购历史"));
    EXPECT_EQ(sheet.text(QStringLiteral("B3")), QStringLiteral("款号"));
    // The first line of Z-131 after the 28 of A-132.
    EXPECT_EQ(sheet.text(QStringLiteral("B32")), QStringLiteral("Z-131"));
    // The name looks like a formula but must come back as the same characters, neither worked out
    // to 2 nor stored as a number.
    EXPECT_EQ(sheet.text(QStringLiteral("C32")), QStringLiteral("=1+1"));
    EXPECT_FALSE(sheet.isNumber(QStringLiteral("C32")));
    EXPECT_NE(sheet.cells[QStringLiteral("C32")].type, QStringLiteral("str")); // no formula's result
    // The wholesale part reads the first file in the folder, so this workbook has to go first.
    removeFiles();

    open(QStringLiteral("wholesale"));
    press(ToolbarButton::XLS);
    const WorkbookSheet wholesale = ReadWorkbook(desktop.filePath(files().value(0)));
    QString totals;
    // Finds the totals row by its caption and keeps the reference without its first letter, so the
    // caption must stand in a column of one letter.
    for (auto cell = wholesale.cells.begin(); cell != wholesale.cells.end(); ++cell)
        if (wholesale.text(cell.key()) == u"合计")
            totals = cell.key().mid(1);
    ASSERT_FALSE(totals.isEmpty());
    // Added in double: 12345678.91 and the others keep their cents.
    EXPECT_EQ(wholesale.text(QStringLiteral("J") + totals), history.grids()[1].text(history.grids()[1].rows() - 1, 15));
    // A total rounded to whole units would have no decimal point.
    EXPECT_TRUE(wholesale.text(QStringLiteral("J") + totals).contains(u'.'));
}

TEST_F(HistoryDocOutputTest, LinesTheSearchHidesAreLeftOut) {
    open(QStringLiteral("purchase-42-lines"));
    // The search works on the history's grids, and the sheet is then built from those directly, so
    // no button is pressed and no file written.
    reportCase.definition->search(context(), SearchWords(QStringLiteral("Z-131")));
    GridModel sheet;
    ASSERT_TRUE(BuildHistoryDocSheet(history.grids()[1], history.grids()[2], sheet, ScreenId::PurchaseHistory,
                                     DocOutputMode::Export, options));
    // Every third line is Z-131: 14 lines, the title block, the captions, the totals.
    EXPECT_EQ(sheet.rows(), 1 + 3 + 14 + 1);
    for (int r = 4; r < sheet.rows() - 1; ++r)
        EXPECT_EQ(sheet.text(r, 2), QStringLiteral("Z-131"));
    // The totals are the document's.
    EXPECT_EQ(sheet.text(sheet.rows() - 1, 6), QStringLiteral("42"));
}

// Each button must do nothing, without a message, under rights that come close to its own, and
// must work under exactly its own right.
TEST_F(HistoryDocOutputTest, EachCommandDoesNothingWithoutItsButtonsRight) {
    struct RightCase {
        const char *folder;
        ScreenId history;
        const char *exportRight;
        const char *printRight;
    };
    // 出库历史 runs on the stock-in case's grids: its own rights decide.
    const RightCase cases[] = {
        {"purchase-unticked", ScreenId::PurchaseHistory, "501", "502"},
        {"stock-in", ScreenId::StockInHistory, "531", "532"},
        {"stock-in", ScreenId::StockOutHistory, "541", "542"},
        {"wholesale", ScreenId::WholesaleHistory, "511", "512"},
    };
    for (const RightCase &c : cases) {
        SCOPED_TRACE(ScreenTitleOf(c.history).toStdString());
        open(QString::fromUtf8(c.folder));
        // Swapped after open(), so the grids stay those of the case while commands and rights are
        // the history's under test.
        reportCase.definition = FindReportDefinition(c.history);
        int previews = 0;
        // Must be armed before the button is pressed: a modal preview holds up the test until
        // something closes it. The counter tells whether one appeared.
        const auto printAnswered = [&] {
            return AnswerModal<QPrintPreviewDialog>([&previews](QPrintPreviewDialog &d) {
                ++previews;
                d.close();
            });
        };
        // The view right, the other button's right, both buttons' rights of another history.
        for (const QString &other : {QStringLiteral("500,510,530,540"), QString::fromUtf8(c.printRight),
                                     c.history == ScreenId::PurchaseHistory ? QStringLiteral("511,512")
                                                                            : QStringLiteral("501,502")}) {
            asClerk(other);
            press(ToolbarButton::XLS);
            EXPECT_TRUE(files().isEmpty()) << other.toStdString();
        }
        for (const QString &other : {QStringLiteral("500,510,530,540"), QString::fromUtf8(c.exportRight)}) {
            asClerk(other);
            const auto answer = printAnswered();
            press(ToolbarButton::PRT);
            // Pending events run while the answer is still armed, so a preview that did appear
            // would be closed and counted.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(previews, 0);
        EXPECT_TRUE(folder.messages().empty());

        asClerk(QString::fromUtf8(c.exportRight));
        press(ToolbarButton::XLS);
        // The same clerk and grids now give one file, which shows that the right alone held the
        // export back.
        EXPECT_EQ(files(), QStringList{ScreenTitleOf(c.history) + QStringLiteral("24-03-05 14.07.09.xlsx")});
        removeFiles();
        // 打印 under its right, only while the report printer is used.
        asClerk(QString::fromUtf8(c.printRight));
        // The right is held here, so the option is what keeps the preview away.
        options.setChecked(OptionCheck::UseReportPrinter, false);
        {
            const auto answer = printAnswered();
            press(ToolbarButton::PRT);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(previews, 0);
        options.setChecked(OptionCheck::UseReportPrinter, true);
        {
            // A block of its own ends the earlier answer before this one is armed, so one preview
            // is not answered twice.
            const auto answer = printAnswered();
            press(ToolbarButton::PRT);
            EXPECT_TRUE(answer.answered());
        }
        // The count runs over the whole case: none from the refused presses and one from this
        // last.
        EXPECT_EQ(previews, 1);
    }
}

TEST_F(HistoryDocOutputTest, NothingTickedShowsTheHistorysHintAndWritesNothing) {
    // A history, the button pressed with nothing ticked, and the hint it must show.
    struct Nothing {
        const char *folder;
        ToolbarButton button;
        const char *message;
    };
    // The wording depends on the history as well as the button: purchase names the button pressed,
    // while stock-in answers 打印 with the text that speaks of 导出.
    const Nothing cases[] = {
        {"purchase-unticked", ToolbarButton::XLS, "|| 没 有 可 ‘导出’ 的 数 据"},
        {"purchase-unticked", ToolbarButton::PRT, "|| 没 有 可 ‘打印’ 的 数 据"},
        {"stock-in", ToolbarButton::PRT, "|| 没 有 可 导 出 的 数 据"},
        {"wholesale", ToolbarButton::XLS, "|| 没 有 可 导 出 的 数 据"},
    };
    for (const Nothing &n : cases) {
        SCOPED_TRACE(n.message);
        open(QString::fromUtf8(n.folder));
        // The 显示 caption unticks every document.
        GridModel &documents = history.grids()[1];
        // The active cell is set to the clicked header cell first, so the handler finds grid and
        // arguments in agreement.
        documents.setActiveCell(0, 2);
        reportCase.definition->click(ReportClickSource::GridBG1)(context(), 0, 2);
        press(n.button);
        EXPECT_TRUE(files().isEmpty());
        // Fatal, because the next check reads the first message.
        ASSERT_EQ(folder.messages().size(), 1u);
        // The hint look: ShowMessage takes the type in lower case.
        EXPECT_EQ(folder.messages()[0], std::make_pair(QString::fromUtf8(n.message), QStringLiteral("h")));
    }
}

TEST_F(HistoryDocOutputTest, A42LinePurchasePrintsTwoPagesWithTheShopInTheFooter) {
    open(QStringLiteral("purchase-42-lines"));
    GridModel sheet;
    ASSERT_TRUE(BuildHistoryDocSheet(history.grids()[1], history.grids()[2], sheet, ScreenId::PurchaseHistory,
                                     DocOutputMode::Print, options));
    EXPECT_EQ(sheet.text(45, 2), QStringLiteral("款号"));
    EXPECT_EQ(sheet.text(46, 1), QStringLiteral("42"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(GridPageLayout());
    const QString pdf = desktop.filePath(QStringLiteral("sheet.pdf"));
    printer.setOutputFileName(pdf);
    // The shop name carries an ampersand on purpose: it has to reach the footer as it is, next to
    // the page numbers.
    EXPECT_EQ(PrintGridPages(sheet, {HistorySheetFooter(QStringLiteral("A&P"))}, printer), 2);
    const QString one = pdfPage(pdf, 1);
    // The page count above is already checked by now; without the reader just the look at the
    // printed text is skipped.
    if (one.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(one.contains(QStringLiteral("A&P共2页第1页"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("商品采购历史")));
    const QString two = pdfPage(pdf, 2);
    EXPECT_TRUE(two.contains(QStringLiteral("A&P共2页第2页")));
    EXPECT_TRUE(two.contains(QStringLiteral("款号"))); // the captions again
    // The totals follow the last line, so they belong on the second page.
    EXPECT_TRUE(two.contains(QStringLiteral("合计")));
}

// The toolbar's buttons on the open history reach the commands, which
// check the rights themselves.
class HistoryDocOutputWindowTest : public ReportFixture {
protected:
    // The base fixture sets the program up first and this test's folder and option go on top;
    // TearDown undoes them the other way round.
    void SetUp() override {
        ReportFixture::SetUp();
        EditStartup().DesktopPath = desktop.path();
        options.setChecked(OptionCheck::UseReportPrinter, true);
    }
    void TearDown() override {
        EditStartup().DesktopPath.clear();
        ReportFixture::TearDown();
    }
    QTemporaryDir desktop;
};

TEST_F(HistoryDocOutputWindowTest, TheOpenHistorysButtonsRunItsSheetCommands) {
    // 500 lets the history open but covers neither 导出 nor 打印.
    rights = QStringLiteral("500");
    ASSERT_TRUE(clickReportButton(7)); // 采购历史
    ReportScreen *purchases = report(ScreenId::PurchaseHistory);
    ASSERT_NE(purchases, nullptr);
    ReportGridClick(1, 0, 2); // 显示: every document unticked, whatever the demo shop holds
    folder.clearMessages();
    // run() answers true although the right is missing: the button found its command, and the
    // command itself then did nothing.
    EXPECT_TRUE(purchases->run(ToolbarButton::XLS));
    EXPECT_TRUE(purchases->run(ToolbarButton::PRT));
    EXPECT_TRUE(folder.messages().empty());
    // The rights change while the screen stays open, so the commands must ask for them at each
    // press and not at opening.
    rights = QStringLiteral("500,501,502");
    purchases->run(ToolbarButton::XLS);
    purchases->run(ToolbarButton::PRT);
    const std::vector<std::pair<QString, QString>> hints = {
        {QStringLiteral("|| 没 有 可 ‘导出’ 的 数 据"), QStringLiteral("h")},
        {QStringLiteral("|| 没 有 可 ‘打印’ 的 数 据"), QStringLiteral("h")}};
    // Compared as a whole and in order: one hint for each press, the export's first.
    EXPECT_EQ(folder.messages(), hints);
    // With nothing ticked the export stops at the hint, so no workbook reaches the desktop.
    EXPECT_TRUE(QDir(desktop.path()).isEmpty());
}

} // namespace
