/*
 * Gives staff tests a database they can fill by hand. The add helpers insert rows straight with
 * SQL and return their keys, which a test passes on to later helpers, such as an employee and a
 * shift to addShiftRow(). Shift types and employees are also held in caches, so a test adds them
 * first and then calls reload(). A derived SetUp() calls this one before it does either.
 */
#pragma once

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

// A fresh program folder with this shop (11000000), the administrator
// logged in, today 2026-12-16 09:30, and helpers that add shift types,
// employees and schedule rows and load the caches again.
class StaffFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t SeedShop = 11000000;
    static constexpr std::int64_t OtherShop = 12000000;

    void SetUp() override {
        EditStartup().OperatorId = AdministratorId;
        InitGlobals();
        CloseDB();
        reload();
    }

    static void reload() {
        Codes().load();
        Employees().load();
        CloseDB();
    }

    // std::int64_t is long on some platforms and long long on others; the cast gives SqlValue the
    // same type on each.
    static SqlValue whole(std::int64_t v) { return SqlValue(static_cast<long long>(v)); }
    static void sql(const QString &statement, const SqlParams &params = {}) { ExecuteSQL(statement, true, params); }
    static QString value(const QString &query, const SqlParams &params = {}) { return QueryValue(query, true, params); }
    static std::int64_t number(const QString &query, const SqlParams &params = {}) {
        return ValWhole(value(query, params));
    }

    // A code row of that type; its key. Not cached until reload().
    std::int64_t addCode(std::int64_t type, const QString &name, const QString &t1 = {}, const QString &b1 = {}) {
        // The first key is 11900001. It also goes into PX, so later rows carry a higher PX.
        const std::int64_t key = ++m_nextCode;
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                           "VALUES (0,?,'2026-01-01','08:00:00',100,?,?,?,?,0,0,?,?,?,'','',0,?)"),
            {whole(SeedShop), whole(AdministratorId), whole(key), whole(type), whole(key), name, t1, b1,
             whole(key)});
        return key;
    }
    std::int64_t addShift(const QString &name, const QString &start, const QString &end) {
        return addCode(115, name, start, end);
    }

    // An employee row; its key. Not cached until reload().
    std::int64_t addEmployee(const QString &code, const QString &name, std::int64_t shop = SeedShop,
                             std::int64_t status = 0, const QString &rights = {}) {
        // The shop argument goes into SSBR, while BR stays SeedShop even for an employee of the
        // other shop.
        const std::int64_t key = ++m_nextEmployee;
        sql(QStringLiteral("INSERT INTO ZLYG (BR,DT,TM,VE,OP,KD,K1,CODE,NAME,XIBI,SSBR,BDTY,QXXX,PASS,XULI,ZHWU,"
                           "QXFZ,LZYY) VALUES (?,'2026-01-01','08:00:00',100,?,?,?,?,?,0,?,?,?,'',0,0,0,0)"),
            {whole(SeedShop), whole(AdministratorId), whole(key), whole(key), code, name, whole(shop),
             whole(status), rights});
        return key;
    }

    // A schedule row (clock states, clock texts "mm-dd hh:mm", notes with
    // their flag character); its ID.
    std::int64_t addShiftRow(const QString &day, std::int64_t employee, std::int64_t shift,
                             std::int64_t shop = SeedShop, std::int64_t in = 0, std::int64_t out = 0,
                             const QString &inTime = {}, const QString &outTime = {}, const QString &inNote = {},
                             const QString &outNote = {}) {
        const std::int64_t kk = ++m_nextRow;
        // CS is written as 0; a test that needs another value updates it by the returned ID.
        sql(QStringLiteral("INSERT INTO YGPB (RB,BR,DT,TM,VE,OP,KK,CS,SB,XB,K1,K2,RQ,SSTA,SEND,SBSJ,XBSJ,SBBZ,XBBZ) "
                           "VALUES (0,?,'2026-01-01','08:00:00',100,?,?,0,?,?,?,?,?,'','',?,?,?,?)"),
            {whole(shop), whole(AdministratorId), whole(kk), whole(in), whole(out), whole(employee), whole(shift), day,
             inTime, outTime, inNote, outNote});
        // ID is given by the database and is separate from the KK written above; the row just
        // inserted has the highest one.
        return number(QStringLiteral("SELECT MAX(ID) FROM YGPB"));
    }

    TestProgramFolder folder;

private:
    // Each counter has a range of its own, so a shift key cannot equal an employee's before 100000
    // rows are added. The keys stay eight digits long, which matters where a test cuts a key from
    // the end of a text.
    std::int64_t m_nextCode = 11900000;
    std::int64_t m_nextEmployee = 11800000;
    std::int64_t m_nextRow = 11700000;
};
