/*
 * Prepares login tests: the employee table starts empty, a test adds rows with addEmployee, and
 * storedPassword reads back what the program left in PASS. Shop, operator and mode words are
 * program-wide values, so the constructor sets them and the destructor clears them again. Messages
 * raised meanwhile are recorded by the folder member and read through messageTexts.
 */
#pragma once

#include "tests/support/programstate.h"
#include "core/database.h"
#include "core/passwords.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

// A fresh program folder whose working database holds the employees a test
// adds, this shop confirmed as ThisShop, nobody logged in and a cheap hash.
class LoginFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t ThisShop = 11000000;
    static constexpr std::int64_t OtherShop = 12000000;

    // The folder member is built before this body runs, so its database is already in place for
    // the DELETE.
    LoginFixture() {
        SetPasswordHashCost(LowestPasswordHashCost());
        ExecuteSQL(QStringLiteral("DELETE FROM ZLYG"), true);
        EditStartup().ThisShopId = ThisShop;
        EditStartup().OperatorId = 0;
        EditStartup().OperatorName.clear();
        SetCurrentScreen({});
        SetEditMode({});
    }
    ~LoginFixture() override {
        // ResetProgramState, which the folder's destructor runs after this body, leaves the hash
        // cost alone, so it is put back here.
        SetPasswordHashCost(DefaultPasswordHashCost());
        EditStartup().ThisShopId = 0;
        EditStartup().OperatorId = 0;
        EditStartup().OperatorName.clear();
        SetCurrentScreen({});
        SetEditMode({});
    }

    struct Employee {
        std::int64_t key;
        const char *code;
        const char *name;
        std::int64_t shop = ThisShop;
        int left = 0; // BDTY
        const char *rights = "100,101";
        SqlValue password = SqlValue(); // Null unless given
    };

    static void addEmployee(const Employee &e) {
        // KD is the key plus 5, so key 10000000 is stored with KD 10000005; the shop fills both BR
        // and SSBR.
        ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (BR,KD,K1,CODE,NAME,SSBR,BDTY,QXXX,PASS) VALUES (?,?,?,?,?,?,?,?,?)"), true,
                   {SqlValue(static_cast<long long>(e.shop)), SqlValue(static_cast<long long>(e.key + 5)),
                    SqlValue(static_cast<long long>(e.key)), QString::fromUtf8(e.code), QString::fromUtf8(e.name),
                    SqlValue(static_cast<long long>(e.shop)), SqlValue(e.left), QString::fromUtf8(e.rights),
                    e.password});
    }

    // Looks the row up by K1, the employee's key as given to addEmployee, not by KD.
    static QString storedPassword(std::int64_t key) {
        return QueryValue(QStringLiteral("SELECT PASS FROM ZLYG WHERE K1=?"), true, {SqlValue(static_cast<long long>(key))});
    }

    QStringList messageTexts() const { return folder.messageTexts(); }

    TestProgramFolder folder;
};
