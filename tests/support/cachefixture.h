#pragma once

#include "core/database.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

// A fresh program folder whose working database the test fills itself:
// the tables named are emptied first.
class CacheFixture : public ::testing::Test {
protected:
    explicit CacheFixture(const QStringList &emptyTables = {}) {
        for (const QString &table : emptyTables)
            ExecuteSQL(QStringLiteral("DELETE FROM ") + table, false);
    }

    static void sql(const QString &statement, const SqlParams &params = {}) { ExecuteSQL(statement, false, params); }

    TestProgramFolder folder;
};
