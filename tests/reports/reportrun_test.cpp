/*
 * Runs report queries end to end and checks what the grids, messages and run state hold
 * afterwards. A test sets a statement and its parameters, and run() passes them through the query
 * and the fill into the grid models, returning an outcome. The shared rule is that a run which
 * does not finish leaves the earlier rows in place. The cancel tests act from timers, because
 * run() returns only when the run is over yet handles events meanwhile. The fill tests call the
 * fill functions directly on a bare grid.
 */
#include "core/database.h"
#include "core/notices.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/fillslices.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportfill.h"
#include "reportengine/reportrun.h"
#include "tests/reports/reportfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Counts to a billion: runs for minutes unless interrupted.
const QString SlowStatement = QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000000) SELECT MAX(x) FROM c");
// One row more than the grids may take.
const QString TooManyRows = QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) SELECT x, 'row ' || x FROM c");

// Takes the first two columns as text, the shape TooManyRows gives: with a limit of 2 the rows are
// "1", "row 1" and "2", "row 2".
ReportRows rowsOf(SqliteDatabase &db, const QString &sql, const SqlParams &params = {}) {
    ReportRows rows;
    db.forEachRow(sql, params, [&rows](const SqlRow &row) {
        rows.add({{QString::fromUtf8(row.utf8(0)), QString::fromUtf8(row.utf8(1))}});
    });
    return rows;
}

// A report of the test's own: a dated toolbar row and a query the test
// chooses, filling GridBG1.
class ReportRunTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        definition.id = ScreenId::ProductTrack;
        definition.toolbar = ReportToolbarRow().leftBlock(ReportLeftBlock::AtMargin).opensWith(ReportDates::Today);
        // The lambda captures the fixture, so statement and params are read when the query runs. A
        // test can change them between runs without touching the definition.
        definition.query = [this](const ReportContext &, SqliteDatabase &db) {
            ++queries;
            return rowsOf(db, statement, params);
        };
        // Grids are numbered from 1 in the reports but the array starts at 0: what a fill writes
        // to grids[1] is read back from models[0].
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        // Column 0 is kept apart from the data, so the two query fields need three columns.
        models[0].setCols(3);
        filter.from = QDate(2026, 12, 1);
        filter.to = QDate(2026, 12, 16);
    }
    // A new context is put together for each call, while the models and the state carry over. That
    // is what lets a test see whether a stopped run disturbed them.
    ReportRunOutcome run(bool rerun = false) {
        return RunReportQuery(ReportContext{definition, filter, grids, state, InstalledNoticeSink()}, rerun);
    }
    // A first run that leaves three rows in the grid.
    void fillThreeRows() {
        statement = TooManyRows;
        params = {SqlValue(std::int64_t{3})};
        ASSERT_EQ(run(), ReportRunOutcome::Filled);
        // The header counts as a row, so three data rows make four.
        ASSERT_EQ(models[0].rows(), 4);
        // Later checks compare the whole message list, so it has to start empty.
        folder.clearMessages();
    }

    ReportDefinition definition;
    ReportState state;
    ReportFilter filter;
    std::array<GridModel, 6> models;
    ReportGrids grids;
    QString statement;
    SqlParams params;
    int queries = 0;
};

TEST_F(ReportRunTest, AFilledRunPutsItsRowsIntoTheGrid) {
    fillThreeRows();
    EXPECT_EQ(models[0].text(3, 1), QStringLiteral("3"));
    EXPECT_EQ(models[0].text(3, 2), QStringLiteral("row 3"));
    // A second run replaces the rows.
    params = {SqlValue(std::int64_t{2})};
    EXPECT_EQ(run(), ReportRunOutcome::Filled);
    // Two rows and the header. Had the second run appended, there would be six.
    EXPECT_EQ(models[0].rows(), 3);
}

struct DatesCase {
    const char *name;
    QDate from;
    QDate to;
    ReportRunOutcome outcome;
    // Compared with the whole message text, including its two leading bars.
    const char16_t *hint;
};

class ReportDatesTest : public ReportRunTest, public ::testing::WithParamInterface<DatesCase> {};

