/*
 * Checks how Update_ZLCP_KCSS moves a variant's stock inside the KCSS text of its ZLCP row, adds a
 * DWUP journal text and keeps the product cache in step. The fixture stores one product with a
 * variant list and entries for two shops, and one with neither, then loads the caches. move() runs
 * one movement in a save of its own; footprint() joins rows, journal and cached texts, so that a
 * skipped or rolled back movement can be shown to have changed nothing. The failure tests use
 * unknown variants, a damaged entry, a renamed table and FailNthWrite.
 */
#include "documents/stockmovements.h"

#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"
#include "tests/support/cachefixture.h"
#include "tests/support/programstate.h"

namespace {

constexpr long long Here = 11000000;
constexpr long long There = 11000001;
constexpr long long Shirt = 20000001;
constexpr long long Bare = 20000002; // no variant list
constexpr long long ShirtM = 21000011;
constexpr long long ShirtL = 21000012;

// The variant list has six fields for each variant: the fifth is empty here and the sixth is the
// variant's key.
const QString ShirtKcxx = QStringLiteral("11000116,11000117,6901,6901,,21000011,11000118,11000117,6902,6902,,21000012");
// Odd spellings in the other shop's entry must come back exactly.
const QString ThereEntry = QStringLiteral("11000001,2026-12-01,08:00:00, 4.0,50,99,11000116,11000117,6901,6901,04,21000011");
// A stock entry starts with shop, date, time and the shop's total, followed by two prices. Then
// come groups of six fields as in the variant list, with the variant's quantity in the fifth. Here
// the total 5 is all of variant 21000011.
const QString HereEntry = QStringLiteral("11000000,2026-12-01,08:00:00,5,45.6,99,11000116,11000117,6901,6901,5,21000011");

class StockMovementWriterTest : public CacheFixture {
protected:
    StockMovementWriterTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("DWUP")}) {
        EditStartup().ThisShopId = Here;
        EditStartup().OperatorId = 11000099;
        // The other shop's entry stands first, so the writer has to pass over it to reach this
        // shop's.
        insert(Shirt, ShirtKcxx, ThereEntry + u';' + HereEntry, QStringLiteral("3"));
        insert(Bare, QString(), QString(), QString());
        Load_ZLK1Cache();
        // Loaded after the inserts, because indexOf() finds a product only through this cache.
        Products().load();
    }
    // Ends a write fault that a test stopped by a failed assertion may have left set.
    ~StockMovementWriterTest() override { FailNthWrite(0); }

    static void insert(long long key, const QString &kcxx, const QString &kcss, const QString &zb) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,DT,TM,VE,OP,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) "
                           "VALUES (?,?,?,'2026-12-01','08:00:00',100,10000000,?,'衬衫',45.6,99,?,?)"),
            {key, zb.isEmpty() ? SqlValue() : SqlValue(zb), Here, QStringLiteral("A%1").arg(key), kcxx, kcss});
    }
    static int indexOf(long long key) { return Products().findIndex(key); }
    // The column is put into the statement as text, so a test can also pass an expression that
    // joins several columns.
    static QString stored(const QString &column, long long key) {
        return QueryValue(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ZLCP WHERE K1=?"), false, {key});
    }
    static QString journal() {
        return QueryValue(QStringLiteral("SELECT group_concat(SS, '#') FROM DWUP"), false);
    }
    // Every product row and the journal, as the database holds them, and
    // the cached stock texts: what a failed save must leave as it was.
    static QString footprint() {
        QString cached;
        // Cache indexes run from 1 up to and including count().
        for (int i = 1; i <= Products().count(); ++i)
            cached += Products()[i].KCSS + u'#';
        // The ifnull is needed: joining with NULL gives NULL, and group_concat leaves NULL out, so
        // a row without KCSS would vanish from the comparison.
        return QueryValue(QStringLiteral("SELECT group_concat(K1||'|'||ifnull(KCSS,'')||'|'||BR||'|'||DT||'|'||TM, '#') "
                                         "FROM ZLCP"),
                          false) +
               u'/' + journal() + u'/' + cached;
    }
    static SaveResult<> move(SaveOperation operation, const StockMovementRequest &m) {
        return RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            Update_ZLCP_KCSS(context, operation, m);
            return SaveOutcome::Saved;
        });
    }
    // The date and time differ from those insert() stores, so a stamped row can be told from an
    // untouched one.
    static StockMovementRequest request(long long product, std::int64_t variant, std::int64_t quantity,
                                        std::int64_t shop = Here, std::int64_t reference = 0) {
        // The values go in by position. Reference and quantity are both integers next to each
        // other, so swapping them would still compile.
        return {shop, QStringLiteral("2026-12-15"), QStringLiteral("18:20:00"), indexOf(product), reference,
                quantity, variant};
    }
};

