/*
 * Runs saves against an SQLite file and checks that a unit of work is kept or undone as a whole.
 * RunSave and SaveInTransaction open a unit, saves started inside it join it, and the outermost
 * one commits or rolls back, shows the message and runs the follow-ups. The tests compare a text
 * of the whole database, or counts read through a second connection, before and after a save,
 * together with the outcome and the messages collected by folder. Messages pile up during a test,
 * so loops clear them before each case.
 */
#include "tests/support/programstate.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/journal.h"
#include "core/recordkeys.h"
#include "core/reentryguard.h"
#include "core/startupvalues.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class UnitOfWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The save context is taken from these globals when a unit begins. The context tests later
        // look for exactly this shop, operator and screen in the rows that were written.
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopType = 1;
        EditStartup().OperatorId = 11000099;
        SetCurrentScreen(ScreenTitle::EmployeesScreen);
        SetEditMode({});
        SetSubMode({});
    }
    void TearDown() override {
        // Screen, edit mode and sub mode outlive the fixture, so they are emptied for the test
        // that runs next.
        SetCurrentScreen({});
        SetEditMode({});
        SetSubMode({});
    }

    // Every row of every table, the AUTOINCREMENT counters included: the
    // same text before and after a save means it left nothing behind.
    static QString databaseText() {
        // A connection of its own keeps the program's connection, its open state and its counted
        // writes out of the picture. Called during a save, it would not show the unit's
        // uncommitted rows.
        SqliteDatabase db;
        // An empty ConnectionString stands for the default file under AppPath.
        db.open(Startup().ConnectionString.isEmpty() ? Startup().AppPath + QStringLiteral("Data/demo.db") : Startup().ConnectionString);
        QStringList rows;
        const SqlResult tables =
            db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
        for (const auto &table : tables.rows) {
            for (const auto &row : db.query(QStringLiteral("SELECT * FROM ") + table[0].text()).rows) {
                // The table name leads each line, so equal rows of two tables stay
                // distinguishable.
                QStringList cells{table[0].text()};
                // NULL gets its own mark, otherwise a change from NULL to an empty text would go
                // unnoticed.
                for (const SqlValue &v : row)
                    cells << (v.isNull() ? QStringLiteral("<null>") : FieldText(v));
                rows << cells.join(u'|');
            }
        }
        return rows.join(u'\n');
    }
    // The rows another connection sees: only what was committed.
    static int committedCount(const QString &sql) {
        SqliteDatabase db;
        db.open(Startup().AppPath + QStringLiteral("Data/demo.db"));
        // Reads the first cell without a check, so the statement must give a row, as a COUNT does.
        return static_cast<int>(db.query(sql).rows[0][0].integer());
    }
    static void addWarehouse(const QString &name) {
        // This makes two writes: NewKey moves the key counter, then the row goes in. A rollback
        // has to give back both, and the test that counts writes relies on the two.
        ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1) VALUES (0,102,?,?)"), false,
                   {SqlValue(static_cast<long long>(NewKey())), name});
    }
    static int warehouses() {
        // Reads through the program's own connection and closes it afterwards, so a call between
        // saves leaves DbConnection() null.
        return QueryValue(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=102"), true).toInt();
    }
    // Gives each message as its text and its type in brackets, such as SaveFailedText followed by
    // [*]. One list comparison then covers number, order, wording and type.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto &[text, type] : folder.messages())
            texts << text + QStringLiteral(" [") + type + u']';
        return texts;
    }

    TestProgramFolder folder;
};

