/*
 * Exercises saving a document draft end to end against a seeded database with one product in one
 * shop, and checks the database and the in-memory caches together. The fixture seeds the rows,
 * loads the caches from them and builds drafts; a test adjusts a draft, passes it with callbacks
 * to SaveDocument, then compares stock, series counter and journal rows with what it expects.
 * Rollback tests take a text footprint before and after, and write failures are injected by number
 * to reach the steps inside a save. The last two tests cover what happens to the grids and header
 * once a save is done, without saving anything themselves.
 */
#include "documents/documentsave.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/totalsrow.h"
#include "documents/screenresets.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"
#include "tests/support/cachefixture.h"
#include "tests/support/entrypointrecorder.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

constexpr long long Here = SeedShopKey;
constexpr long long Operator = 11000099;
constexpr long long Shirt = 20000001;
constexpr long long ShirtM = 21000011;
constexpr long long Member = 30000001;

const QString Date = QStringLiteral("2026-12-15");

// Starts each test with 5 pieces of one shirt variant in stock, one member and loaded caches. The
// helpers read the database directly, so a test can tell a wrong stored value from a wrong cached
// one.
class DocumentSaveTest : public CacheFixture {
protected:
    DocumentSaveTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("ZLKH"), QStringLiteral("DWUP")}) {
        // Shop and operator are set before any draft is built. The shop must be the one the seeded
        // stock belongs to, because stock() asks for the figure under that same key.
        EditStartup().ThisShopId = Here;
        EditStartup().OperatorId = Operator;
        // The stock text holds 5 for variant 21000011, the figure the stock expectations below
        // count from. The variant list in the column before it also names 21000012, which has no
        // stock figure.
        sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) VALUES (?,1,?,'A1','衬衫',45.6,99,?,?)"),
            {Shirt, Here,
             QStringLiteral("11000116,11000117,6901,6901,,21000011,11000118,11000117,6902,6902,,21000012"),
             QStringLiteral("11000000,2026-12-01,08:00:00,5,45.6,99,11000116,11000117,6901,6901,5,21000011")});
        sql(QStringLiteral("INSERT INTO ZLKH (K1,CS,BAHA,MICE,FELE,JIFE,CZHI,SOQU) VALUES (?,1,'M1','张三',0,100,500,20)"),
            {Member});
        // The caches are loaded only after the rows exist. Loaded earlier they would miss the
        // shirt, and the findIndex calls in stock() and line() would have nothing to find.
        Load_ZLK1Cache();
        Load_ZLKHCache();
        Products().load();
        m_cash = Find_ZLK1Key(137, QStringLiteral("现金"));
        entryPoints.standIn(); // the member updates are recorded
    }
    // An ASSERT leaves a test body at once, perhaps with a write failure still armed. Clearing it
    // here keeps that failure from hitting the next test.
    ~DocumentSaveTest() override { FailNthWrite(0); }

    // Reads the variant's stock through the product cache, not the table. That the two agree is
    // checked separately by cachedAsStored().
    static std::int64_t stock() { return Get_ZLCPVariantStock(Here, Products().findIndex(Shirt), QStringLiteral("21000011")); }
    // The series is matched by prefix, so "PD" finds the row whose S1 begins with PD. The counter
    // comes back as text, and callers convert it before adding 1.
    static QString counter(const char *series) {
        return QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE ?"), false,
                          {QString::fromLatin1(series) + u'%'});
    }
    static QString number(const QString &sql) { return QueryValue(sql, false); }

    // Builds a complete line for the seeded shirt at 99 with a stock cell of 5. It closes its
    // group, and a stock-take line that doesn't is left out of the save, so a test for that case
    // must clear groupEnd itself.
    static DraftLine line(const QString &quantity, int row = 1, const QString &stockCell = QStringLiteral("5")) {
        DraftLine l;
        l.row = row;
        l.cacheIndex = Products().findIndex(Shirt);
        l.styleName = QStringLiteral("衬衫");
        l.variantKey = ShirtM;
        l.quantity = Val(quantity); // as the grid's cells read
        l.stock = Val(stockCell);
        l.tagPrice = 99;
        l.price = 99;
        l.groupEnd = true;
        return l;
    }

    // Gives two lines, a shirt of quantity 2 and a blank one, so a save has to skip a line that
    // names no product. Operations other than a plain document also get a member and a cash
    // payment of 198, which is 2 x 99.
    DocumentDraft draftOf(DocumentKind kind, SaveOperation operation = SaveOperation::Document) const {
        DocumentDraft d;
        d.operation = operation;
        d.kind = kind;
        d.date = Date;
        d.time = QStringLiteral("18:20:00");
        d.header.number = QStringLiteral("11000001");
        // Only the row number is set. The blank line yields no journal row but still counts in the
        // progress reports.
        DraftLine empty;
        empty.row = 2;
        d.lines = {line(QStringLiteral("2")), empty};
        if (operation != SaveOperation::Document) {
            d.payments.methods = {{QString::number(m_cash), QStringLiteral("198")}, {}, {}};
            d.header.party.tag = QString::number(Member);
        }
        return d;
    }

    // Every row, stock text, balance, counter and journal row, and the caches.
    static QString footprint() {
        QString cached;
        // The caches are indexed from 1 up to and including count().
        for (int i = 1; i <= Products().count(); ++i)
            cached += Products()[i].KCSS + u'#';
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == 138 || Codes()[i].Z0 == 101)
                cached += QString::number(Codes()[i].N1) + u':' + QString::number(Codes()[i].N2) + u'#';
        return number(QStringLiteral("SELECT group_concat(KCSS||DT, '#') FROM ZLCP")) + u'/' +
               number(QStringLiteral("SELECT group_concat(N1||':'||N2, '#') FROM ZLK1 WHERE Z0 IN (138,101)")) + u'/' +
               number(QStringLiteral("SELECT count(*) FROM KCLS")) + u'/' +
               number(QStringLiteral("SELECT count(*) FROM CGLS")) + u'/' +
               number(QStringLiteral("SELECT count(*) FROM DWUP")) + u'/' + number(QStringLiteral("SELECT K1 FROM KEY1")) +
               u'/' + cached;
    }
    // Returns an empty text when the caches match the tables, otherwise both sides, so a failed
    // expectation prints the difference. Unlike footprint() it needs no earlier snapshot and also
    // holds after a successful save.
    static QString cachedAsStored() {
        QString stored, cached;
        for (int i = 1; i <= Products().count(); ++i) {
            cached += Products()[i].KCSS + u'#';
            stored += number(QStringLiteral("SELECT KCSS FROM ZLCP WHERE K1=%1").arg(Products()[i].K1)) + u'#';
        }
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == 138 || Codes()[i].Z0 == 101) {
                cached += NumberText(Codes()[i].N1) + u':' + NumberText(Codes()[i].N2) + u'#';
                // N1 goes through ValWhole and NumberText so that the stored figure has the same
                // spelling as the cached one; otherwise two spellings of one number would count as
                // a mismatch.
                stored += NumberText(ValWhole(number(QStringLiteral("SELECT N1 FROM ZLK1 WHERE ID=%1").arg(Codes()[i].ID)))) +
                          u':' + number(QStringLiteral("SELECT N2 FROM ZLK1 WHERE ID=%1").arg(Codes()[i].ID)) + u'#';
            }
        return cached == stored ? QString() : cached + QStringLiteral(" != ") + stored;
    }

    EntryPointRecorder entryPoints;
    std::int64_t m_cash = 0;
};

