/*
 * Follows the attendance history from stored shift rows to the finished grid.
 * RefreshAttendanceHistory selects rows by filter, FillAttendanceDays puts them below the heading
 * row, and FillAttendanceSummary counts them into one row per employee. RunAttendanceHistory does
 * all of this and returns the number of rows before the summary, heading included; that number has
 * to be handed back when the summary is counted again. Column constants count from 1 as in the
 * grid, so an index into a day row's cells is the constant minus 1.
 */
#include "core/notices.h"
#include "platform/gridmodel.h"
#include "reportengine/attendancehistoryreport.h"
#include "reportengine/attendancehistory.h"
#include "tests/staff/stafffixture.h"

namespace {

namespace A = AttendanceColumn;

// Status texts are padded with a fixed number of blanks, and the tests compare them exactly: 7
// before a mark, 8 for a day still open, 13 for a clocking in order.
QString blanks(int n) { return QString(n, u' '); }

// Three days up to today (2026-12-16) of 张三 on the early shift: late and
// early on the 14th, absent on the 15th, not yet clocked today; 李四 in
// time on the 15th in another shop, his clock-in noted as not counted.
class AttendanceHistoryTest : public StaffFixture {
protected:
    // The ids returned for shift and employees go into the shift rows, so those come first. The
    // two numbers after the shop are the clock-in and clock-out states: 1 late, 2 early, 3 in
    // order; left out, they stand for not clocked. A stored note starts with a flag, "1" for not
    // counted.
    void SetUp() override {
        StaffFixture::SetUp();
        early = addShift(QStringLiteral("早班"), QStringLiteral("09:00"), QStringLiteral("18:00"));
        zhang = addEmployee(QStringLiteral("001"), QStringLiteral("张三"));
        li = addEmployee(QStringLiteral("002"), QStringLiteral("李四"));
        lateDay = addShiftRow(QStringLiteral("2026-12-14"), zhang, early, SeedShop, 1, 2, QStringLiteral("12-14 09:17"),
                               QStringLiteral("12-14 17:40"));
        absentDay = addShiftRow(QStringLiteral("2026-12-15"), zhang, early);
        today = addShiftRow(QStringLiteral("2026-12-16"), zhang, early);
        liDay = addShiftRow(QStringLiteral("2026-12-15"), li, early, OtherShop, 3, 3, QStringLiteral("12-15 08:55"),
                             QStringLiteral("12-15 18:02"), QStringLiteral("1病假"), QStringLiteral("0早走"));
        reload();
        // Eleven cells to a day row plus grid column 0; the single row is the heading.
        grid.setCols(12);
        grid.setRows(1);
    }

    // Dates are ISO text and both ends belong to the range. An employee or shop of 0 sets no
    // limit.
    static ReportFilter filter(const QString &from, const QString &to, std::int64_t employee = 0,
                               std::int64_t shop = 0) {
        ReportFilter f;
        f.from = QDate::fromString(from, Qt::ISODate);
        f.to = QDate::fromString(to, Qt::ISODate);
        f.pick.key = employee;
        f.shop = shop;
        return f;
    }

    // The day rows as "day label".
    static QStringList listed(const std::vector<AttendanceDayRow> &rows) {
        QStringList out;
        for (const AttendanceDayRow &r : rows)
            out << r.cells.at(A::Day - 1) + u' ' + r.cells.at(A::Employee - 1);
        return out;
    }

    // Recognises a summary row by its background colour in the employee column, so it works only
    // while day rows keep another colour there.
    int summaryRows() const {
        int n = 0;
        for (int r = 1; r < grid.rows(); ++r)
            n += grid.backColour(r, A::Employee) == MarkColour;
        return n;
    }