TEST_F(StockMovementWriterTest, MovementStampsJournalsAndRefreshesTheCache) {
    ASSERT_TRUE(move(SaveOperation::Document, request(Shirt, ShirtM, -2, 0)).saved());
    // Moving -2 takes both the entry's total and the variant's own quantity from 5 to 3; the two
    // prices stay.
    const QString expected =
        ThereEntry + QStringLiteral(";11000000,2026-12-15,18:20:00,3,45.6,99,11000116,11000117,6901,6901,3,21000011");
    EXPECT_EQ(stored(QStringLiteral("KCSS"), Shirt), expected) << "other shops untouched byte for byte";
    EXPECT_EQ(Products()[indexOf(Shirt)].KCSS, expected) << "the cache follows the row";
    EXPECT_EQ(stored(QStringLiteral("BR||' '||DT||' '||TM||' '||VE||' '||OP"), Shirt),
              QStringLiteral("11000000 2026-12-15 18:20:00 100 11000099"))
        << "the document's date and time, shop 0 as this shop";
    EXPECT_EQ(journal(), QStringLiteral("KCSS=2|BR=11000000|DT=2026-12-15|TM=18:20:00|K1=20000001|GX=21000011|SL=-2|ZB=3"));

    // The second movement of the same product builds on the first.
    ASSERT_TRUE(move(SaveOperation::Document, request(Shirt, ShirtL, 4, There)).saved());
    // The total " 4.0" plus 4 is written as 8, while the untouched variant keeps its "04". This
    // entry had no group for the second variant, so one is added from the variant list with
    // quantity 4.
    EXPECT_EQ(Products()[indexOf(Shirt)].KCSS,
              QStringLiteral("11000001,2026-12-15,18:20:00,8,50,99,11000116,11000117,6901,6901,04,21000011,"
                             "11000118,11000117,6902,6902,4,21000012;") +
                  expected.section(u';', 1));
}

// The cache takes the row as the writer wrote it, without reading it back:
// the entry is the one a fresh read of the row makes, field for field.
TEST_F(StockMovementWriterTest, TheCachedEntryIsTheRowAsAReadMakesIt) {
    const auto entryText = [](long long key) {
        const ProductCacheEntry &e = Products()[indexOf(key)];
        return QStringList{QString::number(e.ID), QString::number(e.K1), QString::number(e.CB), QString::number(e.BR),
                           QString::number(e.ZB), e.DT.toString(), e.TM.toString(), e.VE.toString(),
                           QString::number(e.OP), e.BAHA, e.MICE, QString::number(e.MRJJ), QString::number(e.MRSJ),
                           e.KCXX, e.KCSS, QString::number(e.CacheIndex), ProductPickRowText(e)}
            .join(u'|');
    };
    // The shirt already has entries for both shops; the bare product has none, so its entries are
    // made by these movements.
    for (const long long product : {Shirt, Bare}) {
        ASSERT_TRUE(move(SaveOperation::Document, request(product, ShirtL, -3, There)).saved());
        ASSERT_TRUE(move(SaveOperation::Document, request(product, ShirtM, 2)).saved());
        // Taken before refresh(), which reads the row again; taken after it, the test would
        // compare two reads.
        const QString written = entryText(product);
        ASSERT_GT(Products().refresh(product), 0);
        EXPECT_EQ(written, entryText(product)) << product;
    }
}