TEST_P(ReportDatesTest, ABadOrReversedRangeRunsNoStatementAndKeepsTheRows) {
    fillThreeRows();
    // The filling run has already counted one query, so the check is for no change and not for
    // zero.
    const int before = queries;
    filter.from = GetParam().from;
    filter.to = GetParam().to;
    EXPECT_EQ(run(), GetParam().outcome);
    EXPECT_EQ(queries, before);
    EXPECT_EQ(models[0].rows(), 4);
    EXPECT_EQ(folder.messageTexts(), QStringList{QString::fromUtf16(GetParam().hint)});
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ReportDatesTest,
    ::testing::Values(DatesCase{"NoFromDate", QDate(), QDate(2026, 12, 16), ReportRunOutcome::BadDate, u"||请选择正确的日期"},
                      DatesCase{"NoToDate", QDate(2026, 12, 1), QDate(), ReportRunOutcome::BadDate, u"||请选择正确的日期"},
                      DatesCase{"Reversed", QDate(2026, 12, 17), QDate(2026, 12, 16), ReportRunOutcome::Reversed,
                                u"||开始日期不能晚于结束日期"}),
    [](const ::testing::TestParamInfo<DatesCase> &info) { return std::string(info.param.name); });

// Equal dates pass: only a start later than the end is reversed. With a limit of 1 the statement
// gives a single row.
TEST_F(ReportRunTest, OneDayIsARange) {
    filter.from = filter.to = QDate(2026, 12, 16);
    statement = TooManyRows;
    params = {SqlValue(std::int64_t{1})};
    EXPECT_EQ(run(), ReportRunOutcome::Filled);
}

TEST_F(ReportRunTest, CancellingASlowStatementKeepsThePreviousRowsAndASecondStartIsRefused) {
    fillThreeRows();
    statement = SlowStatement;
    params.clear();
    bool progressShown = false;
    ReportRunOutcome second = ReportRunOutcome::Filled;
    bool inputBlocked = false;
    // Fires 200 ms after the progress is due, so the progress has had time to appear. It can fire
    // at all only because run() handles events while the statement works.
    QTimer::singleShot(ReportProgressDelayMs + 200, [&] {
        // Noted here and checked after run() returns, since by then the progress is hidden and
        // input is free again.
        progressShown = !host.FrmPB()->isHidden();
        inputBlocked = InputBlocked();
        second = run(); // refused while the first runs
        auto *cancel = host.FrmPB()->findChild<QPushButton *>(QStringLiteral("CmdPBCancel"));
        if (cancel && !cancel->isHidden() && cancel->text() == QStringLiteral("取消")) {
            cancel->click();
        } else {
            ADD_FAILURE() << "the progress shows no 取消";
            // Without this the statement would go on counting for minutes after a missing button
            // had already failed the test.
            CancelReportQuery();
        }
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(), ReportRunOutcome::Cancelled);
    // The bound shows that the statement was interrupted and did not run to its end.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(inputBlocked);
    EXPECT_EQ(second, ReportRunOutcome::Busy);
    EXPECT_TRUE(host.FrmPB()->isHidden());
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(models[0].rows(), 4);
    EXPECT_EQ(models[0].text(3, 2), QStringLiteral("row 3"));
    // One message only: the refused second start adds none of its own.
    EXPECT_EQ(folder.messageTexts(), QStringList{CancelledHint});
    // The next run goes again.
    statement = TooManyRows;
    // Shows that the cancelled run has let go of the busy state; otherwise this run would be
    // refused like the second one.
    params = {SqlValue(std::int64_t{1})};
    EXPECT_EQ(run(), ReportRunOutcome::Filled);
}

TEST_F(ReportRunTest, EscapeCancelsTheRunWhileItsProgressShows) {
    statement = SlowStatement;
    QTimer::singleShot(ReportProgressDelayMs + 200, [this] {
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack. It goes to the window itself, not to the progress widget.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&host, &escape);
    });
    EXPECT_EQ(run(), ReportRunOutcome::Cancelled);
}

