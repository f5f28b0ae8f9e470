/*
 * Shows a shop's shift plan as a grid of check boxes and stores the ticks in YGPB.
 * ShowShiftSchedule gives each employee a column and each pair of day and shift type a row, then
 * tick marks what is stored. ReadScheduleTicks lists the cells of the days after today, and
 * SaveShiftSchedule adds or deletes rows where the table differs from that list. Between these
 * steps the employee's key travels in the header cell's tag, and the day and shift in the text of
 * the row.
 */
#include "staff/shiftschedule.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/database.h"
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/journal.h"
#include "core/recordkeys.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

#include <QHash>
#include <vector>

namespace {

namespace Col = ScheduleGridColumn;

constexpr std::int64_t ShiftTypeCode = 115;

const QString Layout = QStringLiteral("| C0000 序号 | C0100 日期 | L0100 班次名称 ");

// Year, month and day stand in this order with leading zeros, so comparing two of these texts
// compares the dates. The range check, the lock on past days and ReadScheduleTicks depend on that.
QString dayText(const QDate &day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

void addEmployeeColumns(GridModel &grid, std::int64_t shop) {
    const EmployeeCache &employees = Employees();
    for (int i = 1; i <= employees.count(); ++i) {
        const EmployeeCacheEntry &e = employees[i];
        // Only employees with a KD above 0, status 0 and this shop get a column.
        if (e.KD <= 0 || e.BDTY != 0 || e.SSBR != shop)
            continue;
        // The old column count is the index of the new column: with 4 columns the new one is 4 and
        // the count becomes 5.
        const int col = grid.cols();
        grid.setCols(col + 1);
        grid.setColumnWidth(col, grid.columnWidth(Col::Shift));
        grid.setText(0, col, e.CODE + u'/' + e.NAME);
        // K1 must stay at the end of the tag, because tick and ReadScheduleTicks take the
        // employee's key from its last eight characters.
        grid.setTag(0, col, NumberText(e.ID) + u',' + NumberText(e.K1));
    }
}

// Ticks each employee's days and shifts of YGPB, one query per employee.
void tick(GridModel &grid, const std::vector<std::int64_t> &shifts) {
    // n is a divisor below, so shifts must not be empty, and the rows must follow day by day in
    // the order of shifts. With three shifts, row 5 gives (5 - 1) % 3 = 1, the second shift of the
    // second day.
    const int n = static_cast<int>(shifts.size());
    QHash<QString, int> rowOf; // "day,shift key" -> row
    for (int r = 1; r < grid.rows(); ++r)
        rowOf.insert(grid.text(r, Col::Day) + u',' + NumberText(shifts[static_cast<std::size_t>((r - 1) % n)]), r);
    const QString first = grid.text(1, Col::Day);
    const QString last = grid.text(grid.rows() - 1, Col::Day);
    if (!OpenDB())
        return;
    for (int col = Col::FirstEmployee; col < grid.cols(); ++col) {
        const std::int64_t employee = ValWhole(grid.tag(0, col).right(8));
        ForEachRow(
            QStringLiteral("SELECT K2,RQ FROM YGPB WHERE K1=? AND RQ>=? AND RQ<=? ORDER BY RQ"),
            [&](const SqlRow &row) {
                // A stored row whose shift type is not in the grid finds no place and is passed
                // over.
                const auto found = rowOf.constFind(FieldText(row.value(1)) + u',' + NumberText(FieldWhole(row.value(0))));
                if (found != rowOf.constEnd())
                    grid.setText(*found, col, QStringLiteral("1"));
            },
            {SqlValue(static_cast<long long>(employee)), first, last});
    }
    CloseDB();
}

} // namespace

// The returned notice is empty when there are both shift types and employee columns. A missing or
// reversed range is told in a message box instead, and the grid then keeps no day rows.
QString ShowShiftSchedule(GridModel &grid, const QDate &from, const QDate &to, std::int64_t shop,
                          const QDate &today) {
    grid.setRedraw(false);
    grid.setRows(1);
    // Drops the employee columns of an earlier showing; addEmployeeColumns appends at the end and
    // would otherwise add to them.
    grid.setCols(4);
    InitGrid(Layout, grid, 28, true, false, false);
    grid.setScrollBars(GridScrollBars::Both);
    grid.setSelectionMode(GridSelectionMode::Free);
    grid.setFrozenCols(3);
    grid.setReadOnly(false);

    addEmployeeColumns(grid, shop);

    std::vector<std::int64_t> shifts;
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i)
        if (codes[i].Z0 == ShiftTypeCode && codes[i].KD > 0)
            shifts.push_back(codes[i].K1);
    const int n = static_cast<int>(shifts.size());
    const int last = grid.cols() - 1;

