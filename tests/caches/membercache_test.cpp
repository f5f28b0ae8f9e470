/*
 * Exercises the cache of members and suppliers, which share the ZLKH table and are told apart by
 * CS: 1 for a member, 2 for a supplier. Tests write rows by SQL, bring them in by load, add or
 * refresh, and compare the entry's fields with its tab-separated list and pick rows and its search
 * text. Two longer tests hold the prepared copies of those texts, kept by the cache or made on a
 * background thread, against the entry's own texts after writes, rollbacks, loads and removal.
 * Entries count from 1, and index 0 is a blank entry that can be read without harm.
 */
#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/unitofwork.h"
#include "tests/support/cachefixture.h"

namespace {

// The defaults give a member of level 金卡 with no points or money. A member's phone goes into lxrm
// and a supplier's into lxdh. Designated initializers must keep to this order, so new members have
// to be placed with the existing inserts in mind.
struct PartyRow {
    long long k1 = 0;
    long long cs = 1;
    QString baha = {};
    QString mice = {};
    QString lxrm = {};
    QString shri = {};
    SqlValue jife = 0;
    SqlValue czhi = 0;
    SqlValue soqu = 0;
    SqlValue fele = 11000061;
    QString lxdh = {};
    QString dizi = {};
};

class MemberCacheTest : public CacheFixture {
protected:
    MemberCacheTest() : CacheFixture({QStringLiteral("ZLKH"), QStringLiteral("ZLK1")}) {
        code(100, 11000000, QStringLiteral("本店"));
        // FELE points at one of the next two names, 金卡 in the member rows and 面料商 in the supplier
        // row.
        code(123, 11000061, QStringLiteral("金卡"));
        code(124, 11000071, QStringLiteral("面料商"));
        Load_ZLK1Cache();
        Members().clear();
    }
    static void code(long long type, long long key, const QString &name) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX) VALUES (0,?,?,?,0)"), {type, key, name});
    }
    // The values follow the question marks, where fele stands between shri and jife, unlike in the
    // struct. ZJFH and PYFH are the same for every row, so search texts contain ZS ZHANGSAN
    // whatever the name is.
    static void insert(const PartyRow &r) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,SHRI,FELE,JIFE,CZHI,SOQU,"
                           "LXRM,LXDH,DIZI,BDTY) VALUES (0,11000000,'2026-12-16','09:30:00',100,10000000,11000000,"
                           "12345678,?,?,?,?,'zs','zhangsan',?,?,?,?,?,?,?,?,0)"),
            {r.cs, r.k1, r.baha, r.mice, r.shri, r.fele, r.jife, r.czhi, r.soqu, r.lxrm, r.lxdh, r.dizi});
    }
    static QStringList cells(const QString &row) { return row.split(u'\t'); }
};

TEST(MemberTextsTest, PhoneAndBirthdayCells) {
    // A text that reads as a number is rounded, filled with zeros to eleven digits and split
    // before the last eight and the last four: 12345 becomes 00000012345 and then 000 0001 2345.
    // Extra digits stay in the first group, and a minus sign goes before the zeros. Text that is
    // no number is left as it is.
    const std::pair<const char *, const char *> phones[] = {
        {"12345678901", "123 4567 8901"}, {"", ""}, {"12345", "000 0001 2345"},
        {"139-1234-5678", "139-1234-5678"}, {"8613912345678", "86139 1234 5678"}, {"手机", "手机"},
        {"1391234567813800000000", "13912345678138 0000 0000"}, {" 13912345678 ", "139 1234 5678"},
        {"-12345", "-000 0001 2345"}, {"12345.5", "000 0001 2346"},
    };
    for (const auto &[text, cell] : phones)
        EXPECT_EQ(FormatPhoneNumber(QString::fromUtf8(text)), QString::fromUtf8(cell)) << text;
    // Five characters are needed: the first is dropped and the rest read as month and day, so 1 08
    // 15 gives 08-15. Four or six characters give an empty cell.
    EXPECT_EQ(Format_Birthday(QStringLiteral("10815")), QStringLiteral("08-15"));
    EXPECT_EQ(Format_Birthday(QStringLiteral("01231")), QStringLiteral("12-31"));
    EXPECT_EQ(Format_Birthday(QStringLiteral("0815")), QString());
    EXPECT_EQ(Format_Birthday(QStringLiteral("108150")), QString());
}