// One table row per kind of save, each starting from a stock of 5. The quantity is 2 unless the
// setup changes it, so stock-in ends at 7, a sale that moves stock at 3, and a wholesale that does
// not at 5.
TEST_F(DocumentSaveTest, EachKindSavesItsRowsMovesItsStockAndStepsItsSeries) {
    const struct {
        const char *name;
        DocumentKind kind;
        SaveOperation operation;
        std::function<void(DocumentDraft &)> setup;
        const char *series;
        int lines;
        std::int64_t stockAfter;
        // Four journal columns joined by blanks, compared as one text. A NULL in any of them would
        // make the whole concatenation NULL, so this also proves that all four were filled.
        QString header; // CS FS SL ZFGL
    } cases[] = {
        {"stock-take", DocumentKind::StockTake, SaveOperation::Document,
         [](DocumentDraft &d) {
             // A stock-take quantity is a difference and not a counted total: 5 + (-3) = 2. The 9
             // on the extra line must not reach the stock.
             d.lines[0].quantity = -3;
             d.lines.append(line(QStringLiteral("9"), 3));
             d.lines.last().groupEnd = false; // inside a group: not saved
         },
         "PD", 1, 2, "1 0 0 0"},
        {"stock-in", DocumentKind::StockIn, SaveOperation::Document, [](DocumentDraft &) {}, "RK", 1, 7, "2 0 0 0"},
        {"stock-out of a negative quantity", DocumentKind::StockOut, SaveOperation::Document,
         [](DocumentDraft &d) { d.lines[0].quantity = -2; }, "CK", 1, 3, "3 0 0 0"},
        {"wholesale moved at once", DocumentKind::Wholesale, SaveOperation::Document,
         [](DocumentDraft &d) { d.options.wholesaleDirectOut = true; }, "PF", 1, 3, "5 1 0 0"},
        {"wholesale not moved", DocumentKind::Wholesale, SaveOperation::Document, [](DocumentDraft &) {}, "PF", 1, 5,
         "5 1 0 0"},
        {"purchase never moves", DocumentKind::Purchase, SaveOperation::Document,
         [](DocumentDraft &d) { d.options.wholesaleReturnDirectIn = d.options.retailReturnDirectIn = true; }, "CG", 1, 5,
         "6 2 0 0"},
        {"retail sale", DocumentKind::RetailSale, SaveOperation::RetailSale,
         [](DocumentDraft &d) { d.options.retailSaleDirectOut = true; }, "XS", 1, 3, "7 0 2 1"},
        {"retail return", DocumentKind::RetailSale, SaveOperation::RetailSale,
         [](DocumentDraft &d) {
             // A return is a retail sale with a negative quantity. Taking -2 out of 5 gives 7, and
             // the journal header keeps the sign in SL.
             d.options.retailReturnDirectIn = true;
             d.lines[0].quantity = -2;
         },
         "XS", 1, 7, "7 0 -2 1"},
        {"recharge", DocumentKind::MemberAccount, SaveOperation::MemberRecharge,
         [](DocumentDraft &d) { d.memberMoney.combo = QStringLiteral("198"); }, "XS", 0, 5, "9 1 0 1"},
        {"withdrawal", DocumentKind::MemberAccount, SaveOperation::MemberWithdrawal,
         [](DocumentDraft &d) { d.payments.sign = QStringLiteral("-"); }, "XS", 0, 5, "9 2 0 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the stock back to 5 behind the cache's back, which is why the refresh must follow.
        // Without it the case would start from the stock the previous one left.
        sql(QStringLiteral("UPDATE ZLCP SET KCSS=? WHERE K1=?"),
            {QStringLiteral("11000000,2026-12-01,08:00:00,5,45.6,99,11000116,11000117,6901,6901,5,21000011"), Shirt});
        Products().refresh(Shirt);
        DocumentDraft d = draftOf(c.kind, c.operation);
        c.setup(d);
        // The counter is compared as a step from its value before the save, since the cases share
        // series: PF serves two of them and XS four.
        const QString seriesBefore = counter(c.series);
        entryPoints.calls.clear();
        int resets = 0;
        QList<int> progress;
        SaveCallbacks callbacks;
        callbacks.progress = [&](int done) { progress << done; };
        callbacks.afterSave = [&] {
            ++resets;
            return true;
        };
        const SaveResult<SavedDocument> saved = SaveDocument(d, callbacks);
        // Stops the whole test on failure, because the queries below need the key of the saved
        // document.
        ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
        EXPECT_EQ(resets, 1);
        const QString kd = QString::number(saved.value.key);
        EXPECT_EQ(number("SELECT count(*) FROM KCLS WHERE KD=" + kd), QString::number(c.lines));
        EXPECT_EQ(number("SELECT CS||' '||FS||' '||SL||' '||ZFGL FROM CGLS WHERE KD=" + kd), c.header);
        // Were the document's rows to carry different numbers, DISTINCT would join them with a
        // comma and the comparison would fail.
        EXPECT_EQ(number("SELECT group_concat(DISTINCT DH) FROM CGLS WHERE KD=" + kd), saved.value.number);
        EXPECT_EQ(stock(), c.stockAfter);
        EXPECT_EQ(counter(c.series).toInt(), seriesBefore.toInt() + 1);
        if (c.lines > 0) {
            // Progress runs from 0 to the number of draft lines, blank and skipped ones included:
            // 0, 1, 2 for the usual two lines and 0 to 3 for the stock-take.
            EXPECT_EQ(progress, (QList<int>{0, 1, 2, 3}.mid(0, d.lines.size() + 1)));
        }
        EXPECT_EQ(cachedAsStored(), QString());
        // The member updates are stood in for, so what is checked is which one was called: one
        // after a retail sale, another for a recharge or withdrawal, none for a plain document.
        if (c.operation == SaveOperation::RetailSale) {
            EXPECT_EQ(entryPoints.calls, QStringList{QStringLiteral("Update_ZLKH_AfterSale ")});
        } else if (c.operation != SaveOperation::Document) {
            EXPECT_EQ(entryPoints.calls, QStringList{QStringLiteral("Update_ZLKH_Balance ")});
        } else {
            EXPECT_TRUE(entryPoints.calls.isEmpty());
        }
    }
}

TEST_F(DocumentSaveTest, AShortLineStopsTheSaveUnlessIssuesBeyondStockAreAllowed) {
    DocumentDraft d = draftOf(DocumentKind::Wholesale);
    d.options.wholesaleDirectOut = true;
    // Against a stock of 5 only the third line is short, 9 > 5. The good lines before it show that
    // their work is undone too, and the one after it that its own flag is judged afresh.
    d.lines = {line(QStringLiteral("1"), 1), line(QStringLiteral("1"), 2), line(QStringLiteral("9"), 3),
               line(QStringLiteral("1"), 4)};
    const QString before = footprint();
    int focused = 0;
    bool reset = false;
    SaveCallbacks callbacks;
    callbacks.focusShortageRow = [&](int row) { focused = row; };
    // Assigns and returns in one step, so the callback reports success and leaves a mark that it
    // ran.
    callbacks.afterSave = [&] { return reset = true; };
    folder.clearMessages();
    EXPECT_TRUE(SaveDocument(d, callbacks).rolledBack());
    EXPECT_EQ(folder.messageTexts(), QStringList{ShortageFailureText}) << "one message";
    EXPECT_EQ(focused, 3);
    EXPECT_FALSE(reset);
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(cachedAsStored(), QString());

    d.options.allowZeroStockOut = true;
    const SaveResult<SavedDocument> saved = SaveDocument(d, callbacks);
    ASSERT_TRUE(saved.saved());
    const QString kd = QString::number(saved.value.key);
    // One digit per line. The fourth stays 0 although the lines before it ask for 11 of the 5
    // pieces, so a line is flagged by its own quantity against 5 and not by what earlier lines
    // left.
    EXPECT_EQ(number("SELECT group_concat(LC, '') FROM KCLS WHERE KD=" + kd), "0010");
    EXPECT_EQ(number("SELECT LC FROM CGLS WHERE KD=" + kd), "1") << "stays 1 after the short line";
    // 5 - 1 - 1 - 9 - 1 would be -7.
    EXPECT_EQ(stock(), 0) << "taken below 0, kept at 0";
}

// Counts the writes of one successful save, then repeats that save once per write with that write
// failing. Any step that escapes the rollback, in tables or caches, shows up as a changed
// footprint.
TEST_F(DocumentSaveTest, AFailureAtAnyWriteOfEachKindLeavesNothing) {
    const struct {
        DocumentKind kind;
        SaveOperation operation;
    } cases[] = {
        {DocumentKind::StockTake, SaveOperation::Document},  {DocumentKind::StockIn, SaveOperation::Document},
        {DocumentKind::StockOut, SaveOperation::Document},   {DocumentKind::Wholesale, SaveOperation::Document},
        {DocumentKind::Purchase, SaveOperation::Document},   {DocumentKind::RetailSale, SaveOperation::RetailSale},
        {DocumentKind::MemberAccount, SaveOperation::MemberRecharge},
        {DocumentKind::MemberAccount, SaveOperation::MemberWithdrawal},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.operation) * 10 + static_cast<int>(c.kind));
        DocumentDraft d = draftOf(c.kind, c.operation);
        // Moving stock on wholesale and retail adds those writes to the ones that get failed.
        d.options.wholesaleDirectOut = d.options.retailSaleDirectOut = true;
        d.lines.append(line(QStringLiteral("1"), 3));
        d.memberMoney.combo = QStringLiteral("198");
        // The limit is set far above what a save needs, so nothing fails and the writes are merely
        // counted.
        FailNthWrite(1000);
        ASSERT_TRUE(SaveDocument(d, {}).saved());
        const int writes = CountedWrites();
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(n);
            // Taken inside the loop because the counting save and the earlier cases have really
            // been stored. As each failed save leaves nothing, the next n meets the same state
            // again.
            const QString start = footprint();
            bool reset = false;
            SaveCallbacks callbacks;
            callbacks.afterSave = [&] { return reset = true; };
            FailNthWrite(n);
            const SaveResult<SavedDocument> result = SaveDocument(d, callbacks);
            // Disarmed before the checks, so the injected failure is confined to the one save.
            FailNthWrite(0);
            // The commit itself is the last write: failing it fails the save.
            EXPECT_TRUE(result.rolledBack());
            EXPECT_FALSE(reset) << "the screen keeps its lines";
            EXPECT_EQ(footprint(), start);
            EXPECT_EQ(cachedAsStored(), QString());
        }
    }
}

