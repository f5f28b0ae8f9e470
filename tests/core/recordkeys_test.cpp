/*
 * Checks how NewKey builds a record key from the shop number and the counter in KEY1, against the
 * database of a test program folder. Before a test the shop is 11000000 and the counter 4710, so
 * the first key handed out is 11004711. A known tag makes NewKey pass over a key that a table
 * already holds, and it empties the tag. Later tests cover counters that give no key and a
 * transaction that is undone.
 */
#include "core/database.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

class RecordKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditStartup().ThisShopId = 11000000;
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=4710"), false));
    }
    static QString counter() { return QueryValue(QStringLiteral("SELECT K1 FROM KEY1"), false); }
    TestProgramFolder folder;
};

TEST_F(RecordKeysTest, KeyIsTheShopPrefixAndTheCounter) {
    EXPECT_EQ(NewKey(), 11004711);
    EXPECT_EQ(counter(), QStringLiteral("4711"));
    EditStartup().ThisShopId = 23000000;
    // The counter is shared, not kept per shop: after the switch it goes on from 4711 to 4712
    // under the new prefix.
    EXPECT_EQ(NewKey(), 23004712);
    EXPECT_EQ(MakeRecordKey(11000000, 1234567), 11234567) << "only the last six digits";
}

TEST_F(RecordKeysTest, TaggedKeySkipsKeysTheTableUses) {
    const struct {
        const char *tag;
        const char *table;
    } cases[] = {{"K1", "ZLK1"}, {"YG", "ZLYG"}, {"SP", "ZLCP"}, {"KH", "ZLKH"}};
    std::int64_t next = 11004711;
    for (const auto &c : cases) {
        // Stores the very key that is due next, so NewKey has to step past it: with 11004711 taken
        // it returns 11004712. Each table thus uses two counts, which is why next grows by 2 and
        // four tables end at 4710 + 8.
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("INSERT INTO %1 (K1) VALUES (?)").arg(QLatin1String(c.table)), false,
                               {SqlValue(static_cast<long long>(next))}));
        QString tag = QString::fromLatin1(c.tag);
        EXPECT_EQ(NewKey(tag), next + 1) << c.tag;
        EXPECT_TRUE(tag.isEmpty());
        next += 2;
    }
    EXPECT_EQ(counter(), QString::number(4710 + 8));
}

TEST_F(RecordKeysTest, UnknownTagIsLeftAndNotChecked) {
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("INSERT INTO ZLCP (K1) VALUES (11004711)"), false));
    QString tag = QStringLiteral("XX");
    EXPECT_EQ(NewKey(tag), 11004711);
    EXPECT_EQ(tag, QStringLiteral("XX"));
}

// Only a whole counter from 0 to 999998 gives a key; anything else in the
// row would give key 0, overflow or hand out keys that exist already.
TEST_F(RecordKeysTest, ADamagedOrSpentCounterRaisesAndStaysAsItWas) {
    const struct {
        SqlValue stored;
        std::int64_t key; // 0: raises
    } cases[] = {
        {SqlValue(0), 11000001},
        {SqlValue(999998), 11999999},
        {SqlValue(999999), 0},
        {SqlValue(1000000), 0},
        {SqlValue(-1), 0},
        {SqlValue(static_cast<long long>(INT64_MAX)), 0},
        {SqlValue(1e20), 0},
        {SqlValue(4710.5), 0},
        {SqlValue("abc"), 0},
        {SqlValue(""), 0},
        {SqlValue(), 0},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=?"), false, {c.stored}));
        const QString before = counter();
        QString tag = QStringLiteral("SP");
        if (c.key == 0) {
            EXPECT_THROW(NewKey(tag), DbError) << before.toStdString();
            // A refused call must change neither the counter nor the tag, so the caller can tell
            // that no key was given.
            EXPECT_EQ(counter(), before);
            EXPECT_EQ(tag, QStringLiteral("SP"));
        } else {
            EXPECT_EQ(NewKey(tag), c.key);
        }
    }
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("DELETE FROM KEY1"), false));
    EXPECT_THROW(NewKey(), DbError);
}

TEST_F(RecordKeysTest, RolledBackSaveGivesTheCounterBack) {
    ASSERT_TRUE(OpenDB());
    {
        // Nothing commits this transaction, so the end of the block takes both steps back, from
        // 4712 to 4710.
        DbTransaction transaction;
        NewKey();
        NewKey();
    }
    EXPECT_EQ(counter(), QStringLiteral("4710"));
}

} // namespace
