#pragma once

#include "caches/codecache.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "dialogs/dialogsregistration.h"
#include "dialogs/frmk.h"
#include "sales/salesregistration.h"
#include "tests/support/cachefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/programstate.h"

#include <QStringList>

// The dialog's uses over a working database: the administrator logged in,
// this shop the seed's, posts and remark presets of our own cached, the
// sales entry points wired in and every other one recorded.
class FrmkFixture : public CacheFixture {
protected:
    static constexpr std::int64_t Clerk = 10000005;
    static constexpr std::int64_t Manager = 11900001; // a post
    static constexpr std::int64_t Cashier = 11900002; // a post without rights

    FrmkFixture() {
        RegisterDialogs();
        RegisterSales(); // the till, whose remark button opens the dialog
        recorder.standIn();
        EditStartup().OperatorId = AdministratorId;
        InitGlobals();
        CloseDB();
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (114,150)"));
        post(Manager, QStringLiteral("店长"), firstCodes(3, 1) + u',' + firstCodes(1, 0), QStringLiteral("b1"),
             QStringLiteral("店长的备注"));
        post(Cashier, QStringLiteral("收银"), QString());
        Codes().load();
    }
    ~FrmkFixture() override { SetOperatorRightsReader({}); }

    // n codes of the template's order from position `from`, joined.
    static QString firstCodes(int n, int from) { return AllRightCodes().mid(from, n).join(u','); }

    static void post(std::int64_t key, const QString &name, const QString &rights, const QString &b1 = {},
                     const QString &bz = {}) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                           "VALUES (0,11000000,'2026-01-01','08:00:00',100,10000000,?,114,?,0,0,?,?,?,'',?,0,1)"),
            {key, key, name, rights, b1, bz});
    }
    static void preset(std::int64_t key, const QString &text, std::int64_t kind) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,KD,Z0,K1,N2,S1,PX) VALUES (0,?,150,?,?,?,0)"), {key, key, kind, text});
    }

    static QString value(const QString &query, const SqlParams &params = {}) { return QueryValue(query, true, params); }
    static QString storedRights(std::int64_t post) {
        return value(QStringLiteral("SELECT T1 FROM ZLK1 WHERE Z0=114 AND K1=?"), {post});
    }
    static QString cachedRights(std::int64_t post) { return Codes()[Find_ZLK1Index(114, post)].T1; }

    void logInClerk(const QString &rights) {
        EditStartup().OperatorId = Clerk;
        SetOperatorRightsReader([rights](std::int64_t id) { return id == Clerk ? rights : QString(); });
    }

    EntryPointRecorder recorder;
};
