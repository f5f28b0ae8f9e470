/*
 * Tests the copy of Data/1.db into the working database, plus two helpers it leans on: the folding
 * of payment text and the counting caption. CopyCaseTest plays a text file of directives line by
 * line, while CopyFailureTest starts from a few fixed rows and compares footprint() before and
 * after a copy that is made to fail or refused. The two database files and the folder's message
 * list carry over from step to step, so loops restore the rows and clear the messages before the
 * next copy. The last two tests need no database at all.
 */
#include "core/recordkeys.h"
#include "exchange/copycolumns.h"
#include "tests/exchange/copyfixture.h"

#include <QDir>
#include <QFile>

// The copy cases are data beside this test (copycases/*.txt): rows put
// into Data/1.db and the working database by SQL, a copy, and the six
// tables it leaves as text. Each case runs with the passes walked and in
// bulk, to the same expected text. Directives, one a line ('#' a comment):
//   source <SQL> / work <SQL>          rows into Data/1.db / the working database
//   copy                               one run of the copy, its caption "复制数据"
//   result saved|rolled back           how it ended
//   messages ... end                   the messages it showed
//   table <T> ... end                  every column but ID (a first line of
//                                      names), rows in ID order, Null as NULL
//   query <SQL> ... end                the rows of a query
//   captions <tables> | <pass 1> | <pass 2> | <pass 3>
namespace {

// The words are those a "result" directive is compared with, so a change here must be made in the
// case files too. The switch has no default, which lets a compiler point out an outcome added
// later.
QString outcomeText(const SaveResult<> &r) {
    switch (r.outcome) {
    case SaveOutcome::Saved: return QStringLiteral("saved");
    case SaveOutcome::RolledBack: return QStringLiteral("rolled back");
    case SaveOutcome::Unchanged: return QStringLiteral("unchanged");
    case SaveOutcome::SavedFollowUpFailed: return QStringLiteral("saved, follow-up failed");
    }
    return QString();
}

// Runs one case file as a small script. The tables are read back through the working database
// itself, after the copy has closed it, so what is compared is what was really stored.
class CopyCaseTest : public CopyFixture {
protected:
    // Gives the table as a "table" block spells it. A table without rows yields the line of names
    // and a line break, so its block needs an empty line between the names and "end".
    static QString tableText(const QString &table) {
        const QStringList written = [&] {
            for (const CopyTable &t : CopyTables())
                if (t.name == table)
                    return t.writtenColumns();
            return QStringList();
        }();
        // Every column of the working table but ID, in the table's order.
        EXPECT_TRUE(OpenDB());
        // Asked from the database instead of listed here, so a column added to the schema shows up
        // in the comparison by itself. In the rows of table_info, cell 1 is the column's name.
        QStringList columns;
        DbConnection()->forEachRow(QStringLiteral("PRAGMA table_info(%1)").arg(table), {}, [&](const SqlRow &r) {
            if (r.value(1).text() != QLatin1String("ID"))
                columns << r.value(1).text();
        });
        // rowsOf opens and closes the database on its own, so this connection is ended first.
        CloseDB();
        // One list makes both the heading and the SELECT, which keeps each cell under its own
        // name. ID is left out of the text but still fixes the order of the rows.
        return columns.join(QStringLiteral(" | ")) + u'\n' +
               rowsOf(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(columns.join(u','), table));
    }

