/*
 * Checks how ShowShiftSchedule fills a GridModel: a header row, then one row per day and shift
 * type, with a tick column per employee in service at the shop after the day and shift columns.
 * The fixture sets up shift types and employees, and build() runs the schedule against a fixed
 * today. Changes to shift types or employees need reload() before build(), while the tests add
 * schedule rows without it. Problems come back by two routes: notices as the returned string,
 * range errors as messages recorded in folder.
 */
#include "platform/gridmodel.h"
#include "staff/shiftschedule.h"
#include "tests/staff/stafffixture.h"

namespace {

namespace Col = ScheduleGridColumn;

// Fixed, so which days count as past doesn't depend on the clock.
const QDate Today(2026, 12, 16);

QDate day(const char *text) { return QDate::fromString(QLatin1String(text), Qt::ISODate); }

// Two shift types and employees of every kind: only 张三 is in service at
// this shop.
class ScheduleGridTest : public StaffFixture {
protected:
    void SetUp() override {
        // Must come first, since the delete below removes rows that are seeded here; row counts
        // rely on exactly two shift types remaining.
        StaffFixture::SetUp();
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=115")); // the seed's shift types
        early = addShift(QStringLiteral("早班"), QStringLiteral("09:00"), QStringLiteral("15:00"));
        late = addShift(QStringLiteral("晚班"), QStringLiteral("15:00"), QStringLiteral("21:00"));
        zhang = addEmployee(QStringLiteral("001"), QStringLiteral("张三"));
        addEmployee(QStringLiteral("002"), QStringLiteral("李四"), SeedShop, 1); // left
        addEmployee(QStringLiteral("003"), QStringLiteral("王五"), 0);           // every shop
        addEmployee(QStringLiteral("004"), QStringLiteral("赵六"), OtherShop);
        // The key is kept because the update below takes this employee out by KD=0, so he must get
        // no column.
        const std::int64_t removed = addEmployee(QStringLiteral("005"), QStringLiteral("钱七"));
        sql(QStringLiteral("UPDATE ZLYG SET KD=0 WHERE K1=?"), {whole(removed)});
        reload();
    }

    QString build(const QDate &from, const QDate &to) { return ShowShiftSchedule(grid, from, to, SeedShop, Today); }

