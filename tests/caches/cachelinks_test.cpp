/*
 * Writes an employee row and a pinyin row, loads the code and employee caches, links them to the
 * core, and checks that the core's lookups answer from the cached rows.
 */
#include "caches/cachelinks.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/pinyin.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CacheLinks, CoreReadsTheCachedRows) {
    TestProgramFolder folder;
    ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (K1,CODE,NAME,QXXX,BDTY,SSBR) VALUES (11000500,'007','周婷','100,20A',0,0)"),
               false);
    ExecuteSQL(QStringLiteral("UPDATE ZLK1 SET PY='长,chang,zhang' WHERE Z0=350"), false);
    Codes().clear();
    Codes().load();
    Employees().clear();
    Load_ZLYGCache();
    LinkCachesToCore();

    EditStartup().OperatorId = 11000500;
    // The stored rights text is '100,20A', so 20A is found while 20B gives 0.
    EXPECT_GT(HasRight(QStringLiteral("20A")), 0);
    EXPECT_EQ(HasRight(QStringLiteral("20B")), 0);
    EXPECT_EQ(CachedShopType(), 1);
    EXPECT_EQ(PolyphoneList(), QStringLiteral("长,chang,zhang"));

    // The operator and the caches outlive the test, so they are emptied for whatever runs next.
    EditStartup().OperatorId = 0;
    Codes().clear();
    Employees().clear();
}

} // namespace
