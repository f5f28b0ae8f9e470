/*
 * Exercises WriteCodeRow against a real database file: adding, changing, leaving alone and failing
 * to find a row of ZLK1. Each test describes the row with a CodeRowTarget and passes a fill that
 * sets its columns, then compares the outcome with what the database holds: the row itself, the
 * journal in DWUP and the key counter in KEY1. Some tests nest the call in RunSave to show who
 * commits, and the last one makes the writes fail one after another.
 */
#include "core/coderow.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/programstate.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t Warehouse = 102;

class CodeRowTest : public ::testing::Test {
protected:
    // Puts one known warehouse row in place before each test. It goes in by plain SQL, so it
    // leaves no journal row and does not move the key counter.
    void SetUp() override {
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopType = 1;
        EditStartup().OperatorId = 11000099;
        SetModeWords(ScreenTitle::CodeTablesScreen);
        FailNthWrite(0);
        ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,S1,TY,PX) "
                                  "VALUES (0,11000000,'2026-01-01','08:00:00',100,10000000,11000001,?,11000500,0,"
                                  "'一号仓',0,3)"),
                   true, {SqlValue(static_cast<long long>(Warehouse))});
        // The database gives out the ID, so it is looked up by the key just inserted.
        m_id = QueryValue(QStringLiteral("SELECT ID FROM ZLK1 WHERE K1=11000500"), true).toLongLong();
    }
    // The armed failure and the mode words outlive the fixture, so both are reset for whichever
    // test runs next.
    void TearDown() override {
        FailNthWrite(0);
        SetModeWords({});
    }

    // Names the existing row by its ID and type; newKey is set only by the tests that add a row.
    CodeRowTarget change() const {
        CodeRowTarget target;
        target.codeType = Warehouse;
        target.id = m_id;
        return target;
    }
    static CodeRowFill name(const QString &name) {
        // The name is captured by value because the fill runs after this function has returned.
        return [name](SqlRecordset &row) { row.setValue(QStringLiteral("S1"), name); };
    }
    // The row as one text, for comparing at a glance. TDX and PX go through ifnull because in SQL
    // a single NULL would turn the whole joined text into NULL.
    static QString row(std::int64_t key) {
        return QueryValue(QStringLiteral("SELECT ifnull(TDX,'null')||'|'||Z0||'|'||S1||'|'||DT||'|'||OP||'|'||KD||'|'||"
                                         "ifnull(PX,'') FROM ZLK1 WHERE K1=?"),
                          true, {SqlValue(static_cast<long long>(key))});
    }
    static QString keyCounter() { return QueryValue(QStringLiteral("SELECT K1 FROM KEY1"), true); }
    static QStringList journal() {
        QStringList texts;
        auto rs = OpenRecordset(QStringLiteral("SELECT SS FROM DWUP ORDER BY rowid"), 0);
        for (; !rs->eof(); rs->moveNext())
            texts << FieldText(rs->value(0));
        CloseDB();
        return texts;
    }
    // Every code row, the journal and the key counter.
    static QString footprint() {
        return QueryValue(QStringLiteral("SELECT group_concat(ID||K1||S1||KD||DT, ';') FROM ZLK1"), true) + u'/' +
               QueryValue(QStringLiteral("SELECT COUNT(*) FROM DWUP"), true) + u'/' + keyCounter();
    }

    // Built before SetUp runs and destroyed after TearDown, so the database is there for both.
    TestProgramFolder folder;
    std::int64_t m_id = 0;
};

