/*
 * Checks the code cache against the rows of ZLK1, first as a whole after a load and then entry by
 * entry through add, refresh and remove. The tests write rows with insert, rename or plain SQL and
 * then call the cache functions, since a row change stays unseen until the cache reads it. Entries
 * are counted from 1 and keep their index for as long as the cache stays loaded; index 0 is a
 * blank entry that stands for nothing found. A last test covers the texts made from the current
 * time.
 */
#include "caches/codecache.h"
#include "caches/formatnow.h"
#include "tests/support/cachefixture.h"
#include "core/clock.h"
#include "core/numbers.h"
#include "core/optionrows.h"

namespace {

// The fields of a row that the tests vary. Designated initializers must name them in the order
// declared here, so a new field belongs where existing calls stay in order.
struct CodeRow {
    long long z0 = 0;
    long long k1 = 0;
    QString s1 = {};
    int px = 0;
    // N1, N2, DT and VE take an SqlValue so that a test can store a text in a number column, such
    // as 12.5abc.
    SqlValue n1 = 0;
    SqlValue n2 = 0;
    QString t1 = {};
    QString b1 = {};
    QString py = {};
    SqlValue dt = "2026-12-16";
    int tdx = 0;
    SqlValue ve = 100;
};

class CodeCacheTest : public CacheFixture {
protected:
    // The cache outlives each test, so entries of an earlier one are dropped before this one
    // writes its rows.
    CodeCacheTest() : CacheFixture({QStringLiteral("ZLK1")}) { Codes().clear(); }

    static void insert(const CodeRow &r) {
        // The values follow the column list, not the order of the struct: date and VE come right
        // after TDX, and PX comes last. Columns without a field get fixed values.
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                           "VALUES (?,11000000,?,'09:30:00',?,10000000,12345678,?,?,?,?,?,?,?,?,'',0,?)"),
            {r.tdx, r.dt, r.ve, r.z0, r.k1, r.n1, r.n2, r.s1, r.t1, r.b1, r.py, r.px});
    }
    // Changes the row only; the cached name stays old until a refresh.
    static void rename(long long key, const QString &name) {
        sql(QStringLiteral("UPDATE ZLK1 SET S1=? WHERE K1=?"), {name, key});
    }
};

// Accounts (138) and daily deposits (197) keep their money to the cent
// through the load, an add and a refresh; the keys and kinds in the same
// columns read exactly, and an option row's numbers stay whole.
TEST_F(CodeCacheTest, MoneyKeepsItsCentsAndKeysReadExactly) {
    // Stored in N2 of every account while N1 holds money, to show that a key beside a fraction is
    // still read exactly.
    constexpr long long Method = 13700001;
    const struct {
        SqlValue stored;
        double cached;
        const char *shown;
    } cases[] = {
        {1234.56, 1234.56, "1234.56"},
        {0.01, 0.01, "0.01"},
        {100.5, 100.5, "100.5"},
        {2.5, 2.5, "2.5"},
        {99999999.99, 99999999.99, "99999999.99"},
        {-20.05, -20.05, "-20.05"},
        {"88.8元", 88.8, "88.8"},
        {0.1 + 0.2, 0.1 + 0.2, "0.3"}, // a sum's binary trace below the 15th digit
        {12, 12, "12"},
    };
    long long key = 13800001;
    for (const auto &c : cases)
        insert({.z0 = 138, .k1 = key++, .s1 = "账户", .n1 = c.stored, .n2 = Method});
    Load_ZLK1Cache();
    // The counter starts over so that each case meets the key it was inserted with.
    key = 13800001;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        const long long account = key++;
        EXPECT_EQ(Get_ZLK1N1(138, account), c.cached);
        EXPECT_EQ(NumberText(Get_ZLK1N1(138, account)), QString::fromUtf8(c.shown));
        EXPECT_EQ(Codes()[Find_ZLK1Index(138, account)].wholeN2(), Method);
    }

    // 1234.56 plus 0.05 is added up by the database and may carry a binary trace, so the result is
    // compared as text.
    sql(QStringLiteral("UPDATE ZLK1 SET N1=N1+0.05 WHERE K1=13800001"));
    EXPECT_EQ(Refresh_ZLK1Cache(138, 13800001, 0), 1);
    EXPECT_EQ(NumberText(Get_ZLK1N1(138, 13800001)), "1234.61");

    insert({.z0 = 197, .k1 = 19700001, .n1 = 3000.75, .n2 = 1234.5, .dt = "2026-12-15"});
    // This row came after the load, so it reaches the cache through the add. Both its numbers have
    // fractions and both must survive.
    const int deposit = Add_ZLK1Cache(197, 19700001);
    ASSERT_GT(deposit, 0);
    EXPECT_EQ(Codes()[deposit].N1, 3000.75);
    EXPECT_EQ(Codes()[deposit].N2, 1234.5);

    insert({.z0 = 328, .k1 = 10000328, .n1 = 2.5, .n2 = 99999999});
    // The cached N1 is 2.5 and the option row makes it whole: halves go to the even neighbour, so
    // the result is 2 and not 3.
    const OptionRowValues option = OptionRowOf(Codes()[Add_ZLK1Cache(328, 10000328)]);
    EXPECT_EQ(option.N1, 2) << "an option's number is whole, halves to even";
    EXPECT_EQ(option.N2, 99999999);
}

