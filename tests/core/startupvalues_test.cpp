/*
 * Runs InitGlobals against a program folder's database and compares what Startup() then holds.
 * Each test first changes rows of ZLK1, or removes the file, and then calls InitGlobals, since the
 * values are read at that call and not when the rows change. The last test stands apart and pins
 * the RGB values of the named colours.
 */
#include "core/database.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

class StartupValuesTest : public ::testing::Test {
protected:
    void exec(const QString &sql, const SqlParams &params = {}) {
        // The true asks for the connection to be closed after the statement, so InitGlobals begins
        // by opening its own.
        ASSERT_TRUE(ExecuteSQL(sql, true, params));
    }
    TestProgramFolder folder;
};

TEST_F(StartupValuesTest, FindsTheConfirmedShopOfAFreshInstallation) {
    ASSERT_TRUE(InitGlobals());
    EXPECT_EQ(Startup().ThisShopId, 11000000);
    EXPECT_EQ(Startup().ThisShopName, QStringLiteral("本店"));
    EXPECT_EQ(Startup().ThisShopType, 1);
    EXPECT_EQ(Startup().RecordVersion, 100);
    EXPECT_EQ(Startup().TradeKind, 1);
    EXPECT_EQ(Startup().VariantFieldCount, 6);
    EXPECT_EQ(Startup().PinyinDictT1.left(1), QStringLiteral(","));
    EXPECT_EQ(DbConnection(), nullptr) << "start-up ends with the connection closed";
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(StartupValuesTest, NoConfirmedShopGivesZero) {
    // N2 is the confirmation mark: with it at 0 the shop row still exists but is passed over.
    exec(QStringLiteral("UPDATE ZLK1 SET N2=0 WHERE Z0=100"));
    ASSERT_TRUE(InitGlobals());
    EXPECT_EQ(Startup().ThisShopId, 0);
    EXPECT_EQ(Startup().ThisShopName, QString());
    EXPECT_EQ(Startup().ThisShopType, 0);
}

TEST_F(StartupValuesTest, FirstOfTwoConfirmedShopsAndItsOwnKind) {
    // Both shops now have N2=1, and the one with key 11000000 wins.
    exec(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1) VALUES (0,100,12000000,2,1,'二店')"));
    ASSERT_TRUE(InitGlobals());
    EXPECT_EQ(Startup().ThisShopId, 11000000);
    EXPECT_EQ(Startup().ThisShopType, 1);

    // With the first shop unconfirmed, id, name and kind must all move to the second; a kind of 1
    // here would have come from the wrong row.
    exec(QStringLiteral("UPDATE ZLK1 SET N2=0 WHERE K1=11000000"));
    ASSERT_TRUE(InitGlobals());
    EXPECT_EQ(Startup().ThisShopId, 12000000);
    EXPECT_EQ(Startup().ThisShopName, QStringLiteral("二店"));
    EXPECT_EQ(Startup().ThisShopType, 2);
}

TEST_F(StartupValuesTest, DictionariesAreTrimmedBehindAComma) {
    // Outer blanks go and a comma is put in front; a NULL column gives the comma alone.
    exec(QStringLiteral("UPDATE ZLK1 SET T1=?, B1=NULL, BZ=? WHERE Z0=350"),
         {SqlValue("  a阿啊  "), SqlValue("b八")});
    ASSERT_TRUE(InitGlobals());
    EXPECT_EQ(Startup().PinyinDictT1, QStringLiteral(",a阿啊"));
    EXPECT_EQ(Startup().PinyinDictB1, QStringLiteral(","));
    EXPECT_EQ(Startup().PinyinDictBZ, QStringLiteral(",b八"));
}

TEST_F(StartupValuesTest, MissingDatabaseEndsStartUpWithTheConnectionMessage) {
    ASSERT_TRUE(QFile::remove(folder.dataFile(QStringLiteral("demo.db"))));
    EXPECT_FALSE(InitGlobals());
    // ASSERT rather than EXPECT, because the next line indexes the first message.
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].first, ConnectFailedText);
}

TEST(NamedColours, HaveTheirFixedValues) {
    const struct {
        QColor colour;
        int r, g, b;
    } cases[] = {
        {PanelColour, 226, 241, 255}, {BlackColour, 0, 0, 0},         {WhiteColour, 255, 255, 255},
        {ToolbarColour, 245, 248, 250}, {MarkColour, 236, 233, 216}, {MarkColourLight, 246, 244, 236},
        {PinkColour, 255, 128, 128},  {DarkRedColour, 192, 0, 0},     {MagentaColour, 255, 0, 255},
        {BlueColour, 0, 0, 192},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.colour, QColor(c.r, c.g, c.b));
}

} // namespace