TEST_F(MemberCacheTest, EmptyTable) {
    Load_ZLKHCache();
    EXPECT_EQ(Members().count(), 0);
    EXPECT_EQ(Find_ZLKHIndex(11000100), 0);
    EXPECT_EQ(Get_ZLKHField(11000100, QStringLiteral("NAME")), QString());
    // Reading index 0 is allowed, so the result of a failed lookup can be used as an index without
    // a check.
    EXPECT_EQ(Members()[0].MICE, QString());
}

TEST_F(MemberCacheTest, MemberAndSupplierRowsCellByCell) {
    // Inserted out of order: sorted by BAHA they become GH0001, HY0001 and HY0002, which puts this
    // first row at index 3.
    insert({.k1 = 11000101, .baha = "HY0002", .mice = "张三", .lxrm = "13912345678", .shri = "10815", .jife = 0,
            .czhi = -20, .soqu = 15});
    insert({.k1 = 11000102, .cs = 2, .baha = "GH0001", .mice = "杭州丝绸", .fele = 11000071, .lxdh = "0571-8888",
            .dizi = "杭州"});
    insert({.k1 = 11000103, .baha = "HY0001", .mice = "李四", .fele = 99999999});
    int steps = 0;
    Load_ZLKHCache([&] { ++steps; });
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(Members().count(), 3);
    EXPECT_EQ(Members()[1].BAHA, QStringLiteral("GH0001")) << "number order";

    // The cells begin with CS, index and key. Points of 0 and a deposit of -20 both leave their
    // cell empty, as only amounts above zero are shown; the gift money of 15 is.
    EXPECT_EQ(cells(Members()[3].ListRowText), (QStringList{"1", "3", "11000101", "HY0002", "张三", "金卡", "139 1234 5678",
                                                            "08-15", "", "", "15", "本店"}));
    EXPECT_EQ(cells(Members()[3].PickRowText),
              (QStringList{"1", "3", "11000101", "HY0002", "张三", "139 1234 5678", "", "", "15"}));
    // A supplier's rows are shorter: no birthday, points or money, and the phone is taken from
    // LXDH.
    EXPECT_EQ(cells(Members()[1].ListRowText),
              (QStringList{"2", "1", "11000102", "GH0001", "杭州丝绸", "面料商", "0571-8888", "杭州"}));
    EXPECT_EQ(cells(Members()[1].PickRowText), (QStringList{"2", "1", "11000102", "GH0001", "杭州丝绸", "0571-8888"}));
    EXPECT_EQ(cells(Members()[2].ListRowText)[5], QString()) << "AllKey has no level name";
    // The letters are in upper case, and the phone is without the gaps of the list row. Empty
    // parts at the end keep their separators, hence the two blanks.
    EXPECT_EQ(Members()[3].SearchText, QStringLiteral("HY0002 张三 ZS ZHANGSAN 13912345678  "));
}

