// A save that changes cache entries and then fails leaves every cache
// exactly as it was: entries refreshed or removed in the save come back,
// entries added in it go again, and every lookup answers as before.
#include "tests/support/programstate.h"
#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "tests/support/cachefixture.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"

namespace {

// KeyA and KeyB have rows before the cache is loaded; KeyC gets its row inside the save.
// Fingerprints look up the first three, so an entry that should be gone is asked for as well.
constexpr long long KeyA = 11000101; // refreshed
constexpr long long KeyB = 11000102; // removed
constexpr long long KeyC = 11000103; // added
constexpr long long KeyD = 11000104; // added, but no row holds it

QString keyText(long long key) { return QString::number(key); }
QString amountText(double amount) { return QString::number(amount, 'g', 17); }

// Gives the typed tests one common set of steps. insert and rename write the table row alone, and
// add, refresh and remove touch the cache alone, so a test decides when the two are brought in
// line. The other traits follow the same pattern for their own table.
struct CodeTraits {
    static constexpr const char *Table = "ZLK1";
    static constexpr long long Type = 102;
    static void insert(long long key, const QString &name) {
        ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,N2,PX) VALUES (0,?,?,?,5,0)"), false,
                   {Type, key, name});
    }
    static void rename(long long key, const QString &name) {
        // N2 moves with the name, so a number must be given back too: inserted as 5, it is 6 after
        // one rename and 7 after two.
        ExecuteSQL(QStringLiteral("UPDATE ZLK1 SET S1=?, N2=N2+1 WHERE K1=?"), false, {name, key});
    }
    static void load() { Codes().load(); }
    static void add(long long key) { Codes().add(Type, key); }
    static void refresh(long long key) { Codes().refresh(Type, key, 0); }
    static void remove(long long key) { Codes().remove(Type, key); }
    // Puts the count, the entries and the answers of the lookups into one text. Comparing two such
    // texts catches a lookup that still points to an undone entry, even when the entries
    // themselves are right again.
    static QString fingerprint() {
        const CodeCache &c = Codes();
        QStringList out{keyText(c.count())};
        // Entries count from 1; index 0 is the blank entry.
        for (int i = 1; i <= c.count(); ++i)
            out << QStringList{keyText(c[i].Z0), keyText(c[i].K1), keyText(c[i].KD), amountText(c[i].N2), c[i].S1,
                               c[i].SearchText}
                       .join(u',');
        for (long long key : {KeyA, KeyB, KeyC})
            out << keyText(c.findIndex(Type, key)) + u'/' + c.name(Type, key);
        // 甲二 is the name a refresh brings in and 丙 the one an add brings in, so both must stop
        // being found after a failed save.
        for (const char *name : {"甲", "乙", "丙", "甲二"})
            out << keyText(c.findKey(Type, QString::fromUtf8(name)));
        return out.join(u'\n');
    }
};

struct ProductTraits {
    static constexpr const char *Table = "ZLCP";
    static void insert(long long key, const QString &name) {
        const QString barcode = QStringLiteral("69") + keyText(key);
        ExecuteSQL(QStringLiteral("INSERT INTO ZLCP (K1,BAHA,MICE,KCXX,KCSS,TJSS) VALUES (?,?,?,?,'','')"), false,
                   {key, name, name, QStringLiteral("0,0,%1,%1,,%2").arg(barcode).arg(key + 50000000)});
    }
    static void rename(long long key, const QString &name) {
        // The barcode becomes 6900 as well, so a failed save has to drop 6900 from the barcode
        // lookup and bring back the old 69 barcode of the key.
        ExecuteSQL(QStringLiteral("UPDATE ZLCP SET BAHA=?, MICE=?, KCXX='0,0,6900,6900,,1' WHERE K1=?"), false,
                   {name, name, key});
    }
    static void load() { Products().load(); }
    static void add(long long key) { Products().add(key); }
    static void refresh(long long key) { Products().refresh(key); }
    static void remove(long long key) { Products().remove(key, 0); }
    static QString fingerprint() {
        const ProductCache &c = Products();
        QStringList out{keyText(c.count())};
        for (int i = 1; i <= c.count(); ++i)
            out << QStringList{keyText(c[i].K1), c[i].BAHA, c[i].MICE, c[i].KCXX, c[i].BarcodeList, c[i].ListRowText,
                               c[i].PickRowText, c[i].SearchText}
                       .join(u',');
        for (long long key : {KeyA, KeyB, KeyC})
            out << keyText(c.findIndex(key)) + u'/' + keyText(c.findBarcode(QStringLiteral("69") + keyText(key)));
        // Each text is tried as a code and as a barcode, because 6900 is a barcode after the
        // rename while the names are stored as codes.
        for (const char *code : {"甲", "乙", "丙", "甲二", "6900"})
            out << keyText(c.findCode(QString::fromUtf8(code))) + u'/' + keyText(c.findBarcode(QString::fromUtf8(code)));
        return out.join(u'\n');
    }
};

