/*
 * Runs ConfirmDeleteRecord, DeleteProduct and DeleteMasterRecord against rows that the fixture's
 * constructor seeds, with the caches loaded from those same rows. A test builds a small grid whose
 * lines carry a record's ID, cache index and key, makes one line active and calls a deletion. It
 * then compares row counts, cache entries and list cells, and the messages that folder collected.
 * The order matters: rows are inserted first, then the caches are loaded, then a grid is built,
 * because the grid takes its cache indexes from the Find_ functions.
 */
#include "masterdata/masterdeletion.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/employeekeepers.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/entrylist.h"
#include "platform/gridmodel.h"
#include "tests/support/cachefixture.h"

#include <functional>

// 删除 on the master-data lists: the guards, the question, the row deleted
// and journalled in one unit, the cache entry and the list row after it.

namespace {

constexpr long long Here = 11000000;
constexpr long long Clerk = 11000201;
constexpr long long Other = 11000202;
constexpr long long Saver = 11000301;  // a member with money
constexpr long long Plain = 11000302;  // a member without
constexpr long long Shirt = 20000001;  // on a document line
constexpr long long Spare = 20000002;  // on none
constexpr long long Level = 11000061;  // a member level
constexpr long long Cash = 11000071;   // a protected payment method

// Each of the four lists gets two records, one that may be deleted and one with an obstacle: the
// clerk's own row, the member with money, the product on a document line and the protected payment
// method. The counts from rows() therefore start at "2 2 2 2 0".
class MasterDeletionTest : public CacheFixture {
protected:
    MasterDeletionTest()
        : CacheFixture({QStringLiteral("ZLYG"), QStringLiteral("ZLKH"), QStringLiteral("ZLCP"), QStringLiteral("KCLS"),
                        QStringLiteral("DWUP")}) {
        EditStartup().ThisShopId = Here;
        EditStartup().ThisShopType = 1;
        EditStartup().OperatorId = Clerk;
        for (const long long key : {Clerk, Other})
            sql(QStringLiteral("INSERT INTO ZLYG (BR,KD,K1,CODE,NAME,XIBI) VALUES (?,1,?,?,'员工',1)"),
                {Here, key, QString::number(key)});
        // Saver's money is in SOQU alone while CZHI is 0, so a check that looked at CZHI by itself
        // would let this member go. The test of money found inside the unit covers CZHI.
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,KD,CS,K1,BAHA,MICE,CZHI,SOQU) VALUES (0,?,1,1,?,'1','有钱',0,5)"),
            {Here, Saver});
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,KD,CS,K1,BAHA,MICE,CZHI,SOQU) VALUES (0,?,1,1,?,'2','没钱',0,0)"),
            {Here, Plain});
        for (const long long key : {Shirt, Spare})
            sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,BAHA,MICE,MRSJ) VALUES (?,1,?,?,'衬衫',99)"),
                {key, Here, QString::number(key)});
        // This one line ties Shirt to a document. Spare gets none, so the check for historical
        // data lets it through.
        sql(QStringLiteral("INSERT INTO KCLS (KD,CS,K1) VALUES (1,5,?)"), {Shirt});
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX,KD) VALUES (0,123,?,'银卡',1,1)"), {Level});
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX,KD) VALUES (0,137,?,'现金',1,1)"), {Cash});
        // The loads read the tables as they stand now, so a row inserted after this point stays
        // unknown to the caches until its cache is loaded again.
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Products().load();
    }
    // Turns the injected write failure off however the test ended, so that it cannot reach the
    // next one.
    ~MasterDeletionTest() override { FailNthWrite(0); }

    // A list of rows (ID, cache index, K1) with the active row chosen.
    static GridModel &listOf(GridModel &list, const QString &table, const QList<long long> &keys, int active,
                             const std::function<int(long long)> &index) {
        list.setCols(6);
        // One line more than there are keys, because row 0 is the heading and the records start at
        // row 1.
        list.setRows(static_cast<int>(keys.size()) + 1);
        int r = 0;
        for (const long long key : keys) {
            ++r;
            list.setText(r, 1, QString::number(r));
            list.setText(r, 2, QueryValue(QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" WHERE K1=?"),
                                          false, {key}));
            list.setText(r, 3, QString::number(index(key)));
            list.setText(r, 4, QString::number(key));
            list.setText(r, 5, QStringLiteral("名称"));
        }
        // The active row is taken as given: 0 puts it on the heading and a number past the last
        // record points at nothing, which is how the cases without a chosen row are made.
        list.setActiveCell(active, 1);
        return list;
    }
    // Row 1 is the operator's own record and row 2 the colleague's, so the active row decides
    // which guard is met.
    static GridModel &employees(GridModel &l, int active) {
        return listOf(l, QStringLiteral("ZLYG"), {Clerk, Other}, active, Find_ZLYGIndex);
    }
    static GridModel &parties(GridModel &l, int active) {
        return listOf(l, QStringLiteral("ZLKH"), {Saver, Plain}, active, Find_ZLKHIndex);
    }
    static GridModel &products(GridModel &l, int active) {
        return listOf(l, QStringLiteral("ZLCP"), {Shirt, Spare}, active, Find_ZLCPIndex);
    }
    // A code is looked up by type and key together, so the index function has to pick 123 for
    // Level and 137 for Cash.
    static GridModel &codes(GridModel &l, int active) {
        return listOf(l, QStringLiteral("ZLK1"), {Level, Cash}, active,
                      [](long long key) { return Find_ZLK1Index(key == Level ? 123 : 137, key); });
    }
    static QString count(const QString &table) {
        return QueryValue(QStringLiteral("SELECT count(*) FROM ") + table, false);
    }
    // Counts in the order employees, parties, products, codes, journal. The codes are limited to
    // the two seeded keys, so other entries in ZLK1 do not shift the result.
    static QString rows() {
        return QStringList{count(QStringLiteral("ZLYG")), count(QStringLiteral("ZLKH")), count(QStringLiteral("ZLCP")),
                           QueryValue(QStringLiteral("SELECT count(*) FROM ZLK1 WHERE K1 IN (?,?)"), false, {Level, Cash}),
                           count(QStringLiteral("DWUP"))}
            .join(u' ');
    }
    // Gives number and key of the listed records, such as "1:11000201 2:11000202". Both are needed
    // to see that the right line went and that the rest were numbered again from 1.
    static QString cells(const GridModel &list) {
        QStringList all;
        for (int r = 1; r < list.rows(); ++r)
            all << list.text(r, 1) + u':' + list.text(r, 4);
        return all.join(u' ');
    }
};

