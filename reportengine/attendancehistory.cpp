/*
 * Turns stored schedule rows into a grid of days with a count per employee below them. The query
 * copies the rows as text, names and status texts are added from the caches, and the fill writes
 * and colours the cells. The summary is then counted from the grid itself, from cell texts and the
 * dark red colour, so the days must be filled first and the format of a clock cell must suit both
 * steps. The row where the days end is kept in the report's state, which lets a saved note start a
 * recount without a new query.
 */
#include "reportengine/attendancehistory.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/attendancehistoryreport.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrowbuilders.h"

#include <QHash>
#include <QStringBuilder>
#include <algorithm>

namespace {

constexpr std::int64_t ShiftTypeCode = 115;
// Clock states as SB and XB hold them. Late is looked for only in SB and early only in XB, so a 2
// in SB is treated like no clock action.
constexpr std::int64_t LateIn = 1;
constexpr std::int64_t EarlyOut = 2;
constexpr std::int64_t InTime = 3;
// ID, RQ, K1, K2, BR, SB, XB, SBSJ, XBSJ, SBBZ, XBBZ of a schedule row.
constexpr int StoredColumns = 11;

const QString Missing = QStringLiteral("未考勤");
const QString Blank = QStringLiteral(" ");
const QString TwoBlanks = QStringLiteral("  ");
const QString LateText = QStringLiteral("迟到");
const QString EarlyText = QStringLiteral("早退");

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

QString dayText(const QDate &day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// A stored note: its first character is the not-counted flag.
QString noteText(const QString &stored) {
    // "1abc" becomes the mark followed by abc, "0abc" becomes abc, and an empty note stays empty.
    // The first character is dropped whatever it is, so a stored note needs its flag.
    if (stored.startsWith(u'1'))
        return NotCountedMark % QStringView(stored).mid(1);
    return QStringView(stored).mid(1).toString();
}

// In time is tested first, then the late or early state; what is left depends on the date alone.
// Days are compared as yyyy-MM-dd text, which sorts like the calendar, so today stays blank and
// 未考勤 appears from the day after.
QString statusText(const QString &day, std::int64_t state, std::int64_t off, const QString &offText,
                   const QString &today) {
    static const QString inTime(13, u' ');
    static const QString notYet(8, u' ');
    static const QString missing = QString(7, u' ') + Missing;
    if (state == InTime)
        return inTime;
    if (state == off)
        return offText;
    return day < today ? missing : notYet;
}

// "hh:mm" as minutes: the hours up to the colon, the last two characters.
std::int64_t minutesOf(const QString &time) { return ValWhole(time) * 60 + ValWhole(time.right(2)); }

// One employee's tallies. The days take in each row found for the employee, the other fields only
// clock cells that pass counts(), so a flagged note lowers those but not the days.
struct Counters {
    std::int64_t days = 0;
    std::int64_t missingIn = 0;
    std::int64_t late = 0;
    std::int64_t lateMinutes = 0;
    std::int64_t missingOut = 0;
    std::int64_t early = 0;
    std::int64_t earlyMinutes = 0;
};

QString summaryText(const Counters &c) {
    const auto n = [](std::int64_t v) { return QString::number(v); };
    return QStringLiteral("总天数:") + n(c.days) + QStringLiteral("天    ") + QStringLiteral("上班: 未考勤:") +
           n(c.missingIn) + QStringLiteral("天  迟到:") + n(c.late) + QStringLiteral("次  时间共:") +
           n(c.lateMinutes) + QStringLiteral("分钟") + QString(4, u' ') + QStringLiteral("下班: 未考勤:") +
           n(c.missingOut) + QStringLiteral("天  早退:") + n(c.early) + QStringLiteral("次  时间共:") +
           n(c.earlyMinutes) + QStringLiteral("分钟");
}

// The history's own rule: its summary counts the clock cells the fill
// marked in dark red, so this reads the colour, and nothing else does.
bool markedClockCell(const GridModel &grid, int row, int clockCol) {
    return grid.foreColour(row, clockCol) == DarkRedColour;
}

// Whether a clock cell counts: marked and its note not flagged.
bool counts(const GridModel &grid, int row, int clockCol, int noteCol) {
    return markedClockCell(grid, row, clockCol) && !grid.text(row, noteCol).trimmed().startsWith(NotCountedMark);
}

} // namespace

QString ClockInStatusText(const QString &day, std::int64_t state, const QString &today) {
    static const QString late = QString(7, u' ') + LateText;
    return statusText(day, state, LateIn, late, today);
}

QString ClockOutStatusText(const QString &day, std::int64_t state, const QString &today) {
    static const QString early = QString(7, u' ') + EarlyText;
    return statusText(day, state, EarlyOut, early, today);
}

ReportRows RefreshAttendanceHistory(const ReportFilter &filter, SqliteDatabase &db) {
    QString sql = QStringLiteral("SELECT ID,RQ,K1,K2,BR,SB,XB,SBSJ,XBSJ,SBBZ,XBBZ FROM YGPB WHERE RQ>=? AND RQ<=?");
    // Values must be added in the order of the placeholders: both days, which are themselves
    // included, then the employee, then the shop. A key of 0 or less adds no condition.
    SqlParams params{dayText(filter.from), dayText(filter.to)};
    if (filter.pick.key > 0) {
        sql += QStringLiteral(" AND K1=?");
        params.push_back(whole(filter.pick.key));
    }
    if (filter.shop > 0) {
        sql += QStringLiteral(" AND BR=?");
        params.push_back(whole(filter.shop));
    }
    // ID settles the order within a day, so repeated runs number the rows alike.
    sql += QStringLiteral(" ORDER BY RQ,ID");
    ReportRows rows;
    db.forEachRow(sql, params, [&rows](const SqlRow &r) {
        ReportRow row;
        row.cells.reserve(StoredColumns);
        for (int c = 0; c < StoredColumns; ++c) {
            const QByteArrayView bytes = r.utf8(c);
            row.cells << QString::fromUtf8(bytes.data(), bytes.size());
        }
        rows.add(std::move(row));
    });
    return rows;
}

std::vector<AttendanceDayRow> AttendanceDayRowsOf(const ReportRows &stored) {
    // Taken once, so that a run across midnight still judges all rows by the same day.
    const QString today = TodayText();
    const EmployeeCache &employees = Employees();
    const CodeCache &codes = Codes();
    // Each employee, shift and shop is looked up once per run.
    struct ShiftTexts {
        QString name, start, end;
    };
    QHash<std::int64_t, QString> labels;
    QHash<std::int64_t, ShiftTexts> shifts;
    QHash<std::int64_t, QString> shopNames;
    std::vector<AttendanceDayRow> rows;
    rows.reserve(stored.rows().size());
    for (const ReportRow &r : stored.rows()) {
        // The cells are indexed up to 10 below. A row left out makes no gap in the numbering,
        // which counts the rows made.
        if (r.cells.size() < StoredColumns)
            continue;
        const auto number = [&r](int column) { return ValWhole(r.cells[column]); };
        const QString &day = r.cells[1];
        const std::int64_t employee = number(2);
        auto label = labels.find(employee);
        if (label == labels.end()) {
            const EmployeeCacheEntry &e = employees[employees.findIndex(employee)];
            label = labels.insert(employee, e.CODE + u'/' + e.NAME);
        }
        const std::int64_t shiftKey = number(3);
        auto shift = shifts.find(shiftKey);
        if (shift == shifts.end()) {
            const CodeCacheEntry &c = codes[codes.findIndex(ShiftTypeCode, shiftKey)];
            shift = shifts.insert(shiftKey, {c.S1, u' ' + c.T1, u' ' + c.B1});
        }
        const std::int64_t shop = number(4);
        auto name = shopNames.find(shop);
        if (name == shopNames.end())
            name = shopNames.insert(shop, Get_ZLK1Name(ShopCodeType, shop));
        const std::int64_t in = number(5);
        const std::int64_t out = number(6);
        AttendanceDayRow row;
        row.shop = shop;
        // These tests must agree with statusText. Late is marked even on the current day, but a
        // state that is neither late nor in time only once the day is past, when the cell reads
        // 未考勤.
        row.clockInMarked = in != InTime && (in == LateIn || day < today);
        row.clockOutMarked = out != InTime && (out == EarlyOut || day < today);
        // Each clock cell made in one piece; the row's key is the stored
        // rowid's own text.
        row.cells.reserve(11);
        // Cell n goes to grid column n + 1, so the order must follow AttendanceColumn. A clock
        // cell joins the shift time, the padded status and the last five characters of the stored
        // clock time, for instance " 08:30", 迟到 and "08:42"; the summary later cuts the two times
        // out of its ends.
        row.cells << QString::number(rows.size() + 1) << r.cells[0] << day << Blank << *label << shift->name
                  << (shift->start % ClockInStatusText(day, in, today) % TwoBlanks % QStringView(r.cells[7]).right(5))
                  << noteText(r.cells[9])
                  << (shift->end % ClockOutStatusText(day, out, today) % TwoBlanks % QStringView(r.cells[8]).right(5))
                  << noteText(r.cells[10]) << *name;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<AttendanceDayRow> RefreshAttendanceHistory(const ReportFilter &filter) {
    ReportRows stored;
    // The exception ends in the catch, so CloseDB runs after a failed query too. A database that
    // does not open gives no rows and no message from here.
    if (OpenDB() && DbConnection()) {
        try {
            stored = RefreshAttendanceHistory(filter, *DbConnection());
        } catch (const std::exception &) {
            stored = ReportRows();
            ShowMessage(QueryFailedText, QStringLiteral("*"));
        }
        CloseDB();
    }
    return AttendanceDayRowsOf(stored);
}

void FillAttendanceDays(GridModel &history, const std::vector<AttendanceDayRow> &rows) {
    // Put back at the end, so a caller that had redrawing off keeps it off.
    const bool redraw = history.redraw();
    history.setRedraw(false);
    int r = history.rows();
    history.setRows(r + static_cast<int>(rows.size()));
    // A grid with fewer columns loses the trailing cells and the shop tag instead of being written
    // past its edge.
    const int last = history.cols() - 1;
    for (const AttendanceDayRow &row : rows) {
        // Cell by cell: a tab or line break in a note stays in its cell.
        for (int c = 0; c < row.cells.size() && c + 1 <= last; ++c)
            history.setText(r, c + 1, row.cells[c]);
        history.setBackColour(r, 1, r, last, WhiteColour);
        if (AttendanceColumn::Shop <= last)
            history.setTag(r, AttendanceColumn::Shop, QString::number(row.shop));
        if (row.clockInMarked)
            history.setForeColour(r, AttendanceColumn::ClockIn, DarkRedColour);
        if (row.clockOutMarked)
            history.setForeColour(r, AttendanceColumn::ClockOut, DarkRedColour);
        ++r;
    }
    history.setRedraw(redraw);
}

void FillAttendanceSummary(GridModel &history, int dayRows, const QDate &from, const QDate &to) {
    if (history.rows() <= 1)
        return;
    const bool redraw = history.redraw();
    history.setRedraw(false);
    // The rows below the days are the summary counted last time.
    const int days = std::clamp(dayRows, 1, history.rows());
    for (int r = history.rows() - 1; r >= days; --r)
        history.removeRows(r);

    const EmployeeCache &employees = Employees();
    std::vector<Counters> counters(static_cast<std::size_t>(employees.count()) + 1);
    QHash<QString, int> byLabel;
    // Runs downwards so that the lowest index wins a label used twice: with 2 and 5 alike, 2
    // overwrites 5 and takes all the rows, and 5 gets no summary line.
    for (int i = employees.count(); i >= 1; --i)
        byLabel.insert(employees[i].CODE + u'/' + employees[i].NAME, i);
    for (int r = 1; r < days; ++r) {
        const auto found = byLabel.constFind(history.text(r, AttendanceColumn::Employee).trimmed());
        if (found == byLabel.constEnd())
            continue;
        Counters &c = counters[static_cast<std::size_t>(*found)];
        ++c.days;
        if (counts(history, r, AttendanceColumn::ClockIn, AttendanceColumn::ClockInNote)) {
            const QString text = history.text(r, AttendanceColumn::ClockIn).trimmed();
            if (text.contains(Missing)) {
                ++c.missingIn;
            } else if (text.contains(LateText)) {
                ++c.late;
                // A shift start of 08:30 and a clock time of 08:42 give 522 - 510 = 12 minutes.
                // The text was trimmed, so the shift time is its first five characters.
                c.lateMinutes += minutesOf(text.right(5)) - minutesOf(text.left(5));
            }
        }
        if (counts(history, r, AttendanceColumn::ClockOut, AttendanceColumn::ClockOutNote)) {
            const QString text = history.text(r, AttendanceColumn::ClockOut).trimmed();
            if (text.contains(Missing)) {
                ++c.missingOut;
            } else if (text.contains(EarlyText)) {
                ++c.early;
                // Here the clock time is the earlier one: 17:30 less 17:10 is 1050 - 1030 = 20
                // minutes.
                c.earlyMinutes += minutesOf(text.left(5)) - minutesOf(text.right(5));
            }
        }
    }

    // Tested after the removal above, so a range of one day also loses an old block.
    if (dayText(from) < dayText(to)) {
        const int first = history.rows();
        const int last = history.cols() - 1;
        for (int i = 1; i <= employees.count(); ++i) {
            const Counters &c = counters[static_cast<std::size_t>(i)];
            if (c.days <= 0)
                continue;
            const int r = history.rows();
            history.setRows(r + 1);
            history.setText(r, AttendanceColumn::Employee, employees[i].CODE + u'/' + employees[i].NAME);
            history.setText(r, AttendanceColumn::Summary, summaryText(c));
            history.merge(r, AttendanceColumn::Summary, r, last);
            history.setAlignment(r, AttendanceColumn::Summary, GridAlign::LeftCenter);
        }
        const int end = history.rows() - 1;
        // When no employee had a day, end is first - 1 and there is nothing to merge.
        if (end >= first) {
            history.merge(first, 1, end, 1);
            // The header is row 0, so with 30 days first is 31 and the cell shows 30.
            history.setText(first, 1, QString::number(first - 1));
            history.merge(first, 3, end, 3);
            history.setText(first, 3, QStringLiteral("合计"));
            history.setBackColour(first, 1, end, last, MarkColour);
        }
    }
    history.setRedraw(redraw);
    // FillAttendanceHistory has redrawing off at this point and refreshes once by itself.
    if (redraw)
        history.refresh();
}

int FillAttendanceHistory(GridModel &history, const std::vector<AttendanceDayRow> &rows, const QDate &from,
                          const QDate &to) {
    history.setRedraw(false);
    history.setRows(1);
    FillAttendanceDays(history, rows);
    // Read before the summary adds its rows; 1 means that there are no days.
    const int dayRows = history.rows();
    FillAttendanceSummary(history, dayRows, from, to);
    history.setRedraw(true);
    history.refresh();
    return dayRows;
}

// Uses the overload that opens the database itself and shows the message of a failed query; after
// such a failure the grid holds just its header and the result is 1.
int RunAttendanceHistory(GridModel &history, const ReportFilter &filter) {
    return FillAttendanceHistory(history, RefreshAttendanceHistory(filter), filter.from, filter.to);
}

void ShowSavedAttendanceNote(const ReportContext &report, int row, bool clockOut, const QString &shown) {
    GridModel &history = report.grids[1];
    // Only day rows have notes to change: the header, the summary and rows beyond the grid are
    // refused.
    if (row < 1 || row >= report.state.dataRows || row >= history.rows())
        return;
    history.setText(row, clockOut ? AttendanceColumn::ClockOutNote : AttendanceColumn::ClockInNote, shown);
    // The note just written helps decide whether its clock cell counts. dataRows stays right,
    // since the recount changes only rows below the days.
    FillAttendanceSummary(history, report.state.dataRows, report.filter.from, report.filter.to);
}

ReportDefinition AttendanceHistoryReport() {
    using namespace reportrow;
    ReportDefinition d =
        with(report(ScreenId::AttendanceHistory, {4, QStringLiteral("考勤历史"), 4965, 1815, 2370}, {RightAttendanceHistory}),
             ReportToolbarRow()
                 .leftBlock(ReportLeftBlock::AtMargin)
                 .underViewRight({RightAttendanceHistory})
                 .withPicker(ReportPicker::Fixed, ToolbarButton::YG, QStringLiteral("选员工"))
                 .takesPick()
                 .runsAgainAfterPick()
                 .opensWith(ReportDates::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(ToolbarButton::GM, QStringLiteral("管理"), RightAttendanceManage),
                                always(ToolbarButton::XLS, QStringLiteral("导出"))}));
    d.layout = AreaLayout(LayoutAttendanceHistory);
    d.query = [](const ReportContext &c, SqliteDatabase &db) { return RefreshAttendanceHistory(c.filter, db); };
    // The range is the one the report was run for.
    d.fill = [](const ReportContext &c, const ReportRows &rows) {
        c.state.dataRows = FillAttendanceHistory(c.grids[1], AttendanceDayRowsOf(rows), c.filter.from, c.filter.to);
        // A value of 1 is the header alone.
        if (c.state.dataRows <= 1)
            c.notice(NoticeNoData, NoAttendanceDataText);
    };
    return d;
}