    // Reads the file with one cursor, i, that the main loop and block() share: a directive with a
    // block moves it past its "end", and the loop goes on from there.
    void runCase(const QString &file, CopyPasses passes) {
        // EXCHANGE_CASES_DIR has to be a string literal, since it is joined to the rest of the
        // path at compile time.
        QFile f(QStringLiteral(EXCHANGE_CASES_DIR "/../copycases/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        int i = 0;
        // Takes the lines up to "end" as they are, so an empty line or one starting with '#'
        // counts as text inside a block. An empty block gives an empty string, which is how a copy
        // without messages is written. Without an "end" it stops at the end of the file.
        const auto block = [&]() {
            QStringList taken;
            while (i < lines.size() && lines[i] != QLatin1String("end"))
                taken << lines[i++];
            ++i;
            return taken.join(u'\n');
        };
        CaptionCounter caption = counter();
        SaveResult<> last;
        while (i < lines.size()) {
            const QString line = lines[i++];
            // Taken after i has moved on, so it is the line's number counted from 1, as an editor
            // shows it.
            const int at = i;
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            // The first space divides the word from the rest, and later spaces stay: "source
            // DELETE FROM KEY1" gives "source" and "DELETE FROM KEY1". A statement therefore has
            // to fit on one line.
            const QString word = line.section(u' ', 0, 0);
            const QString rest = line.section(u' ', 1);
            // Line and mode go in through a single arg call, so a percent sign with a digit inside
            // the SQL is not taken for a place to fill.
            SCOPED_TRACE(QStringLiteral("%1:%2 %3 (%4)")
                             .arg(file)
                             .arg(at)
                             .arg(line, passes == CopyPasses::Bulk ? QStringLiteral("bulk") : QStringLiteral("walk"))
                             .toStdString());
            if (word == QLatin1String("source")) {
                inSource(rest);
            } else if (word == QLatin1String("work")) {
                inWorking(rest);
            } else if (word == QLatin1String("copy")) {
                // The messages and the shown captions start afresh here, so the checks that follow
                // a copy see that run alone, even when the file copies twice.
                folder.clearMessages();
                caption = counter();
                last = CopyDatabase(caption, passes);
            } else if (word == QLatin1String("result")) {
                EXPECT_EQ(outcomeText(last), rest);
            } else if (word == QLatin1String("messages")) {
                // block() moves the cursor, so it must run exactly once; EXPECT_EQ evaluates its
                // arguments once.
                EXPECT_EQ(folder.messageTexts().join(u'\n'), block());
            } else if (word == QLatin1String("table")) {
                EXPECT_EQ(tableText(rest), block());
            } else if (word == QLatin1String("query")) {
                EXPECT_EQ(rowsOf(rest), block());
            } else if (word == QLatin1String("captions")) {
                // The counts come from the captions shown just before each clear: "1", "2", "",
                // "1" after the starting caption gives "2 | 1".
                EXPECT_EQ(passCounts(caption).join(QStringLiteral(" | ")), rest);
            } else {
                // The loop carries on after this, so a misspelled directive that has a block
                // reports the lines of its block as unknown too.
                ADD_FAILURE() << "unknown directive";
            }
        }
    }
};

TEST_F(CopyCaseTest, ShopWalked) { runCase(QStringLiteral("shop.txt"), CopyPasses::Walk); }
TEST_F(CopyCaseTest, ShopInBulk) { runCase(QStringLiteral("shop.txt"), CopyPasses::Bulk); }
TEST_F(CopyCaseTest, EmptyThenTwiceWalked) { runCase(QStringLiteral("again.txt"), CopyPasses::Walk); }
TEST_F(CopyCaseTest, EmptyThenTwiceInBulk) { runCase(QStringLiteral("again.txt"), CopyPasses::Bulk); }

// A small source of one row per table, for the failures below.
class CopyFailureTest : public CopyFixture {
protected:
    // The base class must run first, as it creates Data/1.db with its tables. The source rows
    // refer to each other by key: the line in KCLS belongs to document 21000004 and names product
    // 21000001.
    void SetUp() override {
        CopyFixture::SetUp();
        inSource(QStringLiteral(
            "INSERT INTO KEY1 (K1) VALUES (300);"
            "INSERT INTO ZLCP (K1,MICE,MRJJ) VALUES (21000001,'运动衫',10);"
            "INSERT INTO ZLKH (K1,CS,MICE,FELE) VALUES (21000002,1,'会员',3);"
            "INSERT INTO ZLYG (K1,CODE,NAME,QXXX) VALUES (21000003,'001','王','100');"
            "INSERT INTO CGLS (KD,CS,KH,RQ,DH,WS,ZF) VALUES (21000004,1,21000002,'2025-01-01','XS1',5,'1,10');"
            "INSERT INTO KCLS (KD,CS,K1,SL,DT) VALUES (21000004,1,21000001,2,'2025-01-01');"));
        // Old rows with other keys than the source's. They make a rollback visible: were the
        // tables empty, a copy that stopped after its deletes would look like one that changed
        // nothing.
        inWorking(QStringLiteral("INSERT INTO ZLCP (K1,MICE) VALUES (11000001,'旧');"
                                 "INSERT INTO CGLS (KD,CS,DH) VALUES (11000002,1,'OLD');"));
    }
};

// Fails write 1, then write 2, and so on, until a copy gets through because it has fewer than n
// writes. The n at which the loop ends is thus one more than the number of writes that were made
// to fail.
TEST_F(CopyFailureTest, EveryFailedWriteLeavesEveryTableAsItWas) {
    for (const CopyPasses passes : {CopyPasses::Walk, CopyPasses::Bulk}) {
        SCOPED_TRACE(passes == CopyPasses::Bulk ? "bulk" : "walk");
        // Taken anew for each mode: the statements at the end of the round put back three tables,
        // while the others stay as the successful copy left them.
        const QString before = footprint();
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE("write " + std::to_string(n));
            folder.clearMessages();
            FailNthWrite(n);
            CaptionCounter caption = counter();
            const SaveResult<> result = CopyDatabase(caption, passes);
            if (result.saved())
                break;
            ASSERT_TRUE(result.rolledBack());
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(folder.messageTexts(), QStringList{CopyFailedText + QStringLiteral("|写入本数据库时出错")});
            // Ends the test if the copy never succeeds, which would otherwise keep the loop going
            // forever.
            ASSERT_LT(n, 500);
        }
        // The copy that succeeded did not reach write n, so the failure is switched off before the
        // statements below write.
        FailNthWrite(0);
        // Six deletes, six tables' inserts, the passes and the commit.
        EXPECT_GT(n, 14);
        EXPECT_NE(footprint(), before);
        // The next round starts from the working rows again.
        inWorking(QStringLiteral("DELETE FROM ZLCP; DELETE FROM CGLS; DELETE FROM KCLS;"
                                 "INSERT INTO ZLCP (K1,MICE) VALUES (11000001,'旧');"
                                 "INSERT INTO CGLS (KD,CS,DH) VALUES (11000002,1,'OLD');"));
    }
}

// Each bad source changes nothing and names its cause on a second line.
TEST_F(CopyFailureTest, ABadSourceChangesNothingAndNamesItsCause) {
    const QString source = sourcePath();
    const QString kept = source + QStringLiteral(".kept");
    ASSERT_TRUE(QFile::copy(source, kept));
    const struct {
        const char *what;
        // Spoils the fresh source. An ASSERT in here leaves just this function, not the test, so
        // the checks in the loop still run.
        std::function<void()> make;
        QString cause;
    } cases[] = {
        {"missing", [&] { QFile::remove(source); }, QStringLiteral("找不到 Data/1.db")},
        {"not SQLite",
         [&] {
             QFile::remove(source);
             QFile f(source);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // The file needs some content without SQLite's header, because SQLite accepts an
             // empty file as an empty database.
             f.write(QByteArray(4096, 'x'));
         },
         QStringLiteral("Data/1.db 不是数据库或已损坏")},
        {"damaged",
         [&] {
             QFile f(source);
             // ReadWrite keeps the rest of the file, where WriteOnly would cut it to nothing.
             // Everything behind the header is still a whole database.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(0);
             f.write("SQLXXX format 3", 15); // the header's magic broken
         },
         QStringLiteral("Data/1.db 不是数据库或已损坏")},
        {"no table", [&] { inSource(QStringLiteral("DROP TABLE CGLS")); }, QStringLiteral("Data/1.db 缺少表 CGLS")},
        {"no column",
         [&] {
             // The table keeps its number of columns, so the gap can be found by name but not by
             // counting.
             inSource(QStringLiteral("ALTER TABLE KCLS RENAME COLUMN SJ TO SJX"));
         },
         QStringLiteral("Data/1.db 的 KCLS 表缺少列 SJ")},
        {"the working database",
         [&] {
             QFile::remove(source);
             // The link has a path of its own, so comparing the two paths as text would not show
             // that both lead to the same file.
             ASSERT_TRUE(QFile::link(folder.dataFile(QStringLiteral("demo.db")), source));
         },
         QStringLiteral("Data/1.db 就是本数据库")},
    };
    const QString before = footprint();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // QFile::copy does not overwrite, so the last case's file has to go first. Where that was
        // the link, this removes the link and leaves the database it points to.
        QFile::remove(source);
        ASSERT_TRUE(QFile::copy(kept, source));
        c.make();
        folder.clearMessages();
        CaptionCounter caption = counter();
        EXPECT_TRUE(CopyDatabase(caption).rolledBack());
        EXPECT_EQ(folder.messageTexts(), QStringList{CopyFailedText + u'|' + c.cause});
        EXPECT_EQ(footprint(), before);
    }
}

TEST_F(CopyFailureTest, AWriteProtectedSourceIsReadAsUsual) {
    // Leaves the owner the right to read and nothing else; the copy must manage without writing to
    // its source.
    QFile::setPermissions(sourcePath(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    CaptionCounter caption = counter();
    EXPECT_TRUE(CopyDatabase(caption).saved());
    EXPECT_TRUE(folder.messageTexts().isEmpty());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT MICE FROM ZLCP")), QStringLiteral("运动衫"));
}

// The names and codes the lists join into their rows come over clean or
// not at all: one holding a control character refuses the copy, naming
// it; a remark's line break is copied as it is.
TEST_F(CopyFailureTest, ANameOrCodeWithAControlCharacterRefusesTheCopy) {
    const struct {
        // The value is an SQL expression, not plain text, which is how control characters get in:
        // char(9) is a tab, and char(31) the last code before the space.
        const char *table, *column, *value;
        bool copied;
    } cases[] = {
        {"ZLYG", "NAME", "'王'||char(9)||'五'", false}, {"ZLYG", "CODE", "'00'||char(10)||'1'", false},
        {"ZLYG", "DIHU", "'138'||char(1)", false},      {"ZLCP", "BAHA", "'A'||char(9)||'1'", false},
        {"ZLCP", "MICE", "'运动'||char(13)||'衫'", false}, {"ZLKH", "MICE", "'会'||char(9)||'员'", false},
        {"ZLKH", "BAHA", "'H'||char(31)", false},       {"ZLYG", "BZXX", "'第一行'||char(10)||'第二行'", true},
    };
    // Taken once for all the refused cases. The case that is copied changes the tables, so it has
    // to stay last in the list.
    const QString before = footprint();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        inSource(QStringLiteral("UPDATE %1 SET %2=%3").arg(table, column, QString::fromUtf8(c.value)));
        folder.clearMessages();
        CaptionCounter caption = counter();
        const SaveResult<> result = CopyDatabase(caption);
        if (c.copied) {
            EXPECT_TRUE(result.saved());
            EXPECT_EQ(rowsOf(QStringLiteral("SELECT %1 FROM %2").arg(column, table)), QStringLiteral("第一行\n第二行"));
            continue;
        }
        EXPECT_TRUE(result.rolledBack());
        EXPECT_EQ(folder.messageTexts(),
                  QStringList{CopyFailedText + QStringLiteral("|Data/1.db 的 %1 表 ID 1 的 %2 含有控制字符").arg(table, column)});
        EXPECT_EQ(footprint(), before);
        // Empties the column again, so that the next refusal can come from its own column alone.
        // The source holds one row per table, hence no WHERE here and ID 1 in the message.
        inSource(QStringLiteral("UPDATE %1 SET %2=NULL").arg(table, column));
    }
}

TEST_F(CopyFailureTest, WithoutTheWorkingDatabaseTheConnectionMessageThenTheFailure) {
    CloseDatabaseFile();
    const QString working = Startup().ConnectionString;
    EditStartup().ConnectionString = folder.dataFile(QStringLiteral("missing.db"));
    CaptionCounter caption = counter();
    EXPECT_TRUE(CopyDatabase(caption).rolledBack());
    EXPECT_EQ(folder.messageTexts(), (QStringList{ConnectFailedText, CopyFailedText}));
    // SQLite creates a missing file by default when it opens one, so this makes sure that the
    // failed attempt left no empty database behind.
    EXPECT_FALSE(QFile::exists(Startup().ConnectionString));
    // Put back before rowsOf, which opens the working database again.
    EditStartup().ConnectionString = working;
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT MICE FROM ZLCP")), QStringLiteral("旧"));
}

TEST_F(CopyFailureTest, NoToTheQuestionChangesNothing) {
    const QString before = footprint();
    folder.setAnswer(0);
    CaptionCounter caption = counter();
    // Goes through Command5_Click because the question is asked there; CopyDatabase, called
    // directly by the other tests, shows no question.
    EXPECT_TRUE(Command5_Click(caption).unchanged());
    EXPECT_EQ(folder.messageTexts(), QStringList{CopyQuestionText});
    EXPECT_EQ(footprint(), before);
    // The caption still has its starting text, so no counting began.
    EXPECT_EQ(caption.text(), QStringLiteral("复制数据"));
}

// New keys never repeat keys of the tables the copy keeps: the working
// counter stays when it is the larger.
TEST_F(CopyFailureTest, TheKeyCounterIsTheLargerOfTheTwo) {
    // The third case has two counters in the source: the first, NULL, gives way to the working 20,
    // and the second is copied as 5. With no counter in the source, the working one stays.
    const struct {
        const char *source;
        const char *working;
        const char *after;
    } cases[] = {
        {"INSERT INTO KEY1 (K1) VALUES (300)", "UPDATE KEY1 SET K1=900", "900"},
        {"INSERT INTO KEY1 (K1) VALUES (300)", "UPDATE KEY1 SET K1=20", "300"},
        {"INSERT INTO KEY1 (K1) VALUES (NULL); INSERT INTO KEY1 (K1) VALUES (5)", "UPDATE KEY1 SET K1=20", "20\n5"},
        {"", "UPDATE KEY1 SET K1=20", "20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        // Both sides are set anew for each case, so no files need restoring. The UPDATE has no
        // WHERE and also covers the two rows the third case leaves; the copy after it must still
        // end with one.
        inSource(QStringLiteral("DELETE FROM KEY1;") + QString::fromUtf8(c.source));
        inWorking(QString::fromUtf8(c.working));
        CaptionCounter caption = counter();
        ASSERT_TRUE(CopyDatabase(caption).saved());
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT K1 FROM KEY1 ORDER BY ID")), QString::fromUtf8(c.after));
    }
}

// New keys go on from the counter the copy leaves: a source counter NewKey
// cannot go on from, or one below the keys of this shop's series that the
// copy brings, refuses the copy with its reason and writes nothing. A
// counter the copy keeps gives this shop's next key.
TEST_F(CopyFailureTest, ACounterNewKeysCannotGoOnFromRefusesTheCopy) {
    const QString source = sourcePath();
    const QString kept = source + QStringLiteral(".kept");
    ASSERT_TRUE(QFile::copy(source, kept));
    const QString notWhole = QStringLiteral("Data/1.db 的计数器 KEY1（%1）不是 0 到 999998 的整数");
    const QString below = QStringLiteral("Data/1.db 的计数器 KEY1（%1）小于复制的编号已用到的 %2");
    // This shop's keys are 11000000 plus the counter. Product 11000500 has used 500, so a counter
    // of 300 would come to it again and is refused, while 11000300 is fine and the next key is
    // 11000301. The limit is 999998 because its next key, 11999999, is the last before 12000000.
    // Keys starting with 21 do not count, but one inside the KCXX text does.
    const struct {
        const char *what;
        const char *sql;  // into the source, whose counter is 300
        QString cause;    // empty: saved
        long long next;   // the key a save then gets
    } cases[] = {
        {"far beyond the last", "UPDATE KEY1 SET K1=5000000", notWhole.arg(5000000), 0},
        {"one past the last", "UPDATE KEY1 SET K1=999999", notWhole.arg(999999), 0},
        {"a fraction", "UPDATE KEY1 SET K1=12.5", notWhole.arg(QStringLiteral("12.5")), 0},
        {"negative", "UPDATE KEY1 SET K1=-1", notWhole.arg(-1), 0},
        {"a word", "UPDATE KEY1 SET K1='abc'", notWhole.arg(QStringLiteral("abc")), 0},
        {"below a product of this shop", "INSERT INTO ZLCP (K1,MICE) VALUES (11000500,'衬衫')", below.arg(300).arg(500),
         0},
        {"below an employee's change key",
         "INSERT INTO ZLYG (K1,KD,CODE,NAME) VALUES (21000009,11000301,'009','赵')", below.arg(300).arg(301), 0},
        {"below a document", "INSERT INTO CGLS (KD,CS,DH) VALUES (11000400,1,'XS9')", below.arg(300).arg(400), 0},
        {"below a line's product", "INSERT INTO KCLS (KD,CS,K1,SL) VALUES (21000004,1,11000450,1)",
         below.arg(300).arg(450), 0},
        {"below a variant", "UPDATE ZLCP SET KCXX='0,0,A1,A2,,11000900'", below.arg(300).arg(900), 0},
        {"the last counter", "UPDATE KEY1 SET K1=999998", QString(), 11999999},
        {"as high as this shop's highest key", "INSERT INTO ZLCP (K1,MICE) VALUES (11000300,'衬衫')", QString(),
         11000301},
        {"below keys of another shop only", "INSERT INTO CGLS (KD,CS,DH) VALUES (21000900,1,'XS9')", QString(),
         11000301},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(source);
        ASSERT_TRUE(QFile::copy(kept, source));
        inSource(QString::fromUtf8(c.sql));
        // Lower than the source's 300, so the copied counter decides the next key. The cases with
        // -1 and 12.5 lie below 20 and are refused all the same: the source's counter is checked
        // for itself, not just the larger of the two.
        inWorking(QStringLiteral("UPDATE KEY1 SET K1=20"));
        // Taken inside the loop because the cases that save change the working tables for those
        // after them.
        const QString before = footprint();
        folder.clearMessages();
        CaptionCounter caption = counter();
        const SaveResult<> copied = CopyDatabase(caption);
        if (!c.cause.isEmpty()) {
            EXPECT_TRUE(copied.rolledBack());
            EXPECT_EQ(folder.messageTexts(), QStringList{CopyFailedText + u'|' + c.cause});
            EXPECT_EQ(footprint(), before);
            continue;
        }
        ASSERT_TRUE(copied.saved());
        EXPECT_TRUE(folder.messageTexts().isEmpty());
        // Asks for a key the way a save does, which tests the counter by its use and not by
        // reading KEY1.
        const SaveResult<std::int64_t> key = RunSave({}, [](const SaveContext &context) -> SaveResult<std::int64_t> {
            QString tag = QStringLiteral("SP");
            return {SaveOutcome::Saved, NewKey(context, tag)};
        });
        EXPECT_TRUE(key.saved());
        EXPECT_EQ(key.value, c.next);
    }
}

TEST(CopyFold, OpenAmountsGoIntoThePaymentText) {
    // The text is a list of pairs, a key and its amount. In "1,0,2,40" with 10 the first pair has
    // no amount, so the second becomes 50 and the first is dropped. A sum of zero drops its pair
    // too, a word counts as zero, and with no amount to join the result is empty.
    const struct {
        const char *zf;
        double ws;
        const char *folded;
    } cases[] = {
        {"1,100,2,0", 30, "1,130"},
        {"1,50", -50, ""},
        {"1,60,2,40", 10, "1,70,2,40"},   // the first pair with an amount takes it
        {"1,0,2,40", 10, "2,50"},
        {"1,100,3", 5, "1,105,3"},        // a last key without an amount stays
        {"1,0", 7, ""},
        {"1,12.25", 0.5, "1,12.75"},
        {"1,abc,2,3", 1, "2,4"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FoldOpenAmount(QString::fromUtf8(c.zf), c.ws), QString::fromUtf8(c.folded)) << c.zf;
}

TEST(CopyCaption, CountsFromTheNumberAtItsHeadAndShowsAtMostEveryInterval) {
    QStringList shown;
    // The interval is far longer than the test runs, so a second caption can be shown by flush()
    // or clear() but not by a step. text() is exact all the while.
    CaptionCounter counted(QStringLiteral("复制数据"), [&](const QString &t) { shown << t; }, 60000);
    counted.step();
    EXPECT_EQ(counted.text(), QStringLiteral("1"));
    for (int i = 0; i < 999; ++i)
        counted.step();
    EXPECT_EQ(counted.text(), QStringLiteral("1000"));
    EXPECT_LE(shown.size(), 1); // the first step may show, the rest wait
    counted.flush();
    EXPECT_EQ(shown.last(), QStringLiteral("1000"));
    // Shows the empty caption at once, without waiting for the interval; passCounts relies on
    // these empty captions to tell the passes apart.
    counted.clear();
    EXPECT_EQ(shown.last(), QString());
    counted.step();
    EXPECT_EQ(counted.text(), QStringLiteral("1"));
    // The digits at the head are the number to count from and the rest is dropped by the first
    // step: "12abc" becomes "13". Until a step is made, the text stays as given.
    CaptionCounter numbered(QStringLiteral("12abc"));
    numbered.step();
    EXPECT_EQ(numbered.text(), QStringLiteral("13"));
    CaptionCounter untouched(QStringLiteral("KCXX扩展GX"));
    EXPECT_EQ(untouched.text(), QStringLiteral("KCXX扩展GX"));
}

} // namespace
