#pragma once

#include "tests/support/programstate.h"
#include "caches/cachelinks.h"
#include "caches/codecache.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "settings/settingspage.h"
#include "settings/settingsregistration.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "ui/screenhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

// A main window of its own for the settings page: hidden while it is built
// for the first time, as the program's window is.
class SettingsHost : public TestScreenHost {
public:
    SettingsHost() { resize(1100, 760); }
    QRect ScreenArea() const override { return QRect(6, 60, width() - 12, height() - 100); }
    bool IsFirstBuild() const override { return !isVisible(); }
    QFrame *settingsFrame() const { return frame(QStringLiteral("FrmSZ")); }
};

// A fresh program folder with the seeded options in the code cache, the
// administrator logged in at this shop, the settings page wired in and the
// other subsystems' entry points recorded.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopName = QStringLiteral("总店");
        EditStartup().ThisShopType = 1;
        EditStartup().OperatorId = AdministratorId;
        LinkCachesToCore();
        RegisterSettings();
        recorder.standIn();
        Load_ZLK1Cache();
    }

    // The first build, hidden as at start-up, then shown and laid out as
    // the login shows the window, and the page opened by the side bar.
    SettingsPage &buildAndOpen() {
        build();
        EXPECT_TRUE(ShowLaidOut(*host));
        openPage();
        recorder.calls.clear();
        return *page();
    }
    // A build of the shown window (a rebuild) is laid out again before the
    // test goes on.
    void build() {
        host->build(host->IsFirstBuild(), {BuildStep::FrmSZ});
        if (host->isVisible()) {
            EXPECT_TRUE(WaitUntilLaidOut(*host));
        }
    }
    void openPage() {
        host->OpenScreen(ScreenId::Settings);
        if (host->isVisible()) {
            EXPECT_TRUE(WaitUntilLaidOut(*host));
        }
    }
    SettingsPage *page() const { return CurrentSettingsPage(); }

    static void sql(const QString &statement, const SqlParams &params = {}) { ExecuteSQL(statement, true, params); }
    static SqlValue num(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

    // Replaces every row of the code by one row with these columns and
    // loads the cache again.
    static void setOptionRow(std::int64_t code, std::int64_t n1, std::int64_t n2 = 0, const QString &s1 = {},
                             const QString &t1 = {}, const QString &b1 = {}, const QString &bz = {}) {
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=?"), {num(code)});
        addOptionRow(code, n1, n2, s1, t1, b1, bz);
    }
    static void addOptionRow(std::int64_t code, std::int64_t n1, std::int64_t n2 = 0, const QString &s1 = {},
                             const QString &t1 = {}, const QString &b1 = {}, const QString &bz = {}) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX, Z0, K1, N1, N2, S1, T1, B1, BZ, TY, PX) "
                           "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
            {num(code), num(AdministratorId + code), num(n1), num(n2), s1, t1, b1, bz});
        Load_ZLK1Cache();
    }
    static void removeOptionRow(std::int64_t code) {
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=?"), {num(code)});
        Load_ZLK1Cache();
    }
    // A member class (code type 123) with its key.
    static void addMemberClass(std::int64_t key, const QString &name, int ty = 0) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX, Z0, K1, N1, N2, S1, TY, PX) VALUES (0, 123, ?, 0, 0, ?, ?, 0)"),
            {num(key), name, num(ty)});
    }

    struct OptionRow {
        int count = 0; // rows of the code
        std::int64_t K1 = 0, N1 = 0, N2 = 0, KD = 0;
        QString S1, T1, B1, BZ, DT, TM;
    };
    // The first row of the code and how many it has.
    static OptionRow optionRow(std::int64_t code) {
        OptionRow row;
        const auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE Z0=? ORDER BY ID"), 0, {num(code)});
        row.count = rs->recordCount();
        if (row.count > 0) {
            row.K1 = FieldWhole(rs->value(QStringLiteral("K1")));
            row.N1 = FieldWhole(rs->value(QStringLiteral("N1")));
            row.N2 = FieldWhole(rs->value(QStringLiteral("N2")));
            row.KD = FieldWhole(rs->value(QStringLiteral("KD")));
            row.S1 = FieldText(rs->value(QStringLiteral("S1")));
            row.T1 = FieldText(rs->value(QStringLiteral("T1")));
            row.B1 = FieldText(rs->value(QStringLiteral("B1")));
            row.BZ = FieldText(rs->value(QStringLiteral("BZ")));
            row.DT = FieldText(rs->value(QStringLiteral("DT")));
            row.TM = FieldText(rs->value(QStringLiteral("TM")));
        }
        CloseDB();
        return row;
    }
    // The journal's change texts in order, and their function codes.
    static QStringList journal() {
        QStringList texts;
        const auto rs = OpenRecordset(QStringLiteral("SELECT SS FROM DWUP ORDER BY rowid"), 0);
        for (; rs && !rs->eof(); rs->moveNext())
            texts << FieldText(rs->value(0));
        CloseDB();
        return texts;
    }
    static QList<int> journalCodes() {
        QList<int> codes;
        const auto rs = OpenRecordset(QStringLiteral("SELECT CS FROM DWUP ORDER BY rowid"), 0);
        for (; rs && !rs->eof(); rs->moveNext())
            codes << static_cast<int>(FieldWhole(rs->value(0)));
        CloseDB();
        return codes;
    }
    static QString keyCounter() { return QueryValue(QStringLiteral("SELECT K1 FROM KEY1 ORDER BY ID LIMIT 1"), true); }

    // The messages shown since the last call.
    std::vector<std::pair<QString, QString>> takeMessages() {
        auto shown = folder.messages();
        folder.clearMessages();
        return shown;
    }

    TestProgramFolder folder;
    EntryPointRecorder recorder;
    std::unique_ptr<SettingsHost> host = std::make_unique<SettingsHost>();
};
