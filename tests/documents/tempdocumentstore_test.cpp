/*
 * Tests that write documents to a SQLite file in a test folder, read them back and compare. Most
 * cases build a grid of awkward lines, turn it and a full header into a TempDocument with
 * TempDocumentOf, and send that through WriteTempDocument, ReadTempDocument and
 * DeleteTempDocument. Where the returned document would not tell enough, a second connection looks
 * at the PDRKCK table directly. The parameterised cases run once for each of five document kinds.
 * The others cover header columns, rebuilding the file, an older table layout, locking, units of
 * work and the parsing of packed lines.
 */
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/documentheader.h"
#include "core/linerow.h"
#include "core/startupvalues.h"
#include "core/unitofwork.h"
#include "documents/tempdocumentstore.h"
#include "platform/sqlitedb.h"
#include "tests/documents/documentgrids.h"
#include "tests/support/testfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

// The store of unsaved stock documents in Data/Linshi.db: what goes in
// comes back whole, each kind keeps its own row, and the store never
// troubles its caller or the working database.

namespace {

using DK = DocumentKind;

// Holds the characters the packed form uses itself: tab between fields, line break between
// records, backslash as escape. The literal backslash followed by t must come back as two
// characters and not as a tab.
const QString Hostile = QStringLiteral("a\tb\nc\\t 'x\"; DROP TABLE PDRKCK;--\r\x01") + QString(300, u'长');

// A header with a value in every field a screen has.
DocumentHeader FullHeader() {
    DocumentHeader h;
    h.date.caption = QStringLiteral("2026-12-15");
    h.employee = {QStringLiteral("11000007"), QStringLiteral("王五")};
    h.party = {QStringLiteral("40000012"), QStringLiteral("客户")};
    h.shop = {QStringLiteral("11000000"), QStringLiteral("本店")};
    h.secondShop = {QStringLiteral("12000000"), QStringLiteral("二店")};
    h.method = {QStringLiteral("11000301"), QStringLiteral("多行显示")};
    h.source = {QStringLiteral("11009999 CG0042"), QStringLiteral("CG0042\t采购单")};
    // The leading space has to survive as well: the tests compare the remark exactly, so trimming
    // it anywhere would fail them.
    h.remark.caption = QStringLiteral(" ") + Hostile;
    return h;
}

// Lines whose every stored field holds something a fixed width would cut.
void FillHostileLines(GridModel &lines, DK kind) {
    FillLines(lines, kind, {{}, {}, {}});
    const QStringList products = {QStringLiteral("20000001"), QStringLiteral("123"), Hostile};
    const QStringList variants = {QStringLiteral("30000001"), QStringLiteral("9999999999"), QString()};
    // Grid rows of lines count from 1, hence the r - 1 into the lists. The rows differ on purpose:
    // row 1 has long numbers, row 2 the highlight and the all-products flag, row 3 the hostile
    // product key and an empty variant key.
    for (int r = 1; r <= 3; ++r) {
        LineRow row(lines, kind, r);
        lines.setText(r, LineGrid::ProductKey, products[r - 1]);
        lines.setTag(r, LineGrid::VariantKeyTag, variants[r - 1]);
        row.setRowFlag(r == 1 ? RowFlag::Mark : r == 2 ? RowFlag::Pink : RowFlag::None);
        row.setHighlighted(r == 2);
        row.setQuantityText(r == 1 ? QStringLiteral("123456789012/123456789012") : QStringLiteral("-1000.5"));
        row.setPriceText(r == 1 ? QStringLiteral("1234.5678") : Hostile);
        row.setCountedText(QStringLiteral("12345678"));
        row.setCountedTotalText(QStringLiteral("87654321"));
        row.setGroupMarkText(r == 3 ? QStringLiteral("1") : QStringLiteral("0"));
        row.setAddedByAllProducts(r == 2);
    }
    // Only a stock-take stores the active row, so row 2 comes back for that kind and 0 for the
    // others.
    lines.setActiveCell(2, 5);
}

class TempDocumentStoreTest : public ::testing::Test {
protected:
    QString path() const { return folder.dataFile(QStringLiteral("Linshi.db")); }
    // Reads the packed lines column past the store's own reader. The "<no row>" answer keeps a
    // missing row apart from a row whose lines are empty, which the header-only and empty-grid
    // tests depend on.
    static QString rawLines(const QString &file, DK kind) {
        SqliteDatabase db;
        db.open(file);
        const SqlResult r = db.query(QStringLiteral("SELECT SP FROM PDRKCK WHERE CS=?"), {static_cast<int>(kind)});
        return r.rows.empty() ? QStringLiteral("<no row>") : FieldText(r.rows[0][0]);
    }
    static int rowCount(const QString &file) {
        SqliteDatabase db;
        db.open(file);
        return static_cast<int>(db.query(QStringLiteral("SELECT CS FROM PDRKCK")).rows.size());
    }