// Each case puts one disturbing call between two inserts of the same unit. Had that call ended the
// transaction, the first warehouse would be committed already, or the second would be written
// outside the unit, and the database text would differ at the end.
TEST_F(UnitOfWorkTest, WhatOnceBrokeASaveInTwoLeavesNothingAndShowsOneMessage) {
    const struct {
        const char *name;
        std::function<void()> inTheMiddle;
    } cases[] = {
        {"a close", [] { CloseDB(); }},
        {"the close flag of a read", [] { QueryValue(QStringLiteral("SELECT COUNT(*) FROM ZLK1"), true); }},
        {"the close flag of a write", [] { ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=K1+7"), true); }},
        {"opening again", [] { OpenDB(); }},
        {"a nested save that fails", [] { SaveInTransaction([] { addWarehouse(QStringLiteral("内")); return false; }); }},
        {"a nested save that throws",
         [] { SaveInTransaction([]() -> bool { throw DbError(QStringLiteral("refused")); }); }},
        {"a nested save that commits", [] { SaveInTransaction([] { addWarehouse(QStringLiteral("内")); return true; }); }},
        {"a failed read", [] { QueryValue(QStringLiteral("SELECT NOPE FROM ZLK1"), false); }},
        {"a failed recordset", [] { OpenRecordset(QStringLiteral("SELECT * FROM NOPE"), 0); }},
        {"an unknown recordset mode", [] { OpenRecordset(QStringLiteral("SELECT * FROM ZLK1"), 2); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a case that leaves something behind does not make the
        // following ones fail as well.
        const QString before = databaseText();
        folder.clearMessages();
        const bool saved = SaveInTransaction([&] {
            addWarehouse(QStringLiteral("一号仓"));
            c.inTheMiddle();
            addWarehouse(QStringLiteral("二号仓"));
            return false; // the save fails after its last write
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(databaseText(), before);
        // Exactly one message, although a failed read shows its own when it happens outside a unit
        // and a nested save may have failed too.
        EXPECT_EQ(messageTexts(), QStringList{SaveFailedText + QStringLiteral(" [*]")});
        EXPECT_FALSE(InUnitOfWork());
        // Holds for the case that calls OpenDB in the middle as well: the extra opening does not
        // keep the connection in use after the save.
        EXPECT_EQ(DbConnection(), nullptr);
    }
}

TEST_F(UnitOfWorkTest, ANestedSaveJoinsAndTheWholeCommitsOnce) {
    // With 0 no write is made to fail, and the count behind CountedWrites starts again from here.
    FailNthWrite(0);
    const SaveResult<> result = RunSave({}, [&](const SaveContext &) -> SaveResult<> {
        // The keys are fixed, not drawn from NewKey, so no counter update adds to the number of
        // writes expected below.
        ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (Z0,K1,S1) VALUES (102,11000901,'外')"), false);
        EXPECT_TRUE(SaveInTransaction([] {
            ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (Z0,K1,S1) VALUES (102,11000902,'内')"), false);
            return true;
        }));
        EXPECT_TRUE(InUnitOfWork()) << "the nested save ended only itself";
        // Both inserts have run by now, yet a second connection still counts 0, so the nested
        // save's success has not committed anything.
        EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=102")), 0)
            << "nothing is committed before the outer save";
        return SaveOutcome::Saved;
    });
    EXPECT_EQ(result.outcome, SaveOutcome::Saved);
    // A commit counts as a write. A total of 4 would mean that the nested save had committed for
    // itself.
    EXPECT_EQ(CountedWrites(), 3) << "two inserts and one commit";
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=102")), 2);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(UnitOfWorkTest, AnUncommittedNestedUnitFailsTheWholeAtTheOuterCommit) {
    const QString before = databaseText();
    EXPECT_FALSE(SaveInTransaction([] {
        addWarehouse(QStringLiteral("一号仓"));
        // Its destructor runs at the return, without commit or endUnchanged before it. That marks
        // the whole unit as failed, so the outer save is refused although its work answers true.
        UnitOfWork nested; // left without its commit
        return true;
    }));
    EXPECT_EQ(databaseText(), before);
    EXPECT_EQ(messageTexts(), QStringList{SaveFailedText + QStringLiteral(" [*]")});
}

TEST_F(UnitOfWorkTest, OutsideAUnitTheProceduresKeepTheirAnswersAndMessages) {
    // Outside a unit a failed read answers with an empty text and does not throw.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT NOPE FROM ZLK1"), false), QString());
    // An unknown mode gives a null recordset. The two refused calls leave one message between
    // them.
    EXPECT_EQ(OpenRecordset(QStringLiteral("SELECT * FROM ZLK1"), 2), nullptr);
    EXPECT_EQ(messageTexts(), QStringList{QueryFailedText + QStringLiteral(" [*]")});
}

TEST_F(UnitOfWorkTest, TheCallersFailureTextAndTypeShowOnceAndNestedTextsNever) {
    SaveRequest request;
    request.failure = {QStringLiteral("||操 作 失 败"), QStringLiteral("h")};
    EXPECT_EQ(RunSave(request,
                      [](const SaveContext &) -> SaveResult<> {
                          // The nested save has a failure text of its own, but the outermost
                          // request decides what is shown, here with type h in place of the
                          // default [*].
                          return SaveInTransaction([] { return false; }, QStringLiteral("||内 层 失 败"))
                                     ? SaveOutcome::Saved
                                     : SaveOutcome::RolledBack;
                      })
                  .outcome,
              SaveOutcome::RolledBack);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||操 作 失 败 [h]")});
}

TEST_F(UnitOfWorkTest, AWorkMayFailWithItsOwnMessageShownOnce) {
    // Text and type travel inside the exception and take the place of the default failure text,
    // which the empty requests below would otherwise show.
    const SaveFailure shortage{QStringLiteral("||保 存 失 败 ： 库 存 数 量 小 于 出 库 数 量"), QStringLiteral("*")};
    // Thrown inside a nested save, it reaches the outermost, which shows it.
    EXPECT_TRUE(RunSave({}, [&](const SaveContext &) -> SaveResult<> {
                    // This row serves as a marker: it is written before the throw, and the count
                    // of 0 at the end shows that the exception undid it.
                    ExecuteSQL(QStringLiteral("INSERT INTO KEY1 (K1) VALUES (7)"), false);
                    return RunSave({}, [&](const SaveContext &) -> SaveResult<> { throw SaveFailedError(shortage); });
                }).rolledBack());
    EXPECT_EQ(messageTexts(), QStringList{shortage.text + QStringLiteral(" [*]")});
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM KEY1 WHERE K1=7"), false), "0");
}

TEST_F(UnitOfWorkTest, OnlyTheOutermostSaveEndsQuietlyWhenItHasNothingToDo) {
    // What a nested save answers, and how the whole ends when the outer work
    // first writes a row, then runs the nested save and then answers outer.
    const auto unchangedSave = [] {
        return RunSave({}, [](const SaveContext &) -> SaveResult<> { return SaveOutcome::Unchanged; });
    };
    const auto writingSave = [] {
        return RunSave({}, [](const SaveContext &) -> SaveResult<> {
            addWarehouse(QStringLiteral("内"));
            return SaveOutcome::Saved;
        });
    };
    const auto failingSave = [] {
        return RunSave({}, [](const SaveContext &) -> SaveResult<> {
            addWarehouse(QStringLiteral("内"));
            return SaveOutcome::RolledBack;
        });
    };
    // Opens no save at all and merely answers Saved, so the loop can treat the cases without a
    // nested save like the others.
    const auto noNestedSave = [] { return SaveResult<>(SaveOutcome::Saved); };
    // nestedAnswer is what the inner RunSave returns, outer is what the outer work returns, and
    // whole is what the outer RunSave makes of both. With a writing nested save and an outer
    // Unchanged, the whole is Saved and two rows stay: the outer's own and the nested one's.
    const struct {
        const char *name;
        std::function<SaveResult<>()> nested;
        SaveOutcome nestedAnswer;
        SaveOutcome outer;
        SaveOutcome whole;
        int warehousesKept;
        bool failureShown;
    } cases[] = {
        {"a nested save with nothing to do inside one that writes", unchangedSave, SaveOutcome::Unchanged,
         SaveOutcome::Saved, SaveOutcome::Saved, 1, false},
        {"the outermost save with nothing to do", noNestedSave, SaveOutcome::Saved, SaveOutcome::Unchanged,
         SaveOutcome::Unchanged, 0, false},
        {"both with nothing to do", unchangedSave, SaveOutcome::Unchanged, SaveOutcome::Unchanged,
         SaveOutcome::Unchanged, 0, false},
        {"an outer save with nothing to do keeps what a nested one wrote", writingSave, SaveOutcome::Saved,
         SaveOutcome::Unchanged, SaveOutcome::Saved, 2, false},
        {"a failed nested save fails an outer one with nothing to do", failingSave, SaveOutcome::RolledBack,
         SaveOutcome::Unchanged, SaveOutcome::RolledBack, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.clearMessages();
        const QString before = databaseText();
        // Earlier cases leave their rows in place, so the check below is on the difference and not
        // on a total.
        const int warehousesBefore = warehouses();
        const SaveResult<> whole = RunSave({}, [&](const SaveContext &) -> SaveResult<> {
            // Written even where the outer work then answers Unchanged. With no nested save that
            // wrote, the row is rolled back without a message, which is why those cases keep 0
            // warehouses.
            addWarehouse(QStringLiteral("外"));
            EXPECT_EQ(c.nested().outcome, c.nestedAnswer);
            EXPECT_TRUE(InUnitOfWork()) << "the nested save ended only itself";
            return c.outer;
        });
        EXPECT_EQ(whole.outcome, c.whole);
        EXPECT_FALSE(InUnitOfWork());
        // The whole text can be compared only when nothing is kept; a kept warehouse adds its row
        // and moves the key counter.
        if (c.warehousesKept == 0) {
            EXPECT_EQ(databaseText(), before) << "the key counter given back too";
        }
        EXPECT_EQ(warehouses(), warehousesBefore + c.warehousesKept);
        EXPECT_EQ(messageTexts(), c.failureShown ? QStringList{SaveFailedText + QStringLiteral(" [*]")} : QStringList{});
    }
}

TEST_F(UnitOfWorkTest, ANestedUnitWithNothingToDoLeavesTheOuterUnitToCommit) {
    UnitOfWork outer;
    addWarehouse(QStringLiteral("外"));
    {
        // The inner braces end the nested unit before the outer one commits. endUnchanged is what
        // sets it apart from a unit simply abandoned, which would fail the outer commit.
        UnitOfWork nested;
        EXPECT_EQ(nested.endUnchanged().outcome, SaveOutcome::Unchanged);
    }
    EXPECT_EQ(outer.commit().outcome, SaveOutcome::Saved);
    // Counted through a second connection, so the row was committed and is not merely visible to
    // the unit that wrote it.
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=102")), 1);
    CloseDB();
}

TEST_F(UnitOfWorkTest, AJournalRowThatCannotBeWrittenFailsTheSave) {
    // Stored before the snapshot and outside any save, so the employee row belongs to the state
    // that must come back.
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (K1,CODE,NAME,KD) VALUES (11000050,'001','王小丽',1)"), true));
    // The trigger refuses inserts into the journal table alone; the other tables stay writable, so
    // the failure can be laid to the journal row.
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DWUP BEGIN "
                                          "SELECT RAISE(ABORT, 'journal full'); END"),
                           true));
    const QString before = databaseText();
    const bool saved = SaveInTransaction([] {
        // Mode 1 opens a recordset that can be changed. The journal call comes before update(),
        // while the new name is still pending in the recordset.
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE K1=?"), 1, {SqlValue(11000050)});
        rs->setValue(QStringLiteral("NAME"), SqlValue("王丽"));
        AuditStamp(*rs, true);
        WriteJournal(rs.get(), QStringLiteral("ZLYG"), rs->value(QStringLiteral("ID")).integer(), 11000050,
                     JournalOperation::Update);
        rs->update();
        // The work itself never answers false, so the failed save has to come from the refused
        // journal row.
        return true;
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(databaseText(), before) << "neither the row nor the key counter changed";
    EXPECT_EQ(messageTexts(), QStringList{SaveFailedText + QStringLiteral(" [*]")});

    // Outside a save: no connection is no journal row, never a text as if written.
    SwitchDatabaseFile(folder.dataFile(QStringLiteral("gone.db")), false);
    EXPECT_THROW(WriteJournal(nullptr, QStringLiteral("ZLKH"), 0, 11000400, JournalOperation::Delete), DbError);
}

TEST_F(UnitOfWorkTest, AnUpdatableRecordsetOnSeveralTablesRaises) {
    const QString join = QStringLiteral("SELECT * FROM ZLYG JOIN ZLK1 ON ZLK1.K1=ZLYG.ZHWU");
    // Inside a save the refused join fails the whole save and shows the save's message.
    EXPECT_FALSE(SaveInTransaction([&] { return OpenRecordset(join, 1) != nullptr; }));
    EXPECT_EQ(messageTexts(), QStringList{SaveFailedText + QStringLiteral(" [*]")});
    folder.clearMessages();
    // The same call outside a save gives null and the query message instead, so callers there have
    // to test the pointer.
    EXPECT_EQ(OpenRecordset(join, 1), nullptr);
    EXPECT_EQ(messageTexts(), QStringList{QueryFailedText + QStringLiteral(" [*]")});
}

TEST_F(UnitOfWorkTest, TheContextKeepsWhatTheSaveBeganWith) {
    GridModel grid;
    grid.setCols(3);
    grid.addItem(QStringLiteral("\t1\t5"));
    grid.addItem(QStringLiteral("\t2\t30"));
    // Two items and the header row make three. Column 1 holds the running number and column 2 the
    // value to sort by.
    ASSERT_EQ(grid.rows(), 3);
    // Declared outside the save but filled inside it, so the scope begins in the middle of the
    // work and lasts until the test ends.
    std::optional<ReloadScope> reload;
    const SaveResult<> result = RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
        // A side-bar click and a re-login while the save lets events through.
        SetCurrentScreen(ScreenTitle::ProductsScreen);
        SetEditMode(RecordCommand::Sort);
        EditStartup().OperatorId = 11000077;
        EditStartup().ThisShopId = 23000000;
        EditStartup().ThisShopType = 3;
        reload.emplace();
        // The context handed to the work and the one from CurrentSaveContext() must both still
        // show the values from the start, though the globals have just changed.
        EXPECT_EQ(context.screen, ScreenTitle::EmployeesScreen);
        EXPECT_EQ(CurrentSaveContext().operatorId, 11000099);

        // No stored row is wanted here; the recordset is opened to add one.
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE ID=0"), 1);
        rs->addNew();
        rs->setValue(QStringLiteral("K1"), SqlValue(static_cast<long long>(NewKey())));
        rs->setValue(QStringLiteral("NAME"), SqlValue("王小丽"));
        AuditStamp(*rs, true);
        EXPECT_FALSE(WriteJournal(rs.get(), QStringLiteral("ZLYG"), 0, 0, JournalOperation::Add).isEmpty());
        rs->update();

        int bottom = 1;
        int colourColumn = 2;
        // Run while the live screen is already ProductsScreen. The row numbers checked after the
        // save show that the sort went by the context's screen.
        SortGridColumn(grid, 2, false, false, QColor(0, 0, 0), QColor(0, 0, 192), bottom, colourColumn);
        return SaveOutcome::Saved;
    });
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    // BR and OP must be the first shop and operator. Both keys must begin with 11, as in shop
    // 11000000; the live shop is 23000000 by now, so a key made from it would give 23.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT BR || '/' || OP || '/' || substr(K1,1,2) || '/' || substr(KD,1,2) "
                                        "FROM ZLYG"),
                         false),
              QStringLiteral("11000000/11000099/11/11"));
    // The journal's screen number belongs to EmployeesScreen, where the save began, and its shop
    // is again the first one.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT CS || '/' || BR FROM DWUP"), false), QStringLiteral("1012/11000000"));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("1")) << "the employee list numbers the sorted rows again";

    // Outside a unit the live values count again.
    EXPECT_EQ(CurrentSaveContext().screen, ScreenTitle::ProductsScreen);
    EXPECT_EQ(CurrentSaveContext().operatorId, 11000077);
}

TEST_F(UnitOfWorkTest, TheCallerMayNameTheScreenTheContextHolds) {
    // The live screen and the requested one differ, so the journal row shows which of them was
    // used.
    SetCurrentScreen(ScreenTitle::ProductsScreen); // the side bar moved on before the page saved
    SaveRequest request;
    request.screen = ScreenTitle::SettingsScreen;
    EXPECT_EQ(RunSave(request,
                      [](const SaveContext &context) -> SaveResult<> {
                          // This form takes the context as an argument and a finished text, so it
                          // needs no recordset.
                          WriteJournal(context, nullptr, QStringLiteral("ZLK1"), 0, 11000300, JournalOperation::Update,
                                       QStringLiteral("ZLK1=2|K1=11000300|N1=1"));
                          return SaveOutcome::Saved;
                      })
                  .outcome,
              SaveOutcome::Saved);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT CS FROM DWUP"), true), QStringLiteral("1011"));
}

TEST_F(UnitOfWorkTest, TheCallerMayNameTheCommandTheContextHolds) {
    struct Case {
        const char *name;
        QString live;  // EditMode while the save runs
        QString named; // the request's
        QString held;  // what the unit's context holds
    };
    const Case cases[] = {
        {"named", QString(), RecordCommand::Sort, RecordCommand::Sort},
        {"named over a live one", RecordCommand::Delete, RecordCommand::SpecialPrices, RecordCommand::SpecialPrices},
        {"none named", RecordCommand::Delete, QString(), RecordCommand::Delete},
    };
    // An empty name in the request means that the live word is taken. With Delete live and
    // SpecialPrices named, the unit holds SpecialPrices; with Delete live and nothing named, it
    // holds Delete.
    for (const Case &c : cases) {
        SetEditMode(c.live);
        SaveRequest request;
        request.editMode = c.named;
        QString held;
        QString nested;
        RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
            held = context.editMode;
            // A nested save joins the unit and keeps the unit's command.
            SaveRequest inner;
            // Add occurs in none of the cases, so finding it in nested would show that the inner
            // request had replaced the unit's command.
            inner.editMode = RecordCommand::Add;
            RunSave(inner, [&](const SaveContext &joined) -> SaveResult<> {
                nested = joined.editMode;
                return SaveOutcome::Unchanged;
            });
            return SaveOutcome::Unchanged;
        });
        EXPECT_EQ(held, c.held) << c.name;
        EXPECT_EQ(nested, c.held) << c.name;
        EXPECT_EQ(EditMode, c.live) << c.name << ": the live word stays as it was";
    }
}

