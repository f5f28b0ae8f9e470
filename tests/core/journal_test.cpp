/*
 * Checks the text WriteJournal builds for additions, changes and deletions, and the row it stores
 * in DWUP. Most tests stamp a Recordset with AuditStamp, pass it to WriteJournal while the edit is
 * still pending, and compare the returned text or the rows read back by journal(). The outcome
 * also depends on global state: the startup values, the current screen and the journal sources,
 * which the fixture sets or clears around each test. The expected stamps rely on a fixed clock.
 * The last tests check that a typed value cannot break the line into extra fields.
 */
#include "tests/support/programstate.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

class JournalTest : public ::testing::Test {
protected:
    // These values turn up in the expected lines: the shop id as BR and the operator id as OP.
    // Shop type 1 is the head office, which matters for the forwarding mark in GH.
    void SetUp() override {
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopType = 1;
        EditStartup().OperatorId = 11000099;
        SetCurrentScreen(ScreenTitle::EmployeesScreen);
        SetEditMode({});
        ASSERT_TRUE(OpenDB());
    }
    // The sources, the screen and the edit mode are global, so a test that changes them would
    // otherwise affect the next one.
    void TearDown() override {
        SetJournalSources({});
        SetCurrentScreen({});
        SetEditMode({});
    }

    // One stored DWUP row. The tests expect sn to equal the size of ss in UTF-16 units, cs to
    // follow the screen, db to be the target shop and gh the forwarding mark.
    struct JournalLine {
        int fl, cs, sn;
        QString ss, d0;
        std::int64_t br, db, gh;
    };
    // Reads the whole table anew on each call. Tests that write several lines take the last row as
    // the newest.
    std::vector<JournalLine> journal() {
        std::vector<JournalLine> lines;
        for (const auto &r : DbConnection()->query(QStringLiteral("SELECT FL,CS,SN,SS,D0,BR,DB,GH FROM DWUP")).rows)
            lines.push_back({static_cast<int>(r[0].integer()), static_cast<int>(r[1].integer()),
                             static_cast<int>(r[2].integer()), r[3].text(), r[4].text(), r[5].integer(),
                             r[6].integer(), r[7].integer()});
        return lines;
    }
    // The recordset holds the one row with this id, or none when the id is unknown.
    std::unique_ptr<Recordset> employee(std::int64_t id) {
        return OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE ID=?"), 1, {SqlValue(static_cast<long long>(id))});
    }
    // Stores an employee without journalling it, so the tests can count their own lines from zero.
    // ID=0 is used to open the table without a row to edit, and the new id is read after update().
    std::int64_t addEmployee() {
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE ID=0"), 1);
        rs->addNew();
        rs->setValue(QStringLiteral("K1"), SqlValue(11000050));
        rs->setValue(QStringLiteral("CODE"), SqlValue("001"));
        rs->setValue(QStringLiteral("NAME"), SqlValue("王小丽"));
        rs->setValue(QStringLiteral("QXXX"), SqlValue("100,10A"));
        rs->update();
        return rs->value(QStringLiteral("ID")).integer();
    }

    TestProgramFolder folder;
};

TEST_F(JournalTest, AdditionListsEveryColumnButTheIdInTableOrder) {
    // The new row is never saved here: the line is built from the pending values alone.
    auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE ID=0"), 1);
    rs->addNew();
    rs->setValue(QStringLiteral("K1"), SqlValue(11000050));
    rs->setValue(QStringLiteral("CODE"), SqlValue("001"));
    rs->setValue(QStringLiteral("NAME"), SqlValue("王小丽"));
    AuditStamp(*rs, false);
    const QString text = WriteJournal(rs.get(), QStringLiteral("ZLYG"), 0, 11000050, JournalOperation::Add);
    // K1 was set first but stands after the stamp, because the order is the table's and not that
    // of the setValue calls. Columns without a value are still listed, with nothing after the "=".
    // KD is empty because AuditStamp was called with false.
    EXPECT_EQ(text, QStringLiteral("ZLYG=1|BR=11000000|DT=2026-12-16|TM=09:30:00|VE=100|OP=11000099|KD=|K1=11000050|"
                                   "CODE=001|NAME=王小丽|XIBI=|SHRI=|XULI=|SHFZ=|DIHU=|ZHWU=|HTQR=|HTZR=|QXFZ=|SSBR=|"
                                   "RZRQ=|LZRQ=|LZYY=|BDTY=|BZXX=|QXXX=|PXLS=|GZJL=|PASS="));
    const auto lines = journal();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ss, text);
    EXPECT_EQ(lines[0].sn, text.size());
    // The code belongs to the employees screen chosen in SetUp.
    EXPECT_EQ(lines[0].cs, 1012);
    EXPECT_EQ(lines[0].d0, QStringLiteral("2026-12-16 09:30:00"));
    EXPECT_EQ(lines[0].br, 11000000);
    // Even at the head office, adding an employee is not marked for forwarding.
    EXPECT_EQ(lines[0].gh, 0);
}

