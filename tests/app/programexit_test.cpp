#include "caches/demoshop.h"
#include "core/programfolder.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// The program ends cleanly however the shop leaves it: status 0, nothing
// reported by the allocator, and the databases at rest (no log left beside
// them), on the practice shop, on a new shop's working database and from
// the login form.

namespace {

struct ExitCase {
    const char *route;
    const char *database; // the file that must be at rest
};

std::ostream &operator<<(std::ostream &out, const ExitCase &c) { return out << c.route; }

class ProgramExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProgramExitTest, EndsWithStatusZeroAndTheDatabaseAtRest) {
    EnsureApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/");
    LayOutProgramFolder(folder, SeedDemoShop);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORLINSOFT_HOME"), folder);
    environment.insert(QStringLiteral("ORLINSOFT_NOW"), QStringLiteral("2026-12-16 09:30:00"));
    // A screen as wide as a shop's: the login form refuses a narrower one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + QStringLiteral(ORL_JOURNEY_SCREEN));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_EXIT_DRIVER), {QString::fromLatin1(GetParam().route)});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("free")) || errors.contains(QStringLiteral("corruption")))
        << errors.toStdString();
    const QFileInfo log(folder + QStringLiteral("Data/") + QString::fromLatin1(GetParam().database) +
                        QStringLiteral("-wal"));
    EXPECT_TRUE(!log.exists() || log.size() == 0) << "the log is left beside the database";
}

INSTANTIATE_TEST_SUITE_P(Routes, ProgramExitTest,
                         ::testing::Values(ExitCase{"practice", "demoLX.db"}, ExitCase{"working", "demo.db"},
                                           ExitCase{"login", "demo.db"}),
                         [](const ::testing::TestParamInfo<ExitCase> &info) {
                             return std::string(info.param.route);
                         });

} // namespace