// Points are whole, halves to even; the stored value and the gift money are
// money and keep their cents, in the entry and in the list and pick rows.
TEST_F(MemberCacheTest, PointsAreWholeAndMoneyKeepsItsCents) {
    // Points of 12.5 become 12 and 13.5 become 14. 7.5元 is read up to the unit. The sum 0.1 + 0.2
    // stays unrounded in the entry while its cell reads 0.3. Points of 0.4 round to 0 and so leave
    // an empty cell, as does the gift money of -0.5.
    const struct {
        SqlValue jife, czhi, soqu;
        std::int64_t points;
        double deposit, gift;
        const char *pointsCell, *depositCell, *giftCell;
    } cases[] = {
        {12.5, 100.5, 99.6, 12, 100.5, 99.6, "12", "100.5", "99.6"},
        {13.5, 101.5, "7.5元", 14, 101.5, 7.5, "14", "101.5", "7.5"},
        {0, 0.01, 1234567.89, 0, 0.01, 1234567.89, "", "0.01", "1234567.89"},
        {1, 0.1 + 0.2, -0.5, 1, 0.1 + 0.2, -0.5, "1", "0.3", ""},
        {0.4, 99999999.99, 0.25, 0, 99999999.99, 0.25, "", "99999999.99", "0.25"},
    };
    long long key = 11000101;
    for (const auto &c : cases) {
        insert({.k1 = key, .baha = QString::number(key), .jife = c.jife, .czhi = c.czhi, .soqu = c.soqu});
        ++key;
    }
    Load_ZLKHCache();
    key = 11000101;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.depositCell);
        const MemberCacheEntry &e = Members()[Find_ZLKHIndex(key++)];
        EXPECT_EQ(e.JIFE, c.points);
        EXPECT_EQ(e.CZHI, c.deposit);
        EXPECT_EQ(e.SOQU, c.gift);
        const QStringList list = cells(e.ListRowText);
        // Points, deposit and gift money begin at cell 8 here and at cell 6 of the pick row, which
        // has neither level nor birthday.
        EXPECT_EQ(list.mid(8, 3), (QStringList{c.pointsCell, c.depositCell, c.giftCell}));
        const QStringList pick = cells(e.PickRowText);
        EXPECT_EQ(pick.mid(6, 3), (QStringList{c.pointsCell, c.depositCell, c.giftCell}));
    }
}

TEST_F(MemberCacheTest, FieldsByKey) {
    insert({.k1 = 11000101, .baha = "HY0001", .mice = "张三"});
    Load_ZLKHCache();
    // These names stand for columns: code for BAHA, NAME for MICE and Op for both with a slash
    // between them, in either case. MIMA is answered with an empty text.
    EXPECT_EQ(Get_ZLKHField(11000101, QStringLiteral("code")), QStringLiteral("HY0001"));
    EXPECT_EQ(Get_ZLKHField(11000101, QStringLiteral("NAME")), QStringLiteral("张三"));
    EXPECT_EQ(Get_ZLKHField(11000101, QStringLiteral("Op")), QStringLiteral("HY0001/张三"));
    EXPECT_EQ(Get_ZLKHField(11000101, QStringLiteral("MIMA")), QString());
    EXPECT_EQ(Get_ZLKHField(9999999, QStringLiteral("NAME")), QString());
    EXPECT_EQ(Find_ZLKHIndex(9999999), 0);
}