TEST_F(CodeCacheTest, EmptyTableLeavesOnlyTheBlankEntry) {
    Load_ZLK1Cache();
    EXPECT_EQ(Codes().count(), 0);
    EXPECT_EQ(Find_ZLK1Index(100, 11000000), 0);
    EXPECT_EQ(Find_ZLK1Key(123, QStringLiteral("金卡")), 0);
    EXPECT_EQ(Get_ZLK1N1(100, 11000000), 0);
    EXPECT_EQ(Get_ZLK1Name(100, 11000000), QString());
    EXPECT_EQ(Get_ZLK1T1(115, -1), QString());
    // An empty name of type 116 or 117 gives 99999999 even with no rows loaded, whereas an unknown
    // name gives 0. Blanks are trimmed first, so three spaces count as empty.
    EXPECT_EQ(Find_ZLK1Key(116, QString()), 99999999);
    EXPECT_EQ(Find_ZLK1Key(117, QStringLiteral("   ")), 99999999);
    EXPECT_EQ(Codes()[5].K1, 0); // outside the array: the blank entry
}

// The rows go in out of order on purpose. Sorted by type and then PX, the live ones come out as
// 116 with PX 1, 116 with PX 2, 117 and 123.
TEST_F(CodeCacheTest, LoadsLiveRowsInTypeAndPositionOrderWithConvertedFields) {
    insert({.z0 = 117, .k1 = 11000003, .s1 = "红色", .px = 2, .n2 = 11000009});
    insert({.z0 = 116, .k1 = 11000002, .s1 = "M", .px = 2, .n1 = 3.5, .py = "M"});
    insert({.z0 = 116, .k1 = 11000001, .s1 = "S", .px = 1, .n1 = 2.5, .dt = "2026-1-5", .ve = 100});
    insert({.z0 = 116, .k1 = 11000004, .s1 = "旧码", .px = 0, .tdx = -1});
    insert({.z0 = 123, .k1 = 11000005, .s1 = "金卡", .n1 = "12.5abc", .t1 = "0.85", .dt = "2026-12-16 09:30"});
    Load_ZLK1Cache();

    ASSERT_EQ(Codes().count(), 4);
    EXPECT_EQ(Codes()[1].K1, 11000001);
    EXPECT_EQ(Codes()[2].K1, 11000002);
    EXPECT_EQ(Codes()[3].K1, 11000003);
    EXPECT_EQ(Codes()[4].K1, 11000005);
    EXPECT_EQ(Find_ZLK1Index(116, 11000004), 0) << "a row with TDX below 0 is not loaded";

    EXPECT_EQ(Codes()[1].N1, 2.5) << "kept as stored";
    // The two halves show the rule: 2.5 becomes 2 and 3.5 becomes 4, while N1 itself keeps the
    // fraction.
    EXPECT_EQ(Codes()[1].wholeN1(), 2) << "as a whole number, halves go to the even neighbour";
    EXPECT_EQ(Codes()[2].wholeN1(), 4);
    EXPECT_EQ(Codes()[4].N1, 12.5) << "the leading number of a text column";
    EXPECT_EQ(Codes()[3].wholeN2(), 11000009);
    // Dates are held at ten characters: the eight of 2026-1-5 are filled up with two blanks, and a
    // time after the tenth character is cut off.
    EXPECT_EQ(Codes()[1].DT, QStringLiteral("2026-1-5  "));
    EXPECT_EQ(Codes()[4].DT, QStringLiteral("2026-12-16"));
    EXPECT_EQ(Codes()[1].VE, QStringLiteral("100"));
    EXPECT_EQ(Codes()[1].TM, QStringLiteral("09:30:00"));
    // The search text is the name, a blank and PY. The blank stays when PY is empty, which gives
    // 'S ' in the next check.
    EXPECT_EQ(Codes()[2].SearchText, QStringLiteral("M M"));
    EXPECT_EQ(Codes()[1].SearchText, QStringLiteral("S "));
    EXPECT_EQ(Codes()[4].T1, QStringLiteral("0.85"));
    EXPECT_EQ(Codes()[0].K1, 0);
    EXPECT_EQ(Codes()[0].S1, QString());
}