    std::int64_t early = 0, zhang = 0, li = 0, lateDay = 0, absentDay = 0, today = 0, liDay = 0;
    GridModel grid;
};

TEST_F(AttendanceHistoryTest, StatusTextsByStateAndDay) {
    // Hides the fixture member of the same name, which is a row id and not a date.
    const QString today = QStringLiteral("2026-12-16");
    // Both functions get the same state. State 1 has a text of its own for clocking in and state 2
    // for clocking out; on a past day the other side falls back to 未考勤. From today on a missing
    // clocking stays blank, since it may still come, but a late arrival shows at once: see the
    // last case, late today with the clock-out open.
    const struct {
        QString day;
        std::int64_t state;
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("2026-12-15"), 3, blanks(13), blanks(13)},
        {QStringLiteral("2026-12-15"), 1, blanks(7) + QStringLiteral("迟到"), blanks(7) + QStringLiteral("未考勤")},
        {QStringLiteral("2026-12-15"), 2, blanks(7) + QStringLiteral("未考勤"), blanks(7) + QStringLiteral("早退")},
        {QStringLiteral("2026-12-15"), 0, blanks(7) + QStringLiteral("未考勤"), blanks(7) + QStringLiteral("未考勤")},
        {QStringLiteral("2026-12-16"), 0, blanks(8), blanks(8)},
        {QStringLiteral("2026-12-17"), 0, blanks(8), blanks(8)},
        {QStringLiteral("2026-12-16"), 1, blanks(7) + QStringLiteral("迟到"), blanks(8)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ClockInStatusText(c.day, c.state, today), c.in) << c.day.toStdString() << " " << c.state;
        EXPECT_EQ(ClockOutStatusText(c.day, c.state, today), c.out) << c.day.toStdString() << " " << c.state;
    }
}