struct EmployeeTraits {
    static constexpr const char *Table = "ZLYG";
    static void insert(long long key, const QString &name) {
        ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (KD,K1,CODE,NAME,SSBR,BDTY) VALUES (1,?,?,?,0,0)"), false,
                   {key, keyText(key % 1000), name});
    }
    static void rename(long long key, const QString &name) {
        // With the code 900 the entry answers to 900 and 900/甲二 in place of 101 and 101/甲.
        ExecuteSQL(QStringLiteral("UPDATE ZLYG SET NAME=?, CODE='900' WHERE K1=?"), false, {name, key});
    }
    static void load() { Employees().load(); }
    static void add(long long key) { Employees().add(key); }
    static void refresh(long long key) { Employees().refresh(key); }
    static void remove(long long key) { Employees().remove(key, 0); }
    static QString fingerprint() {
        const EmployeeCache &c = Employees();
        QStringList out{keyText(c.count())};
        for (int i = 1; i <= c.count(); ++i)
            out << QStringList{keyText(c[i].K1), keyText(c[i].KD), c[i].CODE, c[i].NAME, c[i].ListRowText}.join(u',');
        for (long long key : {KeyA, KeyB, KeyC})
            out << keyText(c.findIndex(key)) + u'/' + c.field(key, QStringLiteral("OP"));
        // The old and the new form of code, name and both joined are asked for, so a half undone
        // rename shows in at least one of them.
        for (const char *text : {"101/甲", "900/甲二", "101", "900", "甲", "甲二"})
            out << keyText(c.findKey(QString::fromUtf8(text))) + u'/' + keyText(c.findCode(QString::fromUtf8(text)));
        return out.join(u'\n');
    }
};

struct MemberTraits {
    static constexpr const char *Table = "ZLKH";
    static void insert(long long key, const QString &name) {
        ExecuteSQL(QStringLiteral("INSERT INTO ZLKH (TDX,KD,CS,K1,BAHA,MICE,LXRM,CZHI) VALUES (0,1,1,?,?,?,?,300)"), false,
                   {key, keyText(key), name, QStringLiteral("139") + keyText(key)});
    }
    static void rename(long long key, const QString &name) {
        // Name, code, mobile number and balance change together. The balance starts at 300 and
        // falls by 100 with each rename, so two renames in one save leave 100 to be turned back
        // into 300.
        ExecuteSQL(QStringLiteral("UPDATE ZLKH SET MICE=?, BAHA='9', LXRM='13800000000', CZHI=CZHI-100 WHERE K1=?"),
                   false, {name, key});
    }
    static void load() { Members().load(); }
    static void add(long long key) { Members().add(key); }
    static void refresh(long long key) { Members().refresh(key); }
    static void remove(long long key) { Members().remove(key, 0); }
    static QString fingerprint() {
        const MemberCache &c = Members();
        QStringList out{keyText(c.count())};
        for (int i = 1; i <= c.count(); ++i)
            out << QStringList{keyText(c[i].K1), keyText(c[i].KD), c[i].BAHA, c[i].MICE, c[i].LXRM,
                               amountText(c[i].CZHI), c[i].ListRowText, c[i].SearchText}
                       .join(u',');
        // The mobile number is 139 followed by the key and the code is the key itself, so both
        // lookups are checked against what insert wrote.
        for (long long key : {KeyA, KeyB, KeyC})
            out << keyText(c.findIndex(key)) + u'/' + keyText(c.findMobile(QStringLiteral("139") + keyText(key))) +
                       u'/' + keyText(c.findCode(MemberParty, keyText(key)));
        // These are the mobile number and the code that rename writes; they must find the entry
        // during the save and not after it fails.
        out << keyText(c.findMobile(QStringLiteral("13800000000"))) + u'/' + keyText(c.findCode(MemberParty, QStringLiteral("9")));
        return out.join(u'\n');
    }
};

