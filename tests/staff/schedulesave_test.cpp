/*
 * Checks that saving a schedule grid changes the YGPB rows of the days after today and leaves
 * earlier days alone. A test adds rows, calls build() to lay out the grid, sets cells to 1 or 0
 * with setTick() and hands what ReadScheduleTicks() finds to SaveShiftSchedule(). The outcome is
 * read back from YGPB through rows() and from the DWUP journal through journal(). Rows are added
 * before build() so that the grid starts with their ticks, and DWUP is emptied just before a save
 * so that the counts cover that save alone.
 */
#include "platform/gridmodel.h"
#include "staff/shiftschedule.h"
#include "tests/staff/stafffixture.h"

namespace {

namespace Col = ScheduleGridColumn;

const QDate Today(2026, 12, 16);

QDate day(const char *text) { return QDate::fromString(QLatin1String(text), Qt::ISODate); }

// The schedule of 2026-12-15 to 12-18 with two shift types and two
// employees of this shop; the save brings YGPB in line with the ticks of
// the days after today.
class ScheduleSaveTest : public StaffFixture {
protected:
    void SetUp() override {
        StaffFixture::SetUp();
        // 115 is the type addShift() writes, so once its rows are deleted the two shifts below are
        // the only ones reload() brings into the cache.
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=115"));
        sql(QStringLiteral("DELETE FROM YGPB"));
        early = addShift(QStringLiteral("早班"), QStringLiteral("09:00"), QStringLiteral("15:00"));
        late = addShift(QStringLiteral("晚班"), QStringLiteral("15:00"), QStringLiteral("21:00"));
        zhang = addEmployee(QStringLiteral("001"), QStringLiteral("张三"));
        li = addEmployee(QStringLiteral("002"), QStringLiteral("李四"));
        reload();
    }