TEST_F(AttendanceHistoryTest, TheRowsOfEachFilter) {
    const QString zhang14 = QStringLiteral("2026-12-14 001/张三");
    const QString zhang15 = QStringLiteral("2026-12-15 001/张三");
    const QString zhang16 = QStringLiteral("2026-12-16 001/张三");
    const QString li15 = QStringLiteral("2026-12-15 002/李四");
    // Rows are ordered by day, then by employee, so the 15th lists 001 before 002. The second
    // employee worked in the other shop, so asking for him in this shop gives nothing. A reversed
    // range is not turned round; it is empty.
    const struct {
        const char *what;
        ReportFilter filter;
        QStringList rows;
    } cases[] = {
        {"every shop and employee", filter("2026-12-14", "2026-12-16"), {zhang14, zhang15, li15, zhang16}},
        {"this shop", filter("2026-12-14", "2026-12-16", 0, SeedShop), {zhang14, zhang15, zhang16}},
        {"one employee", filter("2026-12-01", "2026-12-31", li), {li15}},
        {"employee and shop", filter("2026-12-01", "2026-12-31", li, SeedShop), {}},
        {"the absent day", filter("2026-12-15", "2026-12-15", zhang), {zhang15}},
        {"reversed", filter("2026-12-16", "2026-12-14"), {}},
        {"no schedule", filter("2026-11-01", "2026-11-30"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed(RefreshAttendanceHistory(c.filter)), c.rows) << c.what;
}

// Stored notes and clock times as they may come: the first character is
// the flag, whatever follows stays as it is; a clock cell ends with the
// stored time's last five characters.
TEST_F(AttendanceHistoryTest, OddStoredNotesAndTimes) {
    // Tab, line break, quotes and great length must all pass through unchanged.
    const QString tail = QStringLiteral("a\tb\nc\"'") + QString(10000, u'x');
    // Worked through: "12-14 09:17" shows as "09:17", "9:5" is shorter than five characters and
    // stays whole, and "=1+1:00" keeps "+1:00". Of "==SUM(A1)" the first "=" is taken as the flag,
    // and since it is not "1" the rest appears without the not-counted text.
    const struct {
        const char *what;
        QString stored, note;
        QString time, shownTime;
    } cases[] = {
        {"empty", QString(), QString(), QString(), QString()},
        {"the flag alone", QStringLiteral("1"), QStringLiteral("(不计入)"), QStringLiteral("9:5"), QStringLiteral("9:5")},
        {"not flagged alone", QStringLiteral("0"), QString(), QStringLiteral("12-14 09:17"), QStringLiteral("09:17")},
        {"flagged, hostile", QStringLiteral("1") + tail, QStringLiteral("(不计入)") + tail, QStringLiteral("\t\n"),
         QStringLiteral("\t\n")},
        {"a formula", QStringLiteral("==SUM(A1)"), QStringLiteral("=SUM(A1)"), QStringLiteral("=1+1:00"),
         QStringLiteral("+1:00")},
    };
    for (const auto &c : cases) {
        ReportRows stored;
        // Built by hand, without the database. Both states are 3, so the status part of each clock
        // cell is 13 blanks; time and note are used for clock-in and clock-out alike.
        stored.add({{QStringLiteral("7"), QStringLiteral("2026-12-15"), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("3"), c.time, c.time, c.stored,
                     c.stored}});
        const std::vector<AttendanceDayRow> rows = AttendanceDayRowsOf(stored);
        ASSERT_EQ(rows.size(), 1u) << c.what;
        EXPECT_EQ(rows[0].cells.at(A::Id - 1), QStringLiteral("7")) << c.what;
        EXPECT_EQ(rows[0].cells.at(A::ClockInNote - 1), c.note) << c.what;
        EXPECT_EQ(rows[0].cells.at(A::ClockOutNote - 1), c.note) << c.what;
        // Just the end is compared, because the cell begins with the shift's own time, which is
        // not what varies here.
        EXPECT_TRUE(rows[0].cells.at(A::ClockIn - 1).endsWith(blanks(13) + QStringLiteral("  ") + c.shownTime))
            << c.what;
        EXPECT_TRUE(rows[0].cells.at(A::ClockOut - 1).endsWith(blanks(13) + QStringLiteral("  ") + c.shownTime))
            << c.what;
    }
}

TEST_F(AttendanceHistoryTest, ADayRowShowsTimesStatesAndNotes) {
    const std::vector<AttendanceDayRow> rows = RefreshAttendanceHistory(filter("2026-12-14", "2026-12-16"));
    ASSERT_EQ(rows.size(), 4u);
    // The cells in column order. A clock cell joins the shift time, the padded status, two blanks
    // and the time clocked.
    const QStringList late = {QStringLiteral("1"),
                              QString::number(lateDay),
                              QStringLiteral("2026-12-14"),
                              QStringLiteral(" "),
                              QStringLiteral("001/张三"),
                              QStringLiteral("早班"),
                              QStringLiteral(" 09:00") + blanks(7) + QStringLiteral("迟到  09:17"),
                              QString(),
                              QStringLiteral(" 18:00") + blanks(7) + QStringLiteral("早退  17:40"),
                              QString(),
                              Get_ZLK1Name(ShopCodeType, SeedShop)};
    EXPECT_EQ(rows[0].cells, late);
    EXPECT_EQ(rows[0].shop, SeedShop);
    EXPECT_TRUE(rows[0].clockInMarked && rows[0].clockOutMarked);
    // Nothing was clocked, so the two separating blanks end the cell.
    EXPECT_EQ(rows[1].cells.at(A::ClockIn - 1), QStringLiteral(" 09:00") + blanks(7) + QStringLiteral("未考勤  "));
    EXPECT_TRUE(rows[1].clockInMarked && rows[1].clockOutMarked);
    EXPECT_EQ(rows[2].cells.at(A::ClockIn - 1), QStringLiteral(" 09:00") + blanks(13) + QStringLiteral("  08:55"));
    // Stored as "1病假": the flag is replaced by the words for not counted, while the clock-out's
    // "0早走" just loses its flag.
    EXPECT_EQ(rows[2].cells.at(A::ClockInNote - 1), QStringLiteral("(不计入)病假"));
    EXPECT_EQ(rows[2].cells.at(A::ClockOutNote - 1), QStringLiteral("早走"));
    EXPECT_FALSE(rows[2].clockInMarked || rows[2].clockOutMarked);
    EXPECT_EQ(rows[3].cells.at(A::ClockIn - 1), QStringLiteral(" 09:00") + blanks(8) + QStringLiteral("  "));
    // Today's missing clockings are not marked, unlike those of the day before.
    EXPECT_FALSE(rows[3].clockInMarked || rows[3].clockOutMarked);

    FillAttendanceDays(grid, rows);
    // The heading and four days; no summary is added by this call.
    ASSERT_EQ(grid.rows(), 5);
    // The dark red comes from the marks of the day row: row 1 is late, row 2 absent, row 3 in
    // order.
    EXPECT_EQ(grid.foreColour(1, A::ClockIn), DarkRedColour);
    EXPECT_EQ(grid.foreColour(2, A::ClockOut), DarkRedColour);
    EXPECT_NE(grid.foreColour(3, A::ClockIn), DarkRedColour);
    // The cell shows the shop's name, so the id is kept in the tag.
    EXPECT_EQ(grid.tag(3, A::Shop), QString::number(OtherShop));
    // White here is what lets summaryRows tell day rows from summary rows.
    EXPECT_EQ(grid.backColour(4, A::Employee), WhiteColour);
}

TEST_F(AttendanceHistoryTest, TheSummaryCountsMissingLateAndEarlyWithTheirMinutes) {
    const ReportFilter range = filter("2026-12-14", "2026-12-16");
    const int days = RunAttendanceHistory(grid, range);
    // The heading plus four days, which is also the index of the first summary row.
    EXPECT_EQ(days, 1 + 4);
    ASSERT_EQ(grid.rows(), 1 + 4 + 2);
    // 17 minutes is 09:17 against 09:00, 20 minutes is 17:40 against 18:00. Today counts among the
    // 3 days but not as missing, so just the 15th does.
    const QString zhangSummary = QStringLiteral("总天数:3天    上班: 未考勤:1天  迟到:1次  时间共:17分钟    "
                                                "下班: 未考勤:1天  早退:1次  时间共:20分钟");
    const QString liSummary = QStringLiteral("总天数:1天    上班: 未考勤:0天  迟到:0次  时间共:0分钟    "
                                             "下班: 未考勤:0天  早退:0次  时间共:0分钟");
    EXPECT_EQ(grid.text(5, A::Employee), QStringLiteral("001/张三"));
    EXPECT_EQ(grid.text(5, A::Summary), zhangSummary);
    EXPECT_EQ(grid.text(6, A::Employee), QStringLiteral("002/李四"));
    EXPECT_EQ(grid.text(6, A::Summary), liSummary);
    // The rectangle is column, row, width, height: column 1 is merged over both summary rows, and
    // its text 4 equals the number of day rows.
    EXPECT_EQ(grid.mergedBlock(5, 1), QRect(1, 5, 1, 2));
    EXPECT_EQ(grid.text(5, 1), QStringLiteral("4"));
    EXPECT_EQ(grid.mergedBlock(6, 3), QRect(3, 5, 1, 2));
    EXPECT_EQ(grid.text(5, 3), QStringLiteral("合计"));
    // Asked for column 8, the grid answers with the whole block, columns 6 to 11, that holds the
    // summary text.
    EXPECT_EQ(grid.mergedBlock(5, 8), QRect(6, 5, 6, 1));
    EXPECT_EQ(grid.backColour(6, 11), MarkColour);

    // Recounted again and again (the note editor after each note): one block.
    for (int i = 0; i < 3; ++i)
        FillAttendanceSummary(grid, days, range.from, range.to);
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_EQ(summaryRows(), 2);
    EXPECT_EQ(grid.text(5, A::Summary), zhangSummary);

    // A not-counted note as the note editor writes it takes the late
    // arrival out, the day stays.
    grid.setText(1, A::ClockInNote, QStringLiteral(" (不计入)堵车"));
    FillAttendanceSummary(grid, days, range.from, range.to);
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_TRUE(grid.text(5, A::Summary).startsWith(QStringLiteral("总天数:3天    上班: 未考勤:1天  迟到:0次  时间共:0分钟")));
    // The early leaving has a note cell of its own and still counts.
    EXPECT_TRUE(grid.text(5, A::Summary).endsWith(QStringLiteral("早退:1次  时间共:20分钟")));
}

TEST_F(AttendanceHistoryTest, ShiftTimesAreTakenAtTheQuery) {
    // The start moved past the clock-in: a negative contribution.
    sql(QStringLiteral("UPDATE ZLK1 SET T1='09:30' WHERE K1=?"), {whole(early)});
    reload();
    RunAttendanceHistory(grid, filter("2026-12-14", "2026-12-15", zhang));
    ASSERT_EQ(grid.rows(), 1 + 2 + 1);
    EXPECT_TRUE(grid.text(3, A::Summary).contains(QStringLiteral("迟到:1次  时间共:-13分钟")));
}

TEST_F(AttendanceHistoryTest, OneDayHasNoSummaryAndNoRowsLeaveTheGridEmpty) {
    RunAttendanceHistory(grid, filter("2026-12-15", "2026-12-15"));
    // Heading plus one row for each employee; a range of a single day gets no summary, even with
    // two employees in it.
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(summaryRows(), 0);
    // With no day rows the result is 1, for the heading alone.
    EXPECT_EQ(RunAttendanceHistory(grid, filter("2026-11-01", "2026-11-30")), 1);
    EXPECT_EQ(grid.rows(), 1);
    // The range spans many days, but without day rows there is nobody to sum up and no block may
    // appear.
    FillAttendanceSummary(grid, 1, QDate(2026, 11, 1), QDate(2026, 11, 30));
    EXPECT_EQ(grid.rows(), 1);
}

// The report as it stands after its run: a saved note is shown in its day
// row and the summary counted again for the report's range, one block
// however often; a summary row takes no note.
TEST_F(AttendanceHistoryTest, ASavedNoteIsShownAndTheSummaryCountedForTheReportsRange) {
    const ReportDefinition definition = AttendanceHistoryReport();
    ReportFilter range = filter("2026-12-14", "2026-12-16");
    ReportGrids grids;
    grids.grids[0] = &grid;
    ReportState state;
    // Kept in the state because the summary is counted again from this row on.
    state.dataRows = RunAttendanceHistory(grid, range);
    // The context has to follow later changes to range, as the end of this test relies on, so
    // range, grids and state must outlive it.
    const ReportContext report{definition, range, grids, state, InstalledNoticeSink()};
    // The flag picks the cell: false is the clock-in note, true the clock-out note.
    ShowSavedAttendanceNote(report, 1, false, QStringLiteral("(不计入)堵车"));
    ShowSavedAttendanceNote(report, 2, true, QStringLiteral("加班"));
    EXPECT_EQ(grid.text(1, A::ClockInNote), QStringLiteral("(不计入)堵车"));
    EXPECT_EQ(grid.text(2, A::ClockOutNote), QStringLiteral("加班"));
    ASSERT_EQ(grid.rows(), 7);
    EXPECT_EQ(summaryRows(), 2);
    // The not-counted note has taken the late arrival out, with its 17 minutes.
    EXPECT_TRUE(grid.text(5, A::Summary).contains(QStringLiteral("迟到:0次  时间共:0分钟")));

    const QString summary = grid.text(5, A::Summary);
    // Row 5 is the first summary row, past the data rows, so the call must leave it alone.
    ShowSavedAttendanceNote(report, 5, false, QStringLiteral("x"));
    EXPECT_EQ(grid.text(5, A::Summary), summary);
    EXPECT_NE(grid.text(5, A::ClockInNote), QStringLiteral("x"));

    // The range the report holds now decides: one day gives no block.
    range = filter("2026-12-15", "2026-12-15");
    ShowSavedAttendanceNote(report, 2, true, QStringLiteral("加班"));
    // The heading and the four days stay although the range is now shorter; the summary block
    // alone is removed.
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(summaryRows(), 0);
}

TEST_F(AttendanceHistoryTest, HostileNotesStayInTheirCell) {
    const QString note = QStringLiteral("0a\tb\nc'\"") + QString(10000, u'x');
    // Written straight to the table with no reload, unlike the shift time above: notes are read
    // with the rows at each run.
    sql(QStringLiteral("UPDATE YGPB SET SBBZ=? WHERE ID=?"), {note, whole(today)});
    RunAttendanceHistory(grid, filter("2026-12-16", "2026-12-16"));
    ASSERT_EQ(grid.rows(), 2);
    // The leading "0" is the flag and is dropped; the other characters must arrive complete.
    EXPECT_EQ(grid.text(1, A::ClockInNote), note.mid(1));
    // The neighbouring cell shows the usual blanks of an open day, so the tab and line break did
    // not spill over.
    EXPECT_EQ(grid.text(1, A::ClockOut), QStringLiteral(" 18:00") + blanks(8) + QStringLiteral("  "));
}

} // namespace