// The callback given to the load runs once for each row loaded, so a caller can count progress by
// rows.
TEST_F(CodeCacheTest, LoadStepsOncePerRow) {
    insert({.z0 = 116, .k1 = 11000001, .s1 = "S"});
    insert({.z0 = 116, .k1 = 11000002, .s1 = "M"});
    int steps = 0;
    Load_ZLK1Cache([&] { ++steps; });
    EXPECT_EQ(steps, 2);
}

TEST_F(CodeCacheTest, FindKeyTrimsAndComparesExactly) {
    insert({.z0 = 117, .k1 = 11000001, .s1 = "Red"});
    insert({.z0 = 117, .k1 = 11000002, .s1 = "Red"});
    insert({.z0 = 118, .k1 = 11000003, .s1 = "Red"});
    insert({.z0 = 123, .k1 = 11000004, .s1 = ""});
    Load_ZLK1Cache();

    struct Case {
        long long type;
        QString name;
        long long key;
    };
    // Several cases differ from the first in one point only, so a failure tells which part of the
    // comparison went wrong.
    const Case cases[] = {
        {117, "Red", 11000001},      // the first of two entries of that name
        {117, "  Red  ", 11000001},  // blanks at both ends are trimmed
        {117, "red", 0},             // letter case counts
        {118, "Red", 11000003},      // the type counts
        {117, " ", 99999999},        // no colour
        {116, "", 99999999},         // no size
        {123, "", 11000004},         // other types look an empty name up
        {119, "Red", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Find_ZLK1Key(c.type, c.name), c.key) << c.type << " '" << c.name.toStdString() << "'";
}

TEST_F(CodeCacheTest, NamesTextsAndFirstOfType) {
    insert({.z0 = 115, .k1 = 11000002, .s1 = "早班", .px = 1, .t1 = "08:00", .b1 = "14:00"});
    insert({.z0 = 115, .k1 = 11000001, .s1 = "晚班", .px = 2, .t1 = "14:00", .b1 = "22:00"});
    insert({.z0 = 100, .k1 = 9999999, .s1 = "不算店"});
    insert({.z0 = 100, .k1 = 99999999, .s1 = "全部"});
    Load_ZLK1Cache();

    // Key -1 asks for the first entry of the type in load order. That is 早班 with PX 1, although
    // its key is the higher of the two.
    EXPECT_EQ(Get_ZLK1T1(115, -1), QStringLiteral("08:00"));
    EXPECT_EQ(Get_ZLK1B1(115, -1), QStringLiteral("14:00"));
    EXPECT_EQ(Get_ZLK1T1(115, 11000001), QStringLiteral("14:00"));
    EXPECT_EQ(Get_ZLK1B1(116, -1), QString());
    EXPECT_EQ(Get_ZLK1Name(115, 11000001), QStringLiteral("晚班"));
    EXPECT_EQ(Get_ZLK1Name(100, 9999999), QString()) << "keys below 10000000 mean none";
    EXPECT_EQ(Get_ZLK1Name(100, 99999999), QString()) << "AllKey has no name";
    // The key limit belongs to the name lookup alone. Index 1 follows from the load order, as type
    // 100 comes before 115.
    EXPECT_EQ(Find_ZLK1Index(100, 9999999), 1) << "the index lookup takes any key";
    EXPECT_EQ(Find_ZLK1Index(0, 11000001), 0) << "type 0 is no wildcard for lookups";
}

TEST_F(CodeCacheTest, RemoveBlanksTheKeysAndKeepsOtherIndexes) {
    insert({.z0 = 100, .k1 = 11000000, .s1 = "本店", .n1 = 1});
    insert({.z0 = 100, .k1 = 11000007, .s1 = "二店", .n1 = 2});
    insert({.z0 = 116, .k1 = 11000007, .s1 = "同键尺码"});
    Load_ZLK1Cache();
    // Both indexes are noted before the removal, because callers may hold an index and it must
    // still lead to the same entry afterwards.
    const int second = Find_ZLK1Index(100, 11000007);
    const int size = Find_ZLK1Index(116, 11000007);

    Remove_ZLK1Cache(100, 11000000);
    EXPECT_EQ(Find_ZLK1Index(100, 11000000), 0);
    EXPECT_EQ(Find_ZLK1Key(100, QStringLiteral("本店")), 0);
    EXPECT_EQ(Get_ZLK1Name(100, 11000000), QString());
    EXPECT_EQ(Get_ZLK1N1(100, 11000000), 0);
    // Removal sets the type and keys to 0 and leaves the slot in place, which is why the count is
    // still 3 at the end.
    EXPECT_EQ(Codes()[1].Z0, 0);
    EXPECT_EQ(Codes()[1].KD, 0);
    EXPECT_EQ(Codes()[1].S1, QStringLiteral("本店")) << "other fields keep their values";
    EXPECT_EQ(Find_ZLK1Index(100, 11000007), second);
    EXPECT_EQ(Find_ZLK1Index(116, 11000007), size);
    EXPECT_EQ(Find_ZLK1Index(0, 0), 0) << "a removed entry matches nothing";

    // Type 0 removes the first entry of the key whatever its type.
    Remove_ZLK1Cache(0, 11000007);
    // Two entries share this key. The one of type 100 was loaded ahead of the one of type 116, so
    // it is the one removed.
    EXPECT_EQ(Find_ZLK1Index(100, 11000007), 0);
    EXPECT_EQ(Find_ZLK1Index(116, 11000007), size);
    Remove_ZLK1Cache(0, 11000099); // no such key: nothing happens
    EXPECT_EQ(Codes().count(), 3);
}

// Lookups answer with the first of two equal entries. Once that is removed they must move on to
// the second and not report the key or name as missing.
TEST_F(CodeCacheTest, RemovingTheFirstOfTwoEqualKeysUncoversTheSecond) {
    insert({.z0 = 123, .k1 = 11000001, .s1 = "金卡", .px = 1});
    insert({.z0 = 123, .k1 = 11000001, .s1 = "金卡", .px = 2});
    Load_ZLK1Cache();
    Remove_ZLK1Cache(123, 11000001);
    EXPECT_EQ(Find_ZLK1Index(123, 11000001), 2);
    EXPECT_EQ(Find_ZLK1Key(123, QStringLiteral("金卡")), 11000001);
}

TEST_F(CodeCacheTest, AddAppendsOneRowAndRefusesMissingOrDuplicateRows) {
    insert({.z0 = 116, .k1 = 11000001, .s1 = "S"});
    Load_ZLK1Cache();
    insert({.z0 = 116, .k1 = 11000002, .s1 = "XS", .px = 0});
    insert({.z0 = 117, .k1 = 11000003, .s1 = "停用色", .tdx = -1});
    insert({.z0 = 123, .k1 = 11000004, .s1 = "A"});
    insert({.z0 = 123, .k1 = 11000004, .s1 = "B"});

    EXPECT_EQ(Add_ZLK1Cache(116, 11000002), 2) << "appended after the loaded rows";
    EXPECT_EQ(Find_ZLK1Key(116, QStringLiteral("XS")), 11000002);
    // The load skips rows with TDX below 0, but an add takes such a row, so a cached entry may
    // have a negative TDX.
    EXPECT_EQ(Add_ZLK1Cache(0, 11000003), 3) << "by key alone, whatever its TDX";
    EXPECT_EQ(Codes()[3].TDX, -1);
    EXPECT_TRUE(folder.messages().empty());

    // An add needs exactly one row. Two rows and no row are both refused with 0 and a message, and
    // the cache does not grow.
    EXPECT_EQ(Add_ZLK1Cache(123, 11000004), 0);
    EXPECT_EQ(Add_ZLK1Cache(123, 11000099), 0);
    ASSERT_EQ(folder.messages().size(), 2u);
    EXPECT_EQ(folder.messages()[0].first, QStringLiteral("||Error：取得记录数不是唯一记录。"));
    EXPECT_EQ(folder.messages()[0].second, QStringLiteral("h"));
    EXPECT_EQ(Codes().count(), 3);
}

TEST_F(CodeCacheTest, RefreshRereadsTheRowInPlace) {
    insert({.z0 = 121, .k1 = 11000001, .s1 = "上衣", .px = 1});
    insert({.z0 = 121, .k1 = 11000002, .s1 = "裤子", .px = 2});
    Load_ZLK1Cache();

    rename(11000001, QStringLiteral("外套"));
    // Slot 0 lets the refresh find the entry by type and key; the answer is the index of the entry
    // it reread.
    EXPECT_EQ(Refresh_ZLK1Cache(121, 11000001, 0), 1);
    EXPECT_EQ(Get_ZLK1Name(121, 11000001), QStringLiteral("外套"));
    EXPECT_EQ(Find_ZLK1Key(121, QStringLiteral("外套")), 11000001);
    // The old name must leave the name lookup, or it would still lead to this key.
    EXPECT_EQ(Find_ZLK1Key(121, QStringLiteral("上衣")), 0) << "the old name is gone";

    rename(11000002, QStringLiteral("长裤"));
    EXPECT_EQ(Refresh_ZLK1Cache(0, 11000002, 0), 2) << "type 0 finds the entry by key alone";
    EXPECT_EQ(Get_ZLK1Name(121, 11000002), QStringLiteral("长裤"));
    // Slot -1 gives 0 and no message, unlike slot 0, which searches.
    EXPECT_EQ(Refresh_ZLK1Cache(121, 11000001, -1), 0);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(CodeCacheTest, RefreshOfAnUncachedRowReadsNothing) {
    Load_ZLK1Cache();
    insert({.z0 = 121, .k1 = 11000001, .s1 = "上衣"});
    // A refresh never turns into an add: without an entry for the key it gives 0, although the row
    // exists, and no message is shown.
    EXPECT_EQ(Refresh_ZLK1Cache(121, 11000001, 0), 0);
    EXPECT_EQ(Codes().count(), 0);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(CodeCacheTest, RefreshOfADeletedRowKeepsTheEntryAndHints) {
    insert({.z0 = 121, .k1 = 11000001, .s1 = "上衣"});
    Load_ZLK1Cache();
    sql(QStringLiteral("DELETE FROM ZLK1"));
    // With the slot given, the refresh does reach the database and finds no row. The entry keeps
    // its old values, its index is still returned, and one message tells the user.
    EXPECT_EQ(Refresh_ZLK1Cache(121, 11000001, 1), 1);
    EXPECT_EQ(Get_ZLK1Name(121, 11000001), QStringLiteral("上衣"));
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].second, QStringLiteral("h"));
}

// A given slot is filled without checking which key it held. The old key must then stop being
// found, and the new one is found at slot 1 although it was loaded into slot 2.
TEST_F(CodeCacheTest, RefreshIntoAGivenSlotMovesItsLookups) {
    insert({.z0 = 121, .k1 = 11000001, .s1 = "上衣"});
    insert({.z0 = 122, .k1 = 11000002, .s1 = "T恤"});
    Load_ZLK1Cache();
    // The slot of 11000001 takes the row of 11000002 (whatever the slot held).
    EXPECT_EQ(Refresh_ZLK1Cache(122, 11000002, 1), 1);
    EXPECT_EQ(Find_ZLK1Index(121, 11000001), 0);
    EXPECT_EQ(Find_ZLK1Index(122, 11000002), 1);
}

// The clock is fixed so that the texts can be compared exactly; the single-digit month, day and
// minute show that each is filled to two digits.
TEST(FormatNowTest, KindsOfText) {
    SetFixedClock(QDateTime(QDate(2012, 3, 1), QTime(21, 5, 0)));
    EXPECT_EQ(FormatNow(0), QStringLiteral("2012-03-01 21:05:00"));
    EXPECT_EQ(FormatNow(1), QStringLiteral("2012-03-01"));
    EXPECT_EQ(FormatNow(2), QStringLiteral("21:05:00"));
    // Kind 3 has a two-digit year and dots in the time instead of colons.
    EXPECT_EQ(FormatNow(3), QStringLiteral("12-03-01 21.05.00"));
    // Kinds outside 0 to 3, like 7 and -1 here, give an empty text.
    EXPECT_EQ(FormatNow(7), QString());
    EXPECT_EQ(FormatNow(-1), QString());
    // Ends the fixed time, which would otherwise stay in force for later tests.
    SetFixedClock(std::nullopt);
}

} // namespace
