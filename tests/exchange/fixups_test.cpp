/*
 * Exercises the one-off repair tools Command1, Command4 and Command7 on rows written straight into
 * the working database. A test fills ZLK1 or ZLCP by SQL, runs a tool with a CaptionCounter, then
 * compares the rows, the caption and the messages shown with what is expected. Where nothing may
 * change, footprint() is taken before and after the call. A tool's result is told apart as saved,
 * unchanged (the question was answered no) or rolled back. LayoutOfVariantList, which sorts the
 * KCXX texts, is checked by itself without a database.
 */
#include "caches/packedtexts.h"
#include "core/recordkeys.h"
#include "exchange/fixups.h"
#include "tests/exchange/copyfixture.h"

namespace {

using FixupTest = CopyFixture;

// Takes the first KEY1 row by ID as the counter that Command7 draws record keys from; tests
// compare its value before and after a run to see how many keys were used.
std::int64_t keyCounter() {
    return QueryValue(QStringLiteral("SELECT K1 FROM KEY1 ORDER BY ID LIMIT 1"), true).toLongLong();
}

TEST_F(FixupTest, PinyinCodesOfTheCodeRowsBelowType300) {
    // Clears both kinds first, so the K1<=5 query further down sees only the rows inserted here.
    inWorking(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (120,121)"));
    // The rows cover an outdated code, an empty name, a NULL name and a name mixing letters, a
    // space and digits. The row with Z0 300 sits just on the excluded side of the limit and must
    // keep its PY.
    inWorking(QStringLiteral(
        "INSERT INTO ZLK1 (Z0,K1,S1,PY) VALUES (120,1,'耐克','old'),(121,2,'',NULL),(121,3,NULL,'x'),"
        "(120,4,'A 牌-1','');"
        "INSERT INTO ZLK1 (Z0,K1,S1,PY) VALUES (300,5,'耐克','kept')"));
    // PY is left out of this snapshot because it is the one column the tool may write.
    const QString others = rowsOf(QStringLiteral("SELECT ID,Z0,K1,S1 FROM ZLK1 ORDER BY ID"));
    CaptionCounter caption = counter(QStringLiteral("ZLK1.Z0<300 补PY"));
    EXPECT_TRUE(Command1_Click(caption).saved());
    // A code is the initials, a space, then the full spelling: 耐克 gives "NK NAIKE". Letters,
    // digits and the hyphen pass through while the space inside the name is dropped, so "A 牌-1"
    // gives "AP-1 APAI-1". Empty and NULL names both end up as the single separating space, not as
    // NULL.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT K1,PY FROM ZLK1 WHERE K1<=5 AND Z0 IN (120,121,300) ORDER BY ID")),
              QStringLiteral("1 | NK NAIKE\n2 |  \n3 |  \n4 | AP-1 APAI-1\n5 | kept"));
    // Every row below 300 has its code; nothing else changed.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0<300 AND PY IS NULL")), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID,Z0,K1,S1 FROM ZLK1 ORDER BY ID")), others);
    EXPECT_TRUE(folder.messageTexts().isEmpty());
    EXPECT_EQ(caption.text(), QStringLiteral("ZLK1.Z0<300 补PY"));
}

TEST_F(FixupTest, LineBreaksLeaveTheProductNamesCountedByKind) {
    // One row for each form of break (CR LF, LF, CR), one without, one NULL and one with repeated
    // breaks. In row 6 the two LFs count as one kind and the CR as another, which adds 2. The NULL
    // name must stay NULL and not turn into empty text.
    inWorking(QStringLiteral("INSERT INTO ZLCP (K1,MICE) VALUES (1,'运动\r\n衫'),(2,'长\n裤'),(3,'外\r套'),(4,'无换行'),"
                             "(5,NULL),(6,'a\n\nb\r')"));
    struct Case {
        std::int64_t key;
        const char *name;
    };
    CaptionCounter caption = counter(QStringLiteral("删除商品名称换行"));
    EXPECT_TRUE(Command4_Click(caption).saved());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT K1,MICE FROM ZLCP WHERE K1<=6 ORDER BY ID")),
              QStringLiteral("1 | 运动衫\n2 | 长裤\n3 | 外套\n4 | 无换行\n5 | NULL\n6 | ab"));
    // Each name counts once per kind of break it held: 2 + 1 + 1 + 2.
    EXPECT_EQ(caption.text(), QStringLiteral("6"));
    EXPECT_EQ(folder.messageTexts(), QStringList{RemoveLineBreaksQuestion});

    // Again: nothing is left to remove, the caption counts on from 6.
    const QString before = footprint();
    EXPECT_TRUE(Command4_Click(caption).saved());
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(caption.text(), QStringLiteral("6"));
}