TEST_F(MemberCacheTest, AddRefreshAndRemove) {
    insert({.k1 = 11000101, .baha = "HY0001", .mice = "张三", .lxrm = "13912345678"});
    // Both members have the same mobile, so that once the first one's changes the lookup has to go
    // on to the second.
    insert({.k1 = 11000102, .baha = "HY0002", .mice = "李四", .lxrm = "13912345678"});
    Load_ZLKHCache();

    EXPECT_EQ(Add_ZLKHCache(11000999), 0);
    EXPECT_EQ(Members().count(), 3) << "the blank entry of a failed add stays";
    // The blank entry just left behind has key 0, and a search for key 0 must not find it.
    EXPECT_EQ(Find_ZLKHIndex(0), 0);
    insert({.k1 = 11000103, .cs = 2, .baha = "GH0001", .mice = "供货商甲"});
    // The blank entry took index 3, so this party gets 4.
    EXPECT_EQ(Add_ZLKHCache(11000103), 4);
    // Numbers are searched within one kind of party; the same number asked for as a member's finds
    // nothing.
    EXPECT_EQ(Find_ZLKHCode(SupplierParty, QStringLiteral("GH0001")), 4);
    EXPECT_EQ(Find_ZLKHCode(MemberParty, QStringLiteral("GH0001")), 0);

    sql(QStringLiteral("UPDATE ZLKH SET CZHI=250.5, LXRM='13800000000' WHERE K1=11000101"));
    EXPECT_EQ(Refresh_ZLKHCache(11000101), 1);
    EXPECT_EQ(Members()[1].CZHI, 250.5);
    EXPECT_EQ(cells(Members()[1].PickRowText)[7], QStringLiteral("250.5"));
    // Blanks around the mobile are cut before comparing.
    EXPECT_EQ(Find_ZLKHMobile(QStringLiteral(" 13800000000 ")), 1);
    EXPECT_EQ(Find_ZLKHMobile(QStringLiteral("13912345678")), 2) << "the old mobile now names the other member";
    EXPECT_EQ(Refresh_ZLKHCache(11000999), 0);

    Remove_ZLKHCache(11000102, 1); // a stale hint: the key decides
    // Unlike a removed employee, a removed party loses its key as well as KD. Its slot stays, so
    // the indexes of the others do not move, but lookups by key, number and mobile all miss it and
    // a refresh has nothing to renew.
    EXPECT_EQ(Members()[2].K1, 0);
    EXPECT_EQ(Members()[2].KD, 0);
    EXPECT_EQ(Members()[1].K1, 11000101);
    EXPECT_EQ(Find_ZLKHIndex(11000102), 0);
    EXPECT_EQ(Get_ZLKHField(11000102, QStringLiteral("NAME")), QString());
    EXPECT_EQ(Find_ZLKHMobile(QStringLiteral("13912345678")), 0) << "a removed member is passed over";
    EXPECT_EQ(Find_ZLKHCode(MemberParty, QStringLiteral("HY0002")), 0);
    EXPECT_EQ(Refresh_ZLKHCache(11000102), 0);
}