TEST_F(JournalTest, ChangeNamesTheStampAndOnlyTheChangedColumns) {
    const std::int64_t id = addEmployee();
    auto rs = employee(id);
    rs->setValue(QStringLiteral("NAME"), SqlValue("王丽"));
    rs->setValue(QStringLiteral("CODE"), SqlValue("001")); // same text: not a change
    AuditStamp(*rs, false);
    // Set by hand after the stamp, so the expected KD is a known number. A change line carries KD
    // between the stamp and the data columns.
    rs->setValue(QStringLiteral("KD"), SqlValue(11000077));
    // K1 follows the table name here, ahead of the stamp, and has the value passed as the key
    // argument.
    EXPECT_EQ(WriteJournal(rs.get(), QStringLiteral("ZLYG"), id, 11000050, JournalOperation::Update),
              QStringLiteral("ZLYG=2|K1=11000050|BR=11000000|DT=2026-12-16|TM=09:30:00|VE=100|OP=11000099|"
                             "KD=11000077|NAME=王丽"));
}

TEST_F(JournalTest, DocumentStampTakesTheDocumentsShopDateTimeAndKey) {
    const std::int64_t id = addEmployee();
    SaveContext context = LiveSaveContext();
    // Differs from the operator in SetUp, so the check below shows that OP comes from the context
    // and not from the startup values.
    context.operatorId = 11000098;
    const struct {
        DocumentStamp stamp;
        QString kd;
    } cases[] = {
        {{11000007, QStringLiteral("2026-11-30"), QStringLiteral("23:59:58"), 11000555}, QStringLiteral("11000555")},
        {{11000008, QStringLiteral("2026-12-01"), QStringLiteral("00:00:01"), std::nullopt},
         QStringLiteral("11000555")},
    };
    // The cases share one employee and their order matters: the first stores 11000555 in KD, and
    // the second, without a key, must find it still there.
    for (const auto &c : cases) {
        auto rs = employee(id);
        AuditStamp(context, *rs, c.stamp);
        rs->update();
        // Joining the columns with || yields NULL if one of them is NULL, so a stamp column left
        // unset would fail the whole comparison.
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT BR||' '||DT||' '||TM||' '||VE||' '||OP FROM ZLYG WHERE ID=?"), false,
                             {SqlValue(static_cast<long long>(id))}),
                  QStringLiteral("%1 %2 %3 100 11000098").arg(c.stamp.shop).arg(c.stamp.date, c.stamp.time))
            << "not the clock's date and time";
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT ifnull(KD,'') FROM ZLYG WHERE ID=?"), false,
                             {SqlValue(static_cast<long long>(id))}),
                  c.kd)
            << "an absent key leaves KD as it was";
    }
}