TEST_F(ReportRunTest, MoreRowsThanTheGridsMayTakeStopsWithTheHintAndKeepsThePreviousRows) {
    fillThreeRows();
    statement = TooManyRows;
    // The recursion counts from 1 up to the bound value, so this gives exactly one row over the
    // limit.
    params = {SqlValue(ReportRowLimit + 1)};
    EXPECT_EQ(run(), ReportRunOutcome::TooMany);
    EXPECT_EQ(models[0].rows(), 4);
    EXPECT_EQ(folder.messageTexts(), QStringList{TooManyRowsHint});
}

TEST_F(ReportRunTest, AFailingStatementShowsTheQueryMessageAndKeepsTheRows) {
    fillThreeRows();
    statement = QStringLiteral("SELECT nothing FROM no_table");
    EXPECT_EQ(run(), ReportRunOutcome::Failed);
    EXPECT_EQ(models[0].rows(), 4);
}

// On the screen a failed statement shows the query message once and keeps
// the rows; the no-data notice follows only when no data row is left.
TEST_F(ReportRunTest, AFailedRunOnTheScreenShowsTheNoDataNoticeOnlyOverAnEmptyGrid) {
    // The screen has grids of its own, so the checks read screen.Grid(1) and the fixture's models
    // stay out of it.
    ReportScreen screen(host, definition);
    *screen.filter() = filter;
    screen.Grid(1).setCols(3);
    const QString failing = QStringLiteral("SELECT nothing FROM no_table");
    statement = failing;
    screen.rerun();
    EXPECT_EQ(folder.messageTexts(), QStringList{QueryFailedText});
    EXPECT_TRUE(noticeShows(NoHistoryDataText));

    // Hidden by hand, so that a notice seen after the next failure could not be left over from the
    // first.
    notice->hide();
    statement = TooManyRows;
    params = {SqlValue(std::int64_t{3})};
    screen.rerun();
    ASSERT_EQ(screen.Grid(1).rows(), 4);
    folder.clearMessages();
    statement = failing;
    screen.rerun();
    EXPECT_EQ(screen.Grid(1).rows(), 4);
    EXPECT_EQ(folder.messageTexts(), QStringList{QueryFailedText});
    EXPECT_TRUE(notice->isHidden());
}

TEST_F(ReportRunTest, TheQueryReadsOverAConnectionThatCannotWrite) {
    definition.query = [](const ReportContext &, SqliteDatabase &db) {
        db.execute(QStringLiteral("CREATE TABLE written (x)"));
        return ReportRows();
    };
    EXPECT_EQ(run(), ReportRunOutcome::Failed);
    // A second connection looks for the table itself: the Failed outcome alone would not show that
    // nothing was written.
    SqliteDatabase check;
    check.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
    EXPECT_EQ(check.query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'written'")).rows[0][0],
              SqlValue(std::int64_t{0}));
}

TEST(ReportFillTest, SummaryRowsAreMarkedAndTheColumnMapFormats) {
    GridModel grid;
    grid.setCols(5);
    std::vector<ReportRow> rows = {{{"7", "12.345", "3.5"}}, {{"8", "1", "2"}, true}};
    // An entry that names no field takes the one at its own position: "7" goes to column 4,
    // "12.345" to column 2 and "3.5" to column 3. Amount rounds to two decimals and Whole to none,
    // giving 12.35 and 4.
    const ReportColumnMap map = {{4, ReportCell::Text, [](const QString &key) { return "员工" + key; }},
                                 {2, ReportCell::Amount, {}},
                                 {3, ReportCell::Whole, {}}};
    FillReportRows(grid, rows, map);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("员工7"));
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("12.35"));
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("4"));
    EXPECT_FALSE(IsSummaryRow(grid, 1));
    EXPECT_TRUE(IsSummaryRow(grid, 2));
}

