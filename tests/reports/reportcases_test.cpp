#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "reports/reportdefinitions.h"
#include "tests/reports/reportfixture.h"
#include "ui/gridview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

// Every folder under cases/ is one case: case.txt names the report
// ("report=<title>") and may set the filter ("from=", "to=" as
// yyyy-mm-dd) and "fixture=" another case whose fixture it shares;
// fixture.sql, when there, is run on the practice database
// (the demo shop) first and the caches are loaded; expected.txt is what the report's shown grids
// hold afterwards, each as GridModel::describe() writes it. With
// ORLINSOFT_UPDATE_CASES set, the expected texts are written instead.

namespace {

QString readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QMap<QString, QString> readCase(const QString &path) {
    QMap<QString, QString> fields;
    for (const QString &line : readText(path).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            fields.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return fields;
}

class ReportCasesTest : public ReportFixture {
protected:
    QString runCase(const QString &folderPath) {
        const QMap<QString, QString> fields = readCase(folderPath + QStringLiteral("/case.txt"));
        const std::optional<ScreenId> id = ScreenIdOf(fields.value(QStringLiteral("report")));
        if (!id)
            return QStringLiteral("no report named in case.txt\n");
        const ReportDefinition *definition = FindReportDefinition(*id);
        if (!definition)
            return QStringLiteral("no such report\n");
        SwitchDatabaseFile(folder.dataFile(QStringLiteral("demoLX.db")), true);
        // "fixture=<case>" runs another case's fixture: cases of one data share it.
        const QString shared = fields.value(QStringLiteral("fixture"));
        const QString fixtureFolder = shared.isEmpty() ? folderPath : QFileInfo(folderPath).path() + u'/' + shared;
        const QString fixture = readText(fixtureFolder + QStringLiteral("/fixture.sql"));
        if (!fixture.isEmpty()) {
            SqliteDatabase db;
            db.open(folder.dataFile(QStringLiteral("demoLX.db")));
            db.executeScript(fixture);
        }
        // The names and the payment methods the reports show.
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
        OperatorId = AdministratorId;
        host.OpenScreen(ScreenId::ReportCentre);
        if (!clickReportButton(definition->pageButton.index))
            return QStringLiteral("the window was never laid out\n");
        ReportScreen *open = report(*id);
        if (!open)
            return QStringLiteral("the report did not open\n");
        if (fields.contains(QStringLiteral("from")) || fields.contains(QStringLiteral("to"))) {
            open->filter()->from = QDate::fromString(fields.value(QStringLiteral("from")), Qt::ISODate);
            open->filter()->to = QDate::fromString(fields.value(QStringLiteral("to")), Qt::ISODate);
            if (!clickReportButton(-1))
                return QStringLiteral("the window was never laid out\n");
        }
        QString text;
        for (int n = 1; n <= 6; ++n)
            if (open->Grid(n).visible())
                text += QStringLiteral("== GridBG%1 ==\n").arg(n) + open->Grid(n).describe();
        return text;
    }
};

TEST_F(ReportCasesTest, EveryCaseGivesItsExpectedText) {
    const QDir cases(QStringLiteral(ORL_REPORT_CASES));
    const QStringList folders = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(folders.isEmpty());
    const bool update = qEnvironmentVariableIsSet("ORLINSOFT_UPDATE_CASES");
    for (const QString &name : folders) {
        SCOPED_TRACE(name.toStdString());
        const QString path = cases.filePath(name);
        const QString actual = runCase(path);
        if (update) {
            QFile out(path + QStringLiteral("/expected.txt"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual.toUtf8());
            continue;
        }
        EXPECT_EQ(actual.toStdString(), readText(path + QStringLiteral("/expected.txt")).toStdString());
    }
}

} // namespace