TEST_F(JournalTest, EmployeeChangeOfOnlyTheStampAndKeyIsStillJournalled) {
    const std::int64_t id = addEmployee();
    auto rs = employee(id);
    // With true the stamp also gives the row a new KD. For ZLYG that alone is enough for a line,
    // unlike ZLK1 in the next test.
    AuditStamp(*rs, true);
    const QString text = WriteJournal(rs.get(), QStringLiteral("ZLYG"), id, 11000050, JournalOperation::Update);
    EXPECT_TRUE(text.contains(QStringLiteral("|KD=")));
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(JournalTest, CodeTableChangesWithoutADataColumnWriteNothing) {
    // The row has 102 or 132 in Z0, so the 133 tried below is a real change and is still not
    // journalled.
    const QString id = QueryValue(QStringLiteral("SELECT ID FROM ZLK1 WHERE Z0=102 OR Z0=132 ORDER BY ID LIMIT 1"), false);
    const struct {
        const char *column;
        SqlValue value;
        bool journalled;
    } cases[] = {
        {nullptr, SqlValue(), false},           // only the stamp and a new KD
        {"K1", SqlValue(11009999), false},      // a key is no data column
        {"Z0", SqlValue(133), false},
        {"S1", SqlValue("盘点新方式"), true},
    };
    for (const auto &c : cases) {
        // No case calls update(), so each one starts from the same stored row.
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE ID=?"), 1, {SqlValue(id)});
        AuditStamp(*rs, true);
        if (c.column)
            rs->setValue(QString::fromLatin1(c.column), c.value);
        const QString text = WriteJournal(rs.get(), QStringLiteral("ZLK1"), id.toLongLong(), 1, JournalOperation::Update);
        EXPECT_EQ(!text.isEmpty(), c.journalled) << (c.column ? c.column : "stamp");
    }
    // Of the four cases only the one that changes S1 leaves a line.
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(JournalTest, ChangeOfAMissingRowWritesNothing) {
    const std::int64_t id = addEmployee();
    auto rs = employee(id);
    rs->setValue(QStringLiteral("NAME"), SqlValue("x"));
    // The recordset holds a real change, but no row has the id passed in, so there is nothing to
    // record a change of.
    EXPECT_EQ(WriteJournal(rs.get(), QStringLiteral("ZLYG"), id + 100, 1, JournalOperation::Update), QString());
    EXPECT_TRUE(journal().empty());
}

TEST_F(JournalTest, DeletionsNameTheKeyAndTheStamp) {
    // A deletion needs no recordset. The table decides which column names the key: KD for CGLS and
    // KCLS, K1 for ZLKH.
    EXPECT_EQ(WriteJournal(nullptr, QStringLiteral("CGLS"), 0, 11000300, JournalOperation::Delete),
              QStringLiteral("CGLS=3|KD=11000300|BR=11000000|DT=2026-12-16|TM=09:30:00|VE=100|OP=11000099"));
    // 18 characters cover "KCLS=3|KD=11000300": 7 up to and including the bar, 3 for "KD=" and 8
    // for the key.
    EXPECT_EQ(WriteJournal(nullptr, QStringLiteral("KCLS"), 0, 11000300, JournalOperation::Delete).left(18),
              QStringLiteral("KCLS=3|KD=11000300"));
    EXPECT_EQ(WriteJournal(nullptr, QStringLiteral("ZLKH"), 0, 11000400, JournalOperation::Delete).left(18),
              QStringLiteral("ZLKH=3|K1=11000400"));
    const auto lines = journal();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].gh, 1) << "a head office forwards document deletions";
    // The ZLKH deletion was written at the same head office, so the table makes the difference.
    EXPECT_EQ(lines[2].gh, 0);
}

TEST_F(JournalTest, CallerTextIsKeptAsGiven) {
    const QString text = QStringLiteral("KCSS=2|BR=11000000|DT=2026-12-16|TM=09:30:00|K1=1|GX=2|SL=-1|ZB=1|");
    // Leading blanks are dropped, while the bar at the end stays. Nothing is added to the text,
    // neither a stamp nor the table name passed beside it.
    EXPECT_EQ(WriteJournal(nullptr, QStringLiteral("ZLCP"), 0, 0, JournalOperation::Update, QStringLiteral("  ") + text),
              text);
}

TEST_F(JournalTest, ReloadWritesNothing) {
    // While this object lives, WriteJournal returns an empty text and stores nothing, both for a
    // line it would build itself and for one given by the caller.
    const ReloadScope reload;
    EXPECT_EQ(WriteJournal(nullptr, QStringLiteral("ZLKH"), 0, 11000400, JournalOperation::Delete), QString());
    EXPECT_EQ(WriteJournal(nullptr, QStringLiteral("ZLKH"), 0, 0, JournalOperation::Update, QStringLiteral("X=1")),
              QString());
    EXPECT_TRUE(journal().empty());
}

TEST_F(JournalTest, ScreenGivesTheFunctionCodeAndTargetShop) {
    // The sources are callbacks through which the journal asks for values held elsewhere, here the
    // shop whose schedule is shown.
    JournalSources sources;
    sources.cachedShopType = [] { return 2; };
    sources.scheduleShop = [] { return std::int64_t{12000000}; };
    SetJournalSources(sources);
    const struct {
        QString screen;
        int code;
        std::int64_t target;
    } cases[] = {
        {ScreenTitle::ShiftScheduleScreen, 1017, 12000000}, {ScreenTitle::AttendanceScreen, 1016, 11000000},
        {ScreenTitle::AttendanceHistoryScreen, 0, 13000000}, {DialogPurpose::MemberRechargeMode, 0, 0},
        {ScreenTitle::SalesHistoryScreen, 1030, 0},
    };
    for (const auto &c : cases) {
        // The screen must be set before CurrentSaveContext() is called, since the context is taken
        // from the current state.
        SetCurrentScreen(c.screen);
        // An attendance note names the shop of its day; the others name none.
        SaveContext context = CurrentSaveContext();
        // Set in every case, but only the attendance history screen uses it as the target. The
        // attendance screen names this shop and the schedule screen the shop from scheduleShop.
        context.rowShop = 13000000;
        WriteJournal(context, nullptr, QStringLiteral("YGPB"), 0, 0, JournalOperation::Update, QStringLiteral("YGPB=2|K1=1"));
        const auto line = journal().back();
        EXPECT_EQ(line.cs, c.code) << c.screen.toStdString();
        EXPECT_EQ(line.db, c.target) << c.screen.toStdString();
        EXPECT_EQ(line.fl, 2);
    }
}