TEST_F(CodeRowTest, AnAddedRowIsLiveStampedAndJournalled) {
    CodeRowTarget target;
    target.codeType = Warehouse;
    target.newKey = 11000600;
    // The new row's KD is the shop's number plus the next counter value: with 11000000 and a
    // counter at 5 it would be 11000006. The expected text ends in a bar because the added row has
    // no PX.
    const QString keyBefore = keyCounter();
    const SaveResult<WrittenCodeRow> written = WriteCodeRow(target, name(QStringLiteral("二号仓")));
    ASSERT_EQ(written.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(written.value.added);
    EXPECT_EQ(written.value.codeType, Warehouse);
    EXPECT_EQ(written.value.key, 11000600);
    EXPECT_EQ(written.value.id, QueryValue(QStringLiteral("SELECT ID FROM ZLK1 WHERE K1=11000600"), true).toLongLong());
    // TDX 0: the caches load the row at the next start.
    EXPECT_EQ(row(11000600), QStringLiteral("0|102|二号仓|2026-12-16|11000099|%1|")
                                 .arg(11000000 + keyBefore.toLongLong() + 1));
    ASSERT_EQ(journal().size(), 1);
    // The journal text opens with ZLK1=1 for an added row and with ZLK1=2 for a changed one.
    EXPECT_TRUE(journal().first().startsWith(QStringLiteral("ZLK1=1|TDX=0|"))) << journal().first().toStdString();
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(CodeRowTest, AChangedRowIsJournalledWithItsChangedColumns) {
    const SaveResult<WrittenCodeRow> written = WriteCodeRow(change(), name(QStringLiteral("总仓")));
    ASSERT_EQ(written.outcome, SaveOutcome::Saved);
    EXPECT_FALSE(written.value.added);
    EXPECT_EQ(written.value.id, m_id);
    EXPECT_EQ(written.value.key, 11000500);
    EXPECT_TRUE(row(11000500).startsWith(QStringLiteral("0|102|总仓|2026-12-16|11000099|")));
    ASSERT_EQ(journal().size(), 1);
    EXPECT_TRUE(journal().first().startsWith(QStringLiteral("ZLK1=2|K1=11000500|"))) << journal().first().toStdString();
    // S1 is the only column the fill changed, and it closes the journal text.
    EXPECT_TRUE(journal().first().endsWith(QStringLiteral("|S1=总仓"))) << journal().first().toStdString();
}

TEST_F(CodeRowTest, ARowLeftAsItWasIsNotWrittenAndAloneGivesItsKeyBack) {
    const QString before = footprint();
    const SaveResult<WrittenCodeRow> written = WriteCodeRow(change(), name(QStringLiteral("一号仓")));
    EXPECT_EQ(written.outcome, SaveOutcome::Unchanged);
    EXPECT_EQ(written.value.key, 11000500);
    // The footprint includes the key counter, so a change key drawn for this save must have been
    // given back too.
    EXPECT_EQ(footprint(), before);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(CodeRowTest, ANestedRowWithNothingToChangeLeavesTheSaveAroundItToCommit) {
    const QString unchangedRow = row(11000500);
    const SaveResult<> whole = RunSave({}, [&](const SaveContext &) -> SaveResult<> {
        CodeRowTarget target;
        target.codeType = Warehouse;
        target.newKey = 11000600;
        EXPECT_EQ(WriteCodeRow(target, name(QStringLiteral("二号仓"))).outcome, SaveOutcome::Saved);
        // Were this call to roll back as it does when it stands alone, it would take the added row
        // above with it. It must report Unchanged and leave the unit open.
        EXPECT_EQ(WriteCodeRow(change(), name(QStringLiteral("一号仓"))).outcome, SaveOutcome::Unchanged);
        EXPECT_TRUE(InUnitOfWork());
        return SaveOutcome::Saved;
    });
    EXPECT_EQ(whole.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(row(11000600).startsWith(QStringLiteral("0|102|二号仓|")));
    EXPECT_EQ(row(11000500), unchangedRow);
    EXPECT_EQ(journal().size(), 1);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(CodeRowTest, ARowToWriteAllTheSameTakesItsStampAndNoJournalRow) {
    CodeRowTarget target = change();
    // With no new change key drawn, KD keeps the 11000777 that the fill sets.
    target.newChangeKey = false;
    target.writeUnchanged = true;
    const SaveResult<WrittenCodeRow> written = WriteCodeRow(target, [](SqlRecordset &row) {
        row.setValue(QStringLiteral("KD"), SqlValue(11000777));
        row.setValue(QStringLiteral("S1"), QStringLiteral("一号仓"));
    });
    EXPECT_EQ(written.outcome, SaveOutcome::Saved);
    // The date and operator are stamped although the name is the same, and PX keeps its 3.
    EXPECT_EQ(row(11000500), QStringLiteral("0|102|一号仓|2026-12-16|11000099|11000777|3"));
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(CodeRowTest, ARowThatIsGoneFailsTheSaveAroundIt) {
    const QString before = footprint();
    const SaveResult<> whole = RunSave({}, [&](const SaveContext &) -> SaveResult<> {
        CodeRowTarget added;
        added.codeType = Warehouse;
        added.newKey = 11000600;
        WriteCodeRow(added, name(QStringLiteral("二号仓")));
        CodeRowTarget gone = change();
        gone.codeType = Warehouse + 1; // the ID of a row of another type
        WriteCodeRow(gone, name(QStringLiteral("总仓")));
        // The work ignores both results and claims success, yet the failed inner write still
        // decides: the whole save rolls back, including the row added first, and a single message
        // is shown.
        return SaveOutcome::Saved;
    });
    EXPECT_EQ(whole.outcome, SaveOutcome::RolledBack);
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(folder.messageTexts(), QStringList{SaveFailedText});
}

TEST_F(CodeRowTest, EveryWriteCanBeFailedInTurn) {
    const QString before = footprint();
    // The change key, the journal row, the update and the commit.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Messages pile up in the folder, so each round starts from none to see exactly one.
        folder.clearMessages();
        FailNthWrite(n);
        EXPECT_EQ(WriteCodeRow(change(), name(QStringLiteral("总仓"))).outcome, SaveOutcome::RolledBack);
        FailNthWrite(0);
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(folder.messageTexts(), QStringList{SaveFailedText});
    }
    // A changed row takes four writes, so a failure armed for the fifth is never reached and the
    // save goes through. A write added to WriteCodeRow would make this fail and the loop above too
    // short.
    FailNthWrite(5);
    EXPECT_EQ(WriteCodeRow(change(), name(QStringLiteral("总仓"))).outcome, SaveOutcome::Saved);
    EXPECT_NE(footprint(), before);
}

} // namespace