// The message lists show where a refusal comes: employees, parties and codes are refused without
// the question having been put, while the last two product cases get the question first and the
// refusal after it.
TEST_F(MasterDeletionTest, GuardsRefuseBeforeTheQuestion) {
    const struct {
        const char *what;
        std::function<SaveResult<>()> run;
        QStringList messages;
    } cases[] = {
        {"one's own employee row", [] {
             GridModel l;
             employees(l, 1);
             return ConfirmDeleteRecord(l, MasterTable::Employees);
         },
         {QStringLiteral("||员 工 不 能 删 除 自 己")}},
        {"no employee row", [] {
             GridModel l;
             employees(l, 0);
             return ConfirmDeleteRecord(l, MasterTable::Employees);
         }, {}},
        {"no party row", [] {
             GridModel l;
             // Two records and the heading make rows 0 to 2, so row 3 lies past the end.
             parties(l, 3);
             return ConfirmDeleteRecord(l, MasterTable::Parties);
         }, {}},
        {"a member with money", [] {
             GridModel l;
             parties(l, 1);
             return ConfirmDeleteRecord(l, MasterTable::Parties);
         },
         {MemberHasMoneyText}},
        {"a protected entry",
         [] {
             GridModel l;
             codes(l, 2);
             // The grid helper sets no row state, so the case has to mark the line of Cash as
             // fixed itself.
             l.setRowState(2, FixedEntryRow);
             return ConfirmDeleteRecord(l, MasterTable::Codes, 137);
         },
         {QStringLiteral("||此 行 记 录 不 能 删 除")}},
        {"no product row", [] {
             GridModel l;
             products(l, 0);
             return DeleteProduct(l);
         },
         {QStringLiteral("||请 先 选 择 一 行 记 录")}},
        {"a product on a document line", [] {
             GridModel l;
             products(l, 1);
             return DeleteProduct(l);
         },
         {QStringLiteral("||您 是 否 确 认 删 除 ？"),
          QStringLiteral("||此商品已经产生历史数据，不能删除。|如不使用此商品，可以修改其资料(状态=停用)。")}},
        {"a franchise shop and a head-office product",
         [] {
             // The setting lasts for the rest of the loop, so a case added below this one would
             // also run with shop type 3. The constructor sets it back to 1 for the next test.
             EditStartup().ThisShopType = 3;
             GridModel l;
             // Spare is on no document line, so the refusal cannot come from the check for
             // historical data.
             products(l, 2);
             return DeleteProduct(l);
         },
         {QStringLiteral("||您 是 否 确 认 删 除 ？"), QStringLiteral("||这 商 品 不 能 删 除")}},
    };
    // Taken once for all cases: none may change a count, so a deletion in one of them also fails
    // those that follow.
    const QString before = rows();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        folder.clearMessages();
        EXPECT_FALSE(c.run().saved());
        EXPECT_EQ(folder.messageTexts(), c.messages);
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(MasterDeletionTest, ADeletedRecordLeavesTableCacheAndListAfterTheCommit) {
    GridModel staff;
    employees(staff, 2);
    // With answer 0 the deletion reports unchanged and the counts stay. The same grid is then used
    // again with answer 1, which also holds for the deletions further down.
    folder.setAnswer(0);
    EXPECT_TRUE(ConfirmDeleteRecord(staff, MasterTable::Employees).unchanged());
    EXPECT_EQ(rows(), QStringLiteral("2 2 2 2 0"));
    folder.setAnswer(1);
    ASSERT_TRUE(ConfirmDeleteRecord(staff, MasterTable::Employees).saved());
    // An employee's entry keeps its key and loses its live marker.
    EXPECT_EQ(Employees()[Find_ZLYGIndex(Other)].KD, 0);
    EXPECT_EQ(cells(staff), QStringLiteral("1:11000201"));

    GridModel members;
    parties(members, 2);
    ASSERT_TRUE(ConfirmDeleteRecord(members, MasterTable::Parties).saved());
    EXPECT_EQ(Find_ZLKHIndex(Plain), 0);
    GridModel goods;
    products(goods, 2);
    ASSERT_TRUE(DeleteProduct(goods).saved());
    EXPECT_EQ(Find_ZLCPIndex(Spare), 0);
    GridModel levels;
    codes(levels, 1);
    levels.setActiveCell(1, 1);
    ASSERT_TRUE(ConfirmDeleteRecord(levels, MasterTable::Codes, 123).saved());
    EXPECT_EQ(Find_ZLK1Index(123, Level), 0);
    // Cash stood in row 2 and has moved up to row 1 with a new number.
    EXPECT_EQ(cells(levels), QStringLiteral("1:11000071"));
    // Each journalled by its key.
    EXPECT_EQ(rows(), QStringLiteral("1 1 1 1 4"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM DWUP WHERE SS LIKE ?"), false,
                         {QStringLiteral("ZLKH=3|K1=11000302|%")}),
              QStringLiteral("1"));
}

// The clerk at the desk deletes the other employee: refused (after the
// question, nothing deleted) when that leaves nobody in service here who
// can log in and look after the employees, while somebody could before.
TEST_F(MasterDeletionTest, TheLastEmployeeWhoLooksAfterTheEmployeesIsNotDeleted) {
    // Having these rights makes an employee a keeper here. The clerk's "100,133" does not, which
    // is why the first case is refused.
    const QString keeper = QStringLiteral("100,130,131,132");
    const struct {
        const char *what;
        // Stored in BDTY, where 1 takes the clerk out of service. The other employee always gets
        // 0.
        int clerkStatus;
        QString clerkRights;
        QString otherRights;
        bool deleted;
    } cases[] = {
        {"the only keeper", 0, QStringLiteral("100,133"), keeper, false},
        {"one of two keepers", 0, keeper + QStringLiteral(",133"), keeper, true},
        {"a clerk beside the keeper", 0, keeper + QStringLiteral(",133"), QStringLiteral("100,300"), true},
        // Nobody stays in service: the administrator logs in again.
        {"the only one in service", 1, QStringLiteral("100,133"), keeper, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have deleted the other employee, so both rows are written anew, and
        // the cache is loaded again before the grid asks it for indexes.
        sql(QStringLiteral("DELETE FROM ZLYG"));
        for (const long long key : {Clerk, Other})
            sql(QStringLiteral(
                    "INSERT INTO ZLYG (BR,KD,K1,CODE,NAME,XIBI,SSBR,BDTY,QXXX) VALUES (?,1,?,?,'员工',1,?,?,?)"),
                {Here, key, QString::number(key), Here, key == Clerk ? c.clerkStatus : 0,
                 key == Clerk ? c.clerkRights : c.otherRights});
        Load_ZLYGCache();
        GridModel staff;
        employees(staff, 2);
        const QString before = rows();
        folder.clearMessages();
        EXPECT_EQ(ConfirmDeleteRecord(staff, MasterTable::Employees).saved(), c.deleted);
        if (c.deleted) {
            EXPECT_EQ(cells(staff), QStringLiteral("1:11000201"));
            continue;
        }
        EXPECT_EQ(folder.messageTexts(),
                  (QStringList{QStringLiteral("||您 是 否 确 认 删 除 ？"), NobodyLooksAfterEmployeesText}));
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(cells(staff), QStringLiteral("1:11000201 2:11000202"));
        // A deleted employee's entry would have KD 0, so a value above 0 shows that the cache was
        // left alone too.
        EXPECT_GT(Employees()[Find_ZLYGIndex(Other)].KD, 0);
    }
}

TEST_F(MasterDeletionTest, MoneyFoundInsideTheUnitRefusesTheMember) {
    // The cache says nothing is left; the row says otherwise.
    sql(QStringLiteral("UPDATE ZLKH SET CZHI=0.01 WHERE K1=?"), {Plain});
    GridModel members;
    parties(members, 2);
    // DeleteMasterRecord is called directly, so no question appears among the messages. A result
    // of rolledBack shows that the money was found after the unit had begun.
    EXPECT_TRUE(DeleteMasterRecord(members, MasterTable::Parties).rolledBack());
    EXPECT_EQ(folder.messageTexts(), QStringList{MemberHasMoneyText});
    EXPECT_NE(Find_ZLKHIndex(Plain), 0);
    EXPECT_EQ(members.rows(), 3);
}

TEST_F(MasterDeletionTest, AFailedWriteKeepsRowCacheAndList) {
    int failed = 0;
    // Fails the first write, then the second, and so on until a run has no write left to fail and
    // is saved. With three writes, rounds 1 to 3 roll back and round 4 succeeds. The bound of 10
    // ends the loop if no run is ever saved.
    for (int n = 1; n < 10; ++n) {
        SCOPED_TRACE(n);
        GridModel staff;
        employees(staff, 2);
        const QString before = rows();
        folder.clearMessages();
        // Armed just before the deletion and cleared right after it, so that nothing else in the
        // round meets the failure.
        FailNthWrite(n);
        const SaveResult<> result = DeleteMasterRecord(staff, MasterTable::Employees);
        FailNthWrite(0);
        if (result.saved())
            break;
        ++failed;
        EXPECT_TRUE(result.rolledBack());
        EXPECT_EQ(rows(), before);
        EXPECT_NE(Employees()[Find_ZLYGIndex(Other)].KD, 0);
        EXPECT_EQ(staff.rows(), 3);
        EXPECT_EQ(folder.messageTexts(), QStringList{DeleteFailedText});
    }
    // The delete, the journal and the commit.
    EXPECT_EQ(failed, 3);
    // The round that succeeded did clear the live marker, so the checks for a kept marker in the
    // failed rounds could have failed.
    EXPECT_EQ(Employees()[Find_ZLYGIndex(Other)].KD, 0);
}

} // namespace