TEST_F(StockMovementWriterTest, ProductWithoutVariantsAndEmptyZb) {
    // Without a variant list there is nothing to check the key against, so even an unlisted
    // variant is accepted.
    ASSERT_TRUE(move(SaveOperation::Document, request(Bare, 21000099, -1)).saved());
    // The new entry takes its prices 45.6 and 99 from the row, writes 0 and empty text for the
    // details no list supplies, and may hold a stock below 0.
    EXPECT_EQ(stored(QStringLiteral("KCSS"), Bare), QStringLiteral("11000000,2026-12-15,18:20:00,-1,45.6,99,0,0,,,-1,21000099"));
    EXPECT_TRUE(journal().endsWith(QStringLiteral("|SL=-1|ZB="))) << journal().toStdString();
}

TEST_F(StockMovementWriterTest, ReversalsPutNothingBackForALineWithoutStock) {
    // A reversal moves 0 when the shop is this one, the reference is 0 and the quantity is above
    // 0. The sale reversal rows change one of these at a time, and then the full quantity moves.
    // Documents and retail sales move it in any case.
    const struct {
        SaveOperation operation;
        std::int64_t shop;
        std::int64_t reference;
        std::int64_t quantity;
        std::int64_t moved;
    } cases[] = {
        {SaveOperation::SaleReversal, Here, 0, 2, 0},      {SaveOperation::SaleReversal, Here, 4, 2, 2},
        {SaveOperation::SaleReversal, Here, 0, -2, -2},    {SaveOperation::SaleReversal, There, 0, 2, 2},
        {SaveOperation::WholesaleReversal, Here, 0, 0, 0}, {SaveOperation::WholesaleReversal, Here, 0, 3, 0},
        {SaveOperation::Document, Here, 0, 2, 2},          {SaveOperation::RetailSale, Here, 0, 2, 2},
    };
    SaveContext context;
    context.shopId = Here;
    for (const auto &c : cases)
        EXPECT_EQ(MovedQuantity(context, c.operation, c.shop, c.reference, c.quantity), c.moved)
            << static_cast<int>(c.operation) << " " << c.shop << " " << c.reference << " " << c.quantity;

    // The rule is the draft's, not the screen's.
    SetCurrentScreen(ScreenTitle::SalesHistoryScreen);
    ASSERT_TRUE(move(SaveOperation::Document, request(Shirt, ShirtM, 2)).saved());
    // The reference is 0 here, so nothing goes back, but the movement is still journalled, with
    // SL=0.
    ASSERT_TRUE(move(SaveOperation::SaleReversal, request(Shirt, ShirtM, 2)).saved());
    SetCurrentScreen({});
    EXPECT_TRUE(journal().contains(QStringLiteral("|SL=2|")));
    EXPECT_TRUE(journal().contains(QStringLiteral("|SL=0|")));
    // The document raises 5 to 7 and the reversal adds 0, so total and variant both stay at 7.
    EXPECT_EQ(QString(Products()[indexOf(Shirt)].KCSS).section(u';', 1),
              QStringLiteral("11000000,2026-12-15,18:20:00,7,45.6,99,11000116,11000117,6901,6901,7,21000011"));
}

TEST_F(StockMovementWriterTest, MissingOrDoubledRowChangesNothingAndTheSaveGoesOn) {
    // The key changes only in the database. The cache still knows the shirt, so the writer gets a
    // valid index but finds no row.
    sql(QStringLiteral("UPDATE ZLCP SET K1=20000099 WHERE K1=?"), {Shirt});
    const QString before = footprint();
    EXPECT_TRUE(move(SaveOperation::Document, request(Shirt, ShirtM, 1)).saved());
    EXPECT_EQ(footprint(), before);
    sql(QStringLiteral("UPDATE ZLCP SET K1=? WHERE K1=20000099"), {Shirt});
    // Now two rows share the key. The writer changes neither, and the save still counts as saved.
    insert(Shirt, ShirtKcxx, HereEntry, QStringLiteral("1"));
    const QString doubled = footprint();
    EXPECT_TRUE(move(SaveOperation::Document, request(Shirt, ShirtM, 1)).saved());
    EXPECT_EQ(footprint(), doubled);
}

