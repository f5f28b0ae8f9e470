#include "core/database.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

class RecordKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThisShopId = 11000000;
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=4710"), false));
    }
    static QString counter() { return QueryValue(QStringLiteral("SELECT K1 FROM KEY1"), false); }
    TestProgramFolder folder;
};

TEST_F(RecordKeysTest, KeyIsTheShopPrefixAndTheCounter) {
    EXPECT_EQ(NewKey(), 11004711);
    EXPECT_EQ(counter(), QStringLiteral("4711"));
    ThisShopId = 23000000;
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

TEST_F(RecordKeysTest, NoKeyCanBeGivenRaises) {
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=999999"), false));
    EXPECT_THROW(NewKey(), DbError);
    EXPECT_EQ(counter(), QStringLiteral("999999"));
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("DELETE FROM KEY1"), false));
    QString tag = QStringLiteral("SP");
    EXPECT_THROW(NewKey(tag), DbError);
}

TEST_F(RecordKeysTest, RolledBackSaveGivesTheCounterBack) {
    ASSERT_TRUE(OpenDB());
    {
        DbTransaction transaction;
        NewKey();
        NewKey();
    }
    EXPECT_EQ(counter(), QStringLiteral("4710"));
}

} // namespace
