/*
 * Tests the way of typed special prices from the list into the database. type() leaves a waiting
 * entry in the cache, ReadSpecialPriceWrites collects the waiting entries, and Save_ZLCP_TJSS
 * writes them to ZLCP and journals them in DWUP. After a successful save the products are read
 * again and nothing waits; when a write fails, the rows and the waiting entries must both stay as
 * they were, so that the user can save again.
 */
#include "core/database.h"
#include "core/numbers.h"
#include "masterdata/specialpricelist.h"
#include "masterdata/specialpricesave.h"
#include "tests/masterdata/listfixture.h"

namespace {

namespace SC = SpecialPriceColumn;

// Three products of this shop on 商品特价: one with special prices here
// and at the branch, two without.
class SpecialPriceSaveTest : public ListFixture {
protected:
    SpecialPriceSaveTest() {
        classesAndColours();
        LayOutSpecialPriceList(list);
        product({.k1 = 20000001, .baha = "SPECIAL", .mice = "纯棉衬衫", .zb = 1, .mrsj = 199,
                 .tjss = QString::number(Here) + ",2026-12-01,2026-12-31,159," + QString::number(Branch) + ",,,0.9"});
        product({.k1 = 20000002, .baha = "PLAIN", .mice = "牛仔裤", .zb = 1, .mrsj = 99});
        product({.k1 = 20000003, .baha = "OTHER", .mice = "夹克", .zb = 1, .mrsj = 399});
        load();
        Fill_GridTJ(list, 1, Here);
    }

    int rowOf(const char *style) const {
        return static_cast<int>(column(list, SC::StyleNo).indexOf(QLatin1String(style))) + 1;
    }
    // Setting the text alone makes nothing wait. The second call has to follow it, as it builds
    // the entry from the row's cells.
    void type(const char *style, int col, const QString &text) {
        list.setText(rowOf(style), col, text);
        SetPendingSpecialPrice(list, rowOf(style), col, Here);
    }
    // tjss() asks the database and pending() the cache. The tests need both, since a save has to
    // keep the two in step.
    static QString tjss(long long key) {
        return QueryValue(QStringLiteral("SELECT TJSS FROM ZLCP WHERE K1=?"), true, {SqlValue(key)});
    }
    static QString pending(long long key) { return Products()[Find_ZLCPIndex(key)].PendingSpecialPrice; }

