#pragma once

#include "caches/codecache.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/codetablesscreen.h"
#include "masterdata/codetypes.h"
#include "masterdata/masterdataregistration.h"
#include "masterdata/shopscreen.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <QFrame>

#include <gtest/gtest.h>
#include <memory>

// A fresh program folder whose working database holds the seed shop 本店
// (head office, this shop, key 11000000), the administrator logged in, the
// code cache loaded, this subsystem wired in and its two screens built on a
// test window shown laid out. The other subsystems' entry points are
// recorded.
class MasterDataFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t SeedShop = 11000000;
    static constexpr std::int64_t Clerk = 10000005;

    void SetUp() override {
        RegisterMasterData();
        recorder.standIn();
        EditStartup().OperatorId = AdministratorId;
        InitGlobals();
        CloseDB();
        Codes().load();
        host = std::make_unique<TestScreenHost>();
        host->build(true, Steps);
        ASSERT_TRUE(ShowLaidOut(*host));
    }

    void TearDown() override { host.reset(); }

    // The build steps of this subsystem's two built screens.
    static constexpr std::initializer_list<int> Steps = {BuildStep::FrmDP, BuildStep::FrmLB};

    // Start-up again after the rows changed: this shop, the cache, the lists.
    void restart() {
        InitGlobals();
        CloseDB();
        Codes().load();
        host->build(false, Steps);
    }

    CodeTablesScreen &screen() { return *ScreenOf<CodeTablesScreen>(ScreenId::CodeTables); }
    ShopListScreen &shops() { return *ScreenOf<ShopListScreen>(ScreenId::Shops); }

    // Opens the screen as its side-bar button does, on the shown window;
    // what the opening asked of the other subsystems is forgotten.
    void openScreen(ScreenId id) {
        host->OpenScreen(id);
        ASSERT_TRUE(WaitUntilLaidOut(*host));
        for (QFrame *frame : host->screen(id)->frames())
            ASSERT_TRUE(frame->isVisible()) << frame->objectName().toStdString();
        EXPECT_TRUE(AllControlsReachable(*host));
        recorder.calls.clear();
    }

    // Chooses the type row of that caption as the user does: a click on it
    // in the code-table screen, opened first when it is not the open one.
    void choose(const QString &caption) {
        if (host->ActiveScreenId() != ScreenId::CodeTables)
            openScreen(ScreenId::CodeTables);
        const GridModel &types = screen().TypeList();
        for (int r = 1; r < types.rows(); ++r) {
            if (types.text(r, 2) == caption) {
                ClickCell(view(*screen().Frame(), types), r, 2);
                ASSERT_EQ(types.activeRow(), r);
                return;
            }
        }
        FAIL() << "no type row " << caption.toStdString();
    }

    // The view of that grid model in the frame.
    static GridView &view(QWidget &frame, const GridModel &model) {
        for (GridView *shown : frame.findChildren<GridView *>())
            if (&shown->model() == &model)
                return *shown;
        ADD_FAILURE() << "no view of the grid";
        return *frame.findChild<GridView *>();
    }

    // A clerk holding only these rights.
    void logInClerk(const QString &rights) {
        EditStartup().OperatorId = Clerk;
        SetOperatorRightsReader([rights](std::int64_t id) { return id == Clerk ? rights : QString(); });
    }

    static void sql(const QString &statement, const SqlParams &params = {}) {
        ExecuteSQL(statement, true, params);
    }
    static QString value(const QString &query, const SqlParams &params = {}) { return QueryValue(query, true, params); }
    static std::int64_t number(const QString &query, const SqlParams &params = {}) {
        return ValWhole(value(query, params));
    }
    static SqlValue whole(std::int64_t v) { return SqlValue(static_cast<long long>(v)); }

    // What a failed save must leave as it was.
    struct Footprint {
        std::int64_t rows = 0;
        std::int64_t journal = 0;
        std::int64_t counter = 0;
        QString codeRows; // every ZLK1 row of the types that matter, as text
        bool operator==(const Footprint &) const = default;
    };
    static Footprint footprint() {
        Footprint f;
        f.rows = number(QStringLiteral("SELECT COUNT(*) FROM ZLK1"));
        f.journal = number(QStringLiteral("SELECT COUNT(*) FROM DWUP"));
        f.counter = number(QStringLiteral("SELECT K1 FROM KEY1"));
        f.codeRows = value(QStringLiteral("SELECT group_concat(ID||','||K1||','||ifnull(N1,'')||','||ifnull(N2,'')||','||"
                                          "ifnull(S1,'')||','||ifnull(T1,'')||','||ifnull(PX,'')||','||ifnull(KD,''),';') "
                                          "FROM ZLK1 WHERE Z0<300"));
        return f;
    }

    // The cached entries of a type as "name" in cache order.
    static QStringList cachedNames(std::int64_t type) {
        QStringList names;
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == type)
                names << Codes()[i].S1;
        return names;
    }

    // Adds a code row and caches it; its key.
    std::int64_t addCode(std::int64_t type, const QString &name, double n1 = 0, std::int64_t n2 = 0,
                         const QString &t1 = {}, const QString &b1 = {}, int ty = 0, int px = 10000) {
        const std::int64_t key = ++m_nextKey;
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                           "VALUES (0,?,'2026-01-01','08:00:00',100,?,?,?,?,?,?,?,?,?,'','',?,?)"),
            {whole(SeedShop), whole(AdministratorId), whole(key), whole(type), whole(key), SqlValue(n1), whole(n2),
             name, t1, b1, ty, px});
        return key;
    }

    TestProgramFolder folder;
    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;

private:
    std::int64_t m_nextKey = 11900000;
};