TEST_F(UnitOfWorkTest, ThePracticeDatabaseIsInTheContext) {
    EXPECT_FALSE(LiveSaveContext().practice);
    // The second argument marks the file as the practice database; the context takes the mark from
    // there and not from the file name.
    SwitchDatabaseFile(folder.dataFile(QStringLiteral("demoLX.db")), true);
    bool practice = false;
    EXPECT_TRUE(SaveInTransaction([&] {
        practice = CurrentSaveContext().practice;
        return true;
    }));
    EXPECT_TRUE(practice);
    EXPECT_EQ(DbConnection(), nullptr);
    ASSERT_TRUE(OpenDB());
    // The switch lasts beyond the save: a later OpenDB opens the practice file too.
    EXPECT_EQ(DbConnection()->path(), folder.dataFile(QStringLiteral("demoLX.db")));
}

TEST_F(UnitOfWorkTest, AFollowUpFailureReportsTheSavedDocumentAsSaved) {
    struct Case {
        const char *name;
        bool workSaves;
        // A follow-up's place in this list also picks its name from names, so a case may have at
        // most three.
        std::vector<bool> followUpsRun; // true runs, false answers false
        bool lastThrows;
        SaveOutcome outcome;
        QStringList failedFollowUps;
        QStringList messages;
    };
    const QString failed = FollowUpFailedText({QStringLiteral("短 信 通 知"), QStringLiteral("打 印 小 票")});
    // In the third case the first follow-up answers false, the second runs, and the third throws
    // in spite of its true. Both failures are named in one message of type h, and the outcome
    // still says that the document was saved.
    const Case cases[] = {
        {"no follow-up", true, {}, false, SaveOutcome::Saved, {}, {}},
        {"every follow-up runs", true, {true, true}, false, SaveOutcome::Saved, {}, {}},
        {"one answers false, one throws", true, {false, true, true}, true, SaveOutcome::SavedFollowUpFailed,
         {QStringLiteral("短 信 通 知"), QStringLiteral("打 印 小 票")}, {failed + QStringLiteral(" [h]")}},
        {"the save fails", false, {true}, false, SaveOutcome::RolledBack, {},
         {SaveFailedText + QStringLiteral(" [*]")}},
    };
    const QStringList names = {QStringLiteral("短 信 通 知"), QStringLiteral("刷 新 列 表"), QStringLiteral("打 印 小 票")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.clearMessages();
        // Cases that save add a warehouse each, so the expected count is worked out from the state
        // before each case.
        const int before = committedCount(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=102"));
        QStringList ran;
        SaveRequest request;
        for (std::size_t i = 0; i < c.followUpsRun.size(); ++i) {
            const bool answer = c.followUpsRun[i];
            const bool throws = c.lastThrows && i + 1 == c.followUpsRun.size();
            const QString name = names[static_cast<int>(i)];
            // answer, throws and name are captured by value because they end with this turn of the
            // loop, long before RunSave calls the follow-up. ran and before live until the end of
            // the case and may be captured by reference.
            request.followUps.push_back({name, [&, answer, throws, name] {
                                             // After the commit, outside the unit.
                                             EXPECT_FALSE(InUnitOfWork());
                                             EXPECT_EQ(committedCount(QStringLiteral(
                                                           "SELECT COUNT(*) FROM ZLK1 WHERE Z0=102")),
                                                       before + 1);
                                             ran << name;
                                             if (throws)
                                                 throw std::runtime_error("printer gone");
                                             return answer;
                                         }});
        }
        const SaveResult<> result = RunSave(request, [&](const SaveContext &) -> SaveResult<> {
            addWarehouse(QStringLiteral("一号仓"));
            // After RolledBack no follow-up may run, so ran stays empty and the failure message is
            // the only one.
            return c.workSaves ? SaveOutcome::Saved : SaveOutcome::RolledBack;
        });
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.failedFollowUps, c.failedFollowUps);
        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=102")), before + (c.workSaves ? 1 : 0));
        EXPECT_EQ(ran.size(), c.workSaves ? static_cast<int>(c.followUpsRun.size()) : 0) << "every follow-up runs";
    }
}