TEST_F(DocumentSaveTest, FollowUpsAfterTheCommitNeverUnsaveTheDocument) {
    const DocumentDraft d = draftOf(DocumentKind::StockIn);
    // The temporary store cannot be opened: saved once, the screen reset,
    // one hint naming what failed.
    const QString store = TempDocumentPath();
    QFile::remove(store);
    // A directory in the file's place makes opening the store fail while the main database stays
    // usable.
    ASSERT_TRUE(QDir().mkpath(store));
    int resets = 0;
    SaveCallbacks callbacks;
    callbacks.afterSave = [&] {
        ++resets;
        return true;
    };
    folder.clearMessages();
    const SaveResult<SavedDocument> saved = SaveDocument(d, callbacks);
    EXPECT_EQ(saved.outcome, SaveOutcome::SavedFollowUpFailed);
    EXPECT_TRUE(saved.saved());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS")), "1");
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].second, "h");
    EXPECT_FALSE(folder.messages()[0].first.contains(QStringLiteral("保 存 失 败")));
    // The store must be usable again, otherwise the next outcome could come from it and not from
    // the failing reset.
    QDir(store).removeRecursively();

    // A reset that fails is named too; a second save while one runs is refused.
    callbacks.afterSave = [] { return false; };
    // Goes false once the nested save has been refused, which also ends further attempts. An
    // accepted nested save would leave it true.
    bool inner = true;
    callbacks.progress = [&](int) {
        if (inner)
            inner = !SaveDocument(d, {}).rolledBack();
    };
    EXPECT_EQ(SaveDocument(d, callbacks).outcome, SaveOutcome::SavedFollowUpFailed);
    EXPECT_FALSE(inner) << "refused while the first runs";
    // One document from the first half and one from this save; the nested attempt added none.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS")), "2");
}