    std::int64_t early = 0, late = 0, zhang = 0;
    GridModel grid;
};

TEST_F(ScheduleGridTest, ARangeAroundTodayHasADayBlockPerDayAndOnlyTheFutureOpen) {
    EXPECT_EQ(build(day("2026-12-15"), day("2026-12-17")), QString());
    ASSERT_EQ(grid.cols(), 5);
    ASSERT_EQ(grid.rows(), 1 + 3 * 2);
    EXPECT_EQ(grid.text(0, 2), QStringLiteral("日期"));
    EXPECT_EQ(grid.text(0, 3), QStringLiteral("班次名称"));
    EXPECT_EQ(grid.text(0, 4), QStringLiteral("001/张三"));
    // right(8) equals the key only if the key has eight digits or the tag holds nothing else.
    EXPECT_EQ(grid.tag(0, 4).right(8), QString::number(zhang));
    EXPECT_EQ(grid.columnWidth(4), grid.columnWidth(3));
    EXPECT_EQ(grid.columnCellType(4), GridCellType::CheckBox);
    const char *days[] = {"2026-12-15", "2026-12-15", "2026-12-16", "2026-12-16", "2026-12-17", "2026-12-17"};
    for (int r = 1; r < grid.rows(); ++r) {
        SCOPED_TRACE(r);
        // Rows 1 to 4 are the 15th and 16th, so today is already closed and only the 17th can be
        // edited.
        const bool past = r <= 4;
        EXPECT_EQ(grid.text(r, Col::Day), QLatin1String(days[r - 1]));
        EXPECT_EQ(grid.text(r, Col::Shift), r % 2 ? QStringLiteral("早班") : QStringLiteral("晚班"));
        // The block starts at the day's first row: for r = 4, 4 - 3 % 2 = 3, covering rows 3 and
        // 4.
        EXPECT_EQ(grid.mergedBlock(r, Col::Day), QRect(Col::Day, r - (r - 1) % 2, 1, 2));
        EXPECT_EQ(grid.backColour(r, Col::Day) == MarkColourLight, past);
        EXPECT_EQ(grid.backColour(r, 4) == MarkColourLight, past);
        EXPECT_EQ(grid.editable(r, 4), !past);
        EXPECT_FALSE(grid.editable(r, Col::Shift));
        EXPECT_FALSE(grid.editable(r, Col::Day));
    }
}

TEST_F(ScheduleGridTest, TicksComeFromTheScheduleRowsOfTheRange) {
    addShiftRow(QStringLiteral("2026-12-17"), zhang, early);
    addShiftRow(QStringLiteral("2026-12-17"), zhang, late);
    addShiftRow(QStringLiteral("2026-12-15"), zhang, late, OtherShop, 1, 0); // clocked, any shop
    addShiftRow(QStringLiteral("2026-12-18"), zhang, early);                 // after the range
    addShiftRow(QStringLiteral("2026-12-16"), zhang, 11999999);              // no live shift
    build(day("2026-12-15"), day("2026-12-17"));
    QStringList ticks;
    for (int r = 1; r < grid.rows(); ++r)
        ticks << (grid.text(r, 4) == QStringLiteral("1") ? QStringLiteral("1") : QStringLiteral("-"));
    // One character per row, early before late on each day: the 15th gives "-1", the 16th "--" and
    // the 17th "11".
    EXPECT_EQ(ticks.join(QString()), QStringLiteral("-1--11"));
}

TEST_F(ScheduleGridTest, OneDayOfThreeShiftsIsOneMergedDayCell) {
    addShift(QStringLiteral("夜班"), QStringLiteral("21:00"), QStringLiteral("23:00"));
    reload();
    build(day("2026-12-20"), day("2026-12-20"));
    ASSERT_EQ(grid.rows(), 4);
    // Asked from the middle row, the block still starts at row 1 and spans three.
    EXPECT_EQ(grid.mergedBlock(2, Col::Day), QRect(Col::Day, 1, 1, 3));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid.text(r, Col::Day), QStringLiteral("2026-12-20"));
}

TEST_F(ScheduleGridTest, BadRangesAndMissingDataBuildNoRows) {
    const struct {
        const char *what;
        QDate from;
        QDate to;
        bool noShifts;
        bool noEmployees;
        QString message;
        QString notice;
        int rows;
    } cases[] = {
        {"empty from", QDate(), day("2026-12-16"), false, false, EmptyScheduleRangeText, {}, 1},
        {"empty to", day("2026-12-16"), QDate(), false, false, EmptyScheduleRangeText, {}, 1},
        {"reversed", day("2026-12-17"), day("2026-12-16"), false, false, ReversedScheduleRangeText, {}, 1},
        {"no shift type", day("2026-12-15"), day("2026-12-17"), true, false, {}, NoShiftTypeNotice, 1},
        {"no shift type, no dates", QDate(), QDate(), true, false, {}, NoShiftTypeNotice, 1},
        {"no employee", day("2026-12-15"), day("2026-12-17"), false, true, {}, NoShopEmployeeNotice, 7},
        {"no employee, reversed", day("2026-12-17"), day("2026-12-15"), false, true, ReversedScheduleRangeText,
         NoShopEmployeeNotice, 1},
    };
    // The grid is reused, so the last case also shows that the seven rows of the case before are
    // cleared.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both updates run for every case, which undoes what the previous case switched off.
        sql(QStringLiteral("UPDATE ZLK1 SET KD=? WHERE Z0=115"), {whole(c.noShifts ? 0 : 1)});
        sql(QStringLiteral("UPDATE ZLYG SET SSBR=? WHERE K1=?"), {whole(c.noEmployees ? OtherShop : SeedShop), whole(zhang)});
        reload();
        folder.clearMessages();
        EXPECT_EQ(build(c.from, c.to), c.notice);
        EXPECT_EQ(folder.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(grid.rows(), c.rows);
        EXPECT_EQ(grid.cols(), c.noEmployees ? 4 : 5);
        // Redraw has to be on however the build ended, early exits included.
        EXPECT_TRUE(grid.redraw());
    }
}

} // namespace