    GridModel list;
};

TEST_F(SpecialPriceSaveTest, TheTypedPricesReplaceTJSSWithThisShopsEntryStampedAndJournalled) {
    type("PLAIN", SC::Price, QStringLiteral("80"));
    type("SPECIAL", SC::Price, QStringLiteral(" ")); // emptied: the special price goes
    // Empties the journal before the save, so that the count of 2 at the end covers this save
    // alone, one line for each product.
    sql(QStringLiteral("DELETE FROM DWUP"));
    const std::vector<SpecialPriceWrite> writes = ReadSpecialPriceWrites(list);
    ASSERT_EQ(writes.size(), 2u);
    // SPECIAL comes first although PLAIN was typed first, so the writes do not follow the order of
    // typing. Its empty text clears the whole TJSS field, the branch's entry included.
    EXPECT_EQ(writes[0].tjss, QString()) << "a blank 特价 cell removes the special price";

    const SaveResult<int> saved = Save_ZLCP_TJSS(writes);
    EXPECT_EQ(saved.outcome, SaveOutcome::Saved);
    EXPECT_EQ(saved.value, 2);
    EXPECT_EQ(tjss(20000001), QString()) << "the branch's entry is not kept";
    EXPECT_EQ(tjss(20000002), QStringLiteral("11000000,,,80"));
    EXPECT_EQ(tjss(20000003), QString());
    EXPECT_EQ(pending(20000002), QString()) << "read again from its row";
    EXPECT_EQ(Products()[Find_ZLCPIndex(20000002)].SpecialPrice, QStringLiteral("80"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT BR||' '||DT FROM ZLCP WHERE K1=20000002"), true),
              QStringLiteral("11000000 2026-12-16"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT SS FROM DWUP WHERE SS LIKE '%20000002%'"), true).section(u'|', 0, 1),
              QStringLiteral("ZLCP=4|K1=20000002"));
    EXPECT_TRUE(QueryValue(QStringLiteral("SELECT SS FROM DWUP WHERE SS LIKE '%20000002%'"), true)
                    .endsWith(QStringLiteral("|TJSS=11000000,,,80")));
    EXPECT_EQ(ValWhole(QueryValue(QStringLiteral("SELECT COUNT(*) FROM DWUP"), true)), 2);

    // Nothing waits any more: a second save writes nothing.
    EXPECT_TRUE(ReadSpecialPriceWrites(list).empty());
    EXPECT_EQ(Save_ZLCP_TJSS({}).outcome, SaveOutcome::Unchanged);
}

TEST_F(SpecialPriceSaveTest, AProductWhoseRowIsGoneIsPassedOverAndKeepsItsPrice) {
    type("PLAIN", SC::Price, QStringLiteral("80"));
    // Removes the row behind the cache's back: the product is still listed and its price still
    // waits, but the save finds no row to update.
    sql(QStringLiteral("DELETE FROM ZLCP WHERE K1=20000002"));
    EXPECT_EQ(Save_ZLCP_TJSS(ReadSpecialPriceWrites(list)).outcome, SaveOutcome::Unchanged);
    EXPECT_EQ(pending(20000002), QStringLiteral("11000000,,,80"));
}

TEST_F(SpecialPriceSaveTest, AFailureAtAnyWriteKeepsEveryRowAndEveryPendingPrice) {
    sql(QStringLiteral("CREATE TABLE ZLCP_BEFORE AS SELECT * FROM ZLCP"));
    // Puts the table back from the copy, then reloads, refills and types again, so every round
    // starts from the same rows and the same two waiting prices.
    const auto typed = [this] {
        sql(QStringLiteral("DELETE FROM ZLCP"));
        sql(QStringLiteral("INSERT INTO ZLCP SELECT * FROM ZLCP_BEFORE"));
        load();
        Fill_GridTJ(list, 1, Here);
        type("PLAIN", SC::Price, QStringLiteral("80"));
        type("OTHER", SC::Price, QStringLiteral("0.5"));
        return ReadSpecialPriceWrites(list);
    };
    const QString rows = QStringLiteral("SELECT group_concat(TJSS||BR||DT||TM,';') FROM ZLCP");
    const QString before = QueryValue(rows, true);
    const std::vector<SpecialPriceWrite> clean = typed();
    // With 0 no write fails. This first save only shows how many writes there are to break, at
    // least four: two products, each updated and journalled.
    FailNthWrite(0);
    ASSERT_TRUE(Save_ZLCP_TJSS(clean).saved());
    const int writes = CountedWrites();
    ASSERT_GE(writes, 4);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        const std::vector<SpecialPriceWrite> pendingWrites = typed();
        // 0.5 of 399 is 199.5, and its final form hangs on the rounding option, which this class
        // does not set. The entry is therefore noted before the save and compared afterwards.
        const QString pendingOther = pending(20000003);
        ASSERT_FALSE(pendingOther.isEmpty());
        folder.clearMessages();
        // Armed only after typed() has run, so that its own statements cannot be the ones to fail,
        // and switched off again before the checks and the next round.
        FailNthWrite(n);
        EXPECT_TRUE(Save_ZLCP_TJSS(pendingWrites).rolledBack());
        FailNthWrite(0);
        EXPECT_EQ(QueryValue(rows, true), before);
        EXPECT_EQ(pending(20000002), QStringLiteral("11000000,,,80"));
        EXPECT_EQ(pending(20000003), pendingOther);
        EXPECT_EQ(folder.messageTexts(), QStringList{SaveFailedText});
    }
}

} // namespace
