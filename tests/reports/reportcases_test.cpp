/*
 * Runs report cases and compares the text they give with the expected text kept beside them. The
 * windowless test walks the case folders in order on one practice database, and a second test
 * feeds it faulty cases to see the error text. The last test takes five cases through both the
 * plain run and the real screens, and compares text, visibility and geometry. Rights flow through
 * one string: a run writes it, and the rights reader installed beforehand reads it back.
 */
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/reports/reportcases.h"
#include "tests/reports/reportfixture.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>

// The cases are described in reportcases.h.

namespace {

// ORL_REPORT_CASES has to be a plain string literal from the build, because QStringLiteral needs
// its argument at compile time.
QString casesFolder(const QString &name) { return QDir(QStringLiteral(ORL_REPORT_CASES)).filePath(name); }

// The program without a window: this shop, plain options, the case's clerk.
class ReportCasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopName = QStringLiteral("本店");
        EditStartup().ThisShopType = 1; // the practice shop is a head office
        SetOptions(&options);
        // The lambda looks at the member at the moment of each call, so a rights text written
        // after SetUp, during the run, is the one that counts.
        SetOperatorRightsReader([this](std::int64_t id) { return id == CaseClerk ? rights : QString(); });
    }
    // The reader captures this fixture and the options are one of its members, so both are
    // withdrawn before the fixture is destroyed.
    void TearDown() override {
        SetOperatorRightsReader({});
        SetOptions(nullptr);
        EditStartup().ThisShopType = 0;
    }
    // Each call has a fresh PlainCaseRun, so no grids or notices pass from one case to the next;
    // the database file stays the same within a test. The rights string goes in by reference and
    // is the same one the reader serves.
    QString runCase(const QString &folderPath) {
        return PlainCaseRun().run(ReadReportCase(folderPath), folder.dataFile(QStringLiteral("demoLX.db")), rights);
    }

    TestProgramFolder folder;
    PlainOptions options;
    QString rights;
};