TEST_F(StockMovementWriterTest, FailuresRollTheWholeSaveBack) {
    const QString before = footprint();
    // A movement that cannot be placed, after one that could: neither stays.
    const auto twoMovements = [&](std::int64_t secondVariant) {
        return RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            // This movement can be placed by itself, so the unchanged footprint shows that its
            // row, journal text and cached entry were all taken back.
            Update_ZLCP_KCSS(context, SaveOperation::Document, request(Shirt, ShirtM, -1));
            Update_ZLCP_KCSS(context, SaveOperation::Document, request(Shirt, secondVariant, -1));
            return SaveOutcome::Saved;
        });
    };
    EXPECT_TRUE(twoMovements(21000777).rolledBack()) << "a variant the product's list lacks";
    EXPECT_EQ(footprint(), before);

    // Three extra fields make a last group that is too short. The refresh that follows gives the
    // cache the same damaged text.
    sql(QStringLiteral("UPDATE ZLCP SET KCSS=? WHERE K1=?"), {HereEntry + QStringLiteral(",1,2,3"), Shirt});
    Products().refresh(Shirt);
    const QString broken = footprint();
    // The second variant is not in the first group, so the search runs on into the short one and
    // the save fails.
    EXPECT_TRUE(move(SaveOperation::Document, request(Shirt, ShirtL, 1)).rolledBack())
        << "a short last group is reached";
    EXPECT_EQ(footprint(), broken);
    EXPECT_TRUE(move(SaveOperation::Document, request(Shirt, ShirtM, 1)).saved())
        << "found before the short group";

    sql(QStringLiteral("ALTER TABLE ZLCP RENAME TO ZLCP_AWAY"));
    EXPECT_TRUE(move(SaveOperation::Document, request(Bare, 21000099, 1)).rolledBack())
        << "a recordset that cannot be opened";
    sql(QStringLiteral("ALTER TABLE ZLCP_AWAY RENAME TO ZLCP"));
}

TEST_F(StockMovementWriterTest, AFailureAtAnyWriteLeavesNothing) {
    const QString before = footprint();
    const auto save = [&] {
        return RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            Update_ZLCP_KCSS(context, SaveOperation::Document, request(Shirt, ShirtM, -1));
            Update_ZLCP_KCSS(context, SaveOperation::Document, request(Shirt, ShirtL, 2, There));
            Update_ZLCP_KCSS(context, SaveOperation::Document, request(Bare, 21000099, 1));
            return SaveOutcome::Saved;
        });
    };
    // The limit lies above the number of writes this save makes, so the run succeeds and only
    // counts them. The loop then lets each one fail in turn.
    FailNthWrite(1000);
    ASSERT_TRUE(save().saved());
    const int writes = CountedWrites();
    const QString after = footprint();
    ASSERT_GT(writes, 0);
    // Back to the start for each failing run.
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        sql(QStringLiteral("DELETE FROM ZLCP"));
        sql(QStringLiteral("DELETE FROM DWUP"));
        insert(Shirt, ShirtKcxx, ThereEntry + u';' + HereEntry, QStringLiteral("3"));
        insert(Bare, QString(), QString(), QString());
        // The rows were replaced by direct SQL, which the cache does not see, so it is emptied and
        // loaded again.
        Products().clear();
        Products().load();
        // Without the same start in each round, the comparison after the failure would prove
        // nothing.
        ASSERT_EQ(footprint(), before);
        FailNthWrite(n);
        EXPECT_TRUE(save().rolledBack());
        // Switched off before the next round, so that no fault is left set while the rows are
        // restored.
        FailNthWrite(0);
        EXPECT_EQ(footprint(), before) << "rows, journal and cache as they were";
    }
    // Shows that the footprint does change when the save succeeds, so the equal footprints in the
    // loop mean something.
    EXPECT_NE(after, before);
}

} // namespace
