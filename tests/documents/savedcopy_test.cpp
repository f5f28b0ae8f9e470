// A saved stock document never comes back as unsaved. Whatever keeps its
// copy in Data/Linshi.db after the commit (the program killed at once, a
// write lock another program holds, a full disk, a file that can only be
// read), the next start of the program (another process) opens the screen
// empty and the document is stored once; the copy goes as soon as the
// store takes a write again. Lines typed while the store refuses are said
// to be unkept, once.
#include "core/database.h"
#include "platform/sqlitedb.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/documents/killsavescreen.h"
#include "tests/documents/stockscreenfixture.h"
#include "tests/documents/writeprotection.h"

#include <QLabel>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using DK = DocumentKind;

// How the copy outlives the save.
enum class Way { Kill, Lock, FullDisk, ReadOnly };

class SavedCopyTest : public StockScreenFixture, public ::testing::WithParamInterface<std::tuple<DK, Way>> {
protected:
    QString store() const { return TempDocumentPath(); }

    // A coat scanned into the open screen; four are in stock.
    static void scan(StockDocumentScreen &screen) {
        EXPECT_EQ(screen.searchEntered(QStringLiteral("7001"), SearchMode::Scan), SearchEnter::Done);
    }
    bool noticeShows() const {
        return notice && Reachable(notice->label()) && notice->label()->text() == TempDocumentRefusedNotice;
    }

    // The key the kind's copy carries, read past the store; none without a copy.
    std::optional<std::int64_t> copyKey(DK kind) const {
        SqliteDatabase db;
        db.open(store(), SqliteDatabase::OpenMode::ReadOnly);
        const SqlResult r = db.query(QStringLiteral("SELECT KD FROM PDRKCK WHERE CS=? AND SP<>''"),
                                     {SqlValue(static_cast<long long>(kind))});
        if (r.rows.empty())
            return std::nullopt;
        return FieldWhole(r.rows[0][0]);
    }
    static QStringList savedKeys(DK kind) {
        QStringList keys;
        auto rows = OpenRecordset(QStringLiteral("SELECT KD FROM CGLS WHERE CS=? ORDER BY ID"), 0,
                                  {SqlValue(static_cast<long long>(kind))});
        for (; rows && !rows->eof(); rows->moveNext())
            keys << FieldText(rows->value(QStringLiteral("KD")));
        CloseDB();
        return keys;
    }

    // The driver on this program folder: whether it was killed, and what it
    // printed.
    std::pair<bool, QString> driver(const QStringList &arguments) {
        CloseDatabaseFile();
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral(KILLSAVE_DRIVER), QStringList{folder.path()} + arguments);
        EXPECT_TRUE(run.waitForFinished(60000));
        const bool killed = run.exitStatus() == QProcess::CrashExit;
        if (!killed) {
            EXPECT_EQ(run.exitCode(), 0) << arguments.join(u' ').toStdString() << ": "
                                         << QString::fromUtf8(run.readAllStandardError()).toStdString();
        }
        return {killed, QString::fromUtf8(run.readAllStandardOutput()).trimmed()};
    }
    // The program started again: the lines the kind's screen shows.
    QString linesAfterRestart(DK kind, const char *fault = nullptr) {
        QStringList arguments{QLatin1String(KillSaveScreenOpen), QString::number(static_cast<int>(kind))};
        if (fault)
            arguments << QLatin1String(fault);
        return driver(arguments).second;
    }
};

// What keeps the store from taking a write while it lives.
class Fault {
public:
    Fault(Way way, const QString &store) {
        switch (way) {
        case Way::Lock:
            m_other.open(store);
            m_other.begin();
            m_other.execute(QStringLiteral("UPDATE PDRKCK SET CS=CS"));
            break;
        case Way::FullDisk:
            SetTempDocumentWriteHook([](TempStoreWrite) { throw DbError(QStringLiteral("database or disk is full"), 13); });
            break;
        case Way::ReadOnly: m_protection.emplace(store); break;
        case Way::Kill: break;
        }
    }
    ~Fault() {
        if (m_other.isOpen()) {
            m_other.rollback();
            m_other.close();
        }
        SetTempDocumentWriteHook({});
    }
    bool holds() const { return !m_protection || m_protection->holds(); }
    // How the driver starts while the fault lasts.
    static const char *driverFault(Way way) {
        return way == Way::FullDisk ? KillSaveFullDisk : way == Way::ReadOnly ? KillSaveReadOnly : nullptr;
    }

private:
    SqliteDatabase m_other;
    std::optional<WriteProtection> m_protection;
};

TEST_P(SavedCopyTest, TheDocumentIsStoredOnceAndTheScreenOpensEmpty) {
    const auto [kind, way] = GetParam();
    StockDocumentScreen &screen = start(kind);
    scan(screen);
    scan(screen);
    const std::int64_t key = screen.documentKey();
    ASSERT_GT(key, 0) << "drawn with the first line";
    ASSERT_EQ(copyKey(kind), key) << "the copy carries the document's key";

    if (way == Way::Kill) {
        // The program ends, starts again and saves the document it finds;
        // it is killed just after the commit.
        host.reset();
        ASSERT_TRUE(driver({QLatin1String(KillSaveScreenSave), QString::number(static_cast<int>(kind))}).first);
        EXPECT_EQ(copyKey(kind), key) << "the copy outlived the commit";
    } else {
        const Fault fault(way, store());
        if (!fault.holds())
            GTEST_SKIP() << "this process writes read-only files";
        // A piece scanned while the store refuses: said once.
        scan(screen);
        EXPECT_TRUE(noticeShows());
        notice->hide();
        scan(screen);
        EXPECT_FALSE(noticeShows()) << "said once";

        folder.clearMessages();
        EXPECT_TRUE(screen.run(ToolbarButton::OK));
        EXPECT_EQ(folder.messageTexts(), (QStringList{QStringLiteral("||请 确 认 是 否 保 存 ？"),
                                                      FollowUpFailedText({QStringLiteral("临 时 单 据")})}));
        EXPECT_EQ(screen.LineModel().rows(), 1) << "the screen starts the next document";
        EXPECT_EQ(copyKey(kind), key) << "the copy could not go";
        host.reset();
        EXPECT_EQ(linesAfterRestart(kind, Fault::driverFault(way)), QStringLiteral("lines=0"))
            << "started again while the store still refuses";
        EXPECT_EQ(copyKey(kind), key);
    }
    EXPECT_EQ(savedKeys(kind), QStringList{QString::number(key)}) << "stored once, under its key";
    // Started again once the store takes writes: the copy goes.
    EXPECT_EQ(linesAfterRestart(kind), QStringLiteral("lines=0"));
    EXPECT_EQ(copyKey(kind), std::nullopt);
    EXPECT_EQ(savedKeys(kind), QStringList{QString::number(key)});
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<DK, Way>> &info) {
    static const char *const kinds[] = {"", "StockTake", "StockIn", "StockOut", "", "Wholesale", "Purchase"};
    static const char *const ways[] = {"Kill", "Lock", "FullDisk", "ReadOnly"};
    return std::string(kinds[static_cast<int>(std::get<0>(info.param))]) + '_' +
           ways[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(KindsAndWays, SavedCopyTest,
                         ::testing::Combine(::testing::Values(DK::StockTake, DK::StockIn, DK::StockOut, DK::Wholesale,
                                                              DK::Purchase),
                                            ::testing::Values(Way::Kill, Way::Lock, Way::FullDisk, Way::ReadOnly)),
                         caseName);

} // namespace