TEST_F(UnitOfWorkTest, FollowUpsOfANestedSaveWaitForTheOutermostCommit) {
    bool ranAfterCommit = false;
    const SaveResult<> outer = RunSave({}, [&](const SaveContext &) -> SaveResult<> {
        SaveRequest inner;
        inner.followUps.push_back({QStringLiteral("短 信 通 知"), [&] {
                                       // The outer warehouse is written after the inner RunSave
                                       // has returned. A count of 2 is therefore possible only
                                       // after the outer commit; run at the end of the inner save,
                                       // the follow-up would have found 0.
                                       ranAfterCommit = !InUnitOfWork() &&
                                                        committedCount(QStringLiteral(
                                                            "SELECT COUNT(*) FROM ZLK1 WHERE Z0=102")) == 2;
                                       return false;
                                   }});
        // The inner save answers Saved, not SavedFollowUpFailed, because its follow-up has not run
        // yet. The failure appears in the outer result.
        EXPECT_EQ(RunSave(inner,
                          [](const SaveContext &) -> SaveResult<> {
                              addWarehouse(QStringLiteral("内"));
                              return SaveOutcome::Saved;
                          })
                      .outcome,
                  SaveOutcome::Saved);
        addWarehouse(QStringLiteral("外"));
        return SaveOutcome::Saved;
    });
    EXPECT_EQ(outer.outcome, SaveOutcome::SavedFollowUpFailed);
    EXPECT_EQ(outer.failedFollowUps, QStringList{QStringLiteral("短 信 通 知")});
    EXPECT_TRUE(ranAfterCommit);
    EXPECT_EQ(messageTexts(), QStringList{FollowUpFailedText({QStringLiteral("短 信 通 知")}) + QStringLiteral(" [h]")});
}