    if (n > 0) {
        if (!from.isValid() || !to.isValid()) {
            ShowMessage(EmptyScheduleRangeText, QStringLiteral("H"));
        } else if (dayText(from) > dayText(to)) {
            ShowMessage(ReversedScheduleRangeText, QStringLiteral("H"));
        } else {
            // Both end days count, so equal dates make one day. Two days with three shifts give 2
            // * 3 + 1 = 7 rows, the first being the header.
            const qint64 days = from.daysTo(to) + 1;
            grid.setRows(static_cast<int>(days * n + 1));
            for (int col = Col::FirstEmployee; col <= last; ++col)
                grid.setColumnCellType(col, GridCellType::CheckBox);
            for (qint64 d = 0; d < days; ++d) {
                const QString day = dayText(from.addDays(d));
                // First row of day d: with three shifts, day 0 takes rows 1 to 3 and day 1 rows 4
                // to 6.
                const int r = static_cast<int>(1 + d * n);
                for (int s = 0; s < n; ++s) {
                    // The day is written into every row although the cells are merged below,
                    // because tick and ReadScheduleTicks read it from each row.
                    grid.setText(r + s, Col::Day, day);
                    grid.setText(r + s, Col::Shift, Get_ZLK1Name(ShiftTypeCode, shifts[static_cast<std::size_t>(s)]));
                }
                if (n > 1)
                    grid.merge(r, Col::Day, r + n - 1, Col::Day);
            }
            tick(grid, shifts);
            // The past is shown and kept as it was.
            const QString todayText = dayText(today);
            // The rows are in date order, so the loop can stop at the first day after today. Today
            // itself is locked too, matching the days ReadScheduleTicks leaves out.
            for (int r = 1; r < grid.rows() && grid.text(r, Col::Day) <= todayText; ++r) {
                grid.setBackColour(r, Col::Day, r, last, MarkColourLight);
                grid.setLocked(r, Col::Shift, r, last, true);
            }
        }
    }

    QString notice;
    if (n == 0)
        notice = NoShiftTypeNotice;
    else if (grid.cols() <= Col::FirstEmployee)
        notice = NoShopEmployeeNotice;
    for (int col = 1; col <= Col::Shift; ++col)
        grid.setColumnLocked(col, true);
    grid.setRedraw(true);
    grid.refresh();
    return notice;
}

// Cells without a tick are listed as well, since that is how the save learns which rows to delete.
// Going column by column keeps an employee's entries together, which the progress calls of
// SaveShiftSchedule need.
std::vector<ScheduleTick> ReadScheduleTicks(const GridModel &grid, const QDate &today) {
    std::vector<ScheduleTick> ticks;
    if (grid.cols() <= Col::FirstEmployee || grid.rows() < 2)
        return ticks;
    const QString todayText = dayText(today);
    for (int col = Col::FirstEmployee; col < grid.cols(); ++col) {
        const std::int64_t employee = ValWhole(grid.tag(0, col).right(8));
        for (int r = 1; r < grid.rows(); ++r) {
            const QString day = grid.text(r, Col::Day);
            // Today and the past keep what the clock wrote.
            if (day <= todayText)
                continue;
            ticks.push_back({col, employee, day, Find_ZLK1Key(ShiftTypeCode, grid.text(r, Col::Shift)),
                             grid.text(r, col) == QLatin1String("1")});
        }
    }
    return ticks;
}