// Runs the same tests on each cache through its traits. The fixture starts with KeyA and KeyB both
// in the table and in the cache, which is the state a failed save has to return to.
template <typename Traits>
class CacheUndoTest : public CacheFixture {
protected:
    CacheUndoTest()
        : CacheFixture({QStringLiteral("ZLK1"), QStringLiteral("ZLCP"), QStringLiteral("ZLYG"), QStringLiteral("ZLKH")}) {
        EditStartup().ThisShopId = 11000000;
        // The rows must be in the table before the loads below, or KeyA and KeyB would have no
        // entries to refresh or remove.
        Traits::insert(KeyA, QStringLiteral("甲"));
        Traits::insert(KeyB, QStringLiteral("乙"));
        Codes().load();
        Traits::load();
        CloseDB();
    }
    // The caches are shared by the whole process, so all four are cleared whichever one the test
    // used; entries left here would show up in a later test.
    ~CacheUndoTest() override {
        Codes().clear();
        Products().clear();
        Employees().clear();
        Members().clear();
    }

    // What a save does to the cache: each step writes the row and brings
    // the cache entry in line, as the editors and document saves do.
    struct Steps {
        // The cases fill these flags by position, so their order matters: {false, false, false,
        // true} means refreshTwice alone, and flags left out stay false.
        bool refresh = false;
        bool add = false;
        bool remove = false;
        bool refreshTwice = false;
        bool addMissing = false;
    };
    // In each step the row is written first and the cache call follows, because add and refresh
    // read the row from the database.
    static void run(const Steps &steps) {
        if (steps.refresh || steps.refreshTwice) {
            Traits::rename(KeyA, QStringLiteral("甲二"));
            Traits::refresh(KeyA);
        }
        // The second refresh overwrites an entry already changed in this save. The undo must go
        // back to 甲, not to 甲二, which was there just before the last change.
        if (steps.refreshTwice) {
            Traits::rename(KeyA, QStringLiteral("甲三"));
            Traits::refresh(KeyA);
        }
        if (steps.add) {
            Traits::insert(KeyC, QStringLiteral("丙"));
            Traits::add(KeyC);
            Traits::refresh(KeyC); // added and changed again in the same save
        }
        if (steps.addMissing)
            Traits::add(KeyD); // the member and product caches keep a blank entry

        if (steps.remove) {
            // A table name cannot be bound as a parameter, so it is put into the text; the key is
            // bound.
            ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE K1=?").arg(QLatin1String(Traits::Table)), false, {KeyB});
            Traits::remove(KeyB);
        }
    }
};

using Caches = ::testing::Types<CodeTraits, ProductTraits, EmployeeTraits, MemberTraits>;
TYPED_TEST_SUITE(CacheUndoTest, Caches);