// Entries that name their field, count from the right, split a keyed
// text, and put a field beside the text (tag, note, colour); a short row
// is left out and the counter skips it.
TEST(ReportFillTest, EntriesNameTheirFieldAndShapeSplitOrMarkTheirCell) {
    GridModel grid;
    // Columns run from 0 to 10, so the entries with column -1 land in column 10.
    grid.setCols(11);
    // Date, time, employee key, remark, payments, kind.
    const std::vector<ReportRow> rows = {
        {{"2026-05-02", "10:05:30", "7", " 换货 ", "22,0,11,5,11,9", "1"}},
        {{"2026-05-03", "09:00:00", "7", "", "22,7.5", "0"}},
        {{"2026-05-04"}},
        {{"2026-05-05", "11:00:00", "8", "x", "", "2"}},
    };
    int lookups = 0;
    // Split reads the payments as pairs of key and amount. "22,0,11,5,11,9" gives 0 for 22 and 5
    // for 11, the later 9 being ignored. Keys 11 and 22 fill columns 5 and 6, and the second copy
    // repeats them in 7 and 8. The zero is left blank, so the four cells read 5, blank, 5, blank.
    const ReportColumnMap map = {
        {.column = 1, .kind = ReportCell::Counter},
        {.column = 2, .kind = ReportCell::MonthDay, .field = 0},
        {.column = 2, .kind = ReportCell::Tag, .field = 0},
        {.column = 3, .kind = ReportCell::HourMinute, .field = 1},
        {.column = 4,
         .name =
             [&lookups](const QString &key) {
                 ++lookups;
                 return QStringLiteral("员工") + key;
             },
         .field = 2},
        {.column = 5, .kind = ReportCell::Split, .field = 4, .blankZero = true, .keys = {"11", "22"}, .copies = 2},
        {.column = 9, .compose = [](const QStringList &f) { return f[2] + u'/' + f[5]; }},
        {.column = 9, .kind = ReportCell::Fore, .field = 5,
         .colour = [](const QString &kind) { return kind == u"1" ? MagentaColour : QColor(); }},
        {.column = -1, .kind = ReportCell::Trimmed, .field = 3},
        {.column = -1, .kind = ReportCell::Note, .field = 3},
    };
    FillReportRows(grid, rows, map);
    ASSERT_EQ(grid.rows(), 4) << "the short row is left out";
    // Starts at column 1, because the map writes nothing to column 0.
    const auto cells = [&grid](int r) {
        QStringList texts;
        for (int c = 1; c < grid.cols(); ++c)
            texts << grid.text(r, c);
        return texts;
    };
    EXPECT_EQ(cells(1), (QStringList{"1", "05-02", "10:05", "员工7", "5", "", "5", "", "7/1", "换货"}))
        << "the first amount named for a key; a 0 blank";
    EXPECT_EQ(cells(2), (QStringList{"2", "05-03", "09:00", "员工7", "", "7.5", "", "7.5", "7/0", ""}));
    // The fourth source row is numbered 3, since the skipped row uses up no number.
    EXPECT_EQ(cells(3).first(4), (QStringList{"3", "05-05", "11:00", "员工8"}));
    // Key 7 occurs in two rows and key 8 in one, so a name already looked up is used again.
    EXPECT_EQ(lookups, 2) << "each key named once";
    // The cell shows only month and day; the tag keeps the full date beside it.
    EXPECT_EQ(grid.tag(1, 2), QStringLiteral("2026-05-02"));
    EXPECT_EQ(grid.note(1, 10), QStringLiteral(" 换货 "));
    EXPECT_EQ(grid.note(2, 10), QString());
    EXPECT_EQ(grid.foreColour(1, 9), MagentaColour);
    // Kind 2 gets an invalid QColor, which leaves the cell without the magenta.
    EXPECT_NE(grid.foreColour(3, 9), MagentaColour);
}

// A grid of the given columns with a row for each tab-separated text.
void addRows(GridModel &grid, int cols, const QStringList &rows) {
    // The first piece of a text goes to column 1, not to column 0. In "1\t甲\t\t10" the 10 is
    // therefore in column 4.
    grid.setCols(cols);
    for (const QString &row : rows)
        grid.addItem(row);
}