// A stock screen's draft carries the key drawn before its save: the
// document is stored under it, and a draft whose key a saved document
// holds is refused with nothing written.
TEST_F(DocumentSaveTest, ADraftsKeyIsItsDocumentsAndIsNeverSavedTwice) {
    DocumentDraft d = draftOf(DocumentKind::StockIn);
    // The key is drawn outside any unit of work, as a separate step before the save. Drawing it
    // alone does not make DocumentSaved() true.
    d.documentKey = DrawDocumentKey();
    ASSERT_GT(d.documentKey, 0);
    EXPECT_FALSE(DocumentSaved(d.documentKey));
    const SaveResult<SavedDocument> saved = SaveDocument(d, {});
    ASSERT_TRUE(saved.saved());
    EXPECT_EQ(saved.value.key, d.documentKey);
    EXPECT_TRUE(DocumentSaved(d.documentKey));

    const QString before = footprint();
    folder.clearMessages();
    EXPECT_TRUE(SaveDocument(d, {}).rolledBack());
    EXPECT_EQ(folder.messageTexts(), QStringList{SaveFailedText});
    EXPECT_EQ(footprint(), before);

    // Inside another unit none is drawn: its rollback would give the
    // counter's step back, and the key to another record.
    UnitOfWork unit;
    EXPECT_EQ(DrawDocumentKey(), 0);
    // The unit wrote nothing, so it is closed as unchanged.
    unit.endUnchanged();
}