    void build() { ShowShiftSchedule(grid, day("2026-12-15"), day("2026-12-18"), SeedShop, Today); }
    // The key is the last eight characters of the header cell's tag, for example 11800001 for the
    // first employee added. -1 means the grid has no such column.
    int columnOf(std::int64_t employee) const {
        for (int c = Col::FirstEmployee; c < grid.cols(); ++c)
            if (ValWhole(grid.tag(0, c).right(8)) == employee)
                return c;
        return -1;
    }
    int rowOf(const QString &dayText, const QString &shift) const {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.text(r, Col::Day) == dayText && grid.text(r, Col::Shift) == shift)
                return r;
        return -1;
    }
    void setTick(std::int64_t employee, const char *dayText, const char *shift, bool on) {
        grid.setText(rowOf(QLatin1String(dayText), QString::fromUtf8(shift)), columnOf(employee),
                     on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    SaveResult<> save() { return SaveShiftSchedule(ReadScheduleTicks(grid, Today), SeedShop); }
    // The untouched and clocked rows as "day shift employee CS", in order.
    QString rows() const {
        // The ORDER BY makes the text comparable: early has the lower key (11900001 against
        // 11900002), and so has zhang of the two employees, so 早 comes before 晚 within a day and 张
        // before 李 within a shift.
        QStringList out;
        ForEachRow(QStringLiteral("SELECT RQ,K2,K1,CS FROM YGPB ORDER BY RQ,K2,K1,CS"), [&](const SqlRow &row) {
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(FieldText(row.value(0)))
                       .arg(FieldWhole(row.value(1)) == early ? QStringLiteral("早") : FieldWhole(row.value(1)) == late ? QStringLiteral("晚") : QStringLiteral("?"))
                       .arg(FieldWhole(row.value(2)) == zhang ? QStringLiteral("张") : QStringLiteral("李"))
                       .arg(FieldWhole(row.value(3)));
        });
        CloseDB();
        return out.join(u';');
    }
    std::int64_t journal(const char *like) const {
        return number(QStringLiteral("SELECT COUNT(*) FROM DWUP WHERE SS LIKE ?"), {QString::fromLatin1(like)});
    }

    std::int64_t early = 0, late = 0, zhang = 0, li = 0;
    GridModel grid;
};

TEST_F(ScheduleSaveTest, TicksAfterTodayAddAndUnticksDeleteOnlyUntouchedRows) {
    addShiftRow(QStringLiteral("2026-12-17"), li, late);                     // unticked below: goes
    addShiftRow(QStringLiteral("2026-12-17"), li, late);                     // its twin goes too
    // The arguments 1 and 0 set SB and XB; addShiftRow() stores CS as 0, hence the UPDATE that
    // follows.
    const std::int64_t clocked = addShiftRow(QStringLiteral("2026-12-18"), li, early, SeedShop, 1, 0);
    sql(QStringLiteral("UPDATE YGPB SET CS=1 WHERE ID=?"), {whole(clocked)}); // clocked in: stays, counts not
    addShiftRow(QStringLiteral("2026-12-18"), zhang, early, OtherShop);      // another shop's row counts
    build();
    setTick(zhang, "2026-12-15", "早班", true); // the past
    setTick(zhang, "2026-12-16", "晚班", true); // today
    setTick(zhang, "2026-12-17", "早班", true);
    // No row exists for this tick, so taking it away writes no deletion line.
    setTick(zhang, "2026-12-17", "晚班", false);
    setTick(li, "2026-12-17", "晚班", false);
    setTick(li, "2026-12-18", "早班", true);
    sql(QStringLiteral("DELETE FROM DWUP"));

    EXPECT_EQ(save().outcome, SaveOutcome::Saved);
    EXPECT_EQ(rows(), QStringLiteral("2026-12-17 早 张 0;2026-12-18 早 张 0;2026-12-18 早 李 0;2026-12-18 早 李 1"));
    // The two additions are 张 on 12-17 and 李 on 12-18; the second is added beside the row with CS
    // 1, which does not count as a tick.
    EXPECT_EQ(journal("YGPB=1%"), 2);
    EXPECT_EQ(journal("YGPB=3%"), 1) << "one deletion line for the twins";
    // The added row as the schedule keeps it.
    EXPECT_EQ(value(QStringLiteral("SELECT RB||' '||BR||' '||DT||' '||SB||' '||XB||' '||SSTA||' '||SEND||' '||(KK>0) "
                                   "FROM YGPB WHERE K1=? AND RQ='2026-12-17'"),
                    {whole(zhang)}),
              QStringLiteral("11000000 11000000 2026-12-16 0 0 00:00 00:00 1"));

    // The same ticks again change nothing.
    sql(QStringLiteral("DELETE FROM DWUP"));
    EXPECT_EQ(save().outcome, SaveOutcome::Unchanged);
    EXPECT_EQ(journal("%"), 0);
}

TEST_F(ScheduleSaveTest, AShiftNameWithoutAShiftTypeStoresShiftZero) {
    build();
    grid.setText(rowOf(QStringLiteral("2026-12-18"), QStringLiteral("晚班")), Col::Shift, QStringLiteral("无此班"));
    setTick(zhang, "2026-12-18", "无此班", true);
    save();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM YGPB WHERE K2=0 AND K1=?"), {whole(zhang)}), 1);
}

TEST_F(ScheduleSaveTest, AGridWithoutEmployeesOrDaysReadsNoTicks) {
    // Columns 0 to 3 come before the first employee, so no cell holds a tick; with one row,
    // further down, the grid is just its header.
    grid.setCols(4);
    grid.setRows(3);
    EXPECT_TRUE(ReadScheduleTicks(grid, Today).empty());
    build();
    grid.setRows(1);
    EXPECT_TRUE(ReadScheduleTicks(grid, Today).empty());
    EXPECT_EQ(SaveShiftSchedule({}, SeedShop).outcome, SaveOutcome::Unchanged);
}

TEST_F(ScheduleSaveTest, AFailureAtAnyWriteLeavesEveryRowAsItWas) {
    addShiftRow(QStringLiteral("2026-12-17"), li, late);
    build();
    setTick(zhang, "2026-12-17", "早班", true);
    setTick(li, "2026-12-17", "晚班", false);
    setTick(li, "2026-12-18", "晚班", true);
    // Zero lets the writes through; CountedWrites() then tells how many the save made, which is
    // the range of n below.
    FailNthWrite(0);
    const std::vector<ScheduleTick> ticks = ReadScheduleTicks(grid, Today);
    {
        const SaveResult<> clean = SaveShiftSchedule(ticks, SeedShop);
        ASSERT_TRUE(clean.saved());
    }
    const int writes = CountedWrites();
    ASSERT_GT(writes, 3);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        // The start is laid out again before FailNthWrite(n) is armed, so n counts the save's own
        // writes and not these.
        sql(QStringLiteral("DELETE FROM YGPB"));
        sql(QStringLiteral("DELETE FROM DWUP"));
        addShiftRow(QStringLiteral("2026-12-17"), li, late);
        const QString start = rows();
        folder.clearMessages();
        FailNthWrite(n);
        EXPECT_TRUE(SaveShiftSchedule(ticks, SeedShop).rolledBack());
        FailNthWrite(0);
        EXPECT_EQ(rows(), start);
        EXPECT_EQ(journal("%"), 0);
        EXPECT_EQ(folder.messageTexts(), QStringList{ScheduleSaveFailedText});
    }
}

} // namespace