TEST(ReportFillTest, ATotalsRowTakesItsColourAndMergesAndKeepsThemOnARefill) {
    GridModel grid;
    addRows(grid, 6, {QStringLiteral("1\t甲\t\t10"), QStringLiteral("2\t乙\t\t2.5")});
    // The pairs are first and last column of a merge. {2, 3} joins two cells, while {5, 4} ends
    // before it starts and leaves column 5 as it was.
    const ReportTotalsLook look{DarkRedColour, {{2, 3}, {5, 4}}};
    // The second pass must replace the totals row. If it were kept, there would be five rows, and
    // summing it as data would give 25 instead of 12.5.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        AddTotalsRow(grid, 1, {4}, QStringLiteral("2"), look);
        ASSERT_EQ(grid.rows(), 4);
        EXPECT_EQ(grid.text(3, 1), QStringLiteral("2"));
        EXPECT_EQ(grid.text(3, 4), QStringLiteral("12.5"));
        EXPECT_EQ(grid.mergedBlock(3, 3), QRect(2, 3, 2, 1));
        EXPECT_EQ(grid.mergedBlock(3, 5), QRect(5, 3, 1, 1)) << "a run of no column";
        EXPECT_EQ(grid.foreColour(3, 5), DarkRedColour);
        EXPECT_EQ(grid.backColour(3, 5), MarkColour);
        EXPECT_NE(grid.foreColour(2, 5), DarkRedColour);
    }
}

// Near 111111 a single-precision number moves in steps of 1/128, too coarse for two decimals. In
// double, 111111.13 and 0.1 add up to 111111.23.
TEST(ReportFillTest, TheTotalsRowIsSummedInDoubleAndReplacedOnARefill) {
    GridModel grid;
    addRows(grid, 4, {QStringLiteral("甲\t111111.13\t1"), QStringLiteral("乙\t0.1\t2")});
    AddTotalsRow(grid, 1, {2, 3});
    AddTotalsRow(grid, 1, {2, 3});
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("合计"));
    EXPECT_EQ(grid.text(3, 2), QStringLiteral("111111.23"));
    EXPECT_EQ(grid.text(3, 3), QStringLiteral("3"));
}

// A report whose fill adds a totals row; a relayout queries it again.
TEST_F(ReportRunTest, ARelayoutThatQueriesAgainLeavesExactlyOneTotalsRow) {
    definition.query = [](const ReportContext &, SqliteDatabase &) {
        ReportRows rows;
        rows.add({{QStringLiteral("张三"), QStringLiteral("100.5")}});
        rows.add({{QStringLiteral("李四"), QStringLiteral("20")}});
        return rows;
    };
    definition.fill = [](const ReportContext &c, const ReportRows &rows) {
        // The employee rows stay; only the totals row is made again.
        GridModel &grid = c.grids[1];
        // Only the header is there on the first fill. On a relayout the old rows are still
        // present, the totals row among them, and AddTotalsRow replaces that one.
        if (grid.rows() <= 1)
            FillReportRows(grid, rows.rows());
        AddTotalsRow(grid, 1, {2});
    };
    // The second value asks for the query to run again on a relayout, which leads back into the
    // fill above.
    definition.relayout = {1, true};
    ReportScreen screen(host, definition);
    *screen.filter() = filter;
    screen.Grid(1).setCols(3);
    screen.rerun();
    screen.relayout();
    screen.relayout();
    GridModel &grid = screen.Grid(1);
    ASSERT_EQ(grid.rows(), 4);
    int totals = 0;
    for (int r = 1; r < grid.rows(); ++r)
        totals += IsSummaryRow(grid, r) ? 1 : 0;
    EXPECT_EQ(totals, 1);
    // 100.5 and 20. A totals row summed along with the data would double this to 241.
    EXPECT_EQ(grid.text(3, 2), QStringLiteral("120.5"));
}