TEST_F(FixupTest, NoToTheQuestionChangesNothing) {
    // The row holds both a line break and an old variant list, so either tool would have work to
    // do; an unchanged footprint can then only come from the answer.
    inWorking(QStringLiteral("INSERT INTO ZLCP (K1,MICE,KCXX,KCSS) VALUES (1,'长\n裤','0,0,A,B,2','')"));
    const QString before = footprint();
    folder.setAnswer(0);
    CaptionCounter caption = counter(QStringLiteral("x"));
    EXPECT_TRUE(Command4_Click(caption).unchanged());
    EXPECT_TRUE(Command7_Click(caption).unchanged());
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(folder.messageTexts(), (QStringList{RemoveLineBreaksQuestion, ConvertVariantsQuestion}));
    EXPECT_EQ(caption.text(), QStringLiteral("x"));
}

TEST(VariantLayouts, OldNewAndOtherTexts) {
    // An old variant has five fields with the quantity last; a new one has six, with the fifth
    // empty and an eight-digit key as the sixth. "0,0,A,B,3,9" has six fields, which is neither a
    // multiple of five nor a keyed group, so it is Other. One bad group spoils the whole list, as
    // the case ending in two commas shows. Thirty fields divide by both five and six, and there
    // the missing keys decide for Old.
    const struct {
        const char *kcxx;
        VariantListLayout layout;
    } cases[] = {
        {"", VariantListLayout::Empty},
        {"0,0,A,B,3", VariantListLayout::Old},
        {"0,0,A,B,3,1,2,C,D,4", VariantListLayout::Old},
        {"0,0,A,B,,11000001", VariantListLayout::New},
        {"0,0,A,B,,11000001,1,2,C,D,,11000002", VariantListLayout::New},
        {"0,0,A,B,5,11000001", VariantListLayout::Other},      // six fields, the fifth not empty
        {"0,0,A,B,,1100001", VariantListLayout::Other},        // seven digits
        {"0,0,A,B,,1100000x", VariantListLayout::Other},       // not digits
        {"0,0,A,B,3,9", VariantListLayout::Other},
        {"0,0,A,B,,11000001,1,2,C,D,,", VariantListLayout::Other},
        // Thirty fields that are no keyed list: five old variants.
        {"1,2,3,4,5,6,1,2,3,4,5,6,1,2,3,4,5,6,1,2,3,4,5,6,1,2,3,4,5,6", VariantListLayout::Old},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LayoutOfVariantList(QString::fromUtf8(c.kcxx)), c.layout) << c.kcxx;
}

TEST_F(FixupTest, VariantListsTakeKeysAndTheirStockLandsUnderThisShop) {
    // Row 1 has two old variants, row 2 has none, and row 6 has NULL in both columns. Rows 3 to 5
    // must be left alone: 3 already has keys, 4 has seven fields and so fits no layout, and 5 has
    // an empty list but its stock text is already filled.
    inWorking(QStringLiteral(
        "INSERT INTO ZLCP (K1,DT,TM,KCSL,MRJJ,MRSJ,KCXX,KCSS,CB,BR,ZB) VALUES "
        "(1,'2025-01-02','10:00:00',8,45.5,99,'S,R,B1,B2,3,M,R,B3,B4,5','12000000,x',0,0,0),"
        "(2,'2025-01-03','11:00:00',0,NULL,10,'','',0,0,0),"
        "(3,'d','t',1,1,1,'0,0,A,B,,11000001','11000000,d,t,1,1,1,0,0,A,B,1,11000001',0,0,0),"
        "(4,'d','t',1,1,1,'0,0,A,B,1,2,3','keep',0,0,0),"
        "(5,'d','t',1,1,1,'','11000000,d,t,0,1,1',0,0,0),"
        "(6,'d','t',1,1,1,NULL,NULL,0,0,0)"));
    const std::int64_t counter0 = keyCounter();
    const QString unchanged = rowsOf(QStringLiteral("SELECT * FROM ZLCP WHERE K1 IN (3,4,5)"));
    // Builds the text of the n-th key drawn after counter0, so the expected values follow from
    // whatever the counter held at the start.
    const auto key = [&](int n) { return KeyText(MakeRecordKey(Startup().ThisShopId, counter0 + n)); };
    const QString shop = KeyText(Startup().ThisShopId);

    CaptionCounter caption = counter(QStringLiteral("KCXX扩展GX"));
    EXPECT_TRUE(Command7_Click(caption).saved());
    // In KCXX the quantity gives way to an empty field and a new key. KCSS is rebuilt as shop, DT,
    // TM, KCSL, MRJJ, MRSJ and then the variants with quantity and key, replacing the old
    // "12000000,x". Row 2 shows a NULL MRJJ becoming an empty field, and a product without
    // variants ending in a bare comma.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT K1,KCXX,KCSS,CB,BR,ZB FROM ZLCP WHERE K1 IN (1,2,6) ORDER BY ID")),
              QStringLiteral("1 | S,R,B1,B2,,%1,M,R,B3,B4,,%2 | %3,2025-01-02,10:00:00,8,45.5,99,S,R,B1,B2,3,%1,M,R,B3,B4,5,%2 | 0 | 0 | 0\n"
                             "2 |  | %3,2025-01-03,11:00:00,0,,10, | 0 | 0 | 0\n"
                             "6 |  | %3,d,t,1,1,1, | 0 | 0 | 0")
                  .arg(key(1), key(2), shop));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM ZLCP WHERE K1 IN (3,4,5)")), unchanged);
    // One key per variant, not per product: only the two variants of row 1 draw one, while the
    // caption counts the three converted products.
    EXPECT_EQ(keyCounter(), counter0 + 2);
    EXPECT_EQ(caption.text(), QStringLiteral("3"));

    // A second run finds nothing to convert and draws no key.
    const QString after = footprint();
    EXPECT_TRUE(Command7_Click(caption).saved());
    EXPECT_EQ(footprint(), after);
    EXPECT_EQ(caption.text(), QStringLiteral("3"));
}