TEST_F(ReportCasesTest, EveryCaseGivesItsExpectedText) {
    const QDir cases(QStringLiteral(ORL_REPORT_CASES));
    const QStringList folders = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Without this a wrong cases path would give an empty loop and a test that passes having
    // checked nothing.
    ASSERT_FALSE(folders.isEmpty());
    const bool update = qEnvironmentVariableIsSet("ORLINSOFT_UPDATE_CASES");
    for (const QString &name : folders) {
        SCOPED_TRACE(name.toStdString());
        const QString path = cases.filePath(name);
        const QString actual = runCase(path);
        // The mere presence of the variable switches to writing, whatever its value. In this mode
        // nothing is compared, so the new texts have to be looked over by hand.
        if (update) {
            QFile out(path + QStringLiteral("/expected.txt"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual.toUtf8());
            continue;
        }
        // Compared as std::string so that gtest prints a difference as readable text.
        EXPECT_EQ(actual.toStdString(), ReadCaseText(path + QStringLiteral("/expected.txt")).toStdString());
    }
}

TEST_F(ReportCasesTest, AFaultyCaseSaysWhatIsWrongInPlaceOfAText) {
    QDir root(folder.path());
    const struct {
        const char *caseText;
        const char *says;
    } faults[] = {
        {"report=销售历史\nshops=本店\n", "no field named shops in case.txt\n"},
        {"report=没有这个报表\n", "no report named in case.txt\n"},
        {"report=销售历史\nrights=550,XYZ\n", "no right with the code XYZ\n"},
        {"report=销售历史\nshop=没有这个店\n", "no shop 没有这个店\n"},
        {"report=日营业额统计\npick=10000101\n", "the report has no picker\n"},
        {"report=员工收银历史\npick=99999999\n", "no 99999999 for the picker\n"},
        {"report=商品跟踪表\ncommand=ButtonBD\n", "no command ButtonBD\n"},
    };
    // Counts up to name the folders fault1, fault2 and so on, so that no case finds another's
    // case.txt.
    int n = 0;
    for (const auto &fault : faults) {
        const QString name = QStringLiteral("fault%1").arg(++n);
        ASSERT_TRUE(root.mkpath(name));
        QFile file(root.filePath(name + QStringLiteral("/case.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fault.caseText);
        // Closing flushes the buffered text to disk before the run reads the file.
        file.close();
        // The whole text is compared, so this also checks that no grid text follows the error
        // line.
        EXPECT_EQ(runCase(root.filePath(name)), QString::fromUtf8(fault.says)) << fault.caseText;
    }
}

// A few cases opened as the user opens them: the report centre's button,
// the filter set on the report's screen and 查询 again. The window's text
// is the windowless one.
class ReportCasesThroughTheWindowTest : public ReportFixture {
protected:
    // Takes the plain run's steps in the same order: rights first, then data, then the report. It
    // acts on no tab=, click= or command= field itself, so cases added to the list below should do
    // without them.
    QString runThroughTheWindow(const QString &folderPath) {
        const ReportCase c = ReadReportCase(folderPath);
        if (!c.error.isEmpty())
            return c.error + u'\n';
        if (const QString error = GrantCaseRights(c, rights); !error.isEmpty())
            return error + u'\n';
        PrepareCaseData(c, folder.dataFile(QStringLiteral("demoLX.db")));
        // The notices go to the window's frame as ever, and into the record.
        NoticeRecord record;
        // Kept so that it can be both forwarded to during the run and put back afterwards.
        const NoticeSink frame = InstalledNoticeSink();
        const NoticeSink recorded = record.sink();
        // These lambdas hold references to locals of this method, so the sink must not stay
        // installed after it returns.
        SetNoticeSink({[&](int kind, const QString &text) {
                           recorded.show(kind, text);
                           frame.show(kind, text);
                       },
                       [&](const QString &text) {
                           recorded.hide(text);
                           frame.hide(text);
                       }});
        const QString text = openAndRun(c, record);
        // openAndRun gives its failures back as text instead of asserting, so each of its returns
        // comes through here and the frame's sink is restored.
        SetNoticeSink(frame);
        return text;
    }

private:
    QString openAndRun(const ReportCase &c, NoticeRecord &record) {
        host.OpenScreen(ScreenId::ReportCentre);
        if (!clickReportButton(c.definition->pageButton.index))
            return QStringLiteral("the window was never laid out\n");
        ReportScreen *open = report(c.definition->id);
        if (!open)
            return QStringLiteral("the report did not open\n");
        // A copy is changed, so an unknown shop or pick leaves the screen's own filter as it was.
        // The copy also makes the comparison below possible.
        ReportFilter filter = *open->filter();
        if (const QString error = ApplyCaseFilter(c, filter); !error.isEmpty())
            return error + u'\n';
        // Only the run over the case's filter counts.
        if (filter != *open->filter()) {
            *open->filter() = filter;
            // Drops the notices of the opening run. When the case's filter equals the one the
            // report opened with, there is no second run and the opening notices stay in the text.
            record.clear();
            if (!clickReportButton(-1))
                return QStringLiteral("the window was never laid out\n");
        }
        return DescribeReport(open->grids(), record.lines());
    }
};

TEST_F(ReportCasesThroughTheWindowTest, GiveTheTextOfTheRunWithoutAWindow) {
    // The opening run with its notice; dates, a pick, a shop and a clerk's
    // rights, each set on the screen.
    for (const char *name : {"empty-sales-history", "receipts-sales-history", "receipts-cashier-history-one-employee",
                             "sales-history-other-shop", "receipts-sales-history-without-cost"}) {
        SCOPED_TRACE(name);
        const QString path = casesFolder(QString::fromUtf8(name));
        // A named object, not a temporary, because its grids are compared with the window's
        // further down.
        PlainCaseRun windowless;
        const QString plainText =
            windowless.run(ReadReportCase(path), folder.dataFile(QStringLiteral("demoLX.db")), rights);
        // The same case's data is prepared a second time on the same database, so its fixture must
        // be repeatable.
        const QString shown = runThroughTheWindow(path);
        EXPECT_EQ(shown.toStdString(), plainText.toStdString());
        EXPECT_EQ(shown.toStdString(), ReadCaseText(path + QStringLiteral("/expected.txt")).toStdString());
        // The measures given stand for the window's: each grid where the
        // window places it.
        const ReportScreen *open = OpenReportScreen();
        // The loop below dereferences the pointer, so a missing screen has to end the test here.
        ASSERT_NE(open, nullptr);
        // The grids are indexed from 1 here, not from 0.
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(open->grids()[n].visible(), windowless.grids()[n].visible()) << n;
            EXPECT_EQ(open->grids()[n].geometry(), windowless.grids()[n].geometry()) << n;
        }
    }
}

} // namespace