TEST_F(UnitOfWorkTest, EveryWriteOfASaveCanBeFailedInTurn) {
    const auto save = [] {
        // The work touches the key counter, a code row, the journal and the counter once more, so
        // each kind of write gets its turn to fail.
        return SaveInTransaction([] {
            addWarehouse(QStringLiteral("一号仓"));
            WriteJournal(nullptr, QStringLiteral("ZLK1"), 0, 1, JournalOperation::Add, QStringLiteral("ZLK1=1|S1=一号仓"));
            ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=K1+1"), false);
            return true;
        });
    };
    FailNthWrite(0);
    // A first run without a failure gives the number of writes to go through, and its warehouse
    // stays in the database.
    ASSERT_TRUE(save());
    const int writes = CountedWrites();
    EXPECT_EQ(writes, 5) << "key counter, code row, journal row, counter again and the commit";
    const QString before = databaseText();
    // Turns 1 to 4 fail a statement of the work and turn 5 fails the commit itself. Each must
    // leave the same database text and a single message.
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        folder.clearMessages();
        FailNthWrite(n);
        EXPECT_FALSE(save());
        EXPECT_EQ(databaseText(), before);
        EXPECT_EQ(messageTexts(), QStringList{SaveFailedText + QStringLiteral(" [*]")});
    }
    // The save makes 5 writes, so a failure set for the sixth is not reached and the save
    // succeeds. With the first run that makes two warehouses.
    FailNthWrite(writes + 1);
    EXPECT_TRUE(save());
    EXPECT_EQ(warehouses(), 2);
}