TEST_F(FixupTest, AFailedWriteLeavesEveryTableAsItWas) {
    // These rows give Command4 and Command7 something to write; Command1 works on the ZLK1 rows
    // already in the database.
    inWorking(QStringLiteral("INSERT INTO ZLCP (K1,MICE,KCXX,KCSS) VALUES (1,'长\n裤','0,0,A,B,2',''),"
                             "(2,'外\r\n套','0,0,C,D,1,1,1,E,F,2','')"));
    const struct {
        const char *name;
        SaveResult<> (*tool)(CaptionCounter &);
    } tools[] = {{"Command1", Command1_Click}, {"Command4", Command4_Click}, {"Command7", Command7_Click}};
    for (const auto &t : tools) {
        // Taken anew for each tool, because the tools run on the same database and the final pass
        // of one leaves its saved changes to the next.
        const QString before = footprint();
        // Each write in turn fails, until a run has none left to fail.
        int n = 1;
        // A tool with three writes would roll back for n = 1, 2 and 3 and save at n = 4, where the
        // loop ends.
        for (;; ++n) {
            SCOPED_TRACE(std::string(t.name) + " write " + std::to_string(n));
            folder.clearMessages();
            FailNthWrite(n);
            CaptionCounter caption = counter(QStringLiteral("c"));
            const SaveResult<> result = t.tool(caption);
            if (result.saved())
                break;
            ASSERT_TRUE(result.rolledBack());
            EXPECT_EQ(footprint(), before);
            ASSERT_FALSE(folder.messageTexts().isEmpty());
            EXPECT_EQ(folder.messageTexts().last(), ProcessFailedText);
            // Stops the test if a tool keeps failing, since the loop has no other upper limit.
            ASSERT_LT(n, 1000);
        }
        // The last pass ended without reaching its armed failure, so it is disarmed before the
        // next steps.
        FailNthWrite(0);
        EXPECT_GT(n, 2) << t.name; // the updates and the commit were failed
        // Shows that the successful pass really wrote something; a tool with nothing to do would
        // make the rollback checks above meaningless.
        EXPECT_NE(footprint(), before) << t.name;
    }
}

TEST_F(FixupTest, WithoutTheWorkingDatabaseNothingRuns) {
    // The open connection is closed first, so that the tools have to connect again and meet the
    // path of a file that does not exist.
    CloseDatabaseFile();
    EditStartup().ConnectionString = folder.dataFile(QStringLiteral("missing.db"));
    CaptionCounter caption = counter(QStringLiteral("c"));
    EXPECT_TRUE(Command1_Click(caption).rolledBack());
    EXPECT_EQ(folder.messageTexts(), (QStringList{ConnectFailedText, ProcessFailedText}));
    folder.clearMessages();
    EXPECT_TRUE(Command4_Click(caption).rolledBack());
    // Command4 asks its question before it connects, so the question comes first here, while
    // Command1 goes straight to the connection error.
    EXPECT_EQ(folder.messageTexts(), (QStringList{RemoveLineBreaksQuestion, ConnectFailedText, ProcessFailedText}));
}

} // namespace
