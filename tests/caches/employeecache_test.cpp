/*
 * Drives the employee cache over a ZLYG table filled row by row: loading, lookup by key, number or
 * name, re-reading single rows and marking an employee as removed. The fixture stores and loads
 * the few ZLK1 codes whose names appear in the row texts, then empties the employee cache, which
 * the tests share through Employees(). A row written by SQL shows in the cache after a load, an
 * add or a refresh. Entries count from 1, so an index or key of 0 means not found.
 */
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "tests/support/cachefixture.h"

namespace {

// The defaults describe an employee in service, so a test names just the fields it is about.
// Designated initializers must follow the order of declaration; moving a member here breaks the
// inserts below. SqlValue is used where a test may need Null.
struct EmployeeRow {
    long long k1 = 0;
    QString code = {};
    QString name = {};
    SqlValue kd = 12345678;
    SqlValue zhwu = 11000031;
    SqlValue ssbr = 11000000;
    SqlValue bdty = 0;
    QString dt = "2026-12-16";
    SqlValue ve = 100;
};

class EmployeeCacheTest : public CacheFixture {
protected:
    EmployeeCacheTest() : CacheFixture({QStringLiteral("ZLYG"), QStringLiteral("ZLK1")}) {
        code(100, 11000000, QStringLiteral("本店"));
        code(112, 11000041, QStringLiteral("大专"));
        code(114, 11000031, QStringLiteral("店长"));
        code(103, 11000051, QStringLiteral("合同到期"));
        // The codes have to be loaded for the row texts to show names for keys, such as 店长 for
        // 11000031 and 大专 for 11000041.
        Load_ZLK1Cache();
        Employees().clear();
    }
    static void code(long long type, long long key, const QString &name) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX) VALUES (0,?,?,?,0)"), {type, key, name});
    }
    // The values follow the order of the question marks, not that of the struct: kd goes before
    // k1. Education, phone, entry date and leaving reason are fixed and come back in the expected
    // rows.
    static void insert(const EmployeeRow &r) {
        sql(QStringLiteral("INSERT INTO ZLYG (BR,DT,TM,VE,OP,KD,K1,CODE,NAME,XIBI,XULI,DIHU,ZHWU,SSBR,RZRQ,LZRQ,LZYY,BDTY,"
                           "QXXX,PASS) VALUES (11000000,?,'09:30:00',?,10000000,?,?,?,?,1,11000041,'13912345678',?,?,"
                           "'2024-03-01','',11000051,?,'101,102','secret')"),
            {r.dt, r.ve, r.kd, r.k1, r.code, r.name, r.zhwu, r.ssbr, r.bdty});
    }
};

TEST_F(EmployeeCacheTest, EmptyTable) {
    Load_ZLYGCache();
    EXPECT_EQ(Employees().count(), 0);
    EXPECT_EQ(Find_ZLYGIndex(11000100), 0);
    EXPECT_EQ(Get_ZLYGField(11000100, QStringLiteral("NAME")), QString());
    // Key 10000000 is answered even with an empty table. Field names are taken in either case, and
    // PASS gives nothing here too.
    EXPECT_EQ(Get_ZLYGField(10000000, QStringLiteral("name")), QStringLiteral("管理员"));
    EXPECT_EQ(Get_ZLYGField(10000000, QStringLiteral("CODE")), QStringLiteral("Admin"));
    EXPECT_EQ(Get_ZLYGField(10000000, QStringLiteral("Op")), QStringLiteral("Admin/管理员"));
    EXPECT_EQ(Get_ZLYGField(10000000, QStringLiteral("PASS")), QString());
}

TEST_F(EmployeeCacheTest, LoadsInCodeOrderWithRowTexts) {
    // Inserted in reverse, so the order by CODE has to come from the load. The long DT and the
    // shop key 0 each test one special case further down.
    insert({.k1 = 11000102, .code = "002", .name = "李娜", .ssbr = 0, .dt = "2026-12-16 09:30:00"});
    insert({.k1 = 11000101, .code = "001", .name = "王芳", .kd = SqlValue(), .bdty = 1});
    int steps = 0;
    Load_ZLYGCache([&] { ++steps; });
    // The callback runs once for each row read.
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(Employees().count(), 2);
    const EmployeeCacheEntry &first = Employees()[1];
    EXPECT_EQ(first.K1, 11000101);
    EXPECT_EQ(first.KD, 0) << "a Null KD counts as removed";
    EXPECT_EQ(first.QXXX, QStringLiteral("101,102"));
    EXPECT_EQ(first.PASS, QStringLiteral("secret"));
    EXPECT_EQ(first.VE, QStringLiteral("100"));
    EXPECT_EQ(Employees()[2].DT, QStringLiteral("2026-12-16")) << "cut to 10 characters";

    // The second cell is the entry's own index and the third its key, so a row text holds good
    // only for the place the entry has in the cache.
    EXPECT_EQ(first.PickRowText.split(u'\t'),
              (QStringList{"2", "1", "11000101", "001", "王芳", "店长", "13912345678"}));
    EXPECT_EQ(first.ListRowText.split(u'\t'), (QStringList{"2", "1", "11000101", "001", "王芳", "大专", "店长",
                                                           "13912345678", "2024-03-01", "", "合同到期", "本店"}));
    EXPECT_EQ(Employees()[2].ListRowText.split(u'\t').last(), QString()) << "all shops: no shop name";
}