// Fills the grids and header with leftovers, resets them for each kind and checks what goes and
// what stays. Most of the header survives; the source button is reset for stock-in alone.
TEST_F(DocumentSaveTest, TheScreenAfterItsDocumentWasSaved) {
    const struct {
        DocumentKind kind;
        QString number;
    } cases[] = {
        {DocumentKind::StockTake, "11000001"}, {DocumentKind::StockIn, "11000001"}, {DocumentKind::StockOut, "11000001"},
        {DocumentKind::Wholesale, "11000001"}, {DocumentKind::Purchase, "11000001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GridModel lines;
        lines.setCols(LineColumnsOf(c.kind).columnCount);
        // Rows count from 0, so shrinking from 4 rows to 1 drops the line in row 1 and leaves only
        // row 0.
        lines.setRows(4);
        lines.setText(1, 6, QStringLiteral("衬衫"));
        GridModel totals;
        totals.setCols(16);
        totals.setRows(1);
        totals.setText(0, 0, QStringLiteral("合计"));
        // Both text and tag are filled, because clearing only the visible text would leave a stale
        // tag behind.
        totals.setText(0, 11, QStringLiteral("7"));
        totals.setTag(0, 11, QStringLiteral("x"));
        DocumentHeader header;
        header.date.caption = Date;
        header.employee.tag = QStringLiteral("10000004");
        header.remark.tag = QStringLiteral("1");
        header.remark.caption = QStringLiteral("备注");
        header.source.tag = QStringLiteral("33000001");
        header.source.caption = QStringLiteral("采购数 = 12");
        ResetDocumentScreen(c.kind, lines, totals, header);
        EXPECT_EQ(header.number, c.number);
        EXPECT_EQ(header.remark, HeaderField{});
        EXPECT_EQ(header.date.caption, Date) << "the header's other buttons stay";
        EXPECT_EQ(header.employee.tag, "10000004");
        EXPECT_EQ(lines.rows(), 1);
        EXPECT_EQ(totals.text(0, 0), "合计");
        EXPECT_EQ(totals.tag(0, 11), "");
        if (c.kind == DocumentKind::StockIn) {
            EXPECT_EQ(header.source, (HeaderField{QStringLiteral("0"), QStringLiteral("选择单")}));
        } else {
            EXPECT_EQ(header.source.caption, "采购数 = 12");
        }
        // A stock-take alone gets its totals recomputed after the clearing, so column 5 shows the
        // seeded stock of 5. The other kinds must end with the old 7 gone.
        if (c.kind == DocumentKind::StockTake) {
            EXPECT_TRUE(totals.text(0, 5).contains(QStringLiteral("5"))) << "the shop's stock counted again";
        } else {
            EXPECT_EQ(totals.text(0, 11), "");
        }
    }
}

// Works on bare grids without the database fixture. Column 0 keeps both text and tag, the other
// columns of row 0 lose both, and a second row is there to catch clearing that goes too far.
TEST(TotalsRowTest, ClearingLeavesTheCaption) {
    GridModel totals;
    totals.setCols(4);
    totals.setRows(2);
    for (int c = 0; c < 4; ++c) {
        totals.setText(0, c, QStringLiteral("t%1").arg(c));
        totals.setTag(0, c, QStringLiteral("g%1").arg(c));
        totals.setText(1, c, QStringLiteral("r%1").arg(c));
    }
    ClearTotalsRow(totals);
    EXPECT_EQ(totals.text(0, 0), "t0");
    EXPECT_EQ(totals.tag(0, 0), "g0");
    for (int c = 1; c < 4; ++c) {
        EXPECT_EQ(totals.text(0, c), "");
        EXPECT_EQ(totals.tag(0, c), "");
        EXPECT_EQ(totals.text(1, c), QStringLiteral("r%1").arg(c)) << "only row 0";
    }
    // A grid that was never given rows or columns must be accepted; getting through the call is
    // the whole check.
    GridModel empty;
    ClearTotalsRow(empty);
}

} // namespace