TEST_F(UnitOfWorkTest, TheFileStaysOpenBetweenUsesUntilItIsReplaced) {
    ASSERT_TRUE(SaveInTransaction([] {
        addWarehouse(QStringLiteral("一号仓"));
        return true;
    }));
    EXPECT_EQ(DbConnection(), nullptr) << "the use ended with the save";
    ASSERT_TRUE(OpenDB());
    // A newly opened connection would have no prepared statements yet, so a count above 0 shows
    // that the file stayed open after the save.
    EXPECT_GT(DbConnection()->keptStatementCount(), 0) << "the same connection, statements and all";
    CloseDB();

    // Whatever puts another file in its place closes it for real first;
    // the other file is read then, and nothing of the old one's log.
    const QString working = folder.dataFile(QStringLiteral("demo.db"));
    // Must come before the file is removed, because CloseDB ends a use but keeps the connection to
    // the old file.
    CloseDatabaseFile();
    ASSERT_TRUE(QFile::remove(working));
    ASSERT_TRUE(QFile::copy(folder.dataFile(QStringLiteral("demoLX.db")), working));
    // The warehouse was committed to the replaced file, so finding it here would mean that the old
    // connection or its data was still in use.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE S1='一号仓'"), true), QStringLiteral("0"));

    // A removed file is the connection failure, not a save into nothing.
    ASSERT_TRUE(QFile::remove(working));
    folder.clearMessages();
    // The work writes nothing and answers true, so the failure can come only from opening the
    // database. The message is the connection's and not SaveFailedText.
    EXPECT_FALSE(SaveInTransaction([] { return true; }));
    EXPECT_EQ(messageTexts(), QStringList{ConnectFailedText + QStringLiteral(" [*]")});
}