    // GoogleTest makes a new fixture object for each test, so this folder object lives for one
    // test only and no test relies on another's rows.
    TestProgramFolder folder;
};

class EveryKind : public TempDocumentStoreTest, public ::testing::WithParamInterface<DK> {};

TEST_P(EveryKind, AFullWriteReadsBackWholeAfterTheFileWasClosed) {
    const DK kind = GetParam();
    GridModel lines;
    FillHostileLines(lines, kind);
    TempDocument written = TempDocumentOf(kind, FullHeader(), lines);
    // Set by hand after the conversion, so that the comparison of whole documents below covers the
    // key too.
    written.documentKey = 11000123;
    ASSERT_EQ(written.lines.size(), 3);
    // Lines reach the store by two routes, through TempDocumentOf or packed straight from the
    // grid. Both must give the same lines, or a document would depend on the route it took.
    EXPECT_EQ(UnpackLines(kind, PackLines(kind, lines)), written.lines) << "the grid's own packing";
    ASSERT_TRUE(WriteTempDocument(kind, written, false, path()));

    const std::optional<TempDocument> read = ReadTempDocument(kind, path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, written);
    // RowFlag::Mark is stored as 1 and RowFlag::Pink as 2; the unpacking test further down shows
    // that a 3 makes the record invalid.
    EXPECT_EQ(read->lines[0].mark, 1);
    EXPECT_EQ(read->lines[1].mark, 2);
    EXPECT_TRUE(read->lines[1].highlighted);
    EXPECT_EQ(read->lines[2].productKey, Hostile);
    // Counts, group marks and the all-products flag are checked for the stock-take alone; the
    // other kinds are checked for their quantity instead.
    if (kind == DK::StockTake) {
        EXPECT_EQ(read->lines[0].counted, QStringLiteral("12345678"));
        EXPECT_EQ(read->lines[0].countedTotal, QStringLiteral("87654321"));
        EXPECT_EQ(read->lines[2].groupMark, 1);
        EXPECT_TRUE(read->lines[1].addedByAllProducts);
        EXPECT_EQ(read->activeRow, 2);
    } else {
        EXPECT_EQ(read->lines[0].quantity, QStringLiteral("123456789012/123456789012"));
    }
    if (kind == DK::Purchase || kind == DK::Wholesale) {
        EXPECT_EQ(read->lines[0].price, QStringLiteral("1234.5678"));
        EXPECT_EQ(read->lines[1].price, Hostile);
    }
}

TEST_P(EveryKind, AHeaderOnlyWriteCreatesARowWithoutLinesAndLaterKeepsThem) {
    const DK kind = GetParam();
    GridModel lines;
    FillHostileLines(lines, kind);
    TempDocument document = TempDocumentOf(kind, FullHeader(), lines);
    // The document passed in does have three lines. With the header-only argument true they must
    // be ignored, even though this call creates the row.
    ASSERT_TRUE(WriteTempDocument(kind, document, true, path()));
    EXPECT_EQ(rawLines(path(), kind), QString());
    std::optional<TempDocument> read = ReadTempDocument(kind, path());
    ASSERT_TRUE(read.has_value());
    // Everything but the lines has to match, so the expected value is the same document with its
    // lines cleared.
    TempDocument headerAlone = document;
    headerAlone.lines.clear();
    EXPECT_EQ(*read, headerAlone);

    ASSERT_TRUE(WriteTempDocument(kind, document, false, path()));
    DocumentHeader changed = FullHeader();
    changed.remark.caption = QStringLiteral(" 改过");
    changed.employee = {QStringLiteral("11000008"), QStringLiteral("赵六")};
    // An empty grid makes the next check sharp: if the header-only write stored lines after all,
    // the three already in the row would be lost.
    GridModel none;
    FillLines(none, kind, {});
    TempDocument later = TempDocumentOf(kind, changed, none);
    ASSERT_TRUE(WriteTempDocument(kind, later, true, path()));
    read = ReadTempDocument(kind, path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->remark, QStringLiteral(" 改过"));
    EXPECT_EQ(read->employee, 11000008);
    EXPECT_EQ(read->lines, document.lines) << "a header-only write never touches the lines";
}

TEST_P(EveryKind, AnEmptyGridStoresNoLinesAndADeleteRemovesOnlyItsKind) {
    const DK kind = GetParam();
    // All five kinds get a row first, so that an overwrite or a delete that forgot its kind would
    // damage a neighbour and show up below.
    for (const DK each : {DK::StockTake, DK::StockIn, DK::StockOut, DK::Wholesale, DK::Purchase}) {
        GridModel lines;
        FillHostileLines(lines, each);
        ASSERT_TRUE(WriteTempDocument(each, TempDocumentOf(each, FullHeader(), lines), false, path()));
    }
    GridModel empty;
    FillLines(empty, kind, {});
    // Unlike a header-only write, a full write replaces the lines, so an empty grid here turns
    // three stored lines into none while the row itself stays.
    ASSERT_TRUE(WriteTempDocument(kind, TempDocumentOf(kind, FullHeader(), empty), false, path()));
    EXPECT_EQ(rawLines(path(), kind), QString());
    EXPECT_TRUE(ReadTempDocument(kind, path())->lines.isEmpty());

    EXPECT_TRUE(DeleteTempDocument(kind, path()));
    EXPECT_FALSE(ReadTempDocument(kind, path()).has_value());
    // Five rows were written and one deleted.
    EXPECT_EQ(rowCount(path()), 4);
    for (const DK each : {DK::StockTake, DK::StockIn, DK::StockOut, DK::Wholesale, DK::Purchase})
        if (each != kind) {
            EXPECT_EQ(ReadTempDocument(each, path())->lines.size(), 3) << static_cast<int>(each);
        }
    EXPECT_TRUE(DeleteTempDocument(kind, path())) << "a row already gone is gone";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         ::testing::Values(DK::StockTake, DK::StockIn, DK::StockOut, DK::Wholesale, DK::Purchase),
                         [](const ::testing::TestParamInfo<DK> &info) {
                             // The kind's number becomes the end of the test name, which
                             // GoogleTest requires to be unique and made of plain name characters.
                             return std::to_string(static_cast<int>(info.param));
                         });

TEST_F(TempDocumentStoreTest, EachKindKeepsTheHeaderColumnsItOwns) {
    GridModel lines;
    struct Case {
        DK kind;
        std::int64_t shop, method, party, partyFlag, activeRow;
        QString s0, s1, s2, s3;
    };
    const QString source = QStringLiteral("11009999 CG0042");
    const QString sourceCaption = QStringLiteral("CG0042\t采购单");
    // The same full header lands in different fields by kind. The method 11000301, for example, is
    // in method for a stock-take, in s0 for StockIn, in s2 for StockOut, and is not kept for
    // Wholesale and Purchase. Those two share the party and differ in partyFlag, 0 against 1.
    for (const Case &c : {Case{DK::StockTake, 11000000, 11000301, 0, 0, 2, {}, {}, {}, {}},
                          Case{DK::StockIn, 0, 0, 0, 0, 0, "11000301", "0", source, sourceCaption},
                          Case{DK::StockOut, 0, 0, 0, 0, 0, "11000000", "12000000", "11000301", {}},
                          Case{DK::Wholesale, 0, 0, 40000012, 0, 0, {}, {}, {}, {}},
                          Case{DK::Purchase, 0, 0, 40000012, 1, 0, {}, {}, {}, {}}}) {
        FillHostileLines(lines, c.kind);
        // A header-only write is enough here: the active row counts as header data, so the
        // stock-take still reads back row 2.
        ASSERT_TRUE(WriteTempDocument(c.kind, TempDocumentOf(c.kind, FullHeader(), lines), true, path()));
        const TempDocument d = *ReadTempDocument(c.kind, path());
        const int k = static_cast<int>(c.kind);
        EXPECT_EQ(d.date, QStringLiteral("2026-12-15")) << k;
        EXPECT_EQ(d.employee, 11000007) << k;
        EXPECT_EQ(d.remark, FullHeader().remark.caption) << k;
        EXPECT_EQ(d.shop, c.shop) << k;
        EXPECT_EQ(d.method, c.method) << k;
        EXPECT_EQ(d.party, c.party) << k;
        EXPECT_EQ(d.partyFlag, c.partyFlag) << k;
        EXPECT_EQ(d.activeRow, c.activeRow) << k;
        EXPECT_EQ(QStringList({d.s0, d.s1, d.s2, d.s3}), QStringList({c.s0, c.s1, c.s2, c.s3})) << k;
    }

    // Values a kind does not own never reach its row.
    TempDocument stray;
    // These fields are filled directly, past TempDocumentOf, so dropping them is up to the store.
    // StockOut uses s0 to s2 but not shop, s3 or partyFlag.
    stray.shop = 5;
    stray.s3 = QStringLiteral("x");
    stray.partyFlag = 7;
    // The loop above left a StockOut row; removing it makes sure that what is read next comes from
    // the stray document alone.
    ASSERT_TRUE(DeleteTempDocument(DK::StockOut, path()));
    ASSERT_TRUE(WriteTempDocument(DK::StockOut, stray, false, path()));
    const TempDocument d = *ReadTempDocument(DK::StockOut, path());
    EXPECT_EQ(d.shop, 0);
    EXPECT_EQ(d.s3, QString());
    EXPECT_EQ(d.partyFlag, 0);
}

TEST_F(TempDocumentStoreTest, AMissingFileOrTableIsMadeAgain) {
    QFile::remove(path());
    GridModel lines;
    FillHostileLines(lines, DK::Wholesale);
    // Reading without a file answers "no document" instead of failing, and makes the file on the
    // way, as the next line checks.
    EXPECT_FALSE(ReadTempDocument(DK::Wholesale, path()).has_value());
    EXPECT_TRUE(QFile::exists(path()));

    {
        // The inner scope ends this connection before the store opens the file again.
        SqliteDatabase db;
        db.open(path());
        db.execute(QStringLiteral("DROP TABLE PDRKCK"));
    }
    ASSERT_TRUE(WriteTempDocument(DK::Wholesale, TempDocumentOf(DK::Wholesale, FullHeader(), lines), false, path()));
    EXPECT_EQ(ReadTempDocument(DK::Wholesale, path())->lines.size(), 3);

    // A file that is no database is scratch too.
    QFile::remove(path());
    QFile junk(path());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    // Closing flushes the buffered bytes, so the store really meets 4096 bytes without a SQLite
    // header.
    junk.close();
    EXPECT_TRUE(DeleteTempDocument(DK::Wholesale, path()));
    // The count runs a query on the table, so it also proves that the junk was replaced by a
    // usable database and not merely removed.
    EXPECT_EQ(rowCount(path()), 0);
}

// A store an earlier program made has no key column: it gains it, its
// rows kept, which then read back without a key.
TEST_F(TempDocumentStoreTest, AnOlderStoreGainsTheKeyColumnAndKeepsItsRows) {
    GridModel lines;
    FillHostileLines(lines, DK::StockIn);
    const TempDocument document = TempDocumentOf(DK::StockIn, FullHeader(), lines);
    const QString packed = PackLines(DK::StockIn, lines);
    // Builds the file anew with the fourteen earlier columns, without KD. The literal 2 is the
    // kind's number for StockIn. BR, FS, QT, QS and TR are left NULL and have to read back as the
    // document's default values for the final comparison to hold.
    const auto older = [this, &document, &packed] {
        QFile::remove(path());
        SqliteDatabase db;
        db.open(path(), SqliteDatabase::OpenMode::Create);
        db.executeScript(QStringLiteral("CREATE TABLE PDRKCK (CS INTEGER UNIQUE, RQ TEXT, YG INTEGER, BR INTEGER, "
                                        "FS INTEGER, QT INTEGER, QS INTEGER, TR INTEGER, BZ TEXT, S0 TEXT, S1 TEXT, "
                                        "S2 TEXT, S3 TEXT, SP TEXT)"));
        db.execute(QStringLiteral("INSERT INTO PDRKCK (CS,RQ,YG,BZ,S0,S1,S2,S3,SP) VALUES (2,?,?,?,?,?,?,?,?)"),
                   {SqlValue(document.date), SqlValue(document.employee), SqlValue(document.remark),
                    SqlValue(document.s0), SqlValue(document.s1), SqlValue(document.s2), SqlValue(document.s3),
                    SqlValue(packed)});
    };
    const auto columns = [this] {
        // Opened read-only, so that looking at the columns cannot change the table being checked.
        SqliteDatabase db;
        db.open(path(), SqliteDatabase::OpenMode::ReadOnly);
        QStringList names;
        for (const auto &row : db.query(QStringLiteral("SELECT name FROM pragma_table_info('PDRKCK')")).rows)
            names << FieldText(row[0]);
        return names.join(u' ');
    };
    // At the program's first read, and when the program folder is laid out.
    for (const auto &gain : std::initializer_list<std::function<void()>>{
             [this] { EXPECT_TRUE(ReadTempDocument(DK::StockIn, path()).has_value()); },
             [this] { EnsureTemporaryDatabase(path()); }}) {
        // Each way of gaining the column starts from a fresh old file; otherwise the second would
        // find KD already added by the first.
        older();
        gain();
        EXPECT_EQ(columns(), QStringLiteral("CS RQ YG BR FS QT QS TR BZ S0 S1 S2 S3 SP KD"));
        EXPECT_EQ(ReadTempDocument(DK::StockIn, path()), document) << "the row kept, without a key";
    }
}

TEST_F(TempDocumentStoreTest, ALockedStoreNeitherStopsNorBreaksTheCaller) {
    GridModel lines;
    FillHostileLines(lines, DK::Purchase);
    const TempDocument document = TempDocumentOf(DK::Purchase, FullHeader(), lines);
    ASSERT_TRUE(WriteTempDocument(DK::Purchase, document, false, path()));

    SqliteDatabase other;
    other.open(path());
    other.begin(); // holds the write lock
    // This change stays uncommitted, so a reader must go on seeing the row as it was last
    // committed.
    other.execute(QStringLiteral("UPDATE PDRKCK SET BZ='locked'"));
    QElapsedTimer timer;
    timer.start();
    // The store gives up and answers false while the other connection holds the lock; the caller
    // gets no exception and, by the next check, no long wait.
    EXPECT_FALSE(WriteTempDocument(DK::Purchase, document, true, path()));
    EXPECT_LT(timer.elapsed(), 2000) << "typing never waits long";
    EXPECT_EQ(ReadTempDocument(DK::Purchase, path())->lines, document.lines) << "reading goes on";
    // A saved document's deletion that failed is owed: the document never
    // comes back, and the next write starts without its lines.
    EXPECT_FALSE(DeleteTempDocument(DK::Purchase, path()));
    // The row is still in the file because the lock kept it there. The store has to remember the
    // failed deletion and hide the row itself.
    EXPECT_FALSE(ReadTempDocument(DK::Purchase, path()).has_value());
    other.rollback();
    other.close();
    // The write is header-only on purpose: it normally keeps the stored lines, so empty lines
    // afterwards can only mean that the old row was deleted before the new header was written.
    EXPECT_TRUE(WriteTempDocument(DK::Purchase, document, true, path()));
    EXPECT_EQ(rawLines(path(), DK::Purchase), "") << "the owed deletion came first";
    EXPECT_TRUE(DeleteTempDocument(DK::Purchase, path()));
    EXPECT_FALSE(ReadTempDocument(DK::Purchase, path()).has_value());
}

TEST_F(TempDocumentStoreTest, AStoreOperationLeavesAnOpenUnitOfWorkAsItWas) {
    GridModel lines;
    FillHostileLines(lines, DK::StockIn);
    const TempDocument document = TempDocumentOf(DK::StockIn, FullHeader(), lines);
    const auto marks = [] { return QueryValue(QStringLiteral("SELECT count(*) FROM KEY2"), true); };
    const QString before = marks();
    {
        UnitOfWork unit;
        ExecuteSQL(QStringLiteral("INSERT INTO KEY2 (K1) VALUES (7)"), false);
        // Taken after the test's own insert, so any later change of the count would come from the
        // store calls.
        const int writes = CountedWrites();
        EXPECT_TRUE(WriteTempDocument(DK::StockIn, document, false, path()));
        EXPECT_TRUE(ReadTempDocument(DK::StockIn, path()).has_value());
        EXPECT_TRUE(DeleteTempDocument(DK::StockIn, path()));
        // Written again after the delete so that a row exists when the unit rolls back, and its
        // survival can be checked.
        EXPECT_TRUE(WriteTempDocument(DK::StockIn, document, false, path()));
        EXPECT_TRUE(InUnitOfWork());
        EXPECT_EQ(CountedWrites(), writes) << "nothing went through the shared connection";
        // Left without a commit: the unit rolls back alone.
    }
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(ReadTempDocument(DK::StockIn, path())->lines, document.lines) << "the store is no part of the unit";
}

TEST_F(TempDocumentStoreTest, TheStoreIsScratchDataTheWorkingDatabaseIsNot) {
    SqliteDatabase store;
    OpenTempDocumentStore(store, path());
    // SQLite reports NORMAL as 1 and FULL as 2. The setting belongs to a connection, not to the
    // file, so it is asked on the very connection the store opened.
    EXPECT_EQ(FieldText(store.query(QStringLiteral("PRAGMA synchronous")).rows[0][0]), QStringLiteral("1"));
    EXPECT_EQ(FieldText(store.query(QStringLiteral("PRAGMA journal_mode")).rows[0][0]), QStringLiteral("wal"));
    ASSERT_TRUE(OpenDB());
    // The working database keeps the stricter setting, which syncs to disk at each commit; the
    // scratch store must not relax it.
    EXPECT_EQ(FieldText(DbConnection()->query(QStringLiteral("PRAGMA synchronous")).rows[0][0]), QStringLiteral("2"));
    CloseDB();
}

TEST_F(TempDocumentStoreTest, DamagedLineRecordsArePassedOverTheOthersKept) {
    // Five fields make a StockOut record: mark, highlight flag, product key, variant key and
    // quantity.
    const QString good = QStringLiteral("1\t0\t20000001\t30000001\t5");
    struct Case {
        const char *name;
        QString packed;
        int kept;
    };
    // The damaged record stands after the good one in some cases and before it in others, so
    // passing one over must not cost its neighbour. A lone backslash at the end does no damage:
    // that record is kept.
    for (const Case &c : {Case{"TooFewFields", good + "\n0\t0\t1\t2", 1},
                          Case{"TooManyFields", good + "\n0\t0\t1\t2\t3\t4", 1},
                          Case{"MarkOutOfRange", "3\t0\t1\t2\t3\n" + good, 1},
                          Case{"FlagNotAFlag", "0\tx\t1\t2\t3\n" + good, 1},
                          Case{"TrailingEscape", good + "\\", 1},
                          Case{"OnlyBreaks", "\n\n\n", 0}}) {
        const QList<TempDocumentLine> lines = UnpackLines(DK::StockOut, c.packed);
        EXPECT_EQ(lines.size(), c.kept) << c.name;
    }
    // value(0) gives a default line if nothing was parsed, so a failure shows in the checks below
    // instead of as an index out of range.
    const TempDocumentLine l = UnpackLines(DK::StockOut, good).value(0);
    EXPECT_EQ(l.mark, 1);
    EXPECT_EQ(l.quantity, QStringLiteral("5"));
}

TEST_F(TempDocumentStoreTest, EscapesInAStoredFieldComeBackAsTheirCharacters) {
    const QString other = QStringLiteral("2\t0\t20000002\t4\t7");
    const struct {
        // C++ escaping comes on top of the stored one: the first case is stored as a, two
        // backslashes, b and reads back with a single backslash. An escape without a meaning of
        // its own, as in the third case, yields the character after the backslash.
        const char *stored; // the quantity field as stored
        QString read;
        // In "5\" the backslash would escape the line break that follows and join the two records
        // into one, so this case is tried only as the last record.
        bool lastOnly; // it would swallow the line break after it
    } cases[] = {
        {"a\\\\b", QStringLiteral("a\\b"), false},
        {"\\t1\\n2", QStringLiteral("\t1\n2"), false},
        {"\\x", QStringLiteral("x"), false},
        {"\\\t", QStringLiteral("\t"), false}, // an escaped raw tab is text, not a field end
        {"", QString(), false},
        {"5\\", QStringLiteral("5\\"), true}, // a backslash at the very end stays
    };
    for (const auto &c : cases) {
        const QString record = QStringLiteral("0\t1\t20000001\t3\t") + QString::fromUtf8(c.stored);
        // Each record is tried after another one and, where allowed, before it, to show that its
        // escapes neither end it early nor run into its neighbour.
        std::vector<QString> packings{other + u'\n' + record};
        if (!c.lastOnly)
            packings.push_back(record + u'\n' + other);
        for (const QString &packed : packings) {
            const QList<TempDocumentLine> lines = UnpackLines(DK::StockOut, packed);
            ASSERT_EQ(lines.size(), 2) << c.stored;
            // The two records begin with different marks, 2 and 0, so the start of the packed text
            // tells which index holds the record under test.
            const TempDocumentLine &line = lines[packed.startsWith(other) ? 1 : 0];
            const TempDocumentLine &kept = lines[packed.startsWith(other) ? 0 : 1];
            EXPECT_EQ(line.quantity, c.read) << c.stored;
            EXPECT_EQ(line.productKey, QStringLiteral("20000001"));
            EXPECT_TRUE(line.highlighted);
            EXPECT_EQ(kept.quantity, QStringLiteral("7"));
            EXPECT_EQ(kept.mark, 2);
        }
    }
}

} // namespace