// A fill long enough to go in slices: its text column waits out a slice
// at every hundredth row, so the window gets its events between slices.
class SlicedFillTest : public ReportRunTest {
protected:
    void SetUp() override {
        ReportRunTest::SetUp();
        statement = TooManyRows;
        params = {SqlValue(std::int64_t{1000})};
        map = {{.column = 1},
               {.column = 2, .compose = [this](const QStringList &fields) {
                    // Waits in a plain loop until the slice's time is used up, ten times in a
                    // thousand rows. No events are handled in the loop, so those the test sees
                    // come from the fill's own pauses.
                    if (fields[0].toInt() % 100 == 0) {
                        QElapsedTimer slice;
                        slice.start();
                        while (slice.elapsed() <= FillSliceMs)
                            ;
                        if (atRow)
                            atRow(fields[0].toInt());
                    }
                    return fields[1].toUpper();
                }}};
        // The row count is stored last, after the totals row. For 1000 rows it is 1002, with the
        // header and the totals counted.
        definition.fill = [this](const ReportContext &c, const ReportRows &rows) {
            FillReportRows(c.grids[1], rows.rows(), map);
            AddTotalsRow(c.grids[1], 1, {2});
            c.state.dataRows = c.grids[1].rows();
        };
    }
    ReportColumnMap map;
    // Called from inside the text column at each hundredth row, while the fill is still on the
    // stack. It may be empty, and is then skipped.
    std::function<void(int row)> atRow;
};

TEST_F(SlicedFillTest, TheWindowTakesItsEventsBetweenSlicesAndTheRowsAreThoseOfOneCall) {
    int turns = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&turns] { ++turns; });
    // Stays at -1 if the fill never reaches row 1000, which fails the check as well.
    int turnsBeforeLastSlice = -1;
    atRow = [&](int row) {
        if (row == 1000)
            turnsBeforeLastSlice = turns;
    };
    // A timer of zero fires whenever the event loop gets a turn, so its count tells how often the
    // window could take events.
    ticking.start(0);
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    ticking.stop();
    EXPECT_GT(turnsBeforeLastSlice, 0);
    // The same rows filled by one call, with no run around it.
    GridModel alone;
    alone.setCols(3);
    SqliteDatabase db;
    db.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
    // Cleared, so that the fill below runs without the test's hook. The waits stay, but with no
    // run around it the fill goes through in one call.
    atRow = {};
    FillReportRows(alone, rowsOf(db, statement, params).rows(), map);
    AddTotalsRow(alone, 1, {2});
    EXPECT_EQ(models[0].describe(), alone.describe());
    EXPECT_EQ(models[0].text(1000, 2), QStringLiteral("ROW 1000"));
    EXPECT_EQ(state.dataRows, 1002);
}

TEST_F(SlicedFillTest, CancelDuringTheFillPutsTheGridsAndTheStateBackAsTheyWere) {
    params = {SqlValue(std::int64_t{3})};
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    // Three data rows, the header and the totals row.
    ASSERT_EQ(models[0].rows(), 5);
    params = {SqlValue(std::int64_t{1000})};
    folder.clearMessages();
    models[0].setActiveCell(2, 2);
    models[1].setCols(2);
    models[1].addItem(QStringLiteral("another grid"));
    // A mark that no fill leaves here: the run before stored 5, and the cancelled one would store
    // 1002.
    state.dataRows = 7;
    // Taken after the marks are set, so that the comparison covers them too.
    const QString before = models[0].describe();
    const QString otherBefore = models[1].describe();
    // 取消 and a second 查询 arrive while the fill is half done.
    ReportRunOutcome second = ReportRunOutcome::Filled;
    atRow = [&](int row) {
        // The work is posted and not done on the spot: a timer of zero runs it at the fill's next
        // pause, as a real click would come, and not from within the text column.
        if (row == 500)
            QTimer::singleShot(0, [&] {
                // Tried before the cancel, while the first run is certain to be active.
                second = run();
                CancelReportQuery();
            });
    };
    EXPECT_EQ(run(), ReportRunOutcome::Cancelled);
    EXPECT_EQ(second, ReportRunOutcome::Busy);
    EXPECT_EQ(models[0].describe(), before);
    EXPECT_EQ(models[0].activeRow(), 2);
    EXPECT_EQ(models[1].describe(), otherBefore);
    EXPECT_EQ(state.dataRows, 7);
    EXPECT_EQ(folder.messageTexts(), QStringList{CancelledHint});
    EXPECT_FALSE(InputBlocked());
    // The next run fills again.
    atRow = {};
    // The hook has to be gone by now, or this run would cancel itself at row 500 again.
    EXPECT_EQ(run(), ReportRunOutcome::Filled);
    EXPECT_EQ(models[0].rows(), 1002);
}

} // namespace