SaveResult<> SaveShiftSchedule(const std::vector<ScheduleTick> &ticks, std::int64_t scheduleShop,
                               const std::function<void(int column)> &progress) {
    if (ticks.empty())
        return SaveOutcome::Unchanged;
    SaveRequest request;
    request.failure = {ScheduleSaveFailedText, QStringLiteral("*")};
    return RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
        const auto whole = [](std::int64_t v) { return SqlValue(static_cast<long long>(v)); };
        bool wrote = false;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const ScheduleTick &t = ticks[i];
            const SqlParams match{whole(t.employee), t.day, whole(t.shift)};
            if (!t.ticked) {
                // The key is read before the delete because the journal entry needs it afterwards;
                // 0 means nothing is stored and nothing has to be done.
                const std::int64_t kk = ValWhole(QueryValue(
                    QStringLiteral("SELECT KK FROM YGPB WHERE CS=0 AND K1=? AND RQ=? AND K2=? ORDER BY ID LIMIT 1"), false,
                    match));
                if (kk > 0) {
                    ExecuteSQL(QStringLiteral("DELETE FROM YGPB WHERE CS=0 AND K1=? AND RQ=? AND K2=?"), false, match);
                    WriteJournal(context, nullptr, QStringLiteral("YGPB"), 0, kk, JournalOperation::Delete);
                    wrote = true;
                }
            } else {
                auto rows = OpenRecordset(QStringLiteral("SELECT * FROM YGPB WHERE CS=0 AND K1=? AND RQ=? AND K2=?"), 1,
                                          match);
                if (!rows)
                    throw DbError(QStringLiteral("the schedule rows could not be read"));
                // A row already there is left untouched, with its times and remarks, so saving the
                // same ticks again writes nothing.
                if (rows->recordCount() == 0) {
                    QString noTag;
                    const std::int64_t kk = NewKey(context, noTag);
                    rows->addNew();
                    // The two shops can differ: RB takes the shop of the save context, BR the shop
                    // the schedule is for.
                    rows->setValue(QStringLiteral("RB"), whole(context.shopId));
                    rows->setValue(QStringLiteral("BR"), whole(scheduleShop));
                    rows->setValue(QStringLiteral("DT"), TodayText());
                    rows->setValue(QStringLiteral("TM"), NowTimeText());
                    rows->setValue(QStringLiteral("VE"), whole(Startup().RecordVersion));
                    rows->setValue(QStringLiteral("OP"), whole(context.operatorId));
                    rows->setValue(QStringLiteral("KK"), whole(kk));
                    for (const char *zero : {"CS", "SB", "XB"})
                        rows->setValue(QLatin1String(zero), whole(0));
                    rows->setValue(QStringLiteral("K1"), whole(t.employee));
                    rows->setValue(QStringLiteral("K2"), whole(t.shift));
                    rows->setValue(QStringLiteral("RQ"), t.day);
                    rows->setValue(QStringLiteral("SSTA"), QStringLiteral("00:00"));
                    rows->setValue(QStringLiteral("SEND"), QStringLiteral("00:00"));
                    rows->setValue(QStringLiteral("SBBZ"), QString());
                    rows->setValue(QStringLiteral("XBBZ"), QString());
                    WriteJournal(context, rows.get(), QStringLiteral("YGPB"), 0, kk, JournalOperation::Add);
                    rows->update();
                    wrote = true;
                }
            }
            // True on the last entry of each column: for columns 4, 4, 5 progress is called after
            // the second and the third entry. It also runs for columns where nothing was written.
            const bool columnEnds = i + 1 == ticks.size() || ticks[i + 1].column != t.column;
            if (columnEnds && progress)
                progress(t.column);
        }
        return wrote ? SaveOutcome::Saved : SaveOutcome::Unchanged;
    });
}