TEST_F(JournalTest, ForwardingMarkFollowsShopKindScreenAndTable) {
    JournalSources sources;
    sources.wholesaleShop = [] { return std::int64_t{15000000}; };
    SetJournalSources(sources);
    // Writes one line under the given conditions and returns its GH. The text is always the
    // caller's own, so only the shop type, screen, table and operation can change the mark.
    const auto mark = [&](int shopType, const QString &screen, const QString &table, JournalOperation op) {
        EditStartup().ThisShopType = shopType;
        SetCurrentScreen(screen);
        WriteJournal(nullptr, table, 0, 1, op, QStringLiteral("T=1"));
        return journal().back().gh;
    };
    // The mark can be a shop id and not just 0 or 1: a wholesale document names the shop supplied
    // by wholesaleShop.
    EXPECT_EQ(mark(1, ScreenTitle::WholesaleScreen, QStringLiteral("KCLS"), JournalOperation::Add), 15000000);
    // The next three calls vary one thing at a time: at shop type 2 a deletion is marked and an
    // addition is not, and at type 3 the deletion is not marked either.
    EXPECT_EQ(mark(2, ScreenTitle::RetailSaleScreen, QStringLiteral("CGLS"), JournalOperation::Add), 0);
    EXPECT_EQ(mark(2, ScreenTitle::RetailSaleScreen, QStringLiteral("CGLS"), JournalOperation::Delete), 1);
    EXPECT_EQ(mark(3, ScreenTitle::RetailSaleScreen, QStringLiteral("CGLS"), JournalOperation::Delete), 0);
    EXPECT_EQ(mark(1, ScreenTitle::RetailSaleScreen, QStringLiteral("ZLKH"), JournalOperation::Delete), 0);
}

TEST_F(JournalTest, JournalRowsRollBackWithTheSave) {
    {
        // The transaction is never committed, so leaving the block undoes the journal row as well.
        DbTransaction transaction;
        WriteJournal(nullptr, QStringLiteral("ZLKH"), 0, 11000400, JournalOperation::Delete);
    }
    EXPECT_TRUE(journal().empty());
}

// Head office splits a journal line at "|" and each field at its first "=".
std::vector<std::pair<QString, QString>> fieldsOf(const QString &line) {
    std::vector<std::pair<QString, QString>> fields;
    // Empty parts are kept, so a stray bar shows up as an additional field.
    for (const QString &f : line.split(u'|')) {
        const qsizetype equals = f.indexOf(u'=');
        // "K1=a=b" gives K1 and "a=b". Without "=" the index is -1, and left(-1) returns the whole
        // text as the name.
        fields.emplace_back(f.left(equals), equals < 0 ? QString() : f.mid(equals + 1));
    }
    return fields;
}

// Every UTF-16 unit, alone and between others, is journalled as the rule
// reads it: a bar the full-width bar, a control or line/paragraph separator
// a blank, anything else itself.
TEST(JournalValueTest, EveryUnitIsJournalledByTheRule) {
    // Restates the rule independently of JournalValue, so the two can be compared unit by unit.
    // Each unit becomes exactly one unit, which keeps the length of a value.
    const auto ruled = [](QChar c) {
        if (c == u'|')
            return QChar(0xFF5C);
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QChar(u' ');
        return c;
    };
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would never end. Lone surrogates are covered too and must pass unchanged.
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        const QString alone(c);
        ASSERT_EQ(JournalValue(alone), QString(ruled(c))) << std::hex << static_cast<unsigned>(u);
        const QString between = QStringLiteral("ab") + c + QStringLiteral("王");
        ASSERT_EQ(JournalValue(between), QStringLiteral("ab") + ruled(c) + QStringLiteral("王"))
            << std::hex << static_cast<unsigned>(u);
    }
    EXPECT_EQ(JournalValue(QString()), QString());
    // Letters beyond ASCII stay as they are, and only the bar after them is replaced.
    EXPECT_EQ(JournalValue(QStringLiteral("\u00e9\u00e9|")), QStringLiteral("\u00e9\u00e9\uff5c"));
}