TEST_F(MemberCacheTest, ThePickersPreparedTextsFollowEveryChangeOfTheirParty) {
    insert({.k1 = 11000101, .baha = "HY0001", .mice = "张三", .lxrm = "13912345678", .czhi = 10});
    insert({.k1 = 11000102, .cs = 2, .baha = "GH0001", .mice = "供货商甲", .lxdh = "联系人"});
    Load_ZLKHCache();
    const MemberCache &members = Members();
    const int m = Find_ZLKHIndex(11000101); // numbers keep the order over loads
    const int g = Find_ZLKHIndex(11000102);
    ASSERT_TRUE(m > 0 && g > 0);
    // Asked for once, kept; each must read as the texts made from the fields.
    const auto prepared = [&](int index) {
        return QStringList{members.preparedPickRow(index).toString(), members.preparedSearchText(index).toString()};
    };
    // The entry's own texts, taken as the measure for the prepared ones.
    const auto made = [&](int index) {
        return QStringList{members[index].PickRowText.value(), members[index].SearchText.value()};
    };
    // Changes the table alone, and both the name and a money cell with it; the cache learns of it
    // through the refresh or load that follows.
    const auto rename = [](const char *name) {
        sql(QStringLiteral("UPDATE ZLKH SET MICE=?, CZHI=CZHI+5 WHERE K1=11000101"), {QString::fromUtf8(name)});
    };
    // Asked for before the first change, so that there are old copies which could wrongly be
    // served later.
    EXPECT_EQ(prepared(m), made(m));
    EXPECT_EQ(prepared(g), made(g));
    EXPECT_EQ(prepared(0), made(0)) << "the blank entry";
    EXPECT_EQ(prepared(9), made(0)) << "an index outside the cache reads as the blank entry";
    EXPECT_EQ(cells(members.preparedPickRow(m).toString())[4], "张三");

    struct Step {
        const char *name;
        std::function<void()> change;
        const char *pickName; // the name cell afterwards
    };
    // The steps run in order and each builds on the one before: the failed save has to return to
    // 李四 from the first step, not to the name first inserted.
    const Step steps[] = {
        {"a write re-read", [&] { rename("李四"); Refresh_ZLKHCache(11000101); }, "李四"},
        {"a failed save gives the party back", [&] {
             EXPECT_FALSE(SaveInTransaction([&] {
                 rename("王五");
                 Refresh_ZLKHCache(11000101);
                 // Within the save the new name must already be served; the return to the old one
                 // comes with the rollback.
                 EXPECT_EQ(cells(members.preparedPickRow(m).toString())[4], "王五");
                 return false;
             }));
         }, "李四"},
        {"a saved save keeps it", [&] {
             EXPECT_TRUE(SaveInTransaction([&] {
                 rename("赵六");
                 Refresh_ZLKHCache(11000101);
                 return true;
             }));
         }, "赵六"},
        {"a load reads the table again", [&] { rename("孙七"); Load_ZLKHCache(); }, "孙七"},
        {"removed", [&] { Remove_ZLKHCache(11000101, m); }, "孙七"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // The count must rise in every step, even for the rolled back save, which ends with the
        // same texts it began with. Whoever compares counts would otherwise miss that the texts
        // had changed in between.
        const std::uint64_t before = members.changes();
        step.change();
        EXPECT_GT(members.changes(), before);
        EXPECT_EQ(prepared(m), made(m));
        EXPECT_EQ(cells(members.preparedPickRow(m).toString())[4], QString::fromUtf8(step.pickName));
        EXPECT_EQ(prepared(g), made(g)) << "the other party is left as it was";
    }
    EXPECT_EQ(cells(members.preparedPickRow(m).toString())[2], "0") << "a removed party has no key";
}

// The texts made behind the window: whatever changes while the thread
// runs (or after it ended, before they were taken over), every party reads
// as the texts made from its fields, and a reload or a rollback never
// meets the thread.
TEST_F(MemberCacheTest, TheTextsMadeBehindTheWindowFollowEveryChange) {
    // Enough rows that the thread is likely still busy when a change comes.
    constexpr int Parties = 3000;
    // One transaction: a write each would wait for the disk every time.
    ASSERT_TRUE(SaveInTransaction([] {
        // Numbers are filled with zeros to five digits, such as HY00042 for 42, so text order is
        // number order and party n lands at index n. The check of last below relies on this.
        for (int n = 1; n <= Parties; ++n)
            insert({.k1 = 11000100 + n, .baha = QStringLiteral("HY%1").arg(n, 5, 10, QLatin1Char('0')),
                    .mice = QStringLiteral("会员%1").arg(n), .lxrm = QStringLiteral("139%1").arg(n, 8, 10, QLatin1Char('0')),
                    .czhi = n});
        return true;
    }));
    Load_ZLKHCache();
    const MemberCache &members = Members();
    const int last = Find_ZLKHIndex(11000100 + Parties);
    ASSERT_EQ(last, Parties);
    const auto rename = [](const char *name) {
        sql(QStringLiteral("UPDATE ZLKH SET MICE=?, CZHI=CZHI+5 WHERE K1=?"),
            {QString::fromUtf8(name), 11000100LL + Parties});
    };
    // Gives the first index whose prepared texts differ, or 0 when all agree; a difference in the
    // blank entry itself is therefore reported as -1. The loop goes one past the count to take in
    // an index outside the cache as well.
    const auto allAsMade = [&] {
        for (int i = 0; i <= members.count() + 1; ++i)
            if (members.preparedPickRow(i).toString() != members[i].PickRowText.value() ||
                members.preparedSearchText(i).toString() != members[i].SearchText.value())
                return i == 0 ? -1 : i;
        return 0;
    };
    struct Step {
        const char *name;
        std::function<void()> change;
        const char *lastName; // the last party's name cell afterwards
    };
    // The changes add up here too, so the name set by one step is expected in the later ones until
    // it is written again. Clearing comes last because it leaves no party to rename.
    const Step steps[] = {
        {"nothing changes", [] {}, "会员3000"},
        {"a write re-read", [&] { rename("李四"); Refresh_ZLKHCache(11000100 + Parties); }, "李四"},
        {"a failed save gives the party back", [&] {
             EXPECT_FALSE(SaveInTransaction([&] {
                 rename("王五");
                 Refresh_ZLKHCache(11000100 + Parties);
                 return false;
             }));
         }, "李四"},
        {"a party added", [&] {
             insert({.k1 = 11009999, .baha = "HY99999", .mice = "新会员"});
             Add_ZLKHCache(11009999);
         }, "李四"},
        {"a load reads the table again", [&] { rename("孙七"); Load_ZLKHCache(); }, "孙七"},
        {"emptied", [] { Members().clear(); }, ""},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Made once to the end and taken over, then again with the change
        // at once, while the thread is likely still at work.
        Members().prepareInBackground();
        // This has to hold until the texts are taken over, even if the thread has already ended;
        // otherwise the result would depend on timing.
        EXPECT_TRUE(members.preparing());
        members.waitForPrepared();
        EXPECT_FALSE(members.preparing());
        EXPECT_EQ(allAsMade(), 0);
        Members().prepareInBackground();
        // Texts the thread made from the fields as they were before this change must not replace
        // the newer ones when they are taken over.
        step.change();
        members.waitForPrepared();
        EXPECT_EQ(allAsMade(), 0);
        // After clearing, the blank entry is all that is left to compare, and there is no last
        // party to look up.
        if (members.count() > 0) {
            // Looked up again by key, since a step may have loaded the table anew and with it set
            // the indexes again.
            const int last = Find_ZLKHIndex(11000100 + Parties);
            EXPECT_EQ(cells(members.preparedPickRow(last).toString())[4], QString::fromUtf8(step.lastName));
        }
    }
}

TEST_F(MemberCacheTest, KeyZeroRemovesNothing) {
    insert({.k1 = 0, .baha = "HY0000", .mice = "无键"});
    insert({.k1 = 11000101, .baha = "HY0001", .mice = "张三"});
    Load_ZLKHCache();
    ASSERT_EQ(Members()[1].K1, 0);
    // Tried with a hint that fits the entry and with none. Removed parties and failed adds leave
    // entries with key 0, so key 0 can never single out a party.
    Remove_ZLKHCache(0, 1);
    Remove_ZLKHCache(0, 0);
    EXPECT_EQ(Members()[1].KD, 12345678) << "an entry without a key is not named by key 0";
    EXPECT_EQ(Members()[2].KD, 12345678);
    EXPECT_EQ(Find_ZLKHIndex(11000101), 2);
}

TEST_F(MemberCacheTest, MobileLookupTakesMembersWithElevenCharactersOnly) {
    // The supplier comes first in number order with the very mobile searched for, so a lookup that
    // ignored CS would return 1 and not 3.
    insert({.k1 = 11000101, .cs = 2, .baha = "1", .lxrm = "13912345678"});
    insert({.k1 = 11000102, .baha = "2", .lxrm = "1391234567"});
    insert({.k1 = 11000103, .baha = "3", .lxrm = "13912345678"});
    Load_ZLKHCache();
    EXPECT_EQ(Find_ZLKHMobile(QStringLiteral("13912345678")), 3) << "suppliers are not matched";
    // Ten characters find nothing, although the second member has exactly this text stored.
    EXPECT_EQ(Find_ZLKHMobile(QStringLiteral("1391234567")), 0);
    EXPECT_EQ(Find_ZLKHMobile(QString()), 0);
}

} // namespace
