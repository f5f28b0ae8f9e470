#pragma once

#include "reportengine/reportfilter.h"
#include "reportengine/reportrows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class GridModel;
struct ReportContext;

// 考勤历史: the schedule rows of a range with their clock states and notes,
// and a summary block per employee at the grid's foot.

namespace AttendanceColumn {
constexpr int Number = 1;
constexpr int Id = 2;
constexpr int Day = 3;
constexpr int Employee = 5;
constexpr int Shift = 6;
constexpr int ClockIn = 7;
constexpr int ClockInNote = 8;
constexpr int ClockOut = 9;
constexpr int ClockOutNote = 10;
constexpr int Shop = 11;
constexpr int Summary = 6;
} // namespace AttendanceColumn

inline const QString NoAttendanceDataText = QStringLiteral("没 有 查 找 到 数 据");
inline const QString NotCountedMark = QStringLiteral("(不计入)");

// The state texts behind a shift's start or end; a day earlier than today
// ("yyyy-mm-dd", compared as text) without a clock action is 未考勤.
QString ClockInStatusText(const QString &day, std::int64_t state, const QString &today);
QString ClockOutStatusText(const QString &day, std::int64_t state, const QString &today);

// One day row of 考勤历史: its eleven cells from 序号 on, the shop key that
// its 店铺 cell carries as Tag, and whether the 上班 and 下班 cells show in
// dark red (late, early or not clocked).
struct AttendanceDayRow {
    QStringList cells;
    std::int64_t shop = 0;
    bool clockInMarked = false;
    bool clockOutMarked = false;
};

// The report's query on its worker: the schedule rows of the filter's
// range as stored (ID, RQ, K1, K2, BR, SB, XB, SBSJ, XBSJ, SBBZ, XBBZ), by
// day, of its employee when one is picked, of its shop when it has one.
// Every value bound; reads no cache.
ReportRows RefreshAttendanceHistory(const ReportFilter &filter, SqliteDatabase &db);

// On the GUI thread: the stored rows as day rows, named from the caches as
// they are now; an employee or shift not cached gives empty texts.
std::vector<AttendanceDayRow> AttendanceDayRowsOf(const ReportRows &stored);

// The day rows of the filter's range, by day: of its employee when one is
// picked, of its shop when it has one. Names from the caches as they are
// now; an employee or shift not cached gives empty texts. The query binds
// every value; a failed query gives no rows (after its message).
std::vector<AttendanceDayRow> RefreshAttendanceHistory(const ReportFilter &filter);

// Appends the rows below what the grid holds: white, the marked clock cells
// dark red, the shop key as the 店铺 cell's Tag.
void FillAttendanceDays(GridModel &history, const std::vector<AttendanceDayRow> &rows);

// Replaces the summary block at the grid's foot by a fresh count over the
// day rows (the rows above dayRows); for a range of one day (from not
// before to) no block follows.
void FillAttendanceSummary(GridModel &history, int dayRows, const QDate &from, const QDate &to);

// The whole report into a grid laid out for it: emptied to its header, the
// day rows, the summary. Gives the row the summary starts at (the header
// and the day rows above it).
int FillAttendanceHistory(GridModel &history, const std::vector<AttendanceDayRow> &rows, const QDate &from,
                          const QDate &to);
int RunAttendanceHistory(GridModel &history, const ReportFilter &filter);

// A note saved on the day of that row: shown in its clock-in or clock-out
// note cell, and the summary counted again for the report's range.
void ShowSavedAttendanceNote(const ReportContext &report, int row, bool clockOut, const QString &shown);