TEST_F(UnitOfWorkTest, TheFileCannotBeClosedOrSwitchedUnderASave) {
    EXPECT_TRUE(SaveInTransaction([] {
        addWarehouse(QStringLiteral("一号仓"));
        // Both refusals are exceptions caught here, inside the work. Unlike a failed nested save
        // they do not spoil the unit: the warehouses written before and after them are both
        // committed.
        EXPECT_THROW(CloseDatabaseFile(), DbError);
        EXPECT_THROW(SwitchDatabaseFile(QStringLiteral("other.db"), true), DbError);
        addWarehouse(QStringLiteral("二号仓"));
        return true;
    }));
    EXPECT_EQ(warehouses(), 2);
    // The refused switch asked for the practice database, and the mark must not have been set on
    // the way to the exception.
    EXPECT_FALSE(PracticeDatabaseInUse());
}

TEST(ReentryGuard, ASecondStartIsRefusedUntilTheFirstEnds) {
    bool saving = false;
    {
        ReentryGuard first(saving);
        EXPECT_TRUE(first.entered());
        {
            // A refused guard has to be recognised by entered(). Its destructor must leave the
            // flag alone, or a third start could slip in while the first is still running.
            ReentryGuard second(saving);
            EXPECT_FALSE(second.entered());
        }
        EXPECT_TRUE(saving) << "the refused start leaves the flag to the first";
    }
    EXPECT_FALSE(saving);
    // The first guard cleared the flag when its block ended, so the same flag can be taken again.
    ReentryGuard again(saving);
    EXPECT_TRUE(again.entered());
}

} // namespace