// Fails a save in three ways: the work answers false, it throws, or the commit is refused. After
// each one the fingerprint must equal the one taken before.
TYPED_TEST(CacheUndoTest, AFailedSaveLeavesTheCacheAsBefore) {
    using Steps = typename TestFixture::Steps;
    enum class Failure { WorkAnswersFalse, WorkThrows, CommitFails };
    const struct {
        const char *name;
        Steps steps;
        Failure failure;
    } cases[] = {
        {"refreshed", {true, false, false, false}, Failure::WorkAnswersFalse},
        {"refreshed twice", {false, false, false, true}, Failure::WorkThrows},
        {"added", {false, true, false, false, true}, Failure::WorkAnswersFalse},
        {"removed", {false, false, true, false}, Failure::WorkThrows},
        {"all at once, the commit fails", {true, true, true, false}, Failure::CommitFails},
    };
    // Taken once for all cases. Each case starts from what the failed one before it left, so a
    // remnant that the undo misses cannot become the new standard.
    const QString before = TypeParam::fingerprint();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool changed = false;
        FailNthWrite(0);
        const bool saved = SaveInTransaction([&] {
            TestFixture::run(c.steps);
            // Read inside the save, while the changes still stand. Without it a case whose steps
            // did nothing would pass, as before and after would be equal anyway.
            changed = TypeParam::fingerprint() != before;
            // Set only after the steps have done their writes; set earlier, it would hit the first
            // insert or update and never reach the commit.
            if (c.failure == Failure::CommitFails)
                FailNthWrite(1); // the next write is the commit
            if (c.failure == Failure::WorkThrows)
                throw DbError(QStringLiteral("refused"));
            return c.failure != Failure::WorkAnswersFalse;
        });
        // Turns the planned failure off again, so that it cannot hit a write of the next case.
        FailNthWrite(0);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(changed) << "the save changed the cache before it failed";
        EXPECT_EQ(TypeParam::fingerprint(), before);
    }
}

// The counterpart: a save that succeeds keeps its cache changes, and the undo data of that save
// must not be used by a later one.
TYPED_TEST(CacheUndoTest, ASavedSaveKeepsItsChanges) {
    const QString before = TypeParam::fingerprint();
    QString during;
    ASSERT_TRUE(SaveInTransaction([&] {
        TestFixture::run({true, true, true, false});
        during = TypeParam::fingerprint();
        return true;
    }));
    EXPECT_NE(during, before);
    EXPECT_EQ(TypeParam::fingerprint(), during);
    // The next failed save gives back to this state, not to the first one.
    EXPECT_FALSE(SaveInTransaction([] {
        // KeyA is already 甲二 from the first save. The failed rename to 丁 must return to that, with
        // KeyB still removed and KeyC still present.
        TypeParam::rename(KeyA, QStringLiteral("丁"));
        TypeParam::refresh(KeyA);
        return false;
    }));
    EXPECT_EQ(TypeParam::fingerprint(), during);
}

class SeriesUndoTest : public CacheFixture {
protected:
    SeriesUndoTest() {
        EditStartup().ThisShopId = 11000000;
        Codes().load();
    }
    ~SeriesUndoTest() override {
        // The current screen is global like the cache, so the one chosen by the test is reset.
        SetCurrentScreen({});
        Codes().clear();
    }
};

// Document numbers are kept in a code row, so a failed save must give back both the row and its
// cached copy; otherwise a number would be skipped.
TEST_F(SeriesUndoTest, AFailedSaveGivesTheNumberBack) {
    SetCurrentScreen(ScreenTitle::StockInScreen);
    // Reading the next number does not use it up; only advancing does. That is why the same call
    // can be compared again after the save.
    const QString next = NextDocNumber(QStringLiteral("RK"));
    EXPECT_FALSE(SaveInTransaction([&] {
        // Advancing twice makes sure the undo goes back to the start of the save and not just one
        // step.
        AdvanceDocNumber(QStringLiteral("RK"), QString());
        AdvanceDocNumber(QStringLiteral("RK"), QString());
        EXPECT_NE(NextDocNumber(QStringLiteral("RK")), next);
        return false;
    }));
    EXPECT_EQ(NextDocNumber(QStringLiteral("RK")), next);
    // The cache could be right while the table is not, so the stored N2 is read too. toInt drops
    // leading zeros: a number ending in 000012 is compared as 12.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE 'RK%'"), true),
              QString::number(next.right(6).toInt()));
}

} // namespace