TEST_F(EmployeeCacheTest, FindKeyByCodeNameOrBoth) {
    insert({.k1 = 11000101, .code = "001", .name = "王芳"});
    insert({.k1 = 11000102, .code = "002", .name = "王芳"});
    insert({.k1 = 11000103, .code = "A7", .name = "Tom"});
    Load_ZLYGCache();
    struct Case {
        const char *text;
        long long key;
    };
    // With a slash both halves must fit: 002/王芳 finds the second of two namesakes, and 001/李娜
    // finds nobody. A name alone gives the first in code order. The text 1 does not stand for 001,
    // and tom does not stand for Tom.
    const Case cases[] = {
        {"001/王芳", 11000101}, {"002/王芳", 11000102}, {"001", 11000101},  {"王芳", 11000101},
        {"1", 0},               {"-1", 0},              {"", 0},            {"Tom", 11000103},
        {"A7", 0}, // not a number: looked up as a name
        {"tom", 0},             {"001/李娜", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Find_ZLYGKey(QString::fromUtf8(c.text)), c.key) << c.text;
}

TEST_F(EmployeeCacheTest, RemovedEmployeeIsStillNamedButNotLive) {
    insert({.k1 = 11000101, .code = "001", .name = "王芳"});
    insert({.k1 = 11000102, .code = "002", .name = "李娜"});
    Load_ZLYGCache();
    Remove_ZLYGCache(11000102, 1); // a stale hint: the key decides
    // Removal clears KD but keeps the entry with its key and texts, so index, name and key lookups
    // still answer for it.
    EXPECT_EQ(Employees()[2].KD, 0);
    EXPECT_EQ(Employees()[1].KD, 12345678);
    EXPECT_EQ(Find_ZLYGIndex(11000102), 2);
    EXPECT_EQ(Get_ZLYGField(11000102, QStringLiteral("op")), QStringLiteral("002/李娜"));
    EXPECT_EQ(Find_ZLYGKey(QStringLiteral("李娜")), 11000102);
    // An unknown key changes nothing and adds no entry.
    Remove_ZLYGCache(11000999, 0);
    EXPECT_EQ(Employees().count(), 2);
}

TEST_F(EmployeeCacheTest, AddRefreshAndCodeCheck) {
    insert({.k1 = 11000101, .code = "001", .name = "王芳"});
    Load_ZLYGCache();
    insert({.k1 = 11000102, .code = "002", .name = "李娜", .bdty = 2});
    insert({.k1 = 11000103, .code = "003", .name = "甲"});
    // Add needs exactly one row for its key. With two it returns 0, caches neither and shows no
    // message.
    insert({.k1 = 11000103, .code = "003", .name = "乙"});
    EXPECT_EQ(Add_ZLYGCache(11000102), 2);
    EXPECT_EQ(Add_ZLYGCache(11000103), 0) << "two rows of one key";
    EXPECT_EQ(Add_ZLYGCache(11000999), 0);
    EXPECT_EQ(Employees().count(), 2);
    EXPECT_TRUE(folder.messages().empty());

    sql(QStringLiteral("UPDATE ZLYG SET CODE='009', NAME='王芳芳' WHERE K1=11000101"));
    // The entry is rewritten in its place, so index 1 stays while lookups by the old number stop
    // finding it.
    EXPECT_EQ(Refresh_ZLYGCache(11000101), 1);
    EXPECT_EQ(Find_ZLYGKey(QStringLiteral("009/王芳芳")), 11000101);
    EXPECT_EQ(Find_ZLYGKey(QStringLiteral("001")), 0) << "the old number is gone";
    EXPECT_EQ(Refresh_ZLYGCache(11000103), 0) << "not cached";

    EXPECT_EQ(Find_ZLYGCode(QStringLiteral("009")), 1);
    // 002 was inserted with BDTY 2, so the code check passes over it although its entry is cached.
    EXPECT_EQ(Find_ZLYGCode(QStringLiteral("002")), 0) << "only employees in service or left";
    // The entry does hold PASS, as the load test shows; the lookup by field name holds it back.
    EXPECT_EQ(Get_ZLYGField(11000101, QStringLiteral("PASS")), QString()) << "the password is not served";
}

} // namespace