// A value typed into a name or remark never adds a field to the line, while
// the row keeps exactly what was typed.
TEST_F(JournalTest, SeparatorsAndLineBreaksInAValueNeverAddAField) {
    // Each unit is replaced by itself, so "\r\n" becomes two blanks. A bar that was typed
    // full-width looks the same in the journal as one that was converted.
    const struct {
        const char *what;
        QString typed;
        QString journalled;
    } values[] = {
        {"a bar and a field", QStringLiteral("王|N1=9"), QStringLiteral("王｜N1=9")},
        {"line breaks", QStringLiteral("a\r\nN1=9\rb\nc"), QStringLiteral("a  N1=9 b c")},
        {"tabs", QStringLiteral("a\tb\t|c"), QStringLiteral("a b ｜c")},
        {"other controls and separators", QStringLiteral("a\x1b[0m\u0085\u2028\u2029b"), QStringLiteral("a [0m   b")},
        {"only bars", QStringLiteral("||"), QStringLiteral("｜｜")},
        {"a full-width bar as typed", QStringLiteral("店｜长"), QStringLiteral("店｜长")},
        {"10,000 bars", QString(10000, u'|'), QString(10000, QChar(0xFF5C))},
    };
    for (const auto &v : values) {
        // An addition lists every column once.
        auto added = OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE ID=0"), 1);
        added->addNew();
        added->setValue(QStringLiteral("NAME"), v.typed);
        added->setValue(QStringLiteral("BZXX"), v.typed);
        AuditStamp(*added, false);
        const QString addition = WriteJournal(added.get(), QStringLiteral("ZLYG"), 0, 1, JournalOperation::Add);
        added->update();
        const auto fields = fieldsOf(addition);
        // The count must be right before the loop below indexes by column. One bar too many would
        // shift every later name.
        ASSERT_EQ(fields.size(), static_cast<size_t>(added->fieldCount())) << v.what; // ZLYG=1 in place of ID
        for (size_t i = 1; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].first, added->fieldName(static_cast<int>(i))) << v.what;
        }
        // Index 9 follows from the table order: ZLYG, BR, DT, TM, VE, OP, KD, K1, CODE, NAME.
        EXPECT_EQ(fields[9].first, QStringLiteral("NAME"));
        EXPECT_EQ(fields[9].second, v.journalled) << v.what;

        // A change lists the stamp and the changed columns.
        const std::int64_t id = added->value(QStringLiteral("ID")).integer();
        auto changed = employee(id);
        // The typed text ends one value and begins the other, so a separator is tried right before
        // and right after the bar that divides two fields.
        changed->setValue(QStringLiteral("NAME"), QStringLiteral("李") + v.typed);
        changed->setValue(QStringLiteral("BZXX"), v.typed + QStringLiteral("备注"));
        AuditStamp(*changed, false);
        const QString change = WriteJournal(changed.get(), QStringLiteral("ZLYG"), id, 1, JournalOperation::Update);
        changed->update();
        // K1 is the 1 passed as the key, and KD is missing because AuditStamp was called with
        // false.
        const std::vector<std::pair<QString, QString>> expected = {
            {"ZLYG", "2"},        {"K1", "1"},         {"BR", "11000000"},
            {"DT", "2026-12-16"}, {"TM", "09:30:00"},  {"VE", "100"},
            {"OP", "11000099"},   {"NAME", "李" + v.journalled}, {"BZXX", v.journalled + "备注"},
        };
        EXPECT_EQ(fieldsOf(change), expected) << v.what;

        EXPECT_EQ(journal().back().ss, change);
        // Only the journal text is converted. The table must return the bars and line breaks
        // exactly as they were typed.
        const SqlResult row = DbConnection()->query(QStringLiteral("SELECT NAME,BZXX FROM ZLYG WHERE ID=?"),
                                                    {SqlValue(static_cast<long long>(id))});
        EXPECT_EQ(row.rows[0][0].text(), QStringLiteral("李") + v.typed) << v.what;
        EXPECT_EQ(row.rows[0][1].text(), v.typed + QStringLiteral("备注")) << v.what;
    }
}

} // namespace
